// The groups × rooms matrix file: one byte per group and room, a row per
// group, kept beside the map that tells which rooms may hold a nonzero byte.
#include <algorithm>

#include "files/data_kinds.h"
#include "files/small_formats.h"
#include "files/timetable_measure.h"
#include "model/model.h"
#include "services/message_boxes.h"

namespace files {
namespace {

constexpr std::uint8_t kRoomTakesGroups = 2;  // bit 1 of a room's entry in the map

}  // namespace

GroupRoomMatrix& GroupsByRooms() {
  static GroupRoomMatrix matrix;
  return matrix;
}

int LoadGroupRoomMatrix(std::span<const std::uint8_t> bytes, const std::string& path) {
  const auto groups = static_cast<std::size_t>(model::ElementCountOfKind(model::kGroups));
  const auto rooms = static_cast<std::size_t>(model::ElementCountOfKind(model::kRooms));
  if (bytes.size() != groups * rooms) {
    ReportWrongLength(path);
    return 0;
  }
  GroupRoomMatrix& matrix = GroupsByRooms();
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const std::size_t room = at % rooms;
    const bool open = room < matrix.roomMap.size() && (matrix.roomMap[room] & kRoomTakesGroups) != 0;
    if (bytes[at] != 0 && !open) {
      services::ShowErrorById(kMsgDataError);
      return 0;
    }
  }
  matrix.cells.assign(bytes.begin(), bytes.end());
  return 1;
}

std::vector<std::uint8_t> GroupRoomMatrixBytes() {
  const auto size = static_cast<std::size_t>(model::ElementCountOfKind(model::kGroups)) *
                    static_cast<std::size_t>(model::ElementCountOfKind(model::kRooms));
  std::vector<std::uint8_t> out(size, 0);
  const std::vector<std::uint8_t>& cells = GroupsByRooms().cells;
  std::copy_n(cells.begin(), std::min(size, cells.size()), out.begin());
  return out;
}

}  // namespace files
