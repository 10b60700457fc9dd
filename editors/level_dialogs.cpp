// The level of an element: ElijaNivel0 (with the element and its second
// level) from the data window and the element dialog, ElijaNivel1 (the
// level alone) elsewhere; and several levels of a kind, ElijaNivel2. The
// teacher posts are chosen by the same dialogs over the post labels:
// ElijaCargo0 (a teacher's post with the second post), ElijaCargo1 and
// ElijaCargo2 (the teachers of several posts).
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "editors/choice_family.h"
#include "editors/dialog_controls.h"
#include "editors/editor_state.h"
#include "editors/editors.h"
#include "editors/string_ids.h"
#include "editors/teacher_post_field.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "services/work_window.h"
#include "ui/choice_ending.h"
#include "ui/element_list.h"
#include "ui/work_window_kinds.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kLevelList = 200;
constexpr int kChosenNumber = 100;
constexpr int kLevelKindLabel = 101;
constexpr int kSecondLevelText = 102;
constexpr int kSetSecondLevel = 108;
// Shares the id 109 with kLevelsInUse. They belong to different dialogs, and OnCommandLevel and
// OnLevelsCommand each give the id their own meaning.
constexpr int kClearSecondLevel = 109;
constexpr int kLevelsInUse = 109;
constexpr int kLevels = 63;
constexpr int kLevelColumnCharacters = 45;
constexpr int kLevelCodeCharacters = 6;
constexpr int kLevelNameColumn = 7;
// Cannot be confused with a second level: those results run from 128 to 128 + 62 = 190.
constexpr int kNoSecondLevel = 255;
constexpr std::uint8_t kLevelChosenMark = 2;
constexpr int kSecondLevelFlag = 128;
constexpr const char* kLevelsOf = "Niveles de ";
constexpr const char* kLevelsOnlyCaption = "Elija niveles";
constexpr const char* kSecondLevelHead = "2\xC2\xBA nivel: ";
constexpr int kStrSecondPostHead = 4564;  // "2º cargo: "
constexpr std::uint8_t kTeacherOfPostMark = 0x80;

// The context of the dialog that is open. The Run calls pass just the initial row, so each Choose
// function fills this in first, and drawing and commands read it from here.
struct LevelDialog {
  int kind = 0;
  int element = -1;  // -1: the level alone
  bool posts = false;  // the rows are the teacher posts, the element a teacher
};

LevelDialog& OpenLevel() {
  static LevelDialog dialog;
  return dialog;
}

WindowHandle Levels(WindowHandle dialog) { return platform::DialogItem(dialog, kLevelList); }

// Returns the label in the one-byte code page. Callers cut it by position first and convert the
// pieces afterwards, so a cut cannot fall inside a multi-byte character.
std::string LevelText(int level) {
  char text[64] = {};
  if (OpenLevel().posts) {
    model::Group4LabelText(level, text);
  } else {
    model::LevelLabelText(OpenLevel().kind, level, text);
  }
  return text;
}

// Zero-based, negative when there is none. A teacher's second post is stored one higher, so a
// stored 0 gives -1 and a stored 5 gives row 4. It needs an element, so callers check for one
// first.
int SecondLevel() {
  if (OpenLevel().posts) return model::TeacherRecord(OpenLevel().element)[kSecondPostByte] - 1;
  return model::ElementSubLevel(OpenLevel().kind, OpenLevel().element);
}

std::string SecondLevelText() {
  const int second = SecondLevel();
  std::string text = OpenLevel().posts ? services::LoadResString(kStrSecondPostHead) : std::string(kSecondLevelHead);
  // With no second level, or one outside the list, the heading stands alone.
  if (second < 0 || second >= kLevels) return text;
  // Second level 2 with a label beginning "ABCDE" is shown as "3-ABCDE" after the heading: numbers
  // shown to the user count from 1.
  return text + std::to_string(second + 1) + "-" + platform::Utf8From1252(LevelText(second).substr(0, 5));
}

std::intptr_t OnCreateLevel(WindowHandle dialog, int level) {
  services::CentreDialog(dialog);
  const LevelDialog& d = OpenLevel();
  // The templates without an element have no use for the second level, and SecondLevel could not
  // be asked with element -1.
  if (d.element >= 0) {
    platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + ElementLineText(d.kind, d.element));
    platform::SetItemText(dialog, kSecondLevelText, SecondLevelText());
    platform::EnableItem(dialog, kClearSecondLevel, SecondLevel() >= 0);
  }
  if (!d.posts) platform::SetItemText(dialog, kLevelKindLabel, kLevelsOf + services::LoadResString(kStrKindPlural + d.kind));
  const WindowHandle list = Levels(dialog);
  platform::SetListColumnWidth(list, kLevelColumnCharacters * ui::ElementLists().charWidth);
  // Rows are added in level order, and everything else here takes the row index as the level or
  // post number.
  for (int l = 0; l < kLevels; ++l) platform::ListAddItem(list, platform::Utf8From1252(LevelText(l)));
  // Has to follow the filling, as the row must exist to be selected. A level outside 0 to 62, such
  // as the -1 from the multiple-choice dialog, selects nothing.
  if (level >= 0 && level < kLevels) {
    platform::SetListCurrent(list, level);
    platform::SetItemInt(dialog, kChosenNumber, level + 1);
  }
  return 1;
}

void DrawLevel(const platform::DrawItemInfo& item) {
  // A negative item means there is no row to draw, as when the list is empty.
  if (item.item < 0) return;
  platform::Canvas& canvas = *item.canvas;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  services::SetSystemColours(canvas, selected ? 1 : 0);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  // The text is taken from the model again, not from the list, because the code and the name are
  // drawn as two pieces.
  const std::string text = LevelText(item.item);
  canvas.SetBackMode(platform::BackMode::Transparent);
  canvas.TextOut(item.rect.left, item.rect.top, platform::Utf8From1252(text.substr(0, kLevelCodeCharacters)));
  // A label of 20 characters has its first 6 drawn at the left edge and the other 14 from column
  // 7, which leaves a gap of one character. Short labels consist of the code alone.
  if (text.size() > 5) {
    const std::string rest = text.size() > kLevelCodeCharacters ? text.substr(kLevelCodeCharacters) : std::string();
    canvas.TextOut(item.rect.left + kLevelNameColumn * ui::ElementLists().charWidth, item.rect.top, platform::Utf8From1252(rest));
  }
}

// The result tells the caller which action was chosen: 0 to 62 is the level, 128 and above the
// second level, 255 removes the second level and a negative value means no choice.
std::intptr_t OnCommandLevel(WindowHandle dialog, const Message& m) {
  const int chosen = platform::ListCurrent(Levels(dialog));
  switch (m.commandId) {
    case 1:
    case kAcceptButton: ui::EndChoice(dialog, m.commandId, chosen); break;
    // Choosing row 3 as second level returns 131. The test for no row is needed because -1 + 128
    // would otherwise pass for a result of 127.
    case kSetSecondLevel: ui::EndChoice(dialog, m.commandId, chosen < 0 ? -1 : chosen + kSecondLevelFlag); break;
    case kClearSecondLevel: ui::EndChoice(dialog, m.commandId, kNoSecondLevel); break;
    case 2: ui::EndChoice(dialog, m.commandId, -1); break;
    case kHelpButton: services::ShowContextHelp(dialog); break;
    case kLevelList:
      if (m.notifyCode == platform::notify::kListSelChange && chosen >= 0) platform::SetItemInt(dialog, kChosenNumber, chosen + 1);
      // Accepts the row at once; the check keeps a double click on an empty area from ending the
      // dialog.
      if (m.notifyCode == platform::notify::kListDoubleClick && chosen >= 0) ui::EndChoice(dialog, m.commandId, chosen);
      break;
    default: return 0;
  }
  return 1;
}

std::intptr_t LevelProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateLevel(m.window, static_cast<int>(m.createParam));
    case platform::Msg::MeasureItem:
      // Rows are as high as one line of text, the height DrawLevel relies on for its single line.
      m.measureItem->height = ui::ElementLists().textHeight;
      return 1;
    case platform::Msg::DrawItem: DrawLevel(*m.drawItem); return 1;
    case platform::Msg::Command: return OnCommandLevel(m.window, m);
    default: return 0;
  }
}

// ---- ElijaNivel2: several levels, marked for the caller.

void SelectLevelsInUse(WindowHandle dialog) {
  // Adds to the selection the main and second level of each element of the kind. Rows already
  // selected stay selected, and levels shared by several elements are simply selected again.
  const int kind = OpenLevel().kind;
  for (int e = 0; e < model::ElementCountOfKind(kind); ++e) {
    platform::SetListSelected(Levels(dialog), model::ElementLevel(kind, e), true);
    const int second = model::ElementSubLevel(kind, e);
    if (second >= 0) platform::SetListSelected(Levels(dialog), second, true);
  }
}

// Bit 7 of the mark of every teacher from 1 whose main or second post is
// chosen; each (teacher, post) match counts.
int MarkTeachersOfChosenPosts(WindowHandle dialog) {
  std::uint8_t* marks = model::ElementMarkArray();
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  // Old marks are cleared for all teachers, including teacher 0, which the loop below then leaves
  // unmarked.
  std::fill(marks, marks + teachers, std::uint8_t{0});
  int matches = 0;
  for (const int post : platform::ListSelectedItems(Levels(dialog))) {
    for (int t = 1; t < teachers; ++t) {
      const model::Record r = model::TeacherRecord(t);
      // The main post is stored from 0 and the second from 1: row 4 matches a main post of 4 or a
      // second post byte of 5. A teacher whose two posts are both chosen is counted twice, so the
      // result may exceed the number of marked teachers.
      if ((r[kPostByte] & kPostBits) != post && r[kSecondPostByte] != post + 1) continue;
      marks[t] |= kTeacherOfPostMark;
      ++matches;
    }
  }
  return matches;
}

// Leaves the choice in the shared mark array and returns its size. For levels the array is indexed
// by level, for posts by teacher, so the caller must know which dialog it ran and read the marks
// before they are reused.
int MarkChosenLevels(WindowHandle dialog) {
  if (OpenLevel().posts) return MarkTeachersOfChosenPosts(dialog);
  std::uint8_t* marks = model::ElementMarkArray();
  std::fill(marks, marks + kLevels + 1, std::uint8_t{0});
  const std::vector<int> chosen = platform::ListSelectedItems(Levels(dialog));
  for (int level : chosen) marks[level] = kLevelChosenMark;
  return static_cast<int>(chosen.size());
}

std::intptr_t OnLevelsCommand(WindowHandle dialog, const Message& m) {
  switch (m.commandId) {
    case 1:
    // The marks are written on acceptance alone; cancelling leaves the array untouched. Accepting
    // with nothing selected gives 0, which differs from the -1 of a cancel.
    case kAcceptButton: ui::EndChoice(dialog, m.commandId, MarkChosenLevels(dialog)); break;
    case 2: ui::EndChoice(dialog, m.commandId, -1); break;
    case kLevelsInUse: SelectLevelsInUse(dialog); break;
    case kHelpButton: services::ShowContextHelp(dialog); break;
    case kLevelList:
      if (m.notifyCode == platform::notify::kListSelChange) {
        // Several rows can be selected, so the number shown is that of the caret row. The same row
        // is the end of the range when the selection is extended with Shift.
        const int caret = platform::ListCaret(Levels(dialog));
        platform::SetItemInt(dialog, kChosenNumber, caret + 1);
        ui::ShiftSelectRange(dialog, caret, kLevelList);
      }
      break;
    default: return 0;
  }
  return 1;
}

std::intptr_t LevelsProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      // Clears the state of range selection, so that a range does not start from a row used in an
      // earlier list.
      ui::ElementLists().shift = {};
      // The totals window chooses its columns here: nothing is duplicated.
      if (!OpenLevel().posts && services::WorkWindowKind() == ui::kCrossTotalsWindowKind) {
        platform::SetDialogCaption(m.window, kLevelsOnlyCaption);
      }
      return OnCreateLevel(m.window, -1);
    case platform::Msg::Command: return OnLevelsCommand(m.window, m);
    // Measuring and drawing are the same as in the single-choice dialogs and are left to
    // LevelProcedure; creation and commands are handled above and do not reach it.
    default: return LevelProcedure(m);
  }
}

}  // namespace

int ChooseLevels(WindowHandle owner, int kind) {
  // The unnamed last member returns to false, which matters because the object is shared and may
  // still be set for posts.
  OpenLevel() = {kind, -1};
  const int result = services::RunDialogInModalLevel("ElijaNivel2", owner, LevelsProcedure);
  return result == platform::kDialogFailed ? -1 : result;
}

int ChooseTeacherPost(WindowHandle owner, int mode, int initialPost) {
  // A negative mode asks for the post alone; otherwise the teacher being edited supplies the
  // caption and the second post.
  OpenLevel() = {model::kTeachers, mode >= 0 ? Editors().conditionElementIndex : -1, true};
  // An index past the last teacher is treated as no teacher. This must be settled before the
  // template is picked, since ElijaCargo0 is used just when there is an element to show.
  if (OpenLevel().element >= model::ElementCountOfKind(model::kTeachers)) OpenLevel().element = -1;
  const int result = services::RunDialogInModalLevel(OpenLevel().element < 0 ? "ElijaCargo1" : "ElijaCargo0", owner,
                                                     LevelProcedure, initialPost);
  return result == platform::kDialogFailed ? -1 : result;
}

int ChooseTeachersByPost(WindowHandle owner) {
  OpenLevel() = {model::kTeachers, -1, true};
  const int result = services::RunDialogInModalLevel("ElijaCargo2", owner, LevelsProcedure);
  return result == platform::kDialogFailed ? -1 : result;
}

int ChooseLevel(WindowHandle owner, int kind, int level) {
  // Announces the kind to the rest of the editors while the dialog is open; it is set back to -1
  // below, also when the dialog could not be opened.
  Editors().conditionDialogKind = kind;
  // The shared element index is taken into account when a data window or an element dialog is
  // open. Otherwise it may be left over from earlier work, and the level is asked for alone.
  const bool alone = DataWindow().DataWindowHandle() == platform::kNoWindow && Editors().elementDialogIndex < 0;
  OpenLevel() = {kind, alone ? -1 : Editors().conditionElementIndex};
  // Checked at both ends because the index may belong to another kind with more elements: index 40
  // for a kind with 30 becomes -1 and leads to ElijaNivel1.
  if (OpenLevel().element < 0 || OpenLevel().element >= model::ElementCountOfKind(kind)) OpenLevel().element = -1;
  const int result = services::RunDialogInModalLevel(OpenLevel().element < 0 ? "ElijaNivel1" : "ElijaNivel0", owner,
                                                     LevelProcedure, level);
  Editors().conditionDialogKind = -1;
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace editors
