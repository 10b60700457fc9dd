/*
 * Loads a second timetable into one byte image and describes its parts by offsets, beside the open
 * timetable. Version and kind are checked first, then the sections are measured, and the section
 * and name list views take their bounds from that measurement. The block map, substitutions and
 * notes lie after the measured end, so LocateLaterSections has to succeed before their offsets are
 * used.
 */
#include "files/other_timetable.h"

#include <string>

#include "files/data_kinds.h"
#include "files/files.h"
#include "files/timetable_layout.h"
#include "files/timetable_reader.h"
#include "model/model.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"

namespace files {

int OtherTimetable::Count(int index) const {
  return services::ReadI32(image.data() + kModelHeaderOffset + model::kElementCountsOffset + 4 * index);
}

int OtherTimetable::ParameterWord(int word) const {
  return services::ReadU16(image.data() + kParameterBlockOffset + 2 * word);
}

// The view is writable and points into the image itself, so writing through it changes the image.
// It stops being valid when the vector reallocates.
std::span<std::uint8_t> OtherTimetable::Section(int slot) {
  return std::span<std::uint8_t>(image).subspan(measure.starts[slot], measure.lengths[slot]);
}

std::span<const std::uint8_t> OtherTimetable::ModelHeader() const {
  return std::span<const std::uint8_t>(image).subspan(kModelHeaderOffset, kModelHeaderSize);
}

std::span<const std::uint8_t> OtherTimetable::NameList() const {
  return std::span<const std::uint8_t>(image).subspan(measure.nameListStart, measure.nameListLength);
}

int CheckTimetableFileHeader(std::span<const std::uint8_t> image) {
  // The size test comes first because both bytes are read here. A single byte holding the current
  // version therefore ends in the data error, while another version byte is reported by its
  // number.
  if (image.size() > 1 && image[kVersionOffset] == kCurrentVersion && image[kKindOffset] == kTimetableKind) return 0;
  if (!image.empty() && image[kVersionOffset] != kCurrentVersion) {
    services::ShowErrorByIdWithText(kMsgLooksLikeVersion, std::to_string(image[kVersionOffset]), ' ');
  } else {
    services::ShowErrorById(kMsgDataError);
  }
  return 1;
}

std::optional<OtherTimetable> ReadOtherTimetableFile(const std::string& path) {
  std::optional<std::vector<std::uint8_t>> bytes = ReadTimetableFileWhole(path);
  if (!bytes || CheckTimetableFileHeader(*bytes) != 0) return std::nullopt;
  OtherTimetable other;
  other.image = std::move(*bytes);
  if (const int fault = MeasureDataFileSections(other.image, kTimetableKind, other.measure); fault != 0) {
    services::ShowErrorById(fault);
    return std::nullopt;
  }
  return other;
}

std::optional<OtherTimetable> ReadOtherTimetable(platform::WindowHandle owner) {
  const std::optional<std::string> path = ChooseFileOfKind(owner, kTimetableKind);
  if (!path) return std::nullopt;
  return ReadOtherTimetableFile(*path);
}

namespace {

// The substitution section's length; `whole` false when its records or words
// pass the end (the length then stops before them).
std::size_t SubstitutionLength(std::span<const std::uint8_t> bytes, int periods, bool& whole) {
  whole = true;
  if (bytes.size() < static_cast<std::size_t>(model::kSubstitutionHeaderSize)) return 0;
  std::uint64_t length = model::kSubstitutionHeaderSize;
  const std::int64_t records = services::ReadI32(bytes.data() + model::kSubstitutionRecordCountOffset);
  const std::int64_t words = services::ReadI32(bytes.data() + model::kSubstitutionWordCountOffset);
  const auto add = [&](std::int64_t count, std::uint64_t unit) {
    if (!whole || count == 0) return;
    // A negative count, or one running past the end, clears `whole`, and later calls then add
    // nothing. With 6 periods a record takes 18 bytes, so 2 records and 3 words need 144 + 36 + 6
    // = 186 bytes; given 184, the records fit, the words do not, and the length stays 180.
    if (count < 0 || length + static_cast<std::uint64_t>(count) * unit > bytes.size()) {
      whole = false;
      return;
    }
    length += static_cast<std::uint64_t>(count) * unit;
  };
  add(records, static_cast<std::uint64_t>(model::SubstitutionRecordSize(periods)));
  add(words, 2);
  return static_cast<std::size_t>(length);
}

}  // namespace

std::size_t MeasureSubstitutionSection(std::span<const std::uint8_t> bytes, int periods) {
  bool whole = true;
  const std::size_t length = SubstitutionLength(bytes, periods, whole);
  if (!whole) services::ShowErrorById(kMsgDataError);
  return length;
}

bool LocateLaterSections(OtherTimetable& other) {
  const std::span<const std::uint8_t> image(other.image);
  other.mapStart = other.measure.end;
  // The map holds one word more than there are units: 10 units take 22 bytes.
  const std::uint64_t mapEnd = other.mapStart + 2 * (static_cast<std::uint64_t>(other.measure.unitCount) + 1);
  bool whole = mapEnd <= image.size();
  if (whole) {
    other.substitutionStart = static_cast<std::size_t>(mapEnd);
    other.substitutionLength =
        SubstitutionLength(image.subspan(other.substitutionStart), other.ParameterWord(1), whole);
    // This start stays inside the image even after a cut substitution section, since the length
    // counts only what fitted.
    other.notesStart = other.substitutionStart + other.substitutionLength;
    other.notesLength = NoteSectionLength(image.subspan(other.notesStart), model::kTimetableNoteEnd);
    whole = whole && other.notesLength > 0;
  }
  if (!whole) services::ShowErrorById(kMsgDataError);
  return whole;
}

}  // namespace files
