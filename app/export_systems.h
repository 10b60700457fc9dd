#pragma once
// The school-administration system of each main-menu export command.

namespace app {

// "Archivo xml para Séneca..." and its siblings: the system (0-5); -1 for
// another command.
int ExportSystem(int id);

}  // namespace app
