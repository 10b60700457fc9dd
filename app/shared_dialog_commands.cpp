/*
 * Registers the menu commands that open the shared dialogs. The element kind travels inside the
 * command id: registration packs it in, and the handlers take it out again, so one handler serves
 * all four kinds.
 */
#include "app/shared_dialog_commands.h"

#include "app/command_table.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "ui/cell_choice_dialog.h"
#include "ui/data_warnings.h"
#include "ui/element_selection.h"

namespace app {
namespace {

constexpr int kStrSelectionOf = 827;  // "Selección de "
constexpr int kStrKindPlural = 529;
constexpr int kPlainPurpose = 0;

void SelectElements(int id) {
  const int kind = platform::CommandParameter(id);
  // Set before the dialog runs, so that a purpose left by an earlier dialog doesn't carry over.
  services::ShellState().dialogPurposeCode = kPlainPurpose;
  ui::RunHazSelImpresion(services::ShellState().mainWindow,
                         services::LoadResString(kStrSelectionOf) + services::LoadResString(kStrKindPlural + kind),
                         ui::kOfferAll, kind);
}

void ReviewType16(int id) { ui::RunVerCambiarTipos16(services::ShellState().mainWindow, platform::CommandParameter(id)); }

}  // namespace

void RegisterSharedDialogCommands() {
  for (int kind = 0; kind < 4; ++kind) {
    RegisterCommandAction(platform::CommandWithParameter(kCmdSelectElements, kind), SelectElements);
    RegisterCommandAction(platform::CommandWithParameter(kCmdReviewType16, kind), ReviewType16);
  }
  // This command carries no kind, so the id is ignored.
  RegisterCommandAction(kCmdMixedClassCells, [](int) {
    ui::RunCellChoiceDialog(services::ShellState().mainWindow, ui::kMixedClassCells);
  });
}

}  // namespace app
