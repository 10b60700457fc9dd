/*
 * Filters what an output shows, by the fictitious level of elements and by the term of subjects.
 * The choices sit in one shared options object, which has to be filled before the questions are
 * asked. Element checks build up to entry checks, those to the question whether a unit counts for
 * an element, and that to whether the element is busy at a cell.
 */
#include "model/working/output_filter.h"

#include "model/lists/entry_lists.h"
#include "model/lists/unit_queries_walk.h"
#include "model/records/condition_access.h"
#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/relations/multiple_rooms.h"

namespace model {
namespace {

// Per term filter 1-10, the subject terms it leaves out (bit t = term t).
constexpr int kTermsLeftOut[11] = {
    0,
    1 << 2 | 1 << 3 | 1 << 6 | 1 << 8,  // "Trimestre 1"
    1 << 1 | 1 << 3 | 1 << 5,           // "Trimestre 2"
    1 << 1 | 1 << 2 | 1 << 4 | 1 << 7,  // "Trimestre 3"
    1 << 3,                             // "Trimestres 1 y 2"
    1 << 2,                             // "Trimestres 1 y 3"
    1 << 1,                             // "Trimestres 2 y 3"
    1 << 3 | 1 << 8,                    // "Cuatrimestre 1"
    1 << 1 | 1 << 7,                    // "Cuatrimestre 2"
    1 << 1 | 1 << 3 | 1 << 5 | 1 << 8,  // "Trim.2 y Cuat.1"
    1 << 1 | 1 << 3 | 1 << 5 | 1 << 7,  // "Trim.2 y Cuat.2"
};

// The rooms of a multiple room's chain below it (each room whose larger
// room leads to the previous one), the multiple room itself included.
bool IsInSmallerRoomChain(int multiple, int room) {
  int r = multiple;
  // The step limit ends the walk even if the smaller-room links form a loop.
  for (int steps = 0; r != 0 && steps <= ElementCountOfKind(kRooms); ++steps) {
    if (r == room) return true;
    r = FindSmallerRoom(r);
  }
  return false;
}

}  // namespace

bool EntryNamesRoomForOutput(ConstWords entry, int room) {
  int r = EntryRoom(entry);
  if (r == room) return r != 0 || IsEntryPlaceable(entry);
  if (r == 0 || r >= ElementCountOfKind(kRooms)) return false;
  // From here on the associated multiple room stands in for the entry's own room, so the chain
  // below is walked from it.
  if (const int multiple = GetAssociatedMultipleRoom(r); multiple != 0 && multiple < ElementCountOfKind(kRooms)) {
    if (multiple == room) return true;
    r = multiple;
  }
  return GetRoomMaxClasses(r) > 0 && IsInSmallerRoomChain(r, room);
}

OutputOptions& Output() {
  static OutputOptions options;
  return options;
}

int PassesLevel63Filter(int kind, int element) {
  // Kind k is governed by bit k + 1, so kind 2 is let through by 0x08.
  if (Output().level63Kinds & (1 << (kind + 1))) return 1;
  return IsFictitiousElement(kind, element) ? 0 : 1;
}

int SubjectPassesTermFilter(int subject) {
  const int filter = Output().termFilter & 0xF;
  if (filter < 1 || filter > 10 || subject < 0 || subject >= ElementCountOfKind(kSubjects)) return 1;
  // With filter 4 only term 3 is left out: a subject of term 3 gives 0, one of term 1 gives 1.
  // Filters outside 1 to 10 have already let the subject pass.
  return (kTermsLeftOut[filter] >> SubjectTerms(SubjectRecord(subject))) & 1 ? 0 : 1;
}

int IsElementPrintable(int kind, int element) {
  if (!PassesLevel63Filter(kind, element)) return 0;
  return kind == kSubjects ? SubjectPassesTermFilter(element) : 1;
}

int EntryIsPrintable(ConstWords entry) {
  return IsElementPrintable(kSubjects, EntrySubject(entry)) && IsElementPrintable(kTeachers, EntryTeacher(entry)) ? 1 : 0;
}

int UnitHasElementForOutput(int kind, int element, int unit) {
  if (!IsElementPrintable(kind, element) || !IsValidUnit(unit)) return 0;
  bool runOutput = false;
  bool previousHadGroups = false;
  bool found = false;
  ForEachEntry(EntriesOfUnitOrBlock(unit, 6), [&](ConstWords e, const UnpackedUnitEntry&) {
    // A run of entries ends with the one that has groups. One printable entry makes the whole run
    // count: if the first is printable without groups and the second is not printable but carries
    // the groups, those groups still count.
    if (previousHadGroups) runOutput = false;
    const bool printable = EntryIsPrintable(e) != 0;
    if (printable) runOutput = true;
    previousHadGroups = !EntryHasNoGroups(e);
    if (printable) {
      found = (kind == kSubjects && EntrySubject(e) == element) || (kind == kTeachers && EntryTeacher(e) == element) ||
              (kind == kRooms && EntryNamesRoomForOutput(e, element));
    }
    if (!found && kind == kGroups && runOutput) {
      ForEachGroupOfEntry(e, [&](ConstWords, int group) { found = found || group == element; });
    }
    // Stops the walk at the first match, which also keeps a later entry from overwriting it.
    return !found;
  });
  return found ? 1 : 0;
}

int IsElementBusyAtCell(int kind, int element, int day, int period) {
  if (!IsElementPrintable(kind, element)) return 0;
  const int placement = MakePlacement(day, period);
  for (int unit = 1; unit <= UnitCount(); ++unit) {
    const int header = WordAt(UnitEntryListAt(unit), 0);
    // Day and period are compared as one packed placement, and invalid units are passed over
    // before their entries are read.
    if ((header & kUnitInvalidBit) || PlacementOfHeader(header) != placement) continue;
    if (UnitHasElementForOutput(kind, element, unit)) return 1;
  }
  return 0;
}

}  // namespace model
