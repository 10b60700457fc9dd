#pragma once
// dBASE III tables: the header that the exports write before their records
// and the end that closes them, and the checked reading of a table's header
// and field descriptions before its records are read.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace files {

constexpr std::uint8_t kDbfVersion = 3;
constexpr std::size_t kDbfHeaderBase = 32;   // the table record before the fields
constexpr std::size_t kDbfFieldSize = 32;    // one field description
constexpr std::uint8_t kDbfHeaderEnd = 0x0D;
constexpr std::uint8_t kDbfFileEnd = 0x1A;
constexpr std::size_t kDbfNameSize = 11;
constexpr std::uint8_t kDbfLiveRecord = 0x20;  // the mark of a record not deleted

struct DbfField {
  std::string name;  // at most 11 bytes, padded with zeros
  char type = 'C';   // 'C' or 'N'
  int length = 1;
  int decimals = 0;
};

// Appends the header: version, the local date, a record count of 0 (set by
// FinishDbfTable), header length 32 f + 33, record length 1 + the field
// lengths, the field descriptions and 0x0D.
void AppendDbfHeader(std::vector<std::uint8_t>& out, const std::vector<DbfField>& fields);
// Appends one character field of `width` bytes: the text cut at the width,
// converted to code page 850 when `oem` (the blanks that fill the field stay
// blanks), then filled with blanks.
void AppendDbfField(std::vector<std::uint8_t>& out, std::string_view text, int width, bool oem);
// Appends 0x1A and writes the number of records at offset 4 of the table
// that starts at `start` in out.
void FinishDbfTable(std::vector<std::uint8_t>& out, std::size_t start, std::uint32_t records);

// What the header of a table read from a file says, once checked.
struct DbfLayout {
  std::uint32_t records = 0;
  std::size_t headerLength = 0;
  std::size_t recordLength = 0;
  std::vector<DbfField> fields;  // in order, the offset of each after the previous ones
};
// Reads the header of a table of `fileSize` bytes whose first bytes are
// `head`: the version (bit 7 ignored) must be 3, at most maxRecords records,
// at least one field, the header and every field within `head`, the fields
// within the record (after the deletion mark), and the header plus every
// record within the file. Nothing when any check fails.
std::optional<DbfLayout> ReadDbfLayout(std::span<const std::uint8_t> head, std::uint64_t fileSize,
                                       std::uint32_t maxRecords);

}  // namespace files
