#pragma once
// The key filter of the format edits.
#include "platform/controls.h"

namespace data {

// It swallows every typed character that is not a number of periods
// ("1".."9", "A" = 10 ...) up to the periods per day and the limit; "0"
// passes unless the limit is 32 (the weekly format, where each lesson has a
// length).
constexpr int kDayFormatLimit = 15;
constexpr int kWeekFormatLimit = 32;
platform::ControlKeyFilter FieldCharFilter(int limit);

}  // namespace data
