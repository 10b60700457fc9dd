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

}  // namespace generator
