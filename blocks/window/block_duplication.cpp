// Copies of blocks: "&Duplicar bloque..." (the cursor's block, as many times
// as PideDupBloUni says), "Duplicar selección sustituyendo..." (each listed
// block once per element chosen to stand for the element of the first
// element criterion) and "&Duplicar bloques grupo..." (each block of a group
// once per group chosen to stand for it). A copy has its block's header and
// entries and no incompatibilities; it goes right after its block, or after
// the last block with "Añadir al final". Without "Con profesores" its
// entries have no teacher and no fixed, tutor or by-hand teacher marks (p,
// P, T, v, z); a teacher put in by the substitution stays.
#include <algorithm>
#include <vector>

#include "blocks/block_deletion.h"
#include "blocks/block_list.h"
#include "blocks/blocks.h"
#include "blocks/window/block_edit_commands.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "ui/duplicate_count_dialog.h"
#include "ui/element_chooser.h"
#include "ui/substitute_choice.h"
#include "units/units.h"

namespace blocks {
namespace {

constexpr int kUndoDuplicateBlock = 110;
constexpr int kUndoDuplicateSubstituting = 113;
constexpr int kStrDuplicateSubstituting = 630;  // "Elija elementos a sustituir para duplicar bloques seleccionados de: "
constexpr int kStrDuplicateGroupBlocks = 18400;  // "Elija grupos para duplicar bloques del grupo: "
constexpr int kSourceGroupChooserContext = 1;
constexpr int kCopiedTeacherBits = 0x1FF;
constexpr int kTeacherWordMarks = 0x3000;   // v, z
constexpr int kSubjectTeacherMarks = 0xE000;  // p, T, P
constexpr int kNoSubstitute = -1;

// The block's words as a copy takes them, the element replaced by the
// substitute (unless kNoSubstitute).
std::vector<int> CopyWords(int block, bool withTeachers, int kind, int element, int substitute) {
  units::UnitWords words = units::ReadBlockWords(block);
  for (units::EntryWords& e : words.entries) {
    const bool replaced = substitute != kNoSubstitute && units::ReplaceEntryElement(e, kind, element, substitute);
    if (withTeachers || (replaced && kind == model::kTeachers)) continue;
    e.teacher &= ~(kCopiedTeacherBits | kTeacherWordMarks);
    e.subject &= ~kSubjectTeacherMarks;
  }
  return units::ListWordsOf(words);
}

// The copies of each source block, one per substitute, in order after it or
// at the end. Stops at the first failure (after its message).
void AddCopies(std::vector<int> sources, int kind, int element, const std::vector<int>& substitutes) {
  const ui::DuplicateOptions options = ui::DuplicationOptions(kListKindBlocks);
  std::sort(sources.begin(), sources.end());
  if (!options.atEnd) std::reverse(sources.begin(), sources.end());
  for (int source : sources) {
    for (std::size_t i = 0; i < substitutes.size(); ++i) {
      const std::vector<int> record = CopyWords(source, options.withTeachers, kind, element, substitutes[i]);
      const int at = options.atEnd ? model::BlockCount() + 1 : source + 1 + static_cast<int>(i);
      if (!InsertBlock(at, record)) return;
    }
  }
}

void DuplicateBlocks(const std::vector<int>& sources, int kind, int element, const std::vector<int>& substitutes, int undoAction) {
  ParkBlockSelectionState();
  model::TakeUndoSnapshot(undoAction, sources.size() == 1 ? sources.front() : 0);
  AddCopies(sources, kind, element, substitutes);
  model::MarkDataModified();
  RefreshBlockList();
}

bool BlockHasGroup(int block, int group) {
  for (const units::EntryWords& e : units::ReadBlockWords(block).entries) {
    if (std::find(e.groups.begin(), e.groups.end(), group) != e.groups.end()) return true;
  }
  return false;
}

}  // namespace

void DuplicateCursorBlockCommand(int) {
  if (!HasBlockCursor()) return;
  const int block = CursorBlock();
  const int copies = ui::AskDuplicateCount(BlocksWindow().window, (kListKindBlocks << 16) | (units::BlockRecordBytes(block) & 0xFFFF));
  if (copies < 1) return;
  DuplicateBlocks({block}, model::kSubjects, 0, std::vector<int>(static_cast<std::size_t>(copies), kNoSubstitute), kUndoDuplicateBlock);
}

void AskDuplicateSelectionSubstituting(int) {
  const std::uint8_t* state = model::ActiveSelectionState().data();
  const int slot = model::FirstElementCriterionSlot(state);
  if (slot < 0 || BlockSelectionList().count <= 0) return;
  const int kind = model::CriterionCode(state, slot);
  const int element = model::CriterionValue(state, slot) & 0xFFFF;
  const std::vector<int> substitutes =
      ui::ChooseSubstitutes(BlocksWindow().window, ui::SubstituteChoiceTitle(kStrDuplicateSubstituting, kind, element), kind, element);
  if (!substitutes.empty()) DuplicateBlocks(ListedBlocks(kListKindBlocks), kind, element, substitutes, kUndoDuplicateSubstituting);
}

void DuplicateGroupBlocksCommand(int) {
  const platform::WindowHandle owner = BlocksWindow().window;
  ui::ElementChooser().context = kSourceGroupChooserContext;
  const int group = ui::ChooseElement(owner, 0, ui::kChooseAny, model::kGroups, 0, -1);
  if (group < 0) return;
  const std::vector<int> substitutes =
      ui::ChooseSubstitutes(owner, ui::SubstituteChoiceTitle(kStrDuplicateGroupBlocks, model::kGroups, group), model::kGroups, group,
                            ui::kPurposeDuplicateGroupBlocks);
  std::vector<int> sources;
  for (int block = 1; block <= model::BlockCount(); ++block) {
    if (BlockHasGroup(block, group)) sources.push_back(block);
  }
  if (!substitutes.empty() && !sources.empty()) DuplicateBlocks(sources, model::kGroups, group, substitutes, kUndoDuplicateSubstituting);
}

}  // namespace blocks
