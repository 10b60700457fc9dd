#pragma once
// The longest file of the timetable layout that the counts in its head
// allow. Its courses, elements, blocks and units count as its ModelHeader
// counts them, each at its largest record; the lists that carry no count of
// their own may be as long as in any file. A file longer than that is
// refused from its head, before the rest of it is read.
#include <cstddef>
#include <cstdint>
#include <span>

#include "files/timetable_layout.h"
#include "model/model.h"

namespace files {

// The heads a bound is measured from: the file up to the end of its
// ModelHeader.
constexpr std::size_t kTimetableHeadSize = kModelHeaderOffset + model::kModelHeaderSize;
constexpr std::size_t kDataFileHeadSize = kHeaderBlocksOffset + model::kModelHeaderSize;

// The longest timetable file with this head (kTimetableHeadSize bytes).
std::uint64_t LargestTimetableFor(std::span<const std::uint8_t> head);
// The longest data file with this head (kDataFileHeadSize bytes).
std::uint64_t LargestDataFileFor(std::span<const std::uint8_t> head);

}  // namespace files
