#pragma once
// Another timetable file read whole beside the open one, with its sections
// located, for the commands that take data over from it.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/timetable_measure.h"
#include "platform/types.h"

namespace files {

struct OtherTimetable {
  std::vector<std::uint8_t> image;
  SectionMeasure measure;
  // The sections after the distribution notes, located by LocateLaterSections.
  std::size_t mapStart = 0;            // GeneratingBlockMap (units + 1 words)
  std::size_t substitutionStart = 0;   // SubstitutionHeader and its records and words
  std::size_t substitutionLength = 0;  // 0 when the section is absent
  std::size_t notesStart = 0;          // timetable notes with their end byte
  std::size_t notesLength = 0;

  int Count(int index) const;      // ElementCounts of its ModelHeader
  int ParameterWord(int word) const;  // its ParameterBlock
  std::span<std::uint8_t> Section(int slot);
  std::span<const std::uint8_t> ModelHeader() const;
  std::span<const std::uint8_t> NameList() const;
};

// 0 when the image is a timetable of this version; 1 after "Error de datos"
// (another kind) or "Parece un archivo de la versión" with its version.
int CheckTimetableFileHeader(std::span<const std::uint8_t> image);

// The file dialog of the timetables, the whole file read, its header checked
// and its sections measured; nothing when cancelled or after a message.
std::optional<OtherTimetable> ReadOtherTimetable(platform::WindowHandle owner);
// The same for a file already chosen.
std::optional<OtherTimetable> ReadOtherTimetableFile(const std::string& path);

// Length of a substitution section (SubstitutionHeader, R records of 2p + 6
// bytes, W words) in `available` bytes: 0 when fewer than 144 bytes are
// there; after "Error de datos" the length measured so far.
std::size_t MeasureSubstitutionSection(std::span<const std::uint8_t> bytes, int periods);

// Locates the generating block map, the substitution section and the
// timetable notes; false after "Error de datos" when the image ends inside
// them (fewer than 144 bytes after the map: no substitution section).
bool LocateLaterSections(OtherTimetable& other);

}  // namespace files
