// The automatic choice of substitutes, for one absence and for a whole day,
// with the random ties drawn from the seeded source.
#include <string>
#include <vector>

#include "platform/testing/input.h"
#include "platform/testing/screen_capture.h"
#include "platform/testing/test_windows.h"
#include "platform/window.h"
#include "substitution_school.h"
#include "substitutions/automatic_choice.h"
#include "substitutions/candidate_score.h"

namespace {

using namespace substitutiontest;
using platform::driver::ScriptMessageBoxAnswers;

constexpr const char* kNoneLeft = "Sustituciones no efectuadas: 0";

class AutomaticChoiceTest : public SubstitutionTest {
 protected:
  // T1 teaches maths to each group on Monday, periods 0 to 3; T2 has a
  // guard duty at each of them.
  void PlaceFourNeeds(std::vector<fixtures::UnitSpec> more = {}) {
    std::vector<fixtures::UnitSpec> units;
    for (int p = 0; p < 4; ++p) {
      units.push_back(Class(0, p, s_.maths, T(1), {G(p)}));
      units.push_back(Class(0, p, s_.guard, T(2), {}));
    }
    units.insert(units.end(), more.begin(), more.end());
    Place(units);
    fixtures::SetSubstituteSubjects({{s_.guard, 2}, {s_.support, 4}, {s_.language, 39}});
    SetOrders({1, 0, 0, 0, 0});
  }
  static int AssignWithYes(int record) {
    platform::driver::ClearShownMessageBoxes();
    ScriptMessageBoxAnswers({platform::kAnswerYes});
    return substitutions::AssignSubstitutesWithQuestion(record);
  }
  static int AssignDayWithYes(int record) {
    Listed();
    platform::driver::ClearShownMessageBoxes();
    ScriptMessageBoxAnswers({platform::kAnswerYes});
    return substitutions::AssignDaySubstitutes(record);
  }
};

// The absent teacher present at a period, or a fixed substitute, is never
// replaced, neither by the assignment of one absence nor by that of the day.
TEST_F(AutomaticChoiceTest, PresentAndFixedWordsAreNeverChanged) {
  PlaceFourNeeds();
  const int fixed = T(3) | model::kFixedSubstituteBit;
  const int record = fixtures::AddAbsence(kMonday, T(1), {T(1), fixed});
  ASSERT_EQ(AssignWithYes(record), 1);
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"¿Asignar profesores a la sustitución del cursor?", kNoneLeft}));
  EXPECT_EQ(std::vector<int>({Word(record, 0), Word(record, 1), Word(record, 2), Word(record, 3)}),
            std::vector<int>({T(1), fixed, T(2), T(2)}));
  ASSERT_EQ(AssignDayWithYes(record), 1);
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{
                              "Se quitarán todos los profesores sustitutos no fijos del día.\n¿Continuar?", kNoneLeft}));
  EXPECT_EQ(std::vector<int>({Word(record, 0), Word(record, 1), Word(record, 2), Word(record, 3)}),
            std::vector<int>({T(1), fixed, T(2), T(2)}));
}

TEST_F(AutomaticChoiceTest, TwoAbsencesOfOneTeacherOnOneDateAreRefused) {
  PlaceFourNeeds();
  const int record = fixtures::AddAbsence(kMonday, T(1));
  fixtures::AddAbsence(kMonday, T(1), {}, 2);
  EXPECT_EQ(AssignWithYes(record), 0);
  ASSERT_EQ(ShownTexts().size(), 1u);
  EXPECT_EQ(ShownTexts()[0].rfind("El siguiente profesor tiene 2 sustituciones con la misma fecha.\n", 0), 0u);
  EXPECT_EQ(Word(record, 2), 0);
}

// A required criterion (rank 6) leaves a need empty rather than give it to
// a teacher without it.
TEST_F(AutomaticChoiceTest, ARequiredCriterionIsNeverWaived) {
  PlaceFourNeeds({Class(0, 0, s_.guard, T(3), {}), Class(1, 0, s_.language, T(3), {G(0)})});
  SetOrders({1, 0, 0, 6, 0});
  const int record = fixtures::AddAbsence(kMonday, T(1));
  for (int run = 0; run < 4; ++run) {
    model::SetPeriodWord(model::GetSubstitutionRecord(record), 0, 0);
    platform::driver::AdvanceFixedClock(7);  // another seed
    ASSERT_EQ(AssignWithYes(record), 1);
    EXPECT_EQ(Word(record, 0), T(3)) << run;  // T3 teaches 1A; T2, freed by the same duty, does not
  }
  EXPECT_EQ(Word(record, 1), 0);
  EXPECT_EQ(ShownTexts().back(), "Sustituciones no efectuadas: 3");
}

// Two needs at one period and teachers of values 3, 5 and 40: the two
// lower ones take a need each; the third covers only a need they leave.
TEST_F(AutomaticChoiceTest, ADayGivesTheLowerValuesTheirBestNeedsFirst) {
  Place({Class(0, 0, s_.maths, T(1), {G(0)}), Class(0, 0, s_.maths, T(2), {G(1)}), Class(0, 0, s_.guard, T(3), {}),
         Class(0, 0, s_.support, T(4), {G(2)}), Class(0, 0, s_.language, T(5), {G(3)}),
         Class(1, 1, s_.maths, T(3), {G(0)}), Class(1, 2, s_.maths, T(4), {G(0)}), Class(1, 3, s_.maths, T(5), {G(1)})});
  fixtures::SetSubstituteSubjects({{s_.guard, 2}, {s_.support, 4}, {s_.language, 39}});
  SetOrders({1, 0, 0, 0, 0});
  const int first = fixtures::AddAbsence(kMonday, T(1));
  const int second = fixtures::AddAbsence(kMonday, T(2));
  for (int run = 0; run < 4; ++run) {
    platform::driver::AdvanceFixedClock(13);
    ASSERT_EQ(AssignDayWithYes(first), 1);
    std::vector<int> chosen = {Word(first, 0), Word(second, 0)};
    std::sort(chosen.begin(), chosen.end());
    EXPECT_EQ(chosen, std::vector<int>({T(3), T(4)})) << run;
    EXPECT_EQ(ShownTexts().back(), kNoneLeft);
  }
  // Only T5 teaches 1B: with the group required, he covers that need.
  SetOrders({1, 0, 0, 6, 0});
  for (int run = 0; run < 4; ++run) {
    platform::driver::AdvanceFixedClock(13);
    ASSERT_EQ(AssignDayWithYes(first), 1);
    EXPECT_TRUE(Word(first, 0) == T(3) || Word(first, 0) == T(4)) << run;
    EXPECT_EQ(Word(second, 0), T(5)) << run;
  }
}

TEST_F(AutomaticChoiceTest, EscapeStopsAndKeepsWhatWasWritten) {
  PlaceFourNeeds();
  const int record = fixtures::AddAbsence(kMonday, T(1));
  // The substitutions window the command runs over.
  const platform::WindowHandle window = platform::driver::CreateTestWindow("PruebaSustituciones", {0, 0, 400, 300});
  services::ShellState().workWindow = window;
  // The pumps of period 0: the period, then one per teacher but the absent one.
  platform::driver::AtLongWorkPump(7, [window] { platform::driver::QueueKey(window, platform::key::kEscape); });
  ASSERT_EQ(AssignWithYes(record), 1);
  services::ShellState().workWindow = platform::kNoWindow;
  platform::DestroyAppWindow(window);
  EXPECT_EQ(ShownTexts().back(), "Cancelado por el usuario");
  EXPECT_EQ(Word(record, 0), T(2));
  EXPECT_EQ(Word(record, 1), 0);
  EXPECT_EQ(services::ShellState().stopFlag, 0);
}

// A record whose weekday is past the days of the timetable: the day's
// substitutes that are not fixed go, nothing is assigned.
TEST_F(AutomaticChoiceTest, AWeekdayOutsideTheTimetableOnlyRemoves) {
  PlaceFourNeeds();
  const int fixed = T(3) | model::kFixedSubstituteBit;
  const int saturday = fixtures::AddAbsence(fixtures::PackedDate(2024, 11, 16), T(1), {T(2), fixed});
  EXPECT_EQ(AssignDayWithYes(saturday), 0);
  EXPECT_EQ(ShownTexts().back(), kNoneLeft);
  EXPECT_EQ(Word(saturday, 0), 0);
  EXPECT_EQ(Word(saturday, 1), fixed);
  ScriptMessageBoxAnswers({platform::kAnswerNo});
  model::SetPeriodWord(model::GetSubstitutionRecord(saturday), 0, T(2));
  EXPECT_EQ(substitutions::AssignDaySubstitutes(saturday), 0);
  EXPECT_EQ(Word(saturday, 0), T(2));
}

// The progress box stands on the screen for the length of the assignment,
// with its caption, its label and the number of substitutes written so far,
// and goes with it.
TEST_F(AutomaticChoiceTest, TheProgressBoxShowsTheAssignmentsAsTheyAreMade) {
  PlaceFourNeeds();
  const int record = fixtures::AddAbsence(kMonday, T(1));
  const platform::WindowHandle window = platform::driver::CreateTestWindow("PruebaSustituciones", {0, 0, 400, 300});
  services::ShellState().workWindow = window;
  struct Seen {
    bool onScreen;
    std::string caption, label, count;
    int written;
  };
  std::vector<Seen> seen;
  platform::WindowHandle box = platform::kNoWindow;
  const auto look = [&] {
    const platform::driver::DialogDriver d(box);
    int written = 0;
    for (int p = 0; p < 4; ++p) written += Word(record, p) != 0 ? 1 : 0;
    seen.push_back({!platform::driver::CaptureShown(box).Empty(), d.Caption(), d.Text(100), d.Text(1000), written});
  };
  platform::DispatchPending();  // the boxes of the assignments before are gone
  // Once the box is open, before the first need is filled and after some
  // are (period 0 alone takes a pump for the period and one for each other
  // teacher).
  platform::driver::OnDialog("DialogoImp", [&](platform::driver::DialogDriver& d) {
    box = d.Handle();
    look();
    platform::driver::AtLongWorkPump(12, look);
  });
  ASSERT_EQ(AssignWithYes(record), 1);
  services::ShellState().workWindow = platform::kNoWindow;
  platform::DestroyAppWindow(window);
  ASSERT_EQ(seen.size(), 2u);
  for (const Seen& s : seen) {
    EXPECT_TRUE(s.onScreen);
    EXPECT_EQ(s.caption, "Asignación sustituciones");
    EXPECT_EQ(s.label, "Asignadas: ");
    EXPECT_EQ(s.count, std::to_string(s.written));
  }
  EXPECT_GT(seen[1].written, 0);
  platform::DispatchPending();
  EXPECT_FALSE(platform::WindowExists(box));
}

}  // namespace
