#pragma once
// Chief header of the blocks and class assignment: what the other windows
// use of them.
#include "blocks/assignment_check.h"
#include "blocks/block_checks.h"
#include "blocks/class_teacher_window.h"
#include "blocks/block_deletion.h"
#include "blocks/entry_element_change.h"
#include "blocks/surplus_classes_dialog.h"
#include "blocks/block_removal.h"
#include "blocks/room_distribution.h"
#include "blocks/generate_units_dialog.h"
#include "blocks/generated_units.h"
#include <vector>

#include "platform/types.h"

namespace blocks {

// Registers the classes of the blocks window and its list pane, and lets the
// units window distribute rooms (ui/block_requests.h); false when a
// registration failed.
bool RegisterBlocksWindowClasses();
// The blocks window under the parked selection (the blocks with errors when
// the block check finds one); hidden 1 makes it without showing it. 1 when
// the window exists, else 0.
int OpenBlocksWindow(int hidden);
// The blocks window on the blocks of one element (kind 0 to 3; element -1:
// the elements of the kind with selection mark 0; a group past the groups:
// its extra group record), with the cursor on the block when one above 0 is
// given and listed, else on the first row.
void ShowBlocksOfElement(int kind, int element, int block);
platform::WindowHandle BlocksWindowHandle();
// Sends the window its close message.
void CloseBlocksWindow();
// The blocks the blocks window lists, in list order (the export of the
// blocks as text writes these).
std::vector<int> ListedBlocks(int listKind);
// The main menu's "Bloques..." of "Impresión de datos": every block, with
// rooms shown and groups in their places, after the print options; the
// blocks window's selection is parked first.
void PrintBlocksFromMenu(platform::WindowHandle owner);

}  // namespace blocks
