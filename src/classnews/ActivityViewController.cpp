/*
 * Fills in the two feed hooks that are not inline in the header: the kindergarten sent with each
 * list load, and the composer for publishing an activity.
 */
#include "classnews/ActivityViewController.h"

#include "app/AppDelegate.h"
#include "classnews/PublishingViewController.h"

TRWeb::Params ActivityViewController::listParams() const {
  auto delegate = app.lock();
  const bool signedIn = delegate && delegate->userInfo;
  // With no delegate, no record or no kindergarten, the key is still sent, but empty.
  return {{"kindergarten_id", signedIn ? delegate->userInfo->kindergarten_id.value_or("") : ""}};
}

std::shared_ptr<PostComposer> ActivityViewController::makeComposer() const {
  // Each call makes a new composer.
  return std::make_shared<PublishingViewController>();
}
