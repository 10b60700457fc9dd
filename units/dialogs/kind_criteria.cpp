/*
 * Answers questions about elements from the criteria of the active selection. The yes/no questions
 * share one loop, which hands the code and value of each criterion to a test and stops at the
 * first that passes. The state is fetched again on each call, so an answer follows the selection
 * as it is at that moment.
 */
#include "units/dialogs/kind_criteria.h"

#include <cstdint>

#include "model/model.h"

namespace units {
namespace {

const std::uint8_t* ActiveCriteria() { return model::ActiveSelectionState().data(); }

template <typename Test>
bool AnyCriterion(Test test) {
  const std::uint8_t* state = ActiveCriteria();
  for (int slot = 0; slot < model::CountCriteria(state); ++slot) {
    if (test(model::CriterionCode(state, slot), model::CriterionValue(state, slot))) return true;
  }
  return false;
}

bool IsKindCode(int code, int kind) { return code == kind || code == kind + kMarkedElementsCode; }

}  // namespace

int FirstElementCriterion() { return model::FirstElementCriterionSlot(ActiveCriteria()); }

bool HasElementCriterion() {
  return AnyCriterion([](int code, int) {
    return code <= model::kTeachers || (code >= kMarkedElementsCode && code <= kMarkedElementsCode + model::kTeachers);
  });
}

bool HasCriterionOfKind(int kind) { return AnyCriterion([&](int code, int) { return IsKindCode(code, kind); }); }

bool ElementMeetsKindCriterion(int kind, int element) {
  return AnyCriterion([&](int code, std::int32_t value) {
    if (code == kind) {
      // The high 16 bits hold the second element plus one, 0 meaning there is none: the value
      // 0x00050003 is met by elements 3 and 4.
      const int second = static_cast<int>((static_cast<std::uint32_t>(value) >> 16) & 0xFFFF);
      return element == (value & 0xFFFF) || (second != 0 && element == second - 1);
    }
    // The range is checked before the mark bit is looked up, so an element number outside the kind
    // simply fails.
    return code == kind + kMarkedElementsCode && element >= 0 && element < model::ElementCountOfKind(kind) &&
           model::TestElementMarkBit(value, element, kind) != 0;
  });
}

}  // namespace units
