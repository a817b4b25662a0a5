#pragma once
// What the composer and viewer tests share: a signed-in teacher with a composer pushed
// on the class tab's stack, as the feeds push it, and the steps a person takes in it.

#include <memory>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "classnews/PostComposer.h"

namespace classnewstest {

inline const std::string kUploadPath = "/File_upload.do";
inline const std::string kActivityPath = "/Home_addActivity.do";
inline const std::string kAlbumPath = "/Home_addAlbum.do";

// Launches signed in as the sample teacher and pushes `composer`; returns it.
template <class T>
std::shared_ptr<T> openComposer(apptest::AppHarness& app, std::shared_ptr<T> composer = std::make_shared<T>());
void pushComposer(apptest::AppHarness& app, const std::shared_ptr<PostComposer>& composer);

template <class T>
std::shared_ptr<T> openComposer(apptest::AppHarness& app, std::shared_ptr<T> composer) {
  pushComposer(app, composer);
  return composer;
}

// Adds `count` made-up photos through the add button, the sheet and the library picker,
// and waits until the composer holds them.
void pickPhotos(apptest::AppHarness& app, PostComposer& composer, int count);
// Types `text` into the text view.
void typeText(apptest::AppHarness& app, const std::string& text);
// Taps "发布".
void tapSend(apptest::AppHarness& app);
// The upload reply naming `uris` in order.
std::string uploadReply(const std::vector<std::string>& uris);
// The made-up photo names the composer holds, in order.
std::vector<std::string> pictureNames(const PostComposer& composer);
// The add button of the picture row.
std::shared_ptr<platform::View> addButton(apptest::AppHarness& app);

}  // namespace classnewstest
