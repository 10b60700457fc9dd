#pragma once
// The current file as the status line and the tips show it.
#include <string>

namespace ui {

// The path of the open timetable, followed by "-" and the caption of the
// administration codes in use, when there is one.
std::string FileWithCodesCaption();

}  // namespace ui
