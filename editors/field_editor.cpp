// The field editor of the data window: every notification of a field
// control comes here. A field that gets the focus opens its dialog or has
// its text selected; a typed field that loses the focus (a list that
// closes) is read, checked and stored, offered to the selection and shown
// again.
#include <algorithm>
#include <array>
#include <string>

#include "editors/editor_state.h"
#include "editors/abbreviation_warning.h"
#include "editors/data_window_host.h"
#include "editors/editors.h"
#include "editors/field_helpers.h"
#include "editors/field_packers.h"
#include "editors/string_ids.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/message.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "ui/choice_ending.h"

namespace editors {
namespace {

using platform::WindowHandle;

constexpr int kCmdNextField = 902;
constexpr int kCmdInitialCondition = 1271;
// Nonzero like a real Enter, so FocusGained and AfterDialog, which test the flag only against 0,
// treat a prompted field as closed with Enter.
constexpr int kPromptedByEnter = 2;

// Respect words of the general initial conditions (ParameterBlock words).
constexpr int kWordMaxDifficult = 44;
constexpr int kWordDistance = 43;
constexpr int kWordBreaks = 59;

// A negative element is read as element 0, so a record is always reached; TypedField has already
// turned negative elements away before any store uses this.
model::Record CurrentRecord(const FieldEditTarget& t) {
  return model::ElementRecordAt(t.kind, std::max(t.element, 0));
}

int CurrentIndex(const FieldEditTarget& t) { return std::max(t.element, 0); }

// The parameter is asked for by twice the word's index: word 44 is read with 88. A result of 0
// means that the general condition is off.
int RespectWordValue(int word) { return model::ParameterWord(2 * word); }

// Field 0 stands for every field. With a single element the current element's own redisplay is
// left out.
void RedisplayAll(const FieldEditTarget& t) {
  if (!t.singleElement) DataWindow().RedisplayCurrentElement();
  DataWindow().RedisplayField(0);
}

// Section 4: when this element is the first to use a field whose general
// initial condition is off, the data window is asked to edit that
// condition.
void PromptInitialCondition(const FieldEditTarget& t, int code) {
  if (t.singleElement) return;
  // The callers store the value first, so the element just edited is already counted: exactly 1
  // means that it is the only one. With 0, or with 2 or more, nothing is asked.
  if (model::MarkElementsByCriterion(t.kind, code) != 1) return;
  EditorState& s = Editors();
  ui::ChoiceClosedWithEnter() = kPromptedByEnter;
  s.pendingFieldPosition = t.fieldPosition;
  // Posted rather than run here, so the command is handled from the message queue; the flag and
  // the field position must therefore be set before it.
  platform::PostMsg(t.window, platform::CommandMessage(kCmdInitialCondition));
}

// Decides whether the stored value really restricts the teacher. Some fields restrict when they
// are not 0, others when they lie below the periods of the day or of the morning. With 6 periods
// and word 35 at 0, field 86 asks for 5 but not for 6.
void PromptTeacherCondition(const FieldEditTarget& t, int code, int value) {
  const int periods = model::PeriodsPerDay();
  const int mornings = model::DayTables().morningPeriodCount;
  bool ask = false;
  switch (code) {
    case 109: ask = value != 0 && RespectWordValue(34) == 0; break;
    case 79: ask = value != 0 && RespectWordValue(58) == 0; break;
    case 86: ask = value < periods && RespectWordValue(35) == 0; break;
    // Here, and in fields 92 and 96, a value above 30 does not count as a limit, however long the
    // day is.
    case 80: ask = value < periods && value <= 30 && RespectWordValue(45) == 0; break;
    case 103: ask = value < periods && RespectWordValue(41) == 0; break;
    case 100: ask = value != 0 && RespectWordValue(90) == 0; break;
    case 101: ask = value != 0 && RespectWordValue(91) == 0; break;
    case 92: ask = value <= 30 && value < mornings && RespectWordValue(36) == 0; break;
    case 96: ask = value <= 30 && value < mornings && RespectWordValue(37) == 0; break;
    default: break;
  }
  if (ask) PromptInitialCondition(t, code);
}

// ---- Typed fields (section 3).

void StoreAbbreviation(const FieldEditTarget& t, const std::string& typed) {
  const model::Record r = CurrentRecord(t);
  // The record as it was before the edit, kept for the offer to the selection, since the stores
  // below overwrite it. The record size of the kind must fit in the 256 bytes, because the copy
  // does not check.
  std::array<std::uint8_t, 256> old{};
  std::copy(r, r + model::kRecordSizes[t.kind], old.begin());
  // An element still without a name takes the typed abbreviation as its name too; a name already
  // there is left alone.
  if (TextFieldBlank(r, 3)) {
    StoreTextField(r, 3, PaddedFieldText(3, typed));
    DataWindow().RedisplayField(3);
  }
  const bool changed = StoreTextField(r, 2, PaddedFieldText(2, typed));
  if (changed) {
    if (t.kind != model::kSubjects) WarnDuplicateAbbreviation(t.kind, CurrentIndex(t));
    DataWindow().RedisplayField(2);
    if (t.kind == model::kRooms) DataWindow().RedisplayField(60);
    if (t.kind == model::kTeachers) {
      DataWindow().RedisplayField(74);
      DataWindow().RedisplayField(71);
    }
  }
  RunPrefeSelec(2, old.data(), changed ? 1 : 0);
  // Shown again even when nothing changed, so the control does not keep the raw typed text.
  DataWindow().RedisplayField(2);
}

void StoreNameOrCode(const FieldEditTarget& t, int code, const std::string& typed) {
  const model::Record r = CurrentRecord(t);
  std::array<std::uint8_t, 256> old{};
  std::copy(r, r + model::kRecordSizes[t.kind], old.begin());
  const bool changed = StoreTextField(r, code, PaddedFieldText(code, typed));
  // Field 3 is offered with the record from before the edit, field 6 with the record as just
  // stored.
  RunPrefeSelec(code, code == 3 ? old.data() : r, changed ? 1 : 0);
  DataWindow().RedisplayField(code);
}

void StoreFormat(const FieldEditTarget& t, int code, const std::string& typed) {
  const model::Record r = CurrentRecord(t);
  if (code == 20) {
    if (StoreSubjectFormatText(r, typed)) ShowBlocksWithSubject(CurrentIndex(t));
  } else {
    StoreDayFormatText(r, code, typed);
  }
  RunPrefeSelec(code, r, 0);
  DataWindow().RedisplayField(code);
  // Both checks come last, so they judge the format already stored and offered.
  CheckSubjectMaxRepetition(CurrentIndex(t));
  CheckExtraFormats(CurrentIndex(t));
}

// The drop-down lists: the chosen row's bit 0.
void StoreListChoice(const FieldEditTarget& t, int code, int row) {
  const model::Record r = CurrentRecord(t);
  const int value = row & 1;
  // The data counts as modified only when the bit really changes; closing the list on the same row
  // writes nothing.
  auto storeFlag = [&](int bit, int v) {
    if (model::KindFlag(r, bit) == (v != 0)) return;
    MarkModified();
    SetBitOfByte(model::KindFlags(r), bit, v);
  };
  switch (code) {
    case 21: storeFlag(model::kComplementaryBit, value); break;
    case 24: storeFlag(model::kInseparableBreaksBit, value); break;
    case 25:
      storeFlag(model::kTutorClassBit, value);
      if (value == 1 && model::SumSubjectFormat(CurrentIndex(t)) > 1) services::ShowNoticeById(kStrMoreThanOneHour);
      break;
    // Stored inverted: row 0 sets the bit and row 1 clears it. The offer below inverts the value
    // in the same way.
    case 32: storeFlag(model::kNotPlacedOnlyBit, value ^ 1); break;
    case 78: storeFlag(model::kTeacherFlagBit, value); break;
    case 48:
      if (model::GroupDistanceByClasses(r) != (value != 0)) {
        MarkModified();
        model::SetGroupDistanceByClasses(r, value != 0);
      }
      RecheckMultipleGroup(CurrentIndex(t));
      break;
    // The one list with more than two choices, so it takes two bits of the row: row 2 gives kind
    // 2, where `value` would be 0. It returns by itself because the common ending offers `value`.
    case 83: {
      const int kind = row & 3;
      if (model::TeacherClassDayKind(r) != kind) {
        MarkModified();
        model::SetTeacherClassDayKind(r, kind);
        if (kind != 0 && model::TeacherClassDays(r) >= model::DayCount()) services::ShowNoticeById(kStrClassDaysIndifferent);
      }
      RunPrefeSelec(code, r, kind);
      if (!t.singleElement) DataWindow().RedisplayCurrentElement();
      return;
    }
    default: return;
  }
  RunPrefeSelec(code, r, code == 32 ? value ^ 1 : value);
  if (!t.singleElement) DataWindow().RedisplayCurrentElement();
  if (code == 24 && value == 1 && RespectWordValue(kWordBreaks) == 0) PromptInitialCondition(t, code);
}

void StoreNumber(const FieldEditTarget& t, int code, int typed) {
  const model::Record r = CurrentRecord(t);
  StoreNumberField(r, code, typed);
  // Read back from the record, so the conditions and the offer work with what was stored, not with
  // what was typed.
  const int value = NumberFieldValue(r, code);
  switch (code) {
    case 26:
      if (value != 0 && RespectWordValue(kWordMaxDifficult) == 0) PromptInitialCondition(t, code);
      RunPrefeSelec(code, r, value);
      RedisplayAll(t);
      return;
    case 30:
      RunPrefeSelec(code, r, value);
      RedisplayAll(t);
      CheckSubjectMaxRepetition(CurrentIndex(t));
      return;
    case 42:
    case 47:
      // Field 42 shares its condition word with field 26, but restricts from the other side: below
      // the periods of the day instead of above 0.
      if (code == 42 && value < model::PeriodsPerDay() && RespectWordValue(kWordMaxDifficult) == 0) PromptInitialCondition(t, code);
      if (code == 47 && value != 0 && RespectWordValue(kWordDistance) == 0) PromptInitialCondition(t, code);
      RecheckMultipleGroup(CurrentIndex(t));
      RunPrefeSelec(code, r, value);
      RedisplayAll(t);
      return;
    default:
      PromptTeacherCondition(t, code, value);
      RunPrefeSelec(code, r, value);
      RedisplayAll(t);
      if (code == 82 && !t.singleElement) {
        // Field 82 affects the totals, so they are rebuilt from their current source before the
        // window is painted again.
        if (model::AreUnitTotalsFromUnits()) {
          model::FillTotalsFromUnits();
        } else {
          model::BuildElementTotals();
        }
        DataWindow().RepaintDataWindow();
      }
      return;
  }
}

// Relies on NumberFieldMaximum giving a negative value for a code that is not a number field.
bool IsNumberFieldCode(int code) { return NumberFieldMaximum(code) >= 0; }

void TypedField(const FieldEditTarget& t, int code, int notification, WindowHandle control) {
  if (t.element < 0 || t.element < t.firstEditable) return;
  const bool list = code == 21 || code == 24 || code == 25 || code == 32 || code == 48 || code == 78 || code == 83;
  if (list) {
    if (notification != platform::notify::kComboKillFocus) return;
    const int row = platform::ComboCurrent(control);
    // A negative row means that nothing is chosen in the list, and the record stays as it is.
    if (row >= 0) StoreListChoice(t, code, row);
    return;
  }
  if (notification != platform::notify::kEditKillFocus) return;
  const std::string typed = platform::WindowTitle(control);
  if (code == 2) {
    StoreAbbreviation(t, typed);
  } else if (code == 3 || code == 6) {
    StoreNameOrCode(t, code, typed);
  } else if (code == 9 || code == 19 || code == 20) {
    // For other kinds these three codes store nothing, and they do not reach the number branch
    // either.
    if (t.kind == model::kSubjects) StoreFormat(t, code, typed);
  } else if (IsNumberFieldCode(code)) {
    StoreNumber(t, code, ReadTypedNumber(typed));
  }
}

// ---- Focus (sections 1 and 2).

bool IsFocusNotification(int notification) {
  return notification == platform::notify::kEditSetFocus || notification == platform::notify::kButtonSetFocus ||
         notification == platform::notify::kComboSetFocus;
}

// After Enter, a single element has no next one to go to, so the flag is cleared here. Otherwise
// it stays set while the posted command waits.
void AfterDialog(const FieldEditTarget& t) {
  if (ui::ChoiceClosedWithEnter() != 0) {
    if (t.singleElement) {
      ui::ChoiceClosedWithEnter() = 0;
    } else {
      platform::PostMsg(t.window, platform::CommandMessage(kCmdNextField));
    }
    return;
  }
  DataWindow().ReturnFocusToList();
}

void FocusGained(int code, int notification, WindowHandle control) {
  if (Editors().busy) {
    DataWindow().ReturnFocusToList();
    return;
  }
  // The focus coming back to the field after its dialog closed with Enter,
  // as its window is active again: Enter goes on through the posted command.
  if (Editors().closedField == code) {
    // Cleared at once, so only one returning focus is swallowed.
    Editors().closedField = 0;
    if (ui::ChoiceClosedWithEnter() == 0) DataWindow().ReturnFocusToList();
    return;
  }
  Editors().closedField = 0;
  // Must come before the target is read, since the target depends on the current field.
  DataWindow().MakeFieldCurrent(code);
  const FieldEditTarget t = DataWindow().CurrentFieldEditTarget();
  if (t.element < 0 || t.element < t.firstEditable) {
    DataWindow().ReturnFocusToList();
    if (t.element == 0) services::ShowErrorById(kStrNotEditable);
    return;
  }
  // A list needs nothing on focus; its choice is stored when it loses the focus.
  if (notification == platform::notify::kComboSetFocus) return;
  if (DialogFieldBuilt(code)) {
    RunFieldDialog(t, code);
    // Closed otherwise, the focus goes back to the list, and the field's next
    // focus is the user's next click on it: it opens the dialog again.
    Editors().closedField = ui::ChoiceClosedWithEnter() != 0 ? code : 0;
    // Comes after closedField is set, because for a single element it clears the flag which that
    // assignment tests.
    AfterDialog(t);
    return;
  }
  platform::SelectAllEditText(control);
}

}  // namespace

void DispatchFieldEditor(WindowHandle window, int code, int notification, WindowHandle control) {
  if (code < 2 || (code > 138 && code != 140)) return;
  const FieldEditTarget t = DataWindow().CurrentFieldEditTarget();
  if (t.window != window) return;
  Editors().conditionElementIndex = t.element;
  // Whatever is not a focus gain goes to TypedField, which ignores all but the loss of focus.
  if (IsFocusNotification(notification)) {
    FocusGained(code, notification, control);
  } else {
    TypedField(t, code, notification, control);
  }
}

}  // namespace editors
