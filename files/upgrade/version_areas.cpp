/*
 * Builds default model areas for versions 7 and 8 and repairs old selection states. A complete
 * default header is made first and its front part copied from offset 4 on, so the old areas follow
 * the current defaults and the bytes past the copied part stay zero.
 */
#include "files/upgrade/version_areas.h"

#include <algorithm>

#include "services/byte_fields.h"
#include "model/records/model_header.h"

namespace files::upgrade {
namespace {

constexpr int kAreaShift = 4;  // the course count the old areas lack
constexpr int kPerPeriodAreaOffset = model::kPerPeriodBytesOffset - kAreaShift;
constexpr int kFirstUnitCriterion = 26;
constexpr int kLastUnitCriterion = 28;
constexpr std::int32_t kOldNotPlaced = 0xFFFE;
constexpr std::int32_t kNotPlaced = 254;

template <std::size_t N>
std::array<std::uint8_t, N> DefaultArea(int defaultsEnd) {
  std::array<std::uint8_t, model::kModelHeaderSize> header{};
  model::ResetModelHeader(header.data());
  std::array<std::uint8_t, N> area{};
  std::copy(header.begin() + kAreaShift, header.begin() + kAreaShift + defaultsEnd, area.begin());
  return area;
}

}  // namespace

std::array<std::uint8_t, kVersion8AreaSize> DefaultVersion8ModelArea() {
  return DefaultArea<kVersion8AreaSize>(model::kFormatTestOffset - kAreaShift);
}

std::array<std::uint8_t, kVersion7AreaSize> DefaultVersion7ModelArea() {
  return DefaultArea<kVersion7AreaSize>(kPerPeriodAreaOffset);
}

void NormaliseOldSelectionState(std::uint8_t* state) {
  for (int i = 0; i < 5; ++i) {
    // Entry i has its code byte at 40 + i and its 32-bit value at 20 + 4 * i; for i = 2 those are
    // 42 and 28.
    const int code = state[40 + i];
    std::uint8_t* value = state + 20 + 4 * i;
    if (code >= kFirstUnitCriterion && code <= kLastUnitCriterion && services::ReadI32(value) == kOldNotPlaced) {
      services::WriteI32(value, kNotPlaced);
    }
  }
}

}  // namespace files::upgrade
