#pragma once
// A whole timetable as the file holds it, in storage of its own: the reader
// fills one from a file image and the model takes it over only when the whole
// read succeeded; the writer captures one from the model and lays it out.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/timetable_layout.h"
#include "files/timetable_state.h"
#include "model/records/model_state.h"
#include "model/records/table_registry.h"

namespace files {

struct TimetableImage {
  TimetableFileState file;
  std::array<std::uint8_t, kModelHeaderSize> header{};
  std::array<std::uint8_t, kParameterBlockSize> parameters{};
  std::array<std::uint8_t, model::kSubstitutionHeaderSize> substitutionHeader{};
  std::vector<std::uint8_t> nameList;
  // Registry slots in use: 0-3 element records (groups with their extra
  // records), 4-7 and 12-14 the lists and sections, 9-10 the substitution
  // records and words, 11 the timetable note section. Exact lengths.
  std::array<std::vector<std::uint8_t>, model::kTableSlotCount> tables;
  std::vector<std::uint8_t> generatingBlockMap;  // units + 1 words
  // The print fonts of the file, for services::PrintFontBlock().
  std::array<std::uint8_t, kPrintFontBlockSize> printFonts{};
};

// Element counts of an image's ModelHeader.
int ImageCount(const TimetableImage& image, int index);
void SetImageCount(TimetableImage& image, int index, int value);
int ImageDays(const TimetableImage& image);
int ImagePeriods(const TimetableImage& image);
// Bytes of the generating block map: a word per unit and one more (no units
// below zero).
std::size_t GeneratingBlockMapBytes(std::int64_t units);

}  // namespace files
