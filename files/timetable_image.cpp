/*
 * Reads and writes single numbers inside the raw header and parameter bytes of a timetable image,
 * and sizes its block map.
 */
#include "files/timetable_image.h"

#include <algorithm>

#include "services/byte_fields.h"

namespace files {

// Counts are 32-bit values 4 bytes apart; the index is not checked here.
int ImageCount(const TimetableImage& image, int index) {
  return services::ReadI32(image.header.data() + model::kElementCountsOffset + 4 * index);
}

void SetImageCount(TimetableImage& image, int index, int value) {
  services::WriteI32(image.header.data() + model::kElementCountsOffset + 4 * index, value);
}

int ImageDays(const TimetableImage& image) { return services::ReadI16(image.parameters.data() + model::kDaysOffset); }

int ImagePeriods(const TimetableImage& image) {
  return services::ReadI16(image.parameters.data() + model::kPeriodsOffset);
}

std::size_t GeneratingBlockMapBytes(std::int64_t units) {
  // Clamping comes before the unsigned cast, which would turn a negative count into a huge size:
  // -3 units give 2 bytes, 10 give 22.
  return 2u * (static_cast<std::size_t>(std::max<std::int64_t>(units, 0)) + 1u);
}

}  // namespace files
