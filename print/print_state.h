#pragma once
// The state that a timetable print shares with its option dialog, the output
// filters and the file writers: which kind prints, whether it is a free
// timetable, where the output goes, which command runs, the element, day and
// period bits of the mark array and the printed days and periods. Beside it
// the small readers every timetable print uses: the next unit entry, the next
// selected group or subject, the next linked group left unselected and the
// legend of the cell kinds.
#include <array>
#include <cstdint>
#include <string>

#include "model/lists/unit_entry.h"

namespace print {

// Bits of the mark array bytes (indexed by element, day or period).
constexpr std::uint8_t kMarkChoosable = 0x01;       // offered in the element list
constexpr std::uint8_t kMarkOutput = 0x02;          // the element's timetable prints
constexpr std::uint8_t kMarkDayPrinted = 0x04;      // by day
constexpr std::uint8_t kMarkPeriodPrinted = 0x08;   // by period
constexpr std::uint8_t kMarkPeriodScratch = 0x80;   // by period, while the dialog is open

// OutputTarget bits: none for the printer.
constexpr int kOutputPrinter = 0;
constexpr int kOutputHtml = 0x01;
constexpr int kOutputDbf = 0x02;

// The command ids a timetable print runs under.
constexpr int kCommandTimetables = 1040;
constexpr int kCommandFreeTimetables = 1050;
constexpr int kCommandWritingFile = 30000;

// Print kinds: the element kind in the low two bits; above 3 a free timetable.
constexpr int kLastElementPrintKind = 3;
constexpr int kPrintKindElementMask = 3;

// The printed days (0-47) and periods (48-95): 3 for a chosen one (bit 0
// chosen, bit 1 printed); for one element's timetable bits 2 and 3 mark the
// periods without a class that are compatible or incompatible with the
// printed ones.
constexpr int kDayPeriodSlots = 48;
constexpr std::uint8_t kSlotChosen = 0x01;
constexpr std::uint8_t kSlotPrinted = 0x02;
constexpr std::uint8_t kSlotCompatible = 0x04;
constexpr std::uint8_t kSlotIncompatible = 0x08;
struct PrintDayPeriodFlags {
  std::array<std::uint8_t, 2 * kDayPeriodSlots> flags{};
  int chosenDays = 0;
  int chosenPeriods = 0;
  std::uint8_t& Day(int day) { return flags.at(static_cast<std::size_t>(day)); }
  std::uint8_t& Period(int period) { return flags.at(static_cast<std::size_t>(kDayPeriodSlots + period)); }
};

constexpr int kPrintOptionBytes = 11;
constexpr int kPresetFromMarks = 10;

struct TimetablePrintState {
  int elementKind = 0;
  bool freeTimetable = false;
  int outputTarget = kOutputPrinter;
  int commandId = 0;  // 0 while no timetable print runs
  PrintDayPeriodFlags dayPeriods;
  // Set while the option dialog reopens after a later step gave up: it then
  // keeps the days and periods chosen before.
  bool dialogReentry = false;
  // kPresetFromMarks: the option dialog opens on the days and periods marked
  // in the mark array (the timetable view's print); the print clears it once
  // that dialog has closed.
  int presetMode = 0;
  // Set while the program runs only to view "horario.tod" (the timetable
  // view opened at start-up): the option sheet then writes no HTML or dBASE
  // files.
  bool viewOnlyRun = false;
  // The option bytes the print runs with (those of the kind's options
  // sheet, or a free timetable's own).
  std::array<std::uint8_t, kPrintOptionBytes> optionBytes{};
};
TimetablePrintState& PrintState();

// The printed days and periods from the day and period bits of the mark
// array: 3 for each one chosen, with their counts.
void BuildDayPeriodOutputFlags();
// The element kind, the free flag and the command id of a print kind.
void BeginPrintKind(int printKind);
// The mark array byte of an element, a day or a period.
std::uint8_t& PrintMark(int index);

// One unit entry as the timetable prints read it.
struct PrintedEntry {
  int teacher = 0;
  int subject = 0;
  // The group list to read: the entry's own, or that of the next entry of
  // the unit that has groups; and the first group that is not fictitious,
  // which may lie in a later entry. A reader that reaches the end of the list
  // before that group goes on from there to the end of its list.
  model::ConstWords groups = nullptr;
  model::ConstWords firstRealGroup = nullptr;
  // Over the entry's own groups: bit 0 a group that is not fictitious, bit 1
  // a fictitious one.
  std::uint8_t groupFlags = 0;
};
constexpr int kNoMoreEntries = 0xFFFF;
constexpr std::uint8_t kEntryHasRealGroup = 0x01;
constexpr std::uint8_t kEntryHasFictitiousGroup = 0x02;
// Reads the entry at the cursor and moves the cursor past it; returns the
// room, or kNoMoreEntries at the unit's end (the cursor then stays).
int NextUnitEntry(model::ConstWords& cursor, PrintedEntry& entry);
// Calls visit(group) for each group an entry read by NextUnitEntry shows.
template <typename Visit>
void ForEachPrintedGroup(const PrintedEntry& entry, Visit visit) {
  model::ConstWords g = entry.groups;
  bool reachedReal = false;
  for (; model::WordAt(g, 0) != model::kEndWord; g += model::kWordBytes) {
    reachedReal = reachedReal || g == entry.firstRealGroup;
    visit(model::WordAt(g, 0));
  }
  if (reachedReal || entry.firstRealGroup == nullptr || entry.firstRealGroup < entry.groups) return;
  for (g = entry.firstRealGroup; model::WordAt(g, 0) != model::kEndWord; g += model::kWordBytes) {
    visit(model::WordAt(g, 0));
  }
}

// The next element after the given one (-1: from the start) in the display
// order of its kind whose timetable prints; -1 when there is none.
int NextSelectedGroup(int group);
int NextSelectedSubject(int subject);
// The next group after the given one in display order that does not print,
// is not a multiple group unless "Imprimir grupos múltiples" is on, and is
// linked with the reference group through the units; -1 when there is none.
int NextLinkedUnselectedGroup(int group, int reference);

// The singular names of the kinds printed in the cells of a kind's
// timetables (subject, teacher, room, group; those of width 0 left out, and
// the timetable's own kind unless "Unidades completas"), joined by " - ".
std::string BuildCellKindsLegend(int kind);
// The same from the widths of the four kinds' texts: the kind printed is
// named only with showOwnKind.
std::string CellKindsLegend(const std::array<int, 4>& widths, int kind, bool showOwnKind);

}  // namespace print
