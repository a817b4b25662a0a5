#pragma once
// What the sample cell's attributed label shows of a written text: its emoticon codes
// as pictures (the feed's "[em:NN:]" and the short chat codes "/::)", "/::D", "/::P",
// "/::O", "/::(" and "/::<", which show the feed's pictures 01 to 06), each code one
// space of the display string; and its links, found on the display string by kind:
// web addresses, e-mail addresses, phone numbers, @names and #topics#. Where two would
// overlap, the kind earlier in that order wins (an e-mail's "@host" is no @name).

#include <string>
#include <vector>

#include "views/RichTextView.h"

enum class LabelLinkKind { link, email, phone, user, topic };

struct LabelLink {
  platform::RichTextLink link;
  LabelLinkKind kind;
};

struct LabelText {
  std::u16string display;
  std::vector<platform::RichTextPicture> pictures;
  std::vector<LabelLink> links;  // in the order of the display string
};

LabelText labelTextOf(const std::string& written);

// The debug-log line a tapped link of that kind writes: "点击了链接…", "点击了邮箱…",
// "点击了电话…", "点击了用户…" or "点击了话题…".
std::string linkTapLine(LabelLinkKind kind, const std::string& text);
