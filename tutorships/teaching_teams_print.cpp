// The print of the teaching teams: each team a table of its row elements
// down the left and its groups across, the cells as on the screen with
// their unit counts; a team wider than the page goes on over pages side by
// side for the same rows (the title only on the first of them), a longer
// one over the following pages, and every team starts a page.
#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "print/output_texts.h"
#include "print/title_step.h"
#include "reports/reports.h"
#include "services/message_boxes.h"
#include "services/numbers.h"
#include "services/print_primitives.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "tutorships/teaching_teams_window.h"
#include "ui/element_list.h"

namespace tutorships {
namespace {

constexpr int kStrWiderThanPage = 73;     // "El cuadro es más ancho que la superficie a imprimir..."
constexpr int kStrTeamsFontTooLarge = 221;     // "La fuente elegida es demasiado grande"
constexpr int kTeamsReportKind = 9;
constexpr int kTeamsReportBit = 512;
constexpr int kTeamsFontCategories = 23;
// The page body must be higher than this many lines and a line longer than the next number of
// characters, or LayOutTeamPages refuses the font.
constexpr int kFewestLines = 20;
constexpr int kFewestChars = 40;
constexpr int kLabelChars = 11;
constexpr int kTeamNameChars = 35;
constexpr int kFewestColumnsToNarrow = 5;
constexpr unsigned kTeamPrintText = platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

// The printed geometry of the job.
struct TeamsPageLayout {
  // Sizes are in printer units. The columns per page count groups only; the label column at the
  // left comes on top of them.
  int cellWidth = 1;
  int cellHeight = 1;
  int columnsPerPage = 1;
  int rowsPerPage = 1;
};

// One team being printed: its header column, its width (header and groups)
// and the rows it uses.
struct PrintedTeam {
  // The header is an index into the column keys, and the width includes it, so a team with 13
  // groups has width 14.
  int header = 0;
  int width = 1;
  int usedRows = 1;
};

bool NamesOn() { return services::pref::AnyBit(services::pref::kTeamsViewOptions, services::pref::kTeamsTeacherNames); }

// The most group columns in one team, headers not counted. The keys -1, 0, 1, -2, 4 give 2.
int WidestTeam() {
  const auto& keys = Teams().columnKeys;
  int widest = 0;
  int current = 0;
  for (const std::int16_t key : keys) {
    current = key < 0 ? 0 : current + 1;
    widest = std::max(widest, current);
  }
  return widest;
}

// With names set the kind is ignored and the element is taken as a teacher, so callers may set it
// for teachers only.
std::string ElementText(int kind, int element, bool names) {
  return names ? print::GetElementNameCut(model::kTeachers, element, kTeamNameChars) : print::GetElementAbbrevLevelCut(kind, element, kLabelChars);
}

// Colour kind and font category are set in the job before the drawing call and stay there until
// the next text. The text is expected in code page 1252 and converted here.
void PrintText(const std::string& text1252, platform::Rect r, int colourKind, int fontCategory) {
  services::PrintJob& job = services::PrintEngine();
  job.colourKind = colourKind;
  job.fontCategory = fontCategory;
  services::DrawPrintText(platform::Utf8From1252(text1252), r, kTeamPrintText);
}

// Grids and texts both measure from this height, which keeps them in line below the page header.
int TableTop() {
  const services::PrintJob& job = services::PrintEngine();
  return job.headerHeight + job.linePosition;
}

void PrintTeamRow(const TeamsPageLayout& p, const PrintedTeam& t, int i, int firstRow, int columnOffset, int columns) {
  const services::PrintJob& job = services::PrintEngine();
  const TeachingTeamsState& s = Teams();
  // Header keys count down from -1, so -1 is team 0 and -3 is team 2.
  const int team = -s.columnKeys[static_cast<std::size_t>(t.header)] - 1;
  const int pw = job.charWidth;
  const int y0 = TableTop();
  const int row = firstRow + i;
  // The first rectangle is the label column, half a character in from each side. The line at the
  // top is for the group headers: with a top of 200 and cells 50 high, the first row runs from 251
  // to 300.
  platform::Rect r{job.leftMargin + pw / 2, y0 + (i + 1) * p.cellHeight + 1, job.leftMargin + p.cellWidth - pw / 2, y0 + (i + 2) * p.cellHeight};
  const int x = TeamRowElement(team, row);
  // The label is printed where the element changes from the table row above. Row 0 is tested first
  // because it has no row above.
  if (x >= 0 && (row == 0 || TeamRowElement(team, row - 1) != x)) {
    const int kind = TeamsRowKind();
    PrintText(ElementText(kind, x, kind == model::kTeachers && NamesOn()), r, kind, kind + 1);
  }
  const int cellKind = TeamsCellKind();
  for (int k = 0; k < columns; ++k) {
    // Moved on before the cell is printed, so the first step goes from the label column to the
    // first group.
    r.left += p.cellWidth;
    r.right += p.cellWidth;
    const int column = t.header + columnOffset + k;
    const TeamCell cell = GetTeamCell(row, column);
    if (cell.element >= 0) {
      const std::string text = ElementText(cellKind, cell.element, cellKind == model::kTeachers && NamesOn()) + std::to_string(cell.unitCount);
      PrintText(text, r, cellKind, cellKind + 1);
    }
    // The group headers are printed along with the first row of the page, for the same band of
    // columns.
    if (i != 0) continue;
    const int group = s.columnKeys[static_cast<std::size_t>(column)];
    const platform::Rect head{r.left, y0 + 1, r.right, y0 + p.cellHeight};
    // The caption from the resources is UTF-8 while PrintText expects code page 1252, so it is
    // converted first.
    const std::string label = group >= model::ElementCountOfKind(model::kGroups)
                                  ? platform::Cp1252FromUtf8(services::LoadResString(kStrTeamsNoGroup))
                                  : print::GetElementAbbrevLevelCut(model::kGroups, group, kLabelChars);
    PrintText(label, head, model::kGroups, model::kGroups + 1);
  }
}

// One page of the team from the first row and the column offset (1: its
// first group); the first row of the next page, the offset moved on to the
// next band of columns or back to 1.
int PrintTeamPageBlock(const TeamsPageLayout& p, const PrintedTeam& t, int firstRow, int& columnOffset) {
  const services::PrintJob& job = services::PrintEngine();
  if (firstRow < 0 || firstRow >= t.usedRows) return firstRow;
  const int rows = std::min(p.rowsPerPage, t.usedRows - firstRow);
  // The last band may be narrower. A team of width 14 with 6 columns per page prints 6 at offset
  // 1, 6 at offset 7 and 14 - 13 = 1 at offset 13.
  const int columns = p.columnsPerPage + columnOffset > t.width ? t.width - columnOffset : p.columnsPerPage;
  // The grid starts one cell in from the margin, so the row labels stand outside its lines. The
  // header line is a grid of its own above the rows.
  const int x0 = job.leftMargin + p.cellWidth;
  const int y0 = TableTop();
  services::DrawPrintGrid(x0, y0, p.cellWidth, p.cellHeight, columns, 1, services::kGridLines, -1, 0);
  services::DrawPrintGrid(x0, y0 + p.cellHeight, p.cellWidth, p.cellHeight, columns, rows, services::kGridLines, -1, 0);
  for (int i = 0; i < rows; ++i) PrintTeamRow(p, t, i, firstRow, columnOffset, columns);
  // While groups remain to the right, the same first row is returned so that the next page
  // continues sideways. After the last band the offset goes back to 1 and the rows move on; the
  // result may pass the used rows, which ends the caller's loop.
  if (p.columnsPerPage + columnOffset < t.width) {
    columnOffset += p.columnsPerPage;
    return firstRow;
  }
  columnOffset = 1;
  return firstRow + p.rowsPerPage;
}

std::vector<PrintedTeam> PrintedTeams() {
  const TeachingTeamsState& s = Teams();
  std::vector<PrintedTeam> teams;
  const int columns = static_cast<int>(s.columnKeys.size());
  for (int j = 0; j < columns; ++j) {
    if (s.columnKeys[static_cast<std::size_t>(j)] >= 0) continue;
    PrintedTeam t;
    t.header = j;
    // The team runs up to the next negative key or the end of the table.
    int next = j + 1;
    while (next < columns && s.columnKeys[static_cast<std::size_t>(next)] >= 0) ++next;
    t.width = next - j;
    const int team = -s.columnKeys[static_cast<std::size_t>(j)] - 1;
    // The last row with an element decides, so gaps above it are kept. The minimum of 1 gives a
    // team without any rows a page with its group headers.
    t.usedRows = 1;
    for (int r = 0; r < s.rowCount; ++r) {
      if (TeamRowElement(team, r) >= 0) t.usedRows = r + 1;
    }
    teams.push_back(t);
  }
  return teams;
}

void PrintTeamPages(platform::WindowHandle frame, const TeamsPageLayout& p) {
  services::PrintJob& job = services::PrintEngine();
  if (!services::StartPrintJob(frame, services::LoadResString(kStrTeamsTitle))) return;
  for (const PrintedTeam& t : PrintedTeams()) {
    int firstRow = 0;
    int columnOffset = 1;
    while (firstRow < t.usedRows) {
      // The offset is 1 on the first page of each band of rows, and this is what asks for the
      // title. If the page can't be started the job is closed before leaving.
      if (!services::StartPrintPage(columnOffset == 1 ? 1 : 0)) {
        services::EndPrintJob(frame);
        return;
      }
      job.page->SetBackMode(platform::BackMode::Transparent);
      firstRow = PrintTeamPageBlock(p, t, firstRow, columnOffset);
      // Any result but zero stops the remaining pages and teams, and the job is still closed.
      if (services::EndPrintPage(services::kFooterNumbered) != 0) {
        services::EndPrintJob(frame);
        return;
      }
    }
  }
  services::EndPrintJob(frame);
}

// The page layout of the printer set up; false when the page is too small
// for the font.
bool LayOutTeamPages(TeamsPageLayout& p, int widest) {
  services::PrintJob& job = services::PrintEngine();
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  if (kFewestLines * job.lineHeight >= job.bodyHeight || job.charsPerLine <= kFewestChars) return false;
  // Screen cells are scaled by the ratio of the printed to the screen character, so they hold
  // about the same text. A cell of 64 pixels with characters of 8 becomes 400 units with printed
  // characters of 50.
  p.cellWidth = std::max(g.cellWidth * job.charWidth / std::max(ui::ElementLists().charWidth, 1), 1);
  p.cellHeight = std::max(g.cellHeight * job.lineHeight / std::max(ui::ElementLists().textHeight, 1), 1);
  // One column is taken off for the labels. A page 4800 wide with cells of 400 has room for 12, so
  // 11 groups, or fewer if the widest team has fewer.
  p.columnsPerPage = std::clamp(job.pageWidth / p.cellWidth - 1, 1, std::max(widest, 1));
  const int twoCentimetres = services::MulDiv(job.pageWidth, 20, std::max(job.pageWidthMm, 1));
  int margin = job.pageWidth - (p.columnsPerPage + 1) * p.cellWidth;
  // If the team needs several pages anyway and little margin is left, one column is given up. In a
  // page of 4800 units and 200 mm two centimetres are 480; with 15 groups and cells of 400 the
  // margin is 0, so 10 columns remain and the margin becomes 400.
  if (p.columnsPerPage < widest && margin < twoCentimetres && p.columnsPerPage > kFewestColumnsToNarrow) {
    --p.columnsPerPage;
    margin = job.pageWidth - (p.columnsPerPage + 1) * p.cellWidth;
  }
  // The rest is split between both sides, but the left margin never exceeds two centimetres; here
  // 400 gives 200.
  job.leftMargin = std::min(margin > 0 ? margin / 2 : 0, twoCentimetres);
  // Three text lines and two cell heights are held back from the page, the header line of the
  // table coming out of them.
  const int rows = (job.pageHeight - job.headerHeight - job.linePosition - 3 * job.lineHeight) / p.cellHeight - 2;
  p.rowsPerPage = std::clamp(rows, 1, std::max(Teams().rowCount, 1));
  return true;
}

}  // namespace

void PrintTeachingTeams(platform::WindowHandle frame) {
  const TeachingTeamsState& s = Teams();
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  if (s.rowCount < 1 || s.columnKeys.empty()) return;
  services::PrintJob& job = services::PrintEngine();
  job.requestFlags = 0;
  if (print::RunTitleStep(frame, kStrTeamsTitle, kTeamsReportBit) == 0) return;
  const int widest = WidestTeam();
  // A font that is too large or a refused warning leads back to the printer set-up. The loop ends
  // when the set-up returns 0 or the pages have been handed to the job.
  for (;;) {
    // The width wanted is counted in fixed-width characters, with 15 added to the group columns.
    // Ten groups of 64 pixels with a character of 8 ask for 80 + 15 = 95.
    job.requiredCharsPerLine = services::MulDiv(g.cellWidth, widest, std::max(services::ShellState().fonts.fixedCharWidth, 1)) + 15;
    if (services::SetUpPrinter(frame, kTeamsReportKind, kTeamsFontCategories) == 0) return;
    TeamsPageLayout layout;
    if (!LayOutTeamPages(layout, widest)) {
      services::ShowErrorById(kStrTeamsFontTooLarge);
      // The printer has to be released on both ways back to the top, since the next round sets it
      // up again.
      services::ReleasePrinterForAnotherSetUp();
      continue;
    }
    if (layout.columnsPerPage < widest && services::AskContinueById(kStrWiderThanPage, ' ') != platform::kAnswerYes) {
      services::ReleasePrinterForAnotherSetUp();
      continue;
    }
    job.documentName = services::LoadResString(kStrTeamsTitle).substr(0, 31);
    PrintTeamPages(frame, layout);
    services::ReleasePrinter();
    return;
  }
}

}  // namespace tutorships
