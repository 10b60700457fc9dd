// "Ignorar Profesores" of the meeting finder: the user chooses which of the
// meeting unit's teachers may be left out; then, size by size, every set of
// the meeting's entries whose teachers were all chosen is taken out of the
// meeting for one search at the cell, and the sets of the first size that
// lets the chosen rows be covered are kept.
#include "tutorships/meeting_leave_out.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/relations/repeated_elements.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "tutorships/meeting_finder_dialog.h"
#include "tutorships/meeting_progress.h"
#include "tutorships/meeting_rows.h"
#include "tutorships/meeting_search.h"
#include "tutorships/meeting_state.h"
#include "ui/element_selection.h"

namespace tutorships {
namespace {

constexpr int kPurposeLeaveOut = 189;
constexpr int kStrChooseTeachers = 4970;
constexpr int kStrNoSolution = 4971;
constexpr int kStrNoneToLeaveOut = 4972;
constexpr int kStrFewestToLeaveOut = 4973;
constexpr int kTeacherBits = 0x1FF;
constexpr int kTeacherWord = 2;
constexpr std::uint8_t kOffered = 1;
constexpr std::uint8_t kChosen = 2;

// While it lives the repeated rooms and teachers of the units are set
// aside; on every exit the meeting unit's words and the pick bytes are as
// they were, and the repeated elements are back.
class MeetingUnitGuard {
 public:
  explicit MeetingUnitGuard(int unit) : unit_(unit) {
    const std::uint8_t* pick = model::ElementMarkArray();
    picks_.assign(pick, pick + MeetingFinder().mapLength);
    model::StripRepeatedBlockElements(model::kStripSave);
    const model::ListOffsetTables& tables = model::OffsetTables();
    const std::uint8_t* words = model::UnitEntryListAt(unit);
    words_.assign(words, words + (tables.unitEntries[unit + 1] - tables.unitEntries[unit]));
  }
  ~MeetingUnitGuard() {
    std::copy(words_.begin(), words_.end(), model::UnitEntryListAt(unit_));
    model::RestoreBlockElements(1);
    RefreshCandidateParts(unit_);
    std::copy(picks_.begin(), picks_.end(), model::ElementMarkArray());
  }
  MeetingUnitGuard(const MeetingUnitGuard&) = delete;
  MeetingUnitGuard& operator=(const MeetingUnitGuard&) = delete;
  // The pick bytes as they were when the command began.
  const std::vector<std::uint8_t>& Picks() const { return picks_; }

 private:
  int unit_;
  std::vector<std::uint8_t> picks_;
  std::vector<std::uint8_t> words_;
};

// The meeting unit's entries, in order.
std::vector<model::Words> MeetingEntries(int unit) {
  std::vector<model::Words> entries;
  const model::Words first = model::EntriesOfUnitOrBlock(unit, kMeetingUnits);
  model::ForEachEntry(first, [&](model::ConstWords entry, const model::UnpackedUnitEntry&) {
    entries.push_back(first + (entry - first));
    return true;
  });
  return entries;
}

// The teachers the user lets be left out, by number; empty when cancelled.
std::vector<bool> ChooseTeachersToLeaveOut(platform::WindowHandle finder, const std::vector<model::Words>& entries,
                                           const std::vector<std::uint8_t>& picks) {
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  std::uint8_t* pick = model::ElementMarkArray();
  std::fill(pick, pick + teachers, 0);
  for (model::Words entry : entries) {
    const int t = model::EntryTeacher(entry);
    if (t != 0 && t < teachers) pick[t] = kOffered;
  }
  services::ShellState().dialogPurposeCode = kPurposeLeaveOut;
  const int chosen = ui::RunHazSelImpresion(finder, services::LoadResString(kStrChooseTeachers), ui::kKeepMarks, model::kTeachers);
  services::ShellState().activeDialog = finder;
  std::vector<bool> choice;
  if (chosen > 0) {
    for (int t = 0; t < teachers; ++t) choice.push_back((pick[t] & kChosen) != 0);
  }
  std::copy(picks.begin(), picks.end(), pick);
  return choice;
}

// The next set of `size` entry positions out of `entries`, in increasing
// order; false when the last was passed.
bool NextCombination(std::vector<int>& positions, int entries) {
  const int size = static_cast<int>(positions.size());
  for (int j = size - 1; j >= 0; --j) {
    if (positions[j] < entries - size + j) {
      ++positions[j];
      for (int i = j + 1; i < size; ++i) positions[i] = positions[i - 1] + 1;
      return true;
    }
  }
  return false;
}

struct LeaveOutSearch {
  std::vector<model::Words> entries;
  std::vector<bool> chosenTeachers;
  std::vector<std::uint8_t> groupPicks;
  int options = 0;
  bool cancelled = false;
};

// One trial: the teachers of the positions taken out of the meeting, the
// search at the cell, the teachers put back. The set is kept when every
// chosen row was covered; nothing is tried when a teacher was not chosen.
void TryWithoutEntries(LeaveOutSearch& search, const std::vector<int>& positions) {
  MeetingFinderState& s = MeetingFinder();
  std::vector<int> words;
  bool valid = true;
  for (int p : positions) {
    const model::Words entry = search.entries[p];
    const int word = model::WordAt(entry, kTeacherWord);
    words.push_back(word);
    const int teacher = word & kTeacherBits;
    valid = valid && teacher < static_cast<int>(search.chosenTeachers.size()) && search.chosenTeachers[teacher];
    model::SetWordAt(entry, kTeacherWord, word & ~kTeacherBits);
  }
  if (valid) {
    RefreshCandidateParts(s.item);
    PutBackGroupPicks(search.groupPicks);
    const int result = SearchCoverAtCell(s.cell, search.options, {});
    search.cancelled = (result & kSearchCancelled) != 0;
    if (!search.cancelled && (result & kSearchRows) == s.rowCount) {
      std::array<std::int16_t, kMostTeachersLeftOut> row;
      row.fill(0);
      for (std::size_t i = 0; i < words.size(); ++i) row[i] = static_cast<std::int16_t>(words[i] & kTeacherBits);
      TeachersToLeaveOut().rows.push_back(row);
    }
  }
  for (std::size_t i = 0; i < positions.size(); ++i) model::SetWordAt(search.entries[positions[i]], kTeacherWord, words[i]);
  RefreshCandidateParts(s.item);
}

// The sets by size; the size the search ended at.
int TrySetsBySize(LeaveOutSearch& search) {
  const int entries = static_cast<int>(search.entries.size());
  const int chosen = static_cast<int>(std::count(search.chosenTeachers.begin(), search.chosenTeachers.end(), true));
  TeacherSets& sets = TeachersToLeaveOut();
  int k = 0;
  for (; k <= chosen; ++k) {
    sets.removed = k;
    if (k <= entries) {
      std::vector<int> positions(static_cast<std::size_t>(k));
      std::iota(positions.begin(), positions.end(), 0);
      do {
        if (static_cast<int>(sets.rows.size()) >= kMostTeacherSets) return k;
        TryWithoutEntries(search, positions);
        if (search.cancelled) return k;
      } while (NextCombination(positions, entries));
    }
    if (!sets.rows.empty() || k + 1 > kMostTeachersLeftOut) return k;
  }
  return k;
}

void ShowLeaveOutOutcome(platform::WindowHandle finder, int k, const std::vector<std::uint8_t>& groupPicks) {
  if (TeachersToLeaveOut().rows.empty()) {
    services::ShowErrorText(services::LoadResString(kStrNoSolution) + "\n" + services::LoadResString(kStrFewestToLeaveOut) +
                            std::to_string(k));
  } else if (k == 0) {
    services::ShowNoticeById(kStrNoneToLeaveOut);
  }
  if (k == 0) {
    FillMeetingRowList(finder);
    RebuildMeetingBusyMap();
    return;
  }
  RestoreMeetingRows(finder, groupPicks);
  ShowTeachersToLeaveOut(finder);
}

}  // namespace

TeacherSets& TeachersToLeaveOut() {
  static TeacherSets sets;
  return sets;
}

void SearchTeachersToIgnore(platform::WindowHandle finder) {
  MeetingFinderState& s = MeetingFinder();
  if (!model::IsValidUnit(s.item)) return;
  const MeetingUnitGuard guard(s.item);
  LeaveOutSearch search;
  search.entries = MeetingEntries(s.item);
  if (search.entries.empty()) return;
  search.chosenTeachers = ChooseTeachersToLeaveOut(finder, search.entries, guard.Picks());
  if (search.chosenTeachers.empty()) return;
  search.groupPicks = SaveGroupPicks();
  search.options = ReadMeetingIgnoreOptions(finder);
  TeachersToLeaveOut() = TeacherSets{};
  int k = 0;
  {
    const MeetingProgress progress(finder);
    k = TrySetsBySize(search);
  }
  ShowLeaveOutOutcome(finder, k, search.groupPicks);
  TeachersToLeaveOut() = TeacherSets{};
}

}  // namespace tutorships
