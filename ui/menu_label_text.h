#pragma once
// Labels taken from the string table for menus and field captions: without
// the accelerator mark before their last two letters, and with the digits of
// the bands of double days filled in.
#include <string>

namespace ui {

// The digit of the band of double days paired with band 1, 3 or 5
// (pair 0, 1 or 2); '0' for any other pair.
char GetDoubleBandDigit(int pair);

// Each upper-case "X" of the text, from the left, becomes the digit of the
// next band of double days, starting at firstBand, until band 2 has been
// used; nothing for a first band above 2.
void FillDoubleBandDigits(std::string& text, int firstBand);
// The same for the lower-case "x".
void FillDoubleBandDigitsLower(std::string& text, int firstBand);

// String id without an "&" as its third-last character; the teachers' field
// captions of the three double-day bands get their band digits.
std::string LoadMenuTextWithDigits(int id);

}  // namespace ui
