// The teacher class lists and the subject-teacher index built from the
// blocks, with the unassigned classes the lists keep across rebuilds.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "model/lists/block_lessons.h"
#include "model/lists/teacher_class_lists.h"
#include "model/model.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

using Pairs = std::vector<std::pair<int, int>>;

// Subject S taught by T and U, another subject, one group and one room.
struct ClassSchool {
  int s, other, group, t, u;
};

ClassSchool NewClassSchool() {
  NewSchool(5, 6, 7);
  ClassSchool c{};
  c.s = AddSubject("LEN", {1, 1});
  c.other = AddSubject("MAT", {1});
  c.group = AddGroup("1A");
  AddElement(kRooms, "AU1", "Aula 1");
  c.t = AddElement(kTeachers, "TER", "Teresa");
  c.u = AddElement(kTeachers, "UGO", "Ugo");
  return c;
}

// Keeps the second word whole, so a class with kMarkedClass has to be expected with its mark. A
// second word of 0 stands for a class that no block has yet.
Pairs PairsOf(ConstWords list) {
  Pairs pairs;
  for (ConstWords p = list; WordAt(p, 0) != kEndWord; p += 4) pairs.emplace_back(WordAt(p, 0), WordAt(p, 1));
  return pairs;
}

// Returns a copy, as the next build writes to the same table. It spans the whole capacity, so a
// comparison also covers the bytes after the last list.
std::vector<std::uint8_t> ClassListBytes() {
  const std::uint8_t* data = TableData(kTeacherClassListTable);
  return {data, data + TableCapacity(kTeacherClassListTable)};
}

// Block 1 another subject; S of T in blocks 4 and 2, of U with the fixed
// mark P in block 3, and without teacher in block 5.
void TaughtBlocks(const ClassSchool& c) {
  // The fixed mark is set on the subject word of the entry, but the class lists show it on the
  // block word, as 3 | kMarkedClass.
  SetBlocks({{0, {{0, c.other, c.u, {c.group}}}},
             {0, {{0, c.s, c.t, {c.group}}}},
             {0, {{0, c.s | kEntryTeacherFixed, c.u, {c.group}}}},
             {0, {{0, c.s, c.t, {c.group}}}},
             {0, {{0, c.s, 0, {c.group}}}}});
}

TEST(TeacherClassLists, BuildGivesEachTeacherItsBlockClassesAndCountsWhatLacksATeacher) {
  const ClassSchool c = NewClassSchool();
  TaughtBlocks(c);
  // Cleared here so that the checks for 0 below prove that a build which changes no class does not
  // count as an edit.
  Model().modifiedFlags = 0;
  ASSERT_EQ(BuildTeacherClassLists(), 1);
  EXPECT_EQ(PairsOf(GetTeacherClassList(c.t)), (Pairs{{c.s, 2}, {c.s, 4}}));
  // Lists are ordered by subject and then by block, so U's class in block 3 comes before the one
  // in block 1.
  EXPECT_EQ(PairsOf(GetTeacherClassList(c.u)), (Pairs{{c.s, 3 | kMarkedClass}, {c.other, 1}}));
  ASSERT_NE(BuildSubjectTeacherIndex(0), nullptr);
  // The index turns the pairs round: for a subject it gives teacher and block, in teacher order.
  // It has to be built before SubjectTeachersAt is read.
  EXPECT_EQ(PairsOf(SubjectTeachersAt(c.s)), (Pairs{{c.t, 2}, {c.t, 4}, {c.u, 3 | kMarkedClass}}));
  int unassigned = -1;
  EXPECT_EQ(CountSubjectTeachers(c.s, &unassigned), 1);  // U's class is marked
  EXPECT_EQ(unassigned, 0);
  // Block 5 has the one entry without teacher, and no list holds an unassigned class to cover it:
  // 1 - 0 = 1.
  EXPECT_EQ(RemainingClassesOfSubject(c.s), 1);
  EXPECT_EQ(TotalRemainingClasses(), 1);
  EXPECT_EQ(Model().modifiedFlags, 0);
  int largest = 0;
  EXPECT_EQ(CountBlocksWithSubject(c.s, &largest, 1), 1);
  EXPECT_EQ(largest, 1);

  const std::vector<std::uint8_t> first = ClassListBytes();
  // A second build starts from the lists the first one left and must reproduce them byte for byte,
  // without doubling any class.
  ASSERT_EQ(BuildTeacherClassLists(), 1);
  EXPECT_EQ(ClassListBytes(), first);
  EXPECT_EQ(Model().modifiedFlags, 0);
  ReleaseClassTeacherTables(0);
}

TEST(TeacherClassLists, IndexListsOfSubjectsWithoutTaughtClassesAreEmpty) {
  const ClassSchool c = NewClassSchool();
  SetBlocks({{0, {{0, c.other, 0, {c.group}}}}, {0, {{0, c.s, c.t, {c.group}}}}});
  ASSERT_EQ(BuildTeacherClassLists(), 1);
  ASSERT_NE(BuildSubjectTeacherIndex(0), nullptr);
  // The other subject has only an entry without teacher, and 7 and 4091 were never added. Each
  // still gives a readable list that ends at once, not a null pointer.
  for (int subject : {c.other, 7, 4091}) EXPECT_EQ(WordAt(SubjectTeachersAt(subject), 0), kEndWord) << subject;
  EXPECT_EQ(PairsOf(SubjectTeachersAt(c.s)), (Pairs{{c.t, 2}}));
  ReleaseClassTeacherTables(0);
}

TEST(TeacherClassLists, UnassignedClassesSurviveTheRebuildWhileTheBlocksCanTakeThem) {
  const ClassSchool c = NewClassSchool();
  SetBlocks({{0, {{0, c.s, 0, {c.group}}}}});
  std::vector<std::vector<std::pair<int, int>>> lists(static_cast<std::size_t>(c.t + 1));
  lists[static_cast<std::size_t>(c.t)] = {{c.s, 0}};
  SetTeacherClassLists(lists);
  Model().modifiedFlags = 0;
  ASSERT_EQ(BuildTeacherClassLists(), 1);
  EXPECT_EQ(PairsOf(GetTeacherClassList(c.t)), (Pairs{{c.s, 0}}));
  EXPECT_EQ(RemainingClassesOfSubject(c.s), 0);  // the block's class has its teacher in the lists
  EXPECT_EQ(Model().modifiedFlags, 0);

  // With no entry of S left, the class is one too many and leaves.
  SetBlocks({{0, {{0, c.other, c.u, {c.group}}}}});
  // Starts from the lists the first build left, so T's unassigned class is still there to be
  // dropped.
  ASSERT_EQ(BuildTeacherClassLists(), 1);
  EXPECT_TRUE(PairsOf(GetTeacherClassList(c.t)).empty());
  EXPECT_EQ(PairsOf(GetTeacherClassList(c.u)), (Pairs{{c.other, 1}}));
  // Unlike keeping the class, dropping it changes the user's data, so every bit of kDataEditFlags
  // must be set.
  EXPECT_EQ(Model().modifiedFlags & kDataEditFlags, kDataEditFlags);
  ReleaseClassTeacherTables(0);
}

TEST(TeacherClassLists, AnUnassignedClassOfTheTeacherTakesTheBlockBeforeANewPair) {
  const ClassSchool c = NewClassSchool();
  SetBlocks({{0, {{0, c.other, c.t, {c.group}}}}, {0, {{0, c.s, c.t, {c.group}}}}, {0, {{0, c.s, 0, {c.group}}}}});
  std::vector<std::vector<std::pair<int, int>>> lists(static_cast<std::size_t>(c.u + 1));
  lists[static_cast<std::size_t>(c.t)] = {{c.s, 0}, {c.s, 0}};
  lists[static_cast<std::size_t>(c.u)] = {{c.other, 0}};
  SetTeacherClassLists(lists);
  ASSERT_EQ(BuildTeacherClassLists(), 1);
  // T's first unassigned class of S became block 2's, the second covers
  // block 3's class without teacher; U's class of the other subject is one
  // more than its blocks can take.
  EXPECT_EQ(PairsOf(GetTeacherClassList(c.t)), (Pairs{{c.s, 2}, {c.s, 0}, {c.other, 1}}));
  EXPECT_TRUE(PairsOf(GetTeacherClassList(c.u)).empty());
  // One entry of S lacks a teacher and T's one unassigned class covers it: 1 - 1 = 0.
  EXPECT_EQ(RemainingClassesOfSubject(c.s), 0);

  // Taking T's unassigned class out keeps the lists after it in step.
  EXPECT_EQ(RemoveUnassignedClassPair(c.t, c.s), 1);
  // Only a pair with block 0 can be removed. The one left for S belongs to block 2, so the second
  // call finds nothing and returns 0.
  EXPECT_EQ(RemoveUnassignedClassPair(c.t, c.s), 0);
  // The count itself is one past the last valid teacher number and is refused.
  EXPECT_EQ(RemoveUnassignedClassPair(kTeacherClassListCount, c.s), 0);
  EXPECT_EQ(PairsOf(GetTeacherClassList(c.t)), (Pairs{{c.s, 2}, {c.other, 1}}));
  // Offsets are in bytes, and the one at the count is the end of the last list. Each list ends in
  // a two-byte end word, and the two pairs left take four bytes each, hence the 8.
  EXPECT_EQ(ClassTeachers().listOffsets[kTeacherClassListCount], 2 * kTeacherClassListCount + 8);
  ReleaseClassTeacherTables(0);
}

TEST(TeacherClassLists, SinglePairsGoInPlaceAndTheLaterListsFollow) {
  const ClassSchool c = NewClassSchool();
  SetBlocks({{0, {{0, c.other, c.t, {c.group}}}}, {0, {{0, c.s, c.u, {c.group}}}}});
  ASSERT_EQ(BuildTeacherClassLists(), 1);
  EXPECT_EQ(FillTeacherClassPair(c.t, c.s, 2), 0);  // T has no unassigned class of S
  // The mark is passed on the teacher number but stored on the block word. The new pair goes in
  // subject order, ahead of the one for the other subject.
  EXPECT_EQ(InsertTeacherClassPair(c.t | kMarkedClass, c.s, 2), 1);
  EXPECT_EQ(InsertTeacherClassPair(c.t, c.other, 0), 1);
  // Fills the pair with block 0 inserted just above instead of adding another, so the list ends
  // with three pairs.
  EXPECT_EQ(FillTeacherClassPair(c.t, c.other, 5), 1);
  EXPECT_EQ(PairsOf(GetTeacherClassList(c.t)), (Pairs{{c.s, 2 | kMarkedClass}, {c.other, 1}, {c.other, 5}}));
  // U's list lies behind T's in the same table, so reading it intact shows that its offset moved
  // with the insertions.
  EXPECT_EQ(PairsOf(GetTeacherClassList(c.u)), (Pairs{{c.s, 2}}));
  for (int teacher : {c.u + 1, kTeacherClassListCount}) {
    // Neither a number just past the last teacher added nor one past the last list is accepted;
    // both calls report 0.
    EXPECT_EQ(InsertTeacherClassPair(teacher, c.s, 1), 0) << teacher;
    EXPECT_EQ(FillTeacherClassPair(teacher, c.s, 1), 0) << teacher;
  }
  ReleaseClassTeacherTables(0);
}

TEST(TeacherClassLists, TheInteractiveChoiceNamesTheTeacherWhoseClassGoes) {
  const ClassSchool c = NewClassSchool();
  SetBlocks({{0, {{0, c.s, 0, {c.group}}}}});
  std::vector<std::vector<std::pair<int, int>>> lists(static_cast<std::size_t>(c.u + 1));
  lists[static_cast<std::size_t>(c.t)] = {{c.s, 0}};
  lists[static_cast<std::size_t>(c.u)] = {{c.s, 0}};
  SetTeacherClassLists(lists);
  std::vector<int> surpluses;
  std::vector<int> flagged;
  Model().modifiedFlags = 0;
  // The callback is asked when a subject has more unassigned classes than open entries, and
  // returns the teacher who loses one. The marks are read inside it, while the build is waiting
  // for the choice.
  ASSERT_EQ(BuildTeacherClassLists([&](int subject, const ReconcileCounts& counts) {
              surpluses.push_back(subject == c.s ? counts[kReconcileSurplus] : -1);
              for (int t : {c.t, c.u}) flagged.push_back(ElementMarkArray()[t]);
              return c.u;
            }),
            1);
  // Two unassigned classes compete for one open entry, 2 - 1 = 1, and a single question settles
  // it.
  EXPECT_EQ(surpluses, (std::vector<int>{1}));
  EXPECT_EQ(flagged, (std::vector<int>{1, 1}));
  EXPECT_EQ(PairsOf(GetTeacherClassList(c.t)), (Pairs{{c.s, 0}}));
  EXPECT_TRUE(PairsOf(GetTeacherClassList(c.u)).empty());
  EXPECT_EQ(Model().modifiedFlags & kDataEditFlags, kDataEditFlags);

  // Cancelling builds nothing.
  SetTeacherClassLists(lists);
  // The lists were set anew above because the first build had already removed U's class; without a
  // surplus the callback would not be asked and could not cancel.
  EXPECT_EQ(BuildTeacherClassLists([](int, const ReconcileCounts&) { return kReconcileCancelled; }), 0);
  ReleaseClassTeacherTables(0);
}

TEST(TeacherClassLists, NothingIsBuiltWithoutSubjects) {
  NewSchool(5, 6, 7);
  EXPECT_EQ(BuildTeacherClassLists(), 0);
}

}  // namespace
