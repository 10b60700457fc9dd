#pragma once
// Three small dialogs of the units window: the elements to join, each with
// a join value (the elements of one value are joined as one); the options
// of "Diferenciar grupos..."; and a range of group numbers.
#include <array>
#include <cstdint>

#include "platform/types.h"

namespace units {

constexpr int kJoinValueSlots = 512;
// One byte per element of the kind: 0 not chosen, 1..255 its join value.
std::array<std::uint8_t, kJoinValueSlots>& JoinValues();

// ElijaGruposUnir over the elements of the kind (teacher 0 cannot be
// chosen): the number chosen on "Aceptar" (two at least), -1 on "Cancelar";
// the values stay in JoinValues().
int ChooseElementsToJoin(platform::WindowHandle owner, int kind);

// OpcionesDiferenciarGrupos: the sum of the options on (kOptionNotMultiple,
// kOptionFictitious, kOptionConfirm of unit_words.h), -1 on "Cancelar".
int AskThreeOptions(platform::WindowHandle owner);

// PideGruposLibres: the first number (1 to the units listed, from the days
// of the week) in bits 0-15 and the second (1 to 100, from 1) in bits
// 16-31; -1 on "Cancelar".
int AskTwoNumbers(platform::WindowHandle owner);

}  // namespace units
