/*
 * Keeps endpoints by name in a map. Open handlers are wrapped to take the same arguments as
 * signed-in ones and are flagged needsSession false, so a lookup always returns one kind of
 * Endpoint.
 */
#include "EndpointTable.h"

#include <stdexcept>
#include <utility>

namespace sampleserver {

std::string parameter(const Query& query, const char* key) {
  const auto found = query.find(key);
  return found == query.end() ? "" : found->second;
}

void EndpointTable::addOpen(const std::string& name, OpenHandler handler) {
  add(name,
      Endpoint{false, [handler = std::move(handler)](const Query& query, const Session&) { return handler(query); }});
}

void EndpointTable::addSignedIn(const std::string& name, SignedInHandler handler) {
  add(name, Endpoint{true, std::move(handler)});
}

void EndpointTable::add(const std::string& name, Endpoint endpoint) {
  // emplace never replaces an entry, so adding a name twice throws std::logic_error during setup.
  if (!endpoints_.emplace(name, std::move(endpoint)).second) {
    throw std::logic_error("endpoint added twice: " + name);
  }
}

const EndpointTable::Endpoint* EndpointTable::find(const std::string& name) const {
  const auto found = endpoints_.find(name);
  // Returns nullptr for an unknown name; the pointer stays valid across later additions, because
  // std::map entries do not move.
  return found == endpoints_.end() ? nullptr : &found->second;
}

}  // namespace sampleserver
