// Texts of the hover tip window for the items other windows point at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/cell_hover_text.h"
#include "ui/hover_tip_texts.h"
#include "ui/notifications.h"
#include "services/notifications.h"
#include "services/program_preferences.h"
#include "model/model.h"
#include "model/records/name_list.h"
#include "model/records/parameter_block.h"
#include "school_fixture.h"
#include "tests/fixtures/school_builder.h"

namespace {

class HoverTipTextsTest : public uitest::SchoolTest {};

// A substitution type shows its own name (label group 4 at its slot), not the
// teacher post that follows the types; past the types, the excursion group.
// A date shows its text.
TEST_F(HoverTipTextsTest, SubstitutionTypeShowsItsName) {
  constexpr int kGroup4 = 4 * 84;
  ASSERT_EQ(model::SetLabel(kGroup4 + 2, "Baja por enfermedad", nullptr), 1);
  ASSERT_EQ(model::SetLabel(kGroup4 + 22, "JEF  Jefe de estudios", nullptr), 1);
  EXPECT_EQ(ui::InfoTipText(22, 2, 0), "Baja por enfermedad");
  EXPECT_EQ(ui::InfoTipText(22, 20, 0), "Grupo de excursión");
  EXPECT_EQ(ui::InfoTipText(20, 2025 << 16 | 2 << 8 | 6, 0), "07-03-2025 (Viernes)");   // a date
}

// An absent teacher's tip begins with the period of the absence; the tip of
// the teacher's types does not.
TEST_F(HoverTipTextsTest, AbsentTeacherTipStartsWithThePeriod) {
  model::SetParameterWord(model::kPeriodStartOffset + 2 * 2, 9 * 60 + 50);
  model::SetParameterWord(model::kPeriodEndOffset + 2 * 2, 10 * 60 + 45);
  const std::string absent = ui::InfoTipText(21, 1, 2);
  EXPECT_EQ(absent.rfind("Hora 3(3):  9:50-10:45\n", 0), 0u) << absent;
  EXPECT_EQ(absent.substr(absent.find('\n') + 1), ui::InfoTipText(23, 1, 2));
  EXPECT_EQ(ui::InfoTipText(21, 1, 60).rfind("Hora\n", 0), 0u) << "a period outside the day";
}

// A cell's text names the period's timetable types once the school uses
// them: eight characters, the digit of each type the period has.
TEST_F(HoverTipTextsTest, CellTextShowsThePeriodTypesOnlyWhenTypesAreInUse) {
  model::SetParameterWord(model::kPeriodStartOffset + 2 * 1, 9 * 60);
  model::SetParameterWord(model::kPeriodEndOffset + 2 * 1, 10 * 60);
  const std::string plain = "Hora: 2(2).  9:00-10:00";
  EXPECT_EQ(ui::BuildCellHoverText(-1, 1, -1, -1), plain);
  model::Parameters()[model::kPeriodOptionOffset + 3] = 0x80;  // another period: type 8
  model::Parameters()[model::kPeriodOptionOffset + 1] = 0x05;  // types 1 and 3
  EXPECT_EQ(ui::BuildCellHoverText(-1, 1, -1, -1), plain + " Tipo:1 3     ");
  const std::string other = ui::BuildCellHoverText(-1, 3, -1, -1);
  EXPECT_EQ(other.substr(other.size() - 14), " Tipo:       8") << other;
}

// The picture of a unit: placement, then subject, teacher, room and groups in
// cells of six; the room is left out while the units list hides rooms.
TEST_F(HoverTipTextsTest, UnitPictureLeavesTheRoomOutWhenRoomsAreHidden) {
  services::pref::SetByte(services::pref::kUnitsHideRooms, 0);
  const std::string shown = ui::InfoTipText(5, 1, 0);
  ASSERT_GE(shown.size(), 3u + 4 * 6) << shown;
  services::pref::SetByte(services::pref::kUnitsHideRooms, 1);
  const std::string hidden = ui::InfoTipText(5, 1, 0);
  services::pref::SetByte(services::pref::kUnitsHideRooms, 0);
  EXPECT_EQ(hidden, shown.substr(0, 3 + 2 * 6) + shown.substr(3 + 3 * 6)) << shown;
}

using uitest::SmallSchool;

class UsageTipTest : public uitest::SchoolTest {
 protected:
  void SetUp() override {
    uitest::SchoolTest::SetUp();
    s_ = fixtures::NewSmallSchoolAs<SmallSchool>("GUA", "Guardia");
    model::SetSubjectFormat(model::SubjectRecord(s_.math), 0, 2);
    model::SetSubjectFormat(model::SubjectRecord(s_.math), 1, 1);
  }
  void TearDown() override {
    model::ElementTotalsOptions().byCategory = false;
    services::Notifications().currentWindowKind = nullptr;
    uitest::SchoolTest::TearDown();
  }
  // The tip of the word at `word` of a block (list kind 4) or unit (6).
  static std::string TipAt(int kind, int listKind, int number, int word) {
    const std::uint8_t* record = listKind == 4 ? model::BlockRecordAt(number) : model::UnitEntryListAt(number);
    return ui::UnitCommonTipText(kind, listKind, number, record, word);
  }
  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
  SmallSchool s_{};
};

// Over the blocks, the pointed block counts alone ("B:") before the whole list.
TEST_F(UsageTipTest, BlockUsageCountsThePointedBlockFirst) {
  fixtures::SetBlocks({{0, {{s_.room, s_.math, s_.ana, {s_.g1}}}}, {0, {{s_.room, s_.math, s_.ana, {s_.g2}}}}});
  const std::string tip = TipAt(model::kTeachers, 4, 2, 3);   // word 3: the teacher of the first entry
  EXPECT_TRUE(Has(tip, "\nBloques\nTU:B:3-0\nTU:6-0\nCP:0-0")) << tip;
  EXPECT_FALSE(Has(ui::InfoTipText(model::kTeachers, s_.ana, 4), "B:")) << "an element tip has no block";
}

// A multiple group shows the classes its cells take and its rows times its
// free cells; with a cell limit below the free cells, the count of its first
// free cell times the limit.
TEST_F(UsageTipTest, MultipleGroupShowsItsCells) {
  const int extra = fixtures::MakeMultipleGroup(s_.g1, 3);
  model::Record group = model::GroupRecord(s_.g1);
  group[151] = 252;   // no limit
  model::SetGridCount(model::GroupRecord(extra), 0, 0, 2);
  model::SetGridCount(model::GroupRecord(extra), 1, 3, 2);
  EXPECT_TRUE(Has(ui::InfoTipText(model::kGroups, s_.g1, 6), "\nT:0 (4-90)")) << ui::InfoTipText(model::kGroups, s_.g1, 6);
  group[151] = 10;
  EXPECT_TRUE(Has(ui::InfoTipText(model::kGroups, s_.g1, 6), " (20-30)")) << ui::InfoTipText(model::kGroups, s_.g1, 6);
  EXPECT_FALSE(Has(ui::InfoTipText(model::kGroups, s_.g2, 6), " (")) << "an ordinary group";
}

// With the totals by category, "TV:" weighs each class by its subject's
// category: three one-hour classes and two half-hour ones give 4.00.
TEST_F(UsageTipTest, WeightedTotalsLine) {
  model::SubjectRecord(s_.math)[157] = 7;
  model::SubjectRecord(s_.guard)[157] = 4;
  const fixtures::EntryWords math{s_.room, s_.math, s_.ana, {s_.g1}};
  const fixtures::EntryWords half{0, s_.guard, s_.ana, {s_.g2}};
  fixtures::SetUnits({fixtures::UnitSpec(0x0FE, {math}), fixtures::UnitSpec(0x0FE, {math}),
                      fixtures::UnitSpec(0x0FE, {math}), fixtures::UnitSpec(0x0FE, {half}),
                      fixtures::UnitSpec(0x0FE, {half})});
  EXPECT_FALSE(Has(ui::InfoTipText(model::kTeachers, s_.ana, 6), "TV:"));
  model::ElementTotalsOptions().byCategory = true;
  EXPECT_TRUE(Has(ui::InfoTipText(model::kTeachers, s_.ana, 6), "\nTV:4.00-0.00")) << ui::InfoTipText(model::kTeachers, s_.ana, 6);
  EXPECT_TRUE(Has(ui::InfoTipText(model::kGroups, s_.g1, 6), "\nTV:3.00")) << ui::InfoTipText(model::kGroups, s_.g1, 6);
}

// The classes listed for a group are those of its run: a run ends at an
// entry with a group that is not fictitious (any group, when the pointed
// group is fictitious).
TEST_F(UsageTipTest, GroupRunsEndAtARealGroup) {
  const int fictitious = fixtures::AddGroup("FIC");
  model::SetLevel(model::GroupRecord(fictitious), model::kFictitiousLevel);
  // Entries of five words (room, subject, teacher, group, end) after the
  // header word: MAT-ANA {FIC}, GUA-LUI {1A}, MAT-LUI {1B}.
  fixtures::SetUnits({fixtures::UnitSpec(0x0FE, {{s_.room, s_.math, s_.ana, {fictitious}},
                                                 {0, s_.guard, s_.luis, {s_.g1}},
                                                 {0, s_.math, s_.luis, {s_.g2}}})});
  const std::string ofA = TipAt(model::kGroups, 6, 1, 9);
  EXPECT_TRUE(Has(ofA, "MAT   ANA   A1    GUA   LUI   ")) << ofA;
  const std::string ofB = TipAt(model::kGroups, 6, 1, 14);
  EXPECT_TRUE(Has(ofB, "\nMAT   LUI   ")) << ofB;
  EXPECT_FALSE(Has(ofB, "GUA")) << ofB;
  const std::string ofFictitious = TipAt(model::kGroups, 6, 1, 4);
  EXPECT_TRUE(Has(ofFictitious, "\nMAT   ANA   A1    ")) << ofFictitious;
  EXPECT_FALSE(Has(ofFictitious, "GUA")) << ofFictitious;
}

// A long run of classes fills the tip line by line as wide as its first
// line; it ends at the limit only where a new line would begin, so every
// line of classes is full.
TEST_F(UsageTipTest, ALongRunEndsOnlyAtTheEndOfALine) {
  std::vector<fixtures::EntryWords> entries(40, fixtures::EntryWords{0, s_.math, s_.ana, {}});
  entries.push_back({0, s_.guard, s_.luis, {s_.g1}});
  fixtures::SetUnits({fixtures::UnitSpec(0x0FE, entries)});
  const int groupWord = 1 + 4 * 40 + 3;   // after the header and forty entries of four words
  const std::string tip = TipAt(model::kGroups, 6, 1, groupWord);
  const std::size_t firstEnd = tip.find('\n');
  ASSERT_NE(firstEnd, std::string::npos) << tip;
  const std::size_t width = std::max<std::size_t>(firstEnd, 36);
  const std::size_t lineWidth = width / 18 * 18;
  const std::string cells = tip.substr(firstEnd + 1, tip.find("\nUnidades") - firstEnd - 1);
  std::size_t lines = 0;
  for (std::size_t start = 0; start < cells.size(); ++lines) {
    const std::size_t end = std::min(cells.find('\n', start), cells.size());
    EXPECT_EQ(end - start, lineWidth) << "line " << lines << " of\n" << tip;
    start = end + 1;
  }
  EXPECT_GE(lines, 2u) << tip;
  EXPECT_LT(cells.size() + 1 + firstEnd, 298u + width) << tip;
}

// A room's tip names the multiple room it is associated with; a multiple
// room's tip names the rooms associated with it; other rooms say nothing.
TEST_F(UsageTipTest, RoomTipsNameTheirAssociation) {
  const int gym = fixtures::AddElement(model::kRooms, "GIM", "Gimnasio");
  const int second = fixtures::AddElement(model::kRooms, "A2", "Aula 2");
  const int alone = fixtures::AddElement(model::kRooms, "A3", "Aula 3");
  model::RoomRecord(gym)[150] = 2;   // up to two classes at once
  model::RoomRecord(s_.room)[147] = static_cast<std::uint8_t>(gym);
  model::RoomRecord(second)[147] = static_cast<std::uint8_t>(gym);
  const std::string ofRoom = ui::InfoTipText(model::kRooms, s_.room, 0);
  EXPECT_EQ(ofRoom.substr(ofRoom.find('\n')), "\nAsociada a: GIM") << ofRoom;
  const std::string ofGym = ui::InfoTipText(model::kRooms, gym, 0);
  EXPECT_EQ(ofGym.substr(ofGym.find('\n')), "\nAsociadas: A1-A2") << ofGym;
  EXPECT_EQ(ui::InfoTipText(model::kRooms, alone, 0).find('\n'), std::string::npos);
  // The tip of a room inside a unit ends with the same line.
  fixtures::SetUnits({fixtures::UnitSpec(0x0FE, {{s_.room, s_.math, s_.ana, {s_.g1}}})});
  EXPECT_TRUE(TipAt(model::kRooms, 6, 1, 1).ends_with("\nAsociada a: GIM")) << TipAt(model::kRooms, 6, 1, 1);
}

// In the units window, a unit's tip lists what it shares with the cursor
// unit: teachers but "Sin profesor", rooms that stand for no other room,
// ordinary groups.
TEST_F(UsageTipTest, ElementsSharedWithTheCursorUnit) {
  const int ring = fixtures::AddElement(model::kRooms, "A2", "Aula 2");
  fixtures::SetUnits({fixtures::UnitSpec(0x0FE, {{s_.room, s_.math, s_.ana, {s_.g1, s_.g2}}, {ring, s_.guard, 0, {}}}),
                      fixtures::UnitSpec(0x0FE, {{s_.room, s_.guard, s_.ana, {s_.g1}}, {ring, s_.math, 0, {}}}),
                      fixtures::UnitSpec(0x0FE, {{0, s_.guard, s_.luis, {}}})});
  int cursor = 1;
  int windowKind = 9;
  ui::Notifications().cursorUnit = [&] { return cursor; };
  services::Notifications().currentWindowKind = [&] { return windowKind; };
  const std::string heading = "\nElementos comunes con unidad cursor:\n";
  EXPECT_TRUE(Has(TipAt(model::kTeachers, 6, 2, 3), heading + "PANA   LA1    LA2    G1A    ")) << TipAt(model::kTeachers, 6, 2, 3);
  // A2 on a ring with A1 may stand for it; and a unit with nothing in common.
  model::SetRoomEquivalentNext(model::RoomRecord(ring), s_.room);
  model::SetRoomEquivalentNext(model::RoomRecord(s_.room), ring);
  EXPECT_TRUE(Has(TipAt(model::kTeachers, 6, 2, 3), heading + "PANA   G1A    ")) << TipAt(model::kTeachers, 6, 2, 3);
  EXPECT_TRUE(Has(TipAt(model::kTeachers, 6, 3, 3), heading)) << TipAt(model::kTeachers, 6, 3, 3);
  cursor = 2;   // the cursor unit itself
  EXPECT_FALSE(Has(TipAt(model::kTeachers, 6, 2, 3), "comunes"));
  cursor = 1;
  windowKind = 1;   // another window
  EXPECT_FALSE(Has(TipAt(model::kTeachers, 6, 2, 3), "comunes"));
}

}  // namespace
