/*
 * Adds up, for every teacher and group, the hours taught alone and shared and the tutorship
 * subject that links them, and answers questions about those relations. A source of blocks or
 * units is chosen first, which prepares the model's offsets; the build then walks the records and
 * fills one shared set of 16-bit tables. The queries read these tables together with the model's
 * current tutor and co-tutor links, so principal and secondary tutors are not stored here. The
 * counts per element and the column count are a separate step, run after the build. Freeing the
 * tables returns them to the state of nothing built.
 */
#include "tutorships/tutorship_tables.h"

#include <algorithm>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "model/lists/group_counts.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "services/byte_fields.h"
#include "services/memory.h"
#include "services/message_boxes.h"
#include "ui/element_choice_dialogs.h"

namespace tutorships {
namespace {

constexpr std::size_t kValueBytes = 2;
constexpr int kStrTypeLetters = 4405;  // "NoPrSc"
constexpr int kStrNoTutorshipSubject = 576;
constexpr int kStrMinimumClasses = 290;

// One instance is shared by the whole code below. The sizes are stored with the tables because
// they define the pair layout and the valid ranges.
struct TutorshipTables {
  int groups = 0;
  int teachers = 0;
  int source = 0;  // 0 while nothing is built
  // Signed 16-bit values: per pair at teacher x groups + group, per teacher,
  // per group.
  services::ByteBlock alone;
  services::ByteBlock shared;
  services::ByteBlock pairSubject;
  services::ByteBlock teacherSubject;
  services::ByteBlock groupSubject;
  // Indexed by teacher or by group, whichever kind CountTutorshipsPerElement was last run for.
  std::vector<int> relationCounts;
  int columnCount = 0;
};

TutorshipTables& Tables() {
  static TutorshipTables tables;
  return tables;
}

// Outside the block the answer is 0, the same as a stored zero. The signed cast brings negative
// markers back: 0xFFFF reads as -1.
int ValueAt(const services::ByteBlock& block, int index) {
  const std::size_t at = static_cast<std::size_t>(index) * kValueBytes;
  if (index < 0 || at + kValueBytes > block.size()) return 0;
  return static_cast<std::int16_t>(services::ReadU16(block.data() + at));
}

// Keeps the low 16 bits and silently ignores an index outside the block.
void SetValueAt(services::ByteBlock& block, int index, int value) {
  const std::size_t at = static_cast<std::size_t>(index) * kValueBytes;
  if (index >= 0 && at + kValueBytes <= block.size()) services::WriteU16(block.data() + at, static_cast<std::uint16_t>(value));
}

// Asks for room for at least one value, so an empty list of elements still gets a block.
bool Allocate(services::ByteBlock& block, int values, int fill) {
  if (!services::AllocOrGrow(block, static_cast<std::size_t>(std::max(values, 1)) * kValueBytes, 0)) return false;
  for (int i = 0; i < values; ++i) SetValueAt(block, i, fill);
  return true;
}

// Teacher 0, the mark of a class without teacher, passes this test; callers that need a real
// teacher check for it themselves. With nothing built the sizes are 0 and no pair is valid.
bool ValidPair(int teacher, int group) {
  const TutorshipTables& t = Tables();
  return teacher >= 0 && teacher < t.teachers && group >= 0 && group < t.groups;
}

// With 10 groups, teacher 3 and group 4 are at 34. An unchecked group of 10 or more would land in
// the next teacher's row, so the pair is validated first.
int PairIndex(int teacher, int group) { return teacher * Tables().groups + group; }

// A tutorship subject met again: the first one is kept, another one makes
// the value "several".
void NoteTutorshipSubject(services::ByteBlock& block, int index, int subject) {
  const int now = ValueAt(block, index);
  if (now == kNoTutorshipSubject) SetValueAt(block, index, subject);
  else if (now != subject) SetValueAt(block, index, kSeveralTutorshipSubjects);
}

// One group of the class of entry k of block or unit n.
void AddClassGroup(int n, int k, int subject, int teacher, int group) {
  TutorshipTables& t = Tables();
  if (group < 0 || group >= t.groups) return;
  // A tutorship class names a subject only for a group that has a tutor; its hours are added below
  // in any case.
  if (model::SubjectFlag10As40(subject) != 0 && model::GroupHasTutor(model::GroupRecord(group))) {
    NoteTutorshipSubject(t.groupSubject, group, subject);
    if (teacher != 0 && teacher < t.teachers) {
      NoteTutorshipSubject(t.teacherSubject, teacher, subject);
      // The pair keeps the last subject met, while the teacher and group values turn to "several"
      // when subjects differ.
      SetValueAt(t.pairSubject, PairIndex(teacher, group), subject);
    }
  }
  if (!ValidPair(teacher, group) || teacher == 0) return;
  const bool blocks = t.source == kBlocksSource;
  // The total is the sum of the subject's format in blocks and 1 in units, and the part not taught
  // alone is shared: a total of 5 with 2 alone adds 2 and 3.
  const int total = blocks ? model::SumSubjectFormat(subject) : 1;
  const int alone = blocks ? model::ClearEntryTeacherAndCount(n, k, group) : model::UnitGroupTaughtOnlyBy(n, teacher, group);
  const int pair = PairIndex(teacher, group);
  SetValueAt(t.alone, pair, ValueAt(t.alone, pair) + alone);
  SetValueAt(t.shared, pair, ValueAt(t.shared, pair) + total - alone);
}

void AddRecord(int n, std::span<std::uint8_t> groupCounters) {
  const model::ConstWords entries = model::EntriesOfUnitOrBlock(n, Tables().source);
  // Only the returned count matters here, to skip records without groups of real subjects; the
  // counters are a buffer lent by the caller.
  if (model::CountGroupsOfRealSubjects(entries, groupCounters) == 0) return;
  const std::uint8_t* end = model::ListTableEnd(entries);
  int k = 0;
  for (model::ConstWords e = entries; model::CanRead(e, end, model::kEntryFixedWords) && model::BoundedWord(e, end) != model::kEndWord;
       e = model::SkipEntry(e, end)) {
    // Position of the class in its record, from 1, as ClearEntryTeacherAndCount expects it.
    ++k;
    const int subject = model::EntrySubject(e);
    const int teacher = model::EntryTeacher(e);
    model::ForEachGroupOfClass(e, [&](int group) { AddClassGroup(n, k, subject, teacher, group); });
  }
}

}  // namespace

int ChooseTutorshipSource(platform::WindowHandle owner) {
  const int source = ui::RunTomarDatosBloUni(owner);
  // Any answer other than the two sources leaves this false, so a cancelled dialog and a failed
  // index both return -1 and the current list kind stays as it was.
  const bool offsets = source == kBlocksSource ? model::BuildBlockOffsets() != nullptr
                                               : source == kUnitsSource && model::RebuildUnitIndex() != nullptr;
  if (!offsets) return -1;
  model::Model().currentListKind = source;
  return source;
}

int BuildTutorshipTables(int source) {
  // Passing false leaves the model's offsets alone, so those prepared by ChooseTutorshipSource
  // survive the reset.
  FreeTutorshipTables(false);
  TutorshipTables& t = Tables();
  t.groups = model::ElementCountOfKind(model::kGroups);
  t.teachers = model::ElementCountOfKind(model::kTeachers);
  const int pairs = t.groups * t.teachers;
  if (!Allocate(t.alone, pairs, 0) || !Allocate(t.shared, pairs, 0) || !Allocate(t.pairSubject, pairs, kNoTutorshipSubject) ||
      !Allocate(t.teacherSubject, t.teachers, kNoTutorshipSubject) || !Allocate(t.groupSubject, t.groups, kNoTutorshipSubject)) {
    // The source is still 0 at this point, so TutorshipTablesBuilt answers false after a failed
    // allocation.
    return 0;
  }
  // Must be set before the loop: AddRecord and AddClassGroup read the source from the tables to
  // choose how to read and count.
  t.source = source;
  std::vector<std::uint8_t> groupCounters(static_cast<std::size_t>(t.groups));
  const int count = source == kBlocksSource ? model::BlockCount() : model::UnitCount();
  for (int n = 1; n <= count; ++n) {
    if (source == kUnitsSource && model::IsUnitInvalid(n) != 0) continue;
    AddRecord(n, groupCounters);
  }
  return 1;
}

bool TutorshipTablesBuilt() { return Tables().source != 0; }
int TutorshipSource() { return Tables().source; }

// The caller sets teacher and group, and the rest is filled in. The hours are given even when the
// result is 0, which means neither principal tutor nor tutorship class.
int TutorshipRelation(TutorshipPair& pair) {
  pair.subject = kNoRelationSubject;
  pair.type = kThroughSubject;
  const bool valid = ValidPair(pair.teacher, pair.group);
  const int index = valid ? PairIndex(pair.teacher, pair.group) : -1;
  pair.alone = valid ? ValueAt(Tables().alone, index) : 0;
  pair.shared = valid ? ValueAt(Tables().shared, index) : 0;
  if (pair.teacher == 0 || !valid) return 0;
  // The group's tutor is related to it with or without a tutorship class;
  // the class, when he gives one, names the subject all the same.
  if (model::TutorLinkOf(pair.teacher, model::kTeachers) == pair.group) pair.type = kPrincipalTutor;
  // Zero or more is a real subject; the "none" marker fails the test and leaves the default.
  const int subject = ValueAt(Tables().pairSubject, index);
  if (subject >= 0) pair.subject = subject;
  return pair.type == kPrincipalTutor || subject >= 0 ? 1 : 0;
}

int AloneHours(int teacher, int group) { return ValidPair(teacher, group) ? ValueAt(Tables().alone, PairIndex(teacher, group)) : 0; }
int SharedHours(int teacher, int group) { return ValidPair(teacher, group) ? ValueAt(Tables().shared, PairIndex(teacher, group)) : 0; }

int TeacherTutorshipSubject(int teacher) {
  return teacher >= 0 && teacher < Tables().teachers ? ValueAt(Tables().teacherSubject, teacher) : kNoTutorshipSubject;
}

int GroupTutorshipSubject(int group) {
  return group >= 0 && group < Tables().groups ? ValueAt(Tables().groupSubject, group) : kNoTutorshipSubject;
}

std::vector<TutorshipPair> TutorshipRelationsOf(int kind, int element, bool (*keep)(int otherKind, int other)) {
  const bool teacherRow = kind == model::kTeachers;
  const int other = teacherRow ? model::kGroups : model::kTeachers;
  const int count = model::ElementCountOfKind(other);
  std::vector<TutorshipPair> relations;
  std::vector<int> coTutors;
  // Skips position 0 for teachers. The filter runs before both checks, so an element it rejects
  // appears neither as a relation nor as a co-tutor.
  for (int position = other == model::kTeachers ? 1 : 0; position < count; ++position) {
    const int o = model::ElementAtOrderPosition(other, position);
    if (keep != nullptr && !keep(other, o)) continue;
    TutorshipPair pair{teacherRow ? element : o, teacherRow ? o : element};
    if (TutorshipRelation(pair) == 1) relations.push_back(pair);
    if (model::CoTutorSlotOf(pair.teacher, pair.group) >= 0) coTutors.push_back(o);
  }
  // Co-tutors go after all other relations, so an element that also gives a tutorship class
  // appears twice. TutorshipRelation is called for the hours alone; its subject and type are then
  // replaced.
  for (int o : coTutors) {
    TutorshipPair pair{teacherRow ? element : o, teacherRow ? o : element};
    TutorshipRelation(pair);
    pair.subject = kNoRelationSubject;
    pair.type = kSecondaryTutor;
    relations.push_back(pair);
  }
  return relations;
}

int CountTutorshipsPerElement(int kind) {
  TutorshipTables& t = Tables();
  const int count = model::ElementCountOfKind(kind);
  try {
    t.relationCounts.assign(static_cast<std::size_t>(count), 0);
  } catch (const std::bad_alloc&) {
    services::ShowErrorById(services::kStrNoMemory);
    return 0;
  }
  t.columnCount = 0;
  for (int e = kind == model::kTeachers ? 1 : 0; e < count; ++e) {
    // No filter is passed, so the counts and the widest row cover every relation, whatever a
    // caller later leaves out.
    const int relations = static_cast<int>(TutorshipRelationsOf(kind, e).size());
    t.relationCounts[static_cast<std::size_t>(e)] = relations;
    t.columnCount = std::max(t.columnCount, relations);
  }
  return 1;
}

int TutorshipRelationCount(int element) {
  const std::vector<int>& counts = Tables().relationCounts;
  return element >= 0 && static_cast<std::size_t>(element) < counts.size() ? counts[static_cast<std::size_t>(element)] : 0;
}

int TutorshipColumnCount() { return Tables().columnCount; }

std::string TutorshipTypeText(int type) {
  const std::string letters = services::LoadResString(kStrTypeLetters);
  // Two letters per type, with types outside 0 to 2 moved to the nearest end: type 1 starts at 2
  // and gives "Pr", type 7 gives "Sc". A text too short for the position gives an empty string.
  const std::size_t at = static_cast<std::size_t>(std::clamp(type, 0, 2)) * 2;
  return at < letters.size() ? letters.substr(at, 2) : std::string();
}

std::string NoTutorshipSubjectText() { return services::LoadResString(kStrNoTutorshipSubject); }

std::string MinimumTutorshipClassesLine() {
  return services::LoadResString(kStrMinimumClasses) + std::to_string(MinimumTutorshipClasses());
}

int MinimumTutorshipClasses() {
  // The condition word is read as signed 16 bits, so 0xFFFF would mean -1 and not 65535.
  return static_cast<std::int16_t>(model::Condition(model::kWordTutorMinimumHours));
}

void FreeTutorshipTables(bool withOffsets) {
  // Replacing the whole object releases the blocks and also resets the source, the sizes and the
  // relation counts, so none outlives the tables it describes.
  Tables() = TutorshipTables{};
  if (withOffsets) model::Model().offsets = model::ListOffsetTables{};
}

}  // namespace tutorships
