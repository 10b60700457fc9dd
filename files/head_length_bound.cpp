/*
 * Computes an upper bound for a file's size from the counts in its head. CountsOf reads and limits
 * the counts, LargestLists prices the part both layouts share, and the two public functions add
 * what differs. Sections without a count enter at a fixed maximum, so the result varies only with
 * the counts.
 */
#include "files/head_length_bound.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "model/lists/entry_lists.h"
#include "model/lists/unit_entry.h"
#include "model/lists/unit_relations.h"
#include "model/model.h"
#include "model/records/model_header.h"
#include "services/byte_fields.h"

namespace files {
namespace {

// The counts of a ModelHeader, each kept within what a file may hold.
struct HeadCounts {
  std::uint64_t courses = 0;
  std::array<std::uint64_t, model::kElementKindCount> elements{};
  std::uint64_t extraGroups = 0;  // the records of the multiple groups' parts
  std::uint64_t blocks = 0;
  std::uint64_t units = 0;
};

// The stored value is signed: -1 becomes 0 instead of a huge unsigned number, and anything above
// `most` becomes `most`, which keeps a damaged head from inflating the bound.
std::uint64_t CountAt(std::span<const std::uint8_t> header, int offset, std::uint64_t most) {
  const std::int64_t stored = services::ReadI32(header.data() + offset);
  return static_cast<std::uint64_t>(std::clamp<std::int64_t>(stored, 0, static_cast<std::int64_t>(most)));
}

// The header must reach its full size, because CountAt reads through a raw pointer and checks no
// length.
HeadCounts CountsOf(std::span<const std::uint8_t> header) {
  assert(header.size() >= static_cast<std::size_t>(model::kModelHeaderSize));
  const auto element = [&](int index, std::uint64_t most) { return CountAt(header, model::kElementCountsOffset + 4 * index, most); };
  HeadCounts c;
  c.courses = CountAt(header, model::kCourseCountOffset, kMaxCourseRecords);
  for (int kind = 0; kind < model::kElementKindCount; ++kind) c.elements[kind] = element(kind, model::kElementMaxima[kind]);
  // Extra groups have a count of their own but share the limit of the groups.
  c.extraGroups = element(model::kCountExtraGroups, model::kElementMaxima[model::kGroups]);
  c.blocks = element(model::kCountBlocks, kMaxEntryRecords);
  c.units = element(model::kCountUnits, kMaxEntryRecords);
  return c;
}

// From marker 4 on: the blocks and units at their largest, the lists
// without a count, the relation and second records, the generating block
// map.
std::uint64_t LargestLists(const HeadCounts& c) {
  // Sizes are in words of two bytes, hence the factor 2, with 255 words allowed beside the fixed
  // ones.
  constexpr std::uint64_t kLargestRelation = 2 * (255 + model::kUnitRelationFixedWords);
  constexpr std::uint64_t kLargestSecond = 2 * (255 + model::kSecondRecordFixedWords);
  // The last term holds one entry more than there are units: 10 units give 22 bytes.
  return 1 + (c.blocks + c.units) * model::kMaxBlockBytes + 4 + kLargestEntrySection + c.units * kLargestRelation +
         c.blocks * kLargestSecond + 2 * (c.units + 1);
}

}  // namespace

std::uint64_t LargestTimetableFor(std::span<const std::uint8_t> head) {
  const HeadCounts c = CountsOf(head.subspan(kModelHeaderOffset));
  std::uint64_t elements = static_cast<std::uint64_t>(model::kNameListStrings) * 256 + c.extraGroups * model::RecordSize(model::kGroups);
  for (int kind = 0; kind < model::kElementKindCount; ++kind) {
    // The code records are taken at their maximum for each kind, while the element records follow
    // the count.
    elements += static_cast<std::uint64_t>(kMaxCodeRecords) * kCodeRecordSize + 1 + c.elements[kind] * model::RecordSize(kind);
  }
  const std::uint64_t groups = c.elements[model::kGroups];
  return kCourseRecordsOffset + c.courses * kCourseRecordSize + elements + LargestLists(c) + model::kSubstitutionHeaderSize +
         kMaxSubstitutionRecords * (2 * model::kMaxPeriods + 6) + 2 * (groups + 1) * model::kMaxCells + kMaxNotesText + 1;
}

// Each element takes a short record whatever its kind; the course and extra group counts add
// nothing here.
std::uint64_t LargestDataFileFor(std::span<const std::uint8_t> head) {
  const HeadCounts c = CountsOf(head.subspan(kHeaderBlocksOffset));
  std::uint64_t records = 0;
  for (int kind = 0; kind < model::kElementKindCount; ++kind) records += c.elements[kind];
  return kDataFileHeadSize + records * kShortRecordSize + LargestLists(c);
}

}  // namespace files
