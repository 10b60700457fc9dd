#pragma once
// The "Prueba horario" report window: the two lines of a finding, with, by
// the layout, the condition concerned and its value, the elements or units
// concerned, and the buttons to go on, to stop, or to stop and keep the
// window on screen as a note.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace setup {

// Closes a window left open, opens the template over the main window with
// the current finding code and waits for the answer: 0 continue, -1
// cancel (also when parked as a note), 2 closed. The finding code is then
// reset to -1.
int ShowTrialReportWindow(std::string_view templateName, int parameter);

// The report window on screen (a note or pending), kNoWindow when none.
platform::WindowHandle TrialReportWindow();

// The text of a list row: an element row is the first character of the
// abbreviation and the element number in five digits, then optionally a
// blank and a second number; a unit row is the unit number.
std::string ElementRowText(int kind, int element, int second = -1);
// The element an element row stands for (a unit row is its number alone).
int RowNumber(const std::string& rowText);
// The second number of an element row, -1 when none.
int RowSecondNumber(const std::string& rowText);

// Adds a row for each element of the kind, in display order, whose byte of
// the element marks is not 0; the number of rows.
int FillFlaggedElementList(platform::WindowHandle list, int kind);

}  // namespace setup
