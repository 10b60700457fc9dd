/*
 * Counts the placed classes that stand where their teacher marked the cell and turns the counts
 * into display text. BuildMarksStatistics walks the units, and CountClass adds each entry to its
 * cell, to the week and to a flag byte per teacher and cell. MarkCellLines formats a cell's
 * counts, while MarkTeacherLine formats one such flag byte. The setting that hides fixed classes
 * is read during counting, so changing it has no effect on figures already built.
 */
#include "reports/marks_statistics.h"

#include "model/model.h"
#include "model/lists/unit_queries_walk.h"
#include "services/numbers.h"
#include "services/shell_state.h"

namespace reports {
namespace {

constexpr std::uint32_t kHideFixedMarks = 1u << 21;
using print::kMarkChars;
constexpr int kBadFlagCheck = 14618;

// The caller guarantees a cell within the week and a teacher number within the table, since both
// index the vectors unchecked. Marks 1 to 3 go to array places 0 to 2.
void CountClass(MarksStatistics& s, int teacher, int cell, bool fixed) {
  const int periods = model::PeriodsPerDay();
  const int day = cell / periods;
  const int period = cell % periods;
  const int mark = model::GetGridMark(model::AvailabilityGrid(model::ElementRecordAt(model::kTeachers, teacher)), day, period);
  // A hidden fixed class leaves here before anything is written, so it is missing from the counts
  // and from the teacher's flags alike.
  if (mark < model::kMarkQuestion || mark > model::kMarkNo || (fixed && FixedMarksHidden())) return;
  MarkCounts& counts = s.cells[static_cast<std::size_t>(cell)][static_cast<std::size_t>(mark - 1)];
  MarkCounts& week = s.week[static_cast<std::size_t>(mark - 1)];
  std::uint8_t flags = static_cast<std::uint8_t>(mark);
  ++counts.classes;
  ++week.classes;
  if (fixed) {
    ++counts.fixed;
    ++week.fixed;
    flags |= kMarkFlagFixed;
  }
  if (model::IsCellRunAllowed(teacher, day, period) != 0) {
    ++counts.central;
    ++week.central;
    flags |= kMarkFlagCentral;
  }
  // One row of cellCount bytes per teacher: with 60 cells, teacher 2 at cell 5 is byte 125. The
  // byte is replaced, not merged, so of two classes of a teacher in a cell both are counted but
  // the later one sets the flags.
  s.teacherFlags[static_cast<std::size_t>(teacher) * static_cast<std::size_t>(s.cellCount) + static_cast<std::size_t>(cell)] = flags;
}

// " (1f-1c)", "(1f)" or "(1c)" after a cell's count; nothing without either.
std::string CellPartsText(const MarkCounts& c) {
  if (c.fixed == 0 && c.central == 0) return {};
  std::string text = "(";
  if (c.fixed != 0) text += std::to_string(c.fixed) + "f" + (c.central != 0 ? "-" : "");
  if (c.central != 0) text += std::to_string(c.central) + "c";
  return text + ")";
}

}  // namespace

bool FixedMarksHidden() { return (services::ShellState().programFlags & kHideFixedMarks) != 0; }

// Changes the program flag and nothing else; the caller has to build the statistics again, as
// ToggleFixedMarks does.
void SetFixedMarksHidden(bool hidden) {
  std::uint32_t& flags = services::ShellState().programFlags;
  flags = hidden ? flags | kHideFixedMarks : flags & ~kHideFixedMarks;
}

MarksStatistics BuildMarksStatistics() {
  MarksStatistics s;
  s.cellCount = model::DayCount() * model::PeriodsPerDay();
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  s.cells.assign(static_cast<std::size_t>(s.cellCount), {});
  // Teachers count from 1, so row 0 stays zero; it is kept so that a teacher's number can be used
  // directly as the row.
  s.teacherFlags.assign(static_cast<std::size_t>(teachers) * static_cast<std::size_t>(s.cellCount), 0);
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    const int cell = model::CellOfPlacementWord(model::GetUnitPlacementWord(unit));
    if (model::IsValidUnit(unit) == 0 || cell < 0 || cell >= s.cellCount) continue;
    const bool fixed = model::GetUnitFixCode(unit) != 0;
    // Counts per entry, not per unit: a unit with two teachers who both marked the cell adds two
    // classes.
    model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry&) {
      const int teacher = model::EntryTeacher(entry);
      if (teacher > 0 && teacher < teachers) CountClass(s, teacher, cell, fixed);
    });
  }
  return s;
}

std::vector<std::string> MarkCellLines(const std::array<MarkCounts, kCountedMarks>& cell) {
  std::vector<std::string> lines;
  for (int m = 0; m < kCountedMarks; ++m) {
    const MarkCounts& c = cell[static_cast<std::size_t>(m)];
    if (c.classes == 0) continue;
    // The mark's character stands one place further than its counts. Three classes at "?", one
    // fixed and one central, give "?:3(1f-1c)".
    lines.push_back(std::string(1, kMarkChars[m + 1]) + ":" + std::to_string(c.classes) + CellPartsText(c));
  }
  return lines;
}

std::string MarkTeacherLine(std::uint8_t flags, int teacher) {
  int mark = flags & kMarkFlagMask;
  // A byte without a mark is reported to Checkpoint and then shown as mark 1, so the line still
  // gets a mark character.
  if (mark < 1) {
    services::Checkpoint(kBadFlagCheck);
    mark = 1;
  }
  std::string text(1, kMarkChars[mark]);
  text += (flags & kMarkFlagFixed) != 0 ? 'f' : ' ';
  text += (flags & kMarkFlagCentral) != 0 ? 'c' : ' ';
  text += ": ";
  // A number outside the teacher table gives just the mark part of the line, without a lookup.
  if (teacher > 0 && teacher < model::ElementCountOfKind(model::kTeachers)) {
    char line[100] = {};
    model::DescribeElementLine(teacher, model::kTeachers, line);
    text += line;
  }
  return text;
}

}  // namespace reports
