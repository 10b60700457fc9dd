// The general export of the placed timetable (dialog kind 4): one record
// per class of each unit given, with the group occupancy counted in a first
// pass for the hour data, and the records left out for blank codes or as
// equal to one already written.
#include <algorithm>
#include <set>
#include <vector>

#include "data/general_export.h"
#include "files/dbase_table.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"

namespace data {
namespace {

struct ClassEntry {
  int room = 0;
  int subject = 0;
  int teacher = 0;
  std::vector<int> groups;  // the entry's own groups
};

std::vector<ClassEntry> EntriesOf(int unit) {
  std::vector<ClassEntry> entries;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
    ClassEntry c{e.room, e.subject, e.teacher, {}};
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) { c.groups.push_back(g); });
    entries.push_back(std::move(c));
  });
  return entries;
}

// The room of each entry with the carried room of the entries before it.
std::vector<int> CarriedRooms(const std::vector<ClassEntry>& entries, bool severalTeachersRoom) {
  std::vector<int> rooms;
  int carried = 0;
  for (const ClassEntry& e : entries) {
    rooms.push_back(e.room != 0 ? e.room : carried);
    if (severalTeachersRoom && e.room != 0) carried = e.room;
    if (!e.groups.empty()) carried = 0;
  }
  return rooms;
}

bool IsGroup(int g) { return g >= 0 && g < model::ElementCountOfKind(model::kGroups); }

// The printable groups of the entry, or of the first entry after it that has some.
std::vector<int> GroupsFrom(const std::vector<ClassEntry>& entries, std::size_t from) {
  for (std::size_t i = from; i < entries.size(); ++i) {
    std::vector<int> groups;
    for (int g : entries[i].groups) {
      if (IsGroup(g) && model::IsElementPrintable(model::kGroups, g)) groups.push_back(g);
    }
    if (!groups.empty()) return groups;
  }
  return {};
}

// The records of one unit (none for an invalid unit, or an unplaced one
// without "Unidades a 0-0").
std::vector<RecordTuple> UnitRecords(const ExportLayout& layout, int unit) {
  if (model::IsUnitInvalid(unit)) return {};
  const int placement = model::GetUnitPlacementWord(unit);
  const bool placed = model::IsPlacedHeader(placement);
  if (!placed && !layout.unplacedUnits) return {};
  const int cell = placed ? (model::DayOfPlacement(placement) + 1) * 256 + model::PeriodOfPlacement(placement) + 1 : 0;
  const std::vector<ClassEntry> entries = EntriesOf(unit);
  const std::vector<int> rooms = CarriedRooms(entries, layout.severalTeachersRoom);
  std::vector<RecordTuple> records;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ClassEntry& e = entries[i];
    if (!model::IsElementPrintable(model::kSubjects, e.subject) || !model::IsElementPrintable(model::kTeachers, e.teacher)) {
      continue;
    }
    const int room = model::IsElementPrintable(model::kRooms, rooms[i]) ? rooms[i] : 0;
    std::vector<int> groups = GroupsFrom(entries, i);
    if (groups.empty()) groups.push_back(kNoGroup);
    for (int g : groups) records.push_back({e.subject, g, room, e.teacher, cell});
  }
  return records;
}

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
    const std::vector<ClassEntry> entries = EntriesOf(member);
    const std::vector<int> rooms = CarriedRooms(entries, severalTeachersRoom);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const ClassEntry& e = entries[i];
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

void WriteTimetableExport(std::vector<std::uint8_t>& out, const ExportLayout& layout, const std::vector<int>& units) {
  std::vector<std::array<std::uint64_t, 8>> occupancy(static_cast<std::size_t>(model::ElementCountOfKind(model::kGroups)));
  const std::array<bool, 5> used = UsedKinds(layout);
  const std::size_t start = out.size();
  if (layout.type == kExportDbf) {
    std::vector<files::DbfField> fields;
    for (const ExportFieldSpec& f : layout.fields) fields.push_back({SpecName(f), SpecType(f), SpecLength(f), SpecDecimals(f)});
    files::AppendDbfHeader(out, fields);
  }
  for (int unit : units) {
    for (const RecordTuple& t : UnitRecords(layout, unit)) {
      const int cell = t[kCellSlot];
      if (cell == 0 || !IsGroup(t[model::kGroups])) continue;
      const int day = (cell >> 8) - 1;
      const std::uint64_t bit = std::uint64_t{1} << ((cell & 0xFF) - 1);
      auto& rows = occupancy[static_cast<std::size_t>(t[model::kGroups])];
      rows[static_cast<std::size_t>(day)] |= bit;
      rows[7] |= bit;
    }
  }
  std::set<std::string> texts;
  std::set<RecordTuple> tuples;
  int index = 0;
  for (int unit : units) {
    for (const RecordTuple& t : UnitRecords(layout, unit)) {
      if (HasBlankRequiredCode(layout, t)) continue;
      RecordContext record{t, unit, 0, &occupancy};
      if (layout.equalRecords == kEqualNever && !texts.insert(ComposeExportRecord(layout, record, kExportSdf)).second) {
        continue;
      }
      if (layout.equalRecords == kEqualNo) {
        RecordTuple key{};
        for (std::size_t k = 0; k < key.size(); ++k) key[k] = used[k] ? t[k] : 0;
        if (!tuples.insert(key).second) continue;
      }
      record.recordIndex = index++;
      const std::string text = ComposeExportRecord(layout, record, layout.type);
      out.insert(out.end(), text.begin(), text.end());
    }
  }
  if (layout.type == kExportDbf) files::FinishDbfTable(out, start, static_cast<std::uint32_t>(index));
}

}  // namespace data
