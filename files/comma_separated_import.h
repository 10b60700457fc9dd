#pragma once
// The comma-separated text files of classes (data kind 94), blocks (110)
// and units (126) read into an import table: every number range-tested as
// it is read, the syntax checked, nothing taken into the data yet.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace files {

// The import table. Classes: (teacher, subject) pairs in file order.
// Blocks and units: one record per line, each entry as room, subject,
// teacher, its groups and 0xFFFF, the record ending with one more 0xFFFF.
// The numbers stay as written (the dialog reads them through its options).
struct ImportTable {
  int kind = 0;
  std::vector<std::array<int, 2>> pairs;
  std::vector<std::vector<int>> records;
};

constexpr int kMostImportRecordWords = 4000;
// The largest text of the kind read: of blocks or units, 32,000 lines (the
// most blocks or units) of that many numbers; of classes, a line for each
// of the 510 teachers of as many numbers; each number at most 8 characters
// with its separators.
std::uint64_t LargestCommaSeparatedText(int kind);

// Shows a range message (UTF-8) and answers 1 when the user wants no more.
using RangeMessage = std::function<int(const std::string& text)>;

// Range messages for the numbers of one text, until the user silences them.
class RangeReporter {
 public:
  explicit RangeReporter(RangeMessage show) : show_(std::move(show)) {}
  // 0 when the value lies from 0 to the kind's count - 1; otherwise shows
  // "<kind> fuera de rango en línea <line>" (while not silenced) and gives
  // the user's choice (1 = no more range messages).
  int ReportOutOfRange(int kind, int value, int line);

 private:
  RangeMessage show_;
  bool silenced_ = false;
};

// One number field of a block or unit line.
struct NumberField {
  int value = 0;
  bool hasDigits = false;
  bool endsLine = false;  // ended by CR rather than a comma
  std::size_t next = 0;   // the position after its comma or CR
};
// Reads the field at the position; nothing after "Error de datos . Línea: n"
// for a character other than a digit, blank or LF, or a field that reaches
// the end of the text.
std::optional<NumberField> ScanNumberField(std::span<const std::uint8_t> text, std::size_t position, int line);
// 1 after "Error de datos" when the position lies at or beyond the end of
// the text, else 0.
int CheckFieldEnd(std::size_t position, std::size_t length, int line);

// Reads the whole text of the kind; nothing after the message that stopped
// it ("Error de datos", "Bloque demasiado largo") or when no line imports.
std::optional<ImportTable> ReadCommaSeparatedText(std::span<const std::uint8_t> text, int kind, const RangeMessage& show);

}  // namespace files
