#pragma once
// SelErrUniAltEsc and SelErrUniAltEsc1: the subjects and units whose
// alternation or staggering by subject cannot be met, with the subjects'
// settings and the units' R marks edited from the list.
#include <cstdint>
#include <vector>

namespace units {

constexpr int kAltEscReview = 0;
constexpr int kAltEscContinue = 1;

// Review (mode 0): a snapshot (action 91) comes first; -1 when the user
// cancelled and abandoned the changes made in the dialog (the caller puts
// that snapshot back), else 0. Continue (mode 1, "Continuar"): 1 to go on,
// -1 on "Cancelar"; the unit error codes of the check are left in
// *unitErrorCodes when given.
int ShowAlternationStaggeringErrors(int mode, std::vector<std::uint8_t>* unitErrorCodes = nullptr);

}  // namespace units
