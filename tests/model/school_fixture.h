#pragma once
// A small school built in memory for the model tests: a fresh model with the
// days and periods asked for, elements added by name, and block and unit
// lists written word by word.
#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace model_test {

// One UnitEntry: room, subject, teacher (with any flag bits) and groups.
struct EntryWords {
  int room = 0;
  int subject = 0;
  int teacher = 0;
  std::vector<int> groups;
};

// A unit: header word and entries; its relation record: word 0, the chain
// link and the relation words.
struct UnitSpec {
  UnitSpec(int h, std::vector<EntryWords> e, int word0 = 0, int l = -1, std::vector<int> r = {})
      : header(h), entries(std::move(e)), relationWord0(word0), link(l), relations(std::move(r)) {}
  int header;
  std::vector<EntryWords> entries;
  int relationWord0;
  int link;  // -1: the unit itself
  std::vector<int> relations;
};

// Fresh model: days, periods, first afternoon period (1-based); day tables built.
void NewSchool(int days, int periods, int firstAfternoon);
// Appends an element and returns its index; the order keeps insertion order.
int AddElement(int kind, const std::string& abbreviation, const std::string& name);
// Appends count elements abbreviated prefix plus first, first + 1, ..., all
// with the same name; returns the last index (0 when count is 0).
int AddNumbered(int kind, int count, const std::string& prefix, const std::string& name, int first = 0);

// A fresh school of five days and six periods with subjects MAT and the one
// named, groups 1A and 1B, room A1 and teachers ANA and LUI; their indices in
// that order.
std::array<int, 7> NewSmallSchool(const std::string& subjectAbbreviation, const std::string& subjectName);
// The same indices as the caller's aggregate of seven ints.
template <class School>
School NewSmallSchoolAs(const std::string& subjectAbbreviation, const std::string& subjectName) {
  return std::apply([](auto... index) { return School{index...}; }, NewSmallSchool(subjectAbbreviation, subjectName));
}
// Writes the unit list and the relation records, sets the count and rebuilds the index.
void SetUnits(const std::vector<UnitSpec>& units);
// Words of one list record: header, entries, 0xFFFF.
std::vector<int> RecordWords(int header, const std::vector<EntryWords>& entries);
// Writes raw words into a table slot from its start.
void WriteWords(int slot, const std::vector<int>& words);

}  // namespace model_test
