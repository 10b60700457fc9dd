// The general export of the placed timetable (dialog kind 4): one record
// per class of each unit given, with the group occupancy counted in a first
// pass for the hour data, and the records left out for blank codes or as
// equal to one already written.
#include <algorithm>
#include <set>
#include <vector>

#include "data/general_export.h"
#include "files/dbase_table.h"
#include "model/lists/unit_class_records.h"
#include "model/model.h"

namespace data {
namespace {

bool BlankCode(int kind, int element) {
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return true;
  const std::uint8_t* code = model::Code(model::ElementRecordAt(kind, element));
  return std::all_of(code, code + model::kCodeLength, [](std::uint8_t c) { return c == ' '; });
}

bool HasBlankRequiredCode(const ExportLayout& layout, const RecordTuple& t) {
  for (int k = 0; k < 4; ++k) {
    if ((layout.codeFlags & (1 << k)) != 0 && (layout.codeFlags & (1 << (4 + k))) != 0 &&
        BlankCode(k, t[static_cast<std::size_t>(k)])) {
      return true;
    }
  }
  return false;
}

// The datum kinds some field uses (the record number of kind 4 aside).
std::array<bool, 5> UsedKinds(const ExportLayout& layout) {
  std::array<bool, 5> used{};
  for (const ExportFieldSpec& f : layout.fields) {
    if (SpecCode(f) == kNoDatum || (SpecDatumKind(f) == kHoursDatum && SpecCode(f) == kHoursRecordNumberCode)) continue;
    if (SpecDatumKind(f) <= kHoursDatum) used[SpecDatumKind(f)] = true;
  }
  return used;
}

}  // namespace

int CountChainUnitsWithClass(int unit, const RecordTuple& tuple, bool severalTeachersRoom) {
  int count = 0;
  int member = unit;
  for (int steps = 0; steps <= model::UnitCount() && member > 0; ++steps) {
    const std::vector<model::ClassEntry> entries = model::UnitClassEntries(member);
    const std::vector<int> rooms = model::CarriedRooms(entries, severalTeachersRoom);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const model::ClassEntry& e = entries[i];
      if (e.subject != tuple[model::kSubjects] || e.teacher != tuple[model::kTeachers] || rooms[i] != tuple[model::kRooms]) {
        continue;
      }
      const std::vector<int>& groups = !e.groups.empty() || i + 1 >= entries.size() ? e.groups : entries[i + 1].groups;
      if (std::find(groups.begin(), groups.end(), tuple[model::kGroups]) != groups.end()) {
        ++count;
        break;
      }
    }
    member = model::NextUnitInChain(member);
    if (member == unit) break;
  }
  return count;
}

namespace {

// The record's tuple, restricted to the datum kinds the fields use, goes into
// the set of those written; false when an equal one is there already.
bool InsertUniqueTuple(std::set<RecordTuple>& written, const std::array<bool, 5>& used, const RecordTuple& t) {
  RecordTuple key{};
  for (std::size_t k = 0; k < key.size(); ++k) key[k] = used[k] ? t[k] : 0;
  return written.insert(key).second;
}

}  // namespace

void WriteTimetableExport(std::vector<std::uint8_t>& out, const ExportLayout& layout, const std::vector<int>& units) {
  const model::GroupDayMasks occupancy = model::BuildGroupDayMasks(units);
  const std::array<bool, 5> used = UsedKinds(layout);
  const std::size_t start = out.size();
  if (layout.type == kExportDbf) WriteExportDbfHeader(out, layout);
  std::set<std::string> texts;
  std::set<RecordTuple> tuples;
  int index = 0;
  for (int unit : units) {
    for (const RecordTuple& t : model::UnitClassRecords(unit, layout.unplacedUnits, layout.severalTeachersRoom)) {
      if (HasBlankRequiredCode(layout, t)) continue;
      RecordContext record{t, unit, 0, &occupancy};
      if (layout.equalRecords == kEqualNever && !texts.insert(WriteExportRecord(layout, record, kExportSdf)).second) {
        continue;
      }
      if (layout.equalRecords == kEqualNo && !InsertUniqueTuple(tuples, used, t)) continue;
      record.recordIndex = index++;
      const std::string text = WriteExportRecord(layout, record, layout.type);
      out.insert(out.end(), text.begin(), text.end());
    }
  }
  if (layout.type == kExportDbf) files::FinishDbfTable(out, start, static_cast<std::uint32_t>(index));
}

}  // namespace data
