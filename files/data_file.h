#pragma once
// The data file (".hod"): the school's elements in short form with all its
// blocks, units and the lists that go with them. Written from the open
// timetable; read into it by matching the file's elements with the current
// ones, adding the missing ones, and taking over the file's lists in place of
// the current ones with their element numbers renumbered.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "files/timetable_layout.h"
#include "model/lists/element_renumbering.h"

namespace files {

// The body after the version and kind bytes: the ModelHeader, the short
// records of the four kinds, marker 4, the block and unit sections and the
// generating block map. False when the model's lists cannot be walked.
bool AppendDataFileBody(std::vector<std::uint8_t>& out);

// The short records (the data file's form of an element: abbreviation, name,
// subject format and level) of `count` element records of the kind.
void AppendShortRecords(std::vector<std::uint8_t>& out, int kind, const std::uint8_t* records, int count);

// Matches the short records of another file's four kinds with the current
// elements: the correspondence dialog where the matching is incomplete, then
// the file's elements without counterpart added at the end of their kinds
// after the user agreed. The maps from the file's numbers to the current
// ones; nothing after a cancel or a refusal (elements added before a refusal
// stay).
std::optional<model::ElementRenumbering> MatchShortRecords(const std::array<const std::uint8_t*, 4>& records,
                                                           const std::array<int, 4>& counts);

// Reads a data file image (version and kind bytes included): 1 when its
// lists were taken, 0 after a message or when the user cancelled the
// correspondence or declined to add missing elements (the lists are
// unchanged then; elements added before a refusal stay).
int LoadDataFileImage(std::span<const std::uint8_t> image);

// The largest data file, measured as the largest timetable is: the framing
// and the ModelHeader, a short record for every element at the maxima,
// marker 4, then the lists a timetable carries in the same measure (blocks,
// units and the lists without a count of their own, the relation records
// and the generating block map). A longer file is refused before it is
// read.
constexpr std::uint64_t kLargestDataFile =
    kHeaderBlocksOffset + kModelHeaderSize +
    static_cast<std::uint64_t>(kShortRecordSize) *
        (model::kElementMaxima[0] + model::kElementMaxima[1] + model::kElementMaxima[2] + model::kElementMaxima[3]) +
    1 + 3 * kLargestEntrySection + static_cast<std::uint64_t>(kMaxEntryRecords) * (2 * 255 + 2) + 2ull * (kMaxEntryRecords + 1);
static_assert(kLargestDataFile < kLargestTimetableFile);

// Registers the reader and the writer with the common reader and writer.
void RegisterDataFileKind();

}  // namespace files
