/*
 * Runs the title step of the reports by handing the services dialogs the controls that depend on
 * the school's data. Both dialog calls share one set of callbacks, for the background table and
 * for choosing and drawing the level-63 kinds. These callbacks work on a kinds byte that is chosen
 * by the current work window and by whether a print command is running.
 */
#include "print/title_step.h"

#include "files/files.h"
#include "model/model.h"
#include "print/output_options.h"
#include "print/print_state.h"
#include "print/timetable_labels.h"
#include "services/message_boxes.h"
#include "services/print_service.h"
#include "services/work_window.h"
#include "ui/colour_dialogs.h"
#include "ui/work_window_kinds.h"

namespace print {
namespace {

constexpr int kStrKindLetters = 795;  // "As-Gr-Au-Pr-Un-Ho-"
constexpr std::size_t kKindsTextLength = 11;
constexpr int kTitleStepKinds = 4;

}  // namespace

// The timetable view keeps a byte of its own, except while it prints: the
// print takes the prints' byte.
std::uint8_t& CurrentLevel63Kinds() {
  const bool viewShows = services::WorkWindowKind() == ui::kTimetableViewWindowKind && PrintState().commandId == 0;
  return viewShows ? files::ViewLevel63OutputMask() : files::Level63OutputMask();
}

// Bit 1 stands for the first pair of letters, bit 2 for the second and so on. With kinds 6 the
// text is "As-Gr-  -  ": the dashes stay, so the letters keep their places.
std::string GetLevel63KindsText(std::uint8_t kinds) {
  std::string text = services::LoadResString(kStrKindLetters).substr(0, kKindsTextLength);
  // Pads a shorter resource text, because the replacement at position 9 would throw if the text
  // ended before it.
  text.resize(kKindsTextLength, ' ');
  for (int kind = 0; kind < kTitleStepKinds; ++kind) {
    if ((kinds & (1 << (kind + 1))) == 0) text.replace(static_cast<std::size_t>(3 * kind), 2, "  ");
  }
  return text;
}

namespace {

// The title step's controls that read the school.
services::TitleStepExtras SchoolTitleExtras(const std::string& preparedTitle) {
  services::TitleStepExtras extras;
  extras.chooseBackground = [](platform::WindowHandle dialog, int choice) {
    return ui::RunElijaTablaFondo1(dialog, choice, false);
  };
  // The byte is looked up when the button is used, not when the callbacks are built, so it follows
  // the current window state.
  extras.chooseLevel63 = [](platform::WindowHandle dialog) { RunPonerNivel63(dialog, CurrentLevel63Kinds()); };
  extras.drawLevel63 = [](const platform::DrawItemInfo& item) { DrawLevel63Button(item, CurrentLevel63Kinds()); };
  extras.preparedTitle = preparedTitle;
  return extras;
}

}  // namespace

int RunTitleStep(platform::WindowHandle owner, int titleCode, int reportBit, const std::string& preparedTitle,
                 bool copiesAfterLayout) {
  services::TitleStepExtras extras = SchoolTitleExtras(preparedTitle);
  extras.copiesAfterLayout = copiesAfterLayout;
  return services::RunPrintTitleDialog(owner, titleCode, reportBit, extras);
}

int RunLegendTitleStep(platform::WindowHandle owner, int titleStringId, services::PrintLegendChoice& legend) {
  return services::RunPrintTitleLegendDialog(owner, titleStringId, legend, SchoolTitleExtras({}));
}

std::string BuildSubstitutionDayTitle(std::uint32_t date) {
  return TimetableLabel(kLabelSubstitutions) + ". " + TimetableLabel(kLabelDay) + ": " + model::FormatPackedDate(date);
}

}  // namespace print
