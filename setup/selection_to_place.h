#pragma once
// The working data of "Horarios > Selección a poner" while its dialogs are
// open: each unit's state (placed, to place or neither) with its shift
// class, the per-element counts of the kind shown, and the copies that let
// the user undo or abandon the changes.
#include <array>
#include <cstdint>
#include <vector>

#include "model/lists/placing_selection.h"
#include "model/model.h"
#include "platform/types.h"
#include "setup/placing_history.h"

namespace setup {

// The command issued again when the selection to place ends (0 none): the
// run options that sent the user here come back.
void SetCommandAfterSelection(int command);

// Unit states.
constexpr int kUnitPlaced = 1;
constexpr int kUnitToPlace = 2;
constexpr int kUnitStateMask = 3;
constexpr int kShiftMorning = 32;
constexpr int kShiftAfternoon = 64;
constexpr int kShiftBoth = 128;

// Counters of one element: placed, to place and remaining, each as a total
// and by shift class (morning, afternoon, both or neither).
constexpr int kPlacedCounters = 0;
constexpr int kToPlaceCounters = 4;
constexpr int kRemainingCounters = 8;
using ElementCounters = std::array<int, 12>;

// Results of the dialogs: the next kind (0..4), or these.
constexpr int kSelectionAccepted = 5;
constexpr int kSelectionCancelled = -1;
constexpr int kUnitCriteriaKind = 4;

struct SelectionToPlaceState {
  std::vector<std::uint8_t> units;           // per unit number
  std::vector<ElementCounters> counters;     // per element of the kind shown (+ "Sin grupo")
  std::vector<int> order;                    // display order of the kind shown
  int kind = 0;
  model::PlacingSelectionCopy elementsAtStart;
  model::SelectionStateBytes criteriaAtStart{};
  model::SelectionStateBytes criteriaAtDialog{};
};
SelectionToPlaceState& SelectionToPlace();

// Recomputes every unit's state from the current selection.
void ComputeUnitStates();
// Recomputes the counters of the kind shown.
void ComputeElementCounters();
// The elements of the kind shown: the group count stands for "Sin grupo".
int ShownRowCount();

// The dialogs, each returning the next kind, kSelectionAccepted or
// kSelectionCancelled.
int RunPlaceSelectionDialog(platform::WindowHandle owner);
int RunUnitSelectionDialog(platform::WindowHandle owner);
// ElijaSelPonGuaAGAP: the saved selection made current (0..15), or -1.
int RunSavedSelectionDialog(platform::WindowHandle owner);

constexpr int kStrNoGroup = 506;

}  // namespace setup
