#include "files/room_request_file.h"

#include <utility>

#include "files/file_primitives.h"
#include "model/model.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"

namespace files {
namespace {

constexpr int kStrRequestDataError = 159;       // "Error de datos"

bool ValidRequest(const RoomRequest& r) {
  const int rooms = model::ElementCountOfKind(model::kRooms);
  return r.subject < model::ElementCountOfKind(model::kSubjects) && model::SubjectFlag04(r.subject) == 0 &&
         r.teacher < model::ElementCountOfKind(model::kTeachers) && r.target < rooms && model::IsUnusableRoom(r.target) == 0 &&
         r.source < rooms && model::IsUnusableRoom(r.source) != 0;
}

}  // namespace

std::vector<std::uint8_t> RoomRequestFileBytes(const std::vector<RoomRequest>& requests) {
  std::vector<std::uint8_t> bytes(requests.size() * kRoomRequestBytes);
  for (std::size_t i = 0; i < requests.size(); ++i) {
    std::uint8_t* at = bytes.data() + i * kRoomRequestBytes;
    const RoomRequest& r = requests[i];
    services::WriteU16(at, r.subject);
    services::WriteU16(at + 2, r.teacher);
    services::WriteU16(at + 4, r.source);
    services::WriteU16(at + 6, r.target);
  }
  return bytes;
}

bool ReadRoomRequestFile(std::span<const std::uint8_t> bytes, std::vector<RoomRequest>& requests) {
  if (bytes.size() % kRoomRequestBytes != 0) {
    services::ShowErrorById(kStrWrongLength);
    return false;
  }
  std::vector<RoomRequest> read;
  for (std::size_t at = 0; at < bytes.size(); at += kRoomRequestBytes) {
    const std::uint8_t* r = bytes.data() + at;
    read.push_back({services::ReadU16(r), services::ReadU16(r + 2), services::ReadU16(r + 4), services::ReadU16(r + 6)});
    if (!ValidRequest(read.back())) {
      services::ShowErrorById(kStrRequestDataError);
      return false;
    }
  }
  requests = std::move(read);
  return true;
}

}  // namespace files
