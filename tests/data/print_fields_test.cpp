// "Imprimir campos..." of the data window, as the user chooses the fields
// and prints them: the list of chosen fields, its limits and the listing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/data.h"
#include "data/print_fields.h"
#include "data_fixture.h"
#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/dialog.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/print_script.h"
#include "services/byte_fields.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"
#include "ui/notifications.h"
#include "window_commands.h"

namespace datatest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Command numbers sent to the data window: 1217 starts the print of chosen fields, 1204 the print
// of the kind's list, and 1877 switches the selection of the current element.
constexpr int kPrintFields = 1217;
constexpr int kPrintList = 1204;
constexpr int kToggleSelection = 1877;

// Dialog scripts and the print engine are shared by the tests of the program, so this fixture
// clears the scripts on both sides of a test and resets the PDF choice after it.
class PrintFieldsTest : public DataWindowTest {
 protected:
  void SetUp() override {
    DataWindowTest::SetUp();
    platform::driver::ClearDialogScripts();
  }
  void TearDown() override {
    // A dialog that opened without a script fails the test here. Some tests rely on this to show
    // that no dialog came up. It has to be read before the scripts are cleared.
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    platform::driver::ClearDialogScripts();
    // A test may have ticked the PDF box, which would send the print of a later test to a file.
    services::PrintEngine().toPdf = false;
    DataWindowTest::TearDown();
  }
};

TEST_F(PrintFieldsTest, TodosAfterTwoFieldsAddsEveryOtherFieldOnceAfterThem) {
  ASSERT_TRUE(Open(model::kTeachers));
  // With elements selected the command does not ask whether to go on with the current one alone.
  Command(kSelectAll);
  OnDialog("ImprimirDatosAGA", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Elija campos para impresión");
    const std::vector<std::string> fields = d.Rows(200);
    ASSERT_EQ(fields.size(), 19u);  // "Número dato", 17 fields, "Núm. registro"
    EXPECT_EQ(fields.front(), "Número dato");
    EXPECT_EQ(fields.back(), "Núm. registro");
    // 200 is the list of fields offered and 202 the list of those chosen.
    for (const int list : {200, 202}) {
      EXPECT_TRUE(platform::ControlUsesFont(platform::DialogItem(d.Handle(), list), services::ShellState().fonts.listFont))
          << list;
    }
    // Button 99 goes on to printing and stays disabled while no field is chosen.
    EXPECT_FALSE(d.Enabled(99));
    // Row 2 is chosen before row 1 to show that the chosen list keeps the order of choice and not
    // that of the fields.
    d.DoubleClickRow(200, 2);
    d.DoubleClickRow(200, 1);
    EXPECT_TRUE(d.Enabled(99));
    d.Click(98);
    const std::vector<std::string> chosen = d.Rows(202);
    ASSERT_EQ(chosen.size(), fields.size());
    // A chosen row is the column heading filled with blanks to five characters, a hyphen and the
    // field's name, as in "NUM  -Número dato".
    EXPECT_EQ(chosen[0], "NOMBR-" + fields[2]);
    EXPECT_EQ(chosen[1], "ABREV-" + fields[1]);
    EXPECT_EQ(chosen[2], "NUM  -" + fields[0]);
    EXPECT_EQ(chosen[3], "TUTOR-" + fields[3]);
    EXPECT_EQ(chosen.back(), "N_REG-" + fields.back());
    // "Borrar" takes the selected row out of both lists.
    d.ClickRow(202, 0);
    d.Click(203);
    EXPECT_EQ(d.Rows(202).size(), fields.size() - 1);
    // The dialog is closed with button 2 and not printed, yet the list read below reflects the
    // choices and the removal.
    d.Click(2);
  });
  Command(kPrintFields);
  // The entries after the removed one moved up and the list ends after them.
  const auto& list = data::PrintFieldList();
  // Removing row 0 took out field 2, so field 1 and then field 0 lead the list. The 18 fields left
  // fill places 0 to 17, and the end mark follows at 18.
  EXPECT_EQ(list[0], 1);
  EXPECT_EQ(list[1], 0);
  EXPECT_EQ(list[17], data::RecordNumberSelector(model::kTeachers));
  EXPECT_EQ(list[18], data::kPrintFieldEnd);
}

// A field name is no abbreviation and name: each row of both lists is drawn
// whole, on one line, and without the key-letter mark of the field's caption.
TEST_F(PrintFieldsTest, FieldRowsAreDrawnWholeWithoutTheKeyLetterMark) {
  ASSERT_TRUE(Open(model::kSubjects));
  Command(kSelectAll);
  OnDialog("ImprimirDatosAGA", [](DialogDriver& d) {
    const std::vector<std::string> fields = d.Rows(200);
    // Row 10 is read and chosen below, so the list has to be longer than that.
    ASSERT_GT(fields.size(), 10u);
    EXPECT_EQ(fields[10], "Escalonada");
    d.DoubleClickRow(200, 10);
    for (std::size_t row = 0; row < fields.size(); ++row) {
      // The comparison is with a list of one text: a row drawn in two pieces, such as an
      // abbreviation and a name, would give two and fail.
      EXPECT_EQ(DrawnRowTexts(d, 200, static_cast<int>(row)), std::vector<std::string>{fields[row]});
    }
    EXPECT_EQ(DrawnRowTexts(d, 202, 0), std::vector<std::string>{"ESCAL-Escalonada"});
    d.Click(2);
  });
  Command(kPrintFields);
}

TEST_F(PrintFieldsTest, AHundredFieldsAreTheMostAndAFieldChosenTwiceNeedsAYes) {
  ASSERT_TRUE(Open(model::kTeachers));
  Command(kSelectAll);
  platform::driver::ClearShownMessageBoxes();
  // The 101 double clicks alternate between two fields. The first two ask nothing, the next 98
  // each ask about the repeated field, and the last gets the error, answered with OK: 99 boxes in
  // all.
  std::vector<int> answers(98, platform::kAnswerYes);
  answers.push_back(platform::kAnswerOk);
  platform::driver::ScriptMessageBoxAnswers(answers);
  OnDialog("ImprimirDatosAGA", [](DialogDriver& d) {
    for (int n = 0; n < 101; ++n) d.DoubleClickRow(200, 1 + n % 2);
    // The click past the limit adds nothing. It shows one box, not two, so the limit is checked
    // before the question about the repeated field.
    EXPECT_EQ(d.Rows(202).size(), 100u);
    d.Click(99);
  });
  // Cancelling the title step ends the command before it prints.
  platform::driver::OnDialog("TituloImpresion", [](DialogDriver& d) { d.Click(2); });
  Command(kPrintFields);
  const std::vector<std::string> texts = Texts();
  ASSERT_EQ(texts.size(), 99u);
  EXPECT_NE(texts.front().find("Este campo está ya seleccionado"), std::string::npos);
  EXPECT_EQ(texts.back(), "Demasiados elementos");
}

// The texts printed, without their trailing blanks, that are a teacher's
// abbreviation or name.
std::vector<std::string> PrintedTeacherTexts(const std::vector<std::string>& printed) {
  std::vector<std::string> found;
  for (std::string text : printed) {
    // For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole text is erased and matches no teacher.
    text.erase(text.find_last_not_of(' ') + 1);
    for (const char* teacher : {"ANA", "LUI", "PEP", "Ana", "Luis", "Pepe"}) {
      // The comparison is exact, so "ANA" is the abbreviation and "Ana" the name. Order and
      // repetitions are kept, which lets the tests check the order of the lines too.
      if (text == teacher) found.push_back(text);
    }
  }
  return found;
}

TEST_F(PrintFieldsTest, TheListingInThePdfFileHoldsTheSelectedTeachersOnly) {
  fixtures::NewSchool(5, 6, 7);
  // The first teacher is the "Sin profesor" entry, so the three real ones come after it.
  fixtures::AddElement(model::kTeachers, "-", "Sin profesor");
  const int ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  const int lui = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
  const int pep = fixtures::AddElement(model::kTeachers, "PEP", "Pepe");
  ASSERT_TRUE(Open(model::kTeachers));
  const std::filesystem::path pdf = std::filesystem::temp_directory_path() / "vako_listado_profesores.pdf";
  // Abbreviation and name, into the PDF file; the lines as they went to the pages.
  const auto printAbbreviationAndName = [this, &pdf] {
    // An old file is removed first, so that finding one after the command proves this run wrote
    // it.
    std::filesystem::remove(pdf);
    services::PrintEngine().pdfFile = pdf;
    services::PrintEngine().toPdf = false;
    OnDialog("ImprimirDatosAGA", [](DialogDriver& d) {
      d.DoubleClickRow(200, 1);
      d.DoubleClickRow(200, 2);
      d.Click(99);
    });
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrintFont()});
    OnDialog("TituloImpresion", [](DialogDriver& d) {
      EXPECT_EQ(d.Text(101), "Listado de profesores");
      // The box is clicked only when it is off, because a click on a ticked box would turn the PDF
      // output off.
      if (!d.Checked(120)) d.Click(120);  // "Imprimir a archivo PDF"
      d.Click(1);
    });
    // Collects the texts while it exists, so it is created just before the command and read before
    // the lambda ends.
    const platform::driver::PrintedTextRecord printed;
    Command(kPrintFields);
    // The order of the two conditions matters: file_size throws when the file is missing.
    EXPECT_TRUE(std::filesystem::exists(pdf) && std::filesystem::file_size(pdf) > 0);
    std::filesystem::remove(pdf);
    return printed.Texts();
  };

  // No selection: "No hay selección." and "¿Continuar?", then the current
  // teacher alone.
  data::SetCurrentElement(lui);
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  std::vector<std::string> printed = printAbbreviationAndName();
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_NE(Texts()[0].find("No hay selección."), std::string::npos);
  ASSERT_FALSE(printed.empty());
  const auto heading = std::find(printed.begin(), printed.end(), "ABREV");
  // The next check reads the text after the heading, so the heading has to have been found.
  ASSERT_NE(heading, printed.end());
  EXPECT_EQ(*(heading + 1), "NOMBR");
  EXPECT_EQ(PrintedTeacherTexts(printed), (std::vector<std::string>{"LUI", "Luis"}));
  EXPECT_NE(std::find(printed.begin(), printed.end(), "ABREV: Abrev."), printed.end()) << "the legend";

  // Ana and Pepe selected: their lines in the display order, not Luis's.
  for (const int teacher : {ana, pep}) {
    // The command switches the selection of the current element, so each teacher is made current
    // first. Pepe stays the current one, and Luis, current before, must not appear.
    data::SetCurrentElement(teacher);
    Command(kToggleSelection);
  }
  platform::driver::ClearShownMessageBoxes();
  printed = printAbbreviationAndName();
  // With a selection there is nothing to ask, so no box may be shown.
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(PrintedTeacherTexts(printed), (std::vector<std::string>{"ANA", "Ana", "PEP", "Pepe"}));
}

TEST_F(PrintFieldsTest, ImprimirPrintsTheKindsListOnceABlankCentreNameIsAccepted) {
  ASSERT_TRUE(Open(model::kGroups));
  bool accept = false;
  // The hook captures "accept" by reference: the first command finds false and stops, and the
  // second finds true and goes on.
  ui::Notifications().confirmBlankCentreName = [&accept] { return accept; };
  Command(kPrintList);  // refused: no dialog
  const std::filesystem::path pdf = std::filesystem::temp_directory_path() / "vako_lista_grupos.pdf";
  std::filesystem::remove(pdf);
  services::PrintEngine().pdfFile = pdf;
  accept = true;
  OnDialog("EligeImpresionDatos", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Impresión de Grupos");
    d.ClickRow(99, 2);
    d.Click(1);
  });
  // Chooses the first row and accepts. The same handler is given to both selection dialogs.
  const auto firstGroup = [](DialogDriver& d) {
    d.ClickRow(200, 0);
    d.Click(1);
  };
  OnDialog("HazSelImpresion", firstGroup);
  OnDialog("HazSelImpresion1", firstGroup);
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrintFont()});
  OnDialog("TituloImpresion", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(101), "Listado de grupos");
    if (!d.Checked(120)) d.Click(120);  // "Imprimir a archivo PDF"
    d.Click(1);
  });
  Command(kPrintList);
  // The hook refers to a local variable of this test and would outlive it, so it has to be taken
  // away before the test ends.
  ui::Notifications().confirmBlankCentreName = nullptr;
  EXPECT_TRUE(std::filesystem::exists(pdf));
  std::filesystem::remove(pdf);
}

// "Imprimir campos..." runs the title step with none of the controls of
// other reports; colour is remembered for this report alone, and the typed
// title heads the printed page.
TEST_F(PrintFieldsTest, TheTitleStepOfTheFieldsPrint) {
  ASSERT_TRUE(Open(model::kTeachers));
  Command(kSelectAll);
  const std::filesystem::path pdf = std::filesystem::temp_directory_path() / "vako_campos_profesores.pdf";
  // The test printer writes its pages to this file, so the printer path can be tested without a
  // real printer.
  platform::driver::InstallTestPrinter(pdf);
  services::pref::SetInt16(services::pref::kLogoHeight, 0);
  OnDialog("ImprimirDatosAGA", [](DialogDriver& d) {
    d.DoubleClickRow(200, 1);
    d.Click(99);
  });
  OnDialog("TituloImpresion", [](DialogDriver& d) {
    // These controls belong to the title step of other reports and must stay hidden for this one.
    for (int id : {113, 111, 117, 115, 116}) EXPECT_FALSE(d.Shown(id)) << id;
    // Each click turns its box over. The two checks after it fix the state that matters: 900 on
    // and 901 off, which the command stores as the centre name alone in the header options.
    d.Click(900);
    d.Click(901);
    EXPECT_TRUE(d.Checked(900));
    EXPECT_FALSE(d.Checked(901));
    d.Click(112);  // "Impresión en color"
    if (d.Checked(120)) d.Click(120);  // to the printer, not to a PDF file
    d.SetText(101, "Profesores del centro");
    d.Click(1);
  });
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                          platform::driver::AnswerPrintFont()});
  Command(kPrintFields);
  EXPECT_EQ(services::pref::Byte(services::pref::kHeaderOptions), services::pref::kHeaderCentreName);
  // The mask has a bit for each report. This print may set just bit 4, so the whole value has to
  // be 16; another bit would turn on colour for another report.
  EXPECT_EQ(services::ReadU32(services::ShellState().preferences.data() + services::pref::kColourPrintMask), 1u << 4);
  const auto& pages = platform::driver::PrintedPages();
  // The first page is read next, so at least one must have been printed.
  ASSERT_FALSE(pages.empty());
  EXPECT_TRUE(std::any_of(pages[0].texts.begin(), pages[0].texts.end(),
                          [](const auto& t) { return t.text == "Profesores del centro"; }));
  // The test printer is shared with the tests that follow, so it is removed here, before its
  // output file.
  platform::driver::RemoveTestPrinter();
  std::filesystem::remove(pdf);
}

// The legend after the table spells out each heading: the number's reads
// "NUM", two blanks, ": " and "Número dato".
TEST_F(PrintFieldsTest, TheLegendNamesEachChosenColumn) {
  ASSERT_TRUE(Open(model::kTeachers));
  Command(kSelectAll);
  const std::filesystem::path pdf = std::filesystem::temp_directory_path() / "vako_siglas_profesores.pdf";
  platform::driver::InstallTestPrinter(pdf);
  OnDialog("ImprimirDatosAGA", [](DialogDriver& d) {
    // Fields 0 and 2 are chosen and field 1 left out, so the legend has to follow the chosen
    // columns and not the full list of fields.
    d.DoubleClickRow(200, 0);
    d.DoubleClickRow(200, 2);
    d.Click(99);
  });
  OnDialog("TituloImpresion", [](DialogDriver& d) { d.Click(1); });
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                          platform::driver::AnswerPrintFont()});
  const platform::driver::PrintedTextRecord printed;
  Command(kPrintFields);
  const std::vector<std::string> texts = printed.Texts();
  const auto legend = std::find(texts.begin(), texts.end(), "Siglas:");
  ASSERT_NE(legend, texts.end());
  // The legend's title and its two lines have to be there before they are read through the
  // iterator.
  ASSERT_GE(texts.end() - legend, 3);
  EXPECT_EQ(*(legend + 1), "NUM  : Número dato");
  EXPECT_EQ(*(legend + 2), "NOMBR: Nombre");
  // From the legend's title to the end there are four texts: the title, a line for each of the two
  // fields and the page number. A line for a field not chosen would make it five.
  EXPECT_EQ(texts.end() - legend, 3 + 1) << "then the page number";
  platform::driver::RemoveTestPrinter();
  std::filesystem::remove(pdf);
}

// The weekly format of a subject prints a digit per day of the week; the 0
// of the days past the fifth print blank.
TEST_F(PrintFieldsTest, TheWeeklyFormatPrintsNoDigitsPastTheWeek) {
  fixtures::NewSchool(5, 6, 7);
  // The subject meets on three days, with 2, 1 and 1 periods, so two of the week's five days have
  // none.
  fixtures::AddSubject("MAT", {2, 1, 1});
  ASSERT_TRUE(Open(model::kSubjects));
  const std::filesystem::path pdf = std::filesystem::temp_directory_path() / "vako_formato_asignaturas.pdf";
  platform::driver::InstallTestPrinter(pdf);
  OnDialog("ImprimirDatosAGA", [](DialogDriver& d) {
    const std::vector<std::string> fields = d.Rows(200);
    // rfind with position 0 can match only at the start of the text, so this finds the field whose
    // name begins with "Formato", wherever it stands in the list.
    const auto format = std::find_if(fields.begin(), fields.end(), [](const std::string& f) { return f.rfind("Formato", 0) == 0; });
    ASSERT_NE(format, fields.end());
    d.DoubleClickRow(200, static_cast<int>(format - fields.begin()));
    d.Click(99);
  });
  OnDialog("TituloImpresion", [](DialogDriver& d) { d.Click(1); });
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                          platform::driver::AnswerPrintFont()});
  const platform::driver::PrintedTextRecord printed;
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});  // no selection: the current subject
  Command(kPrintFields);
  const std::vector<std::string> texts = printed.Texts();
  // The zeros of the fourth and fifth day are printed, since they belong to the week. The places
  // after them are blanks, and the whole text is compared with its blanks, so a sixth digit would
  // fail.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "21100           "), texts.end());
  platform::driver::RemoveTestPrinter();
  std::filesystem::remove(pdf);
}

}  // namespace
}  // namespace datatest
