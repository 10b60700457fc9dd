#pragma once
// "Informe preferencias" (Ctrl+I): the work window that shows the figures of
// the preferences report on one page in three variants ("Días", "Mañana",
// "Tarde", chosen with the vertical bar), and prints the page on one sheet.
#include <string_view>

#include "platform/canvas.h"
#include "platform/types.h"
#include "reports/preferences_report.h"

namespace reports {

constexpr int kPreferencesReportCommand = 1147;
constexpr int kPreferencesReportPlacementRecord = 19;
constexpr int kPreferencesReportWindowKind = 19;
constexpr int kStrPreferencesCaption = 550;  // "Informe de Preferencias: "
constexpr int kStrFirstPageName = 475;       // "Días", then "Mañana" and "Tarde"

// The command: builds the figures and opens the window (the main window has
// closed the work window and checked the data before).
platform::WindowHandle OpenPreferencesReport();
// Whether a command of the window's menu or keys reaches an action.
bool PreferencesReportCommandBuilt(int id);
// The open window's figures and page (0 "Días", 1 "Mañana", 2 "Tarde").
const PreferencesReportBlock* ShownPreferencesReport();
int PreferencesReportPage();

// Where the page goes: the window's canvas, or the print job's page (a
// nonzero top offset: every text through the print engine). a is the line
// height, b the character width.
struct ReportPageDevice {
  platform::Canvas* canvas = nullptr;
  int lineHeight = 0;
  int charWidth = 0;
  int left = 0;
  int top = 0;
};
// Draws the whole page of the figures for the page variant.
void DrawPreferencesReport(const ReportPageDevice& device, const PreferencesReportBlock& block, int page);

// Prints the open window's page: title, printer set-up for 92 characters,
// one sheet.
void PrintPreferencesReport(platform::WindowHandle window);

// A text of a row-based report window drawn moved up by the rows its report
// grid has scrolled (each the screen line height plus 3); the rectangle
// given is not changed.
void DrawScrolledRowText(platform::Canvas& canvas, std::string_view text, const platform::Rect& rect, unsigned format);
// How far up those windows draw: the report grid's first visible row times
// the row pitch.
int ScrolledRowOffset();

}  // namespace reports
