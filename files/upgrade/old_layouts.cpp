/*
 * Works out, from a table row per file version, where the sections of a timetable image lie.
 * MeasureOldLayout walks the image once, from the version byte over the fixed part, the names and
 * the element kinds to the block and unit sections, and records the positions in an OldMeasure.
 * Each stage starts where the one before ended, so the first fault ends the walk. AreaCount and
 * the recorded positions can be relied on only after it has returned 0.
 */
#include "files/upgrade/old_layouts.h"

#include <cassert>

#include "files/timetable_layout.h"
#include "services/byte_fields.h"
#include "model/records/element_kind.h"
#include "model/records/model_header.h"

namespace files::upgrade {
namespace {

// Record sizes in bytes, indexed by element kind; versions share an array while no size changes.
// From version 13 to 14 each record gains 12 bytes, from 15 to 16 only the last kind grows, from
// 212 to 256.
constexpr std::array<int, 4> kRecords7 = {160, 168, 160, 168};
constexpr std::array<int, 4> kRecords10 = {180, 168, 160, 180};
constexpr std::array<int, 4> kRecords12 = {180, 168, 160, 200};
constexpr std::array<int, 4> kRecords14 = {192, 180, 172, 212};
constexpr std::array<int, 4> kRecords16 = {192, 180, 172, 256};
constexpr std::size_t kStateAndHeader = model::kModelHeaderSize + kAdminCodesSize;

// One row per version from 7 to 18.
const std::array<OldLayout, 12> kLayouts = {{
    {7, 7812, false, 3432, 0, false, kRecords7, false},
    {8, 7848, false, 3480, 0, true, kRecords7, false},
    {9, 9192, false, 3480, 0, true, kRecords7, false},
    {10, 9192, false, 3736, 0, true, kRecords10, false},
    {11, 10456, true, 4028, 0, true, kRecords10, false},
    {12, 10576, true, 6076, 0, true, kRecords12, false},
    {13, 10576, true, 6204, 0, true, kRecords12, false},
    {14, 11200, true, kStateAndHeader, 356, true, kRecords14, false},
    {15, 12146, true, kStateAndHeader, 356, true, kRecords14, false},
    {16, 12734, true, kStateAndHeader, 356, true, kRecords16, false},
    {17, 12734, true, kStateAndHeader, 419, true, kRecords16, false},
    {18, 12734, true, kStateAndHeader, 419, true, kRecords16, true},
}};

// Rows stand in the order of the IntermediateLayout enumerators, which index them directly. Their
// version numbers also occur in kLayouts, so the version byte alone cannot pick between the two
// tables.
constexpr std::array<OldLayout, 5> kIntermediateLayouts = {{
    {11, 9880, false, 3736, 0, true, kRecords10, false},
    {11, 10168, true, 4028, 0, true, kRecords10, false},
    {15, 12032, true, kStateAndHeader, 356, true, kRecords14, false},
    {16, 12734, true, kStateAndHeader, 356, true, kRecords14, false},
    {17, 12734, true, kStateAndHeader, 356, true, kRecords16, false},
}};

// The index of a count in the area: the area lacks the course count up to
// version 10, so its integers sit one place lower there.
std::size_t CountOffset(const OldMeasure& m, int index) {
  return m.modelHeaderBase + model::kElementCountsOffset + 4 * static_cast<std::size_t>(index);
}

// The checked record count of a kind: above ElementMaxima gives 159 for
// groups and teachers and 164 for the others; groups add their extra records.
int KindRecords(const Bytes& image, const OldMeasure& m, int kind, std::int64_t& records) {
  const std::int64_t count = services::ReadI32(image.data() + CountOffset(m, kind));
  if (count < 0) return kMsgDataError;
  if (count > model::kElementMaxima[kind]) {
    return kind == model::kGroups || kind == model::kTeachers ? kMsgTooManyElements : kMsgDataError;
  }
  records = count;
  if (kind == model::kGroups) {
    const std::int64_t extra = services::ReadI32(image.data() + CountOffset(m, model::kCountExtraGroups));
    if (extra < 0 || extra > count) return kMsgDataError;
    records += extra;
  }
  return 0;
}

int MeasureKinds(const Bytes& image, const OldLayout& layout, ByteCursor& cur, OldMeasure& m) {
  for (int kind = 0; kind < model::kElementKindCount; ++kind) {
    m.kindStart[kind] = cur.Pos();
    int codes = 0;
    for (;;) {
      // Byte looks at the next byte without moving on, so the position still stands on the marker
      // or code record and the Skip calls do the stepping.
      std::uint8_t b = 0;
      if (!cur.Byte(b)) return kMsgDataError;
      // A byte equal to the kind's number is its marker; any other is taken as the start of a code
      // record, which a layout without them (version 7) refuses.
      if (b == kind) break;
      if (!layout.codeRecords || ++codes > kMaxCodeRecords) return kMsgDataError;
      if (!cur.Skip(kCodeRecordSize)) return kMsgDataError;
    }
    m.codeCounts[kind] = codes;
    if (const int fault = KindRecords(image, m, kind, m.records[kind]); fault != 0) return fault;
    cur.Skip(1);
    m.recordsStart[kind] = cur.Pos();
    if (!cur.Skip(static_cast<std::uint64_t>(m.records[kind]) * static_cast<std::uint64_t>(layout.recordSizes[kind]))) {
      return kMsgDataError;
    }
  }
  std::uint8_t marker = 0;
  if (!cur.Byte(marker) || marker != kEntriesMarker) return kMsgDataError;
  // The position still stands on the marker, hence the + 1; steps that copy from entriesStart - 1
  // take the marker along.
  m.entriesStart = cur.Pos() + 1;
  return 0;
}

// The area's block and unit counts follow the records found.
void CorrectListCounts(Bytes& image, const OldMeasure& m) {
  const auto fix = [&](int index, std::int64_t found) {
    std::uint8_t* at = image.data() + CountOffset(m, index);
    if (services::ReadI32(at) != found) services::WriteI32(at, static_cast<std::int32_t>(found));
  };
  fix(model::kCountBlocks, m.sections.blockCount);
  fix(model::kCountUnits, m.sections.unitCount);
}

}  // namespace

const OldLayout& LayoutOfVersion(int version) {
  assert(version >= 7 && version <= 18);
  // Row 0 is version 7, so the rows must stay in version order without gaps. With NDEBUG the
  // assert is gone and the caller alone keeps the range.
  return kLayouts[static_cast<std::size_t>(version - 7)];
}

const OldLayout& LayoutOfIntermediate(IntermediateLayout layout) {
  return kIntermediateLayouts[static_cast<std::size_t>(layout)];
}

std::int64_t CheckRange(std::uint64_t offset, std::uint64_t size, std::uint64_t fileLength) {
  // Subtracting after the first test cannot wrap, while offset + size could. In a file of 12
  // bytes, offset 10 with size 5 fails as 5 > 2; offset 12 with size 0 passes and gives 12.
  if (offset > fileLength || size > fileLength - offset) return -1;
  return static_cast<std::int64_t>(offset + size);
}

std::int64_t SkipCountedStrings(std::span<const std::uint8_t> image, std::uint64_t position, int n) {
  ByteCursor cur(image, 0);
  if (!cur.Skip(position)) return -1;
  for (int i = 0; i < n; ++i) {
    std::uint8_t length = 0;
    if (!cur.Byte(length) || !cur.Skip(1ull + length)) return -1;
  }
  return static_cast<std::int64_t>(cur.Pos());
}

std::int32_t AreaCount(const Bytes& image, const OldMeasure& measure, int index) {
  return services::ReadI32(image.data() + CountOffset(measure, index));
}

int MeasureOldLayout(Bytes& image, const OldLayout& layout, OldMeasure& m) {
  m = OldMeasure{};
  if (image.size() < 2 || image[kVersionOffset] != layout.version || image[kKindOffset] != kTimetableKind) {
    return kMsgDataError;
  }
  // Proves that everything before the area is present, which lets the steps patch those blocks at
  // fixed offsets without checks.
  if (CheckRange(kHeaderBlocksOffset, layout.areaOffset - kHeaderBlocksOffset, image.size()) < 0) {
    return kMsgDataError;
  }
  // For version 8 the base is 7848 - 4 = 7844, so one formula finds the counts with or without a
  // course count.
  m.modelHeaderBase = layout.areaOffset - (layout.courseCount ? 0 : 4);
  std::uint64_t skipped = layout.skipped;
  if (layout.courseCount) {
    if (CheckRange(layout.areaOffset, 4, image.size()) < 0) return kMsgDataError;
    const std::int64_t courses = services::ReadI32(image.data() + layout.areaOffset);
    if (courses < 0) return kMsgDataError;
    // The product is formed in 64 bits, so a huge count fails the range check below instead of
    // wrapping to a small length.
    skipped += static_cast<std::uint64_t>(courses) * kCourseRecordSize;
  }
  const std::int64_t names = CheckRange(layout.areaOffset, skipped, image.size());
  if (names < 0) return kMsgDataError;
  std::int64_t kinds = names;
  if (layout.countedStrings > 0) {
    kinds = SkipCountedStrings(image, static_cast<std::uint64_t>(names), layout.countedStrings);
    if (kinds < 0) return kMsgDataError;
    m.namesStart = static_cast<std::size_t>(names);
    m.namesLength = static_cast<std::size_t>(kinds - names);
  }
  ByteCursor cur(image, static_cast<std::size_t>(kinds));
  if (const int fault = MeasureKinds(image, layout, cur, m); fault != 0) return fault;
  const int fault = layout.fullWalk ? MeasureBlockAndUnitSections(image, m.entriesStart, m.sections)
                                    : MeasureBlockAndUnitSectionsShort(image, m.entriesStart, m.sections);
  if (fault != 0) return fault;
  // Runs last, so the counts are touched only once the whole walk has succeeded.
  CorrectListCounts(image, m);
  return 0;
}

void PutRange(Bytes& out, const Bytes& image, std::size_t from, std::size_t to) {
  assert(from <= to && to <= image.size());
  // out must be another vector than image, because insert may not take its range from the vector
  // it grows.
  out.insert(out.end(), image.begin() + static_cast<std::ptrdiff_t>(from),
             image.begin() + static_cast<std::ptrdiff_t>(to));
}

void PutZeros(Bytes& out, std::size_t count) { out.insert(out.end(), count, 0); }

void PutFill(Bytes& out, std::size_t count, std::uint8_t value) { out.insert(out.end(), count, value); }

}  // namespace files::upgrade
