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

#include "print/marks_not_respected.h"

namespace reports {

using print::kCountedMarks;
using print::kMarkFlagCentral;
using print::kMarkFlagFixed;
using print::kMarkFlagMask;
using print::MarkCounts;
using print::MarksStatistics;
using print::MarksTotalsLine;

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
// The text of a teacher's line for a cell: the mark, "f" or a blank, "c" or
// a blank, ": " and the teacher's description line (cp1252).
std::string MarkTeacherLine(std::uint8_t flags, int teacher);

}  // namespace reports
