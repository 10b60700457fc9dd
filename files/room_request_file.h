#pragma once
// The room request files (".aap") of "Asignar aulas por profesores...":
// requests "the classes of this subject taught by this teacher that stand
// in this source room (a room that is no real room) may go to this target
// room", 8 bytes each, four unsigned 16-bit little-endian numbers, no
// header.
#include <cstdint>
#include <span>
#include <vector>

namespace files {

constexpr int kRoomRequestBytes = 8;
// The largest request file: one request for each class of a teacher in
// every cell and each room it could move to.
constexpr std::uint64_t kLargestRoomRequestFile = std::uint64_t{kRoomRequestBytes} * 510 * 252 * 255;

struct RoomRequest {
  int subject = 0;
  int teacher = 0;
  int source = 0;
  int target = 0;
  bool operator==(const RoomRequest&) const = default;
};

// The file's bytes of the requests.
std::vector<std::uint8_t> RoomRequestFileBytes(const std::vector<RoomRequest>& requests);
// Reads a request file into the list: a length that is no multiple of 8
// ("Longitud no requerida de archivo") or a record that names an element
// that does not exist, a meeting subject, a usable source room or an
// unusable target room ("Error de datos") leaves the list as it was. True
// when the list was replaced.
bool ReadRoomRequestFile(std::span<const std::uint8_t> bytes, std::vector<RoomRequest>& requests);

}  // namespace files
