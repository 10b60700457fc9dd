#pragma once
// The command table of the units window: one row per command of its menu,
// keys and tool bar, with the menu text and keys as the menu shows them,
// the rule that enables it, the action this window carries out (none while
// the part of the program that carries it out is not built: its item stays
// greyed) and whether it needs a cursor on a row.
#include <span>

#include "units/window/units_command_rules.h"

namespace units {

using CommandAction = void (*)(int id);

struct UnitsCommand {
  int id;
  const char* text;
  const char* keys;
  CommandRule rule;      // null: enabled whenever it has an action
  CommandAction action;  // null: not built
  bool needsCursor;
};

std::span<const UnitsCommand> UnitsCommandTable();
// The row of a command id (with its parameter bits), null when none.
const UnitsCommand* FindUnitsCommand(int id);
// Whether the command is enabled in the state given.
bool UnitsCommandEnabled(const UnitsCommand& command, const MenuFacts& facts);

// The items of the context menu MenuContextoUnidades with the rule that
// enables each (its other items keep the state of the menu's template).
struct ContextMenuRule {
  int command;
  CommandRule rule;
};
std::span<const ContextMenuRule> ContextMenuRules();

}  // namespace units
