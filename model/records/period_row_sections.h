#pragma once
// Writes into the per-period tables of the ParameterBlock that the
// group-relative hours of the units window rewrite: the sections of a
// period's 64-word row and the per-day start and end minutes of the cells.
namespace model {

// The sections of a period's row: 8, 4, 4, 24, 12, 6 and 6 words from words
// 0, 8, 12, 16, 40, 52 and 58; section 3 is the period's non-simultaneous set.
constexpr int kRowSectionCount = 7;
constexpr int kNonSimultaneousSection = 3;
// Sets to -1 the words of one section (0 to 6) of the row of every period
// of the day; nothing for another section.
void ClearPeriodRowSection(int section);
// The start and end minutes of a cell in its day's two cell tables.
void SetCellMinutes(int day, int period, int start, int end);

}  // namespace model
