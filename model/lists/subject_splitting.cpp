/*
 * Turns subjects taught at several group levels or courses into one subject for each.
 * MarkSubjectsToSplit leaves bit 7 in the mark bytes, MarkSplitSubjectsWithoutTeacher may add bit
 * 0, and SplitMarkedSubjects reads the marks, so the marking has to come first and the bytes must
 * stay untouched until the split. Splitting repeats SplitPass for a marked subject, each pass
 * moving the classes of one value to a new copy until none is left.
 */
#include "model/lists/subject_splitting.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "model/fields/free_cells.h"
#include "model/lists/joined_group_levels.h"
#include "model/lists/unit_entry.h"
#include "model/model.h"
#include "model/records/element_append.h"
#include "model/records/list_words.h"
#include "services/message_boxes.h"

namespace model {
namespace {

constexpr std::uint8_t kWithoutTeacher = 0x01;
constexpr int kSubjectFlags = 0xF000;
constexpr int kStrTooManyElements = 172;

// Blocks come first, so an unmarked subject takes its value from a unit class only when no block
// class of it has a common one.
constexpr int kLists[] = {kJoinedInBlocks, kJoinedInUnits};

bool Marked(int subject) { return subject < kElementMarkArraySize && (ElementMarkArray()[subject] & kSeveral) != 0; }

int CommonValueOf(const JoinedClass& c, bool courses) {
  return courses ? CommonGroupCourse(c.groups) : CommonGroupLevel(c.groups);
}

void SetValue(Record r, int value, bool courses) {
  if (courses) {
    SetCourseLink(r, value);
  } else {
    SetLevel(r, value);
  }
  MarkDataModified();
}

// A copy of subject j with no posterior link and the value given; -1 when
// the subjects are at their maximum or memory runs out.
int NewSubjectFrom(int j, int value, bool courses) {
  if (ElementCountOfKind(kSubjects) >= kElementMaxima[kSubjects]) {
    services::ShowErrorById(kStrTooManyElements);
    return -1;
  }
  const int n = AppendElementRecord(kSubjects);
  if (n < 0) return -1;
  const Record r = SubjectRecord(n);
  // The copy brings over the posterior link and order slot of j too, so both are set anew after
  // it.
  std::memcpy(r, SubjectRecord(j), static_cast<std::size_t>(RecordSize(kSubjects)));
  SetSubjectPosterior(r, 0);
  SetOrderSlot(kSubjects, r, n);
  SetValue(r, value, courses);
  BlockInvalidCells(kSubjects, n);
  return n;
}

// One pass over the classes for subject j. Returns the value that got its
// own copy (or that j took), -1 when none, -2 when the splitting stops.
int SplitPass(int j, bool courses, int& result) {
  const bool several = Marked(j);
  int taken = -1;
  int copy = -1;
  bool stop = false;
  for (const int list : kLists) {
    ForEachJoinedClass(list, [&](const JoinedClass& c) {
      const int h = CommonValueOf(c, courses);
      // A negative value means the class's groups have no single level or course; its entries stay
      // with j.
      if (stop || h < 0) return;
      for (const Words entry : c.entries) {
        if (EntrySubject(entry) != j) continue;
        if (several && taken < 0) {
          copy = NewSubjectFrom(j, h, courses);
          if (copy < 0) {
            stop = true;
            return;
          }
          taken = h;
          result |= 3;
        } else if (!several && taken < 0) {
          SetValue(SubjectRecord(j), h, courses);
          taken = h;
          result |= 1;
        }
        // The top four bits are kept and the number below them is replaced. This also ends the
        // loop in SplitMarkedSubjects: moved entries no longer name j, so the next pass finds the
        // next value. Classes at levels 3, 5 and 3 take two copying passes and a third that finds
        // nothing.
        if (several && h == taken) SetWordAt(entry, 1, (WordAt(entry, 1) & kSubjectFlags) | copy);
      }
    });
  }
  return stop ? -2 : taken;
}

}  // namespace

int MarkSubjectsToSplit(bool courses) {
  const int subjects = std::min(ElementCountOfKind(kSubjects), kElementMarkArraySize);
  std::uint8_t* marks = ElementMarkArray();
  std::memset(marks, courses ? kNoCourseSeen : kNoLevelSeen, static_cast<std::size_t>(subjects));
  if (courses) {
    MarkSubjectsByGroupCourse(3, false);
  } else {
    MarkSubjectsByGroupLevel(kJoinedInBlocks, false);
    MarkSubjectsByGroupLevel(kJoinedInUnits, false);
  }
  int marked = 0;
  for (int s = 0; s < subjects; ++s) {
    marks[s] &= kSeveral;
    if (marks[s] != 0) ++marked;
  }
  return marked;
}

bool MarkSplitSubjectsWithoutTeacher() {
  std::uint8_t* marks = ElementMarkArray();
  ForEachJoinedClass(kJoinedInBlocks, [&](const JoinedClass& c) {
    for (const Words entry : c.entries) {
      const int s = EntrySubject(entry);
      if (Marked(s) && EntryTeacher(entry) == 0) marks[s] |= kWithoutTeacher;
    }
  });
  const std::uint8_t* lists = TableData(kTeacherClassListTable);
  const int capacity = TableCapacity(kTeacherClassListTable) / 2;
  int pos = 0;
  for (int t = 0; t < kTeacherClassListCount && pos < capacity; ++t) {
    // Items are two words with the subject first, and each teacher's list ends in one end word,
    // which the ++pos below steps over.
    for (; pos + 1 < capacity && services::ReadU16(lists + 2 * pos) != kEnd; pos += 2) {
      const int s = services::ReadU16(lists + 2 * pos);
      // Testing for equality works because MarkSubjectsToSplit cleared the other bits.
      if (s < kElementMarkArraySize && marks[s] == (kSeveral | kWithoutTeacher)) return true;
    }
    ++pos;
  }
  return false;
}

int SplitMarkedSubjects(bool courses) {
  // This count stays fixed, so the copies appended during the loop are not split in turn.
  const int original = ElementCountOfKind(kSubjects);
  int result = 0;
  for (int j = 0; j < original; ++j) {
    if (!courses) {
      if (Level(SubjectRecord(j)) == kFictitiousLevel) continue;
      SetValue(SubjectRecord(j), kOldSubjectsLevel, false);
    }
    int taken = 0;
    do {
      taken = SplitPass(j, courses, result);
    } while (taken >= 0 && Marked(j));
    if (taken == -2) break;
  }
  return result;
}

void CopyGroupLevelNames() {
  for (int level = 0; level < kFictitiousLevel; ++level) {
    // The first label byte is the length of the text that follows.
    const std::uint8_t* label = LabelAt(kGroups, level);
    const std::string_view text(reinterpret_cast<const char*>(label + 1), label[0]);
    SetLabel(kSubjects * kLabelsPerKind + level, std::string(text), nullptr);
  }
}

}  // namespace model
