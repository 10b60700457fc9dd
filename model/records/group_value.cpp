/*
 * Keeps a 32-bit real and its flag bit inside the raw group record, using memcpy so that the bytes
 * need no float alignment.
 */
#include "model/records/group_value.h"

#include <cstring>

#include "model/records/elements.h"

namespace model {
namespace {

constexpr int kValueSetBit = 0x40;

}  // namespace

float GroupValue(int group) {
  float value = 0;
  std::memcpy(&value, GroupRecord(group) + kGroupValueOffset, sizeof value);
  // Only a NaN differs from itself; infinities pass through.
  return value == value ? value : 0.0f;
}

void StoreGroupShare(int group, float value) {
  std::memcpy(GroupRecord(group) + kGroupValueOffset, &value, sizeof value);
}

void SetGroupValue(int group, float value) {
  StoreGroupShare(group, value);
  GroupRecord(group)[145] |= kValueSetBit;
}

bool IsGroupValueSet(int group) { return (GroupRecord(group)[145] & kValueSetBit) != 0; }

}  // namespace model
