// Incompatibilities set over the whole list: "Incompatibles todas...",
// "Incompatibilidades para máximas clases día..." and "Incompatibilidades y
// seguidas asig-grupo...".
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "model/lists/related_unit_counts.h"
#include "model/model.h"
#include "model/relations/multiple_groups.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "services/number_dialogs.h"
#include "services/shell_state.h"
#include "ui/element_selection.h"
#include "units/links/class_links.h"
#include "units/links/unit_links.h"
#include "units/links/unit_words.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

// Makes listed units mutually incompatible in three ways: the whole selection at once, a teacher's
// units dealt into sets by a daily maximum, and units teaching one subject to one group. The three
// start from ValidSelectedUnits and hand lists of units to LinkUnitsMutually; in the last two a
// false answer from it ends the run. Subject and teacher choices come back from the dialogs
// through one shared mark array, so ChosenMarks must copy them before another choice opens. The
// undo snapshot is taken once the questions are answered and before the first link.
constexpr int kStrAllIncompatibleQuestion = 53;   // "¿Poner incompatibles todas las unidades?"
constexpr int kStrSameSubjectsForMaximum = 4170;   // "Elija las asignaturas a considerar iguales para poner máximas al día"
constexpr int kStrChooseTeachers = 765;            // "Elija profesores"
constexpr int kStrMaximumPerDay = 356;             // "Número máximo de clases a impartir al día"
constexpr int kStrSubjectsToLink = 615;            // "Elija asignaturas para poner incompatibles"
constexpr int kUndoAllIncompatible = 183;
constexpr int kUndoDailyMaximum = 184;
constexpr int kUndoBySubjectAndGroup = 185;
constexpr int kPurposeSubjectsForMaximum = 126;
constexpr int kPurposeTeachersForMaximum = 127;
constexpr int kPurposeSubjectGroup = 110;
constexpr int kMaxGathering = 32;
constexpr int kHandled = 0x80;
constexpr int kChosenToLink = ui::kMarkChosen;

// Gives -1 both when the dialog returns a negative result and when nothing was chosen, so callers
// need a single test. The purpose code has to be set before the dialog runs.
int ChooseElementsToLink(const std::string& title, int purpose, int init, int kind) {
  services::ShellState().dialogPurposeCode = purpose;
  const int result = ui::RunHazSelImpresion(UnitsWindowHandle(), title, init, kind);
  return result < 0 || ui::ElementSelection().chosenCount < 1 ? -1 : result;
}

// Copies the shared mark array into one byte per element, 1 for chosen and 0 for not. The copy
// stays valid when a later dialog marks elements of another kind.
std::vector<std::uint8_t> ChosenMarks(int kind) {
  const std::uint8_t* marks = model::ElementMarkArray();
  std::vector<std::uint8_t> chosen(static_cast<std::size_t>(model::ElementCountOfKind(kind)), 0);
  for (std::size_t e = 0; e < chosen.size(); ++e) chosen[e] = (marks[e] & kChosenToLink) != 0 ? 1 : 0;
  return chosen;
}

bool IsUnitPlacedForLinks(int unit) { return model::IsPlacedHeader(model::GetUnitPlacementWord(unit)); }

// ---- By subject and group.

// A class of a unit and the groups it is taught to (its own, or those of
// the next class with groups).
struct ClassGroups {
  int subject = 0;
  int teacher = 0;
  std::vector<int> groups;
};

// A class without groups borrows those of the next class that has some: with classes A (none) and
// B (3, 4), both end up with 3 and 4. Trailing classes with no groups after them keep an empty
// list and so match no group.
std::vector<ClassGroups> ClassesOf(int unit) {
  const UnitWords words = ReadUnitWords(unit);
  std::vector<ClassGroups> classes;
  for (std::size_t e = 0; e < words.entries.size(); ++e) {
    // The search begins at the class itself, so a class with its own groups keeps them.
    std::size_t withGroups = e;
    while (withGroups < words.entries.size() && words.entries[withGroups].groups.empty()) ++withGroups;
    // The masks leave the element numbers alone, 12 bits for the subject and 9 for the teacher, so
    // that later comparisons are not upset by higher bits in the words.
    ClassGroups c{words.entries[e].subject & 0xFFF, words.entries[e].teacher & 0x1FF, {}};
    if (withGroups < words.entries.size()) c.groups = words.entries[withGroups].groups;
    classes.push_back(std::move(c));
  }
  return classes;
}

bool TaughtTo(const ClassGroups& c, int group) { return std::find(c.groups.begin(), c.groups.end(), group) != c.groups.end(); }

// State of one run by subject and group. Options and days stay fixed, the group with its units and
// classes is refilled per group, and the teacher changes per pass.
struct SubjectGroupRun {
  int options = 0;
  // Limit on the unplaced units counted into one gathering.
  int days = 0;
  int group = 0;
  int teacher = -1;  // -1: any
  // Holds the chosen bit per subject, plus kHandled once the current pass has dealt with it.
  std::vector<std::uint8_t> subjectMarks;
  std::vector<int> units;                       // the listed valid units with a class for the group
  // Parallel to units: the same index means the same unit.
  std::vector<std::vector<ClassGroups>> classes;  // per listed unit
  // Becomes 1 as soon as a gathering is handed over for linking, even if that linking fails.
  int result = 0;
  bool stopped = false;
};

bool SameSubject(const SubjectGroupRun& run, int a, int b) {
  return a == b || ((run.options & kSameAbbreviationSubjects) != 0 && model::SubjectsDiffer(a, b) == 0);
}

// The group, subject and teacher must be met by the same class; a unit does not match by combining
// two of its classes.
bool MatchesClass(const SubjectGroupRun& run, const ClassGroups& c, int subject) {
  return TaughtTo(c, run.group) && SameSubject(run, c.subject, subject) && (run.teacher < 0 || c.teacher == run.teacher);
}

void LinkGathering(SubjectGroupRun& run, const std::vector<int>& gathering) {
  run.result = 1;
  if (!LinkUnitsMutually(gathering)) run.stopped = true;
}

// The units after position c that teach the subject to the group gathered
// with the unit at c and made mutually incompatible.
void GatherFrom(SubjectGroupRun& run, std::size_t c, int subject) {
  std::vector<int> gathering = {run.units[c]};
  // Counts the units that still need a place, compared below with the number of days.
  int unplaced = IsUnitPlacedForLinks(run.units[c]) ? 0 : 1;
  for (std::size_t v = c + 1; v < run.units.size() && !run.stopped; ++v) {
    const int unit = run.units[v];
    bool related = false;
    bool sameChain = false;
    // The unit is compared with the whole gathering: sharing a chain with one member rules it out,
    // while an existing relation with one member just keeps it out of the unplaced count.
    for (int g : gathering) {
      sameChain = sameChain || model::AreUnitsInSameChain(g, unit) != 0;
      related = related || model::GetUnitRelationKind(g, unit) != 0;
    }
    if (sameChain) continue;
    const std::vector<ClassGroups>& classes = run.classes[v];
    if (std::none_of(classes.begin(), classes.end(), [&](const ClassGroups& cl) { return MatchesClass(run, cl, subject); })) continue;
    // With 5 days and seven unplaced, unrelated units, the sixth finds the count at 5. Without the
    // option the method leaves and links nothing for this subject; with it the first five are
    // linked, and the sixth and seventh form a new gathering.
    if (static_cast<int>(gathering.size()) >= kMaxGathering || unplaced >= run.days) {
      if ((run.options & kMaxIncompatibilitiesOverDays) == 0) return;
      LinkGathering(run, gathering);
      gathering.clear();
      unplaced = 0;
    }
    gathering.push_back(unit);
    if (!IsUnitPlacedForLinks(unit) && !related) ++unplaced;
  }
  // Links what remains after the last unit; a gathering of one has nothing to be linked with.
  if (!run.stopped && gathering.size() >= 2 && unplaced <= run.days) LinkGathering(run, gathering);
}

void LinkForGroupAndTeacher(SubjectGroupRun& run) {
  // Drops the handled bit of the previous pass, so the chosen subjects are taken up again for the
  // new group or teacher.
  for (std::uint8_t& mark : run.subjectMarks) mark &= kChosenToLink;
  for (std::size_t c = 0; c < run.units.size() && !run.stopped; ++c) {
    for (const ClassGroups& cl : run.classes[c]) {
      if (!TaughtTo(cl, run.group) || (run.teacher >= 0 && cl.teacher != run.teacher)) continue;
      // The 12-bit subject number can reach 4095, beyond the end of the marks.
      if (static_cast<std::size_t>(cl.subject) >= run.subjectMarks.size()) continue;
      std::uint8_t& mark = run.subjectMarks[static_cast<std::size_t>(cl.subject)];
      if ((mark & kChosenToLink) == 0 || (mark & kHandled) != 0) continue;
      // Marked before gathering: the first unit with the subject collects the later ones, and
      // those must not start the same gathering again.
      mark |= kHandled;
      GatherFrom(run, c, cl.subject);
      if (run.stopped) return;
    }
  }
}

}  // namespace

// With act false it just tells whether the command applies: at least two independent classes and
// no more than there are days. With 5 days, 2 to 5 classes pass and 6 are refused.
int MakeSelectionIncompatible(bool act) {
  const std::vector<int> listed = ValidSelectedUnits();
  const std::vector<int> classes = IndependentClasses(listed, model::DayCount());
  const int count = static_cast<int>(classes.size());
  if (count > model::DayCount() || count < 2) return 0;
  if (!act) return 1;
  // Room for the relations is checked and the table grown before the question, so the user is not
  // asked about something that cannot be stored.
  if (!RelationWordsFit(listed, count)) return 0;
  if (model::GrowTable(model::kUnitRelationTable, 2 * count * count + 4, 1) == nullptr) return 0;
  if (services::AskYesNoById(kStrAllIncompatibleQuestion, services::kStyleQuestion | services::kStyleSecondDefault) !=
      platform::kAnswerYes) {
    return 0;
  }
  ParkUnitsSelection();
  model::TakeUndoSnapshot(kUndoAllIncompatible, 0);
  LinkUnitsMutually(classes);
  return 1;
}

int IncompatibleForDailyMaximum() {
  if (ChooseElementsToLink(services::LoadResString(kStrSameSubjectsForMaximum), kPurposeSubjectsForMaximum, ui::kOfferAll, model::kSubjects) < 0) {
    return 0;
  }
  // Must be copied here, because the teacher choice below uses the same mark array.
  const std::vector<std::uint8_t> subjects = ChosenMarks(model::kSubjects);
  if (ChooseElementsToLink(services::LoadResString(kStrChooseTeachers), kPurposeTeachersForMaximum, ui::kOfferAllButNone, model::kTeachers) < 0) {
    return 0;
  }
  const std::vector<std::uint8_t> teachers = ChosenMarks(model::kTeachers);
  services::NumberDialogBounds() = {1, model::PeriodsPerDay()};
  const int maximum = services::AskNumberBetween(UnitsWindowHandle(), 2, kStrMaximumPerDay);
  // Also keeps the number of sets above zero, which the remainder below divides by.
  if (maximum < 1) return 0;
  ParkUnitsSelection();
  model::TakeUndoSnapshot(kUndoDailyMaximum, 0);
  std::vector<int> listed = ValidSelectedUnits();
  // Units are dealt in ascending number, whatever the order of the list.
  std::sort(listed.begin(), listed.end());
  // Starts at 1 because teacher 0 stands for none.
  for (std::size_t t = 1; t < teachers.size(); ++t) {
    if (teachers[t] == 0) continue;
    // One set per class allowed a day. Units within a set exclude each other, while units of
    // different sets are left free to coincide.
    std::vector<std::vector<int>> sets(static_cast<std::size_t>(maximum));
    std::size_t dealt = 0;
    for (int unit : listed) {
      const UnitWords words = ReadUnitWords(unit);
      // One and the same entry must carry both the teacher and a chosen subject.
      const bool counted = std::any_of(words.entries.begin(), words.entries.end(), [&](const EntryWords& e) {
        const std::size_t s = static_cast<std::size_t>(e.subject & 0xFFF);
        return static_cast<std::size_t>(e.teacher & 0x1FF) == t && s < subjects.size() && subjects[s] != 0;
      });
      // Deals in turn: with a maximum of 2, units 10, 14, 21, 30 and 35 give 10, 21, 35 and 14,
      // 30.
      if (counted) sets[dealt++ % sets.size()].push_back(unit);
    }
    for (const std::vector<int>& set : sets) {
      // A failure ends the run but still returns 1, since earlier sets may already be linked and
      // the list has to be refreshed.
      if (set.size() >= 2 && !LinkUnitsMutually(set)) return 1;
    }
  }
  return 1;
}

// Expects the subject marks of a choice that has just closed; it opens no dialog itself.
int IncompatibleBySubjectAndGroup(int options) {
  ParkUnitsSelection();
  model::TakeUndoSnapshot(kUndoBySubjectAndGroup, 0);
  SubjectGroupRun run;
  run.options = options;
  run.days = model::DayCount();
  run.subjectMarks = ChosenMarks(model::kSubjects);
  // Turns the 0 or 1 of the copy into the bit that LinkForGroupAndTeacher tests.
  for (std::uint8_t& mark : run.subjectMarks) mark = mark != 0 ? kChosenToLink : 0;
  const std::vector<int> listed = ValidSelectedUnits();
  std::vector<std::vector<ClassGroups>> classesOfListed;
  // Read once up front, because the classes are needed again for each group.
  for (int unit : listed) classesOfListed.push_back(ClassesOf(unit));
  for (int g = 0; g < model::ElementCountOfKind(model::kGroups) && !run.stopped; ++g) {
    if (model::IsMultipleGroup(g) != 0) continue;
    run.group = g;
    run.units.clear();
    run.classes.clear();
    // A set, so a teacher with several classes for the group gets one pass.
    std::set<int> teachers;
    for (std::size_t i = 0; i < listed.size(); ++i) {
      const std::vector<ClassGroups>& classes = classesOfListed[i];
      if (std::none_of(classes.begin(), classes.end(), [g](const ClassGroups& c) { return TaughtTo(c, g); })) continue;
      run.units.push_back(listed[i]);
      run.classes.push_back(classes);
      for (const ClassGroups& c : classes) {
        if (TaughtTo(c, g)) teachers.insert(c.teacher);
      }
    }
    if ((options & kSameTeacherRequired) == 0) {
      run.teacher = -1;
      LinkForGroupAndTeacher(run);
      continue;
    }
    for (int t : teachers) {
      run.teacher = t;
      LinkForGroupAndTeacher(run);
      if (run.stopped) break;
    }
  }
  return run.result;
}

void MakeSelectionIncompatibleCommand(int) {
  if (MakeSelectionIncompatible(true) != 0) RepaintUnitsPane();
}

void IncompatibleForDailyMaximumCommand(int) {
  if (IncompatibleForDailyMaximum() != 0) ReapplyUnitSelection();
}

void IncompatibleBySubjectAndGroupCommand(int) {
  const int chosen = ChooseElementsToLink(services::LoadResString(kStrSubjectsToLink), kPurposeSubjectGroup, ui::kOfferAll, model::kSubjects);
  if (chosen < 0) return;
  // The bits above the low 16 of the dialog's result are the options: 0x20003 passes on 0x20000.
  if (IncompatibleBySubjectAndGroup(chosen & ~0xFFFF) != 0) ReapplyUnitSelection();
}

}  // namespace units
