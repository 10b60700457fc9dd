#pragma once
// The ids of the strings several dialogs and painters of the folder load.

namespace ui {

inline constexpr int kStrAbandonChanges = 6;
inline constexpr int kStrKindPlural = 529;  // + the kind: the plural name of the kind
inline constexpr int kStrBlocks = 536;
inline constexpr int kStrUnits = 537;
inline constexpr int kStrPeriodZero = 757;
inline constexpr int kStrAddEditHint = 4942;

}  // namespace ui
