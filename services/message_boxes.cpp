/*
 * Shows the program's errors, warnings, notices and questions, taking the text from the caller,
 * the string table or a few built-in strings. The public functions compose text and style and pass
 * them to ShowInFrame, which marks a box as up, enters a modal level, runs the box and restores
 * the focus. RunCentredMessageBox underneath translates the style bits into the platform's
 * description of a box. When a string needed from the table is missing, no box appears, and
 * questions return a substitute answer that callers must be ready for.
 */
#include "services/message_boxes.h"

#include <array>

#include "services/modal_state.h"
#include "services/shell_state.h"
#include "platform/msgbox.h"
#include "platform/resources.h"
#include "platform/window.h"

namespace services {
namespace {

// Texts that need no string table, so that "out of memory" can always be shown.
constexpr std::array<std::string_view, 3> kBuiltInTexts = {
    "No hay memoria", "No se ha encontrado la cadena", "Aviso"};
constexpr std::string_view kNoticeCaption = "Aviso";
constexpr std::string_view kQuestionCaption = "Pregunta";
// Ids from here on are looked up in the string table; lower ones never reach it through
// ShowErrorById.
constexpr int kFirstTableId = 11;

platform::MsgIcon IconOf(int style) {
  // Bits 4 to 7 of the style choose the icon; a value not listed shows none.
  switch (style & 0xF0) {
    case kStyleStop: return platform::MsgIcon::Stop;
    case kStyleQuestion: return platform::MsgIcon::Question;
    case kStyleExclamation: return platform::MsgIcon::Exclamation;
    case kStyleInformation: return platform::MsgIcon::Information;
    default: return platform::MsgIcon::None;
  }
}

platform::MsgButtons ButtonsOf(int style) {
  // The lowest four bits choose the buttons; a value not listed gives a single OK, so a style
  // without button bits is a plain message.
  switch (style & 0xF) {
    case kStyleOkCancel: return platform::MsgButtons::OkCancel;
    case kStyleYesNoCancel: return platform::MsgButtons::YesNoCancel;
    case kStyleYesNo: return platform::MsgButtons::YesNo;
    default: return platform::MsgButtons::Ok;
  }
}

// What to do when the window that had the focus is gone or there was none: give it to the box's
// owner or leave it alone.
enum class FocusAfter { GiveOwner, LeaveAsIs };

// Gives the focus back to the window that had it before the box, and lets a
// control that was in the middle of a click see the button come up.
void RestoreFocus(platform::WindowHandle before, platform::WindowHandle owner, FocusAfter focus) {
  // The window may have been destroyed while the box was up, so its existence is checked again.
  if (before != platform::kNoWindow && platform::WindowExists(before)) {
    if (platform::FocusedWindow() != before) platform::GiveFocus(before);
    if (before != owner) {
      platform::Message up;
      up.id = platform::Msg::LeftButtonUp;
      platform::PostMsg(before, up);
    }
  } else if (focus == FocusAfter::GiveOwner && owner != platform::kNoWindow) {
    platform::GiveFocus(owner);
  }
}

// The frame every box of the family runs: flag, modal level, centred box,
// focus restored.
int ShowInFrame(std::string_view text, std::string_view caption, int style, FocusAfter focus) {
  auto& state = ShellState();
  state.messageBoxUp = true;
  // Must be read before the box opens, because the box takes the focus.
  const platform::WindowHandle before = platform::FocusedWindow();
  // The owner is the main window's last active popup, so a box raised from an open dialog belongs
  // to that dialog and not to the window behind it.
  const platform::WindowHandle owner = state.mainWindow != platform::kNoWindow
                                           ? platform::LastActivePopup(state.mainWindow)
                                           : platform::kNoWindow;
  EnterModalState();
  const int answer = RunCentredMessageBox(owner, text, caption, style);
  // Pairs with EnterModalState above; both must enclose the box, and the level is left before the
  // focus is given back.
  LeaveModalStateKeepDialog();
  RestoreFocus(before, owner, focus);
  state.messageBoxUp = false;
  return answer;
}

int Ask(std::string_view text, int style) {
  return ShowInFrame(text, kQuestionCaption, style, FocusAfter::GiveOwner);
}

// The style's icon and default button with the given buttons.
int WithButtons(int style, int buttons) { return (style & ~0xF) | buttons; }

int AskByIdWithText(int id, std::string_view text, int style) {
  const std::string head = LoadResString(id);
  // A missing string gives 0 without asking, so callers should test for the answer they want and
  // not assume that anything but No means Yes.
  if (head.empty()) return 0;
  return Ask(head + std::string(text), style);
}

std::string WithSeparator(std::string head, char separator, std::string_view tail) {
  head += separator;
  head += tail;
  return head;
}

}  // namespace

std::string LoadResString(int id) { return platform::LoadResString(id); }

bool MessageBoxUp() { return ShellState().messageBoxUp; }

void RestoreMinimisedMainWindow() {
  const platform::WindowHandle main = ShellState().mainWindow;
  if (main != platform::kNoWindow && platform::IsMinimised(main)) {
    platform::ShowWindowAs(main, platform::ShowMode::Restore);
  }
}

int ShowWarningText(std::string_view text, bool withCancel) {
  return ShowInFrame(text, kNoticeCaption, kStyleExclamation | (withCancel ? kStyleOkCancel : 0), FocusAfter::LeaveAsIs);
}

// The bare box: it sets neither the flag nor the modal level and does not restore the focus.
// ShowInFrame adds these.
int RunCentredMessageBox(platform::WindowHandle owner, std::string_view text,
                         std::string_view caption, int style) {
  // The main window is brought back first, so the box does not come up over a minimised program.
  RestoreMinimisedMainWindow();
  platform::MessageBoxSpec spec;
  spec.owner = owner;
  spec.text = std::string(text);
  spec.caption = std::string(caption);
  spec.icon = IconOf(style);
  spec.buttons = ButtonsOf(style);
  // Bits 8 and 9 hold the default button counted from zero, while the platform counts from one:
  // 0x100 gives 1 + 1 = 2, the second button.
  spec.defaultButton = 1 + ((style >> 8) & 0x3);
  return platform::ShowMessageBox(spec);
}

void ShowErrorById(int id) {
  std::string text;
  // Ids 0 to 2 come from the built-in texts, so reporting lack of memory does not depend on
  // loading a string.
  if (id >= 0 && id < static_cast<int>(kBuiltInTexts.size())) {
    text = kBuiltInTexts[id];
  } else if (id >= kFirstTableId) {
    text = LoadResString(id);
  } else {
    // Ids 3 to 10 have no built-in text: say which id was asked for.
    text = std::string(kBuiltInTexts[1]) + " " + std::to_string(id);
  }
  // Reached with an empty text when the table lacks the id; the error is then dropped silently.
  if (text.empty()) return;
  ShowInFrame(text, "", kStyleStop, FocusAfter::LeaveAsIs);
}

void ShowErrorText(std::string_view text) {
  ShowInFrame(text, "", kStyleStop, FocusAfter::LeaveAsIs);
}

void ShowErrorByIdWithText(int id, std::string_view text, char separator) {
  std::string head = LoadResString(id);
  // Without its heading the caller's text is not shown either.
  if (head.empty()) return;
  ShowInFrame(WithSeparator(std::move(head), separator, text), "", kStyleStop,
              FocusAfter::GiveOwner);
}

void ShowFileNotFound(std::string_view path) { ShowErrorByIdWithText(kStrFileNotFound, path, '\n'); }

void ShowNoticeById(int id) {
  const std::string text = LoadResString(id);
  if (text.empty()) return;
  ShowInFrame(text, kNoticeCaption, kStyleInformation, FocusAfter::GiveOwner);
}

void ShowNoticeText(std::string_view text) {
  ShowInFrame(text, kNoticeCaption, kStyleInformation, FocusAfter::GiveOwner);
}

void ShowNoticeWithText(int id, std::string_view text, char separator) {
  std::string head = LoadResString(id);
  if (head.empty()) return;
  ShowInFrame(WithSeparator(std::move(head), separator, text), kNoticeCaption,
              kStyleInformation, FocusAfter::GiveOwner);
}

int AskOkCancelNoticeById(int id) {
  const std::string text = LoadResString(id);
  // 0 stands for a missing string, distinct from a button's answer.
  if (text.empty()) return 0;
  return ShowInFrame(text, kNoticeCaption, kStyleInformation | kStyleOkCancel,
                     FocusAfter::GiveOwner);
}

int AskYesNoById(int id, int style) { return AskYesNoByIdWithText(id, style, ""); }

int AskYesNoCancelById(int id, int style) {
  return AskYesNoCancelByIdWithText(id, style, "");
}

int AskYesNoByIdWithText(int id, int style, std::string_view text) {
  // The buttons in the caller's style are replaced; its icon and default button are kept.
  return AskByIdWithText(id, text, WithButtons(style, kStyleYesNo));
}

int AskYesNoCancelByIdWithText(int id, int style, std::string_view text) {
  return AskByIdWithText(id, text, WithButtons(style, kStyleYesNoCancel));
}

namespace {

// The text (and a line feed), the second string (and a line feed), then the
// main string. missingAnswer is what the question gives when a string is missing.
struct LinesQuestion {
  std::string text;
  // Becomes true once the main string has been added; until then text may hold just part of the
  // question and must not be shown.
  bool complete = false;
  // Stays 0 when the second string is the missing one.
  int missingAnswer = 0;
};

// Builds the question from top to bottom. For the text "Aula 3", a second string "S" and a main
// string "M", the result is "Aula 3", "S" and "M" on three lines; a secondId of 0 or less drops
// the middle one.
LinesQuestion ComposeLines(int id, int secondId, std::string_view text, bool feedAfterEmptyText,
                           int mainMissingAnswer) {
  LinesQuestion question;
  // With feedAfterEmptyText an empty text still leaves a blank first line.
  if (!text.empty() || feedAfterEmptyText) {
    question.text += text;
    question.text += '\n';
  }
  if (secondId > 0) {
    const std::string second = LoadResString(secondId);
    if (second.empty()) return question;
    question.text += second;
    question.text += '\n';
  }
  const std::string main = LoadResString(id);
  if (main.empty()) {
    // The caller chooses this answer, so a question that cannot be asked counts as a refusal of
    // its own kind.
    question.missingAnswer = mainMissingAnswer;
    return question;
  }
  question.text += main;
  question.complete = true;
  return question;
}

}  // namespace

int AskYesNoWithLines(int id, int style, int secondId, std::string_view text) {
  // An empty text adds no line here, and a missing main string answers No.
  const LinesQuestion question = ComposeLines(id, secondId, text, false, platform::kAnswerNo);
  if (!question.complete) return question.missingAnswer;
  return Ask(question.text, WithButtons(style, kStyleYesNo));
}

int AskYesNoCancelWithLines(int id, int style, int secondId, std::string_view text) {
  // Here an empty text leaves a blank line on top, and a missing main string answers Cancel.
  const LinesQuestion question = ComposeLines(id, secondId, text, true, platform::kAnswerCancel);
  if (!question.complete) return question.missingAnswer;
  return Ask(question.text, WithButtons(style, kStyleYesNoCancel));
}

int AskContinueById(int id, char separator) {
  const std::string question = LoadResString(kStrContinue);
  if (question.empty()) return 0;
  // The separator and the continue question go in as the extra text, so the box reads as the
  // message for id, the separator and then the question. If either string is missing the result is
  // 0.
  return AskYesNoByIdWithText(id, kStyleQuestion | kStyleSecondDefault,
                              std::string(1, separator) + question);
}

int AskTwiceById(int id) {
  const int answer = AskYesNoById(id, kStyleQuestion | kStyleSecondDefault);
  // Anything but Yes ends the matter, including the 0 of a missing string. Yes is returned only
  // when both questions were answered so.
  if (answer != platform::kAnswerYes) return answer;
  return AskYesNoById(kStrAreYouSure, kStyleExclamation | kStyleSecondDefault);
}

}  // namespace services
