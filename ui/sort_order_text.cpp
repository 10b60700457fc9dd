/*
 * Builds the caption of a sort order from its key bytes: it walks the priorities from the first,
 * finds the key at each one, and appends the direction and the name loaded from the string
 * resources.
 */
#include "ui/sort_order_text.h"

#include <algorithm>
#include <array>

#include "model/model.h"
#include "services/message_boxes.h"

namespace ui {
namespace {

constexpr int kStrOrder = 478;
constexpr int kStrAscending = 484;
constexpr int kStrDescending = 485;
constexpr int kStrBlockPlacementKey = 680;
constexpr int kBlockListKind = 4;
constexpr std::array<int, 8> kKeyNames = {479, 512, 513, 514, 515, 490, 491, 518};
constexpr int kPlacementKey = 6;
constexpr int kLeastKeysNamed = 2;

}  // namespace

std::string SortOrderText(const std::uint8_t* state, int listKind, int keys) {
  const std::uint8_t* keyBytes = state + model::kSortSpecKeysOffset;
  std::string text = services::LoadResString(kStrOrder);
  // At least two keys are named and at most kSortKeyCount, so 0 or 1 for keys still gives two
  // names.
  const int named = keys > kLeastKeysNamed ? std::min(keys, model::kSortKeyCount) : kLeastKeysNamed;
  for (int priority = 0; priority < named; ++priority) {
    const int key = model::KeyAtPriority(keyBytes, priority);
    if (priority > 0) text += "/";
    // The bytes are indexed by key, not by priority, so the direction can only be read once
    // KeyAtPriority has found the key.
    const bool descending = (keyBytes[key] & model::kSortKeyDescending) != 0;
    text += services::LoadResString(descending ? kStrDescending : kStrAscending);
    const int name = key == kPlacementKey && listKind == kBlockListKind ? kStrBlockPlacementKey
                                                                      : kKeyNames[static_cast<std::size_t>(key)];
    text += services::LoadResString(name);
  }
  return text;
}

}  // namespace ui
