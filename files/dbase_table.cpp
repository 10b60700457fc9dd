/*
 * Builds dBASE table images in a byte vector and decodes the header of existing ones. A table is
 * written in three steps: the header goes out with a record count of zero, the caller then appends
 * its records field by field, and the finishing call adds the end mark and fills in the count.
 * Reading takes just the head bytes and the file's size, and returns a layout only when its
 * lengths agree with each other and with that size.
 */
#include "files/dbase_table.h"

#include <algorithm>

#include "platform/os.h"
#include "platform/text1252.h"
#include "services/byte_fields.h"

namespace files {
namespace {

constexpr std::size_t kCountOffset = 4;
constexpr std::size_t kHeaderLengthOffset = 8;
constexpr std::size_t kRecordLengthOffset = 10;
// This offset and the two after it count from the start of a field descriptor, not of the file.
constexpr std::size_t kTypeOffset = 11;
constexpr std::size_t kLengthOffset = 16;
constexpr std::size_t kDecimalsOffset = 17;
constexpr int kYearBase = 1900;

}  // namespace

void AppendDbfHeader(std::vector<std::uint8_t>& out, const std::vector<DbfField>& fields) {
  const platform::LocalTime now = platform::LocalNow();
  std::vector<std::uint8_t> head(kDbfHeaderBase, 0);
  head[0] = kDbfVersion;
  head[1] = static_cast<std::uint8_t>(now.year - kYearBase);
  head[2] = static_cast<std::uint8_t>(now.month);
  head[3] = static_cast<std::uint8_t>(now.day);
  // Starts at 1 for the deletion mark that precedes the fields of a record: fields of 10 and 5
  // give 16.
  int recordLength = 1;
  for (const DbfField& f : fields) recordLength += f.length;
  services::WriteU16(head.data() + kHeaderLengthOffset, static_cast<int>(kDbfFieldSize * fields.size() + kDbfHeaderBase + 1));
  services::WriteU16(head.data() + kRecordLengthOffset, recordLength);
  for (const DbfField& f : fields) {
    std::uint8_t field[kDbfFieldSize] = {};
    std::copy_n(f.name.begin(), std::min(f.name.size(), kDbfNameSize), field);
    field[kTypeOffset] = static_cast<std::uint8_t>(f.type);
    field[kLengthOffset] = static_cast<std::uint8_t>(f.length);
    field[kDecimalsOffset] = static_cast<std::uint8_t>(f.decimals);
    head.insert(head.end(), field, field + kDbfFieldSize);
  }
  head.push_back(kDbfHeaderEnd);
  out.insert(out.end(), head.begin(), head.end());
}

// The text is cut to the width first and padded with spaces after the conversion, so the field
// takes exactly `width` bytes; a negative width counts as zero.
void AppendDbfField(std::vector<std::uint8_t>& out, std::string_view text, int width, bool oem) {
  const std::size_t size = static_cast<std::size_t>(std::max(width, 0));
  std::string field(text.substr(0, std::min(text.size(), size)));
  if (oem) field = platform::Cp850From1252(field);
  field.resize(size, ' ');
  out.insert(out.end(), field.begin(), field.end());
}

// `start` is where the table's header begins in `out`, which lets a table follow other bytes.
void FinishDbfTable(std::vector<std::uint8_t>& out, std::size_t start, std::uint32_t records) {
  out.push_back(kDbfFileEnd);
  services::WriteU32(out.data() + start + kCountOffset, records);
}

std::optional<DbfLayout> ReadDbfLayout(std::span<const std::uint8_t> head, std::uint64_t fileSize,
                                       std::uint32_t maxRecords) {
  // The top bit of the version byte is ignored. The size check also covers the read of the first
  // descriptor byte below.
  if (head.size() < kDbfHeaderBase + 1 || (head[0] & 0x7F) != kDbfVersion) return std::nullopt;
  DbfLayout layout;
  layout.records = services::ReadU32(head.data() + kCountOffset);
  layout.headerLength = services::ReadU16(head.data() + kHeaderLengthOffset);
  layout.recordLength = services::ReadU16(head.data() + kRecordLengthOffset);
  if (layout.records > maxRecords || head[kDbfHeaderBase] == kDbfHeaderEnd) return std::nullopt;
  if (layout.headerLength < kDbfHeaderBase + kDbfFieldSize + 1 || layout.recordLength < 2) return std::nullopt;
  std::size_t used = 1;  // the deletion mark
  for (std::size_t at = kDbfHeaderBase; at < layout.headerLength; at += kDbfFieldSize) {
    if (at >= head.size()) return std::nullopt;  // the header says it is longer than what was read
    if (head[at] == kDbfHeaderEnd) break;
    if (at + kDbfFieldSize > head.size() || at + kDbfFieldSize > layout.headerLength) return std::nullopt;
    DbfField f;
    const auto name = head.subspan(at, kDbfNameSize);
    f.name.assign(name.begin(), std::find(name.begin(), name.end(), 0));
    f.type = static_cast<char>(head[at + kTypeOffset]);
    f.length = head[at + kLengthOffset];
    f.decimals = head[at + kDecimalsOffset];
    used += static_cast<std::size_t>(f.length);
    layout.fields.push_back(std::move(f));
  }
  if (layout.fields.empty() || used > layout.recordLength) return std::nullopt;
  // Computed in 64 bits, as the product can exceed 32. Extra bytes after the records, such as the
  // end mark, are accepted.
  if (layout.headerLength + static_cast<std::uint64_t>(layout.records) * layout.recordLength > fileSize) {
    return std::nullopt;
  }
  return layout;
}

}  // namespace files
