// "Condiciones grupos limitadores...": the limiting group chosen, rooms given
// to it, the classes of the list decided in PonerLimitAulas and the group
// added to those decided G1 after the timetable's backup.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"
#include "units/units.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Drives command 1443 through the dialogs it opens in turn. ElijaDato picks the limiting group,
// AsignaLimitadores comes twice, first for groups and then for rooms, four HazSelImpresion
// selections follow, and PonerLimitAulas takes the decision for each class. The scripts are
// registered before Command(1443) in that same order, since scripts of one name are used up one
// after another. One test goes through to the changed units, the backup and the undo slot; the
// other two end early, by cancelling and for lack of valid units.
struct LimitSchool {
  int mat, len, g1, g2, room, ana, lui;
};

constexpr int kLimitList = 200;
constexpr int kLimitNo = 1000;
constexpr int kLimitG1 = 1001;
constexpr int kLimitSameUnits = 401;
constexpr int kLimitLeft = 405;

class LimitingGroupsTest : public UnitsWindowTest {
 protected:
  void SetUp() override {
    UnitsWindowTest::SetUp();
    s_ = fixtures::NewSmallSchoolAs<LimitSchool>("LEN", "Lengua");
    limiting_ = fixtures::AddGroup("LIM");
    // The 2 given here is what AsignaLimitadores later shows as the group's rows, and what a
    // single room fails to match.
    fixtures::MakeMultipleGroup(limiting_, 2);
    r5_ = fixtures::AddElement(model::kRooms, "R5", "Aula 5");
    r7_ = fixtures::AddElement(model::kRooms, "R7", "Aula 7");
    model::AllocateUndoBuffers();
    // Snapshots are cleared for each test, so the slot of age 0 read after the command is not a
    // leftover of an earlier one.
    model::ResetUndoSnapshots();
  }
  static std::vector<int> GroupsOf(int unit) {
    std::vector<int> groups;
    // The groups of the unit's entries are joined in entry order; a group named in two entries
    // appears twice.
    for (const EntryWords& e : fixtures::ReadEntries(model::EntriesOfUnitOrBlock(unit, 6))) {
      groups.insert(groups.end(), e.groups.begin(), e.groups.end());
    }
    return groups;
  }
  bool HasLimiting(int unit) const {
    const std::vector<int> groups = GroupsOf(unit);
    return std::find(groups.begin(), groups.end(), limiting_) != groups.end();
  }
  static void ChooseRows(const std::vector<int>& rows) {
    // The rows are captured by copy because the script runs later, when the caller's temporary
    // vector is gone. An empty list just accepts the dialog with nothing selected.
    OnDialog("HazSelImpresion", [rows](DialogDriver& d) {
      for (int row : rows) d.ClickRow(kLimitList, row, true);
      d.Click(1);
    });
  }

  LimitSchool s_{};
  int limiting_ = 0;
  int r5_ = 0;
  int r7_ = 0;
};

TEST_F(LimitingGroupsTest, TheClassesDecidedG1TakeTheLimitingGroupAfterABackup) {
  // Units 1 and 3 identical classes of MAT; 2 in room R7; 4 of nothing asked.
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {EntryWords{r5_, s_.mat, s_.ana, {s_.g1}}}),
                      UnitSpec(model::kNotPlaced, {EntryWords{r7_, s_.len, s_.lui, {s_.g2}}}),
                      UnitSpec(model::kNotPlaced, {EntryWords{r5_, s_.mat, s_.ana, {s_.g1}}}),
                      UnitSpec(model::kNotPlaced, {EntryWords{s_.room, s_.len, s_.lui, {s_.g1}}})});
  ASSERT_TRUE(Open());
  platform::driver::ClearShownMessageBoxes();
  // The backup's name is built from this path: "horario" gives "horario.grupo_multiple.tod" in the
  // same folder.
  services::ShellState().currentFilePath = (folder_ / "horario").string();

  OnDialog("ElijaDato", [this](DialogDriver& d) {
    d.ClickRow(kLimitList, model::OrderPositionOf(model::kGroups, limiting_));
    d.Click(1);
  });
  OnDialog("AsignaLimitadores", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(1021), "2") << "the rows of G1's multiple group";
    EXPECT_EQ(d.Text(1041), "1");
    d.Click(1);
  });
  // The second script of this name answers the rooms' turn; giving R7 to G1 is what later decides
  // unit 2.
  OnDialog("AsignaLimitadores", [this](DialogDriver& d) {
    d.ClickRow(kLimitList, model::OrderPositionOf(model::kRooms, r7_));
    EXPECT_EQ(d.Text(1041), "1");
    d.Click(1);  // one room for two rows: asked, and accepted
  });
  // Of the four selections just the first names something, MAT, which makes units 1 and 3 the ones
  // to be asked about.
  ChooseRows({model::OrderPositionOf(model::kSubjects, s_.mat)});
  ChooseRows({});
  ChooseRows({});
  ChooseRows({});
  OnDialog("PonerLimitAulas", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(kLimitLeft), "2") << "units 1 and 3; unit 2 decided by its room, unit 4 not asked";
    // With the same-units option switched off, No falls on row 2, unit 3, alone. Switched on
    // again, G1 on row 0 covers unit 1 and its identical unit 3, whose earlier decision stands.
    d.Click(kLimitSameUnits);
    d.ClickRow(kLimitList, 2);
    d.Click(kLimitNo);
    d.Click(kLimitSameUnits);
    d.ClickRow(kLimitList, 0);
    d.Click(kLimitG1);
    EXPECT_EQ(d.Text(kLimitLeft), "0") << "unit 3, decided No already, keeps it";
    d.Click(1);
  });
  // One answer for each question, in the order they come up: the room count first, then the
  // warning about unchecked errors.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes});
  Command(1443);

  EXPECT_EQ(Texts(), (std::vector<std::string>{"No coincide el número de aulas de cada tipo\ncon el máx. clases hora del grupo menos las del siguiente\n¿Continuar?",
                                               "No se comprobarán errores de horario.\n¿Continuar?"}));
  EXPECT_TRUE(HasLimiting(1));
  // Unit 2 takes the group through its room R7, without a click in PonerLimitAulas.
  EXPECT_TRUE(HasLimiting(2));
  EXPECT_FALSE(HasLimiting(3));
  EXPECT_FALSE(HasLimiting(4));
  EXPECT_TRUE(std::filesystem::exists(folder_ / "horario.grupo_multiple.tod"));
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 175);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

// The rows of each G follow the groups given to it: the limiting group's
// two rows go from G1 to G2 with a click.
TEST_F(LimitingGroupsTest, TheRowsOfEachGFollowTheGroupsClicked) {
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {EntryWords{0, s_.mat, s_.ana, {s_.g1}}})});
  ASSERT_TRUE(Open());
  OnDialog("ElijaDato", [this](DialogDriver& d) {
    d.ClickRow(kLimitList, model::OrderPositionOf(model::kGroups, limiting_));
    d.Click(1);
  });
  std::vector<std::string> rows;
  OnDialog("AsignaLimitadores", [this, &rows](DialogDriver& d) {
    const int row = model::OrderPositionOf(model::kGroups, limiting_);
    // Reads the rows of G1, the rows of G2 and the number of groups in G2, in that order.
    const auto shown = [&d] { return d.Text(1021) + " " + d.Text(1022) + " " + d.Text(1042); };
    rows.push_back(shown());
    // Makes G2 the target of the next row click; the group's 2 rows then leave G1, so "2 0 0"
    // turns into "0 2 1".
    d.Click(1002);
    d.ClickRow(kLimitList, row);
    rows.push_back(shown());
    d.Click(2);
  });
  Command(1443);
  EXPECT_EQ(rows, (std::vector<std::string>{"2 0 0", "0 2 1"}));
}

TEST_F(LimitingGroupsTest, ASelectionWithoutValidUnitsEndsBeforeTheDecisions) {
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {EntryWords{0, s_.mat, s_.ana, {s_.g1}}})});
  ASSERT_TRUE(Open());
  // The low 16 bits hold the first unit and the high ones how many: 2 and 5 cover units 2 to 6,
  // while the school has just unit 1.
  units::AddUnitCriterion(0, 68, 2 | (5 << 16));  // units 2 to 6: none
  ASSERT_EQ(ListCount(), 0);
  platform::driver::ClearShownMessageBoxes();
  OnDialog("ElijaDato", [](DialogDriver& d) {
    d.ClickRow(kLimitList, 0);
    d.Click(1);
  });
  OnDialog("AsignaLimitadores", [](DialogDriver& d) { d.Click(1); });
  OnDialog("AsignaLimitadores", [](DialogDriver& d) { d.Click(1); });
  // The earlier dialogs are all answered, but PonerLimitAulas gets no script, as the command has
  // to stop with the message before opening it.
  for (int k = 0; k < 4; ++k) ChooseRows({});
  Command(1443);
  EXPECT_EQ(Texts(), std::vector<std::string>{"No hay unidades válidas"});
}

}  // namespace
}  // namespace unitstest
