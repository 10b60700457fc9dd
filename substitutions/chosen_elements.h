#pragma once
// The element selection ("HazSelImpresion") as the substitutions window
// runs it: the caller offers (and may preselect) elements in the model's
// element mark array first, and names the purpose of its choice (which
// decides the dialog's help and extra controls), since the purpose another
// command left behind is not its own.
#include <string>
#include <vector>

namespace substitutions {

// The chosen elements of the kind in display order; empty when none was
// chosen or the dialog was cancelled. The title is UTF-8.
std::vector<int> ChooseMarkedElements(int kind, const std::string& title, int purpose);

}  // namespace substitutions
