#pragma once
// The mixed-classes window ("Número de grupos - número de profesores",
// ProgHorDisClaMix): for the chosen groups, per cell of the week, the sum of
// their group values against the teachers of their classes, with totals per
// day and period; the units of the current cell by category; green and blue
// cells whose teachers are summed; its print and the summary by cells.
#include <cstdint>
#include <string>

#include "platform/types.h"
#include "reports/mixed_class_cells.h"

namespace reports {

constexpr int kMixedClassesCommand = 1338;  // "Clases mixtas..." and the window's help context
constexpr int kMixedClassesPlacementRecord = 35;

// Children of the window.
constexpr int kMixedGroupList = 1;
constexpr int kMixedGrid = 25;
constexpr int kMixedUnitList = 26;
constexpr int kMixedUnitBar = 27;
constexpr int kMixedSplitBar = 99;
constexpr int kMixedStatusBar = 26001;

// Its own commands.
constexpr int kCmdMixedSave = 1333;
constexpr int kCmdMixedSaveAs = 1004;
constexpr int kCmdMixedSaveDaysPeriods = 1251;
constexpr int kCmdMixedPrint = 13380;
constexpr int kCmdMixedClose = 1604;
constexpr int kCmdMixedQuit = 1059;
constexpr int kCmdMixedHelp = 1161;
constexpr int kCmdMixedNotes = 999;
constexpr int kCmdMarkGreen = 13381;
constexpr int kCmdMarkBlue = 13382;
constexpr int kCmdResetGreen = 13383;
constexpr int kCmdResetBlue = 13384;
constexpr int kCmdAddGreen = 13385;
constexpr int kCmdSubtractGreen = 13386;
constexpr int kCmdAddBlue = 13387;
constexpr int kCmdSubtractBlue = 13388;
constexpr int kCmdMixedSummary = 13389;
// Sent back by the days-and-hours window when it closes with "Aceptar".
constexpr int kCmdGreenCellsChosen = 13390;
constexpr int kCmdBlueCellsChosen = 13391;
constexpr int kCmdSummaryCellsChosen = 13392;

struct MixedClassesWindow {
  platform::WindowHandle frame = platform::kNoWindow;
  platform::WindowHandle statusBar = platform::kNoWindow;
  MixedClassState figures;
  // The current cell and the grid's first shown row (period) and column (day).
  int currentRow = 0;
  int currentColumn = 0;
  int firstRow = 0;
  int firstColumn = 0;
  int visibleRows = 1;
  int visibleColumns = 1;
  // Measures in the list font.
  int charWidth = 8;
  int fontHeight = 16;
  int labelWidth = 0;
  int cellWidth = 0;
  int rowHeight = 0;
  // Upper part's height (the splitter's place); 0 until laid out.
  int splitY = 0;
  int fieldsPerRow = 1;
  int categoryCounts[kMixedCategoryCount] = {};
};
MixedClassesWindow& MixedClasses();

// Asks for the groups and opens the window; none when cancelled or failed.
platform::WindowHandle OpenMixedClassesWindow();
// Whether a command of the window's menu or keys reaches an action.
bool MixedClassesCommandBuilt(int command);

// The texts of the lines under the grid for the current cell (UTF-8): the
// categories' counts (empty for a cell without class), the green and blue
// counts, and the running totals.
std::string MixedCategoryLine();
std::string MixedMarkedCellsLine();
std::string MixedRunningTotalsLine();
// A cell's value as the grid and the print show it: the sum with one
// decimal and the teachers.
std::string MixedSumText(float sum);

}  // namespace reports
