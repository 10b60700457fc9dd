#pragma once
// The timetable layouts of versions 7 to 18 as far as the upgrade steps must
// find their sections, the measuring walk over such a file image, and the
// small helpers the steps share for writing the next layout.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "files/timetable_measure.h"

namespace files::upgrade {

using Bytes = std::vector<std::uint8_t>;

constexpr int kMsgReadError = 161;
constexpr int kMsgWriteError = 166;
constexpr int kMsgTooManyInList = 172;  // "Demasiados elementos"

// Where an older layout keeps its model header area and how long the part
// from there to the first kind's code records is.
struct OldLayout {
  int version = 0;
  std::size_t areaOffset = 0;   // 2 plus the fixed header
  bool courseCount = false;     // the area starts with the course count C
  std::size_t skipped = 0;      // fixed length from the area start (plus 100 C)
  int countedStrings = 0;       // element names as counted strings (0: fixed fields)
  bool codeRecords = true;      // code records may stand before each marker
  std::array<int, 4> recordSizes{};
  bool fullWalk = false;        // the distribution sections follow the unit relations
};

// The layout of a versioned file (7 to 18).
const OldLayout& LayoutOfVersion(int version);

// Layouts that some files of versions 11, 15, 16 and 17 have instead of the
// one of their version byte, written while that version was being made.
enum class IntermediateLayout {
  EarlyVersion11,          // a shorter ParameterBlock, the area of version 10
  NarrowVersion11Periods,  // a per-period table of 6-byte entries, not 12
  EarlyVersion15,          // without the ParameterBlock's last 12 bytes and the reserved block
  EarlyVersion16,          // teacher records of 212 bytes
  EarlyVersion17,          // the 356 names of version 16
};
const OldLayout& LayoutOfIntermediate(IntermediateLayout layout);

// What measuring found in the image.
struct OldMeasure {
  std::size_t namesStart = 0;   // the counted strings (layouts that have them)
  std::size_t namesLength = 0;
  std::array<std::size_t, 4> kindStart{};   // first code record, or the marker
  std::array<int, 4> codeCounts{};
  std::array<std::int64_t, 4> records{};    // groups with their extra records
  std::array<std::size_t, 4> recordsStart{};
  std::size_t entriesStart = 0;             // just after marker 4
  SectionMeasure sections;                  // the walk after marker 4
  std::size_t modelHeaderBase = 0;          // where ModelHeader offset 0 would lie
};

// CheckRange: offset + size when that lies within the file, else -1 (a fault
// of kMsgDataError).
std::int64_t CheckRange(std::uint64_t offset, std::uint64_t size, std::uint64_t fileLength);
// SkipCountedStrings: the position after n counted strings from position, or
// -1 when a string passes the end of the image.
std::int64_t SkipCountedStrings(std::span<const std::uint8_t> image, std::uint64_t position, int n);

// Checks the version and kind bytes, then measures the image by its layout.
// A block or unit count of the area that differs from the records found is
// replaced in the image by the number found. 0 or the fault's message id.
int MeasureOldLayout(Bytes& image, const OldLayout& layout, OldMeasure& measure);

// The 32-bit ElementCounts entry `index` of a measured image's area.
std::int32_t AreaCount(const Bytes& image, const OldMeasure& measure, int index);

// ---- Writing the next layout.

// Appends the image's bytes [from, to).
void PutRange(Bytes& out, const Bytes& image, std::size_t from, std::size_t to);
void PutZeros(Bytes& out, std::size_t count);
void PutFill(Bytes& out, std::size_t count, std::uint8_t value);
template <typename Range>
void PutBytes(Bytes& out, const Range& bytes) {
  out.insert(out.end(), std::begin(bytes), std::end(bytes));
}

// Per kind: its code records and marker copied, then each record copied and
// widened (or cut) to newSizes[kind], with edit(kind, index, record) applied
// to the new record.
template <typename Edit>
void PutKinds(Bytes& out, const Bytes& image, const OldMeasure& m, const OldLayout& layout,
              const std::array<int, 4>& newSizes, Edit edit) {
  for (int kind = 0; kind < 4; ++kind) {
    PutRange(out, image, m.kindStart[kind], m.recordsStart[kind]);
    const std::size_t oldSize = static_cast<std::size_t>(layout.recordSizes[kind]);
    const std::size_t newSize = static_cast<std::size_t>(newSizes[kind]);
    for (std::int64_t i = 0; i < m.records[kind]; ++i) {
      const std::size_t start = out.size();
      const std::size_t from = m.recordsStart[kind] + static_cast<std::size_t>(i) * oldSize;
      PutRange(out, image, from, from + std::min(oldSize, newSize));
      if (newSize > oldSize) PutZeros(out, newSize - oldSize);
      edit(kind, static_cast<int>(i), std::span<std::uint8_t>(out.data() + start, newSize));
    }
  }
}

// 16-bit words of a block at an offset of the image (or of any buffer).
inline int Word(const std::uint8_t* block, int offset) { return block[offset] | (block[offset + 1] << 8); }
inline int SignedWord(const std::uint8_t* block, int offset) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(Word(block, offset)));
}
inline void SetWord(std::uint8_t* block, int offset, int value) {
  block[offset] = static_cast<std::uint8_t>(value & 0xFF);
  block[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}  // namespace files::upgrade
