// "Casillas reunión: válidas verdes" (CasillasEtcp): the week with each cell
// in the colour of the scan's outcome: green where the meeting unit fits and
// every group can be covered, dark grey where the unit fits but the cover
// fails, light grey where the unit does not fit; cells the scan did not
// reach keep the window colour.
#include "tutorships/meeting_cells_dialog.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/model.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "tutorships/meeting_cells.h"
#include "tutorships/meeting_finder_dialog.h"
#include "tutorships/meeting_progress.h"
#include "tutorships/meeting_state.h"
#include "ui/cell_grid.h"

namespace tutorships {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kMarkGreyCells = 109;
constexpr int kStrMarkGreyCells = 4549;
constexpr platform::ColourRef kCoveredColour = platform::Rgb(0, 255, 0);
constexpr platform::ColourRef kCoverFailedColour = platform::Rgb(164, 164, 164);
constexpr platform::ColourRef kUnitDoesNotFitColour = platform::Rgb(214, 214, 214);

// One static grid serves creation, painting and scrolling, which arrive as separate messages and
// must share its state.
ui::CellGrid& MeetingCellGrid() {
  static ui::CellGrid grid;
  return grid;
}

// Outcomes lie day after day, in the order the scan fills them: with 6 periods a day, day 2 and
// period 3 is index 15.
ui::CellLook MeetingCellLook(int day, int period) {
  const std::vector<std::uint8_t>& status = MeetingFinder().cellStatus;
  const std::size_t cell = static_cast<std::size_t>(day * model::PeriodsPerDay() + period);
  // A cell past the end of the outcomes counts as not analysed, which avoids reading outside the
  // vector.
  switch (cell < status.size() ? status[cell] : kCellNotAnalysed) {
    case kCellCovered: return {"", kCoveredColour, {}};
    case kCellCoverFailed: return {"", kCoverFailedColour, {}};
    case kCellUnitDoesNotFit: return {"", kUnitDoesNotFitColour, {}};
    default: return {"", platform::SystemColour(platform::SysColour::Window), {}};
  }
}

// "Poner ? ..." serves while some cell failed and some did not.
bool SomeCellsToMark() {
  // Counts the cells that did not fail, including those not analysed. Of 30 cells, a count of 30
  // means nothing to mark and 0 means that every cell failed; both give false, as does an empty
  // scan.
  const std::vector<std::uint8_t>& status = MeetingFinder().cellStatus;
  const auto others = std::count_if(status.begin(), status.end(), [](int s) { return s != kCellCoverFailed; });
  return others != 0 && others != static_cast<std::ptrdiff_t>(status.size());
}

void OnCreateMeetingCells(WindowHandle dialog) {
  services::CentreDialog(dialog);
  ui::CellGrid& grid = MeetingCellGrid();
  ui::PrepareCellGrid(grid, dialog, nullptr);
  grid.cursorShown = false;
  platform::EnableItem(dialog, kMarkGreyCells, SomeCellsToMark());
}

// The second button is the default, so a hasty Enter does not mark the cells. After a yes the
// button is disabled whatever the marking returned, so it runs at most once each time the dialog
// is opened.
void MarkGreyCells(WindowHandle dialog) {
  if (services::AskYesNoById(kStrMarkGreyCells, services::kStyleQuestion | services::kStyleSecondDefault) !=
      platform::kAnswerYes) {
    return;
  }
  MarkMeetingSubjectCells(0);
  platform::EnableItem(dialog, kMarkGreyCells, false);
}

std::intptr_t CasillasEtcpDlgProc(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create: OnCreateMeetingCells(dialog); return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr && m.drawItem->controlId == ui::kCellGridList) {
        ui::PaintCellGrid(*m.drawItem, MeetingCellGrid(), "", MeetingCellLook);
      }
      return 1;
    case platform::Msg::VScroll: ui::ScrollCellGrid(MeetingCellGrid(), m); return 1;
    case platform::Msg::Command:
      if (m.commandId == kMarkGreyCells) MarkGreyCells(dialog);
      // OK and Cancel both close with 0, as the caller does not use the result.
      if (m.commandId == 1 || m.commandId == 2) platform::EndDialog(dialog, 0);
      return 1;
    default: return 0;
  }
}

}  // namespace

void RunMeetingCellScan(WindowHandle finder) {
  MeetingFinderState& s = MeetingFinder();
  const int options = ReadMeetingIgnoreOptions(finder);
  std::vector<bool> wholeGroups(s.groupRowsToCover.size());
  // The counts of rows per group are reduced to yes or no: a group with 1 or 3 chosen rows is to
  // be covered, one with 0 is not.
  for (std::size_t g = 0; g < wholeGroups.size(); ++g) wholeGroups[g] = s.groupRowsToCover[g] > 0;
  // Taken before the scan, whose searches alter the picks, so that the finder's rows can be
  // restored from them afterwards.
  const std::vector<std::uint8_t> groupPicks = SaveGroupPicks();
  {
    // The inner block ends the progress object's life before the rows are restored and the modal
    // grid opens.
    const MeetingProgress progress(finder);
    ScanMeetingCells(options, wholeGroups);
  }
  RestoreMeetingRows(finder, groupPicks);
  // Cleared so that a stop requested during this scan does not carry over to the next search.
  services::ShellState().stopFlag = 0;
  platform::RunModalDialog("CasillasEtcp", finder, CasillasEtcpDlgProc);
  services::ShellState().activeDialog = finder;
}

}  // namespace tutorships
