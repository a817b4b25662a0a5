#pragma once
// A screen reading as text, one element a line, children indented by two spaces; the
// same reading gives the same text, so tests can compare it.
//
//   title: 班级                      the navigation bar's title
//   left: 返回 / right: [image add]  bar items (an image's name when it has no title)
//   label: 手机号
//   button: 登录 [selected] [disabled]
//   button: 通知 [badge 2]           a text lying on a button is its badge
//   button #playBtn                  a control with no text or picture: its test id
//   field "请输入手机号": 138001 [editing]   placeholder in quotes, then the text
//   field #nickname: 晓雯老师         no placeholder: the test id, when it has one
//   text view "备注": 按时接送
//   section: 小班 / footer: ...      table section titles
//   index: A B C #                   the index titles beside a table, after its rows
//   refresh: 正在刷新… [refreshing]    a pull-to-refresh header or footer in view
//   row: 一班 | 30人 > [selected]     a row's texts; ">" for a disclosure indicator
//   row: 王芳 [image dui2]           the pictures in a row, beside a label or lying on
//                                    a button that has a title, after its texts
//   image: logo                      a picture alone
//   cell: 小明
//   wheel: 大一班 | 上午              a picker wheel's chosen rows; a date wheel's date
//   web page: 关于我们 [loading]      a web view's page title, its text as labels below
//   pictures: a.jpg | b.jpg [page 1 of 2]   a picture banner's pictures
//   popup                            a popup, its content indented below it
//   hud: 正在登录... [busy]           [busy] for a spinner or a picture, [toast] for text alone
//   tab: 消息 [badge 3] [selected]
//   keyboard                         the keyboard while it is up
//   camera: `pick` takes a photo     the camera's screen
//   sheet: 选择照片 / alert: 提示     then "  message: ..." and "  button: ..." lines
//   more below                       last: the front-most list goes on below the
//                                    visible part ("more above", "more above and below")
// What lies wholly under a cover a person cannot see through (Element::covered) is left
// out. Line breaks inside a text show as "\n". An empty screen reads "(nothing on
// screen)".

#include <string>

#include "reader/ScreenReading.h"

namespace platform::reader {

std::string renderScreen(const ScreenReading& reading);
// True when `text` is part of what renderScreen prints or of some text a person reads
// (ScreenReading::shows): a badge, a state, a picture's name.
bool screenShows(const ScreenReading& reading, const std::string& text);
// One element's line, without indentation or line end.
std::string renderElement(const Element& element);

}  // namespace platform::reader
