#pragma once
// The kinds of work window (services::Notifications().currentWindowKind) the
// folder tells apart.

namespace ui {

inline constexpr int kUnitsWindowKind = 9;

}  // namespace ui
