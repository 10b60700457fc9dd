/*
 * Composes the texts of hover tips: element descriptions with codes and class totals, pictures of
 * units, and details of the entry under the mouse in a block or unit record. InfoTipText chooses
 * by item kind, while UnitCommonTipText and BlockCommonDaysTipText walk a record entry by entry.
 * Texts are assembled in code page 1252, so resource strings are converted on the way in and the
 * public tip functions convert the result to UTF-8 on the way out; FormatElementUsageText is the
 * exception and returns 1252. Length limits are checked along the way and so count single-byte
 * characters.
 */
#include "ui/hover_tip_texts.h"

#include "services/byte_fields.h"
#include "ui/element_row_texts.h"
#include "ui/file_caption.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "services/message_boxes.h"
#include "services/numbers.h"
#include "services/program_preferences.h"
#include "services/notifications.h"
#include "ui/notifications.h"
#include "ui/string_ids.h"
#include "ui/work_window_kinds.h"

#include "model/records/element_record.h"
#include "model/records/element_texts.h"
#include "model/records/element_totals.h"
#include "model/records/elements.h"
#include "model/lists/entry_lists.h"
#include "model/lists/entry_walk.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/relations/multiple_groups.h"
#include "model/records/name_list.h"
#include "model/model.h"
#include "platform/text1252.h"

namespace ui {
namespace {

constexpr int kBlocksList = 4;
constexpr int kUnitsList = 6;
constexpr int kCellWidth = 6;

// The element's description line, code page 1252 as the model writes it.
std::string StoredElementDescription(int kind, int element) {
  std::array<char, 600> text{};
  model::DescribeElement(element, kind, text.data());
  return text.data();
}
constexpr int kMaxUnitCells = 30;
constexpr std::size_t kCodeLength = 16;
constexpr std::size_t kDaysTipLimit = 1160;
constexpr std::size_t kMinLineWidth = 36;
constexpr int kSubstitutionTypeNames = 19;
constexpr int kSubstitutionLabelGroup = 4;
constexpr int kSubstitutionTypeNameLimit = 50;

constexpr int kStrCode = 744;
constexpr int kStrTypes = 4712;
constexpr int kStrExcursionGroup = 4254;
constexpr int kStrTeacherAssignment = 13133;
constexpr int kStrCommonDays = 13129;
constexpr int kStrTotalHours = 591;
constexpr int kStrTotalUnits = 592;
constexpr int kStrTotalMultiple = 821;
constexpr int kStrWeighted = 191;
constexpr int kStrCommonWithCursor = 4275;
constexpr int kStrAssociatedTo = 5383;
constexpr int kStrAssociatedRooms = 5384;
constexpr std::size_t kAssociationBelow = 1100;
constexpr std::size_t kAssociationLimit = 1180;
constexpr int kComplementaryCategories = 15;
constexpr std::size_t kGroupRunLimit = 298;
constexpr std::size_t kGroupListLimit = 398;
constexpr std::size_t kUsageTextBelow = 360;
constexpr std::size_t kCommonTextBelow = 400;
constexpr std::size_t kCommonHeadingLimit = 50;
constexpr std::size_t kCommonListLimit = 1090;

bool InRange(int kind, int element) { return element >= 0 && element < model::ElementCountOfKind(kind); }

// Cuts or pads to six characters, so "AB" becomes "AB" and four blanks, and cells placed one after
// another form columns.
std::string Cell(const std::string& text) {
  std::string cell = text.substr(0, kCellWidth);
  cell.resize(kCellWidth, ' ');
  return cell;
}

// A line feed, "Código: " and the code, or nothing when the code is blank.
std::string CodeLine(int kind, int element) {
  const std::uint8_t* c = model::Code(model::ElementRecordAt(kind, element));
  const std::string code(reinterpret_cast<const char*>(c), kCodeLength);
  // The length 2 is given because a string built from the bare literal would end before the NUL. A
  // code of blanks, NULs or both counts as blank.
  if (code.find_first_not_of(std::string(" \0", 2)) == std::string::npos) return {};
  return "\n" + platform::Cp1252FromUtf8(services::LoadResString(kStrCode)) + ": " + code;
}

// A room's association: the multiple room it is associated with, or the
// rooms associated with it when it is a multiple room; nothing for others.
void AppendAssociation(int room, std::string& text) {
  if (text.size() >= kAssociationBelow || !InRange(model::kRooms, room)) return;
  // A maximum of 0 classes marks a room that is not multiple, so its own link is followed;
  // otherwise the rooms that link to it are collected.
  if (model::GetRoomMaxClasses(room) == 0) {
    const int multiple = model::GetAssociatedMultipleRoom(room);
    if (multiple == 0 || !InRange(model::kRooms, multiple)) return;
    std::array<char, 16> code{};
    model::FormatCodeSpaceLevel(model::kRooms, multiple, code.data());
    std::string line(code.data());
    // For a code of blanks alone the search gives npos, and npos + 1 is 0, so the whole line is
    // erased.
    line.erase(line.find_last_not_of(' ') + 1);
    text += "\n" + platform::Cp1252FromUtf8(services::LoadResString(kStrAssociatedTo)) + line;
    return;
  }
  std::string line = "\n" + platform::Cp1252FromUtf8(services::LoadResString(kStrAssociatedRooms));
  bool any = false;
  for (int position = 0; position < model::ElementCountOfKind(model::kRooms); ++position) {
    // Goes through the rooms by place in the order, so the list follows that order and not the
    // room numbers.
    const int other = model::ElementAtOrderPosition(model::kRooms, position);
    if (other == room || model::GetAssociatedMultipleRoom(other) != room) continue;
    const std::string piece = (any ? "-" : "") + ElementAbbreviation(model::kRooms, other);
    // Tested before the piece is added, so abbreviations are not cut in the middle and the list
    // ends at the first that does not fit.
    if (text.size() + line.size() + piece.size() > kAssociationLimit) break;
    line += piece;
    any = true;
  }
  // The heading was built in advance and is dropped when no room is associated.
  if (any) text += line;
}

std::string ShiftCounts(const model::ElementTotals& totals) {
  std::array<char, 80> text{};
  model::AppendShiftCountsText(text.data(), &totals.values[4]);
  return text.data();
}

std::string TotalsLabel(int kind, int element) {
  // Subjects, room 0 and teacher 0 use the hours label. Multiple groups have a label of their own,
  // and everything else takes the units label.
  if (kind == 0 || (element == 0 && (kind == model::kRooms || kind == model::kTeachers))) return services::LoadResString(kStrTotalHours);
  if (kind == model::kGroups && model::ExtraRecordOfMultipleGroup(kind, element) >= 0) return services::LoadResString(kStrTotalMultiple);
  return services::LoadResString(kStrTotalUnits);
}

// The classes, their halves of the day and, for a teacher, the complementary ones.
std::string TotalsText(int kind, int element, const model::ElementTotals& totals) {
  std::string text = std::to_string(totals.values[0]) + ShiftCounts(totals);
  if (kind == model::kTeachers && element != 0) text += "-" + std::to_string(totals.values[1]);
  return text;
}

// " (" the classes the group's cells take "-" rows times its free cells ")"
// for a multiple group; nothing for any other element.
std::string MultipleGroupCells(int kind, int group) {
  if (kind != model::kGroups || model::IsMultipleGroup(group) == 0) return {};
  const model::MultipleGroupClassRange classes = model::MultipleGroupClasses(group);
  // A least of 3 and a most of 5 give " (3-5)".
  return " (" + std::to_string(classes.least) + "-" + std::to_string(classes.most) + ")";
}

// The categories are counted when the general preference asks for them or
// the data window counts the classes by kind of period.
bool CountsByCategory() { return model::ElementTotalsOptions().byCategory || model::DayTables().periodFlag != 0; }

std::string WeightedLine(int kind, const model::ElementTotalsByCategory& categories) {
  std::string text = "\n" + services::LoadResString(kStrWeighted) +
                     services::FormatHundredths(model::WeightedSessionSum(categories.values.data()));
  if (kind == model::kTeachers) {
    // The complementary categories follow the first 15 in the same array, so their sum starts at
    // index 15.
    text += "-" + services::FormatHundredths(model::WeightedSessionSum(&categories.values[kComplementaryCategories]));
  }
  return text;
}

// One pass of the usage lines; over the blocks, a block above 0 is counted
// alone first.
std::string UsagePass(int listKind, int kind, int element, int block) {
  const int heading = listKind == kBlocksList ? kStrBlocks : kStrUnits;
  const std::string label = platform::Cp1252FromUtf8(TotalsLabel(kind, element));
  std::string text = "\n" + platform::Cp1252FromUtf8(services::LoadResString(heading)) + "\n" + label;
  model::ElementTotals totals;
  model::ElementTotalsByCategory categories;
  // A null pointer tells the counters to leave the categories out, and the same pointer decides
  // below whether the weighted line is added.
  model::ElementTotalsByCategory* byCategory = CountsByCategory() ? &categories : nullptr;
  if (listKind == kBlocksList) {
    // Block 0 and numbers beyond the block count skip the separate line, leaving the total over
    // the blocks.
    if (block > 0 && block <= model::BlockCount()) {
      model::ElementTotals alone;
      model::VisitBlockSessions(kind, element, &alone, nullptr, block, nullptr, nullptr);
      // The label is repeated because the count of the single block has used up the first one; the
      // total then gets its own line.
      text += "B:" + TotalsText(kind, element, alone) + "\n" + label;
    }
    model::CountElementTotalsInBlocks(kind, element, &totals, kind == model::kTeachers && element != 0 ? 1 : 0, byCategory);
  } else {
    model::CountElementTotals(kind, element, &totals, 0, byCategory);
  }
  text += TotalsText(kind, element, totals);
  if (listKind == kBlocksList) text += "\nCP:" + std::to_string(totals.values[3]) + "-" + std::to_string(totals.values[7]);
  text += MultipleGroupCells(kind, element);
  // The units pass adds this value in brackets when it is not 0; the blocks pass has already shown
  // it after "CP:".
  if (listKind != kBlocksList && totals.values[3] != 0) text += " [" + std::to_string(totals.values[3]) + "]";
  if (byCategory != nullptr) text += platform::Cp1252FromUtf8(WeightedLine(kind, categories));
  return text;
}

std::string UnitPicture(int unit) {
  if (!model::IsValidUnit(unit)) return {};
  // The placement is in the low eleven bits of the word; the higher bits are dropped before it is
  // compared or split.
  const int placement = model::GetUnitPlacementWord(unit) & 0x7FF;
  std::string text;
  if (placement == model::kNotPlaced) {
    text = "00";
  } else {
    // Day and period count from 0 and are shown from 1: day 0, period 2 reads "13".
    text = std::string(1, static_cast<char>('1' + model::DayOfPlacement(placement))) +
           std::to_string(model::PeriodOfPlacement(placement) + 1);
  }
  text += ' ';
  model::ConstWords list = model::UnitEntryListAt(unit);
  const std::uint8_t* end = model::ListTableEnd(list);
  const std::uint8_t* entry = list + model::kWordBytes;   // after the unit's header word
  int cells = 0;
  const bool roomsHidden = services::pref::AnyBit(services::pref::kUnitsHideRooms, 1);
  auto add = [&](int kind, int element) {
    // Writing stops at the limit while the walk goes on to the end of the list, so the picture
    // holds at most 30 cells.
    if (cells < kMaxUnitCells) text += Cell(ElementAbbreviation(kind, element));
    ++cells;
  };
  // The end word closes the list. The second test also stops the walk when the fixed words of an
  // entry would pass the end of the table.
  while (model::BoundedWord(entry, end) != model::kEndWord && model::CanRead(entry, end, model::kEntryFixedWords)) {
    add(0, model::EntrySubject(entry));
    add(model::kTeachers, model::EntryTeacher(entry));
    if (!roomsHidden) add(model::kRooms, model::EntryRoom(entry));
    for (const std::uint8_t* g = model::EntryGroups(entry); model::BoundedWord(g, end) != model::kEndWord;
         g += model::kWordBytes) {
      add(model::kGroups, services::ReadU16(g));
    }
    // The groups make entries differ in length, so the next one has to be found by skipping, not
    // by adding a fixed size.
    entry = model::SkipEntry(entry, end);
  }
  return text;
}

std::string TeacherTypes(int teacher) {
  const int bits = model::TypeBits(model::ElementRecordAt(model::kTeachers, teacher));
  // The header keeps sixteen type letters per kind, so the row of teachers starts 16 times their
  // kind number further on.
  const std::uint8_t* letters = &model::Model().header[model::kTypeLettersOffset + 16 * model::kTeachers];
  std::string text = StoredElementDescription(model::kTeachers, teacher) + "\n" + platform::Cp1252FromUtf8(services::LoadResString(kStrTypes));
  // A clear bit adds a blank, so each letter keeps its column: bits 0 and 2 give the first letter,
  // a blank and the third.
  for (int i = 0; i < 16; ++i) text += (bits >> i & 1) != 0 ? static_cast<char>(letters[i]) : ' ';
  return text;
}

std::string ElementTip(int kind, int element, int usageListKind) {
  std::string text = StoredElementDescription(kind, element) + CodeLine(kind, element);
  // A list kind of 0 asks for no usage lines. The size test comes before the subtraction, so the
  // room passed on is above 0.
  if (usageListKind != 0 && text.size() < kElementTipLimit) {
    text += FormatElementUsageText(usageListKind, kind, element, 0, static_cast<int>(kElementTipLimit - text.size()));
  }
  if (kind == model::kRooms) AppendAssociation(element, text);
  return text;
}

// The entry of a record that holds the pointed word, or null.
const std::uint8_t* FindPointedEntry(const std::uint8_t* record, const std::uint8_t* end, const std::uint8_t* pointed) {
  const std::uint8_t* entry = record + model::kWordBytes;   // after the header word
  while (model::BoundedWord(entry, end) != model::kEndWord && model::CanRead(entry, end, model::kEntryFixedWords)) {
    const std::uint8_t* next = model::SkipEntry(entry, end);
    // The pointed word may be anywhere in the entry, its groups included. A pointer to the
    // record's header word lies before the first entry and finds nothing.
    if (pointed >= entry && pointed < next) return entry;
    entry = next;
  }
  return nullptr;
}

// Whether an entry ends a run: it lists a group that is not fictitious, or,
// when any group counts, a group at all.
bool EndsRun(const std::uint8_t* entry, const std::uint8_t* end, bool anyGroup) {
  for (const std::uint8_t* g = model::EntryGroups(entry); model::BoundedWord(g, end) != model::kEndWord;
       g += model::kWordBytes) {
    if (anyGroup || model::IsFictitiousElement(model::kGroups, services::ReadU16(g)) == 0) return true;
  }
  return false;
}

// The first entry of the run that ends with the given entry.
const std::uint8_t* RunStart(const std::uint8_t* record, const std::uint8_t* end, const std::uint8_t* last,
                             bool anyGroup) {
  const std::uint8_t* start = record + model::kWordBytes;
  for (const std::uint8_t* e = start; e < last; e = model::SkipEntry(e, end)) {
    // Each run that ends before the last entry moves the start behind it: with entries 1 to 4 and
    // a run ending at 2, the run of entry 4 starts at 3.
    if (EndsRun(e, end, anyGroup)) start = model::SkipEntry(e, end);
  }
  return start;
}

// Cells added to a tip in lines as wide as its first line (at least 36).
class CellLines {
 public:
  explicit CellLines(std::string& text)
      : text_(text), width_(std::max(text.find('\n') == std::string::npos ? text.size() : text.find('\n'), kMinLineWidth)) {
    text_ += "\n";
    lineStart_ = text_.size();
  }
  // A cell that does not fit on the line starts a new one, unless the text
  // and one more line reach the limit: then nothing is added and the list
  // ends (false).
  bool Add(const std::string& cell, std::size_t limit) {
    // At the least width of 36, six cells of six characters fill a line, or two groups of three
    // cells.
    if (text_.size() - lineStart_ + cell.size() > width_) {
      // Reserves a full line in advance, so the limit is tested when a line begins and not for
      // each cell.
      if (text_.size() + width_ >= limit) return false;
      text_ += "\n";
      lineStart_ = text_.size();
    }
    text_ += cell;
    return true;
  }

 private:
  std::string& text_;
  std::size_t width_;
  std::size_t lineStart_ = 0;
};

// A room shared by two units that may stand for another room: a multiple
// room, or one on a ring of equivalent rooms.
bool RoomStandsForOthers(int room) {
  // A ring count of 1 is the room alone, so more than 1 means there are equivalents.
  return model::GetRoomMaxClasses(room) != 0 || model::CountEquivalentRoomRing(room) > 1;
}

// The elements of a unit's entries, each once, in the order they appear.
struct UnitElements {
  std::vector<int> teachers;
  std::vector<int> rooms;
  std::vector<int> groups;
};

void AddOnce(std::vector<int>& list, int element) {
  // A linear search keeps the order of first appearance, which a sorted set would lose.
  if (std::find(list.begin(), list.end(), element) == list.end()) list.push_back(element);
}

UnitElements ElementsOfUnit(int unit) {
  UnitElements elements;
  model::ConstWords list = model::UnitEntryListAt(unit);
  const std::uint8_t* end = model::ListTableEnd(list);
  for (const std::uint8_t* e = list + model::kWordBytes;
       model::BoundedWord(e, end) != model::kEndWord && model::CanRead(e, end, model::kEntryFixedWords);
       e = model::SkipEntry(e, end)) {
    AddOnce(elements.teachers, model::EntryTeacher(e));
    AddOnce(elements.rooms, model::EntryRoom(e));
    for (const std::uint8_t* g = model::EntryGroups(e); model::BoundedWord(g, end) != model::kEndWord;
         g += model::kWordBytes) {
      AddOnce(elements.groups, services::ReadU16(g));
    }
  }
  return elements;
}

bool Contains(const std::vector<int>& list, int element) {
  return std::find(list.begin(), list.end(), element) != list.end();
}

// In the units window, the elements that a unit shares with the cursor unit:
// "P" teachers, "L" rooms that stand for no other room, "G" ordinary groups.
std::string CommonWithCursorUnit(int unit) {
  const auto& windowKind = services::Notifications().currentWindowKind;
  const auto& cursorUnit = Notifications().cursorUnit;
  // Both callbacks are optional and must be set before they are called; without them, or in
  // another kind of window, there is nothing to compare.
  if (!windowKind || windowKind() != kUnitsWindowKind || !cursorUnit) return {};
  const int cursor = cursorUnit();
  // Either unit may be invalid, and the cursor unit would share everything with itself.
  if (cursor == unit || !model::IsValidUnit(cursor) || !model::IsValidUnit(unit)) return {};
  const UnitElements mine = ElementsOfUnit(unit);
  const UnitElements other = ElementsOfUnit(cursor);
  std::string text = platform::Cp1252FromUtf8(services::LoadResString(kStrCommonWithCursor)).substr(0, kCommonHeadingLimit);
  auto add = [&](char letter, int kind, int element) {
    // Once the text reaches the limit further elements are dropped, while the loops simply run
    // out.
    if (text.size() < kCommonListLimit) text += letter + Cell(ElementAbbreviation(kind, element));
  };
  for (int t : mine.teachers) {
    // Teacher 0 is left out even when both units list it.
    if (t != 0 && Contains(other.teachers, t)) add('P', model::kTeachers, t);
  }
  for (int r : mine.rooms) {
    if (Contains(other.rooms, r) && !RoomStandsForOthers(r)) add('L', model::kRooms, r);
  }
  for (int g : mine.groups) {
    // Multiple groups are left out; the other groups both units list are shown.
    if (Contains(other.groups, g) && model::GroupMultiple(model::ElementRecordAt(model::kGroups, g)) == 0) add('G', model::kGroups, g);
  }
  return text;
}

}  // namespace

std::string ElementDescription(int kind, int element) {
  return platform::Utf8From1252(StoredElementDescription(kind, element));
}

// `room` is the largest length of the result, and 0 or less gives nothing. A blocks list shows its
// own totals first and then those of the units, if there are units; the given block matters to the
// first pass alone.
std::string FormatElementUsageText(int listKind, int kind, int element, int block, int room) {
  if (!InRange(kind, element) || room <= 0) return {};
  std::string text = UsagePass(listKind, kind, element, block);
  if (listKind == kBlocksList && model::UnitCount() > 0) text += UsagePass(kUnitsList, kind, element, 0);
  // The text is still in code page 1252, one byte per character, so a cut here can't split a
  // character as it could in UTF-8.
  if (static_cast<int>(text.size()) > room) text.resize(static_cast<std::size_t>(room));
  return text;
}

// The item kind decides what `index` and `extra` mean: for elements `extra` is the list kind of
// the usage lines, for kind 21 it is a period. Branches that return at once skip the conversion at
// the end, which resource strings must not go through again.
std::string InfoTipText(int itemKind, int index, int extra) {
  std::string text;
  // An element out of range matches none of the later kinds and so ends in the last branch, with
  // the file caption.
  if (itemKind >= 0 && itemKind <= model::kTeachers && InRange(itemKind, index)) {
    text = ElementTip(itemKind, index, extra);
  } else if (itemKind >= 5 && itemKind <= 7) {
    text = UnitPicture(index);
  } else if (itemKind == 20) {
    return model::FormatPackedDate(static_cast<std::uint32_t>(index));
  } else if ((itemKind == 21 || itemKind == 23) && InRange(model::kTeachers, index)) {
    // An absent teacher's tip begins with the period of the absence.
    if (itemKind == 21) text = platform::Cp1252FromUtf8(model::FormatPeriodText(extra)) + "\n";
    text += TeacherTypes(index);
  } else if (itemKind == 22) {
    if (index > kSubstitutionTypeNames) return services::LoadResString(kStrExcursionGroup);
    // Substitution types are the first slots of label group 4, before the teacher posts.
    const std::uint8_t* label = model::LabelAt(kSubstitutionLabelGroup, std::max(index, 0));
    // The first byte of a label is its length and the characters follow it, so the text is taken
    // by length, up to 50, and not up to a terminator.
    text.assign(reinterpret_cast<const char*>(label + 1), std::min<int>(label[0], kSubstitutionTypeNameLimit));
  } else if (itemKind == 30) {
    return services::LoadResString(kStrTeacherAssignment);
  } else {
    text = platform::Cp1252FromUtf8(GetPathWithCodesCaption('\n'));
  }
  return platform::Utf8From1252(text);
}

std::string BlockCommonDaysTipText(const std::uint8_t* blockRecord) {
  std::string text = platform::Cp1252FromUtf8(services::LoadResString(kStrCommonDays));
  const std::uint8_t* end = model::ListTableEnd(blockRecord);
  const std::uint8_t* entry = blockRecord + model::kWordBytes;
  while (model::BoundedWord(entry, end) != model::kEndWord && model::CanRead(entry, end, model::kEntryFixedWords)) {
    // Tested before each entry, so the text may pass the limit by one line before the dots close
    // it.
    if (text.size() > kDaysTipLimit) {
      text += "\n...";
      break;
    }
    const int subject = model::EntrySubject(entry);
    std::array<char, 40> format{};
    const int length = model::FormatSubjectFormatText(model::ElementRecordAt(0, subject), format.data());
    std::array<char, 16> code{};
    model::FormatCodeSpaceLevel(0, subject, code.data());
    // The format is taken by its returned length, and a negative length counts as an empty format.
    text += "\n" + std::string(format.data(), static_cast<std::size_t>(std::max(length, 0))) + " " +
            std::string(code.data()).substr(0, 11) + " " + ElementAbbreviation(model::kTeachers, model::EntryTeacher(entry));
    entry = model::SkipEntry(entry, end);
  }
  return platform::Utf8From1252(text);
}

// `number` is the block or the unit that owns the record, according to the list kind. The tip is
// built in order: description and code, the related cells, the usage totals, the elements shared
// with the cursor unit and a room's association. Each later part depends on the length reached so
// far.
std::string UnitCommonTipText(int elementKind, int listKind, int number, const std::uint8_t* record,
                              int pointedWord) {
  const int kind = elementKind & 3;
  const std::uint8_t* end = model::ListTableEnd(record);
  // `pointedWord` counts from the header word, so 1 is the first word of the first entry.
  const std::uint8_t* pointed = record + model::kWordBytes * pointedWord;
  const std::uint8_t* found = FindPointedEntry(record, end, pointed);
  if (found == nullptr) return {};
  // Subject and teacher words carry other bits above the number: a subject word 0x3005 gives 5.
  // The masks must come off before the range test.
  const int element = model::BoundedWord(pointed, end) & (kind == 0 ? 0xFFF : kind == model::kTeachers ? 0x1FF : 0xFFFF);
  if (!InRange(kind, element)) return {};
  std::string text = StoredElementDescription(kind, element) + CodeLine(kind, element);
  if (text.size() < kMinLineWidth) text.resize(kMinLineWidth, ' ');
  CellLines lines(text);
  if (kind == model::kGroups) {
    // For an ordinary group, entries that list fictitious groups alone do not end the run; for a
    // fictitious group, any listed group does.
    const std::uint8_t* runStart = RunStart(record, end, found, model::IsFictitiousElement(model::kGroups, element) != 0);
    // The pointed entry itself belongs to the run, hence the inclusive end. Each entry adds its
    // subject, teacher and room as one piece, so the three stay on one line.
    for (const std::uint8_t* e = runStart; e <= found; e = model::SkipEntry(e, end)) {
      const std::string cells = Cell(ElementAbbreviation(0, model::EntrySubject(e))) +
                                Cell(ElementAbbreviation(model::kTeachers, model::EntryTeacher(e))) +
                                Cell(ElementAbbreviation(model::kRooms, model::EntryRoom(e)));
      if (!lines.Add(cells, kGroupRunLimit)) break;
    }
  } else {
    model::Words firstGroup = nullptr;
    // For a subject, teacher or room the groups of the pointed entry are listed, beginning where
    // the model finds the first one; a null result lists none.
    model::FindFirstIncludedGroup(const_cast<model::Words>(found), &firstGroup);
    for (const std::uint8_t* g = firstGroup; g != nullptr && model::BoundedWord(g, end) != model::kEndWord;
         g += model::kWordBytes) {
      if (!lines.Add(Cell(ElementAbbreviation(model::kGroups, services::ReadU16(g))), kGroupListLimit)) break;
    }
  }
  if (text.size() < kUsageTextBelow) {
    // The block number goes along for a blocks list alone; in a units list `number` is a unit and
    // would be taken for a block.
    text += FormatElementUsageText(listKind, kind, element, listKind == kBlocksList ? number : 0,
                             static_cast<int>(kElementTipLimit - text.size()));
  }
  if (listKind == kUnitsList && text.size() < kCommonTextBelow) text += CommonWithCursorUnit(number);
  if (kind == model::kRooms) AppendAssociation(element, text);
  return platform::Utf8From1252(text);
}

}  // namespace ui
