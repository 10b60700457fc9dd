#pragma once
// What the small timetables keep in the timetable's print options (record 4)
// for groups, rooms and teachers: how many go across (C) and down (R) a
// sheet, the extra width and height, the report-kind settings byte and
// "Imprimir sólo los que tengan clase"; and their two dialogs.
#include <cstdint>

#include "platform/types.h"

namespace print {

// The kind's settings bytes.
enum SmallTimetableField {
  kSmallAcross = 0,
  kSmallDown = 1,
  kSmallExtraWidth = 2,
  kSmallExtraHeight = 3,
  kSmallReportSettings = 4,
};
std::uint8_t& SmallTimetableByte(int kind, SmallTimetableField field);
std::uint8_t& SmallOnlyWithClassesByte(int kind);

constexpr int kMostSmallPerLine = 99;
constexpr int kMostSmallExtra = 10;

// The sheet chosen last (C across, R down), kept between prints.
struct SmallTimetableSheet {
  int across = 2;
  int down = 3;
};
SmallTimetableSheet& SmallSheet();

// "EligeImprePeque" for the kind of the print state: the number of elements
// chosen, or -1 when cancelled. Its choices go into the kind's bytes, the
// sheet, the marks, the printed days and periods and the print state.
int RunEligeImprePeque(platform::WindowHandle owner, int kind);
// "EligeImprePeque1" with the numbers that fit a page: 2 "Aceptar" (the
// sheet becomes what fits), 1 "Elegidos" (the numbers typed become the
// sheet), 0 "Cancelar".
int RunEligeImprePeque1(platform::WindowHandle owner, int fitAcross, int fitDown);

}  // namespace print
