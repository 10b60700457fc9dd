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
#include "setup/option_dialog_mechanics.h"
#include "setup/placing_summary.h"
#include "setup/run_option_dialogs.h"

namespace setup {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr int kCancel = 2;
constexpr int kNone = 100;    // "&Ninguno"; 101 "&hor_min?.tod", 102 "&Todos"
constexpr int kMinima = 101;
constexpr int kAll = 102;
constexpr int kMinutesBox = 106;
constexpr int kComplementaryBox = 706;
constexpr int kEnterMovingBox = 710;
constexpr int kIgnoreType16Box = 716;
constexpr int kIgnoreDifficultBox = 717;
constexpr int kSwitchList = 890;
constexpr int kSaveAs = 997;
constexpr int kUndoGapOptions = 58;
constexpr int kStrMinimaButton = 644;
constexpr int kStrFirstSwitchEntry = 733;  // "Último"
constexpr int kStrFirstMinimum = 702;      // "Mín.I" .. "Mín.III"
constexpr int kHelpContext = 31013;
constexpr int kTimetableKind = 6;
constexpr int kSaveAsMode = 3;
constexpr std::array<int, 1> kSignedEdits{kGapLimitNumberEdit};
constexpr std::array<int, 4> kWheelEdits{800, 807, kGapLimitNumberEdit, kGapLimitMaximumEdit};

auto Block() { return files::RunParameterBlock(); }
auto GapRecord() { return files::AreaGapLimitRecord(files::RunArea(files::kIndefiniteAreaOffset)); }

const files::RunField* FieldOf(int control) {
  if (const files::RunField* f = files::FieldOfControl(files::IndefiniteGapFields(), control)) return f;
  return files::FieldOfControl(files::GapLimitFields(), control);
}

int Help(int control) {
  switch (control) {
    case kCancel: return 1985;
    case kNone: case kMinima: case kAll: return 14053;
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
  const files::RunField* f = FieldOf(control);
  return f != nullptr ? f->help : 0;
}

void SetBit(std::uint8_t& byte, int bit, bool on) { byte = static_cast<std::uint8_t>(on ? byte | bit : byte & ~bit); }

void StoreEdit(WindowHandle d, int control) {
  if (const files::RunField* f = files::FieldOfControl(files::IndefiniteGapFields(), control)) {
    files::WriteRunField(Block(), *f, TakeFieldValue(d, *f));
  }
}

void OnCreate(WindowHandle d) {
  OptionDialogs().spinRepeat = 0;
  services::ShellState().helpContextId = kHelpContext;
  services::CentreDialog(d);
  UseSummaryFont(d, ShowSelectionSummary(d) != 0);
  platform::SetItemText(d, kMinima, services::LoadResString(kStrMinimaButton));
  services::SetItemChecked(d, kMinutesBox, generator::Run().gapsInMinutes);
  services::SetItemChecked(d, kEnterMovingBox, Block()[files::kEnterMovingByte] != 0);
  services::SetItemChecked(d, kComplementaryBox, files::RunInt8(files::RunByte::PlaceComplementarySimple) != 0);
  const int ignored = files::RunInt8(files::RunByte::NotConsidered);
  services::SetItemChecked(d, kIgnoreType16Box, (ignored & files::kIgnoreFirstToPlace) != 0);
  services::SetItemChecked(d, kIgnoreDifficultBox, (ignored & files::kIgnoreDifficult) != 0);
  for (const files::RunField& f : files::IndefiniteGapFields()) ShowFieldValue(d, f, files::ReadRunField(Block(), f));
  const WindowHandle list = platform::DialogItem(d, kSwitchList);
  platform::ComboAddItem(list, services::LoadResString(kStrFirstSwitchEntry));
  for (int i = 0; i < 3; ++i) platform::ComboAddItem(list, services::LoadResString(kStrFirstMinimum + i));
  platform::SetComboCurrent(list, Block()[files::kSwitchTimetableByte]);
  LoadTeacherGapLimitControls(d, GapRecord());
  FilterSignedEdits(d, kSignedEdits);
  platform::FocusItem(d, kMinima);
}

void OnFileModeChosen(WindowHandle d, int button) {
  for (const files::RunField& f : files::IndefiniteGapFields()) StoreEdit(d, f.control);
  const int chosen = platform::ComboCurrent(platform::DialogItem(d, kSwitchList));
  if (chosen >= 0) Block()[files::kSwitchTimetableByte] = static_cast<std::uint8_t>(chosen);
  StoreTeacherGapLimitControls(d, GapRecord());
  model::TakeUndoSnapshot(kUndoGapOptions, 0);
  platform::EndDialog(d, button - kNone + 1);
}

void OnCommand(WindowHandle d, const Message& m) {
  const int id = m.commandId;
  if (m.notifyCode == platform::notify::kEditKillFocus) {
    StoreEdit(d, id);
    return;
  }
  auto set = files::RunParameterSet();
  switch (id) {
    case kNone: case kMinima: case kAll: OnFileModeChosen(d, id); return;
    case kMinutesBox: generator::Run().gapsInMinutes = services::IsItemChecked(d, id); return;
    case kEnterMovingBox: Block()[files::kEnterMovingByte] = services::IsItemChecked(d, id) ? 1 : 0; return;
    case kComplementaryBox: files::SetRunByte(set, files::RunByte::PlaceComplementarySimple, services::IsItemChecked(d, id) ? 1 : 0); return;
    case kIgnoreType16Box:
    case kIgnoreDifficultBox:
      SetBit(set[static_cast<int>(files::RunByte::NotConsidered)], id == kIgnoreType16Box ? files::kIgnoreFirstToPlace : files::kIgnoreDifficult,
             services::IsItemChecked(d, id));
      return;
    case kGapLimitPossibleBox:
    case kGapLimitUnselectedBox: ExcludeGapLimitBoxes(d, id); return;
    case kSaveAs:
      StoreTeacherGapLimitControls(d, GapRecord());
      files::ChooseDataFile(d, kTimetableKind, kSaveAsMode);
      return;
    case kCancel: platform::EndDialog(d, 0); return;
    case services::kHelpCommand: services::ShowContextHelp(d); return;
    default: return;
  }
}

std::intptr_t PideArchivoIndefDlgProc(const Message& m) {
  if (FollowFocusWithHelpLine(m.window, m, Help)) return 1;
  switch (m.id) {
    case Msg::Create: OnCreate(m.window); return 0;  // the focus stays on "hor_min?.tod"
    case Msg::Command: OnCommand(m.window, m); return 1;
    case Msg::VScroll: return RouteSpinScroll(m.window, m, FieldOf) ? 1 : 0;
    case Msg::MouseWheel: ApplyWheelStep(m.window, m, kWheelEdits, FieldOf); return 1;
    default: return 0;
  }
}

}  // namespace

int RunPideArchivoIndef() {
  const int result = services::RunDialogInModalLevel("PideArchivoIndef", services::ShellState().mainWindow, PideArchivoIndefDlgProc);
  return result < 0 ? 0 : result;
}

}  // namespace setup
