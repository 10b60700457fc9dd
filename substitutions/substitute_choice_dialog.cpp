/*
 * Runs the modal dialog that picks a substitute for one absent teacher's period, and asks
 * beforehand whether a period that seems to need nobody should be covered at all.
 * RunSubstituteChoiceDialog resets the one shared ChoiceContext and starts the dialog; creation
 * computes the best scores, then fills the lists, whose marks depend on those scores. Selecting a
 * teacher rebuilds his classes, his score lines and the unit line. Accepting checks the date's
 * other absences and ends the dialog with the teacher's number. The lists are owner-drawn from
 * their item data and from period vectors that run parallel to the items.
 */
#include "substitutions/substitute_choice_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/records/day_tables.h"
#include "model/records/element_texts.h"
#include "model/records/list_cursors.h"
#include "model/records/parameter_block.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "substitutions/automatic_choice.h"
#include "substitutions/candidate_score.h"
#include "substitutions/excursion_cover.h"
#include "substitutions/substitute_presence.h"
#include "substitutions/substitution_cells.h"
#include "ui/choice_rows.h"
#include "ui/colour_schemes.h"
#include "ui/current_unit_line.h"
#include "ui/element_list.h"
#include "ui/notes_editor.h"
#include "ui/owner_draw.h"

namespace substitutions {
namespace {

using platform::WindowHandle;

constexpr int kTeacherList = 200;
constexpr int kOthersList = 300;
constexpr int kIncompatibleList = 400;
constexpr int kIncompatibleLabel = 401;
constexpr int kClassesList = 500;
constexpr int kClassesLabel = 501;
constexpr int kScoreList = 600;
constexpr int kPositionText = 100;
constexpr int kTeacherCount = 102;
constexpr int kDescription = 103;
constexpr int kNeedsText = 120;
constexpr int kAvailableText = 121;
constexpr int kSeeIncompatible = 1697;
constexpr int kChoiceSearchButton = 999;
constexpr int kChoiceSearchKey = services::KeyCommand(platform::key::kF2);
constexpr int kChoiceNotesKey = services::KeyCommand(platform::key::kF12);
constexpr int kHelpContext = 31103;
// The teacher list shares the row layout of the teacher chooser.
constexpr int kTeacherListLayout = 17;
constexpr int kUnitLineCells = 45;
// The stored bit means hide, while the check box means see, so the two are inverted wherever they
// meet.
constexpr int kHideRelationsPreference = 81;
constexpr std::uint8_t kHideRelationsBit = 0x01;
// A score whose first value is below this competes for bestNormal as well as for bestAll.
constexpr int kNormalRange = 33;
constexpr int kStrNoClass = 4607;
constexpr int kStrComplementary = 4608;
constexpr int kStrSubstituteSubject = 4609;
constexpr int kStrGroupsAway = 4610;
constexpr int kStrOnlyMultipleGroups = 4611;
constexpr int kStrSubstituted = 4612;
constexpr int kStrSubstituting = 4613;
constexpr int kStrNeeds = 4614;
constexpr int kStrAvailable = 4615;
constexpr int kStrFirstCriterionLabel = 4715;
constexpr int kStrSplitLabel = 4720;
constexpr int kStrScoreYes = 16950;
constexpr int kStrScoreNo = 16951;
// FillScoreList pads or cuts labels to this many characters and DrawScoreLine splits the line at
// the same place, so both must use the same number.
constexpr int kScoreValueColumn = 9;
constexpr std::size_t kCaptionField = 11;
// Widths are in characters. Subjects use the teacher width too, and since an abbreviation has five
// characters, a width of 6 leaves a gap while 5 leaves none.
constexpr std::size_t kTeacherColumn = 6;
constexpr std::size_t kGroupColumn = 5;
constexpr int kMaxNeededOrder = 31;  // orders above are taken only when needed

// State of the running dialog. The two vectors are indexed by list item, because the item data
// already holds the unit or the record number and has no place for the period.
struct ChoiceContext {
  SubstitutionCell cell;
  int record = 0;
  int weekday = 0;
  CandidateScore bestAll{};
  CandidateScore bestNormal{};
  std::vector<int> incompatibleClassPeriods;  // list 500: period per item
  std::vector<int> incompatibleRecordPeriods;  // list 400: period per item
};
// One instance serves the whole process, so a second dialog started from within the first would
// overwrite its cell, scores and vectors.
ChoiceContext& Choice() {
  static ChoiceContext context;
  return context;
}

bool InRange() { return WeekdayInTimetable(Choice().weekday) && PeriodInDay(Choice().cell.period); }

// A position outside the list, such as a negative one for no selection, gives 0, which the callers
// treat as nobody.
int TeacherAtPosition(int position) {
  return position >= 0 && position < model::ElementCountOfKind(model::kTeachers) ? model::ElementAtOrderPosition(model::kTeachers, position) : 0;
}

bool Scores(int teacher, CandidateScore& score) {
  const ChoiceContext& c = Choice();
  // Cleared first so that no value of a previously scored teacher can stay behind.
  score = CandidateScore{};
  return ScoreCandidate(teacher, c.cell.absent, c.cell.date, c.cell.period, score, 0) != 0;
}

// Finds the two scores that TeacherMark compares against, so it has to run before the teacher list
// is filled. Position 0 is left out of the contest.
void RaiseBestScores() {
  ChoiceContext& c = Choice();
  // The starting score to beat. If no teacher compares higher, both bests keep this value.
  c.bestAll = {65, 0, 0, 0, 0, 0};
  c.bestNormal = c.bestAll;
  for (int position = 1; position < model::ElementCountOfKind(model::kTeachers); ++position) {
    CandidateScore score;
    if (!Scores(TeacherAtPosition(position), score)) continue;
    if (CompareCandidateScores(score, c.bestAll) > 0) c.bestAll = score;
    // A first value of 20 can raise both bests, one of 40 only bestAll.
    if (score[0] < kNormalRange && CompareCandidateScores(score, c.bestNormal) > 0) c.bestNormal = score;
  }
}

// The tests run in order of precedence: being absent hides substituting, and either hides the
// score marks. If the overall best has a first value of 40 and the best one below 33 has 20, the
// first teacher gets '*' and the second '+'. Teachers with equal best scores share the mark.
char TeacherMark(int teacher) {
  const ChoiceContext& c = Choice();
  if (teacher == 0) return ' ';
  int period = c.cell.period;
  if (IsAbsentAt(teacher, c.cell.date, period, 0) != 0) return 'A';
  // Set again so that the second test starts from the cell's period, whatever the first did with
  // its argument.
  period = c.cell.period;
  if (IsSubstitutingAt(teacher, c.cell.date, period, 0) != 0) return 'S';
  CandidateScore score;
  if (!Scores(teacher, score)) return ' ';
  if (CompareCandidateScores(score, c.bestAll) >= 0) return '*';
  if (score[0] < kNormalRange && CompareCandidateScores(score, c.bestNormal) >= 0) return '+';
  return ' ';
}

// The absence records of the cell's date whose word at a period names a
// teacher other than their absent teacher.
template <typename Visit>
void ForEachCoveredRecord(int period, Visit visit) {
  const std::uint32_t date = Choice().cell.date;
  // Record numbers start at 1, and the count itself is a valid number.
  for (int n = 1; n <= model::SubstitutionCount(); ++n) {
    const model::ConstWords r = model::GetSubstitutionRecord(n);
    if (!model::IsAbsenceRecord(r) || model::RecordDate(r) != date) continue;
    const int teacher = model::SubstituteOf(model::PeriodWord(r, period));
    if (teacher != 0 && teacher != model::RecordElement(r)) visit(n);
  }
}

// Cuts as well as pads, counting bytes: at width 5, "AB" gets three spaces and "ABCDEFG" becomes
// "ABCDE".
std::string Fixed(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string CodeLevel(int kind, int element) {
  // An element out of range gives a blank field of the same width, so the fields after it keep
  // their place.
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return std::string(kCaptionField, ' ');
  char text[16] = {};
  model::FormatCodeSpaceLevel(kind, element, text);
  return Fixed(text, kCaptionField);
}

std::string Caption(WindowHandle dialog) {
  const SubstitutionCell& cell = Choice().cell;
  // The fields are padded while still in one-byte 1252 text and converted together afterwards.
  // Converting first would make accented letters count as two bytes and shift the columns.
  std::string tail = CodeLevel(model::kSubjects, cell.subject) + " " + CodeLevel(model::kTeachers, cell.absent) + " " +
                     CodeLevel(model::kGroups, cell.group) + " ";
  return platform::DialogCaption(dialog) + platform::Utf8From1252(tail) + model::FormatPackedDate(cell.date) + " " +
         FormatPeriodText(cell.period);
}

std::string Abbreviation(int kind, int element, std::size_t width) {
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return std::string(width, ' ');
  // Exactly five bytes are taken, without looking for an ending zero, and then padded or cut to
  // the width.
  return Fixed(std::string(reinterpret_cast<const char*>(model::Abbreviation(model::ElementRecordAt(kind, element))), 5), width);
}

// A column of the lines of lists 300 to 500: an element's abbreviation in
// so many characters, in its kind's colours or highlighted.
struct ChoiceColumn {
  int kind = 0;
  int element = -1;
  std::size_t width = 0;
  bool highlighted = false;
};

std::string ColumnsText(const std::vector<ChoiceColumn>& columns) {
  std::string text;
  for (const ChoiceColumn& c : columns) text += Abbreviation(c.kind, c.element, c.width);
  return text;
}

int FirstGroupOf(model::ConstWords entry) {
  const model::ConstWords groups = GroupListOf(entry);
  // The read is bounded by the end of the list table; an entry without a group list gives -1,
  // which is later shown as blanks.
  return groups != nullptr ? model::BoundedWord(groups, model::ListTableEnd(groups)) : -1;
}

// One substitution of a period: the substitute, then the absent teacher's
// class (subject, absent teacher, first group).
std::vector<ChoiceColumn> SubstitutionColumns(int record, int period) {
  const model::ConstWords r = model::GetSubstitutionRecord(record);
  // An empty result makes DrawColumnsLine paint no element columns, so a record that no longer
  // fits leaves its line without names.
  if (r == nullptr || !model::IsAbsenceRecord(r) || !InRange() || !PeriodInDay(period)) return {};
  const int absent = model::RecordElement(r);
  std::vector<ChoiceColumn> columns{{model::kTeachers, model::SubstituteOf(model::PeriodWord(r, period)), kTeacherColumn}};
  const int unit = UnitAtCell(model::kTeachers, absent, Choice().weekday, period);
  const model::ConstWords entry = TeacherEntry(unit, absent);
  // Without a class of the absent teacher at that period the line keeps just the substitute.
  if (entry == nullptr) return columns;
  columns.push_back({model::kSubjects, model::EntrySubject(entry), kTeacherColumn});
  columns.push_back({model::kTeachers, absent, kTeacherColumn});
  columns.push_back({model::kGroups, FirstGroupOf(entry), kGroupColumn});
  return columns;
}

// What the teacher does at the cell: his class's subject and first group.
std::string TeacherLine(int position, char mark) {
  const int teacher = TeacherAtPosition(position);
  std::string line = Abbreviation(model::kTeachers, teacher, kTeacherColumn);
  const int unit = InRange() ? UnitAtCell(model::kTeachers, teacher, Choice().weekday, Choice().cell.period) : 0;
  const model::ConstWords entry = teacher != 0 ? TeacherEntry(unit, teacher) : nullptr;
  if (entry != nullptr) {
    line += Abbreviation(model::kSubjects, model::EntrySubject(entry), kTeacherColumn) +
            Abbreviation(model::kGroups, FirstGroupOf(entry), kGroupColumn);
  } else {
    // Blanks of the same total width, 11 characters, keep the mark in the same column as in rows
    // with a class.
    line += std::string(kTeacherColumn + kGroupColumn, ' ');
  }
  // The mark must stay the last character, because DrawTeacherRow reads it back from the end of
  // the item's text.
  return line + " " + mark;
}

// The selected teacher's class at another period: the teacher, the subject
// of his entry (highlighted when it is a substitute subject or, failing
// that, when its groups are away at the cursor's period) and the first two
// groups of the entry's list.
std::vector<ChoiceColumn> ClassColumns(int teacher, int unit) {
  std::vector<ChoiceColumn> columns{{model::kTeachers, teacher, kTeacherColumn}};
  const model::ConstWords entry = TeacherEntry(unit, teacher);
  if (entry == nullptr) return columns;
  const int subject = model::EntrySubject(entry);
  // The unit belongs to an incompatible period, but the excursion test uses the cell's own period.
  const bool freed = model::SubstituteSubjectOrder(subject) >= 0 || ExcursionOrder(entry, Choice().cell.date, Choice().cell.period) >= 0;
  columns.push_back({model::kSubjects, subject, kTeacherColumn, freed});
  const model::ConstWords groups = GroupListOf(entry);
  if (groups == nullptr) return columns;
  const std::uint8_t* end = model::ListTableEnd(groups);
  model::ConstWords g = groups;
  for (int shown = 0; shown < 2; ++shown, g += model::kWordBytes) {
    const int group = model::BoundedWord(g, end);
    // The first word that is no valid group ends the list, so an entry with one group yields one
    // group column.
    if (group < 0 || group >= model::ElementCountOfKind(model::kGroups)) break;
    columns.push_back({model::kGroups, group, kGroupColumn});
  }
  return columns;
}

WindowHandle Item(WindowHandle dialog, int id) { return platform::DialogItem(dialog, id); }

// Shows how the teacher's score is made up; the list stays empty for teacher 0 and for a teacher
// who cannot be scored.
void FillScoreList(WindowHandle dialog, int teacher) {
  const WindowHandle list = Item(dialog, kScoreList);
  platform::ListReset(list);
  CandidateScore score;
  if (teacher == 0 || !Scores(teacher, score)) return;
  // The label is cut at nine characters, so a bracket further right than that would not be seen.
  auto line = [](const std::string& label, const std::string& value) { return Fixed(label, kScoreValueColumn) + value; };
  const std::string split = line(services::LoadResString(kStrSplitLabel),
                                 services::LoadResString(score[kScoreSplitPartner] != 0 ? kStrScoreYes : kStrScoreNo));
  // The split partner line goes above or below the criteria, following the option that ranks it.
  const bool splitFirst = (SubstitutionOptionByte() & kOptionSplitPartnerFirst) != 0;
  if (splitFirst) platform::ListAddItem(list, split);
  // Criteria are listed by their configured order, with 6 at the top and 0 at the bottom. Criteria
  // sharing an order appear together, by criterion number, because the inner loop goes through
  // them all.
  for (int order : {6, 1, 2, 3, 4, 5, 0}) {
    for (int criterion = 0; criterion < kCriterionCount; ++criterion) {
      if (CriterionOrder(criterion) != order) continue;
      std::string label = services::LoadResString(kStrFirstCriterionLabel + criterion);
      const std::size_t open = label.find('(');
      // The character after the first bracket is replaced by the order's digit. Criterion 2 with
      // order 3 loads string 4717, and a label such as "Abc(x)" becomes "Abc(3)". This works for
      // one-digit orders, which is all the loop above supplies.
      if (open != std::string::npos && open + 1 < label.size()) label[open + 1] = static_cast<char>('0' + order);
      platform::ListAddItem(list, line(label, std::to_string(score[static_cast<std::size_t>(criterion)])));
    }
  }
  if (!splitFirst) platform::ListAddItem(list, split);
}

void FillClassesList(WindowHandle dialog, int teacher) {
  const WindowHandle list = Item(dialog, kClassesList);
  platform::ListReset(list);
  // Emptied together with the list, otherwise the periods of the previous teacher would be paired
  // with the new items.
  Choice().incompatibleClassPeriods.clear();
  if (!IncompatiblePeriodsInUse() || teacher == 0 || !InRange()) return;
  ForEachIncompatiblePeriod(Choice().cell.period, [&](int q) {
    const int unit = UnitAtCell(model::kTeachers, teacher, Choice().weekday, q);
    // Periods without a class are skipped before both additions, so vector and list keep the same
    // length.
    if (unit == 0) return;
    Choice().incompatibleClassPeriods.push_back(q);
    // The unit is stored as item data, from which OnClassSelected and DrawChoiceItem take it.
    platform::ListAddItem(list, platform::Utf8From1252(FormatPeriodTimes(q) + ColumnsText(ClassColumns(teacher, unit))), unit);
  });
}

// Points the shared unit line at another unit. The item positions and the description belong to
// the unit shown before; a description left in place could be written back into the dialog by the
// next painting of a cell.
void ShowUnit(WindowHandle dialog, int unit) {
  ui::CurrentUnitLine& line = ui::UnitLine();
  line.currentUnit = unit;
  line.foundItem = 0;
  line.firstItem = 0;
  line.description.clear();
  ui::RefreshUnitLine(dialog);
}

// Rebuilds what depends on the selected teacher. It reads the selection from the list itself, so
// it can be called after any change of selection, including those made by the program.
void OnTeacherSelected(WindowHandle dialog) {
  const int position = platform::ListCurrent(Item(dialog, kTeacherList));
  const int teacher = TeacherAtPosition(position);
  // Shown counting from 1; with no selection at position -1 the text is "0".
  platform::SetItemText(dialog, kPositionText, std::to_string(position + 1));
  char description[256] = {};
  model::DescribeElement(teacher, model::kTeachers, description);
  platform::SetItemText(dialog, kDescription, platform::Utf8From1252(description));
  // Unit 0 stands for no class and is passed on to ShowUnit, which clears the previous teacher's
  // class from the line.
  const int unit = teacher != 0 && InRange() ? UnitAtCell(model::kTeachers, teacher, Choice().weekday, Choice().cell.period) : 0;
  FillClassesList(dialog, teacher);
  FillScoreList(dialog, teacher);
  ShowUnit(dialog, unit);
}

void FillTeacherList(WindowHandle dialog) {
  const WindowHandle list = Item(dialog, kTeacherList);
  const int count = model::ElementCountOfKind(model::kTeachers);
  for (int position = 0; position < count; ++position) {
    // TeacherMark compares with the best scores, so RaiseBestScores must have run by now.
    platform::ListAddItem(list, platform::Utf8From1252(TeacherLine(position, TeacherMark(TeacherAtPosition(position)))));
  }
  const int current = Choice().cell.teacher;
  // The substitute already chosen is preselected. With none, or a number out of range, position 0
  // is taken, and the max below does the same for a negative order position.
  const int selected = current > 0 && current < count ? model::OrderPositionOf(model::kTeachers, current) : 0;
  platform::SetListCurrent(list, std::max(selected, 0));
  platform::SetItemText(dialog, kTeacherCount, std::to_string(count));
}

// Fills lists 300 and 400 with the date's other covered absences. The period vector is only
// appended to here, so this must run once per dialog, on the fresh context and with empty lists.
void FillOtherSubstitutions(WindowHandle dialog) {
  if (!InRange()) return;
  const int period = Choice().cell.period;
  ForEachCoveredRecord(period, [&](int record) {
    platform::ListAddItem(Item(dialog, kOthersList), platform::Utf8From1252(ColumnsText(SubstitutionColumns(record, period))), record);
  });
  const bool incompatible = IncompatiblePeriodsInUse();
  for (int id : {kIncompatibleList, kIncompatibleLabel, kClassesList, kClassesLabel}) platform::EnableItem(dialog, id, incompatible);
  if (!incompatible) return;
  // A record can appear more than once in this list, once for each incompatible period at which it
  // names a substitute.
  ForEachIncompatiblePeriod(period, [&](int q) {
    ForEachCoveredRecord(q, [&](int record) {
      // Added together with the item, so that the item's index finds its period when it is drawn.
      Choice().incompatibleRecordPeriods.push_back(q);
      platform::ListAddItem(Item(dialog, kIncompatibleList),
                            platform::Utf8From1252(FormatPeriodTimes(q) + ColumnsText(SubstitutionColumns(record, q))), record);
    });
  });
}

// The order matters: the best scores come before the teacher list, and OnTeacherSelected comes
// after it, since it reads the list's selection.
std::intptr_t OnCreateSubstituteChoice(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  services::ShellState().helpContextId = kHelpContext;
  RaiseBestScores();
  platform::SetDialogCaption(dialog, Caption(dialog));
  // The unit line is shared with other windows' code through ui, so it is reset before its cell
  // count for this dialog is set.
  ui::UnitLine() = ui::CurrentUnitLine();
  ui::UnitLine().visibleCells = kUnitLineCells;
  platform::EnableItem(dialog, ui::kUnitLineScrollBar, false);
  const bool seeIncompatible = !services::pref::AnyBit(kHideRelationsPreference, kHideRelationsBit);
  platform::CheckItem(dialog, kSeeIncompatible, seeIncompatible ? platform::CheckState::Checked : platform::CheckState::Unchecked);
  platform::SetListItemHeight(Item(dialog, kTeacherList), ui::ListRowHeight(kTeacherListLayout));
  FillTeacherList(dialog);
  FillOtherSubstitutions(dialog);
  const ChoiceContext& c = Choice();
  platform::SetItemText(dialog, kNeedsText, services::LoadResString(kStrNeeds) + std::to_string(CountNeededSubstitutions(c.cell.date, c.cell.period)));
  platform::SetItemText(dialog, kAvailableText,
                        services::LoadResString(kStrAvailable) + std::to_string(CountAvailableSubstitutes(c.cell.date, c.cell.period)));
  OnTeacherSelected(dialog);
  platform::FocusItem(dialog, kTeacherList);
  return 0;
}

// Another absence of the date leaves the teacher away at the period, or
// has him substituting there (or at a totally incompatible period).
struct OtherRecordsFacts {
  bool substituted = false;
  bool substituting = false;
};

// The flag changes the question, not just the periods. With withClassOnly it looks for a period
// where the teacher has a class and the record does not name him; without it, for a period where
// the record does name him. If teacher 7 has classes at incompatible periods 3 and 4, and the
// record names 7 at 3 and nobody at 4, the first form gives true because of period 4.
bool NamesAtSomeIncompatible(model::ConstWords r, int teacher, int period, bool withClassOnly) {
  bool found = false;
  ForEachIncompatiblePeriod(period, [&](int q) {
    if (withClassOnly && UnitAtCell(model::kTeachers, teacher, Choice().weekday, q) == 0) return;
    const bool names = model::SubstituteOf(model::PeriodWord(r, q)) == teacher;
    // The earlier result is kept, so a later period cannot undo a hit.
    found = found || (withClassOnly ? !names : names);
  });
  return found;
}

// Gathers what the date's other absences say about the teacher, to warn before he is accepted.
OtherRecordsFacts LookAtOtherRecords(int teacher) {
  OtherRecordsFacts facts;
  const ChoiceContext& c = Choice();
  const int period = c.cell.period;
  for (int n = 1; n <= model::SubstitutionCount(); ++n) {
    const model::ConstWords r = model::GetSubstitutionRecord(n);
    // The record being filled is left out, as its own word is what this choice is about to decide.
    if (n == c.record || !model::IsAbsenceRecord(r) || model::RecordDate(r) != c.cell.date) continue;
    const bool namesHere = model::SubstituteOf(model::PeriodWord(r, period)) == teacher;
    if (model::RecordElement(r) == teacher) {
      // In his own absence, a word naming the teacher himself leaves him his class, so he counts
      // as away only if it names someone else or nobody. Without a class at the period, his
      // classes at the incompatible periods decide.
      const bool hasClass = UnitAtCell(model::kTeachers, teacher, c.weekday, period) != 0;
      facts.substituted = facts.substituted || (hasClass ? !namesHere : NamesAtSomeIncompatible(r, teacher, period, true));
    } else {
      facts.substituting = facts.substituting || namesHere || NamesAtSomeIncompatible(r, teacher, period, false);
    }
  }
  return facts;
}

// Ends the dialog with the chosen teacher. The questions are skipped when the choice is unchanged
// or position 0 is selected, and if both facts hold, both are asked in turn.
void AcceptSubstitute(WindowHandle dialog) {
  const int position = platform::ListCurrent(Item(dialog, kTeacherList));
  const int teacher = TeacherAtPosition(position);
  if (position > 0 && teacher != Choice().cell.teacher && WeekdayInTimetable(Choice().weekday)) {
    const OtherRecordsFacts facts = LookAtOtherRecords(teacher);
    // An answer other than yes returns without ending the dialog, so another teacher can be
    // picked.
    if (facts.substituted && services::AskContinueById(kStrSubstituted, ' ') != platform::kAnswerYes) return;
    if (facts.substituting && services::AskContinueById(kStrSubstituting, ' ') != platform::kAnswerYes) return;
  }
  // The cursor of the teacher list is moved only on acceptance; cancelling leaves it alone. The
  // max keeps a missing selection from storing -1.
  model::SetListCursorOf(model::kTeachers, std::max(position, 0));
  platform::EndDialog(dialog, teacher);
}

// Shows the class picked in list 500 in the unit line, while the selected teacher and his lists
// stay as they are.
void OnClassSelected(WindowHandle dialog) {
  const int item = platform::ListCurrent(Item(dialog, kClassesList));
  if (item >= 0) ShowUnit(dialog, static_cast<int>(platform::ListItemData(Item(dialog, kClassesList), item)));
}

void ToggleSeeIncompatible(WindowHandle dialog) {
  const bool on = platform::ItemCheck(dialog, kSeeIncompatible) == platform::CheckState::Checked;
  const std::uint8_t byte = services::pref::Byte(kHideRelationsPreference);
  // Only the lowest bit changes: from 0x06, checking the box keeps 0x06 and clearing it gives
  // 0x07.
  services::pref::SetByte(kHideRelationsPreference, on ? byte & ~kHideRelationsBit : byte | kHideRelationsBit);
  ui::RefreshUnitLine(dialog);
}

// Returns 1 for a command dealt with here and 0 for others.
std::intptr_t OnSubstituteChoiceCommand(WindowHandle dialog, const platform::Message& m) {
  const int id = m.commandId;
  // The cells of the unit line have consecutive ids, so they are recognised as a range before the
  // switch.
  if (id >= ui::kUnitLineFirstCell && id < ui::kUnitLineFirstCell + kUnitLineCells) {
    if (m.notifyCode == platform::notify::kStaticClicked) ui::ClickUnitLineCell(dialog, id - ui::kUnitLineFirstCell);
    return 1;
  }
  switch (id) {
    case kTeacherList:
      if (m.notifyCode == platform::notify::kListSelChange) OnTeacherSelected(dialog);
      if (m.notifyCode == platform::notify::kListDoubleClick) {
        // The details are refreshed first, so they match the row if a question in AcceptSubstitute
        // keeps the dialog open.
        OnTeacherSelected(dialog);
        AcceptSubstitute(dialog);
      }
      return 1;
    case kClassesList:
      if (m.notifyCode == platform::notify::kListSelChange) OnClassSelected(dialog);
      return 1;
    case kSeeIncompatible: ToggleSeeIncompatible(dialog); return 1;
    // 1 and 2 are the standard Windows ids of OK and Cancel, which Enter and Escape also send.
    case 1: AcceptSubstitute(dialog); return 1;
    // Cancelling has its own result, because 0 is what accepting without a selection returns.
    case 2: platform::EndDialog(dialog, kChoiceCancelled); return 1;
    case kChoiceSearchButton:
    case kChoiceSearchKey:
      ui::SelectListItemByKey(dialog, kTeacherList, model::kTeachers, false);
      // The search moves the selection from code, so the details are refreshed directly.
      OnTeacherSelected(dialog);
      return 1;
    case kChoiceNotesKey: ui::ToggleNotesEditor(); return 1;
    case ui::kCmdTaller:
    case ui::kCmdLower:
      ui::HandleListLayoutCommandFor(dialog, id, kTeacherListLayout, false, model::kTeachers, kTeacherList, 0);
      return 1;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return 1;
    default: return 0;
  }
}

// The background of a line of lists 300 to 600, selected or not; the
// window's colours for what is drawn on it next.
bool DrawLineBackground(const platform::DrawItemInfo& item) {
  platform::Canvas& canvas = *item.canvas;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  // The colours must be set before the fill, which takes the background colour from the canvas.
  services::SetSystemColours(canvas, selected ? 1 : 0);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  canvas.SetBackMode(platform::BackMode::Transparent);
  return selected;
}

constexpr unsigned kChoiceLineText = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

// At least 1, so that column widths do not shrink to zero while no character width is set.
int ChoiceCharWidth() { return std::max(ui::ElementLists().charWidth, 1); }

// One column of a teacher row: the element in its kind's colours, or in the
// selection colours when highlighted.
void DrawColumn(platform::Canvas& canvas, platform::Rect rect, int kind, int element, bool highlighted) {
  const bool exists = element >= 0 && element < model::ElementCountOfKind(kind);
  services::SetSystemColours(canvas, highlighted ? 1 : 0);
  canvas.FillRect(rect, platform::SolidBrush(canvas.BackColour()));
  // The order of the conditions counts: SetElementColours has to run before the current brush is
  // asked for. If it returns a negative value, the plain background painted above remains.
  if (!highlighted && exists &&
      ui::SetElementColours(canvas, kind, model::OrderPositionOf(kind, element), ui::kViewDialogs) >= 0 &&
      ui::HasCurrentColourBrush()) {
    canvas.FillRect(rect, ui::CurrentColourBrush());
  }
  canvas.SetBackMode(platform::BackMode::Transparent);
  // An element that does not exist leaves just the coloured box, which DrawTeacherRow uses by
  // passing -1.
  if (exists) {
    canvas.DrawText(rect, platform::Utf8From1252(Abbreviation(kind, element, 5)),
                    platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
  }
  // The canvas is left in the unselected colours, so a caller drawing a selected line must set its
  // own again.
  services::SetSystemColours(canvas, 0);
}

// A teacher row: the teacher; what frees him at the period (his class's
// subject and group, the one whose order of choice makes him a candidate
// highlighted) or, free there, a box for the order of his classes at the
// totally incompatible periods; and his mark at the right end.
void DrawTeacherRow(const platform::DrawItemInfo& item) {
  platform::Canvas& canvas = *item.canvas;
  const ChoiceContext& c = Choice();
  const int teacher = TeacherAtPosition(item.item);
  const int cw = ChoiceCharWidth();
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  services::SetSystemColours(canvas, 0);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  // With a character width of 8 and the row starting at 0, the teacher takes 0 to 48, the subject
  // 48 to 96 and the group 96 to 136.
  const platform::Rect teacherRect{item.rect.left, item.rect.top, item.rect.left + 6 * cw, item.rect.bottom};
  const platform::Rect subjectRect{teacherRect.right, item.rect.top, teacherRect.right + 6 * cw, item.rect.bottom};
  const platform::Rect groupRect{subjectRect.right, item.rect.top, subjectRect.right + 5 * cw, item.rect.bottom};
  // Selection highlights only the teacher column, because highlighting in the other two already
  // tells what frees him.
  DrawColumn(canvas, teacherRect, model::kTeachers, teacher, selected);
  const int unit = teacher != 0 && InRange() ? UnitAtCell(model::kTeachers, teacher, c.weekday, c.cell.period) : 0;
  const model::ConstWords entry = TeacherEntry(unit, teacher);
  if (entry != nullptr) {
    const int value = ClassFreeingValue(entry, c.cell.date, c.cell.period);
    const model::ConstWords groups = GroupListOf(entry);
    const int group = groups != nullptr ? model::BoundedWord(groups, model::ListTableEnd(groups)) : -1;
    // A value of 12 highlights the subject, 40 the group, and a negative one neither.
    DrawColumn(canvas, subjectRect, model::kSubjects, model::EntrySubject(entry), value >= 0 && value <= kMaxNeededOrder);
    DrawColumn(canvas, groupRect, model::kGroups, group, value > kMaxNeededOrder);
  } else if (teacher != 0 && InRange()) {
    const int value = IncompatiblePeriodOrder(teacher, c.cell.date, c.cell.period);
    // There is no class to name here, so an empty highlighted box is drawn, in the subject's place
    // up to 31 and in the group's place above.
    if (value >= 0) DrawColumn(canvas, value <= kMaxNeededOrder ? subjectRect : groupRect, model::kSubjects, -1, true);
  }
  // The mark is read back from the stored text, which saves scoring the teacher at each painting.
  // Cutting one byte is enough, as the marks TeacherMark gives are plain ASCII.
  const std::string row = platform::ListItemText(item.control, item.item);
  platform::Rect markRect{item.rect.right - 2 * cw, item.rect.top, item.rect.right, item.rect.bottom};
  canvas.SetBackMode(platform::BackMode::Transparent);
  canvas.DrawText(markRect, row.empty() ? "" : row.substr(row.size() - 1),
                  platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
  if ((item.state & platform::itemstate::kFocus) != 0) canvas.DrawFocusRect(item.rect);
}

// A line of the score list: the criterion's label, and ten character
// widths from the left its value.
void DrawScoreLine(const platform::DrawItemInfo& item) {
  DrawLineBackground(item);
  // Converted back to one byte per character, so that the split at column 9 falls between
  // characters.
  const std::string text = platform::Cp1252FromUtf8(platform::ListItemText(item.control, item.item));
  // A text shorter than nine characters is drawn as a label with an empty value.
  const std::size_t split = std::min<std::size_t>(text.size(), kScoreValueColumn);
  platform::Rect label = item.rect;
  item.canvas->DrawText(label, platform::Utf8From1252(text.substr(0, split)), kChoiceLineText);
  platform::Rect value = item.rect;
  // One width more than the label's nine characters, which leaves a gap before the value.
  value.left += 10 * ChoiceCharWidth();
  item.canvas->DrawText(value, platform::Utf8From1252(text.substr(split)), kChoiceLineText);
}

// A line of lists 300 to 500: the period's times first when the list has
// them, then one column per element in its kind's colours.
void DrawColumnsLine(const platform::DrawItemInfo& item, int timesPeriod, const std::vector<ChoiceColumn>& columns) {
  platform::Canvas& canvas = *item.canvas;
  const bool selected = DrawLineBackground(item);
  const int cw = ChoiceCharWidth();
  int x = item.rect.left;
  if (timesPeriod >= 0) {
    const std::string times = FormatPeriodTimes(timesPeriod);
    // The width is taken from the unconverted text, where a byte is a character; six characters at
    // width 8 take 48 units.
    platform::Rect box{x, item.rect.top, x + static_cast<int>(times.size()) * cw, item.rect.bottom};
    canvas.DrawText(box, platform::Utf8From1252(times), kChoiceLineText);
    x += static_cast<int>(times.size()) * cw;
  }
  for (const ChoiceColumn& c : columns) {
    const int width = static_cast<int>(c.width) * cw;
    DrawColumn(canvas, {x, item.rect.top, x + width, item.rect.bottom}, c.kind, c.element, c.highlighted);
    x += width;
  }
  // DrawColumn has put back the unselected colours, so the line's own are set again for what is
  // drawn after it.
  services::SetSystemColours(canvas, selected ? 1 : 0);
}

// An item without a stored period gives -1, for which DrawColumnsLine leaves out the times.
int PeriodOfItem(const std::vector<int>& periods, int item) {
  return item >= 0 && item < static_cast<int>(periods.size()) ? periods[static_cast<std::size_t>(item)] : -1;
}

void DrawChoiceItem(WindowHandle dialog, const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr) return;
  // Unit line cells are told apart by their id alone, so the ids of the lists must stay below the
  // first cell's. They carry no list item, hence the return before the item is looked at.
  if (item.controlId >= ui::kUnitLineFirstCell) {
    const bool found = ui::PaintCurrentUnitLine(dialog, *item.canvas, item.rect, item.controlId - ui::kUnitLineFirstCell);
    if (found && !ui::UnitLine().description.empty()) platform::SetItemText(dialog, kDescription, ui::UnitLine().description);
    return;
  }
  // Windows reports a negative item when an empty list has to show its focus.
  if (item.item < 0) return;
  const ChoiceContext& c = Choice();
  // The meaning depends on the list: a record number in 300 and 400, a unit in 500.
  const int data = static_cast<int>(platform::ListItemData(item.control, item.item));
  switch (item.controlId) {
    case kTeacherList: DrawTeacherRow(item); return;
    case kScoreList: DrawScoreLine(item); return;
    case kOthersList: DrawColumnsLine(item, -1, SubstitutionColumns(data, c.cell.period)); return;
    case kIncompatibleList: {
      const int period = PeriodOfItem(c.incompatibleRecordPeriods, item.item);
      DrawColumnsLine(item, period, SubstitutionColumns(data, period));
      return;
    }
    case kClassesList: {
      // List 500 belongs to the teacher selected at the moment, so he is read from the teacher
      // list and not stored with the items.
      const int teacher = TeacherAtPosition(platform::ListCurrent(Item(dialog, kTeacherList)));
      const std::vector<ChoiceColumn> columns = model::IsValidUnit(data) ? ClassColumns(teacher, data) : std::vector<ChoiceColumn>{};
      DrawColumnsLine(item, PeriodOfItem(c.incompatibleClassPeriods, item.item), columns);
      return;
    }
    default: return;
  }
}

std::intptr_t ElijaProfSusDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateSubstituteChoice(m.window);
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawChoiceItem(m.window, *m.drawItem);
      return 1;
    case platform::Msg::HScroll: ui::ScrollUnitLine(m.window, m.scrollCode, m.scrollPosition); return 1;
    case platform::Msg::Command: return OnSubstituteChoiceCommand(m.window, m);
    default: return 0;
  }
}

// The absent teacher's class at the period and whether it needs someone.
int AskToGoOn(int id) { return services::AskContinueById(id, ' ') == platform::kAnswerYes ? 1 : 0; }

}  // namespace

// Returns 1 to go on and 0 to stop. The user is asked only when something suggests that nobody is
// needed, and the first reason that applies is the only one put to him: a complementary subject
// whose groups are also away leads to one question.
int CheckSubstitutionNeed(int record, int period) {
  const model::ConstWords r = model::GetSubstitutionRecord(record);
  if (r == nullptr || !model::IsAbsenceRecord(r)) return 0;
  const int weekday = model::RecordWeekday(r);
  const int absent = model::RecordElement(r);
  // Nothing can be looked up for such a record or period, so it passes without a question.
  if (!WeekdayInTimetable(weekday) || absent == 0 || !PeriodInDay(period)) return 1;
  const int unit = UnitAtCell(model::kTeachers, absent, weekday, period);
  if (unit == 0) return AskToGoOn(kStrNoClass);
  const model::ConstWords entry = TeacherEntry(unit, absent);
  if (entry == nullptr) return 1;
  const int subject = model::EntrySubject(entry);
  const std::uint32_t date = model::RecordDate(r);
  if (IsComplementarySubject(subject)) return AskToGoOn(kStrComplementary);
  if (model::SubstituteSubjectOrder(subject) >= 0) return AskToGoOn(kStrSubstituteSubject);
  if (ExcursionOrder(entry, date, period) >= 0) return AskToGoOn(kStrGroupsAway);
  // A single group that is not multiple is enough for the class to need a substitute, so no
  // question is asked.
  if (FirstNonMultipleGroup(GroupListOf(entry)) >= 0) return 1;
  return AskToGoOn(kStrOnlyMultipleGroups);
}

int RunSubstituteChoiceDialog(WindowHandle owner, const SubstitutionCell& cell, int record) {
  ChoiceContext& c = Choice();
  // Discards the scores and period vectors of the previous run, on which the filling functions
  // rely.
  c = ChoiceContext{};
  c.cell = cell;
  c.record = record;
  // The weekday comes from the cell's date, not from the record, and is used for the lookups of
  // all teachers.
  c.weekday = model::WeekdayOfDate(cell.date);
  // The result is the value given to EndDialog: the teacher's number, possibly 0, or
  // kChoiceCancelled.
  return services::RunDialogInModalLevel("ElijaProfSus", owner, ElijaProfSusDlgProc);
}

}  // namespace substitutions
