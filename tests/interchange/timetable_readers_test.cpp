// The sessions of timetables exported by Séneca and ITACA read into units:
// the codes matched, the elements, courses and periods made in Séneca's add
// mode, the sessions left unplaced, and the early ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/course_records.h"
#include "files/files.h"
#include "files/timetable_state.h"
#include "interchange/interchange.h"
#include "interchange_fixture.h"
#include "model/model.h"
#include "model/records/cell_tables.h"
#include "model/records/day_tables.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "platform/testing/message_boxes.h"
#include "services/byte_fields.h"
#include "tests/fixtures/school_builder.h"

namespace interchangetest {
namespace {

// This word closes an entry and also the list, so a unit of one entry ends with two of them in a
// row.
constexpr int kEnd = 0xFFFF;
// A placed entry begins with day * 256 + period. With 48 periods at most, 254 cannot be a period
// of day 0.
constexpr int kUnplaced = 254;
constexpr int kYes = platform::kAnswerYes;
constexpr int kNo = platform::kAnswerNo;

// The words of a unit of one entry: header, entry, the entry's end word and
// the list's.
std::vector<int> UnitWords(int unit) {
  // The result reads as cell, room, subject, teacher, then the group if there is one, then two end
  // words. Units are numbered from 1.
  const model::ConstWords at = model::UnitEntryListAt(unit);
  std::vector<int> words;
  // The size is tested first because the two subtractions would wrap round with fewer than two
  // words. The list must be properly ended, as nothing else stops the loop.
  for (int i = 0; words.size() < 2 || words[words.size() - 1] != kEnd || words[words.size() - 2] != kEnd; ++i) {
    words.push_back(model::WordAt(at, i));
  }
  return words;
}

std::string TimetableDato(const std::string& name, const std::string& value) {
  return "<dato nombre_dato=\"" + name + "\">" + value + "</dato>\r\n";
}

// The tests fill the fields by position, and each one holds the text as the export writes it. Day
// "1" is Monday, the period is a period's code, and an empty string leaves the element out.
struct SenecaSession {
  std::string day, period, room, group, subject, activity, course;
};

// One teacher's block with its sessions inside. The hours are the same in every session, 540 to
// 600, and show up in the school only when a period is made or filled from a session.
std::string Employee(const std::string& code, const std::vector<SenecaSession>& sessions) {
  std::string text = "<grupo_datos seq=\"EMPLEADO\">" + TimetableDato("X_EMPLEADO", code);
  for (const SenecaSession& s : sessions) {
    text += "<grupo_datos>" + TimetableDato("N_DIASEMANA", s.day) + TimetableDato("X_TRAMO", s.period) + TimetableDato("N_HORINI", "540") +
            TimetableDato("N_HORFIN", "600") + TimetableDato("X_DEPENDENCIA", s.room) + TimetableDato("X_UNIDAD", s.group);
    // The course element is left out altogether when there is no course, whereas the other fields
    // are written even if empty.
    if (!s.course.empty()) text += TimetableDato("X_OFERTAMATRIG", s.course);
    text += TimetableDato("X_MATERIAOMG", s.subject) + TimetableDato("X_ACTIVIDAD", s.activity) + "</grupo_datos>\r\n";
  }
  return text + "</grupo_datos>\r\n";
}

// Fixed-width text is returned with its blanks, so expected values must be padded to the full 16
// places.
std::string Code(int kind, int element) {
  return std::string(reinterpret_cast<const char*>(model::ElementRecordAt(kind, element) + model::kCodeOffset), model::kCodeLength);
}
std::string Abbreviation(int kind, int element) {
  return std::string(reinterpret_cast<const char*>(model::ElementRecordAt(kind, element)), model::kAbbreviationLength);
}
std::string PeriodCode(int p) {
  return std::string(reinterpret_cast<const char*>(model::Parameters() + model::kPeriodCodesOffset + 12 * p), 12);
}
// The resize pads a short code with blanks and cuts a long one at 12, so the copy never runs into
// the next period's field.
void SetPeriodCode(int p, const std::string& code) {
  std::string field = code;
  field.resize(12, ' ');
  std::copy(field.begin(), field.end(), model::Parameters() + model::kPeriodCodesOffset + 12 * p);
}
// Times are minutes since midnight in words of 2 bytes, hence the factor 2 where codes use 12.
void SetPeriodTimes(int p, int start, int end) {
  model::SetParameterWord(model::kPeriodStartOffset + 2 * p, start);
  model::SetParameterWord(model::kPeriodEndOffset + 2 * p, end);
}

class TimetableReadersTest : public CodesTest {
 protected:
  void SetUp() override {
    CodesTest::SetUp();
    // The codes T1, T2 and so on let a session name its period. A test that calls NewSchool
    // afterwards sets up its own.
    for (int p = 0; p < model::PeriodsPerDay(); ++p) SetPeriodCode(p, "T" + std::to_string(p + 1));
  }
  // Calls the reader directly, without files or LoadDataFile, so units made before an early end
  // remain visible to the test. The first answer is for the question whether to add missing
  // elements: Yes is add mode, No is ask mode.
  static void Seneca(const std::string& body, std::vector<int> answers) {
    platform::driver::ScriptMessageBoxAnswers(std::move(answers));
    std::string text = "<SERVICIO><grupo_datos seq=\"ACTIVIDADES\">\r\n" + body + "</grupo_datos></SERVICIO>\r\n";
    // The 256 zero bytes lie behind the text but are not counted in the length passed, so a look
    // just past the end meets zeros.
    text.append(256, '\0');
    interchange::ImportSenecaTimetable(reinterpret_cast<const std::uint8_t*>(text.data()), text.size() - 256);
  }
  // ITACA has no opening question about adding elements, so the answers begin with the first code
  // not found and may be empty.
  static void Itaca(const std::string& body, std::vector<int> answers = {}) {
    platform::driver::ScriptMessageBoxAnswers(std::move(answers));
    std::string text = "<?xml version=\"1.0\"?><centro>\n" + body + "</centro>\n";
    text.append(256, '\0');
    interchange::ImportItacaTimetable(reinterpret_cast<const std::uint8_t*>(text.data()), text.size() - 256);
  }
};

TEST_F(TimetableReadersTest, SenecaAskModeMatchesCodesAndLeavesUnknownPeriodsAndDaysUnplaced) {
  const int teacher = AddCoded(model::kTeachers, "0123");
  const int room = AddCoded(model::kRooms, "AULA1");
  const int group = AddCoded(model::kGroups, "1A");
  const int subject = AddCoded(model::kSubjects, "MAT");
  // The first session matches everything. The second names an unknown period and no room, and the
  // third has a day outside the week and no group.
  Seneca(Employee("0123", {{"2", "T3", "AULA1", "1A", "MAT", "", ""},
                           {"1", "TX", "", "1A", "MAT", "", ""},
                           {"0", "T1", "AULA1", "", "MAT", "", ""}}),
         {kNo});
  ASSERT_EQ(model::UnitCount(), 3);
  // Day "2" is index 1 and T3 is index 2, so the cell is 1 * 256 + 2 = 258.
  EXPECT_EQ(UnitWords(1), (std::vector<int>{1 * 256 + 2, room, subject, teacher, group, kEnd, kEnd}));
  EXPECT_EQ(UnitWords(2), (std::vector<int>{kUnplaced, 0, subject, teacher, group, kEnd, kEnd})) << "no period T X: no question";
  EXPECT_EQ(UnitWords(3), (std::vector<int>{kUnplaced, room, subject, teacher, kEnd, kEnd}));
  // The unknown period passes without a message, while the wrong day is reported. Both sessions
  // are still kept as unplaced units.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"¿Añadir los elementos cuyo código no se encuentre?", "Día erróneo"}));
}

TEST_F(TimetableReadersTest, SenecaAskModeQuestionsOnMissingCodes) {
  AddCoded(model::kTeachers, "0123");
  AddCoded(model::kGroups, "1A");
  const int subject = AddCoded(model::kSubjects, "MAT");
  // A missing group answered Yes skips the rest of the teacher's block; a
  // missing subject answered No ends the import.
  Seneca(Employee("0123", {{"1", "T1", "", "2B", "MAT", "", ""}, {"1", "T2", "", "1A", "MAT", "", ""}}) +
             Employee("0123", {{"1", "T1", "", "1A", "LEN", "", ""}, {"1", "T2", "", "1A", "MAT", "", ""}}),
         {kNo, kYes, kNo});
  // Four sessions give no unit: the first fails on 2B and takes the second with it, the third
  // fails on LEN, and the fourth is never reached although its codes exist.
  EXPECT_EQ(model::UnitCount(), 0);
  const std::vector<std::string> texts = Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1], "No se encuentra Grupo 2B\n¿Continuar?");
  EXPECT_EQ(texts[2], "No se encuentra Asignatura LEN\n¿Continuar?");
  (void)subject;
}

TEST_F(TimetableReadersTest, SenecaAddModeMakesElementsCoursesAndActivitySubjects) {
  // Filling up to 12 teachers makes the new one index 12 whatever the fixture started with. Its
  // abbreviation is formed from that index, so it has to be known.
  for (int t = model::ElementCountOfKind(model::kTeachers); t < 12; ++t) AddCoded(model::kTeachers, "T" + std::to_string(t));
  SetCourses({"C1"});
  const int activity = AddCoded(model::kSubjects, "N123", 0);
  const int rooms = model::ElementCountOfKind(model::kRooms);
  // The sessions differ in one thing each: an activity that exists as N123 in the known course C1,
  // an activity without a subject in a course not yet there, and a subject code of its own in that
  // same course.
  Seneca(Employee("NUEVO", {{"1", "T1", "", "1A", "", "123", "C1"},
                            {"1", "T2", "LAB", "1A", "", "77", "C2"},
                            {"2", "T3", "LAB", "1A", "MUSICA", "", "C2"}}),
         {kYes});
  ASSERT_EQ(model::UnitCount(), 3);
  EXPECT_EQ(model::ElementCountOfKind(model::kTeachers), 13);
  EXPECT_EQ(Abbreviation(model::kTeachers, 12), "P12  ");
  EXPECT_EQ(Code(model::kTeachers, 12), "NUEVO           ");
  // C1 was there already, so only C2 is added, once, although two sessions name it.
  ASSERT_EQ(files::CourseRecordCount(), 2);
  EXPECT_EQ(files::CourseCode(1), "C2          ");
  // One X_UNIDAD in two courses makes two groups; the room made for the
  // second session serves the third.
  const int groups = model::ElementCountOfKind(model::kGroups);
  ASSERT_GE(groups, 2);
  EXPECT_EQ(model::SubjectCourse(model::ElementRecordAt(model::kGroups, groups - 2)), 0);
  EXPECT_EQ(model::SubjectCourse(model::ElementRecordAt(model::kGroups, groups - 1)), 1);
  EXPECT_EQ(model::ElementCountOfKind(model::kRooms), rooms + 1);
  const std::vector<int> first = UnitWords(1);
  // Monday and T1 are both index 0, so the cell is 0.
  EXPECT_EQ(first[0], 0);
  EXPECT_EQ(first[1], 0) << "an empty X_DEPENDENCIA is no room, without a question";
  EXPECT_EQ(first[2], activity) << "activity 123 finds N123";
  // Two subjects are made, in session order: S77 from the unmatched activity, then MUSICA. That
  // fixes their places at the end of the list.
  const int subjects = model::ElementCountOfKind(model::kSubjects);
  EXPECT_EQ(Code(model::kSubjects, subjects - 2), "S77             ");
  EXPECT_EQ(UnitWords(2)[2], subjects - 2);
  EXPECT_EQ(UnitWords(3)[2], subjects - 1);
  EXPECT_EQ(UnitWords(3)[1], UnitWords(2)[1]);
  // Only the opening question appears: in add mode the missing teacher, course, groups, room and
  // subjects are made without asking.
  EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(TimetableReadersTest, SenecaAddModeTakesFreePeriodCodesThenAppendsPeriods) {
  fixtures::NewSchool(5, 6, 7);  // no afternoon: the first afternoon period is past the day
  // Period 4 is left without a code and is the only free one. NUEVA must take it, and OTRA then
  // finds none free and needs a new period.
  for (int p = 0; p < 6; ++p) SetPeriodCode(p, p == 4 ? "" : "T" + std::to_string(p + 1));
  AddCoded(model::kTeachers, "0123");
  AddCoded(model::kSubjects, "MAT");
  Seneca(Employee("0123", {{"1", "NUEVA", "", "", "MAT", "", ""}, {"3", "OTRA", "", "", "MAT", "", ""}}), {kYes});
  EXPECT_EQ(PeriodCode(4), "NUEVA       ");
  // The free period takes the session's start too: offset 8 is 2 bytes * period 4, and 540 is
  // N_HORINI.
  EXPECT_EQ(services::ReadI16(model::Parameters() + model::kPeriodStartOffset + 8), 540);
  ASSERT_EQ(model::PeriodsPerDay(), 7);
  EXPECT_EQ(PeriodCode(6), "OTRA        ");
  EXPECT_EQ(model::ParameterWord(model::kFirstAfternoonOffset), 8) << "the days keep no afternoon";
  // The week grows with the day: 5 days * 7 periods.
  EXPECT_EQ(model::CellsPerWeek(), 35);
  EXPECT_EQ(UnitWords(1)[0], 4);
  // Day "3" is index 2 and the appended period is index 6: 2 * 256 + 6 = 518.
  EXPECT_EQ(UnitWords(2)[0], 2 * 256 + 6);
}

TEST_F(TimetableReadersTest, SenecaAppendedPeriodEndsTheAfternoonAndStopsAtTheLastPeriod) {
  // Here the afternoon begins within the day, at 5. A period appended at the end belongs to it, so
  // that start stays at 5 while the day grows to 7.
  fixtures::NewSchool(5, 6, 5);
  for (int p = 0; p < 6; ++p) SetPeriodCode(p, "T" + std::to_string(p + 1));
  AddCoded(model::kTeachers, "0123");
  AddCoded(model::kSubjects, "MAT");
  Seneca(Employee("0123", {{"1", "SEPTIMA", "", "", "MAT", "", ""}}), {kYes});
  EXPECT_EQ(model::PeriodsPerDay(), 7);
  EXPECT_EQ(model::ParameterWord(model::kFirstAfternoonOffset), 5);

  // 47 periods leave space for exactly one more before the limit of 48.
  fixtures::NewSchool(5, 47, 48);
  for (int p = 0; p < 47; ++p) SetPeriodCode(p, "T" + std::to_string(p + 1));
  // This code fills its field completely, with no blank behind it. The 11-character code in the
  // import is its beginning and must still count as a different one.
  SetPeriodCode(0, "ABCDEFGHIJKL");
  // NewSchool started over, so the teacher and the subject of the first half have to be added
  // again.
  AddCoded(model::kTeachers, "0123");
  AddCoded(model::kSubjects, "MAT");
  // The messages of the first half are dropped so that the count at the end covers this import
  // alone.
  platform::driver::ClearShownMessageBoxes();
  // A 12-character code matches only the whole code; the 48th period is the
  // last one, and the next new code ends the import without a message.
  Seneca(Employee("0123", {{"1", "ABCDEFGHIJKL", "", "", "MAT", "", ""},
                           {"1", "ABCDEFGHIJK", "", "", "MAT", "", ""},
                           {"1", "MAS", "", "", "MAT", "", ""}}) +
             Employee("0123", {{"1", "T1", "", "", "MAT", "", ""}}),
         {kYes});
  EXPECT_EQ(model::PeriodsPerDay(), 48);
  // The full code matches period 0, and the shorter one becomes period 47. MAS finds no free
  // period and ends the reading, so the second teacher's block is not read.
  ASSERT_EQ(model::UnitCount(), 2);
  EXPECT_EQ(UnitWords(1)[0], 0);
  EXPECT_EQ(UnitWords(2)[0], 47);
  EXPECT_EQ(Texts().size(), 1u);
  EXPECT_EQ(model::CellsPerWeek(), 5 * 48);
}

TEST_F(TimetableReadersTest, SenecaOverlongCodeStopsTheImportKeepingEarlierUnits) {
  AddCoded(model::kTeachers, "0123");
  AddCoded(model::kSubjects, "MAT");
  // The second teacher's code has 17 characters, one more than the 16 of the code field.
  Seneca(Employee("0123", {{"1", "T1", "", "", "MAT", "", ""}}) + Employee("12345678901234567", {{"1", "T1", "", "", "MAT", "", ""}}),
         {kNo});
  // The reader itself does not take back the first teacher's unit.
  EXPECT_EQ(model::UnitCount(), 1);
  EXPECT_EQ(Texts().back(), "Error en el archivo");
}

TEST_F(TimetableReadersTest, SenecaSessionWithoutSubjectIsSkippedAndCounted) {
  AddCoded(model::kTeachers, "0123");
  // Subject and activity are both empty, so even add mode has no code to make a subject from.
  Seneca(Employee("0123", {{"1", "T1", "", "", "", "", ""}}), {kYes});
  EXPECT_EQ(model::UnitCount(), 0);
  EXPECT_EQ(Texts().back(), "Sesiones sin asignatura no importadas: 1");
}

// One session element as ITACA writes it, with everything in attributes. Unlike Séneca's, it names
// its period by the hours from and to, and an empty attribute stands for no element.
std::string GroupSession(const std::string& day, const std::string& from, const std::string& to, const std::string& group,
                         const std::string& content, const std::string& teacher, const std::string& room,
                         const std::string& plantilla = "", bool language = true) {
  std::string text = "<horario_grupo plantilla=\"" + plantilla + "\" dia_semana=\"" + day + "\" sesion_orden=\"1\" hora_desde=\"" +
                     from + "\" hora_hasta=\"" + to + "\" grupo=\"" + group + "\" ensenanza=\"5\" curso=\"\" contenido=\"" +
                     content + "\" docente=\"" + teacher + "\" aula=\"" + room + "\"";
  // The flag exists for one case: a session that lacks this attribute is not read at all.
  if (language) text += " idioma=\"C\"";
  return text + "/>\n";
}

TEST_F(TimetableReadersTest, ItacaGroupSessionsAndOccupations) {
  fixtures::NewSchool(5, 6, 7);
  // ITACA sessions are placed by their hours, so the two periods need real times: 08:00 to 09:00
  // and 09:00 to 10:00.
  SetPeriodTimes(0, 480, 540);
  SetPeriodTimes(1, 540, 600);
  // Makes a single course whose record is all blanks by writing the records and the count
  // directly. The two must agree.
  files::TimetableFile().courseRecords.assign(100, ' ');
  services::WriteI32(model::Model().header.data() + model::kCourseCountOffset, 1);
  // This teacher takes the lower index, so the one that should match is not simply the first in
  // the list.
  AddCoded(model::kTeachers, "999");
  // The sessions write this teacher as 123 and still match: the code in the file may be just the
  // beginning of the stored one. The occupation writes it in full.
  const int teacher = AddCoded(model::kTeachers, "12345");
  const int room = AddCoded(model::kRooms, "A1");
  const int group = AddCoded(model::kGroups, "G1");
  const int subject = AddCoded(model::kSubjects, "MAT", 0);
  // An occupation is matched on more than its name: GUARDIA at the start, the ensenanza value 5 at
  // 11 and OCU at 13, which together fill the 16 places.
  const int guard = AddCoded(model::kSubjects, "GUARDIA    5 OCU");
  // Each session tries one rule: a good one on Wednesday, hours in the wrong order, an unknown day
  // letter, Saturday, and a missing attribute. A guard duty read from the other kind of element
  // follows.
  Itaca(GroupSession("X", "08:00", "09:00", "G1", "MAT", "123", "A1") +
        GroupSession("L", "09:00", "08:00", "G1", "MAT", "123", "A1") +
        GroupSession("Q", "09:00", "10:00", "", "MAT", "", "") +
        GroupSession("S", "08:00", "09:00", "G1", "MAT", "123", "A1") +
        GroupSession("L", "08:00", "09:00", "G1", "MAT", "123", "A1", "", false) +
        "<horario_ocupacion plantilla=\"\" dia_semana=\"M\" sesion_orden=\"1\" hora_desde=\"09:00\" hora_hasta=\"10:00\" "
        "docente=\"12345\" ensenanza=\"5\" ocupacion=\"GUARDIA\"/>\n");
  ASSERT_EQ(model::UnitCount(), 5) << "the session without idioma is not read";
  // X is Wednesday, index 2, and 08:00 to 09:00 is period 0, so the cell is 2 * 256 = 512.
  EXPECT_EQ(UnitWords(1), (std::vector<int>{2 * 256 + 0, room, subject, teacher, group, kEnd, kEnd}));
  EXPECT_EQ(UnitWords(2)[0], kUnplaced) << "09:00 to 08:00";
  EXPECT_EQ(UnitWords(3), (std::vector<int>{0 * 256 + 1, 0, subject, 0, kEnd, kEnd})) << "an unknown letter is day 0";
  EXPECT_EQ(UnitWords(4)[0], kUnplaced) << "Saturday in a five-day week";
  // M is Tuesday, index 1, and 09:00 to 10:00 is period 1: 257. An occupation has no room and no
  // group.
  EXPECT_EQ(UnitWords(5), (std::vector<int>{1 * 256 + 1, 0, guard, teacher, kEnd, kEnd}));
  // Unplaced sessions and the unknown letter pass without a message, unlike the wrong day in
  // Séneca.
  EXPECT_TRUE(Texts().empty());
}

TEST_F(TimetableReadersTest, ItacaMissingCodesAndTheLastSubject) {
  const int subject = AddCoded(model::kSubjects, "MAT");
  // Added second so that the fallback to the last subject can be told from the first one.
  const int last = AddCoded(model::kSubjects, "OTRA");
  // A content not found answered Yes takes the last subject; a room not
  // found answered No ends the import at once.
  Itaca(GroupSession("L", "", "", "", "LEN", "", "") + GroupSession("L", "", "", "", "MAT", "", "X9"), {kYes, kNo});
  // The second session knows its subject, but its room is missing and the answer is No, so it
  // leaves no unit. The first session's unit stays.
  ASSERT_EQ(model::UnitCount(), 1);
  EXPECT_EQ(UnitWords(1)[2], last);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"No se encuentra Asignatura LEN\n¿Continuar?", "No se encuentra Aula X9\n¿Continuar?"}));
  (void)subject;
}

TEST_F(TimetableReadersTest, ItacaWithoutSubjectsMakesNoUnit) {
  fixtures::NewSchool(5, 6, 7);
  // An empty contenido still makes a unit as long as the school has a subject, which the test of
  // the cut exports relies on. Here there must be none at all.
  ASSERT_EQ(model::ElementCountOfKind(model::kSubjects), 0);
  Itaca(GroupSession("L", "08:00", "09:00", "", "", "", ""));
  EXPECT_EQ(model::UnitCount(), 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Sesiones sin asignatura no importadas: 1"}));
}

// Through the command's reader of the data kind: a file that gives no
// session, or a reading the user ends, leaves the units and the modified
// flags as they were; a session read marks the data changed.
TEST_F(TimetableReadersTest, OnlyAWholeReadingThatMetASessionChangesTheSchool) {
  // LoadDataFile can pass kinds 202 and 218 to these readers only after this call.
  interchange::RegisterTimetableReaders();
  AddCoded(model::kTeachers, "0123");
  AddCoded(model::kSubjects, "MAT");
  const std::string seneca = "<SERVICIO><grupo_datos seq=\"ACTIVIDADES\">\r\n";
  const std::string senecaEnd = "</grupo_datos></SERVICIO>\r\n";
  const struct {
    const char* what;
    int kind;
    std::string text;
    std::vector<int> answers;
    // Serves twice: the value LoadDataFile returns and the number of units the case adds. This
    // works because the one successful case holds a single session.
    int result;
    std::vector<std::string> texts;
  } cases[] = {
      {"Séneca, empty", 202, "", {}, 0, {"No parece un archivo de exportación de SENECA."}},
      {"ITACA, empty", 218, "", {}, 0, {"No parece un archivo de exportación de ITACA."}},
      {"Séneca, zeros", 202, std::string(1000, '\0'), {}, 0, {"No parece un archivo de exportación de SENECA."}},
      {"Séneca, cancelled", 202, seneca + Employee("0123", {{"1", "T1", "", "", "MAT", "", ""}}) + senecaEnd, {platform::kAnswerCancel}, 0,
       {"¿Añadir los elementos cuyo código no se encuentre?"}},
      {"Séneca, a session then No", 202,
       seneca + Employee("0123", {{"1", "T1", "", "", "MAT", "", ""}}) + Employee("0999", {{"1", "T2", "", "", "MAT", "", ""}}) + senecaEnd,
       {kNo, kNo}, 0, {"¿Añadir los elementos cuyo código no se encuentre?", "No se encuentra Profesor 0999\n¿Continuar?"}},
      {"ITACA, No", 218, "<centro>\n" + GroupSession("L", "", "", "", "MAT", "777", "") + "</centro>\n", {kNo}, 0,
       {"No se encuentra Profesor 777\n¿Continuar?"}},
      {"Séneca, a session", 202, seneca + Employee("0123", {{"1", "T1", "", "", "MAT", "", ""}}) + senecaEnd, {kNo}, 1,
       {"¿Añadir los elementos cuyo código no se encuentre?"}},
  };
  const std::filesystem::path file = folder_ / "horario.xml";
  // The cases share one school and run in order. The one that adds a unit comes last, and the
  // state to compare with is taken anew in each case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared per case, since a flag set earlier would hide whether this reading set it.
    model::Model().modifiedFlags = 0;
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers(c.answers);
    const int units = model::UnitCount();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    EXPECT_EQ(files::LoadDataFile(c.kind, file.string()), c.result);
    EXPECT_EQ(Texts(), c.texts);
    // In the case of a session followed by No, a unit has already been made when the user ends the
    // reading. It must be gone afterwards, although the reader called directly would keep it.
    EXPECT_EQ(model::UnitCount(), units + c.result);
    // Only the data edit flags are compared. After a successful reading all of them must be set,
    // not just one.
    EXPECT_EQ(model::Model().modifiedFlags & model::kDataEditFlags, c.result == 1 ? model::kDataEditFlags : 0);
  }
}

// A timetable export cut right after any of its closing tags, or anywhere
// inside, is refused before anything is asked; so is a file that gives no
// session. The units, the modified flags and the newest undo state stay.
// The whole exports are read.
TEST_F(TimetableReadersTest, ACutTimetableExportIsRefusedAndTheSchoolStays) {
  interchange::RegisterTimetableReaders();
  // The buffers have to exist before the snapshots below are taken, and the last line of the test
  // frees them.
  ASSERT_NE(model::AllocateUndoBuffers(), 0);
  AddCoded(model::kTeachers, "0123");
  AddCoded(model::kSubjects, "MAT");
  // A full export with its declaration and outer elements, so there are closing tags at several
  // depths to cut after. It holds two sessions.
  const std::string seneca =
      "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<SERVICIO modulo=\"HORARIOS\" tipo=\"I\">\r\n<BLOQUE_DATOS>\r\n"
      "<grupo_datos seq=\"HORARIOS_REGULARES\" registros=\"1\">\r\n" +
      Employee("0123", {{"1", "T1", "", "", "MAT", "", ""}, {"2", "T2", "", "", "MAT", "", ""}}) +
      "</grupo_datos>\r\n</BLOQUE_DATOS>\r\n</SERVICIO>\r\n";
  // The sessions have no contenido. They become units all the same because the school has the
  // subject MAT.
  const std::string itaca = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<exportacion>\n<horarios>\n" +
                            GroupSession("L", "", "", "", "", "", "") + GroupSession("M", "", "", "", "", "", "") +
                            "</horarios>\n</exportacion>\n";
  const struct {
    const char* name;
    int kind;
    std::string whole;
    // The refused texts get these answers too but must not use them, as they are turned away
    // before the first question.
    std::vector<int> answers;  // to the questions of a whole reading
  } exports[] = {{"Séneca", 202, seneca, {kNo}}, {"ITACA", 218, itaca, {}}};
  const std::filesystem::path file = folder_ / "horario.xml";
  // Clears the messages and scripts the answers anew each time, so the texts after a call belong
  // to that reading alone.
  const auto read = [&](int kind, const std::string& text, std::vector<int> answers) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers(std::move(answers));
    return files::LoadDataFile(kind, file.string());
  };
  for (const auto& e : exports) {
    std::vector<std::pair<std::string, std::string>> refused;  // the text and its error
    // Each prefix of the whole export must give the same error, whether it stops after a closing
    // tag or inside the text.
    for (const std::size_t length : CutLengths(e.whole)) refused.emplace_back(e.whole.substr(0, length), "Error en el archivo");
    // An empty file is told apart from a cut one: it is reported as not being an export of that
    // system.
    refused.emplace_back("", e.kind == 202 ? "No parece un archivo de exportación de SENECA." : "No parece un archivo de exportación de ITACA.");
    for (const auto& [text, error] : refused) {
      // The last 40 characters show where the cut was made, and shorter texts are shown whole.
      SCOPED_TRACE(std::string(e.name) + ", cut after: " + text.substr(text.size() > 40 ? text.size() - 40 : 0));
      // Every refusal starts with one fresh undo state and no flags. The order matters: the state
      // to compare with is taken after these steps, so it includes them, and before the reading.
      model::ResetUndoSnapshots();
      model::TakeUndoSnapshot(1, 0);
      model::Model().modifiedFlags = 0;
      const SchoolState before = SchoolState::Now();
      EXPECT_EQ(read(e.kind, text, e.answers), 0);
      // A list of exactly one text shows that nothing was asked.
      EXPECT_EQ(Texts(), std::vector<std::string>{error});
      before.ExpectKept();
    }
    SCOPED_TRACE(e.name);
    // The refused cuts have changed nothing, and the same export uncut now adds its two sessions.
    const int units = model::UnitCount();
    EXPECT_EQ(read(e.kind, e.whole, e.answers), 1);
    EXPECT_EQ(model::UnitCount(), units + 2);
  }
  // The checks in the loop are EXPECTs, so the buffers are freed even when one of them fails.
  model::FreeUndoBuffers();
}

}  // namespace
}  // namespace interchangetest
