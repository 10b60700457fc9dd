#pragma once
// The title step every report of the window folders runs before its printer
// set-up: "Título impresión" with the controls that read the school (the
// background table of the timetable prints, the level-63 kinds of the
// tutorship prints), or the report's title without a dialog for "Impr.
// defecto".
#include <cstdint>
#include <string>

#include "platform/types.h"
#include "services/print_service.h"

namespace print {

// As services::RunPrintTitleDialog: 0 cancelled, 1 accepted, 3 accepted
// with text output. preparedTitle is the text of the title codes whose
// title the report builds (the substitutions of a day, the department
// distribution's prints). With copiesAfterLayout "Impr. defecto" leaves
// the number of copies for the report to ask once its pages are laid out.
int RunTitleStep(platform::WindowHandle owner, int titleCode, int reportBit, const std::string& preparedTitle = {},
                 bool copiesAfterLayout = false);
// The title step of the free-cells prints ("Título impresión y siglas"),
// with the background table: 1 accepted, 0 cancelled.
int RunLegendTitleStep(platform::WindowHandle owner, int titleStringId, services::PrintLegendChoice& legend);
// The title of the substitutions of a day: "Sustituciones. Día: " (from the
// print label table) and the date.
std::string BuildSubstitutionDayTitle(std::uint32_t date);

// The level-63 kinds byte the outputs use: that of the timetable view while
// it is the work window, else that of the prints.
std::uint8_t& CurrentLevel63Kinds();
// The 11 characters of the level-63 button: "As-Gr-Au-Pr-" cut to 11, the
// letters of the kinds whose level-63 elements are not output blanked.
std::string GetLevel63KindsText(std::uint8_t kinds);

}  // namespace print
