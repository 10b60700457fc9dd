#include "model/records/group_value.h"

#include <cstring>

#include "model/records/elements.h"

namespace model {
namespace {

constexpr int kGroupValueOffset = 180;

}  // namespace

float GroupValue(int group) {
  float value = 0;
  std::memcpy(&value, GroupRecord(group) + kGroupValueOffset, sizeof value);
  return value == value ? value : 0.0f;
}

}  // namespace model
