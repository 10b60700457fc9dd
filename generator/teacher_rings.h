#pragma once
// Walks over a ring of teachers: the same-timetable sets and the rings of
// teachers whose free cells and totals are taken together.
#include <algorithm>
#include <bitset>

#include "model/model.h"

namespace generator {

// Visits the teacher and the teachers after it in its ring (`next` gives the
// next one), until the ring closes, ends at 0 or names no teacher. A ring
// that leads back into itself past the start ends there too, so that every
// teacher is visited once.
template <typename Next, typename Visit>
void ForEachRingTeacher(int teacher, Next next, Visit visit) {
  constexpr int kMostTeachers = model::kElementMaxima[model::kTeachers];
  const int teachers = std::min(model::ElementCountOfKind(model::kTeachers), kMostTeachers);
  std::bitset<kMostTeachers> visited;
  int t = teacher;
  while (t >= 0 && t < teachers && !visited[static_cast<std::size_t>(t)]) {
    visited.set(static_cast<std::size_t>(t));
    visit(t);
    t = next(t);
    if (t <= 0) return;
  }
}

}  // namespace generator
