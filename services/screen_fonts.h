#pragma once
// The screen fonts of the program (ShellState().fonts).

namespace services {

// Makes the screen fonts from the program preferences (read first) and the
// stock fonts, with their measures.
void CreateScreenFonts();

}  // namespace services
