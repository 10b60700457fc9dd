// The partial blocks and units files (".bld", ".und") carry the selected
// blocks or units, with the elements they use, into another timetable; the
// groups × rooms matrix file (".aam") holds a byte per group and room.
#include <tuple>

#include "files/data_kinds.h"
#include "files/element_files.h"
#include "files/notifications.h"
#include "files/small_formats.h"
#include "model/selection/unit_selection.h"
#include "timetable_test_school.h"

namespace {

using namespace school;
using platform::driver::ScriptMessageBoxAnswers;

constexpr int kFridayIndex = 4;

class PartialListsFileTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    files::RegisterElementDataKinds();
  }
  void TearDown() override {
    files::Notifications().currentSelection = nullptr;
    FilesTest::TearDown();
  }
  // MAT and LEN, groups 1A and 2B, teachers ANA and PEP; three blocks and
  // two units, the first placed on Friday period 5.
  void BuildSchool() {
    fixtures::NewSchool(5, 6, 4);
    const int mat = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
    const int len = fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
    const int a = fixtures::AddGroup("1A");
    const int b = fixtures::AddGroup("2B");
    const int ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    const int pep = fixtures::AddElement(model::kTeachers, "PEP", "Pepe");
    fixtures::SetBlocks({{0, {{0, mat, ana, {a}}}}, {0, {{0, len, pep, {b}}}}, {0, {{0, len, ana, {a, b}}}}});
    fixtures::SetUnits({{model::MakePlacement(kFridayIndex, 5), {{0, mat, ana, {a}}}},
                        {model::kNotPlaced, {{0, len, pep, {b}}}}});
  }
  // The same elements in another order, one block and one unit of its own.
  void BuildOtherSchool() {
    fixtures::NewSchool(5, 6, 4);
    const int len = fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
    fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
    const int b = fixtures::AddGroup("2B");
    fixtures::AddGroup("1A");
    fixtures::AddElement(model::kTeachers, "PEP", "Pepe");
    const int ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    fixtures::SetBlocks({{0, {{0, len, ana, {b}}}}});
    fixtures::SetUnits({{model::kNotPlaced, {{0, len, ana, {b}}}}});
  }
  static int Stored(const Bytes& file, int index) {
    return services::ReadI32(file.data() + 12734 + model::kElementCountsOffset + 4 * index);
  }
  // Subject, groups and teacher of the record's first entry, by abbreviation.
  static std::vector<std::string> Entry(int number, int list) {
    const auto entries = fixtures::ReadEntries(model::EntriesOfUnitOrBlock(number, list));
    const auto& e = entries.at(0);
    std::vector<std::string> names = {Abbreviation(model::kSubjects, e.subject)};
    for (int g : e.groups) names.push_back(Abbreviation(model::kGroups, g));
    names.push_back(Abbreviation(model::kTeachers, e.teacher));
    return names;
  }
  static std::string Abbreviation(int kind, int element) {
    std::string text(reinterpret_cast<const char*>(model::ElementRecordAt(kind, element)), 3);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
};

// The selected blocks, in selection order, are added after the other
// timetable's own block with their elements renumbered; its units stay.
TEST_F(PartialListsFileTest, SelectedBlocksAreAddedToAnotherTimetable) {
  BuildSchool();
  files::Notifications().currentSelection = [](int list) {
    return list == model::kBlockTable ? std::vector<int>{3, 1} : std::vector<int>{};
  };
  const int blocks = model::BlockCount(), units = model::UnitCount();
  ASSERT_EQ(files::WriteDataFile(files::kKindPartialBlocks, PathOf("sel.bld"), files::kWriteNoBackup), 1);
  const Bytes file = ReadBytes(PathOf("sel.bld"));
  ASSERT_GT(file.size(), 2u);
  EXPECT_EQ(file[0], 19);
  EXPECT_EQ(file[1], 6);
  EXPECT_EQ(Stored(file, model::kCountBlocks), 2);
  EXPECT_EQ(Stored(file, model::kCountUnits), 0);
  // The model's own counts are as they were.
  EXPECT_EQ(model::BlockCount(), blocks);
  EXPECT_EQ(model::UnitCount(), units);

  BuildOtherSchool();
  model::Model().modifiedFlags = 0;
  ASSERT_EQ(files::LoadDataFile(files::kKindPartialBlocks, PathOf("sel.bld")), 1) << ::testing::PrintToString(ShownTexts());
  ASSERT_EQ(model::BlockCount(), 3);
  EXPECT_EQ(model::UnitCount(), 1);
  EXPECT_EQ(Entry(1, model::kBlockTable), (std::vector<std::string>{"LEN", "2B", "ANA"}));
  EXPECT_EQ(Entry(2, model::kBlockTable), (std::vector<std::string>{"LEN", "1A", "2B", "ANA"}));
  EXPECT_EQ(Entry(3, model::kBlockTable), (std::vector<std::string>{"MAT", "1A", "ANA"}));
  EXPECT_NE(model::Model().modifiedFlags & 1, 0);
}

// The units of the parked list are added unplaced after the other
// timetable's unit; the file counts them and no block.
TEST_F(PartialListsFileTest, SelectedUnitsAreAddedUnplaced) {
  BuildSchool();
  ASSERT_EQ(model::UnitsOfParkedSelection(), (std::vector<int>{1, 2}));
  ASSERT_EQ(files::WriteDataFile(files::kKindPartialUnits, PathOf("sel.und"), files::kWriteNoBackup), 1);
  const Bytes file = ReadBytes(PathOf("sel.und"));
  EXPECT_EQ(file[1], 6);
  EXPECT_EQ(Stored(file, model::kCountBlocks), 0);
  EXPECT_EQ(Stored(file, model::kCountUnits), 2);

  BuildOtherSchool();
  ASSERT_EQ(files::LoadDataFile(files::kKindPartialUnits, PathOf("sel.und")), 1) << ::testing::PrintToString(ShownTexts());
  ASSERT_EQ(model::UnitCount(), 3);
  EXPECT_EQ(model::BlockCount(), 1);
  EXPECT_EQ(Entry(2, model::kUnitTable), (std::vector<std::string>{"MAT", "1A", "ANA"}));
  EXPECT_EQ(Entry(3, model::kUnitTable), (std::vector<std::string>{"LEN", "2B", "PEP"}));
  EXPECT_EQ(model::GetUnitPlacementWord(2), model::kNotPlaced);
}

// A timetable, a file of another kind byte, one cut short or one whose
// entries name elements it does not hold is refused and nothing changes.
TEST_F(PartialListsFileTest, OtherFilesAreRefused) {
  BuildSchool();
  ASSERT_EQ(files::WriteDataFile(files::kKindPartialUnits, PathOf("sel.und"), files::kWriteNoBackup), 1);
  ASSERT_EQ(files::WriteDataFile(files::kKindTimetable, PathOf("all.tod"), files::kWriteNoBackup), 1);
  const Bytes good = ReadBytes(PathOf("sel.und"));
  Bytes otherKind = good;
  otherKind[1] = 10;
  Bytes cut = good;
  cut.resize(cut.size() - 3);
  Bytes strangeTeacher = good;
  strangeTeacher[strangeTeacher.size() - 10] = 9;  // the teacher word of the last unit's entry
  BuildOtherSchool();
  const Bytes before = ModelBytes();
  // A file of another kind is named in its message; a damaged one of this kind is not.
  const std::string named = "Error de datos\n" + PathOf("x.und");
  for (const auto& [what, bytes, message] :
       {std::tuple{"timetable", ReadBytes(PathOf("all.tod")), std::string("Error de datos")},
        std::tuple{"kind", otherKind, named}, std::tuple{"cut", cut, std::string("Error de datos")},
        std::tuple{"teacher", strangeTeacher, std::string("Error de datos")}}) {
    platform::driver::ClearShownMessageBoxes();
    WriteBytes(PathOf("x.und"), bytes);
    EXPECT_EQ(files::LoadDataFile(files::kKindPartialUnits, PathOf("x.und")), 0) << what;
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{message}) << what;
    EXPECT_EQ(ModelBytes(), before) << what;
  }
}

// The matrix takes exactly groups × rooms bytes, nonzero only in the columns
// of the rooms the map opens, and is written back as it was read.
TEST_F(PartialListsFileTest, GroupRoomMatrix) {
  fixtures::NewSchool(5, 6, 4);
  fixtures::AddGroup("1A");
  fixtures::AddGroup("2B");
  fixtures::AddElement(model::kRooms, "LAB", "Laboratorio");
  ASSERT_EQ(model::ElementCountOfKind(model::kRooms), 2);  // with room 0, "none"
  files::GroupRoomMatrix& matrix = files::GroupsByRooms();
  matrix = {};
  matrix.roomMap = {0, 2};
  const std::string path = PathOf("m.aam");
  struct Case {
    Bytes bytes;
    std::string message;
  };
  for (const Case& c : {Case{{0, 1, 0}, "Longitud no requerida de archivo\n" + path},
                        Case{{0, 1, 0, 1, 0}, "Longitud no requerida de archivo\n" + path},
                        Case{{1, 0, 0, 0}, "Error de datos"}}) {
    platform::driver::ClearShownMessageBoxes();
    WriteBytes(path, c.bytes);
    EXPECT_EQ(files::LoadDataFile(files::kKindGroupRoomMatrix, path), 0);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{c.message});
    EXPECT_TRUE(matrix.cells.empty());
  }
  WriteBytes(path, {0, 3, 0, 1});
  ASSERT_EQ(files::LoadDataFile(files::kKindGroupRoomMatrix, path), 1);
  EXPECT_EQ(matrix.cells, (Bytes{0, 3, 0, 1}));
  ASSERT_EQ(files::WriteDataFile(files::kKindGroupRoomMatrix, PathOf("n.aam"), files::kWriteNoBackup), 1);
  EXPECT_EQ(ReadBytes(PathOf("n.aam")), (Bytes{0, 3, 0, 1}));
  matrix = {};
}

}  // namespace
