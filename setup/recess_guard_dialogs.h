#pragma once
// The two dialogs of the recess-guard command: the guards with the rating
// of the place of each teacher's other classes around the recess, and the
// number of guards in each rating class before and after the command.
#include <array>
#include <cstdint>
#include <span>

namespace setup {

// Ratings, one byte per unit number: kRecessGuardBit marks a recess guard,
// the low four bits hold its rating class 0..15 (shown as 1..16).
constexpr std::uint8_t kRecessGuardBit = 0x40;
constexpr int kRatingClasses = 16;
using RatingClassCounts = std::array<std::array<int, kRatingClasses>, 2>;  // before, after

// GuardiasRecreo: 0 "Aceptar", 1 after "Orden a Profesores", -1 cancelled.
int RunRecessGuardsDialog(std::span<const std::uint8_t> ratings);
// GuarRecreo; 0.
int RunRecessGuardClassesDialog(const RatingClassCounts& counts);

}  // namespace setup
