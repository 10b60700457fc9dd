#pragma once
// "Aulas de profesores de la selección actual": per teacher the number of
// rooms the classes of the selection put it in, its extra rooms inside
// groups of linked units, and each room with its use count; printable.
namespace units {

// Runs the command over the units (source 6, the rooms that count for the
// extra rooms asked first) or the blocks (source 4) of the selection.
void OpenAulasProfesores(int source);

}  // namespace units
