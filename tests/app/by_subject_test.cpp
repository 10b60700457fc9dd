// "Por asignaturas de": each element's classes grouped by subject, in the
// rows every output reads, on the test printer, as a dBASE table and as an
// HTML page, with "ListadoImpreHo1" answered as the user would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <array>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "files/files.h"
#include "files/print_settings.h"
#include "model/model.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/clock.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "print/by_subject/by_subject.h"
#include "print/html_output.h"
#include "print/output_texts.h"
#include "print/print.h"
#include "print/print_state.h"
#include "print/timetable_labels.h"
#include "golden_text.h"
#include "print_fixture.h"
#include "print_school.h"
#include "print/html/html_writer.h"
#include "services/print_fonts.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/test_paths.h"

namespace bysubjecttest {

using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// The three ids are one command number repeated at steps of 4096 for the kinds: 1082, 1082 + 4096
// = 5178 and 1082 + 8192 = 9274.
constexpr int kGroupsBySubject = 1082;
constexpr int kRoomsBySubject = 5178;
constexpr int kTeachersBySubject = 9274;
constexpr int kFirstWidth = 2000;  // subjects, groups, rooms, teachers, day, extras, hour
// This is kFirstWidth + 4, the fifth width edit. The hour's edit is kFirstWidth + 7, so 2005 and
// 2006 belong to the extras, which the tests leave alone.
constexpr int kDayWidth = 2004;
constexpr int kDayList = 200;
constexpr int kNotesBox = 728;
constexpr int kPreviousTeacherBox = 722;
// This is the id of a control on the sheet. print::kOrderByCell is a different constant, the bit
// stored in the options, so the qualifier matters wherever either is used.
constexpr int kOrderByCell = 802;
constexpr int kDbfButton = 995;
constexpr int kHtmlButton = 996;
constexpr int kDefaultsButton = 997;
// The repeat bits stand at the positions of the widths: 0x9F sets bits 0 to 4 and 7, which are
// subject, group, room, teacher, day and hour, and leaves out the two extras. The teacher's bit is
// 0x08, bit 3, as its edit is kFirstWidth + 3.
constexpr std::uint8_t kAllRepeatBits = 0x9F;
constexpr std::uint8_t kTeacherRepeatBit = 0x08;

// Five days of six periods: LEN before MAT in the subjects' order; 1A has
// MAT on Monday 1 and Thursday 3 and LEN on Tuesday 2, all with ANA; LUI
// teaches REL to 1B, 2A and 2B in one entry on Wednesday 4, and LEN in A1 on
// Friday 6 to 1B with a second entry for 2A without teacher or room. The
// room A3 has no classes.
struct School {
  // These are element numbers, as Rows and the model take them. RunCommand takes rows of the
  // selection list instead: there 1A is row 0, while ANA and A1 are row 1, because number 0 means
  // "none" for teachers and rooms.
  int len, mat, rel;
  int g1a, g1b, g2a, g2b;
  int a1, a2, a3;
  int ana, lui;
};

// The expected rows and the golden files depend on this week. The order in which the subjects are
// added is the order their blocks are listed in, so an element inserted or moved here changes
// results throughout the tests.
School NewSchool() {
  fixtures::NewSchool(5, 6, 7);
  School s{};
  s.len = fixtures::AddElement(model::kSubjects, "LEN", "Lengua castellana");
  s.mat = fixtures::AddElement(model::kSubjects, "MAT", "Matem\xE1ticas");
  s.rel = fixtures::AddElement(model::kSubjects, "REL", "Religi\xF3n");
  s.g1a = fixtures::AddGroup("1A");
  s.g1b = fixtures::AddGroup("1B");
  s.g2a = fixtures::AddGroup("2A");
  s.g2b = fixtures::AddGroup("2B");
  s.a1 = fixtures::AddElement(model::kRooms, "A1", "Aula uno");
  s.a2 = fixtures::AddElement(model::kRooms, "A2", "Aula dos");
  s.a3 = fixtures::AddElement(model::kRooms, "A3", "Aula tres");
  s.ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana P\xE9rez");
  s.lui = fixtures::AddElement(model::kTeachers, "LUI", "Luis G\xF3mez");
  // Placements are day and period counted from 0, so (3, 2) is Thursday 3. An entry is room,
  // subject, teacher and groups, with 0 for none. The last unit holds two entries, so the second
  // one has a previous entry whose teacher and room it can take.
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s.a1, s.mat, s.ana, {s.g1a}}}),
                      UnitSpec(model::MakePlacement(1, 1), {{s.a2, s.len, s.ana, {s.g1a}}}),
                      UnitSpec(model::MakePlacement(3, 2), {{s.a1, s.mat, s.ana, {s.g1a}}}),
                      UnitSpec(model::MakePlacement(2, 3), {{s.a2, s.rel, s.lui, {s.g1b, s.g2a, s.g2b}}}),
                      UnitSpec(model::MakePlacement(4, 5), {{s.a1, s.len, s.lui, {s.g1b}}, {0, s.len, 0, {s.g2a}}})});
  for (int p = 0; p < model::PeriodsPerDay(); ++p) {
    // One label byte per period, from '1' to '6': the entry in period index 5 is the one the hour
    // column is expected to show as "6". The end times are words, hence the 2 * p below.
    model::Parameters()[model::kPeriodLabelOffset + p] = static_cast<std::uint8_t>('1' + p);
    model::SetParameterWord(model::kPeriodEndOffset + 2 * p, 0);  // no times: the hour is the period's label
  }
  const char* days[] = {"Lunes", "Martes", "Mi\xE9rcoles", "Jueves", "Viernes"};
  for (int d = 0; d < 5; ++d) {
    // Labels are records of a fixed size. The fill with zeros comes first because the copy writes
    // neither a terminator nor the rest of the record, and a longer earlier name would leave its
    // tail behind.
    auto* label = files::PrintLabels().data() + (print::kLabelFirstDay + d) * files::kPrintLabelSize;
    std::fill(label, label + files::kPrintLabelSize, 0);
    std::copy(days[d], days[d] + std::strlen(days[d]), label);
  }
  // The sheet's stored options are cleared so that a test does not start from what another one
  // saved. A box clicked once in a script therefore ends up checked, and RunCommand has to type
  // the widths.
  for (int record = 0; record < files::kPrintOptionsRecordCount; ++record) {
    const auto bytes = files::PrintOptionsRecord(record);
    std::fill(bytes.begin(), bytes.end(), 0);
  }
  return s;
}

// The tests reach the report by two routes. Rows fills in the shared options and calls the row
// builder directly, while WriteDbf, WriteHtml and PrintTexts queue the answers to the questions
// they expect and then go through RunCommand, which drives the menu, the element selection and the
// sheet.
class BySubjectTest : public apptest::PrintedReportTest {
 protected:
  void SetUp() override {
    PrintedReportTest::SetUp();
    platform::driver::ClearShownChoosers();
    // The clock stands still so that a date in an output, such as the one a dBASE header has room
    // for, is the same on each run and can be compared with the golden files.
    platform::driver::SetFixedClock({2026, 12, 14, 1, 10, 0, 0, 0});
    services::ShellState().fonts.fixedCharWidth = 8;
    services::pref::SetByte(services::pref::kHeaderOptions, services::pref::kHeaderCentreName);
    services::pref::SetInt16(services::pref::kLogoHeight, 0);
    print::HtmlOutput().fontColourChoice = print::kFontColourNone;
    services::SetCentreName("Colegio de prueba");
    s_ = NewSchool();
    // Despite its name this is a folder, in which each output gets its own file name. The process
    // id keeps test processes running at the same time out of each other's files.
    file_ = std::filesystem::temp_directory_path() / ("vako_asignaturas_" + std::to_string(::getpid()));
    std::filesystem::create_directories(file_);
  }
  void TearDown() override {
    std::filesystem::remove_all(file_);
    platform::driver::ReleaseFixedClock();
    // The HTML settings are shared by the whole process, so they go back to their defaults here;
    // SetUp changed the font colour choice, and the tests may have changed more through the sheet.
    print::HtmlOutput() = print::HtmlOutputSettings();
    PrintedReportTest::TearDown();
  }

  // The rows of an element with the options given, all days and periods
  // chosen, as the outputs read them.
  std::vector<print::OutputRow> Rows(int kind, int element, std::uint8_t repeatOrder, std::uint8_t rowOptions = 0) {
    // The base tables are built before the clusters are numbered and the rows are made, and freed
    // once the rows have been collected in a vector of their own. It is an EXPECT because ASSERT
    // macros cannot be used in a function that returns a value.
    EXPECT_EQ(model::BuildBaseTables(true, 0), 0);
    print::BySubjectOptions& o = print::BySubject();
    // The options are one shared object, so they are emptied before being filled; otherwise the
    // settings of the previous call would show through in the next case of a table.
    o = {};
    o.kind = kind;
    // The same widths as RunCommand types. Twelve characters for the subject is why "Lengua
    // castellana" is expected as "Lengua caste"; nine for the day just hold "Miércoles".
    o.widths = {12, 5, 5, 5, 9, 0, 0, 5};
    // One byte carries both the repeat bits and the order, so a caller passes kAllRepeatBits or
    // print::kOrderByCell through the same argument.
    o.repeatOrder = repeatOrder;
    o.rows = rowOptions;
    print::PrintDayPeriodFlags& flags = print::PrintState().dayPeriods;
    flags = {};
    for (int d = 0; d < 5; ++d) flags.Day(d) = print::kSlotChosen;
    for (int p = 0; p < 6; ++p) flags.Period(p) = print::kSlotChosen;
    model::NumberUnitClusters();
    std::vector<print::OutputRow> rows = print::BySubjectRows(element);
    model::FreeBaseTables(true);
    return rows;
  }
  // A row as "MAT 0.1 1A A1 ANA", then "+" when it continues an entry and
  // "*" when it opens a block.
  std::string Describe(const print::OutputRow& r) const {
    const auto name = [](int kind, int element) {
      // A negative number means none for subjects and groups, whose number 0 can be a real
      // element. For rooms and teachers 0 means none as well, so an entry without a teacher gives
      // "-".
      if (element < 0 || (element == 0 && kind >= model::kRooms)) return std::string("-");
      return print::PrintedAbbreviation(kind, element);
    };
    // The day is left counted from 0 while the period is raised by one: Tuesday's second period,
    // placement (1, 1), reads "1.2".
    return name(model::kSubjects, r.subject) + " " + std::to_string(r.day) + "." + std::to_string(r.period + 1) + " " +
           name(model::kGroups, r.group) + " " + name(model::kRooms, r.room) + " " + name(model::kTeachers, r.teacher) +
           (r.continuation ? " +" : "") + (r.opensBlock ? " *" : "");
  }
  std::vector<std::string> Described(const std::vector<print::OutputRow>& rows) const {
    std::vector<std::string> texts;
    for (const auto& r : rows) texts.push_back(Describe(r));
    return texts;
  }

  // The command with the rows chosen and the sheet scripted, closed with the
  // button.
  void RunCommand(int command, std::vector<int> rows, const platform::driver::DialogScript& sheet, int button) {
    // The selection and the sheet are scripted before the command is chosen, because both are
    // answered while the menu choice and the pending messages are being handled. The script
    // captures the sheet and the button by copy, so it does not depend on how long the arguments
    // live.
    printtest::ChooseElementRows(std::move(rows));
    OnDialog("ListadoImpreHo1", [sheet, button](DialogDriver& d) {
      for (int i : {0, 1, 2, 3}) d.SetText(kFirstWidth + i, i == 0 ? "12" : "5");
      d.SetText(kDayWidth, "9");
      d.SetText(kFirstWidth + 7, "5");
      // The test's own steps run after the usual widths have been typed, so they can replace them,
      // and before the button closes the sheet.
      if (sheet) sheet(d);
      d.Click(button);
    });
    EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, command));
    platform::DispatchPending();
  }
  std::string WriteDbf(const std::string& name, int command, std::vector<int> rows, const platform::driver::DialogScript& sheet = {}) {
    // The dBASE button first asks whether to write OEM characters, answered No here, and then for
    // the file. Both answers have to be waiting before RunCommand, since the questions come up
    // inside it.
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(file_ / name)});
    RunCommand(command, std::move(rows), sheet, kDbfButton);
    return apptest::ReadFileText(file_ / name);
  }
  std::string WriteHtml(const std::string& name, int command, std::vector<int> rows, const platform::driver::DialogScript& sheet = {}) {
    // The HTML route asks for a page title instead of the OEM question, so no message box answer
    // is queued; one left over could be taken by a later question.
    OnDialog("TituloHtml", [](DialogDriver& d) {
      d.SetText(101, "Horarios por asignaturas");
      d.Click(604);
      d.Click(1);
    });
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(file_ / name)});
    RunCommand(command, std::move(rows), sheet, kHtmlButton);
    return apptest::ReadFileText(file_ / name);
  }
  std::vector<std::string> PrintTexts(int command, std::vector<int> rows, const platform::driver::DialogScript& sheet = {}) {
    // The title and printer answers are queued first, then the sheet is closed with button 1,
    // which prints. The recorded pages stay in pages_ for tests that need positions or page
    // counts, while the returned texts are enough for counting. Printed texts come back as UTF-8,
    // unlike the HTML page, which is compared in code page 1252.
    AcceptTitleAndPrinter(8);
    pages_ = PagesOf([&] { RunCommand(command, std::move(rows), sheet, 1); });
    std::vector<std::string> texts;
    for (const auto& t : AllTexts(pages_)) texts.push_back(t.text);
    return texts;
  }

  School s_{};
  std::filesystem::path file_;
  std::vector<platform::driver::DrawingRecord> pages_;
};

// Compares whole texts, so "Aula" does not count the heading "Aula: ". CountOf below looks for a
// piece inside one long text instead.
int Count(const std::vector<std::string>& texts, const std::string& text) {
  return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

// The names of a table's fields, from its header.
std::vector<std::string> FieldNames(const std::string& table) {
  std::vector<std::string> names;
  // A dBASE file starts with a 32-byte header followed by one 32-byte descriptor per field, closed
  // by a carriage return. The name fills the first 11 bytes, padded with zeros, and going through
  // c_str() cuts it at the first of them. The size check stops the walk in a table that ends
  // early.
  for (std::size_t at = 32; at + 32 <= table.size() && table[at] != '\r'; at += 32) names.push_back(table.substr(at, 11).c_str());
  return names;
}

int CountOf(const std::string& text, const std::string& piece) {
  int count = 0;
  // The search goes on after the whole piece found, so overlapping matches count once. The piece
  // must not be empty, or the position would not advance.
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++count;
  return count;
}

// ---- Rows.

TEST_F(BySubjectTest, TheRowsFollowTheOrderOfSubjectsOrOfTheWeek) {
  struct Case {
    const char* what;
    int kind;
    int element;
    std::uint8_t order;
    std::uint8_t options;
    std::vector<std::string> rows;
  };
  // In the first order a subject's rows stay together, which puts LUI's Friday LEN before his
  // Wednesday REL. A "+" marks a further group of the same entry, whereas 2A in the
  // previous-teacher case has no mark: it is a new entry, but it falls in the block that 1B
  // opened.
  const std::vector<Case> cases = {
      {"Datos: LEN's block, then MAT's two", model::kGroups, s_.g1a, 0, 0,
       {"LEN 1.2 1A A2 ANA *", "MAT 0.1 1A A1 ANA *", "MAT 3.3 1A A1 ANA *"}},
      {"Día-hora: MAT first met on Monday, listed in that cluster only", model::kGroups, s_.g1a, print::kOrderByCell, 0,
       {"MAT 0.1 1A A1 ANA *", "LEN 1.2 1A A2 ANA *"}},
      {"a three-group entry gives three rows", model::kTeachers, s_.lui, 0, 0,
       {"LEN 4.6 1B A1 LUI *", "REL 2.4 1B A2 LUI *", "REL 2.4 2A A2 LUI +", "REL 2.4 2B A2 LUI +"}},
      {"an entry without teacher or room takes the previous ones", model::kRooms, s_.a1, 0, print::kRowsPreviousTeacher,
       {"LEN 4.6 1B A1 LUI *", "LEN 4.6 2A A1 LUI", "MAT 0.1 1A A1 ANA *", "MAT 3.3 1A A1 ANA *"}},
      {"without the option it is not the room's", model::kRooms, s_.a1, 0, 0,
       {"LEN 4.6 1B A1 LUI *", "MAT 0.1 1A A1 ANA *", "MAT 3.3 1A A1 ANA *"}},
      {"a room without classes has no rows", model::kRooms, s_.a3, 0, 0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Described(Rows(c.kind, c.element, c.order, c.options)), c.rows) << c.what;
}

// Continuation rows show only the group even with every repeat bit; two
// rows of one teacher in a block leave the teacher out of the second unless
// its repeat bit is set.
TEST_F(BySubjectTest, RepeatedValuesAreLeftOut) {
  const auto texts = [](const std::vector<print::OutputRow>& rows, int column) {
    // The object remembers what was shown last, so a fresh one is used for each column examined,
    // and it is reset where a block opens, as the outputs do not carry a value over from one block
    // to the next.
    print::RepeatedValues values;
    std::vector<std::string> shown;
    for (const auto& row : rows) {
      if (row.opensBlock) values.Reset();
      std::string text = values.Take(row, column);
      // Take pads the value to the width of the column. For a text of blanks find_last_not_of
      // gives npos, and npos + 1 is 0, so the whole text is erased and compares equal to "".
      text.erase(text.find_last_not_of(' ') + 1);
      shown.push_back(platform::Utf8From1252(text));
    }
    return shown;
  };
  const auto lui = Rows(model::kTeachers, s_.lui, kAllRepeatBits);
  EXPECT_EQ(texts(lui, print::kColSubject), (std::vector<std::string>{"Lengua caste", "Religión", "", ""}));
  EXPECT_EQ(texts(lui, print::kColDay), (std::vector<std::string>{"Viernes", "Miércoles", "", ""}));
  EXPECT_EQ(texts(lui, print::kColHour), (std::vector<std::string>{"6", "4", "", ""}));
  EXPECT_EQ(texts(lui, print::kColGroup), (std::vector<std::string>{"1B", "1B", "2A", "2B"}));

  // The second row belongs to LUI's block, so his name is left out. Both ANA rows open blocks of
  // their own, which resets the remembered values, and so the name shows twice even without the
  // bit.
  EXPECT_EQ(texts(Rows(model::kRooms, s_.a1, 0, print::kRowsPreviousTeacher), print::kColTeacher),
            (std::vector<std::string>{"LUI", "", "ANA", "ANA"}));
  EXPECT_EQ(texts(Rows(model::kRooms, s_.a1, kTeacherRepeatBit, print::kRowsPreviousTeacher), print::kColTeacher),
            (std::vector<std::string>{"LUI", "LUI", "ANA", "ANA"}));
}

// ---- The sheet.

TEST_F(BySubjectTest, TheDayWidthIsRaisedToThreeAndTheButtonsFollowTheChoice) {
  printtest::ChooseElementRows({1});
  OnDialog("ListadoImpreHo1", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Impresión de horarios de Profesores por asignaturas");
    // The lower limit waits for the focus to leave, since a user typing 12 passes through 1 on the
    // way; the upper limit of 99 is applied at once, as the 150 below shows.
    d.SetText(kDayWidth, "1");
    EXPECT_EQ(d.Text(kDayWidth), "1") << "left while typing";
    // Leaving the edit: its kill-focus notification, as the window system sends it.
    platform::SendMsg(d.Handle(), platform::CommandMessage(kDayWidth, platform::notify::kEditKillFocus, platform::DialogItem(d.Handle(), kDayWidth)));
    EXPECT_EQ(d.Text(kDayWidth), "3") << "raised when the edit loses the focus";
    d.SetText(kFirstWidth, "150");
    EXPECT_EQ(d.Text(kFirstWidth), "99") << "lowered while typing";
    for (int button : {1, kDbfButton, kHtmlButton, kDefaultsButton}) EXPECT_TRUE(d.Enabled(button));
    // The days start out selected, so a click on each selected row clears it. With none left there
    // is nothing to list, and the four output buttons go grey.
    for (int row : d.SelectedRows(kDayList)) d.ClickRow(kDayList, row);
    for (int button : {1, kDbfButton, kHtmlButton, kDefaultsButton}) EXPECT_FALSE(d.Enabled(button)) << "no day chosen";
    d.Click(2);
  });
  EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, kTeachersBySubject));
  platform::DispatchPending();

  // RunCommand types 9 and the script then types 1 without leaving the edit, so no kill-focus
  // notification corrects it. The button itself has to apply the minimum, and the options are
  // stored even though the question is cancelled. The record was zeroed in NewSchool, so the 3 can
  // come from nowhere else.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerCancel});
  RunCommand(kTeachersBySubject, {1}, [](DialogDriver& d) { d.SetText(kDayWidth, "1"); }, kDbfButton);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"¿Escribir caracteres OEM?"});
  EXPECT_TRUE(platform::driver::ShownChoosers().empty()) << "Cancel at the question writes nothing";
  EXPECT_EQ(files::PrintOptionsRecord(11)[print::kBySubjectDayWidth], 3) << "clamped on the button though the focus stayed";
}

// ---- dBASE.

TEST_F(BySubjectTest, TheTeachersTableHasFiveFieldsAndARecordPerRow) {
  const std::string table = WriteDbf("profesores.dbf", kTeachersBySubject, {1, 2});
  ASSERT_GT(table.size(), 32u);
  EXPECT_EQ(FieldNames(table), (std::vector<std::string>{"ASIGNATURA", "DIA", "HORA", "GRUPO", "AULA"}));
  // Bytes 8 and 9 hold the header's length, low byte first: 32 for the header, 5 * 32 for the
  // fields and 1 for the closing byte make 193. The casts are needed because 193 does not fit a
  // signed char and would be widened as a negative number.
  EXPECT_EQ(static_cast<unsigned char>(table[8]) | static_cast<unsigned char>(table[9]) << 8, 193);
  apptest::ExpectGoldenText(table, test_paths::DbfGolden(), "profesores_por_asignaturas.dbf");

  // A wider room column changes neither the fields nor the header's length, as a descriptor takes
  // 32 bytes whatever width it describes. The chosen kind has no field of its own: rooms leave out
  // AULA as teachers leave out PROFESOR.
  const std::string rooms = WriteDbf("aulas.dbf", kRoomsBySubject, {1, 2, 3}, [](DialogDriver& d) { d.SetText(kFirstWidth + 2, "20"); });
  EXPECT_EQ(FieldNames(rooms), (std::vector<std::string>{"ASIGNATURA", "DIA", "HORA", "GRUPO", "PROFESOR"}));
  EXPECT_EQ(static_cast<unsigned char>(rooms[8]) | static_cast<unsigned char>(rooms[9]) << 8, 193) << "whatever the widths";
}

// ---- HTML.

// 1A's three blocks give three table rows after the titles; in LUI's block
// of REL for three groups each cell has three lines, the values not
// repeated left as empty lines.
TEST_F(BySubjectTest, TheHtmlPageHasATableRowPerBlock) {
  const std::string page = WriteHtml("grupos.htm", kGroupsBySubject, {0});
  // The blocks are LEN on Tuesday and MAT on Monday and on Thursday. The five cells of each are
  // the six columns less the group, which the page is about.
  EXPECT_EQ(CountOf(page, "<tr><td valign=\"top\">"), 3);
  EXPECT_EQ(CountOf(page, "<br>\r\n</td>"), 3 * 5) << "a line in each of the five cells of each block";
  apptest::ExpectGoldenText(page, test_paths::HtmlGolden(), "grupos_por_asignaturas.htm");

  const std::string lui = WriteHtml("luis.htm", kTeachersBySubject, {2});
  // Values are padded to their widths: "Religión" has 8 characters and 4 blanks follow to make 12,
  // and the groups are filled up to 5. The literals are in code page 1252, the bytes of the file.
  EXPECT_NE(lui.find(">Religi\xF3n    </font><br>\r\n<br>\r\n<br>\r\n</td>"), std::string::npos);
  EXPECT_NE(lui.find(">1B   </font><br>\r\n<font color=\"#000000\">2A   </font><br>\r\n<font color=\"#000000\">2B   </font><br>\r\n</td>"),
            std::string::npos);
}

// ---- Printed.

TEST_F(BySubjectTest, EveryElementStartsAPageAndRoomsHaveNoRoomColumn) {
  const auto texts = PrintTexts(kRoomsBySubject, {1, 2});
  ASSERT_EQ(pages_.size(), 2u) << "A1 and A2 on pages of their own";
  for (const char* title : {"Asignatura", "Día", "Hora", "Grupo", "Profesor"}) EXPECT_EQ(Count(texts, title), 2) << title;
  EXPECT_EQ(Count(texts, "Aula"), 0);
  EXPECT_EQ(Count(texts, "Aula: "), 2) << "the headings name the rooms";

  // "Impr. defecto" asks only for the copies.
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrintFont(8)});
  OnDialog("PideNumCopias", [](DialogDriver& d) {
    d.SetText(31, "2");
    d.Click(1);
  });
  // Two rooms in two copies give four pages in the order A1, A2, A1, A2, so the third page has to
  // begin like the first.
  const auto twice = PagesOf([&] { RunCommand(kRoomsBySubject, {1, 2}, {}, kDefaultsButton); });
  ASSERT_EQ(twice.size(), 4u) << "the whole set twice";
  EXPECT_EQ(twice[0].texts.front().text, twice[2].texts.front().text);
  // The next print takes the copies of its own element selection again.
  PrintTexts(kRoomsBySubject, {1, 2});
  EXPECT_EQ(pages_.size(), 2u) << "one copy, not the two of the print before";
}

// Columns narrower than their titles or names in the font they print in
// still show them whole.
TEST_F(BySubjectTest, NarrowColumnsShowTitlesAndNamesWhole) {
  PrintTexts(kGroupsBySubject, {1}, [](DialogDriver& d) {
    d.SetText(kFirstWidth, "5");      // "Asignatura"
    d.SetText(kFirstWidth + 3, "5");  // "Profesor"
  });
  const auto drawn = AllTexts(pages_);
  for (const char* title : {"Asignatura", "Profesor"}) {
    // The titles have 10 and 8 characters against the 5 typed, so finding them as complete texts
    // shows that they were not cut; the loop below then checks that the drawn texts also fit their
    // rectangles.
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const auto& t) { return t.text == title; })) << title;
  }
  for (const auto& t : drawn) {
    if (t.text.ends_with(' ')) continue;  // a label such as "Grupo: ", its blank past its room
    EXPECT_LE(t.width, t.rect.Width()) << t.text;
  }
}

TEST_F(BySubjectTest, ACellWithTwoNotesShowsTheirNumbers) {
  std::vector<std::uint8_t> notes;
  for (int day : {9, 9, 0, 0}) {  // two general notes, then two on Monday 1
    // A note begins with its own length, 8 here: six bytes in front and the two letters of "no". A
    // zero byte after the last note closes the table. The fifth byte is the day, where 9 stands
    // for a general note.
    const std::vector<std::uint8_t> note{8, model::kGroups, static_cast<std::uint8_t>(s_.g1a), 0, static_cast<std::uint8_t>(day), 0, 'n', 'o'};
    notes.insert(notes.end(), note.begin(), note.end());
  }
  notes.push_back(0);
  model::Model().registry.tables[model::kTimetableNoteTable] = notes;
  const auto texts = PrintTexts(kGroupsBySubject, {0}, [](DialogDriver& d) {
    // "Matemáticas" takes 11 characters and "N3-4" four more, which the usual 12 could not hold.
    d.SetText(kFirstWidth, "16");  // room for the mark beside "Matemáticas"
    d.Click(kNotesBox);
  });
  // Notes are numbered in the order of the table, so the two general ones take 1 and 2, and those
  // of the cell are joined into the range 3-4.
  EXPECT_EQ(Count(texts, "N3-4"), 1) << "Monday 1 holds the third and fourth notes";
  EXPECT_EQ(Count(texts, "Nota 4: no"), 1);
}

// A teacher's heading: the abbreviation's 5-character field and " - " before
// the name; "Cargo: " once, the second post on the next line under the first.
TEST_F(BySubjectTest, ATeachersHeadingShowsItsPostsUnderOneLabel) {
  int flag = 0;
  const int posts = 4 * model::kLabelsPerKind + model::kPostLabelSlot;
  // A post label starts with a five-character abbreviation field, "DIR" and two blanks, and the
  // name follows. The heading draws the name alone, which is what the search below looks for.
  model::SetLabel(posts + 1, "DIR  Directora", &flag);
  model::SetLabel(posts + 2, "JE   Jefa de estudios", &flag);
  model::Record ana = model::ElementRecordAt(model::kTeachers, s_.ana);
  ana[216] = 1;  // first post: label 21
  ana[217] = 3;  // second post: label 22
  const auto texts = PrintTexts(kTeachersBySubject, {1}, [](DialogDriver& d) {
    d.Click(729);  // "Imprimir cargos"
    d.Click(732);  // "Imprimir abreviatura junto al nombre"
  });
  // "ANA" filled to five characters and then " - " put three blanks before the dash.
  EXPECT_EQ(Count(texts, "ANA   - Ana P\xC3\xA9rez"), 1);
  EXPECT_EQ(Count(texts, "Cargo: "), 1);
  const auto drawn = AllTexts(pages_);
  const auto at = [&](const std::string& text) {
    const auto found = std::find_if(drawn.begin(), drawn.end(), [&](const auto& t) { return t.text == text; });
    EXPECT_NE(found, drawn.end()) << text;
    // A missing text has already been reported by the EXPECT; the empty rectangle keeps the end
    // iterator from being dereferenced and lets the remaining checks run.
    return found == drawn.end() ? platform::Rect{} : found->rect;
  };
  const platform::Rect first = at("Directora");
  const platform::Rect second = at("Jefa de estudios");
  EXPECT_EQ(first.left, second.left);
  EXPECT_EQ(second.top - first.top, services::PrintEngine().lineHeight) << "the next line";
  EXPECT_EQ(first.top, at("Cargo: ").top);
}

// With several fonts the notes go down by the lines of the notes font.
TEST_F(BySubjectTest, NotesTakeTheLinesOfTheNotesFont) {
  std::vector<std::uint8_t> notes;
  for (int n = 0; n < 2; ++n) {
    const std::vector<std::uint8_t> note{8, model::kGroups, static_cast<std::uint8_t>(s_.g1a), 0, 9, 0, 'n', 'o'};
    notes.insert(notes.end(), note.begin(), note.end());
  }
  notes.push_back(0);
  model::Model().registry.tables[model::kTimetableNoteTable] = notes;
  // The font block is shared, so a copy is kept and put back straight after the print, ahead of
  // the ASSERT lines, which leave the test when they fail.
  const services::PrintFontBlockBytes kept = services::PrintFontBlock();
  platform::FontRecord large{};
  platform::SetFontFaceName(large, "Courier New");
  std::copy(large.begin(), large.end(), services::CategoryFontRecord(services::kCategoryFootnotes).begin());
  // Sizes take two bytes per category, hence the factor 2. The large size is what makes a line of
  // notes differ from an ordinary one.
  services::PrintFontBlock()[services::kCategorySizesOffset + 2 * services::kCategoryFootnotes] = 20;
  // The steps of PrintTexts are written out here because its title dialog is accepted as it
  // stands, and this test has to choose several fonts in it.
  OnDialog("TituloImpresion", [](DialogDriver& d) {
    d.Click(114);  // several fonts
    d.Click(1);
  });
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                          platform::driver::AnswerPrintFont(8)});
  pages_ = PagesOf([&] { RunCommand(kGroupsBySubject, {0}, [](DialogDriver& d) { d.Click(kNotesBox); }, 1); });
  services::PrintFontBlock() = kept;
  const services::PrintJob& job = services::PrintEngine();
  // If both heights were equal, the distance measured below could not tell which font's lines were
  // used.
  ASSERT_GT(job.footnoteLineHeight, job.lineHeight);
  int first = -1;
  int second = -1;
  for (const auto& t : AllTexts(pages_)) {
    if (t.text == "Nota 1: no") first = t.rect.top;
    if (t.text == "Nota 2: no") second = t.rect.top;
  }
  ASSERT_GE(first, 0);
  EXPECT_EQ(second - first, 2 * job.footnoteLineHeight) << "a blank line and the note's line";
}

// ---- Through the window, on the sample school: the data warning, the
// element selection and the sheet answered, one teacher written as HTML.

TEST_F(BySubjectTest, ATeachersPageIsWrittenFromTheMainMenu) {
  ASSERT_EQ(files::OpenTimetableFile(test_paths::SampleSchool(), main_), 1);
  services::SetCentreName("Colegio de prueba");
  int warnings = 0;
  OnDialog("MensajeAvisosDatos", [&warnings](DialogDriver& d) {  // the sample's groups with gaps: go on
    ++warnings;
    d.Click(1);
  });
  const std::string page = WriteHtml("muestra.htm", kTeachersBySubject, {2}, [](DialogDriver& d) { d.Click(kOrderByCell); });
  // When nothing was written, the message names the first dialog that had no script, the likeliest
  // place for the command to have stopped.
  ASSERT_FALSE(page.empty()) << (platform::driver::UnscriptedDialogs().empty() ? "" : platform::driver::UnscriptedDialogs().front());
  std::vector<std::string> named;
  for (int teacher = 1; teacher < model::ElementCountOfKind(model::kTeachers); ++teacher) {
    const std::string name = print::GetElementNameCut(model::kTeachers, teacher, 35);
    // The name is searched as a complete table cell, so a teacher whose name is part of another's
    // is not counted. The loop starts at 1 because 0 is not a teacher.
    if (page.find("<td>" + name + "</td>") != std::string::npos) named.push_back(name);
  }
  EXPECT_EQ(named.size(), 1u) << "the heading names the one teacher chosen";
  EXPECT_EQ(CountOf(page, "<hr"), 0) << "one teacher, one page";
  EXPECT_EQ(warnings, 1) << "the data warning comes before the element selection";
}

}  // namespace bysubjecttest
