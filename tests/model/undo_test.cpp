// Undo snapshots: the ring of nine by age, what a snapshot holds, and
// restores that either replace the whole data or leave it as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "model/relations/repeated_elements.h"
#include "model/undo/undo.h"
#include "model/undo/undo_state.h"
#include "platform/testing/message_boxes.h"
#include "services/byte_fields.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

// The outer parts of a timetable as a test keeps them.
UndoOuterState& Outer() {
  // Built at the first call and shared by the tests of the process, so whatever one test stores
  // stays until FreshRing assigns a new UndoOuterState.
  static UndoOuterState outer;
  return outer;
}

// The first callback copies Outer() into a snapshot and the second moves a restored state back.
// Both reach the same static object, so a test can change Outer() directly and see a restore
// overwrite it.
void RegisterTestOuter() {
  RegisterUndoOuterSections({[](UndoOuterState& s) { s = Outer(); },
                             [](UndoOuterState&& s) { Outer() = std::move(s); }, [] { return 8; }});
}

// Must return void, because ASSERT_EQ leaves by a plain return. The school and outer parts are
// renewed before the ring is reset, so that no snapshot or position of an earlier test is left.
void FreshRing() {
  NewSchool(5, 6, 7);
  Outer() = UndoOuterState{};
  RegisterTestOuter();
  ASSERT_EQ(AllocateUndoBuffers(), 1);
  Model().modifiedFlags = kLoadedFlags;
  ResetUndoSnapshots();
}

// One edit as the editors make it: snapshot, change, flags.
void Edit(int action, const std::string& subject) {
  // The snapshot comes first, so it holds the state before the change. The flags set last make the
  // next snapshot open a new slot; without them it would overwrite this one.
  TakeUndoSnapshot(action, -1);
  AddSubject(subject, {1});
  Model().modifiedFlags |= kDataEditFlags;
}

// Gives -1 when the ring has no snapshot of that age, which keeps a missing snapshot apart from
// one with 0 subjects.
int SubjectsInSnapshot(int age) {
  const auto header = UndoSnapshotSection(age, kUndoSectionModelHeader);
  return header.empty() ? -1 : services::ReadI32(header.data() + kElementCountsOffset);
}

// Listed by slot number and not by age; -1 stands for a slot without a snapshot.
std::vector<int> Ages() {
  std::vector<int> ages;
  for (int slot = 0; slot < kUndoSlots; ++slot) ages.push_back(UndoSlot(slot).age);
  return ages;
}

// The length is in bytes. The bytes are copied because the table itself changes when the test
// edits or restores.
std::vector<std::uint8_t> Used(int slot, int length) {
  const std::uint8_t* data = TableData(slot);
  return std::vector<std::uint8_t>(data, data + length);
}

}  // namespace

TEST(UndoRing, TenEditsFillTheNineAgesAndDropTheOldest) {
  FreshRing();
  // The actions run from 100 to 109 and the subjects from S0 to S9, so both the action and the
  // subject count tell which edit a snapshot belongs to.
  for (int i = 0; i < 10; ++i) Edit(100 + i, std::string("S") + std::to_string(i));
  EXPECT_EQ(Ages(), (std::vector<int>{0, 8, 7, 6, 5, 4, 3, 2, 1}));  // slot 0 reused by the tenth
  for (int age = 0; age <= 8; ++age) {
    // Age 0 was taken before the tenth edit, with 9 subjects and action 109; age 8 before the
    // second, with 1 subject and action 101.
    EXPECT_EQ(SubjectsInSnapshot(age), 9 - age) << age;  // taken before edit 10 - age
    EXPECT_EQ(UndoSlot(UndoSlotOfAge(age)).action, 109 - age);
    EXPECT_EQ(UndoSlot(UndoSlotOfAge(age)).windowKind, 9);
  }
  EXPECT_EQ(UndoSlotOfAge(9), -1);  // the state before the first edit is gone
}

TEST(UndoRing, SnapshotsWithoutAnEditBetweenShareTheNewestSlot) {
  FreshRing();
  TakeUndoSnapshot(14, 3);
  // No edit flag was set since the first call, so this one replaces action 14 and value 3 in slot
  // 0 instead of ageing it.
  TakeUndoSnapshot(17, 5);
  EXPECT_EQ(Ages(), (std::vector<int>{0, -1, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(UndoSlot(0).action, 17);
  EXPECT_EQ(UndoSlot(0).value, 5);
  EXPECT_EQ(Model().modifiedFlags & kModifiedNewUndoSlot, 0);
}

TEST(UndoRing, RestoreOlderStateThenEditKeepsTheNewerStates) {
  FreshRing();
  for (int i = 0; i < 5; ++i) Edit(100 + i, std::string("S") + std::to_string(i));
  // Five edits leave ages 0 to 4 with 4, 3, 2, 1 and 0 subjects, so age 3 is the state with one
  // subject.
  SetUndoPosition(3);
  ASSERT_EQ(RestoreUndoSnapshot(3), 3);
  EXPECT_EQ(ElementCount(kCountSubjects), 1);
  Edit(200, "N");
  // The restored state went into a new slot; every earlier state is still there.
  EXPECT_NE(UndoSlotOfAge(5), -1);
  // The edit after the restore adds one snapshot, which moves the old ages 0 to 4 to 1 to 5. Age 1
  // therefore has 4 subjects and age 5 has none.
  for (int age = 1; age <= 5; ++age) EXPECT_EQ(SubjectsInSnapshot(age), 5 - age) << age;
  EXPECT_EQ(SubjectsInSnapshot(0), 1);
  EXPECT_EQ(UndoPosition(), 4);  // the restored snapshot aged with the ring
}

TEST(UndoRing, OpeningUndoAfterAnEditStoresTheCurrentState) {
  FreshRing();
  Edit(100, "A");
  // Edit only stored the state before "A". This call adds the state with "A" as age 0 and pushes
  // the empty one to age 1, so that undo can also return to the present.
  ASSERT_EQ(SaveCurrentStateForUndo(), 0);
  EXPECT_EQ(UndoSlot(UndoSlotOfAge(0)).action, 0);
  EXPECT_EQ(SubjectsInSnapshot(0), 1);
  EXPECT_EQ(SubjectsInSnapshot(1), 0);
  EXPECT_EQ(UndoPosition(), 0);
  // Opened again without an edit: the newest descriptor only becomes "Deshacer".
  TakeUndoSnapshot(55, 1);
  ASSERT_EQ(SaveCurrentStateForUndo(), 0);
  EXPECT_EQ(UndoSlotOfAge(2), -1);
  EXPECT_EQ(UndoSlot(UndoSlotOfAge(0)).action, 0);
}

// Fills the model tables and the outer parts, snapshots them, changes both and restores. A part
// left out of the snapshot would show up as a difference afterwards.
TEST(UndoSnapshot, RestoreGivesBackEveryTable) {
  FreshRing();
  const int mat = AddSubject("MAT", {2, 1});
  AddElement(1, "1A", "Primero A");
  AddElement(3, "PEP", "Pepe");
  SetBlocks({{1, {{0, mat, 1, {0}}}}});
  SetUnits({{0x0102, {{0, mat, 1, {0}}}, 0, 2}, {0x0103, {{0, mat, 1, {0}}}, 0, 1, {}}});
  Outer().headerBlocks[0] = 0x41;
  Outer().codeRecords[2] = std::vector<std::uint8_t>(32, 'C');
  Outer().adminCodes[0] = 1;
  Outer().adminCodes[2] = kSessionMapSystem;
  Outer().sessionMap = std::vector<std::uint8_t>(2 * 2 * 30, 7);
  const auto header = Model().header;
  // Two units of six words each (placement, room, subject, teacher, group and an end word) at two
  // bytes a word, plus 2 closing bytes: 26 bytes.
  const auto units = Used(kUnitTable, 2 * (1 + 4 + 1) * 2 + 2);
  TakeUndoSnapshot(1, 0);
  EXPECT_EQ(UndoSlot(0).length, UndoSnapshotSize());

  AddSubject("LEN", {1});
  SetUnits({});
  Outer() = UndoOuterState{};
  ASSERT_EQ(RestoreUndoSnapshot(0), 0);
  EXPECT_EQ(Model().header, header);
  EXPECT_EQ(Used(kUnitTable, static_cast<int>(units.size())), units);
  EXPECT_EQ(UnitCount(), 2);
  EXPECT_EQ(NextUnitInChain(1), 2);  // offsets rebuilt
  // Word 0 of an entry is the room, so word 1 is the subject.
  EXPECT_EQ(WordAt(EntriesOfUnitOrBlock(1, 4), 1), mat);
  EXPECT_EQ(Outer().headerBlocks[0], 0x41);
  EXPECT_EQ(Outer().codeRecords[2], std::vector<std::uint8_t>(32, 'C'));
  EXPECT_EQ(Outer().sessionMap, std::vector<std::uint8_t>(2 * 2 * 30, 7));
}

TEST(UndoSnapshot, FailedRestoreLeavesTheDataAsTheyWere) {
  FreshRing();
  AddSubject("MAT", {1});
  TakeUndoSnapshot(1, 0);
  AddSubject("LEN", {1});
  const auto header = Model().header;
  // The length is cut after the snapshot was taken. The restore has to notice this before it
  // replaces anything, or "LEN" would be lost from the header compared below.
  TheUndoState().slots[UndoSlotOfAge(0)].info.length = 13000;  // cut inside the model header
  platform::driver::ClearShownMessageBoxes();
  EXPECT_EQ(RestoreUndoSnapshot(0), -1);
  EXPECT_EQ(Model().header, header);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "Error de datos");
  EXPECT_EQ(RestoreUndoSnapshot(-1), -1);
  // Only one snapshot was taken, so age 5 is as unknown as -1.
  EXPECT_EQ(RestoreUndoSnapshot(5), -1);
}

// Days and periods out of range would misplace every per-period table.
TEST(UndoSnapshot, AWeekOutOfShapeStopsTheRestore) {
  struct Case {
    int days;
    int periods;
  };
  // The last pair stays below the refused values 8 and 49, yet is refused too, with 7 * 37 = 259
  // cells.
  for (const Case c : {Case{0, 6}, Case{8, 6}, Case{5, 0}, Case{5, 49}, Case{7, 37}}) {
    FreshRing();
    AddSubject("MAT", {1});
    TakeUndoSnapshot(1, 0);
    // The parameters follow the header blocks in the buffer. Writing there changes the stored week
    // while the live school keeps its 5 days.
    std::uint8_t* parameters = TheUndoState().slots[UndoSlotOfAge(0)].buffer.data() + kUndoHeaderBlocksSize;
    services::WriteU16(parameters + kDaysOffset, c.days);
    services::WriteU16(parameters + kPeriodsOffset, c.periods);
    AddSubject("LEN", {1});
    const auto header = Model().header;
    platform::driver::ClearShownMessageBoxes();
    EXPECT_EQ(RestoreUndoSnapshot(0), -1) << c.days << " x " << c.periods;
    EXPECT_EQ(Model().header, header);
    EXPECT_EQ(DayCount(), 5);
    ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "Error de datos");
  }
}

TEST(UndoSnapshot, TooManyCodeRecordsStopTheRestore) {
  FreshRing();
  // The snapshot accepts these 16336 bytes; it is the restore that refuses them.
  Outer().codeRecords[0] = std::vector<std::uint8_t>(16 * 1021, 'X');
  TakeUndoSnapshot(1, 0);
  const auto header = Model().header;
  platform::driver::ClearShownMessageBoxes();
  EXPECT_EQ(RestoreUndoSnapshot(0), -1);
  EXPECT_EQ(Model().header, header);
  EXPECT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
}

TEST(UndoSnapshot, SubstitutionHeaderFoundWithTheSnapshotsOwnUnitCount) {
  FreshRing();
  SetUnits({{0x00FE, {{0, 0, 0, {}}}}, {0x00FE, {{0, 0, 0, {}}}}, {0x00FE, {{0, 0, 0, {}}}}});
  TakeUndoSnapshot(1, 0);
  // The live model now has one unit and the snapshot three. Sections found with the live count
  // would start at the wrong place.
  SetUnits({{0x00FE, {{0, 0, 0, {}}}}});
  const auto header = UndoSnapshotSection(0, kUndoSectionSubstitutionHeader);
  ASSERT_EQ(header.size(), 144u);
  EXPECT_EQ(services::ReadI32(header.data()), PeriodsPerDay());
  // Three units of six words and 2 closing bytes make 38; an entry without groups still takes a
  // word in the group place.
  EXPECT_EQ(UndoSnapshotSection(0, kUndoSectionUnits).size(), 3u * 2 * 6 + 2);
  EXPECT_TRUE(UndoSnapshotSection(-1, kUndoSectionUnits).empty());
  EXPECT_TRUE(UndoSnapshotSection(0, 8).empty());
}

TEST(UndoSnapshot, StrippedRepeatsAreInTheSnapshotAndStayStripped) {
  FreshRing();
  AddSubject("MAT", {1});
  for (int t = 1; t <= 2; ++t) AddElement(3, "PR", "Profesor");
  SetUnits({{0x00FE, {{0, 0, 1, {}}, {0, 0, 1, {}}}}});
  Parameters()[kRepetitionOptionOffset] = 0x80;
  StripRepeatedBlockElements(kStripSave);
  // Asks for a new slot, since stripping is not followed by the flags that Edit sets.
  Model().modifiedFlags |= kModifiedNewUndoSlot;
  TakeUndoSnapshot(1, 0);
  const auto units = UndoSnapshotSection(0, kUndoSectionUnits);
  // Word 0 is the placement and the first entry fills words 1 to 4, so the second teacher is word
  // 7. Counted from the entries, as in the next check, it is word 6.
  EXPECT_EQ(WordAt(units.data(), 7), 1);              // the second teacher is in the snapshot
  EXPECT_EQ(WordAt(EntriesOfUnitOrBlock(1, 6), 6), 0);  // and still out of the unit
  RestoreBlockElements(1);
  EXPECT_EQ(WordAt(EntriesOfUnitOrBlock(1, 6), 6), 1);
}

TEST(UndoTime, TimeOfDayText) {
  char text[9];
  // Eight characters and the closing null fill the buffer. 3723 = 1 * 3600 + 2 * 60 + 3, and an
  // hour of one digit gets a blank before it.
  FormatTimeOfDay(3723, text);
  EXPECT_STREQ(text, " 1:02:03");
  FormatTimeOfDay(45296, text);
  EXPECT_STREQ(text, "12:34:56");
}
