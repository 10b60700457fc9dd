#pragma once
// Whether two elements of a kind show the same value in a field, as "Siguiente
// campo igual", "Anterior campo igual" and "Seleccionar igual valor actual..."
// of the data window compare them.

namespace model {

struct FieldEquality {
  int cellSet = 0;         // the mark counts 123-126: 0 all cells, 1 "Búsq1", 2 "Búsq2"
  bool inclusive = false;  // the bit sets 5, 22, 34: every bit of a's set is set in b's
  bool wholeControl = false;  // the fields one control shows compare together, the
                              // condition digits 130-138 as their whole text
};

// True when b's value of the field equals a's: the values its sort key
// compares, except that code 1 looks at every cell of the week, 4 and 10 at
// the level and the second level, 36 at the eight subgroup bytes, 45 and 46
// at the raw group numbers, 39 and 62 at the room link, 40 and 76 at the
// tutor link and 115 at byte +167 alone; totals that cannot be had, and
// codes without a key, are never equal.
bool FieldValuesEqual(int kind, int a, int b, int code, const FieldEquality& how);

}  // namespace model
