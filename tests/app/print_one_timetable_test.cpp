// "Impresion de un horario...": the sort questions and the count of prints.
#include "app/print_one_timetable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/command_table.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/window_images.h"
#include "platform/testing/print_script.h"
#include "services/print_service.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"

namespace {

namespace fs = std::filesystem;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;
using platform::driver::ShownMessageBoxes;

// Drives the ImprimeHorario dialog through command 1008 with scripted answers, then checks the
// sort questions shown and the prints counted for each row. A test first scripts the message box
// answers and the dialog, then dispatches the command, which runs the script. Inside it PrintRow
// scripts the dialogs that the chosen row opens before it clicks that row, because they come up
// during the click. The constants are rows of list 200, counted from 0, and also the index given
// to PrintedCount.
constexpr int kGroupTimetables = 1;
constexpr int kGroupListingsByDay = 4;
constexpr int kSmallGroups = 13;
constexpr int kTeacherNames = 18;

class PrintOneTimetableTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    fixtures::BuildSchool(fixtures::SmallSchool());
    // The process id keeps test processes that run at the same time from deleting or finding each
    // other's PDF.
    pdf_ = fs::temp_directory_path() / ("vako_print_" + std::to_string(::getpid()) + ".pdf");
    platform::driver::ClearDialogScripts();
  }
  void TearDown() override {
    // The print engine outlives the test, and PrintRow turns its PDF output on through box 120, so
    // it is turned off for the tests that follow.
    services::PrintEngine().toPdf = false;
    fs::remove(pdf_);
    apptest::StartedShellTest::TearDown();
  }
  // Chooses a row and prints it into the PDF file (or cancels the title).
  // The teachers' lists choose their abbreviation and name and every
  // teacher; the small timetables the first group; the group timetables
  // choose the first group and their widths first; a cancelled title takes
  // them back to their option sheet, which is left.
  void PrintRow(DialogDriver& d, int row, bool cancelTitle = false) {
    // The list has 20 rows, so this covers the last two, 18 and 19.
    if (row >= kTeacherNames) {
      OnDialog("EligeImpresionDatos", [](DialogDriver& c) {
        c.ClickRow(99, 1);
        c.ClickRow(99, 2);
        c.Click(1);
      });
      const auto chooseAll = [](DialogDriver& h) {
        for (std::size_t r = 0; r < h.Rows(200).size(); ++r) h.ClickRow(200, static_cast<int>(r));
        h.Click(1);
      };
      // The selection dialog has two layouts with names of their own; scripting both answers
      // whichever one opens.
      OnDialog("HazSelImpresion", chooseAll);
      OnDialog("HazSelImpresion1", chooseAll);
    }
    if (row == kSmallGroups) {
      const auto chooseFirst = [](DialogDriver& h) {
        h.ClickRow(200, 0);
        h.Click(1);
      };
      OnDialog("HazSelImpresion", chooseFirst);
      OnDialog("HazSelImpresion1", chooseFirst);
      OnDialog("EligeImprePeque", [](DialogDriver& o) { o.Click(1); });
      OnDialog("EligeImprePeque1", [](DialogDriver& o) { o.Click(1); });
    }
    if (row == kGroupTimetables) {
      OnDialog("MensajeAvisosDatos", [](DialogDriver& w) { w.Click(1); });
      const auto chooseFirst = [](DialogDriver& h) {
        h.ClickRow(200, 0);
        h.Click(1);
      };
      OnDialog("HazSelImpresion", chooseFirst);
      OnDialog("HazSelImpresion1", chooseFirst);
      OnDialog("DatosImpreHor", [](DialogDriver& o) {
        for (int id = 2000; id <= 2003; ++id) o.SetText(id, "5");
        o.SetText(2004, "12");
        o.Click(1);
      });
      // Scripts for one dialog are used in the order they were added: the sheet is accepted first,
      // and this second answer leaves it when the cancelled title leads back to it.
      if (cancelTitle) OnDialog("DatosImpreHor", [](DialogDriver& o) { o.Click(2); });
    }
    OnDialog("TituloImpresion", [cancelTitle](DialogDriver& t) {
      // A click toggles the box, so one that is already checked, as after an earlier PDF print,
      // must be left alone.
      if (!t.Checked(120)) t.Click(120);
      t.Click(cancelTitle ? 2 : 1);
    });
    // Without this, the file of an earlier print would satisfy the check below even if this print
    // wrote nothing.
    fs::remove(pdf_);
    if (!cancelTitle) {
      // The answers are taken in order: the PDF path first, then the font. A cancelled title gets
      // no answers.
      platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(pdf_), platform::driver::AnswerPrintFont()});
    }
    d.ClickRow(200, row);
    d.Click(1);
    EXPECT_EQ(fs::exists(pdf_), !cancelTitle);
    platform::driver::WindowPixel(d.Handle(), {1, 1});  // the repaint counts a finished print
  }
  // Returns the text of each message box shown since the last clearing, in order, so a comparison
  // checks the number and the sequence as well as the wording.
  std::vector<std::string> Questions() {
    std::vector<std::string> texts;
    for (const auto& box : ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  fs::path pdf_;
};

TEST_F(PrintOneTimetableTest, SortQuestionOncePerKindAndEveryTimeForTeacherLists) {
  // One No is for the groups and two are for the teacher lists, which ask at each print.
  platform::driver::ScriptMessageBoxAnswers(
      {platform::kAnswerNo, platform::kAnswerNo, platform::kAnswerNo});
  // One script plays the whole session: the list stays open between prints until button 2 closes
  // it.
  OnDialog("ImprimeHorario", [this](DialogDriver& d) {
    EXPECT_EQ(d.Rows(200).size(), 20u);
    PrintRow(d, kGroupTimetables);
    PrintRow(d, kGroupTimetables);        // groups asked already
    d.ClickRow(200, kGroupListingsByDay);  // groups too: not asked, and not printed here yet
    d.Click(1);
    PrintRow(d, kTeacherNames);
    PrintRow(d, kTeacherNames);
    d.Click(2);
  });
  app::DispatchCommand(1008);
  EXPECT_EQ(Questions(), (std::vector<std::string>{"¿Ordenar por A-Nivel/A-Abreviatura?",
                                                   "¿Ordenar por A-Abreviatura/A-Nombre?",
                                                   "¿Ordenar por A-Abreviatura/A-Nombre?"}));
  // Two prints are counted although the question came up once, so asking and counting are
  // independent.
  EXPECT_EQ(app::PrintedCount(kGroupTimetables), 2);
  EXPECT_EQ(app::PrintedCount(kTeacherNames), 2);
  EXPECT_TRUE(fs::exists(pdf_));
}

TEST_F(PrintOneTimetableTest, YesSortsByLevelAndAbbreviationAndThenNothingIsAsked) {
  // The first group on the highest level: sorted by level it comes last.
  const int groups = model::ElementCountOfKind(model::kGroups);
  ASSERT_GE(groups, 2);
  // With three groups the levels become 2, 1, 1, so a sort by level must move group 0 from the
  // first position to the last.
  for (int g = 0; g < groups; ++g) model::SetLevel(model::GroupRecord(g), g == 0 ? 2 : 1);
  ASSERT_EQ(model::ElementAtOrderPosition(model::kGroups, 0), 0);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  OnDialog("ImprimeHorario", [this](DialogDriver& d) {
    // The question is answered before the title is cancelled, so the new order must remain
    // although nothing is printed.
    PrintRow(d, kGroupTimetables, true);
    d.Click(2);
  });
  app::DispatchCommand(1008);
  const std::uint8_t* header = model::Model().header.data();
  EXPECT_EQ(header[model::kSortKeysOffset + 8 + 0], 4);
  EXPECT_EQ(header[model::kSortKeysOffset + 8 + 1], 2);
  // The value 255 follows the two sort keys that the Yes answer stored.
  EXPECT_EQ(header[model::kSortKeysOffset + 8 + 2], 255);
  // Comparing with 6 requires both bits, 2 and 4; a plain test for nonzero would pass with just
  // one of them.
  EXPECT_EQ(model::Model().modifiedFlags & 6, 6);
  EXPECT_EQ(app::PrintedCount(kGroupTimetables), 0);  // the title was cancelled
  EXPECT_EQ(model::ElementAtOrderPosition(model::kGroups, 0), 1) << "the groups are sorted again";
  EXPECT_EQ(model::ElementAtOrderPosition(model::kGroups, groups - 1), 0);

  // A new list: the counters start at 0, and sorted groups ask nothing.
  platform::driver::ClearShownMessageBoxes();
  OnDialog("ImprimeHorario", [this](DialogDriver& d) {
    PrintRow(d, kGroupTimetables);
    d.Click(2);
  });
  app::DispatchCommand(1008);
  EXPECT_TRUE(ShownMessageBoxes().empty());
  EXPECT_EQ(app::PrintedCount(kGroupTimetables), 1);
}

TEST_F(PrintOneTimetableTest, ASmallTimetablesRowPrintsThem) {
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  OnDialog("ImprimeHorario", [this](DialogDriver& d) {
    PrintRow(d, kSmallGroups);
    d.Click(2);
  });
  app::DispatchCommand(1008);
  EXPECT_EQ(app::PrintedCount(kSmallGroups), 1);
}

TEST_F(PrintOneTimetableTest, CancelInTheQuestionPrintsNothing) {
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerCancel});
  OnDialog("ImprimeHorario", [](DialogDriver& d) {
    // The row is clicked directly instead of through PrintRow, so no later dialog has a script and
    // one that opened would be listed as unscripted below.
    d.ClickRow(200, kTeacherNames + 1);
    d.Click(1);
    // The list is still open after the cancelled question and has to be closed by its own button.
    d.Click(2);
  });
  app::DispatchCommand(1008);
  EXPECT_EQ(Questions(), std::vector<std::string>{"¿Ordenar por A-Nombre/A-Abreviatura?"});
  EXPECT_EQ(app::PrintedCount(kTeacherNames + 1), 0);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());  // no title asked
}

}  // namespace
