#pragma once
// How a condition is respected at an evaluation or placing level: a
// condition whose when-considered word is W applies when the level L is below
// W, and in its relaxed form (its limit one looser) at L = W = 2.
namespace generator {

enum class Respect { kNone, kRelaxed, kFull };

constexpr Respect RespectAt(int level, int word) {
  if (level < word) return Respect::kFull;
  return level == 2 && word == 2 ? Respect::kRelaxed : Respect::kNone;
}

constexpr bool Applies(int level, int word) { return RespectAt(level, word) != Respect::kNone; }

// The limit of a condition at the level: -1 when it does not apply, the limit
// when it applies fully or always, the limit plus `loosen` in the relaxed form.
constexpr int LimitAt(int level, int word, bool always, int limit, int loosen) {
  if (always) return limit;
  switch (RespectAt(level, word)) {
    case Respect::kFull: return limit;
    case Respect::kRelaxed: return limit + loosen;
    default: return -1;
  }
}

// A removal permission word (a number in its low bits) allows its removals at
// the levels: bit 8 only at PlacingLevel 2, bit 10 only at evaluation level 2,
// neither at every level.
constexpr bool PermissionAllows(int word, int placingLevel, int level) {
  const bool onlyPlacing = (word & 0x100) != 0;
  const bool onlyEvaluation = (word & 0x400) != 0;
  return (!onlyPlacing && !onlyEvaluation) || (onlyPlacing && placingLevel == 2) || (onlyEvaluation && level == 2);
}

}  // namespace generator
