#pragma once
// The free-cell balance ("BPF:") of a selection by one group, room or
// teacher in the blocks and units windows: the element's free cells, the
// cells where the selected classes could go, and the hours the selection
// gives the element, those hours marked when they do not fit.
#include <cstdint>
#include <span>
#include <string>

namespace ui {

struct CapacitySummary {
  bool shown = false;     // the selection is one criterion on one group, room or teacher
  int freeCells = 0;      // F
  int possibleCells = 0;  // P
  int hours = 0;          // H
  bool hoursAlert = false;  // H above P
};

// The summary of a selection state over its listed blocks (list kind 4) or
// units (6), with the hours the selection gives the element.
CapacitySummary ElementCapacitySummary(int listKind, const std::uint8_t* state, std::span<const std::uint16_t> listed,
                                       int hours);
// "F-P" and, in parentheses, H; the parenthesis is where the alert applies.
std::string CapacitySummaryNumbers(const CapacitySummary& summary);

}  // namespace ui
