/*
 * Keeps a small bit set in the low bits of one byte of the run area, and turns it into text or
 * into its neighbour set.
 */
#include "runs/minima_set.h"

#include <iterator>

#include "files/run_parameter_fields.h"
#include "services/numbers.h"

namespace runs {
namespace {

constexpr const char* kNumerals[] = {"I", "II", "III", "IV", "V"};
constexpr int kSetBits = 7;

std::uint8_t& SetByte() { return files::RunArea(files::kRefillGapAreaOffset)[files::kRefillLowerBitsByte]; }

}  // namespace

int RefillMinimaSet() { return SetByte() & kSetBits; }

void SetRefillMinimaSet(int set) {
  // A byte of 0x4A given the set 5 becomes 0x4D.
  SetByte() = static_cast<std::uint8_t>((SetByte() & ~kSetBits) | (set & kSetBits));
}

std::string FormatMinimaSet(int set) {
  std::string text;
  for (int i = 0; i < static_cast<int>(std::size(kNumerals)); ++i) {
    // Set 5 has bits 0 and 2, giving "I-III".
    if ((set & (1 << i)) == 0) continue;
    if (!text.empty()) text += "-";
    text += kNumerals[i];
  }
  return text;
}

int StepMinimaSet(int set, bool back) { return services::StepThreeBitMask(set, back ? -1 : 1); }

}  // namespace runs
