#pragma once
// The day list (200) and the period list (300) that the option dialogs of
// the timetable outputs share: filling them, reading the choice back into
// the day and period bits of the mark array, enabling the output buttons
// only while something can be output, and the per-day marks and background
// codes given to the selected period rows. The element list of those
// dialogs is ui::FillElementChoiceList and ui::MarkSelectedFromListBox.
#include <string>

#include "platform/types.h"

namespace print {

// Controls of the options dialogs.
constexpr int kDayList = 200;
constexpr int kPeriodList = 300;
constexpr int kSelectYes = 305;           // "Seleccionar": "Sí"
constexpr int kSelectNo = 306;            // "No"
constexpr int kMorningButton = 308;       // "Mañana"
constexpr int kAfternoonButton = 309;     // "Tarde"
constexpr int kFirstHourTypeButton = 310; // 310-317: hour types 1-8
constexpr int kBackgroundCodeCombo = 318; // "Fondo:"
constexpr int kFirstDayMarkBox = 800;     // 800-806: the days of a period row
constexpr int kDefaultsButton = 997;      // "Impr. defecto"
constexpr int kHtmlButton = 996;          // "Salida HTML"
constexpr int kDbfButton = 995;           // "Salida DBF"

// What a period row shows after its times and hour types: nothing, each
// day's background letter ("A" + code), or each day's letter where the day
// is marked for the listings by day and hour. The last mode also takes the
// days from those marks instead of the day list.
constexpr int kPeriodRowsPlain = 0;
constexpr int kPeriodRowsBackground = 1;
constexpr int kPeriodRowsDayMarks = 2;

// Fills both lists and selects every day and period (while the dialog
// reopens after a failed check, only those chosen before); enables the
// hour-type buttons of the types in use and "Tarde" when the days have an
// afternoon; checks "No".
void FillDayPeriodLists(platform::WindowHandle dialog, int rowMode);
// A period row: label, start and end time, up to four hour-type digits and,
// in modes 1 and 2, one character per day from column 19 (code page 1252).
std::string PeriodListRowText(int period, int rowMode);
// The period's row written at its index of the period list.
void InsertPeriodListRow(platform::WindowHandle dialog, int period, int rowMode);
// Shows the element list's selected count (control list id + 3) and enables
// "Aceptar", "Impr. defecto", "Salida HTML" and "Salida DBF" while elements,
// periods and days are chosen (in mode 2 the days of the selected periods'
// marks).
void UpdateOutputSelectionState(platform::WindowHandle dialog, int listId, int mode);
// The lists' choice into the day and period bits of the mark array; 1 when
// a day and a period are chosen.
int ReadDayPeriodSelection(platform::WindowHandle dialog, int mode);
// A selection change of the period list: the changed row (and, with Shift,
// the range from the anchor) gets the checked days' background code or
// listing marks. Returns the selected row count.
int SelectPeriodRowsWithBackground(platform::WindowHandle dialog, int row, int listId);
int SelectPeriodRowsWithDayMarks(platform::WindowHandle dialog, int row, int listId);
// A notification of the plain day or period list: the period list shows the
// number of the period under its caret beside it (control 301); a selection
// change extends a Shift range from the anchor.
void FollowPlainDayPeriodList(platform::WindowHandle dialog, int listId, int notifyCode);
// Marks the checked days (800-806) of a newly selected period row for the
// listings by day and hour; an unselected row forgets that it was applied.
void ApplyDayMarksToPeriod(platform::WindowHandle dialog, int period);
// Marks the checked days of the period for the listings by day and hour and
// unmarks the others, whatever the row held before.
void SetDayMarksOfPeriod(platform::WindowHandle dialog, int period);

}  // namespace print
