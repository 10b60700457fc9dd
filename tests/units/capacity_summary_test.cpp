// The free-cell balance "BPF:" of a selection by one element: an ordinary
// teacher against the cells its classes could take, a multiple group
// against the least and the most classes it takes, a multiple room against
// its free cells times the classes of its chain.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/model.h"
#include "tests/fixtures/school_builder.h"
#include "ui/capacity_summary.h"

namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;

constexpr int kUnitsList = 6;
constexpr int kMultipleRoomCriterion = 56;
constexpr int kMaxCellsByte = 151;  // "Máximas casillas a ocupar en un grupo múltiple"

struct Summary {
  std::string text;
  bool alert = false;
};

// The summary of a selection by the one criterion over the units 1 to n.
Summary SummaryOf(int code, int element, int hours) {
  std::array<std::uint8_t, model::kSelectionStateBytes> state{};
  model::ResetSelectionState(state.data());
  state[model::kCriterionCodesOffset] = static_cast<std::uint8_t>(code);
  model::SetCriterionValue(state.data(), 0, element);
  state[model::kCriterionJoinersOffset] = model::kJoinAnd;
  std::vector<std::uint16_t> listed;
  for (int u = 1; u <= model::UnitCount(); ++u) listed.push_back(static_cast<std::uint16_t>(u));
  const ui::CapacitySummary s = ui::ElementCapacitySummary(kUnitsList, state.data(), listed, {hours, hours});
  if (!s.shown) return {};
  return {ui::CapacitySummaryNumbers(s), s.hoursAlert};
}

TEST(CapacitySummaryTest, AMultipleGroupWeighsItsClassesAgainstTheLeastAndTheMostItTakes) {
  const fixtures::MathSchool s = fixtures::NewMathSchool();
  const int teacher = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  const int multiple = fixtures::AddGroup("REL");
  const int extra = fixtures::MakeMultipleGroup(multiple, 2);
  for (int p = 0; p < model::PeriodsPerDay(); ++p) {
    for (int d = 0; d < 2; ++d) model::SetGridMark(model::AvailabilityGrid(model::GroupRecord(multiple)), d, p, model::kMarkNo);
  }
  model::SetGridCount(model::GroupRecord(extra), 2, 0, 1);  // the first free cell
  model::SetGridCount(model::GroupRecord(extra), 3, 1, 2);
  const UnitSpec withGroupA(model::kNotPlaced, {{0, s.subject, teacher, {multiple, s.groupA}}});
  const UnitSpec alone(model::kNotPlaced, {{0, s.subject, teacher, {multiple}}});
  struct Case {
    const char* what;
    int maxCells;
    std::vector<UnitSpec> units;
    std::string text;
    bool alert;
  };
  const std::vector<Case> cases = {
      // 18 free cells, no cell limit: at least the counts 1 + 2, at most 2 x 18.
      {"fewer classes than the counts", 252, {withGroupA, alone}, "3-36(2)", true},
      {"within the range", 252, {withGroupA, alone, alone}, "3-36(3)", false},
      // A limit of 5 cells: at least the first free cell's count x 5, at most 2 x 5.
      {"the limit bites", 5, {withGroupA, alone, alone, alone, alone}, "5-10(5)", false},
      {"more than the limit allows", 5, std::vector<UnitSpec>(11, alone), "5-10(11)", true},
  };
  for (const Case& c : cases) {
    model::GroupRecord(multiple)[kMaxCellsByte] = static_cast<std::uint8_t>(c.maxCells);
    fixtures::SetUnits(c.units);
    const Summary summary = SummaryOf(model::kGroups, multiple, 99);
    EXPECT_EQ(summary.text, c.text) << c.what;
    EXPECT_EQ(summary.alert, c.alert) << c.what;
  }
}

TEST(CapacitySummaryTest, AMultipleRoomWeighsItsHoursAgainstItsFreeCellsTimesItsChainsClasses) {
  const fixtures::MultipleRoomSchool r = fixtures::NewMultipleRoomSchool();
  fixtures::SetTwoLinkedClassesInMultipleRoom(r);
  const int cells = model::DayCount() * model::PeriodsPerDay();
  const std::string capacity = std::to_string(2 * cells);
  EXPECT_EQ(SummaryOf(model::kRooms, r.multiple, 2 * cells).text, capacity + "(" + std::to_string(2 * cells) + ")");
  EXPECT_FALSE(SummaryOf(model::kRooms, r.multiple, 2 * cells).alert);
  EXPECT_TRUE(SummaryOf(model::kRooms, r.multiple, 2 * cells + 1).alert);
  EXPECT_EQ(SummaryOf(kMultipleRoomCriterion, r.multiple, 2).text, capacity + "(2)") << "the multiple-room criterion";
  // An ordinary room of the same school keeps its two numbers.
  const std::string ordinary = SummaryOf(model::kRooms, r.first, 2).text;
  EXPECT_EQ(ordinary.substr(0, ordinary.find('-')), std::to_string(cells));
  EXPECT_NE(ordinary.find('-'), std::string::npos);
}

TEST(CapacitySummaryTest, AnOrdinaryTeacherWeighsItsHoursAgainstTheCellsItsClassesCouldTake) {
  const fixtures::MathSchool s = fixtures::NewMathSchool();
  fixtures::AddElement(model::kTeachers, "-", "Sin profesor");
  const int teacher = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  for (int p = 0; p < model::PeriodsPerDay(); ++p) {
    model::SetGridMark(model::AvailabilityGrid(model::ElementRecordAt(model::kGroups, s.groupA)), 0, p, model::kMarkNo);
  }
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {{0, s.subject, teacher, {s.groupA}}})});
  const int cells = model::DayCount() * model::PeriodsPerDay();
  const std::string freeCells = std::to_string(cells);
  const std::string possible = std::to_string(cells - model::PeriodsPerDay());  // not on 1A's Monday
  EXPECT_EQ(SummaryOf(model::kTeachers, teacher, 1).text, freeCells + "-" + possible + "(1)");
  EXPECT_FALSE(SummaryOf(model::kTeachers, teacher, 1).alert);
  EXPECT_TRUE(SummaryOf(model::kTeachers, teacher, cells).alert);
  EXPECT_TRUE(SummaryOf(model::kTeachers, 0, 1).text.empty()) << "teacher 0 has no balance";
}

}  // namespace
