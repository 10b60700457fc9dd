#pragma once
// The classes that stand where their teacher marked the cell "?", "!" or
// "N": per cell and mark how many, how many of them in fixed units and how
// many at central cells (within a run of the teacher's marks), the week's
// totals, and for each teacher and cell the mark of a class there with its
// fixed and central bits. Classes of fixed units are left out while "No ver
// ?!N fijos" is on. Also the texts the window and its print show of them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace reports {

// Bits of a teacher's flag byte for a cell: the mark (1 "?", 2 "!", 3 "N"),
// the unit fixed, the cell central.
constexpr std::uint8_t kMarkFlagMask = 0x03;
constexpr std::uint8_t kMarkFlagFixed = 0x04;
constexpr std::uint8_t kMarkFlagCentral = 0x08;
constexpr int kCountedMarks = 3;

struct MarkCounts {
  int classes = 0;
  int fixed = 0;
  int central = 0;
};

struct MarksStatistics {
  std::vector<std::array<MarkCounts, kCountedMarks>> cells;  // per cell, per mark 1..3
  std::vector<std::uint8_t> teacherFlags;                    // teacher x cells + cell
  std::array<MarkCounts, kCountedMarks> week{};
  int cellCount = 0;
  std::uint8_t FlagsOf(int teacher, int cell) const {
    return teacherFlags[static_cast<std::size_t>(teacher) * static_cast<std::size_t>(cellCount) + static_cast<std::size_t>(cell)];
  }
};

// "No ver ?!N fijos": bit 21 of the program flags.
bool FixedMarksHidden();
void SetFixedMarksHidden(bool hidden);

// Counts over the placed valid units: each entry with a teacher at a cell
// the teacher marked.
MarksStatistics BuildMarksStatistics();

// The lines of a cell, "?" above "!" above "N", one per mark with classes:
// the mark, ":", the count and, when some are fixed or central, their
// counts ("(1f-1c)", "(1f)", "(1c)").
std::vector<std::string> MarkCellLines(const std::array<MarkCounts, kCountedMarks>& cell);
// The week's line: "Total ?:n (ff-cc)" for each mark joined by " - "; the
// fixed parts left out while fixed classes are hidden.
std::string MarksTotalsLine(const MarksStatistics& s, bool fixedHidden);
// The text of a teacher's line for a cell: the mark, "f" or a blank, "c" or
// a blank, ": " and the teacher's description line (cp1252).
std::string MarkTeacherLine(std::uint8_t flags, int teacher);

}  // namespace reports
