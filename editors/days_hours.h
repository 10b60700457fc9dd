#pragma once
// The days-and-hours window: a set of cells of the week chosen for one of
// forty purposes (the mode): the cells not wanted for placing, the search
// sets, the non-simultaneous and staggered cell sets, the cells of the
// global maxima and minima, the cells that select related elements in the
// data window, and the cells other windows read when it closes.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/types.h"

namespace editors {

constexpr int kDaysHoursModeCount = 40;
constexpr int kDaysHoursCells = 256;

// Modes the program opens.
constexpr int kDaysHoursPlacing = 0;        // cells not wanted for placing the selection
constexpr int kDaysHoursSearch1 = 6;        // "Búsqueda1"
constexpr int kDaysHoursDuplicateUnit = 8;  // cells the current unit is duplicated into
constexpr int kDaysHoursRelated = 9;        // the data window's "Casillas..." selection
constexpr int kDaysHoursSubjectPreferences = 10;    // a teacher's subject with preferences
constexpr int kDaysHoursMultipleConditioning = 11;  // a teacher's multiple conditioning group
constexpr int kDaysHoursMixedSummary = 12;   // 12..14: the mixed-classes summary's cells
constexpr int kDaysHoursSpare = 15;
constexpr int kDaysHoursNonSimultaneous = 16;  // 16..23
constexpr int kDaysHoursStaggered = 24;        // 24..31
constexpr int kDaysHoursGlobalLimits = 32;     // 32..39: MxG1..MxG4, MnG1..MnG4

// The marks of the open (or last) window, a byte per cell (day x periods per
// day + period): 0 not marked, 1 loaded from the store, 3 marked in the window.
using DaysHoursBuffer = std::array<std::uint8_t, kDaysHoursCells>;

struct DaysHoursState {
  int mode = 0;
  DaysHoursBuffer cells{};
  std::array<std::uint8_t, 10234> snapshot{};  // the ParameterBlock at opening (modes 2-7, 16-39)
  bool hasSnapshot = false;
  bool notAccepted = true;
  bool closedByButton = false;
  int focusIndex = 0;          // 0 the grid, k control 109 + k
  int returnCommand = 0;       // posted to the main window after "Aceptar" or "Cancelar"
  // What the opener does with the cells after "Aceptar" (the units window
  // duplicates its cursor unit into them).
  std::function<void(std::span<const std::uint8_t> cells)> accepted;
  platform::WindowHandle window = platform::kNoWindow;
};
DaysHoursState& DaysHours();

// ---- The cells (days_hours_cells.cpp).
// The first period of the afternoon (0-based), the periods per day when the
// day has no afternoon; and whether it has one.
int FirstAfternoon();
bool HasAfternoon();
// Fills the buffer from the mode's store.
void LoadDaysHoursCells();
// Whether closing would change anything: the marks against the store, then
// (modes 2-7, 16-39) the ParameterBlock against its snapshot.
bool DaysHoursCellsChanged();
// Writes the buffer's marks into the mode's store (modes 0-7, 16-39).
void StoreDaysHoursCells();
// One cell of the buffer, unless it is a no-class cell.
void SetDaysHoursCell(int day, int period, int value);
// The marks of one period (row) or one day (column) onto another, or with
// range onto every one between (from excluded) and the target.
void CopyPeriodCells(int from, int to, bool range);
void CopyDayCells(int from, int to, bool range);
// A character typed at the cursor cell; false when it does nothing.
bool ApplyDaysHoursCharacter(int character, int day, int period);
// A period button (500 + p), a day button (550 + d) or an afternoon button
// (560 + d): its range toggles; false for any other id.
bool ToggleDaysHoursRange(int id);
// Whether the mode forms a ring of "&Anterior" / "&Siguiente", and the mode
// before or after it there.
bool IsDaysHoursRingMode(int mode);
int StepDaysHoursRing(int mode, int step);

// ---- The window (days_hours_window.cpp).
// Opens the window in `mode`; the command posted to the main window when it
// is closed by a button, and what the opener does with the cells after
// "Aceptar". None when the window cannot be made.
platform::WindowHandle OpenDaysHoursWindow(int mode, int returnCommand,
                                           std::function<void(std::span<const std::uint8_t> cells)> accepted = nullptr);
// Whether the window serves the command of a button or key (the mode
// controls and the range buttons aside).
bool DaysHoursCommandBuilt(int id);

// ---- "Limitar:" of the global maxima (global_maximum_terms.cpp).
// The PideMaximizar dialog for maximum g (0..3): 1 "Aceptar", 0 "Cancelar".
int AskGlobalMaximumTerms(platform::WindowHandle owner, int g);
// The "Limitar:" text of maximum g: its characters up to the first one
// below "!", at most 8.
std::string GlobalMaximumLimitText(int g);

}  // namespace editors
