#pragma once
// The two writers of the cross table of totals, over the table and the
// options the export chose.
#include <cstdint>
#include <string>
#include <vector>

#include "print/totals_export.h"

namespace print {

struct TotalsExportOptions {
  bool names = false;             // a column or field with the rows' names
  bool separateLevels = false;    // HTML: the two levels in separate columns
};

// Which levels the table shows, by levels (kTotals*Level), else 0.
inline int ShownTotalsLevels(const TotalsCrossTable& t) { return t.byLevels ? t.levelsShown & kTotalsBothLevels : 0; }
// The one value a pair stands for when the levels are not both shown.
int TotalsPairValue(const TotalsCrossTable& t, const TotalsPair& pair);
// The row label: abbreviation and level in at most 11 characters (code
// page 1252, trailing blanks removed).
std::string TotalsRowLabel(const TotalsCrossTable& t, int row);
// The column heading: the element's abbreviation or the level's label, in
// at most 5 characters (trailing blanks removed).
std::string TotalsColumnText(const TotalsCrossTable& t, int column);

void WriteTotalsHtml(std::vector<std::uint8_t>& out, const TotalsCrossTable& t, const TotalsExportOptions& options);
// The table; `clipped` is set when a value above 99999 was written as 99999.
void WriteTotalsDbf(std::vector<std::uint8_t>& out, const TotalsCrossTable& t, const TotalsExportOptions& options, bool oem,
                    bool& clipped);

}  // namespace print
