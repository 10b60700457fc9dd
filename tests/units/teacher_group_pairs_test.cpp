// Units sharing a teacher and a group that are not incompatible: the pairs
// the options let through, and the incompatibilities made and removed from
// the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "review_school_fixture.h"
#include "units/units.h"

namespace unitstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// The first number is a command of the main window; the others are controls inside the list it
// opens. In that dialog list 200 holds the units, list 300 the partners of the selected unit, 1 is
// the closing button and 2 cancels.
constexpr int kCmdReviewPairs = 2775;
constexpr int kSameGroupsBox = 410;
constexpr int kMakeIncompatible = 401;
constexpr int kRemoveIncompatible = 402;

class TeacherGroupPairsTest : public ReviewSchoolTest {};

TEST_F(TeacherGroupPairsTest, EachUnitOfAPairIsListedWithTheOtherAsItsPartner) {
  // Units 1 and 2 share ANA and g1. Unit 3 shares the group with them but has LUI, and unit 4 has
  // ANA but in g2, so neither may appear.
  OpenListingAll({Class(mat_, ana_, {g1_}), Class(mat_, ana_, {g1_}), Class(mat_, lui_, {g1_}), Class(mat_, ana_, {g2_})});
  std::vector<std::string> rows, partnersOfFirst, partnersOfSecond;
  std::string caption;
  OnDialog("SeleccionUnidades0", [&](DialogDriver& d) {
    caption = d.Caption();
    rows = d.Rows(200);
    // The lower list follows the selection in the upper one, so it is read after each click.
    d.ClickRow(200, 0);
    partnersOfFirst = d.Rows(300);
    d.ClickRow(200, 1);
    partnersOfSecond = d.Rows(300);
    d.Click(1);
  });
  Command(kCmdReviewPairs);
  EXPECT_EQ(caption, "Unidades en las que coincide (asig-)prof-grupo y no son incompatibles: Seleccione para modificar");
  EXPECT_EQ(rows, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(partnersOfFirst, std::vector<std::string>{"2"});
  EXPECT_EQ(partnersOfSecond, std::vector<std::string>{"1"});
}

// After "Generar unidades" the list keeps its caption and says "Continuar";
// before a trial it only warns, under the list's caption alone.
TEST_F(TeacherGroupPairsTest, TheContinueAndWarningFormsKeepTheListsCaption) {
  // One pair is enough to open the list in both forms; without it the calls would have nothing to
  // show.
  OpenListingAll({Class(mat_, ana_, {g1_}), Class(mat_, ana_, {g1_})});
  std::string continueCaption, continueButton, warningCaption;
  // Starts as true so that a warning that does not open cannot pass for one without the change
  // buttons.
  bool warningOffersChanges = true;
  OnDialog("SeleccionUnidades0", [&](DialogDriver& d) {
    continueCaption = d.Caption();
    continueButton = d.Text(1);
    d.Click(1);
  });
  EXPECT_EQ(units::WarnSameTeacherGroupPairs(units::kPairsContinue), 1);
  // Registered only now, because the first form has already used up its script under the same
  // dialog name.
  OnDialog("SeleccionUnidades0", [&](DialogDriver& d) {
    warningCaption = d.Caption();
    warningOffersChanges = d.Shown(kMakeIncompatible) || d.Shown(kRemoveIncompatible);
    d.Click(1);
  });
  EXPECT_EQ(units::WarnSameTeacherGroupPairs(units::kPairsWarning), 1);
  EXPECT_EQ(continueCaption, "Unidades en las que coincide (asig-)prof-grupo y no son incompatibles: Seleccione para modificar");
  EXPECT_EQ(continueButton, "Continuar");
  EXPECT_EQ(warningCaption, "Unidades en las que coincide (asig-)prof-grupo y no son incompatibles: ");
  EXPECT_FALSE(warningOffersChanges);
}

TEST_F(TeacherGroupPairsTest, SameGroupsLeavesOutClassesThatShareOnlySomeGroups) {
  OpenListingAll({Class(mat_, ana_, {g1_, g2_}), Class(mat_, ana_, {g1_})});
  // The placeholder tells a list that was read and found empty from a script that did not run.
  std::vector<std::string> withSameGroups{"?"}, without;
  OnDialog("SeleccionUnidades0", [&](DialogDriver& d) {
    withSameGroups = d.Rows(200);
    // The box is ticked when the list opens, so this click clears it. Units 1 and 2 share only g1,
    // and the pair appears once the groups need not be the same.
    d.Click(kSameGroupsBox);
    without = d.Rows(200);
    d.Click(1);
  });
  Command(kCmdReviewPairs);
  EXPECT_TRUE(withSameGroups.empty());
  EXPECT_EQ(without, (std::vector<std::string>{"1", "2"}));
}

TEST_F(TeacherGroupPairsTest, MoreIndependentUnitsThanDaysCannotBeMadeIncompatible) {
  OpenListingAll(std::vector<fixtures::UnitSpec>(6, Class(mat_, ana_, {g1_})));
  bool enabledForTwo = false, enabledForSix = true;
  OnDialog("SeleccionUnidades0", [&](DialogDriver& d) {
    d.ClickRow(200, 0);
    // The third argument adds the row to the selection; a plain click would leave only that row
    // selected.
    d.ClickRow(200, 1, true);
    enabledForTwo = d.Enabled(kMakeIncompatible);
    // Rows 2 to 5 join the two already selected, which makes six separate units, more than the
    // school has days.
    for (int row = 2; row < 6; ++row) d.ClickRow(200, row, true);
    enabledForSix = d.Enabled(kMakeIncompatible);
    d.Click(1);
  });
  Command(kCmdReviewPairs);
  EXPECT_TRUE(enabledForTwo);
  EXPECT_FALSE(enabledForSix);
}

TEST_F(TeacherGroupPairsTest, SelectedUnitsAreMadeIncompatibleAfterTheQuestion) {
  OpenListingAll({Class(mat_, ana_, {g1_}), Class(mat_, ana_, {g1_}), Class(mat_, ana_, {g1_})});
  std::vector<std::string> partnersAfter{"?"};
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  OnDialog("SeleccionUnidades0", [&](DialogDriver& d) {
    d.ClickRow(200, 0);
    d.ClickRow(200, 1, true);
    d.Click(kMakeIncompatible);
    // A plain click selects unit 1 alone again, so that the lower list shows its own partners
    // after the change.
    d.ClickRow(200, 0);
    partnersAfter = d.Rows(300);
    d.Click(1);
  });
  Command(kCmdReviewPairs);
  EXPECT_EQ(Texts(), std::vector<std::string>{"¿Poner incompatibles las unidades seleccionadas?"});
  // Only the two selected units are linked. Unit 3 still pairs with both, which is why unit 1
  // stays in the list and has a partner left to show.
  EXPECT_EQ(model::AreUnitsLinked(1, 2), 1);
  EXPECT_EQ(model::AreUnitsLinked(1, 3), 0);
  EXPECT_EQ(partnersAfter, std::vector<std::string>{"3"}) << "an incompatible partner leaves the lower list";
}

// Units 1 and 2 are incompatible; both pair with unit 3. Removing their
// incompatibility and then cancelling asks, and the answer Yes undoes it.
TEST_F(TeacherGroupPairsTest, CancelAfterRemovingAnIncompatibilityAsksAndUndoes) {
  // The incompatibility is written in both units. The third unit is needed: 1 and 2 are no pair of
  // each other, and only their pairs with 3 bring them into the list where they can be selected.
  OpenListingAll({Class(mat_, ana_, {g1_}, {2}), Class(mat_, ana_, {g1_}, {1}), Class(mat_, ana_, {g1_})});
  // The first answer confirms the removal, the second gives up the changes when the dialog is
  // cancelled.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes});
  bool removeEnabled = false;
  OnDialog("SeleccionUnidades0", [&](DialogDriver& d) {
    d.ClickRow(200, 0);
    d.ClickRow(200, 1, true);
    removeEnabled = d.Enabled(kRemoveIncompatible);
    d.Click(kRemoveIncompatible);
    d.Click(2);
  });
  Command(kCmdReviewPairs);
  EXPECT_TRUE(removeEnabled);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"¿Borrar incompatibilidades de las unidades seleccionadas?", "¿Abandonar los cambios?"}));
  EXPECT_EQ(model::AreUnitsLinked(1, 2), 1) << "the snapshot taken as the list opened is back";
}

}  // namespace
}  // namespace unitstest
