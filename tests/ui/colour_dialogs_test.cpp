// The colour dialogs as the user answers them.
#include "ui/colour_dialogs.h"

#include <gtest/gtest.h>

#include <array>

#include "files/settings_file.h"
#include "platform/msgbox.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "school_fixture.h"
#include "services/byte_fields.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/colour_schemes.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr std::int64_t kTablesOffset = 6771;

class ColourDialogsTest : public uitest::SchoolTest {
 protected:
  std::uint32_t StoredEntry(int table, int entry) {
    const auto bytes = SettingsBytes(kTablesOffset + 256 * table + 4 * entry, 4);
    return services::ReadU32(bytes.data());
  }
  void SetEntries() {
    for (int entry = 0; entry < 64; ++entry) {
      services::WriteU32(&services::ShellState().colourTables[4 * entry], 0x010101u * static_cast<unsigned>(entry));
    }
  }
};

TEST_F(ColourDialogsTest, SwapModeExchangesTwoTableColours) {
  SetEntries();
  OnDialog("ColoresPon", [](DialogDriver& d) {
    d.Click(650);   // "Intercambiar los 2 próximos colores seleccionados"
    d.Click(1003);  // entry 3
    d.Click(1009);  // entry 9: swapped with 3
    d.Click(1020);  // a third click starts a new pair
    d.Click(1);
  });
  ui::EditColourTables(platform::kNoWindow);
  EXPECT_EQ(StoredEntry(0, 3), 0x090909u);
  EXPECT_EQ(StoredEntry(0, 9), 0x030303u);
  EXPECT_EQ(StoredEntry(0, 20), 0x141414u);
  EXPECT_EQ(ui::ColourTableEntry(0, 3), 0x090909u);
}

TEST_F(ColourDialogsTest, CancelAfterAChangeAsksAndNoStoresIt) {
  SetEntries();
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerColour(0x0000FF)});
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  OnDialog("ColoresPon", [](DialogDriver& d) {
    d.Click(1005);
    d.Click(2);
  });
  ui::EditColourTables(platform::kNoWindow);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "¿Abandonar los cambios?");
  EXPECT_EQ(StoredEntry(0, 5), 0x0000FFu);

  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerColour(0x00FF00)});
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  OnDialog("ColoresPon", [](DialogDriver& d) {
    d.Click(1005);
    d.Click(2);
  });
  ui::EditColourTables(platform::kNoWindow);
  EXPECT_EQ(StoredEntry(0, 5), 0x0000FFu);  // abandoned
}

TEST_F(ColourDialogsTest, WindowsBoxStoresTheColourShownWhenCleared) {
  OnDialog("ColoresPon", [](DialogDriver& d) {
    d.Click(401);  // slot 1: the system's window colour
    d.Click(401);  // cleared: the colour of that moment, fixed
    d.Click(1);
  });
  ui::EditColourTables(platform::kNoWindow);
  const auto slot = SettingsBytes(files::kColourTablesOffset + 4, 4);
  EXPECT_EQ(services::ReadU32(slot.data()) >> 24, 0u);
}

TEST_F(ColourDialogsTest, LastViewOfGroupsSetsBitNineteen) {
  OnDialog("PonerColorEn", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Elija donde usar el color de Grupos");
    ASSERT_EQ(d.Rows(200).size(), 12u);
    d.ClickRow(200, 11);
    d.Click(1);
  });
  EXPECT_EQ(ui::RunPonerColorEn(platform::kNoWindow, 1), 1);
  const std::uint32_t mask =
      services::ReadU32(&services::ShellState().preferences[services::pref::kViewTypeMasks + 4]);
  EXPECT_NE(mask & (1u << 19), 0u);

  OnDialog("ElijaTablaFondo", [](DialogDriver& d) {
    EXPECT_TRUE(d.Checked(602));
    d.Click(604);
    d.Click(1);
  });
  EXPECT_EQ(ui::RunElijaTablaFondo(platform::kNoWindow, 2), 4);
}

}  // namespace
