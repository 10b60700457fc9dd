#pragma once
// A dBASE table written by an output, read back through the program's own
// reader: the checked header, then every record cut into its fields (code
// page 1252, blanks kept).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/dbase_table.h"

namespace dbfreadback {

// A table read back: its checked header and its records cut into fields
// (code page 1252, blanks kept).
struct ReadTable {
  std::vector<std::uint8_t> bytes;
  files::DbfLayout layout;
  std::vector<std::vector<std::string>> records;

  const std::string& Field(std::size_t record, std::size_t field) const { return records.at(record).at(field); }
  // The field without its filling blanks.
  std::string Text(std::size_t record, std::size_t field) const {
    std::string text = Field(record, field);
    return text.erase(text.find_last_not_of(' ') + 1);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const files::DbfField& f : layout.fields) names.push_back(f.name);
    return names;
  }
};

inline ReadTable ReadBack(const std::filesystem::path& path) {
  ReadTable table;
  std::ifstream in(path, std::ios::binary);
  table.bytes.assign(std::istreambuf_iterator<char>(in), {});
  const auto layout = files::ReadDbfLayout(table.bytes, table.bytes.size(), 100000);
  EXPECT_TRUE(layout.has_value()) << "the program's reader takes the table";
  if (!layout) return table;
  table.layout = *layout;
  EXPECT_EQ(table.bytes.size(), layout->headerLength + std::size_t{layout->records} * layout->recordLength + 1)
      << "the count at offset 4 is every record between the header and the end";
  EXPECT_EQ(table.bytes.back(), files::kDbfFileEnd);
  EXPECT_EQ(table.bytes.at(layout->headerLength - 1), files::kDbfHeaderEnd);
  for (std::uint32_t r = 0; r < layout->records; ++r) {
    std::size_t at = layout->headerLength + r * layout->recordLength;
    EXPECT_EQ(table.bytes.at(at), ' ') << "record " << r << " is not deleted";
    ++at;
    std::vector<std::string>& fields = table.records.emplace_back();
    for (const files::DbfField& f : layout->fields) {
      fields.emplace_back(table.bytes.begin() + static_cast<std::ptrdiff_t>(at),
                          table.bytes.begin() + static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(f.length)));
      at += static_cast<std::size_t>(f.length);
    }
  }
  return table;
}

}  // namespace dbfreadback
