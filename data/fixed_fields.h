#pragma once
// Fixed fields of teachers: the 63 condition fields that may be declared
// fixed for a teacher, and the two dialogs that show and pick them
// ("Elija profesor y campos fijos" and "Elija campo a poner/quitar fijo de").
// No fixed marks are kept (model/fields/fixed_fields.h): the dialogs show
// every field as not fixed and storing a mark changes nothing.
#include <string>

#include "platform/types.h"

namespace data {

constexpr int kFixedFieldRows = 63;
// The data window's commands of the "Varios" menu.
constexpr int kChooseFixedFieldsCommand = 1361;  // "Campos fijos..."
constexpr int kPutFixedFieldCommand = 1362;      // "Poner campo fijo..."
constexpr int kRemoveFixedFieldCommand = 1363;   // "Quitar campo fijo..."

// The teacher condition code of a row (every one 63 or above; 63-65, 71 and
// 72 stand for the parts of the teachers counted together, 67 for the
// preferences).
int FixedFieldCode(int row);
// The row's five-character abbreviation, ":" and the field's name (only the
// abbreviation when the field has no name), in UTF-8.
std::string FixedFieldRowText(int row);

// ELIJACAMPOSFIJOS: 1 after "Aceptar", 0 after "Cancelar".
int RunChooseFixedFields(platform::WindowHandle owner, int currentTeacher);
// PONERQUITARCAMPOFIJO for the teacher: with kPutFixedFieldCommand it picks a
// field to put fixed, otherwise one to remove; currentCode the field to
// select at the start. The chosen row, or -1 after "Cancelar".
int RunPutOrRemoveFixedField(platform::WindowHandle owner, int teacher, int mode, int currentCode);

// The three commands on the data window's current teacher.
void FixedFieldsCommand(int id);

}  // namespace data
