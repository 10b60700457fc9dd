/*
 * Builds the model's global tables directly in memory, so a test can start from a small known
 * school. A fresh model comes first, then elements appended kind by kind, and last the units,
 * whose entries name those elements by index. Lists are put together as plain integers and then
 * written to the table slot as 16-bit words. Calling the reset again empties what an earlier test
 * left.
 */
#include "tests/model/school_fixture.h"

#include <cstring>

#include "model/model.h"
#include "platform/testing/message_boxes.h"
#include "services/byte_fields.h"

namespace model_test {

void NewSchool(int days, int periods, int firstAfternoon) {
  // Outlives the call, so the first school in the process resets with 1 and later ones with 0.
  static bool allocated = false;
  // Every school starts from a clean condition block, whatever an earlier test set.
  std::memset(model::Parameters(), 0, model::kParameterBlockSize);
  model::ClearNonSimultaneousSets();
  model::SetParameterWord(model::kDaysOffset, days);
  model::SetParameterWord(model::kPeriodsOffset, periods);
  model::SetParameterWord(model::kFirstAfternoonOffset, firstAfternoon);
  model::ResetDataModel(allocated ? 0 : 1);
  allocated = true;
  model::RebuildUnitIndex();
  model::BuildBlockOffsets();
  model::BuildDayTables();
  platform::driver::ClearShownMessageBoxes();
}

int AddElement(int kind, const std::string& abbreviation, const std::string& name) {
  const int index = model::ElementCount(kind);
  // The record address is computed after the growth, so it points into the grown table.
  model::GrowTable(kind, model::RecordSize(kind), 1);
  std::uint8_t* r = model::TableData(kind) + index * model::RecordSize(kind);
  std::memset(r, 0, model::RecordSize(kind));
  // The code area is padded with blanks and the rest stays zero, so a name ends at a zero byte.
  // Callers keep both strings within their fields.
  std::memset(r, ' ', model::kCodeOffset + model::kCodeLength);
  std::memcpy(r, abbreviation.data(), abbreviation.size());
  std::memcpy(r + model::kNameOffset, name.data(), name.size());
  r[model::kLevelByteOffset] = model::kNoLevel;
  if (kind == model::kTeachers) {
    std::memcpy(r + model::kTeacherConditionsOffset, model::kDefaultTeacherConditions, 111);
  }
  if (kind == model::kGroups) r[165] = 255;
  model::SetElementCount(kind, index + 1);
  model::SetOrderSlotAt(kind, index, index);
  return index;
}

int AddNumbered(int kind, int count, const std::string& prefix, const std::string& name, int first) {
  int last = 0;
  for (int i = first; i < first + count; ++i) last = AddElement(kind, prefix + std::to_string(i), name);
  return last;
}

std::array<int, 7> NewSmallSchool(const std::string& subjectAbbreviation, const std::string& subjectName) {
  NewSchool(5, 6, 7);
  std::array<int, 7> s{};
  s[0] = AddElement(model::kSubjects, "MAT", "Matemáticas");
  s[1] = AddElement(model::kSubjects, subjectAbbreviation, subjectName);
  s[2] = AddElement(model::kGroups, "1A", "Primero A");
  s[3] = AddElement(model::kGroups, "1B", "Primero B");
  s[4] = AddElement(model::kRooms, "A1", "Aula 1");
  s[5] = AddElement(model::kTeachers, "ANA", "Ana");
  s[6] = AddElement(model::kTeachers, "LUI", "Luis");
  return s;
}

// Header 0xFE with one entry of room 0, subject 1, teacher 0 and group 2 gives 0xFE, 0, 1, 0, 2,
// 0xFFFF, 0xFFFF: one mark closes the entry, the second the record.
std::vector<int> RecordWords(int header, const std::vector<EntryWords>& entries) {
  std::vector<int> words = {header};
  for (const EntryWords& e : entries) {
    words.push_back(e.room);
    words.push_back(e.subject);
    words.push_back(e.teacher);
    for (int g : e.groups) words.push_back(g);
    words.push_back(0xFFFF);
  }
  words.push_back(0xFFFF);
  return words;
}

void WriteWords(int slot, const std::vector<int>& words) {
  std::uint8_t* at = model::GrowTable(slot, static_cast<int>(2 * words.size()), 0);
  for (int w : words) {
    services::WriteU16(at, w);
    at += 2;
  }
}

void SetUnits(const std::vector<UnitSpec>& units) {
  std::vector<int> list;
  std::vector<int> relations;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const UnitSpec& u = units[i];
    const std::vector<int> record = RecordWords(u.header, u.entries);
    list.insert(list.end(), record.begin(), record.end());
    // The low byte is the number of relation words that follow the link, and only the high byte
    // comes from the caller. With word 0 0x0400 and two relations it is 0x0402.
    relations.push_back((u.relationWord0 & 0xFF00) | static_cast<int>(u.relations.size()));
    // Units count from 1, so the first unit without a link gets 1.
    relations.push_back(u.link < 0 ? static_cast<int>(i + 1) : u.link);
    relations.insert(relations.end(), u.relations.begin(), u.relations.end());
  }
  list.push_back(0xFFFF);
  WriteWords(model::kUnitTable, list);
  WriteWords(model::kUnitRelationTable, relations.empty() ? std::vector<int>{0xFFFF} : relations);
  model::SetElementCount(model::kCountUnits, static_cast<int>(units.size()));
  model::RebuildUnitIndex();
}

}  // namespace model_test
