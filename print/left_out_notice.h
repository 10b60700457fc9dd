#pragma once
// The notice that names the chosen elements an output left out: with no
// class in the chosen days and periods they got no timetable or sheet.
#include <vector>

namespace print {

constexpr int kStrLeftOutOfPrint = 16954;       // "No se imprime el horario de ... :"
constexpr int kStrLeftOutOfFile = 16955;        // "No se escribe el horario de ... :"
constexpr int kStrLeftOutOfSheets = 16956;      // "No se imprime ningún parte de ... :"

// The text of the string followed by the names of the elements of the
// kind, one a line (the first 30, then how many more); nothing when there
// is none.
void NameLeftOutElements(int kind, const std::vector<int>& elements, int textId);

}  // namespace print
