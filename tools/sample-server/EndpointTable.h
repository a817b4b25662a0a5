#pragma once
// Endpoint name ("Class_getClassList.do") to handler. A module adds its endpoints
// with addOpen (answered without a session) or addSignedIn (answered only for a
// known "sessionId"; the service answers -1 before the handler runs otherwise).

#include <functional>
#include <map>
#include <string>

#include "Reply.h"
#include "SessionStore.h"

namespace sampleserver {

// The query's parameters, decoded; the first value wins when a key repeats.
using Query = std::map<std::string, std::string>;

// The parameter's value; "" when the query lacks it.
std::string parameter(const Query& query, const char* key);

using OpenHandler = std::function<Reply(const Query&)>;
using SignedInHandler = std::function<Reply(const Query&, const Session&)>;

class EndpointTable {
 public:
  struct Endpoint {
    bool needsSession = true;
    SignedInHandler handler;  // open handlers ignore the session they are given
  };

  void addOpen(const std::string& name, OpenHandler handler);
  void addSignedIn(const std::string& name, SignedInHandler handler);
  const Endpoint* find(const std::string& name) const;

 private:
  void add(const std::string& name, Endpoint endpoint);

  std::map<std::string, Endpoint> endpoints_;
};

}  // namespace sampleserver
