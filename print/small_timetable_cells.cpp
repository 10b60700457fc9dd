// What a small timetable shows: which elements get one, its days and
// periods, the two lines of a cell and the tutor in its title.
#include "print/small_timetable_cells.h"

#include <algorithm>

#include "model/model.h"
#include "print/output_texts.h"
#include "print/print_state.h"
#include "print/tutorship_partners.h"

namespace print {
namespace {

// The subgroup test applies to groups alone: for a room or a teacher the last condition is already
// met by the kind, and IsMultipleGroup is not called.
bool IsSmallTimetableElement(int kind, int element) {
  return (PrintMark(element) & kMarkOutput) != 0 && model::IsElementPrintable(kind, element) != 0 &&
         (kind != model::kGroups || model::IsMultipleGroup(element) == 0);
}

// Days and periods share one flag array, so `first` selects the part to read. The result holds
// offsets within that part, not array indexes: with `first` at kDayPeriodSlots, a mark on flag
// kDayPeriodSlots + 2 comes back as 2.
std::vector<int> ChosenSlots(int first, int count) {
  std::vector<int> chosen;
  for (int i = 0; i < count; ++i) {
    if ((PrintState().dayPeriods.flags[static_cast<std::size_t>(first + i)] & kSlotChosen) != 0) chosen.push_back(i);
  }
  return chosen;
}

bool SmallEntryHoldsGroup(const PrintedEntry& entry, int group) {
  bool holds = false;
  // The visitor sees one group at a time, so `holds ||` keeps an earlier match from being
  // overwritten by a later group.
  ForEachPrintedGroup(entry, [&](int g) { holds = holds || g == group; });
  return holds;
}

// The entries are gathered before any text is made, because the length of the second teacher
// depends on how many there are in all. Entries with an unprintable subject or teacher are neither
// shown nor counted.
SmallCellLines SmallGroupCellLines(int group, int unit) {
  SmallCellLines lines;
  std::vector<PrintedEntry> shown;
  model::ConstWords cursor = model::EntriesOfUnitOrBlock(unit, 6);
  PrintedEntry e;
  for (int room = cursor == nullptr ? kNoMoreEntries : NextUnitEntry(cursor, e); room != kNoMoreEntries; room = NextUnitEntry(cursor, e)) {
    if (model::IsElementPrintable(model::kSubjects, e.subject) == 0 || model::IsElementPrintable(model::kTeachers, e.teacher) == 0) continue;
    if (SmallEntryHoldsGroup(e, group)) shown.push_back(e);
  }
  if (shown.empty()) return lines;
  lines.subject1 = SmallAbbreviation(model::kSubjects, shown[0].subject, kSmallSubjectChars);
  lines.other1 = SmallAbbreviation(model::kTeachers, shown[0].teacher, kSmallOtherChars);
  if (shown.size() >= 2) {
    lines.subject2 = SmallAbbreviation(model::kSubjects, shown[1].subject, kSmallSubjectChars);
    lines.other2 = SmallAbbreviation(model::kTeachers, shown[1].teacher, shown.size() == 2 ? kSmallOtherChars : kSmallOtherChars - 1);
  }
  // Two entries have their own lines, so five give 3. The cap at 9 keeps the number to one digit.
  if (shown.size() >= 3) lines.digit = std::min(static_cast<int>(shown.size()) - 2, 9);
  return lines;
}

SmallCellLines SmallRoomOrTeacherCellLines(int kind, int element, int unit) {
  SmallCellLines lines;
  lines.otherKind1 = kind == model::kRooms ? model::kTeachers : model::kRooms;
  model::ConstWords cursor = model::EntriesOfUnitOrBlock(unit, 6);
  PrintedEntry e;
  // `first` and `groups` run separately: subject and other name come from the first matching
  // entry, while groups are counted over all matching entries, so the group shown may come from a
  // later one.
  bool first = true;
  int groups = 0;
  for (int room = cursor == nullptr ? kNoMoreEntries : NextUnitEntry(cursor, e); room != kNoMoreEntries; room = NextUnitEntry(cursor, e)) {
    if (model::IsElementPrintable(model::kSubjects, e.subject) == 0 || model::IsElementPrintable(model::kTeachers, e.teacher) == 0) continue;
    // Done before the comparison, so a teacher's class in an unprintable room is still shown, with
    // room 0.
    if (model::IsElementPrintable(model::kRooms, room) == 0) room = 0;
    if ((kind == model::kRooms ? room : e.teacher) != element) continue;
    if (first) {
      lines.subject1 = SmallAbbreviation(model::kSubjects, e.subject, kSmallSubjectChars);
      lines.other1 = SmallAbbreviation(lines.otherKind1, kind == model::kRooms ? e.teacher : room, kSmallOtherChars);
      first = false;
    }
    ForEachPrintedGroup(e, [&](int g) {
      if (model::IsElementPrintable(model::kGroups, g) == 0) return;
      if (groups++ == 0) lines.group = SmallAbbreviation(model::kGroups, g, kSmallAbbreviationChars);
    });
  }
  // The first group is named in the cell, so four groups give 3 and a single one leaves 0.
  if (groups >= 2) lines.digit = std::min(groups - 1, 9);
  return lines;
}

}  // namespace

int NextSmallTimetableElement(int kind, int position) {
  const int count = model::ElementCountOfKind(kind);
  while (position < count && !IsSmallTimetableElement(kind, model::ElementAtOrderPosition(kind, position))) ++position;
  return position;
}

// The cap keeps the days from running into the period flags that start at kDayPeriodSlots.
std::vector<int> ChosenSmallDays() { return ChosenSlots(0, std::min(model::DayCount(), kDayPeriodSlots)); }
std::vector<int> ChosenSmallPeriods() {
  return ChosenSlots(kDayPeriodSlots, std::min(model::PeriodsPerDay(), kDayPeriodSlots));
}

std::string SmallAbbreviation(int kind, int element, int chars) {
  std::string text = GetElementAbbrevLevelCut(kind, element, chars);
  TrimTrailingBlanks(text);
  return text;
}

SmallCellLines SmallCellLinesOf(int kind, int element, int unit) {
  return kind == model::kGroups ? SmallGroupCellLines(element, unit) : SmallRoomOrTeacherCellLines(kind, element, unit);
}

std::string FurtherCountText(int digit) { return "+" + std::to_string(digit); }

int FirstSmallTutorPartner(int kind, int element) {
  TutorshipPartners partners;
  if (CollectTutorshipPartners(kind, element, partners) == 0) return -1;
  const int other = kind == model::kGroups ? model::kTeachers : model::kGroups;
  // The kind of partner outranks display order: a tutor in position 8 is found before a co-tutor
  // in position 0. `partners` is indexed by element number, not by position, hence the bounds
  // check before the lookup.
  for (std::uint8_t mark : {kPartnerTutor, kPartnerTutorshipClass, kPartnerCoTutor}) {
    for (int position = 0; position < model::ElementCountOfKind(other); ++position) {
      const int partner = model::ElementAtOrderPosition(other, position);
      if (partner >= 0 && partner < kPartnerSlots && partners[static_cast<std::size_t>(partner)] == mark) return partner;
    }
  }
  return -1;
}

}  // namespace print
