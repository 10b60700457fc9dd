// The dialogs of Quitar huecos/Indefinido: the way gaps are counted and the
// result files written (PideArchivoIndef), and the timetable to keep at the
// end with the files still to write (PideTipoHorario0).
#include <algorithm>
#include <cstdint>
#include <string>

#include "generator/generator.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "runs/gap_minima_files.h"
#include "runs/gap_settings.h"
#include "runs/remove_gaps.h"
#include "runs/run_frame.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"

namespace runs {
namespace {

constexpr int kUndoRemoveGaps = 58;
constexpr int kNone = 100;      // "&Ninguno"; 101 "&hor_min?.tod", 102 "&Todos"
constexpr int kMinima = 101;
constexpr int kAll = 102;
constexpr int kMinutesBox = 106;
constexpr int kEnterMovingBox = 710;
constexpr int kLoweringEdit = 800;
constexpr int kNoImprovementEdit = 807;
constexpr int kSwitchCombo = 890;
constexpr int kCancel = 2;
constexpr int kStrMinimaButton = 644;
constexpr int kStrLatest = 16923;  // "Último"
constexpr int kStrFirstMinimum = 702;  // "Mín.I" .. "Mín.III"
constexpr int kMostSeconds = 999999;

constexpr int kChooseFirst = 100;   // 100..103: "&Min. I" .. "&Actual"
constexpr int kChooseCurrent = 103;
constexpr int kWriteFirst = 104;    // 104..107: "I", "II", "III", "Actual"
constexpr int kWriteCurrent = 107;
constexpr int kWriteAll = 108;
constexpr int kMinimaMode = 2;
constexpr int kAllMode = 3;

bool Checked(platform::WindowHandle d, int id) { return services::IsItemChecked(d, id); }
void Check(platform::WindowHandle d, int id, bool on) { services::SetItemChecked(d, id, on); }

int Seconds(platform::WindowHandle d, int id) {
  const std::string text = platform::ItemText(d, id);
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = std::min<long>(value * 10 + (c - '0'), kMostSeconds);
  }
  return static_cast<int>(value);
}

void OnFileModeCreate(platform::WindowHandle d) {
  services::CentreDialog(d);
  const GapRemovalSettings s = ReadGapRemovalSettings();
  platform::SetItemText(d, kMinima, services::LoadResString(kStrMinimaButton));
  Check(d, kMinutesBox, generator::Run().gapsInMinutes);
  Check(d, kEnterMovingBox, s.enterMoving);
  platform::SetItemText(d, kLoweringEdit, std::to_string(s.loweringSeconds));
  platform::SetItemText(d, kNoImprovementEdit, std::to_string(s.noImprovementSeconds));
  const platform::WindowHandle combo = platform::DialogItem(d, kSwitchCombo);
  platform::ComboAddItem(combo, services::LoadResString(kStrLatest));
  for (int i = 0; i < 3; ++i) platform::ComboAddItem(combo, services::LoadResString(kStrFirstMinimum + i));
  platform::SetComboCurrent(combo, s.switchTimetable);
  platform::FocusItem(d, kMinima);
}

void OnFileModeChosen(platform::WindowHandle d, int button) {
  GapRemovalSettings s = ReadGapRemovalSettings();
  const int chosen = platform::ComboCurrent(platform::DialogItem(d, kSwitchCombo));
  if (chosen >= 0) s.switchTimetable = chosen;
  s.enterMoving = Checked(d, kEnterMovingBox);
  s.loweringSeconds = Seconds(d, kLoweringEdit);
  s.noImprovementSeconds = Seconds(d, kNoImprovementEdit);
  StoreGapRemovalSettings(s);
  generator::Run().gapsInMinutes = Checked(d, kMinutesBox);
  model::TakeUndoSnapshot(kUndoRemoveGaps, 0);
  platform::EndDialog(d, button - kNone + 1);
}

std::intptr_t PideArchivoIndefDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      OnFileModeCreate(m.window);
      return 1;
    case platform::Msg::Command:
      if (m.commandId >= kNone && m.commandId <= kAll) OnFileModeChosen(m.window, m.commandId);
      if (m.commandId == kCancel) platform::EndDialog(m.window, 0);
      return 1;
    default: return 0;
  }
}

// The "Grabar" button of kept timetable k (0..2) or the current one (3).
void WriteChoice(platform::WindowHandle d, int k) {
  GapRunState* g = RunningGapRemover();
  if (g == nullptr || !platform::ItemEnabled(d, kWriteFirst + k)) return;
  const bool written = k == kChooseCurrent - kChooseFirst ? WriteCurrentTimetable(*g) : WriteKeptMinimum(*g, k + 1);
  RestoreStepSnapshot();
  if (!written) return;  // the button stays for another try
  platform::EnableItem(d, kWriteFirst + k, false);
  bool any = false;
  for (int id = kWriteFirst; id <= kWriteCurrent; ++id) any = any || platform::ItemEnabled(d, id);
  if (!any) platform::EnableItem(d, kWriteAll, false);
}

void OnTypeCreate(platform::WindowHandle d) {
  services::CentreDialog(d);
  const int mode = generator::Run().saveMode;
  if (mode == kAllMode) {
    for (int k = 0; k < 3; ++k) platform::EnableItem(d, kWriteFirst + k, false);
  } else if (mode == kMinimaMode) {
    const model::GapScoreboard& s = model::Working().placement.gapScoreboard;
    WriteChoice(d, 2);
    if (s.minimumTwoTotal != s.minimumThreeTotal || s.minimumTwoPacked != s.minimumThreePacked) WriteChoice(d, 1);
    const bool differsFromII = s.minimumOneTotal != s.minimumTwoTotal || s.minimumOnePacked != s.minimumTwoPacked;
    const bool differsFromIII = s.minimumOneTotal != s.minimumThreeTotal || s.minimumOnePacked != s.minimumThreePacked;
    if (differsFromII && differsFromIII) WriteChoice(d, 0);
  }
}

void OnTypeChosen(platform::WindowHandle d, int k) {
  model::Model().modifiedFlags = platform::ItemEnabled(d, kWriteFirst + k) ? (model::Model().modifiedFlags | 0x3FB) : 0x1E0;
  platform::EndDialog(d, k);
}

std::intptr_t PideTipoHorario0DlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      OnTypeCreate(m.window);
      return 1;
    case platform::Msg::Command:
      if (m.commandId >= kChooseFirst && m.commandId <= kChooseCurrent) OnTypeChosen(m.window, m.commandId - kChooseFirst);
      if (m.commandId == kCancel) OnTypeChosen(m.window, 0);
      if (m.commandId >= kWriteFirst && m.commandId <= kWriteCurrent) WriteChoice(m.window, m.commandId - kWriteFirst);
      if (m.commandId == kWriteAll) {
        for (int k = 0; k <= kWriteCurrent - kWriteFirst; ++k) WriteChoice(m.window, k);
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

int AskGapFileMode() {
  return services::RunDialogInModalLevel("PideArchivoIndef", services::ShellState().mainWindow, PideArchivoIndefDlgProc);
}

int AskTimetableType() {
  const int r = services::RunDialogInModalLevel("PideTipoHorario0", services::ShellState().mainWindow, PideTipoHorario0DlgProc);
  return r >= 0 && r <= kChooseCurrent - kChooseFirst ? r : 0;
}

}  // namespace runs
