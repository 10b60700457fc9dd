#pragma once
// Checks that the data a command needs exist, and the centre name question.
// Each returns true when the command may go on (after an error box otherwise).

#include <string>

namespace app {

constexpr int kStrProgramTitle = 499;

bool RequireSubjectsAndGroups();
bool RequireBlocksOrUnits();
bool RequireBlocks();
bool RequireUnits();

// The centre name (UTF-8), empty when blank.
std::string CentreName();

// True when the centre name is set, or the user goes on without it.
bool ConfirmBlankCentreName();

// Title "Programa de horarios VAKO - <centre>" when the centre name is set.
void UpdateMainTitle();

}  // namespace app
