// The two dialogs of the cell occupation window: "Número máximo de
// profesores en reunión" (PideMaximoReunion), which sets the meeting
// teachers maximum of the timetable (ModelHeader byte 885) with the averages
// beside it, and "Elementos a ver" (OcupaEleVer), the lines each cell shows.
#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "reports/cell_occupation.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/number_dialogs.h"

namespace reports {
namespace {

using platform::WindowHandle;

constexpr int kStrMeetingAboveMaximum = 7399;
constexpr int kMaximumMeetingTeachers = 255;
constexpr int kMaximumEditChars = 3;
constexpr int kClassesLabel = 95;
constexpr int kGuardsLabel = 96;
constexpr int kLargestMeetingLabel = 97;
constexpr int kMeetingTeachersLabel = 98;
constexpr int kTeachersLabel = 99;
constexpr int kFirstLineBox = 100;

// Hands out the header byte itself, so assigning to it changes the timetable directly; marking the
// data as modified is left to the caller.
std::uint8_t& MeetingTeachersMaximum() { return model::Model().header[model::kEngineOptionsOffset]; }

// The largest figure of the line in a cell, counting with it the figure of
// each period of the day that may not be simultaneous with the cell's.
int LargestWithNonSimultaneous(const OccupationFigures& f, int line) {
  const int periods = model::PeriodsPerDay();
  int largest = 0;
  for (int cell = 0; cell < f.cells; ++cell) {
    const int day = cell / periods;
    const int period = cell % periods;
    int figure = f.Cell(cell)[static_cast<std::size_t>(line)];
    for (int q = 0; q < periods; ++q) {
      // A cell with 5 on the line and a non-simultaneous period of the same day with 3 counts as
      // 8, since the same teachers cannot serve both.
      if (model::IsInNonSimultaneousSet(period, q) != 0) figure += f.Cell(day * periods + q)[static_cast<std::size_t>(line)];
    }
    largest = std::max(largest, figure);
  }
  return largest;
}

// Keeps the label's own text as a prefix. It must run once per label and dialog, or a second
// number would follow the first.
void AppendToLabel(WindowHandle dialog, int id, int number) {
  platform::SetItemText(dialog, id, platform::ItemText(dialog, id) + std::to_string(number));
}

// Reads the figures last computed. The meeting totals are filled only by the averages, which is
// why the dialog is opened in that mode.
std::intptr_t OnCreateMaximum(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::SetUpNumberField(dialog, services::kNumberEdit, 0, kMaximumMeetingTeachers, MeetingTeachersMaximum(), kMaximumEditChars);
  const OccupationFigures& f = CellOccupation().figures;
  AppendToLabel(dialog, kClassesLabel, LargestWithNonSimultaneous(f, kClassLine));
  AppendToLabel(dialog, kGuardsLabel, LargestWithNonSimultaneous(f, kGuardLine));
  AppendToLabel(dialog, kLargestMeetingLabel, f.totals[kLargestMeetingTotal]);
  AppendToLabel(dialog, kMeetingTeachersLabel, f.totals[kMeetingTeachersTotal]);
  AppendToLabel(dialog, kTeachersLabel, CountOccupationTeachers());
  return 1;
}

// A value below the largest meeting that is not fixed is kept only when the
// user confirms it.
void AcceptMaximum(WindowHandle dialog) {
  // The bounds are those of one byte, so the cast on storing loses nothing.
  const int value = services::ClampedNumberField(dialog, services::kNumberEdit, 0, kMaximumMeetingTeachers, false);
  const int largest = CellOccupation().figures.totals[kLargestMeetingTotal];
  // 0 is accepted without a question. With a largest meeting of 12, entering 10 asks, while 12
  // does not; any answer but yes leaves the dialog open with nothing stored.
  if (value != 0 && value < largest &&
      services::AskYesNoByIdWithText(kStrMeetingAboveMaximum, services::kStyleQuestion,
                                     " " + services::LoadResString(services::kStrContinue)) != platform::kAnswerYes) {
    return;
  }
  // Compared before the store, so accepting an unchanged value does not mark the timetable as
  // modified.
  if (MeetingTeachersMaximum() != value) model::MarkDataModified();
  MeetingTeachersMaximum() = static_cast<std::uint8_t>(value);
  platform::EndDialog(dialog, 1);
}

std::intptr_t PideMaximoReunionDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateMaximum(m.window);
    case platform::Msg::Command:
      switch (m.commandId) {
        case 1: AcceptMaximum(m.window); break;
        case 2: platform::EndDialog(m.window, 0); break;
        case services::kNumberEdit:
          // Brings the number within bounds as soon as the field loses the focus, so the user sees
          // the value that will be used.
          if (m.notifyCode == platform::notify::kEditKillFocus) {
            services::ClampNumberField(m.window, services::kNumberEdit, 0, kMaximumMeetingTeachers, false);
          }
          break;
        default: break;
      }
      return 1;
    default: return 0;
  }
}

// Box ids run in step with the line numbers from kFirstLineBox; accepting relies on the same
// order.
std::intptr_t OnCreateShownLines(WindowHandle dialog) {
  services::CentreDialog(dialog);
  const int shown = ShownOccupationLines();
  for (int line = 0; line < kOccupationLines; ++line) services::SetItemChecked(dialog, kFirstLineBox + line, (shown & (1 << line)) != 0);
  return 1;
}

// With no box ticked the bits are 0, which the setter stores as all lines, so the dialog then
// reopens with every box ticked.
void AcceptShownLines(WindowHandle dialog) {
  int bits = 0;
  for (int line = 0; line < kOccupationLines; ++line) {
    if (services::IsItemChecked(dialog, kFirstLineBox + line)) bits |= 1 << line;
  }
  SetShownOccupationLines(bits);
  platform::EndDialog(dialog, 1);
}

std::intptr_t OcupaEleVerDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateShownLines(m.window);
    case platform::Msg::Command:
      if (m.commandId == 1) AcceptShownLines(m.window);
      if (m.commandId == 2) platform::EndDialog(m.window, 0);
      return 1;
    default: return 0;
  }
}

// Reduces every result other than 1 to 0, so callers can test for acceptance alone.
int RunOccupationDialog(const char* name, WindowHandle owner, platform::DialogProcedure procedure) {
  const int result = services::RunDialogInModalLevel(name, owner, procedure);
  return result == 1 ? 1 : 0;
}

}  // namespace

// Switches to the averages first, because the labels need their totals. The window stays in that
// mode even when the dialog is cancelled.
int AskMeetingTeachersMaximum(WindowHandle owner) {
  if (!OccupationAveragesMode()) SwitchOccupationMode();
  return RunOccupationDialog("PideMaximoReunion", owner, PideMaximoReunionDlgProc);
}

int ChooseShownOccupationLines(WindowHandle owner) {
  return RunOccupationDialog("OcupaEleVer", owner, OcupaEleVerDlgProc);
}

}  // namespace reports
