// "Ignorar Profesores" and the finder's prints as the user meets them: the
// meeting that already works, the smallest sets of teachers to leave out
// (two entries of one teacher left out one by one), no set at all, the
// meeting unit unchanged after every search; the rows printed across lines
// and pages, and the sets printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "meeting_school.h"
#include "model/lists/recess_units.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/print_script.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "tutorships/meeting_rows.h"
#include "tutorships/meeting_state.h"
#include "tutorships/tutorships.h"

namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;
namespace tut = tutorships;

constexpr int kLeaveOutRowList = 200;
constexpr int kLeaveOutButton = 131;
constexpr int kLeaveOutSearch = 130;
constexpr int kLeaveOutPrintRows = 107;
constexpr int kLeaveOutAllElements = 150;
constexpr int kGroupDescription = 123;
constexpr int kSetsList = 200;
constexpr int kSetTeachersList = 300;
constexpr int kSetsPrint = 999;

class MeetingLeaveOutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    school = meetingtest::NewMeetingSchool();
    model::AllocateUndoBuffers();
    services::ShellState().preferences[399] = 0;
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearDialogScripts();
  }
  void TearDown() override {
    platform::driver::ClearDialogScripts();
    model::FreeUndoBuffers();
  }
  int T(int i) const { return school.teachers[i - 1]; }
  UnitSpec Meeting(const std::vector<int>& teachers) const {
    std::vector<EntryWords> entries;
    for (int t : teachers) entries.push_back(EntryWords{0, school.meeting, t, {}});
    return UnitSpec(model::kNotPlaced, entries);
  }
  UnitSpec Class(int teacher, int group) const {
    return UnitSpec(model::kNotPlaced, {EntryWords{0, school.maths, teacher, {school.groups[group]}}});
  }
  // Runs the finder for unit 1 at the meeting cell, every group chosen; the
  // script acts in the finder's dialog.
  void Run(const std::vector<UnitSpec>& units, const std::function<void(DialogDriver&)>& script) {
    fixtures::SetUnits(units);
    meetingBefore = meetingtest::EntryList(1);
    OnDialog("HazSelImpresion", [](DialogDriver& d) {
      d.Click(kLeaveOutAllElements);
      d.Click(1);
    });
    OnDialog("ProfEtcp", [&](DialogDriver& d) {
      script(d);
      d.Click(2);
    });
    tut::RunMeetingFinder(platform::kNoWindow, tut::kMeetingUnits, meetingtest::kMeetingCell, 1);
  }
  // "Ignorar Profesores" over the row of 1A only, every meeting teacher
  // allowed to be left out.
  static void LeaveOutForFirstGroup(DialogDriver& d) {
    OnDialog("ElijaGruposEtcp", [](DialogDriver& rows) {
      for (int r : {1, 2, 3}) rows.ClickRow(kLeaveOutRowList, r);
      rows.Click(1);
    });
    OnDialog("HazSelImpresion", [](DialogDriver& teachers) {
      teachers.Click(kLeaveOutAllElements);
      teachers.Click(1);
    });
    d.Click(kLeaveOutButton);
  }
  bool MeetingUnchanged() const {
    return meetingtest::EntryList(1) == meetingBefore;
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  meetingtest::MeetingSchool school;
  std::vector<std::uint8_t> meetingBefore;
};

TEST_F(MeetingLeaveOutTest, MeetingThatAlreadyWorksShowsItsCover) {
  int chosen = -1;
  int firstGroup = 0;
  std::vector<int> selected;
  std::string description;
  Run({Meeting({T(1), T(2)}), Class(T(3), 0)}, [&](DialogDriver& d) {
    LeaveOutForFirstGroup(d);
    const auto& rows = tut::MeetingFinder().rowGroup;
    chosen = tut::ChosenCandidate(static_cast<int>(std::find(rows.begin(), rows.end(), school.groups[0]) - rows.begin()));
    firstGroup = rows[0];
    selected = d.SelectedRows(kLeaveOutRowList);
    description = d.Text(kGroupDescription);
  });
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"No es necesario quitar profesores de la reunión"});
  EXPECT_EQ(chosen, 2);
  EXPECT_TRUE(MeetingUnchanged());
  // The cover re-sorts the rows (1A, with the only candidate, goes last): the
  // cursor stays on the first row and the description names its new group.
  const auto first = std::find(school.groups.begin(), school.groups.end(), firstGroup);
  ASSERT_NE(first, school.groups.end());
  EXPECT_NE(first, school.groups.begin());
  EXPECT_EQ(selected, std::vector<int>{0});
  const std::string codes[] = {"1A", "1B", "2A", "2B"};
  EXPECT_NE(description.find("Grupo " + codes[first - school.groups.begin()]), std::string::npos) << description;
}

TEST_F(MeetingLeaveOutTest, TwoEntriesOfOneTeacherAreLeftOutOneByOneAndTheSetsPrint) {
  const std::string pdf = ::testing::TempDir() + "vako_profesores_quitar.pdf";
  platform::driver::InstallTestPrinter(pdf);
  services::PrintEngine().toPdf = false;
  std::vector<std::string> sets;
  std::vector<std::string> teachers;
  OnDialog("LisQuitProEtcp", [&](DialogDriver& list) {
    EXPECT_TRUE(tut::MeetingFinder().rowChoice.size() == 4u);
    sets = list.Rows(kSetsList);
    teachers = list.Rows(kSetTeachersList);
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                            platform::driver::AnswerPrintFont(10)});
    OnDialog("TituloImpresion", [](DialogDriver& title) { title.Click(1); });
    list.Click(kSetsPrint);
    list.Click(1);
  });
  // 1A's only class is T1's, who stands twice in the meeting.
  Run({Meeting({T(1), T(2), T(1)}), Class(T(1), 0)}, LeaveOutForFirstGroup);
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(sets.size(), 1u) << "T1 leaves the meeting only with both its entries";
  EXPECT_EQ(teachers.size(), 2u);
  EXPECT_TRUE(MeetingUnchanged());
  const auto& pages = platform::driver::PrintedPages();
  ASSERT_EQ(pages.size(), 1u);
  std::vector<platform::driver::DrawnText> t1;
  for (const auto& text : pages[0].texts) {
    if (text.text.rfind("T1", 0) == 0) t1.push_back(text);
  }
  ASSERT_EQ(t1.size(), 2u);
  EXPECT_EQ(t1[0].rect.top, t1[1].rect.top) << "one set, one line";
  EXPECT_GT(t1[1].rect.left, t1[0].rect.left);
  platform::driver::RemoveTestPrinter();
}

TEST_F(MeetingLeaveOutTest, NoSetOfTheChosenTeachersGivesTheFewestToTryAndAnEmptyList) {
  // 1A's only class is T4's, who cannot teach at the meeting cell.
  model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(T(4))), 1, 2, model::kMarkNo);
  std::size_t shownSets = 99;
  OnDialog("LisQuitProEtcp", [&](DialogDriver& list) {
    shownSets = list.Rows(kSetsList).size();
    list.Click(kSetsPrint);
    list.Click(1);
  });
  Run({Meeting({T(1), T(2), T(3)}), Class(T(4), 0)}, LeaveOutForFirstGroup);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"No se ha encontrado solución\nNúmero mínimo de profesores a quitar: 4"});
  EXPECT_EQ(shownSets, 0u);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty()) << "\"Imprimir\" of no set does nothing";
  EXPECT_TRUE(MeetingUnchanged());
}

TEST_F(MeetingLeaveOutTest, RowsPrintAcrossLinesAndPagesWithTheirChoices) {
  // 1A has seventy classes of teachers of its own; 1B, 2A and 2B one each.
  std::vector<UnitSpec> units = {Meeting({T(1)}), Class(T(2), 1), Class(T(3), 2), Class(T(4), 3)};
  for (int i = 0; i < 70; ++i) {
    const int teacher = fixtures::AddElement(model::kTeachers, "P" + std::to_string(10 + i), "Profesor");
    units.push_back(Class(teacher, 0));
  }
  const std::string pdf = ::testing::TempDir() + "vako_listado_grupos.pdf";
  platform::driver::InstallTestPrinter(pdf);
  services::PrintEngine().toPdf = false;
  int chosen = 0;
  Run(units, [&](DialogDriver& d) {
    OnDialog("ElijaGruposEtcp", [](DialogDriver& rows) { rows.Click(1); });
    d.Click(kLeaveOutSearch);
    const auto& rows = tut::MeetingFinder().rowGroup;
    chosen = tut::ChosenCandidate(static_cast<int>(std::find(rows.begin(), rows.end(), school.groups[0]) - rows.begin()));
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                            platform::driver::AnswerPrintFont(20)});
    OnDialog("TituloImpresion", [](DialogDriver& title) { title.Click(1); });
    d.Click(kLeaveOutPrintRows);
  });
  const auto& pages = platform::driver::PrintedPages();
  ASSERT_GE(pages.size(), 2u);
  // The row of 1A: its group, chosen unit and count on its first line.
  const auto find = [](const std::vector<platform::driver::DrawnText>& texts, const std::string& start) {
    return std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.text.rfind(start, 0) == 0; });
  };
  const auto isCandidate = [](const std::string& text) {
    return text.size() >= 3 && text[0] == 'P' && text[1] >= '0' && text[1] <= '9';
  };
  const auto& first = pages[0].texts;
  const auto group = find(first, "1A");
  ASSERT_NE(group, first.end());
  const int margin = group->rect.left;
  const auto count = std::find_if(group, first.end(), [](const auto& t) { return t.text == "70"; });
  ASSERT_NE(count, first.end());
  EXPECT_EQ(count->rect.top, group->rect.top);
  const int w = (count->rect.left - margin) / 12;
  ASSERT_GT(w, 0);
  EXPECT_EQ(std::next(group)->rect.left, margin + 6 * w) << "the chosen unit's number";
  EXPECT_EQ(std::next(group)->text, std::to_string(chosen));
  // Every candidate stands at a column from the second on, over several lines.
  std::vector<int> lines;
  for (const auto& page : pages) {
    for (const auto& t : page.texts) {
      if (!isCandidate(t.text)) continue;
      EXPECT_GE(t.rect.left, margin + 15 * w) << t.text;
      if (&page == &pages[0]) lines.push_back(t.rect.top);
    }
  }
  std::sort(lines.begin(), lines.end());
  EXPECT_GT(std::unique(lines.begin(), lines.end()) - lines.begin(), 2);
  // The next page goes on with 1A's candidates before the other rows.
  const auto& second = pages[1].texts;
  const auto firstCandidate = std::find_if(second.begin(), second.end(), [&](const auto& t) { return isCandidate(t.text); });
  const auto nextGroup = find(second, "1B");
  ASSERT_NE(firstCandidate, second.end());
  EXPECT_TRUE(nextGroup == second.end() || firstCandidate < nextGroup);
  EXPECT_EQ(find(second, "1A"), second.end());
  platform::driver::RemoveTestPrinter();
}

}  // namespace
