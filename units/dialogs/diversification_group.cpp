#include "units/dialogs/diversification_group.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "files/session_map_layout.h"
#include "model/model.h"
#include "model/records/element_append.h"
#include "units/links/diversification_sets.h"
#include "services/byte_fields.h"
#include "units/dialogs/separated_groups.h"

namespace units {
namespace {

constexpr std::uint8_t kLinesEnd = 255;
constexpr std::size_t kLineHead = 2;  // flags and hours
constexpr std::size_t kTripleBytes = 3;
// The multiple group's record.
constexpr int kNewGroupDifficultByte = 147;
constexpr std::uint8_t kNewGroupDifficult = '0';
constexpr int kNewGroupCellsByte = 151;
constexpr int kMostNewGroupUnits = 252;
constexpr int kMostGroupParts = 255;
// Room left in the group rows for the group and its parts.
constexpr int kGroupRowsMargin = 3;
// The group abbreviations written into the name: from its first byte,
// 5 characters and a '-' before the next; a diversification group while
// the next free byte is below 34, a base group while it is at most 34.
constexpr int kLastDiversificationStart = 33;
constexpr int kLastBaseStart = 34;
constexpr int kNameColumn = model::kAbbreviationLength + 1;

bool Attends(const GroupUnitLists& lists, int group, int unit) {
  if (group < 0 || group >= static_cast<int>(lists.size())) return false;
  const std::vector<int>& units = lists[static_cast<std::size_t>(group)];
  return std::binary_search(units.begin(), units.end(), unit);
}

const std::vector<int>& UnitsOf(const GroupUnitLists& lists, int group) {
  static const std::vector<int> none;
  return group >= 0 && group < static_cast<int>(lists.size()) ? lists[static_cast<std::size_t>(group)] : none;
}

// The offset after the line that starts at the offset.
std::size_t LineEnd(const std::vector<std::uint8_t>& lines, std::size_t at) {
  at += kLineHead;
  while (at < lines.size() && lines[at] != kLinesEnd) at += kTripleBytes;
  return at + 1;
}

// The abbreviations in the name, while each start allows.
class NameWriter {
 public:
  explicit NameWriter(model::Record record) : record_(record) {}
  void Add(int group, int lastStart) {
    if (next_ > lastStart) return;
    if (next_ > model::kNameOffset) record_[next_ - 1] = '-';
    std::memcpy(record_ + next_, model::Abbreviation(model::GroupRecord(group)), model::kAbbreviationLength);
    next_ += kNameColumn;
  }

 private:
  model::Record record_;
  int next_ = model::kNameOffset;
};

// The new group at the end of the groups, multiple with the parts, with its
// extra record and its row of the cell table; -1 with nothing changed.
int AppendMultipleGroup(int parts) {
  const int group = model::AppendElementRecord(model::kGroups);
  if (group < 0) return -1;
  model::ResetCopiedElementLinks(model::kGroups, model::GroupRecord(group), group);
  if (model::SetMultipleGroup(group, parts) == 0) {
    model::RemoveLastElementRecord(model::kGroups);
    return -1;
  }
  if (files::InsertSessionMapGroupRows(group, 1) == 0) {
    model::SetMultipleGroup(group, 0);
    model::RemoveLastElementRecord(model::kGroups);
    return -1;
  }
  return group;
}

void FillGroupRecord(int group, const DiversificationLine& line) {
  const model::Record r = model::GroupRecord(group);
  const std::string abbreviation = "M" + std::to_string(model::GroupExtraRecordNumber(r));
  std::memcpy(r + model::kAbbreviationOffset, abbreviation.data(), std::min<std::size_t>(abbreviation.size(), model::kAbbreviationLength));
  NameWriter name(r);
  for (const DiversificationTriple& t : line.triples) name.Add(t.group, kLastDiversificationStart);
  for (const DiversificationTriple& t : line.triples) name.Add(t.base, kLastBaseStart);
  model::SetLevel(r, model::kFictitiousLevel);
  r[kNewGroupDifficultByte] = kNewGroupDifficult;
  services::WriteU16(r + model::kCourseLinkOffset, 0xFFFF);
  std::memcpy(model::AvailabilityGrid(r), model::AvailabilityGrid(model::GroupRecord(line.triples.front().group)),
              model::kAvailabilityGridSize);
  model::BlockInvalidCells(model::kGroups, group);
}

// The units that take the new group: those of a diversification group
// without its base group, then those of a base group without any of the
// line's diversification groups; each once.
std::vector<int> UnitsTakingGroup(const DiversificationLine& line, const GroupUnitLists& lists) {
  std::vector<std::uint8_t> marked(static_cast<std::size_t>(model::UnitCount() + 1), 0);
  std::vector<int> units;
  const auto take = [&](int unit) {
    if (unit < 0 || unit >= static_cast<int>(marked.size()) || marked[static_cast<std::size_t>(unit)] != 0) return;
    marked[static_cast<std::size_t>(unit)] = 1;
    units.push_back(unit);
  };
  for (const DiversificationTriple& t : line.triples) {
    for (const int u : UnitsOf(lists, t.group)) {
      if (!Attends(lists, t.base, u)) take(u);
    }
  }
  for (const DiversificationTriple& t : line.triples) {
    for (const int u : UnitsOf(lists, t.base)) {
      const bool withDiversification = std::any_of(line.triples.begin(), line.triples.end(),
                                                   [&](const DiversificationTriple& d) { return Attends(lists, d.group, u); });
      if (!withDiversification) take(u);
    }
  }
  return units;
}

}  // namespace

std::size_t FindDiversificationLine(const std::vector<std::uint8_t>& lines, int row) {
  std::size_t at = 0;
  for (int r = 0; r < row && at < lines.size() && lines[at] != kLinesEnd; ++r) at = LineEnd(lines, at);
  return std::min(at, lines.size());
}

int CountDiversificationLines(const std::vector<std::uint8_t>& lines) {
  int count = 0;
  for (std::size_t at = 0; at < lines.size() && lines[at] != kLinesEnd; at = LineEnd(lines, at)) ++count;
  return count;
}

DiversificationLine ReadDiversificationLine(const std::vector<std::uint8_t>& lines, std::size_t offset) {
  DiversificationLine line;
  if (offset + kLineHead > lines.size() || lines[offset] == kLinesEnd) return line;
  line.flags = lines[offset];
  line.hours = lines[offset + 1];
  for (std::size_t at = offset + kLineHead; at + kTripleBytes <= lines.size() && lines[at] != kLinesEnd; at += kTripleBytes) {
    line.triples.push_back({lines[at], lines[at + 1], lines[at + 2]});
  }
  return line;
}

int CreateDiversificationGroup(const std::vector<std::uint8_t>& lines, std::size_t offset, const GroupUnitLists& lists) {
  const DiversificationLine line = ReadDiversificationLine(lines, offset);
  if (line.triples.empty() || (line.flags & kLineWithoutBase) != 0) return 0;
  if (model::CanAddElements(model::kGroups, 1) == 0) return 0;
  int shown = ~0;  // the repairs' messages are not this command's: the count alone
  if (model::CheckMultipleGroups(&shown) + kGroupRowsMargin >= model::kMaxMultipleRows) return 0;
  const int parts = std::min(static_cast<int>(line.triples.size()) * 2, kMostGroupParts);
  const int group = AppendMultipleGroup(parts);
  if (group < 0) return 0;
  model::MarkDataModified();
  FillGroupRecord(group, line);
  const int given = GiveGroupToUnits(group, UnitsTakingGroup(line, lists));
  model::GroupRecord(group)[kNewGroupCellsByte] = static_cast<std::uint8_t>(std::min(given, kMostNewGroupUnits));
  return 1;
}

}  // namespace units
