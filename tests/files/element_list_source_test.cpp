// Sources of element lists: text lines, quoted fields and dBASE tables read
// into records, and what damaged sources give instead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/dbase_table.h"
#include "files/element_list_source.h"
#include "platform/testing/clock.h"
#include "services/byte_fields.h"
#include "timetable_test_school.h"

namespace {

using files::ImportSource;
using Bytes = std::vector<std::uint8_t>;

using school::BytesOf;

// The width counts bytes, and a text longer than it is cut rather than refused.
std::string Pad(const std::string& text, std::size_t width) {
  std::string padded = text;
  padded.resize(width, ' ');
  return padded;
}

// A table of the fields with the records' texts (each already at its field
// width), every record preceded by the deletion mark given.
Bytes Table(const std::vector<files::DbfField>& fields, const std::vector<std::pair<char, std::string>>& records) {
  Bytes out;
  files::AppendDbfHeader(out, fields);
  for (const auto& [mark, text] : records) {
    out.push_back(static_cast<std::uint8_t>(mark));
    out.insert(out.end(), text.begin(), text.end());
  }
  // The number of records is handed over only here, once all rows are in; the header was written
  // from the fields alone.
  files::FinishDbfTable(out, 0, static_cast<std::uint32_t>(records.size()));
  return out;
}

// A row takes 57 bytes: the deletion mark and fields of 5, 35 and 16. The second row is marked as
// deleted, to show that the mark does not keep it from being read.
Bytes SubjectsTable() {
  return Table({{"ABREV", 'C', 5, 0}, {"NOMBRE", 'C', 35, 0}, {"CODIGO", 'C', 16, 0}},
               {{' ', Pad("MAT", 5) + Pad("Matemáticas", 35) + Pad("0001", 16)},
                {'*', Pad("LEN", 5) + Pad("Lengua", 35) + Pad("0002", 16)}});
}

// The mode decides which fields a line holds: 1 a name, 2 an abbreviation, 3 abbreviation, name
// and code, and 4 the same with the hours before the code. Text fields come out padded or cut to
// 5, 35 and 16 bytes.
TEST(ElementListSource, TextSources) {
  struct Case {
    const char* what;
    int mode;
    std::string text;
    std::vector<std::string> abbreviations, names, formats, codes;
  };
  const std::string longName(40, 'x');
  // The literal after 0x1A is split because the C of CON would otherwise be read as another digit
  // of the hex escape. The fixed line needs exactly 5 + 35 + 16 = 56 bytes before its line end.
  // The 7 hours become 2221000, whose digits add up to 7.
  const Case cases[] = {
      {"names of different lengths, cut at 35", 1, "Ana\r\n" + longName + "\r\nLuis", {}, {Pad("Ana", 35), std::string(35, 'x'), Pad("Luis", 35)}, {}, {}},
      {"a 0x1A ends the source", 2, "MAT\r\nLENGUAJE\x1A" "CON", {Pad("MAT", 5), "LENGU"}, {}, {}, {}},
      {"one quoted name", 1, "\"Ana Pérez\"\r\n", {}, {Pad("Ana Pérez", 35)}, {}, {}},
      {"a doubled quote inside quotes", 1, "\"El \"\"Gato\"\"\"\r\n", {}, {Pad("El \"Gato\"", 35)}, {}, {}},
      {"quoted fields with codes", 3, "\"MAT\",\"Matemáticas\",\"0001\"\r\n\"LEN\",\"Lengua\",\"0002\"\r\n",
       {Pad("MAT", 5), Pad("LEN", 5)}, {Pad("Matemáticas", 35), Pad("Lengua", 35)}, {}, {Pad("0001", 16), Pad("0002", 16)}},
      {"an unquoted number of hours", 4, "\"MAT\",\"Matemáticas\",7,\"0001\"\r\n", {Pad("MAT", 5)}, {Pad("Matemáticas", 35)},
       {"2221000"}, {Pad("0001", 16)}},
      {"fixed lines", 3, Pad("MAT", 5) + Pad("Matemáticas", 35) + Pad("0001", 16) + "\r\n",
       {Pad("MAT", 5)}, {Pad("Matemáticas", 35)}, {}, {Pad("0001", 16)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ImportSource s;
    ASSERT_EQ(files::ReadImportSource(BytesOf(c.text), false, c.mode, s), 0);
    // A list is filled only when the source reports that field, so an empty expected list also
    // checks that the matching flag is off.
    std::vector<std::string> abbreviations, names, formats, codes;
    for (const auto& r : s.records) {
      if (s.hasAbbreviation) abbreviations.push_back(r.abbreviation);
      if (s.hasName) names.push_back(r.name);
      if (s.hasFormat) formats.push_back(r.format);
      if (s.hasCode) codes.push_back(r.code);
    }
    EXPECT_EQ(abbreviations, c.abbreviations);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(formats, c.formats);
    EXPECT_EQ(codes, c.codes);
  }
}

TEST(ElementListSource, DamagedTextSources) {
  struct Case {
    const char* what;
    int mode;
    std::string text;
    int fault;
  };
  // Several cases begin with a good line, such as the 56 blank-padded bytes before the short LEN
  // line, so that the fault is met only after a record could have been read.
  const Case cases[] = {
      {"a control character", 1, std::string("Ana\x01\r\n"), 267},
      {"no line end", 1, "Ana", 267},
      {"a bare line feed", 1, "Ana\r\nLuis\nEva\r\n", 267},
      {"a line longer than the window", 1, "Ana\r\n" + std::string(3000, 'x') + "\r\n", 267},
      {"a fixed line of the wrong length", 3, "MAT Matemáticas 0001\r\n", 164},
      {"a later fixed line of the wrong length", 3, Pad("MAT", 56) + "\r\nLEN\r\n", 164},
      {"an unquoted field outside mode 4", 3, "\"MAT\",\"Mat\",\"1\"\r\n\"LEN\",Lengua,\"2\"\r\n", 164},
      {"a line without its fields", 3, "\"MAT\",\"Mat\",\"1\"\r\n\"LEN\",\"Lengua\"\r\n", 267},
      {"a quote never closed", 1, "\"Ana\"\r\n\"Luis\r\n", 164},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ImportSource s;
    EXPECT_EQ(files::ReadImportSource(BytesOf(c.text), false, c.mode, s), c.fault);
    // One bad line discards the whole source: records read before it are not handed back either.
    EXPECT_TRUE(s.records.empty());
  }
}

TEST(ElementListSource, DbaseTablesReadEveryRecordDeletedOrNot) {
  ImportSource s;
  ASSERT_EQ(files::ReadImportSource(SubjectsTable(), true, 3, s), 0);
  ASSERT_EQ(s.records.size(), 2u);
  EXPECT_EQ(s.records[1].abbreviation, Pad("LEN", 5));
  EXPECT_EQ(s.records[1].code, Pad("0002", 16));
  // The same source object is filled again, so the second read has to replace the earlier records.
  // Field 1 is only 5 bytes wide here and is padded to the 35 of a name.
  ASSERT_EQ(files::ReadImportSource(SubjectsTable(), true, 1, s), 0);
  EXPECT_EQ(s.records[0].name, Pad("MAT", 35)) << "mode 1 takes field 1 as the name";
  // The hours are a numeric field of width 2, right-aligned as " 7", and have to give the same
  // format as an unquoted 7 in a text line.
  const Bytes hours = Table({{"A", 'C', 5, 0}, {"N", 'C', 35, 0}, {"H", 'N', 2, 0}, {"C", 'C', 16, 0}},
                            {{' ', Pad("MAT", 5) + Pad("Mat", 35) + " 7" + Pad("1", 16)}});
  ASSERT_EQ(files::ReadImportSource(hours, true, 4, s), 0);
  EXPECT_EQ(s.records[0].format, "2221000");
  EXPECT_EQ(s.records[0].code, Pad("1", 16));
}

TEST(ElementListSource, DbaseHeadersThatLieAreRefused) {
  struct Case {
    const char* what;
    std::size_t offset;
    std::vector<std::uint8_t> bytes;
  };
  // The bytes overwrite the header in place, low byte first: version at 0, record count at 4,
  // header length at 8 and record length at 10. So 3 records are claimed where 2 exist, 0x8000 is
  // 32768 records, and a record length of 20 is less than the 57 bytes its fields need.
  const Case cases[] = {
      {"not version 3", 0, {4}},
      {"more records than the file holds", 4, {3, 0, 0, 0}},
      {"too many records", 4, {0x00, 0x80, 0, 0}},
      {"a header longer than the file", 8, {0xFF, 0x7F}},
      {"a header shorter than its fields", 8, {40, 0}},
      {"records shorter than their fields", 10, {20, 0}},
      {"records longer than the file", 10, {0xFF, 0x7F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes table = SubjectsTable();
    std::copy(c.bytes.begin(), c.bytes.end(), table.begin() + static_cast<std::ptrdiff_t>(c.offset));
    ImportSource s;
    EXPECT_EQ(files::ReadImportSource(table, true, 3, s), 164);
    EXPECT_TRUE(s.records.empty());
  }
  ImportSource s;
  Bytes short_table = SubjectsTable();
  // Leaves the first 32 header bytes and a single field descriptor, so the table ends inside its
  // own header.
  short_table.resize(64);
  EXPECT_EQ(files::ReadImportSource(short_table, true, 3, s), 164);
  // Mode 4 needs four fields and this table has three.
  EXPECT_EQ(files::ReadImportSource(SubjectsTable(), true, 4, s), 164) << "a missing field";
}

TEST(ElementListSource, HoursToFormat) {
  // The digits add up to the hours: up to 5 they are ones, up to 10 twos with a rest, and above
  // that four equal digits and a fifth with the remainder, as 16 = 3+3+3+3+4. Zero hours still
  // give one, and 50 and 60 both stop at five nines, 45 in all.
  const std::pair<int, const char*> cases[] = {{0, "1000000"}, {1, "1000000"}, {5, "1111100"}, {6, "2220000"},
                                               {7, "2221000"},  {10, "2222200"}, {12, "3333000"}, {13, "3333100"},
                                               {15, "3333300"}, {16, "3333400"}, {24, "4444800"}, {50, "9999900"},
                                               {60, "9999900"}};
  for (const auto& [hours, format] : cases) EXPECT_EQ(files::FormatFromHoursCount(hours), format) << hours;
}

TEST(ElementListSource, UniqueCodesStaySortedWithoutCase) {
  std::vector<std::uint8_t> codes;
  // Returns 1 when the code was inserted and 0 when it was already there. The text has to be
  // exactly 16 bytes, which Pad ensures, because the array is not initialized before the copy.
  const auto insert = [&](const std::string& code) {
    const std::string padded = Pad(code, 16);
    std::array<std::uint8_t, 16> text;
    std::copy(padded.begin(), padded.end(), text.begin());
    return files::InsertUniqueText16(codes, text);
  };
  EXPECT_EQ(insert("b2"), 1);
  EXPECT_EQ(insert("A1"), 1);
  EXPECT_EQ(insert("C3"), 1);
  EXPECT_EQ(insert("B2"), 0);
  EXPECT_EQ(insert("a1"), 0);
  // Plain byte order would put b2 after C3, since lower-case letters come after capitals. The
  // spelling inserted first stays, so B2 does not replace b2.
  EXPECT_EQ(std::string(codes.begin(), codes.end()), Pad("A1", 16) + Pad("b2", 16) + Pad("C3", 16));
}

}  // namespace
