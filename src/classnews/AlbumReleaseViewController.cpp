/*
 * Supplies only the album feed's list parameters and its composer. Fetching, showing and deleting
 * posts come from PostFeed, using this class's endpoints and the "album_id" key.
 */
#include "classnews/AlbumReleaseViewController.h"

#include "app/AppDelegate.h"
#include "classnews/PushlishingclassViewController.h"

TRWeb::Params AlbumReleaseViewController::listParams() const {
  auto delegate = app.lock();
  const bool signedIn = delegate && delegate->userInfo;
  // When no one is signed in, or the session has no class, class_id is still sent, as an empty
  // string.
  return {{"class_id", signedIn ? delegate->userInfo->class_id.value_or("") : ""}};
}

std::shared_ptr<PostComposer> AlbumReleaseViewController::makeComposer() const {
  return std::make_shared<PushlishingclassViewController>();
}
