#include "model/lists/block_sessions.h"

#include <algorithm>

#include "model/lists/block_lessons.h"
#include "model/records/model_header.h"
#include "services/byte_fields.h"

namespace model {
namespace {

constexpr int kLongestCountedLesson = 7;  // the last counter takes 7 or more

}  // namespace

int SumBlockSessionsMatching(int block, std::array<std::uint8_t, 8>* counters) {
  if (block < 1 || block > BlockCount()) return 0;
  const ConstWords header = BlockRecordAt(block);
  const int common = CommonLessonsOfHeader(WordAt(header, 0));
  int hours = 0;
  const auto count = [&](int length) {
    if (length <= 0) return;
    hours += length;
    if (counters != nullptr) ++(*counters)[static_cast<std::size_t>(std::min(length, kLongestCountedLesson))];
  };
  LessonLengths shared{};
  for (ConstWords e = header + kWordBytes; WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    LessonLengths segment{};
    if (!CombineBlockFormats(e, segment)) continue;
    for (int i = 0; i < kFormatLessons; ++i) {
      if (i < common) {
        shared[i] = std::max(shared[i], segment[i]);
      } else {
        count(segment[i]);
      }
    }
  }
  for (int i = 0; i < common; ++i) count(shared[i]);
  return hours;
}

}  // namespace model
