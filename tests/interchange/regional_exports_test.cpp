// The exports to the administration systems up to their writers: the codes
// checked kind by kind, the units handed on, the options dialogs as the
// user answers them, and the two lookups of an ITACA writer.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "files/admin_codes.h"
#include "files/session_map.h"
#include "files/timetable_state.h"
#include "interchange/general_export_link.h"
#include "interchange/regional_exports.h"
#include "interchange_fixture.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"

namespace {

using interchangetest::CodesTest;
using interchangetest::Record;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Runs the export commands and their options dialogs on scripted answers and looks at what reaches
// a registered writer. The fixture registers a recording writer for each administration system; a
// command checks the codes, asks about wrong ones, shows the options dialog and hands over a
// request, in which the tests read options, units and flags. Answers have to be scripted before
// the call that shows the dialog or message box. Some dialogs are also run alone for their return
// values, and the ITACA tests add a session map and the lookups that read it.
constexpr int kRelatedOnlyBox = 100;

class RegionalExportTest : public CodesTest {
 protected:
  void SetUp() override {
    CodesTest::SetUp();
    model::ResetSelectionState(model::HeaderSelectionState(model::kUnitSelectionOffset).data());
    for (int system = 0; system < files::kAdministrationSystems; ++system) {
      interchange::RegisterRegionalWriter(system, [this](platform::WindowHandle, const interchange::RegionalExportRequest& r) {
        requests_.push_back(r);
        return true;
      });
    }
  }
  void TearDown() override {
    // The writers capture this fixture, so they are taken out before it is destroyed; a later
    // export would otherwise push its request into a dead object.
    for (int system = 0; system < files::kAdministrationSystems; ++system) interchange::RegisterRegionalWriter(system, nullptr);
    CodesTest::TearDown();
  }
  // Delphos tables holding the group code G1 and the room code R1 only.
  void UseDelphosTables() {
    // With the subject, activity and teacher tables empty, a non-blank subject or teacher code is
    // wrong, while G1 and R1 are found. Blank codes, such as those of AddUnits, are not counted as
    // wrong.
    UseCodeSet(files::kDelphos, folder_);
    namespace d = files::delphos;
    for (const char* table : {"vako_3ma.txt", "vako_3ac.txt", "vako_3pr.txt"}) WriteTable(folder_, table, "");
    WriteTable(folder_, "vako_3un.txt", Record(d::kGroupRecord, {{0, "G1"}}));
    WriteTable(folder_, "vako_3de.txt", Record(d::kRoomRecord, {{0, "R1"}}));
  }
  // Two placed units and an unplaced one.
  void AddUnits() {
    const int subject = AddCoded(model::kSubjects, "");
    const int group = AddCoded(model::kGroups, "");
    using fixtures::UnitSpec;
    // The units get the numbers 1 to 3 in this order. The second has no place in the timetable,
    // yet an export from the main menu still lists it.
    fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{0, subject, 0, {group}}}),
                        UnitSpec(model::kNotPlaced, {{0, subject, 0, {group}}}),
                        UnitSpec(model::MakePlacement(1, 1), {{0, subject, 0, {group}}})});
  }
  static void AcceptOptions(const char* dialog, bool relatedOnlyEnabled) {
    OnDialog(dialog, [relatedOnlyEnabled](DialogDriver& d) {
      EXPECT_EQ(d.Enabled(kRelatedOnlyBox), relatedOnlyEnabled);
      d.Click(1);
    });
  }
  static std::string Question(const std::string& kind) {
    return "No se exportará ningún código erróneo.\nHay códigos erróneos de " + kind + ". ¿Continuar?";
  }

  std::vector<interchange::RegionalExportRequest> requests_;
};

TEST_F(RegionalExportTest, WrongCodesAreAskedOncePerKindAndFlagged) {
  UseDelphosTables();
  AddUnits();
  // X1 and X2 are two wrong subjects but bring one question, because the check asks by kind. G1 is
  // in its table; G9 is not, and P1 fails against the empty teacher table, so three answers are
  // needed.
  const int x1 = AddCoded(model::kSubjects, "X1");
  const int x2 = AddCoded(model::kSubjects, "X2");
  AddCoded(model::kGroups, "G1");
  const int g9 = AddCoded(model::kGroups, "G9");
  const int p1 = AddCoded(model::kTeachers, "P1");
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes, platform::kAnswerYes});
  OnDialog("PideTipoExpSeneca", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Exportación a Delphos");
    EXPECT_FALSE(d.Enabled(kRelatedOnlyBox)) << "never from the main menu";
    EXPECT_TRUE(d.Checked(109));
    d.Click(106);
    d.Click(1);
  });
  interchange::ExportDelphosCommand(platform::kNoWindow, true);
  EXPECT_EQ(Texts(), (std::vector<std::string>{Question("Asignaturas"), Question("Grupos"), Question("Profesores")}));
  ASSERT_EQ(requests_.size(), 1u);
  const interchange::RegionalExportRequest& r = requests_[0];
  EXPECT_EQ(r.options, interchange::kExportCarryRoom | interchange::kExportUncodedRoomAsNone);
  EXPECT_EQ(r.units, (std::vector<int>{1, 2, 3})) << "every unit of the units list";
  EXPECT_EQ(r.elementKind, model::kTeachers);
  ASSERT_EQ(r.wrongCodes.size(), interchange::kWrongCodeFlagsBytes);
  // The flags hold one byte for each element number, shared by the kinds, with bit 1 << kind for
  // each of them. An element number can therefore be wrong as a subject and right as a group.
  EXPECT_EQ(r.wrongCodes[static_cast<std::size_t>(x1)] & 1, 1);
  EXPECT_EQ(r.wrongCodes[static_cast<std::size_t>(x2)] & 1, 1);
  EXPECT_EQ(r.wrongCodes[static_cast<std::size_t>(g9)] & (1 << model::kGroups), 1 << model::kGroups);
  EXPECT_EQ(r.wrongCodes[static_cast<std::size_t>(p1)] & (1 << model::kTeachers), 1 << model::kTeachers);
  int flagged = 0;
  for (std::uint8_t b : r.wrongCodes) flagged += __builtin_popcount(b);
  EXPECT_EQ(flagged, 4) << "nothing else";
  EXPECT_EQ(services::ShellState().currentCommandId, 0);
}

TEST_F(RegionalExportTest, NoToTheQuestionEndsTheExport) {
  UseDelphosTables();
  AddUnits();
  AddCoded(model::kSubjects, "X1");
  AddCoded(model::kGroups, "G9");
  // One answer is enough although G9 is wrong too: No to the subjects ends the command before the
  // groups are asked about and before the options dialog.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  interchange::ExportDelphosCommand(platform::kNoWindow, true);
  EXPECT_EQ(Texts(), std::vector<std::string>{Question("Asignaturas")});
  EXPECT_TRUE(requests_.empty());
}

TEST_F(RegionalExportTest, WithoutActiveCodesNothingHappens) {
  UseDelphosTables();
  AddUnits();
  // The active codes are those of Delphos, so the SAGA command does nothing. With code set 0 no
  // codes are active, and the Delphos command returns silently as well.
  interchange::ExportSagaCommand(platform::kNoWindow, true);
  files::SetCodeSetNumber(0);
  interchange::ExportDelphosCommand(platform::kNoWindow, true);
  EXPECT_TRUE(requests_.empty());
  EXPECT_TRUE(Texts().empty());
}

// From the units window the option of the related elements is offered only
// when the first criterion is one subject, group, room or teacher; the
// window's selection is exported as it stands.
TEST_F(RegionalExportTest, RelatedElementsOnlyForOneElementCriterion) {
  UseDelphosTables();
  AddUnits();
  // Teacher 0 and subject 1 are single elements and enable the box. The group value has bits above
  // its lower 16 and does not count as one group; code 4 is none of the four kinds, whatever its
  // value.
  const struct {
    int code;
    std::int32_t value;
    bool enabled;
  } cases[] = {{model::kTeachers, 0, true}, {model::kSubjects, 1, true}, {model::kGroups, 0x00020001, false}, {4, 0, false}};
  for (const auto& c : cases) {
    std::uint8_t* state = model::ActiveSelectionState().data();
    model::ResetSelectionState(state);
    state[model::kCriterionCodesOffset] = static_cast<std::uint8_t>(c.code);
    model::SetCriterionValue(state, 0, c.value);
    model::FreeSelectionBuffers();
    // Units 3 and 1 are out of order and unit 2 is left out, so the request shows that the
    // window's list is neither sorted nor completed.
    const int listed[] = {3, 1};
    model::InsertIntoUnitSelectionList(0, listed);
    AcceptOptions("PideTipoExpSeneca", c.enabled);
    interchange::ExportDelphosCommand(platform::kNoWindow, false);
  }
  ASSERT_EQ(requests_.size(), 4u);
  EXPECT_EQ(requests_[0].units, (std::vector<int>{3, 1}));
}

TEST_F(RegionalExportTest, SagaDaysBeyondTheTimetableKeepTheirNumbers) {
  std::array<std::string, interchange::kWeekdays> codes;
  OnDialog("PideTipoExpSaga", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Exportación a SAGA");
    EXPECT_TRUE(d.Enabled(kRelatedOnlyBox));
    // Fields 220 to 226 are the seven days. The fifth can be typed in, the last two cannot, yet
    // they keep their numbers: 225 is the sixth field and reads 6.
    EXPECT_TRUE(d.Enabled(224));
    EXPECT_FALSE(d.Enabled(225));
    EXPECT_FALSE(d.Enabled(226));
    EXPECT_FALSE(d.Enabled(215));
    EXPECT_EQ(d.Text(225), "6");
    d.SetText(220, "LUNES");
    d.Click(1);
  });
  // With 0 as second argument box 100 is enabled; with 1, as in the SICE test, it is disabled.
  // Accepting returns the option bits and cancelling with button 2 returns -1.
  EXPECT_EQ(interchange::RunPideTipoExpSaga(platform::kNoWindow, 0, codes), interchange::kExportUncodedRoomAsNone);
  EXPECT_EQ(codes, (std::array<std::string, interchange::kWeekdays>{"LUNES", "2", "3", "4", "5", "6", "7"}));
  OnDialog("PideTipoExpSaga", [](DialogDriver& d) { d.Click(2); });
  EXPECT_EQ(interchange::RunPideTipoExpSaga(platform::kNoWindow, 1, codes), -1);
}

TEST_F(RegionalExportTest, SiceEmptiedDayFieldGivesABlankLetter) {
  // The dialog changes the day letters outside the fixture, so they are copied here and put back
  // at the end. The EXPECT checks between do not stop the test, so the restore is reached.
  const std::array<char, 7> before = interchange::DayLetters();
  OnDialog("PideTipoExpSice", [](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(kRelatedOnlyBox));
    EXPECT_EQ(d.Text(221), "M");
    EXPECT_FALSE(d.Checked(108));
    d.SetText(221, "");
    d.SetText(222, "W");
    d.Click(108);
    d.Click(1);
  });
  EXPECT_EQ(interchange::RunPideTipoExpSice(platform::kNoWindow, 1), interchange::kExportSubjectsWithoutGroup);
  // Field 221 is the second letter and 222 the third. The emptied field stores a space, so the
  // string stays seven long and the letters after it keep their places.
  EXPECT_EQ(std::string(interchange::DayLetters().begin(), interchange::DayLetters().end()), "L WJVSD");
  interchange::DayLetters() = before;
}

TEST_F(RegionalExportTest, SenecaFamilyCaptionsAndOptions) {
  const struct {
    int system;
    const char* caption;
  } cases[] = {{files::kSeneca, "Exportación a Séneca"}, {files::kRayuela, "Exportación a Rayuela"}, {files::kDelphos, "Exportación a Delphos"}};
  for (const auto& c : cases) {
    OnDialog("PideTipoExpSeneca", [&c](DialogDriver& d) {
      EXPECT_EQ(d.Caption(), c.caption);
      d.Click(108);
      d.Click(109);
      d.Click(107);
      d.Click(1);
    });
    EXPECT_EQ(interchange::RunPideTipoExpSeneca(platform::kNoWindow, c.system, 0),
              interchange::kExportOneGroup | interchange::kExportCarryTeacher);
  }
  OnDialog("PideTipoExpItaca", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Exportación a ITACA");
    d.Click(100);
    d.Click(1);
  });
  EXPECT_EQ(interchange::RunPideTipoExpItaca(platform::kNoWindow, 0), interchange::kExportRelatedOnly | interchange::kExportUncodedRoomAsNone);
}

TEST_F(RegionalExportTest, CourseChoiceOfMixedUnits) {
  OnDialog("ELIGECURSOEXPORTA", [](DialogDriver& d) {
    // 501 is the default and returns 1, 500 returns 0 and cancelling -1. A caller must therefore
    // not take 0 for a cancelled dialog.
    EXPECT_TRUE(d.Checked(501));
    d.Click(1);
  });
  EXPECT_EQ(interchange::RunEligeCursoExporta(platform::kNoWindow), 1);
  OnDialog("ELIGECURSOEXPORTA", [](DialogDriver& d) {
    d.Click(500);
    d.Click(1);
  });
  EXPECT_EQ(interchange::RunEligeCursoExporta(platform::kNoWindow), 0);
  OnDialog("ELIGECURSOEXPORTA", [](DialogDriver& d) { d.Click(2); });
  EXPECT_EQ(interchange::RunEligeCursoExporta(platform::kNoWindow), -1);
}

// ---- ITACA.

class ItacaExportTest : public RegionalExportTest {
 protected:
  void SetUp() override {
    RegionalExportTest::SetUp();
    UseCodeSet(files::kItaca, folder_);
    SetCourses({"1PRI"});
    for (const char* table : {"vako_3ma.txt", "vako_3un.txt", "vako_3de.txt", "vako_3pr.txt", "vako_3cg.txt"}) WriteTable(folder_, table, "");
    // The units bring a group with them, and the session map has its common row after those of the
    // groups, so they are added before the map is made.
    AddUnits();
    ASSERT_TRUE(files::RecreateSessionMap());
  }
};

TEST_F(ItacaExportTest, PlaceholderRoomAndTeacherAreFlagged) {
  AcceptOptions("PideTipoExpItaca", false);
  interchange::ExportItacaCommand(platform::kNoWindow, true);
  ASSERT_EQ(requests_.size(), 1u);
  // Element 0 stands for no room and no teacher. The units use it for both, and byte 0 carries
  // both bits, so a writer finds them flagged like wrong codes.
  EXPECT_EQ(requests_[0].wrongCodes[0], (1 << model::kRooms) | (1 << model::kTeachers));
  EXPECT_EQ(requests_[0].options, interchange::kExportUncodedRoomAsNone);
}

TEST_F(ItacaExportTest, AnUndersizedSessionMapIsMadeAnew) {
  std::vector<std::uint8_t>& map = files::TimetableFile().sessionMap;
  // Two bytes less is one map word missing. The filling of 7 tells old content from new:
  // afterwards the map has its full size and holds only zeros.
  map.assign(map.size() - 2, 7);
  interchange::ExportItacaCommand(platform::kNoWindow, true);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Error en los códigos de las sesiones del horario.\nDeberá definirlos de nuevo."});
  EXPECT_TRUE(requests_.empty());
  EXPECT_EQ(map.size(), 2 * files::SessionMapWords());
  EXPECT_EQ(std::count(map.begin(), map.end(), 0), static_cast<std::ptrdiff_t>(map.size()));
}

TEST_F(ItacaExportTest, CellSessionsReadTheCommonRowBeyondTheGroups) {
  const int groups = model::ElementCountOfKind(model::kGroups);
  // A cell holds a line number counted from 1, or 0 for no session. The row after the last group
  // is the common one: its 2 picks bytes 23 to 45, the line of b. The 3 of group 0 would start at
  // byte 46, just past the 46 bytes loaded.
  files::SetSessionMapCell(groups, 1, 2, 2);
  files::SetSessionMapCell(0, 1, 2, 3);
  const std::string lines = std::string(23, 'a') + std::string(23, 'b');
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(lines.data()), lines.size());
  for (const int group : {groups, groups + 4}) {
    const auto record = interchange::GetCellSessionRecord(group, 1, 2, bytes);
    ASSERT_TRUE(record.has_value()) << group;
    EXPECT_EQ(std::string(record->begin(), record->end()), std::string(23, 'b'));
  }
  EXPECT_FALSE(interchange::GetCellSessionRecord(0, 1, 2, bytes)) << "line 3 is not loaded";
  EXPECT_FALSE(interchange::GetCellSessionRecord(groups, 0, 0, bytes)) << "no session";
}

TEST_F(ItacaExportTest, ExportCodesOfElements) {
  const int occupation = AddCoded(model::kSubjects, "GUARD      PROCU");
  const int uncoursed = AddCoded(model::kSubjects, "LCAS");
  // Course 0 is 1PRI, so course and code both match the table record and the whole record comes
  // back. The same code without a course matches nothing.
  const int coursed = AddCoded(model::kSubjects, "LCAS", 0);
  const int room = AddCoded(model::kRooms, "R1");
  const int blank = AddCoded(model::kRooms, "");
  const std::string table = Record(114, {{0, "PR"}, {17, "1PRI"}, {27, "LCAS"}, {43, "Lengua"}});
  const std::span<const std::uint8_t> lines(reinterpret_cast<const std::uint8_t*>(table.data()), table.size());
  interchange::WrongCodeFlags flags(interchange::kWrongCodeFlagsBytes, 0);
  EXPECT_EQ(interchange::GetItacaExportCode(model::kSubjects, flags, occupation, lines), "GUARD      PROCU");
  EXPECT_FALSE(interchange::GetItacaExportCode(model::kSubjects, flags, uncoursed, lines));
  EXPECT_EQ(interchange::GetItacaExportCode(model::kSubjects, flags, coursed, lines), table);
  EXPECT_EQ(interchange::GetItacaExportCode(model::kRooms, flags, room, lines), "R1" + std::string(14, ' '));
  EXPECT_FALSE(interchange::GetItacaExportCode(model::kRooms, flags, blank, lines));
  // The room still has its code; the bit of its kind in the flags is enough to withhold it.
  flags[static_cast<std::size_t>(room)] = 1 << model::kRooms;
  EXPECT_FALSE(interchange::GetItacaExportCode(model::kRooms, flags, room, lines));
}

}  // namespace
