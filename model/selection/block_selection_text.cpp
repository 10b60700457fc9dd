// The one-line text of a block selection, as the blocks window's title, its
// history and the prints show it: each criterion's name from the string
// table and its value written by the text rule of its code's row.
#include <array>
#include <string>

#include "model/fields/field_formatters.h"
#include "model/records/element_kind.h"
#include "model/selection/block_criteria.h"
#include "model/selection/block_selection.h"
#include "model/selection/selection_records.h"
#include "model/selection/selection_text_parts.h"
#include "services/message_boxes.h"

namespace model {
namespace {

// Turns each criterion of a selection state into a short text: the name string of the criterion's
// table row followed by its value in words. DescribeBlockSelection hands BlockCriterionText to the
// shared describer; that function reads the slot's code and value and looks up the row, and
// BlockValueText picks the wording by the row's text rule. Values often pack several fields into
// 32 bits, so the helpers here must unpack them exactly as the matching block tests do. Numbers
// without a wording of their own mostly fall back to yes/no text or to plain digits.
constexpr int kStrAssociatedRooms = 4735;  // "+Asociadas: "
constexpr int kStrLargerRooms = 4736;      // "+Mayores y Asociadas: "
constexpr int kStrSameTeacher = 648;       // "Mismo prof."
constexpr int kStrOtherTeacher = 649;      // "Dist. prof."
constexpr int kStrRMarkClasses = 5345;     // + class - 1: "Alguna" .. "Ninguna"
constexpr std::uint32_t kRMarkClassCount = 4;
constexpr int kBlockListKind = 4;
constexpr int kDepartmentNameChars = 5;
constexpr char kFixMarkLetters[] = "NpPTvz";
constexpr std::array<const char*, 4> kLinkTexts = {nullptr, nullptr, "S", "W"};

std::string BlockString(int id) { return services::LoadResString(id); }

// TT, TA, AT, AA, NT or NA: the incompatibility of the common days, then of
// the other days with them.
std::string CommonDaysTypeText(std::uint32_t value) {
  // The order must agree with kCommonDaysPatterns in the block tests, or the text would name
  // another type than the one tested. Value 1 gives 0x40: neither 0x80 nor 0x20 is set, so the
  // first letter is T, and 0x40 makes the second A.
  constexpr std::array<int, 6> kPatterns = {0x00, 0x40, 0x20, 0x60, 0x80, 0xC0};
  if (value >= kPatterns.size()) return std::to_string(value);
  const int pattern = kPatterns[value];
  const char first = (pattern & 0x80) != 0 ? 'N' : ((pattern & 0x20) != 0 ? 'A' : 'T');
  const char second = (pattern & 0x40) != 0 ? 'A' : 'T';
  return std::string{first, second};
}

std::string DepartmentsText(std::uint32_t value) {
  std::string text;
  for (int b = 0; b < kPackedDepartments; ++b) {
    // The lowest byte holds its department as it is; the later ones hold it plus one, so that 0
    // can end the list while department 0 stays expressible. 0x0503 reads as departments 3 and 4.
    const int byte = static_cast<int>((value >> (8 * b)) & 0xFF);
    if (b > 0 && byte == 0) break;
    std::array<char, 16> name{};
    FormatDepartmentName(b == 0 ? byte : byte - 1, name.data(), 0);
    text += (b > 0 ? "-" : "") + FromRecordText(reinterpret_cast<const std::uint8_t*>(name.data()), kDepartmentNameChars);
  }
  return text;
}

std::string SplitSubjectsText(std::uint32_t value) {
  // Values 2 and 3 narrow a plain yes by teacher; 0 and 1 go to the yes/no text.
  if (value == 2) return BlockString(kStrSameTeacher);
  if (value == 3) return BlockString(kStrOtherTeacher);
  return YesNoText(value);
}

// How the block stands for the R mark: "No", or its class.
std::string RMarkClassText(std::uint32_t value) {
  if (value == 0) return YesNoText(value);
  // Class 1 takes string 5345 and class 4 string 5348; higher values show as digits, so no
  // unrelated string is loaded.
  if (value <= kRMarkClassCount) return BlockString(kStrRMarkClasses + static_cast<int>(value) - 1);
  return std::to_string(value);
}

std::string LinksText(std::uint32_t value) {
  // The null entries for 0 and 1 send those values to the yes/no text; building a string from a
  // null pointer would be undefined.
  if (value < kLinkTexts.size() && kLinkTexts[value] != nullptr) return kLinkTexts[value];
  return YesNoText(value);
}

std::string BlockValueText(const BlockCriterionRow& row, int code, std::uint32_t value, bool alone) {
  const auto signedValue = static_cast<std::int32_t>(value);
  switch (row.text) {
    case BlockTextRule::kElements:
      return ElementPairText(code, value) + (alone ? SingleElementNote(kBlockListKind, code, code, value) : std::string());
    case BlockTextRule::kMultipleRoom:
      // The room sits in the low 16 bits and the larger-rooms flag is kept apart from it, so the
      // value is masked before it is used as a room number.
      return BlockString((value & kMultipleRoomLargerBit) != 0 ? kStrLargerRooms : kStrAssociatedRooms) +
             AbbreviationText(kRooms, static_cast<int>(value & 0xFFFF)) +
             (alone ? SingleElementNote(kBlockListKind, code, kRooms, value & 0xFFFF) : std::string());
    case BlockTextRule::kNumber: return std::to_string(signedValue);
    // The bound keeps the index on the six letters; index 6 would pick up the terminating zero.
    case BlockTextRule::kFixLetter: return value < 6 ? std::string(1, kFixMarkLetters[value]) : std::to_string(value);
    case BlockTextRule::kSessionLength: return ComparisonText(value, value & 0xFFFF);
    case BlockTextRule::kCounts: return CountsText(value);
    case BlockTextRule::kKindLetters: return KindLettersText(value);
    case BlockTextRule::kSplitSubjects: return SplitSubjectsText(value);
    case BlockTextRule::kCommonDaysType: return CommonDaysTypeText(value);
    case BlockTextRule::kDigit: return std::to_string(value);
    case BlockTextRule::kSplit: return SplitText(value);
    case BlockTextRule::kPosition: return PositionText(value);
    case BlockTextRule::kCommonGroups: return CommonGroupsText(value);
    case BlockTextRule::kCourse: return CourseCriterionText(signedValue);
    case BlockTextRule::kCourseModes: return value == 0 ? "Asi" : value == 1 ? "Gru" : value == 2 ? "AsiGru" : std::to_string(value);
    case BlockTextRule::kSubjectPair: return SubjectPairText(value);
    case BlockTextRule::kLinks: return LinksText(value);
    // First unit in the low half, last in the high half: 0x00140005 shows as "5-20".
    case BlockTextRule::kUnitRange: return std::to_string(value & 0xFFFF) + "-" + std::to_string(value >> 16);
    case BlockTextRule::kPost: return PostNumberText(value);
    case BlockTextRule::kDepartments: return DepartmentsText(value);
    // Element-count codes start at 76, so the code itself carries the element kind: code 78 is
    // kind 2. TestBlockElementTimes subtracts the same number.
    case BlockTextRule::kElementCount: return ElementTimesText(code - 76, value);
    case BlockTextRule::kLevel:
    case BlockTextRule::kType: return LevelOrTypeText(code, value);
    case BlockTextRule::kYesNo: return YesNoText(value);
    case BlockTextRule::kRMarkClass: return RMarkClassText(value);
  }
  return std::string();
}

std::string BlockCriterionText(const std::uint8_t* state, int slot, bool alone) {
  const int code = CriterionCode(state, slot);
  const auto value = static_cast<std::uint32_t>(CriterionValue(state, slot));
  const BlockCriterionRow* row = BlockCriterionOf(code);
  // A code without a row has neither a name nor a text rule, so its bare number stands for the
  // whole criterion.
  if (row == nullptr) return std::to_string(code);
  return BlockString(row->nameId) + BlockValueText(*row, code, value, alone);
}

}  // namespace

std::string DescribeBlockSelection(const std::uint8_t* state) { return DescribeSelectionWith(state, BlockCriterionText); }

}  // namespace model
