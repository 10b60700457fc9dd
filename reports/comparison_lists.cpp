// The comparison report over the lists of the file: blocks and their second
// records, the teacher class lists, the units and their relation records,
// and the distribution of subjects among departments with its notes.
#include <string>
#include <vector>

#include "files/other_timetable.h"
#include "model/model.h"
#include "reports/comparison_report.h"
#include "reports/listed_records.h"
#include "services/byte_fields.h"

namespace reports {
namespace {

constexpr int kStrBlock = 7383;           // "Bloque nº: "
constexpr int kStrBlockSecond = 7384;     // "inc_blo nº: "
constexpr int kStrClassList = 7385;       // "clapro nº: "
constexpr int kStrUnit = 7386;            // "unidad nº: "
constexpr int kStrUnitRelations = 7387;   // "inc_uni nº: "
constexpr int kStrDistribution = 7388;    // "Reparto de asignaturas por departamentos"
constexpr int kStrOtherAssignments = 7389;  // "Diferentes asignaciones en\n"

constexpr int kPlacementBits = 0x7FF;
// Of a relation record's first word the summary compares the count byte
// and bits 9 and 11-15.
constexpr int kRelationWordBits = 0xFAFF;

// Records of `fixedWords` words, the first included, and as many more as
// the low byte of the first word counts (the measure has walked them).
std::vector<ComparedBytes> CountedRecords(ComparedBytes section, int fixedWords) {
  std::vector<ComparedBytes> records;
  for (std::size_t pos = 0; pos + 2 <= section.size();) {
    const std::size_t length = std::min<std::size_t>(2u * (section[pos] + static_cast<std::size_t>(fixedWords)),
                                                     section.size() - pos);
    records.push_back(section.subspan(pos, length));
    pos += length;
  }
  return records;
}

std::vector<ComparedBytes> ClassLists(ComparedBytes section) {
  std::vector<ComparedBytes> lists;
  for (std::size_t pos = 0; lists.size() < model::kTeacherClassListCount && pos < section.size();) {
    const std::size_t length = files::PairListLength(section.subspan(pos));
    if (length == 0) break;
    lists.push_back(section.subspan(pos, length));
    pos += length;
  }
  return lists;
}

// Records compared one by one up to the shorter list: a numbered line for
// each that differs.
template <typename Record, typename Differ>
void CompareRecords(ComparisonReport& r, const std::vector<Record>& other, const std::vector<Record>& own, int lineId,
                    int firstNumber, Differ differ) {
  const std::size_t count = std::min(other.size(), own.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (differ(other[i], own[i])) r.NumberedLine(lineId, static_cast<std::int64_t>(i) + firstNumber);
  }
}

int HeadOf(const ListedRecord& unit, bool ignorePlacement) {
  return ignorePlacement ? unit.head & ~kPlacementBits : unit.head;
}

// The other room is the open timetable's or one of its equivalent rooms.
bool EquivalentRoom(int otherRoom, int ownRoom) {
  if (otherRoom == ownRoom) return true;
  int room = ownRoom;
  for (int step = 0; step < model::ElementCountOfKind(model::kRooms); ++step) {
    room = model::NextEquivalentRoom(room);
    if (room == 0) return false;
    if (room == otherRoom) return true;
  }
  return false;
}

bool EntriesDifferInSummary(const ListedEntry& other, const ListedEntry& own) {
  return !EquivalentRoom(ListedRoom(other), ListedRoom(own)) || ListedWord(other, 1) != ListedWord(own, 1) ||
         ListedWord(other, 2) != ListedWord(own, 2) || BytesDiffer(other.ownGroups, own.ownGroups);
}

bool UnitsDiffer(const ComparisonReport& r, const ListedRecord& other, const ListedRecord& own) {
  if (other.words.size() != own.words.size() || HeadOf(other, r.ignorePlacement) != HeadOf(own, r.ignorePlacement)) {
    return true;
  }
  if (r.detail) return BytesDiffer(other.words.subspan(2), own.words.subspan(2));
  if (other.entries.size() != own.entries.size()) return true;
  for (std::size_t e = 0; e < own.entries.size(); ++e) {
    if (EntriesDifferInSummary(other.entries[e], own.entries[e])) return true;
  }
  return false;
}

bool RelationsDiffer(const ComparisonReport& r, ComparedBytes other, ComparedBytes own) {
  if (r.detail || other.size() != own.size()) return BytesDiffer(other, own);
  const int first = services::ReadU16(other.data()) ^ services::ReadU16(own.data());
  return (first & kRelationWordBits) != 0 || BytesDiffer(other.subspan(2), own.subspan(2));
}

void CompareDistribution(ComparisonReport& r, const ComparedTimetable& other, const ComparedTimetable& own) {
  const ComparedBytes a = other.Section(model::kDistributionPairTable);
  const ComparedBytes b = own.Section(model::kDistributionPairTable);
  const std::string name = ReportText(kStrDistribution) + "\n";
  if (a.size() != b.size()) {
    r.Add(ReportText(kStrComparisonDifferentCount) + name);
  } else if (BytesDiffer(a, b)) {
    r.Add(ReportText(kStrOtherAssignments) + name);
  }
  if (other.Section(model::kDistributionNoteTable).size() != own.Section(model::kDistributionNoteTable).size()) {
    r.Add(ReportText(kStrComparisonOtherNotes) + name);
  }
}

}  // namespace

void CompareListSections(ComparisonReport& report, const ComparedTimetable& other, const ComparedTimetable& own) {
  const std::vector<ListedRecord> otherBlocks = ListRecords(other.Section(model::kBlockTable));
  const std::vector<ListedRecord> ownBlocks = ListRecords(own.Section(model::kBlockTable));
  CompareRecords(report, otherBlocks, ownBlocks, kStrBlock, 1,
                 [](const ListedRecord& a, const ListedRecord& b) { return BytesDiffer(a.words, b.words); });

  CompareRecords(report, CountedRecords(other.Section(model::kBlockSecondTable), model::kSecondRecordFixedWords),
                 CountedRecords(own.Section(model::kBlockSecondTable), model::kSecondRecordFixedWords), kStrBlockSecond,
                 1, BytesDiffer);

  CompareRecords(report, ClassLists(other.Section(model::kTeacherClassListTable)),
                 ClassLists(own.Section(model::kTeacherClassListTable)), kStrClassList, 0, BytesDiffer);

  CompareRecords(report, ListRecords(other.Section(model::kUnitTable)), ListRecords(own.Section(model::kUnitTable)),
                 kStrUnit, 1, [&report](const ListedRecord& a, const ListedRecord& b) { return UnitsDiffer(report, a, b); });

  CompareRecords(report, CountedRecords(other.Section(model::kUnitRelationTable), model::kUnitRelationFixedWords),
                 CountedRecords(own.Section(model::kUnitRelationTable), model::kUnitRelationFixedWords),
                 kStrUnitRelations, 1,
                 [&report](ComparedBytes a, ComparedBytes b) { return RelationsDiffer(report, a, b); });

  CompareDistribution(report, other, own);
}

}  // namespace reports
