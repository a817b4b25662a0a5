/*
 * Every page asks for the signed-in user's class, or for none when the delegate or its user is
 * gone.
 */
#include "safety/ThearcherToStudent.h"

#include "app/AppDelegate.h"

model::Text ThearcherToStudent::classOfPage(int) const {
  auto delegate = app.lock();
  return delegate && delegate->userInfo ? delegate->userInfo->class_id : std::nullopt;
}
