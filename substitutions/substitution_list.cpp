/*
 * Selects the substitution records that meet the active criteria and keeps their numbers in sort
 * order. A rebuild tests the records from 1 upwards, folds the criteria of each into one result
 * and inserts the accepted number at its sorted place. Element criteria pass through
 * RecordHasElement, which looks either at the classes behind a record or at the teachers it names.
 * All of this shares one static state, so positions and length describe the last rebuild until the
 * next one.
 */
#include "substitutions/substitution_list.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "model/records/selection_state.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "substitutions/record_faults.h"
#include "substitutions/substitution_cells.h"
#include "substitutions/substitution_criteria.h"
#include "substitutions/substitution_order.h"

namespace substitutions {
namespace {

// Slack that saves a resize for each added record. With 100 records the array gets 121 places and
// grows again when there are 121 records.
constexpr int kSpareListNumbers = 20;

// The element of a kind matches: the element itself, or for the selection
// codes any element that carries the selection mark.
bool ElementMatches(int kind, int candidate, int element, bool byMark) {
  // With byMark, element is the number of a mark and candidate the element tested for it. A
  // negative candidate is refused before either test.
  if (candidate < 0) return false;
  return byMark ? model::TestElementMarkBit(element, candidate, kind) != 0 : candidate == element;
}

// The reads are bounded by the table's end as well as by the end word. An empty list gives false.
bool GroupListHas(model::ConstWords groups, int element, bool byMark) {
  const std::uint8_t* end = model::ListTableEnd(groups);
  for (model::ConstWords g = groups; model::BoundedWord(g, end) != model::kEndWord; g += model::kWordBytes) {
    if (ElementMatches(model::kGroups, model::WordAt(g, 0), element, byMark)) return true;
  }
  return false;
}

bool EntryHas(model::ConstWords entry, int kind, int element, bool byMark) {
  switch (kind) {
    case model::kSubjects: return ElementMatches(kind, model::EntrySubject(entry), element, byMark);
    case model::kRooms: return ElementMatches(kind, model::EntryRoom(entry), element, byMark);
    default: return GroupListHas(GroupListOf(entry), element, byMark);
  }
}

// The classes of an excursion's group in one unit: the first entry of each
// run whose group list holds the group.
bool ExcursionUnitHas(int unit, int group, int kind, int element, bool byMark) {
  // Entry e decides whether the group takes part, while the element is sought in the first entry
  // of the run. The group is compared by number even when the element is sought by mark.
  return FindUnitEntry(unit, [&](model::ConstWords e, model::ConstWords runStart) {
           return HasOwnGroups(e) && GroupListHas(model::EntryGroups(e), group, false) &&
                  EntryHas(runStart, kind, element, byMark);
         }) != nullptr;
}

bool ClassesHave(model::ConstWords r, int kind, int element, bool byMark) {
  const int weekday = model::RecordWeekday(r);
  const int own = model::RecordElement(r);
  const bool absence = model::IsAbsenceRecord(r);
  // A record that is not an absence belongs to a group, so a group criterion is answered without
  // the timetable.
  if (!absence && kind == model::kGroups) return ElementMatches(kind, own, element, byMark);
  // A weekday outside the timetable has no units to look up, and an absence without a teacher has
  // no classes.
  if (!WeekdayInTimetable(weekday) || (absence && own == 0)) return false;
  // The two period counts may differ, and the smaller one keeps the lookup within both.
  for (int p = 0; p < std::min(model::SubstitutionPeriods(), model::PeriodsPerDay()); ++p) {
    const int unit = UnitAtCell(absence ? model::kTeachers : model::kGroups, own, weekday, p);
    if (unit == 0) continue;
    if (absence) {
      const model::ConstWords entry = TeacherEntry(unit, own);
      if (entry != nullptr && EntryHas(entry, kind, element, byMark)) return true;
    } else if (ExcursionUnitHas(unit, own, kind, element, byMark)) {
      return true;
    }
  }
  return false;
}

bool TeachersHave(model::ConstWords r, int code, int element, bool byMark) {
  if (!model::IsAbsenceRecord(r)) return false;
  // Codes 35 to 37 reduce to 3 to 5. Base 3 tests the absent teacher and the substitutes, 4 stops
  // after the absent one, and 5 skips him.
  const int base = code % kSelectFirstMarks;
  if (base != kSelectSubstitute && ElementMatches(model::kTeachers, model::RecordElement(r), element, byMark)) return true;
  if (base == kSelectAbsent) return false;
  for (int p = 0; p < model::SubstitutionPeriods(); ++p) {
    if (ElementMatches(model::kTeachers, model::SubstituteOf(model::PeriodWord(r, p)), element, byMark)) return true;
  }
  return false;
}

bool IsWrongDate(model::ConstWords r) {
  const int weekday = model::RecordWeekday(r);
  // The stored weekday must agree with the one computed from the date. One outside the timetable
  // counts as wrong even when they agree.
  return model::DayNumber(model::RecordDate(r)) % 7 != weekday || !WeekdayInTimetable(weekday);
}

bool CriterionHolds(int record, int code, int value) {
  const model::ConstWords r = model::GetSubstitutionRecord(record);
  if (code <= kSelectSubstitute) {
    // Elements 5 and 8 are stored as 9 * 65536 + 5 = 589829. Without a second element the high
    // half is 0, which gives -1, and RecordHasElement answers 0 for that.
    return RecordHasElement(record, value & 0xFFFF, code) != 0 ||
           RecordHasElement(record, (value >> 16) - 1, code) != 0;
  }
  if (code >= kSelectFirstMarks) return RecordHasElement(record, value & 0xFFFF, code) != 0;
  if (code >= kSelectFirstFault && code <= kSelectLastFault) return (FindRecordFault(code, record) >= 0) == (value != 0);
  switch (code) {
    case kSelectDate: return model::DateWithoutWeekday(model::RecordDate(r)) == static_cast<std::uint32_t>(value);
    case kSelectWeekday: return model::RecordWeekday(r) == value;
    // Both record bounds are inclusive and follow the sort order, not the record numbers. The
    // value is checked against the record count or 0 before it is compared.
    case model::kCriterionFromRecord: return value <= model::SubstitutionCount() && CompareSubstitutions(record, value) >= 0;
    case model::kCriterionUpToRecord: return value > 0 && CompareSubstitutions(record, value) <= 0;
    case kSelectWrongDate: return IsWrongDate(r) == (value != 0);
    case kSelectType: return model::TypeAsSelectionValue(r) == value;
    default: return false;
  }
}

// The criteria folded left to right, each possibly negated, then the whole.
bool MeetsCriteria(int record, const std::uint8_t* state) {
  const std::uint32_t negation = services::ReadU32(state + model::kNegationMaskOffset);
  // Starting from true, a first criterion joined by kJoinAnd yields its own value. There is no
  // precedence: A or B and C means (A or B) and C, so true, true, false gives false. Without
  // criteria each record is accepted, and the whole negation is ignored.
  bool result = true;
  int used = 0;
  for (int i = 0; i < model::kCriterionSlots; ++i) {
    const int code = state[model::kCriterionCodesOffset + i];
    // The first empty slot ends the criteria, so the used slots must be contiguous.
    if (code == model::kNoCriterion) break;
    ++used;
    bool t = CriterionHolds(record, code, services::ReadI32(state + model::kCriterionValuesOffset + 4 * i));
    if ((negation >> i) & 1) t = !t;
    const std::uint8_t joiner = state[model::kCriterionJoinersOffset + i];
    if (joiner == model::kJoinAnd) result = result && t;
    if (joiner == model::kJoinOr) result = result || t;
  }
  if (used > 0 && (negation & model::kWholeNegationBit) != 0) result = !result;
  return result;
}

}  // namespace

SubstitutionListState& SubstitutionList() {
  static SubstitutionListState state = [] {
    SubstitutionListState s;
    model::ResetSelectionState(s.active.data());
    return s;
  }();
  return state;
}

void TakeParkedSelectionState() {
  const std::uint8_t* parked = model::SubstitutionHeaderBytes() + model::kSubstitutionActiveStateOffset;
  std::copy_n(parked, model::kSelectionStateSize, SubstitutionList().active.begin());
  // The array itself is registered, not a copy, so renumbering acts on the criteria in use.
  // FreeSubstitutionList withdraws it.
  model::RegisterOpenListSelection(model::kOpenListSubstitutions, SubstitutionList().active.data());
}

const std::uint16_t* RebuildSubstitutionSelection() {
  SubstitutionListState& s = SubstitutionList();
  const int count = model::SubstitutionCount();
  try {
    // Growing comes before the length is reset, so the previous list survives when memory runs
    // out.
    if (s.records.size() < static_cast<std::size_t>(count) + 1) s.records.resize(static_cast<std::size_t>(count) + 1 + kSpareListNumbers);
  } catch (const std::bad_alloc&) {
    services::ShowErrorById(services::kStrNoMemory);
    return nullptr;
  }
  s.length = 0;
  for (int j = 1; j <= count; ++j) {
    if (!MeetsCriteria(j, s.active.data())) continue;
    const int position = SubstitutionListPosition(j);
    // The tail moves one place right, last number first because the ranges overlap. In the list 4,
    // 9, record 10 with position 1 moves 9 to index 2 and gives 4, 10, 9.
    std::copy_backward(s.records.begin() + position, s.records.begin() + s.length, s.records.begin() + s.length + 1);
    s.records[static_cast<std::size_t>(position)] = static_cast<std::uint16_t>(j);
    ++s.length;
  }
  return s.records.data();
}

int SubstitutionAt(int position) {
  const SubstitutionListState& s = SubstitutionList();
  return position >= 0 && position < s.length ? s.records[static_cast<std::size_t>(position)] : 0;
}

int SubstitutionListLength() { return SubstitutionList().length; }

// The criteria bytes stay as they are, although their registration ends. The next rebuild sizes
// the array again.
void FreeSubstitutionList() {
  SubstitutionListState& s = SubstitutionList();
  s.records = {};
  s.length = 0;
  model::ForgetOpenListSelection(model::kOpenListSubstitutions);
  model::FreePlacementTables();
  model::FreeBaseTables(true);
}

int RecordHasElement(int record, int element, int code) {
  const model::ConstWords r = model::GetSubstitutionRecord(record);
  if (element < 0 || r == nullptr) return 0;
  const bool byMark = code >= kSelectFirstMarks;
  // Code 33 becomes kind 1 with byMark set. The teacher branch receives the whole code because
  // TeachersHave reduces it itself.
  const int kind = code % kSelectFirstMarks;
  if (kind <= model::kRooms) return ClassesHave(r, kind, element, byMark) ? 1 : 0;
  return TeachersHave(r, code, element, byMark) ? 1 : 0;
}

}  // namespace substitutions
