// The marks of blocks and entries set from the blocks window: the fixed
// teacher (P) of an entry or of the chosen subjects' entries, the M mark of
// blocks changed after their units were generated, the S and W links of an
// entry to the one before, the R mark of a block's incompatibility group,
// and the marks 0 to 3 of the listed blocks or of the cursor's block.
#include <string>

#include "blocks/block_marks.h"
#include "blocks/blocks.h"
#include "blocks/element_choice.h"
#include "blocks/window/block_edit_commands.h"
#include "blocks/window/blocks_window.h"
#include "model/lists/block_incompatibles.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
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
constexpr int kCmdMarkBlocks = 1917;
constexpr int kCmdUnmarkBlocks = 1918;
constexpr int kUndoMarks = 127;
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
  if (!SomeElementsChosen(ui::RunHazSelImpresion(BlocksWindow().window, title, ui::kOfferAll, model::kSubjects))) return;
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

// "Marcar bloque(s)...", "Desmarcar bloque(s)..." and "Invertir marca...":
// the dialog's choice is a mark of the listed blocks or (4 to 7) of the
// cursor's block only; with "Desmarcar todas..." ticked the mark first
// leaves every block. Only a change of the whole list takes an undo
// snapshot. Nothing happens while the list is empty.
void ChangeBlockMarksCommand(int id) {
  if (!HasBlockCursor()) return;
  const int mode = id == kCmdMarkBlocks ? kBlockMarkSet : id == kCmdUnmarkBlocks ? kBlockMarkClear : kBlockMarkInvert;
  std::uint8_t state = services::pref::Byte(pref::kMarkChoice);
  const platform::WindowHandle owner = BlocksWindow().window;
  const int result = mode == kBlockMarkInvert
                         ? units::AskInvertMarkChoice(owner, "PideNumeroInvBloMarcar", state)
                         : units::AskMarkChoice(owner, mode == kBlockMarkSet ? "PideTipoBloMarcar" : "PideTipoBloDesmarcar", state);
  if (result < 0) return;
  services::pref::SetByte(pref::kMarkChoice, state);
  const int choice = (mode == kBlockMarkInvert ? state >> units::kInvertMarkShift : state) & units::kMarkChoiceBits;
  const bool onCursor = choice >= units::kFirstCursorChoice;
  const int mark = choice & (kBlockMarks - 1);
  if (result > 0 || !onCursor) {
    ParkBlockSelectionState();
    model::TakeUndoSnapshot(kUndoMarks, 0);
  }
  if (result > 0) {
    for (int block = 1; block <= model::BlockCount(); ++block) SetBlockMark(block, kBlockMarkClear, mark);
  }
  SetBlockMark(onCursor ? CursorBlock() : 0, mode, mark);
  RepaintBlocksPane();
}

}  // namespace blocks
