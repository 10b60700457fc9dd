// The timetable field export as the user takes it from the main menu and
// the units window: "Exportar a" answered, the save dialog answered with
// the test's file; the dBASE table read back through the program's reader
// and every file compared byte for byte with its golden file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "dbf_read_back.h"
#include "files/files.h"
#include "golden_text.h"
#include "interchange/field_export.h"
#include "interchange/general_export_link.h"
#include "model/lists/unit_class_records.h"
#include "model/model.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/clock.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/text1252.h"
#include "interchange/export_dialogs.h"
#include "print/title_step.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/test_paths.h"

namespace fieldexporttest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kSgdCommand = 996;
constexpr int kDbfCommand = 1061;
constexpr int kSdfCommand = 1062;
constexpr int kDelCommand = 1063;
constexpr int kGeneralCommand = 1064;
constexpr int kTermAccept = 110;

// Monday to Friday, six periods from 9:00.
struct FieldSchool {
  int mat, len;
  int groupA, groupB;
  int roomB, fictitious;
  int ana, lui;
};

// 1ºA has classes on Monday in periods 1, 2, 4 and 6 and on Tuesday in
// period 5; the first Monday class is shared with 1ºB; the class of period
// 4 is in a room of the fictitious level, which the outputs leave out; a
// unit for 1ºB is not placed.
FieldSchool NewFieldSchool() {
  fixtures::NewSchool(5, 6, 7);
  for (int p = 0; p < 6; ++p) {
    model::SetParameterWord(model::kPeriodStartOffset + 2 * p, 540 + 60 * p);
    model::SetParameterWord(model::kPeriodEndOffset + 2 * p, 595 + 60 * p);
  }
  FieldSchool s{};
  s.mat = fixtures::AddElement(model::kSubjects, "MAT", "Matem\xE1ticas");
  s.len = fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
  s.groupA = fixtures::AddOwnGroup("1\xBA" "A", "Primero A");
  s.groupB = fixtures::AddOwnGroup("1\xBA" "B", "Primero B");
  s.roomB = fixtures::AddElement(model::kRooms, "AB", "Aula \"B\"");
  s.fictitious = fixtures::AddElement(model::kRooms, "FIC", "Ficticia");
  model::SetLevel(model::ElementRecordAt(model::kRooms, s.fictitious), model::kFictitiousLevel);
  s.ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana P\xE9rez");
  s.lui = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
  model::SetLabel(model::kSubjects * model::kLabelsPerKind + 1, "PRI  Primaria", nullptr);
  model::SetLevel(model::SubjectRecord(s.mat), 1);
  const std::string code = "M\xE9" "01";
  std::copy(code.begin(), code.end(), model::SubjectRecord(s.mat) + model::kCodeOffset);
  using fixtures::UnitSpec;
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s.roomB, s.mat, s.ana, {s.groupA, s.groupB}}}),
                      UnitSpec(model::MakePlacement(0, 1), {{s.roomB, s.len, s.lui, {s.groupA}}}),
                      UnitSpec(model::MakePlacement(0, 3), {{s.fictitious, s.mat, s.ana, {s.groupA}}}),
                      UnitSpec(model::MakePlacement(1, 4), {{s.roomB, s.len, s.lui, {s.groupA}}}),
                      UnitSpec(model::MakePlacement(0, 5), {{s.roomB, s.len, s.lui, {s.groupA}}}),
                      UnitSpec(model::kNotPlaced, {{s.roomB, s.mat, s.ana, {s.groupB}}})});
  return s;
}

// The text of the placeholder room 0 (the room of a class without one).
std::string RoomZero(const std::uint8_t* (*field)(model::ConstRecord), int width) {
  std::string text(reinterpret_cast<const char*>(field(model::ElementRecordAt(model::kRooms, 0))), static_cast<std::size_t>(width));
  return text.erase(text.find_last_not_of(' ') + 1);
}

// The lines of a text, each without its CR LF.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

class FieldExportTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    platform::driver::SetFixedClock({2025, 3, 7, 5, 9, 5, 4, 0});
    model::ResetSelectionState(model::HeaderSelectionState(model::kUnitSelectionOffset).data());
    print::CurrentLevel63Kinds() = 0;
    files::SetPrintTerm(0);
    interchange::KeepPreviousRoom() = false;
    platform::driver::ClearDialogScripts();
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearShownChoosers();
  }
  void TearDown() override {
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    platform::driver::ClearDialogScripts();
    platform::driver::ReleaseFixedClock();
    apptest::StartedShellTest::TearDown();
  }

  // Every field, or the flags given, then the menu command with "Exportar
  // a" accepted and the save dialog answered with the file; what was written.
  std::string Export(int command, const std::string& name, interchange::TimetableFieldFlagSet flags) {
    interchange::TimetableFieldFlags() = flags;
    OnDialog("Exporta", [](DialogDriver& d) { d.Click(1); });
    const std::filesystem::path file = folder_ / name;
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(file)});
    EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, command));
    platform::DispatchPending();
    return apptest::ReadFileText(file);
  }
  static interchange::TimetableFieldFlagSet AllFields() {
    interchange::TimetableFieldFlagSet flags{};
    std::fill(flags.begin(), flags.begin() + interchange::kTimetableFields, true);
    return flags;
  }
  static interchange::TimetableFieldFlagSet Fields(std::initializer_list<int> fields) {
    interchange::TimetableFieldFlagSet flags{};
    for (int f : fields) flags[static_cast<std::size_t>(f)] = true;
    return flags;
  }

  fixtures::ScratchFolder scratch_{"fields"};
  const std::filesystem::path& folder_ = scratch_.path();
};

TEST(FieldExportLayout, NamesAndWidthsAreThoseOfTheStringTable) {
  const std::string names = services::LoadResString(interchange::kStrTimetableFieldNames);
  ASSERT_GE(names.size(), interchange::kFieldNameChars * (interchange::kTimetableFields - 1));
  int record = 0;
  for (int f = 0; f < interchange::kTimetableFields; ++f) {
    std::string name = names.substr(static_cast<std::size_t>(f) * interchange::kFieldNameChars, interchange::kFieldNameChars);
    name.erase(name.find_last_not_of(' ') + 1);
    EXPECT_EQ(name, interchange::kTimetableFieldNames[static_cast<std::size_t>(f)]) << f;
    record += interchange::kTimetableFieldWidths[static_cast<std::size_t>(f)];
  }
  EXPECT_EQ(record, 385);
}

TEST_F(FieldExportTest, EveryFieldAsTextAndAsDbaseTable) {
  NewFieldSchool();
  const std::string sdf = Export(kSdfCommand, "campos.txt", AllFields());
  EXPECT_EQ(apptest::ShownBoxTexts(), std::vector<std::string>{"Terminado correctamente"});
  const std::vector<std::string> lines = Lines(sdf);
  ASSERT_EQ(lines.size(), 6u) << "one line per class and group of the placed units";
  for (std::size_t l = 0; l < lines.size(); ++l) EXPECT_EQ(lines[l].size(), 385u) << l;
  apptest::ExpectGoldenText(sdf, test_paths::TextGolden(), "field_export.sdf");

  const std::string dbf = Export(kDbfCommand, "campos.dbf", AllFields());
  apptest::ExpectGoldenText(dbf, test_paths::DbfGolden(), "field_export.dbf");
  const dbfreadback::ReadTable table = dbfreadback::ReadBack(folder_ / "campos.dbf");
  EXPECT_EQ(table.layout.headerLength, 865u);
  EXPECT_EQ(table.layout.recordLength, 386u);
  ASSERT_EQ(table.layout.records, 6u);
  EXPECT_EQ(table.Names().front(), "DIA");
  EXPECT_EQ(table.Names().back(), "NUM_CL_GR");
  for (std::uint32_t r = 0; r < table.layout.records; ++r) {
    std::string record;
    for (std::size_t f = 0; f < table.records[r].size(); ++f) record += table.Field(r, f);
    EXPECT_EQ(record, lines[r]) << "the table holds the text's records";
  }
}

// "Exportar a" on a school without elements of level 63: every box is the
// user's to tick (the room's "Número" and "Código" among them), the file
// holds only the fields ticked, and with none "Aceptar" is greyed.
TEST_F(FieldExportTest, EveryBoxTogglesAndTheFileHoldsOnlyTheFieldsTicked) {
  const FieldSchool s = NewFieldSchool();
  const std::string code = "AU01";
  std::copy(code.begin(), code.end(), model::ElementRecordAt(model::kRooms, s.roomB) + model::kCodeOffset);
  interchange::TimetableFieldFlags() = AllFields();
  OnDialog("Exporta", [](DialogDriver& d) {
    for (int box = 100; box < 100 + interchange::kTimetableFieldFlags; ++box) {
      ASSERT_TRUE(d.Enabled(box)) << box;
      const bool before = d.Checked(box);
      d.Click(box);
      EXPECT_NE(d.Checked(box), before) << box;
      if (d.Checked(box)) d.Click(box);
    }
    EXPECT_FALSE(d.Enabled(1)) << "no field ticked";
    d.Click(116);  // the room's "Código"
    EXPECT_TRUE(d.Enabled(1));
    d.Click(1);
  });
  const std::filesystem::path file = folder_ / "codigos.txt";
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(file)});
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, kSdfCommand));
  platform::DispatchPending();
  const std::vector<std::string> lines = Lines(apptest::ReadFileText(file));
  const std::string coded = "AU01" + std::string(12, ' ');
  const std::string none(16, ' ');  // the fictitious room's class goes out without a room
  EXPECT_EQ(lines, (std::vector<std::string>{coded, coded, coded, none, coded, coded}));
}

// DIA, HORA, ABRE and NOMB of the room, NUM and COD of the group, the start
// time and the ranks of the group among its periods of the week and of the
// day.
TEST_F(FieldExportTest, DelimitedRecordsRankTheGroupsClasses) {
  NewFieldSchool();
  const std::string del = Export(kDelCommand, "campos.txt", Fields({0, 1, 12, 14, 20, 21, 22, 24, 25}));
  apptest::ExpectGoldenText(del, test_paths::TextGolden(), "field_export.del");
  const std::vector<std::string> expected = {
      // Two groups in one entry: two records differing in the group block and the ranks.
      "\"1\",\" 1\",\"AB\",\"Aula \"\"B\"\"\",\"   1\",\"\",\"09:00\",\" 1\",\" 1\"",
      "\"1\",\" 1\",\"AB\",\"Aula \"\"B\"\"\",\"   2\",\"\",\"09:00\",\" 1\",\" 1\"",
      "\"1\",\" 2\",\"AB\",\"Aula \"\"B\"\"\",\"   1\",\"\",\"10:00\",\" 2\",\" 2\"",
      // The fictitious room is left out: room 0, blank.
      "\"1\",\" 4\",\"" + RoomZero(model::Abbreviation, 5) + "\",\"" + RoomZero(model::Name, 35) + "\",\"   1\",\"\",\"12:00\",\" 3\",\" 3\"",
      "\"2\",\" 5\",\"AB\",\"Aula \"\"B\"\"\",\"   1\",\"\",\"13:00\",\" 4\",\" 1\"",
      // Tuesday's period 5 counts among the week's periods of 1ºA, not Monday's.
      "\"1\",\" 6\",\"AB\",\"Aula \"\"B\"\"\",\"   1\",\"\",\"14:00\",\" 5\",\" 4\""};
  EXPECT_EQ(Lines(del), expected);
}

TEST_F(FieldExportTest, UnplacedUnitsAndOemTextOnRequest) {
  NewFieldSchool();
  interchange::TimetableFieldFlagSet flags = Fields({0, 1, 4, 6, 19, 22, 23, 24, 25, interchange::kUnplacedUnitsFlag, interchange::kOemTextFlag});
  const std::vector<std::string> lines = Lines(Export(kSdfCommand, "campos.txt", flags));
  ASSERT_EQ(lines.size(), 7u);
  const std::string subject = "Matem\xA0ticas" + std::string(24, ' ') + "M\xE9" "01" + std::string(12, ' ');
  const std::string group = "Primero B" + std::string(26, ' ');
  EXPECT_EQ(lines[6], "0 0" + subject + group + "00:0000:00 0 0") << "day 0, period 0, no times, both ranks 0";
  EXPECT_EQ(lines[0].substr(0, 3 + 35), "1 1Matem\xA0ticas" + std::string(24, ' ')) << "names in code page 850, codes as stored";
}

TEST_F(FieldExportTest, RoomsCarriedOnlyWhenAskedAndGroupsFromTheNextEntry) {
  const FieldSchool s = NewFieldSchool();
  // ANA's entry has no groups: it takes those of LUI's entry; LUI's has no
  // room: it takes ANA's only with "Varios profesores aula".
  using fixtures::UnitSpec;
  fixtures::SetUnits({UnitSpec(model::MakePlacement(2, 0), {{s.roomB, s.mat, s.ana, {}}, {0, s.len, s.lui, {s.groupB}}})});
  const auto flags = Fields({7, 12, 17});
  std::string roomZero = RoomZero(model::Abbreviation, 5);
  roomZero.resize(5, ' ');
  EXPECT_EQ(Lines(Export(kSdfCommand, "a.txt", flags)),
            (std::vector<std::string>{"ANA  AB   1\xBA" "B  ", "LUI  " + roomZero + "1\xBA" "B  "}));
  interchange::KeepPreviousRoom() = true;
  EXPECT_EQ(Lines(Export(kSdfCommand, "b.txt", flags)),
            (std::vector<std::string>{"ANA  AB   1\xBA" "B  ", "LUI  AB   1\xBA" "B  "}));
}

TEST_F(FieldExportTest, NoFieldOrCancelWritesNothing) {
  NewFieldSchool();
  OnDialog("Exporta", [](DialogDriver& d) { d.Click(2); });
  EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, kDbfCommand));
  platform::DispatchPending();
  EXPECT_TRUE(platform::driver::ShownChoosers().empty());
  EXPECT_TRUE(apptest::ShownBoxTexts().empty());
}

TEST_F(FieldExportTest, SgdNeedsEveryPeriodsTimes) {
  NewFieldSchool();
  model::SetParameterWord(model::kPeriodEndOffset + 2 * 5, 0);
  interchange::TimetableFieldFlags() = {};
  EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, kSgdCommand));
  platform::DispatchPending();
  EXPECT_EQ(apptest::ShownBoxTexts(),
            std::vector<std::string>{"Deberá poner el comienzo y final de todas las horas en Condiciones Iniciales de Horas"});
  EXPECT_TRUE(platform::driver::ShownChoosers().empty());
  EXPECT_FALSE(interchange::TimetableFieldFlags()[0]);
}

// The file proposed is "horario.dbf" in the folder of the last interchange
// file; another name is asked about, and No proposes the fixed name again.
TEST_F(FieldExportTest, SgdWritesEveryFieldIntoHorarioDbf) {
  NewFieldSchool();
  interchange::TimetableFieldFlags() = Fields({interchange::kOemTextFlag, interchange::kUnplacedUnitsFlag});
  files::RememberFolder((folder_ / "sesiones.xml").string());
  OnDialog("PideTipoHorExp", [](DialogDriver& d) {
    EXPECT_FALSE(d.Shown(800)) << "no multiple groups box";
    d.Click(kTermAccept);
  });
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(folder_ / "otro.dbf"),
                                          platform::driver::AnswerPath(folder_ / "horario.dbf")});
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, kSgdCommand));
  platform::DispatchPending();
  ASSERT_EQ(platform::driver::ShownChoosers().size(), 2u);
  EXPECT_EQ(platform::driver::ShownChoosers()[0].file.proposedName, "horario.dbf");
  EXPECT_EQ(platform::driver::ShownChoosers()[0].file.startFolder, folder_.string());
  EXPECT_EQ(platform::driver::ShownChoosers()[1].file.proposedName, "horario.dbf");
  EXPECT_EQ(apptest::ShownBoxTexts(),
            (std::vector<std::string>{"El nombre del archivo debe ser horario.dbf ¿Continuar?", "Terminado correctamente"}));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "otro.dbf"));
  const dbfreadback::ReadTable table = dbfreadback::ReadBack(folder_ / "horario.dbf");
  EXPECT_EQ(table.layout.recordLength, 386u);
  EXPECT_EQ(table.layout.records, 6u) << "the unplaced unit is left out";
  EXPECT_TRUE(interchange::KeepPreviousRoom());
  const interchange::TimetableFieldFlagSet& flags = interchange::TimetableFieldFlags();
  EXPECT_TRUE(std::all_of(flags.begin(), flags.begin() + interchange::kTimetableFields, [](bool on) { return on; }));
  EXPECT_FALSE(flags[interchange::kUnplacedUnitsFlag]);
  EXPECT_FALSE(flags[interchange::kOemTextFlag]);
}

// The sample school through the real menu: three fields of eight characters.
TEST_F(FieldExportTest, SampleSchoolAsFixedWidthText) {
  ASSERT_EQ(files::OpenTimetableFile(test_paths::SampleSchool(), main_), 1);
  const std::string text = Export(kSdfCommand, "muestra.txt", Fields({0, 1, 2}));
  ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
  const std::vector<std::string> lines = Lines(text);
  std::size_t records = 0;
  for (int unit = 1; unit <= model::UnitCount(); ++unit) records += model::UnitClassRecords(unit, false, false).size();
  EXPECT_GT(records, 0u);
  EXPECT_EQ(lines.size(), records) << "one line per class and group";
  for (const std::string& line : lines) {
    ASSERT_EQ(line.size(), 8u) << line;
    EXPECT_GE(line[0], '1');
    EXPECT_LE(line[0], '7');
  }
}

TEST_F(FieldExportTest, GeneralExportOpensTheDataExportOfTheClasses) {
  ASSERT_EQ(files::OpenTimetableFile(test_paths::SampleSchool(), main_), 1);
  bool opened = false;
  OnDialog("ExportaTodoDatos", [&opened](DialogDriver& d) {
    opened = true;
    d.Click(2);
  });
  EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, kGeneralCommand));
  platform::DispatchPending();
  EXPECT_TRUE(opened);
  EXPECT_TRUE(platform::driver::ShownChoosers().empty());
}

}  // namespace
}  // namespace fieldexporttest
