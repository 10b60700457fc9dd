#pragma once
// The condition columns a report on each element kind can show: the
// condition code of each column, in column order, the last one being the
// totals column, and the lookup of a column by its condition; the same for
// the columns of the teachers' values.
#include <cstdint>
#include <span>

namespace reports {

constexpr int kTotalsCode = 16;

// The report of teachers' values shows element kind 4: the teachers with
// the columns of the values list.
constexpr int kTeacherValuesKind = 4;
constexpr int kValueColumns = 55;

// The condition codes of the kind's columns (kind 0..3).
std::span<const std::uint8_t> ReportColumnCodeList(int kind);
// The column of the condition in the kind's list; column 0 (after an
// internal-check report) when the kind has no such column.
int IndexInKindByteList(int kind, int code);
// The condition codes of the columns of the teachers' values.
std::span<const std::uint8_t> ValueColumnCodeList();
// The column of the condition in the values list; column 0 (after an
// internal-check report) when it has no such column.
int IndexInValueColumnList(int code);
// The codes of the columns a grid of the kind (0..4) shows.
std::span<const std::uint8_t> GridColumnCodeList(int kind);

}  // namespace reports
