#pragma once
// The dialogs of the format test: its options ("Prueba formatos"), its
// message about an element, and its question when an element failed; and
// "Comprobar formatos", the format check of every element.
#include <cstdint>
#include <vector>

namespace setup {

// The rows of the options list and, per element index, the bit of each row
// in the test's selection (1 << row): groups, rooms and teachers to test,
// groups to place.
constexpr int kFormatRowGroups = 0;
constexpr int kFormatRowRooms = 1;
constexpr int kFormatRowTeachers = 2;
constexpr int kFormatRowPlaceGroups = 3;
constexpr int kFormatRowCount = 4;
using FormatTestSelection = std::vector<std::uint8_t>;

// The kind of element a row lists.
int FormatRowKind(int row);
// Whether the element of the row's kind can take part in the row: groups
// that are not multiple groups, rooms that are neither multiple rooms nor in
// a ring of equivalent rooms, teachers but teacher 0, every group to place.
bool FormatRowOffers(int row, int element);

// "Prueba formatos": 1 to run (from the start, the point kept, or the one
// after it), 0 cancelled. The rows' element choices edit the selection; the
// stop point, the options and the time per unit are stored.
int RunFormatTestDialog(FormatTestSelection& selection);

// The time per unit of the format test, in seconds (2..30000); the setter
// keeps it within that range.
int FormatTestUnitSeconds();
void SetFormatTestUnitSeconds(int seconds);

// The message codes of the format test about an element.
constexpr int kFormatMoreUnitsThanCells = 1;
constexpr int kFormatUnitsNotPlaced = 2;
constexpr int kFormatLongClasses = 7;
constexpr int kFormatOddClasses = 8;
// "Prueba formatos" about the element of the kind (1..3): 0 "Continuar",
// -1 "Cancelar".
int ShowFormatTestMessage(int code, int element, int kind);

// "Parece imposible " about the element where the format test stopped:
// true for "Sí" (the timetable stays). With its box ticked the element
// becomes the only one of the selection to place.
bool AskKeepFormatTestTimetable();

}  // namespace setup
