// The tips of the distribution grids: for a teacher row its department,
// hours and subjects; for a level row its hours and subjects; for the totals
// their figures; for a subject cell the subject's spread over departments and
// teachers; each with the background colour it is painted with. The text is
// cut before the first piece that would pass 1,160 characters, the cut
// marked by a line with "...".
#include "departments/distribution_tips.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "departments/distribution_cells.h"
#include "departments/distribution_parts.h"
#include "departments/distribution_texts.h"
#include "editors/editors.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "ui/hover_tips.h"

namespace departments {
namespace {

constexpr int kTipWidthChars = 80;
constexpr int kDepartmentField = 49;
constexpr int kStrWithoutTeacher = 2;            // "Sin profesor"
constexpr int kStrDepartmentHours = 4909;        // "Total horas departamento: "
constexpr int kStrUnassignedHours = 4910;        // "Total horas sin asignar a profesores: "
constexpr int kStrTeachersHours = 4911;          // "Total horas profesores departamento: "
constexpr int kStrAssignedHours = 4912;          // "Total horas asignadas a profesores: "
constexpr int kStrBackground = 12510;            // "Fondo de las casillas con N"
constexpr int kBackgroundWordLength = 6;
constexpr int kShortLabel = 10;
constexpr int kForeignHeaderHalves = 37;         // 18.5 character widths

std::string Number(int value) { return std::to_string(value); }

// The tip as the pieces it is written in. The whole text when it holds in
// 1,160 characters; else it ends before the first piece that does not fit
// in what is left (with room kept for the cut mark), marked by "\n...".
class TipText {
 public:
  TipText& operator<<(std::string piece) {
    pieces_.push_back(std::move(piece));
    return *this;
  }
  TipText& operator<<(int number) { return *this << Number(number); }
  TipText& Break() { return *this << std::string(kBreak); }
  // A colour line is written over the last line break.
  void DropLastBreak() {
    if (!pieces_.empty() && pieces_.back() == kBreak) pieces_.pop_back();
  }
  std::string Capped() const {
    std::string text;
    for (const std::string& piece : pieces_) text += piece;
    if (text.size() <= kTipTextLimit) return text;
    text.clear();
    for (const std::string& piece : pieces_) {
      if (text.size() + piece.size() + kCutMark.size() > kTipTextLimit) break;
      text += piece;
    }
    return text + std::string(kCutMark);
  }

 private:
  static constexpr std::string_view kBreak = "\n";
  static constexpr std::string_view kCutMark = "\n...";
  std::vector<std::string> pieces_;
};

std::string TipDepartmentLabel(int department, bool noDepartmentGrid) {
  char text[160] = {};
  if (noDepartmentGrid) model::GetDepartmentLabel(department, text);
  else model::FormatNumberedLevelLabel(model::kTeachers, department, text);
  return text;
}

std::string Description(int kind, int element) {
  char text[200] = {};
  model::DescribeElementLine(element, kind, text);
  return text;
}

// A line break, "Fondo " and the colour's number; nothing without colour.
void AppendColourLine(TipText& tip, int kind, int element, int index = -1) {
  if (index < 0) index = ElementColourIndex(kind, element);
  if (index < 0) return;
  tip.Break() << DistributionString(kStrBackground).substr(0, kBackgroundWordLength) << index + 1;
}

// The teachers at display positions 1 and above with copies of the subject
// in the department, as "ABC 2 - DEF 1" (the counts of the last spread).
void AddTeachersOfSubject(TipText& tip, int department, const model::DistributionScratch& scratch) {
  bool first = true;
  for (int position = 1; position < model::ElementCount(model::kCountTeachers); ++position) {
    const int t = model::ElementAtOrderPosition(model::kTeachers, position);
    if (t < 0 || static_cast<std::size_t>(t) >= scratch.perElement.size() || scratch.perElement[static_cast<std::size_t>(t)] == 0) continue;
    if (model::GetTeacherLevel(t) != department) continue;
    std::string abbreviation(reinterpret_cast<const char*>(model::ElementRecordAt(model::kTeachers, t) + model::kAbbreviationOffset),
                             model::kAbbreviationLength);
    abbreviation.erase(abbreviation.find_last_not_of(' ') + 1);
    if (!first) tip << " - ";
    first = false;
    tip << abbreviation << " " << scratch.perElement[static_cast<std::size_t>(t)];
  }
}

void SubjectTipText(TipText& tip, int subject, bool noDepartmentGrid) {
  model::DistributionScratch& scratch = DistributionWindow().scratch;
  tip << Description(model::kSubjects, subject);
  tip.Break();
  char department[96] = {};
  model::FormatDepartmentName(model::GetSubjectDepartment(subject), department, 1);
  const int field = model::IndexInByteList(kDepartmentField, model::kSubjects);
  tip << platform::Cp1252FromUtf8(editors::FieldLabelWithoutColon(model::kSubjects, field)) << " " << std::string(department);
  tip.Break();
  model::SubjectSpread(subject, scratch, -1, nullptr);
  const int hours = model::SumSubjectFormat(subject);
  int copies = 0;
  for (int d = 0; d < model::kDepartmentSlots; ++d) copies += scratch.copies[static_cast<std::size_t>(d)];
  const int unassigned = scratch.spreadUnassigned;
  const std::string without = DistributionString(kStrWithoutTeacher);
  tip << DistributionString(kStrTotal) << copies << " (" << copies * hours << "h) - " << without << ": " << unassigned << " ("
      << unassigned * hours << "h)";
  tip.Break().Break();
  for (int d = 0; d < model::kDepartmentSlots; ++d) {
    const int inDepartment = scratch.copies[static_cast<std::size_t>(d)];
    if (inDepartment == 0) continue;
    const int free = scratch.unassigned[static_cast<std::size_t>(d)];
    tip << TipDepartmentLabel(d, noDepartmentGrid).substr(0, kShortLabel) << " " << inDepartment << " - " << without << ": " << free;
    tip.Break();
    if (free == inDepartment) continue;
    AddTeachersOfSubject(tip, d, scratch);
    tip.Break();
  }
}

// The subject text with the subject's colour over its last line break.
std::string SubjectWithColour(int subject, bool noDepartmentGrid) {
  TipText tip;
  SubjectTipText(tip, subject, noDepartmentGrid);
  tip.DropLastBreak();
  AppendColourLine(tip, model::kSubjects, subject);
  return tip.Capped();
}

std::string TeacherRowTip(int teacher) {
  TipText tip;
  tip << TipDepartmentLabel(model::GetTeacherLevel(teacher), false);
  tip.Break();
  tip << Description(model::kTeachers, teacher) << ": " << model::TeacherStatedHours(teacher) << " -" << model::TeacherAssignedHours(teacher);
  tip.Break().Break();
  for (const RowCell& cell : TeacherRowCells(teacher)) {
    tip << Description(model::kSubjects, cell.subject) << ": " << cell.copies;
    tip.Break();
  }
  tip.DropLastBreak();
  AppendColourLine(tip, model::kTeachers, teacher);
  return tip.Capped();
}

std::string LevelRowTip(const RowKey& key, bool noDepartmentGrid) {
  const int level = key.key - kLevelRowBase;
  int totals[2] = {0, 0};
  const std::vector<RowCell> cells = LevelRowCells(key.department, level, DistributionWindow().scratch, totals);
  char label[96] = {};
  model::LevelLabelText(model::kSubjects, level, label);
  TipText tip;
  tip << TipDepartmentLabel(key.department, noDepartmentGrid);
  tip.Break();
  tip << std::string(label) << " : " << totals[0];
  if (!noDepartmentGrid) tip << " - " << totals[1];
  tip.Break().Break();
  for (const RowCell& cell : cells) {
    tip << Description(model::kSubjects, cell.subject) << ": " << cell.copies;
    if (!noDepartmentGrid) tip << " - " << cell.unassigned;
    tip.Break();
  }
  tip.DropLastBreak();
  AppendColourLine(tip, model::kSubjects, -1, DepartmentColourIndex(key.department));
  return tip.Capped();
}

std::string TotalRowTip(int key, int grid) {
  const bool teachers = key >= kTeachersTotalRowBase;
  const int d = key - (teachers ? kTeachersTotalRowBase : kTotalRowBase);
  TipText tip;
  tip << TipDepartmentLabel(d, grid == kGrid28);
  tip.Break().Break();
  if (teachers) {
    tip << DistributionString(kStrTeachersHours) << model::DepartmentStatedHours(d);
    tip.Break();
    tip << DistributionString(kStrAssignedHours) << model::DepartmentAssignedHours(d);
    return tip.Capped();
  }
  tip << DistributionString(kStrDepartmentHours) << model::DepartmentHours(d);
  if (grid == kGrid26) {
    tip.Break();
    tip << DistributionString(kStrUnassignedHours) << model::DepartmentUnassignedHours(d);
  }
  return tip.Capped();
}

std::string ForeignTip(int key) {
  if (key == kForeignTotalRow) {
    int unassigned = 0;
    const int total = model::ForeignSubjectTotals(&unassigned);
    TipText tip;
    tip << DistributionString(kStrForeignHeading);
    tip.Break().Break();
    tip << DistributionString(kStrAssignedHours) << total - unassigned;
    tip.Break();
    tip << DistributionString(kStrUnassignedHours) << unassigned;
    return tip.Capped();
  }
  if (key < 0 || key >= kForeignHeadingRow) return {};
  return SubjectWithColour(key, false);
}

void ShowTipAt(platform::WindowHandle list, platform::Point client, const std::string& text) {
  if (text.empty()) return;
  const platform::WindowHandle window = DistributionWindow().window;
  const platform::Point at = platform::ToClient(window, platform::ToScreen(list, client));
  ui::ShowTextTip(window, at, kTipWidthChars, platform::Utf8From1252(text));
}

}  // namespace

std::string GridTipText(int grid, int row, int column) {
  const platform::WindowHandle list = DistributionWindow().grids[grid];
  if (row < 1 || row >= platform::ListCount(list)) return {};
  const RowKey key = RowKeyAt(list, row);
  if (grid == kGrid30) return ForeignTip(key.key);
  if (column >= 0) {
    const CellPair cell = PairAtCell(kGridIds[grid], row, DistributionWindow().views[grid].firstColumn + column);
    if (cell.subject < 0 || cell.subject >= model::ElementCount(model::kCountSubjects)) return {};
    return SubjectWithColour(cell.subject, grid == kGrid28);
  }
  if (key.key < kLevelRowBase) return TeacherRowTip(key.key);
  if (key.key < kHeadingRowBase) return LevelRowTip(key, grid == kGrid28);
  if (key.key < kTotalRowBase) return {};
  return TotalRowTip(key.key, grid);
}

void ShowClickTip(platform::WindowHandle list, platform::Point screen) {
  const int grid = GridIndexOfId(platform::WindowId(list));
  if (grid < 0) return;
  const platform::Point at = platform::ToClient(list, screen);
  const int row = platform::ListItemFromPoint(list, at);
  if (grid == kGrid30) {
    if (at.x < kForeignHeaderHalves * CharWidth() / 2) ShowTipAt(list, at, GridTipText(grid, row, -1));
    return;
  }
  const GridView& v = DistributionWindow().views[grid];
  const int column = at.x < GridRowHeaderWidth(grid) ? -1 : std::min((at.x - GridRowHeaderWidth(grid)) / std::max(GridCellWidth(grid), 1), v.visibleColumns - 1);
  ShowTipAt(list, at, GridTipText(grid, row, column));
}

void ShowCursorTip(int grid) {
  const platform::WindowHandle list = DistributionWindow().grids[grid];
  const int row = platform::ListCurrent(list);
  if (row < 1) return;
  const platform::Rect r = platform::ListItemRect(list, row);
  if (grid == kGrid30) {
    ShowTipAt(list, {r.left, r.bottom}, GridTipText(grid, row, -1));
    return;
  }
  const GridView& v = DistributionWindow().views[grid];
  const int offset = v.cursorColumn - v.firstColumn;
  if (offset < 0) {
    ShowTipAt(list, {r.left, r.bottom}, GridTipText(grid, row, -1));
    return;
  }
  // Just right of the view the tip stands at the view's right edge; further
  // right, under the last visible column.
  const int shown = offset > v.visibleColumns ? std::max(v.visibleColumns - 1, 0) : offset;
  ShowTipAt(list, {r.left + GridRowHeaderWidth(grid) + std::max(GridCellWidth(grid), 1) * shown, r.bottom}, GridTipText(grid, row, offset));
}

}  // namespace departments
