// The colour dialogs as the user answers them.
#include "ui/colour_dialogs.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/settings_file.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/recording_canvas.h"
#include "school_fixture.h"
#include "services/byte_fields.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/colour_schemes.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Runs each colour dialog from a script and checks the colours and option bits that come out of
// it. A test first puts known colours in the shell state or the settings, then queues the answers
// for the colour or file chooser and the message boxes, registers the script, and calls the
// blocking dialog function; the queues must be filled before that call. Results are read back from
// the settings, the preferences or the returned bits. Control 1 accepts and 2 cancels, and in the
// table dialog the control 1000 + n stands for entry n.
constexpr std::int64_t kTablesOffset = 6771;

class ColourDialogsTest : public uitest::SchoolTest {
 protected:
  std::uint32_t StoredEntry(int table, int entry) {
    // A table has 64 entries of four bytes, 256 bytes in all, so entry 3 of table 1 lies 256 + 12
    // = 268 bytes after the first table.
    const auto bytes = SettingsBytes(kTablesOffset + 256 * table + 4 * entry, 4);
    return services::ReadU32(bytes.data());
  }
  void SetEntries() {
    for (int entry = 0; entry < 64; ++entry) {
      // Fills table 0 only. Each entry repeats its own number in three bytes, entry 20 being
      // 0x141414, so a colour that lands in the wrong place shows where it came from.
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
    // This click opens a pair that is never completed, and accepting then must leave entry 20 as
    // it was.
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
  // Outside swap mode a click on an entry opens the colour chooser, which takes this queued
  // answer.
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerColour(0x0000FF)});
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  OnDialog("ColoresPon", [](DialogDriver& d) {
    d.Click(1005);
    d.Click(2);
  });
  ui::EditColourTables(platform::kNoWindow);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "¿Abandonar los cambios?");
  // Answering "No" to abandoning stores the change although the dialog was cancelled. The second
  // run builds on this: after "Yes" the entry must still hold this colour and not the new
  // 0x00FF00.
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
  // A zero top byte means a plain colour; a slot that still followed the system's window colour
  // would have a value there.
  EXPECT_EQ(services::ReadU32(slot.data()) >> 24, 0u);
}

TEST_F(ColourDialogsTest, LastViewOfGroupsSetsBitNineteen) {
  OnDialog("PonerColorEn", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Elija donde usar el color de Grupos");
    ASSERT_EQ(d.Rows(200).size(), 12u);
    // The list position is not the bit number: row 11, the last of twelve, stands for view type
    // 19.
    d.ClickRow(200, 11);
    d.Click(1);
  });
  EXPECT_EQ(ui::RunPonerColorEn(platform::kNoWindow, 1), 1);
  // The masks are four bytes for each kind, so + 4 reaches that of kind 1, the groups.
  const std::uint32_t mask =
      services::ReadU32(&services::ShellState().preferences[services::pref::kViewTypeMasks + 4]);
  EXPECT_NE(mask & (1u << 19), 0u);

  OnDialog("ElijaTablaFondo", [](DialogDriver& d) {
    EXPECT_TRUE(d.Checked(602));
    d.Click(604);
    d.Click(1);
  });
  // The argument 2 preselects radio 602 and choosing 604 returns 4: the result is the offset from
  // 600.
  EXPECT_EQ(ui::RunElijaTablaFondo(platform::kNoWindow, 2), 4);
}

TEST_F(ColourDialogsTest, TableSampleWritesOnlyTheCursorEntryInTheCursorTextColour) {
  SetEntries();
  services::ShellState().cursorTextColours[0] = 0xFFFFFF;
  // The text of the sample of the focused entry, with its colour.
  const auto sample = [](DialogDriver& d) {
    platform::driver::RecordingCanvas recording(120, 20);
    d.DrawRow(120, 0, {0, 0, 120, 20}, recording.canvas());
    EXPECT_EQ(recording.Texts().size(), 1u);
    // An ASSERT cannot be used in a lambda that returns a value, so an empty record stands in when
    // nothing was drawn and the caller's checks fail without indexing an empty list. The text is
    // returned by value because the canvas ends with the lambda.
    return recording.Texts().empty() ? platform::driver::DrawnText{} : recording.Texts()[0];
  };
  OnDialog("ColoresPon", [&](DialogDriver& d) {
    platform::ActivateWindow(d.Handle());
    d.Focus(1000);
    EXPECT_EQ(sample(d).text, "Fondo 1");
    EXPECT_EQ(sample(d).textColour, 0xFFFFFFu);
    for (int entry : {1, 6, 63}) {
      d.Focus(1000 + entry);
      // The labels count from 1 while the entries count from 0, so entry 63 reads "Fondo 64".
      EXPECT_EQ(sample(d).text, "Fondo " + std::to_string(entry + 1));
      EXPECT_EQ(sample(d).textColour, 0u) << entry;
    }
    d.Click(2);
  });
  ui::EditColourTables(platform::kNoWindow);
}

TEST_F(ColourDialogsTest, HelpLineExplainsTheFocusedControl) {
  OnDialog("ColoresPon", [](DialogDriver& d) {
    platform::ActivateWindow(d.Handle());
    d.Focus(1003);
    EXPECT_EQ(d.Text(26001), "Fondo de las casillas con N");
    d.Focus(1040);
    EXPECT_EQ(d.Text(26001), "Fondo de los elementos por niveles o por campos de ordenación");
    d.Focus(2);
    EXPECT_EQ(d.Text(26001), "No se toman en cuenta los cambios efectuados");
    d.Click(2);
  });
  ui::EditColourTables(platform::kNoWindow);
  OnDialog("ColoresAulas", [](DialogDriver& d) {
    platform::ActivateWindow(d.Handle());
    d.Focus(203);
    EXPECT_EQ(d.Text(26001), "Color de las aulas con 3 o más posibilidades");
    d.Focus(403);
    EXPECT_EQ(d.Text(26001), "Marcado: se utiliza el color de Windows en lugar del elegido");
    d.Click(2);
  });
  ui::EditRoomChoiceColours(platform::kNoWindow);
  // The log covers both dialogs, so this also proves that each cancel went through without the
  // question about abandoning changes.
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());  // focus changes nothing
}

TEST_F(ColourDialogsTest, TableChoiceShowsAndReturnsItsBits) {
  // Table 2, teachers by hour types, group timetables by teachers' level,
  // the marks of incompatible hours; the cursor box hidden by bit 8.
  OnDialog("ElijaTablaFondo1", [](DialogDriver& d) {
    EXPECT_TRUE(d.Checked(602));
    EXPECT_TRUE(d.Checked(801));
    EXPECT_TRUE(d.Checked(701));
    EXPECT_TRUE(d.Checked(901));
    EXPECT_FALSE(d.Shown(900));
    d.Click(604);  // no table
    d.Click(800);
    d.Click(702);
    d.Click(901);
    d.Click(1);
  });
  // 0x15A goes in and 0x124 comes out: the table number changes from 2 to 4, the choice 702 gives
  // 0x20, and 800 and the cleared 901 add nothing. Bit 0x100 has no control to change it here and
  // is passed through.
  EXPECT_EQ(ui::RunElijaTablaFondo1(platform::kNoWindow, 0x100 | 0x40 | 0x10 | 0x8 | 2, false), 0x100 | 0x20 | 4);

  OnDialog("ElijaTablaFondo1", [](DialogDriver& d) {
    EXPECT_TRUE(d.Shown(900));
    EXPECT_EQ(d.Text(900), "Utilizar color de fondo como primer plano");
    d.Click(900);
    d.Click(1);
  });
  EXPECT_EQ(ui::RunElijaTablaFondo1(platform::kNoWindow, 0, true), 0x80);
  OnDialog("ElijaTablaFondo1", [](DialogDriver& d) { d.Click(2); });
  // Cancelling returns -1, not the value passed in, so a caller can tell it from a choice of 0.
  EXPECT_EQ(ui::RunElijaTablaFondo1(platform::kNoWindow, 3, false), -1);
}

TEST_F(ColourDialogsTest, DataColouringOfAKind) {
  OnDialog("ElijaColorDatos", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(200), "Grupos");
    EXPECT_TRUE(d.Checked(602));
    EXPECT_TRUE(d.Checked(703));
    EXPECT_FALSE(d.Shown(710));
    d.Click(601);
    d.Click(700);
    d.Click(1);
  });
  // The low two bits pick 602 and the next two pick 703. With 601 and 700 chosen the result is (0
  // << 2) | 1 = 1.
  EXPECT_EQ(ui::RunElijaColorDatos(platform::kNoWindow, 1, (3 << 2) | 2), 1);

  OnDialog("ElijaColorDatos", [](DialogDriver& d) {
    EXPECT_TRUE(d.Shown(710));
    d.Click(710);
    d.Click(1);
  });
  // Here bit 0x100 makes the box 710 appear, while in ElijaTablaFondo1 the same bit hides the box
  // 900. Ticking it adds 0x80, and 0x100 stays in the result.
  EXPECT_EQ(ui::RunElijaColorDatos(platform::kNoWindow, 3, 0x100), 0x180);
}

TEST_F(ColourDialogsTest, RoomChoiceColoursAreStoredWhenAccepted) {
  // Six defaults behind the six colours.
  std::array<std::uint8_t, 48> stored{};
  // The block holds six current colours in bytes 0 to 23 and their six defaults in bytes 24 to 47.
  // The current ones are left at zero, so restoring the defaults later is a visible change.
  for (int n = 0; n < 6; ++n) services::WriteU32(&stored[24 + 4 * n], 0x101010u * static_cast<unsigned>(n + 1));
  files::WriteSettings(files::kRoomChoiceColoursOffset, stored);
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerColour(0x0000FF)});
  OnDialog("ColoresAulas", [](DialogDriver& d) {
    d.Click(202);  // "2 posibilidades:"
    d.Click(404);  // "Windows" for "2 horas - 0 pos.:"
    d.Click(1);
  });
  ui::EditRoomChoiceColours(platform::kNoWindow);
  auto bytes = SettingsBytes(files::kRoomChoiceColoursOffset, 48);
  EXPECT_EQ(services::ReadU32(&bytes[8]), 0x0000FFu);
  // The control 400 + n sets the top bit of colour n, at byte 4 * n, to ask for the Windows
  // colour; 404 therefore shows up at byte 16.
  EXPECT_EQ(services::ReadU32(&bytes[16]), 0x80000000u);
  EXPECT_EQ(ui::RoomChoiceColour(2), 0x0000FFu);

  // "Colores defecto" then Cancelar: not abandoned, the defaults are stored.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  OnDialog("ColoresAulas", [](DialogDriver& d) {
    d.Click(900);
    EXPECT_FALSE(d.Checked(404));
    d.Click(2);
  });
  ui::EditRoomChoiceColours(platform::kNoWindow);
  bytes = SettingsBytes(files::kRoomChoiceColoursOffset, 48);
  for (int n = 0; n < 6; ++n) EXPECT_EQ(services::ReadU32(&bytes[4 * n]), 0x101010u * static_cast<unsigned>(n + 1));
}

TEST_F(ColourDialogsTest, PossibilityColoursAndTheirUseBits) {
  std::array<std::uint8_t, 40> stored{};
  for (int n = 0; n < 5; ++n) services::WriteU32(&stored[20 + 4 * n], 0x20 + static_cast<unsigned>(n));
  files::WriteSettings(files::kPossibilitiesColoursOffset, stored);
  // One low bit for each of the five colours, bit n with the box 400 + n, so 0xE2 ticks 401 only.
  // The upper bits 0xE0 belong to other options and must come back unchanged.
  services::pref::SetByte(services::pref::kPossibilitiesOptions, 0xE2);
  OnDialog("ColoresPosibilidades", [](DialogDriver& d) {
    EXPECT_TRUE(d.Checked(401));
    d.Click(900);  // "Valores defecto": only the first is used
    EXPECT_TRUE(d.Checked(400));
    EXPECT_FALSE(d.Checked(401));
    d.Click(403);
    d.Click(1);
  });
  ui::EditPossibilityColours(platform::kNoWindow);
  // The defaults leave only bit 0, the click on 403 adds 0x08, and with the untouched 0xE0 this
  // makes 0xE9.
  EXPECT_EQ(services::pref::Byte(services::pref::kPossibilitiesOptions), 0xE9);
  const auto bytes = SettingsBytes(files::kPossibilitiesColoursOffset, 20);
  // Colour 3 was zero before, so 0x23 can only have come from its default at byte 20 + 12.
  EXPECT_EQ(services::ReadU32(&bytes[12]), 0x23u);

  // Cancelled without a change: no question, nothing stored.
  OnDialog("ColoresPosibilidades", [](DialogDriver& d) { d.Click(2); });
  ui::EditPossibilityColours(platform::kNoWindow);
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
  EXPECT_EQ(services::pref::Byte(services::pref::kPossibilitiesOptions), 0xE9);
}

TEST_F(ColourDialogsTest, ColourFilesSaveTheShownColoursAndReadIntoTheDialog) {
  SetEntries();
  const std::string codFile = (folder_ / "colores.cod").string();
  // Entry 5 changed, then saved to a file; the dialog cancelled and abandoned.
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerColour(0x0000FF), platform::driver::AnswerPath(codFile)});
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  OnDialog("ColoresPon", [](DialogDriver& d) {
    d.Click(1005);
    d.Click(521);
    d.Click(2);
  });
  ui::EditColourTables(platform::kNoWindow);
  EXPECT_EQ(StoredEntry(0, 5), 0x050505u);  // abandoned
  EXPECT_EQ(ui::ColourTableEntry(0, 5), 0x050505u);
  // The file must outlive the abandoned dialog, since the next run reads the changed colour back
  // from it.
  ASSERT_TRUE(std::filesystem::exists(codFile));

  // Read back in the dialog: the file's colours are shown and, accepted, stored.
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(codFile)});
  OnDialog("ColoresPon", [](DialogDriver& d) {
    d.Click(522);
    d.Click(1);
  });
  ui::EditColourTables(platform::kNoWindow);
  EXPECT_EQ(StoredEntry(0, 5), 0x0000FFu);

  // A palette that breaks after two colours is refused: no colour changes.
  const std::uint32_t before[3] = {StoredEntry(0, 0), StoredEntry(0, 1), StoredEntry(0, 2)};
  const std::string palFile = (folder_ / "paleta.pal").string();
  // The third colour is out of range, as 300 does not fit a byte. The temporary stream closes at
  // the end of this statement, so the file is complete before the dialog reads it, and binary mode
  // keeps the line ends as written.
  std::ofstream(palFile, std::ios::binary) << "JASC-PAL\r\n0100\r\n256\r\n1 2 3\r\n4 5 6\r\n300 0 0\r\n";
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(palFile)});
  OnDialog("ColoresPon", [](DialogDriver& d) {
    d.Click(532);
    d.Click(1);
  });
  ui::EditColourTables(platform::kNoWindow);
  // The first two entries matter most: a reader that applied colours as it went would have put 1 2
  // 3 and 4 5 6 there before reaching the bad line.
  EXPECT_EQ(StoredEntry(0, 0), before[0]);
  EXPECT_EQ(StoredEntry(0, 1), before[1]);
  EXPECT_EQ(StoredEntry(0, 2), before[2]);
}

}  // namespace
