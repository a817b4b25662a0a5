#pragma once
// What the sample kindergarten's chats start with and how its parents answer.

#include <array>

namespace sampleserver {

struct SampleChat {
  const char* to;    // the account's user id
  const char* from;  // a parent's or a colleague's id
  const char* text;
};

// Waiting in the accounts' inboxes when the server starts.
inline constexpr std::array<SampleChat, 3> kWaitingChats = {{
    {"1001", "70017", "林老师您好,俊熙这两天有点咳嗽,午睡的时候麻烦您帮忙多留意一下。"},
    {"1001", "70020", "老师,可馨明天要去医院复查,想请假一天。"},
    {"2001", "1001", "陈园长,中一班下周亲子活动的方案已经整理好了,您有空看一下。"},
}};

// A parent's answers to a teacher's messages, in turn.
inline constexpr std::array<const char*, 3> kParentReplies = {"收到,谢谢老师!", "好的,我们会注意的。", "辛苦老师了!"};

}  // namespace sampleserver
