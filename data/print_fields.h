#pragma once
// "Imprimir campos...": the dialog ImprimirDatosAGA in which the user builds
// the ordered list of fields to print, and the print of those fields for
// the selected elements of the data window's kind.
#include <array>
#include <cstdint>

#include "platform/types.h"

namespace data {

constexpr int kMaxPrintFields = 100;
constexpr std::uint8_t kPrintFieldEnd = 255;

// The print field list: one print selector per chosen field in print order,
// kPrintFieldEnd after the last. Selector 0 is the element's number, s the
// field at position s - 1 of the kind's field list, RecordNumberSelector the
// running number of the printed record.
std::array<std::uint8_t, kMaxPrintFields + 2>& PrintFieldList();
int RecordNumberSelector(int kind);

// Fills list 200 with the kind's printable fields ("Número dato", the field
// labels before the alphabetical level, "Núm. registro"), in alphabetical
// order when the kind's option is set.
void FillPrintFieldList(platform::WindowHandle list);
// The print selector of an item of that list; 0 for a negative index or a
// text that is not found.
int PrintSelectorOfItem(platform::WindowHandle list, int item);
// Appends a selector to the print field list and its row to list 202: 1 when
// added, 0 when refused (the list is full, or the field is chosen already
// and the user does not go on).
int AddPrintField(platform::WindowHandle dialog, int selector, int item);


// The command "Imprimir campos..." of the data window.
void PrintChosenFieldsCommand(platform::WindowHandle window);
// Asks for the title, sets up the printer and prints the listing.
void PrintElementData(platform::WindowHandle owner);

}  // namespace data
