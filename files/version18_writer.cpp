#include "files/version18_writer.h"

#include "files/byte_buffers.h"
#include "files/data_kinds.h"
#include "files/timetable_model.h"
#include "files/timetable_writer.h"
#include "files/timetable_measure.h"
#include "model/lists/unit_entry.h"
#include "services/byte_fields.h"
#include "model/records/element_kind.h"
#include "model/records/table_registry.h"
#include "services/message_boxes.h"

namespace files {
namespace {

constexpr std::uint8_t kVersion18 = 18;
constexpr std::array<int, 4> kVersion18RecordSizes = {192, 180, 172, 256};
constexpr int kTeacherOldHalfFlag = 167;  // bit 7
constexpr int kTeacherHalfMode = 195;     // bits 0-1

// Each 2-bit field of the byte (from bit 0, `fields` of them) whose value is
// 3 becomes 0.
std::uint8_t ClearFieldsOfThree(std::uint8_t byte, int fields) {
  for (int f = 0; f < fields; ++f) {
    if (((byte >> (2 * f)) & 3) == 3) byte = static_cast<std::uint8_t>(byte & ~(3 << (2 * f)));
  }
  return byte;
}

void DecreaseAboveTwo(std::uint8_t* pb, int offset) {
  const int value = services::ReadI16(pb + offset);
  if (value > 2) services::WriteU16(pb + offset, value - 1);
}

// The ParameterBlock with the version 19 meanings folded back.
std::array<std::uint8_t, kParameterBlockSize> Version18Parameters(std::array<std::uint8_t, kParameterBlockSize> p) {
  std::uint8_t* pb = p.data();
  pb[1192] = ClearFieldsOfThree(pb[1192], 3);
  pb[1193] = ClearFieldsOfThree(pb[1193], 1);
  DecreaseAboveTwo(pb, 118);
  DecreaseAboveTwo(pb, 90);
  const int w58 = services::ReadU16(pb + 58);
  services::WriteU16(pb + 58, w58 & ~0x0800);
  services::WriteU16(pb + 48, (w58 & 0x0800) != 0 ? 1 : 0);
  services::WriteU16(pb + 18, 0);
  services::WriteU16(pb + 62, services::ReadU16(pb + 62) & 0x0FFF);
  services::WriteU16(pb + 314, 0);
  return p;
}

// The block second records with the flag bits 8-15 of each first word
// cleared.
Bytes Version18SecondRecords(const Bytes& table) {
  Bytes copy = table;
  std::size_t pos = 0;
  while (pos + 2 <= copy.size()) {
    const int words = copy[pos] + model::kSecondRecordFixedWords;
    copy[pos + 1] = 0;
    pos += 2 * static_cast<std::size_t>(words);
  }
  return copy;
}

// Each record cut to its version 18 size; a teacher's bit 7 of byte 167
// tells whether bits 0-1 of byte 195 are 1.
Bytes Version18Records(int kind, const Bytes& table) {
  const std::size_t size = static_cast<std::size_t>(model::RecordSize(kind));
  const std::size_t kept = static_cast<std::size_t>(kVersion18RecordSizes[kind]);
  Bytes out;
  for (std::size_t at = 0; at + size <= table.size(); at += size) {
    const std::size_t start = out.size();
    out.insert(out.end(), table.begin() + at, table.begin() + at + kept);
    if (kind != model::kTeachers) continue;
    std::uint8_t& flag = out[start + kTeacherOldHalfFlag];
    const bool halves = (table[at + kTeacherHalfMode] & 3) == 1;
    flag = static_cast<std::uint8_t>(halves ? flag | 0x80 : flag & 0x7F);
  }
  return out;
}

}  // namespace

Bytes SerializeVersion18(const TimetableImage& image) {
  // The sections stand in the same order as in the current layout; only
  // their contents are folded back, in a copy.
  TimetableImage old = image;
  auto& printOptions = old.file.header.printOptions;
  if (printOptions[10] & 1) printOptions[7] |= 1;
  old.parameters = Version18Parameters(image.parameters);
  for (int kind = 0; kind < model::kElementKindCount; ++kind) old.tables[kind] = Version18Records(kind, image.tables[kind]);
  old.tables[model::kBlockSecondTable] = Version18SecondRecords(image.tables[model::kBlockSecondTable]);
  old.file.notesText.clear();
  Bytes out = SerializeTimetableImage(old);
  out[kVersionOffset] = kVersion18;
  return out;
}

int WriteVersion18File(Bytes& out, const Version18Answers& answers) {
  if (answers.groupsWarning < 0) return answers.groupsWarning;
  TimetableImage image;
  if (!CaptureWholeTimetable(image)) {
    services::ShowErrorById(kMsgDataError);
    return 0;
  }
  const Bytes bytes = SerializeVersion18(image);
  out.insert(out.end(), bytes.begin(), bytes.end());
  if (answers.writeNotes) WriteNotesText(out);
  return 1;
}

}  // namespace files
