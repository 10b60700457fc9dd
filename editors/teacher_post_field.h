#pragma once
#include "editors/data_window_host.h"
// The teacher post field (120) of the field editors; its choosers are the
// level dialogs over the post labels (level_dialogs.cpp).

namespace editors {

// Stores a result of the post choosers into the teacher: with bit 7, 255
// takes the second post away and another value sets it (byte 217 = post +
// 1); otherwise the main post (bits 0-5 of byte 216). True when it changed.
bool StoreTeacherPost(int teacher, int result);
// The button of field 120: ElijaCargo0 on the teacher's main post.
void EditTeacherPostField(const FieldEditTarget& target);

constexpr int kTeacherPostField = 120;
// The teacher record's posts: the main one in bits 0-5 of byte 216, the
// second one + 1 (0: none) in byte 217.
constexpr int kPostByte = 216;
constexpr int kPostBits = 0x3F;
constexpr int kSecondPostByte = 217;

}  // namespace editors
