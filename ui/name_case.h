#pragma once
// Upper and lower case in the names of elements: the style of a kind's
// names (in capitals, or words capitalised) and the names that break it.
namespace ui {

// +1 for an upper-case letter, -1 for a lower-case letter (code page 1252,
// Spanish letters with their accents), 0 for any other character.
int LetterCase(unsigned char c);

// The display position of the next element of the kind, cyclically after
// `after`, whose name holds a word that breaks the case style of the kind's
// names (short words such as "de" or "la" are passed over); -1 when none.
// *first receives the position of the element that gave the style (-1
// when no name gives one).
int FindNameWithOddCase(int kind, int after, int* first);

}  // namespace ui
