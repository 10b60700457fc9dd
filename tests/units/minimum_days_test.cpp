// The least days a cluster of linked units needs, and one validity per
// cluster.
#include <gtest/gtest.h>

#include <vector>

#include "model/model.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"
#include "units/links/minimum_days.h"

namespace {

// Added to the partner's number in a relation word: kSplit | 3 is 0x8003, a split with unit 3,
// while a plain 3 means incompatible with unit 3.
constexpr int kSplit = 0x8000;
// Code of the selection criterion that lists the units found with errors.
constexpr int kErrorCriterion = 63;

// Units 1..count, unplaced and alone in their chains, with the given
// relation words (both sides are the caller's to give).
void SetLinkedUnits(const std::vector<std::vector<int>>& relations, const std::vector<int>& headers = {}) {
  std::vector<fixtures::UnitSpec> specs;
  for (std::size_t i = 0; i < relations.size(); ++i) {
    // The headers may be shorter than the relations; units beyond their end are unplaced.
    const int header = i < headers.size() ? headers[i] : model::kNotPlaced;
    // The teachers alternate: units 1 and 3 get teacher 1, units 2 and 4 teacher 2. The teacher
    // filter test depends on this.
    specs.emplace_back(header, std::vector<fixtures::EntryWords>{{0, 1, static_cast<int>(i % 2) + 1, {}}}, 0, -1, relations[i]);
  }
  fixtures::SetUnits(specs);
}

// Every pair among the first n units incompatible.
std::vector<std::vector<int>> MutuallyIncompatible(int n) {
  std::vector<std::vector<int>> relations(static_cast<std::size_t>(n));
  for (int a = 1; a <= n; ++a) {
    for (int b = 1; b <= n; ++b) {
      // Units count from 1 and the vector from 0. For n = 3 the result is {2,3}, {1,3}, {1,2}, so
      // each pair is named from both sides.
      if (a != b) relations[static_cast<std::size_t>(a - 1)].push_back(b);
    }
  }
  return relations;
}

// start is the unit the search sets out from; units and days are what the cluster reached from it
// must give.
struct DaysCase {
  const char* what;
  std::vector<std::vector<int>> relations;
  int start;
  int units;
  int days;
};

TEST(MinimumDays, EachClusterNeedsAsManyDaysAsItsIncompatibleChains) {
  std::vector<std::vector<int>> fourth = MutuallyIncompatible(3);
  // Unit 4 is tied to unit 1 alone, and the link is written on both sides. It can share a day with
  // unit 2 or 3, so four units still need only three days.
  fourth[0].push_back(4);
  fourth.push_back({1});
  const std::vector<DaysCase> cases = {
      {"a unit without links", {{}}, 1, 1, 1},
      {"three mutually incompatible singles", MutuallyIncompatible(3), 2, 3, 3},
      {"a fourth incompatible with one of them", fourth, 4, 4, 3},
      {"a split pair", {{kSplit | 2}, {kSplit | 1}}, 1, 2, 1},
      {"six mutually incompatible singles", MutuallyIncompatible(6), 1, 6, 6},
  };
  for (const DaysCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new school for each case keeps the units of the case before out of the count.
    fixtures::NewSchool(5, 6, 7);
    SetLinkedUnits(c.relations);
    units::MinimumDaysWork work(model::UnitCount());
    units::DayCounts counts{};
    const int result = units::MinimumDaysOfCluster(work, c.start, counts, units::kSilentMinimumDays);
    // One number carries both results, the units of the cluster in the high 16 bits and the days
    // in the low 16. Four units in three days give 4 * 65536 + 3.
    EXPECT_EQ(result >> 16, c.units);
    EXPECT_EQ(result & 0xFFFF, c.days);
    int placed = 0;
    // Days count from 1. Each day needed must hold a unit, and the days together must hold exactly
    // the units of the cluster, so no unit is lost or placed twice.
    for (int d = 1; d <= c.days; ++d) {
      EXPECT_GE(counts[static_cast<std::size_t>(d)], 1) << "day " << d;
      placed += counts[static_cast<std::size_t>(d)];
    }
    EXPECT_EQ(placed, c.units);
    EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
  }
}

TEST(MinimumDays, TheShownResultListsTheUnitsOfEachDayAndTheTeacherFilterKeepsHisUnits) {
  fixtures::NewSchool(5, 6, 7);
  SetLinkedUnits({{2, kSplit | 3}, {1}, {kSplit | 1}});  // teachers 1, 2, 1
  units::MinimumDaysWork work(model::UnitCount());
  units::DayCounts counts{};
  EXPECT_EQ(units::MinimumDaysOfCluster(work, 1, counts, units::kShowMinimumDays), 3 * 65536 + 2);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  // After the heading comes one line per day: how many units it has and, in brackets, which. The
  // split partners 1 and 3 share a day, and unit 2, incompatible with 1, needs another.
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "El mínimo número de días necesario es: 2\n2 (1-3)\n1 (2)");
  // The cluster was reached: a walk over all units skips it, but a fresh work finds it again.
  EXPECT_EQ(work.reached[2], 1);

  // The marks of reached units stay in the work object, so the second search needs one of its own.
  units::MinimumDaysWork teacherWork(model::UnitCount());
  // A teacher's number in place of the mode filters by that teacher. Unit 2 belongs to teacher 2
  // and drops out, leaving units 1 and 3 on a single day.
  EXPECT_EQ(units::MinimumDaysOfCluster(teacherWork, 1, counts, 1), 2 * 65536 + 1);
  EXPECT_EQ(teacherWork.reached[2], 0);
}

TEST(MinimumDays, TheTeacherFilterKeepsOnlyUnitsOfTheFirstUnitsTimetableType) {
  fixtures::NewSchool(5, 6, 4);  // mornings: periods 1-3, afternoons: 4-6
  fixtures::AddNumbered(model::kSubjects, 2, "S", "Asignatura");
  fixtures::AddNumbered(model::kTeachers, 1, "P", "Profesor");
  // The filter by timetable type has something to tell apart only if the day really falls into two
  // halves.
  ASSERT_EQ(model::DayTables().dayHalfCount, 2);
  for (int d = 0; d < model::DayCount(); ++d) {
    // Blocks periods 1 to 4 on every day, so subject 2 can only be given in periods 5 and 6, both
    // in the afternoon.
    for (int p = 0; p < 4; ++p) model::SetGridMark(model::AvailabilityGrid(model::SubjectRecord(2)), d, p, model::kMarkNo);
  }
  // Unit 2 (afternoons only) is incompatible with unit 1; unit 3 is its split partner.
  fixtures::SetUnits({{model::kNotPlaced, {{0, 1, 1, {}}}, 0, -1, {2, kSplit | 3}},
                      {model::kNotPlaced, {{0, 2, 1, {}}}, 0, -1, {1}},
                      {model::kNotPlaced, {{0, 1, 1, {}}}, 0, -1, {kSplit | 1}}});
  units::MinimumDaysWork work(model::UnitCount());
  units::DayCounts counts{};
  // All three units have teacher 1, so it is the timetable type alone that leaves unit 2 out. The
  // two split partners remain, on one day.
  EXPECT_EQ(units::MinimumDaysOfCluster(work, 1, counts, 1), 2 * 65536 + 1);
  EXPECT_EQ(work.reached[2], 0);
  EXPECT_EQ(counts[1], 2);
}

TEST(ClusterValidity, EveryUnitTakesTheValidityOfTheLowestOfItsCluster) {
  fixtures::NewSchool(5, 6, 7);
  const int invalid = model::kUnitInvalidBit | model::kNotPlaced;
  // Units 1 and 3 form a cluster, 2 and 4 stand alone. Unit 3 starts invalid and takes the
  // validity of unit 1, the lowest number of its cluster.
  SetLinkedUnits({{3}, {}, {1}, {}}, {model::kNotPlaced, invalid, invalid, model::kNotPlaced});
  // Cleared so that the flags checked below can only come from the correction.
  model::Model().modifiedFlags = 0;
  units::SyncClusterValidity();
  EXPECT_EQ(model::IsUnitInvalid(1), 0);
  EXPECT_NE(model::IsUnitInvalid(2), 0);  // alone: kept
  EXPECT_EQ(model::IsUnitInvalid(3), 0);
  EXPECT_EQ(model::Model().modifiedFlags & 0x3FB, 0x3FB);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  // rfind with position 0 tests for the beginning of the text only; what follows it is left open.
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text.rfind("Se han corregido errores de unidades no válidas", 0), 0u);

  platform::driver::ClearShownMessageBoxes();
  // After the correction the clusters agree, so a second run has nothing to report.
  units::SyncClusterValidity();
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
}

TEST(ClusterValidity, LeavingTheUnitsChecksThemAndKeepsTheActiveSelection) {
  fixtures::NewSchool(5, 6, 7);
  fixtures::AddNumbered(model::kSubjects, 2, "S", "Asignatura");
  fixtures::AddNumbered(model::kTeachers, 3, "P", "Profesor");
  SetLinkedUnits({{2}, {1}}, {model::kNotPlaced, model::kUnitInvalidBit | model::kNotPlaced});
  // Gives the selection a recognisable first byte, so that a check which left it reset would be
  // noticed.
  model::ActiveSelectionState()[0] = 2;
  const auto before = model::ActiveSelectionState();
  // The bytes are copied before the check, because a view of the live state would change along
  // with it and the comparison would prove nothing.
  const std::vector<std::uint8_t> kept(before.begin(), before.end());
  // A validity that differs within a cluster is put right and does not count as an error, hence
  // the 0.
  EXPECT_EQ(units::CheckUnitsOnLeave(), 0);
  EXPECT_EQ(model::IsUnitInvalid(2), 0);
  const auto after = model::ActiveSelectionState();
  EXPECT_EQ(std::vector<std::uint8_t>(after.begin(), after.end()), kept);
}

TEST(ClusterValidity, TheClosingCheckGivesTheErrorSelectionItsUnits) {
  fixtures::NewSchool(5, 6, 7);
  fixtures::AddNumbered(model::kSubjects, 2, "S", "Asignatura");
  fixtures::AddNumbered(model::kTeachers, 3, "P", "Profesor");
  // Makes a selection with the error criterion as its only condition, rebuilds the list and reads
  // it back up to the 0 that ends it. It overwrites the active selection, so it is called after
  // each check and not before.
  const auto errorUnits = [] {
    std::uint8_t* active = model::ActiveSelectionState().data();
    model::ResetSelectionState(active);
    active[model::kCriterionCodesOffset] = kErrorCriterion;
    active[model::kCriterionJoinersOffset] = 'y';
    model::SetCriterionValue(active, 0, 1);
    std::vector<int> listed;
    // No list at all is treated as an empty one.
    if (model::RebuildUnitSelection() == nullptr) return listed;
    for (int i = 0; model::SelectedItemAt(i) != 0; ++i) listed.push_back(model::SelectedItemAt(i));
    return listed;
  };
  SetLinkedUnits({{}, {}, {1}, {}});  // 3 names 1, which does not name it back
  EXPECT_NE(units::CheckUnitsOnLeave(), 0);
  EXPECT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  // A relation named from one side only puts both units in error, the one that names and the one
  // named.
  EXPECT_EQ(errorUnits(), (std::vector<int>{1, 3}));

  SetLinkedUnits({{3}, {}, {1}, {}});
  EXPECT_EQ(units::CheckUnitsOnLeave(), 0);
  // With both sides in place, the errors of the first check must be gone as well; units 1 and 3
  // may not stay listed.
  EXPECT_EQ(errorUnits(), std::vector<int>{});
}

}  // namespace
