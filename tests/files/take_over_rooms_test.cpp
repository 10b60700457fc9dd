// Rooms taken over from another timetable file into the classes of the open
// one, by equal numbers or through the matching units.
#include "files/take_over_rooms.h"
#include "timetable_test_school.h"

namespace {

using namespace school;
using platform::driver::AnswerPath;
using platform::driver::ScriptChooserAnswers;
using platform::driver::ScriptMessageBoxAnswers;

int Room(int unit, int entry = 0) {
  return fixtures::ReadEntries(model::EntriesOfUnitOrBlock(unit, 6))[static_cast<std::size_t>(entry)].room;
}

class TakeOverRoomsTest : public FilesTest {
 protected:
  // A school of five days and six periods: subjects MAT and LEN, groups 1A
  // and 1B, rooms A1 and B1 (1 and 2) and teachers ANA and LUI (1 and 2),
  // after the elements named first.
  void NewSchool(const std::vector<std::string>& firstTeachers = {}) {
    fixtures::NewSchool(5, 6, 7);
    for (const std::string& t : firstTeachers) fixtures::AddElement(model::kTeachers, t, t);
    mat_ = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
    len_ = fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
    a_ = fixtures::AddGroup("1A");
    b_ = fixtures::AddGroup("1B");
    fixtures::AddElement(model::kRooms, "A1", "Aula 1");
    fixtures::AddElement(model::kRooms, "B1", "Aula 2");
    ana_ = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    lui_ = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
  }
  void WriteOther() { ASSERT_TRUE(fixtures::WriteSchoolFile(PathOf("otro.tod"))); }
  void Choose(std::vector<int> answers) {
    platform::driver::ClearShownMessageBoxes();
    ScriptChooserAnswers({AnswerPath(PathOf("otro.tod"))});
    ScriptMessageBoxAnswers(std::move(answers));
  }
  int mat_ = 0, len_ = 0, a_ = 0, b_ = 0, ana_ = 0, lui_ = 0;
};

const int kMonday0 = model::MakePlacement(0, 0);
const int kMonday1 = model::MakePlacement(0, 1);

TEST_F(TakeOverRoomsTest, SameDataGivesEachPlacedClassTheOtherFilesFreeRoom) {
  NewSchool();
  fixtures::SetUnits({{kMonday0, {{1, mat_, ana_, {a_}}}},
                      {kMonday1, {{2, len_, 0, {a_}}}},
                      {kMonday1, {{1, len_, lui_, {b_}}}}});
  WriteOther();
  // The open timetable: the same classes without rooms; room A1 is taken at
  // Monday 1 by a class of a group of its own.
  const int c = fixtures::AddGroup("1C");
  fixtures::SetUnits({{kMonday0, {{0, mat_, ana_, {a_}}}},
                      {kMonday1, {{0, len_, 0, {a_}}}},
                      {kMonday1, {{0, len_, lui_, {b_}}}},
                      {kMonday1, {{1, mat_, ana_, {c}}}}});
  model::Model().modifiedFlags = 0;
  Choose({});
  files::TakeOverRoomsSameData(kOwner);
  EXPECT_EQ(Room(1), 1);
  EXPECT_EQ(Room(2), 0);  // the other file's class has no teacher
  EXPECT_EQ(Room(3), 0);  // A1 is not free at Monday 1
  EXPECT_EQ(ShownTexts().back(), "Asignación terminada");
  EXPECT_NE(model::Model().modifiedFlags, 0);
}

TEST_F(TakeOverRoomsTest, SameDataAsksWhenTheCountsDiffer) {
  NewSchool({"PEP"});
  fixtures::SetUnits({{kMonday0, {{1, mat_, ana_, {a_}}}}});
  WriteOther();
  NewSchool();
  fixtures::SetUnits({{kMonday0, {{0, mat_, ana_, {a_}}}}});
  Choose({platform::kAnswerNo});
  files::TakeOverRoomsSameData(kOwner);
  ASSERT_EQ(ShownTexts().size(), 1u);
  EXPECT_EQ(ShownTexts()[0], "No coinciden los profesores ¿Continuar?");
  EXPECT_EQ(Room(1), 0);
}

TEST_F(TakeOverRoomsTest, MatchedUnitsTakeTheirCounterpartsRoomsThroughTheCorrespondences) {
  NewSchool();
  fixtures::SetUnits({{kMonday0, {{2, mat_, ana_, {a_}}}}, {kMonday1, {{1, len_, lui_, {b_}}}}});
  WriteOther();
  // Here the teachers come after another one and the units in the other order.
  NewSchool({"PEP"});
  fixtures::SetUnits({{kMonday1, {{2, len_, lui_, {b_}}}}, {kMonday0, {{0, mat_, ana_, {a_}}}}});
  Choose({platform::kAnswerNo});
  files::TakeOverRoomsMatched(kOwner);
  EXPECT_EQ(Room(1), 2);  // a class with a room keeps it
  EXPECT_EQ(Room(2), 2);
  EXPECT_EQ(ShownTexts().back(), "Asignación terminada");
}

}  // namespace
