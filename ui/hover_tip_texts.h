#pragma once
// The texts of the hover tips, built from the model (UTF-8).
#include <cstdint>
#include <string>

namespace ui {

std::string InfoTipText(int itemKind, int index, int extra);
std::string UnitCommonTipText(int elementKind, int listKind, int number, const std::uint8_t* record,
                              int pointedWord);
std::string BlockCommonDaysTipText(const std::uint8_t* blockRecord);
// The element's description line, code page 1252 as the model writes it.
std::string ElementDescription(int kind, int element);
// The usage lines of an element (list kind 4 blocks, 6 units), at most room
// bytes, code page 1252 as the model writes them.
std::string ElementUsageText(int listKind, int kind, int element, int room);

}  // namespace ui
