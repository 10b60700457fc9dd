// The small dialogs of the units window that choose the groups to join with
// their join values, the options of "Diferenciar grupos..." and two numbers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "tests/fixtures/school_builder.h"
#include "units/dialogs/join_option_dialogs.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Runs three small modal dialogs through scripts: a script is registered under the dialog's name,
// the dialog is opened, and the value it returns is compared once the script has closed it.
// Cancelling gives -1 in each of them. Accepting gives the number of rows chosen, a set of option
// bits, or two numbers packed in one int; the join values themselves are read from
// units::JoinValues(), indexed by element.
class JoinOptionDialogsTest : public UnitsWindowTest {
 protected:
  void SetUp() override {
    UnitsWindowTest::SetUp();
    s_ = NewSevenElementSchool();
  }
  SevenElements s_{};
};

TEST_F(JoinOptionDialogsTest, EachDialogReturnsWhatTheUserChose) {
  struct Case {
    const char* name;
    std::function<int()> open;
    std::function<void(DialogDriver&)> script;
    int result;
  };
  // Rows are clicked by their position in the list's order, which is looked up from the element.
  const int a = model::OrderPositionOf(model::kGroups, s_.g1);
  const int b = model::OrderPositionOf(model::kGroups, s_.g2);
  const Case cases[] = {
      {"ElijaGruposUnir", [this] { return units::ChooseElementsToJoin(main_, model::kGroups); },
       [&](DialogDriver& d) {
         d.ClickRow(200, a);
         d.SetText(31, "7");
         // The last argument adds this row to the selection instead of starting a new one, hence
         // the result 2.
         d.ClickRow(200, b, true);
         d.Click(1);
       },
       2},
      {"ElijaGruposUnir", [this] { return units::ChooseElementsToJoin(main_, model::kGroups); }, [](DialogDriver& d) { d.Click(2); }, -1},
      {"OpcionesDiferenciarGrupos", [this] { return units::AskThreeOptions(main_); }, [](DialogDriver& d) { d.Click(1); }, 7},
      {"OpcionesDiferenciarGrupos", [this] { return units::AskThreeOptions(main_); },
       [](DialogDriver& d) {
         // Box 10 holds bit 1 and takes box 11's bit 2 down with it: 7 - 1 - 2 leaves 4.
         d.Click(10);
         d.Click(1);
       },
       4},
      {"OpcionesDiferenciarGrupos", [this] { return units::AskThreeOptions(main_); },
       [](DialogDriver& d) {
         // Box 12 holds bit 4 and is linked to neither of the others, so 7 becomes 3.
         d.Click(12);
         d.Click(1);
       },
       3},
      {"OpcionesDiferenciarGrupos", [this] { return units::AskThreeOptions(main_); }, [](DialogDriver& d) { d.Click(2); }, -1},
      {"PideGruposLibres", [this] { return units::AskTwoNumbers(main_); }, [](DialogDriver& d) { d.Click(1); }, 5 | (1 << 16)},
      {"PideGruposLibres", [this] { return units::AskTwoNumbers(main_); },
       [](DialogDriver& d) {
         d.SetText(31, "3");
         // The second number goes in the high 16 bits: 3 | (20 << 16) is 1310723.
         d.SetText(32, "20");
         d.Click(1);
       },
       3 | (20 << 16)},
      {"PideGruposLibres", [this] { return units::AskTwoNumbers(main_); }, [](DialogDriver& d) { d.Click(2); }, -1},
  };
  for (const Case& c : cases) {
    // The script has to be registered first, because open() returns after the dialog has closed.
    OnDialog(c.name, c.script);
    EXPECT_EQ(c.open(), c.result) << c.name;
  }
  EXPECT_EQ(units::JoinValues()[static_cast<std::size_t>(s_.g1)], 0) << "cancelled: no values";
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

// Values given to rows chosen earlier stay when the edit changes; one row
// chosen does not allow "Aceptar"; turning box 10 off clears and disables 11.
TEST_F(JoinOptionDialogsTest, JoinValuesAndLinkedOptionsFollowTheUser) {
  std::string caption;
  bool acceptWithOne = true;
  OnDialog("ElijaGruposUnir", [&](DialogDriver& d) {
    caption = d.Caption();
    d.ClickRow(200, model::OrderPositionOf(model::kGroups, s_.g1));
    acceptWithOne = d.Enabled(1);
    // A row takes the value the edit holds when the row is clicked: g1 was clicked before this
    // change and keeps 1, g2 is clicked after it and gets 7.
    d.SetText(31, "7");
    d.ClickRow(200, model::OrderPositionOf(model::kGroups, s_.g2), true);
    d.Click(1);
  });
  ASSERT_EQ(units::ChooseElementsToJoin(main_, model::kGroups), 2);
  EXPECT_EQ(caption, "Elija los grupos a unir y cuáles se agrupan");
  EXPECT_FALSE(acceptWithOne);
  EXPECT_EQ(units::JoinValues()[static_cast<std::size_t>(s_.g1)], 1);
  EXPECT_EQ(units::JoinValues()[static_cast<std::size_t>(s_.g2)], 7);
  // These start as the opposite of what is expected, so a script that never ran would fail the
  // checks.
  bool checked = true;
  bool enabled = true;
  bool enabledAgain = false;
  OnDialog("OpcionesDiferenciarGrupos", [&](DialogDriver& d) {
    d.Click(10);
    checked = d.Checked(11);
    enabled = d.Enabled(11);
    d.Click(10);
    enabledAgain = d.Enabled(11);
    d.Click(1);
  });
  // Turning box 10 on again enables box 11 but does not tick it, so bit 2 stays out: 1 | 4 is 5,
  // not the initial 7.
  EXPECT_EQ(units::AskThreeOptions(main_), 1 | 4);
  EXPECT_FALSE(checked);
  EXPECT_FALSE(enabled);
  EXPECT_TRUE(enabledAgain);
}

}  // namespace
}  // namespace unitstest
