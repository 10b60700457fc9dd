#pragma once
// The free-cell balance ("BPF:") of a selection by one group, room or
// teacher in the blocks and units windows: what the element can take, what
// the selected classes could take, and the hours the selection gives the
// element, those hours marked when they do not fit. A multiple group
// weighs its hours against the least and the most classes it takes, a
// multiple room against its free cells times the classes of its chain.
#include <cstdint>
#include <span>
#include <string>

namespace ui {

struct CapacitySummary {
  bool shown = false;  // the selection is one criterion on one group, room or teacher
  // Ordinary elements: the free cells F and the cells the selected classes
  // could go to P. A multiple group: the least classes Y and the most X. A
  // multiple room: its free cells times its chain's classes, and no second
  // number (-1).
  int first = 0;
  int second = -1;
  int hours = 0;            // H
  bool hoursAlert = false;  // H does not fit
};

// The hours the selection gives the element: its classes ("THS:") and the
// units it takes part in ("TUS:"). A multiple room is weighed by its
// classes, any other element by its units.
struct SelectionHours {
  int classes = 0;
  int units = 0;
};

// The summary of a selection state over its listed blocks (list kind 4) or
// units (6).
CapacitySummary ElementCapacitySummary(int listKind, const std::uint8_t* state, std::span<const std::uint16_t> listed,
                                       const SelectionHours& hours);
// "F-P" (or the one number of a multiple room) and, in parentheses, H; the
// parenthesis is where the alert applies.
std::string CapacitySummaryNumbers(const CapacitySummary& summary);

}  // namespace ui
