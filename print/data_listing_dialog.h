#pragma once
// "Impresión de listados de datos de horarios" (EligeImpresionList): the
// columns of the data listing, each as abbreviation or name, in the order
// they were clicked, with the carry options, the level-63 kinds and the term.
#include "platform/types.h"
#include "print/data_listing_rows.h"

namespace print {

// Adds the column (kind and name bit) or, with remove, takes the kind's
// column out and moves the later ones up; then the position labels show
// each kind's column number and "Aceptar" follows whether a column exists.
void UpdateListingColumns(platform::WindowHandle dialog, DataListingColumns& columns, int code, bool remove);

// Runs the dialog for the source (blocks or units): the column count, 0
// when cancelled. Accepted, the carry options are kept in the preferences.
int RunEligeImpresionList(platform::WindowHandle owner, int source, DataListingColumns& columns);
// The carry options the preferences keep.
DataListingOptions DataListingPreferences();

}  // namespace print
