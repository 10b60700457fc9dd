// The timetables written as an HTML page from "Salida HTML" of the option
// sheet: the whole document against its golden file, the head's colours,
// the cell colours, notes, escaping, a failed write and the sample school.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "files/files.h"
#include "files/print_settings.h"
#include "model/model.h"
#include "platform/testing/file_faults.h"
#include "platform/text1252.h"
#include "print/html_output.h"
#include "html_fixture.h"
#include "services/byte_fields.h"
#include "tests/fixtures/test_paths.h"

namespace htmltimetablestest {

using htmltest::CountOf;
using htmltest::DialogDriver;
using htmltest::OnDialog;

// Run picks these two numbers from the main menu. The kSheet numbers further down belong to
// controls inside the option sheet, so the two sets are not interchangeable.
constexpr int kPrintGroupTimetables = 1042;
constexpr int kPrintTeacherTimetables = 1044;
// The width fields have consecutive numbers from here, so item i of a widths list goes to 2000 +
// i: item 4 is the cell width in field 2004, and item 7 is the length of the explained subjects in
// field 2007.
constexpr int kSheetFirstWidth = 2000;
constexpr int kSheetNotes = 711;
constexpr int kSheetCombined = 708;  // "Totales asignaturas" on teacher pages
constexpr int kSheetHtml = 996;
constexpr int kSheetPreferences = 703;
constexpr int kSheetCellTimes = 710;

// The sheet with the widths of the texts and the cell, closed with "Salida HTML".
void SheetToHtml(std::vector<int> widths, std::vector<int> boxes = {}) {
  // The script runs only later, when Run opens the sheet and this function has long returned. The
  // lists are therefore captured by value; references would dangle.
  OnDialog("DatosImpreHor", [widths, boxes](DialogDriver& d) {
    // Fields past the end of the list keep what the sheet shows, so a short list such as {5, 5, 5,
    // 5, 12} leaves 2005 and up untouched.
    for (std::size_t i = 0; i < widths.size(); ++i) d.SetText(kSheetFirstWidth + static_cast<int>(i), std::to_string(widths[i]));
    // A click toggles, so a listed box ends ticked only if it starts clear. NewHtmlSchool zeroes
    // the print option records for that.
    for (int box : boxes) d.Click(box);
    EXPECT_TRUE(d.Enabled(kSheetHtml));
    d.Click(kSheetHtml);
  });
}

// Line n (from 1) of the page, without its CR LF.
std::string Line(const std::string& page, int n) {
  std::size_t from = 0;
  // Each step skips one CR LF, two characters, so n = 1 stays at offset 0. The page must have at
  // least n lines.
  for (int i = 1; i < n; ++i) from = page.find("\r\n", from) + 2;
  return page.substr(from, page.find("\r\n", from) - from);
}

// The background colour of the cell that holds the text.
std::string BackgroundOfCellWith(const std::string& page, const std::string& text) {
  // The search runs backwards from the first occurrence of the text to the nearest coloured cell
  // opening. The text must be on the page and its own cell must be coloured, or the colour of
  // another cell comes back.
  const std::size_t at = page.rfind("<td bgcolor=\"#", page.find(text));
  // The opening piece is 14 characters long, so the six hexadecimal digits start right after it.
  // An empty string means that no coloured cell was found.
  return at == std::string::npos ? std::string() : page.substr(at + 14, 6);
}

// Each test changes the small school or the colours, then queues the answers to the dialogs in the
// order the user meets them: ChooseRows, SheetToHtml, AcceptHtmlTitle. Only Run starts the
// command, and it returns the text of the file written, so everything must be scripted before it.
// The base tear-down fails a test that met a dialog without a script.
class HtmlTimetablesTest : public htmltest::HtmlOutputTest {
 protected:
  void SetUp() override {
    HtmlOutputTest::SetUp();
    // Besides the units this clears the print option records, so no test inherits widths, boxes or
    // backgrounds from an earlier one.
    s_ = htmltest::NewHtmlSchool();
  }
  // ChooseRows clicks rows of the selection list, which are display positions. Element numbers
  // have to be converted first.
  std::vector<int> Teachers() const {
    return {model::OrderPositionOf(model::kTeachers, s_.ana), model::OrderPositionOf(model::kTeachers, s_.lui),
            model::OrderPositionOf(model::kTeachers, s_.eva)};
  }
  // Entry n of colour table t of the working colour tables.
  static void SetTableColour(int table, int entry, platform::ColourRef colour) {
    auto& tables = services::ShellState().colourTables;
    for (int b = 0; b < 4; ++b) {
      // A table has 64 entries of four bytes, lowest colour byte first and the fourth always 0.
      // Entry 8 of table 0 fills bytes 32 to 35.
      tables[static_cast<std::size_t>((table * 64 + entry) * 4 + b)] = static_cast<std::uint8_t>(b < 3 ? colour >> (8 * b) : 0);
    }
  }
  htmltest::HtmlSchool s_;
};

TEST_F(HtmlTimetablesTest, TheTeachersTimetablesAreOnePagePerTeacher) {
  ChooseRows(Teachers());
  SheetToHtml({5, 5, 5, 5, 12, 0, 0, 20});  // subjects explained in 20 characters
  AcceptHtmlTitle("Horarios de profesores");
  const std::string page = Run(kPrintTeacherTimetables);
  // The rule stands between pages and not after the last one, so three teachers give two.
  EXPECT_EQ(CountOf(page, "<hr align=\"center\">"), 2) << "three pages";
  EXPECT_TRUE(Boxes().empty()) << (Boxes().empty() ? "" : Boxes()[0]);
  ExpectGolden(page, "profesores.htm");
}

// A chosen teacher without a class placed gets no page; once the file is
// written a notice names her.
TEST_F(HtmlTimetablesTest, AChosenTeacherLeftOutOfThePageIsNamed) {
  // EVA keeps a unit but it is not placed, which tells a teacher without placed classes from one
  // without any unit.
  fixtures::SetUnits({fixtures::UnitSpec(model::MakePlacement(0, 0), {{s_.roomA, s_.mat, s_.ana, {s_.groupA}}}),
                      fixtures::UnitSpec(model::MakePlacement(1, 1), {{s_.roomB, s_.len, s_.lui, {s_.groupB}}}),
                      fixtures::UnitSpec(model::kNotPlaced, {{s_.roomA, s_.len, s_.eva, {s_.groupB}}})});
  ChooseRows(Teachers());
  SheetToHtml({5, 5, 5, 5, 12});
  AcceptHtmlTitle("");
  const std::string page = Run(kPrintTeacherTimetables);
  EXPECT_EQ(CountOf(page, "<hr align=\"center\">"), 1) << "two pages";
  EXPECT_EQ(page.find("Eva Ruiz"), std::string::npos);
  // Comparing the whole list also proves that the notice comes once and that ANA and LUI are not
  // in it.
  EXPECT_EQ(Boxes(), (std::vector<std::string>{
                         "No se escribe el horario de estos elementos, que no tienen ninguna clase en los días y horas "
                         "elegidos (con \"Horas compatibles en blanco\" se escribe vacío):\nEva Ruiz"}));
}

// A file this program did not write keeps no print widths: "Salida HTML"
// writes the group's page with the view's widths.
TEST_F(HtmlTimetablesTest, WithoutPrintWidthsThePageIsWrittenWithTheViewsWidths) {
  ChooseRows({model::OrderPositionOf(model::kGroups, s_.groupA)});
  // No width is typed here, unlike in SheetToHtml, so the values that the sheet itself offers are
  // the ones tested.
  OnDialog("DatosImpreHor", [](DialogDriver& d) {
    EXPECT_NE(d.Text(kSheetFirstWidth + 4), "0") << "the cell width";
    d.Click(kSheetHtml);
  });
  AcceptHtmlTitle("");
  const std::string page = Run(kPrintGroupTimetables);
  EXPECT_TRUE(Boxes().empty()) << (Boxes().empty() ? "" : Boxes()[0]);
  // "Grupo 1A" has 8 characters and is followed by 27 spaces, which makes the 35 of the stored
  // name.
  EXPECT_NE(page.find("<td>Grupo 1A" + std::string(35 - 8, ' ') + "</td>"), std::string::npos) << "the name as stored";
  EXPECT_NE(page.find("Matem"), std::string::npos) << "the group's Monday classes";
  EXPECT_NE(page.find("Lengua castell"), std::string::npos) << "and Tuesday's";
}

TEST_F(HtmlTimetablesTest, TheBodyLineTakesThePageTextColourOfTheChosenTable) {
  // Radio 600 stands for table 0, so both colours go there. Slot 10 becomes the body text, ff8000,
  // and slot 6 the teacher's font, 00000a.
  htmltest::SetSettingsColour(0, 10, platform::Rgb(255, 128, 0));
  htmltest::SetSettingsColour(0, 6, platform::Rgb(0, 0, 10));  // teachers' texts
  struct Case {
    int radio;
    std::string bodyLine;
    std::string teacherFont;
  };
  const Case cases[] = {
      {600, "  <body bgcolor=\"#ffffff\" text=\"#ff8000\">", "<font color=\"#00000a\">"},
      {604, "  <body bgcolor=\"#ffffff\" text=\"#000000\">", "<font color=\"#000000\">"},
  };
  for (const Case& c : cases) {
    // Without this the second pass could read the page left by the first and pass on old output.
    std::filesystem::remove(page_);
    ChooseRows({model::OrderPositionOf(model::kGroups, s_.groupA)});
    SheetToHtml({5, 5, 5, 5, 12});
    AcceptHtmlTitle("", c.radio);
    const std::string page = Run(kPrintGroupTimetables);
    EXPECT_EQ(Line(page, 1), "<html>");
    EXPECT_EQ(Line(page, 8), c.bodyLine);
    EXPECT_NE(page.find(c.teacherFont + "ANA"), std::string::npos) << c.radio;
    if (c.radio == 604) {
      // Equal counts mean that every font tag is black, so with radio 604 no table colour slips in
      // anywhere.
      EXPECT_EQ(CountOf(page, "<font color=\""), CountOf(page, "<font color=\"#000000\">"));
    }
  }
}

TEST_F(HtmlTimetablesTest, CellsOfOneChainShareTheirColourAndEmptyCellsTakeSlotSix) {
  // Each entry carries its own number in the red byte, so a colour on the page tells its slot:
  // 080102 is slot 8.
  for (int entry = 0; entry < 64; ++entry) SetTableColour(0, entry, platform::Rgb(entry, 1, 2));
  files::SetHtmlBackground(model::kGroups, 0);
  ChooseRows({model::OrderPositionOf(model::kGroups, s_.groupA)});
  SheetToHtml({5, 5, 5, 5, 12});
  AcceptHtmlTitle("");
  const std::string page = Run(kPrintGroupTimetables);
  // This is the end of the row with Monday's first period. Cutting the page there makes the next
  // "ANA" the one of the second period and keeps the backward search from returning to the first
  // row.
  const std::size_t secondRow = page.find("</tr>", page.find("ANA"));
  const std::string monday = BackgroundOfCellWith(page, "ANA");
  const std::string second = BackgroundOfCellWith(page.substr(secondRow), "ANA");
  EXPECT_EQ(monday, second) << "Monday 1 and 2 hold one chain";
  EXPECT_EQ(monday, "080102") << "the first new colour of the page";
  // Tuesday's class belongs to another chain, so it takes the next slot, 9.
  EXPECT_EQ(BackgroundOfCellWith(page, "LUI"), "090102");
  EXPECT_NE(page.find("<td bgcolor=\"#060102\" valign=\"top\">&nbsp;</td>"), std::string::npos) << "an empty cell";
}

// The head names the code page the texts are written in: a subject named
// "Castellà" reads right when the page is decoded as it says, and its bytes
// are not those of another code.
TEST_F(HtmlTimetablesTest, ThePageNamesItsCodePageAndReadsRightInIt) {
  std::uint8_t* name = model::SubjectRecord(s_.len) + model::kNameOffset;
  // The name is blanked to its full length first. "Castellà" fills only 8 bytes, and the end of
  // "Lengua castellana" would otherwise remain behind it.
  std::fill(name, name + model::kNameLength, ' ');
  const std::string castella = "Castell\xE0";
  std::copy(castella.begin(), castella.end(), name);
  ChooseRows({model::OrderPositionOf(model::kGroups, s_.groupA)});
  SheetToHtml({14, 5, 5, 5, 14});
  AcceptHtmlTitle("");
  const std::string page = Run(kPrintGroupTimetables);
  const std::size_t meta = page.find(htmltest::kCharsetLine);
  ASSERT_NE(meta, std::string::npos);
  EXPECT_LT(meta, page.find("</head>"));
  // The literal in this source is UTF-8, so it matches only after the conversion. In the page
  // itself the letter must be the single byte E0.
  EXPECT_NE(platform::Utf8From1252(page).find("Castellà"), std::string::npos);
  EXPECT_EQ(page.find("Castellà"), std::string::npos) << "not UTF-8 bytes";
}

// Background bit 7: the cell's colour goes to its texts, the cell itself
// stays white.
TEST_F(HtmlTimetablesTest, TheCellColourCanColourTheTextsInstead) {
  for (int entry = 0; entry < 64; ++entry) SetTableColour(0, entry, platform::Rgb(entry, 1, 2));
  files::SetHtmlBackground(model::kGroups, 0x80);
  ChooseRows({model::OrderPositionOf(model::kGroups, s_.groupA)});
  SheetToHtml({5, 5, 5, 5, 12});
  AcceptHtmlTitle("");
  const std::string page = Run(kPrintGroupTimetables);
  EXPECT_EQ(page.find("<td bgcolor="), std::string::npos);
  // The text gets slot 8, the same colour that the cell would have had as its background.
  EXPECT_NE(page.find("<td valign=\"top\"><font color=\"#080102\">MAT"), std::string::npos);
  EXPECT_NE(page.find("<font color=\"#000000\">Asignatura</font>"), std::string::npos) << "the legend keeps the user's colours";
}

TEST_F(HtmlTimetablesTest, ColoursByTeacherPositionStayInsideTheTable) {
  // None, ANA, LUI and EVA take positions 0 to 3, so the 53 new teachers take 4 to 56. The last is
  // the first position whose colour has to wrap, because slots 8 to 63 hold only 56 colours.
  const int last = fixtures::AddNumbered(model::kTeachers, 53, "T", "Profesor");
  ASSERT_EQ(model::OrderPositionOf(model::kTeachers, last), 56);
  fixtures::SetUnits({fixtures::UnitSpec(model::MakePlacement(0, 0), {{s_.roomA, s_.mat, last, {s_.groupA}}})});
  for (int entry = 0; entry < 64; ++entry) SetTableColour(0, entry, platform::Rgb(entry, 1, 2));
  files::SetHtmlBackground(model::kGroups, 0x20);  // by the teacher's display position
  ChooseRows({model::OrderPositionOf(model::kGroups, s_.groupA)});
  SheetToHtml({5, 5, 5, 5, 12});
  AcceptHtmlTitle("");
  const std::string page = Run(kPrintGroupTimetables);
  EXPECT_EQ(BackgroundOfCellWith(page, "T52"), "080102") << "position 56: slot 8 + 56 mod 56, not slot 64";
}

TEST_F(HtmlTimetablesTest, ANoteIsMarkedInItsCellAndWrittenLineByLineAfterTheGrid) {
  const std::string text = "Traer libro\r\nY cuaderno";
  // The first byte is the record's size: 6 header bytes and 23 of text give 29. It is a single
  // byte, so the text can't exceed 249 characters. The zero added at the end is not counted in it.
  std::vector<std::uint8_t> note{static_cast<std::uint8_t>(6 + text.size()), model::kGroups,
                                 static_cast<std::uint8_t>(s_.groupA), 0, 0, 0};
  note.insert(note.end(), text.begin(), text.end());
  note.push_back(0);
  model::Model().registry.tables[model::kTimetableNoteTable] = note;
  ChooseRows({model::OrderPositionOf(model::kGroups, s_.groupA)});
  SheetToHtml({5, 5, 5, 5, 8}, {kSheetNotes});
  AcceptHtmlTitle("");
  const std::string page = Run(kPrintGroupTimetables);
  EXPECT_EQ(CountOf(page, "<br>\r\nN1</td>"), 1) << page;
  // Each line end of the note becomes a break plus CR LF, and an empty line closes the note.
  EXPECT_NE(page.find("Nota 1: Traer libro<br>\r\nY cuaderno<br>\r\n<br>\r\n"), std::string::npos);
}

// A cell's times end with a break, its mark with a break and a line end,
// before the classes; a cell without classes shows the period's times and
// a blank mark.
TEST_F(HtmlTimetablesTest, ACellsTimesAndMarkStandOnLinesOfTheirOwn) {
  // Times are kept as minutes from midnight: 540 for 9:00 and 595 for 9:55. The page pads the hour
  // to two places, hence the space before the 9 in the expected texts.
  model::SetParameterWord(model::kPeriodStartOffset, 9 * 60);
  model::SetParameterWord(model::kPeriodEndOffset, 9 * 60 + 55);
  for (int day = 0; day < 2; ++day) services::WriteU16(model::CellTableWord(day, 0, 1), 9 * 60 + 55);
  // With 0 Monday's cell has classes but a blank mark. Together with Tuesday's -1 both kinds of
  // cell are covered by one page.
  model::SetCellTableEntry(0, 0, 0);
  model::SetCellTableEntry(1, 0, -1);  // Tuesday's first period has no classes
  ChooseRows({model::OrderPositionOf(model::kGroups, s_.groupA)});
  SheetToHtml({5, 5, 5, 5, 12}, {kSheetPreferences, kSheetCellTimes});
  AcceptHtmlTitle("");
  const std::string page = Run(kPrintGroupTimetables);
  EXPECT_NE(page.find("\"> 9:00- 9:55<br> <br>\r\n<font"), std::string::npos) << page;
  EXPECT_NE(page.find("\"> 9:00- 9:55<br> <br>\r\n&nbsp;</td>"), std::string::npos) << "the cell without classes";
  EXPECT_NE(page.find("<b> 9:00<br> 9:55</b>"), std::string::npos) << "the row's label keeps the times' form";
}

// "Totales asignaturas": a row per subject with its classes, the sum of the
// group on its last row and the total.
TEST_F(HtmlTimetablesTest, ATeachersSubjectTotalsFollowTheGrid) {
  // EVA has LEN on Wednesday and MAT on Thursday, both with 1B. Each subject counts 1, and the
  // group's sum of 2 appears only on the LEN row, the last.
  ChooseRows({model::OrderPositionOf(model::kTeachers, s_.eva)});
  SheetToHtml({5, 5, 5, 5, 12, 0, 0, 20}, {kSheetCombined});
  AcceptHtmlTitle("");
  const std::string page = Run(kPrintTeacherTimetables);
  const std::size_t totals = page.find("Asignaturas: <br>\r\n<table border=0>");
  // The test has to stop here if the heading is missing, since substr would throw on that
  // position.
  ASSERT_NE(totals, std::string::npos);
  // Only the totals table is kept, so the same names in the grid or the legend can't satisfy the
  // checks. Its widths are characters times the 8 pixels set in the fixture: 20 give 160 and 5
  // give 40.
  const std::string table = page.substr(totals, page.find("</table>", totals) - totals);
  EXPECT_NE(table.find(">MAT</td><td width=160 align=\"left\">Matem\xE1ticas</td><td width=40 align=\"right\">1</td>"),
            std::string::npos) << table;
  EXPECT_NE(table.find(">LEN</td><td>Lengua castellana</td><td width=40 align=\"right\">1</td><td width=40 align=\"right\">2</td>"),
            std::string::npos) << table;
  EXPECT_NE(table.find("<td width=40 align=\"right\">T: 2</td>"), std::string::npos);
}

TEST_F(HtmlTimetablesTest, NamesAndTitlesFromTheSchoolAreEscaped) {
  const int named = fixtures::AddElement(model::kTeachers, "R&D", "R&D <1>");
  fixtures::SetUnits({fixtures::UnitSpec(model::MakePlacement(0, 0), {{s_.roomA, s_.mat, named, {s_.groupA}}})});
  ChooseRows({model::OrderPositionOf(model::kTeachers, named)});
  SheetToHtml({5, 5, 5, 20, 20});
  AcceptHtmlTitle("Horario <b>");
  const std::string page = Run(kPrintTeacherTimetables);
  EXPECT_NE(page.find("R&amp;D &lt;1&gt;"), std::string::npos);
  // The raw name must be absent everywhere, so one place that escapes it does not hide another
  // that does not.
  EXPECT_EQ(page.find("R&D <1>"), std::string::npos);
  EXPECT_NE(page.find("Horario &lt;b&gt;</h3>"), std::string::npos);
}

TEST_F(HtmlTimetablesTest, AFailedWriteLeavesTheOldFileAndShowsOneError) {
  ChooseRows(Teachers());
  SheetToHtml({5, 5, 5, 5, 12});
  AcceptHtmlTitle("");
  const std::string before = Run(kPrintTeacherTimetables);
  ASSERT_FALSE(before.empty());
  // A new title makes the second page differ from the first. With equal pages, an unchanged file
  // would not show that the old one survived.
  services::PrintEngine().title = "Otro título";
  platform::driver::ClearShownMessageBoxes();
  platform::driver::InjectFileFault(platform::driver::FileFault::Fail, 2);
  // The writer is called directly and works with the selection and options left by the run above,
  // so no dialog needs a script.
  EXPECT_EQ(print::WriteHtmlOutput(print::kHtmlTimetablesKind, page_.string()), -1);
  // The fault is lifted before the file is read back, so that it can't disturb the comparison or a
  // later test.
  platform::driver::ClearFileFault();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "Error al escribir en el archivo\n" + page_.string());
  EXPECT_EQ(htmltest::ReadFileText(page_), before);
}

// The sample school through the real dialogs: "Título html" with a title
// and colour table 2; every teacher gets a page.
TEST_F(HtmlTimetablesTest, TheSampleSchoolsTeachersThroughTheRealDialogs) {
  // Opening the file replaces the school built in SetUp, so s_ no longer describes the model and
  // the rows are taken from the element count.
  ASSERT_EQ(files::OpenTimetableFile(test_paths::SampleSchool(), main_), 1);
  services::SetCentreName("Colegio de prueba");
  std::vector<int> rows;
  // Position 0 is the entry that stands for no teacher, so the rows start at 1.
  for (int position = 1; position < model::ElementCountOfKind(model::kTeachers); ++position) rows.push_back(position);
  ChooseRows(rows);
  OnDialog("MensajeAvisosDatos", [](DialogDriver& d) { d.Click(1); });
  SheetToHtml({5, 5, 5, 5, 12});
  // AcceptHtmlTitle is not used because the caption is checked as well. The path for the file
  // chooser must then be scripted separately.
  OnDialog("TituloHtml", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Título html");
    d.SetText(101, "Horarios del profesorado");
    d.Click(601);
    d.Click(1);
  });
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(page_)});
  const std::string page = Run(kPrintTeacherTimetables);
  ASSERT_FALSE(page.empty()) << (Boxes().empty() ? "" : Boxes()[0]);
  EXPECT_EQ(Line(page, 1), "<html>");
  EXPECT_EQ(Line(page, 2), "  <head>");
  EXPECT_EQ(Line(page, 3), "    <meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">");
  EXPECT_EQ(Line(page, 4), "    <title>Horario Generado por VAKO</title>");
  EXPECT_EQ(Line(page, 7), "  </head>");
  // The radios count from 600, so 601 is stored as 1, the second table.
  EXPECT_EQ(print::HtmlOutput().fontColourChoice, 1);
  // Each page has one teacher label and the rules only separate pages, so there is one label more
  // than rules.
  EXPECT_EQ(CountOf(page, "<hr align=\"center\">") + 1, CountOf(page, "Profesor</font>: </td>"));
  EXPECT_GT(CountOf(page, "Profesor</font>: </td>"), 10);
  EXPECT_NE(page.find("Horarios del profesorado</h3>"), std::string::npos);
  // The two closing lines are 11 and 9 characters long with their CR LF. Comparing the last 20
  // proves that the page is complete and nothing follows it.
  EXPECT_EQ(page.substr(page.size() - 20), "  </body>\r\n</html>\r\n");
}

}  // namespace htmltimetablestest
