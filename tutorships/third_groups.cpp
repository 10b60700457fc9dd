/*
 * Works out the third groups afresh from the common teachers table each time the band is counted,
 * painted or searched, so no list has to be kept in step with the grid. The grid cursor gives the
 * two fixed groups, and firstThirdGroup of the grid window holds the scroll position. Commands
 * pass through one handler table to ScrollBandTo, which clamps that position and repaints. The
 * triple search must move the cursor first, because the clamp counts the lines of the cursor cell.
 */
#include "tutorships/third_groups.h"

#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/text1252.h"
#include "reports/reports.h"
#include "services/command_table.h"
#include "services/message_boxes.h"
#include "services/number_dialogs.h"
#include "tutorships/common_teachers_table.h"
#include "tutorships/grid_window.h"

namespace tutorships {
namespace {

constexpr int kStrTripleQuestion = 17333;  // "Profesores comunes de 3 grupos menor o igual que"
constexpr int kStrNotFound = 258;         // "No se encuentra"
constexpr int kMostTripleCommon = 3 * kMostCommonTeachersShown;
constexpr int kBandChars = 9;

// A cell holds its count as a digit character, raised by kUnitedCell when united: '4' and '4' +
// kUnitedCell both give 4.
int CommonOfCell(std::uint8_t cell) { return (IsUnitedCell(cell) ? cell - kUnitedCell : cell) - '0'; }

int CommonOfTriple(int a, int b, int c) {
  const CommonTeacherTable& t = CommonTeachers();
  return CommonOfCell(t.CellAt(a, b)) + CommonOfCell(t.CellAt(a, c)) + CommonOfCell(t.CellAt(b, c));
}

int BandLines() { return static_cast<int>(ThirdGroupsOf(reports::GridCursorRowKey(), reports::GridCursorColumnKey()).size()); }

// Callers may pass a line out of range. With 30 lines and 20 visible rows the last start is 10, so
// -1 becomes 0 and 30 becomes 10; a list shorter than the band stays at 0.
void ScrollBandTo(int first) {
  const int last = std::max(BandLines() - reports::CurrentReportGrid().visibleRows, 0);
  GridWindow().firstThirdGroup = std::clamp(first, 0, last);
  RepaintGridWindow();
}

}  // namespace

std::vector<ThirdGroupLine> ThirdGroupsOf(int first, int second) {
  const CommonTeacherTable& t = CommonTeachers();
  std::vector<ThirdGroupLine> lines;
  if (first < 0 || second < 0 || first == second) return lines;
  for (const int c : t.order) {
    if (c != first && c != second) lines.push_back({c, CommonOfTriple(first, second, c)});
  }
  if ((t.viewFlags & kSortThirdByMinimum) != 0) {
    // The stable sort keeps groups with equal totals in column order.
    std::stable_sort(lines.begin(), lines.end(), [](const ThirdGroupLine& x, const ThirdGroupLine& y) { return x.common < y.common; });
  }
  return lines;
}

void PaintThirdGroups(platform::Canvas& dc, int x) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const std::vector<ThirdGroupLine> lines = ThirdGroupsOf(reports::GridCursorRowKey(), reports::GridCursorColumnKey());
  const int w = GridCharWidth();
  dc.SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
  dc.SetBackColour(platform::SystemColour(platform::SysColour::Window));
  for (int j = 0; j < g.visibleRows; ++j) {
    const int y = g.topMargin + j * g.cellHeight + 1;
    platform::Rect r{x, y, x + kBandChars * w, y + g.cellHeight - 1};
    // Rows past the end of the list are filled too, which wipes the text left there by a longer
    // list or another scroll position.
    dc.FillRect(r, platform::SolidBrush(dc.BackColour()));
    const int at = GridWindow().firstThirdGroup + j;
    if (at >= static_cast<int>(lines.size())) continue;
    std::string abbreviation(reinterpret_cast<const char*>(model::ElementRecordAt(model::kGroups, lines[static_cast<std::size_t>(at)].group)),
                             model::kAbbreviationLength);
    dc.DrawText(r, platform::Utf8From1252(abbreviation) + " " + std::to_string(lines[static_cast<std::size_t>(at)].common), reports::kGridCellLeft);
  }
}

bool GoToTripleAtMost(int most) {
  const std::vector<std::int16_t>& order = CommonTeachers().order;
  // Taking i < j < k visits each triple once, in column order.
  for (std::size_t i = 0; i < order.size(); ++i) {
    for (std::size_t j = i + 1; j < order.size(); ++j) {
      for (std::size_t k = j + 1; k < order.size(); ++k) {
        if (CommonOfTriple(order[i], order[j], order[k]) > most) continue;
        GoToGridCell(order[i], order[j]);
        const std::vector<ThirdGroupLine> lines = ThirdGroupsOf(order[i], order[j]);
        const auto at = std::find_if(lines.begin(), lines.end(), [&](const ThirdGroupLine& l) { return l.group == order[k]; });
        ScrollBandTo(static_cast<int>(at - lines.begin()));
        return true;
      }
    }
  }
  return false;
}

namespace {

// The band of the third groups scrolls only while it is shown.
void ScrollShownBand(int line) {
  if ((CommonTeachers().viewFlags & kThreeGroups) != 0) ScrollBandTo(line);
}

void GoToTripleAsked(platform::WindowHandle window, int) {
  services::NumberDialogBounds() = {0, kMostTripleCommon};
  const int most = services::AskNumberBetween(window, 0, kStrTripleQuestion);
  // A negative answer ends the command without a search or a message.
  if (most >= 0 && !GoToTripleAtMost(most)) services::ShowErrorById(kStrNotFound);
}

using ThirdGroupsHandler = void (*)(platform::WindowHandle window, int command);
constexpr services::CommandHandler<ThirdGroupsHandler> kThirdGroupsCommands[] = {
    {1544, [](platform::WindowHandle, int) { ScrollShownBand(GridWindow().firstThirdGroup - 1); }},
    {1545, [](platform::WindowHandle, int) { ScrollShownBand(GridWindow().firstThirdGroup + 1); }},
    {1546, [](platform::WindowHandle, int) { ScrollShownBand(0); }},
    {1547, [](platform::WindowHandle, int) { ScrollShownBand(BandLines()); }},
    {1548, GoToTripleAsked},
};

}  // namespace

bool OnThirdGroupsCommand(platform::WindowHandle window, int command) {
  return services::RunCommandHandler(kThirdGroupsCommands, command, window, command);
}

// Looks in the same table that runs the commands, so the two cannot disagree.
bool ThirdGroupsCommandBuilt(int command) { return services::FindCommandHandler(kThirdGroupsCommands, command) != nullptr; }

}  // namespace tutorships
