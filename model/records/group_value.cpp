#include "model/records/group_value.h"

#include <cstring>

#include "model/records/elements.h"

namespace model {
namespace {

constexpr int kGroupValueOffset = 180;
constexpr int kValueSetBit = 0x40;

}  // namespace

float GroupValue(int group) {
  float value = 0;
  std::memcpy(&value, GroupRecord(group) + kGroupValueOffset, sizeof value);
  return value == value ? value : 0.0f;
}

}  // namespace model

namespace model {

void SetGroupValue(int group, float value) {
  const Record r = GroupRecord(group);
  std::memcpy(r + kGroupValueOffset, &value, sizeof value);
  r[145] |= kValueSetBit;
}

}  // namespace model
