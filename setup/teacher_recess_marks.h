#pragma once
// The teachers whose recess is left blank between marked periods: on some
// day a recess period without a mark while the nearest periods of its half
// day before and after it that are not recesses (those that exist) carry
// one. They are reviewed in "ElijaProfRec".
namespace setup {

// Marks each such teacher (from teacher 1 on) with 2 in the element marks
// and clears the others' marks; the number of teachers marked.
int MarkTeachersWithOpenRecesses();

// "Compruebe preferencias de profesores en recreos": the teachers marked,
// reviewed with their marks when there is any.
void ReviewTeacherRecesses();

}  // namespace setup
