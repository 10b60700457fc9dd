#include "ui/hover_tip_texts.h"

#include "services/byte_fields.h"
#include "ui/file_caption.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "services/message_boxes.h"
#include "services/program_preferences.h"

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
#include "platform/text1252.h"

namespace ui {
namespace {

constexpr int kGroups = 1;
constexpr int kRooms = 2;
constexpr int kTeachers = 3;
constexpr int kBlocksList = 4;
constexpr int kUnitsList = 6;
constexpr int kUsageLimit = 900;
constexpr int kCellWidth = 6;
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
constexpr int kStrBlocks = 536;
constexpr int kStrUnits = 537;
constexpr int kStrTotalHours = 591;
constexpr int kStrTotalUnits = 592;
constexpr int kStrTotalMultiple = 821;

bool InRange(int kind, int element) { return element >= 0 && element < model::ElementCountOfKind(kind); }

std::string Abbreviation(int kind, int element) {
  const std::uint8_t* a = model::Abbreviation(model::ElementRecordAt(kind, element));
  std::string text(reinterpret_cast<const char*>(a), model::kAbbreviationLength);
  text.erase(text.find_last_not_of(" \0", std::string::npos, 2) + 1);
  return text;
}

std::string Cell(const std::string& text) {
  std::string cell = text.substr(0, kCellWidth);
  cell.resize(kCellWidth, ' ');
  return cell;
}

// A line feed, "Código: " and the code, or nothing when the code is blank.
std::string CodeLine(int kind, int element) {
  const std::uint8_t* c = model::Code(model::ElementRecordAt(kind, element));
  const std::string code(reinterpret_cast<const char*>(c), kCodeLength);
  if (code.find_first_not_of(std::string(" \0", 2)) == std::string::npos) return {};
  return "\n" + platform::Cp1252FromUtf8(services::LoadResString(kStrCode)) + ": " + code;
}

std::string ShiftCounts(const model::ElementTotals& totals) {
  std::array<char, 80> text{};
  model::AppendShiftCountsText(text.data(), &totals.values[4]);
  return text.data();
}

std::string TotalsLabel(int kind, int element) {
  if (kind == 0 || (element == 0 && (kind == kRooms || kind == kTeachers))) return services::LoadResString(kStrTotalHours);
  if (kind == kGroups && model::ExtraRecordOfMultipleGroup(kind, element) >= 0) return services::LoadResString(kStrTotalMultiple);
  return services::LoadResString(kStrTotalUnits);
}

std::string UsagePass(int listKind, int kind, int element) {
  const int heading = listKind == kBlocksList ? kStrBlocks : kStrUnits;
  std::string text = "\n" + platform::Cp1252FromUtf8(services::LoadResString(heading)) + "\n" +
                     platform::Cp1252FromUtf8(TotalsLabel(kind, element));
  model::ElementTotals totals;
  if (listKind == kBlocksList) {
    model::CountElementTotalsInBlocks(kind, element, &totals, kind == kTeachers && element != 0 ? 1 : 0, nullptr);
  } else {
    model::CountElementTotals(kind, element, &totals, 0, nullptr);
  }
  text += std::to_string(totals.values[0]) + ShiftCounts(totals);
  if (kind == kTeachers && element != 0) text += "-" + std::to_string(totals.values[1]);
  if (listKind == kBlocksList) {
    text += "\nCP:" + std::to_string(totals.values[3]) + "-" + std::to_string(totals.values[7]);
  } else if (totals.values[3] != 0) {
    text += " [" + std::to_string(totals.values[3]) + "]";
  }
  return text;
}

std::string UnitPicture(int unit) {
  if (!model::IsValidUnit(unit)) return {};
  const int placement = model::GetUnitPlacementWord(unit) & 0x7FF;
  std::string text;
  if (placement == model::kNotPlaced) {
    text = "00";
  } else {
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
    if (cells < kMaxUnitCells) text += Cell(Abbreviation(kind, element));
    ++cells;
  };
  while (model::BoundedWord(entry, end) != model::kEndWord && model::CanRead(entry, end, model::kEntryFixedWords)) {
    add(0, model::EntrySubject(entry));
    add(kTeachers, model::EntryTeacher(entry));
    if (!roomsHidden) add(kRooms, model::EntryRoom(entry));
    for (const std::uint8_t* g = model::EntryGroups(entry); model::BoundedWord(g, end) != model::kEndWord;
         g += model::kWordBytes) {
      add(kGroups, services::ReadU16(g));
    }
    entry = model::SkipEntry(entry, end);
  }
  return text;
}

std::string TeacherTypes(int teacher) {
  const int bits = model::TypeBits(model::ElementRecordAt(kTeachers, teacher));
  const std::uint8_t* letters = &model::Model().header[model::kTypeLettersOffset + 16 * kTeachers];
  std::string text = ElementDescription(kTeachers, teacher) + "\n" + platform::Cp1252FromUtf8(services::LoadResString(kStrTypes));
  for (int i = 0; i < 16; ++i) text += (bits >> i & 1) != 0 ? static_cast<char>(letters[i]) : ' ';
  return text;
}

std::string ElementTip(int kind, int element, int usageListKind) {
  std::string text = ElementDescription(kind, element) + CodeLine(kind, element);
  if (usageListKind != 0 && text.size() < kUsageLimit) {
    text += ElementUsageText(usageListKind, kind, element, static_cast<int>(kUsageLimit - text.size()));
  }
  return text;
}

}  // namespace

std::string ElementDescription(int kind, int element) {
  std::array<char, 600> text{};
  model::DescribeElement(element, kind, text.data());
  return text.data();
}

std::string ElementUsageText(int listKind, int kind, int element, int room) {
  if (!InRange(kind, element) || room <= 0) return {};
  std::string text = UsagePass(listKind, kind, element);
  if (listKind == kBlocksList && model::UnitCount() > 0) text += UsagePass(kUnitsList, kind, element);
  if (static_cast<int>(text.size()) > room) text.resize(static_cast<std::size_t>(room));
  return text;
}

std::string InfoTipText(int itemKind, int index, int extra) {
  std::string text;
  if (itemKind >= 0 && itemKind <= kTeachers && InRange(itemKind, index)) {
    text = ElementTip(itemKind, index, extra);
  } else if (itemKind >= 5 && itemKind <= 7) {
    text = UnitPicture(index);
  } else if (itemKind == 20) {
    return {};   // dates are described by the substitutions window, which has its own tips
  } else if ((itemKind == 21 || itemKind == 23) && InRange(kTeachers, index)) {
    text = TeacherTypes(index);
  } else if (itemKind == 22) {
    if (index > kSubstitutionTypeNames) return services::LoadResString(kStrExcursionGroup);
    // Substitution types are the first slots of label group 4, before the teacher posts.
    const std::uint8_t* label = model::LabelAt(kSubstitutionLabelGroup, std::max(index, 0));
    text.assign(reinterpret_cast<const char*>(label + 1), std::min<int>(label[0], kSubstitutionTypeNameLimit));
  } else if (itemKind == 30) {
    return services::LoadResString(kStrTeacherAssignment);
  } else {
    text = platform::Cp1252FromUtf8(FileWithCodesCaption());
  }
  return platform::Utf8From1252(text);
}

std::string BlockCommonDaysTipText(const std::uint8_t* blockRecord) {
  std::string text = platform::Cp1252FromUtf8(services::LoadResString(kStrCommonDays));
  const std::uint8_t* end = model::ListTableEnd(blockRecord);
  const std::uint8_t* entry = blockRecord + model::kWordBytes;
  while (model::BoundedWord(entry, end) != model::kEndWord && model::CanRead(entry, end, model::kEntryFixedWords)) {
    if (text.size() > kDaysTipLimit) {
      text += "\n...";
      break;
    }
    const int subject = model::EntrySubject(entry);
    std::array<char, 40> format{};
    const int length = model::FormatSubjectFormatText(model::ElementRecordAt(0, subject), format.data());
    std::array<char, 16> code{};
    model::FormatCodeSpaceLevel(0, subject, code.data());
    text += "\n" + std::string(format.data(), static_cast<std::size_t>(std::max(length, 0))) + " " +
            std::string(code.data()).substr(0, 11) + " " + Abbreviation(kTeachers, model::EntryTeacher(entry));
    entry = model::SkipEntry(entry, end);
  }
  return platform::Utf8From1252(text);
}

std::string UnitCommonTipText(int elementKind, int listKind, int number, const std::uint8_t* record,
                              int pointedWord) {
  (void)number;
  const int kind = elementKind & 3;
  const std::uint8_t* end = model::ListTableEnd(record);
  // The entry that holds the pointed word, and the first entry of its run.
  const std::uint8_t* entry = record + model::kWordBytes;
  const std::uint8_t* runStart = entry;
  const std::uint8_t* found = nullptr;
  while (found == nullptr && model::BoundedWord(entry, end) != model::kEndWord &&
         model::CanRead(entry, end, model::kEntryFixedWords)) {
    const std::uint8_t* pointed = record + model::kWordBytes * pointedWord;
    const std::uint8_t* next = model::SkipEntry(entry, end);
    if (pointed >= entry && pointed < next) found = entry;
    if (found == nullptr && model::BoundedWord(model::EntryGroups(entry), end) != model::kEndWord) runStart = next;
    entry = next;
  }
  if (found == nullptr) return {};
  const std::uint8_t* pointed = record + model::kWordBytes * pointedWord;
  const int element = model::BoundedWord(pointed, end) & (kind == 0 ? 0xFFF : kind == kTeachers ? 0x1FF : 0xFFFF);
  if (!InRange(kind, element)) return {};
  std::string text = ElementDescription(kind, element) + CodeLine(kind, element);
  if (text.size() < kMinLineWidth) text.resize(kMinLineWidth, ' ');
  const std::size_t lineWidth = std::max(text.find('\n') == std::string::npos ? text.size() : text.find('\n'),
                                         kMinLineWidth);
  std::size_t lineStart = text.size();
  text += "\n";
  auto addCell = [&](const std::string& cell, std::size_t limit) {
    if (text.size() + lineWidth >= limit) return false;
    if (text.size() - lineStart + cell.size() > lineWidth) {
      lineStart = text.size();
      text += "\n";
    }
    text += cell;
    return true;
  };
  if (kind == kGroups) {
    for (const std::uint8_t* e = runStart; e <= found; e = model::SkipEntry(e, end)) {
      const std::string cells = Cell(Abbreviation(0, model::EntrySubject(e))) +
                                Cell(Abbreviation(kTeachers, model::EntryTeacher(e))) +
                                Cell(Abbreviation(kRooms, model::EntryRoom(e)));
      if (!addCell(cells, 298)) break;
    }
  } else {
    for (const std::uint8_t* g = model::EntryGroups(found); model::BoundedWord(g, end) != model::kEndWord;
         g += model::kWordBytes) {
      if (!addCell(Cell(Abbreviation(kGroups, services::ReadU16(g))), 398)) break;
    }
  }
  if (text.size() < 360) text += ElementUsageText(listKind, kind, element, static_cast<int>(kUsageLimit - text.size()));
  return platform::Utf8From1252(text);
}

}  // namespace ui
