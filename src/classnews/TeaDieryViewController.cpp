/*
 * Lays out a student picker row, a line and the text-and-send rows; a tap sends to the chosen
 * students.
 */
#include "classnews/TeaDieryViewController.h"

#include "app/ScreenRequest.h"
#include "classnews/StudentAllViewController.h"

void TeaDieryViewController::viewDidLoad() {
  buildComposer();
  addPickerRow<StudentAllViewController>(0, "选择学生");
  addLine(50);
  addTextAndSend(51);
}

void TeaDieryViewController::onClick() { sendToRecipients("请选择学生"); }
