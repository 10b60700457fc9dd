#pragma once
// The run panel of "Probar y/o cambiar formatos": the element under test (or
// the placing of groups), the clock, the count of format changes and the
// unit in hand.
namespace runs {

// The line of the element under test.
constexpr int kFormatTestingLine = 17;

// What the panel shows of the test; kind 0 nothing under test, 1-3 the
// element's kind, 4 the placing of groups.
struct FormatTestPanelState {
  int kind = 0;
  int element = 0;
  int changes = 0;
};
FormatTestPanelState& FormatTestPanel();

// "Grupo: ", "Aula: " or "Profesor: " and the element's abbreviation, or
// "Poner grupos", in its box.
void DrawFormatTestElement(int kind, int element);
// "Cambios de formato: " and the count.
void DrawFormatChangeCount(int changes);
// The whole panel of the test.
void PaintFormatTestPanel();

}  // namespace runs
