// The teachers who teach one group in several classes: over the listed
// units (a class counted once however many equal units it has, multiple
// groups left out), over the blocks (a block that names the teacher twice
// counts twice), and the teachers kept as a selection from the dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "print_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "ui/record_grid.h"
#include "units/units.h"

namespace {

using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kSaveTeachers = 502;
constexpr int kAccept = 110;
constexpr int kFindingsList = 200;

class TeacherGroupRepeatsTest : public apptest::PrintedReportTest {
 protected:
  void SetUp() override {
    apptest::PrintedReportTest::SetUp();
    fixtures::NewSchool(5, 6, 7);
    mat_ = fixtures::AddSubject("MAT", {1, 1});
    ef_ = fixtures::AddSubject("EF", {1});
    a_ = fixtures::AddGroup("1A");
    multiple_ = fixtures::AddGroup("MX");
    fixtures::MakeMultipleGroup(multiple_, 2);
    ana_ = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  }
  // Every unit listed.
  static void ListAllUnits() {
    std::copy_n(model::EmptySelectionState().begin(), model::kSelectionStateBytes, model::ActiveSelectionState().begin());
    ASSERT_NE(model::RebuildUnitSelection(), nullptr);
  }
  static std::vector<std::tuple<int, int, int>> Rows(const std::vector<units::TeacherGroupFinding>& findings) {
    std::vector<std::tuple<int, int, int>> rows;
    for (const auto& f : findings) rows.emplace_back(f.number, f.group, f.teacher);
    std::sort(rows.begin(), rows.end());
    return rows;
  }

  int mat_ = 0, ef_ = 0, a_ = 0, multiple_ = 0, ana_ = 0;
};

// Two subjects to 1A in two classes give two findings; the second unit of
// the first class (linked, equal) and the multiple group add none; one unit
// holding both subjects gives none.
TEST_F(TeacherGroupRepeatsTest, ClassesOfTheUnitsCountOnceAndMultipleGroupsNever) {
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {{0, mat_, ana_, {a_, multiple_}}}, 0, -1, {2}),
                      UnitSpec(model::kNotPlaced, {{0, mat_, ana_, {a_, multiple_}}}, 0, -1, {1}),
                      UnitSpec(model::kNotPlaced, {{0, ef_, ana_, {a_, multiple_}}})});
  ListAllUnits();
  EXPECT_EQ(Rows(units::FindTeacherGroupRepeatsInUnits()), (std::vector<std::tuple<int, int, int>>{{1, a_, ana_}, {3, a_, ana_}}));
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {{0, mat_, ana_, {a_}}, {0, ef_, ana_, {a_}}})});
  ListAllUnits();
  EXPECT_TRUE(units::FindTeacherGroupRepeatsInUnits().empty());
}

TEST_F(TeacherGroupRepeatsTest, ABlockNamingTheTeacherTwiceStandsTwice) {
  fixtures::SetBlocks({{1, {{0, mat_, ana_, {a_}}, {0, ef_, ana_, {a_}}}}});
  EXPECT_EQ(Rows(units::FindTeacherGroupRepeatsInBlocks()), (std::vector<std::tuple<int, int, int>>{{1, a_, ana_}, {1, a_, ana_}}));
}

// "Guardar selección prof." keeps exactly the teachers listed: a teacher
// numbered 300 chosen earlier is not kept.
TEST_F(TeacherGroupRepeatsTest, SavedTeachersAreExactlyThoseListed) {
  const int last = fixtures::AddNumbered(model::kTeachers, 300, "P", "Profe", 1);
  ASSERT_GE(last, 300);
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {{0, mat_, ana_, {a_}}}), UnitSpec(model::kNotPlaced, {{0, ef_, ana_, {a_}}})});
  ListAllUnits();
  model::ElementMarkArray()[last] = 2;
  std::size_t rows = 0;
  OnDialog("ProfGrupoMas1", [&rows](DialogDriver& d) {
    rows = d.Rows(kFindingsList).size();
    d.Click(kSaveTeachers);
    d.Click(kAccept);
  });
  OnDialog("PideNumeroSelec", [](DialogDriver& d) { d.Click(201); });
  units::ListTeacherGroupRepeatsInUnits(main_);
  EXPECT_EQ(rows, 2u);
  EXPECT_NE(model::TestElementMarkBit(1, ana_, model::kTeachers), 0);
  EXPECT_EQ(model::TestElementMarkBit(1, last, model::kTeachers), 0);
}

// Choosing a finding shows its unit in the grid from the first entry of
// the finding's teacher on.
TEST_F(TeacherGroupRepeatsTest, TheGridStartsAtTheFirstEntryOfTheTeacher) {
  const int lui = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
  std::vector<fixtures::EntryWords> entries(30, fixtures::EntryWords{0, ef_, lui, {a_}});
  entries[4] = fixtures::EntryWords{0, mat_, ana_, {a_}};
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, entries), UnitSpec(model::kNotPlaced, {{0, ef_, ana_, {a_}}})});
  ListAllUnits();
  std::vector<int> firstCells;
  OnDialog("ProfGrupoMas1", [&firstCells](DialogDriver& d) {
    for (int row : {1, 0}) {
      d.ClickRow(kFindingsList, row);
      firstCells.push_back(ui::RecordGrid().firstCell);
    }
    d.Click(kAccept);
  });
  units::ListTeacherGroupRepeatsInUnits(main_);
  // Row 0 is unit 1: from its fifth entry, after the header and four
  // entries of four cells each.
  ASSERT_EQ(firstCells.size(), 2u);
  EXPECT_EQ(firstCells.back(), 17);
}

// "Listado de profesores" takes a font that fits more than 20 characters a
// line, not only one of 60; each line of a finding keeps within the page.
TEST_F(TeacherGroupRepeatsTest, TheListingTakesAFontOfFewerThanSixtyCharactersALine) {
  constexpr int kPrintButton = 109;
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {{0, mat_, ana_, {a_}}}), UnitSpec(model::kNotPlaced, {{0, ef_, ana_, {a_}}})});
  ListAllUnits();
  AcceptTitleAndPrinter(20);  // some 47 characters a line
  OnDialog("ProfGrupoMas1", [](DialogDriver& d) {
    d.Click(kPrintButton);
    d.Click(kAccept);
  });
  const auto pages = PagesOf([this] { units::ListTeacherGroupRepeatsInUnits(main_); });
  EXPECT_TRUE(Boxes().empty()) << ::testing::PrintToString(Boxes());
  const auto texts = AllTexts(pages);
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const auto& t) { return t.text.rfind("ANA", 0) == 0; }));
}

}  // namespace
