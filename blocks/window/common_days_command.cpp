// "Poner días comunes máximo común...": the common days of each listed
// block (bits 0-4 of its header word) taken from the weekly formats of its
// subjects: a block of one class gets the number of lessons of its subject;
// a block of several gets at most the lessons up to the last one any of its
// subjects has.
#include <algorithm>
#include <array>
#include <cstdint>

#include "blocks/blocks.h"
#include "blocks/window/block_edit_commands.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "units/units.h"

namespace blocks {
namespace {

constexpr int kStrSetCommonDays = 4962;
constexpr int kUndoSelectionData = 16;  // "Cambio datos selección"
constexpr int kCommonDayBits = 0x1F;
constexpr int kSubjectOfEntry = 0xFFF;

// The lessons of the subject's week up to its last one.
int LessonsUpToLast(int subject) {
  std::array<std::uint8_t, model::kFormatLessons> lengths{};
  model::ReadSubjectFormat(subject, lengths.data());
  const auto last = std::find_if(lengths.rbegin(), lengths.rend(), [](std::uint8_t l) { return l != 0; });
  return static_cast<int>(lengths.rend() - last);
}

// The block's common days from its formats; the present value when they
// leave it as it is.
int CommonDaysFromFormats(int block, int present) {
  const units::UnitWords words = units::ReadBlockWords(block);
  if (words.entries.size() == 1) return model::CountFormatSessions(words.entries.front().subject & kSubjectOfEntry);
  int lessons = 0;
  for (const units::EntryWords& e : words.entries) lessons = std::max(lessons, LessonsUpToLast(e.subject & kSubjectOfEntry));
  return std::min(present, lessons);
}

}  // namespace

void SetCommonDaysFromFormats(int) {
  if (services::AskYesNoById(kStrSetCommonDays, services::kStyleQuestion | services::kStyleSecondDefault) != platform::kAnswerYes) return;
  ParkBlockSelectionState();
  model::TakeUndoSnapshot(kUndoSelectionData, 0);
  bool changed = false;
  {
    BlockChangeScope scope;
    for (int block : ListedBlocks(kListKindBlocks)) {
      const model::Words record = model::BlockRecordAt(block);
      const int header = model::WordAt(record, 0);
      const int days = CommonDaysFromFormats(block, header & kCommonDayBits);
      if (days == (header & kCommonDayBits)) continue;
      model::SetWordAt(record, 0, (header & ~kCommonDayBits) | (days & kCommonDayBits));
      scope.Changed(block);
      changed = true;
    }
  }
  if (changed) RepaintBlocksPane();
}

}  // namespace blocks
