#pragma once
// A dBASE table of the timetable outputs as it is appended to the file's
// bytes: character fields of one width, the records of grid rows whose cells
// spread their lines over successive records, blank separator records, and
// the record count set when the table ends.
#include <cstdint>
#include <string>
#include <vector>

namespace print {

// "¿Escribir caracteres OEM?" answered Yes for the running output: the texts
// of the records go in code page 850.
bool& DbfOemText();

// The field name of slot n of the names table (0 "DIA", 1 "HORA", ...).
std::string DbfNameSlot(int slot);
// The first name, then stem1 ... stemN.
std::vector<std::string> NumberedDbfNames(const std::string& first, const std::string& stem, int count);

// The lines of each column's cell in a grid row (code page 1252).
using DbfRowCells = std::vector<std::vector<std::string>>;

class DbfTableWriter {
 public:
  // Appends the header: a character field of `width` for each name.
  DbfTableWriter(std::vector<std::uint8_t>& out, const std::vector<std::string>& names, int width);
  // The same with a width of its own for each field.
  DbfTableWriter(std::vector<std::uint8_t>& out, const std::vector<std::string>& names, const std::vector<int>& widths);
  // A record of the texts, field by field; fields without a text are empty.
  void WriteRecord(const std::vector<std::string>& texts);
  void WriteBlankRecord() { WriteRecord({}); }
  // A grid row: its first record holds the label and the first line of every
  // cell, record r the line r of each cell (an empty field where a cell has
  // fewer lines); as many records as the fullest cell has lines, at least
  // one. Returns the records written.
  int WriteRow(const std::string& label, const DbfRowCells& cells);
  // The end of the table and its record count.
  void Finish();
  std::uint32_t Records() const { return records_; }

 private:
  std::vector<std::uint8_t>& out_;
  std::size_t start_;
  std::vector<int> widths_;
  std::uint32_t records_ = 0;
};

}  // namespace print
