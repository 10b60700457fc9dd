// The teacher post field (120) of the data window: the chosen post, or the
// second post, stored into the teacher.
#include "editors/teacher_post_field.h"

#include "editors/data_window_host.h"
#include "editors/editors.h"
#include "editors/field_helpers.h"
#include "model/model.h"

namespace editors {
namespace {

constexpr int kSecondPostFlag = 128;
constexpr int kNoSecondPost = 255;

}  // namespace

bool StoreTeacherPost(int teacher, int result) {
  const model::Record r = model::TeacherRecord(teacher);
  // Bit 7 chooses the byte. A second post 5 arrives as 133 and is stored as 6; 255 is picked out
  // first, because its low six bits would otherwise give 64.
  if ((result & kSecondPostFlag) != 0) {
    const int second = result == kNoSecondPost ? 0 : (result & kPostBits) + 1;
    if (r[kSecondPostByte] == second) return false;
    r[kSecondPostByte] = static_cast<std::uint8_t>(second);
  } else {
    if ((r[kPostByte] & kPostBits) == result) return false;
    // The result is or'd in without a mask, so it must lie in 0..63 here. Bits 6-7 of the byte
    // keep their values.
    r[kPostByte] = static_cast<std::uint8_t>((r[kPostByte] & ~kPostBits) | result);
  }
  MarkModified();
  return true;
}

void EditTeacherPostField(const FieldEditTarget& target) {
  const int teacher = target.element;
  const int result = ChooseTeacherPost(target.window, 0, model::TeacherRecord(teacher)[kPostByte] & kPostBits);
  // A negative result must be caught before the store: -1 has bit 7 set and would be written as 64
  // into the second post.
  if (result < 0 || !StoreTeacherPost(teacher, result)) return;
  if (!target.singleElement) DataWindow().RedisplayCurrentElement();
  DataWindow().RedisplayField(kTeacherPostField);
}

}  // namespace editors
