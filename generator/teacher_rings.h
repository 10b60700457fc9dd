#pragma once
// Walks over a ring of teachers: the same-timetable sets and the rings of
// teachers whose free cells and totals are taken together.
#include "model/model.h"

namespace generator {

// Visits the teacher and the teachers after it in its ring (`next` gives the
// next one), until the ring closes, ends at 0 or names no teacher.
template <typename Next, typename Visit>
void ForEachRingTeacher(int teacher, Next next, Visit visit) {
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  int t = teacher;
  for (int step = 0; step < teachers; ++step) {
    visit(t);
    t = next(t);
    if (t == teacher || t <= 0 || t >= teachers) return;
  }
}

}  // namespace generator
