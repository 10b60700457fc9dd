/*
 * Creates the fictitious groups that carry a separation, hands them to units, and reads separation
 * values back as text. A caller first gets a group number from AddSeparatedGroup and then passes
 * it to GiveGroupToUnits. Group records are written as bytes and words at fixed offsets, and the
 * abbreviation written there is what the next numbering scan reads.
 */
#include "units/dialogs/separated_groups.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "files/session_map_layout.h"
#include "model/fields/field_formatters.h"
#include "model/fields/free_cells.h"
#include "model/model.h"
#include "model/records/element_append.h"
#include "platform/text1252.h"
#include "services/byte_fields.h"
#include "units/links/unit_words.h"

namespace units {
namespace {

constexpr int kPrefixLength = 3;
// The captions of the separation fields, which the data window's field
// lists do not show.
constexpr const char* kSeparationLabels[] = {"Separación clases grupo", "Separación clases aula", "Dist.clases grupo sesión"};
constexpr int kTeacherSeparationByte = 196;
constexpr int kNoLinkedGroupByte = 146;
constexpr int kGroupCountsByte = 147;
constexpr int kGroupCellsByte = 151;
constexpr int kGroupLinkWord = 166;
constexpr int kGroupRingByte = 177;
constexpr int kGroupSeparationWord = 178;
constexpr std::uint8_t kNoLinkedGroup = 255;
constexpr std::uint8_t kMostGroupCells = 252;

// The number n of an abbreviation "GSP" followed by the two characters of
// n (a digit or two, or a digit and a blank); -1 for other abbreviations.
int SeparatedNumber(const std::uint8_t* abbreviation) {
  if (std::memcmp(abbreviation, kSeparatedGroupPrefix, kPrefixLength) != 0) return -1;
  const char first = static_cast<char>(abbreviation[kPrefixLength]);
  const char second = static_cast<char>(abbreviation[kPrefixLength + 1]);
  if (std::isdigit(static_cast<unsigned char>(first)) == 0) return -1;
  // "GSP7 " gives 7 and "GSP42" gives 42. The blank comes from the padding PutText writes after a
  // short name.
  if (second == ' ') return first - '0';
  if (std::isdigit(static_cast<unsigned char>(second)) == 0) return -1;
  return (first - '0') * 10 + (second - '0');
}

// Fills a fixed-width field: the rest is blanks, there is no terminating zero, and longer text is
// cut. "GSP7" in a field of 5 becomes "GSP7 ".
void PutText(model::Record r, int offset, int length, const std::string& text) {
  std::memset(r + offset, ' ', static_cast<std::size_t>(length));
  std::memcpy(r + offset, text.data(), std::min<std::size_t>(text.size(), static_cast<std::size_t>(length)));
}

}  // namespace

int NextSeparatedGroupNumber() {
  int largest = 0;
  for (int g = 0; g < model::ElementCountOfKind(model::kGroups); ++g) {
    // Other abbreviations give -1 and never raise the maximum. With GSP1 and GSP7 present the next
    // number is 8, so gaps are not filled.
    largest = std::max(largest, SeparatedNumber(model::Abbreviation(model::GroupRecord(g))));
  }
  return largest + 1;
}

int AddSeparatedGroup(int separationWord) {
  // The name is settled before the record is appended, so the scan sees only the groups that
  // existed before.
  const std::string name = kSeparatedGroupPrefix + std::to_string(NextSeparatedGroupNumber());
  const int group = model::AppendElementRecord(model::kGroups);
  if (group < 0) return -1;
  // The session map needs rows for the new group. If they cannot be added, the record just
  // appended is taken off again, so that both keep the same number of groups.
  if (files::InsertSessionMapGroupRows(group, 1) == 0) {
    model::RemoveLastElementRecord(model::kGroups);
    return -1;
  }
  const model::Record r = model::GroupRecord(group);
  PutText(r, model::kAbbreviationOffset, model::kAbbreviationLength, name);
  PutText(r, model::kNameOffset, model::kNameLength, name);
  r[kNoLinkedGroupByte] = kNoLinkedGroup;
  r[kGroupCountsByte] = '0';
  r[kGroupCellsByte] = kMostGroupCells;
  services::WriteU16(r + kGroupLinkWord, 0xFFFF);
  // The ring byte holds the group's own number, which makes a ring of one.
  r[kGroupRingByte] = static_cast<std::uint8_t>(group);
  services::WriteU16(r + kGroupSeparationWord, separationWord);
  model::SetLevel(r, model::kFictitiousLevel);
  model::BlockInvalidCells(model::kGroups, group);
  return group;
}

// Invalid units and units without entries are passed over and not counted, so a result below the
// number of units given means that some did not receive the group.
int GiveGroupToUnits(int group, const std::vector<int>& units) {
  int given = 0;
  for (int unit : units) {
    if (model::IsUnitInvalid(unit) != 0) continue;
    UnitWords words = ReadUnitWords(unit);
    if (words.entries.empty()) continue;
    words.entries.back().groups.push_back(group);
    if (WriteUnitWords(unit, words)) ++given;
  }
  return given;
}

bool HasSeparation(int kind, int element) {
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return false;
  // Read only after the range check above, so an element out of range answers false. Kinds other
  // than groups, rooms and teachers also answer false.
  const model::ConstRecord r = model::ElementRecordAt(kind, element);
  if (kind == model::kGroups) return model::GroupField68(r) != 0;
  if (kind == model::kRooms) return model::RoomField61(r) != 0;
  return kind == model::kTeachers && r[kTeacherSeparationByte] != 0;
}

std::string SeparationFieldText(int kind, int element) {
  if (kind < model::kGroups || kind > model::kTeachers || element < 0 || element >= model::ElementCountOfKind(kind)) return "";
  const model::ConstRecord r = model::ElementRecordAt(kind, element);
  char value[16] = {};
  if (kind == model::kTeachers) {
    model::FormatNibblePair(r, value);
  } else {
    model::FormatMultipleCode(kind == model::kGroups ? model::GroupField68(r) : model::RoomField61(r), value);
  }
  // The label index relies on groups, rooms and teachers being numbered in a row in that order, as
  // the labels are. The formatted value is Windows-1252 text and is converted for the controls.
  return std::string(kSeparationLabels[kind - model::kGroups]) + ": " + platform::Utf8From1252(value);
}

}  // namespace units
