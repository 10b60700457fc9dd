/*
 * Notes broken conditions and the elements that broke them. SetGlobalCondition sets the
 * condition's bit whether or not a list is kept, then hands the element to RecordConditionElement,
 * which drops repeats and whatever exceeds the slots of that condition.
 */
#include "generator/condition_account.h"

#include <algorithm>
#include <cassert>

#include "model/working/generation_prep.h"
#include "model/working/working_timetable.h"

namespace generator {

void RecordConditionElement(int bit, int kind, int element) {
  assert(bit >= 0 && bit < model::kConditionBits);
  if (!model::CurrentRunOptions().editorFlag) return;
  model::BaseTables& b = model::Working().base;
  if (b.conditionElementCounts.empty()) return;
  std::uint16_t& count = b.conditionElementCounts[bit];
  if (count >= model::kConditionElementSlots) return;
  // Each condition owns a fixed run of slots, of which the first count are filled.
  const auto list = b.conditionElementCodes.begin() + bit * model::kConditionElementSlots;
  const std::uint16_t code = ConditionElementCode(kind, element);
  if (std::find(list, list + count, code) != list + count) return;
  list[count++] = code;
}

void SetGlobalCondition(int bit, int kind, int element) {
  assert(bit >= 32 && bit < model::kConditionBits);
  // Bits below 32 have no place in these words: bit 49 is bit 17 of word 0.
  model::Working().base.violatedConditionWords[bit / 32 - 1] |= 1u << (bit % 32);
  RecordConditionElement(bit, kind, element);
}

}  // namespace generator
