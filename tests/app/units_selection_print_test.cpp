// The prints of the units list: the selection print that steps the group of
// its criterion through the following groups, one block each, and the
// main menu's list of every unit after the print options.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "blocks/blocks.h"
#include "model/model.h"
#include "print/block_print_options.h"
#include "print/print.h"
#include "print_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "units/units.h"

namespace {

using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kGroupCriterion = 1;
constexpr int kConditionsEdit = 201;
constexpr int kPageByConditionBox = 131;
constexpr int kUnitsMenuPrint = 1029;

class UnitsSelectionPrintTest : public apptest::PrintedReportTest {
 protected:
  void SetUp() override {
    apptest::PrintedReportTest::SetUp();
    fixtures::NewSchool(5, 6, 7);
    const int mat = fixtures::AddSubject("MAT", {1});
    for (const char* g : {"1A", "1B", "1C"}) groups_.push_back(fixtures::AddGroup(g));
    const int ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    std::vector<UnitSpec> units;
    for (int g : groups_) units.emplace_back(model::kNotPlaced, std::vector<fixtures::EntryWords>{{0, mat, ana, {g}}});
    fixtures::SetUnits(units);
  }
  // The active selection: the units of one group.
  void SelectGroup(int group) {
    std::uint8_t* state = model::ActiveSelectionState().data();
    std::copy_n(model::EmptySelectionState().begin(), model::kSelectionStateBytes, state);
    state[model::kCriterionCodesOffset] = kGroupCriterion;
    state[model::kCriterionJoinersOffset] = 'y';
    model::SetCriterionValue(state, 0, group);
    ASSERT_NE(model::RebuildUnitSelection(), nullptr);
  }
  // The options answered with the number of conditions (and the page box),
  // then the selection print.
  std::vector<platform::driver::DrawingRecord> PrintSelection(bool pageByCondition) {
    OnDialog("PideImpBloUni", [pageByCondition](DialogDriver& d) {
      d.SetText(kConditionsEdit, "1");
      if (pageByCondition != d.Checked(kPageByConditionBox)) d.Click(kPageByConditionBox);
      d.Click(1);
    });
    AcceptTitleAndPrinter(8);
    return PagesOf([this] {
      const int conditions = print::AskBlockUnitPrintOptions(print::kPrintUnitsList, true);
      EXPECT_EQ(conditions, 1);
      print::BlockUnitListOptions options;
      options.bits = print::BlockUnitPrintOptions();
      print::PrintUnitSelection(main_, conditions, options);
    });
  }
  static std::vector<std::string> Titles(const std::vector<platform::driver::DrawingRecord>& pages) {
    std::vector<std::string> titles;
    for (const auto& t : AllTexts(pages)) {
      if (t.text.rfind("Unidades ", 0) == 0) titles.push_back(t.text);
    }
    return titles;
  }

  std::vector<int> groups_;
};

// From the second group to the last, one block per group, each under its
// own description; with "Cambiar página al cambiar condición" one page each.
TEST_F(UnitsSelectionPrintTest, TheSelectionPrintStepsTheGroupToTheLast) {
  SelectGroup(groups_[1]);
  const std::string first = "Unidades" + model::DescribeUnitSelection(model::ActiveSelectionState().data());
  auto pages = PrintSelection(false);
  const std::vector<std::string> titles = Titles(pages);
  ASSERT_EQ(titles.size(), 2u) << ::testing::PrintToString(titles);
  EXPECT_EQ(titles[0], first);
  EXPECT_NE(titles[1].find("1C"), std::string::npos);
  EXPECT_EQ(pages.size(), 1u);
  EXPECT_EQ(model::CriterionValue(model::ActiveSelectionState().data(), 0), groups_[1]);
  pages = PrintSelection(true);
  EXPECT_EQ(Titles(pages).size(), 2u);
  EXPECT_EQ(pages.size(), 2u);
}

// "&Unidades..." of the main menu lists every unit, whatever the selection.
TEST_F(UnitsSelectionPrintTest, TheMainMenuListPrintsEveryUnit) {
  SelectGroup(groups_[2]);
  OnDialog("PideImpBloUni", [](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(kConditionsEdit));
    d.Click(1);
  });
  AcceptTitleAndPrinter(8);
  const auto texts = AllTexts(Print(kUnitsMenuPrint));
  for (const char* g : {"1A", "1B", "1C"}) {
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [g](const auto& t) { return t.text == g; })) << g;
  }
}

}  // namespace
