#pragma once
// What the small formats read and written by the common reader and writer
// share beyond data_kinds.h: the wrong-length message, the path of the file
// being read, the selection that the selected-records files write, and the
// groups × rooms matrix.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace files {

// "Longitud no requerida de archivo", with a line break and the path when
// one is given.
void ReportWrongLength(const std::string& path);
// The path of the file LoadDataFile is reading; empty outside it. A reader
// of a fixed-size format names it when the length is wrong.
const std::string& PathBeingRead();

// The valid blocks (list 4) or units (list 6) of the current selection, in
// its order: the ones a save of the selection was given, else the parked
// units or the selection of the open list window.
std::vector<int> SelectedListRecords(int list);

// The groups × rooms matrix (data kind 78 through the interchange dialog):
// a byte per group and room, a row per group; a room's column may hold a
// nonzero byte only when bit 1 of its entry in the room map is set.
constexpr int kKindGroupRoomMatrix = 78;
struct GroupRoomMatrix {
  std::vector<std::uint8_t> cells;
  std::vector<std::uint8_t> roomMap;  // one entry per room
};
GroupRoomMatrix& GroupsByRooms();
// 1 when taken; 0 after "Longitud no requerida de archivo" with the path
// (a length other than groups × rooms) or "Error de datos" (a nonzero byte in
// a closed room's column), the matrix unchanged.
int LoadGroupRoomMatrix(std::span<const std::uint8_t> bytes, const std::string& path);
// The matrix at the current groups × rooms, missing cells 0.
std::vector<std::uint8_t> GroupRoomMatrixBytes();

}  // namespace files
