// The colour model: pairs by view type, colours by level and by sort group.
#include <gtest/gtest.h>

#include "ui/colour_schemes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "school_fixture.h"

namespace {

class ColourSchemesTest : public uitest::SchoolTest {
 protected:
  static void SetWord(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
  static void SetTableEntry(int table, int entry, std::uint32_t colour) {
    SetWord(services::ShellState().colourTables, (static_cast<std::size_t>(table) * 64 + entry) * 4, colour);
  }
  static void SetSlot(int slot, std::uint32_t value) { SetWord(services::ShellState().activeColourSet, 4 * slot, value); }
  static void SetMask(int pair, std::uint32_t mask) {
    SetWord(services::ShellState().preferences, services::pref::kViewTypeMasks + 4 * pair, mask);
  }
  platform::Canvas canvas_ = platform::QueryCanvas();
};

TEST_F(ColourSchemesTest, SubjectColouredByLevelUsesItsTableEntry) {
  // Subjects coloured by level from table 2.
  services::pref::SetByte(services::pref::kColourAssociation, 1 | (2 << 2));
  struct Case {
    int level;
    int entry;
  };
  for (const Case c : {Case{60, 12}, Case{62, 2}, Case{63, 7}, Case{0, 8}, Case{55, 63}, Case{56, 8}}) {
    model::SetLevel(model::SubjectRecord(4), c.level);
    SetTableEntry(2, c.entry, 0x00112233);
    EXPECT_EQ(ui::LevelColourSlot(0, 4, 0), c.entry) << c.level;
    EXPECT_EQ(ui::SetElementColours(canvas_, 0, 4, 0), 0x00112233) << c.level;
    EXPECT_EQ(canvas_.BackColour(), 0x00112233u);
    EXPECT_EQ(canvas_.TextColour(), 0u);
    EXPECT_EQ(ui::CurrentColourBrush(), platform::SolidBrush(0x00112233));
    SetTableEntry(2, c.entry, 0);
  }
  // A position past the elements takes entry 63.
  EXPECT_EQ(ui::LevelColourSlot(0, model::ElementCountOfKind(0), 0), 63);
}

TEST_F(ColourSchemesTest, SystemColourSlotsAndKindPairs) {
  SetSlot(0, 0xFF000000);
  SetSlot(1, 0xFF000000);
  SetSlot(10, 0xFF000000);
  SetSlot(2, 0x000000FF);
  SetSlot(3, 0x0000FF00);
  EXPECT_EQ(ui::ColourValue(1), platform::SystemColour(platform::SysColour::Window));
  EXPECT_EQ(ui::ColourValue(0), platform::SystemColour(platform::SysColour::WindowText));
  EXPECT_EQ(ui::ColourValue(10), 0u);
  EXPECT_EQ(ui::ColourValue(2), 0x000000FFu);
  // Mask 0: only view type 33 colours; a set bit colours that view type.
  EXPECT_EQ(ui::SetKindColours(canvas_, 1, 4), -1);
  EXPECT_EQ(ui::SetKindColours(canvas_, 1, ui::kViewAlways), 0x0000FF00);
  EXPECT_EQ(canvas_.TextColour(), 0x000000FFu);
  SetMask(1, 1u << 4);
  EXPECT_EQ(ui::SetKindColours(canvas_, 1, 4), 0x0000FF00);
  EXPECT_EQ(ui::SetMarkColours(canvas_), -1);
}

TEST_F(ColourSchemesTest, AssociationModeZeroOrHandOrderFallsBackToTheKindPair) {
  SetSlot(6, 0x00000011);
  SetSlot(7, 0x00000022);
  SetMask(3, 1u << 3);
  // Mode 0: every teacher gets the teachers' pair.
  EXPECT_EQ(ui::SetElementColours(canvas_, 3, 1, 3), 0x22);
  EXPECT_EQ(ui::LevelColourSlot(3, 1, 3), -1);
  // By sort fields, unless the kind is in hand order.
  services::pref::SetByte(services::pref::kColourAssociation + 3, 2);
  SetTableEntry(0, 8 + 1, 0x00123456);
  SetTableEntry(0, 8 + 5, 0x00ABCDEF);
  // Without sort keys the teachers share one key colour, after the
  // no-teacher element's 0.
  model::SetSortKeys(3, {});
  model::Model().modifiedFlags |= 32 << 3;  // key colours of the teachers stale
  EXPECT_EQ(ui::SetElementColours(canvas_, 3, 1, 3), 0x00123456);
  // By level, each teacher its own step: the sixth one takes entry 8 + 5.
  for (int t = 0; t < model::ElementCountOfKind(3); ++t) model::SetLevel(model::TeacherRecord(t), t);
  model::SetSortKeys(3, {4});
  model::BuildSortedElementOrder(3);
  EXPECT_EQ(ui::SetElementColours(canvas_, 3, 5, 3), 0x00ABCDEF);
  std::uint8_t& handOrder = model::Model().header[model::kHandOrderOffset + 3];
  handOrder = 0x80;
  EXPECT_EQ(ui::SetElementColours(canvas_, 3, 1, 3), 0x22);
  // A view type outside the always-considered ones needs the kind's mask bit.
  handOrder = 0;
  EXPECT_EQ(ui::SetElementColours(canvas_, 3, 1, 10), -1);
}

}  // namespace
