// The warning lists of blocks and units before the trial placement.
#include "ui/block_unit_warnings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/recording_canvas.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "school_fixture.h"
#include "services/byte_fields.h"
#include "tests/fixtures/school_builder.h"

namespace {

using fixtures::BlockSpec;
using fixtures::EntryWords;
using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

using uitest::kList;
// Runs the warning dialog on small sets of blocks and units and checks its rows, its drawing, its
// buttons and the changes it leaves in the model. The first test lists blocks that no unit was
// generated from, the second units that can stand only in recess periods. In both, the model is
// filled first, a script then acts inside the dialog, and the records are examined after it
// closes.
constexpr int kRecessPeriod = 3;
constexpr int kFixedByHand = 0x4000;

class BlockUnitWarningsTest : public uitest::SchoolTest {
 protected:
  // The texts a row of list 200 draws in a rectangle the given characters wide.
  static std::vector<std::string> RowTexts(DialogDriver& d, int row, int characters) {
    // A character counts as 8 pixels, so 80 characters make a row 640 wide and 20 make one of 160.
    platform::driver::RecordingCanvas recording(characters * 8, 20);
    // The row's own text supplies its item number, because the drawing needs the block or unit
    // number and not the position in the list.
    d.DrawRow(kList, row, {0, 0, characters * 8, 20}, recording.canvas(), std::stoi(d.Rows(kList)[static_cast<std::size_t>(row)]));
    std::vector<std::string> texts;
    for (const auto& t : recording.Texts()) texts.push_back(t.text);
    return texts;
  }
  static void SetGeneratingBlocks(const std::vector<int>& blocks) {
    std::vector<std::uint8_t>& map = model::Model().generatingBlockMap;
    // The map has one 16-bit word for each unit, and word 0 stays zero because units count from 1.
    // Blocks {1, 3} give the words 0, 1, 3.
    map.assign(2 * (blocks.size() + 1), 0);
    for (std::size_t i = 0; i < blocks.size(); ++i) services::WriteU16(map.data() + 2 * (i + 1), blocks[i]);
  }
  // A subject that no cell but those of the recess period leaves blank.
  static int RecessOnlySubject(int subject) {
    std::uint8_t* grid = model::AvailabilityGrid(model::SubjectRecord(subject));
    for (int day = 0; day < model::DayCount(); ++day) {
      // Mark 0 leaves the recess cell blank and mark 3 closes every other period of each day.
      for (int p = 0; p < model::PeriodsPerDay(); ++p) model::SetGridMark(grid, day, p, p == kRecessPeriod ? 0 : 3);
    }
    return subject;
  }
};

TEST_F(BlockUnitWarningsTest, BlocksWithoutGeneratedUnitsAreListedWithTheirEntries) {
  const int sub = 1;
  // Block 2 is the only one absent from the map set below: unit 1 comes from block 1 and unit 2
  // from block 3.
  fixtures::SetBlocks({BlockSpec{2, {EntryWords{0, sub, 1, {0}}}},
                       BlockSpec{3 | 0x80, {EntryWords{1, sub, 2, {1, 2}}, EntryWords{0, 2, 3, {3}}}},
                       BlockSpec{1, {EntryWords{0, sub, 1, {4}}}}});
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {EntryWords{0, sub, 1, {0}}}),
                      UnitSpec(model::kNotPlaced, {EntryWords{0, sub, 1, {4}}})});
  SetGeneratingBlocks({1, 3});
  // The record keeps the short name as five bytes in code page 1252, while the drawn texts are
  // UTF-8.
  const std::string subject = platform::Utf8From1252(std::string(reinterpret_cast<const char*>(model::SubjectRecord(sub)), 5));
  OnDialog("AvisosBloUni", [&](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Bloques de los que no se han generado unidades o se han borrado");
    EXPECT_EQ(d.Text(203), "Bloques (1)");
    EXPECT_EQ(d.Rows(kList), std::vector<std::string>{"2"});
    EXPECT_FALSE(d.Shown(300) || d.Shown(301));
    // Wide: the number, the common days and their code, then the cells.
    const std::vector<std::string> wide = RowTexts(d, 0, 80);
    ASSERT_GE(wide.size(), 4u);
    EXPECT_EQ(wide[0], "2");
    // The header 3 | 0x80 is drawn in two parts: the low bits as the 3 common days and the bit
    // 0x80 as the code "NT".
    EXPECT_EQ(wide[1], "3");
    EXPECT_EQ(wide[2], "NT");
    EXPECT_EQ(wide[3], subject);
    EXPECT_EQ(std::count(wide.begin(), wide.end(), "»"), 0);
    // Narrow: the row is cut with "»".
    const std::vector<std::string> narrow = RowTexts(d, 0, 20);
    EXPECT_EQ(narrow.back(), "»");
    // Scrolled one cell sideways: no number, the subject first.
    platform::Message scroll;
    // The scroll message is sent directly, so the new position is in force before the row is drawn
    // again.
    scroll.id = platform::Msg::HScroll;
    scroll.window = d.Handle();
    scroll.scrollCode = platform::ScrollCode::LineDown;
    platform::SendMsg(d.Handle(), scroll);
    EXPECT_EQ(RowTexts(d, 0, 80).front(), subject);
    d.Click(2);
  });
  // Button 2 closes with -1 and button 1 with 1.
  EXPECT_EQ(ui::RunAvisosBloUni(platform::kNoWindow, ui::kWarnBlocksWithoutUnits, 4), -1);
  OnDialog("AvisosBloUni", [](DialogDriver& d) { d.Click(1); });
  EXPECT_EQ(ui::RunAvisosBloUni(platform::kNoWindow, ui::kWarnBlocksWithoutUnits, 4), 1);
}

TEST_F(BlockUnitWarningsTest, UnitsThatFitOnlyInRecessesGetASubjectOfType16OrAreMarkedInvalid) {
  // A dash in the label makes this period a recess; without it the closed grid of the subject
  // would not count as recess only.
  model::Parameters()[model::kPeriodLabel2Offset + kRecessPeriod] = '-';
  const int recess = RecessOnlySubject(1);
  const int other = 2;
  const auto only = [](int s) { return std::vector<EntryWords>{EntryWords{0, s, 0, {}}}; };
  // Units 1 and 3 are listed for different reasons: the first by its subject's grid, the third
  // because it is placed in a recess although its subject fits anywhere. Fixed unit 4 and invalid
  // unit 5 are left out despite their recess-only subject.
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, only(recess)),                                 // 1 listed
                      UnitSpec(model::kNotPlaced, only(other)),                                  // 2 fits anywhere
                      UnitSpec(model::MakePlacement(1, kRecessPeriod), only(other)),             // 3 placed in a recess
                      UnitSpec(model::kNotPlaced, only(recess), kFixedByHand),                   // 4 fixed
                      UnitSpec(model::kNotPlaced | model::kUnitInvalidBit, only(recess))});      // 5 invalid
  // Indexes count from zero, so the number of subjects before the dialog is also the index of the
  // one it appends.
  const int subjects = model::ElementCountOfKind(model::kSubjects);
  // Cleared here so that the flags checked at the end can come only from the dialog.
  model::Model().modifiedFlags = 0;
  OnDialog("AvisosBloUni", [&](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Unidades que sólo pueden ir en horas de recreo");
    EXPECT_EQ(d.Text(203), "Unidades (2)");
    EXPECT_EQ(d.Rows(kList), (std::vector<std::string>{"1", "3"}));
    EXPECT_TRUE(d.Enabled(300) && d.Enabled(301));
    // Button 301 switches off only itself, so 300 can still follow; after 300 neither action is
    // available.
    d.Click(301);
    EXPECT_TRUE(d.Enabled(300));
    EXPECT_FALSE(d.Enabled(301));
    d.Click(300);
    EXPECT_FALSE(d.Enabled(300) || d.Enabled(301));
    d.Click(1);
  });
  EXPECT_EQ(ui::RunAvisosBloUni(platform::kNoWindow, ui::kWarnUnitsOnlyInRecesses, 6), 1);

  ASSERT_EQ(model::ElementCountOfKind(model::kSubjects), subjects + 1);
  const int tip16 = subjects;
  const model::ConstRecord r = model::SubjectRecord(tip16);
  // The name fields lie side by side: five bytes "Tip16", then "Tipo 16".
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r), 12), "Tip16Tipo 16");
  EXPECT_EQ(r[55], ' ') << "the code stays blank";
  EXPECT_EQ(model::Level(r), 62);
  // Type 16 is the sixteenth bit counted from 1, which is 1 << 15 or 0x8000.
  EXPECT_EQ(model::TypeBits(r), 0x8000);
  EXPECT_EQ(r[148], 1);
  EXPECT_EQ(r[157], 7);
  EXPECT_EQ(r[162], 64);
  EXPECT_EQ(services::ReadU16(r + 166), 0xFFFF);
  // The new subject also stands last in the display order, so its position equals its index.
  EXPECT_EQ(model::ElementAtOrderPosition(model::kSubjects, tip16), tip16);

  // The unplaced listed unit got the entry and then the invalid mark; the
  // placed one and the others kept their records.
  const auto entries = [](int unit) { return fixtures::ReadEntries(model::EntriesOfUnitOrBlock(unit, 6)); };
  ASSERT_EQ(entries(1).size(), 2u);
  EXPECT_EQ(entries(1)[1].subject, tip16);
  EXPECT_EQ(entries(1)[1].room, 0);
  EXPECT_EQ(entries(1)[1].teacher, 0);
  EXPECT_TRUE(entries(1)[1].groups.empty());
  // The added entry does not keep the unit from being marked, so unit 1 shows the effect of both
  // buttons.
  EXPECT_NE(model::IsUnitInvalid(1), 0);
  // Unit 3 was listed but keeps its single entry and stays valid, because it is already placed; 2
  // and 4 were not listed at all.
  for (int unit : {2, 3, 4}) {
    ASSERT_EQ(entries(unit).size(), 1u) << unit;
    EXPECT_EQ(model::IsUnitInvalid(unit), 0) << unit;
  }
  EXPECT_EQ(entries(2)[0].subject, other);
  // The mask 0x3FB is the low ten bits without bit 2. All of these must be set, and other bits are
  // not examined.
  EXPECT_EQ(model::Model().modifiedFlags & 0x3FB, 0x3FB);
}

}  // namespace
