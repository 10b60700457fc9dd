// "Archivo" > "Horario de...": the user chooses the elements and hours to
// keep, and the timetable is cut down to what concerns them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "files/files.h"
#include "model/model.h"
#include "model/records/model_state.h"
#include "model/records/parameter_block.h"
#include "model/undo/undo.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "course_tables.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"

namespace {

using fixtures::EntryWords;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;
using platform::driver::ShownMessageBoxes;

constexpr int kReduceTimetableCommand = 1117;
constexpr int kUndoChangesCommand = 3313;
constexpr int kElementList = 200;
constexpr int kHourList = 300;
constexpr int kYes = platform::kAnswerYes;
constexpr int kNo = platform::kAnswerNo;
constexpr int kNoCell = 255;

std::vector<int> UnitWords(int unit) {
  return fixtures::RecordWords(model::WordAt(model::UnitEntryListAt(unit), 0),
                               fixtures::ReadEntries(model::EntriesOfUnitOrBlock(unit, 6)));
}

std::vector<int> BlockEntryWords(int block) {
  return fixtures::RecordWords(0, fixtures::ReadEntries(model::EntriesOfUnitOrBlock(block, 4)));
}

std::vector<std::string> ShownQuestionTexts() {
  std::vector<std::string> texts;
  for (const platform::MessageBoxSpec& box : ShownMessageBoxes()) texts.push_back(box.text);
  return texts;
}

const std::string kReduceQuestion =
    "Se borrarán en Bloques, Clases de Profesores, Unidades y Notas al horario\ntodos los elementos no relacionados "
    "con los seleccionados. ¿Continuar?";
const std::string kNoCopyQuestion = "No se ha grabado una copia. ¿Continuar?";
const std::string kElementsQuestion = "¿Borrar asignaturas, grupos, aulas y profesores no utilizados en el horario?";
const std::string kPeriodsQuestion = "¿Borrar las horas no utilizadas en el horario?";

class ReduceTimetableCommand : public apptest::StartedShellTest {
 protected:
  // Three subjects, three groups, two rooms and three teachers after the
  // no-room and no-teacher elements; unit 1 placed on Monday's first
  // period, unit 2 not placed, unit 3 placed on Tuesday's third period with
  // a run of two entries that share groups 1A and 1B; blocks alike, the
  // third one taught by EVA; two notes.
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    fixtures::NewSchool(5, 6, 3);
    for (const char* s : {"MAT", "LEN", "MUS"}) fixtures::AddElement(model::kSubjects, s, s);
    for (const char* g : {"1A", "1B", "2A"}) fixtures::AddGroup(g);
    for (const char* r : {"A1", "A2"}) fixtures::AddElement(model::kRooms, r, r);
    for (const char* t : {"ANA", "LUI", "EVA"}) fixtures::AddElement(model::kTeachers, t, t);
    const std::vector<EntryWords> run = {{0, kMus, kAna, {}}, {0, kMus, kLui, {k1A, k1B}}};
    fixtures::SetUnits({{model::MakePlacement(0, 0), {{kA1, kMat, kAna, {k1A}}}},
                        {model::kNotPlaced, {{kA2, kLen, kLui, {k2A}}}},
                        {model::MakePlacement(1, 2), run}});
    fixtures::SetBlocks({{5, {{kA1, kMat, kAna, {k1A}}}}, {2, run}, {3, {{kA2, kLen, kEva, {k2A}}}}});
    fixtures::SetTeacherClassLists({{}, {{kMat, 0x8001}, {kMus, 0x8002}}, {{kMus, 0x8002}}, {{kLen, 0x8003}}});
    model::Model().registry.tables[model::kTimetableNoteTable] = {
        8, model::kTeachers, kLui, 0, kNoCell, 0, 'a', 'b', 8, model::kGroups, k2A, 0, kNoCell, 0, 'c', 'd', 0};
    // The element selection dialog keeps each element's display position in
    // a spare byte of its record, as any earlier choice would have.
    for (int kind = model::kSubjects; kind <= model::kTeachers; ++kind) model::SaveSortState(kind);
    model::Model().modifiedFlags |= model::kModifiedNewUndoSlot;
    app::UpdateMainMenuState();
    platform::driver::ClearShownMessageBoxes();
  }
  void TearDown() override {
    platform::driver::ClearDialogScripts();
    apptest::StartedShellTest::TearDown();
  }
  // Runs the command keeping the rows of one kind's element list and of the
  // hours list (row 0 "Hora 0", row p + 1 period p), with the answers to its
  // questions.
  void Run(int kind, const std::vector<int>& elements, const std::vector<int>& hours, std::vector<int> answers) {
    for (int k = model::kSubjects; k <= model::kTeachers; ++k) {
      OnDialog("HazSelImpresion", [rows = k == kind ? elements : std::vector<int>{}](DialogDriver& d) {
        for (int row : rows) d.ClickRow(kElementList, row, true);
        d.Click(1);
      });
    }
    OnDialog("PideHorasHorario", [rows = hours](DialogDriver& d) {
      for (int row : rows) d.ClickRow(kHourList, row, true);
      d.Click(1);
    });
    platform::driver::ScriptMessageBoxAnswers(std::move(answers));
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, kReduceTimetableCommand));
    platform::DispatchPending();
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  }
  static std::vector<int> ElementCounts() {
    return {model::ElementCountOfKind(0), model::ElementCountOfKind(1), model::ElementCountOfKind(2),
            model::ElementCountOfKind(3)};
  }

  static constexpr int kMat = 0, kLen = 1, kMus = 2;
  static constexpr int k1A = 0, k1B = 1, k2A = 2;
  static constexpr int kA1 = 1, kA2 = 2;
  static constexpr int kAna = 1, kLui = 2, kEva = 3;
};

TEST_F(ReduceTimetableCommand, HourZeroAloneKeepsTheUnplacedUnitsWholeAndUndoBringsEverythingBack) {
  const apptest::CourseTables before = apptest::CourseTablesNow();
  const std::vector<int> unplaced = UnitWords(2);
  Run(model::kSubjects, {}, {0}, {kYes, kYes, kNo});

  EXPECT_EQ(ShownQuestionTexts(), (std::vector<std::string>{kReduceQuestion, kNoCopyQuestion, kElementsQuestion}))
      << "no period is kept and no unit is placed any more: the periods are not offered";
  ASSERT_EQ(model::UnitCount(), 1);
  EXPECT_EQ(UnitWords(1), unplaced);
  EXPECT_EQ(model::BlockCount(), 0);
  const std::uint8_t* lists = model::TableData(model::kTeacherClassListTable);
  EXPECT_TRUE(std::all_of(lists, lists + 2 * model::kTeacherClassListCount, [](std::uint8_t b) { return b == 0xFF; }));
  EXPECT_EQ(model::TableData(model::kTimetableNoteTable)[0], 0) << "no element of the notes was kept";
  EXPECT_EQ(ElementCounts(), (std::vector<int>{3, 3, 3, 4}));
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 39);
  apptest::ExpectCourseRoundTrip();

  OnDialog("DeshacerCambios", [](DialogDriver& d) { d.Click(101); });
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, kUndoChangesCommand));
  platform::DispatchPending();
  EXPECT_TRUE(apptest::CourseTablesNow() == before);
}

TEST_F(ReduceTimetableCommand, AGroupOfARunKeepsBothEntriesAndDeclinedQuestionsKeepElementsAndPeriods) {
  Run(model::kGroups, {k1B}, {}, {kYes, kYes, kNo, kNo});

  EXPECT_EQ(ShownQuestionTexts(), (std::vector<std::string>{kReduceQuestion, kNoCopyQuestion, kElementsQuestion, kPeriodsQuestion}));
  const std::vector<EntryWords> run = {{0, kMus, kAna, {}}, {0, kMus, kLui, {k1B}}};
  ASSERT_EQ(model::UnitCount(), 1);
  EXPECT_EQ(UnitWords(1), fixtures::RecordWords(model::MakePlacement(1, 2), run));
  ASSERT_EQ(model::BlockCount(), 1);
  EXPECT_EQ(BlockEntryWords(1), fixtures::RecordWords(0, run));
  EXPECT_EQ(ElementCounts(), (std::vector<int>{3, 3, 3, 4}));
  EXPECT_EQ(model::PeriodsPerDay(), 6);
  apptest::ExpectCourseRoundTrip();
}

TEST_F(ReduceTimetableCommand, AChosenHourKeepsItsUnitsWholeAndUnusedElementsAndPeriodsGo) {
  Run(model::kTeachers, {kEva}, {3}, {kYes, kYes, kYes, kYes});

  // MAT and A1 are used no more and go; the subjects and rooms after them
  // move down.
  EXPECT_EQ(ElementCounts(), (std::vector<int>{2, 3, 2, 4}));
  EXPECT_EQ(apptest::ElementAbbreviated(model::kSubjects, "MAT"), -1);
  EXPECT_EQ(apptest::ElementAbbreviated(model::kRooms, "A1"), -1);
  const int len = apptest::ElementAbbreviated(model::kSubjects, "LEN");
  const int mus = apptest::ElementAbbreviated(model::kSubjects, "MUS");
  // Unit 3, on the third period, stays whole although neither of its
  // teachers was chosen; it moves to the one period left.
  ASSERT_EQ(model::UnitCount(), 1);
  EXPECT_EQ(UnitWords(1), fixtures::RecordWords(model::MakePlacement(1, 0),
                                                {{0, mus, kAna, {}}, {0, mus, kLui, {k1A, k1B}}}));
  EXPECT_EQ(model::PeriodsPerDay(), 1);
  EXPECT_GT(model::ParameterWord(model::kFirstAfternoonOffset), model::PeriodsPerDay())
      << "the period kept was in the afternoon";
  ASSERT_EQ(model::BlockCount(), 1);
  EXPECT_EQ(BlockEntryWords(1), fixtures::RecordWords(0, {{1, len, kEva, {k2A}}}));
  // EVA's class of an unchosen subject stays; the classes of the others go.
  for (int t = 0; t < 4; ++t) {
    std::vector<int> subjects;
    for (model::ConstWords p = model::GetTeacherClassList(t); model::WordAt(p, 0) != model::kEndWord; p += 4) {
      subjects.push_back(model::WordAt(p, 0));
    }
    EXPECT_EQ(subjects, t == kEva ? std::vector<int>{len} : std::vector<int>{}) << t;
  }
  apptest::ExpectCourseRoundTrip();
}

TEST_F(ReduceTimetableCommand, NothingChosenIsReportedAfterTheSnapshotAndChangesNothing) {
  const apptest::CourseTables before = apptest::CourseTablesNow();
  Run(model::kSubjects, {}, {}, {});
  EXPECT_EQ(ShownQuestionTexts(), std::vector<std::string>{"No hay elementos seleccionados"});
  EXPECT_TRUE(apptest::CourseTablesNow() == before);
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 39);
}

// The copy of the whole school cancelled, the command asks before it cuts;
// No leaves the school as it was: the next save writes the same bytes.
TEST_F(ReduceTimetableCommand, WithItsCopyCancelledTheCommandAsksAndNoCutsNothing) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "vako_reduce_copy";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  ASSERT_EQ(files::WriteDataFile(files::kKindTimetable, (folder / "antes.tod").string(), files::kWriteNoBackup), 1);
  Run(model::kSubjects, {}, {0}, {kYes, kNo});
  EXPECT_EQ(ShownQuestionTexts(), (std::vector<std::string>{kReduceQuestion, kNoCopyQuestion}));
  ASSERT_EQ(files::WriteDataFile(files::kKindTimetable, (folder / "despues.tod").string(), files::kWriteNoBackup), 1);
  const auto bytes = [](const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(bytes(folder / "despues.tod"), bytes(folder / "antes.tod"));
  EXPECT_EQ(model::UnitCount(), 3);
  std::filesystem::remove_all(folder);
}

TEST_F(ReduceTimetableCommand, CancellingAChoiceChangesNothingAndTakesNoSnapshot) {
  const apptest::CourseTables before = apptest::CourseTablesNow();
  const int newest = model::UndoSlotOfAge(0);
  OnDialog("HazSelImpresion", [](DialogDriver& d) { d.Click(1); });
  OnDialog("HazSelImpresion", [](DialogDriver& d) { d.Click(2); });
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, kReduceTimetableCommand));
  platform::DispatchPending();
  EXPECT_TRUE(ShownMessageBoxes().empty());
  EXPECT_TRUE(apptest::CourseTablesNow() == before);
  EXPECT_EQ(model::UndoSlotOfAge(0), newest);
}

}  // namespace
