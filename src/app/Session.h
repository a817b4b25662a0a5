#pragma once
// Who is signed in and what the app holds for them: the session record with its role,
// the director's classes and the evaluation labels. Screens read it; the sign-in roads,
// the launch loads and the profile edits change it through the calls below.

#include <optional>
#include <string>
#include <vector>

#include "model/TRClass.h"
#include "model/TRLabel.h"
#include "model/TRuserInfos.h"

class Session {
 public:
  // Posted when the record changes under screens that are already built (a sign-in
  // from the retry alert); its object is what `announceChange` is given.
  static constexpr const char* kChangedNotification = "PondletSessionChanged";

  // The signed-in record; none before the first sign-in.
  const std::optional<TRuserInfos>& record() const { return record_; }
  bool isTeacher() const { return record_ && record_->isTeacher(); }
  // The director's classes (none for a teacher), and the evaluation labels.
  const std::vector<TRClass>& classes() const { return classes_; }
  const std::vector<TRLabel>& labels() const { return labels_; }

  // A sign-in's record becomes the session's.
  void signIn(std::optional<TRuserInfos> record) { record_ = std::move(record); }
  // Tells the screens already built that the record changed.
  void announceChange(const void* object) const;
  // The signed-in user's own nickname and face path, after the server took them.
  void setMyNickname(const std::string& nickname);
  void setMyFace(const std::string& path);
  void setClasses(std::vector<TRClass> classes) { classes_ = std::move(classes); }
  void setLabels(std::vector<TRLabel> labels) { labels_ = std::move(labels); }

 private:
  std::optional<TRuserInfos> record_;
  std::vector<TRClass> classes_;
  std::vector<TRLabel> labels_;
};
