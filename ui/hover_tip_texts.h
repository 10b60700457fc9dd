#pragma once
// The texts of the hover tips, built from the model (UTF-8).
#include <cstdint>
#include <string>

namespace ui {

// The most characters of an element's tip with its usage lines.
constexpr int kElementTipLimit = 900;

std::string InfoTipText(int itemKind, int index, int extra);
// The tip of the element at a word of a block or unit record: number is the
// block (list kind 4) or unit (list kind 6) whose record it is.
std::string UnitCommonTipText(int elementKind, int listKind, int number, const std::uint8_t* record,
                              int pointedWord);
std::string BlockCommonDaysTipText(const std::uint8_t* blockRecord);
// The element's description line, for the window layer (UTF-8).
std::string ElementDescription(int kind, int element);
// The usage lines of an element (list kind 4 blocks, 6 units), at most room
// bytes, code page 1252 as the model writes them. Over the blocks, a block
// above 0 has its own "B:" totals first.
std::string FormatElementUsageText(int listKind, int kind, int element, int block, int room);

}  // namespace ui
