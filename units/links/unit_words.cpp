#include "units/links/unit_words.h"

#include <cstdint>

#include "model/lists/unit_editing.h"
#include "model/model.h"

namespace units {
namespace {

int UnitStreamOffset(const std::vector<std::int32_t>& offsets, int number) {
  return number >= 0 && static_cast<std::size_t>(number) < offsets.size() ? offsets[static_cast<std::size_t>(number)] : 0;
}

}  // namespace

UnitWords ReadUnitWords(int unit) {
  UnitWords out;
  if (!model::IsValidUnit(unit)) return out;
  model::ConstWords at = model::UnitEntryListAt(unit);
  out.header = model::WordAt(at, 0);
  for (model::ConstWords entry = at + model::kWordBytes; model::WordAt(entry, 0) != model::kEndWord;
       entry = model::NextEntry(entry)) {
    EntryWords e{model::WordAt(entry, 0), model::WordAt(entry, 1), model::WordAt(entry, 2), {}};
    for (model::ConstWords g = model::EntryGroups(entry); model::WordAt(g, 0) != model::kEndWord; g += model::kWordBytes) {
      e.groups.push_back(model::WordAt(g, 0));
    }
    out.entries.push_back(std::move(e));
  }
  return out;
}

std::vector<int> ListWordsOf(const UnitWords& unit) {
  std::vector<int> words{unit.header};
  for (const EntryWords& e : unit.entries) {
    words.insert(words.end(), {e.room, e.subject, e.teacher});
    words.insert(words.end(), e.groups.begin(), e.groups.end());
    words.push_back(model::kEndWord);
  }
  words.push_back(model::kEndWord);
  return words;
}

bool WriteUnitWords(int unit, const UnitWords& words) {
  if (!model::IsValidUnit(unit) || model::RebuildUnitIndex() == nullptr) return false;
  const std::vector<int> list = ListWordsOf(words);
  const model::ListOffsetTables& t = model::OffsetTables();
  const int start = UnitStreamOffset(t.unitEntries, unit);
  const int oldBytes = UnitStreamOffset(t.unitEntries, unit + 1) - start;
  const int newBytes = static_cast<int>(list.size()) * model::kWordBytes;
  if (model::ShiftUnitStream(model::kUnitTable, start + oldBytes, newBytes - oldBytes, unit) == 0) return false;
  std::uint8_t* at = model::TableData(model::kUnitTable) + start;
  for (std::size_t i = 0; i < list.size(); ++i) model::SetWordAt(at, static_cast<int>(i), list[i]);
  model::MarkUnitChanged(unit);
  return true;
}

int UnitRecordBytes(int unit) {
  const model::ListOffsetTables& t = model::OffsetTables();
  return UnitStreamOffset(t.unitEntries, unit + 1) - UnitStreamOffset(t.unitEntries, unit) +
         UnitStreamOffset(t.unitRelations, unit + 1) - UnitStreamOffset(t.unitRelations, unit);
}

}  // namespace units
