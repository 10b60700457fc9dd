/*
 * Draws the run panel of the format test from one state object that lives as long as the program.
 * The functions that draw the element and the change count store their arguments there before
 * drawing. The full paint reads the stored values back and passes them to the same functions, so a
 * repaint shows what was last drawn.
 */
#include "runs/format_test_panel.h"

#include <string>

#include "generator/generator.h"
#include "model/model.h"
#include "model/records/format_test_settings.h"
#include "runs/panel_items.h"
#include "runs/panel_surface.h"
#include "runs/run_panel.h"
#include "services/message_boxes.h"

namespace runs {
namespace {

constexpr int kStrFirstKind = 672;     // + kind: "Grupo", "Aula", "Profesor"
constexpr int kStrPlaceGroups = 4309;  // "Poner grupos"
constexpr int kStrFormatChanges = 4310;      // "Cambios de formato: "
constexpr int kElementLine = 19;
constexpr int kChangesLine = 24;
constexpr int kElementColumns = 40;

}  // namespace

FormatTestPanelState& FormatTestPanel() {
  static FormatTestPanelState state;
  return state;
}

void DrawFormatTestElement(int kind, int element) {
  FormatTestPanel().kind = kind;
  FormatTestPanel().element = element;
  // Both lines of the box are emptied first, so that a shorter text leaves no rest of a longer
  // one.
  Panel().ClearBox(0, kElementLine, kElementColumns, 2);
  if (kind == model::kFormatTestPlacing) {
    Panel().Text(0, kElementLine, services::LoadResString(kStrPlaceGroups), kStyleNormal, false);
    return;
  }
  if (kind < model::kGroups || kind > model::kTeachers) return;
  std::string text = services::LoadResString(kStrFirstKind + kind) + ": ";
  // An element out of range for its kind leaves the label alone, without an abbreviation.
  if (element >= 0 && element < model::ElementCountOfKind(kind)) text += AbbreviationOf(kind, element);
  Panel().Text(0, kElementLine, text, kStyleNormal, false);
}

void DrawFormatChangeCount(int changes) {
  FormatTestPanel().changes = changes;
  // Zero is stored for later paints but not drawn.
  if (changes == 0) return;
  const int after = DrawPanelText(kStrFormatChanges, kChangesLine, 0, kStyleNormal);
  DrawPanelNumber(static_cast<unsigned>(changes), kChangesLine, after);
}

void PaintFormatTestPanel() {
  DrawPanelItem(kItemShowConditions, kStyleNormal);
  DrawPanelItem(kItemUnitTime, kStyleNormal);
  const FormatTestPanelState& state = FormatTestPanel();
  if (state.kind >= model::kGroups && state.kind <= model::kFormatTestPlacing) {
    DrawPanelText(kStrTesting, kFormatTestingLine, 0, kStyleNormal);
    DrawFormatTestElement(state.kind, state.element);
    DrawTimeLine(kClockLine, 0, 0);
  }
  DrawFormatChangeCount(state.changes);
  DrawUnitLine(generator::Run().lastUnitShown);
}

}  // namespace runs
