// The notes the distribution writes by itself: where a copy comes from
// ("{Viene de ...}") and how a subject is split over the blocks
// ("{Bloques:3-2-1}"), added to the notes of the level-row cells.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "departments/distribution_editing.h"
#include "departments/distribution_parts.h"
#include "departments/distribution_texts.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "ui/element_selection.h"

namespace departments {
namespace {

constexpr int kStrOriginTag = 4925;
constexpr int kStrBlocks = 536;
constexpr int kPurposeOriginNotes = 183;
constexpr int kPurposeBlockNotes = 184;
constexpr std::size_t kOriginTagChars = 15;
constexpr std::size_t kBlocksWordChars = 79;
constexpr std::size_t kBlocksTagLimit = 200;
constexpr int kStopOwner = 0xFFFF;

int ChooseOfferedSubjects(int purpose) {
  // The marks written by the caller decide what the dialog offers, so they have to be set before
  // this call.
  const int answer = ChooseDistributionElements(model::kSubjects, kStrChooseSubjects, purpose, ui::kKeepMarks);
  return answer < 0 ? 0 : answer & 0xFFFF;
}

std::string OriginTag(int subject) {
  char text[96] = {};
  model::DepartmentText(model::GetSubjectDepartment(subject), text);
  return DistributionString(kStrOriginTag).substr(0, kOriginTagChars) + text + "}";
}

// Creates the note of the key with the tag, or adds the tag on a new line to
// a note that does not hold it yet. 1 when a note was written, 0 when none
// was needed, -1 when the table could not grow.
int WriteTaggedNote(int owner, int item, const std::string& tag) {
  const int note = model::FindNote(owner, item);
  if (note < 0) return model::AppendNote(owner, item, tag) ? 1 : -1;
  const std::string text = model::DecodeNote(note, false);
  // A tag already present is not added twice, so repeating the command does not lengthen the note,
  // and a note at the length limit is left as it is.
  if (text.size() >= model::kMaxNoteText || text.find(tag) != std::string::npos) return 0;
  return model::SetNoteTextAt(note, text + "\r\n" + tag) ? 1 : -1;
}

// Walks the pairs of the chosen subjects that qualify; stops when the table
// cannot grow. Returns 1 when a note was written.
int TagPairs(const std::function<bool(int pair)>& qualifies, const std::function<std::string(int subject)>& tagOf) {
  int written = 0;
  for (int i = 0; i < model::DistributionPairCount(); ++i) {
    const int subject = model::PairSubject(i);
    if (subject >= model::ElementCount(model::kCountSubjects) || !ElementChosen(subject) || !qualifies(i)) continue;
    const int department = model::OwnerDepartment(model::PairOwner(i));
    // The key leaves the teacher out, so copies of one subject given to several teachers of a
    // department share one note; the first pair writes the tag and the later ones find it there.
    const int result = WriteTaggedNote(model::MakeOwnerWord(0, department), subject, tagOf(subject));
    // Notes written before the failure stay, and written still reports them.
    if (result < 0) break;
    written |= result;
  }
  return written;
}

int PairsOfSubjectIn(int subject, int department) {
  int n = 0;
  for (int i = 0; i < model::DistributionPairCount(); ++i) {
    if (model::PairSubject(i) == subject && model::OwnerDepartment(model::PairOwner(i)) == department) ++n;
  }
  return n;
}

}  // namespace

std::vector<int> BlockEntryCountsOfSubject(int subject) {
  std::vector<int> counts;
  ForEachBlock([&](int, const std::vector<BlockEntry>& entries) {
    const int n = static_cast<int>(std::count_if(entries.begin(), entries.end(), [subject](const BlockEntry& e) { return e.subject == subject; }));
    if (n > 0) counts.push_back(n);
  });
  // Sorting through reverse iterators puts the largest count first, as in 3-2-1.
  std::sort(counts.rbegin(), counts.rend());
  return counts;
}

std::string BlocksTag(int subject) {
  std::string tag = "{" + DistributionString(kStrBlocks).substr(0, kBlocksWordChars) + ":";
  bool first = true;
  for (int n : BlockEntryCountsOfSubject(subject)) {
    // Tested before a number is added, so the tag can pass the limit by the last number and is
    // still closed with its brace.
    if (tag.size() > kBlocksTagLimit) break;
    if (!first) tag += "-";
    tag += std::to_string(n);
    first = false;
  }
  return tag + "}";
}

int AddOriginNotes() {
  std::uint8_t* marks = model::ElementMarkArray();
  // Every subject is offered here; which of the chosen subjects' pairs lead to a note is decided
  // later by the department test given to TagPairs.
  for (int s = 0; s < model::ElementCount(model::kCountSubjects); ++s) marks[s] = ui::kMarkOffered;
  if (ChooseOfferedSubjects(kPurposeOriginNotes) == 0) return 0;
  // A note under this owner with item 0 turns the command off: nothing is written and no undo
  // snapshot is taken.
  if (model::FindNote(kStopOwner, 0) >= 0) return 0;
  model::TakeUndoSnapshot(kUndoOriginNotes, -1);
  return TagPairs(
      [](int i) {
        const int department = model::OwnerDepartment(model::PairOwner(i));
        return department < model::kNoDepartment && department != model::GetSubjectDepartment(model::PairSubject(i));
      },
      OriginTag);
}

int AddBlockSplitNotes() {
  const int subjects = model::ElementCount(model::kCountSubjects);
  std::vector<int> entries(subjects, 0);
  std::vector<bool> repeated(subjects, false);
  ForEachBlock([&](int, const std::vector<BlockEntry>& blockEntries) {
    std::vector<int> inBlock(subjects, 0);
    for (const BlockEntry& e : blockEntries) {
      // Entries beyond the subject count are skipped, as they would index past the vectors.
      if (e.subject >= subjects) continue;
      ++entries[e.subject];
      if (++inBlock[e.subject] > 1) repeated[e.subject] = true;
    }
  });
  std::vector<int> copies(subjects, 0);
  for (int i = 0; i < model::DistributionPairCount(); ++i) {
    if (model::PairSubject(i) < subjects) ++copies[model::PairSubject(i)];
  }
  std::uint8_t* marks = model::ElementMarkArray();
  // Offered are the subjects that stand more than once in some block and have as many block
  // entries as copies. Counts of 3, 2 and 1 in the blocks qualify with 6 copies; with 7 the
  // entries do not account for every copy.
  for (int s = 0; s < subjects; ++s) marks[s] = repeated[s] && entries[s] == copies[s] ? ui::kMarkOffered : 0;
  if (ChooseOfferedSubjects(kPurposeBlockNotes) == 0) return 0;
  model::TakeUndoSnapshot(kUndoBlockNotes, -1);
  return TagPairs(
      [](int i) {
        const int department = model::OwnerDepartment(model::PairOwner(i));
        // A department with a single copy of the subject gets no note.
        return department < model::kNoDepartment && PairsOfSubjectIn(model::PairSubject(i), department) >= 2;
      },
      BlocksTag);
}

}  // namespace departments
