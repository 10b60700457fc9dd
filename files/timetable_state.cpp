#include "files/timetable_state.h"

#include "model/records/bytes.h"

namespace files {

TimetableFileState& TimetableFile() {
  static TimetableFileState state;
  return state;
}

bool CodesActive(const std::array<std::uint8_t, kAdminCodesSize>& adminCodes) {
  return model::ReadU16(adminCodes.data() + kAcCodesActive) != 0;
}

bool SessionMapActive(const std::array<std::uint8_t, kAdminCodesSize>& adminCodes) {
  return CodesActive(adminCodes) && model::ReadU16(adminCodes.data() + kAcSystem) == kSessionMapSystem;
}

std::uint64_t SessionMapBytes(int groups, std::uint64_t cells) { return 2u * (groups + 1u) * cells; }

}  // namespace files
