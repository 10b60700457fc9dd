#pragma once
// The current file as the status line and the tips show it.
#include <string>

namespace ui {

// The path of the open timetable followed, while administration codes are
// active, by the separator and the caption of the codes in use.
std::string GetPathWithCodesCaption(char separator);
// "Archivo: " and that caption (with "-" as separator), as the status lines
// show the current file; empty without the label string.
std::string CurrentFileStatusText();

}  // namespace ui
