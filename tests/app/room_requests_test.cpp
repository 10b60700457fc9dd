// "Asignar aulas por profesores..." as the user meets it: requests written
// in AsignaGenAulasPr, the ".aap" file that keeps them (a damaged file
// leaves the requests typed), and the assignment that gives a whole chain
// one room or none, the same on a second run, taken back by one undo.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "platform/testing/chooser_script.h"
#include "reports/reports.h"
#include "tests/fixtures/huge_files.h"

namespace apptest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;
using reports::RoomRequest;

constexpr int kPrSubjects = 102;
constexpr int kPrTargets = 302;
constexpr int kPrSources = 312;
constexpr int kPrTeachers = 402;
constexpr int kPrAdd = 310;
constexpr int kPrAcceptBest = 510;
constexpr int kPrSave = 700;
constexpr int kPrLoad = 701;
constexpr int kPrAssign = 703;

std::filesystem::path WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RoomRequestsTest : public StartedShellTest {
 protected:
  void SetUp() override {
    StartedShellTest::SetUp();
    w_ = NewWeek();
    b_ = fixtures::AddElement(model::kRooms, "A2", "Aula 2");
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
  }
  void TearDown() override {
    platform::driver::ClearDialogScripts();
    StartedShellTest::TearDown();
  }
  // Ana's two chained sessions of Monday 1 and 2 in no room; Luis holds A1
  // on Monday 2.
  std::vector<UnitSpec> ChainWithABusyCell() const {
    return {UnitSpec(At(0, 0), {{0, w_.mat, w_.ana, {w_.groupA}}}, 0, 2), UnitSpec(At(0, 1), {{0, w_.mat, w_.ana, {w_.groupA}}}, 0, 1),
            UnitSpec(At(0, 1), {{w_.room, w_.len, w_.lui, {w_.groupB}}})};
  }
  // In the dialog: source room 0, Ana's mathematics, targets A1 and A2.
  void RequestBothRooms(DialogDriver& d) const {
    d.ClickRow(kPrSources, 0);
    d.ClickRow(kPrSubjects, model::OrderPositionOf(model::kSubjects, w_.mat));
    d.ClickRow(kPrTeachers, model::OrderPositionOf(model::kTeachers, w_.ana));
    d.ClickRow(kPrTargets, TargetRow(w_.room), true);
    d.ClickRow(kPrTargets, TargetRow(b_), true);
    d.Click(kPrAdd);
  }
  // The target rooms list holds the rooms a class can be given, in number order.
  static int TargetRow(int room) {
    int row = 0;
    for (int r = 0; r < room; ++r) row += model::IsUnusableRoom(r) == 0 ? 1 : 0;
    return row;
  }
  void Run(const platform::driver::DialogScript& script) {
    app::UpdateMainMenuState();
    OnDialog("AsignaGenAulasPr", script);
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, reports::kTeacherRoomsCommand));
    platform::DispatchPending();
  }
  // The room of the unit's first class (the command leaves the unit index to
  // be built again by the next reader).
  static int RoomOf(int unit) {
    model::RebuildUnitIndex();
    return model::EntryRoom(model::EntriesOfUnitOrBlock(unit, 6));
  }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& b : platform::driver::ShownMessageBoxes()) texts.push_back(b.text);
    return texts;
  }

  Week w_{};
  int b_ = 0;
};

// Two requests, A1 and A2, without accepting a room busy in part of the
// chain: A1 is taken on Monday 2, so both sessions go to A2, on every run.
TEST_F(RoomRequestsTest, AChainGetsOneRoomForAllItsSessionsAndOneUndoTakesItBack) {
  for (int run = 0; run < 2; ++run) {
    fixtures::SetUnits(ChainWithABusyCell());
    std::vector<RoomRequest> requests;
    Run([&](DialogDriver& d) {
      RequestBothRooms(d);
      requests = reports::RoomRequests();
      if (d.Checked(kPrAcceptBest)) d.Click(kPrAcceptBest);
      d.Click(kPrAssign);
    });
    EXPECT_EQ(requests, (std::vector<RoomRequest>{{w_.mat, w_.ana, 0, w_.room}, {w_.mat, w_.ana, 0, b_}}));
    EXPECT_EQ(RoomOf(1), b_) << run;
    EXPECT_EQ(RoomOf(2), b_) << run;
    EXPECT_EQ(RoomOf(3), w_.room);
    EXPECT_EQ(Boxes().back(), "Terminado correctamente");
  }
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, reports::kTeacherRoomsUndoAction);
  ASSERT_EQ(model::RestoreUndoSnapshot(0), 0);
  EXPECT_EQ(RoomOf(1), 0);
  EXPECT_EQ(RoomOf(2), 0);
}

// With A2 busy on Monday 2 as well, no room is free for the whole chain:
// nothing moves, never one session in A1 and the other in A2.
TEST_F(RoomRequestsTest, WithoutACommonFreeRoomTheChainKeepsNoRoom) {
  std::vector<UnitSpec> units = ChainWithABusyCell();
  units.push_back(UnitSpec(At(0, 1), {{b_, w_.len, w_.pep, {fixtures::AddGroup("1C")}}}));
  fixtures::SetUnits(units);
  Run([&](DialogDriver& d) {
    RequestBothRooms(d);
    d.Click(kPrAssign);
  });
  EXPECT_EQ(RoomOf(1), 0);
  EXPECT_EQ(RoomOf(2), 0);
}

// A damaged file leaves the requests typed; a saved file reads back the
// same records byte for byte.
TEST_F(RoomRequestsTest, TheRequestFileIsCheckedWholeBeforeItReplacesTheList) {
  fixtures::SetUnits(ChainWithABusyCell());
  auto record = [](int s, int t, int from, int to) {
    return std::vector<std::uint8_t>{static_cast<std::uint8_t>(s), 0, static_cast<std::uint8_t>(t), 0,
                                     static_cast<std::uint8_t>(from), 0, static_cast<std::uint8_t>(to), 0};
  };
  std::vector<std::uint8_t> badSource = record(w_.mat, w_.ana, 0, b_);
  const std::vector<std::uint8_t> second = record(w_.mat, w_.ana, w_.room, b_);
  badSource.insert(badSource.end(), second.begin(), second.end());
  const auto shortFile = WriteFile("vako_corta.aap", std::vector<std::uint8_t>(12, 0));
  const auto badFile = WriteFile("vako_mala.aap", badSource);
  const std::filesystem::path saved = std::filesystem::path(::testing::TempDir()) / "vako_peticiones.aap";
  std::filesystem::remove(saved);
  std::vector<std::size_t> counts;
  std::vector<RoomRequest> typed;
  std::vector<RoomRequest> loaded;
  Run([&](DialogDriver& d) {
    RequestBothRooms(d);
    typed = reports::RoomRequests();
    for (const auto& file : {shortFile, badFile}) {
      platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(file)});
      d.Click(kPrLoad);
      counts.push_back(reports::RoomRequests().size());
    }
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(saved)});
    d.Click(kPrSave);
    reports::RoomRequests().clear();
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(saved)});
    d.Click(kPrLoad);
    loaded = reports::RoomRequests();
    d.Click(2);
  });
  const std::vector<std::string> boxes = Boxes();
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], "Longitud no requerida de archivo");
  EXPECT_EQ(boxes[1], "Error de datos");
  EXPECT_EQ(counts, (std::vector<std::size_t>{2, 2}));
  EXPECT_EQ(loaded, typed);
  // Two records of four little-endian words: subject, teacher, source room
  // (0) and target room, in the list's order.
  std::vector<std::uint8_t> expected = record(w_.mat, w_.ana, 0, w_.room);
  const std::vector<std::uint8_t> toB = record(w_.mat, w_.ana, 0, b_);
  expected.insert(expected.end(), toB.begin(), toB.end());
  EXPECT_EQ(ReadFile(saved), expected);
  for (const auto& file : {shortFile, badFile, saved}) std::filesystem::remove(file);
}

// A 40 GB request file on a machine of 2 GB more is refused at once, before
// it is read, and a file that reads short of its size says so; the typed
// requests stay.
TEST_F(RoomRequestsTest, AHugeOrShortRequestFileIsRefusedWithItsMessage) {
  fixtures::SetUnits(ChainWithABusyCell());
  const fixtures::SparseFile huge(std::filesystem::path(::testing::TempDir()) / "vako_enorme.aap", fixtures::kFortyGigabytes);
  // A system file that announces a page and holds a few bytes.
  const std::filesystem::path shortFile = std::filesystem::path(::testing::TempDir()) / "vako_sistema.aap";
  std::filesystem::remove(shortFile);
  std::filesystem::create_symlink("/sys/devices/system/cpu/online", shortFile);
  std::vector<RoomRequest> typed;
  std::vector<std::vector<RoomRequest>> after;
  std::vector<std::string> boxes;
  double seconds = 0;
  Run([&](DialogDriver& d) {
    RequestBothRooms(d);
    typed = reports::RoomRequests();
    platform::driver::ClearShownMessageBoxes();
    {
      const fixtures::AddressSpaceLimit limit(fixtures::kTwoGigabytes);
      const auto start = std::chrono::steady_clock::now();
      platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(huge.Path())});
      d.Click(kPrLoad);
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    after.push_back(reports::RoomRequests());
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(shortFile)});
    d.Click(kPrLoad);
    after.push_back(reports::RoomRequests());
    boxes = Boxes();
    d.Click(2);
  });
  std::filesystem::remove(shortFile);
  EXPECT_LT(seconds, 1.0);
  EXPECT_EQ(boxes, (std::vector<std::string>{"Longitud no requerida de archivo", "Error al leer el archivo"}));
  EXPECT_EQ(after, (std::vector<std::vector<RoomRequest>>{typed, typed}));
}

// A full week of 7 x 36 cells where room A holds two classes in every cell
// but Monday 1 (502) and room B two in 125 cells (250): among rooms used
// alike by the teacher and free alike, the one least used overall is B,
// with counts that go past 255.
TEST_F(RoomRequestsTest, TheLeastUsedRoomWinsATieEvenPastTwoHundredAndFiftyFiveClasses) {
  fixtures::NewSchool(7, 36, 37);
  const int mat = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  std::vector<int> groups;
  for (const char* g : {"1A", "1B", "1C", "1D", "1E"}) groups.push_back(fixtures::AddGroup(g));
  fixtures::AddElement(model::kRooms, "-", "Sin aula");
  const int a = fixtures::AddElement(model::kRooms, "A", "Aula A");
  const int b = fixtures::AddElement(model::kRooms, "B", "Aula B");
  fixtures::AddElement(model::kTeachers, "-", "Sin profesor");
  std::vector<int> teachers;
  for (const char* t : {"ANA", "T1", "T2", "T3", "T4"}) teachers.push_back(fixtures::AddElement(model::kTeachers, t, t));
  model::Parameters()[model::kRepetitionOptionOffset] |= model::kRepeatRoomsAllowed;
  std::vector<UnitSpec> units = {UnitSpec(At(0, 0), {{0, mat, teachers[0], {groups[0]}}})};
  for (int cell = 1; cell < model::CellsPerWeek(); ++cell) {
    const int at = At(cell / 36, cell % 36);
    units.push_back(UnitSpec(at, {{a, mat, teachers[1], {groups[1]}}, {a, mat, teachers[2], {groups[2]}}}));
    if (cell <= 125) units.push_back(UnitSpec(at, {{b, mat, teachers[3], {groups[3]}}, {b, mat, teachers[4], {groups[4]}}}));
  }
  fixtures::SetUnits(units);
  ASSERT_EQ(model::BuildPlacementTables(1, 0), 0);
  reports::RoomRequests() = {{mat, teachers[0], 0, a}, {mat, teachers[0], 0, b}};
  EXPECT_EQ(reports::AssignRequestedRooms(reports::kRequestsBalance), 0);
  model::FreeBaseTables(true);
  model::FreePlacementTables();
  EXPECT_EQ(RoomOf(1), b);
}

}  // namespace
}  // namespace apptest
