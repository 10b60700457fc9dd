#pragma once
// Laying out a TimetableImage as the bytes of a timetable file, and the
// environment file that holds the header blocks alone. Pure: no file and no
// model is touched.
#include <cstdint>
#include <vector>

#include "files/timetable_image.h"

namespace files {

// The whole timetable file: version and kind bytes, header blocks, model
// header, codes state and courses, NameList, codes and records of each kind,
// marker 4, the lists, the generating block map, substitutions, timetable
// notes, the session map when active, and the notes text.
std::vector<std::uint8_t> SerializeTimetableImage(const TimetableImage& image);
// Its framing after the version and kind bytes: the header blocks through
// the element records of each kind and marker 4.
void AppendTimetableFraming(std::vector<std::uint8_t>& out, const TimetableImage& image);

// The environment file (12,632 bytes): version, kind byte 5 and the header
// blocks up to and including the ParameterBlock.
std::vector<std::uint8_t> SerializeEnvironment(const HeaderBlocks& header,
                                               const std::array<std::uint8_t, kParameterBlockSize>& parameters);

}  // namespace files
