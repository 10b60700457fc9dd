#pragma once
// The one state object of the element fields: which kind the data window
// shows, the totals buffer of that kind with the per-teacher type table, the
// totals-source byte, the sort totals and remembered colour options of the
// key colours, and the element occurrence index while one is built.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/records/element_totals.h"

namespace model {

struct ElementOccurrenceIndex {
  std::vector<std::int32_t> counts;  // per element + 1
  std::vector<std::int32_t> starts;  // per element + 1
  std::vector<std::uint16_t> list;   // record numbers, 1-based
  int kind = -1;
};

struct FieldsState {
  // The data window: the kind it shows (the current kind) and whether it is
  // the open work window; set by the data window.
  int currentKind = 0;
  bool dataWindowOpen = false;
  // Both suppress the classes text (hover information, single-element window).
  bool hoverInfoVisible = false;
  bool singleElementWindowOpen = false;
  // Totals buffer of the current kind (empty: absent) and its kind.
  std::vector<ElementTotals> totals;
  int totalsKind = -1;
  // Per-teacher type table: 8 bytes per teacher (empty: absent).
  std::vector<std::uint8_t> teacherTypes;
  // Bit k: totals of kind k from the blocks; bit k + 4: notice shown.
  int totalsSource = 0;
  // Sort totals while key colours are built outside the kind's data window.
  std::vector<ElementTotals> sortTotals;
  int sortTotalsKind = -1;
  bool sortTotalsRebuild = false;
  // Colour option bits 0-1 remembered per kind by KeyColourOf; -1 none yet.
  std::array<int, 4> rememberedColourOptions{-1, -1, -1, -1};
  ElementOccurrenceIndex occurrences;
  // The classes text and the class-length histogram (lengths 1..7).
  std::string classesText;
  std::array<std::uint8_t, 8> classLengths{};
};

FieldsState& Fields();

// The data window's calls: the kind it shows and whether it is open.
void SetDataWindowKind(int kind, bool open);

}  // namespace model
