#pragma once
// Why a person's action could not be done (its target is not on screen, or it cannot
// take the action), with the screen as it was then. what() holds both.

#include <stdexcept>
#include <string>

namespace platform::reader {

class ActionError : public std::runtime_error {
 public:
  ActionError(std::string reason, std::string screen)
      : std::runtime_error(reason + "\nThe screen:\n" + screen),
        reason_(std::move(reason)),
        screen_(std::move(screen)) {}

  const std::string& reason() const { return reason_; }
  // The screen's text (ScreenText.h) when the action failed.
  const std::string& screen() const { return screen_; }

 private:
  std::string reason_;
  std::string screen_;
};

}  // namespace platform::reader
