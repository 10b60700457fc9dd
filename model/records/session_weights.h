#pragma once
// The weights of the subject value categories.

namespace model {

// `count` classes of one value category (0..14: 0, 1/5, 1/4, 1/3, 1/2, 2/3,
// 3/4, 1, 6/5, 5/4, 4/3, 3/2, 5/3, 7/4 and 2 sessions each) in hundredths.
int WeightedCategoryHours(int category, int count);

}  // namespace model
