#include "model/records/format_test_settings.h"

#include <cstdint>

#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "services/byte_fields.h"

namespace model {
namespace {

constexpr int kKindOffset = kFormatTestOffset;
constexpr int kPositionOffset = kFormatTestOffset + 1;
constexpr int kOptionsOffset = kFormatTestOffset + 3;
static_assert(kOptionsOffset + 1 == kNoRoomSearchOffset);

std::uint8_t* At(int offset) { return Model().header.data() + offset; }

}  // namespace

int FormatTestStopKind() { return *At(kKindOffset); }
int FormatTestStopPosition() { return services::ReadU16(At(kPositionOffset)); }

void SetFormatTestStop(int kind, int position) {
  *At(kKindOffset) = static_cast<std::uint8_t>(kind);
  services::WriteU16(At(kPositionOffset), position);
}

int FormatTestOptions() { return *At(kOptionsOffset); }
void SetFormatTestOptions(int options) { *At(kOptionsOffset) = static_cast<std::uint8_t>(options); }

}  // namespace model
