// PideArchivoIndef, the options of "Quitar huecos/Indefinido": how gaps are
// counted, which result files are written, the times of the switch to the
// gap removal with refill and the teacher gap limits.
#include <array>
#include <cstdint>

#include "files/files.h"
#include "files/run_parameter_fields.h"
#include "generator/generator.h"
#include "model/model.h"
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

namespace setup {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

// The three file buttons must keep consecutive ids, since OnFileModeChosen computes the dialog's
// result from the distance to this one.
constexpr int kNone = 100;    // "&Ninguno"; 101 "&hor_min?.tod", 102 "&Todos"
constexpr int kMinima = 101;
constexpr int kIndefiniteAll = 102;
constexpr int kMinutesBox = 106;
constexpr int kComplementaryBox = 706;
constexpr int kEnterMovingBox = 710;
constexpr int kIgnoreType16Box = 716;
constexpr int kIgnoreDifficultBox = 717;
constexpr int kUndoGapOptions = 58;
constexpr int kStrMinimaButton = 644;
constexpr int kIndefiniteHelpContext = 31013;
constexpr std::array<int, 1> kIndefiniteSignedEdits{kGapLimitNumberEdit};
constexpr std::array<int, 4> kIndefiniteWheelEdits{800, 807, kGapLimitNumberEdit, kGapLimitMaximumEdit};

auto RunBlock() { return files::RunParameterBlock(); }
auto IndefiniteGapRecord() { return files::AreaGapLimitRecord(files::RunArea(files::kIndefiniteAreaOffset)); }

// Searches the fields of this dialog first and the teacher gap limits second, so an id present in
// both tables resolves to the first. Null when neither table knows the control.
const files::RunField* IndefiniteFieldOf(int control) {
  if (const files::RunField* f = files::FieldOfControl(files::IndefiniteGapFields(), control)) return f;
  return files::FieldOfControl(files::GapLimitFields(), control);
}

// Controls without a run field need a case here. The others fall through to the help number stored
// in their field, and 0 stands for a control that has neither.
int Help(int control) {
  switch (control) {
    case kCancel: return 1985;
    case kNone: case kMinima: case kIndefiniteAll: return 14053;
    case kMinutesBox: return 14045;
    case kComplementaryBox: return 14036;
    case kEnterMovingBox: return 14046;
    case kIgnoreType16Box: case kIgnoreDifficultBox: return 14038;
    case kSwitchList: return 14049;
    case kSaveAs: return 14043;
    case kGapLimitIgnoreLoneBox: return 14033;
    case kGapLimitPossibleBox: return 14031;
    case kGapLimitUnselectedBox: return 14032;
    case kGapLimitRespectList: return 14034;
    case services::kHelpCommand: return 749;
    default: break;
  }
  const files::RunField* f = IndefiniteFieldOf(control);
  return f != nullptr ? f->help : 0;
}

// Changes only the given bit and keeps its neighbours: with byte 5 and bit 4, switching off gives
// 1 and switching on again gives 5. The cast is needed because the operators work on int.
void SetBit(std::uint8_t& byte, int bit, bool on) { byte = static_cast<std::uint8_t>(on ? byte | bit : byte & ~bit); }

// Looks only in this dialog's own table, so the edits of the teacher gap limits, and ids that are
// no edit at all, pass through without effect. StoreTeacherGapLimitControls takes care of the
// limits.
void StoreIndefiniteEdit(WindowHandle d, int control) {
  if (const files::RunField* f = files::FieldOfControl(files::IndefiniteGapFields(), control)) {
    files::WriteRunField(RunBlock(), *f, TakeFieldValue(d, *f));
  }
}

void OnCreateIndefinite(WindowHandle d) {
  OptionDialogs().spinRepeat = 0;
  services::ShellState().helpContextId = kIndefiniteHelpContext;
  services::CentreDialog(d);
  // The summary is written first because its result decides which font it gets.
  UseSummaryFont(d, ShowSelectionSummary(d) != 0);
  platform::SetItemText(d, kMinima, services::LoadResString(kStrMinimaButton));
  services::SetItemChecked(d, kMinutesBox, generator::Run().gapsInMinutes);
  services::SetItemChecked(d, kEnterMovingBox, RunBlock()[files::kEnterMovingByte] != 0);
  services::SetItemChecked(d, kComplementaryBox, files::RunInt8(files::RunByte::PlaceComplementarySimple) != 0);
  // Two check boxes share this one byte, a bit for each, so it is read once and tested twice.
  const int ignored = files::RunInt8(files::RunByte::NotConsidered);
  services::SetItemChecked(d, kIgnoreType16Box, (ignored & files::kIgnoreFirstToPlace) != 0);
  services::SetItemChecked(d, kIgnoreDifficultBox, (ignored & files::kIgnoreDifficult) != 0);
  for (const files::RunField& f : files::IndefiniteGapFields()) ShowFieldValue(d, f, files::ReadRunField(RunBlock(), f));
  const WindowHandle list = platform::DialogItem(d, kSwitchList);
  // The position of an entry is the value kept in the switch byte: 0 is this first entry and 1 to
  // 3 are the three that the loop adds. Reordering them would change the meaning of stored
  // parameters.
  platform::ComboAddItem(list, services::LoadResString(kStrFirstSwitchEntry));
  for (int i = 0; i < 3; ++i) platform::ComboAddItem(list, services::LoadResString(kStrFirstMinimum + i));
  platform::SetComboCurrent(list, RunBlock()[files::kSwitchTimetableByte]);
  LoadTeacherGapLimitControls(d, IndefiniteGapRecord());
  FilterSignedEdits(d, kIndefiniteSignedEdits);
  platform::FocusItem(d, kMinima);
}

// Collects what has not been written yet and closes the dialog. The check boxes with a case in
// OnIndefiniteCommand store themselves at the click, but an edit stores itself only on losing the
// focus, so all edits are taken once more here.
void OnFileModeChosen(WindowHandle d, int button) {
  for (const files::RunField& f : files::IndefiniteGapFields()) StoreIndefiniteEdit(d, f.control);
  // A negative index means that no entry is selected, and then the stored byte is kept.
  const int chosen = platform::ComboCurrent(platform::DialogItem(d, kSwitchList));
  if (chosen >= 0) RunBlock()[files::kSwitchTimetableByte] = static_cast<std::uint8_t>(chosen);
  StoreTeacherGapLimitControls(d, IndefiniteGapRecord());
  model::TakeUndoSnapshot(kUndoGapOptions, 0);
  // Button 100 ends with 1, 101 with 2 and 102 with 3, which leaves 0 free for cancelling.
  platform::EndDialog(d, button - kNone + 1);
}

void OnIndefiniteCommand(WindowHandle d, const Message& m) {
  const int id = m.commandId;
  // Handled before the switch and for any control, so a lost focus never runs one of the button
  // actions below. StoreIndefiniteEdit ignores the ids it has no field for.
  if (m.notifyCode == platform::notify::kEditKillFocus) {
    StoreIndefiniteEdit(d, id);
    return;
  }
  auto set = files::RunParameterSet();
  switch (id) {
    case kNone: case kMinima: case kIndefiniteAll: OnFileModeChosen(d, id); return;
    case kMinutesBox: generator::Run().gapsInMinutes = services::IsItemChecked(d, id); return;
    case kEnterMovingBox: RunBlock()[files::kEnterMovingByte] = services::IsItemChecked(d, id) ? 1 : 0; return;
    case kComplementaryBox: files::SetRunByte(set, files::RunByte::PlaceComplementarySimple, services::IsItemChecked(d, id) ? 1 : 0); return;
    // Both boxes change the same byte, so each one sets or clears only its own bit.
    case kIgnoreType16Box:
    case kIgnoreDifficultBox:
      SetBit(set[static_cast<int>(files::RunByte::NotConsidered)], id == kIgnoreType16Box ? files::kIgnoreFirstToPlace : files::kIgnoreDifficult,
             services::IsItemChecked(d, id));
      return;
    case kGapLimitPossibleBox:
    case kGapLimitUnselectedBox: ExcludeGapLimitBoxes(d, id); return;
    // Apart from this case only OnFileModeChosen copies the limit controls to their record, so
    // they are stored before the file chooser opens. The dialog stays open afterwards.
    case kSaveAs:
      StoreTeacherGapLimitControls(d, IndefiniteGapRecord());
      files::ChooseDataFile(d, kTimetableFile, kSaveFileAs);
      return;
    case kCancel: platform::EndDialog(d, 0); return;
    case services::kHelpCommand: services::ShowContextHelp(d); return;
    default: return;
  }
}

// The help line sees each message first, and one it reports as handled goes no further.
// IndefiniteFieldOf is passed to the spin and wheel helpers so that they reach the fields of both
// tables.
std::intptr_t PideArchivoIndefDlgProc(const Message& m) {
  if (FollowFocusWithHelpLine(m.window, m, Help)) return 1;
  switch (m.id) {
    case Msg::Create: OnCreateIndefinite(m.window); return 0;  // the focus stays on "hor_min?.tod"
    case Msg::Command: OnIndefiniteCommand(m.window, m); return 1;
    case Msg::VScroll: return RouteSpinScroll(m.window, m, IndefiniteFieldOf) ? 1 : 0;
    case Msg::MouseWheel: ApplyWheelStep(m.window, m, kIndefiniteWheelEdits, IndefiniteFieldOf); return 1;
    default: return 0;
  }
}

}  // namespace

// Returns 1 to 3 for the file button chosen. A negative result of the dialog call becomes 0, so
// callers see it as a cancelled dialog.
int RunPideArchivoIndef() {
  const int result = services::RunDialogInModalLevel("PideArchivoIndef", services::ShellState().mainWindow, PideArchivoIndefDlgProc);
  return result < 0 ? 0 : result;
}

}  // namespace setup
