/*
 * Creates the shared fonts and stores them in the shell state with the measures taken from them.
 * The preferences must already be in the shell state, because the view font's record and its two
 * size adjustments are read from there. The view, bold and fixed fonts are selected into a canvas
 * once made, to read their real metrics.
 */
#include "services/screen_fonts.h"

#include <algorithm>

#include "services/program_preferences.h"
#include "services/shell_state.h"

namespace services {
namespace {

platform::TextMetrics MetricsOf(const platform::Font& font) {
  platform::Canvas canvas = platform::QueryCanvas();
  canvas.SelectFont(font);
  return canvas.Metrics();
}

}  // namespace

void CreateScreenFonts() {
  auto& fonts = ShellState().fonts;
  platform::FontRecord view{};
  std::copy_n(ShellState().preferences.begin() + pref::kViewFont, view.size(), view.begin());
  fonts.viewFont = platform::FontFromRecord(view);
  const platform::TextMetrics viewMetrics = MetricsOf(fonts.viewFont);
  // The preference counts tenths added to the font's own width: 5 with an average width of 8 gives
  // (5 + 10) * 8 / 10 = 12, and 0 leaves it at 8. Dividing last keeps the tenths from being lost
  // early.
  fonts.viewColumnUnit = (pref::Int16(pref::kViewColumnUnit) + 10) * viewMetrics.averageWidth / 10;
  fonts.viewRowHeight = (pref::Int16(pref::kViewRowHeight) + 10) * viewMetrics.height / 10;

  platform::FontRecord bold = platform::StockFontRecord(platform::StockFont::Variable);
  platform::SetFontWeight(bold, platform::kWeightBold);
  fonts.boldFont = platform::FontFromRecord(bold);
  const platform::TextMetrics boldMetrics = MetricsOf(fonts.boldFont);
  fonts.boldCharWidth = boldMetrics.averageWidth;
  fonts.boldLineHeight = boldMetrics.height;

  // Starts from a copy of the bold record, so the underlined font is bold too.
  platform::FontRecord underlined = bold;
  platform::SetFontUnderline(underlined, true);
  fonts.underlinedFont = platform::FontFromRecord(underlined);

  fonts.fixedFont = platform::StockFontOf(platform::StockFont::Fixed);
  const platform::TextMetrics fixedMetrics = MetricsOf(fonts.fixedFont);
  fonts.fixedCharWidth = fixedMetrics.averageWidth;
  fonts.fixedLineHeight = fixedMetrics.height;

  fonts.listFontRecord = platform::StockFontRecord(platform::StockFont::Fixed);
  fonts.listFont = platform::FontFromRecord(fonts.listFontRecord);
}

}  // namespace services
