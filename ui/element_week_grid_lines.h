#pragma once
// The lines a cell of the week grid lists: as many as fit, the last one
// ending in "+" when more remain.
#include <string>
#include <vector>

namespace ui {

std::vector<std::string> FitCellLines(const std::vector<std::string>& items, int lines);

}  // namespace ui
