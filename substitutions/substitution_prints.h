#pragma once
// The prints of the substitutions list: the listing of the substitutions
// listed, the listing in sections (one per value of the last criteria) and
// the substitution sheets (one page per absence).
#include "platform/types.h"

namespace substitutions {

// The sheets of the substitution under the cursor, of the listed ones of
// the date searched last, or of every listed one.
enum class SheetChoice { Cursor = 0, SearchDate = 1, All = 2 };

// "Imprimir listado..." (3306): "No hay sustituciones" for an empty list.
void PrintSubstitutionListing(platform::WindowHandle owner);
// "Imprimir listado selección..." (3307): a section per value of the last
// `conditions` criteria (1 to 5), stepped as "Siguiente" steps them; the
// criteria are as they were afterwards.
void PrintSubstitutionListingBySelection(platform::WindowHandle owner, int conditions);
// "Impresión de listado de sustituciones" (PideImpSus): the number of
// criteria to vary, 1 to the criteria in use; 0 when cancelled.
int AskSectionConditions(platform::WindowHandle owner);
// "Imprimir cursor...", "Imprimir día...", "Imprimir todas..." (3303-3305).
void PrintSubstitutionSheets(platform::WindowHandle owner, SheetChoice choice);

}  // namespace substitutions
