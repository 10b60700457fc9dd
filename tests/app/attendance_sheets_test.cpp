// "Partes" from the main menu: the elements chosen, "DatosImprePartes"
// answered, then the sheets on the test printer or as an HTML document.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "files/files.h"
#include "files/settings_file.h"
#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/dialog.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/text1252.h"
#include "print/sheets/sheet_settings.h"
#include "print_fixture.h"
#include "print_school.h"
#include "services/centre_name.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"
#include "print/view_options.h"
#include "tests/fixtures/test_paths.h"

namespace sheetstest {

using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kSubjectSheets = 1112;
constexpr int kGroupSheets = 1113;
constexpr int kTeacherSheets = 1115;
constexpr int kFirstWidth = 2000;
constexpr int kFirstTitle = 2100;
constexpr int kDayList = 200;
constexpr int kOneTimetableBox = 708;
constexpr int kPreviousTeacherBox = 722;
constexpr int kOnlyWithClassesBox = 706;
constexpr int kHtmlButton = 996;

// Widths in the order of the record: the four kinds, the class column,
// extra width and height, the second and third columns, the least height.
void TypeSheetWidths(DialogDriver& d, std::vector<int> widths) {
  for (std::size_t i = 0; i < widths.size(); ++i) d.SetText(kFirstWidth + static_cast<int>(i), std::to_string(widths[i]));
}

// Only the days at these rows stay chosen.
void KeepDays(DialogDriver& d, std::vector<int> days) {
  for (int row : d.SelectedRows(kDayList)) {
    if (std::find(days.begin(), days.end(), row) == days.end()) d.ClickRow(kDayList, row);
  }
}

std::vector<std::string> Texts(const std::vector<platform::driver::DrawnText>& drawn) {
  std::vector<std::string> texts;
  for (const auto& t : drawn) texts.push_back(t.text);
  return texts;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class AttendanceSheetsTest : public apptest::PrintedReportTest {
 protected:
  void SetUp() override {
    PrintedReportTest::SetUp();
    s_ = printtest::NewPrintSchool();
    services::SetCentreName("Colegio de prueba");
    for (int p = 0; p < model::PeriodsPerDay(); ++p) model::Parameters()[model::kPeriodLabelOffset + p] = static_cast<std::uint8_t>('1' + p);
    path_ = std::filesystem::temp_directory_path() / ("vako_partes_" + std::to_string(::getpid()) + ".htm");
    std::filesystem::remove(path_);
  }
  void TearDown() override {
    std::filesystem::remove(path_);
    PrintedReportTest::TearDown();
  }
  // The sheets of the command printed with the element rows chosen and the
  // options scripted.
  std::vector<std::string> PrintSheets(int command, std::vector<int> rows, const platform::driver::DialogScript& options) {
    printtest::ChooseElementRows(std::move(rows));
    OnDialog("DatosImprePartes", [options](DialogDriver& d) {
      options(d);
      d.Click(1);
    });
    AcceptTitleAndPrinter(8);
    pages_ = Print(command);
    return Texts(AllTexts(pages_));
  }

  printtest::PrintSchool s_{};
  std::filesystem::path path_;
  std::vector<platform::driver::DrawingRecord> pages_;
};

// The teacher width follows its limit of 30 as it is typed, the subject
// width takes up to 60, the extra width up to 10; "Imprimir en un solo
// horario" is offered to subjects alone; the period list shows the number
// of the period under its caret; the column titles are typed in the list
// font.
TEST_F(AttendanceSheetsTest, TheWidthsAreKeptInTheirRangesAsTheyAreTyped) {
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s_.room, s_.mat, s_.ana, {s_.groupA}}})});
  printtest::ChooseElementRows({1});
  OnDialog("DatosImprePartes", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Impresión de partes");
    d.SetText(kFirstWidth + model::kTeachers, "45");
    EXPECT_EQ(d.Text(kFirstWidth + model::kTeachers), "30");
    d.SetText(kFirstWidth + model::kSubjects, "45");
    EXPECT_EQ(d.Text(kFirstWidth + model::kSubjects), "45");
    d.SetText(kFirstWidth + print::kSheetExtraWidth, "12");
    EXPECT_EQ(d.Text(kFirstWidth + print::kSheetExtraWidth), "10");
    EXPECT_FALSE(d.Shown(kOneTimetableBox));
    d.ClickRow(300, 2);
    EXPECT_EQ(d.Text(301), "3");
    const platform::Font& listFont = services::ShellState().fonts.listFont;
    EXPECT_TRUE(platform::ControlUsesFont(platform::DialogItem(d.Handle(), 2100), listFont));
    EXPECT_FALSE(platform::ControlUsesFont(platform::DialogItem(d.Handle(), kFirstWidth), listFont)) << "the widths keep the dialog's";
    d.Click(2);
  });
  EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, kTeacherSheets));
  platform::DispatchPending();
  printtest::ChooseElementRows({0});
  OnDialog("DatosImprePartes", [](DialogDriver& d) {
    EXPECT_TRUE(d.Shown(kOneTimetableBox));
    d.Click(2);
  });
  EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, kSubjectSheets));
  platform::DispatchPending();
}

// What the sheet leaves in the settings file is read back the same, byte
// for byte; the bit of one sheet for every subject is kept for subjects only.
TEST_F(AttendanceSheetsTest, TheOptionsRecordRoundTripsThroughTheSettingsFile) {
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s_.room, s_.mat, s_.ana, {s_.groupA}}})});
  printtest::ChooseElementRows({1});
  OnDialog("DatosImprePartes", [](DialogDriver& d) {
    TypeSheetWidths(d, {8, 4, 4, 30, 20, 2, 3, 10, 0, 1});
    d.SetText(kFirstTitle, "Firma");
    d.SetText(kFirstTitle + 1, "Ausencias");
    d.Click(kPreviousTeacherBox);
    d.Click(2);  // nothing is kept on "Cancelar"
  });
  EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, kTeacherSheets));
  platform::DispatchPending();
  print::SheetSettings before;
  ASSERT_TRUE(print::ReadAttendanceSheetSettings(model::kTeachers, before));
  EXPECT_EQ(before.titles[0], "");

  PrintSheets(kTeacherSheets, {1}, [](DialogDriver& d) {
    TypeSheetWidths(d, {8, 4, 4, 30, 20, 2, 3, 10, 0, 1});
    d.SetText(kFirstTitle, "Firma");
    d.SetText(kFirstTitle + 1, "Ausencias");
    if (!d.Checked(kPreviousTeacherBox)) d.Click(kPreviousTeacherBox);
  });
  std::vector<std::uint8_t> bytes(files::kPrintSheetRecordSize);
  ASSERT_TRUE(files::ReadSettings(files::PrintSheetSettingsOffset(model::kTeachers), bytes));
  print::SheetSettings read;
  ASSERT_TRUE(print::ReadAttendanceSheetSettings(model::kTeachers, read));
  EXPECT_EQ(read.widths, (std::array<int, 10>{8, 4, 4, 30, 20, 2, 3, 10, 0, 1}));
  EXPECT_EQ(read.titles[0], "Firma");
  EXPECT_EQ(read.titles[1], "Ausencias");
  EXPECT_EQ(read.options, print::kSheetPreviousTeacher);
  ASSERT_TRUE(print::WriteAttendanceSheetSettings(model::kTeachers, read));
  std::vector<std::uint8_t> again(files::kPrintSheetRecordSize);
  ASSERT_TRUE(files::ReadSettings(files::PrintSheetSettingsOffset(model::kTeachers), again));
  EXPECT_EQ(again, bytes);
}

// A teacher's Monday: the head names the teacher and the day, every chosen
// period has a row with its times, the classes stand in their periods; a
// teacher without classes on Monday gets no sheet, and a notice after the
// print names him. With "Sin Profesor, tomar anterior" the class without a
// teacher after Ana's is hers.
TEST_F(AttendanceSheetsTest, ATeachersSheetListsHerClassesPeriodByPeriod) {
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s_.room, s_.mat, s_.ana, {s_.groupA}}, {0, s_.rel, 0, {s_.groupB}}}),
                      UnitSpec(model::MakePlacement(1, 2), {{0, s_.len, s_.lui, {s_.groupA}}})});
  services::PrintEngine().copies = 3;  // left by an earlier "Impr. defecto": the selection's one copy prints
  const auto texts = PrintSheets(kTeacherSheets, {1, 2}, [](DialogDriver& d) {
    TypeSheetWidths(d, {5, 5, 5, 5, 20, 0, 0, 6, 0, 0});
    d.SetText(kFirstTitle, "Clase");
    KeepDays(d, {0});
    if (!d.Checked(kPreviousTeacherBox)) d.Click(kPreviousTeacherBox);
    if (d.Checked(kOnlyWithClassesBox)) d.Click(kOnlyWithClassesBox);
  });
  ASSERT_EQ(pages_.size(), 1u) << "Luis has no class on Monday";
  EXPECT_EQ(Boxes(), std::vector<std::string>{"No se imprime ningún parte de estos elementos, que no tienen ninguna "
                                              "clase en los días y horas elegidos:\nLuis Gomez"});
  EXPECT_TRUE(Has(texts, "Profesor: "));
  EXPECT_TRUE(Has(texts, "Ana Perez"));
  EXPECT_TRUE(Has(texts, "Día: Lunes"));
  EXPECT_TRUE(Has(texts, "Clase"));
  for (const std::string item : {"MAT", "A1", "1A", "REL", "1B"}) EXPECT_TRUE(Has(texts, item)) << item;
  EXPECT_FALSE(Has(texts, "LEN"));
  EXPECT_FALSE(Has(texts, "ANA")) << "a teacher's sheet does not name the teacher in her classes";
  for (char label = '1'; label <= '6'; ++label) {
    EXPECT_TRUE(Has(texts, std::string(1, label))) << "a row for period " << label << ", with or without classes";
  }
}

// The HTML document: a page per sheet, the time cell and the class cell of
// every row (no further cells without the second and third columns); the
// teacher without classes still gets a page of empty cells when the sheets
// are not kept to those with classes.
TEST_F(AttendanceSheetsTest, TheHtmlDocumentHasAPagePerSheet) {
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s_.room, s_.mat, s_.ana, {s_.groupA, s_.groupB, s_.groupC}}})});
  printtest::ChooseElementRows({1, 2});
  OnDialog("DatosImprePartes", [](DialogDriver& d) {
    TypeSheetWidths(d, {0, 4, 0, 5, 10, 0, 0, 0, 0, 0});
    KeepDays(d, {0});
    if (d.Checked(kOnlyWithClassesBox)) d.Click(kOnlyWithClassesBox);
    d.Click(kHtmlButton);
  });
  OnDialog("TituloHtml", [](DialogDriver& d) { d.Click(1); });
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(path_)});
  EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, kTeacherSheets));
  platform::DispatchPending();
  std::ifstream in(path_, std::ios::binary);
  const std::string page{std::istreambuf_iterator<char>(in), {}};
  ASSERT_FALSE(page.empty());
  EXPECT_NE(page.find("Ana Perez"), std::string::npos);
  EXPECT_NE(page.find("Luis Gomez"), std::string::npos) << "without classes, still a page";
  EXPECT_NE(page.find("charset=windows-1252"), std::string::npos);
  const auto count = [&](const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = page.find(text); at != std::string::npos; at = page.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("<td valign=\"top\"><b>"), 2u * 6u) << "a row for each of the six periods on each sheet";
  EXPECT_EQ(count("<td valign=\"top\">"), 2u * 6u * 2u) << "the times and the classes, no further cells";
  EXPECT_EQ(count("&nbsp;"), 6u + 5u) << "Luis's six empty cells and Ana's five";
  // Three groups of 4 in a cell of 10: two, a line break, the third.
  const std::size_t a = page.find("1A  ");
  ASSERT_NE(a, std::string::npos);
  const std::size_t b = page.find("1B  ", a);
  const std::size_t br = page.find("<br>", a);
  const std::size_t c = page.find("2A  ", a);
  EXPECT_LT(b, br);
  EXPECT_LT(br, c);
  EXPECT_EQ(page.find("MAT"), std::string::npos) << "a subject width of 0 leaves the subjects out";
}

// A class column narrower than two characters, with no kind wider, prints
// nothing and brings the sheet back with the widths and days refused; a
// kind's width widens the class column to its own.
TEST_F(AttendanceSheetsTest, TheClassColumnIsAtLeastTheWidestKind) {
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s_.room, s_.mat, s_.ana, {s_.groupA}}})});
  printtest::ChooseElementRows({1});
  OnDialog("DatosImprePartes", [](DialogDriver& d) {
    TypeSheetWidths(d, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0});
    KeepDays(d, {1});
    d.Click(1);
  });
  std::vector<std::string> widthsAgain;
  std::vector<int> daysAgain;
  OnDialog("DatosImprePartes", [&](DialogDriver& d) {
    for (int w = 0; w < print::kSheetWidthValues; ++w) widthsAgain.push_back(d.Text(kFirstWidth + w));
    daysAgain = d.SelectedRows(kDayList);
    d.Click(2);
  });
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerOk});
  EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, kTeacherSheets));
  platform::DispatchPending();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Anchura de horarios demasiado pequeña"});
  EXPECT_TRUE(platform::driver::PrintedPages().empty());
  EXPECT_EQ(widthsAgain, (std::vector<std::string>{"0", "0", "0", "0", "1", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(daysAgain, std::vector<int>{1});
  platform::driver::ClearShownMessageBoxes();

  const auto texts = PrintSheets(kTeacherSheets, {1}, [](DialogDriver& d) {
    TypeSheetWidths(d, {12, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    KeepDays(d, {0});
  });
  // The fixture keeps the name's bytes as the school file would.
  EXPECT_TRUE(Has(texts, platform::Utf8From1252("Matemáticas"))) << "the subject's name at 12 characters fits the class column";
}

// A settings file this program did not write keeps every width 0: the sheet
// opens with the view's widths for the kinds, the class column and the
// extras, no second or third column, and the print goes on to its title.
TEST_F(AttendanceSheetsTest, WithoutWidthsTheSheetTakesTheViewsAndThePrintGoesOn) {
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s_.room, s_.mat, s_.ana, {s_.groupA}}})});
  ASSERT_TRUE(print::WriteAttendanceSheetSettings(model::kTeachers, print::SheetSettings{}));
  ASSERT_NE(print::ViewWidth(print::kSheetClassColumn), 0) << "the view has a cell width";
  std::vector<std::string> expected;
  for (int w = 0; w <= print::kSheetExtraHeight; ++w) expected.push_back(std::to_string(print::ViewWidth(w)));
  expected.insert(expected.end(), {"0", "0", "0"});
  printtest::ChooseElementRows({1});
  std::vector<std::string> shown;
  OnDialog("DatosImprePartes", [&](DialogDriver& d) {
    for (int w = 0; w < print::kSheetWidthValues; ++w) shown.push_back(d.Text(kFirstWidth + w));
    d.Click(1);
  });
  bool titled = false;
  OnDialog("TituloImpresion", [&](DialogDriver& d) {
    titled = true;
    d.Click(2);
  });
  OnDialog("DatosImprePartes", [](DialogDriver& d) { d.Click(2); });  // again after the cancelled title
  EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, kTeacherSheets));
  platform::DispatchPending();
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(titled) << "\"Título impresión\" reached";
  EXPECT_TRUE(Boxes().empty()) << (Boxes().empty() ? "" : Boxes()[0]);
  print::SheetSettings kept;
  ASSERT_TRUE(print::ReadAttendanceSheetSettings(model::kTeachers, kept));
  EXPECT_EQ(kept.widths[print::kSheetClassColumn], print::ViewWidth(print::kSheetClassColumn)) << "kept on acceptance";
}

// Forty classes of 1A in Monday's first period at 20 points: the row goes
// on over the next page, where the period's label stands again beside it.
TEST_F(AttendanceSheetsTest, ARowLongerThanAPageGoesOnRepeatingThePeriod) {
  std::vector<fixtures::EntryWords> entries;
  const int subjects[] = {s_.mat, s_.len, s_.rel, s_.val};
  for (int i = 0; i < 40; ++i) entries.push_back({0, subjects[i % 4], 0, {s_.groupA}});
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), entries)});
  printtest::ChooseElementRows({0});
  OnDialog("DatosImprePartes", [](DialogDriver& d) {
    TypeSheetWidths(d, {5, 0, 5, 5, 20, 0, 0, 0, 0, 0});
    KeepDays(d, {0});
    d.Click(1);
  });
  AcceptTitleAndPrinter(20);
  pages_ = Print(kGroupSheets);
  ASSERT_GE(pages_.size(), 2u);
  EXPECT_TRUE(Has(Texts(pages_[0].texts), "1"));
  EXPECT_TRUE(Has(Texts(pages_[1].texts), "1")) << "the continued row carries its period again";
  EXPECT_TRUE(Has(Texts(pages_.back().texts), "6")) << "and the later periods follow";
}

// A font too large for the sheet shows 221 and brings the options back;
// a cancelled title brings them back with the days the user kept.
TEST_F(AttendanceSheetsTest, AFontTooLargeOrACancelledTitleReopensTheOptions) {
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s_.room, s_.mat, s_.ana, {s_.groupA}}})});
  printtest::ChooseElementRows({1});
  OnDialog("DatosImprePartes", [](DialogDriver& d) {
    TypeSheetWidths(d, {5, 5, 5, 5, 60, 0, 0, 60, 60, 0});
    KeepDays(d, {0, 2});
    d.Click(1);
  });
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                          platform::driver::AnswerPrintFont(20)});
  OnDialog("TituloImpresion", [](DialogDriver& d) { d.Click(1); });
  std::vector<int> daysSeen;
  OnDialog("DatosImprePartes", [&](DialogDriver& d) {
    daysSeen = d.SelectedRows(kDayList);
    d.Click(1);
  });
  OnDialog("TituloImpresion", [](DialogDriver& d) { d.Click(2); });
  OnDialog("DatosImprePartes", [&](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(kDayList), daysSeen) << "the same days after a cancelled title";
    d.Click(2);
  });
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerOk});
  pages_ = Print(kTeacherSheets);
  EXPECT_TRUE(pages_.empty());
  EXPECT_EQ(Boxes(), std::vector<std::string>{"La fuente elegida es demasiado grande"});
  EXPECT_EQ(daysSeen, (std::vector<int>{0, 2})) << "the options came back after the font";
}

// "Imprimir en un solo horario": one sheet a day for the chosen subjects,
// headed by every subject's name one below the other.
TEST_F(AttendanceSheetsTest, OneSheetForEverySubjectNamesThemAllInItsHead) {
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s_.room, s_.mat, s_.ana, {s_.groupA}}}),
                      UnitSpec(model::MakePlacement(0, 1), {{s_.room, s_.len, s_.lui, {s_.groupB}}})});
  const auto texts = PrintSheets(kSubjectSheets, {0, 1}, [](DialogDriver& d) {
    TypeSheetWidths(d, {5, 5, 5, 5, 20, 0, 0, 0, 0, 0});
    KeepDays(d, {0});
    if (!d.Checked(kOneTimetableBox)) d.Click(kOneTimetableBox);
  });
  ASSERT_EQ(pages_.size(), 1u) << "one sheet for both subjects";
  const auto at = [&](const std::string& text) { return std::find(texts.begin(), texts.end(), text) - texts.begin(); };
  ASSERT_LT(at(platform::Utf8From1252("Matemáticas")), static_cast<std::ptrdiff_t>(texts.size()));
  EXPECT_LT(at(platform::Utf8From1252("Matemáticas")), at("Lengua castellana"));
  EXPECT_LT(at("Lengua castellana"), at("Día: Lunes")) << "both names head the sheet, before the day";
}

// The sample school through the main menu: one teacher's Monday as HTML
// is one page; printed, the chosen teachers with classes on Monday get a
// page each.
TEST_F(AttendanceSheetsTest, TheSampleSchoolsTeachersThroughTheMainMenu) {
  ASSERT_EQ(files::OpenTimetableFile(test_paths::SampleSchool(), main_), 1);
  services::SetCentreName("Colegio de prueba");
  const auto monday = [](DialogDriver& d) {
    TypeSheetWidths(d, {5, 5, 5, 0, 20, 0, 0, 0, 0, 0});
    KeepDays(d, {0});
  };
  printtest::ChooseElementRows({1});
  OnDialog("DatosImprePartes", [&](DialogDriver& d) {
    monday(d);
    d.Click(kHtmlButton);
  });
  OnDialog("TituloHtml", [](DialogDriver& d) { d.Click(1); });
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(path_)});
  EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, kTeacherSheets));
  platform::DispatchPending();
  std::ifstream in(path_, std::ios::binary);
  const std::string page{std::istreambuf_iterator<char>(in), {}};
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(page.find("<hr align="), std::string::npos) << "one page";

  // The teachers of the first rows that teach on Monday, from the placed
  // timetable.
  const std::vector<int> rows = {1, 2, 3, 4};
  ASSERT_EQ(model::BuildPlacementTables(2, 0), 0);
  int withClasses = 0;
  for (int row : rows) {
    const std::int16_t* cells = model::GetElementTimetableRow(model::kTeachers, model::ElementAtOrderPosition(model::kTeachers, row));
    withClasses += std::any_of(cells, cells + model::PeriodsPerDay(), [](std::int16_t c) { return c > 0; }) ? 1 : 0;
  }
  model::FreePlacementTables();
  PrintSheets(kTeacherSheets, rows, monday);
  EXPECT_EQ(static_cast<int>(pages_.size()), withClasses);
  EXPECT_GE(withClasses, 1);
}

}  // namespace sheetstest
