/*
 * Turns the packed criteria of a unit selection into one readable line. The slots are walked in
 * order up to the first unused one, and each adds its negation, its criterion name and its value.
 * How a value is written depends on the criterion's code: an element or a pair of them, a plain
 * number, or yes and no.
 */
#include "setup/unit_criteria_text.h"

#include <algorithm>

#include "model/model.h"
#include "model/records/selection_state.h"
#include "platform/text1252.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "setup/dialog_basics.h"

namespace setup {
namespace {

constexpr int kStrNot = 607;            // "NO "
constexpr int kStrFirstCriterion = 14608;
constexpr int kStrUnits = 537;          // "Unidades"
constexpr int kLastElementCode = 3;
constexpr int kNumberCodes[] = {6, 14, 15, 16, 18, 25, 31, 61};
constexpr std::size_t kMaxLength = 360;

// Gives an empty text for an element outside the kind's range, so a criterion naming such an
// element shows no abbreviation. The record keeps the abbreviation in 1252 at a fixed length.
std::string Abbreviation(int kind, int element) {
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return std::string();
  const std::uint8_t* r = model::ElementRecordAt(kind, element);
  return platform::Utf8From1252(std::string(reinterpret_cast<const char*>(model::Abbreviation(r)), model::kAbbreviationLength));
}

std::string ValueText(int code, std::int32_t value) {
  if (code <= kLastElementCode) {
    const std::uint32_t v = static_cast<std::uint32_t>(value);
    std::string text = Abbreviation(code, static_cast<int>(v & 0xFFFF));
    // The high half holds the second element plus one, so that 0 can mean there is none:
    // 0x00050002 gives element 2, a dash and element 4.
    if ((v >> 16) != 0) text += "-" + Abbreviation(code, static_cast<int>(v >> 16) - 1);
    return text;
  }
  if (std::find(std::begin(kNumberCodes), std::end(kNumberCodes), code) != std::end(kNumberCodes)) {
    return std::to_string(value);
  }
  // The remaining codes are yes/no criteria; a value other than 0 or 1 adds nothing.
  if (value == 0) return services::LoadResString(kStrNo);
  if (value == 1) return services::LoadResString(kStrYes);
  return std::string();
}

}  // namespace

std::string DescribeUnitSelection(const std::uint8_t* state) {
  if (!model::HasCriteria(state)) return std::string();
  const std::uint32_t negation = services::ReadU32(state + model::kNegationMaskOffset);
  std::string text = " - ";
  if (negation & model::kWholeNegationBit) text += services::LoadResString(kStrNot) + "{";
  for (int i = 0; i < model::kCriterionSlots; ++i) {
    const int code = state[model::kCriterionCodesOffset + i];
    if (code == model::kNoCriterion) break;
    // A joiner links its slot to the one before, so that of slot 0 is not read.
    if (i > 0) text += std::string(" ") + static_cast<char>(state[model::kCriterionJoinersOffset + i]) + " ";
    if ((negation >> i) & 1) text += services::LoadResString(kStrNot);
    text += services::LoadResString(kStrFirstCriterion + code);
    text += ValueText(code, services::ReadI32(state + model::kCriterionValuesOffset + 4 * i));
  }
  if (negation & model::kWholeNegationBit) text += "}";
  return text.size() > kMaxLength ? text.substr(0, kMaxLength) : text;
}

std::string UnitSelectionLine(const std::uint8_t* state) {
  const std::string text = DescribeUnitSelection(state);
  return text.empty() ? services::LoadResString(kStrUnits) : text;
}

}  // namespace setup
