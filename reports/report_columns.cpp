/*
 * Maps between report columns and condition codes by means of fixed lists, in which a code's
 * position is its column number. One list is picked by element kind and a separate one serves the
 * teachers' values; lookups in either direction use the same arrays, so reordering a list moves
 * its columns for both. The spans handed out view static data and stay valid for the whole run.
 */
#include "reports/report_columns.h"

#include <algorithm>
#include <array>

#include "services/numbers.h"

namespace reports {
namespace {

constexpr int kMissingColumnCheck = 14413;
constexpr int kMissingValueColumnCheck = 14411;

// The declared size must equal the number of codes: a larger one would silently add columns with
// code 0. In the four kind lists the last code is kTotalsCode.
constexpr std::array<std::uint8_t, 21> kSubjectColumns = {1,   2,   3,   22,  23,  24,  30,  31,  17,  14, 33,
                                                          240, 241, 242, 243, 244, 245, 246, 247, 248, 16};
constexpr std::array<std::uint8_t, 13> kGroupColumns = {1, 2, 3, 41, 42, 44, 45, 31, 33, 17, 36, 49, 16};
constexpr std::array<std::uint8_t, 6> kRoomColumns = {1, 2, 3, 61, 66, 16};
constexpr std::array<std::uint8_t, 68> kTeacherColumns = {
    1,   15,  19,  27,  2,   4,   20,  28,  3,   5,   21,  29,  32,  77,  109, 79,  81,  114, 102, 75, 74, 73, 130,
    131, 132, 133, 134, 135, 136, 137, 138, 70,  88,  104, 110, 111, 105, 106, 116, 117, 107, 108, 118, 119, 112, 82,
    83,  84,  86,  87,  80,  89,  90,  91,  103, 100, 92,  93,  94,  95,  101, 96,  97,  98,  99,  30,  31,  16};

constexpr std::array<std::uint8_t, kValueColumns> kValueColumnCodes = {
    109, 79,  81,  122, 102, 114, 123, 73,  130, 131, 132, 133, 134, 135, 136, 137, 138, 88, 104,
    110, 111, 105, 106, 116, 117, 107, 108, 118, 119, 112, 82,  84,  86,  87,  80,  89,  90, 91,
    103, 100, 92,  93,  94,  95,  101, 96,  97,  98,  99,  6,   7,   8,   9,   10,  11};

// Returns the first match, so 44 among the group columns gives 5. A miss also gives 0, a valid
// index that the result alone cannot tell from a real first column.
int PositionInCodeList(std::span<const std::uint8_t> codes, int code, int missingCheck) {
  const auto found = std::find(codes.begin(), codes.end(), code);
  if (found == codes.end()) {
    services::Checkpoint(missingCheck);
    return 0;
  }
  return static_cast<int>(found - codes.begin());
}

}  // namespace

std::span<const std::uint8_t> ReportColumnCodeList(int kind) {
  switch (kind & 3) {
    case 0: return kSubjectColumns;
    case 1: return kGroupColumns;
    case 2: return kRoomColumns;
    default: return kTeacherColumns;
  }
}

int IndexInKindByteList(int kind, int code) { return PositionInCodeList(ReportColumnCodeList(kind), code, kMissingColumnCheck); }

std::span<const std::uint8_t> ValueColumnCodeList() { return kValueColumnCodes; }

int IndexInValueColumnList(int code) { return PositionInCodeList(kValueColumnCodes, code, kMissingValueColumnCheck); }

// Kind 4 has to be caught here, because 4 & 3 is 0 and would select the subject columns.
std::span<const std::uint8_t> GridColumnCodeList(int kind) {
  return kind == kTeacherValuesKind ? ValueColumnCodeList() : ReportColumnCodeList(kind);
}

}  // namespace reports
