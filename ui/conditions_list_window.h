#pragma once
// ProgHorProgCI: a small popup beside the main window that lists lines of
// text. The runs list the initial conditions in force in it; its two-list
// layout lets the user pick rows of the main list, shown again in a second
// list above it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace ui {

constexpr int kConditionsMainList = 1;
constexpr int kConditionsPickedList = 2;
constexpr int kConditionsCaption = 3;
// Layout bits of the window's mode (ProgramPreferences byte 170).
constexpr std::uint8_t kConditionsLayout = 0x01;
constexpr std::uint8_t kTwoListLayout = 0x02;
// Values of a main row in the two-list layout.
constexpr std::int32_t kRowNotCounted = -2;  // shows "NC" instead of the number
constexpr std::int32_t kRowNoValue = -1;
constexpr std::uint16_t kRowPicked = 0x8000;

// Per main row of the two-list layout: bit 15 picked, the low 15 bits the
// number shown; and the value shown on the picked list (high "_" low).
struct ConditionsListRow {
  std::uint16_t word = 0;
  std::int32_t value = kRowNoValue;
};

bool RegisterConditionsListClass();
// Creates the hidden window owned by the main window, at record 25.
platform::WindowHandle CreateConditionsListWindow(platform::WindowHandle mainWindow);
// Sets the layout bits (kConditionsLayout, kTwoListLayout) and arranges.
void SetConditionsListMode(std::uint8_t mode);
std::uint8_t ConditionsListMode();
// The rows of the two-list layout, one per main list row.
std::vector<ConditionsListRow>& ConditionsListRows();
void RelayoutConditionsWindow();
// Widens the window, when it is narrower, until the widest row of the main
// list shows whole beside the scroll bar.
void FitConditionsWindowToRows();
void LayoutConditionsWindow(int width, int height);

}  // namespace ui
