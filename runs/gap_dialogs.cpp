// The timetable that Quitar huecos/Indefinido keeps at the end, with the
// result files still to write (PideTipoHorario0).
#include <cctype>
#include <cstdint>
#include <string>

#include "generator/generator.h"
#include "model/model.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "runs/dialog_ids.h"
#include "runs/gap_minima_files.h"
#include "runs/remove_gaps.h"
#include "runs/run_frame.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"

namespace runs {
namespace {

constexpr int kHelpContext = 31016;

constexpr int kChooseFirst = 100;   // 100..103: "&Min. I" .. "&Actual"
constexpr int kChooseCurrent = 103;
constexpr int kWriteFirst = 104;    // 104..107: "I", "II", "III", "Actual"
constexpr int kWriteCurrent = 107;
constexpr int kWriteAll = 108;
constexpr int kStrCurrentUnplaced = 4936;  // "El horario actual tiene sin poner "
constexpr int kStrUnitsTitle = 537;             // "Unidades"
constexpr int kStrConfirmCurrent = 378;    // "¿Confirma dejar el horario actual?"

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
  services::ShellState().helpContextId = kHelpContext;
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

int UnplacedInCurrentTimetable() {
  int unplaced = 0;
  for (int u = 1; u <= model::Working().units; ++u) {
    if (model::IsValidUnit(u) && model::UnitCellInWorkingTimetable(u) == model::kNoCell) ++unplaced;
  }
  return unplaced;
}

// "&Actual" after Quitar huecos con reponer, whose current timetable may
// have units that its last refill left unplaced: the user confirms.
bool CurrentTimetableConfirmed() {
  if (generator::Run().phases[kRefillSwitch] == 0) return true;
  const int unplaced = UnplacedInCurrentTimetable();
  if (unplaced == 0) return true;
  std::string units = services::LoadResString(kStrUnitsTitle);
  if (!units.empty()) units[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(units[0])));
  const std::string line = services::LoadResString(kStrCurrentUnplaced) + std::to_string(unplaced) + " " + units;
  return services::AskYesNoWithLines(kStrConfirmCurrent, services::kStyleQuestion | services::kStyleSecondDefault, 0,
                                     line) == platform::kAnswerYes;
}

void OnTypeChosen(platform::WindowHandle d, int k) {
  if (k == kChooseCurrent - kChooseFirst && !CurrentTimetableConfirmed()) return;
  // A kept timetable written to its file leaves the data as saved, but the
  // run's changes still open an undo step of their own: the step taken
  // before the run keeps the timetable the run started from.
  const int flags = model::Model().modifiedFlags;
  model::Model().modifiedFlags = platform::ItemEnabled(d, kWriteFirst + k) ? (flags | model::kDataEditFlags)
                                                                           : model::kLoadedFlags | (flags & model::kModifiedNewUndoSlot);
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
      if (m.commandId == services::kHelpCommand) services::ShowContextHelp(m.window);
      if (m.commandId >= kWriteFirst && m.commandId <= kWriteCurrent) WriteChoice(m.window, m.commandId - kWriteFirst);
      if (m.commandId == kWriteAll) {
        for (int k = 0; k <= kWriteCurrent - kWriteFirst; ++k) WriteChoice(m.window, k);
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

int AskTimetableType() {
  const int r = services::RunDialogInModalLevel("PideTipoHorario0", services::ShellState().mainWindow, PideTipoHorario0DlgProc);
  return r >= 0 && r <= kChooseCurrent - kChooseFirst ? r : 0;
}

}  // namespace runs
