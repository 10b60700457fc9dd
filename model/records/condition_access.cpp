/*
 * Answers small questions about subjects, teachers, groups, rooms and units from their records,
 * the parameter words and the working timetable. Many results are raw masked bits, to be tested
 * against zero and not against 1. Teacher questions about a unit go through its first entry with
 * that teacher, and questions about a chain follow the next-unit links until they return to the
 * start. The snapshot and related-unit functions need the working tables to be built for the
 * current units.
 */
#include "model/records/condition_access.h"

#include <cstring>

#include "services/message_boxes.h"
#include "services/numbers.h"
#include "model/model.h"
#include "model/lists/unit_queries_walk.h"
#include "model/working/working_timetable.h"

namespace model {
namespace {

constexpr int kTwoShiftsLetterCode = 78;
constexpr int kGroupSetsWord = 62 * 2;    // ParameterBlock word 62
constexpr int kTeacherSetsWord = 63 * 2;  // ParameterBlock word 63
constexpr int kSnapshotCheck = 4215;

// The subject of the unit's first entry with the teacher; -1 when none.
int FirstSubjectWithTeacher(int teacher, int unit) {
  // Returning false from the callback ends the walk, so later entries with the same teacher are
  // not looked at. An invalid unit gives -1 like a unit without the teacher.
  int subject = -1;
  if (!IsValidUnit(unit)) return subject;
  ForEachEntry(EntriesOfUnitOrBlock(unit, 6), [&](ConstWords, const UnpackedUnitEntry& e) {
    if (e.teacher != teacher) return true;
    subject = e.subject;
    return false;
  });
  return subject;
}

bool IsPeriodTreatedApart(int period) {
  return period >= 0 && period < kMaxPeriods && Parameters()[kPeriodLabel2Offset + period] == '-';
}

// 1 when some unit of the chain of `unit` has an entry with the teacher.
bool ChainHasTeacher(int unit, int teacher) {
  int member = unit;
  // The chain is a ring that normally ends back at `unit`; the step limit stops a broken ring from
  // looping forever.
  for (int step = 0; step < kMaxChainUnits; ++step) {
    if (FirstSubjectWithTeacher(teacher, member) >= 0) return true;
    member = NextUnitInChain(member);
    if (member == unit) break;
  }
  return false;
}

}  // namespace

int SubjectFlag10As40(int subject) { return SubjectTutorClassFlag(SubjectRecord(subject)) ? 0x40 : 0; }
int SubjectFlag04(int subject) { return SubjectFlags(SubjectRecord(subject)) & 0x04; }
int SubjectFlag80(int subject) { return SubjectFlags(SubjectRecord(subject)) & 0x80; }

int TeacherEntryWithFlag04(int teacher, int unit) {
  const int subject = FirstSubjectWithTeacher(teacher, unit);
  return subject >= 0 && SubjectFlag04(subject) ? 1 : 0;
}

// Gives 0 both when the subject has the flag and when the unit has no entry with the teacher, so 0
// does not prove that the flag is set.
int TeacherEntryWithoutFlag80(int teacher, int unit) {
  const int subject = FirstSubjectWithTeacher(teacher, unit);
  return subject >= 0 && !SubjectFlag80(subject) ? 1 : 0;
}

// Nonzero when some of `bits` is missing from the subject's allowed options: bits 6 against
// options 2 gives 4. A period labelled '-' gives 1 at once when the header's query options share a
// bit with `bits`; otherwise it is tested like the rest.
int SubjectPeriodMaskTest(int subject, int bits, int period) {
  if (IsPeriodTreatedApart(period) && (Model().header[kUnitQueryOptionsOffset] & bits)) return 1;
  return bits & ~SubjectAllowedOptions(SubjectRecord(subject));
}

// Complements the whole int, not only the option bits, so mask the result before use.
int SubjectByte163Inverted(int subject) { return ~SubjectOptionMask(SubjectRecord(subject)); }
int GetSubjectField156Low(int subject) { return SubjectPosition(SubjectRecord(subject)); }
int GetSubjectField156High(int subject) { return SubjectDifficulty(SubjectRecord(subject)); }
int GetSubjectField158(int subject) { return SubjectPosterior(SubjectRecord(subject)); }

int GetGroupGapModeBits(int group) {
  const ConstRecord record = GroupRecord(group);
  return GroupMultiple(record) != 0 ? 0 : GroupIncompatibleSets(record);
}
// A bit survives only when both the group and the parameter word have it, within the lowest three
// bits: 5 & 6 & 7 gives 4.
int GetGroupGapModeMasked(int group) { return GetGroupGapModeBits(group) & ParameterWord(kGroupSetsWord) & 7; }
int GetTeacherGapModeBits(int teacher) { return TeacherIncompatibleSets(TeacherRecord(teacher)); }
int GetTeacherGapModeMasked(int teacher) {
  return GetTeacherGapModeBits(teacher) & ParameterWord(kTeacherSetsWord) & 7;
}
int GetTeacherField155(int teacher) { return TeacherField155(TeacherRecord(teacher)); }
int GetTeacherField165(int teacher) { return TeacherClassGapLimit(TeacherRecord(teacher)); }

int HasTeacherTwoShiftsFlag(int teacher) {
  if (DayTables().dayHalfCount == 1) return 0;
  // A run can switch this condition off, which the second-shift test below does not look at.
  if (IsTeacherConditionIgnoredInRun(kTwoShiftsLetterCode) != 0) return 0;
  return TeacherShiftFlags(TeacherRecord(teacher)) & 0x02;
}

int HasTeacherSecondShiftFlag(int teacher) {
  return DayTables().dayHalfCount == 1 ? 0 : TeacherShiftFlags(TeacherRecord(teacher)) & 0x01;
}

int GetGroupField178(int group) { return GroupField68(GroupRecord(group)); }
int GetRoomWord148(int room) { return RoomField61(RoomRecord(room)); }

int IsFictitiousElement(int kind, int index) {
  // Only the upper bound is checked; a negative index would reach the record lookup.
  if (index >= ElementCountOfKind(kind)) return 0;
  return Level(ElementRecordAt(kind, index)) == kFictitiousLevel ? 1 : 0;
}

int HasRealGroup(ConstWords entry) {
  const ConstWords groups = FirstEntryWithGroups(const_cast<Words>(entry));
  const std::uint8_t* end = ListTableEnd(groups);
  // The list ends at kEndWord; the table end is passed along to bound the reads.
  for (ConstWords at = groups; BoundedWord(at, end) != kEndWord; at += kWordBytes) {
    if (GroupMultiple(GroupRecord(WordAt(at, 0))) == 0) return 1;
  }
  return 0;
}

int IsEntryPlaceable(ConstWords entry) {
  // Teacher 0 counts as no teacher here, so such an entry is never placeable.
  const int teacher = EntryTeacher(entry);
  if (teacher == 0 || IsFictitiousElement(kTeachers, teacher)) return 0;
  if (SubjectFlag04(EntrySubject(entry))) return 0;
  return HasRealGroup(entry);
}

int UnitHasGroupWord(int group, int unit) { return UnitHasElement(unit, group); }

int ValidateFileNameCharacter(int character) {
  constexpr char kRefused[] = "*./:<>?\\";
  const bool control = character >= 0 && character < 32;
  // The lower bound matters because strchr would match its terminator for character 0. Negative
  // values and those from 128 up pass unchanged.
  const bool refused = character > 0 && character < 128 && std::strchr(kRefused, character) != nullptr;
  if (!control && !refused) return character;
  services::ShowErrorById(kInvalidCharacterMessage);
  return '_';
}

std::uint8_t* GetTimetableSnapshot(int k) {
  WorkingTimetable& w = Working();
  ByteTable& area = w.placement.timetableSnapshots;
  if (area.empty()) return nullptr;
  if (k < 0 || k >= w.snapshotCount) {
    services::Checkpoint(kSnapshotCheck);
    k = 0;
  }
  // Snapshots lie one after another with one byte per unit number from 0 to w.units: with 10
  // units, snapshot 2 starts at byte 22.
  return area.data() + static_cast<std::size_t>(k) * static_cast<std::size_t>(w.units + 1);
}

// The count starts at 1 for the unit itself and grows by one for each unplaced related unit whose
// chain has the teacher. Relations of every chain member are followed, and a unit related to two
// members is counted twice.
int CountUnplacedRelatedUnitsWithTeacher(int unit, int teacher) {
  const BaseTables& t = Working().base;
  if (unit < 0 || static_cast<std::size_t>(unit) >= t.unitCellTable.size()) return 1;
  // A unit with one of these chain or run flags is counted alone, without following its relations.
  if ((t.unitChainFlags[unit] & 0x30) || (t.unitRunFlags[unit] & kRunSplitInChain)) return 1;
  int count = 1;
  int member = unit;
  for (int step = 0; step < kMaxChainUnits; ++step) {
    const int n = CountUnitRelations(member);
    const ConstWords words = GetUnitRelationWords(member);
    // The related units start at word 1, and the top bit of each word is not part of the unit
    // number.
    for (int i = 1; i <= n; ++i) {
      const int related = WordAt(words, i) & 0x7FFF;
      if (!IsValidUnit(related) || static_cast<std::size_t>(related) >= t.unitCellTable.size()) continue;
      if (t.unitCellTable[related] != kNoCell || (t.unitRunFlags[related] & kRunSplitInChain)) continue;
      if (ChainHasTeacher(related, teacher)) ++count;
    }
    member = NextUnitInChain(member);
    if (member == unit) break;
  }
  return count;
}

}  // namespace model
