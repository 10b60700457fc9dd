#pragma once
// The general conditions pages 0 to 2: one procedure for the three
// templates, a field for each word of the page.
#include <cstdint>
#include <string>

#include "platform/message.h"
#include "platform/types.h"

namespace setup {

std::intptr_t GeneralConditionsPageProcedure(const platform::Message& m);
// Fills every control of the current page from the conditions; returns the
// first control of the page.
platform::WindowHandle FillConditionsPage(platform::WindowHandle dialog);
// Prints the current page.
void PrintConditionsPage(platform::WindowHandle dialog);
// The text a word's control shows: its number, its list item or its summary.
std::string ConditionValueText(platform::WindowHandle dialog, int word);

}  // namespace setup
