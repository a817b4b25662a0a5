/*
 * Asks for the session's class. With no app delegate or no signed-in user, the request goes out
 * without class_id.
 */
#include "classnews/BabycourseViewController.h"

#include "app/AppDelegate.h"

std::optional<std::string> BabycourseViewController::requestedClass() const {
  auto delegate = app.lock();
  if (!delegate || !delegate->userInfo) return std::nullopt;
  return delegate->userInfo->class_id;
}
