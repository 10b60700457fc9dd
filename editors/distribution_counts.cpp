// The subject counts of the department distribution as the field editor by
// selection reads and changes them.
#include "editors/distribution_counts.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace editors {

// The one instance, handed out by reference: filling it or changing a number through it is seen by
// all the functions below.
DistributionSubjectCounts& DistributionCounts() {
  static DistributionSubjectCounts counts;
  return counts;
}

int WantedDistributionNumber(int subject) {
  const std::vector<int>& wanted = DistributionCounts().wanted;
  // The sign is tested before the cast, which would turn -1 into a huge index.
  return subject >= 0 && static_cast<std::size_t>(subject) < wanted.size() ? wanted[static_cast<std::size_t>(subject)] : 0;
}

bool SetWantedDistributionNumber(int subject, int value) {
  std::vector<int>& wanted = DistributionCounts().wanted;
  if (subject < 0 || static_cast<std::size_t>(subject) >= wanted.size()) return false;
  const int clamped = std::clamp(value, 0, kMaxDistributionNumber);
  int& number = wanted[static_cast<std::size_t>(subject)];
  // The comparison uses the clamped value: 12000 over a stored 9999 changes nothing and returns
  // false.
  if (number == clamped) return false;
  number = clamped;
  return true;
}

namespace {

// A count missing from a shorter vector reads as 0, so the three vectors need not have the same
// length.
int CountOf(const std::vector<int>& counts, int subject) {
  return subject >= 0 && static_cast<std::size_t>(subject) < counts.size() ? counts[static_cast<std::size_t>(subject)] : 0;
}

}  // namespace

int CurrentDistributionCount(int subject) { return CountOf(DistributionCounts().withoutTeacher, subject); }

std::string DistributionCellText(int subject) {
  std::string text = std::to_string(WantedDistributionNumber(subject));
  // Pads on the left to four places: 37 wanted and 5 elsewhere give "  37 5".
  text.insert(0, text.size() < 4 ? 4 - text.size() : 0, ' ');
  return text + " " + std::to_string(CountOf(DistributionCounts().elsewhere, subject));
}

bool DistributionNumbersDiffer() {
  const DistributionSubjectCounts& c = DistributionCounts();
  // Goes by the length of the wanted numbers; a subject without a current count is compared with
  // 0.
  for (std::size_t s = 0; s < c.wanted.size(); ++s) {
    if (c.wanted[s] != CurrentDistributionCount(static_cast<int>(s))) return true;
  }
  return false;
}

}  // namespace editors
