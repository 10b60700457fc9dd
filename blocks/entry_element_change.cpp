/*
 * Changes the room or teacher of one block entry in place, through a pointer to that word in the
 * entry. The public functions check their arguments, save the shared chooser state and hand over
 * to ChangeRoom or ChangeTeacher, which mark what may be chosen, run the dialog and write the
 * answer. A BlockChangeScope goes along with the change: it asks for permission beforehand, is
 * told of the changed block, and reports when it ends.
 */
#include "blocks/entry_element_change.h"

#include <algorithm>
#include <array>

#include "blocks/block_teacher_choice.h"
#include "blocks/generated_units.h"
#include "model/lists/block_column_fields.h"
#include "model/model.h"
#include "ui/element_chooser.h"
#include "ui/element_list.h"
#include "ui/teacher_questions.h"
#include "units/units.h"

namespace blocks {
namespace {

constexpr int kSavedMarks = 512;
constexpr int kChooseMarkedByCaller = 2;
constexpr int kEntryFixedOrTutor = model::kEntryTeacherFixed | model::kEntryTutorClass;
constexpr int kTeacherWordIndex = 2;

// The marks and the shared list layout the choosers use, put back when the
// change ends.
class SavedChooserState {
 public:
  // Saving in the constructor and restoring in the destructor covers each early return of the
  // change. Copying is disabled because a second object would restore the same state again.
  SavedChooserState() : context_(ui::ElementLists().context) {
    std::copy_n(model::ElementMarkArray(), kSavedMarks, marks_.begin());
  }
  ~SavedChooserState() {
    std::copy(marks_.begin(), marks_.end(), model::ElementMarkArray());
    ui::ElementLists().context = context_;
  }
  SavedChooserState(const SavedChooserState&) = delete;
  SavedChooserState& operator=(const SavedChooserState&) = delete;

 private:
  std::array<std::uint8_t, kSavedMarks> marks_{};
  ui::DialogListContext context_;
};

int ChangeRoom(platform::WindowHandle owner, int block, model::Words roomWord, BlockChangeScope& change) {
  model::MarkChoosableRooms(block, roomWord);
  ui::ElementChooserState& chooser = ui::ElementChooser();
  // The chooser has its own list of choosable elements, so the marks just set are copied there,
  // limited to the smaller of the two sizes.
  std::copy_n(model::ElementMarkArray(), std::min<int>(ui::kMaxChoosable, model::kElementMarkArraySize), chooser.choosable.begin());
  chooser.context = ui::kContextRoomChoice;
  const int old = model::WordAt(roomWord, 0);
  const int room = ui::ChooseElement(owner, model::EntryRoom(roomWord), kChooseMarkedByCaller, model::kRooms, block, -1);
  if (room < 0 || room == old) return -1;
  // Changed comes before the write because it first runs any callback the scope holds for the
  // moment before its first change.
  change.Changed(block);
  model::SetEntryRoom(roomWord, room);
  model::MarkDataModified();
  return room;
}

// The dialog's record for the entry; the choosable teachers marked.
BlockTeacherChoice TeacherChoiceFor(int block, model::Words teacherWord) {
  // The teacher word is the third of its entry, so stepping back two words reaches the start, from
  // which the subject, flags and first group are read.
  const model::Words entry = teacherWord - kTeacherWordIndex * model::kWordBytes;
  BlockTeacherChoice choice;
  choice.subject = model::EntrySubject(entry);
  choice.teacherWord = model::WordAt(teacherWord, 0);
  choice.firstGroup = BlockEntryFirstGroup(entry);
  choice.block = block;
  choice.teacherWordOffset = static_cast<int>(teacherWord - model::TableData(model::kBlockTable));
  model::CountSubjectTeachersInBlocks(choice.subject, choice.inBlocks);
  model::CountSubjectInTeacherLists(choice.subject, choice.inLists);
  model::MarkChoosableTeachers(block, teacherWord);
  return choice;
}

int ChangeTeacher(platform::WindowHandle owner, int block, model::Words teacherWord, BlockChangeScope& change) {
  const model::Words entry = teacherWord - kTeacherWordIndex * model::kWordBytes;
  const BlockTeacherChoice choice = TeacherChoiceFor(block, teacherWord);
  const int result = RunBlockTeacherChoice(owner, choice);
  // The dialog has already exchanged the teachers in this case, so no teacher is written here;
  // what remains is to record the change and refresh the flag bits.
  if (result == kBlockTeachersSwapped) {
    change.Changed(block);
    model::UpdateEntryFlagBits(model::kBlockTable);
    return 0;
  }
  if (result < 0) return result;
  const int oldTeacher = model::EntryTeacher(entry);
  if (result == oldTeacher) return result;
  // The question is put only when a teacher is being replaced and the entry's second word has a
  // fixed or tutor flag. A nonzero answer refuses the change before anything is written.
  if (oldTeacher != 0 && (model::WordAt(entry, 1) & kEntryFixedOrTutor) != 0 && ui::AskClearFixedOrTutorTeacher(model::WordAt(entry, 1)) != 0) {
    return -1;
  }
  units::OfferTeacherAsTutor(choice.subject, choice.firstGroup, oldTeacher, result);
  change.Changed(block);
  model::SetEntryTeacher(teacherWord, result);
  model::UpdateEntryFlagBits(model::kBlockTable);
  model::MarkDataModified();
  return result;
}

}  // namespace

int ChangeBlockEntryElement(platform::WindowHandle owner, int block, model::Words word, int fieldCode) {
  if (model::IsValidBlock(block) == 0 || word == nullptr) return -1;
  if (fieldCode != model::kColumnRoom && fieldCode != model::kColumnTeacher) return -1;
  BlockChangeScope change;
  if (!change.Allow(block)) return -1;
  // Declared after the change scope and therefore destroyed first: the marks and list layout are
  // back in place before the scope's destructor shows its notice.
  const SavedChooserState saved;
  return fieldCode == model::kColumnRoom ? ChangeRoom(owner, block, word, change) : ChangeTeacher(owner, block, word, change);
}

int ChooseBlockEntryTeacher(platform::WindowHandle owner, int block, model::Words teacherWord) {
  return ChangeBlockEntryElement(owner, block, teacherWord, model::kColumnTeacher);
}

int ChooseBlockEntryTeacher(platform::WindowHandle owner, int block, model::Words teacherWord, BlockChangeScope& change) {
  if (model::IsValidBlock(block) == 0 || teacherWord == nullptr) return -1;
  const SavedChooserState saved;
  // The caller's scope records this change, so several changes can share one permission and one
  // final report.
  return ChangeTeacher(owner, block, teacherWord, change);
}

}  // namespace blocks
