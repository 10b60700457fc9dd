/*
 * Keeps the session map, which has one row of two bytes per weekly cell for each group, in step
 * with the model when an element is deleted or merged. The model's own change comes first in both
 * functions, and the map follows only for groups.
 */
#include "files/element_deletion.h"

#include <algorithm>

#include "files/session_map_layout.h"
#include "files/timetable_state.h"
#include "model/model.h"
#include "model/records/element_deletion.h"
#include "model/records/element_replacement.h"

namespace files {
namespace {

std::size_t SessionRowBytes() { return 2u * static_cast<std::size_t>(model::CellsPerWeek()); }

// The session map when the administration codes keep one, else null.
std::vector<std::uint8_t>* ActiveSessionMap() {
  TimetableFileState& file = TimetableFile();
  if (!SessionMapActive(file.adminCodes) || file.sessionMap.empty()) return nullptr;
  return &file.sessionMap;
}

}  // namespace

int DeleteElementAndSessionRow(int kind, int n) {
  // A refused deletion returns before the map is touched, so rows and groups stay aligned.
  if (model::DeleteElement(kind, n) == 0) return 0;
  if (kind == model::kGroups) RemoveSessionMapGroupRows(n, 1);
  return 1;
}

void ReplaceElementAndSessionRow(int kind, int a, int b) {
  model::ReplaceElementReferences(kind, a, b);
  std::vector<std::uint8_t>* map = ActiveSessionMap();
  if (kind != model::kGroups || map == nullptr) return;
  const std::size_t row = SessionRowBytes();
  const std::size_t from = static_cast<std::size_t>(a) * row;
  const std::size_t to = static_cast<std::size_t>(b) * row;
  // Both rows must lie wholly inside the map; otherwise it stays as it is.
  if (from + row > map->size() || to + row > map->size()) return;
  std::copy_n(map->begin() + static_cast<std::ptrdiff_t>(from), row, map->begin() + static_cast<std::ptrdiff_t>(to));
}

}  // namespace files
