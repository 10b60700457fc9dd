// The trial's stage and step on the run panel, the marking of elements by
// criterion, the checks of the initial conditions and the subjects, and the
// "TU:" number.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "generator/generator.h"
#include "model/fields/element_criteria.h"
#include "model/model.h"
#include "model/records/period_time_text.h"
#include "model/records/trial_settings.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/recording_canvas.h"
#include "runs/labelled_number.h"
#include "runs/trial_command.h"
#include "runs/trial_data_checks.h"
#include "runs/trial_panel.h"
#include "runs/trial_state.h"
#include "tests/runs/recording_panel.h"
#include "tests/runs/search_week.h"

using namespace search_test;

namespace {

class TrialChecks : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    generator::RegisterEngineServices();
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    platform::driver::ClearShownMessageBoxes();
    setup::TrialFrontEnd& d = setup::TrialDialogs();
    d.chooseStages = [](bool*) { return 1; };
    d.showProblem = [this](const setup::TrialProblem& p) {
      problems.push_back(p);
      return -1;
    };
    d.askKeepTimetable = [](int, int) { return false; };
    d.reviewSubjectPreferences = [this](int captionId) {
      reviewCaptions.push_back(captionId);
      return 1;
    };
    d.reviewModifiedBlocks = [] { return 1; };
    d.showUnitPreferences = [](int) { return 0; };
  }
  void TearDown() override {
    setup::TrialDialogs() = setup::TrialFrontEnd{};
    generator::Run() = generator::RunState{};
    CommandTest::TearDown();
  }
  // Runs the one stage from the check given.
  void RunStage(int stage, int check) {
    model::SetTrialResumePoint(stage, check);
    model::SetTrialOptionWord(1 << (stage + 7));
    runs::RunTrialPlacement();
  }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const platform::MessageBoxSpec& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  std::vector<setup::TrialProblem> problems;
  std::vector<int> reviewCaptions;  // of the subject preference reviews
};

// Two groups and four teachers with a class each.
struct CheckedWeek {
  CheckedWeek() {
    SearchWeek::SetWord(kDepthWord, 4);
    for (const int t : {week.teacher1, week.teacher2, week.teacher3, week.teacher4}) {
      week.Add({{SearchWeek::Class(t, {t % 2 == 0 ? week.groupA : week.groupB})}});
    }
    week.Write();
  }
  // Period p from start to end minutes.
  static void Times(int p, int start, int end) {
    model::SetParameterWord(model::kPeriodStartOffset + 2 * p, start);
    model::SetParameterWord(model::kPeriodEndOffset + 2 * p, end);
  }
  SearchWeek week;
};

TEST_F(TrialChecks, ThePanelShowsTheStageAndTheStep) {
  SearchWeek week;
  for (const char* name : {"2A", "2B", "3A"}) fixtures::AddGroup(name);
  struct Case {
    int stage, step;
    const char* title;
    const char* step19;  // nullptr: line 19 stays empty
  };
  for (const Case c : {Case{-1, 0, "Unidades imposibles", nullptr},
                       Case{0, 0, "Horarios: Asignaturas (SegIncDes de una unidad):", "SegIncDes: 1"},
                       Case{-6, 4, "Datos: Asignaturas:", "Con escalonamiento en casillas de tipo a sin definir"},
                       Case{-7, 1, "Condiciones iniciales:", "Incompatibilidades de horas"},
                       Case{4, 0x03050000, "Varios grupos:", "2A-3A"}, Case{1, 99, "Horarios: Grupos:", nullptr}}) {
    SCOPED_TRACE(c.title);
    runs_test::RecordingPanel panel;
    runs::ShowTrialStageOnPanel(c.stage, c.step);
    std::vector<std::string> line17, line19;
    for (const runs_test::DrawnText& t : panel.texts) {
      if (t.line == 17) line17.push_back(t.text);
      if (t.line == 19) line19.push_back(t.text);
    }
    EXPECT_EQ(line17, std::vector<std::string>{c.title});
    EXPECT_EQ(line19, c.step19 == nullptr ? std::vector<std::string>{} : std::vector<std::string>{c.step19});
    EXPECT_EQ(model::TrialResumeStage(), c.stage);
    EXPECT_EQ(model::TrialResumeStep(), c.step);
  }
}

TEST_F(TrialChecks, MarkingByCriterion) {
  CheckedWeek s;
  // Element 0 of rooms and teachers is never a candidate; a code without a
  // test counts the candidates and marks none.
  for (const int kind : {model::kRooms, model::kTeachers}) {
    const int count = model::ElementCountOfKind(kind);
    EXPECT_EQ(model::MarkElementsByCriterion(kind, 150, 0, 0), count - 1);
    EXPECT_EQ(std::count(model::ElementMarkArray(), model::ElementMarkArray() + count, 0), count);
    // Code 49 holds for every teacher of these records: still not for 0.
    EXPECT_EQ(model::MarkElementsByCriterion(kind, 49, 0, 0), count - 1) << kind;
    EXPECT_EQ(model::ElementMarkArray()[0], 0);
  }
  // A group named only by a unit marked invalid still counts as named.
  const int lone = fixtures::AddGroup("2A");
  s.week.Add({{SearchWeek::Class(s.week.teacher1, {lone})}});
  s.week.Write();
  model::RebuildUnitIndex();
  model::SetWordAt(model::UnitEntryListAt(5), 0, model::WordAt(model::UnitEntryListAt(5), 0) | model::kUnitInvalidBit);
  EXPECT_EQ(model::MarkElementsByCriterion(model::kGroups, 15105, 0, 0), 0);
  EXPECT_EQ(model::ElementMarkArray()[lone], 0);
  // The same group with no unit at all is marked.
  s.week.Write();
  const int unused = fixtures::AddGroup("2B");
  EXPECT_EQ(model::MarkElementsByCriterion(model::kGroups, 15105, 0, 0), 1);
  EXPECT_EQ(model::ElementMarkArray()[unused], 1);
}

TEST_F(TrialChecks, OverlappingPeriods) {
  struct Case {
    const char* name;
    bool times;
    bool declared;
    bool asked;
  };
  for (const Case c : {Case{"no time ranges", false, false, false}, Case{"declared", true, true, false},
                       Case{"not declared", true, false, true}}) {
    SCOPED_TRACE(c.name);
    CheckedWeek s;
    if (c.times) {
      CheckedWeek::Times(0, 540, 600);
      CheckedWeek::Times(1, 570, 630);
    }
    if (c.declared) model::SetNonSimultaneousEntry(0, 16, 1);
    model::BuildDayTables();
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers({});  // Return: the default button, No, stops the trial
    RunStage(-7, 1);
    std::vector<std::string> boxes = Boxes();
    std::erase_if(boxes, [](const std::string& b) { return b.find("se solapan") == std::string::npos; });
    ASSERT_EQ(boxes.size(), c.asked ? 1u : 0u);
    if (!c.asked) continue;
    // Each period by its description line: number, label, times and types.
    EXPECT_EQ(boxes[0].rfind("Las horas siguientes se solapan y no están declaradas incompatibles totales:\n 1-", 0), 0u)
        << boxes[0];
    EXPECT_NE(boxes[0].find(" y  2-"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("¿Continuar?"), std::string::npos);
    EXPECT_EQ(model::TrialResumeStage(), -7);
    EXPECT_EQ(model::TrialResumeStep(), 1);
  }
}

// A period at which no group may have class while every group has class
// before and after it looks like a recess: it is named by its time text.
TEST_F(TrialChecks, APeriodEveryGroupLeavesFreeLooksLikeARecess) {
  CheckedWeek s;
  for (const int g : {s.week.groupA, s.week.groupB}) {
    for (int d = 0; d < kDays; ++d) model::SetGridMark(model::AvailabilityGrid(model::GroupRecord(g)), d, 2, 3);
  }
  CheckedWeek::Times(2, 660, 690);
  model::BuildDayTables();
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptMessageBoxAnswers({});  // Return: No stops the trial
  RunStage(-7, 2);
  std::vector<std::string> boxes = Boxes();
  std::erase_if(boxes, [](const std::string& b) { return b.find("parecen de recreo") == std::string::npos; });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind("Las horas siguientes parecen de recreo y no están declaradas como tales:\n" +
                               model::FormatPeriodTimeText(2) + "\n",
                           0),
            0u)
      << boxes[0];
  EXPECT_EQ(model::FormatPeriodTimeText(2).rfind("Hora:  3-", 0), 0u);
  EXPECT_EQ(model::TrialResumeStep(), 2);
}

TEST_F(TrialChecks, ALongListOfOverlapsEndsWithDotsAndStillAsks) {
  CheckedWeek s;
  for (int p = 0; p < kPeriods; ++p) CheckedWeek::Times(p, 540, 600);
  model::BuildDayTables();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes});
  // More periods a day make more pairs than the list can hold.
  RunStage(-7, 1);
  const std::vector<std::string> boxes = Boxes();
  ASSERT_FALSE(boxes.empty());
  const std::string& text = boxes[0];
  const std::size_t dots = text.find("\n...");
  ASSERT_NE(dots, std::string::npos) << text;
  // Characters, as the program counts them, not the bytes of UTF-8.
  const auto characters = std::count_if(text.begin(), text.begin() + static_cast<long>(dots),
                                        [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; });
  // The line that brought the text to 450 characters is the last listed.
  EXPECT_GE(characters, 450 - 80);
  EXPECT_LT(characters, 450 + 80);
  EXPECT_EQ(text.substr(dots), "\n...\n¿Continuar?");
  EXPECT_NE(text.find("¿Continuar?", dots), std::string::npos);
}

TEST_F(TrialChecks, ASwitchOnWithoutSubjectsShowsItsTypeAndNoList) {
  CheckedWeek s;
  model::Parameters()[1184 + 2] = 3;  // "Respetar" staggering type 3
  RunStage(-6, 3);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].titleId, 15053);
  EXPECT_EQ(problems[0].listMode, setup::kListValue);
  EXPECT_EQ(problems[0].substitute, '3');
  EXPECT_EQ(problems[0].messageCode, 258);
}

TEST_F(TrialChecks, WithoutRecessPeriodsTheirCheckOpensNoDialog) {
  CheckedWeek s;
  platform::driver::OnDialog("ElijaPrefRec", [](platform::driver::DialogDriver& d) { d.Click(2); });
  RunStage(-6, 11);
  EXPECT_TRUE(problems.empty() || problems[0].titleId != 15061);
  EXPECT_FALSE(model::TrialResumeStage() == -6 && model::TrialResumeStep() == 11);
}

// The review of meeting preferences opens only for a meeting of a unit
// without a fix code (caption 0: the meetings' own); that of the subjects
// with partial preferences follows with its own caption.
TEST_F(TrialChecks, MeetingsNotFixedAndPartialPreferencesOpenTheirReviews) {
  constexpr int kPartialCaption = 4793;
  struct Case {
    char fix;
    bool partial;  // the class subject is "N" at one cell
    std::vector<int> captions;
  };
  for (const Case& c : {Case{'f', false, {}}, Case{' ', false, {0}}, Case{' ', true, {0, kPartialCaption}}}) {
    SCOPED_TRACE(std::string(1, c.fix) + (c.partial ? " partial" : ""));
    reviewCaptions.clear();
    SearchWeek week;
    SearchWeek::SetWord(kDepthWord, 4);
    const int meetingA = fixtures::AddElement(model::kSubjects, "REU1", "Reunión de ciclo");
    const int meetingB = fixtures::AddElement(model::kSubjects, "REU2", "Reunión de nivel");
    for (const int s : {meetingA, meetingB}) model::SubjectRecord(s)[145] |= 0x04;
    if (c.partial) model::SetGridMark(model::AvailabilityGrid(model::SubjectRecord(week.subject)), 0, 0, model::kMarkNo);
    week.Add({{{0, meetingA, week.teacher1, {}}, {0, meetingB, week.teacher2, {}}}, -1, c.fix});
    week.Add({{SearchWeek::Class(week.teacher3, {week.groupA})}});
    week.Write();
    RunStage(-6, 20);
    EXPECT_EQ(reviewCaptions, c.captions);
  }
}

// A block changed after its units were generated carries the M mark in its
// second record: the viewer opens, and its "Cancelar" stops the trial before
// the review of units sharing a teacher and a group that ends the step.
TEST_F(TrialChecks, AModifiedBlockWithUnitsOpensItsViewerWhoseCancelStops) {
  struct Case {
    int second;
    int viewerAnswer;
    int viewerOpened, pairsReviewed;
  };
  for (const Case& c : {Case{model::kBlockMarkM, 0, 1, 0}, Case{model::kBlockMarkM, 1, 1, 1}, Case{0, 0, 0, 1}}) {
    SCOPED_TRACE(c.second + c.viewerAnswer);
    CheckedWeek s;
    fixtures::SetBlocks({{0, {SearchWeek::Class(s.week.teacher1, {s.week.groupA})}, c.second}});
    std::vector<std::uint8_t>& map = model::Model().generatingBlockMap;
    map.assign(2 * (model::UnitCount() + 1), 0);
    map[2] = 1;  // unit 1 came from block 1
    int opened = 0, reviewed = 0;
    setup::TrialDialogs().reviewModifiedBlocks = [&] { ++opened; return c.viewerAnswer; };
    setup::TrialDialogs().reviewSameTeacherPairs = [&] { ++reviewed; return 1; };
    setup::TrialDialogs().showProblem = [](const setup::TrialProblem&) { return 0; };  // the other findings go on
    RunStage(-2, 1);
    EXPECT_EQ(opened, c.viewerOpened);
    EXPECT_EQ(reviewed, c.pairsReviewed);
  }
}

// "TU:" and the number end at the rectangle's right edge, on one line.
TEST(LabelledNumber, IsDrawnAgainstTheRightEdge) {
  platform::driver::RecordingCanvas recording(300, 40);
  const platform::Rect rect{10, 5, 250, 35};
  runs::DrawLabelledNumber(recording.canvas(), rect, 17);
  ASSERT_EQ(recording.Texts().size(), 1u);
  EXPECT_EQ(recording.Texts()[0].text, "TU:17");
  int first = -1, last = -1;
  for (int x = 0; x < 300; ++x) {
    for (int y = 0; y < 40; ++y) {
      if (recording.Image().PixelAt(x, y) == 0xFFFFFF) continue;
      if (first < 0) first = x;
      last = x;
    }
  }
  ASSERT_GE(first, 0);
  EXPECT_GT(first, 150);  // far from the left edge
  EXPECT_LE(last, 250);
  EXPECT_GE(last, 240);
}

}  // namespace

namespace {

// Free periods of a group within one shift more than ten minutes apart:
// periods 1 and 3 are (with period 2 taken between them); a free first
// period of the shift never counts.
TEST_F(TrialChecks, AGroupFreeAcrossABreakOfItsShift) {
  CheckedWeek w;
  for (int p = 0; p < kPeriods; ++p) CheckedWeek::Times(p, 540 + 60 * p, 600 + 60 * p);
  const auto freeAt = [&](std::vector<int> free) {
    for (int g = 0; g < model::ElementCountOfKind(model::kGroups); ++g) {
      std::uint8_t* grid = model::AvailabilityGrid(model::GroupRecord(g));
      for (int d = 0; d < kDays; ++d) {
        for (int p = 0; p < kPeriods; ++p) model::SetGridMark(grid, d, p, 3);
      }
    }
    for (int p : free) model::SetGridMark(model::AvailabilityGrid(model::GroupRecord(w.week.groupA)), 2, p, 0);
    return runs::HasGroupBreakInterval();
  };
  EXPECT_TRUE(freeAt({1, 3}));
  EXPECT_FALSE(freeAt({0, 2}));
  EXPECT_FALSE(freeAt({1, 2}));
}

}  // namespace
