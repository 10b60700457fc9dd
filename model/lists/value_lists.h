#pragma once
// Whether a list of values holds a value.
#include <algorithm>
#include <vector>

namespace model {

template <typename T>
bool HoldsValue(const std::vector<T>& values, T value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace model
