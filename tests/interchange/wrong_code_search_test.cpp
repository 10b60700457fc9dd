// The wrong-code search of each system over the kind's code tables.
#include <string>

#include "files/admin_codes.h"
#include "interchange/interchange.h"
#include "interchange_fixture.h"
#include "model/model.h"
#include "platform/testing/message_boxes.h"

namespace {

using interchangetest::CodesTest;
using interchangetest::Record;
namespace driver = platform::driver;

// A search begins after the position it is given, with -1 for the start of the list, and goes
// round to the beginning when it reaches the end. The result is the position of the next wrong
// entry, or -1 when there is none.
TEST_F(CodesTest, SenecaGroupsMatchCodeAndCourse) {
  UseCodeSet(files::kSeneca, folder_);
  SetCourses({"C1", "C2"});
  namespace s = files::seneca;
  WriteTable(folder_, "vako_3un.txt",
             Record(s::kGroupRecord, {{0, "1A"}, {s::kGroupCourse, "C1"}}) +
                 Record(s::kGroupRecord, {{0, "G2"}, {s::kGroupCourse, "C9"}}));  // a course not in the table
  AddCoded(model::kGroups, "1A", 0);
  // Course 1 is C2, while the table pairs 1A with C1, so the known code alone does not make this
  // group right.
  const int otherCourse = AddCoded(model::kGroups, "1A", 1);
  const int noCourse = AddCoded(model::kGroups, "1A");        // begins with a digit: always wrong
  AddCoded(model::kGroups, "G2");  // matches the entry whose course is not in the table
  AddCoded(model::kGroups, "");                                // blank: passed over
  const auto position = [](int g) { return model::OrderPositionOf(model::kGroups, g); };
  EXPECT_EQ(interchange::FindWrongCode(model::kGroups, -1), position(otherCourse));
  EXPECT_EQ(interchange::FindWrongCode(model::kGroups, position(otherCourse)), position(noCourse));
  // The last wrong group is the starting point here, so the search goes round the end and comes
  // back to the first one.
  EXPECT_EQ(interchange::FindWrongCode(model::kGroups, position(noCourse)), position(otherCourse));  // wraps
  // Course 0 is C1, the course of the 1A record. With both groups moved to it, no wrong code is
  // left and the result turns to -1.
  model::SetCourseLink(model::ElementRecordAt(model::kGroups, otherCourse), 0);
  model::SetCourseLink(model::ElementRecordAt(model::kGroups, noCourse), 0);
  EXPECT_EQ(interchange::FindWrongCode(model::kGroups, -1), -1);
  EXPECT_TRUE(driver::ShownMessageBoxes().empty());
}

// The subject part of a code is the number of a record, counted from 1: with two records, 2 is
// right and 3 is wrong. The activity stands in the last four of the 16 characters and must be in
// its table. A blank subject part is accepted beside a known activity, but a missing activity is
// wrong even with a good subject.
TEST_F(CodesTest, SiceSubjectsNeedTheirActivity) {
  UseCodeSet(files::kSice, folder_);
  namespace s = files::sice;
  WriteTable(folder_, "vako_3ma.txt", Record(s::kSubjectRecord, {{0, "X"}}) + Record(s::kSubjectRecord, {{0, "Y"}}));
  WriteTable(folder_, "vako_3ac.txt", Record(s::kActivityRecord, {{0, "AC01"}}));
  const struct {
    const char* code;
    bool wrong;
  } cases[] = {{"2           AC01", false}, {"            AC01", false}, {"2               ", true},
               {"3           AC01", true},  {"2           AC02", true},  {"            AC09", true}};
  const int subject = AddCoded(model::kSubjects, "");
  for (const auto& c : cases) {
    // All 16 characters are copied, blanks included, because the activity is found by its place. A
    // new case must therefore be exactly 16 characters long.
    std::copy(c.code, c.code + 16, model::ElementRecordAt(model::kSubjects, subject) + model::kCodeOffset);
    EXPECT_EQ(interchange::FindWrongCode(model::kSubjects, -1), c.wrong ? model::OrderPositionOf(model::kSubjects, subject) : -1)
        << c.code;
  }
}

TEST_F(CodesTest, SagaAndDelphosCodesMustNameARecord) {
  UseCodeSet(files::kSaga, folder_);
  // Two blank records are enough, since here a code is right when it is the number of a record in
  // the table: 2 exists, 3 does not.
  WriteTable(folder_, "vako_3de.cdg", std::string(2 * files::saga::kRecord, ' '));
  const int room = AddCoded(model::kRooms, "2");
  const int far = AddCoded(model::kRooms, "3");
  EXPECT_EQ(interchange::FindWrongCode(model::kRooms, -1), model::OrderPositionOf(model::kRooms, far));
  EXPECT_EQ(interchange::FindWrongCode(model::kRooms, model::OrderPositionOf(model::kRooms, far)),
            model::OrderPositionOf(model::kRooms, far));  // found again on the way round

  // The same two rooms now change places: the code is compared with the text of the record, which
  // is 3, so room 2 becomes the wrong one.
  files::SetAdministrationSystem(files::kDelphos);
  WriteTable(folder_, "vako_3de.txt", Record(files::delphos::kRoomRecord, {{0, "3"}}));
  EXPECT_EQ(interchange::FindWrongCode(model::kRooms, -1), model::OrderPositionOf(model::kRooms, room));
}

// The result -2 means that no search took place, as opposed to -1, which means that a search found
// nothing wrong.
TEST_F(CodesTest, WithoutCodesOrTablesNothingIsSearched) {
  AddCoded(model::kRooms, "X");
  EXPECT_EQ(interchange::FindWrongCode(model::kRooms, -1), -2);
  UseCodeSet(files::kSeneca, folder_);
  WriteTable(folder_, "vako_3de.txt", std::string(44, ' '));  // not a whole number of records
  EXPECT_EQ(interchange::FindWrongCode(model::kRooms, -1), -2);
  // One text in all: the search without a code set showed nothing, and the refused table is named
  // with its full path.
  EXPECT_EQ(Texts(), std::vector<std::string>{"Longitud no requerida de archivo\n" + (folder_ / "vako_3de.txt").string()});
  files::SetAdministrationSystem(files::kItaca);
  EXPECT_EQ(interchange::FindWrongCode(model::kRooms, -1), -2);
}

}  // namespace
