#pragma once
// The units' own services that other windows use: the fix type of the
// editor's following placements, the changes of unit chains and links, and
// the units window with the ways into it.
#include <cstdint>
#include <span>

#include "platform/types.h"
#include "units/dialogs/day_grid_dialog.h"
#include "units/dialogs/format_drag_dialog.h"
#include "units/dialogs/links_overview_dialog.h"
#include "units/dialogs/meeting_dialog.h"
#include "units/dialogs/modified_blocks_dialog.h"
#include "units/dialogs/listed_units_dialog.h"
#include "units/dialogs/partner_choice_dialog.h"
#include "units/dialogs/room_choice_dialog.h"
#include "units/dialogs/same_teacher_group_dialog.h"
#include "units/dialogs/simple_unit_dialog.h"
#include "units/dialogs/room_command_steps.h"
#include "units/dialogs/selection_history_dialogs.h"
#include "units/dialogs/split_days_dialog.h"
#include "units/dialogs/teacher_group_repeats.h"
#include "units/dialogs/room_owner_dialog.h"
#include "units/dialogs/room_owner_review.h"
#include "units/dialogs/teacher_rooms.h"
#include "units/dialogs/teacher_rooms_dialog.h"
#include "units/dialogs/timetable_notes.h"
#include "units/dialogs/unit_confirmation.h"
#include "units/dialogs/unit_marks.h"
#include "units/dialogs/teacher_choice_dialog.h"
#include "units/fix_type_dialog.h"
#include "units/links/format_change.h"
#include "units/links/group_work_arrays.h"
#include "units/links/split_days.h"
#include "units/links/unit_chains.h"
#include "units/dialogs/entry_room.h"
#include "units/linked_rooms.h"
#include "units/links/unit_element_choice.h"
#include "units/links/unit_formats.h"
#include "units/links/unit_item_insertion.h"
#include "units/links/unit_links.h"
#include "units/links/shared_elements.h"
#include "units/links/unit_words.h"
#include "units/unit_element_chooser.h"

namespace units {

// Registers the classes of the units window and its list pane; false when a
// registration failed.
bool RegisterUnitsWindowClasses();
// Registers at start-up the cursor unit that the hover tips of the window
// kit read while the units window is open, the renumbering of the editor's
// last unit when units are inserted or deleted, and the closing of an open
// note that lists units when a unit is deleted.
void RegisterUnitsWindowNotifications();
// The units window under the parked units selection; with deferShow it is
// made but not shown. 1 when the window exists, else 0.
int OpenUnitsWindow(bool deferShow);
platform::WindowHandle UnitsWindowHandle();
// After "Generar unidades": the units numbered above `last` (the count
// before the generation) take the links and marks of their blocks and
// become the selection.
void ShowGeneratedUnits(int last);
// The units of one element (or, with a negative element, of the selected
// elements of the kind), with the cursor on the unit when one above 0 is
// given and listed; 0 when the window did not open.
int ShowUnitsOfElement(int kind, int element, int unit);
// The list pane painted again (after a change of the units shown).
void RepaintUnitsPane();
// The refresh after any change of units or criteria: list rebuilt, cursor
// back on the current unit, info area and pane repainted. 0 after it had
// to close the window.
int ReapplyUnitSelection();
// The rebuild under it; with restoreFirstRow the current unit becomes the
// first row shown.
int RebuildUnitSelectionKeepCursor(bool restoreFirstRow);
// Adds a unit criterion to the active selection: mode 0 starts a new
// selection, 1 joins with "y", 2 with "o"; a negative mode does nothing.
// Rebuilds the list and pushes the history. 1 when it ran.
int AddUnitCriterion(int mode, int code, std::int32_t value);
// The days-and-hours window closed with cells chosen for the units window
// (a byte per cell, day-major): the cursor unit goes to the first chosen
// cell and a copy of it to each other, inserted right after it.
void PlaceCursorUnitInChosenCells(std::span<const std::uint8_t> cells);
// "Listados datos horarios..." of the main menu: the data listing of the
// units of the current units selection.
void PrintTimetableDataListsCommand(platform::WindowHandle owner);
// The main menu's "&Unidades..." of "Impresión de datos": every unit, in the
// units list's order, as a list after the print options.
void PrintUnitsList(platform::WindowHandle owner);
// "Comprobar errores" of the units window: the units checked; its list
// becomes the units with an error, or those with an equal unit, after a
// notice of what was found.
void CheckUnitErrorsCommand(int id);
// "Incompatibilidades y seguidas asig-grupo..." once the subjects are chosen
// (the chosen bits of the element marks): for each ordinary group the listed
// units that teach it one of them made mutually incompatible, under the
// options of the selection dialog. 1 when some were linked.
constexpr int kSameTeacherRequired = 0x10000;         // "Exigir profesor igual"
constexpr int kMaxIncompatibilitiesOverDays = 0x20000;  // "Máximas incompatibilidades si exceden número días"
constexpr int kSameAbbreviationSubjects = 0x40000;    // "Considerar iguales asignaturas con igual abreviatura y nivel"
int IncompatibleBySubjectAndGroup(int options);
// "Aulas" (ElijaFormaAsign1): the rooms that count as "sin aula", edited
// under the modal state; 1 when accepted, 0 when cancelled.
int RunElijaFormaAsign1(platform::WindowHandle owner);

}  // namespace units
