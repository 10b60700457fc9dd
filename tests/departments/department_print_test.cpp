// The department print and its hours variant: from the main menu over every
// department, with its dialog of texts, notes and page breaks, printed
// through the test printer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "departments/department_print.h"
#include "departments/departments.h"
#include "departments/distribution_print_lines.h"
#include "distribution_school.h"
#include "model/model.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/print_script.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"

namespace departmentstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::DrawingRecord;
using platform::driver::OnDialog;

// These ids belong to two dialogs. The notes box, the page box and the total's text are in the
// dialog of texts; the document and PDF boxes are in the title dialog that follows it.
constexpr int kNotesBox = 100;
constexpr int kPageBox = 101;
constexpr int kTotalString = 401;
constexpr int kDocumentPerElementBox = 118;
constexpr int kPdfBox = 120;

// Scripts the dialogs a department print opens, runs the print from the main menu and cuts the
// printed texts into departments. A test calls AnswerPrint, or scripts its own answers, before
// PrintFromMainMenu, since the dialogs open while the command runs.
class DepartmentPrintTest : public DistributionPrintingTest {
 protected:
  void SetUp() override {
    DistributionPrintingTest::SetUp();
    // Ticked options and edited texts are carried from one print to the next, as tests below
    // check. Both are cleared here so that a test does not start with what an earlier one left; in
    // particular, a click on an option box then ticks it.
    services::pref::SetByte(departments::kPrefPrintBits, 0);
    departments::DepartmentPrint().kept.clear();
  }
  // The dialog of texts (answered by the script), the title and the printer.
  static void AnswerPrint(const std::function<void(DialogDriver&)>& strings, bool hours = false) {
    // The hours print opens a dialog of its own name, so the flag given here has to agree with the
    // one given to PrintFromMainMenu.
    OnDialog(hours ? "PideImpHorReparto" : "PideImpReparto", strings);
    OnDialog("TituloImpresion", [](DialogDriver& d) { d.Click(1); });
    // The answers are listed in the order the choosers open: first the printer, then the font.
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                            platform::driver::AnswerPrintFont(10)});
  }
  // The main-menu print; the pages it printed.
  static std::vector<DrawingRecord> PrintFromMainMenu(bool hours) {
    std::uint32_t& flags = services::ShellState().programFlags;
    // The same menu command serves both prints and the shell flag tells them apart. It is set or
    // cleared on each call, so an hours print does not affect the next one, and the other program
    // flags keep their values.
    flags = hours ? flags | departments::kHoursPrintFlag : flags & ~departments::kHoursPrintFlag;
    return PagesOf(departments::PrintDistributionCommand);
  }
  // Gives the label as the print shows it. One leading space is dropped, because the searches
  // compare whole texts and a padded label would not be found.
  static std::string Heading(int department) {
    char text[160] = {};
    model::GetDepartmentLabel(department, text);
    std::string label = text;
    return label[0] == ' ' ? label.substr(1) : label;
  }
  // The texts from the heading of the department to the next heading.
  static std::vector<std::string> DepartmentTexts(const std::vector<std::string>& texts, int department) {
    // The result begins with the heading itself. It is empty when the department was not printed,
    // which is why callers check for that before looking inside.
    auto at = std::find(texts.begin(), texts.end(), Heading(department));
    if (at == texts.end()) return {};
    // A heading is recognised by its number of one or two digits: ") " stands at index 1 in a text
    // like "3) X" and at index 2 in one like "12) X". The search starts after the department's own
    // heading, which would otherwise end the range at once. The last department runs to the end of
    // the print.
    auto end = std::find_if(at + 1, texts.end(), [](const std::string& t) { return t.find(") ") == 1 || t.find(") ") == 2; });
    return {at, end};
  }
  // Compares whole texts, so a longer text that merely contains the wanted one does not count.
  // Tests that look for a beginning use rfind(..., 0) == 0 instead.
  static bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
};

TEST_F(DepartmentPrintTest, TheMainMenuPrintGivesEachDepartmentTheRowsItHas) {
  // Department 3 gets a teacher but no pairs, the opposite of department 2, which has pairs and no
  // teachers. Between them they show which total lines depend on which rows.
  NameDistributionDepartment(3, "MUS  Musica");
  AddDistributionTeacher("PEP", 3, 10);
  AnswerPrint([](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Impresión reparto departamentos");
    EXPECT_EQ(d.Text(400), "Impresión reparto departamentos");
    EXPECT_EQ(d.Text(402), "(Horas - Sin asignar a prof.)");
    EXPECT_TRUE(d.Enabled(996));
    d.Click(kNotesBox);
    d.Click(1);
  });
  const std::vector<std::string> texts = Texts(PrintFromMainMenu(false));
  const std::vector<std::string> withPairsOnly = DepartmentTexts(texts, 2);
  ASSERT_FALSE(withPairsOnly.empty());
  EXPECT_TRUE(Has(withPairsOnly, "(Horas - Sin asignar a prof.)")) << "department total";
  EXPECT_TRUE(Has(withPairsOnly, "(Horas - Asignadas)")) << "teachers' total without teachers";
  const std::vector<std::string> teachersOnly = DepartmentTexts(texts, 3);
  ASSERT_FALSE(teachersOnly.empty());
  EXPECT_TRUE(std::any_of(teachersOnly.begin(), teachersOnly.end(), [](const std::string& t) { return t.rfind("PEP", 0) == 0; }));
  EXPECT_TRUE(Has(teachersOnly, "(Horas - Asignadas)"));
  EXPECT_FALSE(Has(teachersOnly, "(Horas - Sin asignar a prof.)")) << "no department total without pairs";
  const std::vector<std::string> maths = DepartmentTexts(texts, 0);
  const auto note = std::find(maths.begin(), maths.end(), "Jefe: Ana");
  ASSERT_NE(note, maths.end()) << "the heading's note, printed without its code columns";
  // Stepping back one is valid because the range starts with the department heading, so the note
  // cannot be its first text. The text before it is the blank that stands where other rows print
  // their code.
  EXPECT_EQ(*(note - 1), "      ");
  EXPECT_FALSE(Has(texts, Heading(model::kNoDepartment))) << "no department 63";
}

// A subject whose level was never set (stored 63, as new data leave it) is
// printed under its department, as the distribution window lists it.
TEST_F(DepartmentPrintTest, ASubjectWithoutLevelIsPrintedUnderItsDepartment) {
  // The level is changed before the print is started, because the rows are gathered when the menu
  // command runs.
  model::SetLevel(model::SubjectRecord(s_.algebra), 63);
  AnswerPrint([](DialogDriver& d) { d.Click(1); });
  const std::vector<std::string> maths = DepartmentTexts(Texts(PrintFromMainMenu(false)), 0);
  ASSERT_FALSE(maths.empty());
  EXPECT_TRUE(std::any_of(maths.begin(), maths.end(), [](const std::string& t) { return t.rfind("ALG", 0) == 0; }));
}

TEST_F(DepartmentPrintTest, TheHoursPrintLeavesOutTheTeachersAndCountsGroupsTimesHours) {
  AnswerPrint([](DialogDriver& d) {
    EXPECT_EQ(d.Text(403), "Horas");
    EXPECT_EQ(d.Text(405), "Totales");
    d.Click(1);
  }, true);
  const std::vector<std::string> texts = Texts(PrintFromMainMenu(true));
  const std::vector<std::string> maths = DepartmentTexts(texts, 0);
  ASSERT_FALSE(maths.empty());
  for (const char* heading : {"Grupos", "Horas", "Total", "Totales"}) EXPECT_TRUE(Has(maths, heading)) << heading;
  // Teachers are looked for in the whole print and not just in maths, so a teacher row under
  // another department would fail the test too.
  EXPECT_FALSE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return t.rfind("ANA", 0) == 0; }));
  EXPECT_FALSE(Has(texts, "(Horas - Asignadas)"));
  // MAT: three copies of three hours in department 0.
  const auto subject = std::find_if(maths.begin(), maths.end(), [](const std::string& t) { return t.rfind("MAT", 0) == 0 && t.size() > 5; });
  ASSERT_NE(subject, maths.end());
  // The three texts after the subject follow the headings Grupos, Horas and Total: 3 groups of 3
  // hours make 9.
  EXPECT_EQ(std::vector<std::string>(subject + 1, subject + 4), (std::vector<std::string>{"3", "3", "9"}));
}

TEST_F(DepartmentPrintTest, OnePagePerDepartmentHasNoTitleAndNoPageNumbers) {
  AnswerPrint([](DialogDriver& d) {
    d.Click(kPageBox);
    d.Click(1);
  });
  const std::vector<DrawingRecord> pages = PrintFromMainMenu(false);
  // The page index serves as the department number in the loop below, so the page count has to be
  // right before going on.
  ASSERT_EQ(pages.size(), 3u) << "departments 0, 1 and 2";
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::vector<std::string> texts = Texts({pages[i]});
    EXPECT_FALSE(Has(texts, "Impresión reparto departamentos"));
    // A page number is told from other figures by its place: it starts at the left edge, rect.left
    // 0, and reads i + 1, so page 0 would carry "1".
    EXPECT_FALSE(std::any_of(pages[i].texts.begin(), pages[i].texts.end(),
                             [i](const auto& t) { return t.text == std::to_string(i + 1) && t.rect.left == 0; }))
        << "page " << i + 1;
    EXPECT_TRUE(Has(texts, Heading(static_cast<int>(i)))) << "one department a page";
  }
  // The second print needs other answers from the same dialogs, so the scripts of the first are
  // dropped before new ones are set.
  platform::driver::ClearDialogScripts();
  AnswerPrint([](DialogDriver& d) {
    EXPECT_TRUE(d.Checked(kPageBox)) << "the option is kept";
    // The box comes up ticked from the first print, so this click clears it. The three departments
    // then share one page, and the title and the page number return.
    d.Click(kPageBox);
    d.Click(1);
  });
  const std::vector<DrawingRecord> together = PrintFromMainMenu(false);
  ASSERT_EQ(together.size(), 1u);
  EXPECT_TRUE(Has(Texts(together), "Impresión reparto departamentos"));
  EXPECT_TRUE(std::any_of(together[0].texts.begin(), together[0].texts.end(), [](const auto& t) { return t.text == "1" && t.rect.left == 0; }));
}

TEST_F(DepartmentPrintTest, DefaultPrintAsksNeitherTitleNorPrinterAndEditedTextsComeBack) {
  OnDialog("PideImpReparto", [](DialogDriver& d) {
    d.SetText(kTotalString, "Suma: ");
    d.Click(997);
  });
  // Neither a title answer nor a printer answer is scripted: button 997 goes straight to the
  // print, and the font is the one thing still asked for.
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrintFont(10)});
  const std::vector<std::string> texts = Texts(PrintFromMainMenu(false));
  EXPECT_EQ(platform::driver::ShownChoosers().size(), 1u) << "the font of the report kind only, no printer dialog";
  EXPECT_TRUE(Has(texts, "Suma: "));
  // The second print exists to read the edited text back. It is then cancelled with button 2, so
  // it has to yield no pages.
  OnDialog("PideImpReparto", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(kTotalString), "Suma: ");
    d.Click(2);
  });
  EXPECT_TRUE(PrintFromMainMenu(false).empty());
}

TEST_F(DepartmentPrintTest, ALevelRowBeforeAnyHeadingPrintsUnderDepartmentZero) {
  AnswerPrint([](DialogDriver& d) { d.Click(1); });
  departments::DepartmentPrintTables& tables = departments::DepartmentPrint();
  // The tables are filled by hand in place of the menu command. The scratch is prepared first and
  // the tables are then pointed at it, because the print reads its counts through that pointer.
  model::PrepareDistributionScratch(tables.ownScratch);
  tables.scratch = &tables.ownScratch;
  // A single level row with no heading row before it: nothing in the list names a department, so
  // the print has to fall back on department 0.
  tables.rows = {static_cast<std::int16_t>(departments::kLevelRowBase + 1)};
  const std::vector<std::string> texts =
      Texts(PagesOf([this] { departments::RunDepartmentPrint(main_, departments::kStrDepartmentPrintTitle); }));
  // Level 1 of department 0 holds one free copy of ALG.
  const auto subject = std::find_if(texts.begin(), texts.end(), [](const std::string& t) { return t.rfind("ALG", 0) == 0; });
  ASSERT_NE(subject, texts.end());
  EXPECT_EQ(std::vector<std::string>(subject + 1, subject + 3), (std::vector<std::string>{"1", "1"}));
  // The tables are shared by the whole program and this test filled them itself, so it also gives
  // them back before another test prints.
  departments::ReleaseDistributionPrintTables();
}

TEST_F(DepartmentPrintTest, AFontTooLargeIsRefusedAndTheSetUpOfferedAgain) {
  AnswerPrint([](DialogDriver& d) { d.Click(1); });
  // These four answers replace the two that AnswerPrint has just set. The first round asks for
  // size 48 and is refused; the second goes through the printer and the font again and prints with
  // size 10.
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                          platform::driver::AnswerPrintFont(48),
                                          platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                          platform::driver::AnswerPrintFont(10)});
  const std::vector<DrawingRecord> pages = PrintFromMainMenu(false);
  EXPECT_FALSE(pages.empty());
  const auto boxes = platform::driver::ShownMessageBoxes();
  EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](const auto& b) { return b.text == "La fuente elegida es demasiado grande"; }));
}

// "Un documento por departamento" to a PDF file: the first department's
// document is the file chosen, every later department's a file beside it
// named after the department; the departments still start on pages of
// their own.
TEST_F(DepartmentPrintTest, OneDocumentPerDepartmentWritesAFileForEach) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder. The folder is emptied before use because the files in it are counted afterwards.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("vako_documentos_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  OnDialog("PideImpReparto", [](DialogDriver& d) { d.Click(1); });
  OnDialog("TituloImpresion", [](DialogDriver& d) {
    EXPECT_TRUE(d.Shown(kDocumentPerElementBox));
    d.Click(kDocumentPerElementBox);
    // A click toggles the box, so it is clicked only when it is not ticked yet; otherwise the
    // click would turn the PDF output off.
    if (!d.Checked(kPdfBox)) d.Click(kPdfBox);
    d.Click(1);
  });
  // Printing to a file asks for a path where the other tests answer with a printer. The font is
  // still asked for after it.
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(folder / "reparto.pdf"), platform::driver::AnswerPrintFont(10)});
  const std::vector<DrawingRecord> pages = PrintFromMainMenu(false);
  // The print engine is shared, and its PDF setting would send the second print below to a file as
  // well, although that one is answered with a printer.
  services::PrintEngine().toPdf = false;
  EXPECT_EQ(pages.size(), 3u) << "departments 0, 1 and 2";
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path().filename().string());
  EXPECT_EQ(files.size(), 3u);
  EXPECT_TRUE(Has(files, "reparto.pdf"));
  // Three departments give reparto.pdf for the first and two files beginning with "reparto-" for
  // the others.
  EXPECT_EQ(std::count_if(files.begin(), files.end(), [](const std::string& f) { return f.rfind("reparto-", 0) == 0; }), 2);
  std::filesystem::remove_all(folder);

  OnDialog("PideImpReparto", [](DialogDriver& d) { d.Click(1); });
  OnDialog("TituloImpresion", [](DialogDriver& d) {
    EXPECT_TRUE(d.Checked(kDocumentPerElementBox)) << "kept for the run";
    // The box is still ticked from the first print, so this click clears it. That gives the single
    // page expected below and leaves the option off for later tests.
    d.Click(kDocumentPerElementBox);
    d.Click(1);
  });
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                          platform::driver::AnswerPrintFont(10)});
  EXPECT_EQ(PrintFromMainMenu(false).size(), 1u) << "one document again, the departments one after the other";
}

}  // namespace
}  // namespace departmentstest
