// The shared state of the timetable prints and their small readers.
#include "print/print_state.h"

#include <algorithm>

#include "files/print_settings.h"
#include "model/lists/entry_lists.h"
#include "model/model.h"
#include "platform/resources.h"

namespace print {
namespace {

constexpr int kStrLegendKindName = 512;  // + kind: "Asignatura" ...
constexpr std::uint8_t kPrintMultipleGroupsBit = 0x04;  // option byte 5
constexpr int kPrintMultipleGroupsByte = 5;
constexpr std::uint8_t kPrintWholeUnitsBit = 0x01;      // option byte 4

// The next element of the kind in display order after `element` whose mark
// passes the test.
template <typename Test>
int NextMarkedInDisplayOrder(int kind, int element, Test test) {
  // The walk goes by display position, not element number. An element at position 4 makes it start
  // at 5, and a negative element makes it start at 0, so a caller can list all matches by passing
  // each result back in.
  const int count = model::ElementCountOfKind(kind);
  for (int position = element < 0 ? 0 : model::OrderPositionOf(kind, element) + 1; position < count; ++position) {
    const int next = model::ElementAtOrderPosition(kind, position);
    // The bounds are checked before the test runs because the tests read the mark array by this
    // index without a check of their own.
    if (next >= 0 && next < model::kElementMarkArraySize && test(next)) return next;
  }
  return -1;
}

bool ElementPrintsTimetable(int element) { return (PrintMark(element) & kMarkOutput) != 0; }

}  // namespace

TimetablePrintState& PrintState() {
  static TimetablePrintState state;
  return state;
}

// Print kind 6, for example, gives element kind 6 & 3 = 2 and, being above 3, a free timetable
// under command 1050; print kind 2 gives the same element kind under command 1040.
void BeginPrintKind(int printKind) {
  TimetablePrintState& state = PrintState();
  state.elementKind = printKind & kPrintKindElementMask;
  state.freeTimetable = printKind > kLastElementPrintKind;
  state.commandId = state.freeTimetable ? kCommandFreeTimetables : kCommandTimetables;
}

void BuildDayPeriodOutputFlags() {
  PrintDayPeriodFlags& flags = PrintState().dayPeriods;
  // Starting from a fresh value drops the counts and any compatible or incompatible bits left by
  // an earlier element.
  flags = PrintDayPeriodFlags{};
  const std::uint8_t chosen = kSlotChosen | kSlotPrinted;
  // One mark byte serves several meanings: byte 2 holds day 2 in bit 0x04 and period 2 in bit
  // 0x08. The cap at 48 keeps days out of the period half of the flags and periods inside the
  // array.
  for (int day = 0; day < std::min(model::DayCount(), kDayPeriodSlots); ++day) {
    if ((PrintMark(day) & kMarkDayPrinted) == 0) continue;
    flags.Day(day) = chosen;
    ++flags.chosenDays;
  }
  for (int period = 0; period < std::min(model::PeriodsPerDay(), kDayPeriodSlots); ++period) {
    if ((PrintMark(period) & kMarkPeriodPrinted) == 0) continue;
    flags.Period(period) = chosen;
    ++flags.chosenPeriods;
  }
}

std::uint8_t& PrintMark(int index) { return model::ElementMarkArray()[index]; }

// At the end word the entry is left untouched, so callers must test the return value before
// reading it.
int NextUnitEntry(model::ConstWords& cursor, PrintedEntry& entry) {
  if (model::WordAt(cursor, 0) == model::kEndWord) return kNoMoreEntries;
  const int room = model::EntryRoom(cursor);
  entry.subject = model::EntrySubject(cursor);
  entry.teacher = model::EntryTeacher(cursor);
  model::Words firstGroup = nullptr;
  entry.firstRealGroup = model::FindFirstIncludedGroup(const_cast<model::Words>(cursor), &firstGroup);
  entry.groups = firstGroup;
  // The flags come from the entry's own list, while entry.groups may point into a later entry, so
  // they can be 0 although there are groups to read.
  entry.groupFlags = 0;
  for (model::ConstWords g = model::EntryGroups(cursor); model::WordAt(g, 0) != model::kEndWord;
       g += model::kWordBytes) {
    const bool fictitious = model::IsFictitiousElement(model::kGroups, model::WordAt(g, 0)) != 0;
    entry.groupFlags |= fictitious ? kEntryHasFictitiousGroup : kEntryHasRealGroup;
  }
  cursor = model::NextEntry(cursor);
  return room;
}

int NextSelectedGroup(int group) { return NextMarkedInDisplayOrder(model::kGroups, group, ElementPrintsTimetable); }

int NextSelectedSubject(int subject) { return NextMarkedInDisplayOrder(model::kSubjects, subject, ElementPrintsTimetable); }

int NextLinkedUnselectedGroup(int group, int reference) {
  const bool multipleToo =
      (files::PrintOptionByte(model::kGroups, kPrintMultipleGroupsByte) & kPrintMultipleGroupsBit) != 0;
  return NextMarkedInDisplayOrder(model::kGroups, group, [&](int next) {
    // The search through the units comes last, so it runs only for groups that pass both cheaper
    // tests.
    return !ElementPrintsTimetable(next) && (multipleToo || model::IsMultipleGroup(next) == 0) &&
           model::GroupsLinkedByUnits(next, reference) != 0;
  });
}

std::string BuildCellKindsLegend(int kind) {
  const auto record = files::PrintOptionsRecord(kind);
  std::array<int, 4> widths{};
  for (int k = 0; k < 4; ++k) widths[static_cast<std::size_t>(k)] = record[static_cast<std::size_t>(files::kItemWidthByte + k)];
  const bool wholeUnits = (files::PrintOptionByte(kind, files::kLineOptionByte) & kPrintWholeUnitsBit) != 0;
  return CellKindsLegend(widths, kind, wholeUnits);
}

std::string CellKindsLegend(const std::array<int, 4>& widths, int kind, bool showOwnKind) {
  std::string legend;
  for (int shown : {model::kSubjects, model::kTeachers, model::kRooms, model::kGroups}) {
    if (widths[static_cast<std::size_t>(shown)] == 0) continue;
    if (shown == kind && !showOwnKind) continue;
    // The separator goes in front of every name but the first, so kinds left out leave no stray "
    // - "; with all widths 0 the legend is empty.
    if (!legend.empty()) legend += " - ";
    legend += platform::LoadResString(kStrLegendKindName + shown);
  }
  return legend;
}

}  // namespace print
