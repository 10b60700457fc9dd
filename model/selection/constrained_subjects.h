#pragma once
// Subjects whose classes are spread over the week by subject: those with an
// alternation mode, staggering kinds or a distance between classes, counted
// by level.
namespace model {

constexpr int kConstrainedInCategory = 3;

// A subject with an alternation mode (bits 0-1 of byte 145), staggering
// kinds (byte 146) or a distance value (16-bit word at byte 170).
bool IsConstrainedSubject(int subject);
// A subject with staggering kinds or a distance value.
bool HasStaggeringOrDistance(int subject);
// The constrained subjects of the level.
int CountConstrainedInCategory(int level);
// 1 when the level of some entry's subject of the block (kind 4) or unit
// (6) holds kConstrainedInCategory or more constrained subjects.
int HasCategoryWithThreeConstrained(int number, int kind);

}  // namespace model
