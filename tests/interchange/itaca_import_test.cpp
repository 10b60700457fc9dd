// The import of ITACA exports: small export files written by the tests, the
// code set compared byte for byte, the model and the session map as the user
// finds them afterwards.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/admin_codes.h"
#include "files/course_records.h"
#include "files/files.h"
#include "files/session_map.h"
#include "files/timetable_state.h"
#include "interchange/interchange.h"
#include "interchange_fixture.h"
#include "itaca_fixture.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/text1252.h"
#include "services/byte_fields.h"
#include "tests/fixtures/school_builder.h"

namespace {

using interchangetest::Record;
using platform::driver::DialogDriver;
namespace x = itacatest;

// The accessors return raw record bytes at full field width, trailing spaces included, so expected
// values must be padded and, where accented, converted to Windows-1252.
class ItacaImportTest : public itacatest::ItacaTest {
 protected:
  std::string Text(int kind, int element, int offset, int length) const {
    const model::Record r = model::ElementRecordAt(kind, element);
    return std::string(reinterpret_cast<const char*>(r + offset), static_cast<std::size_t>(length));
  }
  std::string Name(int kind, int element) const { return Text(kind, element, model::kNameOffset, model::kNameLength); }
  std::string Abbreviation(int kind, int element) const {
    return Text(kind, element, model::kAbbreviationOffset, model::kAbbreviationLength);
  }
  std::string Code(int kind, int element) const { return Text(kind, element, model::kCodeOffset, model::kCodeLength); }

  // Adds through the mode dialog with only the kinds of the mask marked.
  void ScriptAddingKinds(int mask) {
    // The handler runs later, during Import, so the mask is captured by value. A click toggles a
    // box, hence only boxes in the wrong state are clicked: mask 0b1000 leaves box 103 alone
    // marked.
    platform::driver::OnDialog("EligeImportacion", [mask](DialogDriver& d) {
      for (int kind = 0; kind < 4; ++kind) {
        if (d.Checked(100 + kind) != ((mask & (1 << kind)) != 0)) d.Click(100 + kind);
      }
      d.Click(1);
    });
  }
};

// Counts bytes, and cuts text that is longer. A two-byte UTF-8 letter needs one more byte of
// width: "1º A" is 5 bytes, so padding to 36 and converting to Windows-1252 leaves the 35
// characters of a name field.
std::string ItacaPadded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

TEST_F(ItacaImportTest, AnEmptyTimetableTakesTheWholeExport) {
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});  // Castilian
  ASSERT_EQ(Import(x::SmallSchoolExport()), 1);

  EXPECT_EQ(files::CodeSetNumber(), 1);
  EXPECT_EQ(files::AdministrationSystemCode(), files::kItaca);
  // The mask takes the ten low bits without 0x004: the import must set those nine and may leave
  // that one either way.
  EXPECT_EQ(model::Model().modifiedFlags & 0x3FB, 0x3FB);
  const std::vector<std::string> texts = Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "¿Importar campos en valenciano?");
  EXPECT_EQ(texts[2],
            "Datos y(o) códigos importados:\n\nAsignaturas: 1\nGrupos: 1\nAulas: 1\nProfesores: 1\nOcupaciones: 2\n"
            "Sesiones horario: 3\nPlantillas horario: 2\nEnseñanzas: 2\nCursos de los grupos: 1\n\n"
            "Deberá poner la primera hora de tarde,\nel tipo de enseñanza en las ocupaciones y\n"
            "la sesión del horario por grupos, día y hora.");

  // The tables, byte for byte, and their record lengths.
  EXPECT_EQ(Table("vako_1cu.txt"), "<centro codigo=\"46000001\" fechaExportacion");
  // The content's line comes first, then the one occupation for PR and again for IN. An occupation
  // has no curso at 17 but repeats the enseñanza at 38 and has OCU at 40, so the 16 bytes from 27
  // on are its code in the model: GUARD, six spaces, IN, OCU.
  EXPECT_EQ(Table("vako_1ma.txt"),
            Record(114, {{0, "PR"}, {2, "Primaria"}, {17, "1PRI"}, {27, "LCAS"}, {43, "Lengua castellana"}, {78, "Llengua castellana"}}) +
                Record(114, {{0, "PRPrimaria"}, {27, "GUARD"}, {38, "PR"}, {40, "OCU"}, {43, "Guardia"}, {78, "Guàrdia"}}) +
                Record(114, {{0, "INInfantil"}, {27, "GUARD"}, {38, "IN"}, {40, "OCU"}, {43, "Guardia"}, {78, "Guàrdia"}}));
  // The exported group names only PR; the abbreviation Primaria at 48 comes from the ensenanza
  // element.
  EXPECT_EQ(Table("vako_1un.txt"), Record(66, {{0, "G1A"}, {16, "1º A"}, {46, "PR"}, {48, "Primaria"}, {63, "A"}}));
  EXPECT_EQ(Table("vako_1de.txt"), Record(67, {{0, "AULA1"}, {16, "Aula de música"}}));
  EXPECT_EQ(Table("vako_1pr.txt"), Record(107, {{0, "Ana"}, {30, "Ruiz"}, {60, "Pérez"}, {90, "12345678Z"}}));
  EXPECT_EQ(Table("vako_1tr.txt"), Record(24, {{0, "PL1"}, {10, "L"}, {11, "1"}, {13, "09:00"}, {18, "10:00"}}) +
                                       Record(24, {{0, "PL1"}, {10, "L"}, {11, "2"}, {13, "08:00"}, {18, "09:00"}}) +
                                       Record(24, {{0, "PL2"}, {10, "M"}, {11, "1"}, {13, "08:00"}, {18, "09:00"}}));
  EXPECT_EQ(Table("vako_1pl.txt"), Record(111, {{0, "PL1"}, {10, "Mañana"}, {60, "Matí"}}) +
                                       Record(111, {{0, "PL2"}, {10, "Tarde"}, {60, "Vesprada"}}));
  EXPECT_EQ(Table("vako_1cg.txt"), Record(23, {{0, "G1A"}, {10, "PR"}, {12, "1PRI"}}));

  // The courses: the file's one and none made from the content's curso,
  // which begins the same.
  ASSERT_EQ(files::CourseRecordCount(), 1);
  EXPECT_EQ(files::CourseCode(0), ItacaPadded("1PRIM", 12));
  // The name is the abbreviation padded to 10 characters, a dash and the full name; the short name
  // matches its first 8 characters.
  EXPECT_EQ(files::CourseName(0), platform::Cp1252FromUtf8("1º Prim   -Primero de primaria"));
  EXPECT_EQ(files::CourseShortName(0), platform::Cp1252FromUtf8("1º Prim "));

  // The elements with their codes.
  ASSERT_EQ(model::ElementCountOfKind(model::kSubjects), 3);
  EXPECT_EQ(Code(model::kSubjects, 0), ItacaPadded("LCAS", 16));
  // A content takes its abbreviation from the code, an occupation from the first five letters of
  // its name: Guard from Guardia, not GUARD.
  EXPECT_EQ(Abbreviation(model::kSubjects, 0), "LCAS ");
  EXPECT_EQ(Name(model::kSubjects, 0), ItacaPadded("Lengua castellana", 35));
  // The content's 1PRI matches the beginning of 1PRIM, so the subject points to course 0; the
  // occupation belongs to none and holds -1.
  EXPECT_EQ(model::SubjectCourse(model::SubjectRecord(0)), 0);
  EXPECT_EQ(Code(model::kSubjects, 2), "GUARD      INOCU");
  EXPECT_EQ(Abbreviation(model::kSubjects, 2), "Guard");
  EXPECT_EQ(model::SubjectCourse(model::SubjectRecord(2)), -1);
  ASSERT_EQ(model::ElementCountOfKind(model::kGroups), 3);
  EXPECT_EQ(Name(model::kGroups, 0), platform::Cp1252FromUtf8(ItacaPadded("1º A", 36)));
  EXPECT_EQ(Abbreviation(model::kGroups, 0), "G1A  ");
  EXPECT_EQ(Code(model::kGroups, 0), ItacaPadded("G1A", 16));
  // The imported teacher is the last one, so the checks don't depend on how many stand before it.
  const int teacher = model::ElementCountOfKind(model::kTeachers) - 1;
  EXPECT_EQ(Name(model::kTeachers, teacher), platform::Cp1252FromUtf8(ItacaPadded("Ana Ruiz Pérez", 36)));
  EXPECT_EQ(Code(model::kTeachers, teacher), ItacaPadded("12345678Z", 16));
  EXPECT_EQ(Abbreviation(model::kTeachers, teacher), "Ana R");

  // Two plantillas: two multiple groups of level 63 with their extra records.
  for (int g : {1, 2}) {
    SCOPED_TRACE(g);
    const model::Record r = model::GroupRecord(g);
    EXPECT_EQ(Abbreviation(model::kGroups, g), ItacaPadded("P" + std::to_string(g), 5));
    // The level is stored less one, so 63 reads as 62.
    EXPECT_EQ(r[144], 62);
    EXPECT_EQ(r[145] & 0x02, 0);
    EXPECT_EQ(r[148], 1);
    EXPECT_EQ(r[149], g);
    // A plantilla's group gets no administration code; the plantilla's code stands at the start of
    // the group's name instead, padded to 10 characters.
    EXPECT_EQ(Code(model::kGroups, g), ItacaPadded("", 16));
  }
  EXPECT_EQ(Name(model::kGroups, 1), platform::Cp1252FromUtf8(ItacaPadded("PL1       Mañana", 36)));
  EXPECT_EQ(model::ElementCount(model::kCountExtraGroups), 2);

  // Three sessions, two distinct times: two periods in time order.
  EXPECT_EQ(model::PeriodsPerDay(), 2);
  // Times are minutes after midnight in two-byte words, one per period: 08:00 gives 480 in the
  // first word and 09:00 gives 540 two bytes on, although the export lists 09:00 first.
  EXPECT_EQ(model::ParameterWord(model::kPeriodStartOffset), 480);
  EXPECT_EQ(model::ParameterWord(model::kPeriodStartOffset + 2), 540);
  EXPECT_EQ(model::ParameterWord(model::kPeriodEndOffset + 2), 600);

  // The session map: a word per cell of every group and the common row.
  EXPECT_EQ(files::TimetableFile().sessionMap.size(), 2u * 4 * model::CellsPerWeek());
}

TEST_F(ItacaImportTest, ValencianNamesAreTakenWhenAsked) {
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  ASSERT_EQ(Import(x::SmallSchoolExport()), 1);
  EXPECT_EQ(Name(model::kSubjects, 1), platform::Cp1252FromUtf8(ItacaPadded("Guàrdia", 36)));
  EXPECT_EQ(Name(model::kGroups, 1), platform::Cp1252FromUtf8(ItacaPadded("PL1       Matí", 36)));
}

// The language question comes before the chooser, so the path queued by Import stays unused and no
// code set gets a number.
TEST_F(ItacaImportTest, CancelOfTheLanguageQuestionEndsBeforeTheCodeSet) {
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerCancel});
  ASSERT_EQ(Import(x::SmallSchoolExport()), 0);
  EXPECT_EQ(files::CodeSetNumber(), 0);
  EXPECT_TRUE(platform::driver::ShownChoosers().empty());
}

// The first body has a course but no centre, the second a centre with nothing in it. Both return 0
// and leave neither a code set nor courses behind, so the second pass starts as empty as the
// first.
TEST_F(ItacaImportTest, AFileWithoutCentreOrWithOnlyACentreIsRefused) {
  for (const std::string& body : {x::Course("C1", "Uno", "Primero"), x::Centre()}) {
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
    ASSERT_EQ(Import(x::Export(body)), 0);
    EXPECT_EQ(Texts().back(), "No parece un archivo de exportación de ITACA.");
    EXPECT_EQ(files::CodeSetNumber(), 0);
    EXPECT_EQ(files::CourseRecordCount(), 0);
  }
}

// In the first case the repeated 08:00-09:00 counts once, while 08:00-08:30 is a pair of its own,
// so 480 appears twice before 600. In the second, an empty span, a start past 24:00 and an end
// before its start are dropped, which leaves 08:05, or 8 * 60 + 5 = 485.
TEST_F(ItacaImportTest, SessionTimesBuildOnePeriodPerDistinctValidPair) {
  const struct {
    std::vector<std::pair<std::string, std::string>> sessions;
    std::vector<int> starts;
  } cases[] = {
      {{{"10:00", "11:00"}, {"08:00", "09:00"}, {"08:00", "08:30"}, {"08:00", "09:00"}}, {480, 480, 600}},
      {{{"09:00", "09:00"}, {"24:01", "25:00"}, {"10:00", "09:00"}, {"08:05", "09:00"}}, {485}},
  };
  for (const auto& c : cases) {
    fixtures::NewSchool(5, 6, 7);
    // No administration code of the previous pass may be left when the next import begins.
    files::TimetableFile().adminCodes.fill(0);
    std::string sessions;
    for (const auto& [from, to] : c.sessions) sessions += x::Session("PL", "L", "1", from, to);
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
    ASSERT_EQ(Import(x::Export(x::Centre() + sessions)), 1);
    ASSERT_EQ(model::PeriodsPerDay(), static_cast<int>(c.starts.size()));
    for (std::size_t p = 0; p < c.starts.size(); ++p) EXPECT_EQ(model::ParameterWord(model::kPeriodStartOffset + 2 * static_cast<int>(p)), c.starts[p]);
    // Sessions that give no period of their own still keep their line: each case writes 4 lines,
    // 96 bytes. The file name uses the current set number because both passes write to the same
    // folder.
    EXPECT_EQ(Table("vako_" + std::to_string(files::CodeSetNumber()) + "tr.txt").size(), 24u * c.sessions.size());
  }
  EXPECT_EQ(model::ParameterWord(model::kPeriodEndOffset), 540);
}

// A cell holds a session's line number in the table, counted from 1, with 0 for none. A new table
// can shift the lines, so cells have to follow the lines that stay the same and lose the others.
TEST_F(ItacaImportTest, AKindMaskImportKeepsTheSessionsOfUnchangedLines) {
  // A first import makes the code set and its map; the cells name sessions 1 to 3.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  ASSERT_EQ(Import(x::SmallSchoolExport()), 1);
  // The common row comes after the last group, so its index is the group count.
  const int common = model::ElementCount(model::kCountGroups);
  files::SetSessionMapCell(0, 0, 0, 1);       // PL1 L 09:00-10:00
  files::SetSessionMapCell(0, 0, 1, 2);       // PL1 L 08:00-09:00
  files::SetSessionMapCell(common, 1, 0, 3);  // PL2 M 08:00-09:00
  files::SetSessionMapCell(1, 2, 1, 9);       // no such session

  // The new file moves PL2's session first and changes the times of PL1's second.
  const std::string sessions = x::Session("PL2", "M", "1", "08:00", "09:00") + x::Session("PL1", "L", "1", "09:00", "10:00") +
                               x::Session("PL1", "L", "2", "07:00", "08:00");
  ScriptAddingKinds(0b1000);
  ASSERT_EQ(Import(x::Export(x::Centre() + sessions)), 1);
  EXPECT_EQ(files::CodeSetNumber(), 2);
  EXPECT_EQ(files::SessionMapCell(0, 0, 0), 2);
  EXPECT_EQ(files::SessionMapCell(0, 0, 1), 0);
  EXPECT_EQ(files::SessionMapCell(common, 1, 0), 1);
  EXPECT_EQ(files::SessionMapCell(1, 2, 1), 0);
  EXPECT_EQ(model::PeriodsPerDay(), 2);  // the periods change only when all data are replaced
}

// Lines run by occupation and, within each, by enseñanza in file order: 3 occupations and 2
// enseñanzas give 6 lines, with GUARD for IN at index 1 and RECRE for PR at index 2.
TEST_F(ItacaImportTest, EveryOccupationIsWrittenOncePerEnsenanza) {
  std::string body = "<ensenanza ensenanza=\"PR\" abreviatura=\"Primaria\"/>\n<ensenanza ensenanza=\"IN\" abreviatura=\"Infantil\"/>\n" +
                     x::Centre();
  for (const char* code : {"GUARD", "RECRE", "COORD"}) {
    body += std::string("<ocupacion codigo=\"") + code + "\" nombre_cas=\"Ocupación " + code + "\" nombre_val=\"Ocupació\"/>\n";
  }
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  ASSERT_EQ(Import(x::Export(body)), 1);
  const std::string table = Table("vako_1ma.txt");
  ASSERT_EQ(table.size(), 6u * 114);
  for (std::size_t line = 0; line < 6; ++line) EXPECT_EQ(table.substr(line * 114 + 40, 3), "OCU") << line;
  ASSERT_EQ(model::ElementCountOfKind(model::kSubjects), 6);
  EXPECT_EQ(Code(model::kSubjects, 1), "GUARD      INOCU");
  EXPECT_EQ(Code(model::kSubjects, 2), "RECRE      PROCU");
  EXPECT_EQ(Abbreviation(model::kSubjects, 2), "Ocupa");
}

// Trailing spaces go and the code is cut to 10 characters, CODIGO-MUY. The quot entity becomes a
// quotation mark, while the amp entity is expected unchanged.
TEST_F(ItacaImportTest, ValuesAreTrimmedDecodedAndCutToTheirFields) {
  const std::string room = "<aula codigo=\"CODIGO-MUY-LARGO  \" nombre=\"Sala &quot;A&quot; &amp; m\xC3\xBAsica  \"/>\n";
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  ASSERT_EQ(Import(x::Export(x::Centre() + room)), 1);
  EXPECT_EQ(Table("vako_1de.txt"), Record(67, {{0, "CODIGO-MUY"}, {16, "Sala \"A\" &amp; música"}}));
  const int r = model::ElementCountOfKind(model::kRooms) - 1;
  EXPECT_EQ(Code(model::kRooms, r), ItacaPadded("CODIGO-MUY", 16));
  // The two UTF-8 bytes C3 BA of the export end as the single Windows-1252 byte FA in the model,
  // so padding to 35 is enough here.
  EXPECT_EQ(Name(model::kRooms, r), ItacaPadded("Sala \"A\" &amp; m\xFAsica", 35));
}

}  // namespace
