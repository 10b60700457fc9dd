// Units and classes added over the list: "Añadir profesores
// condicionantes...", "Añadir grupos condicionantes de profesores..." and
// "Añadir libres grupos...".
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "model/fields/free_cells.h"
#include "model/lists/unit_editing.h"
#include "model/model.h"
#include "model/relations/conditioning_groups.h"
#include "model/relations/multiple_groups.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "ui/element_chooser.h"
#include "ui/element_selection.h"
#include "units/dialogs/join_option_dialogs.h"
#include "units/links/unit_words.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

// Adds classes, groups or whole units across the timetable from choices made in dialogs. Each
// operation clears the shared element mark array, marks its candidates as offered, runs the
// selection dialog over them and reads the chosen bits back. Once every choice is made, it parks
// the units selection and takes an undo snapshot before the first write. The two conditioning
// operations edit the valid selected units by reading their words, changing them and writing them
// back, while the free-units one appends new units. Afterwards the commands reapply the unit
// selection to show the result.
constexpr int kStrConditioningTeachers = 4174;  // "Elija profesores condicionantes a poner"
constexpr int kStrConditioningGroups = 4173;    // "Elija grupos condicionantes a poner"
constexpr int kStrGroupsToFill = 620;           // "Elija grupos para completar con libres"
constexpr int kUndoConditioningTeachers = 160;
constexpr int kUndoConditioningGroups = 161;
constexpr int kUndoFreeUnits = 159;
constexpr int kPurposeConditioningTeachers = 128;
constexpr int kPurposeConditioningGroups = 170;
constexpr int kPurposeGroupsToFill = 113;
constexpr int kContextConditioningSubject = 17;
constexpr int kContextFreeUnitsSubject = 21;
// These flags lie above the low 16 bits of the dialog's result. For example, 0x10003 has 3 in the
// low word and asks for non-complementary units only.
constexpr int kAddToNonComplementary = 0x10000;
constexpr int kAddToComplementary = 0x20000;
constexpr int kConditioningAbbreviationChars = 5;
constexpr int kMaxCount = 255;

// Compares the first bytes of the two records directly, so the match is exact, including letter
// case and padding.
bool SameAbbreviation(int kindA, int a, int kindB, int b) {
  return std::memcmp(model::ElementRecordAt(kindA, a), model::ElementRecordAt(kindB, b), kConditioningAbbreviationChars) == 0;
}

// The chosen elements of the kind after the selection dialog over the
// marks prepared; -1 when cancelled.
int ChooseOffered(int titleId, int purpose, int kind) {
  services::ShellState().dialogPurposeCode = purpose;
  return ui::RunHazSelImpresion(UnitsWindowHandle(), services::LoadResString(titleId), ui::kKeepMarks, kind);
}

// The marks don't record which kind they belong to, so this must run before the array is prepared
// for another dialog. The result is in ascending element number.
std::vector<int> ChosenConditioningElements(int kind) {
  std::vector<int> chosen;
  for (int e = 0; e < model::ElementCountOfKind(kind); ++e) {
    if ((model::ElementMarkArray()[e] & ui::kMarkChosen) != 0) chosen.push_back(e);
  }
  return chosen;
}

// The same array serves teachers and groups, so marks left from one kind would otherwise be read
// as elements of the other.
void ClearMarks() { std::memset(model::ElementMarkArray(), 0, model::kElementMarkArraySize); }

// Each group comes once, in order of first appearance: classes with groups 3, 5 and 5, 2 give 3,
// 5, 2.
std::vector<int> GroupsOf(const UnitWords& words) {
  std::vector<int> groups;
  for (const EntryWords& e : words.entries) {
    for (int g : e.groups) {
      if (std::find(groups.begin(), groups.end(), g) == groups.end()) groups.push_back(g);
    }
  }
  return groups;
}

bool UnitHasConditioningGroup(const UnitWords& words, int group) {
  const std::vector<int> groups = GroupsOf(words);
  return std::find(groups.begin(), groups.end(), group) != groups.end();
}

bool UnitHasConditioningTeacher(const UnitWords& words, int teacher) {
  // Only the low nine bits of the word hold the teacher number, so a word of 0x205 matches teacher
  // 5.
  return std::any_of(words.entries.begin(), words.entries.end(), [teacher](const EntryWords& e) { return (e.teacher & 0x1FF) == teacher; });
}

bool IsComplementaryUnit(const UnitWords& words) {
  // The empty test is needed because all_of is true for no classes. One class with a
  // non-complementary subject makes the whole unit non-complementary.
  return !words.entries.empty() && std::all_of(words.entries.begin(), words.entries.end(), [](const EntryWords& e) {
    return model::SubjectComplementary(model::ElementRecordAt(model::kSubjects, e.subject & 0xFFF));
  });
}

// The conditioning teacher as a new last class of the unit: the subject,
// no room, the unit's groups.
bool AppendTeacherClass(int unit, int teacher, int subject) {
  UnitWords words = ReadUnitWords(unit);
  if (UnitHasConditioningTeacher(words, teacher)) return false;
  // The groups are gathered before the new class joins the vector, so they come from the existing
  // classes alone.
  words.entries.push_back({0, subject, teacher, GroupsOf(words)});
  return WriteUnitWords(unit, words);
}

// The conditioning group as the last group of each class that has groups
// (of the last class when none has).
bool AppendGroupToClasses(int unit, int group) {
  UnitWords words = ReadUnitWords(unit);
  // A unit without classes must be refused here, since back() below needs at least one. A group
  // already in any class leaves the whole unit unchanged.
  if (words.entries.empty() || UnitHasConditioningGroup(words, group)) return false;
  bool added = false;
  for (EntryWords& e : words.entries) {
    // Adding group 9 to classes with groups 4, none and 6 gives 4, 9, then none, then 6, 9.
    if (e.groups.empty()) continue;
    e.groups.push_back(group);
    added = true;
  }
  if (!added) words.entries.back().groups.push_back(group);
  return WriteUnitWords(unit, words);
}

}  // namespace

// The search begins after the teacher given, so -1 starts a full pass. When none is found, group
// keeps its earlier value.
int NextConditioningTeacher(int teacher, int& group) {
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  for (int t = teacher + 1; t < teachers; ++t) {
    if (model::IsFictitiousElement(model::kTeachers, t) == 0) continue;
    const int tied = model::TutorLinkOf(t, model::kTeachers);
    if (tied < 0 || tied >= model::ElementCountOfKind(model::kGroups)) continue;
    if (!SameAbbreviation(model::kTeachers, t, model::kGroups, tied)) continue;
    group = tied;
    return t;
  }
  return teachers;
}

int AddConditioningTeachers() {
  ClearMarks();
  int group = 0;
  // Indexed by teacher number, because the dialog hands back only teachers and their tied groups
  // are needed again when the units are changed.
  std::vector<int> tiedGroup(static_cast<std::size_t>(model::ElementCountOfKind(model::kTeachers)), -1);
  bool any = false;
  for (int t = NextConditioningTeacher(-1, group); t < model::ElementCountOfKind(model::kTeachers); t = NextConditioningTeacher(t, group)) {
    model::ElementMarkArray()[t] = ui::kMarkOffered;
    tiedGroup[static_cast<std::size_t>(t)] = group;
    any = true;
  }
  if (!any || ChooseOffered(kStrConditioningTeachers, kPurposeConditioningTeachers, model::kTeachers) < 1) return 0;
  const std::vector<int> teachers = ChosenConditioningElements(model::kTeachers);
  if (teachers.empty()) return 0;
  ui::ElementChooser().context = kContextConditioningSubject;
  const int subject = ui::ChooseElement(UnitsWindowHandle(), 0, ui::kChooseAny, model::kSubjects, 0, -1);
  if (subject < 0) return 1;
  ParkUnitsSelection();
  model::TakeUndoSnapshot(kUndoConditioningTeachers, 0);
  for (int unit : ValidSelectedUnits()) {
    // Read once for the membership test. AppendTeacherClass reads the unit afresh, so several
    // teachers added to one unit don't overwrite each other, and the added classes bring no new
    // groups that would alter the test.
    const UnitWords words = ReadUnitWords(unit);
    for (int t : teachers) {
      if (UnitHasConditioningGroup(words, tiedGroup[static_cast<std::size_t>(t)])) AppendTeacherClass(unit, t, subject);
    }
  }
  return 1;
}

int AddConditioningGroups() {
  ClearMarks();
  const int groups = model::ElementCountOfKind(model::kGroups);
  std::vector<int> teacherOf(static_cast<std::size_t>(groups), 0);
  int teacher = 0;
  for (int g = model::NextConditioningGroup(-1, &teacher); g < groups; g = model::NextConditioningGroup(g, &teacher)) {
    model::ElementMarkArray()[g] = ui::kMarkOffered;
    teacherOf[static_cast<std::size_t>(g)] = teacher;
  }
  const int result = ChooseOffered(kStrConditioningGroups, kPurposeConditioningGroups, model::kGroups);
  // The sign is tested first because -1 masked with 0xFFFF is 65535 and would pass as a count.
  if (result < 0 || (result & 0xFFFF) < 1) return 0;
  const std::vector<int> chosen = ChosenConditioningElements(model::kGroups);
  ParkUnitsSelection();
  model::TakeUndoSnapshot(kUndoConditioningGroups, 0);
  for (int unit : ValidSelectedUnits()) {
    // These words stay valid for the tests below while groups are added, as that changes neither
    // teachers nor subjects.
    const UnitWords words = ReadUnitWords(unit);
    const bool complementary = IsComplementaryUnit(words);
    if ((complementary && (result & kAddToComplementary) == 0) || (!complementary && (result & kAddToNonComplementary) == 0)) continue;
    for (int g : chosen) {
      if (UnitHasConditioningTeacher(words, teacherOf[static_cast<std::size_t>(g)])) AppendGroupToClasses(unit, g);
    }
  }
  return 0;
}

// Takes its groups from the chosen marks, so the caller must have run the group dialog just
// before.
int AddFreeUnitsForGroups(int subject) {
  const int groups = model::ElementCountOfKind(model::kGroups);
  std::vector<int> chosen;
  for (int g : ChosenConditioningElements(model::kGroups)) {
    if (model::IsMultipleGroup(g) == 0) chosen.push_back(g);
  }
  std::vector<int> counts(static_cast<std::size_t>(groups), 0);
  // Counts over every valid unit of the timetable, listed or not. A unit with the group in several
  // classes counts once.
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (model::IsUnitInvalid(unit) != 0) continue;
    const std::vector<int> unitGroups = GroupsOf(ReadUnitWords(unit));
    for (int g : chosen) {
      int& count = counts[static_cast<std::size_t>(g)];
      if (count < kMaxCount && std::find(unitGroups.begin(), unitGroups.end(), g) != unitGroups.end()) ++count;
    }
  }
  int result = 0;
  for (int g : chosen) {
    const int free = model::CountFreeCells(model::AvailabilityGrid(model::ElementRecordAt(model::kGroups, g)), nullptr);
    // A group with 30 free cells and 27 units gets 3 more; one with as many units as cells, or
    // more, is skipped.
    const int missing = free - counts[static_cast<std::size_t>(g)];
    if (missing <= 0) continue;
    result = 1;
    const std::vector<int> words = {model::kNotPlaced, 0, subject, 0, g, model::kEndWord, model::kEndWord};
    for (int i = 0; i < missing; ++i) {
      // The unit count is read again each time, so every insert goes at the end. A failed insert
      // stops the remaining groups too, but the result of 1 still gets the units already added
      // shown.
      if (model::InsertUnit(words, model::UnitCount() + 1) == 0) return result;
    }
  }
  return result;
}

void AddConditioningTeachersCommand(int) {
  if (AddConditioningTeachers() != 0) ReapplyUnitSelection();
}

void AddConditioningGroupsCommand(int) {
  AddConditioningGroups();
  ReapplyUnitSelection();
}

void AddFreeUnitsCommand(int) {
  ui::ElementChooser().context = kContextFreeUnitsSubject;
  const int subject = ui::ChooseElement(UnitsWindowHandle(), 0, ui::kChooseAny, model::kSubjects, 0, -1);
  if (subject < 0) return;
  // The groups offered: the ordinary ones numbered between the two numbers.
  const int numbers = AskTwoNumbers(UnitsWindowHandle());
  if (numbers < 0) return;
  // The two numbers come packed in the low and high 16 bits and may be given in either order:
  // 0x00020005 means 2 to 5.
  const int first = std::min(numbers & 0xFFFF, (numbers >> 16) & 0xFFFF);
  const int last = std::max(numbers & 0xFFFF, (numbers >> 16) & 0xFFFF);
  ClearMarks();
  for (int g = 0; g < model::ElementCountOfKind(model::kGroups); ++g) {
    // The range applies to the group's place in the display order, counted from 1, not to its
    // element index.
    const int number = model::OrderPositionOf(model::kGroups, g) + 1;
    if (model::IsMultipleGroup(g) == 0 && number >= first && number <= last) model::ElementMarkArray()[g] = ui::kMarkOffered;
  }
  if (ChooseOffered(kStrGroupsToFill, kPurposeGroupsToFill, model::kGroups) < 1) return;
  ParkUnitsSelection();
  model::TakeUndoSnapshot(kUndoFreeUnits, 0);
  if (AddFreeUnitsForGroups(subject) != 0) ReapplyUnitSelection();
}

}  // namespace units
