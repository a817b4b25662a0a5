#pragma once
// "评价": one student's evaluation. It reads the evaluation and then stays in one of
// three forms: the evaluation read-only (its text and its labels as orange tags), for
// everybody; none yet and a teacher: the text to write and the server's labels to
// choose, with "发送"; none yet and a director: "宝贝暂无任何评价". A read that is
// refused or lost leaves the loading form, from which nothing can be sent.
//
// A send goes out once however often "发送" is tapped while it is on its way; a
// refusal or a lost connection keeps the text and the chosen labels for another try,
// a success closes the screen and shows the server's message over the window.

#include <memory>
#include <string>

#include "classnews/EvaluationLabels.h"
#include "classnews/TRStudentLabel.h"
#include "classnews/headerView.h"
#include "controllers/ViewController.h"
#include "model/FieldList.h"
#include "views/TextView.h"

class AppDelegate;

class DetailViewController : public platform::ViewController,
                             public platform::TextViewDelegate,
                             public headerDelegata {
 public:
  static constexpr const char* kReadEndpoint = "Growth_getStudentEvaluate.do";
  static constexpr const char* kSendEndpoint = "Growth_AddStudentEvaluate.do";
  static constexpr const char* kPlaceholder = "请输入文字";
  static constexpr const char* kNoEvaluation = "宝贝暂无任何评价";
  // The text view's stable id, as the driver and the console name it.
  static constexpr const char* kTextTestId = "evaluation";
  // The tag view's stable id.
  static constexpr const char* kTagsTestId = "labels";
  static constexpr double kTextHeight = 160;
  static constexpr double kTagsTop = 173;

  std::string className() const override { return "DetailViewController"; }

  // Reads the student's evaluation.
  void requestParser();
  // Shows an existing evaluation, read-only.
  void reloadData(const TRStudentLabel& evaluation);
  // No evaluation yet: the teacher's form, or the director's notice.
  void creatLabelText();
  // "发送".
  void sendAction();

  void sendtitle(std::size_t position) override;
  void textViewDidBeginEditing(platform::TextView& view) override;
  void textViewDidEndEditing(platform::TextView& view) override;

  // Set by the opener: the student (unset leaves the key out of the requests).
  model::Text student_id;

  std::weak_ptr<AppDelegate> app;
  std::shared_ptr<platform::TextView> textView;
  // The labels chosen, by their position in the label list, in the order chosen.
  classnews::LabelChoice titleArray;
  std::weak_ptr<platform::View> hidenView;
  std::shared_ptr<headerView> tags;

 protected:
  void viewDidLoad() override;

 private:
  bool isTeacher() const;
  void creatUI();
  void addTags(const std::shared_ptr<headerView>& view);

  bool sending_ = false;
};
