#pragma once
// The parts of a person's name for sorting: first name(s), first and second
// surname, written either "Nombre Apellido1 Apellido2" or, for teachers,
// "Apellido1 Apellido2, Nombre".
#include <array>

namespace model {

constexpr int kPersonNameLength = 35;

// Character ranges [start, end) of the three parts inside the 35-character
// name: 0 first name, 1 first surname, 2 second surname. The particles of
// names (las, los, el, la, lo, y, e, de, del, al) belong to no part; a
// one-letter word joins the word before it unless single letters are
// accepted. Returns 1 when the name was written with the comma (read only
// while the current kind is teachers).
int SplitPersonName(const char* name, std::array<int, 3>& starts, std::array<int, 3>& ends, bool acceptSingleLetters);

}  // namespace model
