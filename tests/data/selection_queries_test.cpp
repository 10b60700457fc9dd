// The data window's selections found in the school's classes: the groups of
// each half of the day and the teachers who teach them, the subjects of
// meetings, and the subjects told apart by their incompatible or consecutive
// units, each combined with the selection through PideTipoSel.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "data/data.h"
#include "data/data_window.h"
#include "data_fixture.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/msgbox.h"
#include "services/byte_fields.h"
#include "tests/fixtures/school_builder.h"

namespace datatest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;

class SelectionQueriesTest : public DataWindowTest {
 protected:
  void SetUp() override {
    DataWindowTest::SetUp();
    platform::driver::ClearDialogScripts();
  }
  // Runs the query, starting a new selection with what it found; the
  // answers go to the questions it asks.
  std::vector<int> Found(int kind, int command, std::vector<int> answers = {}) {
    Close();
    EXPECT_TRUE(Open(kind));
    platform::driver::ClearDialogScripts();
    platform::driver::ScriptMessageBoxAnswers(std::move(answers));
    platform::driver::OnDialog("PideTipoSel", [](platform::driver::DialogDriver& d) { d.Click(100); });
    Command(command);
    std::vector<int> selected;
    for (int e = 0; e < model::ElementCountOfKind(kind); ++e) {
      if (data::IsElementSelected(e)) selected.push_back(e);
    }
    return selected;
  }
  // Every cell of the periods from..to of the week marked "N".
  static void Forbid(int group, int from, int to) {
    for (int day = 0; day < 5; ++day) {
      for (int p = from; p <= to; ++p) {
        model::SetGridMark(model::AvailabilityGrid(model::GroupRecord(group)), day, p, model::kMarkNo);
      }
    }
  }
};

TEST_F(SelectionQueriesTest, GroupsOfEachHalfOfTheDayAndTheTeachersWhoTeachThem) {
  // Mornings are periods 1-3, afternoons 4-6.
  fixtures::NewSchool(5, 6, 4);
  const int mat = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  const int meeting = fixtures::AddElement(model::kSubjects, "REU", "Reunión");
  model::SubjectRecord(meeting)[145] |= 0x04;
  const int morning = fixtures::AddElement(model::kGroups, "GM", "Mañana");
  const int afternoon = fixtures::AddElement(model::kGroups, "GT", "Tarde");
  const int mixed = fixtures::AddElement(model::kGroups, "GX", "Mixto");
  const int multiple = fixtures::AddElement(model::kGroups, "GP", "Partes");
  Forbid(morning, 3, 5);
  Forbid(afternoon, 0, 2);
  fixtures::AddElement(model::kTeachers, "-", "Sin profesor");
  const int both = fixtures::AddElement(model::kTeachers, "MYT", "Mañana y tarde");
  const int morningAndMixed = fixtures::AddElement(model::kTeachers, "MYX", "Mañana y mixto");
  const int afternoonOnly = fixtures::AddElement(model::kTeachers, "TAR", "Tarde");
  const int meetingOnly = fixtures::AddElement(model::kTeachers, "REU", "Reuniones");
  fixtures::MakeMultipleGroup(multiple, 2);
  // The first class shares the groups of the second.
  fixtures::SetUnits({UnitSpec(0x0FE, {EntryWords{0, mat, both, {}}, EntryWords{0, mat, afternoonOnly, {afternoon}}}),
                      UnitSpec(0x0FE, {EntryWords{0, mat, both, {morning}}}),
                      UnitSpec(0x0FE, {EntryWords{0, mat, morningAndMixed, {morning, mixed, multiple}}}),
                      UnitSpec(0x0FE, {EntryWords{0, meeting, meetingOnly, {morning}}})});
  const struct {
    int kind;
    int command;
    std::vector<int> found;
  } cases[] = {
      {model::kGroups, 1842, {morning}},
      {model::kGroups, 1843, {afternoon}},
      {model::kGroups, 1844, {mixed}},  // never the multiple group
      {model::kTeachers, 1884, {both, morningAndMixed}},
      {model::kTeachers, 1885, {both, afternoonOnly}},
      {model::kTeachers, 1886, {morningAndMixed}},
      {model::kTeachers, 1893, {both}},
  };
  for (const auto& c : cases) EXPECT_EQ(Found(c.kind, c.command), c.found) << c.command;

  // With one shift there is nothing to tell apart.
  Close();
  model::SetParameterWord(model::kFirstAfternoonOffset, 7);
  model::BuildDayTables();
  ASSERT_TRUE(Open(model::kGroups));
  EXPECT_TRUE(Greyed(1842));
}

TEST_F(SelectionQueriesTest, MeetingSubjectsComeFromTheUnitsOrElseFromTheBlocks) {
  fixtures::NewSchool(5, 6, 7);
  const int mat = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  const int claustro = fixtures::AddElement(model::kSubjects, "CLA", "Claustro");
  const int ciclo = fixtures::AddElement(model::kSubjects, "CIC", "Ciclo");
  const int alone = fixtures::AddElement(model::kSubjects, "GUA", "Guardia");
  for (const int s : {claustro, ciclo, alone}) model::SubjectRecord(s)[145] |= 0x04;
  const int group = fixtures::AddElement(model::kGroups, "1A", "Primero A");
  fixtures::AddElement(model::kTeachers, "-", "Sin profesor");
  const int ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  const int lui = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
  const std::vector<EntryWords> meeting{{0, claustro, ana, {}}, {0, claustro, lui, {}}};
  const std::vector<EntryWords> notAMeeting{{0, alone, ana, {}}, {0, mat, lui, {group}}};
  // The blocks hold another meeting: the units are looked at while they exist.
  fixtures::SetBlocks({{0, {{0, ciclo, ana, {}}, {0, ciclo, lui, {}}}}, {0, notAMeeting}});
  fixtures::SetUnits({UnitSpec(0x0FE, meeting), UnitSpec(0x0FE, notAMeeting)});
  EXPECT_EQ(Found(model::kSubjects, 2470), std::vector<int>{claustro});
  fixtures::SetUnits({});
  EXPECT_EQ(Found(model::kSubjects, 2470), std::vector<int>{ciclo});
}

TEST_F(SelectionQueriesTest, SubjectsJoiningGroupsOfSeveralLevelsOrCourses) {
  fixtures::NewSchool(5, 6, 7);
  std::vector<int> subjects;
  for (const char* a : {"A23", "A22", "JUN", "FIC", "INV"}) subjects.push_back(fixtures::AddElement(model::kSubjects, a, a));
  const struct {
    const char* name;
    int level;
    int course;
  } groups[] = {{"2A", 2, 0}, {"2B", 2, 0}, {"3A", 3, 1}, {"FI", model::kFictitiousLevel, 2}};
  std::vector<int> g;
  for (const auto& group : groups) {
    g.push_back(fixtures::AddElement(model::kGroups, group.name, group.name));
    model::SetLevel(model::GroupRecord(g.back()), group.level);
    services::WriteU16(model::GroupRecord(g.back()) + model::kCourseLinkOffset, group.course);
  }
  services::WriteI32(model::Model().header.data(), 3);  // three courses
  // A23 reaches levels 2 and 3 in a block and a unit; A22 level 2 twice; JUN
  // a class joining 2A and 3A; FIC level 2 beside a fictitious group; INV
  // reaches level 3 only in a unit marked invalid.
  fixtures::SetBlocks({{0, {{0, subjects[0], 0, {g[0]}}, {0, subjects[1], 0, {g[0]}}, {0, subjects[2], 0, {g[0], g[2]}}}}});
  fixtures::SetUnits({UnitSpec(0x0FE, {{0, subjects[0], 0, {g[2]}}, {0, subjects[1], 0, {g[1]}},
                                       {0, subjects[3], 0, {g[1], g[3]}}, {0, subjects[4], 0, {g[0]}}}),
                      UnitSpec(0x10FE, {{0, subjects[4], 0, {g[2]}}})});
  const std::vector<int> found{subjects[0], subjects[2]};
  EXPECT_EQ(Found(model::kSubjects, 1891), found);
  EXPECT_EQ(Found(model::kSubjects, 1892), found);
  services::WriteI32(model::Model().header.data(), 0);
  Close();
  ASSERT_TRUE(Open(model::kSubjects));
  EXPECT_TRUE(Greyed(1892));
  EXPECT_FALSE(Greyed(1891));
}

TEST_F(SelectionQueriesTest, ElementsLeftWithSeveralTimetableTypesByTheirPlacedClasses) {
  fixtures::NewSchool(5, 6, 7);
  std::vector<int> subjects;
  for (const char* a : {"ANY", "ONE", "SGL", "OFF"}) subjects.push_back(fixtures::AddElement(model::kSubjects, a, a));
  const int group = fixtures::AddElement(model::kGroups, "1A", "Primero A");
  fixtures::AddElement(model::kRooms, "-", "Sin aula");
  const int room = fixtures::AddElement(model::kRooms, "A2", "Aula de tipo 2");
  // Subject type 0 is timetable type 1, room type 0 timetable type 2.
  model::Model().header[804 + 16 * model::kSubjects] = '1';
  model::Model().header[804 + 16 * model::kRooms] = '2';
  model::SetTypeBits(model::SubjectRecord(subjects[1]), 1);
  model::SetTypeBits(model::RoomRecord(room), 1);
  // Period 1 has both types, period 2 type 1 only, the others none.
  model::Parameters()[model::kPeriodOptionOffset] = 0x03;
  model::Parameters()[model::kPeriodOptionOffset + 1] = 0x01;
  EXPECT_EQ(Found(model::kSubjects, 2500), std::vector<int>{});
  EXPECT_EQ(LastMessageText(), "No hay unidades");

  // ANY in period 1 (twice: once in a room of type 2 only, taken by the
  // entry without room of its run), ONE in period 1, SGL in period 2, OFF
  // in period 1 in a unit marked invalid.
  fixtures::SetUnits({UnitSpec(0x000, {{0, subjects[0], 0, {group}}}),
                      UnitSpec(0x000, {{room, subjects[1], 0, {}}, {0, subjects[0], 0, {group}}}),
                      UnitSpec(0x000, {{0, subjects[1], 0, {group}}}), UnitSpec(0x001, {{0, subjects[2], 0, {group}}}),
                      UnitSpec(0x1000, {{0, subjects[3], 0, {group}}})});
  EXPECT_EQ(Found(model::kSubjects, 2500), std::vector<int>{subjects[0]});
  EXPECT_EQ(LastMessageText(), "Hay horas sin tipo de hora, que se ignorarán");
  EXPECT_EQ(Found(model::kRooms, 2500), std::vector<int>{});
  EXPECT_EQ(Found(model::kGroups, 2500), std::vector<int>{group});
  std::memset(model::Parameters() + model::kPeriodOptionOffset, 0, 6);
}

// MAT (one session) and a second MAT at the same level (two sessions) in
// units 1-2 incompatible with each other, MAT again in 8-9; LEN (two
// sessions) in 3-4 and alone in 5; REL (two sessions) in 6-7; EF (three
// sessions) in no unit.
TEST_F(SelectionQueriesTest, SubjectsToldApartByTheirIncompatibleUnits) {
  fixtures::NewSchool(5, 6, 7);
  const int mat = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  const int matCopy = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas bis");
  const int len = fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
  const int rel = fixtures::AddElement(model::kSubjects, "REL", "Religión");
  const int ef = fixtures::AddElement(model::kSubjects, "EF", "Educación física");
  const struct {
    int subject, sessions;
  } formats[] = {{mat, 1}, {matCopy, 2}, {len, 2}, {rel, 2}, {ef, 3}};
  for (const auto& f : formats) {
    for (int i = 0; i < 16; ++i) model::SetSubjectFormat(model::SubjectRecord(f.subject), i, i < f.sessions ? 1 : 0);
  }
  fixtures::AddElement(model::kGroups, "1A", "Primero A");
  fixtures::AddElement(model::kTeachers, "-", "Sin profesor");
  const int ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  const int lui = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
  ASSERT_TRUE(Open(model::kSubjects));
  EXPECT_TRUE(Greyed(2615)) << "no units";
  const auto unit = [](int subject, int teacher, std::vector<int> related) {
    return UnitSpec(0x0FE, {{0, subject, teacher, {0}}}, 0, -1, std::move(related));
  };
  fixtures::SetUnits({unit(mat, ana, {2}), unit(matCopy, ana, {1}), unit(len, lui, {4}), unit(len, lui, {3}),
                      unit(len, lui, {}), unit(rel, lui, {7}), unit(rel, lui, {6}), unit(mat, ana, {9}),
                      unit(mat, ana, {8})});
  using platform::kAnswerCancel;
  using platform::kAnswerNo;
  using platform::kAnswerYes;
  const struct {
    int command;
    int answer;
    std::vector<int> found;
  } cases[] = {
      // Counting exact subjects MAT has 1 in unit 1 and 2 in units 8-9;
      // by abbreviation it has 2 everywhere. LEN has 2 and 1.
      {2613, kAnswerNo, {mat, len}},
      {2613, kAnswerYes, {len}},
      {2613, kAnswerCancel, {}},
      // Also a count that is not the number of sessions of the format.
      {2614, kAnswerNo, {mat, matCopy, len}},
      {2614, kAnswerYes, {mat, len}},
      {2614, kAnswerCancel, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Found(model::kSubjects, c.command, {c.answer}), c.found) << c.command << " " << c.answer;
  }
  // Units 1-2 share their pair only by abbreviation: MAT and the second
  // MAT count 2, which only MAT's format falls short of. Nothing is asked.
  platform::driver::ClearShownMessageBoxes();
  EXPECT_EQ(Found(model::kSubjects, 2615), std::vector<int>{mat});
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
}

}  // namespace
}  // namespace datatest
