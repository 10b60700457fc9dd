#pragma once
// The key filter of the format edits: a class's weekly format (one chain
// length per character) and the formats a subject keeps in its record.
#include "platform/controls.h"

namespace ui {

// The largest value a format character may have: 32 for the weekly
// formats of classes, where each character is a chain of one lesson at
// least (so "0" is refused); 15 for a subject's formats, kept as one
// four-bit length per session or per day ("0" an empty one).
constexpr int kWeekFormatLimit = 32;
constexpr int kSubjectFormatLimit = 15;

// The filter for an edit with the given limit: control characters pass;
// "1".."9" and "A" (10), "B" (11) ... (either case) pass while their value is
// neither above the periods of the day nor above the limit; "0" passes unless
// the limit is 32; anything else is dropped. The characters passed on stay as
// typed. Each edit keeps its own limit, so a weekly format edit opened later
// does not change what a subject's format edit takes.
platform::ControlKeyFilter FormatEditProc(int limit);

// Installs the filter with the limit on the edit.
void InstallFormatEditProc(platform::WindowHandle edit, int limit);

}  // namespace ui
