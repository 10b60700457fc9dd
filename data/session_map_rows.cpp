// The session map of the administration codes keeps one row per group and
// a common row last: a new group gets its row.
#include <algorithm>

#include "data/data.h"
#include "files/files.h"
#include "model/model.h"

namespace data {

int InsertGroupRowInCellTable(int groups) {
  files::TimetableFileState& file = files::TimetableFile();
  if (!files::SessionMapActive(file.adminCodes) || file.sessionMap.empty()) return 1;
  const std::size_t row = 2u * static_cast<std::size_t>(model::CellsPerWeek());
  std::vector<std::uint8_t>& map = file.sessionMap;
  try {
    map.resize((static_cast<std::size_t>(groups) + 2) * row, 0);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  // The common row moves one row on; the new group's row starts empty.
  std::copy(map.begin() + static_cast<std::ptrdiff_t>(groups * row), map.begin() + static_cast<std::ptrdiff_t>((groups + 1) * row),
            map.begin() + static_cast<std::ptrdiff_t>((groups + 1) * row));
  std::fill(map.begin() + static_cast<std::ptrdiff_t>(groups * row), map.begin() + static_cast<std::ptrdiff_t>((groups + 1) * row), 0);
  model::Model().modifiedFlags |= model::kDataEditFlags;
  return 1;
}

}  // namespace data
