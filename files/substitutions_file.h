#pragma once
// The substitutions file (".sus"): substitutions carried to another
// timetable of the same periods, whose groups and teachers are matched with
// the current ones by their name slots.
#include <cstdint>
#include <span>
#include <vector>

namespace files {

constexpr int kKindSubstitutions = 77;

// The largest substitutions file: the period count and the ModelHeader, a
// name slot for every group and teacher at the maxima, and one record less
// than the most substitutions at the most periods of a day (a longer file
// could never be added to a timetable).
std::uint64_t LargestSubstitutionsFile();

// Appends a whole file: the period count, the model header, a name slot
// for every group and then every teacher, and the records given, in the
// order given.
void WriteSubstitutionsBody(std::vector<std::uint8_t>& out, std::span<const std::uint16_t> records);

// Appends the substitutions of the file image (a file of 4 bytes or less is
// ignored); 1 when they were added, 0
// after a message or when the user declined (no substitution added then).
int ReadSubstitutionsFile(std::span<const std::uint8_t> image);

// Modes of AddMissingElement: ask first, add without asking, do not add.
constexpr int kAddAsk = 1;
constexpr int kAddWithoutAsking = 2;
constexpr int kAddNever = 0;

// Maps element `other` of the other side's short records: when it has no
// counterpart and the user agreed (asked in kAddAsk), it is added at the end
// of its kind. Returns the mode for the next call.
int AddMissingElement(int mode, int kind, int other);

}  // namespace files
