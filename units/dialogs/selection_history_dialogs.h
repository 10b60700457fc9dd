#pragma once
// The two lists of earlier selections: the history of the open list window
// ("Selecciones efectuadas...", ElijaSeleccionBloUni) and the last
// selections to place of the units window ("Últimas selecciones
// poner...", ElijaSeleccionUniPon).
#include <cstdint>
#include <functional>
#include <string>

#include "model/model.h"
#include "platform/types.h"

namespace units {

// The text of a record in the list (without the leading " - ").
using SelectionDescription = std::function<std::string(const std::uint8_t* state)>;

// ElijaSeleccionBloUni over the 50 history records of the buffer (list kind
// 4 or 6), the history position selected at the start: the chosen record,
// or -1. "Suprimir" and "Deshacer" change only the history; the active
// state serves as the undo slot, so the caller restores it afterwards.
int ChooseHistoryRecord(platform::WindowHandle owner, model::SelectionHistoryBuffer& history,
                        const SelectionDescription& describe);
// The same with another state as the undo slot (the second lists use the
// second state).
int ChooseHistoryRecord(platform::WindowHandle owner, model::SelectionHistoryBuffer& history,
                        const SelectionDescription& describe, std::uint8_t* undoSlot);

// ElijaSeleccionUniPon: -2 cancelled, -1 accepted, 0 to 15 a saved
// selection chosen, 16 the current selection to place chosen. "&Seleccionar"
// and "&Deseleccionar" change the selection to place.
constexpr int kChosenCurrentToPlace = 16;
int ChooseSelectionToPlace(platform::WindowHandle owner);

// The unit description of a selection as the lists show it.
std::string UnitHistoryLine(const std::uint8_t* state);

}  // namespace units
