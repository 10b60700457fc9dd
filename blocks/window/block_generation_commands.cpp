// "Generar unidades cursor" and "Generar unidades selección": the units of
// the block at the cursor or of every listed block are generated, then the
// window gives way to the units window on the new units; and the blocks
// modified after their units were generated.
#include <vector>

#include "blocks/blocks.h"
#include "blocks/generate_units_dialog.h"
#include "blocks/generated_units.h"
#include "blocks/window/blocks_window.h"
#include "model/lists/block_days_needed.h"
#include "model/lists/unit_generation.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "ui/notifications.h"
#include "units/units.h"

namespace blocks {
namespace {

constexpr int kStrDeleteCursorUnits = 17550;    // "Hay unidades generadas por el bloque del cursor. ¿Borrarlas?"
constexpr int kStrGenerateCursorBlock = 17551;  // "¿Generar unidades del bloque del cursor?"
constexpr int kUndoGenerateCursor = 136;
constexpr int kUndoGenerateSelection = 138;

void UpdateMainMenu() {
  if (ui::Notifications().updateMainMenuState) ui::Notifications().updateMainMenuState();
}

// The window closes and the units window lists the units after `before`.
void ShowNewUnits(int before) {
  CloseBlocksWindow();
  units::ShowGeneratedUnits(before);
}

}  // namespace

void GenerateCursorUnitsCommand(int) {
  if (!HasBlockCursor()) return;
  const int block = CursorBlock();
  const bool hasUnits = model::BlockHasGeneratedUnits(block) != 0;
  const int answer = hasUnits ? services::AskYesNoCancelById(kStrDeleteCursorUnits, services::kStyleQuestion)
                              : services::AskYesNoById(kStrGenerateCursorBlock, services::kStyleQuestion);
  if (answer == platform::kAnswerCancel || (!hasUnits && answer != platform::kAnswerYes)) return;
  model::TakeUndoSnapshot(kUndoGenerateCursor, block);
  if (model::CheckBlockDaysNeeded(block, 1) == platform::kAnswerNo) return;
  if (hasUnits && answer == platform::kAnswerYes) {
    const int rows = model::Model().selectionRowCount;
    const int whole = DeleteGeneratedUnitsOfBlock(block);
    model::Model().selectionRowCount = rows;
    if (whole == 0) return;
  }
  const int before = model::UnitCount();
  model::GenerateBlockUnits(block);
  UpdateMainMenu();
  ShowNewUnits(before);
}

void GenerateSelectionUnitsCommand(int) {
  if (!HasBlockCursor()) return;
  ParkBlockSelectionState();
  model::TakeUndoSnapshot(kUndoGenerateSelection, 0);
  const int answer = RunGeneraUnidades(0);
  if (answer < 0) return;
  std::vector<int> blocks;
  for (int position = 0; int block = model::SelectedBlockAt(position); ++position) blocks.push_back(block);
  const int before = model::UnitCount();
  GenerateBlocksInTurn(answer, blocks);
  UpdateMainMenu();
  ShowNewUnits(before);
}

void ShowModifiedBlocksCommand(int) { units::OpenBloqueModconUnidades(BlocksWindow().window); }

void ShowTeacherRoomsCommand(int) { units::OpenAulasProfesores(units::kTeacherRoomsOfBlocks); }

void ReviewRoomOwnersCommand(int) { units::OpenAulasNogrupoNoprofe(BlocksWindow().window, units::kRoomReviewOfBlocks); }

}  // namespace blocks
