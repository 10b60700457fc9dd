#pragma once
// An entry of a table of record offsets, 0 for a number outside it.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace model {

inline int OffsetOf(const std::vector<std::int32_t>& offsets, int number) {
  return number >= 0 && static_cast<std::size_t>(number) < offsets.size() ? offsets[number] : 0;
}

}  // namespace model
