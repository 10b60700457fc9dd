#pragma once
// The byte buffers the file readers and writers pass around.
#include <cstdint>
#include <span>
#include <vector>

namespace files {

using Bytes = std::vector<std::uint8_t>;
using ConstSpan = std::span<const std::uint8_t>;

}  // namespace files
