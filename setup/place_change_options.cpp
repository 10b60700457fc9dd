// The options of "Poner/Cambiar": the simple dialog with the four default and
// four custom parameter sets of the settings file, the advanced dialog with
// every field of the run parameter set, and the two small dialogs that store
// and recover a set.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "files/files.h"
#include "files/run_parameter_fields.h"
#include "files/settings_file.h"
#include "model/lists/placing_selection.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "model/records/model_header.h"
#include "model/records/selection_state.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/window.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "setup/dialog_basics.h"
#include "setup/option_dialog_mechanics.h"
#include "setup/placing_history.h"
#include "setup/placing_summary.h"
#include "setup/selection_to_place.h"
#include "setup/setup.h"

namespace setup {
namespace {

using files::RunByte;
using platform::Message;
using platform::Msg;
using platform::WindowHandle;

// Lets the user choose the parameters of a placing run, in a short dialog of stored sets or a long
// one of single fields, both working directly on the shared run parameter set.
// RunPonerCambiarOptions starts with the short dialog where it applies, and a result of 0 from it
// leads on to the long one. A positive result means the run was accepted, 0 from the long dialog
// means it closed without a run, and a negative one means cancelled. Because fields reach the
// shared set while the long dialog is open, RunPideIndefPon copies the state first so that
// cancelling can put it back.
constexpr int kClearPlacingSelection = 97;
constexpr int kClearCells = 98;
constexpr int kGoToGroups = 197;
constexpr int kGoToDaysHours = 199;
// The same id as kAdvanced, in another dialog: here it keeps the values and closes, while in the
// simple dialog 110 leads on to the advanced one.
constexpr int kApply = 110;
constexpr int kAdvanced = 110;
constexpr int kRecoverValues = 995;
constexpr int kStoreValues = 996;
constexpr int kAdvancedAlwaysBox = 1100;
constexpr int kFirstDefault = 100;
constexpr int kFirstCustom = 200;
constexpr int kClearBox = 709;
constexpr int kStoredSets = 4;
// Found in the StopOnDifficult byte of a stored custom set, it marks the whole set as empty, so
// EnableCustomSets leaves its button disabled.
constexpr int kEmptySet = 255;
constexpr int kRespectAlways = 3;
constexpr int kUnlimitedAttempts = 255;
constexpr int kAdvancedAlwaysByte = 74;  // ProgramPreferences: bit 0 "Entrar siempre en avanzadas"
constexpr int kLabelOffset = 400;         // the label of edit n is n + 400
constexpr int kPlacedUnitsLabel = 1301;   // "unidades puestas"
constexpr int kGroupsCommand = 5226;      // "Selección a poner > Grupos"
constexpr int kDaysHoursCommand = 21610;  // "Selección a poner > Días y horas"
constexpr int kPlaceChangeCommand = 1128;
constexpr int kLastClassesField = 849;
constexpr int kDaysHoursCriterion = 18;   // "SegIncDes: "
constexpr int kSimpleHelpContext = 31153;
constexpr int kUndoPlaceChange = 56;
constexpr int kAdvancedHelpContext = 31051;

constexpr std::array<int, 6> kPlaceChangeSignedEdits{801, 802, 803, 804, 807, 811};
constexpr std::array<int, 20> kWheelEdits{800, 801, 802, 803, 804, 805, 806, 807, 809, 810, 811,
                                          812, 820, 821, 822, 824, 825, 827, 828, 829};
// Disabled while day-hour cells are marked or no unit is ever difficult.
constexpr std::array<int, 7> kTriesEdits{801, 802, 803, 804, 805, 806, 807};
// Disabled while day-hour cells are marked.
constexpr std::array<int, 3> kCellBoxes{703, 704, 708};
// Edits, unlike kCellBoxes, so they are switched through EnableField together with their spin bar
// and label.
constexpr std::array<int, 2> kCellEdits{824, 825};
// Disabled while no unit is ever difficult.
constexpr std::array<int, 12> kDifficultEdits{800, 809, 810, 813, 820, 821, 822, 823, 827, 828, 849, 807};
// Switched both on and off by ApplyEnablingRules, while the edits above are only switched off
// there. 732 also has a rule of its own, applied afterwards.
constexpr std::array<int, 5> kDifficultButtons{700, 728, 729, 731, 732};
// The buttons after whose click "Reconstruir" is enabled again.
constexpr std::array<int, 10> kRebuildRuleButtons{700, 702, 705, 706, 707, 708, 709, 713, 728, 729};

// The check boxes of the set: the byte and the bit they set (0: the whole
// byte is 0 or 1).
struct CheckField {
  int id;
  int offset;
  // A mask, not a bit number: 0x04 stands for the third bit of the byte.
  int bit;
};
// Several boxes share bytes 78 and 80, so a change to one has to keep the bits of its neighbours.
// 728 has no entry, because it is shown as the opposite of 729.
constexpr std::array<CheckField, 18> kChecks{{
    {700, 64, 0},     {702, 66, 0},     {703, 67, 0},     {704, 68, 0},     {705, 69, 0},     {706, 70, 0},
    {707, 71, 0},     {708, 72, 0},     {709, 73, 0},     {713, 77, 0},     {729, 78, 0x01},  {731, 78, 0x02},
    {732, 78, 0x04},  {716, 80, 0x01},  {717, 80, 0x02},  {718, 80, 0x04},  {719, 80, 0x08},  {720, 80, 0x10},
}};
constexpr int kProfessorRadio = 728;
constexpr int kTotalsRadio = 729;
constexpr int kRebuildBox = 732;
constexpr int kUnfixBox = 708;
constexpr int kIndefiniteBox = 703;
constexpr int kWithRefillBox = 704;

// The options were accepted: the undo step of the run to come, taken before
// "Borrar horas NO fijas" clears anything, so that undoing brings those
// placements back too.
void AcceptOptions() {
  model::TakeUndoSnapshot(kUndoPlaceChange, 0);
  // Reads the byte in the set, not the box, so the box must have been stored before this call. The
  // simple dialog does that in KeepClearBox, the advanced one at the click on the box.
  if (files::RunInt8(RunByte::ClearNonFixed) != 0) ClearNonFixedPlacements(kClearWithoutAsking);
}

std::int64_t CustomSetOffset(int k) { return files::kCustomRunParametersOffset + files::kRunParameterSetSize * k; }
std::int64_t DefaultSetOffset(int k) { return files::kDefaultRunParametersOffset + files::kRunParameterSetSize * k; }

// A view of the shared set, not a copy: a write through it changes the run's parameters at once.
auto Set() { return files::RunParameterSet(); }
auto GapRecord() { return files::SetGapLimitRecord(Set()); }

bool CellsMarked() { return CountMarkedClassCells() > 0; }
// Attempts of 255 mean no limit, so a unit can be tried again and again without being declared
// difficult.
bool NoUnitEverDifficult() { return model::Condition(model::kWordDifficultUnitAttempts) == kUnlimitedAttempts; }

// A stored set read over the run parameter set and brought into its ranges;
// false (nothing changed) when the read failed.
bool ReadStoredSet(std::int64_t offset) {
  std::array<std::uint8_t, files::kRunParameterSetBytes> set{};
  if (!files::ReadSettings(offset, set)) return false;
  // The bytes come from a file, so they are brought into range while still in the local buffer,
  // before the shared set sees them.
  files::ClampRunParameterSet(set);
  std::copy(set.begin(), set.end(), Set().begin());
  return true;
}

// Enables the "Personalizado" buttons of the custom sets that hold values;
// the scan stops at the first failed read.
void EnableCustomSets(WindowHandle d) {
  for (int k = 0; k < kStoredSets; ++k) {
    std::array<std::uint8_t, files::kRunParameterSetBytes> set{};
    // If set 1 cannot be read, button 200 has been dealt with and buttons 201 to 203 keep the
    // state they had.
    if (!files::ReadSettings(CustomSetOffset(k), set)) break;
    platform::EnableItem(d, kFirstCustom + k, set[static_cast<int>(RunByte::StopOnDifficult)] != kEmptySet);
  }
}

// ---- PideIndefPonSimple ----

void OnSimpleCreate(WindowHandle d) {
  services::ShellState().helpContextId = kSimpleHelpContext;
  services::CentreDialog(d);
  ShowSelectionSummary(d);
  EnableCustomSets(d);
  // AcceptOptions clears placements when this byte is set, so a value left from an earlier run
  // must not carry over into this one.
  files::SetRunByte(Set(), RunByte::ClearNonFixed, 0);
  platform::FocusItem(d, kAdvanced);
}

// Must run after ReadStoredSet, which overwrites the whole set including this byte. The box on
// screen thus wins over whatever the stored set holds.
void KeepClearBox(WindowHandle d) { files::SetRunByte(Set(), RunByte::ClearNonFixed, services::IsItemChecked(d, kClearBox) ? 1 : 0); }

void OnSimpleCommand(WindowHandle d, int id) {
  if (id >= kFirstDefault && id < kFirstDefault + kStoredSets) {
    const int k = id - kFirstDefault;
    // A failed read leaves both the set and the dialog as they are, so the user can pick another
    // button.
    if (!ReadStoredSet(DefaultSetOffset(k))) return;
    // The respect level is a model condition and does not come with the set. Button 100 gives k =
    // 0 and level 0; button 102 gives k = 2 and level 3.
    model::SetCondition(model::kWordTeacherGapLimitsRespect, k == 0 ? 0 : kRespectAlways);
    KeepClearBox(d);
    platform::EndDialog(d, 1);
  } else if (id >= kFirstCustom && id < kFirstCustom + kStoredSets) {
    if (!ReadStoredSet(CustomSetOffset(id - kFirstCustom))) return;
    // A custom set raises the respect level only if it has one of these two gap limit boxes on;
    // otherwise the condition keeps its present value.
    if ((files::GapLimitFlags(GapRecord()) & (files::kGapLimitUnselectedBit | files::kGapLimitPossibleBit)) != 0) {
      model::SetCondition(model::kWordTeacherGapLimitsRespect, kRespectAlways);
    }
    KeepClearBox(d);
    platform::EndDialog(d, 1);
  } else if (id == kClearPlacingSelection) {
    SaveAndClearPlacingSelection();
    ShowSelectionSummary(d);
  } else if (id == kAdvanced) {
    // The 0 tells RunPonerCambiarOptions to go on to the advanced dialog.
    platform::EndDialog(d, 0);
  } else if (id == kCancel) {
    platform::EndDialog(d, -1);
  } else if (id == services::kHelpCommand) {
    services::ShowContextHelp(d);
  }
}

std::intptr_t PideIndefPonSimpleDlgProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: OnSimpleCreate(m.window); return 0;  // the focus stays on "Opciones avanzadas"
    case Msg::Command: OnSimpleCommand(m.window, m.commandId); return 1;
    default: return 0;
  }
}

// ---- PideGuardarPonerCambiar and PideDefectoPonerCambiar ----

std::intptr_t PideGuardarPonerCambiarDlgProc(const Message& m) {
  if (m.id == Msg::Create) {
    services::CentreDialog(m.window);
    return 1;
  }
  if (m.id != Msg::Command) return 0;
  if (m.commandId >= kFirstDefault && m.commandId < kFirstDefault + kStoredSets) {
    const int k = m.commandId - kFirstDefault;
    // Writes the shared set as it stands, so the caller has to store pending edits first. The
    // result is the set's number, 0 to 3, or -1 if the write failed.
    platform::EndDialog(m.window, files::WriteSettings(CustomSetOffset(k), Set()) ? k : -1);
  } else if (m.commandId == kCancel) {
    platform::EndDialog(m.window, -1);
  }
  return 1;
}

// Ends with 0 for a default set, 1 for a custom one and -1 on cancel, so the caller takes 0 or
// more as "reload the controls". A failed read keeps the dialog open.
std::intptr_t PideDefectoPonerCambiarDlgProc(const Message& m) {
  if (m.id == Msg::Create) {
    services::CentreDialog(m.window);
    EnableCustomSets(m.window);
    return 1;
  }
  if (m.id != Msg::Command) return 0;
  const int id = m.commandId;
  if (id >= kFirstDefault && id < kFirstDefault + kStoredSets) {
    if (ReadStoredSet(DefaultSetOffset(id - kFirstDefault))) platform::EndDialog(m.window, 0);
  } else if (id >= kFirstCustom && id < kFirstCustom + kStoredSets) {
    if (ReadStoredSet(CustomSetOffset(id - kFirstCustom))) platform::EndDialog(m.window, 1);
  } else if (id == kCancel) {
    platform::EndDialog(m.window, -1);
  }
  return 1;
}

// ---- PideIndefPon ----

// The range of "Cargar valores anteriores de últimas clases..." ends at the
// number of units.
const files::RunField* FieldOf(int control) {
  // Static because a pointer to it is returned; the next call for the same control overwrites it.
  // The shared table keeps its own maximum: with 200 there and 120 units, the copy says 120.
  static files::RunField lastClasses{};
  const files::RunField* f = files::FieldOfControl(files::PlaceChangeFields(), control);
  if (f == nullptr || f->control != kLastClassesField) return f;
  lastClasses = *f;
  lastClasses.maximum = std::min(f->maximum, model::UnitCount());
  return &lastClasses;
}

// Buttons and boxes are listed here, while the edits take their help number from their field's
// entry. 0 means that the control has none.
int AdvancedHelp(int control) {
  switch (control) {
    case 700: return 14013;
    case 702: return 14025;
    case 703: case 704: case 705: return 14027;
    case 706: return 14036;
    case 707: return 14028;
    case 708: return 14037;
    case 709: return 14039;
    case 713: return 14029;
    case 728: case 729: case 731: return 14009;
    case 732: return 14011;
    case 716: case 717: case 718: return 14038;
    case 719: return 14021;
    case 720: return 14065;
    case kAccept: return 1984;
    case kCancel: return 1985;
    case kClearPlacingSelection: return 14023;
    case kClearCells: return 14024;
    case kApply: return 14044;
    case kRecoverValues: return 14041;
    case kStoreValues: return 14042;
    case kSaveAs: return 14043;
    case kAdvancedAlwaysBox: return 14040;
    case kGapLimitIgnoreLoneBox: return 14033;
    case kGapLimitPossibleBox: return 14031;
    case kGapLimitUnselectedBox: return 14032;
    case kGapLimitRespectList: return 14034;
    case services::kHelpCommand: return 749;
    default: break;
  }
  const files::RunField* f = files::FieldOfControl(files::PlaceChangeFields(), control);
  return f != nullptr ? f->help : 0;
}

// With byte 78 at 0x05, boxes 729 and 732 are on and 731 is off. For whole-byte fields, a value
// other than 0 counts as on.
bool CheckOn(const CheckField& c) {
  const int byte = Set()[static_cast<std::size_t>(c.offset)];
  return c.bit == 0 ? byte != 0 : (byte & c.bit) != 0;
}

// Changes just the field's own bit in a shared byte: from 0x05, switching 731 on gives 0x07 and
// switching 729 off gives 0x04.
void StoreCheck(const CheckField& c, bool on) {
  std::uint8_t& byte = Set()[static_cast<std::size_t>(c.offset)];
  byte = c.bit == 0 ? (on ? 1 : 0) : static_cast<std::uint8_t>(on ? byte | c.bit : byte & ~c.bit);
}

// Returns nullptr for an id outside the table. OnCheckClicked relies on that to pass over commands
// that belong to no check box.
const CheckField* CheckOf(int id) {
  const auto it = std::find_if(kChecks.begin(), kChecks.end(), [id](const CheckField& c) { return c.id == id; });
  return it != kChecks.end() ? &*it : nullptr;
}

// An edit is used together with its spin bar and label, so the three change state as one; the
// label of 824, for example, is 1224.
void EnableField(WindowHandle d, int edit, bool on) {
  for (int id : {edit, edit + kSpinBarOffset, edit + kLabelOffset}) platform::EnableItem(d, id, on);
}

// Takes the radio from the screen but the unfix rule from its stored byte, so a click must be
// stored before this is called.
void ApplyRebuildRule(WindowHandle d) {
  platform::EnableItem(d, kRebuildBox, !services::IsItemChecked(d, kTotalsRadio) && files::RunInt8(RunByte::UnfixAtGroupEnd) == 0 &&
                                           !NoUnitEverDifficult());
}

void ApplyEnablingRules(WindowHandle d) {
  const bool cells = CellsMarked();
  const bool unlimited = NoUnitEverDifficult();
  for (int id : {kRecoverValues, kStoreValues}) platform::EnableItem(d, id, !cells && !unlimited);
  for (int id : kTriesEdits) EnableField(d, id, !cells && !unlimited);
  for (int id : kCellBoxes) platform::EnableItem(d, id, !cells);
  for (int id : kCellEdits) EnableField(d, id, !cells);
  platform::EnableItem(d, kPlacedUnitsLabel, !cells);
  // Only disables. 807 is also in kTriesEdits, and enabling it here would undo the rule for marked
  // cells applied just above.
  for (int id : kDifficultEdits) {
    if (unlimited) EnableField(d, id, false);
  }
  for (int id : kDifficultButtons) platform::EnableItem(d, id, !unlimited);
  // Has to come last: the loop over kDifficultButtons has just set 732 without regard to the radio
  // or the unfix rule.
  ApplyRebuildRule(d);
}

void LoadAdvancedControls(WindowHandle d) {
  for (const files::RunField& f : files::PlaceChangeFields()) {
    // These two edits belong to the teacher gap limit record and are filled by
    // LoadTeacherGapLimitControls below.
    if (f.control != kGapLimitNumberEdit && f.control != kGapLimitMaximumEdit) ShowFieldValue(d, f, files::ReadRunField(Set(), f));
  }
  for (const CheckField& c : kChecks) services::SetItemChecked(d, c.id, CheckOn(c));
  // Follows the loop because it reads 729, which the loop has just set.
  services::SetItemChecked(d, kProfessorRadio, !services::IsItemChecked(d, kTotalsRadio));
  LoadTeacherGapLimitControls(d, GapRecord());
}

void StoreEdit(WindowHandle d, int control) {
  if (control == kGapLimitNumberEdit || control == kGapLimitMaximumEdit) return;  // kept with the group
  // FieldOf rather than the table entry, so that 849 is held to the number of units. A control
  // without a field is ignored, which matters because lost-focus notices arrive here with whatever
  // id they carry.
  if (const files::RunField* f = FieldOf(control)) files::WriteRunField(Set(), *f, TakeFieldValue(d, *f));
}

// Edits are normally stored when they lose the focus; this pass also catches one still being typed
// in. Disabled edits are skipped, so their stored values stay as they are.
void StoreAllEdits(WindowHandle d) {
  for (const files::RunField& f : files::PlaceChangeFields()) {
    if (platform::DialogItem(d, f.control) != platform::kNoWindow && platform::ItemEnabled(d, f.control)) StoreEdit(d, f.control);
  }
}

void OnAdvancedCreate(WindowHandle d) {
  // This state is shared by the option dialogs, so a count left by an earlier one must not affect
  // the first spin here.
  OptionDialogs().spinRepeat = 0;
  services::ShellState().helpContextId = kAdvancedHelpContext;
  services::CentreDialog(d);
  ShowSelectionSummaryWithCells(d);
  FilterSignedEdits(d, kPlaceChangeSignedEdits);
  LoadAdvancedControls(d);
  services::SetItemChecked(d, kAdvancedAlwaysBox, (services::ShellState().preferences[kAdvancedAlwaysByte] & 1) != 0);
  // Runs after the controls are loaded, because the rule for "Reconstruir" looks at the state of
  // radio 729.
  ApplyEnablingRules(d);
}

// "&Aplicar": the values kept for the next time, no run.
void KeepValues(WindowHandle d) {
  StoreAllEdits(d);
  StoreTeacherGapLimitControls(d, GapRecord());
  std::uint8_t& preference = services::ShellState().preferences[kAdvancedAlwaysByte];
  preference = static_cast<std::uint8_t>(services::IsItemChecked(d, kAdvancedAlwaysBox) ? preference | 1 : preference & ~1);
}

// "Ir a": the values kept, then the selection; from the groups' selection
// the options come back when it ends.
void GoToSelection(WindowHandle d, int command) {
  KeepValues(d);
  SetCommandAfterSelection(kPlaceChangeCommand);
  Message m;
  m.id = Msg::Command;
  m.commandId = command;
  m.commandSource = platform::CommandSource::Menu;
  // Posted rather than sent, so the main window handles the command after this handler has
  // returned and not from inside it.
  platform::PostMsg(services::ShellState().mainWindow, m);
  platform::EndDialog(d, 0);
}

void ClearCellMarks(WindowHandle d) {
  ClearMarkedCells();
  ShowSelectionSummaryWithCells(d);
  // With the marks gone, the fields they had disabled may become available again.
  ApplyEnablingRules(d);
}

void OnCheckClicked(WindowHandle d, int id) {
  if (id == kIndefiniteBox || id == kWithRefillBox) {
    // Each toggles its byte; setting one clears the other.
    const bool on = services::IsItemChecked(d, id);
    StoreCheck(*CheckOf(id), on);
    if (on) StoreCheck(*CheckOf(id == kIndefiniteBox ? kWithRefillBox : kIndefiniteBox), false);
    // Both boxes are redrawn from their bytes, as the click may have cleared the partner. Ticking
    // 703 while 704 is on leaves 703 on and 704 off; unticking 703 leaves both off.
    services::SetItemChecked(d, kIndefiniteBox, files::RunInt8(RunByte::ThenRemoveGaps) != 0);
    services::SetItemChecked(d, kWithRefillBox, files::RunInt8(RunByte::ThenRemoveGapsWithRefill) != 0);
    return;
  }
  if (id == kProfessorRadio) {
    // Having no byte of its own, this radio is stored by clearing the bit of 729.
    StoreCheck(*CheckOf(kTotalsRadio), false);
  } else if (const CheckField* c = CheckOf(id)) {
    StoreCheck(*c, services::IsItemChecked(d, id));
  }
  if (std::find(kRebuildRuleButtons.begin(), kRebuildRuleButtons.end(), id) != kRebuildRuleButtons.end()) ApplyRebuildRule(d);
}

void OnAdvancedCommand(WindowHandle d, const Message& m) {
  const int id = m.commandId;
  // Tested before the id, since this notice carries the id of the edit being left and must not be
  // taken for a click.
  if (m.notifyCode == platform::notify::kEditKillFocus) {
    StoreEdit(d, id);
    return;
  }
  switch (id) {
    case kAccept:
      // Drops the command that GoToSelection may have left, so the options do not come back after
      // a later selection.
      SetCommandAfterSelection(0);
      AcceptOptions();
      KeepValues(d);
      platform::EndDialog(d, 1);
      return;
    case kApply:
      SetCommandAfterSelection(0);
      KeepValues(d);
      platform::EndDialog(d, 0);
      return;
    case kCancel: platform::EndDialog(d, -1); return;
    case kGoToGroups: GoToSelection(d, kGroupsCommand); return;
    case kGoToDaysHours: GoToSelection(d, kDaysHoursCommand); return;
    case kClearPlacingSelection:
      SaveAndClearPlacingSelection();
      ShowSelectionSummaryWithCells(d);
      return;
    case kClearCells: ClearCellMarks(d); return;
    case kRecoverValues:
      // A recovered set replaces the whole shared set, so the controls are filled again from it.
      // The enabling rules follow because radio 729 may have changed.
      if (services::RunDialogInModalLevel("PideDefectoPonerCambiar", d, PideDefectoPonerCambiarDlgProc) >= 0) LoadAdvancedControls(d);
      ApplyEnablingRules(d);
      return;
    case kStoreValues:
      // The set is written whole to the settings file, so a value still being typed has to be in
      // it first.
      StoreAllEdits(d);
      services::RunDialogInModalLevel("PideGuardarPonerCambiar", d, PideGuardarPonerCambiarDlgProc);
      return;
    case kSaveAs:
      // The gap limit controls are not stored as they change, so they are brought into the record
      // before the save begins.
      StoreTeacherGapLimitControls(d, GapRecord());
      files::ChooseDataFile(d, kTimetableFile, kSaveFileAs);
      return;
    case kGapLimitPossibleBox:
    case kGapLimitUnselectedBox: ExcludeGapLimitBoxes(d, id); return;
    case services::kHelpCommand: services::ShowContextHelp(d); return;
    default: OnCheckClicked(d, id); return;
  }
}

std::intptr_t PideIndefPonDlgProc(const Message& m) {
  // Gets the first look at each message; one it handles goes no further.
  if (FollowFocusWithHelpLine(m.window, m, AdvancedHelp)) return 1;
  switch (m.id) {
    case Msg::Create: OnAdvancedCreate(m.window); return 1;
    case Msg::Command: OnAdvancedCommand(m.window, m); return 1;
    // FieldOf is passed so that spinning, like typing, stops at the number of units for control
    // 849.
    case Msg::VScroll: return RouteSpinScroll(m.window, m, FieldOf) ? 1 : 0;
    case Msg::MouseWheel: ApplyWheelStep(m.window, m, kWheelEdits, FieldOf); return 1;
    default: return 0;
  }
}

// Exactly one element selected, or only the day-hour criterion: the run
// places that alone, so the three "No considerar" boxes come up ticked.
bool SelectionOfOne() {
  std::string line;
  const int count = FormatPlacingSelectionSummary(line, false);
  if (count == 1) return true;
  const auto criteria = model::PlacingCriteriaState();
  // The day-hour criterion alone is accepted at a count of 2. It is recognised by the criteria
  // codes: the first slot holds 18, the second the end mark, and no element is selected.
  return count == 2 && !model::AnyElementInPlacingSelection() &&
         criteria[model::kCriterionCodesOffset] == kDaysHoursCriterion &&
         criteria[model::kCriterionCodesOffset + 1] == model::kNoCriterion;
}

// What "Cancelar" may give back: the block, the unit criteria and the marks.
struct AdvancedCopies {
  model::PlacingSelectionCopy elements;
  std::array<std::uint8_t, files::kRunParameterBlockSize> block{};
  std::array<std::uint8_t, 52> criteria{};
  std::array<std::uint8_t, kMarkBytes> marks{};
  int markedCells = 0;

  void Take() {
    elements = model::SavePlacingSelectionCopy();
    std::copy_n(files::RunParameterBlock().begin(), block.size(), block.begin());
    std::copy_n(model::PlacingCriteriaState().begin(), criteria.size(), criteria.begin());
    std::copy_n(model::Model().header.begin() + model::kCellChoiceMarksOffset, marks.size(), marks.begin());
    markedCells = CountMarkedClassCells();
  }
  // Compares the live state with the copies, so a change the user has already taken back by hand
  // raises no question.
  bool Differ() const {
    return markedCells != CountMarkedClassCells() || model::PlacingSelectionDiffers(elements) ||
           !std::equal(block.begin(), block.end(), files::RunParameterBlock().begin()) ||
           !std::equal(criteria.begin(), criteria.end(), model::PlacingCriteriaState().begin()) ||
           !std::equal(marks.begin(), marks.end(), model::Model().header.begin() + model::kCellChoiceMarksOffset);
  }
  void Restore() const {
    model::RestorePlacingSelectionCopy(elements);
    std::copy(block.begin(), block.end(), files::RunParameterBlock().begin());
    std::copy(criteria.begin(), criteria.end(), model::PlacingCriteriaState().begin());
    std::copy(marks.begin(), marks.end(), model::Model().header.begin() + model::kCellChoiceMarksOffset);
  }
};

}  // namespace

int RunPideIndefPon() {
  std::uint8_t& ignored = Set()[static_cast<int>(RunByte::NotConsidered)];
  const int firstThree = files::kIgnoreFirstToPlace | files::kIgnoreDifficult | files::kIgnoreGroupOrder;
  // The flags are treated unevenly: a selection of one sets the three bits, any other clears two
  // and leaves kIgnoreDifficult as the user last had it.
  ignored = static_cast<std::uint8_t>(SelectionOfOne() ? ignored | firstThree
                                                       : ignored & ~(files::kIgnoreFirstToPlace | files::kIgnoreGroupOrder));
  files::SetRunByte(Set(), RunByte::ClearNonFixed, 0);
  // The two bytes exclude each other, as in OnCheckClicked; if both were stored as on, the one
  // without refill wins.
  if (files::RunInt8(RunByte::ThenRemoveGaps) != 0) files::SetRunByte(Set(), RunByte::ThenRemoveGapsWithRefill, 0);
  if (NoUnitEverDifficult()) {
    files::SetRunInt(Set(), files::RunInt::MoveTimetableSeconds, 0);
    files::SetRunByte(Set(), RunByte::StopOnDifficult, 0);
    files::SetRunInt(Set(), files::RunInt::RestartUnits, 0);
  }
  AdvancedCopies copies;
  // Taken after the adjustments above, so these neither count as changes by the user nor are
  // reversed by cancelling.
  copies.Take();
  const int result = services::RunDialogInModalLevel("PideIndefPon", services::ShellState().mainWindow, PideIndefPonDlgProc);
  // Asks only when cancelling would lose something. The second button is the default, and an
  // answer other than yes keeps the changes although the result stays negative.
  if (result < 0 && copies.Differ() &&
      services::AskYesNoById(kStrAbandonChanges, services::kStyleExclamation | services::kStyleSecondDefault) ==
          platform::kAnswerYes) {
    copies.Restore();
  }
  return result;
}

int RunPonerCambiarOptions() {
  const bool advancedAlways = (services::ShellState().preferences[kAdvancedAlwaysByte] & 1) != 0;
  // The simple dialog is left out when cells are marked, when attempts are unlimited or when the
  // preference asks for the advanced one.
  if (!CellsMarked() && !NoUnitEverDifficult() && !advancedAlways) {
    const int result = services::RunDialogInModalLevel("PideIndefPonSimple", services::ShellState().mainWindow, PideIndefPonSimpleDlgProc);
    if (result > 0) {
      // The simple dialog merely closes, so acceptance is completed here; the advanced dialog
      // calls AcceptOptions itself.
      AcceptOptions();
      ApplyStoredTeacherGapLimits(GapRecord());
      return result;
    }
    if (result < 0) return -1;
  }
  return RunPideIndefPon();
}

}  // namespace setup
