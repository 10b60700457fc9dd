/*
 * Computes the rows of the two teacher lists from the blocks. ClassesByTeacher walks the valid
 * blocks and collects each teacher's classes, ClassesInTeacherOrder puts the teachers in display
 * order, and the two queries then keep or reject by comparing a teacher's subjects group by group.
 * Rows hold element and block numbers only, so ChosenGroupsOfRow and TeacherRowText go back to the
 * model when a row is drawn or printed. TeacherReportList is the shared store that the dialogs
 * fill and empty.
 */
#include "blocks/teacher_report_list.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <tuple>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "print/output_texts.h"
#include "ui/element_selection.h"

namespace blocks {
namespace {

constexpr int kBlocksKind = 4;
constexpr std::size_t kLevelTextChars = 11;
constexpr int kNameChars = 35;
// The sum of the parts: 11 for abbreviation and level, 2 for the colon and blank, 35 for the name.
constexpr std::size_t kTeacherTextChars = 48;

// A class of a block: its teacher and subject with the groups of its run.
struct TaughtClass {
  int block = 0;
  int subject = 0;
  std::vector<int> groups;
};

// The classes of every block by teacher; classes without groups are left
// out, and so are group numbers past the groups.
std::map<int, std::vector<TaughtClass>> ClassesByTeacher() {
  std::map<int, std::vector<TaughtClass>> classes;
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  const int groups = model::ElementCountOfKind(model::kGroups);
  for (int block = 1; block <= model::BlockCount(); ++block) {
    if (model::IsValidBlock(block) == 0) continue;
    model::ForEachEntryRun(model::EntriesOfUnitOrBlock(block, kBlocksKind),
                           [&](const std::vector<model::UnpackedUnitEntry>& run, const std::vector<int>& runGroups) {
                             std::vector<int> valid;
                             for (int g : runGroups) {
                               // Groups 3, 3, 7 become 3, 7.
                               if (g >= 0 && g < groups && std::find(valid.begin(), valid.end(), g) == valid.end()) valid.push_back(g);
                             }
                             if (valid.empty()) return;
                             for (const model::UnpackedUnitEntry& e : run) {
                               // Each entry of the run gets the whole group list, so two teachers
                               // in one run both count as teaching all its groups. Teacher 0 is
                               // left out, as is position 0 in the display order below.
                               if (e.teacher > 0 && e.teacher < teachers) classes[e.teacher].push_back({block, e.subject, valid});
                             }
                           });
  }
  return classes;
}

// The teachers with classes from display position 1 on, each with its
// classes.
std::vector<std::pair<int, std::vector<TaughtClass>>> ClassesInTeacherOrder() {
  std::map<int, std::vector<TaughtClass>> classes = ClassesByTeacher();
  std::vector<std::pair<int, std::vector<TaughtClass>>> ordered;
  for (int position = 1; position < model::ElementCountOfKind(model::kTeachers); ++position) {
    const int teacher = model::ElementAtOrderPosition(model::kTeachers, position);
    const auto found = classes.find(teacher);
    // Moving the classes out relies on each teacher having a single display position; a second
    // visit would find an emptied vector.
    if (found != classes.end()) ordered.emplace_back(teacher, std::move(found->second));
  }
  return ordered;
}

int SubjectPosition(int subject) { return model::OrderPositionOf(model::kSubjects, subject); }

bool ShareAGroup(const TaughtClass& a, const TaughtClass& b) {
  return std::any_of(a.groups.begin(), a.groups.end(),
                     [&b](int g) { return std::find(b.groups.begin(), b.groups.end(), g) != b.groups.end(); });
}

}  // namespace

std::vector<TeacherReportRow>& TeacherReportList() {
  // One vector for the whole program, handed out by reference. Replacing or clearing it
  // invalidates pointers to its rows.
  static std::vector<TeacherReportRow> rows;
  return rows;
}

std::vector<TeacherReportRow> TeachersWithoutRepeat() {
  std::vector<TeacherReportRow> rows;
  for (const auto& [teacher, own] : ClassesInTeacherOrder()) {
    std::map<int, int> subjectOfGroup;
    std::set<int> subjects;
    bool repeats = false;
    for (const TaughtClass& c : own) {
      subjects.insert(c.subject);
      // try_emplace keeps the first subject seen for a group. If group 5 was stored with subject
      // 2, a later class of group 5 with subject 7 compares 2 with 7 and marks a repeat, even from
      // another block.
      for (int g : c.groups) repeats = repeats || subjectOfGroup.try_emplace(g, c.subject).first->second != c.subject;
    }
    // Also guarantees that ordered[1] exists below.
    if (repeats || subjects.size() < 2) continue;
    std::vector<int> ordered(subjects.begin(), subjects.end());
    // The set yields subjects by number; the stable sort keeps that order for equal positions.
    std::stable_sort(ordered.begin(), ordered.end(), [](int a, int b) { return SubjectPosition(a) < SubjectPosition(b); });
    rows.push_back({teacher, ordered[0], ordered[1]});
  }
  return rows;
}

std::vector<TeacherReportRow> TeachersWithRepeat() {
  std::vector<TeacherReportRow> rows;
  for (const auto& [teacher, own] : ClassesInTeacherOrder()) {
    std::vector<TeacherReportRow> teacherRows;
    for (const TaughtClass& c : own) {
      // Subject 2 with groups 5 and 6 in block 3, and subject 7 with group 6 in block 8, share
      // group 6, so both classes become rows. A class never matches itself, as its subject is the
      // same.
      const bool repeated = std::any_of(own.begin(), own.end(),
                                        [&c](const TaughtClass& other) { return other.subject != c.subject && ShareAGroup(c, other); });
      if (repeated) teacherRows.push_back({teacher, c.subject, c.block});
    }
    // The subject number follows its position so that equal rows end up adjacent even if positions
    // tie, which std::unique needs. The teacher is the same throughout and can be left out.
    auto key = [](const TeacherReportRow& r) { return std::make_tuple(SubjectPosition(r.subject), r.subject, r.third); };
    std::sort(teacherRows.begin(), teacherRows.end(), [&key](const auto& a, const auto& b) { return key(a) < key(b); });
    teacherRows.erase(std::unique(teacherRows.begin(), teacherRows.end()), teacherRows.end());
    rows.insert(rows.end(), teacherRows.begin(), teacherRows.end());
  }
  return rows;
}

std::vector<int> ChosenGroupsOfRow(const TeacherReportRow& row) {
  std::vector<int> chosen;
  if (row.third < 1 || row.third > model::BlockCount() || model::IsValidBlock(row.third) == 0) return chosen;
  bool found = false;
  const std::uint8_t* marks = model::ElementMarkArray();
  const int groups = model::ElementCountOfKind(model::kGroups);
  model::ForEachEntryRun(model::EntriesOfUnitOrBlock(row.third, kBlocksKind),
                         [&](const std::vector<model::UnpackedUnitEntry>& run, const std::vector<int>& runGroups) {
                           // The walk goes on after a match, so `found` makes later runs return at
                           // once. It is set even when none of the run's groups is chosen, and the
                           // result then stays empty.
                           if (found || std::none_of(run.begin(), run.end(), [&row](const auto& e) { return e.teacher == row.teacher; })) return;
                           found = true;
                           for (int g : runGroups) {
                             // The range is tested before the group number indexes the marks.
                             if (g >= 0 && g < groups && (marks[g] & ui::kMarkChosen) != 0) chosen.push_back(g);
                           }
                         });
  return chosen;
}

std::string TeacherRowText(int teacher) {
  std::array<char, 16> level{};
  model::FormatCodeSpaceLevel(model::kTeachers, teacher, level.data());
  std::string text = std::string(level.data(), kLevelTextChars) + ": " + print::GetElementNameCut(model::kTeachers, teacher, kNameChars);
  // Pads short names with blanks so that each text has the same length; the print trims them
  // again.
  text.resize(kTeacherTextChars, ' ');
  return text;
}

}  // namespace blocks
