#pragma once
// The twenty types of substitution: their names (labels of the name list,
// kept with the timetable), edited in "Tipos de sustituciones", chosen in
// "Elija tipo de sustitución" and printed on one page.
#include <string>

#include "platform/types.h"

namespace substitutions {

constexpr int kExcursionTypeLine = 20;  // "Grupo de excursión", after the 20 types
constexpr int kNoTypeChosen = 127;      // a starting type that preselects nothing

// The name of type 0-19 (UTF-8).
std::string SubstitutionTypeName(int type);
// The list line of a type: a blank, its number right-aligned in two
// characters, " - " and its name.
std::string SubstitutionTypeLine(int type);

// "Tipos de sustituciones" (TiposSustituciones): 1 when closed with the
// names stored, -1 when the changes were abandoned.
int EditSubstitutionTypes(platform::WindowHandle owner);
// "Elija tipo de sustitución" (ElijaTipoSust) starting at a type (0-20; any
// other preselects nothing), with the line "Grupo de excursión" when asked:
// the chosen line (0-19 a type, 20 the excursions), -1 when cancelled or
// nothing is chosen.
int ChooseSubstitutionType(platform::WindowHandle owner, int type, bool withExcursion);
// The page of the twenty names, with the stored names.
void PrintSubstitutionTypes(platform::WindowHandle owner);

}  // namespace substitutions
