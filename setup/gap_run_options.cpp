// PideIndefQui and PideIndefPre: the options of the gap removal with refill
// and of the preference reduction, which edit their areas of the run
// parameter block in place.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "files/files.h"
#include "files/run_parameter_fields.h"
#include "model/model.h"
#include "model/records/day_tables.h"
#include "model/relations/multiple_groups.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "setup/dialog_basics.h"
#include "setup/option_dialog_mechanics.h"
#include "setup/placing_summary.h"
#include "setup/run_option_dialogs.h"
#include "setup/summary_buttons.h"

namespace setup {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr int kRemovalPermissions = 990;
constexpr int kFirstSaveRadio = 700;
constexpr int kFirstLowerBox = 600;    // "Intentar bajar": Min. I .. Min. III
constexpr int kLowerBoxes = 3;
constexpr int kSaveChoiceByte = files::kAreaSaveChoiceByte;
constexpr int kLowerBitsByte = files::kRefillLowerBitsByte;
constexpr int kSwitchByte = 50;
constexpr int kOnlyCentralBox = 630;
constexpr int kFirstPreferenceBox = 600;
constexpr int kPreferenceBoxes = 18;
// Lies above the 18 box bits (0 to 17), so the extra box can share the mask with them without a
// clash.
constexpr std::uint32_t kOnlyCentralBit = 1u << 30;
constexpr std::uint32_t kMarkBits = 0x7;           // "?", "!", "N"
// Bits 0 to 17 are the preference boxes. Bit 30 is left out on purpose in this test: the extra box
// only narrows a reduction, so ticked alone it must not enable the accept button.
constexpr std::uint32_t kRunnableBits = 0x3FFFF | (1u << 31);
constexpr int kUndoRefillGapOptions = 57;
constexpr int kRefillHelpContext = 1131;
constexpr int kPreferenceHelpContext = 1133;

constexpr std::array<int, 6> kSignedEdits{801, 802, 803, 804, 807, 811};
constexpr std::array<int, 10> kRefillWheelEdits{800, 801, 802, 803, 804, 805, 806, 807, 811, 812};
constexpr std::array<int, 7> kPreferenceWheelEdits{800, 801, 802, 803, 804, 805, 806};

// The preference boxes: the name shown as help, and whether one shift or a
// school without multiple groups or rooms leaves the box out.
enum class Needs { kNothing, kTwoShifts, kMultipleGroup, kMultipleRoom };
// One entry per box, found by position: entry i describes control 600 + i and bit i of the stored
// mask.
struct PreferenceBox {
  int help;
  Needs needs;
};
// The order is part of the stored format. Entry 3, for example, is box 603 and mask bit 3 (value
// 8), and it needs two shifts; moving an entry would give a box another's help and availability.
constexpr std::array<PreferenceBox, kPreferenceBoxes> kPreferenceBoxTable{{
    {5200, Needs::kNothing},       {5201, Needs::kNothing},    {5202, Needs::kNothing},
    {5010, Needs::kTwoShifts},     {5008, Needs::kNothing},    {5009, Needs::kTwoShifts},
    {5207, Needs::kNothing},       {5206, Needs::kNothing},    {5208, Needs::kNothing},
    {5210, Needs::kTwoShifts},     {5209, Needs::kTwoShifts},  {5211, Needs::kTwoShifts},
    {5015, Needs::kNothing},       {5005, Needs::kNothing},    {5055, Needs::kMultipleGroup},
    {5062, Needs::kMultipleRoom},  {5003, Needs::kTwoShifts},  {5004, Needs::kTwoShifts},
}};

// The dialog open now: which area it edits and the save choice so far.
struct GapOptionsState {
  int areaOffset = files::kRefillGapAreaOffset;
  std::span<const files::RunField> fields;
  // Counts from 1 in the order of the save radios, and becomes the dialog's result on accept.
  int saveChoice = kSaveNone;
};
// The dialog procedures receive only a message, so the area and fields they work on are found
// here. One state serves both dialogs, which means only one of them can be open at a time.
GapOptionsState& OpenGapOptions() {
  static GapOptionsState state;
  return state;
}

// Worked out again on each call from the open dialog's offset, so RunGapOptions must have set the
// state before anything reads or writes the area.
std::span<std::uint8_t, files::kRunAreaSize> Area() { return files::RunArea(OpenGapOptions().areaOffset); }
auto AreaGapRecord() { return files::AreaGapLimitRecord(Area()); }

// For the spin and wheel handlers, which must also step the edits of the gap limit. The dialog's
// own fields are searched first and so win if a control is in both tables. StoreField looks in the
// own fields only, because the gap limit has its own store routine.
const files::RunField* AreaFieldOf(int control) {
  if (const files::RunField* f = files::FieldOfControl(OpenGapOptions().fields, control)) return f;
  return files::FieldOfControl(files::GapLimitFields(), control);
}

// Help lines shared by both dialogs.
int CommonHelp(int control) {
  switch (control) {
    case kAccept: return 1984;
    case kCancel: return 1985;
    case kGapLimitIgnoreLoneBox: return 14033;
    case kGapLimitPossibleBox: return 14031;
    case kGapLimitUnselectedBox:
    case kGapLimitNumberEdit:
    case kGapLimitMaximumEdit: return 14032;
    case kSaveAs: return 14043;
    case kGapLimitRespectList: return 14034;
    case services::kHelpCommand: return 749;
    default: break;
  }
  // A control without a line above takes the help of its field; 0 when it has no field either.
  const files::RunField* f = files::FieldOfControl(OpenGapOptions().fields, control);
  return f != nullptr ? f->help : 0;
}

// The dialog's own ranges are tested before the common lines, so they take precedence for a
// control number that both could answer.
int RefillHelp(int control) {
  if (control >= kFirstSaveRadio && control < kFirstSaveRadio + 3) return 14053;
  if (control >= kFirstLowerBox && control < kFirstLowerBox + kLowerBoxes) return 14054;
  if (control == kSwitchList) return 14049;
  return CommonHelp(control);
}

int PreferenceHelp(int control) {
  if (control >= kFirstPreferenceBox && control < kFirstPreferenceBox + kPreferenceBoxes) {
    return kPreferenceBoxTable[static_cast<std::size_t>(control - kFirstPreferenceBox)].help;
  }
  if (control == kOnlyCentralBox) return 14063;
  if (control == kFirstSaveRadio || control == kFirstSaveRadio + 1) return 14062;
  return CommonHelp(control);
}

void LoadFields(WindowHandle d) {
  for (const files::RunField& f : OpenGapOptions().fields) ShowFieldValue(d, f, files::ReadRunField(Area(), f));
}

// Does nothing for a control outside the dialog's own fields. It can therefore be called for any
// edit that loses the focus, including those of the gap limit, which are stored on accept or
// before saving.
void StoreField(WindowHandle d, int control) {
  if (const files::RunField* f = files::FieldOfControl(OpenGapOptions().fields, control)) {
    files::WriteRunField(Area(), *f, TakeFieldValue(d, *f));
  }
}

// Needed on accept because the Enter key can press the button while an edit still has the focus;
// that edit has sent no focus loss, and its last number would be missed.
void StoreAllFields(WindowHandle d) {
  for (const files::RunField& f : OpenGapOptions().fields) StoreField(d, f.control);
}

// What both dialogs do on opening: the summary, the edits, the filters.
void OpenCommon(WindowHandle d, int helpContext) {
  OptionDialogs().spinRepeat = 0;
  services::ShellState().helpContextId = helpContext;
  services::CentreDialog(d);
  ShowSelectionSummaryWithCells(d);
  UseSummaryFont(d, true);
  LoadFields(d);
  FilterSignedEdits(d, kSignedEdits);
  LoadTeacherGapLimitControls(d, AreaGapRecord());
}

// The gap limit controls are otherwise stored only on accept, so they are put into the area before
// the file dialog opens.
void SaveTimetableAs(WindowHandle d) {
  StoreTeacherGapLimitControls(d, AreaGapRecord());
  files::ChooseDataFile(d, kTimetableFile, kSaveFileAs);
}

// The commands both dialogs handle alike; true when handled.
bool CommonCommand(WindowHandle d, const Message& m) {
  // Tested before the command number, so that a focus loss is never taken for a click. It counts
  // as handled even when the control has no field, and the dialog's own handler does not see it.
  if (m.notifyCode == platform::notify::kEditKillFocus) {
    StoreField(d, m.commandId);
    return true;
  }
  switch (m.commandId) {
    case kGapLimitPossibleBox:
    case kGapLimitUnselectedBox: ExcludeGapLimitBoxes(d, m.commandId); return true;
    case kSaveAs: SaveTimetableAs(d); return true;
    // Writes nothing back: numbers stored on a focus loss and boxes already toggled stay in the
    // area.
    case kCancel: platform::EndDialog(d, kSaveCancelled); return true;
    case services::kHelpCommand: services::ShowContextHelp(d); return true;
    default: return false;
  }
}

// ---- PideIndefQui ----

void ShowLowerBoxes(WindowHandle d) {
  const int bits = Area()[kLowerBitsByte];
  for (int i = 0; i < kLowerBoxes; ++i) services::SetItemChecked(d, kFirstLowerBox + i, (bits >> i) & 1);
}

// A box of "Intentar bajar" toggled; the three are never all clear: the one
// after the box just cleared is ticked instead.
void ToggleLowerBox(WindowHandle d, int box) {
  const int bit = 1 << (box - kFirstLowerBox);
  // The toggle works on the stored byte, not on the box's state, and the boxes are then redrawn
  // from it. Bits above the three boxes are kept.
  int bits = Area()[kLowerBitsByte] ^ bit;
  // With only box 600 ticked, clicking it leaves 0 and bit 1 becomes 2, so box 601 is ticked.
  // Clearing box 602 (bit 4) wraps round to 1, box 600.
  if ((bits & 0x7) == 0) bits |= bit == 4 ? 1 : bit << 1;
  Area()[kLowerBitsByte] = static_cast<std::uint8_t>(bits);
  ShowLowerBoxes(d);
}

void OnRefillCreate(WindowHandle d) {
  OpenCommon(d, kRefillHelpContext);
  // The area keeps the choice counted from 0, while the dialog's result counts from 1. The upper
  // limit keeps an out-of-range byte from addressing a control beyond the radios; a stored 1
  // checks radio 701 and gives the choice 2.
  const int stored = std::min<int>(Area()[kSaveChoiceByte], kSaveAll - 1);
  OpenGapOptions().saveChoice = stored + 1;
  platform::CheckRadioItem(d, kFirstSaveRadio, kFirstSaveRadio + 2, kFirstSaveRadio + stored);
  // Sets up the rule that ToggleLowerBox keeps: at least one box is ticked. An area with none gets
  // the third box.
  if ((Area()[kLowerBitsByte] & 0x7) == 0) Area()[kLowerBitsByte] = 4;
  ShowLowerBoxes(d);
  const WindowHandle list = platform::DialogItem(d, kSwitchList);
  // The stored byte is the index in this list: 0 for this first entry, 1 to 3 for the minimums.
  // The entries must therefore be added in this order.
  platform::ComboAddItem(list, services::LoadResString(kStrFirstSwitchEntry));
  for (int i = 0; i < 3; ++i) platform::ComboAddItem(list, services::LoadResString(kStrFirstMinimum + i));
  platform::SetComboCurrent(list, Area()[kSwitchByte]);
}

void OnRefillAccept(WindowHandle d) {
  StoreAllFields(d);
  const int chosen = platform::ComboCurrent(platform::DialogItem(d, kSwitchList));
  // The index is negative when the list has no current entry; the stored byte is then kept.
  if (chosen >= 0) Area()[kSwitchByte] = static_cast<std::uint8_t>(chosen);
  StoreTeacherGapLimitControls(d, AreaGapRecord());
  // Taken after the fields, the switch and the gap limit are stored, so that it meets the area
  // with all accepted options in it.
  model::TakeUndoSnapshot(kUndoRefillGapOptions, 0);
  platform::EndDialog(d, OpenGapOptions().saveChoice);
}

void OnRefillCommand(WindowHandle d, const Message& m) {
  if (CommonCommand(d, m)) return;
  const int id = m.commandId;
  if (id >= kFirstSaveRadio && id < kFirstSaveRadio + 3) {
    platform::CheckRadioItem(d, kFirstSaveRadio, kFirstSaveRadio + 2, id);
    // Radio 700 gives 1 and radio 702 gives 3. The choice stays in the dialog state and leaves
    // only as the result.
    OpenGapOptions().saveChoice = id - kFirstSaveRadio + 1;
  } else if (id >= kFirstLowerBox && id < kFirstLowerBox + kLowerBoxes) {
    ToggleLowerBox(d, id);
  } else if (id == kAccept) {
    OnRefillAccept(d);
  }
}

std::intptr_t PideIndefQuiDlgProc(const Message& m) {
  if (FollowFocusWithHelpLine(m.window, m, RefillHelp)) return 1;
  switch (m.id) {
    case Msg::Create: OnRefillCreate(m.window); return 1;
    case Msg::Command: OnRefillCommand(m.window, m); return 1;
    case Msg::VScroll: return RouteSpinScroll(m.window, m, AreaFieldOf) ? 1 : 0;
    case Msg::MouseWheel: ApplyWheelStep(m.window, m, kRefillWheelEdits, AreaFieldOf); return 1;
    default: return 0;
  }
}

// ---- PideIndefPre ----

// The 32-bit mask of the preference kinds to reduce.
constexpr files::RunField kMaskField{0, files::kPreferenceMaskOffset, files::FieldWidth::kInt32, INT32_MIN, INT32_MAX, 0};
// The field is read as a signed number; as an unsigned one its top bit can be tested and shifted
// like the others. SetMask converts back, and the field's limits span the whole 32-bit range, so
// no mask is cut.
std::uint32_t Mask() { return static_cast<std::uint32_t>(files::ReadRunField(Area(), kMaskField)); }
void SetMask(std::uint32_t mask) { files::WriteRunField(Area(), kMaskField, static_cast<std::int32_t>(mask)); }

bool BoxAvailable(const PreferenceBox& box) {
  switch (box.needs) {
    case Needs::kNothing: return true;
    case Needs::kTwoShifts: return model::DayTables().afternoonPeriodCount > 0;
    case Needs::kMultipleGroup:
      // Number 0 is skipped here and in the room loop. One multiple group, or one room with a
      // maximum of classes, is enough to offer the box.
      for (int g = 1; g < model::ElementCountOfKind(model::kGroups); ++g) {
        if (model::IsMultipleGroup(g) != 0) return true;
      }
      return false;
    case Needs::kMultipleRoom:
      for (int r = 1; r < model::ElementCountOfKind(model::kRooms); ++r) {
        if (model::GetRoomMaxClasses(r) != 0) return true;
      }
      return false;
  }
  return true;
}

// The mask 0x8 enables accept but not the extra box, which needs one of the first three bits; the
// extra box's bit alone enables neither.
void EnableByMask(WindowHandle d, std::uint32_t mask) {
  platform::EnableItem(d, kAccept, (mask & kRunnableBits) != 0);
  platform::EnableItem(d, kOnlyCentralBox, (mask & kMarkBits) != 0);
}

// Starts from zero instead of changing one bit, so the mask mirrors the boxes exactly. A stored
// bit whose box is unavailable, and therefore not ticked, drops out here.
void RebuildMask(WindowHandle d) {
  std::uint32_t mask = 0;
  for (int i = 0; i < kPreferenceBoxes; ++i) mask |= services::IsItemChecked(d, kFirstPreferenceBox + i) ? 1u << i : 0;
  if (services::IsItemChecked(d, kOnlyCentralBox)) mask |= kOnlyCentralBit;
  SetMask(mask);
  EnableByMask(d, mask);
}

void OnPreferenceCreate(WindowHandle d) {
  OpenCommon(d, kPreferenceHelpContext);
  // Only two radios here, hence the lower limit than in the refill dialog.
  const int stored = std::min<int>(Area()[kSaveChoiceByte], kSaveMinima - 1);
  OpenGapOptions().saveChoice = stored + 1;
  platform::CheckRadioItem(d, kFirstSaveRadio, kFirstSaveRadio + 1, kFirstSaveRadio + stored);
  const std::uint32_t mask = Mask();
  for (int i = 0; i < kPreferenceBoxes; ++i) {
    const bool available = BoxAvailable(kPreferenceBoxTable[static_cast<std::size_t>(i)]);
    // An unavailable box is shown clear and disabled even when its bit is stored, so the user
    // cannot turn it on.
    services::SetItemChecked(d, kFirstPreferenceBox + i, available && ((mask >> i) & 1) != 0);
    platform::EnableItem(d, kFirstPreferenceBox + i, available);
  }
  services::SetItemChecked(d, kOnlyCentralBox, (mask & kOnlyCentralBit) != 0);
  EnableByMask(d, mask);
  platform::EnableItem(d, kRemovalPermissions, true);
}

// "Ver/Cambiar Quitar preferencias...": the removal permissions of the
// initial conditions; the editing context comes back as it was.
void OpenRemovalPermissions(WindowHandle d) {
  services::ShellStateData& shell = services::ShellState();
  const int context = shell.editingContext;
  RunRemovalMaximaDialog(d);
  shell.editingContext = context;
}

void OnPreferenceCommand(WindowHandle d, const Message& m) {
  if (CommonCommand(d, m)) return;
  const int id = m.commandId;
  if ((id >= kFirstPreferenceBox && id < kFirstPreferenceBox + kPreferenceBoxes) || id == kOnlyCentralBox) {
    RebuildMask(d);
  } else if (id == kFirstSaveRadio || id == kFirstSaveRadio + 1) {
    platform::CheckRadioItem(d, kFirstSaveRadio, kFirstSaveRadio + 1, id);
    OpenGapOptions().saveChoice = id - kFirstSaveRadio + 1;
  } else if (id == kRemovalPermissions) {
    OpenRemovalPermissions(d);
  } else if (id == kAccept) {
    // Repeated on accept for the case that no box was clicked: the stored mask then still has to
    // be brought in line with what the boxes show.
    RebuildMask(d);
    StoreAllFields(d);
    StoreTeacherGapLimitControls(d, AreaGapRecord());
    platform::EndDialog(d, OpenGapOptions().saveChoice);
  }
}

std::intptr_t PideIndefPreDlgProc(const Message& m) {
  if (FollowFocusWithHelpLine(m.window, m, PreferenceHelp)) return 1;
  switch (m.id) {
    case Msg::Create: OnPreferenceCreate(m.window); return 1;
    case Msg::Command: OnPreferenceCommand(m.window, m); return 1;
    case Msg::VScroll: return RouteSpinScroll(m.window, m, AreaFieldOf) ? 1 : 0;
    case Msg::MouseWheel: ApplyWheelStep(m.window, m, kPreferenceWheelEdits, AreaFieldOf); return 1;
    default: return 0;
  }
}

int RunGapOptions(const char* name, int areaOffset, std::span<const files::RunField> fields, platform::DialogProcedure proc) {
  // Must come before the dialog runs, since its create message already reads the area and fields.
  // Replacing the whole state also drops the save choice of the previous dialog.
  OpenGapOptions() = GapOptionsState{areaOffset, fields, kSaveNone};
  const int result = services::RunDialogInModalLevel(name, services::ShellState().mainWindow, proc);
  // A negative result, such as a dialog that could not be opened, is reported to the caller as a
  // cancel.
  return result < 0 ? kSaveCancelled : result;
}

}  // namespace

int RunPideIndefQui() {
  return RunGapOptions("PideIndefQui", files::kRefillGapAreaOffset, files::RefillGapFields(), PideIndefQuiDlgProc);
}

int RunPideIndefPre() {
  return RunGapOptions("PideIndefPre", files::kPreferenceAreaOffset, files::PreferenceFields(), PideIndefPreDlgProc);
}

}  // namespace setup
