#pragma once
// The splitter bars of the work windows: the horizontal bar ProgHorDesplaz
// and the vertical bars ProgHorIDDesplaz.
namespace ui {

// Registers the splitter bar classes (ProgHorDesplaz, ProgHorIDDesplaz);
// false when one failed.
bool RegisterSplitterBarClasses();

}  // namespace ui
