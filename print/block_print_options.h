#pragma once
// "Impresión de Bloques" / "Impresión de Unidades" (PideImpBloUni): the
// options of the printed lists of blocks and units, kept in a preference
// byte, and how many of the selection's last criteria a print by selection
// steps through.
#include <cstdint>

#include "print/print.h"

namespace print {

// The option byte (the bits of BlockUnitListOptions).
std::uint8_t BlockUnitPrintOptions();

// The list kinds of the dialog.
constexpr int kPrintBlocksList = 4;
constexpr int kPrintUnitsList = 6;
// Shows the dialog for the list kind over the active selection's criteria;
// with allowConditions the number of conditions to change is asked (1 to
// the criteria in use). 0 when cancelled, else that number (at least 1).
int AskBlockUnitPrintOptions(int listKind, bool allowConditions);
// What a printed list of blocks or units prints: the option byte, the
// window's display choices given, and the element of the active selection's
// first criterion when that is an element criterion.
BlockUnitListOptions BlockUnitListOptionsFor(bool roomsHidden, bool relationsHidden);

}  // namespace print
