// Adding, inserting and deleting elements in the data window, clearing the
// marks of the selection and the conditioning teachers of groups, as the
// user does it: the command, the questions and their answers.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data_fixture.h"
#include "files/settings_file.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"
#include "ui/notifications.h"
#include "window_commands.h"

namespace datatest {
namespace {

using platform::kAnswerCancel;
using platform::kAnswerNo;
using platform::kAnswerYes;

constexpr int kAdd = 1248;
constexpr int kInsert = 1233;
constexpr int kDefinePattern = 1228;
constexpr int kWeeklyGaps = 158;  // teacher byte: weekly maximum of gaps

// Adds undo buffers to the data window fixture, so that a test can run an editing command and then
// read the action number of the snapshot it left, through UndoSlot(UndoSlotOfAge(0)). The tests
// share one rhythm: build a school, open the window of a kind, choose the current element, queue
// the answers, send the command, then check the questions shown and the model.
class ElementEditingTest : public DataWindowTest {
 protected:
  void SetUp() override {
    DataWindowTest::SetUp();
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test goes on to look for
    // snapshots without buffers.
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    model::ResetUndoSnapshots();
  }
  // The undo handler is global state that a test may have replaced. Clearing it here rather than
  // in the test also covers a test that returned early at a failed ASSERT.
  void TearDown() override {
    ui::Notifications().undoChanges = nullptr;
    DataWindowTest::TearDown();
  }

  // Forgets the boxes already shown and queues the answers for the coming ones, in the order the
  // questions appear. Called before a command, it makes Texts() hold the boxes since this point
  // alone. An empty list is for steps that ask nothing or merely inform.
  void Answer(std::vector<int> answers) {
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers(std::move(answers));
  }

  // Two characters are enough to tell the elements of these tests apart: "LEN" reads as "LE" and
  // "1A" comes whole. The length is passed explicitly because the text is read straight from the
  // record's first bytes and no terminator is looked for.
  std::string Abbreviation(int kind, int element) const {
    return std::string(reinterpret_cast<const char*>(model::ElementRecordAt(kind, element)), 2);
  }
};

// Deletes the first of two groups, so the other record has to move down: 1B is found at index 0
// afterwards, and 1A is back there once the snapshot is restored.
TEST_F(ElementEditingTest, DeletingAnUnusedGroupAsksAndKeepsAnUndoSnapshot) {
  auto s = fixtures::NewSmallSchoolAs<School>("LEN", "Lengua");
  ASSERT_TRUE(Open(model::kGroups));
  data::SetCurrentElement(s.g1);

  // The refusal is tried first, on the same element, to show that the question comes before any
  // change to the model.
  Answer({kAnswerNo});
  Command(kDelete);
  EXPECT_EQ(Texts(), std::vector<std::string>{"¿Borrar grupo?"});
  EXPECT_EQ(model::ElementCountOfKind(model::kGroups), 2);

  Answer({kAnswerYes});
  Command(kDelete);
  EXPECT_EQ(model::ElementCountOfKind(model::kGroups), 1);
  EXPECT_EQ(Abbreviation(model::kGroups, 0), "1B");
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 6);
  EXPECT_EQ(ChildText(data::kCursorTextId), "1/1");

  // Ctrl+Z through the undo dialog brings the group back.
  ui::Notifications().undoChanges = [](platform::WindowHandle) { return model::RestoreUndoSnapshot(0); };
  // The handler installed above stands in for the dialog: it restores snapshot 0 directly, the one
  // the deletion has just taken.
  Command(kUndo);
  EXPECT_EQ(model::ElementCountOfKind(model::kGroups), 2);
  EXPECT_EQ(Abbreviation(model::kGroups, 0), "1A");
  // Restoring replaces model data under an open data window, which has to survive it.
  EXPECT_NE(data::DataWindowHandle(), platform::kNoWindow);
}

// Group 1B is in both blocks. In block 1 it is alone in the MAT entry and shares the LEN entry
// with 1C; in block 2 it is alone in the single entry. Deleting it must therefore drop one entry,
// shorten another and remove a whole block, leaving one block with one entry.
TEST_F(ElementEditingTest, AGroupNamedOnlyInBlocksLeavesThemAndIsDeleted) {
  // The blocks' selection history, which follows a deleted block, is in the
  // settings file.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vako_group_of_blocks_test";
  std::filesystem::create_directories(folder);
  const std::filesystem::path settings = folder / files::kSettingsFileName;
  // The stream is a temporary, closed at the end of this statement, so the file has its full size
  // on disk before it is opened as the settings file.
  std::ofstream(settings, std::ios::binary) << std::string(files::kSettingsFileSize, '\0');
  ASSERT_EQ(files::OpenSettingsFile(settings.string()), files::SettingsOpen::Opened);
  auto s = fixtures::NewSmallSchoolAs<School>("LEN", "Lengua");
  const int third = fixtures::AddElement(model::kGroups, "1C", "Primero C");
  fixtures::SetBlocks({{0, {{0, s.mat, s.ana, {s.g2}}, {0, s.len, s.lui, {s.g2, third}}}}, {0, {{0, s.mat, s.lui, {s.g2}}}}});
  ASSERT_TRUE(Open(model::kGroups));
  data::SetCurrentElement(s.g2);
  // Yes to deleting the group but Cancel to the second question gives up the whole deletion: there
  // are still three groups.
  Answer({kAnswerYes, kAnswerCancel});
  Command(kDelete);
  EXPECT_EQ(Texts()[0], "Figura en Bloques\n¿Borrar grupo?");
  EXPECT_EQ(model::ElementCountOfKind(model::kGroups), 3);

  // Yes to 327: the entry that was only the group's goes, and the block
  // left without entries is deleted.
  Answer({kAnswerYes, kAnswerYes});
  Command(kDelete);
  EXPECT_EQ(Texts()[1], "¿Borrar asignatura-profesor-aula que sólo afectan a cada grupo?");
  ASSERT_EQ(model::ElementCountOfKind(model::kGroups), 2);
  // The second argument is 4 wherever these tests read a block and 6 where they read a unit.
  const auto first = fixtures::ReadEntries(model::EntriesOfUnitOrBlock(1, 4));
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].subject, s.len);
  // 1C was group 2; with group 1 gone it is group 1, and the entry's list of groups has to follow.
  EXPECT_EQ(first[0].groups, std::vector<int>{third - 1});
  EXPECT_EQ(model::BlockCount(), 1);
  // The file is closed before its folder is removed, since a file still open cannot be deleted on
  // Windows.
  files::CloseSettingsFile();
  std::filesystem::remove_all(folder);
}

// With two subjects and the cursor on number 1, the first deletion moves the cursor back to 0. The
// second empties the kind, and then both the cursor and the current element are -1, not 0.
TEST_F(ElementEditingTest, DeletingTheLastElementLeavesTheCursorOnTheNewLastOrOnNone) {
  fixtures::NewSchool(5, 6, 7);
  fixtures::AddNumbered(model::kSubjects, 2, "S", "Asignatura");
  ASSERT_TRUE(Open(model::kSubjects));
  data::SetCurrentElement(1);
  Answer({kAnswerYes});
  Command(kDelete);
  EXPECT_EQ(Cursor(), 0);
  EXPECT_EQ(data::DataWindow().currentElement, 0);
  Answer({kAnswerYes});
  Command(kDelete);
  EXPECT_EQ(model::ElementCountOfKind(model::kSubjects), 0);
  EXPECT_EQ(Cursor(), -1);
  EXPECT_EQ(data::DataWindow().currentElement, -1);
}

TEST_F(ElementEditingTest, ASubjectTaughtInAClassListIsNotDeletedAndThePlaceIsNamed) {
  auto s = fixtures::NewSmallSchoolAs<School>("LEN", "Lengua");
  // The outer list goes by teacher number, so the first teacher has no classes and the second has
  // LEN; the first number of a pair is the subject.
  fixtures::SetTeacherClassLists({{}, {{s.len, 1}}});
  ASSERT_TRUE(Open(model::kSubjects));
  data::SetCurrentElement(s.len);
  // No answers are queued because the refusal is a message, not a question. The subject count
  // checked below shows that nothing was removed.
  Answer({});
  Command(kDelete);
  EXPECT_EQ(Texts(), std::vector<std::string>{"No puede borrarse. Figura en\nClases de profesores"});
  EXPECT_EQ(model::ElementCountOfKind(model::kSubjects), 2);
}

// Of three selected subjects LEN alone is used, by a unit. MAT and MUS go and LEN stays, without
// the refusal that a used element gets when it is deleted on its own.
TEST_F(ElementEditingTest, DeletingASelectionDeletesOnlyTheElementsUsedNowhere) {
  auto s = fixtures::NewSmallSchoolAs<School>("LEN", "Lengua");
  fixtures::AddElement(model::kSubjects, "MUS", "Música");
  fixtures::SetUnits({{0x0FE, {{0, s.len, s.ana, {s.g1}}}}});
  ASSERT_TRUE(Open(model::kSubjects));
  data::SetCurrentElement(s.mat);
  Command(1247);  // select all
  // A selection is confirmed twice: the second question is "¿Está seguro?".
  Answer({kAnswerYes, kAnswerYes});
  Command(kDelete);
  ASSERT_EQ(Texts().size(), 2u);
  EXPECT_EQ(Texts()[1], "¿Está seguro?");
  ASSERT_EQ(model::ElementCountOfKind(model::kSubjects), 1);
  EXPECT_EQ(Abbreviation(model::kSubjects, 0), "LE");
  // The unit's subject followed its record down.
  EXPECT_EQ(fixtures::ReadEntries(model::EntriesOfUnitOrBlock(1, 6))[0].subject, 0);
}

TEST_F(ElementEditingTest, AddingAsksUnlessSkippedAndInsertingPutsTheNewElementAtTheCursor) {
  auto s = fixtures::NewSmallSchoolAs<School>("LEN", "Lengua");
  ASSERT_TRUE(Open(model::kSubjects));
  data::SetCurrentElement(s.mat);
  Answer({kAnswerNo});
  Command(kAdd);
  EXPECT_EQ(Texts(), std::vector<std::string>{"¿Añadir un elemento nuevo?\nAsignaturas"});
  EXPECT_EQ(model::ElementCountOfKind(model::kSubjects), 2);

  Answer({kAnswerYes});
  Command(kAdd);
  ASSERT_EQ(model::ElementCountOfKind(model::kSubjects), 3);
  // The new subject is stored after the two there were, so it has number 2, and it becomes the
  // current element at once.
  EXPECT_EQ(data::DataWindow().currentElement, 2);
  EXPECT_EQ(Cursor(), 2);
  // Control 2 is the abbreviation field, so the user can type the new element's name straight
  // away.
  EXPECT_EQ(platform::FocusedWindow(), platform::ChildById(window_, 2));

  // "Arrastre" copies the current element; "Omitir confirmación" asks nothing.
  services::pref::SetByte(data::kAddModePreference + model::kSubjects, 1);
  // Switches off the confirmation; the insertion below must then show no box at all.
  Command(1209);
  data::SetCurrentElement(s.len);
  Answer({});
  Command(kInsert);
  EXPECT_TRUE(Texts().empty());
  ASSERT_EQ(model::ElementCountOfKind(model::kSubjects), 4);
  EXPECT_EQ(Abbreviation(model::kSubjects, 3), "LE");
  // The inserted record is stored last, as number 3, and takes LEN's place in the display order
  // alone; LEN moves from position 1 to 2. Stored number and position on screen are different
  // things here: the record is looked up by the first and Cursor() gives the second.
  EXPECT_EQ(model::ElementAtOrderPosition(model::kSubjects, 1), 3);
  EXPECT_EQ(model::ElementAtOrderPosition(model::kSubjects, 2), s.len);
  EXPECT_EQ(Cursor(), 1);
  // The add mode is kept in the preferences, not in the school, so it is put back to 0 by hand.
  services::pref::SetByte(data::kAddModePreference + model::kSubjects, 0);
}

// ANA gets three things to tell apart: an availability mark and a gap limit, which a pattern hands
// on, and a link to LUI as a teacher with the same timetable, which it must not. The adding is
// tried both before and after the pattern is accepted.
TEST_F(ElementEditingTest, APatternTakenWithYesGivesNewElementsItsDataButNeitherNameNorRing) {
  auto s = fixtures::NewSmallSchoolAs<School>("LEN", "Lengua");
  const model::Record ana = model::TeacherRecord(s.ana);
  model::SetGridMark(model::AvailabilityGrid(ana), 0, 1, model::kMarkQuestion);
  ana[kWeeklyGaps] = 10;
  model::SetTeacherSameTimetableNext(ana, s.lui);
  // The table of default conditions begins at byte 145 of the teacher record, so byte 158 is its
  // entry 13.
  const std::uint8_t defaultGaps = model::kDefaultTeacherConditions[kWeeklyGaps - 145];
  // Were the default 10 as well, the checks below could not tell the pattern's value from the
  // default.
  ASSERT_NE(defaultGaps, 10);
  ASSERT_TRUE(Open(model::kTeachers));
  // Mode 2 fills new elements from the pattern, where mode 1 in the test above copies the current
  // element.
  services::pref::SetByte(data::kAddModePreference + model::kTeachers, 2);
  Command(1209);  // no question on adding

  data::SetCurrentElement(0);  // teacher 1 stays where it is: no question
  Answer({});
  Command(kDefinePattern);
  EXPECT_TRUE(Texts().empty());
  data::SetCurrentElement(s.ana);
  // Answering No leaves no pattern defined, which the next addition shows by getting the default
  // gap limit.
  Answer({kAnswerNo});
  Command(kDefinePattern);
  EXPECT_EQ(Texts(), std::vector<std::string>{"¿Tomar como patrón para añadir datos?"});
  Command(kAdd);  // no pattern yet: the defaults
  EXPECT_EQ(model::TeacherRecord(model::ElementCountOfKind(model::kTeachers) - 1)[kWeeklyGaps], defaultGaps);

  data::SetCurrentElement(s.ana);
  Answer({kAnswerYes});
  Command(kDefinePattern);
  // The cursor leaves ANA before adding, so the values found in the new teacher must come from the
  // stored pattern and not from the current element.
  data::SetCurrentElement(s.lui);
  Command(kAdd);
  const int added = model::ElementCountOfKind(model::kTeachers) - 1;
  const model::ConstRecord r = model::TeacherRecord(added);
  EXPECT_EQ(r[kWeeklyGaps], 10);
  EXPECT_EQ(model::GetGridMark(model::AvailabilityGrid(r), 0, 1), model::kMarkQuestion);
  // Zero means no next teacher. A copied link would have put the new teacher into the ring of ANA
  // and LUI without LUI's record knowing it.
  EXPECT_EQ(model::TeacherSameTimetableNext(r), 0);
  EXPECT_EQ(Abbreviation(model::kTeachers, added), "  ");  // the abbreviation is the user's to type
  services::pref::SetByte(data::kAddModePreference + model::kTeachers, 0);
}

// Both groups carry the same two marks, so the test can see that neither the other group nor the
// other mark of the current group is touched.
TEST_F(ElementEditingTest, ClearingMarksWithoutSelectionAsksAndActsOnTheCurrentElementAlone) {
  auto s = fixtures::NewSmallSchoolAs<School>("LEN", "Lengua");
  for (const int g : {s.g1, s.g2}) {
    std::uint8_t* grid = model::AvailabilityGrid(model::GroupRecord(g));
    model::SetGridMark(grid, 0, 0, model::kMarkBang);
    model::SetGridMark(grid, 0, 1, model::kMarkQuestion);
  }
  ASSERT_TRUE(Open(model::kGroups));
  data::SetCurrentElement(s.g2);

  Answer({kAnswerNo});
  Command(1212);
  EXPECT_EQ(Texts(), std::vector<std::string>{"No hay selección.\n¿Continuar?"});

  // The first Yes accepts going on without a selection; the two others answer the questions that
  // follow, the first of them about the "!" marks.
  Answer({kAnswerYes, kAnswerYes, kAnswerYes});
  Command(1212);
  ASSERT_EQ(Texts().size(), 3u);
  EXPECT_EQ(Texts()[1], "¿Borrar todas las !\n de los elementos seleccionados?");
  const std::uint8_t* g2 = model::AvailabilityGrid(model::GroupRecord(s.g2));
  EXPECT_EQ(model::GetGridMark(g2, 0, 0), model::kMarkBlank);
  EXPECT_EQ(model::GetGridMark(g2, 0, 1), model::kMarkQuestion);
  EXPECT_EQ(model::GetGridMark(model::AvailabilityGrid(model::GroupRecord(s.g1)), 0, 0), model::kMarkBang);
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 7);
}

TEST_F(ElementEditingTest, ChangingMarksNextToFreeCellsTouchesOneMarkAtEachEndOrAllOutToTheEdge) {
  auto s = fixtures::NewSmallSchoolAs<School>("LEN", "Lengua");
  // Monday: N ! _ _ N N; Tuesday: N N N N N N (no free cell); Wednesday: _ N N N N N.
  std::uint8_t* grid = model::AvailabilityGrid(model::TeacherRecord(s.lui));
  // One string a day and one character a period, with a space for a free cell.
  const std::string week[] = {"N!  NN", "NNNNNN", " NNNNN"};
  // A character's position in " ?!N" is its mark value: blank 0, "?" 1, "!" 2, N 3. The lambda
  // `day` reads the grid back through the same string, so expected rows can be written as text.
  auto set = [&] {
    for (int d = 0; d < 3; ++d) {
      for (int p = 0; p < 6; ++p) model::SetGridMark(grid, d, p, std::string(" ?!N").find(week[d][static_cast<std::size_t>(p)]));
    }
  };
  auto day = [&](int d) {
    std::string text;
    for (int p = 0; p < 6; ++p) text += " ?!N"[model::GetGridMark(grid, d, p)];
    return text;
  };
  // Command 1191 changes the one mark touching each end of a free stretch, and 1297 goes on to the
  // edge of the day. The two flags say which marks may be changed; a mark not chosen stays as it
  // is.
  struct Case {
    int command;
    bool changeN, changeBang;
    const char* monday;
    const char* wednesday;
    int undo;
  };
  const Case cases[] = {
      {1191, true, false, "N!  ?N", " ?NNNN", 11},
      {1191, true, true, "N?  ?N", " ?NNNN", 11},
      {1297, true, false, "?!  ??", " ?????", 12},
  };
  ASSERT_TRUE(Open(model::kTeachers));
  data::SetCurrentElement(s.lui);
  // The grid is written afresh for each case, because the command before has already changed it.
  for (const Case& c : cases) {
    set();
    platform::driver::OnDialog("CambiarNA", [&c](platform::driver::DialogDriver& d) {
      if (c.changeN) d.Click(106);
      if (c.changeBang) d.Click(107);
      d.Click(1);
    });
    Answer({kAnswerYes});  // "No hay selección." and "¿Continuar?"
    Command(c.command);
    EXPECT_EQ(day(0), c.monday) << c.command;
    // A day without a free cell has nothing to start from and stays as it was.
    EXPECT_EQ(day(1), "NNNNNN") << c.command;
    EXPECT_EQ(day(2), c.wednesday) << c.command;
    EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, c.undo);
  }
}

TEST_F(ElementEditingTest, AGroupGetsNoSecondConditioningTeacher) {
  auto s = fixtures::NewSmallSchoolAs<School>("LEN", "Lengua");
  ASSERT_TRUE(Open(model::kGroups));
  data::SetCurrentElement(s.g1);
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  // The command runs twice on the same group. The first run adds a teacher, and the second must
  // find that one and add none, so the count rises by one in all.
  for (int run = 0; run < 2; ++run) {
    Answer({kAnswerYes});
    Command(1199);
  }
  ASSERT_EQ(model::ElementCountOfKind(model::kTeachers), teachers + 1);
  // The old count is the number of the added teacher. It carries the group's abbreviation, names
  // the group as its own and has the fictitious level, which sets it apart from real staff.
  const model::ConstRecord t = model::TeacherRecord(teachers);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(t), 2), "1A");
  EXPECT_EQ(model::TeacherTutorGroup(t), s.g1);
  EXPECT_EQ(t[model::kLevelByteOffset], model::kFictitiousLevel);
}

TEST_F(ElementEditingTest, UneditableDefaultsDropTheIncompatibleHoursWhoseCellSetsAreGone) {
  auto s = fixtures::NewSmallSchoolAs<School>("LEN", "Lengua");
  // Only the second range of cell sets (entries 16-39) exists.
  model::SetNonSimultaneousEntry(0, 16, 1);
  model::BuildDayTables();
  // 0x1D has bits 0, 2, 3 and 4 set: the three range bits, and bit 0 as a witness that bits
  // outside 2-4 are not disturbed.
  for (const int t : {0, s.ana, s.lui}) model::TeacherRecord(t)[model::kTeacherConditionsOffset] = 0x1D;
  ASSERT_TRUE(Open(model::kTeachers));
  Answer({kAnswerNo});
  Command(2585);
  EXPECT_EQ(Texts(), std::vector<std::string>{"¿Poner al defecto los valores de todos los campos no editables?"});
  EXPECT_EQ(model::TeacherRecord(s.lui)[model::kTeacherConditionsOffset], 0x1D);

  Answer({kAnswerYes});
  Command(2585);
  // Bit 3 (the second range) and the bits outside 2-4 stay; teacher 1, who
  // stands for no teacher, is left alone.
  EXPECT_EQ(model::TeacherRecord(s.ana)[model::kTeacherConditionsOffset], 0x09);
  // From 0x1D, bits 2 and 4 go because their ranges have no cell sets, leaving 0x09, that is bits
  // 0 and 3.
  EXPECT_EQ(model::TeacherRecord(s.lui)[model::kTeacherConditionsOffset], 0x09);
  EXPECT_EQ(model::TeacherRecord(0)[model::kTeacherConditionsOffset], 0x1D);
}

TEST_F(ElementEditingTest, SubjectsTakeTheLevelOfTheTeachersWhoTeachThem) {
  fixtures::NewSchool(5, 6, 7);
  const int group = fixtures::AddElement(model::kGroups, "1A", "Primero A");
  fixtures::AddElement(model::kTeachers, "-", "Sin profesor");
  const int subjects = 5;
  // The subjects are numbered 0 to 4 in the order they are added, and the entries below use those
  // numbers directly.
  for (int s = 0; s < subjects; ++s) fixtures::AddElement(model::kSubjects, "S" + std::to_string(s), "Asignatura");
  std::vector<int> teachers;
  // Gives teachers[0] level 3, teachers[1] level 5, teachers[2] the fictitious level and
  // teachers[3] level 4.
  for (const int level : {3, 5, model::kFictitiousLevel, 4}) {
    teachers.push_back(fixtures::AddElement(model::kTeachers, "T" + std::to_string(level), "Profesor"));
    model::SetLevel(model::TeacherRecord(teachers.back()), level);
  }
  // S0: levels 3 and 5 (a block and a unit); S1: fictitious and 4; S2:
  // fictitious only; S3: nobody; S4: level 5 in a class list only.
  fixtures::SetBlocks({{0, {{0, 0, teachers[0], {group}}, {0, 1, teachers[2], {group}}, {0, 2, teachers[2], {group}}}}});
  // S3 does appear in a unit, but with teacher 0, who stands for no teacher and so gives it no
  // level.
  fixtures::SetUnits({fixtures::UnitSpec(0x0FE, {{0, 0, teachers[1], {group}}, {0, 1, teachers[3], {group}}, {0, 3, 0, {group}}})});
  // Class lists go by teacher number, so the outer list must reach teachers[1]; the teachers
  // before it get empty lists.
  std::vector<std::vector<std::pair<int, int>>> lists(static_cast<std::size_t>(teachers[1] + 1));
  lists[static_cast<std::size_t>(teachers[1])] = {{4, 0}};
  fixtures::SetTeacherClassLists(lists);
  ASSERT_TRUE(Open(model::kSubjects));
  Command(1247);  // every subject selected
  Answer({kAnswerYes});
  Command(2502);
  // Two different real levels give 63, and no teacher at all gives 64. The fictitious level gives
  // way to a real one, so S1 gets 4, and counts only when there is nothing else, as in S2.
  const int expected[subjects] = {63, 4, model::kFictitiousLevel, 64, 5};
  // Bit 7 of byte 162 belongs to another setting, so it is masked out before comparing.
  for (int s = 0; s < subjects; ++s) EXPECT_EQ(model::SubjectRecord(s)[162] & 0x7F, expected[s]) << s;
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 28);
}

TEST_F(ElementEditingTest, RoomNamesGoOnWithTheirGroupsOnlyWhereTheyFit) {
  fixtures::NewSchool(5, 6, 7);
  fixtures::AddElement(model::kRooms, "-", "Sin aula");
  const int lab = fixtures::AddElement(model::kRooms, "LAB", "Lab");
  const int longName = fixtures::AddElement(model::kRooms, "A2", "Aula del fondo del pasillo");
  const int middle = fixtures::AddElement(model::kRooms, "A3", "Aula de la planta 2");  // room for one group
  // The groups of a room are not added one after another, so the command has to gather them from
  // the whole list of groups.
  const std::pair<const char*, int> groups[] = {{"2A", lab}, {"3A", middle}, {"2B", lab}, {"4A", longName}, {"3B", middle}};
  for (const auto& [abbreviation, room] : groups) {
    model::SetGroupRoom(model::GroupRecord(fixtures::AddElement(model::kGroups, abbreviation, "Grupo")), room);
  }
  // Reads the name's 35 characters with their trailing blanks, so the expected texts below are
  // padded to that width.
  const auto name = [](int r) { return std::string(reinterpret_cast<const char*>(model::Name(model::RoomRecord(r))), 35); };
  const std::string longBefore = name(longName);
  ASSERT_TRUE(Open(model::kRooms));
  Command(1247);  // every room selected
  Answer({kAnswerNo});
  Command(1281);
  EXPECT_EQ(name(lab), "Lab                                ");
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].defaultButton, 2) << "\"No\" is the default";
  Answer({kAnswerYes});
  Command(1281);
  EXPECT_EQ(name(lab), "Lab. Aula de 2A.-2B                ");
  // The 19 characters of the name and the 12 of ". Aula de 3A" make 31. Adding ".-3B" would make
  // 35, and the second group is left out.
  EXPECT_EQ(name(middle), "Aula de la planta 2. Aula de 3A    ");
  // The name has 26 characters and ". Aula de 4A" would bring it to 38, more than the field holds,
  // so it stays unchanged rather than being cut.
  EXPECT_EQ(name(longName), longBefore);
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 19);
  // A second run adds the groups again, as far as they fit.
  Command(1247);  // every room selected again
  Answer({kAnswerYes});
  Command(1281);
  // The first run left 19 characters; ". Aula de 2A" makes 31, and ".-2B" would again reach 35 and
  // is not added.
  EXPECT_EQ(name(lab), "Lab. Aula de 2A.-2B. Aula de 2A    ");
}

// Returns the five-character abbreviations of the elements from `from` to `to`, both included.
// Trailing blanks are kept, because the numbering tests check how the field is filled.
std::vector<std::string> Abbreviations(int kind, int from, int to) {
  std::vector<std::string> texts;
  for (int e = from; e <= to; ++e) texts.emplace_back(reinterpret_cast<const char*>(model::ElementRecordAt(kind, e)), 5);
  return texts;
}

TEST_F(ElementEditingTest, TeachersNumberedWithinTheirLevelWidenTheNumberForTenOrMore) {
  fixtures::NewSchool(5, 6, 7);
  int flag = 0;
  // Labels are stored kind after kind, kLabelsPerKind for each, so this is the label of level 4 of
  // the teachers.
  model::SetLabel(model::kTeachers * model::kLabelsPerKind + 4, "1A ciclo", &flag);
  // Eleven teachers need two digits and nine need one: "1A 01" against "1A 1 ". The width comes
  // from how many teachers share the level, so that numbers of one level line up.
  for (const int count : {11, 9}) {
    const int first = model::ElementCountOfKind(model::kTeachers);
    for (int i = 0; i < count; ++i) model::SetLevel(model::TeacherRecord(fixtures::AddElement(model::kTeachers, "X", "X")), 4);
    ASSERT_TRUE(Open(model::kTeachers));
    Command(1247);  // every teacher selected
    platform::driver::OnDialog("EligeAbreviaturaProf", [](platform::driver::DialogDriver& d) {
      d.Click(602);  // only the first two characters of the level
      d.Click(1);
    });
    Answer({});
    Command(1880);
    const std::vector<std::string> got = Abbreviations(model::kTeachers, first, first + count - 1);
    if (count == 11) {
      EXPECT_EQ(got.front(), "1A 01");
      EXPECT_EQ(got[9], "1A 10");
      EXPECT_EQ(got.back(), "1A 11");
    } else {
      EXPECT_EQ(got.front(), "1A 1 ");
      EXPECT_EQ(got.back(), "1A 9 ");
    }
    EXPECT_EQ(Texts().back(), "No hay abreviaturas repetidas");
    Close();
    // These teachers leave the level before the next round.
    for (int t = first; t < first + count; ++t) model::SetLevel(model::TeacherRecord(t), 0);
  }
}

// With 120 teachers the number takes three of the five characters, leaving two for the level:
// "1AB" is cut to "1A". Cutting the number instead would make abbreviations repeat.
TEST_F(ElementEditingTest, AHundredTeachersOfAThreeCharacterLevelKeepTheirWholeNumbers) {
  fixtures::NewSchool(5, 6, 7);  // teacher 0 is there: "Sin profesor"
  int flag = 0;
  model::SetLabel(model::kTeachers * model::kLabelsPerKind + 4, "1AB", &flag);
  for (int i = 0; i < 120; ++i) model::SetLevel(model::TeacherRecord(fixtures::AddElement(model::kTeachers, "X", "X")), 4);
  ASSERT_TRUE(Open(model::kTeachers));
  Command(1247);
  platform::driver::OnDialog("EligeAbreviaturaProf", [](platform::driver::DialogDriver& d) { d.Click(1); });
  Answer({});
  Command(1880);
  const std::vector<std::string> got = Abbreviations(model::kTeachers, 1, 120);
  EXPECT_EQ(got.front(), "1A001");
  // Item 98 is the 99th teacher, whose number is filled with a zero up to the width that 120
  // needs.
  EXPECT_EQ(got[98], "1A099");
  EXPECT_EQ(got.back(), "1A120");
  EXPECT_EQ(Texts().back(), "No hay abreviaturas repetidas");
}

TEST_F(ElementEditingTest, AbbreviationsFromTheWordsOfTheNamesInTheOrderGiven) {
  fixtures::NewSchool(5, 6, 7);
  fixtures::AddElement(model::kTeachers, "-", "Sin profesor");
  // The name is converted to code page 1252, where an accented letter is one byte, because the
  // records count characters as bytes.
  const int teacher = fixtures::AddElement(model::kTeachers, "X", platform::Cp1252FromUtf8("García López, Ana"));
  ASSERT_TRUE(Open(model::kTeachers));
  data::SetCurrentElement(teacher);
  platform::driver::OnDialog("EligeAbreviaturaProf", [](platform::driver::DialogDriver& d) {
    d.Click(501);
    // Word 0 is the given name after the comma, and 1 and 2 are the surnames. Filling in 1, 2 and
    // then 0 fixes their order, which the boxes from 100 on show: the given name is third and the
    // first surname first. Two, two and one characters give "Ga", "Ló" and "A", exactly five.
    for (const auto& [word, count] : {std::pair{1, "2"}, std::pair{2, "2"}, std::pair{0, "1"}}) {
      d.SetText(200 + word, count);
    }
    EXPECT_EQ(d.Text(100), "3");
    EXPECT_EQ(d.Text(101), "1");
    d.Click(1);
  });
  Answer({kAnswerYes});  // no selection: the current teacher alone
  Command(1880);
  EXPECT_EQ(platform::Utf8From1252(Abbreviations(model::kTeachers, teacher, teacher).front()), "GaLóA");
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 17);
}

TEST_F(ElementEditingTest, RepeatedAbbreviationsAreReportedEvenWhenTheDialogIsCancelled) {
  fixtures::NewSchool(5, 6, 7);
  for (const char* a : {"1A", "1b", "1B"}) fixtures::AddElement(model::kGroups, a, "Grupo");
  // The check for repeats ignores case, so "1b" and "1B" clash. For subjects no message follows
  // the question, though "MAT" and "mat" differ only in case.
  const struct {
    int kind;
    std::vector<std::string> texts;
  } cases[] = {{model::kGroups, {"No hay selección.\n¿Continuar?", "Hay abreviaturas repetidas"}},
               {model::kSubjects, {"No hay selección.\n¿Continuar?"}}};
  fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  fixtures::AddElement(model::kSubjects, "mat", "Matemáticas");
  for (const auto& c : cases) {
    ASSERT_TRUE(Open(c.kind));
    platform::driver::OnDialog("EligeAbreviaturaDat", [](platform::driver::DialogDriver& d) { d.Click(2); });
    Answer({kAnswerYes});
    Command(1880);
    EXPECT_EQ(Texts(), c.texts) << c.kind;
    Close();
  }
  // The first group is not compared.
  std::memcpy(model::GroupRecord(2), "1A   ", 5);
  // Now groups 0 and 1 are both "1b" and group 2 is "1A". The one clash involves group 0, so no
  // repeat is reported.
  std::memcpy(model::GroupRecord(0), "1b   ", 5);
  ASSERT_TRUE(Open(model::kGroups));
  platform::driver::OnDialog("EligeAbreviaturaDat", [](platform::driver::DialogDriver& d) { d.Click(2); });
  Answer({kAnswerYes});
  Command(1880);
  EXPECT_EQ(Texts().back(), "No hay abreviaturas repetidas");
}

// Both abbreviation dialogs show their own help topic, not the topic of
// the command that was running when they opened.
TEST_F(ElementEditingTest, TheAbbreviationDialogsShowTheirOwnHelpTopic) {
  fixtures::NewSchool(5, 6, 7);
  fixtures::AddElement(model::kTeachers, "-", "Sin profesor");
  fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  fixtures::AddElement(model::kGroups, "1A", "Grupo");
  const struct {
    int kind;
    const char* dialog;
  } cases[] = {{model::kTeachers, "EligeAbreviaturaProf"}, {model::kGroups, "EligeAbreviaturaDat"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(Open(c.kind));
    // A different command number is put in place first, so that a topic taken from it would not
    // match the one expected.
    services::ShellState().currentCommandId = 1046;
    int shown = 0;
    platform::driver::OnDialog(c.dialog, [&shown](platform::driver::DialogDriver& d) {
      // The topic is read inside the script, while the dialog is open, as it is the dialog's own
      // topic that is checked.
      shown = services::ShellState().helpContextId;
      d.Click(2);
    });
    Answer({kAnswerYes});
    Command(1880);
    EXPECT_EQ(shown, 31086) << c.dialog;
    services::ShellState().currentCommandId = 0;
    Close();
  }
}

TEST_F(ElementEditingTest, DuplicatingByLevelsCopiesTheCurrentElementOrTheSelectionOncePerOtherChosenLevel) {
  auto s = fixtures::NewSmallSchoolAs<School>("LEN", "Lengua");
  fixtures::AddElement(model::kSubjects, "MUS", "Música");  // neither selected nor current: not copied
  model::SetLevel(model::SubjectRecord(s.mat), 2);
  model::SetLevel(model::SubjectRecord(s.len), 3);
  // Scripts the next level dialog: it ticks the given rows and accepts with button 110, or cancels
  // with button 2 when the list is empty. The levels are captured by copy because the script runs
  // later, when the command opens the dialog.
  const auto chooseLevels = [](std::vector<int> levels) {
    platform::driver::OnDialog("ElijaNivel2", [levels](platform::driver::DialogDriver& d) {
      for (const int level : levels) d.ClickRow(200, level, true);
      d.Click(levels.empty() ? 2 : 110);
    });
  };
  ASSERT_TRUE(Open(model::kSubjects));
  data::SetCurrentElement(s.len);
  chooseLevels({});  // cancelled
  Command(1879);
  EXPECT_EQ(model::ElementCountOfKind(model::kSubjects), 3);

  // Without a selection, the current element alone.
  chooseLevels({5});
  Command(1879);
  ASSERT_EQ(model::ElementCountOfKind(model::kSubjects), 4);
  EXPECT_EQ(Abbreviation(model::kSubjects, 3), "LE");
  EXPECT_EQ(model::ElementLevel(model::kSubjects, 3), 5);
  EXPECT_EQ(data::DataWindow().currentElement, 3);
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 14);

  // With a selection: the selected elements and the current one, each
  // copied to the chosen levels but its own, the copies unselected.
  data::SetCurrentElement(s.mat);
  // LEN is marked directly and not through the user's selection commands, so the selection count
  // is brought up to date by hand before the command runs.
  data::SetElementSelected(s.len, true);
  data::DataWindow().selectionCount = 1;
  data::RecountSelection();
  chooseLevels({2, 3});
  Command(1879);
  // MAT is of level 2 and LEN of level 3. Each skips its own level, so choosing 2 and 3 gives one
  // copy of each, and the four subjects become six.
  ASSERT_EQ(model::ElementCountOfKind(model::kSubjects), 6);
  EXPECT_EQ(Abbreviation(model::kSubjects, 4), "MA");
  EXPECT_EQ(model::ElementLevel(model::kSubjects, 4), 3);
  EXPECT_EQ(Abbreviation(model::kSubjects, 5), "LE");
  EXPECT_EQ(model::ElementLevel(model::kSubjects, 5), 2);
  for (const int copy : {4, 5}) EXPECT_FALSE(data::IsElementSelected(copy)) << copy;

  // On the fixed first teacher the levels are asked all the same, and
  // nothing is copied.
  ASSERT_TRUE(Open(model::kTeachers));
  data::SetCurrentElement(0);
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  // The flag shows that the dialog really opened; an unchanged count alone would also fit a
  // command that did nothing.
  bool asked = false;
  platform::driver::OnDialog("ElijaNivel2", [&asked](platform::driver::DialogDriver& d) {
    asked = true;
    d.ClickRow(200, 5, true);
    d.Click(110);
  });
  Command(1879);
  EXPECT_TRUE(asked);
  EXPECT_EQ(model::ElementCountOfKind(model::kTeachers), teachers);
}

// Simple blocks and units for the selected teachers and the current one:
// subject, group and number asked in turn; with the difference ticked each
// teacher gets only what its ordinary classes lack.
TEST_F(ElementEditingTest, SimpleBlocksAndUnitsGiveEachChosenTeacherItsClassesOrWhatItLacks) {
  using platform::driver::DialogDriver;
  auto s = fixtures::NewSmallSchoolAs<School>("LEN", "Lengua");
  const int eva = fixtures::AddElement(model::kTeachers, "EVA", "Eva");
  // LUI already has two blocks and one unit of a subject that is not complementary.
  fixtures::SetBlocks({{0, {{0, s.mat, s.lui, {s.g1}}}}, {0, {{0, s.mat, s.lui, {s.g2}}}}});
  fixtures::SetUnits({{model::kNotPlaced, {{0, s.mat, s.lui, {s.g1}}}}});
  ASSERT_TRUE(Open(model::kTeachers));
  data::SetCurrentElement(s.lui);
  data::SetElementSelected(eva, true);
  data::DataWindow().selectionCount = 1;
  data::RecountSelection();
  // Scripts the three dialogs of one command in the order they open: subject and group, both
  // through "ElijaDato", then the number. Values are captured by copy because the scripts run
  // after this lambda has returned.
  const auto answer = [](int subjectRow, int groupRow, int number, bool difference, const char* question) {
    platform::driver::OnDialog("ElijaDato", [subjectRow](DialogDriver& d) {
      d.ClickRow(200, subjectRow);
      d.Click(1);
    });
    platform::driver::OnDialog("ElijaDato", [groupRow](DialogDriver& d) {
      d.ClickRow(200, groupRow);
      d.Click(1);
    });
    platform::driver::OnDialog("PideBloUniSimples", [number, difference, question](DialogDriver& d) {
      EXPECT_EQ(d.Text(99), question);
      if (difference) d.Click(201);
      d.SetText(31, std::to_string(number));
      d.Click(1);
    });
  };
  answer(1, 1, 3, true, "Número de bloques por profesor:");  // LEN, 1B, up to 3 ordinary blocks
  Command(1285);
  // LUI's two blocks count although they are of MAT and the new ones of LEN: the difference goes
  // by teacher, not by subject. Of the 3 asked, LUI lacks 1 and EVA 3, so 2 blocks become 6.
  ASSERT_EQ(model::BlockCount(), 6);  // LUI lacks one, EVA three
  std::vector<int> teachers;
  for (int b = 3; b <= 6; ++b) {
    const auto entries = fixtures::ReadEntries(model::EntriesOfUnitOrBlock(b, 4));
    ASSERT_EQ(entries.size(), 1u);
    // The low 12 bits hold the subject number, so flags above them do not affect the comparison.
    EXPECT_EQ(entries[0].subject & 0xFFF, s.len);
    EXPECT_EQ(entries[0].groups, std::vector<int>{s.g2});
    teachers.push_back(entries[0].teacher);
  }
  EXPECT_EQ(teachers, (std::vector<int>{s.lui, eva, eva, eva}));
  // The chosen group is kept in the preferences.
  EXPECT_EQ(services::pref::Byte(408), s.g2);
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 3);

  // "Sin grupo" (the row after the groups) gives a block without a group.
  answer(0, 2, 1, false, "Número de bloques por profesor:");
  Command(1285);
  // Without the difference each of the two teachers gets the full number, here 1, whatever they
  // have already: 6 + 2 = 8.
  ASSERT_EQ(model::BlockCount(), 8);
  EXPECT_TRUE(fixtures::ReadEntries(model::EntriesOfUnitOrBlock(8, 4))[0].groups.empty());

  // Units: new last units, not placed, alone in their chains; LUI's unit
  // counts for the difference.
  answer(1, 0, 2, true, "Número de unidades por profesor:");
  Command(1286);
  // Two units are asked for each. LUI's one unit counts but the blocks made above do not, so LUI
  // gets 1 and EVA 2: 1 + 3 = 4.
  ASSERT_EQ(model::UnitCount(), 4);  // LUI one more, EVA two
  std::vector<int> unitTeachers;
  for (int u = 2; u <= 4; ++u) {
    EXPECT_FALSE(model::IsUnitPlacedNow(u)) << u;
    const auto entries = fixtures::ReadEntries(model::EntriesOfUnitOrBlock(u, 6));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].groups, std::vector<int>{s.g1});
    unitTeachers.push_back(entries[0].teacher);
  }
  EXPECT_EQ(unitTeachers, (std::vector<int>{s.lui, eva, eva}));
  // Blocks and units leave different action numbers, 3 and 4, although the two commands ask the
  // same things.
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 4);
}

}  // namespace
}  // namespace datatest
