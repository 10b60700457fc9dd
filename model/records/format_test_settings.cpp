/*
 * Reads and writes four bytes of the model header in place: a kind byte, a 16-bit position and an
 * option byte. Nothing is cached here.
 */
#include "model/records/format_test_settings.h"

#include <cstdint>

#include "model/records/header_offsets.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "services/byte_fields.h"

namespace model {
namespace {

constexpr int kKindOffset = kFormatTestOffset;
constexpr int kPositionOffset = kFormatTestOffset + 1;
constexpr int kOptionsOffset = kFormatTestOffset + 3;
// Guards the layout: 632 + 3 + 1 = 636, where the next header field starts.
static_assert(kOptionsOffset + 1 == kNoRoomSearchOffset);

}  // namespace

int FormatTestStopKind() { return *HeaderAt(kKindOffset); }
int FormatTestStopPosition() { return services::ReadU16(HeaderAt(kPositionOffset)); }

// The kind is cut to its low byte.
void SetFormatTestStop(int kind, int position) {
  *HeaderAt(kKindOffset) = static_cast<std::uint8_t>(kind);
  services::WriteU16(HeaderAt(kPositionOffset), position);
}

int FormatTestOptions() { return *HeaderAt(kOptionsOffset); }
void SetFormatTestOptions(int options) { *HeaderAt(kOptionsOffset) = static_cast<std::uint8_t>(options); }

}  // namespace model
