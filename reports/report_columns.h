#pragma once
// The condition columns a report on each element kind can show: the
// condition code of each column, in column order, the last one being the
// totals column, and the lookup of a column by its condition.
#include <cstdint>
#include <span>

namespace reports {

constexpr int kTotalsCode = 16;

// The condition codes of the kind's columns (kind 0..3).
std::span<const std::uint8_t> ReportColumnCodeList(int kind);
// The column of the condition in the kind's list; column 0 (after an
// internal-check report) when the kind has no such column.
int IndexInKindByteList(int kind, int code);

}  // namespace reports
