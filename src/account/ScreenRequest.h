#pragma once
// How the account forms talk to the server and to the person: the loading look and
// the toast over a screen's view, and a request whose refusal and transport error
// answer as every form answers them.

#include <functional>
#include <memory>
#include <string>

#include "controllers/ViewController.h"
#include "net/TRWeb.h"

namespace account {

inline constexpr const char* kConnectionTimeout = "连接超时,请稍后再试";

// The app's one-second toast over `screen`'s view.
void toastOn(platform::ViewController& screen, const std::string& text);
// The app's loading look over `screen`'s view, until a toast takes it over or it is hidden.
void loadingOn(platform::ViewController& screen, const std::string& text);

// Sends `endpoint` with `params` for `screen`. Success runs `done` with the server's
// message; a refusal shows the server's message and a transport error
// "连接超时,请稍后再试", each as a toast over the screen's view. Nothing runs for a
// screen that has gone meanwhile.
void sendFor(const std::shared_ptr<platform::ViewController>& screen, const std::string& endpoint,
             const TRWeb::Params& params, std::function<void(const std::string& message)> done);

template <class S>
void sendFor(const std::shared_ptr<S>& screen, const std::string& endpoint, const TRWeb::Params& params,
             std::function<void(S& screen, const std::string& message)> done) {
  std::weak_ptr<S> weak = screen;
  sendFor(std::static_pointer_cast<platform::ViewController>(screen), endpoint, params,
          [weak, done = std::move(done)](const std::string& message) {
            if (auto self = weak.lock()) done(*self, message);
          });
}

}  // namespace account
