#pragma once
// The sections of the current timetable in snapshot order, measured once so
// that the size of a snapshot is exactly the number of bytes written.
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "model/notifications.h"
#include "model/undo/undo.h"
#include "model/undo/undo_layout.h"

namespace model {

struct SnapshotPlan {
  UndoOuterState outer;
  std::vector<ByteSpan> parts;
  std::deque<std::vector<std::uint8_t>> ownBytes;  // padded or built parts
  std::size_t total = 0;
};

// Fills a new plan (its parts point into it: keep it in place). False when
// a table of the model does not hold what its counts say.
bool PlanSnapshot(const UndoOuterSections& outerSections, SnapshotPlan& plan);
// Copies the planned parts into the buffer (at least plan.total bytes).
void WritePlannedSnapshot(const SnapshotPlan& plan, std::uint8_t* buffer);

// 1 when the administration codes state has codes active for the system
// that keeps a session map.
bool SessionMapActive(const std::uint8_t* adminCodes);

}  // namespace model
