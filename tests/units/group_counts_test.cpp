// How often each group takes part in the classes of a unit, counted four
// ways over small entry lists.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <vector>

#include "model/lists/group_counts.h"
#include "model/model.h"
#include "tests/fixtures/school_builder.h"

namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;

struct CountSchool {
  int mat, len, g1, g2, room, ana, lui;
};

// Given to a teacher, this level makes that teacher's class in unit 3 count just like the class
// without teacher in unit 2.
constexpr int kFictitiousLevel = 62;

using Counter = int (*)(model::ConstWords, std::span<std::uint8_t>);

// One call and its outcome. result is the return value, while g1 and g2 are the counters left for
// those groups; they are kept apart because a counter is one byte and can hold less than the
// total.
struct Expected {
  const char* what;
  int unit;
  Counter counter;
  int result;
  int g1;
  int g2;
};

TEST(GroupCountsTest, EachCounterCountsItsClassesGroupByGroup) {
  const CountSchool s = fixtures::NewSmallSchoolAs<CountSchool>("LEN", "Lengua");
  const int fictitious = fixtures::AddElement(model::kTeachers, "FIC", "Ficticio");
  model::SetLevel(model::ElementRecordAt(model::kTeachers, fictitious), kFictitiousLevel);
  // 300 classes are more than a byte can hold: the counter of g1 stops at 255 instead of wrapping
  // to 44, while the returned total goes on to 300.
  std::vector<EntryWords> many(300, EntryWords{s.room, s.mat, s.ana, {s.g1}});
  fixtures::SetUnits({
      UnitSpec(model::kNotPlaced, {}),
      UnitSpec(model::kNotPlaced, {{s.room, s.mat, 0, {s.g1}}}),
      UnitSpec(model::kNotPlaced, {{s.room, s.mat, fictitious, {s.g1}}}),
      UnitSpec(model::kNotPlaced, {{s.room, s.mat, s.ana, {}}, {s.room, s.len, s.lui, {s.g1, s.g2}}}),
      UnitSpec(model::kNotPlaced, {{s.room, s.mat, s.ana, {s.g1, s.g1}}}),
      UnitSpec(model::kNotPlaced, many),
  });
  // In unit 4 the first class has no groups and shares those of the second. CountGroupsOfUnit adds
  // 2 classes x 2 groups = 4, CountClassesPerGroup returns the 2 classes, and both leave 2 for g1
  // and for g2. A group named twice in one class counts once.
  const Expected table[] = {
      {"empty", 1, model::CountGroupsOfUnit, 0, 0, 0},
      {"empty", 1, model::CountClassesPerGroup, 0, 0, 0},
      {"no teacher", 2, model::CountGroupsOfUnit, 0, 0, 0},
      {"no teacher", 2, model::CountGroupsOfRealClasses, 0, 0, 0},
      {"no teacher", 2, model::CountGroupsOfRealSubjects, 1, 1, 0},
      {"fictitious teacher", 3, model::CountGroupsOfUnit, 0, 0, 0},
      {"fictitious teacher", 3, model::CountGroupsOfRealClasses, 0, 0, 0},
      {"fictitious teacher", 3, model::CountGroupsOfRealSubjects, 1, 1, 0},
      {"run of two", 4, model::CountGroupsOfUnit, 4, 2, 2},
      {"run of two", 4, model::CountClassesPerGroup, 2, 2, 2},
      {"group twice", 5, model::CountGroupsOfUnit, 1, 1, 0},
      {"group twice", 5, model::CountClassesPerGroup, 1, 1, 0},
      {"many classes", 6, model::CountGroupsOfUnit, 300, 255, 0},
  };
  for (const Expected& e : table) {
    // The starting 9 plays the part of leftovers from an earlier call, so a counter that is not
    // cleared shows up in the total.
    std::vector<std::uint8_t> counters(static_cast<std::size_t>(model::ElementCountOfKind(model::kGroups)), 9);
    EXPECT_EQ(e.counter(model::EntriesOfUnitOrBlock(e.unit, 6), counters), e.result) << e.what;
    EXPECT_EQ(counters[static_cast<std::size_t>(s.g1)], e.g1) << e.what;
    EXPECT_EQ(counters[static_cast<std::size_t>(s.g2)], e.g2) << e.what;
    int total = 0;
    for (std::uint8_t c : counters) total += c;
    EXPECT_EQ(total, e.g1 + e.g2) << e.what;  // every other counter cleared
  }
}

}  // namespace
