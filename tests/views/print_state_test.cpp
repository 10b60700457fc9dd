// The readers shared by the timetable prints: unit entries with the groups
// they show, the next printed group or subject, the next linked group left
// out, and the legend of the kinds in the cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "files/print_settings.h"
#include "model/lists/entry_lists.h"
#include "model/model.h"
#include "model/records/element_record.h"
#include "print/entry_carry.h"
#include "print/print_state.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"

namespace {

using namespace fixtures;

constexpr int kUnitList = 6;

// The tests work on state that outlives them: the file's print options, the mark array and
// PrintState(). The options are restored in TearDown and the marks zeroed in SetUp, but
// PrintState() is left to the tests that change it.
class PrintStateTest : public KeptModelTest {
 protected:
  void SetUp() override {
    KeptModelTest::SetUp();
    // Tests write option bytes in place through references into the live options, so a copy is
    // taken before anything changes.
    kept_ = files::TimetableFile().header.printOptions;
    NewSchool(5, 6, 7);
    math_ = AddElement(model::kSubjects, "MAT", "Matemáticas");
    lang_ = AddElement(model::kSubjects, "LEN", "Lengua");
    for (const char* name : {"1A", "1B", "1C", "1D"}) groups_.push_back(AddElement(model::kGroups, name, name));
    fict_ = AddElement(model::kGroups, "FIC", "Ficticio");
    // The level is what makes this group fictitious, not its name. It is kept out of groups_,
    // whose members serve as the real groups.
    model::SetLevel(model::GroupRecord(fict_), model::kFictitiousLevel);
    ana_ = AddElement(model::kTeachers, "ANA", "Ana");
    // The same bytes serve as marks for groups, subjects, days and periods, so a mark left by an
    // earlier test would select something here.
    std::memset(model::ElementMarkArray(), 0, model::kElementMarkArraySize);
  }

  void TearDown() override {
    files::TimetableFile().header.printOptions = kept_;
    KeptModelTest::TearDown();
  }

  // Keeps the order in which the groups are visited, so the expectations check the sequence as
  // well as the members.
  static std::vector<int> Shown(const print::PrintedEntry& entry) {
    std::vector<int> shown;
    print::ForEachPrintedGroup(entry, [&](int group) { shown.push_back(group); });
    return shown;
  }

  decltype(files::HeaderBlocks::printOptions) kept_{};
  int math_ = 0, lang_ = 0, fict_ = 0, ana_ = 0;
  std::vector<int> groups_;
};

TEST_F(PrintStateTest, EntriesShowTheirGroupsOrThoseOfTheNextEntryWithRealOnes) {
  SetUnits({UnitSpec(model::kNotPlaced, {{3, math_, ana_, {fict_}},
                                          {4, lang_, ana_, {}},
                                          {5, math_, 0, {groups_[0], groups_[1]}}})});
  model::ConstWords cursor = model::EntriesOfUnitOrBlock(1, kUnitList);
  print::PrintedEntry entry;

  // The return value is the entry's room, and the call moves the cursor on. Rooms 3, 4 and 5
  // differ so that the results show which entry was read.
  ASSERT_EQ(print::NextUnitEntry(cursor, entry), 3);
  EXPECT_EQ(entry.subject, math_);
  EXPECT_EQ(entry.teacher, ana_);
  // The flags describe the entry's own groups. Those borrowed from a later entry are shown but set
  // no flag, so kEntryHasRealGroup is absent although 1A and 1B follow.
  EXPECT_EQ(entry.groupFlags, print::kEntryHasFictitiousGroup);
  EXPECT_EQ(Shown(entry), (std::vector<int>{fict_, groups_[0], groups_[1]}))
      << "only fictitious groups: followed by the real groups of the next entry that has some";

  ASSERT_EQ(print::NextUnitEntry(cursor, entry), 4);
  EXPECT_EQ(entry.subject, lang_);
  EXPECT_EQ(entry.groupFlags, 0);
  EXPECT_EQ(Shown(entry), (std::vector<int>{groups_[0], groups_[1]})) << "no groups: those of the next entry";

  ASSERT_EQ(print::NextUnitEntry(cursor, entry), 5);
  EXPECT_EQ(entry.teacher, 0);
  EXPECT_EQ(entry.groupFlags, print::kEntryHasRealGroup);
  EXPECT_EQ(Shown(entry), (std::vector<int>{groups_[0], groups_[1]}));

  const model::ConstWords end = cursor;
  EXPECT_EQ(print::NextUnitEntry(cursor, entry), print::kNoMoreEntries);
  EXPECT_EQ(cursor, end) << "the cursor stays on the end marker";
}

TEST_F(PrintStateTest, AnEntryWithOnlyFictitiousGroupsAndNoRealOnesLaterShowsThemAlone) {
  SetUnits({UnitSpec(model::kNotPlaced, {{0, math_, ana_, {fict_}}, {0, lang_, ana_, {}}})});
  model::ConstWords cursor = model::EntriesOfUnitOrBlock(1, kUnitList);
  print::PrintedEntry entry;
  ASSERT_EQ(print::NextUnitEntry(cursor, entry), 0);
  EXPECT_EQ(Shown(entry), (std::vector<int>{fict_}));
  // Room 0 is an ordinary result, so a reading loop has to stop at kNoMoreEntries and not at zero.
  // The search for groups looks forward: this last entry shows nothing, although the one before it
  // has a fictitious group.
  ASSERT_EQ(print::NextUnitEntry(cursor, entry), 0);
  EXPECT_TRUE(Shown(entry).empty());
}

TEST_F(PrintStateTest, SelectedGroupsAndSubjectsFollowTheDisplayOrder) {
  // Display order 1C, 1A, 1D, 1B.
  const std::vector<int> order = {groups_[2], groups_[0], groups_[3], groups_[1]};
  for (int position = 0; position < 4; ++position) model::SetOrderSlotAt(model::kGroups, position, order[position]);
  print::PrintMark(groups_[0]) = print::kMarkChoosable | print::kMarkOutput;
  print::PrintMark(groups_[1]) = print::kMarkOutput;
  print::PrintMark(groups_[3]) = print::kMarkChoosable;

  // -1 asks for the first group and is also the answer when none is left. 1C comes first in the
  // order but has no mark, so the walk starts at 1A.
  EXPECT_EQ(print::NextSelectedGroup(-1), groups_[0]);
  EXPECT_EQ(print::NextSelectedGroup(groups_[0]), groups_[1]) << "1D is offered but does not print";
  EXPECT_EQ(print::NextSelectedGroup(groups_[1]), -1);

  // Without this, the marks set for groups would be read as marks of the subjects with the same
  // numbers.
  std::memset(model::ElementMarkArray(), 0, model::kElementMarkArraySize);  // now one byte per subject
  print::PrintMark(lang_) = print::kMarkOutput;
  EXPECT_EQ(print::NextSelectedSubject(-1), lang_);
  EXPECT_EQ(print::NextSelectedSubject(lang_), -1);
}

TEST_F(PrintStateTest, LinkedGroupsLeftOutSkipMultipleGroupsUnlessTheyPrint) {
  const int reference = groups_[0];
  for (int linked : {groups_[1], groups_[2], groups_[3]}) {
    // Byte 152 of a group's record holds the number of its reference group plus 1, so a reference
    // numbered 1 is stored as 2.
    model::GroupRecord(linked)[152] = static_cast<std::uint8_t>(reference + 1);
  }
  print::PrintMark(groups_[1]) = print::kMarkOutput;
  print::PrintMark(fict_) = print::kMarkOutput;
  MakeMultipleGroup(groups_[2], 2);
  std::uint8_t& option = files::PrintOptionByte(model::kGroups, 5);
  option = 0;

  EXPECT_EQ(print::NextLinkedUnselectedGroup(-1, reference), groups_[3])
      << "1B prints already and 1C is a multiple group";
  EXPECT_EQ(print::NextLinkedUnselectedGroup(groups_[3], reference), -1);
  // The reference sees the live option byte, so the next call already follows the new value: 1C is
  // no longer passed over and comes before 1D.
  option = 0x04;  // "Imprimir grupos múltiples"
  EXPECT_EQ(print::NextLinkedUnselectedGroup(-1, reference), groups_[2]);
  option = 0;
}

TEST_F(PrintStateTest, TheLegendNamesTheKindsWithAWidthInTheirOrder) {
  const auto record = files::PrintOptionsRecord(model::kGroups);
  struct Case {
    std::array<std::uint8_t, 4> widths;  // subjects, groups, rooms, teachers
    bool wholeUnits;
    const char* legend;
  };
  // The legend's order differs from that of the widths: teacher comes before room, and group comes
  // last. A group width of 4 is not enough to name the group; wholeUnits must be set too. So {5,
  // 4, 3, 0} without it loses both teacher and group and gives "Asignatura - Aula".
  const Case cases[] = {
      {{5, 4, 3, 4}, false, "Asignatura - Profesor - Aula"},
      {{5, 4, 3, 4}, true, "Asignatura - Profesor - Aula - Grupo"},
      {{5, 4, 3, 0}, false, "Asignatura - Aula"},
      {{0, 4, 0, 0}, false, ""},
      {{0, 4, 0, 0}, true, "Grupo"},
  };
  for (const Case& c : cases) {
    std::copy(c.widths.begin(), c.widths.end(), record.begin());
    files::PrintOptionByte(model::kGroups, files::kLineOptionByte) = c.wholeUnits ? 1 : 0;
    EXPECT_EQ(print::BuildCellKindsLegend(model::kGroups), c.legend);
  }
}

TEST_F(PrintStateTest, APrintKindGivesTheElementKindTheFreeFlagAndTheCommand) {
  print::BeginPrintKind(1);
  EXPECT_EQ(print::PrintState().elementKind, model::kGroups);
  EXPECT_FALSE(print::PrintState().freeTimetable);
  EXPECT_EQ(print::PrintState().commandId, print::kCommandTimetables);
  print::BeginPrintKind(11);
  EXPECT_EQ(print::PrintState().elementKind, model::kTeachers);
  EXPECT_TRUE(print::PrintState().freeTimetable);
  EXPECT_EQ(print::PrintState().commandId, print::kCommandFreeTimetables);
  // TearDown does not reset this shared state. The checks above are EXPECTs, which do not end the
  // test, so a failed one still leaves this line to run.
  print::PrintState() = {};
}

TEST_F(PrintStateTest, PrintedDaysAndPeriodsComeFromTheirBitsInTheMarks) {
  // One byte carries the mark of day n and of period n in separate bits. With 5 days and 6
  // periods, index 5 is valid as a period but not as a day, so days 0 and 2 and periods 0 and 5
  // are counted.
  print::PrintMark(0) = print::kMarkDayPrinted | print::kMarkPeriodPrinted;
  print::PrintMark(2) = print::kMarkDayPrinted;
  print::PrintMark(5) = print::kMarkPeriodPrinted | print::kMarkDayPrinted;  // day 5 does not exist
  print::PrintMark(3) = print::kMarkOutput;
  print::BuildDayPeriodOutputFlags();
  const print::PrintDayPeriodFlags& flags = print::PrintState().dayPeriods;
  EXPECT_EQ(flags.chosenDays, 2);
  EXPECT_EQ(flags.chosenPeriods, 2);
  EXPECT_EQ(flags.flags[0], 3);
  EXPECT_EQ(flags.flags[2], 3);
  EXPECT_EQ(flags.flags[3], 0);
  EXPECT_EQ(flags.flags[5], 0);
  // Days fill the flags from 0 and periods from kDayPeriodSlots, so day 2 and period 2 have
  // separate flags.
  EXPECT_EQ(flags.flags[print::kDayPeriodSlots + 0], 3);
  EXPECT_EQ(flags.flags[print::kDayPeriodSlots + 5], 3);
  EXPECT_EQ(flags.flags[print::kDayPeriodSlots + 2], 0);
  print::PrintState() = {};
}

// Reads every entry of unit 1 through the carry rules: (room, teacher) each.
std::vector<std::pair<int, int>> CarriedRoomsAndTeachers(print::UnitEntryCarry carry) {
  std::vector<std::pair<int, int>> read;
  model::ConstWords cursor = model::EntriesOfUnitOrBlock(1, kUnitList);
  print::PrintedEntry entry;
  for (int room = print::NextUnitEntry(cursor, entry); room != print::kNoMoreEntries;
       room = print::NextUnitEntry(cursor, entry)) {
    // Apply fills in room and teacher in place and remembers what it has seen, so it must run on
    // the entries in order. The carry is passed by value, which gives each reading its own state.
    carry.Apply(room, entry);
    read.emplace_back(room, entry.teacher);
  }
  return read;
}

TEST_F(PrintStateTest, EntriesWithoutTeacherOrRoomTakeThoseCarriedFromEarlierEntries) {
  AddElement(model::kRooms, "A1", "Aula 1");
  const int r1 = AddElement(model::kRooms, "A2", "Aula 2");
  const int r2 = AddElement(model::kRooms, "A3", "Aula 3");
  SetUnits({UnitSpec(model::kNotPlaced, {{r1, math_, ana_, {fict_}},
                                          {0, lang_, 0, {fict_}},
                                          {r2, lang_, 0, {fict_}},
                                          {0, math_, 0, {groups_[0]}},
                                          {0, math_, 0, {groups_[1]}}})});
  using Read = std::vector<std::pair<int, int>>;
  // The second entry takes r1 and the third has its own r2, yet the fourth gets r1 again, since r2
  // did not replace it. The fourth has a real group, so the fifth gets no room. Teachers are not
  // carried.
  EXPECT_EQ(CarriedRoomsAndTeachers(print::UnitEntryCarry(false, false)),
            (Read{{r1, ana_}, {r1, 0}, {r2, 0}, {r1, 0}, {0, 0}}))
      << "the first room carries until an entry with a real group";
  // Here r2 replaces r1, so the fourth entry gets r2; the real group still ends the carry before
  // the fifth.
  EXPECT_EQ(CarriedRoomsAndTeachers(print::UnitEntryCarry(false, true)),
            (Read{{r1, ana_}, {r1, 0}, {r2, 0}, {r2, 0}, {0, 0}}))
      << "\"Varios profesores aula\": each room carries on";
  // Ana and r1 carry past the real group to the last entry. r2 serves its own entry alone, as that
  // entry names no teacher.
  EXPECT_EQ(CarriedRoomsAndTeachers(print::UnitEntryCarry(true, false)),
            (Read{{r1, ana_}, {r1, ana_}, {r2, ana_}, {r1, ana_}, {r1, ana_}}))
      << "\"Sin Profesor, tomar anterior\": the teacher and its room";
}

}  // namespace
