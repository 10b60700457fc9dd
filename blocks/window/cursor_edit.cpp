// Editing the block at the cursor: Return (or a double click) opens the
// chooser that fits the cursor cell, a double click in the side list drops
// its element into the cell, the two-block operations wait for their second
// block, and the teacher-assignment walk puts one teacher into the entries
// of a group's or a subject's blocks. Elements are tried on a copy of the
// block's record before the chooser offers them; the live record only
// changes once the element is decided.
#include <algorithm>
#include <string>
#include <vector>

#include "blocks/blocks.h"
#include "blocks/block_list.h"
#include "blocks/common_days_dialog.h"
#include "blocks/entry_element_change.h"
#include "blocks/window/block_edit_commands.h"
#include "blocks/window/blocks_window.h"
#include "model/lists/block_days_needed.h"
#include "model/lists/block_incompatibles.h"
#include "model/model.h"
#include "model/records/list_words.h"
#include "model/selection/r_mark_checks.h"
#include "model/selection/unit_criteria.h"
#include "model/undo/undo.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "ui/element_chooser.h"
#include "ui/teacher_questions.h"
#include "units/units.h"

namespace blocks {
namespace {

constexpr int kCmdEditCell = 1310;
constexpr int kCmdSubstitute = 1308;
constexpr int kCmdAddIncompatible = 2496;
constexpr int kCmdAssignByGroups = 1322;
constexpr int kCmdAssignBySubjects = 1323;
constexpr int kStrTooManyIncompatibles = 4444;  // "Demasiadas incompatibilidades"
constexpr int kStrTeacherInBlock = 184;         // "El profesor está ya en el bloque"
constexpr int kStrBlockHasElement = 4221;       // + kind: "El bloque tiene ya el aula" / "al profesor"
constexpr int kStrBlockNumber = 17560;          // "Número de bloque "
constexpr int kStrAlreadyIncompatible = 17561;  // "Los bloques son incompatibles"
constexpr int kStrNotIncompatible = 17562;      // "Los bloques no son incompatibles"
constexpr int kStrNoIncompatibles = 17563;      // "El bloque del cursor no tiene incompatibles"
constexpr int kStrAskRMark = 5334;
constexpr int kMostIncompatibles = 255;
constexpr int kHeaderDialogBits = 0x0FFF;  // common days, kinds, split
constexpr int kUndoEditElement = 5;
constexpr int kUndoAddIncompatible = 156;
constexpr int kUndoRemoveIncompatible = 143;
constexpr int kRoomChooserContext = ui::kContextRoomChoice;
constexpr int kElementChooserContext = 5;
constexpr int kAssignTeacherContext = 3;
constexpr int kAssignElementContext = 4;
constexpr int kChooseMarked = 2;  // the chooser offers the elements marked choosable
constexpr int kRQuestionAsked = 0x2000;
constexpr int kRMarkCandidate = 3;
constexpr int kRMarkSet = 1;
constexpr int kAssignColumn = 2;
constexpr int kKeptWordBits = 0xF000;
constexpr int kSubjectTeacherBits = 0xF000;
constexpr int kTeacherLinkBits = 0x3000;
constexpr int kSideRoomHighByte = 0xFF00;
constexpr int kSideTeacherKeptBits = 0xFE00;

platform::WindowHandle Owner() { return BlocksWindow().window; }
bool Assigning() { return BlocksWindow().assignTeacher >= 0; }

// A copy of the block's record with one word replaced: the tests of a
// tentative element read the copy, never the live table.
class TrialRecord {
 public:
  TrialRecord(int block, const std::uint8_t* word) {
    const std::uint8_t* record = model::BlockRecordAt(block);
    bytes_.assign(record, record + units::BlockRecordBytes(block));
    at_ = static_cast<std::size_t>(word - record);
  }
  // The record with the word set; null when the word lies outside it.
  const std::uint8_t* With(int value) {
    if (at_ + model::kWordBytes > bytes_.size()) return nullptr;
    model::SetWordAt(bytes_.data() + at_, 0, value);
    return bytes_.data();
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// Whether the element may stand in the cell: the block test (the element
// used twice at the same moment) and, for a room, the entry-pair test
// (mode 0 silent, 1 reporting). -1 when the block test refuses it, 0 when
// the room test does, 1 when both accept.
int TestElementInRecord(int kind, int element, const std::uint8_t* record, int roomReport) {
  if (record == nullptr || model::TestRepeatedElementInBlockRecord(kind, element, record) != 0) return -1;
  if (kind == kFieldRoom && model::TestRoomCapacityInBlockRecord(element, record, roomReport) != 0) return 0;
  return 1;
}

int TryElementInCell(int block, const BlockField& cell, int element, int roomReport) {
  TrialRecord trial(block, cell.word);
  const int keep = cell.kind == kFieldRoom ? kSideRoomHighByte : kSideTeacherKeptBits;
  return TestElementInRecord(cell.kind, element, trial.With((model::WordAt(cell.word, 0) & keep) | element), roomReport);
}

void FillChoosableRooms(int block, const BlockField& cell) {
  auto& marks = ui::ElementChooser().choosable;
  marks.fill(0);
  marks[0] = 1;
  const int rooms = std::min(model::ElementCountOfKind(model::kRooms), ui::kMaxChoosable);
  for (int room = 1; room < rooms; ++room) marks[static_cast<std::size_t>(room)] = TryElementInCell(block, cell, room, 0) == 1;
}

void PostAssignmentCommand() {
  const BlocksWindowState& w = BlocksWindow();
  platform::PostMsg(w.window, platform::CommandMessage(w.assignByGroups == 1 ? kCmdAssignByGroups : kCmdAssignBySubjects));
}

void StartPairOperation(int operation, int block) {
  BlocksWindowState& w = BlocksWindow();
  w.pairOperation = operation;
  w.pairBlock = block;
  ShowPendingOperation();
}

// The room chain: on to the next entry without room, whose chooser opens
// again when asked.
void ChainToNextRoom(int chosen) {
  const bool cancelled = chosen == ui::kChooseSkipped || chosen == ui::kChooseCancelled;
  if (!cancelled && !services::pref::AnyBit(pref::kRoomChaining, kChainToNextRoomBit)) return;
  if (SearchNextEntryWithoutRoom() && services::pref::AnyBit(pref::kRoomChaining, kChainOpensChooserBit)) {
    platform::PostMsg(BlocksWindow().window, platform::CommandMessage(kCmdEditCell));
  }
}

// A subject, group or room chosen for the cell and put into it.
void EditElementCell(int block, const BlockField& cell, BlockChangeScope& scope) {
  auto& chooser = ui::ElementChooser();
  const bool room = cell.kind == kFieldRoom;
  if (room) FillChoosableRooms(block, cell);
  chooser.context = room ? kRoomChooserContext : kElementChooserContext;
  const bool busy = chooser.busy;
  const int chosen = room ? ui::ChooseElement(Owner(), cell.value, kChooseMarked, cell.kind, block, -1)
                          : ui::ChooseElement(Owner(), cell.value, ui::kChooseAny, cell.kind, block, cell.value);
  if (chosen >= 0 && chosen != cell.value) {
    scope.Changed(block);
    model::SetWordAt(cell.word, 0, (model::WordAt(cell.word, 0) & kKeptWordBits) | chosen);
    if (cell.kind == kFieldSubject) WarnBlockFormatProblems(block);
  }
  if (room && !busy) ChainToNextRoom(chosen);
}

// Teacher t put into the entry of the teacher cell, after the questions of
// a fixed or tutor teacher; false when the old teacher stays.
bool PutTeacher(int block, const BlockField& cell, int teacher, BlockChangeScope& scope) {
  if (teacher == cell.value) return true;
  std::uint8_t* entry = EntryOfCell(cell);
  if (cell.value != 0 && ui::AskClearFixedOrTutorTeacher(model::WordAt(entry, 1)) != 0) return false;
  model::UnpackedUnitEntry unpacked;
  model::UnpackUnitEntry(entry, &unpacked);
  units::OfferTeacherAsTutor(unpacked.subject, unpacked.firstGroup, cell.value, teacher);
  scope.Changed(block);
  int subjectWord = model::WordAt(entry, 1) & ~kSubjectTeacherBits;
  int teacherWord = (model::WordAt(entry, 2) & ~model::kElementBits) | teacher;
  if (teacher != 0) {
    subjectWord |= model::kEntryRoomFixed;
  } else {
    teacherWord &= ~kTeacherLinkBits;
  }
  model::SetWordAt(entry, 1, subjectWord);
  model::SetWordAt(entry, 2, teacherWord);
  model::UpdateEntryFlagBits(kListKindBlocks);
  return true;
}

// The assigned teacher put into the entry at the cursor, then the next
// choice of the walk.
void AssignTeacherAtCell(int block, const BlockField& cell, BlockChangeScope& scope) {
  const int teacher = BlocksWindow().assignTeacher;
  if (teacher != cell.value && TryElementInCell(block, cell, teacher, 0) < 0) {
    services::ShowErrorById(kStrTeacherInBlock);
    return;
  }
  PutTeacher(block, cell, teacher, scope);
  PostAssignmentCommand();
}

// The R question after two blocks became incompatible: asked once per pair
// of blocks when the cursor's block calls for the mark. Whatever the answer,
// both blocks count as asked, so the check after the edit does not ask again.
void OfferRMarkAfterLink(int pending, int block) {
  const auto asked = [](int b) { return (model::WordAt(model::BlockSecondRecordAt(b), 0) & kRQuestionAsked) != 0; };
  if (model::ClassifyBlockForRMark(block) != kRMarkCandidate || (asked(pending) && asked(block)) ||
      model::HasConstrainedSubject(block, kListKindBlocks) == 0) {
    return;
  }
  if (services::AskYesNoById(kStrAskRMark, services::kStyleQuestion) == platform::kAnswerYes) {
    SetIncompatibleGroupRMark(block, kRMarkSet, true);
  }
  for (int b : {pending, block}) model::SetBlockSecondRecordFlag(b, kRQuestionAsked, true);
}

void LinkIncompatible(int pending, int block, BlockChangeScope& scope) {
  if (model::BlockSecondRecordContains(pending, block) != 0) {
    services::ShowErrorById(kStrAlreadyIncompatible);
    return;
  }
  if (units::ConfirmUnitsShareElements(kListKindBlocks, pending, block) != platform::kAnswerYes) return;
  model::TakeUndoSnapshot(kUndoAddIncompatible, block);
  if (model::AddIncompatibleBlocks(pending, block) != 1) return;
  scope.Changed(pending);
  scope.Changed(block);
  model::CheckBlockDaysNeeded(pending, 0);
  model::CheckBlockDaysNeeded(block, 0);
  OfferRMarkAfterLink(pending, block);
}

void UnlinkIncompatible(int pending, int block) {
  if (model::BlockSecondRecordContains(block, pending) == 0) {
    services::ShowErrorById(kStrNotIncompatible);
    return;
  }
  model::TakeUndoSnapshot(kUndoRemoveIncompatible, block);
  model::RemoveIncompatibleBlocks(block, pending);
  model::MarkDataModified();
}

// Return on another block completes the pending operation, which then
// ends whatever it showed; Return on the pending block itself keeps it.
void CompletePairOperation(int block, BlockChangeScope& scope) {
  BlocksWindowState& w = BlocksWindow();
  if (block == w.pairBlock) return;
  const int pending = w.pairBlock;
  switch (w.pairOperation) {
    case kPairIncompatible: LinkIncompatible(pending, block, scope); break;
    case kPairRemoveIncompatible: UnlinkIncompatible(pending, block); break;
    case kPairJoin:
      JoinBlocks(pending, block, scope);
      break;
    default: break;
  }
  w.pairBlock = 0;
  ShowPendingOperation();
  RefreshBlockList();
}

// "Días comunes bloque" on the header word: the dialog's bits 0-11 replace
// the stored ones under the kept bits 12-15, then the week is checked for
// the days the block now needs.
void EditHeaderCell(int block, const BlockField& cell, BlockChangeScope& scope) {
  const int header = model::WordAt(cell.word, 0);
  const int chosen = AskBlockCommonDays(Owner(), header);
  if (chosen < 0 || chosen == (header & kHeaderDialogBits)) return;
  ParkBlockSelectionState();
  model::TakeUndoSnapshot(kUndoEditElement, block);
  scope.Changed(block);
  model::SetWordAt(cell.word, 0, (header & ~kHeaderDialogBits) | chosen);
  model::CheckBlockDaysNeeded(block, 0);
}

void EditCellByKind(int block, const BlockField& cell, BlockChangeScope& scope) {
  switch (cell.kind) {
    case kFieldIncompatible:
      if (model::GetBlockSecondRecordCount(block) < kMostIncompatibles) {
        StartPairOperation(kPairIncompatible, block);
      } else {
        services::ShowErrorById(kStrTooManyIncompatibles);
      }
      return;
    case kFieldSubject:
    case kFieldGroup:
    case kFieldRoom:
      if (!Assigning()) EditElementCell(block, cell, scope);
      return;
    case kFieldTeacher:
      if (Assigning()) {
        AssignTeacherAtCell(block, cell, scope);
      } else if (ChooseBlockEntryTeacher(Owner(), block, EntryOfCell(cell) + 2 * model::kWordBytes, scope) >= 0) {
        RefreshBlockStatusFields();
        RepaintBlocksPane();
      }
      return;
    case kFieldHeader:
      if (!Assigning()) EditHeaderCell(block, cell, scope);
      return;
    default: return;
  }
}

void LeaveAssignmentMode() {
  BlocksWindow().assignTeacher = -1;
  ResetBlockListCursor();
  RefreshBlockList();
  ShowPendingOperation();
}

// The display position of the side list's current item, -1 when none.
int SideListChoice() {
  if (!SideListHasFocus() || SideListKind() < 0) return -1;
  return platform::ListCurrent(BlocksWindow().sideList);
}

}  // namespace

std::uint8_t* EntryOfCell(const BlockField& cell) {
  switch (cell.kind) {
    case kFieldSubject: return cell.word - model::kWordBytes;
    case kFieldTeacher: return cell.word - 2 * model::kWordBytes;
    default: return cell.word;
  }
}

void EditAtCursor(int id) {
  if (!HasBlockCursor()) return;
  if (id == kCmdEditCell && SideListChoice() >= 0) {
    EditFromSideList(SideListKind(), model::ElementAtOrderPosition(SideListKind(), SideListChoice()));
    return;
  }
  BlocksWindowState& w = BlocksWindow();
  if (w.pairBlock != 0 && w.pairOperation == kPairMove) {
    MoveOrCopyFieldCommand(id);
    return;
  }
  const int block = CursorBlock();
  BlockField cell = CursorCell();
  if (id == kCmdAddIncompatible) cell.kind = kFieldIncompatible;
  const bool substitute = id == kCmdSubstitute;
  const bool pending = w.pairBlock != 0;
  if (substitute && (cell.kind < kFieldSubject || cell.kind > kFieldTeacher)) return;
  {
    BlockChangeScope scope;
    if (!scope.Allow(block)) return;
    if (substitute) {
      scope.BeforeFirstChange([block] {
        ParkBlockSelectionState();
        model::TakeUndoSnapshot(kUndoEditElement, block);
      });
    }
    if (pending) {
      CompletePairOperation(block, scope);
    } else {
      EditCellByKind(block, cell, scope);
    }
  }
  if (!model::IsValidBlock(block) || !HasBlockCursor()) return;
  if (substitute && !pending && !Assigning() && CursorBlock() == block) {
    const BlockField now = CursorCell();
    if (now.kind == cell.kind && now.value != cell.value) SubstituteInSelection(id, cell.kind, cell.value, now.value);
  }
  MoveBlockCursorToCell(w.view.cursorColumn, w.view.cursorRow);
  ProposeRMarkForBlock(CursorBlock());
}

void ShowPendingOperation() {
  BlinkPendingPrompt();
  RefreshBlockStatusFields();
  UpdateBlockMenuState();
}

bool ElementFitsRecord(int block, int kind, int element, const std::uint8_t* record) {
  if (kind != kFieldRoom && kind != kFieldTeacher) return true;
  const int tried = TestElementInRecord(kind, element, record, 1);
  if (tried < 0) {
    services::ShowErrorText(services::LoadResString(kStrBlockHasElement + kind) + "\n" +
                            services::LoadResString(kStrBlockNumber) + std::to_string(block));
  }
  return tried == 1;
}

bool ElementFitsCell(int block, const BlockField& cell, int element) {
  if (cell.kind != kFieldRoom && cell.kind != kFieldTeacher) return true;
  TrialRecord trial(block, cell.word);
  const int keep = cell.kind == kFieldRoom ? kSideRoomHighByte : kSideTeacherKeptBits;
  return ElementFitsRecord(block, cell.kind, element, trial.With((model::WordAt(cell.word, 0) & keep) | element));
}

bool PutElementInCell(int block, const BlockField& cell, int element, BlockChangeScope& scope) {
  if (cell.kind == kFieldTeacher) return PutTeacher(block, cell, element, scope);
  scope.Changed(block);
  const int word = model::WordAt(cell.word, 0);
  const int kept = cell.kind == kFieldGroup ? 0 : cell.kind == kFieldRoom ? word & kSideRoomHighByte : word & kKeptWordBits;
  model::SetWordAt(cell.word, 0, kept | element);
  if (cell.kind == kFieldSubject) WarnBlockFormatProblems(block);
  return true;
}

void EditFromSideList(int kind, int element) {
  if (!HasBlockCursor() || element < 0) return;
  const BlockField cell = CursorCell();
  if (cell.kind != kind || cell.value == element || cell.word == nullptr) return;
  const int block = CursorBlock();
  if (!ElementFitsCell(block, cell, element)) return;
  BlockChangeScope scope;
  if (!scope.Allow(block)) return;
  ParkBlockSelectionState();
  model::TakeUndoSnapshot(kUndoEditElement, block);
  PutElementInCell(block, cell, element, scope);
  if (kind == kFieldTeacher && Assigning()) PostAssignmentCommand();
  RefreshBlockStatusFields();
  RepaintBlocksPane();
}

void StartRemoveIncompatibleCommand(int) {
  if (!HasBlockCursor() || BlocksWindow().pairBlock != 0) return;
  const int block = CursorBlock();
  if (model::GetBlockSecondRecordCount(block) == 0) {
    services::ShowErrorById(kStrNoIncompatibles);
    return;
  }
  StartPairOperation(kPairRemoveIncompatible, block);
}

void StartJoinBlocksCommand(int) {
  if (!HasBlockCursor()) return;
  const int block = CursorBlock();
  if (WarnBlockHasGeneratedUnits(block, kStrBlockHasUnits) == 2) return;
  StartPairOperation(kPairJoin, block);
}

void CancelModeCommand(int) {
  BlocksWindowState& w = BlocksWindow();
  if (Assigning()) {
    LeaveAssignmentMode();
    return;
  }
  if (w.pairBlock == 0 || w.drag.active) return;
  EndBlockMove();
  RepaintBlocksPane();
}

void TeacherAssignmentMode(int id) {
  BlocksWindowState& w = BlocksWindow();
  w.assignByGroups = id == kCmdAssignByGroups ? 1 : 0;
  auto& chooser = ui::ElementChooser();
  chooser.context = kAssignTeacherContext;
  const int teacher = ui::ChooseElement(Owner(), std::max(w.assignTeacher, 0), ui::kChooseAnyButNone, model::kTeachers, 0, -1);
  int element = ui::kChooseCancelled;
  if (teacher > 0) {
    chooser.context = kAssignElementContext;
    element = ui::ChooseElement(Owner(), 0, ui::kChooseAny, w.assignByGroups == 1 ? model::kGroups : model::kSubjects, 0, -1);
  }
  if (teacher <= 0 || element < 0) {
    LeaveAssignmentMode();
    return;
  }
  RememberHistoryCursor();
  w.assignTeacher = teacher;
  AddBlockCriterion(0, w.assignByGroups == 1 ? model::kGroups : model::kSubjects, element);
  if (BlockSelectionList().count > 0) {
    w.view.firstColumn = 0;
    MoveBlockCursorToCell(kAssignColumn, w.view.cursorRow);
  }
  ShowPendingOperation();
}

}  // namespace blocks
