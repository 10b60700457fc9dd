/*
 * Keeps the reported combinations in a fixed byte array that is filled from the front, so the
 * first record starting with 255 ends both the search and the list.
 */
#include "runs/group_triples.h"

namespace runs {
namespace {

constexpr int kTripleBytes = 3;
// Records fill bytes 0 to 254, and the last byte is left out.
constexpr int kListLimit = kReportedListBytes - 1;

}  // namespace

void ClearReportedCombinations(ReportedCombinations& list) { list.fill(kNoGroupInTriple); }

int FindGroupTriple(int a, int b, int c, const ReportedCombinations& list) {
  for (int at = 0; at + kTripleBytes <= kListLimit && list[static_cast<std::size_t>(at)] != kNoGroupInTriple;
       at += kTripleBytes) {
    const auto* t = &list[static_cast<std::size_t>(at)];
    // Order matters, and a stored pair covers its triples: (4, 7, 255) answers for (4, 7, 9).
    if (t[0] == a && t[1] == b && (t[2] == c || t[2] == kNoGroupInTriple)) return 1;
  }
  return 0;
}

void AddGroupTriple(int a, int b, int c, ReportedCombinations& list) {
  for (int at = 0; at + kTripleBytes <= kListLimit; at += kTripleBytes) {
    auto* t = &list[static_cast<std::size_t>(at)];
    if (t[0] == kNoGroupInTriple) {
      t[0] = static_cast<std::uint8_t>(a);
      t[1] = static_cast<std::uint8_t>(b);
      t[2] = static_cast<std::uint8_t>(c);
      return;
    }
    // Only an exact match counts here, so a triple can be stored beside its pair.
    if (t[0] == a && t[1] == b && t[2] == c) return;
  }
}

}  // namespace runs
