#include "files/timetable_image.h"

#include <algorithm>

#include "model/records/bytes.h"

namespace files {

int ImageCount(const TimetableImage& image, int index) {
  return model::ReadI32(image.header.data() + model::kElementCountsOffset + 4 * index);
}

void SetImageCount(TimetableImage& image, int index, int value) {
  model::WriteI32(image.header.data() + model::kElementCountsOffset + 4 * index, value);
}

int ImageDays(const TimetableImage& image) { return model::ReadI16(image.parameters.data() + model::kDaysOffset); }

int ImagePeriods(const TimetableImage& image) {
  return model::ReadI16(image.parameters.data() + model::kPeriodsOffset);
}

std::size_t GeneratingBlockMapBytes(std::int64_t units) {
  return 2u * (static_cast<std::size_t>(std::max<std::int64_t>(units, 0)) + 1u);
}

}  // namespace files
