#pragma once
// Fixed texts of the editors' dialogs: the items of the yes/no and respect
// combos, and the letters of the days.

namespace editors {

constexpr const char* kYesNoItems[] = {"No", "S\xC3\xAD"};
constexpr const char* kFiveRespectModes[] = {"No", "Quit.huecos", "Impr.débil", "Impresc.", "Siempre"};
constexpr const char* kFourRespectModes[] = {"No", "Quit. huecos", "Impresc.", "Siempre"};
// The ways of respecting the maximum gaps (word 60).
constexpr const char* kGapRespectModes[] = {"No", "Impr.débil", "Impresc.", "Siempre"};
constexpr const char* kDayLetters = "LMXJVSD";

}  // namespace editors
