#pragma once
// Whether two units (or two blocks) have a subject or a teacher in common,
// asked before they are joined or linked.

namespace units {

constexpr int kShareListBlocks = 4;
constexpr int kShareListUnits = 6;

// 6 when an entry of record b has a subject or a teacher (teacher 0
// included) of record a; otherwise asks "Las unidades (los bloques) no
// tienen asignaturas ni profesores comunes. ¿Continuar?" and returns the
// answer (6 yes, 7 no). A number out of range counts as a record without
// entries.
int ConfirmUnitsShareElements(int listKind, int a, int b);

}  // namespace units
