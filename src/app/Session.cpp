/*
 * Posts the session-changed notification with the caller's object, and writes the signed-in user's
 * own nickname or face path into the record; before any sign-in both writes do nothing.
 */
#include "app/Session.h"

#include "core/NotificationCenter.h"

void Session::announceChange(const void* object) const {
  platform::NotificationCenter::defaultCenter().post(kChangedNotification, object);
}

void Session::setMyNickname(const std::string& nickname) {
  if (record_) record_->myNickname() = nickname;
}

void Session::setMyFace(const std::string& path) {
  if (record_) record_->myFace() = path;
}
