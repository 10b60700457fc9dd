/*
 * Holds a pointer to the selection state of the one open list, and resets, compares and renumbers
 * criteria. The pointer is borrowed: the buffer has to stay alive until its kind is forgotten or
 * another list registers.
 */
#include "model/records/selection_state.h"

#include <cstring>

#include "services/byte_fields.h"

namespace model {
namespace {

struct OpenList {
  int kind = 0;
  std::uint8_t* state = nullptr;
};

OpenList& Registered() {
  static OpenList open;
  return open;
}

}  // namespace

void RegisterOpenListSelection(int listKind, std::uint8_t* state) { Registered() = {listKind, state}; }

void ForgetOpenListSelection(int listKind) {
  // The kind test keeps a list that closes from dropping another list's registration.
  if (Registered().kind == listKind) Registered() = OpenList();
}

std::uint8_t* OpenListSelection(int listKind) {
  return Registered().kind == listKind ? Registered().state : nullptr;
}

int RenumberedCriterionValue(int value, NumberComparison comparison, int n, bool inserted) {
  if (inserted) return value >= n ? value + 1 : value;
  // With n = 5 deleted, 6 becomes 5, "<= 5" becomes 4 and ">= 5" stays 5.
  if (value > n || (value == n && comparison != NumberComparison::AtLeast)) return value - 1;
  return value;
}

void ResetSelectionState(std::uint8_t* state) {
  std::memset(state, 0, 52);
  for (int i = 0; i < 8; ++i) state[8 + i] = static_cast<std::uint8_t>(i);
  // The sixth byte is the filler; the joiners at 46 stay 0.
  std::memset(state + kCriterionCodesOffset, kNoCriterion, kCriterionSlots + 1);
}

bool SameCriteria(const std::uint8_t* a, const std::uint8_t* b) {
  const std::uint32_t negA = services::ReadU32(a + kNegationMaskOffset);
  const std::uint32_t negB = services::ReadU32(b + kNegationMaskOffset);
  if ((negA & kWholeNegationBit) != (negB & kWholeNegationBit)) return false;
  for (int i = 0; i < kCriterionSlots; ++i) {
    const int code = a[kCriterionCodesOffset + i];
    if (code != b[kCriterionCodesOffset + i]) return false;
    if (code == kNoCriterion) return true;
    if (services::ReadI32(a + kCriterionValuesOffset + 4 * i) != services::ReadI32(b + kCriterionValuesOffset + 4 * i))
      return false;
    // The exclusive or leaves bit i set where the two negations differ.
    if (((negA ^ negB) >> i) & 1) return false;
    if (a[kCriterionJoinersOffset + i] != b[kCriterionJoinersOffset + i]) return false;
  }
  return true;
}

}  // namespace model
