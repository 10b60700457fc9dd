/*
 * Keeps the centre's name in one static zero-filled buffer that reading, storing and line
 * splitting share. The text ends at the first zero byte, so whatever lies after it is ignored.
 */
#include "services/centre_name.h"

#include <algorithm>

namespace services {

std::array<std::uint8_t, kCentreNameSize>& CentreNameBytes() {
  static std::array<std::uint8_t, kCentreNameSize> bytes{};
  return bytes;
}

std::string CentreName() {
  const auto& bytes = CentreNameBytes();
  const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
  return std::string(bytes.begin(), end);
}

void SetCentreName(const std::string& name) {
  auto& bytes = CentreNameBytes();
  // Clearing first leaves zeros after a shorter new name; copying at most 100 of the 101 bytes
  // keeps the last one zero.
  bytes.fill(0);
  std::copy_n(name.begin(), std::min<std::size_t>(name.size(), kCentreNameSize - 1), bytes.begin());
}

std::vector<std::string> CentreNameLines() {
  std::vector<std::string> lines;
  const std::string name = CentreName();
  if (name.empty()) return lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t stop = name.find(static_cast<char>(kCentreNameLineBreak), start);
    // A break at the very end yields a final empty line.
    lines.push_back(name.substr(start, stop == std::string::npos ? std::string::npos : stop - start));
    if (stop == std::string::npos) return lines;
    start = stop + 1;
  }
}

}  // namespace services
