// The "Visión" and "Tamaño" menus of the substitutions window: the columns
// and highlights shown, the colours of the element kinds, and the cell
// width and height.
#include <algorithm>
#include <utility>

#include "model/model.h"
#include "services/program_preferences.h"
#include "substitutions/substitution_commands.h"
#include "substitutions/substitutions_window.h"
#include "ui/colour_dialogs.h"
#include "ui/element_list.h"

namespace substitutions {
namespace {

// Carries out the view commands by changing a stored preference found from the command number,
// then refreshing menu checks, list pane and information panes together. These commands only
// redraw the list; RepaintCommand is the one that rebuilds it.
constexpr int kFirstColourCommand = 3336;
constexpr int kCursorBoxInput = 0x100;

void RepaintView() {
  UpdateSubstitutionMenuChecks();
  RepaintSubstitutionsPane();
  RepaintStatusPanes();
}

}  // namespace

void ToggleViewFlag(int id) {
  const std::pair<int, int> flags[] = {{3331, kViewSubjects},         {3332, kViewGroups},
                                       {3333, kViewRooms},            {3334, kViewPeriodsWithoutClass},
                                       {3328, kHighlightOtherLevel},  {3329, kHighlightOtherType},
                                       {3319, kHighlightNeedingSubject}};
  // A command missing from the table toggles nothing, yet the view is still repainted.
  for (const auto& [command, bit] : flags) {
    if (command == id) services::pref::ToggleBits(services::pref::kSubstitutionView, static_cast<std::uint8_t>(bit));
  }
  RepaintView();
}

void ChooseHighlightValue(int) {
  RunHighlightValueDialog(SubstitutionsWindow().window);
  RepaintView();
}

void ChooseKindColour(int id) {
  // The commands follow the order of the kinds: 3338 is kind 2, whose colour is the byte at
  // kSubstitutionColours + 2.
  const int kind = id - kFirstColourCommand;
  const int offset = services::pref::kSubstitutionColours + kind;
  const int bits = services::pref::Byte(offset);
  const int chosen = ui::RunElijaColorDatos(SubstitutionsWindow().window, kind, bits | kCursorBoxInput);
  // A negative result, or a low byte equal to the stored one, leaves the preference and the screen
  // alone.
  if (chosen >= 0 && (chosen & 0xFF) != bits) {
    services::pref::SetByte(offset, static_cast<std::uint8_t>(chosen));
    RepaintView();
  }
}

// One pixel wider or narrower within 6 to 9 character widths, higher or
// lower within 1 to 2 line heights.
void ChangeCellSize(int id) {
  // At least 1, so the limits below never collapse to zero.
  const int w = std::max(ui::ElementLists().charWidth, 1);
  const int h = std::max(ui::ElementLists().textHeight, 1);
  const bool width = id == 1532 || id == 1533;
  const int step = id == 1532 || id == 1534 ? 1 : -1;
  const int offset = width ? services::pref::kSubstitutionCellWidth : services::pref::kSubstitutionCellHeight;
  const int low = width ? 6 * w : h;
  const int high = width ? 9 * w : 2 * h;
  // With a character width of 8 the cell width stays within 48 to 72, so widening at 72 changes
  // nothing. A stored value outside the limits is also brought back inside.
  services::pref::SetInt16(offset, std::clamp(services::pref::Int16(offset) + step, low, high));
  // Measuring comes first, since the scroll bars depend on how many cells fit.
  MeasureSubstitutionsList();
  UpdateSubstitutionScrollBars();
  model::Model().modifiedFlags |= kViewChanged;
  RepaintView();
}

void RepaintCommand(int) { RepaintSubstitutionList(); }

}  // namespace substitutions
