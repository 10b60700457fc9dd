// "Comparar horarios..." from the main menu against a copy of the timetable
// written beside it: the elements of the classes that differ keep selection
// mark 0 and come chosen in the print of their kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "files/timetable_model.h"
#include "model/model.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/centre_name.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"

namespace {

namespace fs = std::filesystem;
using fixtures::UnitSpec;
using platform::driver::DialogDriver;

constexpr int kCompareCommand = 1049;

// Five days of six periods: subjects MAT, LEN and REL, groups 1A and 1B,
// room A1 and teachers ANA and LUI after the room and teacher 0 (none);
// with `extraTeacher` one more teacher, PEP.
struct ComparedSchool {
  // Indices returned by the school builder, valid until the next NewComparedSchool call builds
  // another school; pep is -1 when the extra teacher was not asked for.
  int mat, len, rel;
  int groupA, groupB;
  int room;
  int ana, lui, pep;
};

// PEP is added last, after the elements both variants share, so those are created by the same
// calls in the same order whatever extraTeacher is.
ComparedSchool NewComparedSchool(bool extraTeacher) {
  fixtures::NewSchool(5, 6, 7);
  ComparedSchool s{};
  s.mat = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  s.len = fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
  s.rel = fixtures::AddElement(model::kSubjects, "REL", "Religión");
  s.groupA = fixtures::AddGroup("1A");
  s.groupB = fixtures::AddGroup("1B");
  s.room = fixtures::AddElement(model::kRooms, "A1", "Aula uno");
  s.ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana Pérez");
  s.lui = fixtures::AddElement(model::kTeachers, "LUI", "Luis Gómez");
  s.pep = extraTeacher ? fixtures::AddElement(model::kTeachers, "PEP", "Pepe Ruiz") : -1;
  return s;
}

// MAT with ANA in A1 for 1A on Monday 1; LEN with LUI for 1A and 1B on
// Wednesday 3; REL without teacher for 1B on Thursday 4; MAT with ANA for
// 1B not placed.
std::vector<UnitSpec> BaseUnits(const ComparedSchool& s) {
  // Placements count from zero, so day 2, period 2 is Wednesday 3. The tests change units by their
  // position in this list: 0 is MAT placed, 1 is LEN, 2 is REL and 3 is MAT not placed.
  return {UnitSpec(model::MakePlacement(0, 0), {{s.room, s.mat, s.ana, {s.groupA}}}),
          UnitSpec(model::MakePlacement(2, 2), {{0, s.len, s.lui, {s.groupA, s.groupB}}}),
          UnitSpec(model::MakePlacement(3, 3), {{0, s.rel, 0, {s.groupB}}}),
          UnitSpec(model::kNotPlaced, {{0, s.mat, s.ana, {s.groupB}}})};
}

using Marked = std::set<std::pair<int, int>>;  // (kind, element)

// Runs the menu command with a file on disk on one side and the school in memory on the other. A
// test builds a school, writes it with WriteCopy, gives the open timetable its own units and then
// calls Compare, which answers the file chooser and the print sheets. The outcome is read from
// three places: the rows counted in the sheets, the selection marks in the model and the message
// boxes. The order matters, because WriteCopy also replaces the units of the open timetable.
class TimetableComparisonPrintTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    files::ResetTimetableFile();  // what earlier tests left in the file-carried state is not written
    // The process number keeps test processes running at the same time from sharing one copy.
    copy_ = fs::temp_directory_path() / ("vako_comparar_" + std::to_string(::getpid()) + ".tod");
    platform::driver::ClearDialogScripts();
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearShownChoosers();
    services::SetCentreName("Colegio de prueba");
  }
  void TearDown() override {
    // Read before the scripts are cleared; a dialog that opened without a handler fails the test
    // here and is named in the message.
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty())
        << (platform::driver::UnscriptedDialogs().empty() ? "" : platform::driver::UnscriptedDialogs()[0]);
    platform::driver::ClearDialogScripts();
    fs::remove(copy_);
    apptest::StartedShellTest::TearDown();
  }

  // The copy written from the school with these units; then the open
  // timetable gets its own units.
  void WriteCopy(const std::vector<UnitSpec>& units) {
    fixtures::SetUnits(units);
    ASSERT_TRUE(fixtures::WriteSchoolFile(copy_.string()));
  }
  // Overwrites one 16-bit word in place, low byte first: 6 becomes the bytes 6, 0. Opening for
  // both input and output keeps the rest of the file, where output alone would empty it.
  void PatchCopyWord(std::size_t offset, int value) {
    std::fstream file(copy_, std::ios::in | std::ios::out | std::ios::binary);
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)};
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(reinterpret_cast<const char*>(bytes), 2);
  }

  // Starting with the marks set lets a test see that the command clears those of equal elements,
  // and not just that it sets the others.
  static void SetEveryMark() {
    for (int kind = 0; kind < 4; ++kind) {
      for (int e = 0; e < model::ElementCountOfKind(kind); ++e) model::SetElementMarkBit(0, e, kind, 1);
    }
  }
  // The loop begins at element 0, so the room and teacher that stand for none are checked too: an
  // expected set without them requires their mark to be clear.
  static Marked MarkedElements() {
    Marked marked;
    for (int kind = 0; kind < 4; ++kind) {
      for (int e = 0; e < model::ElementCountOfKind(kind); ++e) {
        if (model::TestElementMarkBit(0, e, kind) != 0) marked.insert({kind, e});
      }
    }
    return marked;
  }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  // The command on the copy; the rows chosen in each of the print sheets
  // that opened (each one cancelled).
  std::vector<std::size_t> Compare() {
    // The handlers below hold a reference to this local vector. When the command is refused no
    // sheet uses them, so the caller must run ClearDialogScripts before another dialog can open.
    std::vector<std::size_t> chosen;
    for (int kind = 0; kind < 4; ++kind) {
      platform::driver::OnDialog("DatosImpreHor", [&chosen](DialogDriver& d) {
        chosen.push_back(d.SelectedRows(100).size());
        d.Click(2);
      });
    }
    // The answer has to be waiting before the menu item is chosen, since the command asks for the
    // file while it runs.
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(copy_)});
    EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, kCompareCommand));
    platform::DispatchPending();
    return chosen;
  }

  fs::path copy_;
};

// The units and the expected marks are functions because the cases are built when the tests are
// registered, before there is a school whose indices they could use.
struct ComparisonCase {
  const char* name;
  // The open timetable's units from the copy's.
  std::vector<UnitSpec> (*open)(const ComparedSchool& s);
  Marked (*marked)(const ComparedSchool& s);
};

std::vector<UnitSpec> Same(const ComparedSchool& s) { return BaseUnits(s); }
std::vector<UnitSpec> MatMoved(const ComparedSchool& s) {
  std::vector<UnitSpec> units = BaseUnits(s);
  units[0].header = model::MakePlacement(1, 1);
  return units;
}
// The class has LUI in the copy and ANA in the open timetable, so both teachers are expected to be
// marked.
std::vector<UnitSpec> LenTaughtByAna(const ComparedSchool& s) {
  std::vector<UnitSpec> units = BaseUnits(s);
  units[1].entries[0].teacher = s.ana;
  return units;
}
// REL has teacher 0; it moves from Thursday 4 to Friday 5 and still no mark is expected.
std::vector<UnitSpec> ClassWithoutTeacherMoved(const ComparedSchool& s) {
  std::vector<UnitSpec> units = BaseUnits(s);
  units[2].header = model::MakePlacement(4, 4);
  return units;
}
// The same two groups in the other order count as a difference, although the class itself is
// unchanged.
std::vector<UnitSpec> LenGroupsSwapped(const ComparedSchool& s) {
  std::vector<UnitSpec> units = BaseUnits(s);
  units[1].entries[0].groups = {s.groupB, s.groupA};
  return units;
}

Marked Nothing(const ComparedSchool&) { return {}; }
Marked MatOfAnaIn1A(const ComparedSchool& s) {
  return {{model::kSubjects, s.mat}, {model::kGroups, s.groupA}, {model::kRooms, s.room}, {model::kTeachers, s.ana}};
}
// No room is listed because the LEN class has room 0.
Marked LenOfBothTeachers(const ComparedSchool& s) {
  return {{model::kSubjects, s.len}, {model::kGroups, s.groupA}, {model::kGroups, s.groupB},
          {model::kTeachers, s.ana}, {model::kTeachers, s.lui}};
}
Marked LenOfLui(const ComparedSchool& s) {
  return {{model::kSubjects, s.len}, {model::kGroups, s.groupA}, {model::kGroups, s.groupB}, {model::kTeachers, s.lui}};
}

class ComparedClasses : public TimetableComparisonPrintTest, public ::testing::WithParamInterface<ComparisonCase> {};

TEST_P(ComparedClasses, MarkTheirElementsAndChooseThemForPrinting) {
  const ComparisonCase& c = GetParam();
  const ComparedSchool s = NewComparedSchool(false);
  WriteCopy(BaseUnits(s));
  fixtures::SetUnits(c.open(s));
  // Done after both sets of units are in place and just before the command, so whatever is clear
  // afterwards was cleared by it.
  SetEveryMark();
  const std::vector<std::size_t> chosen = Compare();
  const Marked expected = c.marked(s);
  EXPECT_EQ(MarkedElements(), expected) << "selection mark 0 is set or cleared for every element";
  // Stops the test here if a sheet is missing, as the loop below indexes the four counts. An
  // identical copy still opens four sheets, with no rows chosen.
  ASSERT_EQ(chosen.size(), 4u) << "a print of each kind";
  for (int kind = 0; kind < 4; ++kind) {
    // The sheets are expected in kind order. With the teacher changed the counts are one subject,
    // two groups, no rooms and two teachers.
    const auto count = static_cast<std::size_t>(
        std::count_if(expected.begin(), expected.end(), [kind](const auto& m) { return m.first == kind; }));
    EXPECT_EQ(chosen[static_cast<std::size_t>(kind)], count) << "kind " << kind;
  }
  EXPECT_TRUE(Boxes().empty()) << (Boxes().empty() ? "" : Boxes()[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComparedClasses,
    ::testing::Values(ComparisonCase{"IdenticalCopy", Same, Nothing},
                      ComparisonCase{"ClassMovedFromMonday1ToTuesday2", MatMoved, MatOfAnaIn1A},
                      ComparisonCase{"TeacherChanged", LenTaughtByAna, LenOfBothTeachers},
                      ComparisonCase{"ClassWithoutTeacherNeverCompared", ClassWithoutTeacherMoved, Nothing},
                      ComparisonCase{"GroupListInAnotherOrder", LenGroupsSwapped, LenOfLui}),
    [](const ::testing::TestParamInfo<ComparisonCase>& info) { return std::string(info.param.name); });

// The other file's invalid units and unplaced units are not compared.
TEST_F(TimetableComparisonPrintTest, InvalidAndUnplacedUnitsOfTheOtherFileAreIgnored) {
  const ComparedSchool s = NewComparedSchool(false);
  std::vector<UnitSpec> copy = BaseUnits(s);
  // The open timetable has this unit not placed, so comparing it would show a difference.
  copy[3].header = model::MakePlacement(4, 5) | model::kUnitInvalidBit;  // invalid, yet placed
  copy[0].header = model::kNotPlaced;
  WriteCopy(copy);
  std::vector<UnitSpec> open = BaseUnits(s);
  open[0].header = model::kNotPlaced;
  fixtures::SetUnits(open);
  // Four sheets show that the comparison ran to its end instead of being refused.
  EXPECT_EQ(Compare().size(), 4u);
  EXPECT_TRUE(MarkedElements().empty());
}

// Refusals: nothing is marked and nothing prints.
TEST_F(TimetableComparisonPrintTest, MoreUnitsInTheOtherFileAreRefused) {
  const ComparedSchool s = NewComparedSchool(false);
  std::vector<UnitSpec> copy = BaseUnits(s);
  WriteCopy(copy);
  // The copy keeps four units and the open timetable gets three.
  copy.pop_back();
  fixtures::SetUnits(copy);
  SetEveryMark();
  // Taken with the marks set, so a refusal that cleared them first would show up as a change.
  const Marked before = MarkedElements();
  EXPECT_TRUE(Compare().empty());
  platform::driver::ClearDialogScripts();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"El horario a comparar tiene más unidades que el actual"});
  EXPECT_EQ(MarkedElements(), before);
}

TEST_F(TimetableComparisonPrintTest, ElementsTheOpenTimetableLacksAreRefused) {
  const ComparedSchool withPep = NewComparedSchool(true);
  std::vector<UnitSpec> copy = BaseUnits(withPep);
  // The copy's LEN class uses PEP, a teacher the school built next does not have.
  copy[1].entries[0].teacher = withPep.pep;
  WriteCopy(copy);
  const ComparedSchool s = NewComparedSchool(false);
  fixtures::SetUnits(BaseUnits(s));
  EXPECT_TRUE(Compare().empty());
  platform::driver::ClearDialogScripts();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"El horario a comparar tiene más datos que el actual"});
}

TEST_F(TimetableComparisonPrintTest, AnotherNumberOfDaysOrPeriodsIsRefused) {
  // Word 0 holds the days and word 1 the periods. Against five days of six periods, the cases try
  // one day more, one period fewer and one period more.
  for (const auto& [word, value] : std::vector<std::pair<int, int>>{{0, 6}, {1, 5}, {1, 7}}) {
    const ComparedSchool s = NewComparedSchool(false);
    WriteCopy(BaseUnits(s));
    PatchCopyWord(files::kParameterBlockOffset + 2 * static_cast<std::size_t>(word), value);
    // Clears the box of the previous round, since the check below expects exactly one.
    platform::driver::ClearShownMessageBoxes();
    EXPECT_TRUE(Compare().empty()) << word << " " << value;
    // Drops the four unused print handlers so that they do not pile up from one round to the next.
    platform::driver::ClearDialogScripts();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"El horario a comparar tiene distinto número de días u horas"});
  }
}

}  // namespace
