#include "views/search_commands.h"

#include <algorithm>
#include <string>

#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "services/command_table.h"
#include "services/message_boxes.h"
#include "services/number_dialogs.h"
#include "services/shell_state.h"
#include "ui/element_selection.h"
#include "ui/text_search_dialog.h"
#include "views/command_ids.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/element_stepping.h"
#include "views/fewest_possibilities.h"
#include "views/position_searches.h"
#include "views/string_ids.h"
#include "views/teacher_searches.h"
#include "views/undesired_timetables.h"
#include "views/unit_move.h"
#include "views/unmet_preferences.h"

namespace views {
namespace {

constexpr int kStrChooseIgnored = 4815;
constexpr int kStrSearchFromFirst = 363;
constexpr int kStrSearchFromLast = 361;

enum SearchCommand {
  kNameSearch = 1611,
  kDescending = 1612,
  kNextFound = 1613,
  kPreviousFound = 1614,
  kEndSearch = 1631,
  kRestart = 1637,
  kIgnored = 2471,  // + 4096 x kind
  kUnitNumber = 1665,
  kUnitsWindowUnit = 1718,
};

// "Número unidad...": the unit asked for, from the cursor unit.
void GoToUnitNumber() {
  const EditorState& e = Editor();
  services::NumberDialogBounds() = {1, std::max(1, model::UnitCount())};
  const int unit = services::AskNumberBetween(e.frame, std::max(1, e.cursorUnit), kStrGoTo);
  if (unit > 0) GoToUnit(unit);
}

// "Última unidad Unidades": the units window's current unit, when it is one.
void GoToUnitsWindowUnit() {
  const int unit = UnitsWindowLastUnit();
  if (unit > 0) GoToUnit(unit);
}

// "Búsqueda cadena en nombre...": the text searched in the current kind
// from its current position; the element found becomes current.
void SearchByName() {
  EditorState& e = Editor();
  const int position = ui::FindInElementList(e.frame, e.currentKind, ListPosition(e.currentKind));
  if (position < 0) return;
  e.currentElement = model::ElementAtOrderPosition(e.currentKind, position);
  SelectEditorElement();
}

// "Siguiente" and "Anterior": the last search in the given direction, only
// while its result is shown.
void RepeatSearch(int direction) {
  EditorState& e = Editor();
  if (e.searchResultKind < 0 || e.lastSearchCommand == 0) return;
  e.searchDirection = direction;
  RunTeacherSearchCommand(e.lastSearchCommand, true);
}

// ResetSearchElements: the search position of the rooms and the teachers
// to the first element (the last one when searching backwards).
void RestartSearches() {
  EditorState& e = Editor();
  const bool up = e.searchDirection > 0;
  if (services::AskYesNoById(up ? kStrSearchFromFirst : kStrSearchFromLast, services::kStyleQuestion) != platform::kAnswerYes) return;
  for (int kind : {model::kRooms, model::kTeachers}) {
    const int count = model::ElementCountOfKind(kind);
    if (count > 0) e.searchResultElement[static_cast<std::size_t>(kind)] = model::ElementAtOrderPosition(kind, up ? 0 : count - 1);
  }
}

// "Ignorar en Buscar y Posición": the elements marked offered in the
// selection dialog with the ignored ones chosen; the choice becomes the marks.
void ChooseIgnoredElements(int kind) {
  const int count = model::ElementCountOfKind(kind);
  std::uint8_t* marks = model::ElementMarkArray();
  for (int i = 0; i < count; ++i) {
    const bool ignored = (model::ElementRecordAt(kind, i)[kMarkByte] & kIgnoredInSearches) != 0;
    marks[i] = static_cast<std::uint8_t>(ui::kMarkOffered | (ignored ? ui::kMarkChosen : 0));
  }
  const std::string title = services::LoadResString(kStrKindPlural + kind) + ": " + services::LoadResString(kStrChooseIgnored);
  if (ui::RunHazSelImpresion(Editor().frame, title, ui::kKeepMarks, kind) < 0) return;
  for (int i = 0; i < count; ++i) {
    std::uint8_t& byte = model::ElementRecordAt(kind, i)[kMarkByte];
    byte = (marks[i] & ui::kMarkChosen) != 0 ? static_cast<std::uint8_t>(byte | kIgnoredInSearches)
                                             : static_cast<std::uint8_t>(byte & ~kIgnoredInSearches);
  }
}

}  // namespace

int UnitsWindowLastUnit() {
  const int unit = model::ListCursorOf(model::kCountUnits) + 1;
  return model::IsValidUnit(unit) != 0 ? unit : 0;
}

namespace {

bool IsIgnoredElementsCommand(int command) { return (command & kBaseMask) == kIgnored && ((command >> kKindShift) & 7) <= 3; }

using SearchHandler = void (*)(int command);
constexpr services::CommandHandler<SearchHandler> kSearchMenuCommands[] = {
    {kNameSearch, [](int) { SearchByName(); }},
    {kDescending, [](int) { Editor().searchDirection = -Editor().searchDirection; }},
    {kNextFound, [](int) { RepeatSearch(1); }},
    {kPreviousFound, [](int) { RepeatSearch(-1); }},
    {kEndSearch, [](int) { ClearSearchAndRepaint(); }},
    {kRestart, [](int) { RestartSearches(); }},
    {kUnitNumber, [](int) { GoToUnitNumber(); }},
    {kUnitsWindowUnit, [](int) { GoToUnitsWindowUnit(); }},
};

}  // namespace

bool RunSearchMenuCommand(int command) {
  if (IsIgnoredElementsCommand(command)) {
    ChooseIgnoredElements((command >> kKindShift) & 7);
    return true;
  }
  return services::RunCommandHandler(kSearchMenuCommands, command, command) || RunTeacherSearchCommand(command) ||
         RunPositionSearchCommand(command) || RunUndesiredTimetableCommand(command) || RunFewestPossibilitiesCommand(command) ||
         RunUnmetPreferencesCommand(command);
}

bool IsSearchMenuCommand(int command) {
  return IsIgnoredElementsCommand(command) || services::FindCommandHandler(kSearchMenuCommands, command) != nullptr ||
         IsTeacherSearchCommand(command) || IsPositionSearchCommand(command) || IsUndesiredTimetableCommand(command) ||
         command == kFewestPossibilities || IsUnmetPreferencesCommand(command);
}

}  // namespace views
