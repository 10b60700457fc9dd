#pragma once
// Standard message boxes: text, caption, icon, buttons and default button,
// centred on their owner.
#include <string>

#include "platform/types.h"

namespace platform {

enum class MsgIcon { None, Stop, Information, Question, Exclamation };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };

// Answers, with the classic values.
constexpr int kAnswerOk = 1;
constexpr int kAnswerCancel = 2;
constexpr int kAnswerYes = 6;
constexpr int kAnswerNo = 7;

struct MessageBoxSpec {
  WindowHandle owner = kNoWindow;  // centred over it; over the screen when none
  std::string text;                // UTF-8, '\n' breaks lines
  std::string caption;             // empty: "Error"
  MsgIcon icon = MsgIcon::None;
  MsgButtons buttons = MsgButtons::Ok;
  int defaultButton = 1;           // 1 = first button, 2 = second, 3 = third
};

// Shows the box modally and returns the answer (kAnswerOk ... kAnswerNo).
// Under the test driver the box is recorded and answered by script instead.
int ShowMessageBox(const MessageBoxSpec& spec);

}  // namespace platform
