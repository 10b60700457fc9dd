// The timetables and listings written as dBASE tables from "Salida DBF" of
// their option sheets: the OEM question, the file dialog, then the table
// read back through the program's own dBASE reader and compared with the
// tables kept beside the tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/controls.h"
#include "services/shell_state.h"
#include "files/dbase_table.h"
#include "files/files.h"
#include "files/print_settings.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/clock.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "print/output_texts.h"
#include "dbf_read_back.h"
#include "print_fixture.h"
#include "print_school.h"
#include "services/byte_fields.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/test_paths.h"

namespace dbftest {

using dbfreadback::ReadBack;
using dbfreadback::ReadTable;

using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kGroupTimetables = 1042;
constexpr int kTeacherTimetables = 1044;
constexpr int kFreeTeachers = 1052;
constexpr int kGroupsByPeriod = 1072;
constexpr int kGroupsByCell = 1073;
constexpr int kTeachersByDay = 1079;
constexpr int kSheetFirstWidth = 2000;
constexpr int kSheetPeriodsAcross = 707;
constexpr int kSheetRoomPerEntry = 721;
constexpr int kSheetPreviousTeacher = 722;
constexpr int kSheetWholeLevels = 848;
constexpr int kListingSkipNoClass = 752;
constexpr int kDbfButton = 995;
constexpr const char* kOemQuestion = "¿Escribir caracteres OEM?";

// The table kept beside the tests; VAKO_WRITE_GOLDEN=1 writes it anew from
// the table just made (to be looked at before it is kept).
void ExpectGolden(const ReadTable& table, const std::string& name) {
  const std::filesystem::path path = std::filesystem::path(test_paths::DbfGolden()) / name;
  if (std::getenv("VAKO_WRITE_GOLDEN") != nullptr) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(table.bytes.data()),
                                                static_cast<std::streamsize>(table.bytes.size()));
  }
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> golden{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(table.bytes, golden) << name;
}

// The print labels of the days, whatever an earlier test left.
void SetDayLabels() {
  constexpr int kFirstDayLabel = 9;
  const char* days[] = {"Lunes", "Martes", "Mi\xE9rcoles", "Jueves", "Viernes"};
  for (int d = 0; d < 5; ++d) {
    auto* label = files::PrintLabels().data() + (kFirstDayLabel + d) * files::kPrintLabelSize;
    std::fill(label, label + files::kPrintLabelSize, 0);
    std::copy(days[d], days[d] + std::strlen(days[d]), label);
  }
}

class DbaseOutputTest : public apptest::PrintedReportTest {
 protected:
  void SetUp() override {
    PrintedReportTest::SetUp();
    platform::driver::ClearShownChoosers();
    platform::driver::SetFixedClock({2026, 12, 14, 1, 10, 0, 0, 0});
    services::SetCentreName("Colegio de prueba");
    SetDayLabels();
    path_ = std::filesystem::temp_directory_path() / ("vako_tabla_" + std::to_string(::getpid()) + ".dbf");
    std::filesystem::remove(path_);
    s_ = printtest::NewPrintSchool();
    for (int p = 0; p < model::PeriodsPerDay(); ++p) model::Parameters()[model::kPeriodLabelOffset + p] = static_cast<std::uint8_t>('1' + p);
    for (int record = 0; record < files::kPrintOptionsRecordCount; ++record) {
      const auto bytes = files::PrintOptionsRecord(record);
      std::fill(bytes.begin(), bytes.end(), 0);  // the choices of earlier tests do not stay
    }
  }
  void TearDown() override {
    std::filesystem::remove(path_);
    platform::driver::ReleaseFixedClock();
    PrintedReportTest::TearDown();
  }

  // The command with the element rows chosen, the sheet scripted and its
  // "Salida DBF" pressed, the OEM question answered and the file named.
  void WriteTable(int command, std::vector<int> rows, const char* sheet, const platform::driver::DialogScript& script,
                  int oemAnswer = platform::kAnswerNo) {
    printtest::ChooseElementRows(std::move(rows));
    OnDialog(sheet, [script](DialogDriver& d) {
      script(d);
      EXPECT_TRUE(d.Enabled(kDbfButton));
      d.Click(kDbfButton);
    });
    platform::driver::ScriptMessageBoxAnswers({oemAnswer});
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(path_)});
    EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, command));
    platform::DispatchPending();
  }
  ReadTable WriteTimetables(int command, std::vector<int> rows, const platform::driver::DialogScript& script,
                            int oemAnswer = platform::kAnswerNo) {
    WriteTable(command, std::move(rows), "DatosImpreHor", script, oemAnswer);
    return ReadBack(path_);
  }

  std::filesystem::path path_;
  printtest::PrintSchool s_{};
};

void TypeWidths(DialogDriver& d, std::vector<int> widths) {
  for (std::size_t i = 0; i < widths.size(); ++i) d.SetText(kSheetFirstWidth + static_cast<int>(i), std::to_string(widths[i]));
}

std::vector<std::string> Column(const ReadTable& table, std::size_t field) {
  std::vector<std::string> texts;
  for (std::size_t r = 0; r < table.records.size(); ++r) texts.push_back(table.Text(r, field));
  return texts;
}

// A group's timetable over five days with cells of 20: the label field and a
// field per day, every field 20 wide; a heading record with the group's name
// and the days, then a record per line of each period row.
TEST_F(DbaseOutputTest, AGroupTimetableHasAFieldPerDayAndARecordPerLine) {
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s_.room, s_.mat, s_.ana, {s_.groupA}}}),
                      UnitSpec(model::MakePlacement(1, 1), {{0, s_.len, s_.lui, {s_.groupA, s_.groupB}}}),
                      UnitSpec(model::MakePlacement(2, 2), {{0, s_.rel, s_.ana, {s_.groupA}}, {0, s_.val, s_.lui, {s_.groupA}}})});
  const ReadTable table = WriteTimetables(kGroupTimetables, {s_.groupA}, [](DialogDriver& d) { TypeWidths(d, {5, 5, 5, 5, 20}); });
  EXPECT_EQ(platform::driver::ShownMessageBoxes().at(0).text, kOemQuestion);
  EXPECT_EQ(platform::StatusText(services::ShellState().mainStatusBar, 0), "Archivo escrito: " + path_.string())
      << "the status line names the file written";
  ASSERT_FALSE(table.records.empty());
  EXPECT_EQ(table.layout.headerLength, 225u);
  EXPECT_EQ(table.layout.recordLength, 121u);
  EXPECT_EQ(table.Names(), (std::vector<std::string>{"HORA", "DIA1", "DIA2", "DIA3", "DIA4", "DIA5"}));
  for (std::size_t f = 0; f < 6; ++f) {
    const std::uint8_t* descriptor = table.bytes.data() + 32 + 32 * f;
    const std::string name = table.Names()[f];
    EXPECT_TRUE(std::all_of(descriptor + name.size(), descriptor + 11, [](std::uint8_t b) { return b == 0; })) << name;
    EXPECT_EQ(descriptor[11], 'C');
    EXPECT_EQ(descriptor[16], 20);
  }
  EXPECT_EQ(table.records[0], (std::vector<std::string>{"1A                  ", "Lunes               ", "Martes              ",
                                                        "Mi\xE9rcoles           ", "Jueves              ", "Viernes             "}));
  // Period 1: MAT, ANA, A1 on Monday; period 2: LEN, LUI on Tuesday;
  // period 3: REL, ANA, VAL, LUI on Wednesday.
  EXPECT_EQ(Column(table, 1), (std::vector<std::string>{"Lunes", "MAT", "ANA", "A1", "", "", "", "", "", ""}));
  EXPECT_EQ(Column(table, 3), (std::vector<std::string>{"Mi\xE9rcoles", "", "", "", "", "", "REL", "ANA", "VAL", "LUI"}));
  EXPECT_EQ(Column(table, 0), (std::vector<std::string>{"1A", "1", "", "", "2", "", "3", "", "", ""}));
  ExpectGolden(table, "group_timetable.dbf");
}

// A cell of five lines beside one of two: five records, the short column
// blank in the last three; two teachers' timetables are parted by one blank
// record; the count at offset 4 counts them all.
TEST_F(DbaseOutputTest, TheFullestCellSetsTheRecordsOfItsRow) {
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s_.room, s_.mat, s_.ana, {s_.groupA, s_.groupB, s_.groupC}}}),
                      UnitSpec(model::MakePlacement(1, 0), {{0, s_.rel, s_.ana, {s_.groupA}}}),
                      UnitSpec(model::MakePlacement(1, 1), {{0, s_.len, s_.lui, {s_.groupA, s_.groupB}}})});
  const ReadTable table = WriteTimetables(kTeacherTimetables, {s_.ana, s_.lui}, [](DialogDriver& d) { TypeWidths(d, {5, 5, 5, 5, 20}); });
  ASSERT_EQ(table.records.size(), 1u + 5u + 1u + 1u + 3u);
  EXPECT_EQ(Column(table, 1).at(5), "2A");
  EXPECT_EQ(Column(table, 2), (std::vector<std::string>{"Martes", "REL", "1A", "", "", "", "", "Martes", "LEN", "1A", "1B"}));
  for (std::size_t r = 3; r <= 5; ++r) EXPECT_EQ(table.Field(r, 2), std::string(20, ' ')) << r;
  EXPECT_EQ(table.records[6], std::vector<std::string>(6, std::string(20, ' '))) << "the separator record";
  EXPECT_EQ(Column(table, 0), (std::vector<std::string>{"ANA", "1", "", "", "", "", "", "LUI", "2", "", ""}));
  EXPECT_EQ(services::ReadU32(table.bytes.data() + 4), 11u);
  ExpectGolden(table, "teacher_timetables.dbf");
}

// With "Horas en columna" the header fixes the chosen periods for every
// timetable: a teacher with classes in fewer periods keeps each class in
// its period's field, and a day without classes is one record with its name.
TEST_F(DbaseOutputTest, PeriodsAcrossKeepTheHeadersColumnsForEveryTimetable) {
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s_.room, s_.mat, s_.ana, {s_.groupA}}}),
                      UnitSpec(model::MakePlacement(1, 4), {{0, s_.len, s_.lui, {s_.groupB}}})});
  const ReadTable table = WriteTimetables(kTeacherTimetables, {s_.ana, s_.lui}, [](DialogDriver& d) {
    TypeWidths(d, {5, 5, 5, 5, 12});
    d.Click(kSheetPeriodsAcross);
  });
  EXPECT_EQ(table.Names(), (std::vector<std::string>{"DIA", "HORA1", "HORA2", "HORA3", "HORA4", "HORA5", "HORA6"}));
  // ANA: heading, Monday (MAT, A1, 1A), Tuesday to Friday one record each.
  EXPECT_EQ(Column(table, 0).at(7), "Viernes");
  EXPECT_EQ(table.records.at(7), (std::vector<std::string>{"Viernes     ", std::string(12, ' '), std::string(12, ' '),
                                                           std::string(12, ' '), std::string(12, ' '), std::string(12, ' '),
                                                           std::string(12, ' ')}));
  // LUI after the separator: LEN in period 5 on Tuesday.
  const std::size_t lui = 1 + 3 + 4 + 1;
  EXPECT_EQ(table.Text(lui, 0), "LUI");
  EXPECT_EQ(table.Text(lui + 2, 0), "Martes");
  EXPECT_EQ(table.Text(lui + 2, 5), "LEN");
  EXPECT_EQ(table.Text(lui + 3, 5), "1B");
  EXPECT_EQ(table.Text(lui + 2, 1), "");
  ExpectGolden(table, "periods_across.dbf");
}

// The free teachers are one table however many are chosen: each cell lists
// the teachers free in it, and a cell without class stays empty.
TEST_F(DbaseOutputTest, FreeTeachersAreOneTable) {
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s_.room, s_.mat, s_.ana, {s_.groupA}}}),
                      UnitSpec(model::MakePlacement(1, 1), {{0, s_.len, s_.lui, {s_.groupA}}})});
  model::SetCellTableEntry(4, 5, -1);  // Friday 6 has no classes
  const ReadTable table = WriteTimetables(kFreeTeachers, {0, 1, 2}, [](DialogDriver& d) { TypeWidths(d, {5, 5, 5, 5, 12}); });
  ASSERT_EQ(table.records.size(), 1u + 6u * 2u) << "a heading, then two lines in every period row";
  EXPECT_EQ(table.Text(0, 0), "Profesores l") << "cut at the field width";
  EXPECT_EQ(Column(table, 1).at(1), "LUI") << "ANA teaches on Monday 1";
  EXPECT_EQ(Column(table, 1).at(2), "");
  EXPECT_EQ(Column(table, 2).at(3), "ANA");
  EXPECT_EQ(Column(table, 2).at(4), "");
  EXPECT_EQ(Column(table, 5).at(11), "") << "Friday 6 has no classes";
  EXPECT_EQ(Column(table, 4).at(11), "ANA");
}

// A period row is labelled by its start time however narrow the cells (cut
// at the field's width; the end time joins it beyond 10 characters); a
// period without a start time by its label character.
TEST_F(DbaseOutputTest, PeriodRowsAreLabelledByTheirTimesAtAnyWidth) {
  model::SetParameterWord(model::kPeriodStartOffset, 540);
  model::SetParameterWord(model::kPeriodEndOffset, 585);
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s_.room, s_.mat, s_.ana, {s_.groupA}}}),
                      UnitSpec(model::MakePlacement(1, 1), {{0, s_.len, s_.lui, {s_.groupA}}})});
  struct Case {
    std::vector<int> widths;
    std::string first;
  };
  for (const Case& c : {Case{{3, 3, 3, 3, 4}, " 9:0"}, Case{{5, 5, 5, 5, 12}, " 9:00- 9:45"}}) {
    SCOPED_TRACE(c.first);
    const std::vector<int> widths = c.widths;
    const ReadTable table = WriteTimetables(kGroupTimetables, {s_.groupA}, [widths](DialogDriver& d) { TypeWidths(d, widths); });
    ASSERT_GE(table.records.size(), 5u);
    std::string label = c.first;
    label.resize(static_cast<std::size_t>(widths[4]), ' ');
    EXPECT_EQ(table.Field(1, 0), label);
    EXPECT_EQ(table.Text(4, 0), "2") << "the second period has no start time";
    std::filesystem::remove(path_);
  }
}

// "Varios profesores aula", "Sin Profesor, tomar anterior" and "Imprimir
// nivel de grupos si están todos" shape the lines of a cell as on paper.
TEST_F(DbaseOutputTest, TheCarryAndLevelOptionsShapeTheCellLines) {
  struct Case {
    const char* name;
    int command;
    int row;
    int box;
    std::vector<fixtures::EntryWords> entries;
    std::vector<std::string> lines;  // Monday's field from the first row on
  };
  const std::vector<Case> cases = {
      {"the second teacher's room line shows the first's room", kTeacherTimetables, s_.lui, kSheetRoomPerEntry,
       {{s_.room, s_.mat, s_.ana, {}}, {0, s_.len, s_.lui, {s_.groupA}}}, {"LEN", "A1", "1A"}},
      {"an entry without teacher is the previous teacher's", kTeacherTimetables, s_.ana, kSheetPreviousTeacher,
       {{s_.room, s_.mat, s_.ana, {s_.groupA}}, {0, s_.len, 0, {s_.groupB}}}, {"MAT", "A1", "1A", "LEN", "A1", "1B"}},
      {"three groups of one level give one level line", kTeacherTimetables, s_.ana, kSheetWholeLevels,
       {{s_.room, s_.mat, s_.ana, {s_.groupA, s_.groupB, s_.groupC}}}, {"MAT", "A1", "LEVEL"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), c.entries)});
    const int box = c.box;
    const ReadTable table = WriteTimetables(c.command, {c.row}, [box](DialogDriver& d) {
      TypeWidths(d, {5, 5, 5, 5, 12});
      d.Click(box);
    });
    std::vector<std::string> lines = Column(table, 1);
    lines.erase(lines.begin());
    std::vector<std::string> expected = c.lines;
    if (expected.back() == "LEVEL") expected.back() = printtest::Utf8(print::GetGroupLevelNameCut(s_.groupA, 5));
    EXPECT_EQ(lines, expected);
    std::filesystem::remove(path_);
  }
}

// A chosen teacher whose classes are all unplaced gets no timetable in the
// table; once the file is written a notice names him.
TEST_F(DbaseOutputTest, AChosenTeacherLeftOutOfTheTableIsNamed) {
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s_.room, s_.mat, s_.ana, {s_.groupA}}}),
                      UnitSpec(model::kNotPlaced, {{0, s_.len, s_.lui, {s_.groupB}}})});
  const ReadTable table = WriteTimetables(kTeacherTimetables, {s_.ana, s_.lui}, [](DialogDriver& d) { TypeWidths(d, {5, 5, 5, 5, 12}); });
  const std::vector<std::string> labels = Column(table, 0);
  EXPECT_EQ(labels.at(0), "ANA");
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "LUI"), 0) << "no timetable for LUI";
  ASSERT_FALSE(platform::driver::ShownMessageBoxes().empty());
  EXPECT_EQ(platform::driver::ShownMessageBoxes().back().text,
            "No se escribe el horario de estos elementos, que no tienen ninguna clase en los días y horas elegidos "
            "(con \"Horas compatibles en blanco\" se escribe vacío):\nLuis Gomez");
}

// "Sí" writes the texts in the OEM code page, the blanks that fill a field
// staying blanks; "No" keeps code page 1252; "Cancelar" writes nothing.
TEST_F(DbaseOutputTest, TheOemAnswerChoosesTheCodePageOfTheTexts) {
  const int dia = fixtures::AddElement(model::kSubjects, "D\xED" "a", "D\xED" "a de campo");
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{0, dia, s_.ana, {s_.groupA}}})});
  for (const auto& [answer, byte] : {std::pair{platform::kAnswerYes, 0xA1}, std::pair{platform::kAnswerNo, 0xED}}) {
    const ReadTable table = WriteTimetables(kGroupTimetables, {s_.groupA}, [](DialogDriver& d) { TypeWidths(d, {5, 5, 5, 5, 12}); }, answer);
    ASSERT_GE(table.records.size(), 2u);
    EXPECT_EQ(table.Field(1, 1), std::string("D") + static_cast<char>(byte) + "a" + std::string(9, ' '));
    std::filesystem::remove(path_);
  }
  std::filesystem::remove(path_);
  platform::driver::ClearShownChoosers();
  WriteTable(kGroupTimetables, {s_.groupA}, "DatosImpreHor", [](DialogDriver&) {}, platform::kAnswerCancel);
  EXPECT_FALSE(std::filesystem::exists(path_));
  EXPECT_TRUE(platform::driver::ShownChoosers().empty()) << "no file dialog after Cancel";
  platform::driver::ScriptChooserAnswers({});
}

class DbaseListingTest : public DbaseOutputTest {
 protected:
  void SetUp() override {
    DbaseOutputTest::SetUp();
    for (int day = 0; day < files::kPeriodFillDays; ++day) {
      for (int period = 0; period < files::kPeriodFillPeriods; ++period) files::PeriodFill(day, period) = 0;
    }
  }
};

// The listing by day and period of a 5 x 8 week with every cell: the
// element field and 40 cell fields; with "No imprimir horas no válidas" the
// cells without class are no fields at all.
TEST_F(DbaseListingTest, TheListingByDayAndPeriodHasAFieldPerChosenCell) {
  fixtures::NewSchool(5, 8, 5);
  s_.groupA = fixtures::AddGroup("1A");
  s_.mat = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  s_.ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana Perez");
  for (int p = 0; p < 8; ++p) model::Parameters()[model::kPeriodLabelOffset + p] = static_cast<std::uint8_t>('1' + p);
  fixtures::SetUnits({UnitSpec(model::MakePlacement(4, 7), {{0, s_.mat, s_.ana, {s_.groupA}}})});
  for (int day = 0; day < 5; ++day) {
    for (int period = 0; period < 8; ++period) files::PeriodFill(day, period) = 0x80;
  }
  for (const bool skipNoClass : {false, true}) {
    SCOPED_TRACE(skipNoClass ? "without the cells without class" : "every cell");
    if (skipNoClass) model::SetCellTableEntry(2, 5, -1);
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
    WriteTable(kGroupsByCell, {0}, "ListadoImpreHor", [skipNoClass](DialogDriver& d) {
      for (int i = 0; i < 5; ++i) d.SetText(kSheetFirstWidth + i, "5");
      if (skipNoClass != d.Checked(kListingSkipNoClass)) d.Click(kListingSkipNoClass);
    });
    const ReadTable table = ReadBack(path_);
    const std::size_t cells = skipNoClass ? 39 : 40;
    ASSERT_EQ(table.layout.fields.size(), 1 + cells);
    EXPECT_EQ(table.layout.headerLength, 32 * (1 + cells) + 33);
    EXPECT_EQ(table.layout.recordLength, 1 + 5 * (1 + cells));
    EXPECT_EQ(table.Names().front(), "GRUPO");
    EXPECT_EQ(table.Names().back(), "DIAHORA" + std::to_string(cells));
    EXPECT_EQ(table.Text(0, 1), "1.1");
    EXPECT_EQ(table.Text(0, cells), "5.8");
    EXPECT_EQ(table.Text(1, 0), "1A");
    EXPECT_EQ(table.Text(1, cells), "MAT");
    EXPECT_EQ(table.Text(2, cells), "ANA");
    ExpectGolden(table, skipNoClass ? "listing_cells_with_class.dbf" : "listing_every_cell.dbf");
    std::filesystem::remove(path_);
  }
}

// The listing of teachers by day: a table per chosen day, parted by a blank
// record, each headed by the day and the periods.
TEST_F(DbaseListingTest, TheListingByDayHasATablePerDay) {
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s_.room, s_.mat, s_.ana, {s_.groupA}}}),
                      UnitSpec(model::MakePlacement(1, 1), {{0, s_.len, s_.lui, {s_.groupA, s_.groupB}}})});
  WriteTable(kTeachersByDay, {0, 1, 2}, "ListadoImpreHor", [](DialogDriver& d) {
    for (int i = 0; i < 5; ++i) d.SetText(kSheetFirstWidth + i, "5");
  });
  const ReadTable table = ReadBack(path_);
  EXPECT_EQ(table.Names(), (std::vector<std::string>{"PROFESOR", "HORA1", "HORA2", "HORA3", "HORA4", "HORA5", "HORA6"}));
  EXPECT_EQ(table.Text(0, 0), "Lunes");
  EXPECT_EQ(table.Text(0, 1), "H.1");
  ExpectGolden(table, "teacher_listing_by_day.dbf");
}

// The listing of groups by period: a table per chosen period headed by the
// period's label (its times when it has them), a field per day.
TEST_F(DbaseListingTest, TheListingByPeriodHasATablePerPeriod) {
  fixtures::SetUnits({UnitSpec(model::MakePlacement(1, 1), {{0, s_.len, s_.lui, {s_.groupA, s_.groupB}}})});
  model::SetParameterWord(model::kPeriodStartOffset + 2 * 1, 585);
  model::SetParameterWord(model::kPeriodEndOffset + 2 * 1, 630);
  WriteTable(kGroupsByPeriod, {s_.groupA}, "ListadoImpreHor", [](DialogDriver& d) {
    for (int i = 0; i < 5; ++i) d.SetText(kSheetFirstWidth + i, "12");
  });
  const ReadTable table = ReadBack(path_);
  EXPECT_EQ(table.Names(), (std::vector<std::string>{"GRUPO", "DIA1", "DIA2", "DIA3", "DIA4", "DIA5"}));
  EXPECT_EQ(Column(table, 0), (std::vector<std::string>{"Hora 1", "Grupo 1A", "", " 9:45-10:30", "Grupo 1A", "", "",
                                                        "Hora 3", "Grupo 1A", "", "Hora 4", "Grupo 1A", "", "Hora 5",
                                                        "Grupo 1A", "", "Hora 6", "Grupo 1A"}));
  EXPECT_EQ(table.Text(3, 2), "Martes");
  EXPECT_EQ(Column(table, 2).at(4), "Lengua caste") << "names at widths of 12";
  EXPECT_EQ(Column(table, 2).at(5), "Luis Gomez");
}

}  // namespace dbftest
