// The element and group stages of "Probar horario": each group, room and
// teacher against its week (classes beyond its cells, units whose elements
// share no free cell, too many subjects placed first in the day), its units
// placed alone when asked, groups taken two, three or four together, and
// the groups with the meetings held in their free cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "model/model.h"
#include "model/records/trial_settings.h"
#include "platform/msgbox.h"
#include "platform/testing/message_boxes.h"
#include "runs/group_trial_cells.h"
#include "runs/group_triples.h"
#include "runs/trial_panel.h"
#include "runs/trial_command.h"
#include "tests/runs/recording_panel.h"
#include "tests/runs/scripted_trial.h"
#include "tests/runs/search_week.h"
#include "ui/editor_requests.h"

using namespace search_test;

namespace {

constexpr int kPlaceElements = 1 << 18;
constexpr int kPositionByte = 156;
constexpr int kSubjectFlagByte = 145;
constexpr int kMeetingSubject = 0x04;
constexpr int kUnplaceableMark = 0x80;
constexpr int kDayMinimum = 84;  // teacher conditions
constexpr int kDayMaximum = 90;

void CloseGroupCells(int group, const std::vector<int>& cells) {
  for (const int c : cells) {
    model::SetGridMark(model::AvailabilityGrid(model::GroupRecord(group)), c / kPeriods, c % kPeriods, model::kMarkNo);
  }
}

std::vector<int> AllCells() {
  std::vector<int> cells;
  for (int c = 0; c < kCells; ++c) cells.push_back(c);
  return cells;
}

// Runs the trial from the stage given with only that stage and the options;
// the texts drawn on the run panel.
std::vector<std::string> RunStage(int stage, int options = 0) {
  SearchWeek::SetWord(kDepthWord, 4);
  model::SetTrialResumePoint(stage, 0);
  model::SetTrialOptionWord(StageBit(stage) | options);
  runs_test::RecordingPanel panel;
  runs::RunTrialPlacement();
  std::vector<std::string> drawn;
  for (const runs_test::DrawnText& t : panel.texts) drawn.push_back(t.text);
  return drawn;
}

bool Drawn(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The step of a combination of groups at the display positions given.
int Packed(std::vector<int> positions) {
  int step = 0;
  for (std::size_t i = 0; i < positions.size(); ++i) step |= (positions[i] + 1) << (24 - 8 * static_cast<int>(i));
  return step;
}

std::vector<std::string> Texts(const ScriptedTrial& script) {
  std::vector<std::string> texts;
  for (const setup::TrialProblem& p : script.problems) texts.push_back(p.text);
  return texts;
}

}  // namespace

// 30 classes of group 1B for 25 cells: the format check asks first; the
// group's own data explain the capacity finding, so the unit-preference
// window of the groups is shown instead of the message. Its answer decides
// whether the trial goes on; a stop leaves the trial and the editor on 1B.
TEST_F(TrialCommand, AFindingTheElementDataExplainShowsTheUnitPreferenceWindow) {
  for (const int answer : {0, -1}) {
    SCOPED_TRACE(answer);
    SearchWeek week;
    const int teachers[] = {week.teacher1, week.teacher2, week.teacher3, week.teacher4};
    for (int i = 0; i < 30; ++i) week.Add({{SearchWeek::Class(teachers[i % 4], {week.groupB})}});
    CloseGroupCells(week.groupB, {0, 1, 2, 3, 4});
    week.Write();
    std::vector<std::pair<int, int>> openings;
    ui::TimetableEditorRequests().openOn = [&openings](int kind, int element) { openings.emplace_back(kind, element); };
    ScriptedTrial script;
    script.unitPreferenceAnswer = answer;
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
    RunStage(1);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_NE(Boxes()[0].find("tiene más unidades que casillas"), std::string::npos);
    EXPECT_TRUE(script.problems.empty());
    EXPECT_EQ(script.unitPreferenceKinds, std::vector<int>{model::kGroups});
    if (answer == 0) {
      EXPECT_EQ(model::TrialResumeStage(), model::kFirstTrialStage);
      EXPECT_TRUE(openings.empty());
    } else {
      EXPECT_EQ(model::TrialResumeStage(), 1);
      EXPECT_EQ(model::TrialResumeStep(), 1);
      EXPECT_EQ(openings, (std::vector<std::pair<int, int>>{{model::kGroups, week.groupB}}));
    }
    ui::TimetableEditorRequests().openOn = nullptr;
  }
}

// The room has cells to spare, but its units' teacher and group are never
// free together: no usable cell, which the room's data show too.
TEST_F(TrialCommand, ARoomWhoseUnitsShareNoFreeCellShowsTheRoomsWindow) {
  SearchWeek week;
  SearchWeek::OnlyCells(week.teacher1, {Cell(0, 0)});
  CloseGroupCells(week.groupA, {Cell(0, 0)});
  for (int i = 0; i < 2; ++i) week.Add({{SearchWeek::Class(week.teacher1, {week.groupA}, week.room)}});
  week.Write();
  ScriptedTrial script;
  RunStage(2);
  EXPECT_TRUE(script.problems.empty());
  EXPECT_EQ(script.unitPreferenceKinds, std::vector<int>{model::kRooms});
}

// Two classes, in an ordinary room of a multiple room, of a teacher who may
// teach nowhere: placed alone, the multiple room's units (the classes of
// its rooms) cannot stand, so the multiple room is marked as well as its room.
TEST_F(TrialCommand, ClassesInTheRoomsOfAMultipleRoomCountForIt) {
  SearchWeek week;
  const int multiple = fixtures::AddElement(model::kRooms, "LAB", "Laboratorios");
  model::RoomRecord(multiple)[150] = 2;
  const int lab = fixtures::AddElement(model::kRooms, "LAB1", "Laboratorio 1");
  model::RoomRecord(lab)[147] = static_cast<std::uint8_t>(multiple);
  SearchWeek::OnlyCells(week.teacher1, {});
  for (const int g : {week.groupA, week.groupB}) week.Add({{SearchWeek::Class(week.teacher1, {g}, lab)}});
  week.Write();
  ScriptedTrial script;
  RunStage(2, kPlaceElements);
  for (const int room : {multiple, lab}) {
    EXPECT_NE(model::RoomRecord(room)[model::kLevelByteOffset] & kUnplaceableMark, 0) << room;
  }
}

// Luis can teach only at Monday's first period, twice for 1A and twice for
// 1B: both groups have one usable cell for two classes, and the window is
// shown for the first of them only.
TEST_F(TrialCommand, TheUnitPreferenceWindowIsShownOncePerStage) {
  SearchWeek week;
  SearchWeek::OnlyCells(week.teacher2, {Cell(0, 0)});
  for (const int g : {week.groupA, week.groupB}) {
    for (int i = 0; i < 2; ++i) week.Add({{SearchWeek::Class(week.teacher2, {g})}});
  }
  week.Write();
  ScriptedTrial script;
  RunStage(1);
  EXPECT_TRUE(script.problems.empty());
  EXPECT_EQ(script.unitPreferenceKinds, std::vector<int>{model::kGroups});
}

// Luis teaches only at Monday's first period, twice for 1A: the counts find
// one usable cell for two classes, which the group's data explain (the
// window, not the message); placing the units alone, when asked, fails,
// marks the group and is reported as it stands.
TEST_F(TrialCommand, UnitsArePlacedAloneOnlyWhenAsked) {
  struct Case {
    int options;
    std::vector<std::string> texts;
    bool marked;
  };
  for (const Case& c : {Case{0, {}, false}, Case{kPlaceElements, {"parece imposible de colocar"}, true}}) {
    SCOPED_TRACE(c.options);
    SearchWeek week;
    SearchWeek::OnlyCells(week.teacher2, {Cell(0, 0)});
    for (int i = 0; i < 2; ++i) week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}});
    week.Write();
    ScriptedTrial script;
    RunStage(1, c.options);
    EXPECT_EQ(Texts(script), c.texts);
    EXPECT_EQ(script.unitPreferenceKinds, std::vector<int>{model::kGroups});
    const bool marked = (model::GroupRecord(week.groupA)[model::kLevelByteOffset] & kUnplaceableMark) != 0;
    EXPECT_EQ(marked, c.marked);
  }
}

TEST_F(TrialCommand, ATeacherWithMoreFirstPeriodClassesThanDaysIsReported) {
  SearchWeek week;
  model::SubjectRecord(week.subject)[kPositionByte] = 1;
  for (int i = 0; i < 6; ++i) week.Add({{SearchWeek::Class(week.teacher1, {i < 3 ? week.groupA : week.groupB})}});
  week.Write();
  ScriptedTrial script;
  RunStage(3);
  EXPECT_TRUE(script.problems.empty());
  EXPECT_EQ(script.unitPreferenceKinds, std::vector<int>{model::kTeachers});
}

// Before the group stages each ordinary group is checked on its own data:
// 30 classes of 1A for 25 cells are reported with both numbers, once, even
// with both group stages selected.
TEST_F(TrialCommand, TheGroupStagesFirstReportGroupsWithMoreClassesThanCells) {
  SearchWeek week;
  const int teachers[] = {week.teacher1, week.teacher2, week.teacher3, week.teacher4};
  for (int i = 0; i < 30; ++i) week.Add({{SearchWeek::Class(teachers[i % 4], {week.groupA})}});
  CloseGroupCells(week.groupA, {0, 1, 2, 3, 4});
  week.Write();
  ScriptedTrial script;
  SearchWeek::SetWord(kDepthWord, 4);
  model::SetTrialResumePoint(4, 0);
  model::SetTrialOptionWord(StageBit(4) | StageBit(5));
  runs_test::RecordingPanel panel;
  runs::RunTrialPlacement();
  ASSERT_EQ(script.problems.size(), 1u);
  EXPECT_EQ(script.problems[0].text, "tiene más clases (30) que casillas disponibles (25)");
  EXPECT_EQ(script.problems[0].title.rfind("El grupo: 1A"), 0u) << script.problems[0].title;
}

// Ana gives 20 classes to 1A and 15 to 1B, whose available cells are the
// same: 35 classes for 30 cells, found once for 1A, which covers 1B. 1B
// alone would have been found too.
TEST_F(TrialCommand, GroupsWithTheSameAvailableCellsAreTriedTogetherOnce) {
  SearchWeek week;
  for (int i = 0; i < 35; ++i) week.Add({{SearchWeek::Class(week.teacher1, {i < 20 ? week.groupA : week.groupB})}});
  week.Write();
  ScriptedTrial script;
  RunStage(5);
  ASSERT_EQ(script.groupFindings.size(), 1u);
  const setup::GroupFinding& f = script.groupFindings[0];
  EXPECT_EQ(f.a, week.groupA);
  EXPECT_EQ(f.b, 35);
  EXPECT_EQ(f.d, 30);
  EXPECT_EQ(f.code, 23);
}

TEST_F(TrialCommand, AGroupWithoutAvailableCellsIsSkippedAndAStopMarksTheGroup) {
  SearchWeek week;
  CloseGroupCells(week.groupA, AllCells());
  for (int i = 0; i < 2; ++i) week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
  for (int i = 0; i < 31; ++i) week.Add({{SearchWeek::Class(week.teacher2, {week.groupB})}});
  week.Write();
  ScriptedTrial script;
  script.groupAnswer = 1;
  RunStage(5);
  ASSERT_EQ(script.groupFindings.size(), 1u);
  EXPECT_EQ(script.groupFindings[0].a, week.groupB);
  EXPECT_TRUE(runs::IsGroupTrialMarked(week.groupB));
  EXPECT_FALSE(runs::IsGroupTrialMarked(week.groupA));
  EXPECT_EQ(model::TrialResumeStage(), 5);
}

// A meeting of two teachers counts for a group only when every cell it can
// be held in is free for the group; a fixed one by its own cell.
TEST_F(TrialCommand, MeetingsCountInTheFreeCellsOfAGroupOnly) {
  SearchWeek week;
  const int meeting = fixtures::AddElement(model::kSubjects, "REU", "Reunión");
  model::SubjectRecord(meeting)[kSubjectFlagByte] |= kMeetingSubject;
  const auto Meeting = [&](std::vector<int> teachers) {
    std::vector<fixtures::EntryWords> entries;
    for (const int t : teachers) entries.push_back({0, meeting, t, {}});
    return entries;
  };
  SearchWeek::OnlyCells(week.teacher3, {Cell(1, 1), Cell(2, 2)});
  CloseGroupCells(week.groupB, {Cell(1, 1)});
  const int free = week.Add({Meeting({week.teacher1, week.teacher2})});
  const int limited = week.Add({Meeting({week.teacher3, week.teacher4})});
  const int fixed = week.Add({Meeting({week.teacher1, week.teacher2}), Cell(1, 1), 'F'});
  const int single = week.Add({Meeting({week.teacher1})});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  struct Case {
    int unit, group, meetings;
  };
  for (const Case& c : {Case{free, week.groupA, 2}, Case{free, week.groupB, 0}, Case{limited, week.groupA, 2},
                        Case{limited, week.groupB, 0}, Case{fixed, week.groupA, 2}, Case{fixed, week.groupB, 0},
                        Case{single, week.groupA, 1}, Case{99, week.groupA, 0}}) {
    EXPECT_EQ(runs::CountMeetingsInGroupBlanks(c.unit, c.group), c.meetings) << c.unit << " " << c.group;
  }
}

// 1A and 1B share 20 classes and have 18 cells in common: found for the
// pair, which then keeps the triple with 1C out.
TEST_F(TrialCommand, APairWithMoreCommonClassesThanCellsIsFoundOnce) {
  SearchWeek week;
  const int groupC = fixtures::AddGroup("1C");
  const int teachers[] = {week.teacher1, week.teacher2, week.teacher3, week.teacher4};
  for (int i = 0; i < 20; ++i) week.Add({{SearchWeek::Class(teachers[i % 4], {week.groupA, week.groupB})}});
  for (const int g : {week.groupA, week.groupB, groupC}) week.Add({{SearchWeek::Class(week.teacher1, {g})}});
  CloseGroupCells(week.groupA, {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29});
  week.Write();
  ScriptedTrial script;
  const std::vector<std::string> drawn = RunStage(4, 1 << 16);
  ASSERT_EQ(script.groupFindings.size(), 1u);
  const setup::GroupFinding& f = script.groupFindings[0];
  EXPECT_EQ(std::vector<int>({f.a, f.b, f.count, f.code, f.e, f.f}),
            std::vector<int>({week.groupA, week.groupB, 20, 0, -1, -1}));
  EXPECT_TRUE(Drawn(drawn, runs::TrialStepText(4, Packed({1, 2}))));
  EXPECT_FALSE(Drawn(drawn, runs::TrialStepText(4, Packed({0, 1, 2}))));
}

TEST_F(TrialCommand, FoursTakesPairsTriplesAndQuadruples) {
  SearchWeek week;
  fixtures::AddGroup("1C");
  fixtures::AddGroup("1D");
  for (int g = 0; g < 4; ++g) week.Add({{SearchWeek::Class(week.teacher1, {g})}});
  week.Write();
  ScriptedTrial script;
  const std::vector<std::string> drawn = RunStage(4, 1 << 17);
  EXPECT_TRUE(script.groupFindings.empty());
  for (const std::vector<int>& positions : {std::vector<int>{0, 3}, {1, 2, 3}, {0, 1, 2, 3}}) {
    EXPECT_TRUE(Drawn(drawn, runs::TrialStepText(4, Packed(positions)))) << positions.size();
  }
}

// 1A's own fixed class stands in a cell the pair has in common: counted as
// available the pair fits; left out, 20 shared classes have 19 cells.
TEST_F(TrialCommand, AFixedClassLeftOutGivesTheNotFixedWording) {
  SearchWeek week;
  const int teachers[] = {week.teacher1, week.teacher2, week.teacher3, week.teacher4};
  for (int i = 0; i < 20; ++i) week.Add({{SearchWeek::Class(teachers[i % 4], {week.groupA, week.groupB})}});
  week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(0, 0), 'F'});
  week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
  week.Add({{SearchWeek::Class(week.teacher1, {week.groupB})}});
  CloseGroupCells(week.groupA, {20, 21, 22, 23, 24, 25, 26, 27, 28, 29});
  week.Write();
  ScriptedTrial script;
  RunStage(4);
  ASSERT_EQ(script.groupFindings.size(), 1u);
  EXPECT_EQ(script.groupFindings[0].code, 0);
  EXPECT_EQ(script.groupFindings[0].count, 20);
  EXPECT_EQ(script.groupFindings[0].f, -2);
}

// 1A, with 253 classes, would share 20 of them with 1B in 18 common cells.
TEST_F(TrialCommand, AGroupOfTwoHundredFiftyThreeUnitsTakesNoPart) {
  SearchWeek week;
  for (int i = 0; i < 253; ++i) {
    week.Add({{SearchWeek::Class(week.teacher1, i < 20 ? std::vector<int>{week.groupA, week.groupB}
                                                        : std::vector<int>{week.groupA})}});
  }
  week.Add({{SearchWeek::Class(week.teacher2, {week.groupB})}});
  CloseGroupCells(week.groupA, {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29});
  week.Write();
  ScriptedTrial script;
  RunStage(4);
  EXPECT_TRUE(script.groupFindings.empty());
}

TEST(ReportedCombinations, HoldEightyFiveTriplesAndPairsMatchAnyThirdGroup) {
  runs::ReportedCombinations list{};
  runs::ClearReportedCombinations(list);
  runs::AddGroupTriple(1, 2, runs::kNoGroupInTriple, list);
  EXPECT_EQ(runs::FindGroupTriple(1, 2, 7, list), 1);
  EXPECT_EQ(runs::FindGroupTriple(2, 1, 7, list), 0);
  for (int i = 1; i < 90; ++i) runs::AddGroupTriple(3, 4, i, list);
  EXPECT_EQ(runs::FindGroupTriple(3, 4, 84, list), 1);
  EXPECT_EQ(runs::FindGroupTriple(3, 4, 85, list), 0);
  runs::AddGroupTriple(3, 4, 5, list);
  EXPECT_EQ(list[255], runs::kNoGroupInTriple);
}

// Ana's classes to place (meetings aside) against her daily limits: one
// class a day at most leaves room for 5 of her 6 classes; a minimum of 3 a
// day cannot be covered by 2 classes, but is by 5 with a minimum of 1.
TEST_F(TrialCommand, ATeacherWhoseDaysCannotMeetHerDailyLimitsIsReported) {
  struct Case {
    int condition, value, classes;
    std::vector<std::string> texts;
    std::vector<int> windows;
  };
  const Case cases[] = {
      {kDayMaximum, 1, 6, {"tiene pocas máximas clases día, mañana o tarde"}, {}},
      {kDayMinimum, 3, 2, {}, {model::kTeachers}},
      {kDayMinimum, 1, 5, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.classes);
    SearchWeek week;
    model::SetTeacherCondition(week.teacher1, c.condition, c.value);
    for (int i = 0; i < c.classes; ++i) week.Add({{SearchWeek::Class(week.teacher1, {i % 2 ? week.groupA : week.groupB})}});
    week.Write();
    ScriptedTrial script;
    RunStage(3);
    EXPECT_EQ(Texts(script), c.texts);
    EXPECT_EQ(script.unitPreferenceKinds, c.windows);
  }
}

namespace {

constexpr int kMostCellsByte = 151;

// A multiple group of two rows that may take `most` cells.
int MultipleGroup(const std::string& name, int most) {
  const int g = fixtures::AddGroup(name);
  fixtures::MakeMultipleGroup(g, 2);
  model::GroupRecord(g)[kMostCellsByte] = static_cast<std::uint8_t>(most);
  return g;
}

void AddClasses(SearchWeek& week, int count, int teacher, const std::vector<int>& groups) {
  for (int i = 0; i < count; ++i) week.Add({{SearchWeek::Class(teacher, groups)}});
}

std::vector<int> Codes(const ScriptedTrial& script) {
  std::vector<int> codes;
  for (const setup::GroupFinding& f : script.groupFindings) codes.push_back(f.code);
  return codes;
}

}  // namespace

// Ten classes of the multiple group M with 1A and ten with 1B, on other
// teachers: M needs 10 cells (1A's ten classes), which its limit of 10
// allows and 9 does not. Outside M, 1A and 1B have 15 classes each of Ana:
// 30 for the 30 cells they have, 10 of which M takes.
TEST_F(TrialCommand, AMultipleGroupIsTriedAgainstTheMostCellsItMayTake) {
  for (const int most : {10, 9}) {
    SCOPED_TRACE(most);
    SearchWeek week;
    const int m = MultipleGroup("M", most);
    AddClasses(week, 10, week.teacher2, {m, week.groupA});
    AddClasses(week, 10, week.teacher3, {m, week.groupB});
    AddClasses(week, 15, week.teacher1, {week.groupA});
    AddClasses(week, 15, week.teacher1, {week.groupB});
    week.Write();
    ScriptedTrial script;
    RunStage(4);
    const std::vector<int> expected = most == 10 ? std::vector<int>{7} : std::vector<int>{6, 7};
    ASSERT_EQ(Codes(script), expected);
    if (most == 9) {
      const setup::GroupFinding& f = script.groupFindings[0];
      EXPECT_EQ(std::vector<int>({f.a, f.b, f.d}), std::vector<int>({m, 9, 10}));
    }
    const setup::GroupFinding& f = script.groupFindings.back();
    EXPECT_EQ(std::vector<int>({f.a, f.b, f.d, f.count}), std::vector<int>({m, 30, 30 - most, 2}));
    EXPECT_EQ(f.groups, std::vector<std::uint8_t>({static_cast<std::uint8_t>(week.groupA),
                                                   static_cast<std::uint8_t>(week.groupB), 255}));
  }
}

// Two multiple groups M and N that may take 2 cells each: 1A with three
// classes in M has more than M's cells; 1A sharing one class of M and N
// while 1B shares none gives them different common cells. Either finding
// ends the analysis of M.
TEST_F(TrialCommand, TwoMultipleGroupsAreTriedWithTheGroupsInsideBoth) {
  struct Case {
    int aInM, aInBoth, aInN;
    std::vector<int> codes;
  };
  for (const Case& c : {Case{3, 0, 2, {6, 8}}, Case{1, 1, 1, {9}}}) {
    SCOPED_TRACE(c.aInM);
    SearchWeek week;
    const int m = MultipleGroup("M", 2);
    const int n = MultipleGroup("N", 2);
    AddClasses(week, c.aInM, 0, {m, week.groupA});
    AddClasses(week, c.aInBoth, 0, {m, n, week.groupA});
    AddClasses(week, c.aInN, 0, {n, week.groupA});
    AddClasses(week, 2, 0, {m, week.groupB});
    AddClasses(week, 2, 0, {n, week.groupB});
    week.Write();
    ScriptedTrial script;
    RunStage(4);
    ASSERT_EQ(Codes(script), c.codes);
    const setup::GroupFinding& f = script.groupFindings.back();
    const std::vector<int> named = f.code == 8 ? std::vector<int>{week.groupA, m, -1, -1}
                                               : std::vector<int>{week.groupA, week.groupB, m, n};
    EXPECT_EQ(std::vector<int>({f.a, f.b, f.e, f.f}), named);
  }
}

// M1 and M2 may take 2 cells each, M3 one. G1 and G2 have two of Ana's
// classes each with both M1 and M2: four classes for the two cells the
// groups share (code 12). G2 also has two of Luis's classes with M3, one
// more than M3's cell (code 8). Going on from the first finding about M1
// still tries M1 with M3 before M2's turn comes.
TEST_F(TrialCommand, AFindingAboutTheGroupsInsideTwoMultipleGroupsLeavesTheNextMultipleGroupToDo) {
  SearchWeek week;
  const int m1 = MultipleGroup("M1", 2);
  const int m2 = MultipleGroup("M2", 2);
  const int m3 = MultipleGroup("M3", 1);
  const int g1 = fixtures::AddGroup("G1");
  const int g2 = fixtures::AddGroup("G2");
  AddClasses(week, 2, week.teacher1, {g1, m1, m2});
  AddClasses(week, 2, week.teacher1, {g2, m1, m2});
  AddClasses(week, 2, week.teacher2, {g2, m3});
  week.Write();
  ScriptedTrial script;
  RunStage(4);
  std::vector<int> codes = Codes(script);
  ASSERT_GE(codes.size(), 4u);
  codes.resize(4);
  EXPECT_EQ(codes, std::vector<int>({6, 12, 8, 6}));
  const setup::GroupFinding& beyond = script.groupFindings[2];
  EXPECT_EQ(std::vector<int>({beyond.a, beyond.b}), std::vector<int>({g2, m3}));
  EXPECT_EQ(script.groupFindings[3].a, m2);
}

// 31 classes of Ana in room A1, 16 with 1A and 15 with 1B, both groups free
// in all 30 cells: the room, the teacher and the classes themselves each
// need one cell more than the pair has. Going on shows the three in turn; a
// stop at the first shows nothing more and marks the pair.
TEST_F(TrialCommand, APairIsTriedOnAfterAFindingTheUserGoesOnFrom) {
  for (const int answer : {0, 1}) {
    SCOPED_TRACE(answer);
    SearchWeek week;
    for (int i = 0; i < kCells + 1; ++i) {
      week.Add({{SearchWeek::Class(week.teacher1, {i % 2 == 0 ? week.groupA : week.groupB}, week.room)}});
    }
    week.Write();
    ScriptedTrial script;
    script.groupAnswer = answer;
    RunStage(4);
    const std::vector<int> codes = answer == 0 ? std::vector<int>{4, 1, 2} : std::vector<int>{4};
    ASSERT_EQ(Codes(script), codes);
    const std::vector<int> named = {week.room, week.teacher1, kCells + 1};  // what each names, or needs
    for (std::size_t i = 0; i < codes.size(); ++i) {
      const setup::GroupFinding& f = script.groupFindings[i];
      EXPECT_EQ(std::vector<int>({f.a, f.b, f.d, f.count}),
                std::vector<int>({week.groupA, week.groupB, named[i], 0}));
    }
    EXPECT_EQ(runs::IsGroupTrialMarked(week.groupA) && runs::IsGroupTrialMarked(week.groupB), answer == 1);
  }
}

// 1A has a class in each of its 4 free cells, all of Ana; a meeting of Ana
// and Luis can only be held in those cells: one class too many. A stop
// marks 1A and the units of the set.
TEST_F(TrialCommand, AGroupWithAFullWeekIsTriedWithTheMeetingsInItsFreeCells) {
  SearchWeek week;
  const int meeting = fixtures::AddElement(model::kSubjects, "REU", "Reunión");
  model::SubjectRecord(meeting)[kSubjectFlagByte] |= kMeetingSubject;
  std::vector<int> closed = AllCells();
  closed.erase(closed.begin(), closed.begin() + 4);
  CloseGroupCells(week.groupA, closed);
  SearchWeek::OnlyCells(week.teacher2, {0, 1, 2, 3});
  AddClasses(week, 4, week.teacher1, {week.groupA});
  const int unit = week.Add({{{0, meeting, week.teacher1, {}}, {0, meeting, week.teacher2, {}}}});
  week.Write();
  ScriptedTrial script;
  script.groupAnswer = 1;
  RunStage(4);
  ASSERT_EQ(Codes(script), std::vector<int>{5});
  EXPECT_EQ(std::vector<int>({script.groupFindings[0].a, script.groupFindings[0].b}),
            std::vector<int>({week.groupA, unit}));
  EXPECT_TRUE(runs::IsGroupTrialMarked(week.groupA));
  EXPECT_NE(model::WordAt(model::UnitEntryListAt(unit), 0) & 0x8000, 0);
}

// 1A and 1B share 6 classes and each has 4 of its own (with 1C and with 1D,
// of two teachers) in the same 10 cells. 1C and 1D have 20 cells and 12 classes each of
// Carmen besides: 24 classes for the 16 cells left them.
TEST_F(TrialCommand, GroupsOutsideTheUncommonClassesOfAFullPairAreTried) {
  SearchWeek week;
  const int groupC = fixtures::AddGroup("1C");
  const int groupD = fixtures::AddGroup("1D");
  std::vector<int> closed = AllCells();
  closed.erase(closed.begin(), closed.begin() + 10);
  CloseGroupCells(week.groupA, closed);
  CloseGroupCells(week.groupB, closed);
  closed.erase(closed.begin(), closed.begin() + 10);
  CloseGroupCells(groupC, closed);
  CloseGroupCells(groupD, closed);
  AddClasses(week, 6, week.teacher1, {week.groupA, week.groupB});
  AddClasses(week, 4, week.teacher2, {week.groupA, groupC});
  AddClasses(week, 4, week.teacher4, {week.groupB, groupD});
  AddClasses(week, 12, week.teacher3, {groupC});
  AddClasses(week, 12, week.teacher3, {groupD});
  week.Write();
  ScriptedTrial script;
  RunStage(4);
  const auto found = std::find_if(script.groupFindings.begin(), script.groupFindings.end(),
                                  [](const setup::GroupFinding& f) { return f.code == 22; });
  ASSERT_NE(found, script.groupFindings.end()) << testing::PrintToString(Codes(script));
  EXPECT_EQ(std::vector<int>({found->a, found->b, found->d, found->count, found->e}),
            std::vector<int>({week.groupA, 24, 16, 2, week.groupB}));
  EXPECT_EQ(found->groups, std::vector<std::uint8_t>({static_cast<std::uint8_t>(groupC),
                                                      static_cast<std::uint8_t>(groupD), 255}));
}

// DA and DB take their pupils from 3A and 3B: 10 classes each in the same
// 10 cells, 4 of them together; 3A and 3B have 10 classes too. With one
// teacher for the classes DA and DB do not share, she has 12 of them for
// the 6 cells left. A class of 3A and 3B with DB but without DA leaves DA
// nowhere to go, and with DA's six classes with 3A needs 7 of those cells.
TEST_F(TrialCommand, ASetOfDiversificationGroupsIsTriedWithItsBaseGroups) {
  struct Case {
    bool oneTeacher, joint;
    std::vector<int> codes;
  };
  for (const Case& c : {Case{true, false, {13, 11}}, Case{false, false, {}}, Case{false, true, {11, 0}}}) {
    SCOPED_TRACE(testing::PrintToString(c.codes));
    SearchWeek week;
    const int da = fixtures::AddGroup("DA");
    const int db = fixtures::AddGroup("DB");
    std::vector<int> closed = AllCells();
    closed.erase(closed.begin(), closed.begin() + 10);
    CloseGroupCells(da, closed);
    CloseGroupCells(db, closed);
    AddClasses(week, 4, week.teacher1, {da, db});
    AddClasses(week, 6, week.teacher2, {week.groupA, da});
    AddClasses(week, c.joint ? 5 : 6, c.oneTeacher ? week.teacher2 : week.teacher3, {week.groupB, db});
    const int joint = c.joint ? week.Add({{SearchWeek::Class(week.teacher4, {week.groupA, week.groupB, db})}}) : 0;
    AddClasses(week, c.joint ? 3 : 4, 0, {week.groupA});
    AddClasses(week, 4, 0, {week.groupB});
    week.Write();
    ScriptedTrial script;
    RunStage(4);
    std::vector<int> codes;
    for (const setup::GroupFinding& f : script.preCheckFindings) codes.push_back(f.code);
    ASSERT_EQ(codes, c.codes);
    if (codes.empty()) continue;
    const setup::GroupFinding& f = script.preCheckFindings.back();
    const std::vector<int> values =
        c.joint ? std::vector<int>{joint, week.groupA, da} : std::vector<int>{6, 12, 4};
    EXPECT_EQ(std::vector<int>({f.a, f.b, f.d}), values);
    const int shared = c.joint ? 5 : 6;
    EXPECT_EQ(f.groups, std::vector<std::uint8_t>({4, static_cast<std::uint8_t>(da), static_cast<std::uint8_t>(week.groupA), 6,
                                                   static_cast<std::uint8_t>(db), static_cast<std::uint8_t>(week.groupB),
                                                   static_cast<std::uint8_t>(shared + (c.joint ? 1 : 0)), 255}));
  }
}

// Two sets of diversification groups on the same base groups 3A and 3B: DA
// and DB, EA and EB. The classes 3A and 3B give without any of them must
// be given at the same time, but Ana gives all four.
TEST_F(TrialCommand, SetsOnTheSameBaseGroupsMustSplitThemAlike) {
  SearchWeek week;
  const int da = fixtures::AddGroup("DA");
  const int db = fixtures::AddGroup("DB");
  const int ea = fixtures::AddGroup("EA");
  const int eb = fixtures::AddGroup("EB");
  std::vector<int> closed = AllCells();
  closed.erase(closed.begin(), closed.begin() + 10);
  for (const int g : {da, db, ea, eb}) CloseGroupCells(g, closed);
  AddClasses(week, 4, week.teacher4, {da, db});
  AddClasses(week, 4, week.teacher4, {ea, eb});
  const int sides[][4] = {{week.groupA, da, ea, week.teacher2}, {week.groupB, db, eb, week.teacher3}};
  for (const auto& side : sides) {
    AddClasses(week, 4, side[3], {side[0], side[1], side[2]});
    AddClasses(week, 2, side[3], {side[0], side[1]});
    AddClasses(week, 2, side[3], {side[0], side[2]});
    AddClasses(week, 2, week.teacher1, {side[0]});
  }
  week.Write();
  ScriptedTrial script;
  RunStage(4);
  EXPECT_TRUE(script.preCheckFindings.empty());
  // The combinations of groups that follow find more.
  ASSERT_FALSE(script.groupFindings.empty());
  const setup::GroupFinding& f = script.groupFindings[0];
  EXPECT_EQ(f.code, 13);
  EXPECT_EQ(std::vector<int>({f.a, f.b, f.d, f.count}), std::vector<int>({0, 4, 2, 2}));
  const auto g = [](int group) { return static_cast<std::uint8_t>(group); };
  EXPECT_EQ(f.groups, std::vector<std::uint8_t>({g(week.groupA), g(da), g(ea), g(week.groupB), g(db), g(eb), 255}));
}
