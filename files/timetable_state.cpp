#include "files/timetable_state.h"

#include "services/byte_fields.h"

namespace files {

TimetableFileState& TimetableFile() {
  static TimetableFileState state;
  return state;
}

bool CodesActive(const std::array<std::uint8_t, kAdminCodesSize>& adminCodes) {
  return services::ReadU16(adminCodes.data() + kAcCodesActive) != 0;
}

bool SessionMapActive(const std::array<std::uint8_t, kAdminCodesSize>& adminCodes) {
  return CodesActive(adminCodes) && services::ReadU16(adminCodes.data() + kAcSystem) == kSessionMapSystem;
}

std::uint64_t SessionMapBytes(int groups, std::uint64_t cells) { return 2u * (groups + 1u) * cells; }

}  // namespace files
