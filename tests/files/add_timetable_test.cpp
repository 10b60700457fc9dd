// Another timetable added to the open one, as the user does it from the
// main menu.
#include "files/add_timetable.h"
#include "files/other_timetable.h"
#include "timetable_test_school.h"

namespace {

using namespace school;
using platform::driver::AnswerPath;
using platform::driver::ScriptChooserAnswers;
using platform::driver::ScriptMessageBoxAnswers;

constexpr int kTuesday = 1;

class AddTimetableTest : public FilesTest {
 protected:
  // The other file: one unit of its own elements on Tuesday period 2.
  void WriteOther(int days, int periods, const std::string& name = "otro.tod") {
    fixtures::NewSchool(days, periods, periods + 1);
    const int subject = fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
    const int group = fixtures::AddGroup("2B");
    const int teacher = fixtures::AddElement(model::kTeachers, "EVA", "Eva");
    fixtures::SetUnits({{model::MakePlacement(kTuesday, 2), {{0, subject, teacher, {group}}}}});
    ASSERT_TRUE(fixtures::WriteSchoolFile(PathOf(name)));
  }
  // The open timetable: one unit of other elements, not placed.
  void BuildCurrent(int days, int periods, const std::string& groupName = "1A") {
    fixtures::NewSchool(days, periods, periods + 1);
    const int subject = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
    const int group = fixtures::AddGroup(groupName);
    const int teacher = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    fixtures::SetUnits({{model::kNotPlaced, {{0, subject, teacher, {group}}}}});
    model::Model().modifiedFlags = 0;
  }
  int Add(const std::string& name, std::vector<int> answers) {
    platform::driver::ClearShownMessageBoxes();
    ScriptChooserAnswers({AnswerPath(PathOf(name))});
    ScriptMessageBoxAnswers(std::move(answers));
    return files::AddTimetableCommand(kOwner);
  }
};

TEST_F(AddTimetableTest, AppendedPeriodsFollowTheCurrentOnesOfEachDay) {
  WriteOther(5, 6);
  BuildCurrent(5, 6);
  const int groups = model::ElementCountOfKind(model::kGroups);
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  ASSERT_EQ(Add("otro.tod", {platform::kAnswerYes}), 1);
  EXPECT_EQ(model::PeriodsPerDay(), 12);
  ASSERT_EQ(model::UnitCount(), 2);
  EXPECT_EQ(model::GetUnitPlacementWord(2), model::MakePlacement(kTuesday, 8));
  EXPECT_EQ(model::GetUnitPlacementWord(1), model::kNotPlaced);
  const auto entries = fixtures::ReadEntries(model::EntriesOfUnitOrBlock(2, 6));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].groups, std::vector<int>{groups});  // the added group 2B
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(model::GroupRecord(groups)), 2), "2B");
  // An added teacher is unavailable in the current periods, a current one
  // without counterpart in the added periods.
  const std::uint8_t* added = model::TeacherRecord(teachers) + model::kAvailabilityGridOffset;
  const std::uint8_t* kept = model::TeacherRecord(teachers - 1) + model::kAvailabilityGridOffset;
  EXPECT_EQ(model::GetGridMark(added, 0, 5), model::kMarkNo);
  EXPECT_EQ(model::GetGridMark(added, 0, 6), model::kMarkBlank);
  EXPECT_EQ(model::GetGridMark(kept, 0, 5), model::kMarkBlank);
  EXPECT_EQ(model::GetGridMark(kept, 0, 6), model::kMarkNo);
  EXPECT_EQ(ShownTexts().back(), "Terminado correctamente");
  EXPECT_NE(model::Model().modifiedFlags, 0);
}

// The substitution records take the appended periods; a multiple group shared
// by both files gives no part a class where it is marked and copies its
// counts into the appended periods.
TEST_F(AddTimetableTest, SubstitutionsAndMultipleGroupCountsFollowTheAppendedPeriods) {
  WriteOther(5, 6);
  BuildCurrent(5, 6, "2B");
  const int group = model::ElementCountOfKind(model::kGroups) - 1;  // 2B
  fixtures::MakeMultipleGroup(group, 2);
  std::uint8_t* counts = model::GroupRecord(model::ExtraRecordOfMultipleGroup(model::kGroups, group));
  for (int p = 0; p < 6; ++p) model::SetGridCount(counts, 0, p, 2);
  model::SetGridMark(model::GroupRecord(group) + model::kAvailabilityGridOffset, 0, 1, model::kMarkNo);
  auto& header = model::Model().substitutionHeader;
  services::WriteI32(header.data() + model::kSubstitutionPeriodsOffset, 6);
  services::WriteI32(header.data() + model::kSubstitutionRecordCountOffset, 1);
  std::uint8_t* record = model::GrowTable(model::kSubstitutionRecordTable, 18, 0);
  for (int w = 0; w < 9; ++w) services::WriteU16(record + 2 * w, w + 1);

  ASSERT_EQ(Add("otro.tod", {platform::kAnswerYes}), 1);
  EXPECT_EQ(services::ReadI32(header.data() + model::kSubstitutionPeriodsOffset), 12);
  const std::uint8_t* widened = model::TableData(model::kSubstitutionRecordTable);
  EXPECT_EQ(services::ReadU16(widened + 2 * 8), 9);   // period 5 kept
  EXPECT_EQ(services::ReadU16(widened + 2 * 9), 0);   // period 6 added empty
  counts = model::GroupRecord(model::ExtraRecordOfMultipleGroup(model::kGroups, group));
  const auto count = [&](int p) { return (counts[p / 2] >> (4 * (p % 2))) & 15; };
  EXPECT_EQ(count(0), 2);
  EXPECT_EQ(count(1), 0);  // marked N
  EXPECT_EQ(count(6), 2);  // from period 0
  EXPECT_EQ(count(7), 0);  // N from period 1
}

// An added element keeps the text of its level: the label of its own kind in
// the other file, found or made among the current labels of the kind.
TEST_F(AddTimetableTest, AddedElementsKeepTheirLevelLabels) {
  fixtures::NewSchool(5, 6, 7);
  fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
  const int group = fixtures::AddGroup("2B");
  ASSERT_EQ(model::SetLabel(0 * model::kLabelsPerKind + 2, "SEC  Secundaria", nullptr), 1);
  ASSERT_EQ(model::SetLabel(1 * model::kLabelsPerKind + 2, "INF  Infantil", nullptr), 1);
  model::SetLevel(model::GroupRecord(group), 2);
  ASSERT_TRUE(fixtures::WriteSchoolFile(PathOf("otro.tod")));
  BuildCurrent(5, 6);
  const int groups = model::ElementCountOfKind(model::kGroups);

  ASSERT_EQ(Add("otro.tod", {platform::kAnswerNo}), 1);
  ASSERT_EQ(model::ElementCountOfKind(model::kGroups), groups + 1);
  const std::uint8_t* label = model::LabelAt(model::kGroups, model::Level(model::GroupRecord(groups)));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(label + 1), label[0]), "INF  Infantil");
}

TEST_F(AddTimetableTest, TimetablesThatCannotBeJoinedChangeNothing) {
  struct Case {
    const char* what;
    int otherDays, otherPeriods, days, periods;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"5 days added to 6", 5, 6, 6, 6, "Los horarios tienen distintos días"},
      {"25 periods and 24", 5, 24, 5, 25, "Habría más de 48 horas o\nel número de casillas superaría 252"},
      {"6 days of 22 and 21 periods", 6, 21, 6, 22, "Habría más de 48 horas o\nel número de casillas superaría 252"},
  };
  for (const Case& c : cases) {
    WriteOther(c.otherDays, c.otherPeriods);
    BuildCurrent(c.days, c.periods);
    const Bytes before = ModelBytes();
    EXPECT_EQ(Add("otro.tod", {platform::kAnswerYes}), 0) << c.what;
    EXPECT_EQ(ShownTexts().back(), c.message) << c.what;
    EXPECT_EQ(ModelBytes(), before) << c.what;
  }
}

TEST_F(AddTimetableTest, AFileEndingInsideItsLaterSectionsIsRefused) {
  WriteOther(5, 6);
  const Bytes good = ReadBytes(PathOf("otro.tod"));
  std::optional<files::OtherTimetable> other = files::ReadOtherTimetableFile(PathOf("otro.tod"));
  ASSERT_TRUE(other && files::LocateLaterSections(*other));
  ASSERT_GT(other->substitutionLength, 0u);

  Bytes cut = good;
  cut.resize(other->notesStart);  // no timetable notes
  WriteBytes(PathOf("cortado.tod"), cut);
  Bytes shortMap(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(other->substitutionStart - 1));
  WriteBytes(PathOf("mapa.tod"), shortMap);
  // Fewer than 144 bytes after the map: no substitutions, the notes follow the map.
  Bytes noSubstitutions(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(other->substitutionStart));
  noSubstitutions.insert(noSubstitutions.end(), good.begin() + static_cast<std::ptrdiff_t>(other->notesStart), good.end());
  WriteBytes(PathOf("sinsus.tod"), noSubstitutions);

  BuildCurrent(5, 6);
  const Bytes before = ModelBytes();
  for (const char* name : {"cortado.tod", "mapa.tod"}) {
    EXPECT_EQ(Add(name, {platform::kAnswerNo}), 0) << name;
    EXPECT_EQ(ShownTexts().back(), "Error de datos") << name;
    EXPECT_EQ(ModelBytes(), before) << name;
  }
  EXPECT_EQ(Add("sinsus.tod", {platform::kAnswerNo}), 1);
  EXPECT_EQ(model::UnitCount(), 2);
  EXPECT_EQ(model::PeriodsPerDay(), 6);
  EXPECT_EQ(model::GetUnitPlacementWord(2), model::MakePlacement(kTuesday, 2));
}

// With the session map of the administration codes, an added group gets a
// cleared row before the common row and every day's periods widen to the
// appended ones, the old sessions kept in their cells.
TEST_F(AddTimetableTest, TheSessionMapWidensWithAddedGroupsAndPeriods) {
  WriteOther(5, 6);
  BuildCurrent(5, 6);
  const int groups = model::ElementCountOfKind(model::kGroups);
  files::TimetableFileState& file = files::TimetableFile();
  services::WriteU16(file.adminCodes.data() + files::kAcCodesActive, 1);
  services::WriteU16(file.adminCodes.data() + files::kAcSystem, files::kSessionMapSystem);
  const auto session = [](int row, int day, int period) { return 1000 * (row + 1) + 10 * day + period; };
  file.sessionMap.clear();
  for (int row = 0; row <= groups; ++row) {
    for (int d = 0; d < 5; ++d) {
      for (int p = 0; p < 6; ++p) {
        file.sessionMap.push_back(static_cast<std::uint8_t>(session(row, d, p) & 0xFF));
        file.sessionMap.push_back(static_cast<std::uint8_t>(session(row, d, p) >> 8));
      }
    }
  }
  ASSERT_EQ(Add("otro.tod", {platform::kAnswerYes}), 1);
  ASSERT_EQ(model::ElementCountOfKind(model::kGroups), groups + 1);
  const auto& map = files::TimetableFile().sessionMap;
  ASSERT_EQ(map.size(), 2u * static_cast<std::size_t>(groups + 2) * 5 * 12);
  const auto word = [&](int row, int d, int p) { return services::ReadU16(&map[2u * ((row * 5 + d) * 12 + p)]); };
  for (int d = 0; d < 5; ++d) {
    for (int p = 0; p < 12; ++p) {
      for (int row = 0; row < groups; ++row) EXPECT_EQ(word(row, d, p), p < 6 ? session(row, d, p) : 0);
      EXPECT_EQ(word(groups, d, p), 0) << "the added group's row";
      EXPECT_EQ(word(groups + 1, d, p), p < 6 ? session(groups, d, p) : 0) << "the common row";
    }
  }
  file.adminCodes.fill(0);
  file.sessionMap.clear();
}

}  // namespace
