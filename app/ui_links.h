#pragma once
// Registers what the shared user-interface services (element lists, row
// painters, colour schemes, choosers, hover tips) take from the
// model and the files.

namespace app {

void LinkUiServices();

}  // namespace app
