// The field editor by selection: a dialog that lists every element of a kind
// with the value of one field, lets the user pick elements by hand, by level
// or by selection mark, and changes the field for the caret element (typed
// into an edit over the value cell, stepped, or through the field's own
// dialog) and, when asked, for every selected element. Each field is one
// pass with its undo step; "Anterior" and "Siguiente" go on to another field.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "editors/choice_dialogs.h"
#include "editors/abbreviation_warning.h"
#include "editors/choice_family.h"
#include "editors/fixed_texts.h"
#include "editors/data_window_host.h"
#include "editors/dialog_controls.h"
#include "editors/editor_state.h"
#include "editors/distribution_counts.h"
#include "editors/editors.h"
#include "editors/field_availability.h"
#include "editors/field_cells.h"
#include "editors/field_helpers.h"
#include "editors/selection_member_fields.h"
#include "editors/field_selection_editing.h"
#include "editors/number_edits.h"
#include "editors/string_ids.h"
#include "editors/tutor_dialogs.h"
#include "model/model.h"
#include "model/records/element_append.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/button_wait.h"
#include "platform/window.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/choice_ending.h"
#include "ui/element_list.h"
#include "ui/element_preference_grid.h"
#include "ui/element_selection.h"
#include "ui/notes_editor.h"
#include "ui/notifications.h"
#include "ui/owner_draw.h"

namespace editors {
namespace byselection {

using platform::Message;
using platform::WindowHandle;

// Controls.
constexpr int kLevels = 300;
constexpr int kLevelCount = 304;
// The five boxes have the ids 490 to 494. Box m stands for bit m of byte 168 in an element's
// record, so these ids must stay consecutive and in bit order.
constexpr int kFirstMarkBox = 490;
constexpr int kMarkBoxes = 5;
constexpr int kSelect = 500;
constexpr int kDeselect = 501;
constexpr int kStoreSelection = 502;
constexpr int kInvert = 503;
constexpr int kAll = 150;
constexpr int kSort = 980;
constexpr int kResize = 11000;
constexpr int kResizeKey = services::KeyCommand(platform::key::kF11);
// The level list gets rows 0 to 62. An element's sublevel of 63 or more has no row there, so it
// must be checked against this bound before the list is asked about it.
constexpr int kLevelRows = 63;
constexpr int kTeacherTutorField = 76;
constexpr int kDayKindField = 83;
constexpr int kDistributionField = 139;
constexpr int kWeeklyHoursField = 140;
constexpr int kDaysConditionField = 23;
constexpr int kStrDistributionCaption = 4913;
constexpr int kStrDistributionDescription = 4914;
constexpr int kHelpDistribution = 31161;
constexpr int kHelpWeeklyHours = 31162;

constexpr int kCmdOpenAtOnce = 9998;      // posted to itself: the data window's edit-at-once request
constexpr int kCmdCloseForOptions = 9999;  // the option page of the field is asked for
// 0 means accepted and a negative result cancelled; these two ask for another field. Resize ends
// the dialog with an element number, which may also be 1 or 3, so the reopen flag has to be looked
// at before the result is.
constexpr int kResultPrevious = 1;
constexpr int kResultNext = 3;
constexpr int kUndoFieldEditing = 83;      // "Edición de campos"
constexpr int kStrNotEditable = 260;
constexpr int kStrAbandon = 6;             // "¿Abandonar los cambios?"
constexpr int kLayoutPreference = 186;
constexpr int kHelpContext = 2461;
constexpr int kFirstListLayout = 163;
constexpr int kEditingContextData = 1;     // kind + 1 while a data window is the context
constexpr int kContextConditions = 1000;
constexpr int kContextRemovals = 1001;
constexpr int kSubjectOptionsMode = 4;     // the mode of an option page asked for from this editor
constexpr int kTeacherOptionsMode = 7;
// It is added to the mode in the low byte of the pending condition: mode 4 becomes 12 and mode 7
// becomes 15.
constexpr int kFromTableBit = 1 << 3;      // ... from its several-fields table

struct Cycle {
  int field, next, previous;  // 0: the walk along the list
};
// A zero sends that direction to the walk along the field list in NextField. Forward from 93 the
// cycle goes 95, 94 and 93 again, and backward 94, 95, 93. Field 88 has a previous field (111) but
// takes its next one from the walk. Keep next and previous as mirror images when adding a row.
constexpr Cycle kCycles[] = {{31, 33, 33}, {33, 31, 31}, {88, 0, 111}, {111, 88, 0}, {89, 91, 91}, {91, 89, 89},
                             {93, 95, 94}, {94, 93, 95}, {95, 94, 93}, {97, 99, 98}, {98, 97, 99}, {99, 98, 97},
                             {105, 0, 117}, {117, 105, 0}, {107, 0, 119}, {119, 107, 0}, {130, 0, 138},
                             {138, 130, 0}};

// The one state shared by the dialog procedure, the control filters and the editing loop. It
// outlives the dialog window, which is how the caret, the selection and the position survive a
// reopening. A second editing started inside the first would overwrite it.
Editing& E() {
  static Editing editing;
  return editing;
}

int ListLayout() { return kFirstListLayout + E().kind; }
// Element 0 of rooms and teachers is listed but cannot be edited: SetRow refuses to select it,
// DrawRow greys it and CaretEditable reports an error for it. The other kinds can be edited from
// element 0 on.
int FirstEditable() { return E().kind == model::kRooms || E().kind == model::kTeachers ? 1 : 0; }
int Count() { return model::ElementCountOfKind(E().kind); }
// List rows follow the kind's current sort order, so a row is not an element number. Convert here
// from row to element and with OrderPositionOf from element to row; E().current holds an element.
int ElementAt(int row) { return model::ElementAtOrderPosition(E().kind, row); }
WindowHandle List(WindowHandle dialog) { return platform::DialogItem(dialog, kList); }
int Context() { return services::ShellState().editingContext; }
// Contexts 1 to 4 are the data windows of kinds 0 to 3. Larger values, such as 1000 and 1001, are
// other places the editor is opened from.
bool DataWindowContext() { return Context() >= kEditingContextData && Context() <= kEditingContextData + 3; }

// Filling, measuring, drawing and mouse hit testing all take the width from here. If one of them
// used another width, clicks would no longer land on the value cell that is drawn.
int ValueColumnPixels() {
  return E().grid ? E().gridPixels : FieldValueColumnWidth(E().kind, E().code) * ui::ElementLists().charWidth;
}

// The layout is held in the low two bits of the preference byte. The fourth possible value, 3, is
// read as 2 because there are three dialog templates to index.
int LayoutChoice() {
  const int layout = services::pref::Byte(kLayoutPreference) & 3;
  return layout == 3 ? 2 : layout;
}

const char* TemplateName(int layout) {
  static const char* const kNames[] = {"EditaCampoDatos", "EditaCampoDatos1", "EditaCampoDatos2"};
  return kNames[layout];
}

// Writes through this record change the model at once, so whoever needs the old values must copy
// them first. E().current must be a valid element here; CaretEditable checks that for the editing
// paths.
model::Record CaretRecord() { return model::ElementRecordAt(E().kind, E().current); }

// A caret outside the kind's elements fails silently, as in an empty list, while the fixed element
// 0 gets a message to the user.
bool CaretEditable() {
  if (E().current < 0 || E().current >= Count()) return false;
  if (E().current < FirstEditable()) {
    services::ShowErrorById(kStrNotEditable);
    return false;
  }
  return true;
}

// ---- Selection helpers.

int SelectedRows(WindowHandle dialog) { return platform::ListSelectedCount(List(dialog)); }

// Storing a selection needs at least one selected row, and the two buttons that work by level and
// mark need at least one level or box chosen. Code that changes a selection itself calls this
// afterwards to keep the counts and buttons in step.
void UpdateSelectionCounts(WindowHandle dialog) {
  const WindowHandle levels = platform::DialogItem(dialog, kLevels);
  platform::SetItemInt(dialog, kSelectedCount, SelectedRows(dialog));
  platform::SetItemInt(dialog, kLevelCount, platform::ListSelectedCount(levels));
  platform::EnableItem(dialog, kStoreSelection, SelectedRows(dialog) > 0);
  bool marks = false;
  for (int m = 0; m < kMarkBoxes; ++m) marks = marks || services::IsItemChecked(dialog, kFirstMarkBox + m);
  const bool any = platform::ListSelectedCount(levels) > 0 || marks;
  platform::EnableItem(dialog, kSelect, any);
  platform::EnableItem(dialog, kDeselect, any);
}

// Refuses just the selecting of a fixed element; clearing a row goes through for any element, so
// loops over the whole list can call it without a check of their own.
void SetRow(WindowHandle dialog, int row, bool on) {
  if (on && ElementAt(row) < FirstEditable()) return;
  platform::SetListSelected(List(dialog), row, on);
}

// A row matches when its level or sublevel is picked in the level list, or when one of its marks
// is ticked. Rows that do not match keep the state they had, so several rounds add up. The
// criteria are cleared at the end, and the caller's UpdateSelectionCounts then greys the buttons
// again.
void SelectByLevelsAndMarks(WindowHandle dialog) {
  const WindowHandle levels = platform::DialogItem(dialog, kLevels);
  for (int row = 0; row < Count(); ++row) {
    const int e = ElementAt(row);
    const bool byLevel = platform::ListSelected(levels, model::ElementLevel(E().kind, e)) ||
                         (model::ElementSubLevel(E().kind, e) < kLevelRows &&
                          platform::ListSelected(levels, model::ElementSubLevel(E().kind, e)));
    bool byMark = false;
    for (int m = 0; m < kMarkBoxes; ++m) {
      // Box 492, for example, is m = 2 and matches records whose byte 168 has the bit of value 4.
      // One ticked box that matches is enough.
      if (services::IsItemChecked(dialog, kFirstMarkBox + m) && ((model::ElementRecordAt(E().kind, e)[168] >> m) & 1) != 0) {
        byMark = true;
      }
    }
    if (byLevel || byMark) SetRow(dialog, row, true);
  }
  for (int m = 0; m < kMarkBoxes; ++m) services::SetItemChecked(dialog, kFirstMarkBox + m, false);
  for (int level = 0; level < kLevelRows; ++level) platform::SetListSelected(levels, level, false);
}

void SelectSameAbbreviation(WindowHandle dialog) {
  if (E().current < 0) return;
  // The abbreviation sits at the start of the record and is compared over its fixed length,
  // without regard to case. The caret element matches itself, so its own row is selected too.
  const char* own = reinterpret_cast<const char*>(CaretRecord());
  for (int row = 0; row < Count(); ++row) {
    const char* other = reinterpret_cast<const char*>(model::ElementRecordAt(E().kind, ElementAt(row)));
    if (model::CompareTextNoCase(own, other, model::kAbbreviationLength) == 0) SetRow(dialog, row, true);
  }
}

void StoreSelection(WindowHandle dialog) {
  // The rows are first turned into marks on the elements, and nothing is asked when that leaves
  // none. A negative number from the question means no selection was chosen, and nothing is
  // stored.
  if (ui::MarkSelectedFromListBox(List(dialog), E().kind) <= 0) return;
  const int n = ui::AskSelectionNumber(dialog, ui::kSelectionCaptionAddition, E().kind);
  if (n >= 0) ui::StoreListSelectionMark(n, E().kind);
}

// ---- The cell editor.

bool IsTypedField(int code) {
  // The codes listed here are typed for any kind; the ranges in the default branch count for
  // teachers alone. Teacher field 83, for example, falls between the ranges and goes to a dialog
  // instead. A code added here also needs its text in EditText, its length in EditLimit and its
  // storing in StoreFieldEditText.
  switch (code) {
    case 2: case 3: case 6: case 9: case 19: case 20: case 26: case 30: case 42: case 47: case 139: case 140:
      return true;
    default:
      return E().kind == model::kTeachers && ((code >= 79 && code <= 82) || (code >= 85 && code <= 87) || code == 89 ||
                                              (code >= 91 && code <= 103) || code == 109 || code == 114);
  }
}

bool IsFlipField(int code) {
  return code == 21 || code == 24 || code == 25 || code == 32 || code == 48 || code == 78;
}

std::string Trimmed(std::string text) {
  // For a text of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // text is erased as wanted.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string EditText(int code) {
  // The text is in code page 1252, as in the record, and ShowEditBox converts it for the control.
  // Names, abbreviations and codes have a fixed width in the record, so they are cut to that width
  // and lose their trailing blanks.
  const model::Record r = CaretRecord();
  switch (code) {
    case 2: return Trimmed(std::string(reinterpret_cast<const char*>(r), model::kAbbreviationLength));
    case 3: return Trimmed(std::string(reinterpret_cast<const char*>(r + model::kNameOffset), model::kNameLength));
    case 6: return Trimmed(std::string(reinterpret_cast<const char*>(r + model::kCodeOffset), model::kCodeLength));
    case 9:
    case 19:
    case 20: {
      char text[40] = {};
      if (code == 20) {
        model::FormatSubjectFormatText(r, text);
      } else {
        model::FormatDayCountsText(code == 9 ? model::SubjectFormat2(r) : model::SubjectFormat3(r), text);
      }
      return Trimmed(text);
    }
    case kDistributionField: return std::to_string(WantedDistributionNumber(E().current));
    case 140: return std::to_string(r[218]);
    default: return std::to_string(NumberFieldValue(r, code));
  }
}

int EditLimit(int code) {
  // These lengths go with what StoreFieldEditText can take: formats 9 and 19 get one character per
  // day, and the weekly hours three digits because their maximum is 252. The default is at least
  // 1, so a field without a text width can still be typed into.
  switch (code) {
    case 2: return model::kAbbreviationLength;
    case 3: return model::kNameLength;
    case 6:
    case 20: return 16;
    case 9:
    case 19: return model::DayCount();
    case 26: return 1;
    case 30:
    case 42:
    case 47: return 2;
    case 140: return 3;
    case kDistributionField: return 4;
    default: return std::max(model::FieldTextWidth(code), 1);
  }
}

// Asks whether the other selected rows get the caret element's change and
// copies it into each; the answer (0 nothing).
int ApplyFieldToSelection(WindowHandle dialog, int code, const std::uint8_t* source, int value) {
  const WindowHandle list = List(dialog);
  EditorState& s = Editors();
  // The caret element already has the new value and is the source of the copy, so its row counts
  // neither for the question nor for the loop. When it is the only row selected, nothing is asked.
  const int caretRow = model::OrderPositionOf(E().kind, E().current);
  int others = 0;
  for (int row : platform::ListSelectedItems(list)) others += row != caretRow ? 1 : 0;
  if (others == 0 || s.busy) return 0;
  // The flag stops a second offer from starting while the question is on the screen. No return may
  // be added between here and where it is cleared, or later offers would be dropped silently.
  s.busy = true;
  const int answer = AskToGiveToSelection(dialog, code, value);
  if (answer > 0) {
    for (int row = FirstEditable(); row < Count(); ++row) {
      const int e = ElementAt(row);
      if (row == caretRow || !platform::ListSelected(list, row)) continue;
      // The wanted number of the distribution has its own setter; the other fields are copied from
      // the caret element's record, with the user's answer saying how.
      if (code == kDistributionField) {
        SetWantedDistributionNumber(e, value);
      } else {
        model::GiveFieldToElement(E().kind, e, code, CaretRecord(), source, value, answer);
      }
    }
    // The selection is used up once the change has been given. After a refusal it stays, so the
    // next change is offered to the same rows again. MoveAfterEnter relies on this to decide
    // whether it may go on to another row.
    for (int row = 0; row < Count(); ++row) platform::SetListSelected(list, row, false);
    platform::InvalidateWindow(list, true);
  }
  s.busy = false;
  platform::GiveFocus(list);
  return answer;
}

void StoreFieldEditText(WindowHandle dialog) {
  // The flag lets a typed text be stored once. It is cleared before anything else because the
  // offer below opens a question, and the focus changes around it can bring the edit's kill-focus
  // command back here.
  if (!E().keepTyped) return;
  E().keepTyped = false;
  if (E().current < FirstEditable() || E().current >= Count()) return;
  const int code = E().code;
  // What the edit holds goes in upper case.
  const std::string typed = platform::Utf8From1252(platform::UpperCase1252(platform::Cp1252FromUtf8(platform::ItemText(dialog, kEdit))));
  const model::Record r = CaretRecord();
  // The copy must be made before the switch writes to the record: abbreviation and name hand the
  // old bytes to the offer as its source. The record size of every kind has to fit in these 256
  // bytes.
  std::array<std::uint8_t, 256> old{};
  std::copy(r, r + model::RecordSize(E().kind), old.begin());
  switch (code) {
    case 2:
    case 3: {
      // The offer is made even if the text is the same as before, with 0 instead of 1 as its
      // value. The duplicate check applies to a changed abbreviation and comes before the offer.
      const bool changed = StoreTextField(r, code, PaddedFieldText(code, typed));
      if (changed && code == 2) WarnDuplicateAbbreviation(E().kind, E().current);
      ApplyFieldToSelection(dialog, code, old.data(), changed ? 1 : 0);
      break;
    }
    case 6:
      StoreTextField(r, code, PaddedFieldText(code, typed));
      ApplyFieldToSelection(dialog, code, r, 0);
      break;
    case 9:
    case 19:
      StoreDayFormatText(r, code, typed);
      CheckSubjectMaxRepetition(E().current);
      CheckExtraFormats(E().current);
      ApplyFieldToSelection(dialog, code, r, 0);
      break;
    case 20:
      // Here the format is stored without the checks of the data window.
      StoreSubjectFormatText(r, typed);
      ApplyFieldToSelection(dialog, code, r, 0);
      break;
    case kDistributionField:
      // The number is read back for the offer, so the selected rows get what was stored and not
      // what was typed.
      SetWantedDistributionNumber(E().current, ReadTypedNumber(typed));
      ApplyFieldToSelection(dialog, code, r, WantedDistributionNumber(E().current));
      break;
    case 140: {
      // The value has to fit one byte of the record. The edit takes three digits, so a typed 999
      // is stored as 252.
      const int value = std::clamp(ReadTypedNumber(typed), 0, 252);
      r[218] = static_cast<std::uint8_t>(value);
      ApplyFieldToSelection(dialog, code, r, value);
      break;
    }
    default: {
      StoreNumberField(r, code, ReadTypedNumber(typed));
      // Read back after storing, so that any adjustment made by StoreNumberField also reaches the
      // selection. The check of a multiple group comes before the offer, that of the subject's
      // repetition after it.
      const int value = NumberFieldValue(r, code);
      if (code == 42 || code == 47) {
        int flags = 0;
        model::CheckMultipleGroup(E().current, &flags);
      }
      ApplyFieldToSelection(dialog, code, r, value);
      if (code == 30) CheckSubjectMaxRepetition(E().current);
      break;
    }
  }
  platform::InvalidateWindow(List(dialog), true);
}

void ShowEditBox(WindowHandle dialog, const platform::Rect& cell) {
  const WindowHandle edit = platform::DialogItem(dialog, kEdit);
  platform::SetEditLimit(edit, EditLimit(E().code));
  platform::SetItemText(dialog, kEdit, platform::Utf8From1252(EditText(E().code)));
  const WindowHandle list = List(dialog);
  // The cell is in the list's coordinates but the edit is placed in the dialog's, so the corner
  // goes through screen coordinates. The edit is at least 40 by 20 pixels, even over a narrower or
  // lower cell.
  const platform::Point inDialog = platform::ToClient(dialog, platform::ToScreen(list, platform::Point{cell.left, cell.top}));
  platform::MoveWindowTo(edit, {inDialog.x, inDialog.y, inDialog.x + std::max(cell.Width(), 40),
                                inDialog.y + std::max(cell.Height(), 20)});
  // Set once the old text is in place and before the edit gets the focus, so that losing the focus
  // from now on stores the text. The list is disabled meanwhile, which keeps the caret element
  // from changing under the edit; CloseEditBox enables it again.
  E().keepTyped = true;
  platform::ShowWindowAs(edit, platform::ShowMode::Normal);
  platform::SetWindowEnabled(list, false);
  platform::GiveFocus(edit);
  platform::SelectAllEditText(edit);
}

// The caret teacher's tutorships; "No" or "Sí" without a group is offered
// to the selection.
void RunTeacherTutorships(WindowHandle dialog) {
  const int value = model::TeacherTutorGroup(CaretRecord());
  const int result = RunElijaTutorPr(dialog, E().current, value);
  if (result < 0) return;
  // The model is touched only by a real change, but the offer that follows is made for an
  // unchanged value too.
  if (result != value) model::SetTutorGroup(E().current, result);
  if (result == model::kNotATutor || result == model::kTutorWithoutGroup) {
    ApplyFieldToSelection(dialog, kTeacherTutorField, CaretRecord(), result);
  }
}

// The preference marks of the caret element on their week grid, then the
// offer of the change to the selection.
void RunPreferenceGrid(WindowHandle dialog) {
  std::array<std::uint8_t, 256> old{};
  // Taken before the grid is stored, so that the offer can be given the marks as they were. A
  // negative result is a cancel; 0 stores nothing for the caret element but still reaches the
  // offer.
  std::copy(CaretRecord(), CaretRecord() + model::RecordSize(E().kind), old.begin());
  const int result = ui::RunElementPreferenceGrid(dialog, E().kind, E().current);
  // Passed on before the early return, since OpenFieldCellEditor looks at it afterwards to decide
  // whether to go on to the next row.
  ui::ChoiceClosedWithEnter() = ui::ElementPreferenceGridWork().closedWithEnter ? 1 : 0;
  if (result < 0) return;
  if (result > 0) ui::StoreElementPreferenceGrid(E().kind, E().current);
  ApplyFieldToSelection(dialog, kPreferenceField, old.data(), result);
}

// A field's dialog led to the option page of its condition: asked of the
// main window only from the data window of the kind that owns the option
// (subjects for 22 and 34, teachers for the rest), for the caret element.
// The editing then closes (9999) and the main window gets the command.
void RequestOptionsPage(WindowHandle dialog, int code) {
  const int owner = code == 22 || code == 34 ? model::kSubjects : model::kTeachers;
  if (E().kind != owner || Context() != kEditingContextData + owner) return;
  const int mode = owner == model::kSubjects ? kSubjectOptionsMode : kTeacherOptionsMode;
  // The element goes from bit 16 up, the field code in bits 8 to 15 and the mode in the low byte.
  // Element 5, field 22 and mode 4 give 327680 + 5632 + 4 = 333316. A missing caret counts as
  // element 0.
  Editors().pendingInitialCondition = (std::max(E().current, 0) << 16) | (code << 8) | mode;
  E().optionsCommand = OptionsCommandOf(code);
  // Sent and not posted, so the dialog is already ending when this returns. The pending condition
  // and the command must be set before, because the handler tests the first and RunEditingPass
  // uses the second.
  platform::SendMsg(dialog, platform::CommandMessage(kCmdCloseForOptions));
}

// The field's own dialog for the caret element, then the offer to the
// selection with the same value.
void RunCellDialog(WindowHandle dialog) {
  const int kind = E().kind;
  const int code = E().code;
  // Only the limit families open whatever kind the data window shows.
  const FieldEditTarget t = DataWindow().CurrentFieldEditTarget();
  const bool kindShown = t.window != platform::kNoWindow && t.kind == kind;
  // Member fields open whichever kind the data window shows, except the day kind (83), which like
  // the fields further down needs a data window showing this kind.
  if (IsSelectionMemberField(kind, code) && (kindShown || code != kDayKindField)) {
    const MemberFieldChoice choice = ChooseSelectionMemberField(dialog, E().current, code);
    if (choice.result == kGoToOptions) {
      RequestOptionsPage(dialog, code);
    } else if (choice.result >= 0) {
      // The offer uses the code that came back with the choice, which need not be the one that was
      // opened.
      ApplyFieldToSelection(dialog, choice.code, CaretRecord(), choice.value);
    }
    return;
  }
  if (!kindShown) return;
  if (code == kTeacherTutorField && kind == model::kTeachers) {
    RunTeacherTutorships(dialog);
    return;
  }
  if (code == kPreferenceField) {
    RunPreferenceGrid(dialog);
    return;
  }
  if (!CodedFieldHasChoice(kind, code)) return;
  const CodedFieldChoice choice = ChooseCodedField(dialog, kind, E().current, code);
  // Asking for the option page does not end the work here: whether a value was chosen as well is
  // told separately, and a chosen value is still offered.
  if (choice.result == kGoToOptions) RequestOptionsPage(dialog, code);
  if (!choice.chosen) return;
  // Field 39 is offered when its result is 0, and fields 33, 62, 71 and 74 are not offered at all;
  // the remaining ones are.
  const bool offered = code == 39 ? choice.result == 0 : code != 33 && code != 62 && code != 71 && code != 74;
  if (offered) ApplyFieldToSelection(dialog, code, CaretRecord(), choice.result);
}

// Declared ahead because the two functions call each other: a dialog closed with Enter moves to
// the next row, and the move opens the editor there.
void MoveAfterEnter(WindowHandle dialog);

void OpenFieldCellEditor(WindowHandle dialog, const platform::Rect& cell) {
  if (!CaretEditable()) return;
  // Cleared first, so that an Enter left over from an earlier dialog is not taken for this one. A
  // typed field just shows its edit and returns, and its value is stored when the edit closes; a
  // flip field is stored at once; the rest run a dialog to its end.
  ui::ChoiceClosedWithEnter() = 0;
  Editors().conditionElementIndex = E().current;
  const int code = E().code;
  if (IsTypedField(code)) {
    ShowEditBox(dialog, cell);
  } else if (IsFlipField(code)) {
    StepFieldValue(E().kind, E().current, code, 1);
    // The new state is read after the step. Field 48 is bit 7 of byte 164; the others are bits of
    // byte 145: 21 is bit 2, 24 bit 3, 25 bit 4, 32 bit 7 and 78 bit 1. With byte 145 at 0x0C,
    // fields 21 and 24 give 1 and field 25 gives 0.
    const int value = code == 48 ? (CaretRecord()[164] >> 7) & 1 : (CaretRecord()[145] >> (code == 21 ? 2 : code == 24 ? 3 : code == 25 ? 4 : code == 32 ? 7 : 1)) & 1;
    ApplyFieldToSelection(dialog, code, CaretRecord(), value);
  } else {
    RunCellDialog(dialog);
    // With an option page asked for, the dialog is already closing, so no editor may be opened on
    // another row.
    if (ui::ChoiceClosedWithEnter() != 0 && E().optionsCommand == 0) MoveAfterEnter(dialog);
  }
  platform::InvalidateWindow(List(dialog), true);
  // Set again after the field's dialog, so that the list context and the help belong to this
  // dialog whatever the other one put there.
  ui::ElementLists().context = {ListLayout(), kList, E().kind};
  services::ShellState().helpContextId = kHelpContext;
}

void StepFieldCell(WindowHandle dialog, int step) {
  // Stepping changes the caret element alone and makes no offer to the selection. The loop ends at
  // the first step that is refused, so a counter at its limit does not hold on until the button is
  // released.
  if (!CaretEditable()) return;
  // A held click keeps stepping the counters, the row repainted each time.
  do {
    if (!StepFieldValue(E().kind, E().current, E().code, step)) return;
    platform::InvalidateWindow(List(dialog), true);
  } while (StepRepeatsWhileHeld(E().kind, E().code) && platform::WaitButtonHeld());
}

void ScrollCaretIntoView(WindowHandle dialog) {
  const WindowHandle list = List(dialog);
  const int caret = platform::ListCaret(list);
  if (caret < 0) return;
  const int top = platform::ListTopIndex(list);
  // At least one row is assumed, even in a list lower than a row. With top row 10 and 8 visible
  // rows, a caret on 20 moves the top to 20 - 8 + 1 = 13 and a caret on 4 moves it to 4. Callers
  // scroll before they take the cell's rectangle, since the edit is placed over it.
  const int rows = std::max(platform::ClientRect(list).Height() / std::max(platform::ListItemHeight(list), 1), 1);
  if (caret < top) platform::SetListTopIndex(list, caret);
  if (caret >= top + rows) platform::SetListTopIndex(list, caret - rows + 1);
}

// ---- Drawing.

platform::Rect ValueCellRect(WindowHandle dialog, int row) {
  platform::Rect r = platform::ListItemRect(List(dialog), row);
  // A value column wider than the row is cut at the row's left edge.
  r.left = std::max(r.left, r.right - ValueColumnPixels());
  return r;
}

void DrawCaretCellFrame(platform::Canvas& canvas, platform::Rect cell) {
  cell.left -= 2;
  canvas.FrameRect(cell, platform::SolidBrush(platform::ColourRef{0}));
  cell = {cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
  canvas.FrameRect(cell, platform::SolidBrush(platform::ColourRef{0}));
}

// The field's text as the cell shows it and whether it is drawn marked;
// false when the field shows nothing.
bool CellText(int element, int code, std::string& value, bool& set) {
  if (code == kDistributionField) {
    // The cell is marked while the wanted number differs from the present count, that is, while
    // there is something to apply.
    value = DistributionCellText(element);
    set = WantedDistributionNumber(element) != CurrentDistributionCount(element);
    return true;
  }
  if (code == kPreferenceField) {
    value = PreferenceCountsText(E().kind, element);
    set = false;
    return true;
  }
  const int width = model::FieldTextWidth(code);
  // The buffer has room for at least 56 characters plus one spare and starts out blank, so parts
  // the formatter leaves alone show as blanks. The text ends at the shown length or at the first
  // zero byte, whichever comes first.
  std::vector<char> text(static_cast<std::size_t>(std::max(width, 56)) + 1, ' ');
  const int result = model::FormatFieldValueText(E().kind, element, code, text.data(), width, 1);
  if (result == model::kNoFieldText) return false;
  // A compact form may run past the field's width, up to its cell's; a
  // summary drawn in pieces is kept whole.
  const int last = static_cast<int>(text.size()) - 1;
  const int length = SummaryParts(E().kind, code).empty() ? std::max(width, FieldValueColumnWidth(E().kind, code)) : last;
  const auto shown = text.begin() + std::min(length, last);
  value.assign(text.begin(), std::find(text.begin(), shown, '\0'));
  set = result == model::kFieldSet || result == model::kFieldFixed;
  return true;
}

// The characters at the start of a cell drawn in the normal colours whatever
// the value: the code of the element the field names (the wanted number of
// the distribution).
std::size_t PlainLead(int code) {
  switch (code) {
    case 36: case 40: case 46: case 60: case 62: case 63: case 67: case 74: case 76: return 5;
    case kDistributionField: return 4;
    default: return 0;
  }
}

// Text at x of the cell's top in the normal or the highlight text colour;
// the x after it.
int DrawCellPiece(platform::Canvas& c, const platform::Rect& cell, int x, const std::string& text, bool highlighted) {
  const std::string shown = platform::Utf8From1252(text);
  c.SetTextColour(platform::SystemColour(highlighted ? platform::SysColour::HighlightText : platform::SysColour::WindowText));
  c.TextOut(x, cell.top, shown);
  return x + c.TextExtent(shown).width;
}

// The pieces of a summary one after the other, each highlighted when bit 7
// of its first character is set.
void DrawSummaryCells(platform::Canvas& c, const platform::Rect& cell, int x, const std::vector<SummaryCell>& cells) {
  for (const SummaryCell& piece : cells) {
    // A piece that would start at or beyond the right edge ends the drawing, and the background of
    // the last one is cut at that edge.
    if (x >= cell.right) return;
    const int width = c.TextExtent(platform::Utf8From1252(piece.text)).width;
    c.FillRect({x, cell.top, std::min(x + width, cell.right), cell.bottom},
               platform::SolidBrush(platform::SystemColour(piece.marked ? platform::SysColour::Highlight : platform::SysColour::Window)));
    x = DrawCellPiece(c, cell, x, piece.text, piece.marked);
  }
}

void DrawFieldValueCell(const platform::DrawItemInfo& item, int element, int code, const platform::Rect& cell) {
  platform::Canvas& c = *item.canvas;
  std::string value;
  bool set = false;
  if (!CellText(element, code, value, set)) return;
  const std::vector<SummaryPart> parts = SummaryParts(E().kind, code);
  const bool compact = code == 11 || code == 16 || code == 71;
  // A set compact field without parts gets its whole background highlighted first; the marked runs
  // drawn later then go back to the normal colours and still stand out.
  const bool wholeMarked = set && compact && parts.empty();
  c.FillRect(cell, platform::SolidBrush(platform::SystemColour(wholeMarked ? platform::SysColour::Highlight : platform::SysColour::Window)));
  c.SetBackMode(platform::BackMode::Transparent);
  int x = cell.left + 2;
  // The alternate or consecutive days follow the subject's number of sessions.
  if (code == kDaysConditionField && E().kind == model::kSubjects) {
    // Capped at 9, so the number takes a single digit and the text after it keeps its place.
    x = DrawCellPiece(c, cell, x, std::to_string(std::min(model::CountFormatSessions(element), 9)) + " ", false);
  }
  if (!compact) {
    // The lead is cut to the text's length because substr throws when it starts beyond the end.
    // With a lead of 5 and a text of 3 characters, the three are drawn plain and an empty rest
    // follows.
    const std::size_t lead = std::min(PlainLead(code), value.size());
    if (lead > 0) x = DrawCellPiece(c, cell, x, value.substr(0, lead), false);
    if (set) c.FillRect({x, cell.top, cell.right, cell.bottom}, platform::SolidBrush(platform::SystemColour(platform::SysColour::Highlight)));
    DrawCellPiece(c, cell, x, value.substr(lead), set);
    return;
  }
  if (!parts.empty()) {
    DrawSummaryCells(c, cell, x, SummaryCells(E().kind, element, code, value));
    return;
  }
  // The compact texts mark a character with bit 7: it is drawn marked.
  for (std::size_t from = 0; from < value.size();) {
    const bool marked = (static_cast<unsigned char>(value[from]) & 0x80) != 0;
    std::size_t to = from;
    std::string run;
    // The run takes at least the character it started with, so the outer loop moves on each time.
    // Bit 7 is removed as characters are added, since here it is a mark and not part of the
    // letter.
    while (to < value.size() && ((static_cast<unsigned char>(value[to]) & 0x80) != 0) == marked) {
      run += static_cast<char>(value[to++] & 0x7F);
    }
    const std::string shown = platform::Utf8From1252(run);
    const int width = c.TextExtent(shown).width;
    // A mark turns round the colours of the cell. Of the bytes 0x41, 0xC2, 0x43, drawn as A, B and
    // C, an unset cell highlights B; a set cell highlights A and C and draws B normally. Unmarked
    // runs need no fill, as the cell's background already suits them.
    const bool highlighted = set != marked;
    if (marked) {
      c.FillRect({x, cell.top, std::min(x + width, cell.right), cell.bottom},
                 platform::SolidBrush(platform::SystemColour(highlighted ? platform::SysColour::Highlight : platform::SysColour::Window)));
    }
    c.SetTextColour(platform::SystemColour(highlighted ? platform::SysColour::HighlightText : platform::SysColour::WindowText));
    c.TextOut(x, cell.top, shown);
    x += width;
    from = to;
  }
}

void DrawRow(const platform::DrawItemInfo& item) {
  // Two lists are drawn through here. The level list has plain labels; what follows belongs to the
  // element list, where rows out of range are skipped and the caret frame goes on last, over the
  // value.
  if (item.controlId == kLevels) {
    char text[64] = {};
    model::LevelLabelText(E().kind, item.item, text);
    platform::Canvas& c = *item.canvas;
    const bool selected = (item.state & platform::itemstate::kSelected) != 0;
    c.FillRect(item.rect, platform::SolidBrush(platform::SystemColour(selected ? platform::SysColour::Highlight : platform::SysColour::Window)));
    c.SetBackMode(platform::BackMode::Transparent);
    c.SetTextColour(platform::SystemColour(selected ? platform::SysColour::HighlightText : platform::SysColour::WindowText));
    c.TextOut(item.rect.left + 2, item.rect.top, platform::Utf8From1252(text));
    return;
  }
  if (item.item < 0 || item.item >= Count()) return;
  const int element = ElementAt(item.item);
  const int state = element < FirstEditable() ? ui::kStyleGreyText : ui::kColourBySelection;
  ui::DrawElementItem(item, static_cast<unsigned>(E().kind), state, ui::kViewDialogs, ui::ListRowWord(ListLayout()),
                      ValueColumnPixels());
  const platform::Rect cell{item.rect.right - ValueColumnPixels(), item.rect.top, item.rect.right, item.rect.bottom};
  DrawFieldValueCell(item, element, E().code, cell);
  if (element == E().current) DrawCaretCellFrame(*item.canvas, cell);
}

void ShowCaret(WindowHandle dialog) {
  const int row = platform::ListCaret(List(dialog));
  if (row < 0 || row >= Count()) return;
  // The list box's caret becomes the element that the editing functions work on. Code that moves
  // the list caret must call this before it opens an editor or steps a value, or the change would
  // go to the former element.
  E().current = ElementAt(row);
  platform::SetItemInt(dialog, kCaretNumber, row + 1);
  char text[200] = {};
  model::DescribeElement(E().current, E().kind, text);
  std::string shown = platform::Utf8From1252(text);
  if (E().grid) {
    shown += "\n" + FieldDescription();
    platform::InvalidateWindow(platform::DialogItem(dialog, kGridHeader), true);
  }
  platform::SetItemText(dialog, kCaretText, shown);
  platform::InvalidateWindow(List(dialog), true);
}

void StepByClickModifiers(WindowHandle dialog, unsigned modifiers) {
  // Ctrl wins when both keys are held. With neither, the click has just moved the caret.
  if ((modifiers & platform::mod::kControl) != 0) {
    StepFieldCell(dialog, -1);
  } else if ((modifiers & platform::mod::kShift) != 0) {
    StepFieldCell(dialog, 1);
  }
}

// Over the value column the pointer is the hand; a click there puts the
// caret on the row (Ctrl steps the value down, Shift up) and a double click
// opens the cell editor. Such clicks do not reach the list.
bool FieldValueListMouse(const Message& m) {
  const WindowHandle list = m.window;
  const int row = platform::ListItemFromPoint(list, m.point);
  if (row < 0 || m.point.x < platform::ListItemRect(list, row).right - ValueColumnPixels()) return false;
  platform::SetCursorShape(platform::CursorShape::Hand);
  // Moves and button releases only set the pointer and go on to the list, so its own tracking is
  // not broken.
  if (m.id == platform::Msg::MouseMove || m.id == platform::Msg::LeftButtonUp) return false;
  const WindowHandle dialog = platform::ParentOf(list);
  platform::GiveFocus(list);
  // The order counts: the caret is set, ShowCaret takes it over as the current element, and then
  // the value is stepped or the editor opened for that element.
  platform::SetListCaret(list, row);
  ShowCaret(dialog);
  if (m.id == platform::Msg::LeftButtonDoubleClick) {
    OpenFieldCellEditor(dialog, ValueCellRect(dialog, row));
  } else {
    StepByClickModifiers(dialog, m.modifiers);
  }
  return true;
}

// ---- Keys of the list and the edit.

// Keypad "+" and "-" on list 200 step the caret element's value.
bool ListKeyFilter(platform::Message& m) {
  if (m.id != platform::Msg::KeyDown || (m.key != platform::key::kAdd && m.key != platform::key::kSubtract)) return false;
  const WindowHandle dialog = platform::ParentOf(m.window);
  ScrollCaretIntoView(dialog);
  StepFieldCell(dialog, m.key == platform::key::kAdd ? 1 : -1);
  return true;
}

bool FieldCharacterAllowed(int code, int c) {
  // Control characters pass for every field, so that Backspace and the like keep working in the
  // edit.
  if (c < 0x20) return true;
  if (code == 26) return c >= '0' && c <= '7';
  if (code == 42 || code == 47 || code == 140 || (code >= 79 && code <= 111)) return c >= '0' && c <= '9';
  if (code == 9 || code == 19 || code == 20) {
    // Periods above 9 are typed as letters: A is 10, B is 11 and so on. With 12 periods a day, 0
    // to 9 and A to C are taken and D is refused. Lower-case letters are refused here, so the
    // character must have been raised before.
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'Z' ? c - 'A' + 10 : -1;
    return digit >= 0 && digit <= model::PeriodsPerDay();
  }
  return true;
}

// Characters typed into edit 1000 go in upper case; the number and format
// fields take only their digits.
bool EditKeyFilter(platform::Message& m) {
  if (m.id != platform::Msg::Char) return false;
  // The character is raised before the check, which knows capital letters only. Those from 0x80 on
  // are left alone here and get their capitals from the code page when the text is stored.
  if (m.character < 0x80) m.character = std::toupper(m.character);
  return !FieldCharacterAllowed(E().code, m.character);
}

void CloseEditBox(WindowHandle dialog, bool store) {
  const WindowHandle edit = platform::DialogItem(dialog, kEdit);
  // Makes a second call harmless, such as one from the kill-focus command while the edit is being
  // hidden, and lets MoveAfterEnter call this when the value came from a dialog and no edit is
  // open.
  if (!platform::WindowVisible(edit)) return;
  // Dropping the text must come before the window and focus changes, since the edit's loss of
  // focus would otherwise store it. The list is enabled before it gets the focus because a
  // disabled window cannot take it.
  if (!store) E().keepTyped = false;
  platform::SetWindowEnabled(List(dialog), true);
  platform::ShowWindowAs(edit, platform::ShowMode::Hide);
  platform::GiveFocus(List(dialog));
  StoreFieldEditText(dialog);
}

// ---- Dialog.

std::string FieldDescription() {
  if (E().code == kDistributionField) return services::LoadResString(kStrDistributionDescription);
  return FieldLabelWithoutColon(E().kind, std::max(model::FieldCodeIndex(E().code, E().kind), 0));
}

std::string Caption() {
  std::string caption = services::LoadResString(kStrKindPlural + E().kind) + ": ";
  if (E().code == 23) caption += services::LoadResString(kStrDays) + " - ";
  // A field that is not in the kind's list gives a negative position; unless it is one of the two
  // with a text of their own, the caption then ends after the kind's name.
  const int position = model::FieldCodeIndex(E().code, E().kind);
  if (E().code == kDistributionField) {
    caption += services::LoadResString(kStrDistributionCaption);
  } else if (E().code == kDayConditionsField) {
    caption += ComposeDayConditionsLabel();
  } else if (position >= 0) {
    caption += FieldLabelWithoutColon(E().kind, position);
  }
  return caption;
}

// The maximum gaps of a teacher (field 81) are respected as word 60 says.
constexpr int kMaxGapsField = 81;

int RunOptionWord() { return E().code == kMaxGapsField ? kGapRespectWord : RespectWordOfField(E().code); }

// Without a run option the field's description takes its place.
void SetUpRunOption(WindowHandle dialog) {
  // A word below 1 means that the field has no run option. The description is then widened to the
  // right edge of the hidden combo box, at its old height; otherwise the label is string 6000 plus
  // the word.
  const int word = RunOptionWord();
  const WindowHandle combo = platform::DialogItem(dialog, kRunOption);
  if (word < 1) {
    platform::ShowWindowAs(platform::DialogItem(dialog, kRunOptionText), platform::ShowMode::Hide);
    platform::ShowWindowAs(combo, platform::ShowMode::Hide);
    const WindowHandle description = platform::DialogItem(dialog, kDescription);
    const platform::Rect outer = platform::WindowRect(description);
    const platform::Point topLeft = platform::ToClient(dialog, {outer.left, outer.top});
    const int right = platform::ToClient(dialog, {platform::WindowRect(combo).right, outer.top}).x;
    platform::MoveWindowTo(description, {topLeft.x, topLeft.y, right, topLeft.y + outer.Height()});
    return;
  }
  platform::SetItemText(dialog, kRunOptionText, services::LoadResString(6000 + word));
  if (word == kGapRespectWord) {
    FillRespectComboWith(combo, word, kGapRespectModes);
  } else {
    FillRespectCombo(combo, word, word == 59 || word == 45);
  }
}

bool StepsDisabled() {
  // From a data window one can step between fields whatever the field is. Elsewhere some fields
  // stand alone, and the removals context allows no steps.
  if (DataWindowContext()) return false;
  const int code = E().code;
  if (code == 70 || code == 71 || code == 22 || code == 34 || code == 41 || code == 77) return true;
  if (Context() == kContextRemovals) return true;
  if (Context() == kContextConditions) {
    // In the conditions context a step needs an entry in kCycles with a code up to 33 or from 89
    // to 99. So 93 can step, while 88 has a cycle but is refused.
    return std::none_of(std::begin(kCycles), std::end(kCycles), [code](const Cycle& c) {
      return c.field == code && (code <= 33 || (code >= 89 && code <= 99));
    });
  }
  return false;
}

std::intptr_t OnCreate(WindowHandle dialog, int startElement) {
  E().dialog = dialog;
  if (E().remembered) {
    platform::MoveWindowTo(dialog, {E().position.x, E().position.y, E().position.x + platform::WindowRect(dialog).Width(),
                                    E().position.y + platform::WindowRect(dialog).Height()});
  } else if (LayoutChoice() == 0) {
    services::CentreDialog(dialog);
  } else {
    services::PlaceDialogNearOwner(dialog);
  }
  services::ShellState().activeDialog = dialog;
  platform::ActivateWindow(dialog);
  ui::ShowListCountCaptionFor(dialog, ListLayout(), false, E().kind);
  platform::ShowWindowAs(platform::DialogItem(dialog, kGridHeader), platform::ShowMode::Hide);
  platform::ShowWindowAs(platform::DialogItem(dialog, kGridScroll), platform::ShowMode::Hide);
  platform::SetDialogCaption(dialog, Caption());
  SetUpRunOption(dialog);
  platform::SetItemText(dialog, kDescription, FieldDescription());
  ui::ElementLists().context = {ListLayout(), kList, E().kind};
  const WindowHandle list = List(dialog);
  platform::SetListItemHeight(list, ui::ListRowHeight(ListLayout()));
  // The list must be filled before rows are selected and the caret is set. The saved selection is
  // by row and comes from Resize; the order has not changed since, so the rows still name the same
  // elements.
  ui::FillElementListWide(list, E().kind, ListLayout(), ValueColumnPixels());
  for (int row = 0; row < Count(); ++row) {
    if (row < static_cast<int>(E().selected.size()) && E().selected[static_cast<std::size_t>(row)] != 0) SetRow(dialog, row, true);
  }
  // A start out of range, such as the -1 that follows a step back, becomes the element of the
  // first row, which need not be element 0.
  const int start = startElement >= 0 && startElement < Count() ? startElement : ElementAt(0);
  E().current = start;
  platform::SetListCaret(list, model::OrderPositionOf(E().kind, start));
  platform::SetControlKeyFilter(list, ListKeyFilter);
  platform::SetControlMouseFilter(list, FieldValueListMouse);
  const WindowHandle edit = platform::DialogItem(dialog, kEdit);
  platform::SetControlKeyFilter(edit, EditKeyFilter);
  platform::ShowWindowAs(edit, platform::ShowMode::Hide);
  const WindowHandle levels = platform::DialogItem(dialog, kLevels);
  for (int level = 0; level < kLevelRows; ++level) platform::ListAddItem(levels, std::to_string(level));
  services::ShellState().helpContextId = kHelpContext;
  platform::ShowWindowAs(platform::DialogItem(dialog, kSameAbbreviation),
                         E().kind == model::kSubjects ? platform::ShowMode::Normal : platform::ShowMode::Hide);
  if (E().code == kDistributionField || E().code == kWeeklyHoursField) {
    platform::ShowWindowAs(platform::DialogItem(dialog, kPrevious), platform::ShowMode::Hide);
    platform::ShowWindowAs(platform::DialogItem(dialog, kNext), platform::ShowMode::Hide);
    services::ShellState().helpContextId = E().code == kDistributionField ? kHelpDistribution : kHelpWeeklyHours;
  } else if (StepsDisabled()) {
    platform::EnableItem(dialog, kPrevious, false);
    platform::EnableItem(dialog, kNext, false);
  }
  E().todos = false;
  ShowCaret(dialog);
  UpdateSelectionCounts(dialog);
  platform::GiveFocus(list);
  // Posted and not sent, so that the dialog is set up and on the screen before the cell editor
  // opens over it.
  if (DataWindowContext() && EditAtOnceRequest() >= 0) platform::PostMsg(dialog, platform::CommandMessage(kCmdOpenAtOnce));
  return 0;
}

std::vector<int> SelectedElements(WindowHandle dialog) {
  std::vector<int> marked;
  for (int row : platform::ListSelectedItems(List(dialog))) marked.push_back(ElementAt(row));
  return marked;
}

void RefillList(WindowHandle dialog, const std::vector<int>& selected, int caret) {
  const WindowHandle list = List(dialog);
  platform::ListReset(list);
  ui::FillElementListWide(list, E().kind, ListLayout(), ValueColumnPixels());
  platform::SetListSelected(list, -1, false);
  for (int element : selected) platform::SetListSelected(list, model::OrderPositionOf(E().kind, element), true);
  if (caret >= 0) platform::SetListCaret(list, model::OrderPositionOf(E().kind, caret));
  ShowCaret(dialog);
  UpdateSelectionCounts(dialog);
  platform::RedrawList(list);
}

// "Ordenar": a new order of the kind for this pass; the selected elements
// and the caret element stay where the list puts them.
void SortList(WindowHandle dialog) {
  // Kept as elements and not as rows, because sorting gives the rows a new meaning. Without a
  // sorting dialog, or when it is refused, the list is left as it is. RunEditingPass puts the
  // former order back at the end.
  const std::vector<int> marked = SelectedElements(dialog);
  const int caret = E().current;
  const auto& editSortKeys = ui::Notifications().editSortKeys;
  if (!editSortKeys || !editSortKeys(dialog, E().kind)) return;
  RefillList(dialog, marked, caret);
}

void RememberPosition(WindowHandle dialog) {
  const platform::Rect r = platform::WindowRect(dialog);
  // The next OnCreate uses this position instead of centring the dialog. It is kept when stepping
  // to another field, until a new editing resets the state.
  E().position = {r.left, r.top};
  E().remembered = true;
}

// After a value typed and ended with Enter: without a selection, the
// caret moves one row by the kind's move-after-Enter preference (1 and 4
// up, 2 and 3 down) and the cell editor opens on the new row.
void MoveAfterEnter(WindowHandle dialog) {
  // Closing stores the text and may offer it to the selection. An accepted offer clears the
  // selection, so the rows are read afterwards: the caret then moves on, while a refused offer
  // leaves other rows selected and the caret stays.
  CloseEditBox(dialog, true);
  const WindowHandle list = List(dialog);
  const int row = platform::ListCaret(list);
  const std::vector<int> selected = platform::ListSelectedItems(list);
  const bool others = std::any_of(selected.begin(), selected.end(), [row](int r) { return r != row; });
  if (others) return;
  if (E().grid) {
    MoveAfterEnterInGrid(dialog);
    return;
  }
  if (!IsFieldEnterEditable(E().kind, E().current, E().code)) return;
  // Values outside 1 to 4 leave the caret where it is. From row 5, a 1 or 4 goes to row 4 and a 2
  // or 3 to row 6. At either end of the list the caret also stays, without wrapping.
  const int direction = services::pref::Byte(kMoveAfterEnterPreference + E().kind);
  if (direction < 1 || direction > 4) return;
  const int target = direction == 1 || direction == 4 ? row - 1 : row + 1;
  if (target < FirstEditable() || target >= Count()) return;
  platform::SetListCaret(list, target);
  ShowCaret(dialog);
  OpenFieldCellEditor(dialog, ValueCellRect(dialog, target));
}

void Accept(WindowHandle dialog) {
  // What Enter does depends on the focus: in the edit it stores and moves on, in the list it opens
  // the cell editor, and anywhere else it closes the dialog as accepted.
  const WindowHandle focus = platform::FocusedWindow();
  if (focus == platform::DialogItem(dialog, kEdit)) {
    MoveAfterEnter(dialog);
    return;
  }
  if (focus == List(dialog)) {
    ScrollCaretIntoView(dialog);
    const int row = platform::ListCaret(List(dialog));
    if (row >= 0) OpenFieldCellEditor(dialog, ValueCellRect(dialog, row));
    return;
  }
  if (LayoutChoice() != 0) services::RememberDialogPosition(dialog);
  platform::EndDialog(dialog, 0);
}

void Cancel(WindowHandle dialog) {
  // Cancelling goes back one stage at a time: first the open edit, whose text is dropped, then the
  // selection, and last the dialog itself with -1, after which RunEditingPass may ask about the
  // changes.
  if (platform::WindowVisible(platform::DialogItem(dialog, kEdit))) {
    CloseEditBox(dialog, false);
    return;
  }
  if (SelectedRows(dialog) > 0) {
    for (int row = 0; row < Count(); ++row) platform::SetListSelected(List(dialog), row, false);
    UpdateSelectionCounts(dialog);
    return;
  }
  platform::EndDialog(dialog, -1);
}

void Resize(WindowHandle dialog, bool back) {
  // Adding 2 modulo 3 is one step back: from layout 0, forward gives 1 and back gives 2.
  const int layout = (LayoutChoice() + (back ? 2 : 1)) % 3;
  const int byte = services::pref::Byte(kLayoutPreference);
  // The other six bits of the byte are kept: 0x15 holds layout 1, and a step forward makes it
  // 0x16.
  services::pref::SetByte(kLayoutPreference, static_cast<std::uint8_t>((byte & ~3) | layout));
  E().reopen = true;
  E().selected.assign(static_cast<std::size_t>(Count()), 0);
  for (int row : platform::ListSelectedItems(List(dialog))) E().selected[static_cast<std::size_t>(row)] = 1;
  // The result means nothing here, because the reopen flag makes RunEditingPass run the dialog
  // again. It starts on the caret element and takes the selection from the rows saved above.
  platform::EndDialog(dialog, E().current);
}

std::intptr_t OnCommand(WindowHandle dialog, const Message& m) {
  const WindowHandle list = List(dialog);
  switch (m.commandId) {
    case kList:
      if (m.notifyCode == platform::notify::kListDoubleClick) {
        const int row = platform::ListCaret(list);
        if (row >= 0) OpenFieldCellEditor(dialog, ValueCellRect(dialog, row));
        return 1;
      }
      if (m.notifyCode == platform::notify::kListSelChange && !services::ShellState().messageBoxUp) {
        // The list box may have selected the fixed element itself, past SetRow, so it is cleared
        // again when it stands in the first row.
        if (FirstEditable() == 1 && Count() > 0 && ElementAt(0) == 0) platform::SetListSelected(list, 0, false);
        ui::ShiftSelectRange(dialog, platform::ListCaret(list), kList);
        ShowCaret(dialog);
        UpdateSelectionCounts(dialog);
      }
      return 1;
    case kLevels:
      UpdateSelectionCounts(dialog);
      return 1;
    case kEdit:
      // Leaving the edit with the mouse or the keyboard stores the text like Enter does, but
      // without moving on. Cancel has cleared the flag by then, so its loss of focus stores
      // nothing.
      if (m.notifyCode == platform::notify::kEditKillFocus && E().keepTyped) CloseEditBox(dialog, true);
      if (m.notifyCode == platform::notify::kEditChange) platform::InvalidateWindow(m.control, true);
      return 1;
    // Commands 1 and 2 are the standard OK and Cancel ids of Windows dialogs, so the Enter and Esc
    // keys arrive here as well as the buttons.
    case 1: Accept(dialog); return 1;
    case 2: Cancel(dialog); return 1;
    case kAll:
      // The button alternates between selecting and clearing, whatever was selected by hand in
      // between. SetRow leaves a fixed element out.
      E().todos = !E().todos;
      for (int row = 0; row < Count(); ++row) SetRow(dialog, row, E().todos);
      UpdateSelectionCounts(dialog);
      return 1;
    case kInvert:
      for (int row = FirstEditable(); row < Count(); ++row) SetRow(dialog, row, !platform::ListSelected(list, row));
      UpdateSelectionCounts(dialog);
      return 1;
    case kSelect:
    case kDeselect:
      SelectByLevelsAndMarks(dialog);
      UpdateSelectionCounts(dialog);
      return 1;
    case kStoreSelection: StoreSelection(dialog); return 1;
    case kSort: SortList(dialog); return 1;
    case kPrint: PrintFieldValues(dialog, E().kind, E().code, ui::ListShowsNames(ListLayout())); return 1;
    case kSameAbbreviation:
      SelectSameAbbreviation(dialog);
      UpdateSelectionCounts(dialog);
      return 1;
    case kPrevious:
    case kNext:
      RememberPosition(dialog);
      platform::EndDialog(dialog, m.commandId == kPrevious ? kResultPrevious : kResultNext);
      return 1;
    case kRunOption: {
      const int word = RunOptionWord();
      if (word >= 1 && m.notifyCode == platform::notify::kComboSelChange) {
        StoreRespectCombo(platform::DialogItem(dialog, kRunOption), word);
        MarkModified();
      }
      return 1;
    }
    case kSearchButton:
    case kSearchKey: ui::SelectListItemByKey(dialog, kList, E().kind, true); ShowCaret(dialog); return 1;
    case kResize:
    case kResizeKey: Resize(dialog, false); return 1;
    case kNotesKey: ui::ToggleNotesEditor(); return 1;
    case kCmdOpenAtOnce:
      if (EditAtOnceRequest() >= 0) {
        // The request is taken back before the editor opens, so it is used once and the later
        // passes of the same editing do not open an editor by themselves.
        EditAtOnceRequest() = -1;
        const int row = platform::ListCaret(list);
        if (row >= 0) OpenFieldCellEditor(dialog, ValueCellRect(dialog, row));
      }
      return 1;
    case kCmdCloseForOptions:
      if (DataWindowContext() && Editors().pendingInitialCondition >= 0) {
        // The bit tells the option page that the request came from the several-fields table. The
        // dialog then ends with 0, which counts as accepted and keeps the changes made so far.
        if (E().grid) Editors().pendingInitialCondition |= kFromTableBit;
        platform::EndDialog(dialog, 0);
      }
      return 1;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return 1;
    default:
      if (m.commandId >= kFirstMarkBox && m.commandId < kFirstMarkBox + kMarkBoxes) {
        UpdateSelectionCounts(dialog);
        return 1;
      }
      ui::HandleListLayoutCommandFor(dialog, m.commandId, ListLayout(), true, E().kind, kList, ValueColumnPixels());
      return 1;
  }
}

// Edit 1000 takes the colours of values not by default while the number
// typed differs from the field's neutral value.
std::intptr_t PaintTypedValue(WindowHandle dialog, platform::ControlColourInfo* info) {
  if (info == nullptr || info->controlId != kEdit) return 0;
  const int neutral = model::ConditionNeutralValue(E().code);
  bool ok = false;
  const int typed = platform::ItemInt(dialog, kEdit, &ok);
  // Returning 0 leaves the control its usual colours: for a field without a neutral value, for a
  // text that is no number and for the neutral value itself. The edit is repainted at each change,
  // so the colour follows the typing.
  if (neutral < 0 || !ok || typed == neutral) return 0;
  return PaintValueNotByDefault(info);
}

std::intptr_t EditaCampoDatosDlgProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreate(m.window, static_cast<int>(m.createParam));
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) ui::MeasureListItem(*m.measureItem, ListLayout(), ValueColumnPixels());
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawRow(*m.drawItem);
      return 1;
    case platform::Msg::Command: return OnCommand(m.window, m);
    case platform::Msg::ControlColour: return PaintTypedValue(m.window, m.controlColour);
    default: return 0;
  }
}

// ---- The editing loop.

// The next field of the kind by the step, from the field's position: the
// cycle of the field outside a data window, else the walk along the offered
// positions, wrapping, skipping separators and unavailable fields.
int NextField(int code, int step) {
  if (!DataWindowContext()) {
    for (const Cycle& c : kCycles) {
      const int to = step > 0 ? c.next : c.previous;
      if (c.field == code && to != 0) return to;
    }
  }
  const auto fields = model::ElementFieldList(E().kind);
  const int offered = std::min(kOfferedPositions[static_cast<std::size_t>(E().kind)], static_cast<int>(fields.size()));
  const int from = model::FieldCodeIndex(code, E().kind);
  // A field that is not among the offered ones counts as position 0, so a step forward from it
  // looks at position 1 first.
  int position = from < 0 || from >= offered ? 0 : from;
  for (int n = 0; n < offered; ++n) {
    // Adding the number of offered fields keeps the sum from going negative: with 10 fields,
    // position 0 and step -1 give 9. After one full round without a usable field, the code passed
    // in is returned.
    position = (position + step + offered) % offered;
    const int candidate = fields[static_cast<std::size_t>(position)];
    if (candidate == ',' || candidate == ';' || IsFieldUnavailable(E().kind, candidate)) continue;
    return candidate;
  }
  return code;
}

std::vector<std::uint8_t> KindBytes(int kind) {
  std::vector<std::uint8_t> bytes;
  int records = model::ElementCountOfKind(kind);
  // The extra groups lie after the normal ones and are included, since the checks of multiple
  // groups may change them along with the group edited.
  if (kind == model::kGroups) records += model::ElementCount(model::kCountExtraGroups);
  for (int e = 0; e < records; ++e) {
    const model::ConstRecord r = model::ElementRecordAt(kind, e);
    bytes.insert(bytes.end(), r, r + model::RecordSize(kind));
  }
  return bytes;
}

void RestoreKindBytes(int kind, const std::vector<std::uint8_t>& bytes) {
  const int size = model::RecordSize(kind);
  // The number of records comes from the saved bytes and not from the present count, so the kind
  // must still have at least that many records, in the same order as when they were read.
  const int records = static_cast<int>(bytes.size()) / size;
  for (int e = 0; e < records; ++e) {
    std::copy(bytes.begin() + e * size, bytes.begin() + (e + 1) * size, model::ElementRecordAt(kind, e));
  }
}

// The kind whose records hold the other side of the kind's links.
int LinkedKind(int kind) {
  if (kind == model::kGroups) return model::kTeachers;
  if (kind == model::kRooms) return model::kGroups;
  return -1;
}

// The wanted numbers of the distribution: nothing to apply (-1) when none
// differs from its count or when the user abandons them after leaving other
// than with "Aceptar"; else 0, which applies them.
int DistributionOutcome(int result) {
  if (!DistributionNumbersDiffer()) return -1;
  if (result != 0 && services::AskYesNoById(kStrAbandon, services::kStyleExclamation | services::kStyleYesNo |
                                                           services::kStyleSecondDefault) == platform::kAnswerYes) {
    return -1;
  }
  return 0;
}

int RunEditingPass(WindowHandle owner, int startElement, const platform::DialogProcedure& procedure) {
  const int kind = E().kind;
  // The order of the kind is saved before the dialog can sort it. The undo snapshot and the byte
  // copies must also come before the dialog runs, because editing writes straight into the
  // records.
  model::SaveSortState(kind);
  if (model::UndoSlotOfAge(0) < 0) model::Model().modifiedFlags |= model::kModifiedNewUndoSlot;
  model::TakeUndoSnapshot(kUndoFieldEditing, E().code);
  const int countBefore = Count();  // the table adds elements with F8
  const std::vector<std::uint8_t> before = KindBytes(kind);
  const int linked = LinkedKind(kind);
  const std::vector<std::uint8_t> linkedBefore = linked >= 0 ? KindBytes(linked) : std::vector<std::uint8_t>();
  E().selected.assign(static_cast<std::size_t>(Count()), 0);
  // The former value is put back at the end and not simply set to false, so a pass started inside
  // another one leaves the outer one's flag standing.
  const bool outerEditing = Editors().editingBySelection;
  Editors().editingBySelection = true;
  services::EnterModalState();
  int result = 0;
  int parameter = startElement;
  do {
    E().reopen = false;
    result = platform::RunModalDialog(TemplateName(LayoutChoice()), owner, procedure, parameter);
    // A reopened dialog starts on the element the caret was on, not on the one the pass began
    // with.
    parameter = E().current;
  } while (E().reopen);
  services::LeaveModalState();
  Editors().editingBySelection = outerEditing;
  model::RestoreSortState(kind);
  // The distribution is judged by its wanted numbers and not by the records' bytes, so it leaves
  // before the comparison below.
  if (E().code == kDistributionField) return DistributionOutcome(result);
  // Bytes are compared, so a value changed and then set back counts as no change. The question
  // comes only after a cancel; accepting or stepping to another field keeps the changes and marks
  // the data as modified.
  const bool changed = KindBytes(kind) != before || (linked >= 0 && KindBytes(linked) != linkedBefore);
  if (changed) {
    if (result < 0 && services::AskYesNoById(kStrAbandon, services::kStyleExclamation | services::kStyleYesNo |
                                                              services::kStyleSecondDefault) == platform::kAnswerYes) {
      while (Count() > countBefore) model::RemoveLastElementRecord(kind);
      // Elements added during the pass have been removed before this, so each saved record goes
      // back to the index it was read from. The linked kind has to go back too, or the two sides
      // of a link would disagree.
      RestoreKindBytes(kind, before);
      if (linked >= 0) RestoreKindBytes(linked, linkedBefore);
    } else {
      MarkModified();
    }
  }
  if (E().optionsCommand != 0) {
    // Posted, so the main window handles the command after this call has unwound and not inside
    // it. Clearing it keeps a later pass from asking again.
    platform::PostMsg(services::ShellState().mainWindow, platform::CommandMessage(E().optionsCommand));
    E().optionsCommand = 0;
  }
  return result;
}

}  // namespace byselection

std::int32_t& EditAtOnceRequest() {
  // Any value from 0 up asks the next dialog opened from a data window to open its cell editor at
  // once; -1 means no request.
  static std::int32_t request = -1;
  return request;
}

int EditFieldBySelection(platform::WindowHandle owner, int kind, int code, int element) {
  using namespace byselection;
  // A new editing starts from a clean state; the passes below share it, which keeps the window
  // position from one field to the next.
  E() = Editing();
  E().kind = kind;
  E().code = code;
  int start = element;
  for (;;) {
    // Checked before each pass. From a data window an unavailable field gives -1, the same result
    // as a cancel, and no dialog is opened.
    if (DataWindowContext() && IsFieldUnavailable(kind, E().code)) return -1;
    const int result = RunEditingPass(owner, start, EditaCampoDatosDlgProc);
    // The caller gets 0 for an accepted editing and a negative value for a cancelled one; other
    // positive results are turned into 0.
    if (result != kResultPrevious && result != kResultNext) return result <= 0 ? result : 0;
    // The step is the next pass's starting element: "Anterior" starts on
    // the first row (no element -1), "Siguiente" on element 1.
    const int step = result == kResultPrevious ? -1 : 1;
    E().code = NextField(E().code, step);
    start = step;
  }
}

}  // namespace editors
