// "&Sustituir dato..." (Alt+Return) carried through the selection: once the
// cursor's cell took its new element, the old one is replaced by it in every
// listed block, after one question. A room or teacher skips the blocks that
// hold the new one already (the cursor's block among them); an ordinary
// room or a teacher replaces only the first entry that held the old one.
#include "blocks/window/block_edit_commands.h"

#include <cstdint>

#include "blocks/block_list.h"
#include "blocks/window/blocks_window.h"
#include "model/lists/block_column_fields.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "ui/replace_question.h"

namespace blocks {
namespace {

constexpr int kCmdReplaceInSelection = 1308;
constexpr int kReplacedSubjectBits = 0xFFF;

// The replacement in one block's entries, in place; whether it changed one.
bool ReplaceInBlock(model::Words record, int kind, int oldElement, int newElement) {
  bool changed = false;
  for (model::Words e = record + model::kWordBytes; model::WordAt(e, 0) != model::kEndWord; e = model::NextEntry(e)) {
    switch (kind) {
      case model::kSubjects:
        if (model::EntrySubject(e) != oldElement) break;
        model::SetWordAt(e, 1, (model::WordAt(e, 1) & ~kReplacedSubjectBits) | newElement);
        changed = true;
        break;
      case model::kRooms:
        if (model::EntryRoom(e) != oldElement) break;
        model::SetEntryRoom(e, newElement);
        changed = true;
        if (newElement != 0 && model::GetRoomMaxClasses(newElement) == 0) return true;
        break;
      case model::kTeachers:
        if (model::EntryTeacher(e) != oldElement) break;
        model::SetEntryTeacher(e + 2 * model::kWordBytes, newElement);
        changed = true;
        if (newElement != 0) return true;
        break;
      default:
        for (model::Words g = e + model::kEntryFixedWords * model::kWordBytes; model::WordAt(g, 0) != model::kEndWord;
             g += model::kWordBytes) {
          if (model::WordAt(g, 0) != oldElement) continue;
          model::SetWordAt(g, 0, newElement);
          changed = true;
        }
        break;
    }
  }
  return changed;
}

}  // namespace

void SubstituteInSelection(int command, int kind, int oldElement, int newElement) {
  if (command != kCmdReplaceInSelection || oldElement == newElement) return;
  if (ui::AskReplaceInSelection(kind, oldElement, newElement) != platform::kAnswerYes) return;
  const bool skipHolders = (kind == model::kRooms || kind == model::kTeachers) && newElement != 0;
  BlockChangeScope scope;
  for (int block : ListedBlocks(kListKindBlocks)) {
    if (skipHolders && model::SumBlockEntriesMatching(block, kind, static_cast<std::uint32_t>(newElement)) != 0) continue;
    if (ReplaceInBlock(model::BlockRecordAt(block), kind, oldElement, newElement)) scope.Changed(block);
  }
  RefreshBlockStatusFields();
  RepaintBlocksPane();
}

}  // namespace blocks
