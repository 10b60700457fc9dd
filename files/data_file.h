#pragma once
// The data file (".hod"): the school's elements in short form with all its
// blocks, units and the lists that go with them. Written from the open
// timetable; read into it by matching the file's elements with the current
// ones, adding the missing ones, and taking over the file's lists in place of
// the current ones with their element numbers renumbered.
#include <cstdint>
#include <span>
#include <vector>

namespace files {

// The body after the version and kind bytes: the ModelHeader, the short
// records of the four kinds, marker 4, the block and unit sections and the
// generating block map. False when the model's lists cannot be walked.
bool AppendDataFileBody(std::vector<std::uint8_t>& out);

// Reads a data file image (version and kind bytes included): 1 when its
// lists were taken, 0 after a message or when the user cancelled the
// correspondence or declined to add missing elements (the lists are
// unchanged then; elements added before a refusal stay).
int LoadDataFileImage(std::span<const std::uint8_t> image);

// Registers the reader and the writer with the common reader and writer.
void RegisterDataFileKind();

}  // namespace files
