// Which commands of the units window are enabled: the command table agrees
// with the menu it drives, and its rules follow the list, the pending
// operation and the cursor unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "platform/menu.h"
#include "services/shell_state.h"
#include "units/units.h"
#include "units/window/units_command_table.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

constexpr int kFixUpper = 128;

// Evaluates a command's rule on facts read at the moment of the call, so a state set just before
// counts. A command without a rule is enabled in every state. An unknown id fails the test and
// returns false, which avoids using the null pointer and lets the remaining cases run.
bool RuleAllows(int id) {
  const units::UnitsCommand* command = units::FindUnitsCommand(id);
  EXPECT_NE(command, nullptr) << id;
  if (command == nullptr) return false;
  return command->rule == nullptr || command->rule(units::CurrentMenuFacts());
}

struct Case {
  int command;
  bool enabled;
};

void ExpectRules(const char* state, std::initializer_list<Case> cases) {
  for (const Case& c : cases) EXPECT_EQ(RuleAllows(c.command), c.enabled) << state << ", command " << c.command;
}

TEST_F(UnitsWindowTest, TheCommandTableNamesEachMenuItemWithItsTextAndKeys) {
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  const platform::MenuHandle menu = services::ShellState().workMenu;
  int rows = 0;
  for (const units::UnitsCommand& command : units::UnitsCommandTable()) {
    // An entry with empty text has no menu text to compare.
    if (command.text[0] == '\0') continue;
    const std::string keys = command.keys;
    // The menu shows text and keys with a tab between them; a command without keys must have no
    // trailing tab.
    EXPECT_EQ(platform::MenuItemText(menu, platform::MenuItemRef::Id(command.id)),
              std::string(command.text) + (keys.empty() ? "" : "\t" + keys))
        << command.id;
    ++rows;
  }
  // Keeps the test from passing when the loop has compared few rows or none.
  EXPECT_GT(rows, 280);
}

TEST_F(UnitsWindowTest, CommandsFollowTheListThePendingOperationAndTheCursorUnit) {
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  // Criterion 68 takes a range of units, the first in the low 16 bits and the last in the high
  // ones. This range starts after the last unit, so nothing matches and the list is empty.
  units::AddUnitCriterion(0, 68, (model::UnitCount() + 1) | ((model::UnitCount() + 5) << 16));
  ASSERT_EQ(ListCount(), 0);
  ExpectRules("empty list", {{1392, false}, {1393, false}, {1462, false}, {1482, false}, {1452, false},
                             {1454, false}, {1459, true}, {1453, true}, {1401, true}});

  // Units 1 to 100, one more than command 2494 accepts; with 99 it is enabled.
  units::AddUnitCriterion(0, 68, 1 | (100 << 16));
  ASSERT_EQ(ListCount(), 100);
  ExpectRules("100 listed", {{2494, false}, {1392, true}});
  units::AddUnitCriterion(0, 68, 1 | (99 << 16));
  ExpectRules("99 listed", {{2494, true}});

  const std::vector<units::RowItem> items = units::UnitRowItems(model::SelectedItemAt(0));
  // The loop has no other end, so the first listed unit must have a subject item.
  int subjectColumn = 0;
  while (items[static_cast<std::size_t>(subjectColumn)].kind != model::kItemSubject) ++subjectColumn;
  units::MoveListCursor(subjectColumn, 0);
  ASSERT_EQ(units::ItemAtCursor().kind, model::kItemSubject);
  // The pending operation is set straight in the window's state. Unit 0 with mode -1 is the state
  // with nothing pending.
  units::UnitsWindow().pendingUnit = CursorUnit();
  units::UnitsWindow().pendingMode = 0;
  ExpectRules("pending", {{1484, true}, {1944, true}, {1945, false}, {1380, true}, {1796, true}, {1452, true},
                          {1454, true}, {1401, true}, {1392, false}, {1201, false}, {1453, false}, {1459, false},
                          {1471, false}, {1399, false}, {1458, true}, {1483, false}});
  units::UnitsWindow().pendingUnit = 0;
  units::UnitsWindow().pendingMode = -1;
  ExpectRules("nothing pending", {{1484, false}, {1392, true}, {1201, true}});

  model::UpdateChainFlagBits(CursorUnit(), 3, 0);
  model::UpdateChainFlagBits(CursorUnit(), 1, kFixUpper);
  // Checked after the pending operation is cleared, since 1471 is disabled while there is one.
  ExpectRules("fixed F", {{1471, true}, {1474, false}, {1469, false}});
}


}  // namespace
}  // namespace unitstest
