// The bulk commands of the distribution: how many unassigned copies of each
// subject its own department holds ("Añadir asignaturas..."), the end of a
// move, the check of a teacher's copies against the blocks, and the stated
// hours of teachers set from what they were given.
#include <algorithm>
#include <string>
#include <vector>

#include "departments/distribution_editing.h"
#include "departments/distribution_parts.h"
#include "departments/distribution_texts.h"
#include "editors/distribution_counts.h"
#include "editors/editors.h"
#include "model/lists/distribution_copies.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/element_selection.h"

namespace departments {
namespace {

constexpr int kSubjectCopiesField = 139;
constexpr int kStrTeacherMoreThanBlocks = 4321;
constexpr int kStrSubjectMoreThanTeachers = 4322;
constexpr int kStrHoursCapped = 4958;
// Passed to ChooseDistributionElements by the stated-hours command alone.
constexpr int kPurposeStatedHours = 185;
// Byte offset into a teacher's record. The field is one byte wide, which is why kMaxStatedHours
// stops at 255.
constexpr int kStatedHoursOffset = 218;
constexpr int kMaxStatedHours = 255;
// Either of the top two bits of an entry's teacher word is enough to make
// CountSubjectTeacherSlotsInBlocks treat the whole block as separate.
constexpr int kSeparateTeacherFlags = 0xC000;

// The owner a move drops on for a row of a grid; -1 when the row takes none.
int DestinationOwner(int grid, int row) {
  // The tests climb through the row bases, so each one needs just an upper bound and their order
  // matters. A teacher row gives an owner word with the teacher and its level; level, heading and
  // total rows give a word with teacher 0 and the department. The teacher grid accepts teacher
  // rows alone, and kGrid30 accepts nothing.
  const platform::WindowHandle list = DistributionWindow().grids[grid];
  if (grid == kGrid30 || row < 0 || row >= platform::ListCount(list)) return -1;
  const RowKey key = RowKeyAt(list, row);
  if (key.key < kLevelRowBase) return model::MakeOwnerWord(key.key, model::GetTeacherLevel(key.key));
  if (grid == kGrid32) return -1;
  // A level row's key holds no department, so it comes from the row's own field; heading and total
  // rows carry theirs as the distance from their base.
  if (key.key < kHeadingRowBase) return model::MakeOwnerWord(0, key.department);
  if (key.key < kTotalRowBase) return model::MakeOwnerWord(0, key.key - kHeadingRowBase);
  if (key.key < kTeachersTotalRowBase) return model::MakeOwnerWord(0, key.key - kTotalRowBase);
  return -1;
}

// Wanted starts equal to withoutTeacher, so any later difference is what was edited. A subject
// with two copies on its own department without a teacher and one with a teacher gets wanted 2,
// withoutTeacher 2 and elsewhere 1. Teacherless copies held by another department count as
// elsewhere too.
void FillCurrentCounts(editors::DistributionSubjectCounts& counts) {
  const int subjects = model::ElementCount(model::kCountSubjects);
  counts.wanted.assign(subjects, 0);
  counts.withoutTeacher.assign(subjects, 0);
  counts.elsewhere.assign(subjects, 0);
  for (int i = 0; i < model::DistributionPairCount(); ++i) {
    const int s = model::PairSubject(i);
    if (s >= subjects) continue;
    const std::uint16_t owner = model::PairOwner(i);
    if (owner == model::MakeOwnerWord(0, model::OwnDepartmentOf(s))) {
      ++counts.withoutTeacher[s];
      ++counts.wanted[s];
    } else {
      ++counts.elsewhere[s];
    }
  }
}

// Limits read from the blocks: slots is the most copies one teacher can hold, largestShared the
// fewest different owners the subject needs, and entries its total appearances.
struct SubjectSlots {
  int slots = 0;        // B
  int largestShared = 0;  // M
  int entries = 0;      // E
};

// In a shared block a teacher can take one of the subject's entries, in a separate block all of
// them. A shared block with 2 entries and a separate one with 3 give slots 1 + 3 = 4,
// largestShared 2 and entries 5.
SubjectSlots CountSubjectTeacherSlotsInBlocks(int subject) {
  SubjectSlots out;
  ForEachBlock([&](int header, const std::vector<BlockEntry>& entries) {
    const int days = model::BlockCommonDays(header);
    bool separate = model::FormatSessionMask(model::SubjectRecord(subject), days) == 0;
    int n = 0;
    for (const BlockEntry& e : entries) {
      // An entry of another subject can also make the block separate, so the whole block is read
      // before anything is added.
      if ((e.teacherWord & kSeparateTeacherFlags) != 0) separate = true;
      if (e.subject == subject) ++n;
    }
    out.entries += n;
    if (n == 0) return;
    if (separate) {
      out.slots += n;
    } else {
      ++out.slots;
      out.largestShared = std::max(out.largestShared, n);
    }
  });
  return out;
}

// The distribution's side of the comparison: all copies of the subject, its different owners, and
// the copies of the teacher asked about.
struct TeacherCopies {
  int copies = 0;    // N
  int owners = 0;    // D
  int ofTeacher = 0;  // C
};

// Copies held by teachers 7, 7, 0 and 0 give copies 4, owners 3 and, for teacher 7, ofTeacher 2.
TeacherCopies CountSubjectCopiesOfTeacher(int teacher, int subject) {
  TeacherCopies out;
  std::vector<bool> seen(model::ElementCount(model::kCountTeachers) + 1, false);
  for (int i = 0; i < model::DistributionPairCount(); ++i) {
    if (model::PairSubject(i) != subject) continue;
    ++out.copies;
    const int t = model::OwnerTeacher(model::PairOwner(i));
    if (t == teacher) ++out.ofTeacher;
    // A copy without a teacher could still go to somebody new, so it counts as an owner of its
    // own. The size test also keeps the index inside seen.
    if (t == 0 || t >= static_cast<int>(seen.size())) {
      ++out.owners;
    } else if (!seen[t]) {
      seen[t] = true;
      ++out.owners;
    }
  }
  return out;
}

}  // namespace

// Returns 1 once a change was attempted, and 0 when the edit is cancelled or leaves the counts as
// they were.
int SetUnassignedCopiesCommand() {
  editors::DistributionSubjectCounts& counts = editors::DistributionCounts();
  FillCurrentCounts(counts);
  const DistributionWindowState& w = DistributionWindow();
  const int start = w.currentSubject >= 0 ? w.currentSubject : 0;
  if (editors::EditFieldBySelection(w.window, model::kSubjects, kSubjectCopiesField, start) < 0) return 0;
  bool snapshot = false;
  for (int s = 0; s < static_cast<int>(counts.wanted.size()); ++s) {
    const int difference = counts.wanted[s] - counts.withoutTeacher[s];
    if (difference == 0) continue;
    // The undo snapshot waits for the first real difference, so an edit that changes nothing
    // leaves no undo step. It must precede the first removal or addition.
    if (!snapshot) {
      model::TakeUndoSnapshot(kUndoAddSubject, -1);
      snapshot = true;
    }
    const std::uint16_t owner = model::MakeOwnerWord(0, model::OwnDepartmentOf(s));
    // Wanted 1 against 3 present gives -2, and the last two matching pairs go.
    if (difference < 0) {
      model::RemoveLastDistributionPairs(owner, s, -difference);
      continue;
    }
    std::vector<std::uint16_t> words;
    // A pair is two words, owner then subject, so a difference of 2 appends four words.
    for (int n = 0; n < difference; ++n) words.insert(words.end(), {owner, static_cast<std::uint16_t>(s)});
    // When the pairs cannot be added the remaining subjects are left alone, while changes already
    // made stay.
    if (!model::AppendDistributionPairs(words)) break;
  }
  if (snapshot) model::MarkDataModified();
  return snapshot ? 1 : 0;
}

bool CompleteMove(int grid, int row) {
  DistributionWindowState& w = DistributionWindow();
  const int owner = DestinationOwner(grid, row);
  const int source = w.moveSource;
  if (owner < 0 || source < 0 || source >= model::DistributionPairCount()) return false;
  // Owner and subject are read before the pair is rewritten, because the loop below compares the
  // following pairs with the old owner.
  const std::uint16_t from = model::PairOwner(source);
  const std::uint16_t subject = model::PairSubject(source);
  model::TakeUndoSnapshot(kUndoMove, subject & 0xFFF);
  model::SetPairOwner(source, owner);
  if (services::pref::AnyBit(kPrefMoveBits, kMoveAllBit)) {
    // With the move-all preference the unbroken run after the source goes along. If pairs 10 to 13
    // match and 11 is the source, 11 to 13 move and 10 stays.
    for (int i = source + 1; i < model::DistributionPairCount() && model::PairOwner(i) == from && model::PairSubject(i) == subject; ++i) {
      model::SetPairOwner(i, owner);
    }
  }
  w.moveSource = -1;
  UpdateMoveState();
  RefreshAndGoTo(owner, subject);
  if (w.floatingCell != platform::kNoWindow) platform::ShowWindowAs(w.floatingCell, platform::ShowMode::Hide);
  const int teacher = model::OwnerTeacher(owner);
  // Checked after the move so the counts include it; a drop on a department has no teacher to
  // check.
  if (teacher != 0) CheckTeacherSubjectCounts(subject, teacher);
  return true;
}

void CheckTeacherSubjectCounts(int subject, int teacher) {
  const SubjectSlots slots = CountSubjectTeacherSlotsInBlocks(subject);
  const TeacherCopies copies = CountSubjectCopiesOfTeacher(teacher, subject);
  // The limits mean something only when distribution and blocks hold the same number of copies.
  // With two shared blocks of 2 entries each, slots is 2 and largestShared 2: a teacher holding
  // all 4 copies brings up both messages.
  if (copies.copies != slots.entries) return;
  if (copies.ofTeacher > slots.slots) services::ShowErrorById(kStrTeacherMoreThanBlocks);
  if (copies.owners < slots.largestShared) services::ShowErrorById(kStrSubjectMoreThanTeachers);
}

int SetStatedHoursToAssigned() {
  const int chosen = ChooseDistributionElements(model::kTeachers, kStrChooseTeachers, kPurposeStatedHours, ui::kOfferAllButNone);
  // A negative result or a zero low word means there is nothing to set.
  if (chosen < 0 || (chosen & 0xFFFF) < 1) return 0;
  std::string capped;
  // Starts at 1 because teacher 0 stands for no teacher in the owner words.
  for (int t = 1; t < model::ElementCount(model::kCountTeachers); ++t) {
    if (!ElementChosen(t)) continue;
    const int hours = model::TeacherAssignedHours(t);
    if (hours > kMaxStatedHours) {
      char code[16] = {};
      model::FormatCodeSpaceLevel(model::kTeachers, t, code);
      capped += std::string(code).substr(0, 5) + " ";
    }
    // The cap comes before the narrowing: 300 is stored as 255, where a bare cast would leave 44.
    // Exactly 255 is stored without a warning.
    model::TeacherRecord(t)[kStatedHoursOffset] = static_cast<std::uint8_t>(std::min(hours, kMaxStatedHours));
  }
  if (!capped.empty()) {
    // The codes are gathered during the loop so that one warning names all the capped teachers.
    services::ShowWarningText(services::LoadResString(kStrHoursCapped) + platform::Utf8From1252(capped), false);
  }
  return 1;
}

}  // namespace departments
