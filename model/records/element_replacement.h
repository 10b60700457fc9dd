#pragma once
// Merging one element into another: every reference to element A of a kind
// comes to name element B of the same kind; A itself stays in the table.
namespace model {

// Block and unit entries, the teacher class lists (a teacher's pairs go to
// the front of B's list), the substitution records, the timetable notes and
// the department distribution pairs and notes. Sets the data modified and
// closes the element dialog when it shows the kind. The caller takes the
// undo snapshot. When the buffer that carries a teacher's class list cannot
// be had, the class lists stay as they were and the rest is still replaced.
void ReplaceElementReferences(int kind, int a, int b);

// Element b can stand for element a: their records are equal except for the
// order word (bytes 56-57), bits 6-7 of the level byte 144 and the marks of
// byte 168 (the data window's selection, which tells them apart), and a
// group's complementary ring byte when each points to itself (in no ring).
bool ElementsInterchangeable(int kind, int a, int b);

}  // namespace model
