/*
 * Builds the album post's parameters: the signed-in user's class id, or "" when there is none,
 * beside the escaped text.
 */
#include "classnews/PushlishingclassViewController.h"

#include "app/AppDelegate.h"

TRWeb::Params PushlishingclassViewController::postParams(const std::string& escapedText) const {
  std::string classId;
  if (auto delegate = app.lock(); delegate && delegate->userInfo) classId = delegate->userInfo->class_id.value_or("");
  return {{"class_id", classId}, {"album_content", escapedText}};
}
