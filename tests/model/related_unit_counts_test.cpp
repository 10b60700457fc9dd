// How a unit's (subject, teacher) pairs recur in its incompatible or
// consecutive units: the subjects' counts that the data window's subject
// selections read, and the class of a unit's pairs.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <vector>

#include "model/lists/related_unit_counts.h"
#include "model/model.h"
#include "model/relations/multiple_rooms_marking.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

struct CountSchool {
  int mat, matCopy, len, other, ana, lui;
};

// MAT and a second subject abbreviated MAT at the same level, LEN, and a
// MAT of another level; teachers ANA and LUI.
CountSchool NewCountSchool() {
  NewSchool(5, 6, 7);
  CountSchool s{};
  s.mat = AddElement(kSubjects, "MAT", "Matemáticas");
  s.matCopy = AddElement(kSubjects, "MAT", "Matemáticas bis");
  s.len = AddElement(kSubjects, "LEN", "Lengua");
  s.other = AddElement(kSubjects, "MAT", "Matemáticas 2");
  SubjectRecord(s.other)[kLevelByteOffset] = 2;
  const int group = AddElement(kGroups, "1A", "Primero A");
  (void)group;
  AddElement(kTeachers, "", "");
  s.ana = AddElement(kTeachers, "ANA", "Ana");
  s.lui = AddElement(kTeachers, "LUI", "Luis");
  return s;
}

UnitSpec RelatedUnit(int subject, int teacher, std::vector<int> related) {
  return UnitSpec(0x0FE, {{0, subject, teacher, {0}}}, 0, -1, std::move(related));
}

// Units 1-2 incompatible with each other (MAT, ANA); 3 (the second MAT)
// with 4 (MAT); 5 (LEN, LUI) alone; 6-7 (LEN, LUI) with each other.
void SetCountUnits(const CountSchool& s) {
  SetUnits({RelatedUnit(s.mat, s.ana, {2}), RelatedUnit(s.mat, s.ana, {1}), RelatedUnit(s.matCopy, s.ana, {4}),
            RelatedUnit(s.mat, s.ana, {3}), RelatedUnit(s.len, s.lui, {}), RelatedUnit(s.len, s.lui, {7}),
            RelatedUnit(s.len, s.lui, {6})});
}

void UnsetSubjectCounts() { std::memset(ElementMarkArray(), kUnsetCount, 8); }

}  // namespace

TEST(SubjectsDiffer, SameLevelAndAbbreviation) {
  const CountSchool s = NewCountSchool();
  const struct {
    int a, b, differ;
  } cases[] = {{s.mat, s.matCopy, 0}, {s.mat, s.mat, 0}, {s.mat, s.len, 1}, {s.mat, s.other, 1}, {s.mat, 40, 1}, {-1, -1, 1}};
  for (const auto& c : cases) EXPECT_EQ(SubjectsDiffer(c.a, c.b), c.differ) << c.a << " " << c.b;
}

// A subject whose units give different counts gets 128; comparing by
// abbreviation the second MAT and MAT count as one subject.
TEST(CheckRelatedUnitCounts, DifferentCountsMarkTheSubject) {
  const CountSchool s = NewCountSchool();
  SetCountUnits(s);
  for (const bool byAbbreviation : {false, true}) {
    UnsetSubjectCounts();
    int any = 0;
    for (int u = 1; u <= UnitCount(); ++u) any |= CheckRelatedUnitCounts(u, byAbbreviation);
    EXPECT_EQ(any, 1);
    const std::uint8_t* bytes = ElementMarkArray();
    EXPECT_EQ(bytes[s.mat], byAbbreviation ? 2 : 128) << byAbbreviation;
    EXPECT_EQ(bytes[s.matCopy], byAbbreviation ? 2 : 1) << byAbbreviation;
    EXPECT_EQ(bytes[s.len], 128) << "unit 5 counts 1, units 6 and 7 count 2";
  }
}

TEST(CheckRelatedUnitCounts, AUnitWithASplitRelationCountsNothing) {
  const CountSchool s = NewCountSchool();
  SetUnits({RelatedUnit(s.mat, s.ana, {2 | 0x8000}), RelatedUnit(s.mat, s.ana, {})});
  UnsetSubjectCounts();
  EXPECT_EQ(CheckRelatedUnitCounts(1, false), 0);
  EXPECT_EQ(ElementMarkArray()[s.mat], kUnsetCount);
}

// The smallest count above 1 stays, with the first unit that gave it.
TEST(CountPairRelatedUnits, KeepsTheSmallestCountAboveOne) {
  const CountSchool s = NewCountSchool();
  SetCountUnits(s);
  UnsetSubjectCounts();
  std::array<std::uint16_t, 8> units{};
  for (int u = 1; u <= UnitCount(); ++u) CountPairRelatedUnits(u, units.data());
  const std::uint8_t* bytes = ElementMarkArray();
  EXPECT_EQ(bytes[s.mat], 2);
  EXPECT_EQ(units[static_cast<std::size_t>(s.mat)], 1);
  EXPECT_EQ(bytes[s.matCopy], 2) << "MAT of unit 4 has the same abbreviation";
  EXPECT_EQ(bytes[s.len], 2);
  EXPECT_EQ(units[static_cast<std::size_t>(s.len)], 6) << "unit 5 alone counts 1 and changes nothing";
  EXPECT_EQ(bytes[s.other], kUnsetCount);
}

TEST(HasDistinctSubjectTeacherPairs, ClassesByWhatTheRelatedUnitsShare) {
  const CountSchool s = NewCountSchool();
  SetUnits({RelatedUnit(s.mat, s.ana, {2}), RelatedUnit(s.mat, s.ana, {1}),      // 1-2: the same pair
            RelatedUnit(s.matCopy, s.ana, {4}), RelatedUnit(s.mat, s.ana, {3}),  // 3-4: by abbreviation
            RelatedUnit(s.mat, s.ana, {6}), RelatedUnit(s.len, s.lui, {5}),      // 5-6: nothing shared
            RelatedUnit(s.mat, s.ana, {8}),                                      // 7-8: one shared, one not
            UnitSpec(0x0FE, {{0, s.mat, s.ana, {0}}, {0, s.len, s.lui, {0}}}, 0, -1, {7}),
            RelatedUnit(s.len, s.lui, {}), RelatedUnit(s.mat, s.ana, {11 | 0x8000}), RelatedUnit(s.mat, s.ana, {})});
  const std::map<int, int> expected = {{1, 4}, {3, 2}, {5, 3}, {7, 1}, {9, 4}, {10, 0}};
  for (const auto& [unit, kind] : expected) EXPECT_EQ(HasDistinctSubjectTeacherPairs(unit), kind) << unit;
}
