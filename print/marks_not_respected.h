#pragma once
// The classes that stand where their teacher marked the cell "?", "!" or
// "N", as the window of the marks not respected counts them: per cell and
// mark how many, how many of them in fixed units and how many at central
// cells (within a run of the teacher's marks), the week's totals, and for
// each teacher and cell the mark of a class there with its fixed and
// central bits. And their printout with the teachers of every cell.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace print {

// Bits of a teacher's flag byte for a cell: the mark (1 "?", 2 "!", 3 "N"),
// the unit fixed, the cell central.
constexpr std::uint8_t kMarkFlagMask = 0x03;
constexpr std::uint8_t kMarkFlagFixed = 0x04;
constexpr std::uint8_t kMarkFlagCentral = 0x08;
constexpr int kCountedMarks = 3;
// The characters of the marks, by mark.
constexpr char kMarkChars[] = " ?!N";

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

// The week's line: "Total ?:n (ff-cc)" for each mark joined by " - "; the
// fixed parts left out while fixed classes are hidden ("No ver ?!N fijos").
std::string MarksTotalsLine(const MarksStatistics& s, bool fixedHidden);

// "Imprimir..." of the window answered for the teachers of every cell: the
// title, then the printer set up until every day fits across in columns of
// 16 characters with 30 lines to a page, then the pages.
void PrintTeachersPerCell(platform::WindowHandle owner, const MarksStatistics& s, bool fixedHidden);
// On the printer just set up: the body two lines shorter, and the left
// margin that centres the day columns (at most 20 millimetres); false when
// the body holds fewer than 30 lines, a line 50 characters or fewer, or not
// every day across.
bool FitTeachersPerCellPage();
// The pages on the printer set up: a column per day, a row per period with
// its teachers (a period with more than the lines left goes on at the top
// of the next page, its times repeated), the totals line, and every teacher
// concerned with its name.
void PrintMarksNotRespected(platform::WindowHandle owner, const MarksStatistics& s, bool fixedHidden);

}  // namespace print
