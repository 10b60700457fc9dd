#pragma once
// The titles of the checks of the data stages of "Prueba horario" (stages
// -7 to -2): the string of each check, shared by the step list of the
// options dialog and the run panel.
namespace setup {

// The string id of the title of check `check` of stage -7 .. -2; 0 outside.
int TrialCheckTitleId(int stage, int check);

}  // namespace setup
