#pragma once
// The run panel: the main window's client area during a run, a text display
// of the run's state in character cells (column, line), redrawn item by item
// as values change and whole by PaintRunPanel after any repaint.
#include <string>
#include <string_view>

namespace runs {

// Places and strings that several panels share.
constexpr int kScoreColumn = 12;
constexpr int kCycleColumn = 40;
constexpr int kTimeColumn = 47;
constexpr int kPassColumn = 40;
constexpr int kDifficultColumn = 40;
constexpr int kSecondsColumn = 93;
constexpr int kRoutineColumn = 18;
constexpr int kRoutineWidth = 20;
constexpr int kSecondsLine = 13;
constexpr int kTestingLine = 15;
constexpr int kStepLine = 19;
constexpr int kCounterLine = 19;
constexpr int kTimeLine = 21;
constexpr int kClockLine = 21;
constexpr int kCountLine = 23;
constexpr int kStrTimeLetters = 563;  // "hmins"
constexpr int kStrSteps = 569;        // "Intentos: "
constexpr int kStrRoutineDone = 700;  // "Rutina ejecutada:"
constexpr int kStrUnplaced = 16920;   // "Unidades sin poner: "
constexpr int kStrUnits = 16931;      // "Unidades:"
constexpr int kStrNo = 16951;
constexpr int kStrTesting = 17412;    // "Probando:"

// Redraws the panel of the current run mode; returns the column after the
// last label it drew.
int PaintRunPanel();

// The text of string id at (column, line); the column after it.
int DrawPanelText(int id, int line, int column, int style);
// The text over a box of that many columns cleared first, so that nothing of
// a longer text drawn there before stays beside it (the panel's fonts are
// proportional: blanks are narrower than digits and letters). The column
// after the text.
int DrawClearedText(int column, int line, std::string_view text, int columns, int style = 0);
// A text in the routine box, on the line its run's driver set, padded with
// blanks over the box's width.
void DrawRoutineBox(int line, std::string_view text, int style);
// An item: its box of that many columns, one and a half lines high, cleared,
// then its label and value kept within the box less its last column
// (narrowed when wider), so that they never meet the item after it. The
// column after it.
int DrawItemText(int column, int line, std::string_view label, std::string_view value, int columns, int style);
// An unsigned decimal at column; below 2 a box 9 columns wide is cleared first.
void DrawPanelNumber(unsigned value, int line, int column);
void ClearPanelNumberBox(int line, int column);
// The last four digits of the value and blanks, six characters in all.
void DrawShortNumber(unsigned value, int line, int column);
std::string ShortNumberText(unsigned value);
// The change search's depth, its last four digits as DrawShortNumber forms
// them, just after "Profundidad: " on line 3; while no search runs, the depth
// drawn last (nothing when there is none).
void DrawSearchDepth();
// "Tiempo: " with the letters of hours, minutes and seconds, and the time
// elapsed since the run start (timer 0) or up to timer 1..3.
void DrawTimeLine(int line, int column, int timer);
void DrawElapsedTime(int line, int column, int timer);
// which 0: "Unidades sin poner: " at (0, 23); 1: "Unidades difíciles: " at
// (40, 23). Without label only the number and its blanks.
void DrawUnplacedCountLine(int which, bool withLabel);
// "[a-b]" or "[a-b-c]" at (26, 23): the unplaced units of the run with a
// group, all of them, and the invalid units (when any).
void DrawUnitCounts();
// The element's abbreviation (at most 5 characters).
std::string AbbreviationOf(int kind, int element);
// The teacher's abbreviation at the left of line 30 (no command of the
// program draws it).
void DrawTeacherAbbreviation(int teacher);
// The unit and the abbreviations of each class on line 28 in the small font.
void DrawUnitLine(int unit);
// value / 100 with two decimals: 1234 "12.34", 5 "0.05".
std::string FormatHundredths(int value);

}  // namespace runs
