// The automatic assignment of tutors: each group waiting for a tutor takes
// the first free teacher in number order who gives it its tutorship class
// alone enough; the groups still waiting then search, breadth first, a
// chain of exchanges that ends at a free teacher. Beside it the recount of
// the totals after every change and the sort of rows and columns.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "files/files.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "services/numbers.h"
#include "services/polling.h"
#include "services/random.h"
#include "services/shell_state.h"
#include "services/wait_cursor.h"
#include "tutorships/tutorship_table.h"
#include "tutorships/tutorships.h"

namespace tutorships {
namespace {

constexpr int kStrBestGroupsOnly = 4229;
constexpr int kTimetableFileKind = 6;
constexpr int kSaveAsMode = 3;
constexpr int kUnvisited = -1;
constexpr int kPathCheck = 1911;

// A link the assignment may use: an "X" cell, at the teacher's best value
// when only the best groups are allowed.
bool Linked(const TutorshipTable& t, int teacher, int group, bool bestOnly) {
  if (t.cells[static_cast<std::size_t>(t.Pair(teacher, group))] != kCellAlone) return false;
  return !bestOnly || t.PairValue(teacher, group) == t.bestPair[static_cast<std::size_t>(teacher)];
}

std::uint16_t& GroupResult(TutorshipTable& t, int g) { return t.groupResult[static_cast<std::size_t>(g)]; }
std::uint16_t& TeacherResult(TutorshipTable& t, int teacher) { return t.teacherResult[static_cast<std::size_t>(teacher)]; }

void AssignDirectly(TutorshipTable& t, bool bestOnly) {
  for (int g = 0; g < t.groups; ++g) {
    if (GroupResult(t, g) != kWaitingPartner) continue;
    for (int teacher = 1; teacher < t.teachers; ++teacher) {
      if (TeacherResult(t, teacher) != kWaitingPartner || !Linked(t, teacher, g, bestOnly) ||
          t.classMarks[static_cast<std::size_t>(t.Pair(teacher, g))] == 0) {
        continue;
      }
      GroupResult(t, g) = static_cast<std::uint16_t>(teacher);
      TeacherResult(t, teacher) = kNotToAssign;  // taken, not moved later
      break;
    }
  }
}

// Exchanges along the path from a free teacher back to the group that
// started the search: each group on the way takes the teacher that reached
// it. The path is bounded by the teacher count; a broken one is left.
void ExchangeAlongPath(TutorshipTable& t, const std::vector<int>& parent, int start, int teacher) {
  int group = parent[static_cast<std::size_t>(teacher)];
  for (int step = 0; step < t.teachers; ++step) {
    if (group < 0 || group >= t.groups) break;
    const int previous = GroupResult(t, group);
    GroupResult(t, group) = static_cast<std::uint16_t>(teacher);
    TeacherResult(t, teacher) = static_cast<std::uint16_t>(group);
    if (previous == kWaitingPartner) {
      if (group != start) services::Checkpoint(kPathCheck);
      return;
    }
    if (previous <= 0 || previous >= t.teachers) break;
    teacher = previous;
    group = parent[static_cast<std::size_t>(teacher)];
  }
  services::Checkpoint(kPathCheck);
}

// The breadth-first search of one waiting group; false when the user
// stopped it.
bool SearchFromGroup(TutorshipTable& t, int start, bool bestOnly) {
  std::vector<int> parent(static_cast<std::size_t>(t.teachers), kUnvisited);
  std::vector<int> queue;
  std::size_t expanded = 0;
  int group = start;
  for (;;) {
    if (services::PollWorkWindowEscape() != 0) return false;
    std::vector<int> free;
    for (int teacher = 1; teacher < t.teachers; ++teacher) {
      if (TeacherResult(t, teacher) == kNotToAssign || parent[static_cast<std::size_t>(teacher)] != kUnvisited ||
          !Linked(t, teacher, group, bestOnly)) {
        continue;
      }
      queue.push_back(teacher);
      parent[static_cast<std::size_t>(teacher)] = group;
      if (TeacherResult(t, teacher) == kWaitingPartner) free.push_back(teacher);
    }
    if (!free.empty()) {
      const int k = services::RandomBelow(static_cast<int>(free.size()));
      ExchangeAlongPath(t, parent, start, free[free.size() - 1 - static_cast<std::size_t>(k)]);
      return true;
    }
    if (expanded >= queue.size()) {
      GroupResult(t, start) = kNotToAssign;  // no tutor found
      return true;
    }
    const int next = TeacherResult(t, queue[expanded++]);
    if (next < 0 || next >= t.groups) {
      GroupResult(t, start) = kNotToAssign;
      return true;
    }
    group = next;
  }
}

void SearchExchanges(TutorshipTable& t, bool bestOnly) {
  services::WaitCursor wait;
  for (int g = 0; g < t.groups; ++g) {
    if (GroupResult(t, g) == kWaitingPartner && !SearchFromGroup(t, g, bestOnly)) break;
  }
  services::SetRunActive(0);  // the watch on the work window's keys ends with the search
}

// Bit 1 keys first: a subject kind by its display position, then several
// kinds, then none (as unsigned values).
std::uint32_t KindKey(const TutorshipTable& t, int kind, int element) {
  const int value = kind == model::kGroups ? t.groupKind[static_cast<std::size_t>(element)] : t.teacherKind[static_cast<std::size_t>(element)];
  return value >= 0 ? static_cast<std::uint32_t>(model::OrderPositionOf(model::kSubjects, value)) : static_cast<std::uint32_t>(value);
}

bool SortsBefore(const TutorshipTable& t, int kind, const std::vector<std::uint16_t>& totals, int a, int b) {
  if ((t.viewFlags & kSortByKind) != 0 && KindKey(t, kind, a) != KindKey(t, kind, b)) return KindKey(t, kind, a) < KindKey(t, kind, b);
  if ((t.viewFlags & kSortByMinimum) != 0) {
    const auto ta = static_cast<std::int16_t>(totals[static_cast<std::size_t>(a)]);
    const auto tb = static_cast<std::int16_t>(totals[static_cast<std::size_t>(b)]);
    if (ta != tb) return ta < tb;
  }
  return model::OrderPositionOf(kind, a) < model::OrderPositionOf(kind, b);
}

}  // namespace

int AssignTutorsAutomatically(platform::WindowHandle owner) {
  TutorshipTable& t = TutorshipGrid();
  const int answer = services::AskYesNoCancelById(kStrBestGroupsOnly, services::kStyleExclamation);
  if (answer == platform::kAnswerCancel) return 0;
  const bool bestOnly = answer == platform::kAnswerYes;
  files::ChooseDataFile(owner, kTimetableFileKind, kSaveAsMode);
  AssignDirectly(t, bestOnly);
  SearchExchanges(t, bestOnly);
  for (int g = 0; g < t.groups; ++g) {
    const int teacher = GroupResult(t, g);
    if (teacher > 0 && teacher < t.teachers) t.Cell(teacher, g) = WithTutor(t.Cell(teacher, g));
  }
  return 1;
}

void RecountTutorships() {
  TutorshipTable& t = TutorshipGrid();
  std::fill(t.rowTotals.begin(), t.rowTotals.end(), 0);
  std::fill(t.columnTotals.begin(), t.columnTotals.end(), 0);
  for (std::uint8_t& c : t.teacherClasses) c &= static_cast<std::uint8_t>(~kUnusedTutorshipClass);
  for (std::uint8_t& c : t.groupClasses) c &= static_cast<std::uint8_t>(~kUnusedTutorshipClass);
  const int request = t.assignments;
  int assignments = 0;
  for (int teacher : t.rows) {
    for (int g : t.columns) {
      std::uint8_t& cell = t.Cell(teacher, g);
      const bool marked = t.classMarks[static_cast<std::size_t>(t.Pair(teacher, g))] != 0;
      if (IsTutorCell(cell)) {
        if ((request == kClearNonTeaching && !marked) || (request == kClearTeaching && marked)) {
          cell = WithoutTutor(cell);
        } else {
          ++assignments;
          t.rowTotals[static_cast<std::size_t>(teacher)] = kAssignedTotal | 1;
          t.columnTotals[static_cast<std::size_t>(g)] = static_cast<std::uint16_t>((t.columnTotals[static_cast<std::size_t>(g)] + 1) | kAssignedTotal);
          continue;
        }
      }
      if (marked) {
        t.groupClasses[static_cast<std::size_t>(g)] |= kUnusedTutorshipClass;
        t.teacherClasses[static_cast<std::size_t>(teacher)] |= kUnusedTutorshipClass;
      }
    }
  }
  t.assignments = assignments;
  for (int teacher : t.rows) {
    for (int g : t.columns) {
      std::uint16_t& row = t.rowTotals[static_cast<std::size_t>(teacher)];
      std::uint16_t& column = t.columnTotals[static_cast<std::size_t>(g)];
      if (t.Cell(teacher, g) != kCellAlone || (row & kAssignedTotal) != 0 || (column & kAssignedTotal) != 0) continue;
      ++row;
      ++column;
    }
  }
  if ((t.viewFlags & (kAutomaticSort | kSortPending)) == 0) return;
  t.viewFlags &= static_cast<std::uint8_t>(~kSortPending);
  SortTutorshipKeys(model::kTeachers, t.rows, t.rowTotals);
  SortTutorshipKeys(model::kGroups, t.columns, t.columnTotals);
}

void SortTutorshipKeys(int kind, std::vector<std::int16_t>& order, const std::vector<std::uint16_t>& totals) {
  const TutorshipTable& t = TutorshipGrid();
  for (std::size_t i = 0; i < order.size(); ++i) {
    std::size_t smallest = i;
    for (std::size_t j = i + 1; j < order.size(); ++j) {
      if (SortsBefore(t, kind, totals, order[j], order[smallest])) smallest = j;
    }
    std::swap(order[i], order[smallest]);
  }
}

}  // namespace tutorships
