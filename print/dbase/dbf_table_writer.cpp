/*
 * Builds a dBASE table behind whatever the buffer already holds. Construction appends the header,
 * each record adds its marker and all its fields, and Finish must come last because it passes on
 * the final record count. The OEM switch is shared by all writers and read for each field, so it
 * has to be set before the first record.
 */
#include "print/dbase/dbf_table_writer.h"

#include <algorithm>

#include "files/dbase_table.h"
#include "services/message_boxes.h"

namespace print {
namespace {

constexpr int kStrDbfNameSlots = 579;  // 26 names of 9 characters, blank-padded
constexpr std::size_t kDbfSlotLength = 9;

}  // namespace

bool& DbfOemText() {
  static bool oem = false;
  return oem;
}

// Slot 1 starts at byte 9. A slot past the end gives an empty name, and so does an all-blank one,
// because npos + 1 wraps to 0 and erases everything.
std::string DbfNameSlot(int slot) {
  const std::string slots = services::LoadResString(kStrDbfNameSlots);
  const std::size_t at = static_cast<std::size_t>(slot) * kDbfSlotLength;
  if (at >= slots.size()) return {};
  std::string name = slots.substr(at, kDbfSlotLength);
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

std::vector<std::string> NumberedDbfNames(const std::string& first, const std::string& stem, int count) {
  std::vector<std::string> names{first};
  for (int n = 1; n <= count; ++n) names.push_back(stem + std::to_string(n));
  return names;
}

DbfTableWriter::DbfTableWriter(std::vector<std::uint8_t>& out, const std::vector<std::string>& names, int width)
    : DbfTableWriter(out, names, std::vector<int>(names.size(), width)) {}

// start_ takes the buffer's size before the header goes in, so it marks where this table begins.
DbfTableWriter::DbfTableWriter(std::vector<std::uint8_t>& out, const std::vector<std::string>& names, const std::vector<int>& widths)
    : out_(out), start_(out.size()), widths_(widths) {
  std::vector<files::DbfField> fields;
  for (std::size_t f = 0; f < names.size() && f < widths.size(); ++f) fields.push_back({names[f], 'C', widths[f], 0});
  widths_.resize(fields.size());
  files::AppendDbfHeader(out_, fields);
}

void DbfTableWriter::WriteRecord(const std::vector<std::string>& texts) {
  out_.push_back(files::kDbfLiveRecord);
  // Running over the widths and not the texts gives every record the same fields; surplus texts
  // are dropped.
  for (std::size_t f = 0; f < widths_.size(); ++f) {
    files::AppendDbfField(out_, f < texts.size() ? texts[f] : std::string(), widths_[f], DbfOemText());
  }
  ++records_;
}

int DbfTableWriter::WriteRow(const std::string& label, const DbfRowCells& cells) {
  // Starting at 1 keeps the label's record when all cells are empty; cells of 1, 3 and 0 lines
  // give 3 records.
  std::size_t lines = 1;
  for (const auto& cell : cells) lines = std::max(lines, cell.size());
  for (std::size_t r = 0; r < lines; ++r) {
    std::vector<std::string> texts{r == 0 ? label : std::string()};
    for (const auto& cell : cells) texts.push_back(r < cell.size() ? cell[r] : std::string());
    WriteRecord(texts);
  }
  return static_cast<int>(lines);
}

void DbfTableWriter::Finish() { files::FinishDbfTable(out_, start_, records_); }

}  // namespace print
