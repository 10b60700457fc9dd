#include "files/element_deletion.h"

#include "files/timetable_state.h"
#include "model/model.h"
#include "model/records/element_deletion.h"

namespace files {

int DeleteElementAndSessionRow(int kind, int n) {
  if (model::DeleteElement(kind, n) == 0) return 0;
  TimetableFileState& file = TimetableFile();
  if (kind != model::kGroups || !SessionMapActive(file.adminCodes) || file.sessionMap.empty()) return 1;
  const std::size_t row = 2u * static_cast<std::size_t>(model::CellsPerWeek());
  std::vector<std::uint8_t>& map = file.sessionMap;
  const std::size_t start = static_cast<std::size_t>(n) * row;
  if (start + row <= map.size()) map.erase(map.begin() + static_cast<std::ptrdiff_t>(start),
                                           map.begin() + static_cast<std::ptrdiff_t>(start + row));
  return 1;
}

}  // namespace files
