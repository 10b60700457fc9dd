#pragma once
// Groups of different levels or courses taken apart: a run of entries (the
// entries up to and including the next one that has groups) whose groups
// belong to more than one level (or course) becomes one run per level (or
// course), each a copy of the run's entries with the groups of its level.
#include <span>

namespace model {

constexpr int kSeparateByLevel = 0;
constexpr int kSeparateByCourse = 1;

// Separates the groups of the given units (list kind 6) or blocks (4). The
// number of records changed; a record that would grow past 8,000 bytes is
// left as it was after "Unidad demasiado larga" (or "Bloque demasiado
// largo").
int SeparateBlockGroups(int listKind, int mode, std::span<const int> records);

}  // namespace model
