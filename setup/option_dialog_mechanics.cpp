/*
 * Gives option dialogs their shared mechanics: number fields with spin bars and wheel, a help line
 * that follows the focus, and the controls of the teacher gap limits. Typed text is parsed
 * leniently and clamped to its field's range, and spin and wheel both end in ApplySpinRule. The
 * repeat count and the help line cache live in one static state, shared by the dialogs. For gap
 * limits, controls are stored into the record first, and the limits are then applied from the
 * record.
 */
#include "setup/option_dialog_mechanics.h"

#include <algorithm>
#include <string>

#include "files/run_parameter_block.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "services/check_boxes.h"
#include "services/message_boxes.h"
#include "setup/condition_lists.h"

namespace setup {
namespace {

using platform::Message;
using platform::Msg;
using platform::ScrollCode;
using platform::WindowHandle;

constexpr int kFastFrom = 16;        // the message of a hold from which the steps grow
constexpr int kStepDivisor = 8;      // step = messages / 8 from then on
constexpr int kRespectListNumber = 7;  // "No", "Impr.débil", "Impresc.", "Siempre"
constexpr int kGapLimitAllTeachers = 256;
constexpr int kLongestHelpLine = 255;
constexpr int kNumberEditLimit = 4;
constexpr int kMaximumEditLimit = 3;
constexpr int kLimitEveryWay = 2;  // the teachers' units not selected for placing

GapLimitApplier& Applier() {
  static GapLimitApplier applier;
  return applier;
}

// Goes through the registered applier if there is one, else straight to the model.
void Apply(const model::TeacherGapLimitRequest& request) {
  if (Applier()) {
    Applier()(request);
  } else {
    model::ApplyTeacherGapLimits(request, nullptr);
  }
}

// ApplyTeacherGapLimits with mode 2 for the record's number, maximum and
// flags; the option word is 256 plus "tipo 16 (primeros a poner)".
void ApplyLimits(int number, int maximum, int flags) {
  model::TeacherGapLimitRequest request;
  request.way = kLimitEveryWay;
  request.number = number;
  request.maximum = maximum;
  // The option word travels in the request's flags, while the record's own flag byte goes in its
  // options.
  request.flags = kGapLimitAllTeachers + (files::RunInt8(files::RunByte::NotConsidered) & files::kIgnoreFirstToPlace);
  request.options = flags;
  Apply(request);
}

// Reads leading spaces, a minus if allowed, then digits up to the first other character: "12a5"
// gives 12, empty text 0, and "-7" without sign 0. The cap at each digit keeps long input from
// overflowing.
std::int64_t ParseTyped(const std::string& text, bool withSign) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const bool negative = withSign && i < text.size() && text[i] == '-';
  if (negative) ++i;
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), 1'000'000'000);
  return negative ? -value : value;
}

// The control must be one of the gap limit fields, since the result is dereferenced without a
// check.
const files::RunField& RecordField(int control) { return *files::FieldOfControl(files::GapLimitFields(), control); }

bool IsClass(WindowHandle control, const char* name) { return platform::ClassNameOf(control) == name; }

}  // namespace

OptionDialogState& OptionDialogs() {
  static OptionDialogState state;
  return state;
}

void ShowFieldValue(WindowHandle dialog, const files::RunField& field, std::int32_t value) {
  platform::SetItemText(dialog, field.control, std::to_string(value));
}

// The clamped value is written back to the edit, so the user sees what was taken: 99 typed in a
// field with maximum 60 becomes 60.
std::int32_t TakeFieldValue(WindowHandle dialog, const files::RunField& field) {
  const std::int64_t typed = ParseTyped(platform::ItemText(dialog, field.control), field.Signed());
  const auto value = static_cast<std::int32_t>(std::clamp<std::int64_t>(typed, field.minimum, field.maximum));
  ShowFieldValue(dialog, field, value);
  return value;
}

// Starts from the text in the edit at each message, so a number just typed is the base of the next
// step. The result is clamped to the field's range, so a long hold stops at the limit.
void ApplySpinRule(WindowHandle dialog, const Message& scroll, const files::RunField& field) {
  OptionDialogState& s = OptionDialogs();
  platform::FocusItem(dialog, field.control);
  const std::int64_t value = ParseTyped(platform::ItemText(dialog, field.control), field.Signed());
  ++s.spinRepeat;
  int step = 0;
  switch (scroll.scrollCode) {
    case ScrollCode::LineUp:
    case ScrollCode::PageUp: step = 1; break;
    case ScrollCode::LineDown:
    case ScrollCode::PageDown: step = -1; break;
    // The end of a hold resets the count, so the next one starts again with steps of 1.
    case ScrollCode::EndScroll: s.spinRepeat = 0; return;
    default: return;
  }
  // Message 15 still moves by 1, message 16 by 16 / 8 = 2 and message 24 by 3; the sign of the
  // direction is kept.
  if (s.spinRepeat >= kFastFrom) step *= s.spinRepeat / kStepDivisor;
  ShowFieldValue(dialog, field, static_cast<std::int32_t>(std::clamp<std::int64_t>(value + step, field.minimum, field.maximum)));
}

bool RouteSpinScroll(WindowHandle dialog, const Message& scroll, const FieldOfControl& fieldOf) {
  if (scroll.id != Msg::VScroll || scroll.control == platform::kNoWindow) return false;
  // A spin bar's id is its edit's id plus the fixed offset, so subtracting it finds the field; a
  // bar that matches none is left to the caller.
  const files::RunField* field = fieldOf(platform::WindowId(scroll.control) - kSpinBarOffset);
  if (field == nullptr) return false;
  ApplySpinRule(dialog, scroll, *field);
  return true;
}

// Moves the focused edit by one step per wheel message, whatever the size of the delta, and only
// if it is among the given edits.
void ApplyWheelStep(WindowHandle dialog, const Message& wheel, std::span<const int> edits, const FieldOfControl& fieldOf) {
  const WindowHandle focus = platform::FocusedWindow();
  if (focus == platform::kNoWindow || platform::ParentOf(focus) != dialog || wheel.wheelDelta == 0) return;
  const int id = platform::WindowId(focus);
  const files::RunField* field = fieldOf(id);
  if (field == nullptr || std::find(edits.begin(), edits.end(), id) == edits.end()) return;
  // Cleared before and after, so wheel steps never add up to the faster steps of a held spin bar.
  OptionDialogs().spinRepeat = 0;
  Message step;
  step.id = Msg::VScroll;
  step.scrollCode = wheel.wheelDelta > 0 ? ScrollCode::LineUp : ScrollCode::LineDown;
  step.control = platform::DialogItem(dialog, id + kSpinBarOffset);
  ApplySpinRule(dialog, step, *field);
  OptionDialogs().spinRepeat = 0;
}

bool NumericEditSubclassProc(Message& m) {
  // True discards the character.
  return m.id == Msg::Char && m.character >= 32 && m.character != '-' && (m.character < '0' || m.character > '9');
}

void FilterSignedEdits(WindowHandle dialog, std::span<const int> edits) {
  for (int id : edits) {
    if (const WindowHandle edit = platform::DialogItem(dialog, id); edit != platform::kNoWindow) {
      platform::SetControlKeyFilter(edit, NumericEditSubclassProc);
    }
  }
}

void ShowOptionHelpLine(WindowHandle dialog, int stringId) {
  OptionDialogState& s = OptionDialogs();
  if (stringId == 0) {
    platform::SetItemText(dialog, kOptionHelpLine, "");
    s.helpLineCache = 0;
    return;
  }
  // Painting asks for the same line again and again; setting the text anew would cause further
  // painting. The cache outlives the dialog, so a new dialog must begin with it cleared, as a call
  // with 0 does.
  if (stringId == s.helpLineCache) return;
  s.helpLineCache = stringId;
  platform::SetItemText(dialog, kOptionHelpLine, services::LoadResString(stringId).substr(0, kLongestHelpLine));
}

bool FollowFocusWithHelpLine(WindowHandle dialog, const Message& m, const HelpOfControl& helpOf) {
  if (m.id == Msg::ControlColour) {
    const platform::ControlColourInfo* info = m.controlColour;
    const WindowHandle focus = platform::FocusedWindow();
    if (info == nullptr || focus == platform::kNoWindow || platform::ParentOf(focus) != dialog) return false;
    if (info->kind == platform::ControlColourKind::Button || info->kind == platform::ControlColourKind::Static) {
      ShowOptionHelpLine(dialog, helpOf(platform::WindowId(focus)));
    }
    return false;  // the colours stay the default ones
  }
  if (m.id != Msg::Command || m.control == platform::kNoWindow) return false;
  // Notification codes are numbered separately for each control class, so a code means a focus
  // change only together with its class.
  const bool editFocus = m.notifyCode == platform::notify::kEditSetFocus && IsClass(m.control, "EDIT");
  const bool listFocus = m.notifyCode == platform::notify::kComboSetFocus && IsClass(m.control, "COMBOBOX");
  const bool buttonFocus = m.notifyCode == platform::notify::kButtonSetFocus && IsClass(m.control, "BUTTON");
  if (!editFocus && !listFocus && !buttonFocus) return false;
  if (m.commandId == kOptionHelpLine) {
    // The help line does not keep the focus itself but passes it on to the next control.
    platform::GiveFocus(platform::NextTabItem(dialog, m.control));
  } else {
    ShowOptionHelpLine(dialog, helpOf(m.commandId));
  }
  return true;
}

void LoadTeacherGapLimitControls(WindowHandle dialog, std::span<const std::uint8_t, files::kGapLimitRecordSize> record) {
  const int flags = files::GapLimitFlags(record);
  services::SetItemChecked(dialog, kGapLimitUnselectedBox, (flags & files::kGapLimitUnselectedBit) != 0);
  services::SetItemChecked(dialog, kGapLimitPossibleBox, (flags & files::kGapLimitPossibleBit) != 0);
  platform::SetEditLimit(platform::DialogItem(dialog, kGapLimitNumberEdit), kNumberEditLimit);
  ShowFieldValue(dialog, RecordField(kGapLimitNumberEdit), files::GapLimitNumber(record));
  platform::SetEditLimit(platform::DialogItem(dialog, kGapLimitMaximumEdit), kMaximumEditLimit);
  ShowFieldValue(dialog, RecordField(kGapLimitMaximumEdit), files::GapLimitMaximum(record));
  services::SetItemChecked(dialog, kGapLimitIgnoreLoneBox, (flags & files::kGapLimitIgnoreLoneBit) != 0);
  const WindowHandle list = platform::DialogItem(dialog, kGapLimitRespectList);
  platform::ComboReset(list);
  for (std::string_view entry : ChoiceList(kRespectListNumber)) platform::ComboAddItem(list, entry);
  // The choice comes from the model's condition word, not from the record like the other controls.
  platform::SetComboCurrent(list, model::Condition(model::kWordTeacherGapLimitsRespect));
}

void StoreTeacherGapLimitControls(WindowHandle dialog, std::span<std::uint8_t, files::kGapLimitRecordSize> record) {
  const int respect = platform::ComboCurrent(platform::DialogItem(dialog, kGapLimitRespectList));
  // With nothing chosen the list gives a negative index, and the condition word stays as it was.
  if (respect >= 0 && respect <= 3) model::SetCondition(model::kWordTeacherGapLimitsRespect, respect);
  // Starts from the record's flags so that bits without a control here survive.
  int flags = files::GapLimitFlags(record);
  flags = services::IsItemChecked(dialog, kGapLimitIgnoreLoneBox) ? flags | files::kGapLimitIgnoreLoneBit
                                                                   : flags & ~files::kGapLimitIgnoreLoneBit;
  const files::RunField& numberField = RecordField(kGapLimitNumberEdit);
  const files::RunField& maximumField = RecordField(kGapLimitMaximumEdit);
  const int number = TakeFieldValue(dialog, numberField);
  const int maximum = TakeFieldValue(dialog, maximumField);
  files::WriteRunField(record, numberField, number);
  files::WriteRunField(record, maximumField, maximum);
  if (services::IsItemChecked(dialog, kGapLimitUnselectedBox)) {
    // The unselected box wins if both are ticked, so the two bits are never stored together.
    flags = (flags & ~files::kGapLimitPossibleBit) | files::kGapLimitUnselectedBit;
  } else {
    flags &= ~files::kGapLimitUnselectedBit;
    flags = services::IsItemChecked(dialog, kGapLimitPossibleBox) ? flags | files::kGapLimitPossibleBit
                                                                  : flags & ~files::kGapLimitPossibleBit;
  }
  record[files::kGapLimitFlagsOffset] = static_cast<std::uint8_t>(flags);
  // Comes last because it reads number, maximum and flags back from the record just written.
  ApplyStoredTeacherGapLimits(record);
}

void ApplyStoredTeacherGapLimits(std::span<const std::uint8_t, files::kGapLimitRecordSize> record) {
  const int flags = files::GapLimitFlags(record);
  if ((flags & files::kGapLimitUnselectedBit) != 0) {
    ApplyLimits(files::GapLimitNumber(record), files::GapLimitMaximum(record), flags);
  } else if ((flags & files::kGapLimitPossibleBit) != 0) {
    // This case ignores the record's numbers and uses the model's maximum for both. With neither
    // bit set nothing is applied.
    ApplyLimits(model::kGapLimitMaximum, model::kGapLimitMaximum, flags);
  }
}

// Call it after the click has changed the box, since it reads the new state. Ticking one box
// clears the other; unticking leaves both off.
void ExcludeGapLimitBoxes(WindowHandle dialog, int clicked) {
  if (clicked != kGapLimitPossibleBox && clicked != kGapLimitUnselectedBox) return;
  if (services::IsItemChecked(dialog, clicked)) {
    services::SetItemChecked(dialog, clicked == kGapLimitPossibleBox ? kGapLimitUnselectedBox : kGapLimitPossibleBox, false);
  }
}

// An empty applier brings back the direct call to the model.
void SetGapLimitApplier(GapLimitApplier applier) { Applier() = std::move(applier); }

}  // namespace setup
