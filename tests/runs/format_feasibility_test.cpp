// The format check of one element: day formats that fit their days pass
// silently; too many units for the cells, incompatible chains beyond the
// days, counting rules, an exhausted search and the time limit are asked
// about, and No to an impossible element leaves it as the one selection
// to place.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/lists/placing_selection.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/clock.h"
#include "platform/testing/message_boxes.h"
#include "runs/format_feasibility.h"
#include "runs/format_records.h"
#include "runs/format_search.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"

namespace {

// A week of the size asked for, groups 1A and 1B, room A1 and teacher ANA;
// units are single classes of ANA unless chained or made incompatible.
class FormatWeek {
 public:
  FormatWeek(int days, int periods, int firstAfternoon) {
    fixtures::NewSchool(days, periods, firstAfternoon);
    fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
    groupA = fixtures::AddGroup("1A");
    groupB = fixtures::AddGroup("1B");
    fixtures::AddElement(model::kRooms, "-", "Sin aula");
    room = fixtures::AddElement(model::kRooms, "A1", "Aula 1");
    fixtures::AddElement(model::kTeachers, "-", "Sin profesor");
    teacher = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  }
  int Add(int group, int link = -1, std::vector<int> incompatible = {}) {
    units_.emplace_back(model::kNotPlaced, std::vector<fixtures::EntryWords>{{room, 0, teacher, {group}}}, 0, link,
                        std::move(incompatible));
    return static_cast<int>(units_.size());
  }
  void Close(int group, int day, int period) const {
    model::SetGridMark(model::AvailabilityGrid(model::GroupRecord(group)), day, period, model::kMarkNo);
  }
  int Check(int kind, int element, int answer, runs::FormatPoll poll = [] { return false; }) {
    AddBackRelations();
    fixtures::SetUnits(units_);
    fixtures::Loaded tables(true, 2, 0);
    EXPECT_EQ(tables.result, 0);
    std::vector<std::uint8_t> classes;
    runs::ClassifyGroupsByHalfDay(classes);
    platform::driver::ScriptMessageBoxAnswers(std::vector<int>(8, answer));
    return runs::CheckElementFormatsPolled(kind, element, classes, std::move(poll));
  }
  int groupA, groupB, room, teacher;

 private:
  // Incompatibility is kept on both units.
  void AddBackRelations() {
    for (std::size_t u = 0; u < units_.size(); ++u) {
      for (const int r : units_[u].relations) {
        std::vector<int>& back = units_[static_cast<std::size_t>(r - 1)].relations;
        if (std::find(back.begin(), back.end(), static_cast<int>(u + 1)) == back.end()) back.push_back(static_cast<int>(u + 1));
      }
    }
  }
  std::vector<fixtures::UnitSpec> units_;
};

std::vector<std::string> Boxes() {
  std::vector<std::string> texts;
  for (const platform::MessageBoxSpec& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
  return texts;
}

class FormatCheck : public fixtures::KeptModelTest {
 protected:
  void SetUp() override {
    KeptModelTest::SetUp();
    platform::driver::ClearShownMessageBoxes();
  }
  void TearDown() override {
    platform::driver::ReleaseFixedClock();
    platform::driver::ClearShownMessageBoxes();
    model::ClearPlacingSelection();
    KeptModelTest::TearDown();
  }
};

// The group a unit stands for: its first group, a fictitious one giving way
// to any later group.
TEST_F(FormatCheck, AFictitiousGroupGivesWayToALaterGroup) {
  struct Case {
    bool aFictitious, bFictitious;
    bool expectB;
  };
  for (const Case& c : {Case{true, true, true}, Case{true, false, true}, Case{false, true, false}}) {
    FormatWeek week(5, 6, 7);
    if (c.aFictitious) model::SetLevel(model::GroupRecord(week.groupA), model::kFictitiousLevel);
    if (c.bFictitious) model::SetLevel(model::GroupRecord(week.groupB), model::kFictitiousLevel);
    fixtures::SetUnits({fixtures::UnitSpec(model::kNotPlaced, {{week.room, 0, week.teacher, {week.groupA, week.groupB}}})});
    EXPECT_EQ(runs::RepresentativeGroupOfUnit(1, model::kTeachers, week.teacher), c.expectB ? week.groupB : week.groupA)
        << c.aFictitious << c.bFictitious;
    EXPECT_EQ(runs::RepresentativeGroupOfUnit(1, model::kTeachers, week.teacher + 1), -1);
  }
}

constexpr int kClosingLink = 0x8000;

// Two days of two cells: a double class with an incompatible single of the
// same subject must take different days; an unrelated single fills the rest.
TEST_F(FormatCheck, ADoubleWithAnIncompatibleSingleFitsTwoDaysOfTwoCells) {
  FormatWeek week(2, 2, 3);
  week.Add(week.groupA, 2, {3});
  week.Add(week.groupA, 1 | kClosingLink);
  week.Add(week.groupA);
  week.Add(week.groupA);
  EXPECT_EQ(week.Check(model::kTeachers, week.teacher, platform::kAnswerNo), 0);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(FormatCheck, MoreUnitsThanClassCellsAsksAndNoLeavesTheSelection) {
  FormatWeek week(2, 2, 3);
  for (int i = 0; i < 5; ++i) week.Add(week.groupA);
  EXPECT_EQ(week.Check(model::kGroups, week.groupA, platform::kAnswerNo), 1);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].rfind("El grupo: "), 0u) << Boxes()[0];
  EXPECT_NE(Boxes()[0].find("\n tiene más unidades que casillas\n¿Continuar?"), std::string::npos) << Boxes()[0];
  EXPECT_FALSE(model::AnyElementInPlacingSelection());
}

TEST_F(FormatCheck, IncompatibleChainsBeyondTheDaysGiveTheUnitMessage) {
  FormatWeek week(5, 6, 7);
  week.Add(week.groupA, -1, {2, 3, 4, 5, 6});
  for (int i = 0; i < 5; ++i) week.Add(week.groupA);
  EXPECT_EQ(week.Check(model::kGroups, week.groupA, platform::kAnswerNo), 1);
  EXPECT_EQ(Boxes(), std::vector<std::string>{
                         "Núm.unidad:1\nEl número de incompatibles excede el número de días\n¿Continuar?"});
}

// One day of three class cells and one of one, two double classes: no odd
// class can fill the odd days. No makes the group the one selection.
TEST_F(FormatCheck, ACountingRuleNamesItsReasonAndNoSelectsTheElement) {
  FormatWeek week(2, 3, 4);
  week.Close(week.groupA, 1, 1);
  week.Close(week.groupA, 1, 2);
  week.Add(week.groupA, 2);
  week.Add(week.groupA, 1 | kClosingLink);
  week.Add(week.groupA, 4);
  week.Add(week.groupA, 3 | kClosingLink);
  EXPECT_EQ(week.Check(model::kGroups, week.groupA, platform::kAnswerNo), 1);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("\n es imposible de colocar por formato\nHay menos clases impares que dias con casillas "
                            "impares\n(Si no se continúa se pondrá el elemento como Selección a Poner)\n¿Continuar?"),
            std::string::npos)
      << Boxes()[0];
  EXPECT_TRUE(model::IsElementInPlacingSelection(model::kGroups, week.groupA));
  EXPECT_FALSE(model::IsElementInPlacingSelection(model::kGroups, week.groupB));
}

// Rooms and teachers are checked by the half days of their groups' free
// cells; a week of mornings only has one pass and no half-day words.
TEST_F(FormatCheck, TeachersAreCheckedPerHalfDayOfTheirGroups) {
  struct Case {
    int firstAfternoon;
    std::vector<std::string> boxes;
  };
  const std::string tooMany = "\n tiene más unidades que casillas\n¿Continuar?";
  const std::vector<Case> cases = {
      {3, {"ANA: Ana" + tooMany}},
      {2, {"ANA: Ana (Grupos de mañana)" + tooMany, "ANA: Ana (Grupos de tarde)" + tooMany, "ANA: Ana" + tooMany}},
  };
  for (const Case& c : cases) {
    platform::driver::ClearShownMessageBoxes();
    FormatWeek week(2, 2, c.firstAfternoon);
    if (c.firstAfternoon == 2) {
      week.Close(week.groupA, 0, 1);
      week.Close(week.groupA, 1, 1);
      week.Close(week.groupB, 0, 0);
      week.Close(week.groupB, 1, 0);
    }
    for (int i = 0; i < 3; ++i) week.Add(week.groupA);
    for (int i = 0; i < 3; ++i) week.Add(week.groupB);
    EXPECT_EQ(week.Check(model::kTeachers, week.teacher, platform::kAnswerYes), 0);
    std::vector<std::string> shown;
    for (const std::string& box : Boxes()) shown.push_back(box.substr(std::min(box.find("ANA: "), box.size())));
    EXPECT_EQ(shown, c.boxes) << "first afternoon period " << c.firstAfternoon;
    EXPECT_EQ(Boxes()[0].rfind("El profesor: "), 0u);
  }
}

// Thirty single classes of a week of thirty cells take more than sixty
// steps; a second per step runs into the limit.
TEST_F(FormatCheck, ASearchThatRunsLongSeemsImpossibleAfterSixtySeconds) {
  platform::driver::SetFixedClock(platform::LocalTime{}, 1000);
  FormatWeek week(5, 6, 7);
  for (int i = 0; i < 30; ++i) week.Add(week.groupA);
  int polls = 0;
  const int result = week.Check(model::kGroups, week.groupA, platform::kAnswerNo, [&polls] {
    ++polls;
    platform::driver::AdvanceFixedClock(1000);
    return false;
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(polls, 60);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("\n parece imposible de colocar por formato\n(Si no se continúa"), std::string::npos)
      << Boxes()[0];
  EXPECT_TRUE(model::IsElementInPlacingSelection(model::kGroups, week.groupA));
}

TEST_F(FormatCheck, AStopInThePollEndsTheCheck) {
  FormatWeek week(5, 6, 7);
  for (int i = 0; i < 30; ++i) week.Add(week.groupA);
  EXPECT_EQ(week.Check(model::kGroups, week.groupA, platform::kAnswerNo, [] { return true; }), 1);
  EXPECT_TRUE(Boxes().empty());
}

// The search on its own: equal days and equal parts are tried once, and an
// arrangement that exists is found; one that does not is reported.
TEST(FormatSearch, FindsAnArrangementOrProvesThereIsNone) {
  struct Case {
    std::vector<std::vector<int>> records;
    std::vector<int> capacity;
    runs::FormatVerdict verdict;
  };
  const std::vector<Case> cases = {
      {{{2, 1}, {1}}, {2, 2}, runs::FormatVerdict::kFits},
      {{{3}, {1}, {1}, {1}}, {3, 3}, runs::FormatVerdict::kFits},
      {{{2, 2}, {2}}, {3, 3}, runs::FormatVerdict::kImpossible},
      {{{2, 1, 1}, {2, 1}, {1, 1, 1}}, {4, 3, 3}, runs::FormatVerdict::kFits},
      {{{2, 2}, {1, 1}}, {2, 4}, runs::FormatVerdict::kImpossible},
  };
  for (const Case& c : cases) {
    runs::FormatWeek week;
    week.days = static_cast<int>(c.capacity.size());
    std::vector<runs::FormatRecord> records;
    for (const std::vector<int>& parts : c.records) {
      runs::FormatRecord r{};
      for (std::size_t p = 0; p < parts.size(); ++p) {
        r[p] = static_cast<std::uint8_t>(parts[p]);
        r[runs::kFormatTotalByte] = static_cast<std::uint8_t>(r[runs::kFormatTotalByte] + parts[p]);
      }
      records.push_back(r);
    }
    for (std::size_t d = 0; d < c.capacity.size(); ++d) week.capacity[d] = c.capacity[d];
    EXPECT_EQ(runs::SearchFormatDays(records, week, platform::TickCount(), [] { return false; }), c.verdict)
        << "case " << (&c - cases.data());
  }
}

}  // namespace
