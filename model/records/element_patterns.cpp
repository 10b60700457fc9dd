/*
 * Keeps one record tail per element kind in memory and stamps it onto new records.
 * TakeElementPattern copies it from byte 58 on, leaving the texts and the order word out;
 * ApplyElementPattern writes it back without asking whether one was taken, in which case zeros are
 * written.
 */
#include "model/records/element_patterns.h"

#include <algorithm>
#include <array>

#include "model/records/element_kind.h"
#include "model/records/elements.h"

namespace model {
namespace {

constexpr int kPatternStart = kAvailabilityGridOffset;
constexpr int kLargestRecord = *std::max_element(kRecordSizes.begin(), kRecordSizes.end());

struct KindPattern {
  // Sized for the largest record, 256 - 58 = 198 bytes; a room uses only the first 180 - 58 = 122.
  std::array<std::uint8_t, kLargestRecord - kPatternStart> bytes{};
  bool defined = false;
};

std::array<KindPattern, 4>& Patterns() {
  static std::array<KindPattern, 4> patterns;
  return patterns;
}

int PatternSize(int kind) { return RecordSize(kind) - kPatternStart; }

}  // namespace

std::uint8_t* ElementPatternBuffer(int kind) { return Patterns()[static_cast<std::size_t>(kind & 3)].bytes.data(); }

bool IsElementPatternDefined(int kind) { return Patterns()[static_cast<std::size_t>(kind & 3)].defined; }

void TakeElementPattern(int kind, int element) {
  const ConstRecord r = ElementRecordAt(kind, element);
  std::copy(r + kPatternStart, r + RecordSize(kind), ElementPatternBuffer(kind));
  Patterns()[static_cast<std::size_t>(kind & 3)].defined = true;
}

void ApplyElementPattern(int kind, Record record, int n) {
  const std::uint8_t* pattern = ElementPatternBuffer(kind);
  std::copy(pattern, pattern + PatternSize(kind), record + kPatternStart);
  // Must follow the copy, which would otherwise bring the source element's links back.
  ResetCopiedElementLinks(kind, record, n);
}

void ClearElementPatterns() { Patterns() = {}; }

}  // namespace model
