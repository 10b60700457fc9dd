// Splitting a subject whose classes reach groups of several levels into one
// subject per level: the classes of each level move to their own copy, the
// classes that join levels stay, and invalid units and fictitious groups
// play no part.
#include <gtest/gtest.h>

#include <vector>

#include "model/lists/joined_group_levels.h"
#include "model/lists/subject_splitting.h"
#include "model/model.h"
#include "tests/fixtures/school_builder.h"

namespace {

using model::kGroups;
using model::kSubjects;

constexpr int kInvalidUnit = 0x1000 | 0xFE;

// The subject of each block's first entry.
std::vector<int> BlockSubjects() {
  std::vector<int> subjects;
  const std::uint8_t* at = model::TableData(model::kBlockTable);
  for (int b = 0; b < model::BlockCount(); ++b) {
    const auto entries = fixtures::ReadEntries(at + 2);
    subjects.push_back(entries[0].subject & 0xFFF);
    int words = 1;
    for (const auto& e : entries) words += 4 + static_cast<int>(e.groups.size());
    at += 2 * (words + 1);
  }
  return subjects;
}

struct Split {
  int subject, other, g2a, g2b, g3, fictitious;
};

// MUS for groups of levels 2 and 3 in blocks 1, 2 and 4, block 3 joining a
// level-2 and a level-3 group; LEN only for level-2 groups (one with a
// fictitious group beside it); an invalid unit of MUS for a level-5 group.
Split NewSchoolToSplit() {
  fixtures::NewSchool(5, 6, 7);
  Split s{};
  s.subject = fixtures::AddElement(kSubjects, "MUS", "Música");
  s.other = fixtures::AddElement(kSubjects, "LEN", "Lengua");
  s.g2a = fixtures::AddElement(kGroups, "2A", "Segundo A");
  s.g2b = fixtures::AddElement(kGroups, "2B", "Segundo B");
  s.g3 = fixtures::AddElement(kGroups, "3A", "Tercero A");
  s.fictitious = fixtures::AddElement(kGroups, "FIC", "Ficticio");
  const int g5 = fixtures::AddElement(kGroups, "5A", "Quinto A");
  for (const auto& [g, level] : {std::pair{s.g2a, 2}, {s.g2b, 2}, {s.g3, 3}, {s.fictitious, 62}, {g5, 5}}) {
    model::SetLevel(model::GroupRecord(g), level);
  }
  for (const int subject : {s.subject, s.other}) model::SetLevel(model::SubjectRecord(subject), 0);
  fixtures::SetBlocks({{0, {{0, s.subject | 0x1000, 0, {s.g2a}}}},
                       {0, {{0, s.subject, 0, {s.g3}}}},
                       {0, {{0, s.subject, 0, {s.g2b, s.g3}}}},
                       {0, {{0, s.subject, 0, {s.g2b, s.fictitious}}}},
                       {0, {{0, s.other, 0, {s.g2a, s.fictitious}}}}});
  fixtures::SetUnits({{kInvalidUnit, {{0, s.subject, 0, {g5}}}}});
  return s;
}

TEST(SubjectSplitting, EachLevelGetsItsOwnCopyAndJoinedLevelsStay) {
  const Split s = NewSchoolToSplit();
  EXPECT_EQ(model::FirstRecordWithMixedLevels(model::kJoinedInBlocks), 3);
  EXPECT_EQ(model::FirstRecordWithMixedLevels(model::kJoinedInUnits), 0);  // the invalid unit is not examined
  EXPECT_EQ(model::MarkSubjectsToSplit(false), 1);
  EXPECT_EQ(model::SplitMarkedSubjects(false), 3);
  ASSERT_EQ(model::ElementCountOfKind(kSubjects), 4);
  const int level2 = 2;
  const int level3 = 3;
  EXPECT_EQ(BlockSubjects(), (std::vector<int>{level2, level3, s.subject, level2, s.other}));
  EXPECT_EQ(model::Level(model::SubjectRecord(level2)), 2);
  EXPECT_EQ(model::Level(model::SubjectRecord(level3)), 3);
  EXPECT_EQ(model::Level(model::SubjectRecord(s.subject)), model::kOldSubjectsLevel);
  // A subject of one level takes it; the entry's flags stay.
  EXPECT_EQ(model::Level(model::SubjectRecord(s.other)), 2);
  EXPECT_EQ(fixtures::ReadEntries(model::TableData(model::kBlockTable) + 2)[0].subject, 0x1000 | level2);
}

TEST(SubjectSplitting, CoursesSplitTheSameWayAndLeaveTheLevels) {
  const Split s = NewSchoolToSplit();
  for (const auto& [g, course] : {std::pair{s.g2a, 0}, {s.g2b, 0}, {s.g3, 1}}) model::SetCourseLink(model::GroupRecord(g), course);
  EXPECT_EQ(model::MarkSubjectsToSplit(true), 1);
  EXPECT_EQ(model::SplitMarkedSubjects(true), 3);
  EXPECT_EQ(BlockSubjects(), (std::vector<int>{2, 3, s.subject, 2, s.other}));
  EXPECT_EQ(model::SubjectCourse(model::SubjectRecord(3)), 1);
  EXPECT_EQ(model::SubjectCourse(model::SubjectRecord(s.other)), 0);
  EXPECT_EQ(model::Level(model::SubjectRecord(s.subject)), 0);
}

}  // namespace
