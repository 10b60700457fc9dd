// The data file (".hod"): a school's blocks and units written with its
// elements in short form and read into a timetable whose elements are in
// another order or incomplete.
#include "files/data_file.h"
#include "files/element_files.h"
#include "files/timetable_measure.h"
#include "model/lists/element_renumbering.h"
#include "timetable_test_school.h"

namespace {

using namespace school;
using platform::driver::ScriptMessageBoxAnswers;

constexpr int kDataFile = 4;
constexpr int kFriday = 4;

class DataFileTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    files::RegisterElementDataKinds();
  }
  // The written school: MAT and LEN, groups 1A and 2B, teachers ANA and PEP;
  // a block and two units, one of them placed on Friday period 5.
  void WriteDataFile(const std::string& name) {
    fixtures::NewSchool(5, 6, 4);
    const int mat = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
    const int len = fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
    const int a = fixtures::AddGroup("1A");
    const int b = fixtures::AddGroup("2B");
    const int ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    const int pep = fixtures::AddElement(model::kTeachers, "PEP", "Pepe");
    fixtures::SetBlocks({{0, {{0, mat, ana, {a}}, {0, len, pep, {b}}}}});
    fixtures::SetUnits({{model::MakePlacement(kFriday, 5), {{0, mat, ana, {a}}}},
                        {model::kNotPlaced, {{0, len, pep, {b}}}}});
    fixtures::SetTeacherClassLists({{}, {{mat, 1}}, {{len, 1}}});
    ASSERT_EQ(files::WriteDataFile(kDataFile, PathOf(name), files::kWriteNoBackup), 1);
  }
  static std::string Abbreviation(int kind, int element) {
    std::string text(reinterpret_cast<const char*>(model::ElementRecordAt(kind, element)), 3);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  static int Find(int kind, const std::string& abbreviation) {
    for (int i = 0; i < model::ElementCountOfKind(kind); ++i) {
      if (Abbreviation(kind, i) == abbreviation) return i;
    }
    return -1;
  }
  static std::vector<int> Entry(int number, int kind, int index = 0) {
    const auto entries = fixtures::ReadEntries(model::EntriesOfUnitOrBlock(number, kind));
    const auto& e = entries.at(static_cast<std::size_t>(index));
    return {e.subject, e.groups.at(0), e.teacher};
  }
};

// The open timetable holds the elements in another order, has LUI besides and
// lacks PEP: after "Sí" PEP is added last and every list names the current
// numbers.
TEST_F(DataFileTest, ListsAreRenumberedIntoTheCurrentElementsAndMissingOnesAdded) {
  WriteDataFile("datos.hod");
  fixtures::NewSchool(5, 6, 4);
  fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
  fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  fixtures::AddGroup("2B");
  fixtures::AddGroup("1A");
  fixtures::AddElement(model::kTeachers, "LUI", "Luis");
  fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  model::Model().modifiedFlags = 0;
  ScriptMessageBoxAnswers({platform::kAnswerYes});
  ASSERT_EQ(files::LoadDataFile(kDataFile, PathOf("datos.hod")), 1);

  const int mat = Find(model::kSubjects, "MAT"), len = Find(model::kSubjects, "LEN");
  const int a = Find(model::kGroups, "1A"), b = Find(model::kGroups, "2B");
  const int ana = Find(model::kTeachers, "ANA"), pep = Find(model::kTeachers, "PEP");
  ASSERT_EQ(pep, model::ElementCountOfKind(model::kTeachers) - 1);
  ASSERT_EQ(model::BlockCount(), 1);
  ASSERT_EQ(model::UnitCount(), 2);
  EXPECT_EQ(Entry(1, 4, 0), (std::vector<int>{mat, a, ana}));
  EXPECT_EQ(Entry(1, 4, 1), (std::vector<int>{len, b, pep}));
  EXPECT_EQ(Entry(1, 6), (std::vector<int>{mat, a, ana}));
  EXPECT_EQ(Entry(2, 6), (std::vector<int>{len, b, pep}));
  EXPECT_EQ(model::GetUnitPlacementWord(1), model::MakePlacement(kFriday, 5));
  // Each teacher's class list follows the teacher to the current number.
  std::vector<std::pair<int, int>> classes;
  files::WalkTeacherClassLists(model::ModelTableBytes(model::kTeacherClassListTable),
                               [&](int teacher, int subject, int) { classes.emplace_back(teacher, subject); });
  EXPECT_EQ(classes, (std::vector<std::pair<int, int>>{{ana, mat}, {pep, len}}));
  EXPECT_NE(model::Model().modifiedFlags, 0);
}

// "No" to adding the missing teacher leaves the lists as they were.
TEST_F(DataFileTest, DecliningToAddMissingElementsTakesNothing) {
  WriteDataFile("datos.hod");
  fixtures::NewSchool(5, 6, 4);
  const int mat = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
  const int a = fixtures::AddGroup("1A");
  fixtures::AddGroup("2B");
  const int ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  fixtures::SetUnits({{model::kNotPlaced, {{0, mat, ana, {a}}}}});
  const Bytes before = ModelBytes();
  ScriptMessageBoxAnswers({platform::kAnswerNo});
  EXPECT_EQ(files::LoadDataFile(kDataFile, PathOf("datos.hod")), 0);
  EXPECT_EQ(ModelBytes(), before);
  EXPECT_EQ(ShownTexts().back(), "Profesores\nHay elementos en el horario que no figuran en Datos");
}

// A school of fewer periods: the unit placed beyond its week is left unplaced.
TEST_F(DataFileTest, PlacementsOutsideTheWeekAreDropped) {
  WriteDataFile("datos.hod");
  fixtures::NewSchool(5, 5, 4);
  fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
  fixtures::AddGroup("1A");
  fixtures::AddGroup("2B");
  fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  fixtures::AddElement(model::kTeachers, "PEP", "Pepe");
  ASSERT_EQ(files::LoadDataFile(kDataFile, PathOf("datos.hod")), 1);
  EXPECT_EQ(model::GetUnitPlacementWord(1), model::kNotPlaced);
  EXPECT_EQ(model::GetUnitPlacementWord(2), model::kNotPlaced);
}

// Damaged files give the program's message and change nothing.
TEST_F(DataFileTest, DamagedFilesAreRefused) {
  WriteDataFile("datos.hod");
  const Bytes good = ReadBytes(PathOf("datos.hod"));
  const Bytes before = ModelBytes();
  struct Case {
    std::string what;
    Bytes bytes;
    std::string message;
  };
  Bytes longer = good;
  longer.push_back(0);
  Bytes wrongMarker = good;
  const std::size_t shortRecords = 2 + model::kModelHeaderSize;
  std::size_t marker = shortRecords;
  for (int k = 0; k < 4; ++k) marker += 50u * static_cast<std::size_t>(model::ElementCountOfKind(k));
  wrongMarker[marker] = 3;
  Bytes hugeCount = good;
  services::WriteI32(hugeCount.data() + 2 + model::kElementCountsOffset + 4 * model::kCountTeachers, 100000);
  const std::vector<Case> cases = {
      {"truncated", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)), "Error de datos"},
      {"trailing byte", longer, "Longitud no requerida de archivo"},
      {"wrong marker", wrongMarker, "Error de datos"},
      {"count beyond the maximum", hugeCount, "Error de datos"},
      {"two bytes", Bytes{19, 4}, "Error de datos"},
  };
  for (const Case& c : cases) {
    WriteBytes(PathOf("roto.hod"), c.bytes);
    platform::driver::ClearShownMessageBoxes();
    EXPECT_EQ(files::LoadDataFile(kDataFile, PathOf("roto.hod")), 0) << c.what;
    ASSERT_FALSE(ShownTexts().empty()) << c.what;
    EXPECT_EQ(ShownTexts().back().substr(0, c.message.size()), c.message) << c.what;
    EXPECT_EQ(ModelBytes(), before) << c.what;
  }
}

}  // namespace
