#pragma once
// The centre's name printed at the top of every report: 101 bytes of code
// page 1252 kept with the timetable, typed in "Cadenas impresión..."; the
// byte 0xA0 separates its lines, a zero byte ends it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace services {

constexpr int kCentreNameSize = 101;
constexpr std::uint8_t kCentreNameLineBreak = 0xA0;

std::array<std::uint8_t, kCentreNameSize>& CentreNameBytes();
// The name as stored (code page 1252, up to its end); empty when blank.
std::string CentreName();
// Stores a name (code page 1252), cut to 100 bytes.
void SetCentreName(const std::string& name);
// The lines of the name (code page 1252), split at each 0xA0.
std::vector<std::string> CentreNameLines();

}  // namespace services
