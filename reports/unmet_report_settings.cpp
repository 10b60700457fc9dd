/*
 * Keeps the report's choices for each element kind in fixed bytes of the program preferences and
 * works out from them which columns the grid shows. The two on/off settings are stored by toggling
 * bits, so their setters first compare with the stored state.
 */
#include "reports/unmet_report_settings.h"

#include "reports/report_columns.h"
#include "reports/report_grid.h"
#include "services/program_preferences.h"

namespace reports {
namespace {

// Offsets in the preferences.
constexpr int kShownColumnMasks = 36;  // 4 bytes per kind; the teachers 12
constexpr int kMaskBytesPerKind = 4;
constexpr int kNonBlankColumnBits = 123;  // bit = kind
constexpr int kSavedOrders = 125;         // + kind

// Kind 2, column 10 is byte 36 + 8 + 1 = 45, bit 2. Kinds 0 to 2 have room for 32 columns; the
// teachers come last and can run on past four bytes.
int MaskByte(int kind, int column) { return kShownColumnMasks + (kind & 3) * kMaskBytesPerKind + column / 8; }
std::uint8_t MaskBit(int column) { return static_cast<std::uint8_t>(1u << (column % 8)); }
std::uint8_t KindBit(int kind) { return static_cast<std::uint8_t>(1u << (kind & 3)); }
int TotalsColumnOf(int kind) { return static_cast<int>(ReportColumnCodeList(kind).size()) - 1; }

}  // namespace

bool IsReportColumnChosen(int kind, int column) {
  return column >= 0 && column < TotalsColumnOf(kind) && services::pref::AnyBit(MaskByte(kind, column), MaskBit(column));
}

void SetReportColumnChosen(int kind, int column, bool chosen) {
  // The store below inverts the bit, so an unchanged choice must stop here.
  if (column < 0 || column >= TotalsColumnOf(kind) || IsReportColumnChosen(kind, column) == chosen) return;
  services::pref::ToggleBits(MaskByte(kind, column), MaskBit(column));
}

bool NonBlankColumnsOnly(int kind) { return services::pref::AnyBit(kNonBlankColumnBits, KindBit(kind)); }

void SetNonBlankColumnsOnly(int kind, bool on) {
  if (NonBlankColumnsOnly(kind) != on) services::pref::ToggleBits(kNonBlankColumnBits, KindBit(kind));
}

std::uint8_t SavedReportOrder(int kind) { return services::pref::Byte(kSavedOrders + (kind & 3)); }

void SetSavedReportOrder(int kind, std::uint8_t order) { services::pref::SetByte(kSavedOrders + (kind & 3), order); }

std::vector<std::int16_t> ShownReportColumns(int kind) {
  ReportGrid& g = CurrentReportGrid();
  const int totals = TotalsColumnOf(kind);
  const bool nonBlank = NonBlankColumnsOnly(kind);
  std::vector<std::int16_t> shown;
  for (int column = 0; column < totals; ++column) {
    // The non-blank test reads the current grid, which must already be summed for this same kind.
    const bool seen = nonBlank ? (g.At(g.TotalsRow(), column) & kValueCount) != 0 : IsReportColumnChosen(kind, column);
    if (seen) shown.push_back(static_cast<std::int16_t>(column));
  }
  // Added unconditionally, so the result is never empty.
  shown.push_back(static_cast<std::int16_t>(totals));
  return shown;
}

}  // namespace reports
