// Choosing the partners of a unit: the set of its incompatible units edited
// as a whole, and one unit chosen to become its split partner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/recording_canvas.h"
#include "services/byte_fields.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"
#include "units/units.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;

class PartnerChoiceTest : public UnitsWindowTest {
 protected:
  void SetUp() override {
    UnitsWindowTest::SetUp();
    s_ = NewSevenElementSchool();
  }
  // All units share the same room, subject, teacher and group, so they differ only in the
  // relations given. The relations have to be given on both units; the helper does not add the
  // other side.
  UnitSpec Unit(std::vector<int> relations = {}) const {
    return UnitSpec(model::kNotPlaced, {EntryWords{s_.room, s_.mat, s_.ana, {s_.g1}}}, 0, -1, std::move(relations));
  }
  SevenElements s_{};
};

TEST_F(PartnerChoiceTest, TheChosenSetReplacesTheListedIncompatibilitiesOnly) {
  // 1 is incompatible with 2 (listed) and 3 (not listed); 4 is unrelated.
  fixtures::SetUnits({Unit({2, 3}), Unit({1}), Unit({1}), Unit()});
  std::vector<int> selectedAtStart;
  std::string caption;
  platform::driver::OnDialog("SeleccionUnidades", [&](platform::driver::DialogDriver& d) {
    // The rows follow the list passed to the call, {1, 2, 4}: row 0 is the base, row 1 is unit 2
    // and row 2 is unit 4. Unit 2 is already linked, so row 1 starts selected.
    selectedAtStart = d.SelectedRows(200);
    caption = d.Caption();
    EXPECT_EQ(d.Text(400), "Poner incompatibles todas las seleccionadas, si no sobrepasan los días de clase");
    EXPECT_GE(d.ItemRect(400).Width(), d.NeededWidth(400)) << "the box shows its whole text";
    d.ClickRow(200, 1, true);  // 2 off
    d.ClickRow(200, 2, true);  // 4 on
    // The box is ticked when the dialog opens, so this click turns it off.
    d.Click(400);              // not all of them with one another
    d.Click(1);
  });
  // Unit 3 is linked to the base but missing from the list, so the user cannot see it, and
  // accepting must not take its link away.
  EXPECT_EQ(units::OpenSelDesdSeguUnidades(main_, units::kPartnersIncompatible, 1, {1, 2, 4}), 1);
  EXPECT_EQ(selectedAtStart, std::vector<int>{1});
  EXPECT_NE(caption.find(" a poner incompatibles con la resaltada (1). Se pondrán a 0-0"), std::string::npos) << caption;
  EXPECT_EQ(model::AreUnitsLinked(1, 2), 0);
  EXPECT_EQ(model::AreUnitsLinked(1, 3), 1) << "an unlisted unit keeps its link";
  EXPECT_EQ(model::AreUnitsLinked(1, 4), 1);
}

TEST_F(PartnerChoiceTest, ClickingAUnitOfAChainChoosesTheListedUnitsOfThatChainAndNeverTheBase) {
  // The last argument joins units 2 and 3 in one chain, each naming the other.
  fixtures::SetUnits({Unit(), UnitSpec(model::kNotPlaced, {EntryWords{s_.room, s_.mat, s_.ana, {s_.g1}}}, 0, 3),
                      UnitSpec(model::kNotPlaced, {EntryWords{s_.room, s_.mat, s_.ana, {s_.g1}}}, 0, 2)});
  std::vector<int> afterChainClick;
  std::vector<int> afterBaseClick;
  platform::driver::OnDialog("SeleccionUnidades", [&](platform::driver::DialogDriver& d) {
    // A click on unit 2 selects row 2 as well, because a chain is chosen as a whole.
    d.ClickRow(200, 1, true);
    afterChainClick = d.SelectedRows(200);
    // The base cannot be its own partner, so clicking its row leaves the selection as it was.
    d.ClickRow(200, 0, true);
    afterBaseClick = d.SelectedRows(200);
    d.Click(2);
  });
  EXPECT_EQ(units::OpenSelDesdSeguUnidades(main_, units::kPartnersIncompatible, 1, {1, 2, 3}), 0);
  EXPECT_EQ(afterChainClick, (std::vector<int>{1, 2}));
  EXPECT_EQ(afterBaseClick, (std::vector<int>{1, 2}));
}

// The box for making the chosen units incompatible is left ticked as it opens, so besides the
// links with the base, units 2 and 3 get one between themselves.
TEST_F(PartnerChoiceTest, ChosenUnitsAreMadeIncompatibleWithOneAnotherWhenTheyFitTheWeek) {
  fixtures::SetUnits({Unit(), Unit(), Unit()});
  platform::driver::OnDialog("SeleccionUnidades", [](platform::driver::DialogDriver& d) {
    d.ClickRow(200, 1, true);
    d.ClickRow(200, 2, true);
    d.Click(1);
  });
  EXPECT_EQ(units::OpenSelDesdSeguUnidades(main_, units::kPartnersIncompatible, 1, {1, 2, 3}), 1);
  EXPECT_EQ(model::AreUnitsLinked(2, 3), 1);
}

TEST_F(PartnerChoiceTest, ASplitBetweenUnitsWithoutPartnersProposesOptionThree) {
  fixtures::SetUnits({Unit(), Unit()});
  bool acceptGreyedAtStart = false;
  std::string caption;
  platform::driver::OnDialog("SelDesdSeguUnidades", [&](platform::driver::DialogDriver& d) {
    acceptGreyedAtStart = !d.Enabled(1);
    caption = d.Caption();
    // A double click chooses the row and accepts at once, although the accept button was greyed
    // when the dialog opened.
    d.DoubleClickRow(200, 1);
  });
  bool proposedThree = false;
  // This dialog follows from the double click above, so its script must be in place before the
  // call that opens the first one.
  platform::driver::OnDialog("PideDiasDesdoble", [&](platform::driver::DialogDriver& d) {
    // Read before accepting, to tell the option proposed from the relation that is stored
    // afterwards.
    proposedThree = d.Checked(1003);
    d.Click(1);
  });
  EXPECT_EQ(units::OpenSelDesdSeguUnidades(main_, units::kPartnerSplit, 1, {1, 2}), 1);
  EXPECT_TRUE(acceptGreyedAtStart);
  EXPECT_EQ(caption, "Elija unidad desdoble con 1");
  EXPECT_TRUE(proposedThree);
  EXPECT_EQ(model::GetUnitRelationKind(1, 2), 3);
}

TEST_F(PartnerChoiceTest, TheBaseRowIsDrawnInTheFirstColourTableWithItsTextColour) {
  fixtures::SetUnits({Unit(), Unit()});
  auto& shell = services::ShellState();
  // The shell's colours are shared by the whole program, so both tables are kept here and put back
  // after the dialog.
  const auto keptTables = shell.colourTables;
  const auto keptTexts = shell.cursorTextColours;
  // Two values chosen to be unmistakable, one for the background and one for the text, show which
  // table the row was drawn from.
  services::WriteU32(&shell.colourTables[0], 0x00C0FFEEu);
  shell.cursorTextColours[0] = 0x00123456u;
  std::vector<platform::driver::DrawnText> base;
  std::vector<platform::driver::DrawnText> other;
  platform::driver::OnDialog("SelDesdSeguUnidades", [&](platform::driver::DialogDriver& d) {
    platform::driver::RecordingCanvas first(800, 40);
    d.DrawRow(200, 0, {0, 0, 800, 20}, first.canvas());
    base = first.Containing("1");
    // Each row gets a canvas of its own, so the texts of the base row cannot be found again among
    // those of the other.
    platform::driver::RecordingCanvas second(800, 40);
    d.DrawRow(200, 1, {0, 0, 800, 20}, second.canvas());
    other = second.Containing("2");
    d.Click(2);
  });
  units::OpenSelDesdSeguUnidades(main_, units::kPartnerSplit, 1, {1, 2});
  // Restored before the first ASSERT, since a failed one leaves the test at once and the changed
  // colours would reach the tests that follow.
  shell.colourTables = keptTables;
  shell.cursorTextColours = keptTexts;
  ASSERT_FALSE(base.empty());
  EXPECT_EQ(base[0].text, "1");
  EXPECT_EQ(base[0].textColour, 0x00123456u);
  EXPECT_EQ(base[0].backColour, 0x00C0FFEEu);
  ASSERT_FALSE(other.empty());
  EXPECT_NE(other[0].textColour, 0x00123456u);
}

}  // namespace
}  // namespace unitstest
