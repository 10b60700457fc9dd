// The element add and edit dialog: one procedure over the four templates
// EditaAnadeAsig, EditaAnadeGrup, EditaAnadeAula and EditaAnadeProf. The
// dialog edits the live record; Cancel offers to restore the records from
// the undo snapshot taken when it opened.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "editors/choice_dialogs.h"
#include "editors/dialog_controls.h"
#include "editors/editor_state.h"
#include "editors/editors.h"
#include "editors/element_dialog.h"
#include "editors/field_helpers.h"
#include "editors/field_packers.h"
#include "editors/fixed_texts.h"
#include "editors/string_ids.h"
#include "editors/teacher_post_field.h"
#include "editors/tutor_dialogs.h"
#include "files/element_files.h"
#include "files/session_map_layout.h"
#include "model/model.h"
#include "model/records/data_flags.h"
#include "model/records/element_append.h"
#include "model/records/element_deletion.h"
#include "model/records/element_patterns.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "setup/notifications.h"
#include "ui/choice_ending.h"
#include "ui/element_list.h"
#include "ui/field_value_painter.h"
#include "ui/notifications.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

// Indexed by the kind, so the order must follow the kind numbers 0 to 3.
constexpr const char* kTemplates[] = {"EditaAnadeAsig", "EditaAnadeGrup", "EditaAnadeAula", "EditaAnadeProf"};
// A control's id is one of these bases plus the field code: field 20 has its caption at 120, its
// value at 420 and its up-down, if any, at 720. The templates must keep to this.
constexpr int kLabelBase = 100;
constexpr int kValueBase = 400;
constexpr int kUpDownBase = 700;
constexpr int kTotalsLine = 1000;
constexpr int kUndoElementDialog = 87;
constexpr int kStrAbandonChanges = 6;
constexpr int kStrEdit = 4941;          // "Editar "
constexpr int kStrHoursTotal = 591;     // "TH:"
constexpr int kStrUnitsTotal = 592;     // "TU:"
constexpr int kElementHelpContext = 31168;
constexpr int kBlocksWindowKind = 6;
constexpr std::uint32_t kOpenFlag = services::kStateElementDialogOpen;
// Fields shown but never edited here, and the fields whose dialogs are not
// there yet.
constexpr int kDisabledFields[] = {33, 36, 45, 46, 60, 62, 63, 66, 67, 71, 74, 112};
// Buttons whose dialog is opened here rather than by the coded-field choice.
constexpr int kOwnDialogFields[] = {40, 76, 120};
constexpr int kPostChooserMode = 3;
// Stands for "no highest value of its own": the periods per day are then the limit, and the digit
// 0 is refused.
constexpr int kNoHighestDigit = 32;
constexpr int kMaxRepetitionField = 30;
constexpr int kSubjectFormatHighestDigit = 15;
constexpr const char* kDistance[] = {"Casillas", "Clases"};

// Shorthand for the state of the open dialog, which OpenElementDialog resets before each run.
ElementDialogState& D() { return ElementDialog(); }
int Element() { return Editors().elementDialogIndex; }

template <typename Range>
bool Holds(const Range& range, int code) {
  return std::find(std::begin(range), std::end(range), code) != std::end(range);
}

bool IsTextCode(int code) { return code == 2 || code == 3 || code == 6; }
bool IsFormatCode(int code) { return code == 9 || code == 19 || code == 20; }
bool IsComboCode(int code) { return code == 21 || code == 24 || code == 25 || code == 32 || code == 48 || code == 78; }
// A negative maximum marks a code that is no number field. Combo codes are excluded whatever their
// maximum, so that a field is handled as one sort of control only.
bool IsNumberEditCode(int code) { return NumberFieldMaximum(code) >= 0 && !IsComboCode(code); }

// Record texts have a fixed length and are filled up with blanks. In a field of blanks alone
// find_last_not_of gives npos, npos + 1 is 0, and the whole text is erased.
std::string Trimmed(model::ConstRecord r, int offset, int length) {
  std::string text(reinterpret_cast<const char*>(r + offset), static_cast<std::size_t>(length));
  text.erase(text.find_last_not_of(' ') + 1);
  return platform::Utf8From1252(text);
}

// The text an edit shows for the record's present value. ShowValue writes it and OnEscape compares
// the edit with it, so both must use this one form, or an untouched edit would look changed.
std::string RecordText(int code) {
  model::ConstRecord r = ElementDialogRecord();
  switch (code) {
    case 2: return Trimmed(r, model::kAbbreviationOffset, model::kAbbreviationLength);
    case 3: return Trimmed(r, model::kNameOffset, model::kNameLength);
    case 6: return Trimmed(r, model::kCodeOffset, model::kCodeLength);
    case 20: {
      char text[20] = {};
      const int length = model::FormatSubjectFormatText(r, text);
      // The clamp keeps the length inside the buffer and equal to the 16 characters the edit
      // accepts.
      return std::string(text, static_cast<std::size_t>(std::clamp(length, 0, 16)));
    }
    case 9:
    case 19: {
      char text[16] = {};
      model::FormatDayCountsText(code == 9 ? model::SubjectFormat2(ElementDialogRecord()) : model::SubjectFormat3(ElementDialogRecord()), text);
      // These formats have one character per day, so the length comes from the day count.
      return std::string(text, static_cast<std::size_t>(model::DayCount()));
    }
    default: return std::to_string(NumberFieldValue(ElementDialogRecord(), code));
  }
}

// The row that shows the record's value; StoreCombo does the reverse, and the two must agree for
// each code.
int ComboRow(int code) {
  model::ConstRecord r = ElementDialogRecord();
  switch (code) {
    case 21: return model::SubjectComplementary(r) ? 1 : 0;
    case 24: return model::KindFlag(r, model::kInseparableBreaksBit) ? 1 : 0;
    case 25: return model::KindFlag(r, model::kTutorClassBit) ? 1 : 0;
    // The only inverted field: the bit set shows row 0, the bit clear row 1.
    case 32: return model::KindFlag(r, model::kNotPlacedOnlyBit) ? 0 : 1;
    case 48: return model::GroupDistanceByClasses(r) ? 1 : 0;
    default: return model::KindFlag(r, model::kTeacherFlagBit) ? 1 : 0;
  }
}

// Besides the fixed list, three fields depend on bits of the period flags. Flags of 5 (1 + 4)
// leave 41 and 77 enabled and disable 80.
bool FieldDisabled(int code) {
  const int flags = model::DayTables().periodSetFlags;
  if (Holds(kDisabledFields, code)) return true;
  if (code == 41) return (flags & 1) == 0;
  if (code == 77) return (flags & 4) == 0;
  if (code == 80) return (flags & 8) == 0;
  return false;
}

// Brings a control in line with the record. A field the template has no control for is passed
// over.
void ShowValue(WindowHandle dialog, int code) {
  const WindowHandle control = platform::DialogItem(dialog, kValueBase + code);
  if (control == platform::kNoWindow) return;
  if (IsComboCode(code)) {
    platform::SetComboCurrent(control, ComboRow(code));
  } else if (IsTextCode(code) || IsFormatCode(code) || IsNumberEditCode(code)) {
    platform::SetWindowTitle(control, RecordText(code));
    const WindowHandle upDown = platform::DialogItem(dialog, kUpDownBase + code);
    // The up-down keeps a position of its own, so it must follow the text; otherwise its next step
    // would start from the old number.
    if (upDown != platform::kNoWindow) platform::SetUpDownPosition(upDown, NumberFieldValue(ElementDialogRecord(), code));
  } else {
    // The remaining fields are drawn by their owner: repainting sends a DrawItem message, which
    // reads the value from the record.
    platform::InvalidateWindow(control);
  }
}

// The format edits take digits worth at most the periods per day and the
// edit's highest value ("1".."9", then "A" = 10 on, in either case); "0" only
// when the edit has a highest value of its own (the subject format's 15).
void AttachDigitFilter(WindowHandle edit, int highest) {
  // Characters below 32 pass, so Backspace and the like keep working. With 12 periods a day "c"
  // becomes "C", 67 - 55 = 12, and is accepted, while "D" is worth 13 and is dropped. Dropping
  // sets the character to 0 and returns true.
  platform::SetControlKeyFilter(edit, [highest](platform::Message& m) {
    if (m.id != platform::Msg::Char || m.character < 32) return false;
    const int c = m.character >= 'a' && m.character <= 'z' ? m.character - 32 : m.character;
    int worth = -1;
    if (c == '0') worth = highest == kNoHighestDigit ? -1 : 0;
    if (c >= '1' && c <= '9') worth = c - '0';
    if (c >= 'A') worth = c - 55;
    if (worth < 0 || worth > model::PeriodsPerDay() || worth > highest) m.character = 0;
    return m.character == 0;
  });
}

// Prepares one field: caption, limits, entries, value, then whether it is enabled. The position
// finds the caption and the code finds the controls. A field without a caption control is not part
// of the template.
void FillField(WindowHandle dialog, int position, int code) {
  if (platform::DialogItem(dialog, kLabelBase + code) == platform::kNoWindow) return;
  platform::SetItemText(dialog, kLabelBase + code, services::LoadResString(model::FieldCaptionId(D().kind, position)));
  const WindowHandle control = platform::DialogItem(dialog, kValueBase + code);
  if (control == platform::kNoWindow) return;
  // The typing limits are 5 characters for the abbreviation, 35 for the name and 16 for the code.
  if (IsTextCode(code)) platform::SetEditLimit(control, code == 2 ? 5 : code == 3 ? 35 : 16);
  if (IsFormatCode(code)) {
    platform::SetEditLimit(control, code == 20 ? 16 : model::DayCount());
    AttachDigitFilter(control, code == 20 ? kSubjectFormatHighestDigit : kNoHighestDigit);
  }
  if (IsComboCode(code)) {
    for (const char* entry : code == 48 ? kDistance : kYesNoItems) platform::ComboAddItem(control, entry);
  }
  if (IsNumberEditCode(code)) {
    // The limit is the number of digits of the maximum: a maximum of 250 allows three characters.
    platform::SetEditLimit(control, std::to_string(NumberFieldMaximum(code)).size());
    const WindowHandle upDown = platform::DialogItem(dialog, kUpDownBase + code);
    if (upDown != platform::kNoWindow) platform::SetUpDownRange(upDown, 0, NumberFieldMaximum(code));
  }
  // Comes after the entries and the up-down range are set, because a combo row can be selected
  // only once it exists.
  ShowValue(dialog, code);
  const bool isButton = !IsTextCode(code) && !IsFormatCode(code) && !IsComboCode(code) && !IsNumberEditCode(code);
  // A button is enabled only when a click on it has something to open: these are the same two
  // tests that OnCommandElement makes before it acts.
  const bool enabled =
      !FieldDisabled(code) && (!isButton || Holds(kOwnDialogFields, code) || CodedFieldHasChoice(D().kind, code));
  if (!enabled) {
    platform::EnableItem(dialog, kLabelBase + code, false);
    platform::SetWindowEnabled(control, false);
    platform::EnableItem(dialog, kUpDownBase + code, false);
  }
}

void ShowElementCaption(WindowHandle dialog) {
  std::string caption = platform::DialogCaption(dialog);
  // When editing, the caption is built anew from the kind's name. When adding, the template's own
  // caption stays in front of the element's description.
  if (D().mode == 1) caption = services::LoadResString(kStrEdit) + ui::ElementKindName(D().kind) + ": ";
  char line[100] = {};
  model::DescribeElementLine(Element(), D().kind, line);
  platform::SetDialogCaption(dialog, caption + platform::Utf8From1252(line));
}

void ShowTotalsLine(WindowHandle dialog) {
  model::ElementTotals totals;
  // The totals are counted over the units when there are some, unless the dialog was opened for
  // the blocks window; in the other cases they are counted over the blocks.
  if (model::UnitCount() > 0 && services::ShellState().dialogPurposeCode != kBlocksWindowKind) {
    model::CountElementTotals(D().kind, Element(), &totals, 0, nullptr);
  } else {
    model::CountElementTotalsInBlocks(D().kind, Element(), &totals, 0, nullptr);
  }
  // The array starts as zeros, so the copied head is already terminated when the shift counts are
  // appended to it.
  std::array<char, 96> text{};
  const std::string head = services::LoadResString(D().kind == model::kSubjects ? kStrHoursTotal : kStrUnitsTotal) +
                           std::to_string(totals.values[0]);
  std::copy(head.begin(), head.end(), text.begin());
  model::AppendShiftCountsText(text.data(), &totals.values[4]);
  platform::SetItemText(dialog, kTotalsLine, text.data());
}

// The kind is already in the state, set by OpenElementDialog; the dialog handle and the mode are
// added first because the steps below use them.
std::intptr_t OnCreateElement(WindowHandle dialog, int mode) {
  D().dialog = dialog;
  D().mode = mode;
  services::CentreDialog(dialog);
  const int kind = D().kind;
  for (int position = 0; position < model::EditableFieldCount(kind); ++position) {
    FillField(dialog, position, model::ElementFieldList(kind)[static_cast<std::size_t>(position)]);
  }
  ShowElementCaption(dialog);
  ShowTotalsLine(dialog);
  PrepareElementGrid(dialog);
  services::ShellState().helpContextId = kElementHelpContext;
  if (kind == model::kSubjects) {
    platform::FocusItem(dialog, kValueBase + 20);
    // 0 tells the platform that the focus has been placed here. The other kinds return 1 and get
    // the default focus.
    return 0;
  }
  return 1;
}

// ---- Storing what was typed.

void StoreEdit(WindowHandle dialog, int code) {
  // Runs when an edit loses the focus and writes straight into the live record. Accept therefore
  // has nothing left to store.
  const std::string typed = platform::ItemText(dialog, kValueBase + code);
  const model::Record r = ElementDialogRecord();
  if (IsTextCode(code)) {
    StoreTextField(r, code, PaddedFieldText(code, typed));
    return;
  }
  if (IsFormatCode(code)) {
    if (code == 20) {
      StoreSubjectFormatText(r, typed);
    } else {
      StoreDayFormatText(r, code, typed);
    }
    // Both checks get only the element's index, so they must follow the store to see the new
    // format.
    CheckSubjectMaxRepetition(Element());
    CheckExtraFormats(Element());
    return;
  }
  StoreNumberField(r, code, ReadTypedNumber(typed));
  // Writes the stored number back into the edit and moves the up-down to it.
  ShowValue(dialog, code);
  if (code == kMaxRepetitionField && D().kind == model::kSubjects) CheckSubjectMaxRepetition(Element());
  // These two numbers of a group bear on its cell counts, so the group is checked again.
  if (code == 42 || code == 47) {
    RecheckMultipleGroup(Element());
  }
}

void StoreCombo(WindowHandle dialog, int code) {
  const int row = platform::ComboCurrent(platform::DialogItem(dialog, kValueBase + code));
  // No row is selected, so there is nothing to store.
  if (row < 0) return;
  const model::Record r = ElementDialogRecord();
  // Pairs of field code and kind-flag bit, which is why the loop below steps by two. Code 48 is
  // handled apart because it is not kept in one of these bits.
  const int bits[] = {21, model::kComplementaryBit, 24, model::kInseparableBreaksBit, 25, model::kTutorClassBit,
                      32, model::kNotPlacedOnlyBit,   78, model::kTeacherFlagBit};
  if (code == 48) {
    // The data is marked as modified only on a real change, but the group is checked again either
    // way.
    if (model::GroupDistanceByClasses(r) != (row == 1)) {
      MarkModified();
      model::SetGroupDistanceByClasses(r, row == 1);
    }
    RecheckMultipleGroup(Element());
    return;
  }
  for (std::size_t i = 0; i < std::size(bits); i += 2) {
    if (bits[i] != code) continue;
    // Reverses the inverted row of ComboRow: for code 32, row 0 gives (0 & 1) ^ 1 = 1 and sets the
    // bit.
    const int value = code == 32 ? (row & 1) ^ 1 : row & 1;
    // Leaving a combo without a change must not mark the data as modified.
    if (model::KindFlag(r, bits[i + 1]) == (value != 0)) return;
    MarkModified();
    SetBitOfByte(model::KindFlags(r), bits[i + 1], value);
  }
}

// The multiple-group dialog may have given the group its cell counts or
// taken them away: the group is checked and the grid shows the change.
void AfterMultipleGroupChoice(WindowHandle dialog) {
  RecheckMultipleGroup(Element());
  platform::InvalidateWindow(platform::DialogItem(dialog, kGridList), true);
}

// ---- The tutor buttons.

void EditGroupTutorsInDialog(WindowHandle dialog) {
  const int group = Element();
  const int state = PrepareGroupTutorChoice(group);
  // A negative state means there is no choice to offer for this group.
  if (state < 0) return;
  const int result = RunElijaTutorGr(dialog, group, state);
  if (result >= 0) {
    // Bit 0 of the result is the group's tutor flag. Bit 1 says that teachers were marked, and
    // then the flag is 1 whatever bit 0 holds.
    int flag = result & 1;
    if ((result & 2) != 0) {
      const auto& marks = Editors().tutorMarks;
      // All the former tutors are released before the new ones are assigned. A teacher marked 1
      // loses the group, one marked 2 gets it, and one marked 3 is released and then given it
      // back; in the reverse order that teacher would end without it. Entry 0 is skipped.
      for (std::size_t t = 1; t < marks.size(); ++t) {
        if ((marks[t] & 1) != 0) model::SetTutorGroup(static_cast<int>(t), model::kTutorWithoutGroup);
      }
      for (std::size_t t = 1; t < marks.size(); ++t) {
        if ((marks[t] & 2) != 0) model::SetTutorGroup(static_cast<int>(t), group);
      }
      flag = 1;
    }
    // The bit is written only when it differs from both the state before the dialog and the record
    // as it stands now.
    if (flag != state && model::GroupHasTutor(ElementDialogRecord()) != (flag != 0)) {
      MarkModified();
      SetBitOfByte(model::KindFlags(ElementDialogRecord()), model::kHasTutorBit, flag);
    }
  }
  // Done after Cancel too, so that the marks do not reach the next choice.
  Editors().tutorMarks.clear();
}

void EditTeacherTutorshipsInDialog(WindowHandle dialog) {
  const int value = model::TeacherTutorGroup(ElementDialogRecord());
  const int result = RunElijaTutorPr(dialog, Element(), value);
  // A negative result is Cancel; the same value again leaves the data unmarked.
  if (result < 0 || result == value) return;
  MarkModified();
  model::SetTutorGroup(Element(), result);
}

void EditTeacherPost(WindowHandle dialog) {
  const int result = ChooseTeacherPost(dialog, kPostChooserMode, model::TeacherPost(ElementDialogRecord()));
  // The chooser's code is passed on undecoded: post 5 as second post arrives as 5 + 128 = 133, and
  // 255 takes the second post away.
  if (result >= 0) StoreTeacherPost(Element(), result);
}

// ---- Enter and Escape.

bool IsButton(WindowHandle control) { return platform::ClassNameOf(control) == "BUTTON"; }

// Enter walks through the dialog rather than closing it at once: it steps in the grid, presses a
// focused button or moves on to the next control. It accepts on the button with id 1 or when no
// control of the dialog has the focus.
void OnEnter(WindowHandle dialog) {
  const WindowHandle focus = platform::FocusedWindow();
  const int id = focus == platform::kNoWindow ? 0 : platform::WindowId(focus);
  if (id == kGridList && platform::ParentOf(focus) == dialog) {
    // Holding Ctrl is passed on and changes the step.
    StepElementGridCell(platform::IsKeyHeld(platform::key::kControl));
    return;
  }
  if (focus == platform::kNoWindow || id == 1 || platform::ParentOf(focus) != dialog || platform::ClassNameOf(focus).empty()) {
    platform::EndDialog(dialog, 1);
    return;
  }
  if (IsButton(focus)) {
    // Enter reaches the dialog as command 1 whichever control has the focus, so the button's own
    // command is sent for it.
    platform::SendMsg(dialog, platform::CommandMessage(id));
    return;
  }
  // Moving the focus is also what stores the field: the edit or combo left behind reports the loss
  // of focus and its value goes into the record.
  const WindowHandle next = platform::NextTabItem(dialog, focus);
  if (next != platform::kNoWindow) platform::GiveFocus(next);
}

// Escape in an edit whose text differs from the record puts the record's
// value back; otherwise it cancels.
void OnEscape(WindowHandle dialog) {
  const WindowHandle focus = platform::FocusedWindow();
  const int id = focus == platform::kNoWindow ? 0 : platform::WindowId(focus);
  const int code = id - kValueBase;
  // Only edits of the dialog itself count, with an id from 400 up and a code whose text RecordText
  // can give. An edit that already shows the record's text lets Escape cancel at the first press.
  if (platform::ParentOf(focus) == dialog && id >= kValueBase && platform::ClassNameOf(focus) == "EDIT" &&
      (IsTextCode(code) || IsFormatCode(code) || IsNumberEditCode(code)) && platform::WindowTitle(focus) != RecordText(code)) {
    ShowValue(dialog, code);
    platform::SelectAllEditText(focus);
    return;
  }
  // The result 0 makes OpenElementDialog go through AfterCancel, which decides about the changes.
  platform::EndDialog(dialog, 0);
}

std::intptr_t OnCommandElement(WindowHandle dialog, const Message& m) {
  const int id = m.commandId;
  // Meaningful only for the value controls; the test further down discards the ids outside
  // 401..540.
  const int code = id - kValueBase;
  switch (id) {
    case 1: OnEnter(dialog); return 1;
    case 2: OnEscape(dialog); return 1;
    case kHelpButton: services::ShowContextHelp(dialog); return 1;
    default: break;
  }
  // The grid's id is tested before the range of field codes, so its notifications are never taken
  // for a field's.
  if (id == kGridList) {
    if (m.notifyCode == platform::notify::kListSelChange || m.notifyCode == platform::notify::kListDoubleClick) {
      ClickElementGrid(m.notifyCode == platform::notify::kListDoubleClick);
    }
    return 1;
  }
  // Captions give negative codes here and up-downs codes above 300, so neither is treated as a
  // value.
  if (code <= 0 || code > 140) return 0;
  // In the teacher dialog an edit keeps its own selection when it gets the focus.
  if (m.notifyCode == platform::notify::kEditSetFocus && D().kind != model::kTeachers) {
    platform::SelectAllEditText(m.control);
  } else if (m.notifyCode == platform::notify::kEditKillFocus) {
    StoreEdit(dialog, code);
  } else if (IsComboCode(code) && m.notifyCode == platform::notify::kComboKillFocus) {
    StoreCombo(dialog, code);
  } else if (m.notifyCode == platform::notify::kClicked &&
             (Holds(kOwnDialogFields, code) || CodedFieldHasChoice(D().kind, code))) {
    // The three fields with dialogs of their own are handled first. Whichever dialog ran has
    // stored its result by the time ShowValue repaints the button.
    if (code == 40) EditGroupTutorsInDialog(dialog);
    if (code == 76) EditTeacherTutorshipsInDialog(dialog);
    if (code == kTeacherPostField) EditTeacherPost(dialog);
    if (CodedFieldHasChoice(D().kind, code)) ChooseCodedField(dialog, D().kind, Element(), code);
    ShowValue(dialog, code);
    if (code == kMultipleGroupField) AfterMultipleGroupChoice(dialog);
    // A choice closed with Enter continues the walk of OnEnter, so the focus moves on to the next
    // control. Closed in another way, it leaves the focus where it was.
    if (ui::ChoiceClosedWithEnter() != 0) {
      const WindowHandle next = platform::NextTabItem(dialog, m.control);
      if (next != platform::kNoWindow) platform::GiveFocus(next);
    }
  }
  return 1;
}

std::intptr_t ElementDialogProcedure(const Message& m) {
  switch (m.id) {
    // The creation parameter is the mode that OpenElementDialog passed to the run.
    case platform::Msg::Create: return OnCreateElement(m.window, static_cast<int>(m.createParam));
    case platform::Msg::Command: return OnCommandElement(m.window, m);
    case platform::Msg::DrawItem:
      if (m.drawItem == nullptr) return 0;
      // The grid paints its own cells; each other owner-drawn control shows the value of a field
      // of this element.
      if (m.drawItem->controlId == kGridList) {
        DrawElementGrid(*m.drawItem);
      } else {
        ui::DrawFieldValue(m.window, m.drawItem->controlId, *m.drawItem, kValueBase, D().kind, Element());
      }
      return 1;
    case platform::Msg::VScroll:
      ScrollElementGrid(m);
      return 1;
    default: return 0;
  }
}

// ---- Opening and closing.

// What the dialog changes of the program's state, put back when it ends
// whichever way.
class SavedContext {
 public:
  // Must be built before OpenElementDialog changes any of these values, since it saves what it
  // finds.
  SavedContext()
      : conditionElement_(Editors().conditionElementIndex),
        help_(services::ShellState().helpContextId),
        lists_(ui::ElementLists().context) {}
  // Also runs when adding the record fails. The element index and the open flag are not saved but
  // cleared, because a dialog opens only when neither is set.
  ~SavedContext() {
    Editors().conditionElementIndex = conditionElement_;
    services::ShellState().helpContextId = help_;
    ui::ElementLists().context = lists_;
    Editors().elementDialogIndex = -1;
    services::ShellState().programFlags &= ~kOpenFlag;
  }
  // A copy would put the state back a second time, so copying is ruled out.
  SavedContext(const SavedContext&) = delete;
  SavedContext& operator=(const SavedContext&) = delete;

 private:
  int conditionElement_;
  int help_;
  ui::DialogListContext lists_;
};

// The number field each kind keeps its order word in.
void KeepOrderWord(int kind, model::Record r) {
  const int order = model::OrderWord(r);
  // Subjects and teachers keep the word in 16 bits, groups and rooms in a single byte.
  switch (kind) {
    case model::kSubjects: services::WriteU16(r + model::kSubjectOrderSaveOffset, order); break;
    case model::kGroups: r[model::kGroupOrderSaveOffset] = static_cast<std::uint8_t>(order); break;
    case model::kRooms: r[model::kRoomOrderSaveOffset] = static_cast<std::uint8_t>(order); break;
    default: services::WriteU16(r + model::kTeacherOrderSaveOffset, order); break;
  }
}

// A snapshot with fewer bytes than the present records need counts as different, and the size is
// tested first so that memcmp stays inside it.
bool RecordsDiffer(std::span<const std::uint8_t> saved, int kind, int records) {
  const std::size_t bytes = static_cast<std::size_t>(records * model::RecordSize(kind));
  return saved.size() < bytes || std::memcmp(saved.data(), model::TableData(kind), bytes) != 0;
}

// The extra groups lie behind the ordinary ones in the same table: 30 groups and 4 extras make 34
// records to compare or restore. The other kinds ignore the extras.
int RecordsOfKind(int kind, int extras) {
  return model::ElementCountOfKind(kind) + (kind == model::kGroups ? extras : 0);
}

// Cancel: the changes stay, or the records go back to the snapshot.
int AfterCancel(int kind, int mode, int extras) {
  // A dialog may also change records of a second kind: choosing a group's tutors writes into
  // teachers. That table is compared and put back as well.
  const int related = kind == model::kGroups ? model::kTeachers : kind == model::kRooms ? model::kGroups : -1;
  const std::span<const std::uint8_t> saved = model::UndoSnapshotSection(0, kind);
  // Without a snapshot there is nothing to go back to, so the changes stay.
  if (saved.empty()) return 1;
  const std::span<const std::uint8_t> savedRelated =
      related >= 0 ? model::UndoSnapshotSection(0, related) : std::span<const std::uint8_t>();
  // The number of extra groups now, for the comparison; the parameter holds their number at
  // opening, which the restoring uses.
  const int groupExtras = model::ElementCount(model::kCountExtraGroups);
  // An edit that changed nothing ends without a question. After an addition the question is always
  // asked, because the new record itself is a change.
  if (mode == 1 && !RecordsDiffer(saved, kind, RecordsOfKind(kind, groupExtras)) &&
      (related < 0 || !RecordsDiffer(savedRelated, related, RecordsOfKind(related, groupExtras)))) {
    return 1;
  }
  // Only an explicit yes abandons the changes. The second button, no, is the default, so pressing
  // Enter keeps them.
  if (services::AskYesNoById(kStrAbandonChanges, services::kStyleExclamation | services::kStyleYesNo |
                                                     services::kStyleSecondDefault) != platform::kAnswerYes) {
    return 1;
  }
  // An added element is already in the count: with 21 groups after the addition, 20 are restored
  // and the last is dropped.
  const int count = model::ElementCountOfKind(kind) - (mode == 0 ? 1 : 0);
  // The smaller of the two sizes, so the copy reads nothing beyond the end of the snapshot.
  const std::size_t bytes = std::min(saved.size(), static_cast<std::size_t>((count + (kind == model::kGroups ? extras : 0)) *
                                                                            model::RecordSize(kind)));
  std::memcpy(model::TableData(kind), saved.data(), bytes);
  model::SetElementCount(kind, count);
  if (kind == model::kGroups) model::SetElementCount(model::kCountExtraGroups, extras);
  // The session row the new group got goes with it.
  if (kind == model::kGroups && mode == 0) files::RemoveSessionMapGroupRows(count, 1);
  if (related >= 0) {
    const std::size_t relatedBytes =
        std::min(savedRelated.size(), static_cast<std::size_t>(RecordsOfKind(related, extras) * model::RecordSize(related)));
    std::memcpy(model::TableData(related), savedRelated.data(), relatedBytes);
  }
  return 0;
}

// Elements of the kind merged or deleted elsewhere: the open dialog of that
// kind closes, and puts back nothing from before (that would undo the change).
void CloseElementDialogOfKind(int kind) {
  if (Editors().elementDialogIndex >= 0 && D().kind == kind && platform::WindowExists(D().dialog)) {
    // Needed because the result 0 alone would send OpenElementDialog into AfterCancel, and the old
    // records would be copied over the merged or deleted ones.
    D().closedFromOutside = true;
    platform::EndDialog(D().dialog, 0);
  }
}

}  // namespace

ElementDialogState& ElementDialog() {
  static ElementDialogState state;
  return state;
}

bool CanOpenElementDialog() {
  const EditorState& s = Editors();
  // The index is set before the flag and cleared with it, so a second dialog is refused during the
  // preparation of the first as well.
  return (services::ShellState().programFlags & kOpenFlag) == 0 && s.conditionDialogKind < 0 && s.elementDialogIndex < 0;
}

// Appends the record, fills it from a model element or from the defaults, then adjusts cells and
// order. On failure it leaves the number of elements as it was.
bool AddElementRecord(int kind, int modelElement) {
  const int n = model::AppendElementRecord(kind);
  if (n < 0) return false;
  // A new group also needs a row in the session map. If that cannot be had, the record just
  // appended is taken away again, so that the two stay in step.
  if (kind == model::kGroups && files::InsertSessionMapGroupRows(n, 1) == 0) {
    model::RemoveLastElementRecord(kind);
    return false;
  }
  const model::Record r = model::ElementRecordAt(kind, n);
  if (modelElement >= 0) {
    // The whole record is copied first; the links and the order slot are then replaced, since the
    // copied ones belong to the model element.
    std::memcpy(r, model::ElementRecordAt(kind, modelElement), static_cast<std::size_t>(model::RecordSize(kind)));
    model::ResetCopiedElementLinks(kind, r, n);
    model::SetOrderSlot(kind, r, n);
  } else {
    files::SetNewElementFields(kind, r, n);
    // The pattern goes over the defaults, so it must come second.
    if (modelElement == kNewFromPattern) model::ApplyElementPattern(kind, r, n);
  }
  model::BlockInvalidCells(kind, n);
  // Comes after the order slot is set, so that the word kept is the new element's own.
  KeepOrderWord(kind, r);
  return true;
}

int OpenElementDialog(WindowHandle owner, int kind, int element, int mode) {
  // The refusals come before anything is saved or changed, so they can simply return.
  if (!CanOpenElementDialog()) return 0;
  if (kind < 0 || kind > 3 || element < 0 || element >= model::ElementCountOfKind(kind)) return 0;
  if (mode == 0 && model::ElementCountOfKind(kind) >= model::kElementMaxima[kind]) return 0;
  // Element 0 of rooms and teachers cannot be edited, but in mode 0 it may still serve as the
  // model.
  if (mode == 1 && (kind == model::kRooms || kind == model::kTeachers) && element == 0) {
    services::ShowErrorById(kStrNotEditable);
    return 0;
  }
  // From here on, each return puts the shared state back through the destructor.
  const SavedContext saved;
  EditorState& s = Editors();
  s.elementDialogIndex = element;
  if (model::UndoSlot(0).age < 0) model::Model().modifiedFlags |= model::kModifiedNewUndoSlot;
  // Must precede the addition: AfterCancel restores from slot 0 and expects the records there as
  // they were before the dialog.
  model::TakeUndoSnapshot(kUndoElementDialog, 0);
  // Noted before the addition for the same reason; AfterCancel sets the number of extra groups
  // back to it.
  const int extras = kind == model::kGroups ? model::ElementCount(model::kCountExtraGroups) : 0;
  if (mode == 0) {
    if (!AddElementRecord(kind, element)) return 0;
    // The new element is the last one, and the dialog works on it rather than on its model.
    s.elementDialogIndex = model::ElementCountOfKind(kind) - 1;
  }
  services::ShellState().programFlags |= kOpenFlag;
  s.conditionElementIndex = s.elementDialogIndex;
  // A fresh state also clears closedFromOutside, which would otherwise make a later Cancel skip
  // the question.
  D() = ElementDialogState();
  D().kind = kind;
  const int result = services::RunDialogInModalLevel(kTemplates[kind], owner, ElementDialogProcedure, mode);
  services::ShellState().programFlags &= ~kOpenFlag;
  // A positive result keeps the changes. A dialog closed from outside gives 0 without touching the
  // records, and any other ending leaves the decision to AfterCancel.
  const int outcome = result > 0 ? result : D().closedFromOutside ? 0 : AfterCancel(kind, mode, extras);
  // Done after each outcome, since the subjects may have been edited or restored by then.
  if (kind == model::kSubjects) model::UpdateDataFlags();
  return outcome;
}

// Hands these functions to the lists, the setup and the deletion code, which call them through
// hooks. It has to run before the first of those calls.
void RegisterElementEditors() {
  model::DeletionHooks().closeElementDialogOfKind = CloseElementDialogOfKind;
  ui::Notifications().canOpenElementDialog = CanOpenElementDialog;
  ui::Notifications().openElementDialog = [](WindowHandle owner, int kind, int element, bool add) {
    const int count = model::ElementCountOfKind(kind);
    // Only an addition uses the clamped index: among 20 elements, -1 gives model 0 and 25 gives
    // 19.
    const int modelElement = std::clamp(element, 0, std::max(count - 1, 0));
    const int before = model::ElementCountOfKind(kind);
    // The record before an edit, to tell afterwards whether it changed. The array holds 256 bytes,
    // so no kind's record may be longer. For an addition it stays zero and is not used.
    const std::array<std::uint8_t, 256> old = [&] {
      std::array<std::uint8_t, 256> bytes{};
      if (!add && element >= 0 && element < count) {
        const model::ConstRecord r = model::ElementRecordAt(kind, element);
        std::copy(r, r + model::RecordSize(kind), bytes.begin());
      }
      return bytes;
    }();
    const int result = OpenElementDialog(owner, kind, add ? modelElement : element, add ? 0 : 1);
    // Returns the index of the new element, or -1 unless the dialog was accepted and the count
    // really grew.
    if (add) return result > 0 && model::ElementCountOfKind(kind) > before ? model::ElementCountOfKind(kind) - 1 : -1;
    if (result <= 0 || element < 0 || element >= count) return -1;
    const model::ConstRecord r = model::ElementRecordAt(kind, element);
    // After an edit the element's index is returned only if its bytes differ, so accepting without
    // a change gives -1.
    return std::memcmp(r, old.data(), static_cast<std::size_t>(model::RecordSize(kind))) != 0 ? element : -1;
  };
  setup::Notifications().editTeacherFieldForAll = [](WindowHandle owner, int fieldCode) {
    // The element -1 is out of range, which starts the editor at the first row.
    EditFieldBySelection(owner, model::kTeachers, fieldCode, -1);
  };
}

}  // namespace editors
