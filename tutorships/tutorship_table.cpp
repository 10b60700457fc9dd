// The building of the tutorships window's table: the classes of every
// block or unit gathered per teacher and group (for blocks, the teachers
// that could give a class still without teacher counted as candidates),
// the tutorship kinds, the cell letters, the groups and teachers listed
// and the existing tutors marked.
#include "tutorships/tutorship_table.h"

#include <algorithm>
#include <array>
#include <span>

#include "model/lists/group_counts.h"
#include "model/lists/teacher_class_lists.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "tutorships/tutorship_kinds_dialog.h"
#include "tutorships/tutorships.h"

namespace tutorships {
namespace {

constexpr int kStrEmptyTable = 198;  // "No hay profesores tutores o grupos que tengan tutores"
// Bits of TableBuilding's two involvement lists: this one is set in groupInvolved, the next in
// teacherInvolved. ListGroups and ListTeachers read them to list an element that has a tutorship
// class but no tutor link.
constexpr std::uint8_t kReceivesTutorship = 0x01;
constexpr std::uint8_t kGivesTutorship = 0x02;
// Has the same value as kWaitingPartner; here it is compared with a teacher's tutor link, which
// holds a group number when the teacher already has a group.
constexpr int kTutorByteWithoutGroup = 4095;
constexpr int kCellMaskBytes = 256;

// What the building keeps only while it runs.
struct TableBuilding {
  std::vector<std::uint8_t> groupInvolved;
  std::vector<std::uint8_t> teacherInvolved;
  // Both candidate lists are zeroed for each group of a block and capped at that group's periods
  // in the block, so they never carry hours from one block to the next.
  std::vector<std::int16_t> candidateAlone;  // blocks: per teacher
  std::vector<std::int16_t> candidateShared;
  bool blocks = false;
};

// The first subject is kept, the same one again changes nothing, and a different one turns the
// kind into "several", where it stays.
void NoteKind(std::int16_t& kind, int subject) {
  if (kind == kNoTutorshipSubject) kind = static_cast<std::int16_t>(subject);
  else if (kind != subject) kind = kSeveralTutorshipSubjects;
}

// The count rises only on the first sighting of a kind, so kindsFound is the number of distinct
// kinds. The kind may equal t.subjects, the extra last mark for the non-teaching kind.
void NoteKindOccurs(TutorshipTable& t, int kind) {
  std::uint8_t& mark = t.kindMarks[static_cast<std::size_t>(kind)];
  if ((mark & kKindOccurs) == 0) ++t.kindsFound;
  mark |= kKindOccurs;
}

// Bit 7 is dropped before adding and the sum stops at 127, so the result never runs into the flag
// bit: 0x83 plus 1 gives 4, and 127 plus 1 stays 127.
void AddCapped(std::uint8_t& count, int amount) {
  count = static_cast<std::uint8_t>(std::min((count & ~kUnusedTutorshipClass) + amount, kMostTutorshipClasses));
}

// The groups of the class at the entry, read the way the tutorship tables
// read them: from its run's first real group (any group for a fictitious
// one) to the end of that list.
bool ClassHasGroup(model::ConstWords entry, int group, bool fictitious) {
  // Only the returned position is used; the out parameter is there because the call asks for it.
  // The casts drop const for the signatures, and nothing is written through them.
  model::Words first = nullptr;
  model::Words entryWords = const_cast<model::Words>(entry);
  model::ConstWords at = fictitious ? model::FirstEntryWithGroups(entryWords) : model::FindFirstIncludedGroup(entryWords, &first);
  const std::uint8_t* end = model::ListTableEnd(entry);
  for (; model::BoundedWord(at, end) != model::kEndWord; at += model::kWordBytes) {
    if (model::WordAt(at, 0) == group) return true;
  }
  return false;
}

// The periods of the block in which the group has a class.
int BlockPeriodsOfGroup(int block, int group) {
  // The return inside the callback leaves only the current period's list, so a period counts once
  // even when several of its classes hold the group.
  int periods = 0;
  model::ForEachBlockPeriod(model::BlockRecordAt(block), model::kSessionMaskClearFlags, true, [&](model::ConstWords list) {
    for (model::ConstWords e = list; model::WordAt(e, 0) != model::kEndWord; e = model::NextEntry(e)) {
      for (model::ConstWords g = model::EntryGroups(e); model::WordAt(g, 0) != model::kEndWord; g += model::kWordBytes) {
        if (model::WordAt(g, 0) == group) {
          ++periods;
          return;
        }
      }
    }
  });
  return periods;
}

// The teachers listed for the subject with no block of their own could give
// a block class still without teacher: each one that fits the block takes
// the class's hours as a candidate, within the group's classes of the block.
void CountCandidates(TutorshipTable& t, TableBuilding& b, int block, model::Words entry, int blockClasses, int alone, int shared,
                     bool tutorial) {
  // Index entries are two words, the teacher and then the block word, which must be 0 here. A
  // teacher may be listed more than once for a subject, so `seen` lets him take this class's hours
  // only once.
  const int subject = model::EntrySubject(entry);
  std::vector<int> seen;
  for (model::ConstWords p = model::SubjectTeachersAt(subject); model::WordAt(p, 0) != model::kEndWord; p += 2 * model::kWordBytes) {
    const int u = model::WordAt(p, 0);
    if (model::WordAt(p, 1) != 0 || u <= 0 || u >= t.teachers || std::find(seen.begin(), seen.end(), u) != seen.end()) continue;
    seen.push_back(u);
    // Marked before the fit test: a teacher who does not fit the block still gets the kind and may
    // be listed, though he gains no hours from this class.
    if (tutorial) {
      b.teacherInvolved[static_cast<std::size_t>(u)] |= kGivesTutorship;
      NoteKind(t.teacherKind[static_cast<std::size_t>(u)], subject);
    }
    std::int16_t& a = b.candidateAlone[static_cast<std::size_t>(u)];
    std::int16_t& s = b.candidateShared[static_cast<std::size_t>(u)];
    // His hours already fill the group's periods in this block, so the costlier fit test is
    // skipped.
    if (a + s >= blockClasses) continue;
    // The teacher is written into the low nine bits of the live entry so that the tests run with
    // him in place: 0x0A00 with teacher 5 becomes 0x0A05. The old word must go back before any
    // exit from this step, or the model would keep a teacher nobody assigned.
    const int word = model::WordAt(entry, 2);
    model::SetWordAt(entry, 2, (word & ~0x1FF) | u);
    std::array<std::uint8_t, kCellMaskBytes> cellMask{};
    const bool fits = model::TestBlockRecord(model::kTeachers, u, block) == 0 && model::CheckUnitFitsFreeCells(block, cellMask.data()) != 0;
    model::SetWordAt(entry, 2, word);
    if (!fits) continue;
    // Alone hours take precedence under the cap. With 4 periods, 2 alone and 1 shared so far, a
    // class of 1 alone and 2 shared gives 3 alone, and shared is cut from 3 to 1.
    a = static_cast<std::int16_t>(std::min(a + alone, blockClasses));
    s = static_cast<std::int16_t>(std::min(s + shared, blockClasses - a));
  }
}

// Adds one group's share of one block or unit. Classes with a teacher go straight into the pair
// totals; in blocks, those without one go through CountCandidates into the temporary lists, which
// are added to the totals after the last class.
void GatherGroupOfRecord(TutorshipTable& t, TableBuilding& b, int n, model::ConstWords entries, int group) {
  const bool fictitious = model::IsFictitiousElement(model::kGroups, group) != 0;
  int blockClasses = 0;
  bool withoutTeacherMet = false;
  if (b.blocks) {
    std::fill(b.candidateAlone.begin(), b.candidateAlone.end(), 0);
    std::fill(b.candidateShared.begin(), b.candidateShared.end(), 0);
  }
  const std::uint8_t* end = model::ListTableEnd(entries);
  int p = 0;
  for (model::ConstWords e = entries; model::CanRead(e, end, model::kEntryFixedWords) && model::BoundedWord(e, end) != model::kEndWord;
       e = model::SkipEntry(e, end)) {
    // Counts skipped classes too, because ClearEntryTeacherAndCount takes the position within the
    // whole record, starting at 1.
    ++p;
    if (!ClassHasGroup(e, group, fictitious)) continue;
    const int subject = model::EntrySubject(e);
    const int teacher = model::EntryTeacher(e);
    const bool tutorial = model::SubjectFlag10As40(subject) != 0;
    // What is not alone is shared. In blocks the whole is the sum of the subject's format: with a
    // sum of 4 and 3 alone, 1 is shared. A unit counts as 1, so it goes to one side or the other.
    const int alone = b.blocks ? model::ClearEntryTeacherAndCount(n, p, group) : model::UnitGroupTaughtOnlyBy(n, teacher, group);
    const int shared = (b.blocks ? model::SumSubjectFormat(subject) : 1) - alone;
    const bool realTeacher = teacher != 0 && teacher < t.teachers;
    // The range test protects the per-subject marks, whose last slot, t.subjects, belongs to the
    // non-teaching kind.
    if (tutorial && subject < t.subjects) {
      NoteKindOccurs(t, subject);
      NoteKind(t.groupKind[static_cast<std::size_t>(group)], subject);
      b.groupInvolved[static_cast<std::size_t>(group)] |= kReceivesTutorship;
      if (realTeacher) {
        b.teacherInvolved[static_cast<std::size_t>(teacher)] |= kGivesTutorship;
        NoteKind(t.teacherKind[static_cast<std::size_t>(teacher)], subject);
        // A mark and not a count: several tutorship classes of the same teacher and group still
        // add 1 to the class totals.
        t.classMarks[static_cast<std::size_t>(t.Pair(teacher, group))] = 1;
      }
    }
    if (realTeacher) {
      t.alone[static_cast<std::size_t>(t.Pair(teacher, group))] += static_cast<std::int16_t>(alone);
      t.shared[static_cast<std::size_t>(t.Pair(teacher, group))] += static_cast<std::int16_t>(shared);
    } else if (b.blocks && teacher == 0) {
      // Worked out at the first class without teacher and then reused. The separate flag avoids
      // repeating the walk when the answer is 0.
      if (!withoutTeacherMet) blockClasses = BlockPeriodsOfGroup(n, group);
      withoutTeacherMet = true;
      CountCandidates(t, b, n, const_cast<model::Words>(e), blockClasses, alone, shared, tutorial && subject < t.subjects);
    }
  }
  // Units end here, as do blocks where no class lacks a teacher, since blockClasses is still 0.
  if (blockClasses == 0) return;
  for (int u = 1; u < t.teachers; ++u) {
    t.alone[static_cast<std::size_t>(t.Pair(u, group))] += b.candidateAlone[static_cast<std::size_t>(u)];
    t.shared[static_cast<std::size_t>(t.Pair(u, group))] += b.candidateShared[static_cast<std::size_t>(u)];
  }
}

// Records are numbered from 1. The byte list is reused from record to record, and its nonzero
// bytes choose the groups to gather.
void GatherClasses(TutorshipTable& t, TableBuilding& b, int source) {
  std::vector<std::uint8_t> groupsOfRecord(static_cast<std::size_t>(t.groups));
  const int count = source == kBlocksSource ? model::BlockCount() : model::UnitCount();
  for (int n = 1; n <= count; ++n) {
    if (source == kUnitsSource && model::IsUnitInvalid(n) != 0) continue;
    const model::ConstWords entries = model::EntriesOfUnitOrBlock(n, source);
    if (model::CountGroupsOfRealSubjects(entries, groupsOfRecord) == 0) continue;
    for (int g = 0; g < t.groups; ++g) {
      if (groupsOfRecord[static_cast<std::size_t>(g)] != 0) GatherGroupOfRecord(t, b, n, entries, g);
    }
  }
}

// Needs the kinds left by GatherClasses: a group with a tutor, or a teacher with a group or
// waiting for one, but with no tutorship subject, makes the non-teaching kind occur. A link of
// kNotToAssign does not.
void NoteNonTeachingKind(TutorshipTable& t) {
  for (int g = 0; g < t.groups; ++g) {
    if (t.groupKind[static_cast<std::size_t>(g)] == kNoTutorshipSubject && model::GroupHasTutor(model::GroupRecord(g))) {
      NoteKindOccurs(t, t.subjects);
    }
  }
  for (int teacher = 0; teacher < t.teachers; ++teacher) {
    const int link = model::TutorLinkOf(teacher, model::kTeachers);
    if (t.teacherKind[static_cast<std::size_t>(teacher)] == kNoTutorshipSubject && (link < t.groups || link == kTutorByteWithoutGroup)) {
      NoteKindOccurs(t, t.subjects);
    }
  }
}

// With a minimum of 3, 3 alone gives 'X', 2 alone and 1 shared give 'x', and 1 and 1 leave a
// blank.
void SetCellLetters(TutorshipTable& t) {
  const int minimum = MinimumTutorshipClasses();
  for (int teacher = 0; teacher < t.teachers; ++teacher) {
    for (int g = 0; g < t.groups; ++g) {
      const int pair = t.Pair(teacher, g);
      const int a = t.alone[static_cast<std::size_t>(pair)];
      const int s = t.shared[static_cast<std::size_t>(pair)];
      t.cells[static_cast<std::size_t>(pair)] = a >= minimum ? kCellAlone : a + s >= minimum ? kCellShared : 0;
    }
  }
}

// A group or teacher of the kind is listed: fewer than two kinds occur, or
// it has several, or its kind was chosen.
bool KindListed(const TutorshipTable& t, int kind) {
  // "Several" must be answered here, before the kind is used as an index. With fewer than two
  // kinds the choice dialog is not opened, so the chosen marks cannot be relied on.
  if (t.kindsFound < 2 || kind == kSeveralTutorshipSubjects) return true;
  // No tutorship subject means the non-teaching kind: with 40 subjects its mark is at index 40.
  const int mark = kind == kNoTutorshipSubject ? t.subjects : kind;
  return (t.kindMarks[static_cast<std::size_t>(mark)] & kKindChosen) != 0;
}

// Step of the columns; false when a warning was cancelled.
bool ListGroups(TutorshipTable& t, const TableBuilding& b) {
  std::fill(t.teacherClasses.begin(), t.teacherClasses.end(), 0);
  t.columns.clear();
  t.assignments = 0;
  for (int g = 0; g < t.groups; ++g) {
    const int kind = t.groupKind[static_cast<std::size_t>(g)];
    const int tutor = model::NextTutorOfGroup(g, 0);
    if (tutor == kWaitingPartner) {
      // A waiting group with several kinds is not given to the automatic assignment; its result
      // stays kNotToAssign once the warning is accepted.
      if (kind == kSeveralTutorshipSubjects) {
        if (WarnSeveralTutorshipKinds(model::kGroups, g) != platform::kAnswerOk) return false;
      } else {
        t.groupResult[static_cast<std::size_t>(g)] = kWaitingPartner;
      }
    }
    // Listed when it has a tutor, waits for one or receives a tutorship class, provided its kind
    // is listed. Otherwise the waiting result set just above is taken back.
    if (tutor != kNotToAssign || (b.groupInvolved[static_cast<std::size_t>(g)] & kReceivesTutorship) != 0) {
      if (KindListed(t, kind)) t.columns.push_back(static_cast<std::int16_t>(g));
      else t.groupResult[static_cast<std::size_t>(g)] = kNotToAssign;
    }
    // Class totals include groups that are not listed, so a teacher's total may exceed what the
    // visible columns show.
    for (int teacher = 1; teacher < t.teachers; ++teacher) {
      const std::uint8_t mark = t.classMarks[static_cast<std::size_t>(t.Pair(teacher, g))];
      AddCapped(t.groupClasses[static_cast<std::size_t>(g)], mark);
      AddCapped(t.teacherClasses[static_cast<std::size_t>(teacher)], mark);
      const int teacherKind = t.teacherKind[static_cast<std::size_t>(teacher)];
      // A teacher of another kind cannot tutor this group, so the letter is blanked; "several" on
      // either side keeps it. This also hits an existing tutor of another kind, whose blank
      // ListTeachers then turns into '?'.
      if (tutor != kNotToAssign && kind != kSeveralTutorshipSubjects && teacherKind != kSeveralTutorshipSubjects && kind != teacherKind) {
        t.Cell(teacher, g) = 0;
      }
    }
  }
  return true;
}

// Must run after ListGroups, which sets the columns and blanks cells, and before ListTeachers,
// which turns the 'X' of an existing tutor into 'S' and would hide that pair from the search.
// Without an 'X' the best stays 0.
void SetBestPairs(TutorshipTable& t) {
  for (int teacher = 0; teacher < t.teachers; ++teacher) {
    std::uint32_t best = 0;
    for (int g : t.columns) {
      if (t.Cell(teacher, g) == kCellAlone) best = std::max(best, t.PairValue(teacher, g));
    }
    t.bestPair[static_cast<std::size_t>(teacher)] = best;
  }
}

// Step of the rows; false when a warning was cancelled.
bool ListTeachers(TutorshipTable& t, const TableBuilding& b) {
  t.rows.clear();
  for (int teacher = 1; teacher < t.teachers; ++teacher) {
    const int link = model::TutorLinkOf(teacher, model::kTeachers);
    const int kind = t.teacherKind[static_cast<std::size_t>(teacher)];
    // Left out only if he has no tutor link and gives no tutorship class.
    if (link == kNotToAssign && (b.teacherInvolved[static_cast<std::size_t>(teacher)] & kGivesTutorship) == 0) continue;
    const bool listed = KindListed(t, kind);
    if (listed) t.rows.push_back(static_cast<std::int16_t>(teacher));
    // A teacher who gives a tutorship class becomes available even if his link said not to assign.
    // With several kinds he is listed, but stays out of the automatic assignment.
    if (link == kNotToAssign || link == kWaitingPartner) {
      if (kind == kSeveralTutorshipSubjects) {
        if (WarnSeveralTutorshipKinds(model::kTeachers, teacher) != platform::kAnswerOk) return false;
      } else if (listed) {
        t.teacherResult[static_cast<std::size_t>(teacher)] = kWaitingPartner;
      }
    } else if (link < t.groups) {
      // Existing tutors are counted and marked even when their kind is not listed.
      ++t.assignments;
      t.Cell(teacher, link) = WithTutor(t.Cell(teacher, link));
    }
  }
  return true;
}

void AllocateTable(TutorshipTable& t, std::uint8_t viewFlags) {
  // Drops the previous table first, so totals, marks and counters start from zero. The results
  // start as kNotToAssign, and the listing steps raise to waiting those that take part.
  t = TutorshipTable{};
  t.teachers = model::ElementCountOfKind(model::kTeachers);
  t.groups = model::ElementCountOfKind(model::kGroups);
  t.subjects = model::ElementCountOfKind(model::kSubjects);
  t.viewFlags = viewFlags;
  const auto pairs = static_cast<std::size_t>(t.teachers) * static_cast<std::size_t>(t.groups);
  t.alone.assign(pairs, 0);
  t.shared.assign(pairs, 0);
  t.classMarks.assign(pairs, 0);
  t.cells.assign(pairs, 0);
  t.teacherKind.assign(static_cast<std::size_t>(t.teachers), kNoTutorshipSubject);
  t.groupKind.assign(static_cast<std::size_t>(t.groups), kNoTutorshipSubject);
  t.teacherClasses.assign(static_cast<std::size_t>(t.teachers), 0);
  t.groupClasses.assign(static_cast<std::size_t>(t.groups), 0);
  t.bestPair.assign(static_cast<std::size_t>(t.teachers), 0);
  t.rowTotals.assign(static_cast<std::size_t>(t.teachers), 0);
  t.columnTotals.assign(static_cast<std::size_t>(t.groups), 0);
  t.kindMarks.assign(static_cast<std::size_t>(t.subjects) + 1, 0);
  t.teacherResult.assign(static_cast<std::size_t>(t.teachers), kNotToAssign);
  t.groupResult.assign(static_cast<std::size_t>(t.groups), kNotToAssign);
}

}  // namespace

TutorshipTable& TutorshipGrid() {
  static TutorshipTable table;
  return table;
}

// Puts alone above shared so that one comparison ranks by alone first: 3 and 2 give 0x00030002,
// above 2 and 9, which give 0x00020009. The casts to 16 unsigned bits stop a sign from spilling
// into the upper half.
std::uint32_t TutorshipTable::PairValue(int teacher, int group) const {
  const auto pair = static_cast<std::size_t>(Pair(teacher, group));
  return static_cast<std::uint32_t>(static_cast<std::uint16_t>(alone[pair])) << 16 | static_cast<std::uint16_t>(shared[pair]);
}

// The tutor letter lies 5 below the plain one: 'X' gives 'S' and 'x' gives 's'. The cell must not
// hold a tutor letter already, since 'S' would become 'N'.
std::uint8_t WithTutor(std::uint8_t cell) { return cell == 0 ? kCellTutorNone : static_cast<std::uint8_t>(cell - 5); }
// Undoes WithTutor and expects a tutor letter: 'S' gives 'X', '?' gives a blank, but a blank would
// become 5.
std::uint8_t WithoutTutor(std::uint8_t cell) { return cell == kCellTutorNone ? 0 : static_cast<std::uint8_t>(cell + 5); }
bool IsTutorCell(std::uint8_t cell) { return cell == kCellTutorNone || cell == kCellTutorShared || cell == kCellTutorAlone; }

// Runs the steps in a fixed order, each using what the previous ones left in the shared grid. A
// stop after AllocateTable returns 0 with the grid partly filled; a failure of the teacher lists
// returns earlier and leaves the former table in place.
int BuildTutorshipTable(int source, std::uint8_t viewFlags) {
  // A block class still without teacher is counted for the teachers whose
  // class lists hold its subject unassigned: the lists and their index by
  // subject must be those of the blocks as they are now.
  if (source == kBlocksSource && (model::BuildTeacherClassLists() == 0 || model::BuildSubjectTeacherIndex(0) == nullptr)) return 0;
  TutorshipTable& t = TutorshipGrid();
  AllocateTable(t, viewFlags);
  TableBuilding b;
  b.blocks = source == kBlocksSource;
  b.groupInvolved.assign(static_cast<std::size_t>(t.groups), 0);
  b.teacherInvolved.assign(static_cast<std::size_t>(t.teachers), 0);
  b.candidateAlone.assign(static_cast<std::size_t>(t.teachers), 0);
  b.candidateShared.assign(static_cast<std::size_t>(t.teachers), 0);
  GatherClasses(t, b, source);
  NoteNonTeachingKind(t);
  SetCellLetters(t);
  // Asked before the listing, because KindListed looks at the chosen marks as soon as two kinds
  // occur.
  if (t.kindsFound >= 2 && ChooseTutorshipKinds(t) < 0) return 0;
  if (!ListGroups(t, b)) return 0;
  SetBestPairs(t);
  if (!ListTeachers(t, b)) return 0;
  if (t.rows.empty() || t.columns.empty()) {
    services::ShowErrorById(kStrEmptyTable);
    return 0;
  }
  return 1;
}

// Frees the lists by assigning an empty table; references got from TutorshipGrid stay valid but
// see no elements.
void ReleaseTutorshipTables() { TutorshipGrid() = TutorshipTable{}; }

}  // namespace tutorships
