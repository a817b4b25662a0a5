#pragma once
// "添加校车": registers a bus from its number ("车次"), plate ("车牌号") and device id
// ("设备编号"). Every field must hold something (spaces count); the values go out
// escaped (the server client escapes them once more). One request at a time: taps
// while it is out send nothing. A success calls `reload`, closes the form and shows the
// server's message over the window; a refusal shows it over the form, which stays
// filled.

#include <functional>
#include <memory>

#include "controllers/ViewController.h"
#include "views/TextField.h"

class AppDelegate;

class addBusViewController : public platform::ViewController {
 public:
  static constexpr const char* kEndpoint = "Class_addSchoolBus.do";

  std::string className() const override { return "addBusViewController"; }

  void creatUI();
  // "确定".
  void onClick();

  // Set by the opener: called after a successful add.
  std::function<void()> reload;
  std::weak_ptr<AppDelegate> app;
  std::weak_ptr<platform::TextField> tf;
  std::weak_ptr<platform::TextField> tf1;
  std::weak_ptr<platform::TextField> tf2;

 protected:
  void viewDidLoad() override;

 private:
  std::shared_ptr<platform::TextField> addField(double y, const char* placeholder);
  void added(const std::string& message);
  bool sending_ = false;
};
