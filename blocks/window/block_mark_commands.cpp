// The marks of blocks and entries set from the blocks window: the fixed
// teacher (P) of an entry or of the chosen subjects' entries, the M mark of
// blocks changed after their units were generated, the S and W links of an
// entry to the one before, and the R mark of a block's incompatibility
// group.
#include <string>

#include "blocks/blocks.h"
#include "blocks/window/block_edit_commands.h"
#include "blocks/window/blocks_window.h"
#include "model/lists/block_incompatibles.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "ui/element_selection.h"
#include "units/units.h"

namespace blocks {
namespace {

constexpr int kCmdFixTeachers = 1302;
constexpr int kCmdSetChangedMarks = 2595;
constexpr int kCmdLinkFollows = 1409;
constexpr int kCmdSetRMarks = 2608;
constexpr int kStrChooseSubjects = 764;       // "Elija asignaturas"
constexpr int kStrToFixTeachers = 17566;      // " para poner Fijos (P) los profesores seleccionados"
constexpr int kStrToUnfixTeachers = 17567;    // " para quitar Fijos (P) los profesores seleccionados"
constexpr int kStrSetChangedMarks = 17568;    // "¿Poner marca M (modificados) a los bloques seleccionados?"
constexpr int kStrClearChangedMarks = 17569;  // "¿Quitar marca M (modificados) a los bloques seleccionados?"
constexpr int kStrSetRMarks = 17570;          // "¿Marcar los bloques de la selección con R?"
constexpr int kStrClearRMarks = 17571;        // "¿Quitar marca R a los bloques de la selección?"
constexpr int kFixSubjectsPurpose = 132;
constexpr int kUndoFixTeachers = 126;
constexpr int kRMarkOff = 0;
constexpr int kRMarkOn = 1;
constexpr int kRMarkToggle = 2;
constexpr int kLinkBits = model::kEntryFollowsPrevious | model::kEntryJoinedToPrevious;

bool AskedYes(int id) { return services::AskYesNoById(id, services::kStyleQuestion) == platform::kAnswerYes; }

bool RMarkOn(int block) { return (model::WordAt(model::BlockSecondRecordAt(block), 0) & model::kBlockMarkR) != 0; }

}  // namespace

void ToggleFixedTeacherCommand(int) {
  if (!HasBlockCursor()) return;
  const BlockField cell = CursorCell();
  if (cell.kind != kFieldTeacher || cell.value <= 0) return;
  const int block = CursorBlock();
  BlockChangeScope scope;
  if (!scope.Allow(block)) return;
  std::uint8_t* entry = EntryOfCell(cell);
  model::SetWordAt(entry, 1, model::WordAt(entry, 1) ^ model::kEntryTeacherFixed);
  scope.Changed(block);
  RepaintBlocksPane();
}

// "Profesores Fijos (P)..." and "Quitar Fijos (P) profesores...": the
// entries of the chosen subjects that have a teacher.
void FixSelectedTeachersCommand(int id) {
  if (!HasBlockCursor()) return;
  const bool fix = id == kCmdFixTeachers;
  services::ShellState().dialogPurposeCode = kFixSubjectsPurpose;
  const std::string title = services::LoadResString(kStrChooseSubjects) + services::LoadResString(fix ? kStrToFixTeachers : kStrToUnfixTeachers);
  if ((ui::RunHazSelImpresion(BlocksWindow().window, title, ui::kOfferAll, model::kSubjects) & 0xFFFF) < 1) return;
  ParkBlockSelectionState();
  model::TakeUndoSnapshot(kUndoFixTeachers, 0);
  const std::uint8_t* marks = model::ElementMarkArray();
  ChangeEntriesOfListedBlocks([&](model::Words e) {
    if (model::EntryTeacher(e) == 0 || (marks[model::EntrySubject(e)] & ui::kMarkChosen) == 0) return false;
    const int word = model::WordAt(e, 1);
    model::SetWordAt(e, 1, fix ? word | model::kEntryTeacherFixed : word & ~model::kEntryTeacherFixed);
    return model::WordAt(e, 1) != word;
  });
  RepaintBlocksPane();
}

void ToggleChangedMarkCommand(int) {
  if (!HasBlockCursor()) return;
  const int block = CursorBlock();
  model::SetBlockSecondRecordFlag(block, model::kBlockMarkM, (model::WordAt(model::BlockSecondRecordAt(block), 0) & model::kBlockMarkM) == 0);
  model::MarkDataModified();
  RepaintBlocksPane();
}

// "Marcar como modificados (M)..." and "Quitar marca modificados (M)...".
void SetSelectionChangedMarkCommand(int id) {
  if (!HasBlockCursor()) return;
  const bool on = id == kCmdSetChangedMarks;
  if (!AskedYes(on ? kStrSetChangedMarks : kStrClearChangedMarks)) return;
  for (int block : ListedBlocks(kListKindBlocks)) model::SetBlockSecondRecordFlag(block, model::kBlockMarkM, on);
  model::MarkDataModified();
  RepaintBlocksPane();
}

// Ctrl+S and Ctrl+W: the entry follows (S) or shares the periods of (W)
// the entry before it, or no longer does.
void ToggleEntryLinkCommand(int id) {
  if (!HasBlockCursor()) return;
  const BlockField cell = CursorCell();
  if (cell.kind != kFieldSubject && cell.kind != kFieldRoom && cell.kind != kFieldTeacher) return;
  const int block = CursorBlock();
  if (units::PlaceOfBlockItem(block, cell.word, false).entry < 1) return;
  BlockChangeScope scope;
  if (!scope.Allow(block)) return;
  const int link = id == kCmdLinkFollows ? model::kEntryFollowsPrevious : model::kEntryJoinedToPrevious;
  std::uint8_t* entry = EntryOfCell(cell);
  const int word = model::WordAt(entry, 2);
  model::SetWordAt(entry, 2, (word & ~kLinkBits) | ((word & kLinkBits) == link ? 0 : link));
  scope.Changed(block);
  RefreshBlockList();
}

void ToggleRMarkCommand(int) {
  if (!HasBlockCursor()) return;
  const int block = CursorBlock();
  BlockChangeScope scope;
  if (!scope.Allow(block) || SetIncompatibleGroupRMark(block, kRMarkToggle, true) == 0) return;
  scope.Changed(block);
  RepaintBlocksPane();
}

// "Selección a Alt-Esc-Dis por asignaturas(R)" and "Quitar Alt-Esc-Dis...".
void SetSelectionRMarkCommand(int id) {
  if (!HasBlockCursor()) return;
  const bool on = id == kCmdSetRMarks;
  if (!AskedYes(on ? kStrSetRMarks : kStrClearRMarks)) return;
  BlockChangeScope scope;
  for (int block : ListedBlocks(kListKindBlocks)) {
    if (RMarkOn(block) == on) continue;
    SetIncompatibleGroupRMark(block, on ? kRMarkOn : kRMarkOff, false);
    if (RMarkOn(block) == on) scope.Changed(block);
  }
  RepaintBlocksPane();
}

}  // namespace blocks
