/*
 * Writes the criteria of a selection state as one line of UTF-8 text. DescribeSelectionWith walks
 * the used slots in order, adds joiners and negations, and asks a maker function for the text of
 * each criterion, so other kinds of selection can pass their own maker. For units the maker is
 * CriterionText, which puts the criterion's name first and lets CriterionValueText pick a
 * formatter by code. The formatters unpack bit fields from a 32-bit value and mostly fall back to
 * the plain number when it names nothing they know. The state is only read here.
 */
#include "model/relations/multiple_groups.h"
#include "model/selection/selection_text.h"
#include "model/selection/selection_text_parts.h"

#include <string>
#include <algorithm>
#include <array>
#include <cstring>

#include "model/notifications.h"
#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/element_totals.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/name_list.h"
#include "model/records/parameter_block.h"
#include "model/selection/selection_records.h"
#include "model/selection/unit_criteria.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"

namespace model {
namespace {

// Ends in a space, so callers put the next text straight after it.
constexpr int kStrNot = 607;             // "NO "
// Base of a run indexed by criterion code: the name of code 8 is string 14616. LevelOrTypeText
// takes the names of the four element kinds from the start of the same run.
constexpr int kStrFirstCriterion = 14608;
constexpr int kStrLevelName = 14612;     // "Niv"
constexpr int kStrTypeName = 14613;      // "Tip"
constexpr int kStrAssociated = 4735;     // "+Asociadas: "
constexpr int kStrLargerAssociated = 4736;
constexpr int kStrUnits = 537;           // "Unidades"
constexpr int kStrYes = 16950;
constexpr int kStrNo = 16951;
constexpr int kStrWithoutCourse = 629;
constexpr int kStrKindNames = 512;       // "Asignatura" .. "Profesor"
constexpr int kStrKindLetters = 175;     // "AsiGruAulPro"
// Indexed by value - 1, since the values run from 1 to 3.
constexpr int kStrIncompatibleKinds = 921;  // "Distintas", "Raras", "IncNoInc"
constexpr int kStrSplitNo = 4213;        // " (No)"
constexpr int kStrInvalidNo = 779;       // " (No válida)"
constexpr int kStrPlacing = 4506;        // "Poner"
constexpr int kStrPositions = 12700;
constexpr int kStrPairsNo = 5202;
constexpr int kStrPairs = 5344;          // + value 1..4
constexpr int kAbbreviationChars = 5;
constexpr int kLabelChars = 5;
constexpr int kTypeLabelChars = 8;
constexpr int kHourTypeLetters = 16;
// Indexed by the value itself, so 0 shows as a blank.
constexpr char kFixLetters[] = " fFJ";
// Indexed by value - 1, unlike kFixLetters.
constexpr char kMarkLetters[] = "?!N";

std::string Str(int id) { return services::LoadResString(id); }

// Day and period of a cell, both counted from 1. With 12 periods per day, cell 27 gives 27 / 12 +
// 1 = 3 and 27 % 12 + 1 = 4, so "3 4". The test on PeriodsPerDay also keeps the division from
// running with 0.
std::string CellText(int cell) {
  if (cell == kNotPlaced || PeriodsPerDay() <= 0) return "0 0";
  return std::to_string(cell / PeriodsPerDay() + 1) + " " + std::to_string(cell % PeriodsPerDay() + 1);
}

// Byte 0 holds the first cell as it is; bytes 1 to 3 hold further cells plus 1, so that 0 can end
// the list. With 12 periods per day, 0x1C05 holds cells 5 and 27 and gives "1 6-3 4".
std::string CellsText(std::uint32_t value) {
  std::string text = CellText(static_cast<int>(value & 0xFF));
  for (int i = 1; i < 4; ++i) {
    const int extra = static_cast<int>((value >> (8 * i)) & 0xFF);
    if (extra == 0) break;
    // 255 in an extra byte stands for not placed and must not be taken as cell 254.
    text += "-" + CellText(extra == 255 ? kNotPlaced : extra - 1);
  }
  return text;
}

// An index past the letters gives its number, so a value out of range stays visible.
std::string LetterAt(const char* letters, std::uint32_t index) {
  return index < std::strlen(letters) ? std::string(1, letters[index]) : std::to_string(index);
}

// The meaning of the bits depends wholly on the code. Codes without a case are yes/no criteria, so
// a new code that holds a number needs its own case here, or values above 1 show as nothing.
std::string CriterionValueText(int code, std::uint32_t value) {
  const auto signedValue = static_cast<std::int32_t>(value);
  switch (code) {
    case 0: case 1: case 2: case 3: return ElementPairText(code, value);
    // Only the low half is the room; bit 16 has already chosen the wording in CriterionText.
    case 56: return AbbreviationText(kRooms, static_cast<int>(value & 0xFFFF));
    case 6: case 14: case 15: case 16: case 18: case 25: case 31: case 61: return std::to_string(signedValue);
    case 8: return ComparisonText(value, value & 0xFFFF);
    case 62: return ComparisonText(value, value & 0xFF);
    // The day is in bits 8-10 and shown from 1, with 0 for not placed: 0x0200 gives 3.
    case 26: return std::to_string((value & 0xFF) == kNotPlaced ? 0 : ((value >> 8) & 7) + 1);
    case 27: return CellsText(value);
    // The period is shown from 1 and not placed as 0; the comparison bits are read from the whole
    // value. 0x10003 gives "<=4".
    case 28: return ComparisonText(value, (value & 0xFF) == kNotPlaced ? 0 : (value & 0xFF) + 1);
    case 29: return CountsText(value);
    case 7: return LetterAt(kFixLetters, value);
    case 19: return LetterAt(kAlternationLetters, value);
    case 23: return value >= 1 && value <= 3 ? Str(kStrIncompatibleKinds + static_cast<int>(value) - 1) : std::string();
    case 37: return value >= 1 && value <= 3 ? std::string(1, kMarkLetters[value - 1]) : std::string();
    case 9: case 10: return value == 2 ? Str(kStrPlacing) : YesNoText(value);
    case 32: return KindLettersText(value);
    case 36: return SplitText(value);
    case 38: return std::to_string(value) + (value == 0 ? Str(kStrInvalidNo) : std::string());
    case 45: return PositionText(value);
    case 46: return CommonGroupsText(value);
    case 48: return CourseCriterionText(signedValue);
    case 49: return value == 0 ? "Asi" : value == 1 ? "Gru" : value == 2 ? "AsiGru" : std::to_string(value);
    case 50: return SubjectPairText(value);
    case 55: return std::to_string(value + 1);
    // Low half first, then the high half: 0x00050002 gives "2-5".
    case 58: case 68: return std::to_string(value & 0xFFFF) + "-" + std::to_string(value >> 16);
    case 59: return value <= 3 ? Str(kStrKindNames + static_cast<int>(value)) : std::to_string(value);
    case 67: return PostNumberText(value);
    case 76: case 77: case 78: case 79: return ElementTimesText(code - 76, value);
    case 80: case 81: case 82: case 83: return std::to_string(value);
    case 85: return value == 0 ? Str(kStrPairsNo) : value <= 4 ? Str(kStrPairs + static_cast<int>(value)) : std::to_string(value);
    default: return YesNoText(value);
  }
}

// The maker for unit selections. An unknown code is shown as its bare number, before any string is
// looked up by it. The level and type codes from 124 up return early because their names are not
// at kStrFirstCriterion + code.
std::string CriterionText(const std::uint8_t* state, int slot, bool alone) {
  const int code = CriterionCode(state, slot);
  const auto value = static_cast<std::uint32_t>(CriterionValue(state, slot));
  if (!IsKnownUnitCriterion(code)) return std::to_string(code);
  if (code >= 124) return Str(code < 128 ? kStrLevelName : kStrTypeName) + LevelOrTypeText(code, value);
  std::string text = Str(kStrFirstCriterion + code);
  if (code == 56) text += Str((value & 0x10000) != 0 ? kStrLargerAssociated : kStrAssociated);
  text += CriterionValueText(code, value);
  // Codes 0 to kTeachers are also the element kinds, so the code serves as both arguments. The
  // note is added only to a criterion that stands alone.
  if (alone && code <= kTeachers) text += SingleElementNote(6, code, code, value);
  // Bit 16 is masked off here, as SingleElementNote reads a nonzero high half as a second element
  // and would return nothing.
  if (alone && code == 56) text += SingleElementNote(6, code, kRooms, value & 0xFFFF);
  return text;
}

}  // namespace

// The text cut after `limit` characters (not bytes of its UTF-8 form).
std::string CutToCharacters(std::string text, std::size_t limit) {
  std::size_t characters = 0;
  std::size_t at = 0;
  for (; at < text.size(); ++at) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character. The loop can therefore stop only on
    // the first byte of a character, and none is split: "añb" cut to 2 keeps three bytes, "añ".
    if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
    if (characters == limit) break;
    ++characters;
  }
  text.resize(at);
  return text;
}

// The field need not end in a 0, but length bytes must be readable and length must not be
// negative. The cut at the first 0 comes before the conversion, so bytes left over behind it never
// reach the text.
std::string FromRecordText(const std::uint8_t* text, int length) {
  const auto* begin = reinterpret_cast<const char*>(text);
  std::string raw(begin, begin + length);
  raw.erase(std::find(raw.begin(), raw.end(), '\0'), raw.end());
  return platform::Utf8From1252(raw);
}

std::string CourseCriterionText(std::int32_t course) {
  if (course < 0) return Str(kStrWithoutCourse);
  // Zero-filled, so a name shorter than the 8 characters read below ends at a 0.
  std::array<char, 16> name{};
  const auto& shortName = Notifications().courseShortName;
  // The callback is optional; without it, or when it reports failure, the criterion shows no
  // course.
  if (!shortName || !shortName(course, name.data())) return std::string();
  return FromRecordText(reinterpret_cast<const std::uint8_t*>(name.data()), 8);
}

// The 5-character abbreviation of the element, or its number when it names
// none.
std::string AbbreviationText(int kind, int element) {
  // Tested before the record is fetched, as an index out of range has no record. The number shown
  // is the index as stored, not plus 1.
  if (element < 0 || element >= ElementCountOfKind(kind)) return std::to_string(element);
  return FromRecordText(Abbreviation(ElementRecordAt(kind, element)), kAbbreviationChars);
}

// A label starts with its length byte, and the characters follow it. The smaller of that length
// and chars is read.
std::string LabelText(int group, int slot, int chars) {
  const std::uint8_t* label = LabelAt(group, slot);
  return FromRecordText(label + 1, std::min<int>(label[0], chars));
}

std::string ComparisonText(std::uint32_t value, std::uint32_t number) {
  // Bit 16 wins when both bits are set.
  std::string text = (value & 0x10000) != 0 ? "<" : ((value & 0x20000) != 0 ? ">" : "");
  return text + "=" + std::to_string(number);
}

std::string ElementPairText(int kind, std::uint32_t value) {
  std::string text = AbbreviationText(kind, static_cast<int>(value & 0xFFFF));
  // The second element is stored plus 1, so a high half of 0 means there is none: 0x00060002 names
  // elements 2 and 5.
  if ((value >> 16) != 0) text += "-" + AbbreviationText(kind, static_cast<int>(value >> 16) - 1);
  return text;
}

std::string YesNoText(std::uint32_t value) {
  if (value == 0) return services::LoadResString(kStrNo);
  if (value == 1) return services::LoadResString(kStrYes);
  return std::string();
}

std::string LevelOrTypeText(int code, std::uint32_t value) {
  // Codes 124-127 and 128-131 both start at a multiple of 4, so the two low bits are the kind: 126
  // and 130 are both kind 2.
  const int kind = code & 3;
  std::string text = services::LoadResString(kStrFirstCriterion + kind);
  if (code < 128) {
    // Values past the last level have no label and are shown unchanged, without the plus 1.
    if (value >= kNoLevelValue) return text + std::to_string(value);
    return text + std::to_string(value + 1) + " " + LabelText(kind, static_cast<int>(value), kLabelChars);
  }
  if (value >= kHourTypeLetters) return text + std::to_string(value);
  // The header keeps 16 type letters per kind, one kind after the other: kind 2, type 3 is at 2 *
  // 16 + 3 = 35 from the offset.
  const std::uint8_t letter = Model().header[kTypeLettersOffset + kHourTypeLetters * kind + value];
  return text + platform::Utf8From1252(std::string(1, static_cast<char>(letter))) + ":" +
         LabelText(kind, kTypeLabelSlot + static_cast<int>(value), kTypeLabelChars);
}

std::string SingleElementNote(int listKind, int code, int kind, std::uint32_t value) {
  const int first = static_cast<int>(value & 0xFFFF);
  if ((value >> 16) != 0 || first >= ElementCountOfKind(kind)) return std::string();
  std::string code1252;
  AppendParenthesisedCode(listKind, code, 255, first, code1252);
  // The code is built in code page 1252 and converted once here, so callers may append it to UTF-8
  // text.
  return platform::Utf8From1252(code1252);
}

// One count per byte from the lowest up, bit 24 choosing the joint and bit 25 the "M". 0x03010203
// gives "3+2+1M".
std::string CountsText(std::uint32_t value) {
  const char joint = (value & (1u << 24)) != 0 ? '+' : '=';
  std::string text = std::to_string(value & 0xFF) + joint + std::to_string((value >> 8) & 0xFF) + joint +
                     std::to_string((value >> 16) & 0xFF);
  return (value & (1u << 25)) != 0 ? text + "M" : text;
}

std::string CommonGroupsText(std::uint32_t value) {
  std::string text;
  for (int i = 0; i < 3; ++i) {
    const int g = static_cast<int>((value >> (8 * i)) & 0xFF);
    // The first byte that is no group number ends the list, so groups behind it are not shown.
    if (g >= ElementCountOfKind(kGroups)) break;
    text += (i > 0 ? "-" : "") + AbbreviationText(kGroups, g);
  }
  return text + " " + Str((value >> 24) != 0 ? kStrYes : kStrNo);
}

std::string KindLettersText(std::uint32_t value) {
  // The string is cut by position, so it must keep exactly three one-byte letters per kind: value
  // 2 takes the letters from 6 on, "Aul".
  return value <= 3 ? Str(kStrKindLetters).substr(3 * value, 3) : std::to_string(value);
}

std::string SplitText(std::uint32_t value) { return std::to_string(value) + (value == 0 ? Str(kStrSplitNo) : std::string()); }

std::string PositionText(std::uint32_t value) {
  return value <= 13 ? Str(kStrPositions + static_cast<int>(value)).substr(0, 2) : std::to_string(value);
}

// Each subject has 12 bits, from bit 0 and from bit 16. The top bit has the reverse sense: set
// means "No". 0x80050003 is subjects 3 and 5 with "No".
std::string SubjectPairText(std::uint32_t value) {
  return AbbreviationText(kSubjects, static_cast<int>(value & 0xFFF)) + "-" +
         AbbreviationText(kSubjects, static_cast<int>((value >> 16) & 0xFFF)) + ": " +
         Str((value & 0x80000000u) != 0 ? kStrNo : kStrYes);
}

std::string PostNumberText(std::uint32_t value) {
  // The label slot uses only the low 6 bits, which keeps it within 64 slots, while the number
  // shown comes from the whole value.
  return std::to_string(value + 1) + " " + LabelText(4, kPostLabelSlot + static_cast<int>(value & 0x3F), kLabelChars);
}

std::string ElementTimesText(int kind, std::uint32_t value) {
  return std::to_string(value >> 16) + " " + AbbreviationText(kind, static_cast<int>(value & 0xFFF));
}

// A slot's joiner stands before that slot, so the one of slot 0 is not read. Whole negation puts
// braces around all the criteria, while a slot's own negation goes directly before its text.
std::string DescribeSelectionWith(const std::uint8_t* state, CriterionTextMaker criterionText) {
  const int used = CountCriteria(state);
  if (used == 0) return std::string();
  const bool wholeNegated = (NegationMask(state) & kWholeNegationBit) != 0;
  std::string text = " - ";
  if (wholeNegated) text += Str(kStrNot) + "{";
  for (int slot = 0; slot < used; ++slot) {
    // The joiner as the fold reads it: 'o', or 'y' for any other byte.
    if (slot > 0) text += CriterionJoiner(state, slot) == kJoinOr ? " o " : " y ";
    if (IsCriterionNegated(state, slot)) text += Str(kStrNot);
    // A criterion counts as alone when one slot is used, which lets the maker add its longer note.
    text += criterionText(state, slot, used == 1);
  }
  if (wholeNegated) text += "}";
  // Cut last, so the limit also covers the leading " - ", the negations and the braces.
  return CutToCharacters(text, kSelectionTextLimit);
}

std::string DescribeUnitSelection(const std::uint8_t* state) { return DescribeSelectionWith(state, CriterionText); }

std::string UnitSelectionLine(const std::uint8_t* state) {
  const std::string text = DescribeUnitSelection(state);
  return text.empty() ? Str(kStrUnits) : text;
}

}  // namespace model
