// The main window's tool bar and the status-line help of its menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/startup.h"
#include "app/tool_bar.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/resources.h"
#include "platform/menu.h"
#include "platform/testing/window_images.h"
#include "platform/window.h"
#include "shell_fixture.h"

namespace {

// Tests call Start themselves instead of relying on SetUp, because each needs its own preference
// bytes on disk before the program starts. Until then both window handles are kNoWindow.
class ToolBarTest : public apptest::ShellTest {
 protected:
  // Patches two bytes in a copy of the settings, writes the file and only then runs StartUp. An
  // ASSERT that fails here leaves just this helper, not the test that called it.
  void Start(bool toolBarShown, int tipsPreference) {
    // The preferences are read from the settings file at start.
    auto bytes = SettingsBytes();
    // Preference bytes lie in the file from offset 2549, so a preference's index, the same one
    // pref::SetByte takes, is added to that base.
    bytes[2549 + services::pref::kToolBarShown] = toolBarShown ? 1 : 0;
    bytes[2549 + app::kToolTipsPreference] = static_cast<std::uint8_t>(tipsPreference);
    WriteSettings(bytes);
    ASSERT_TRUE(app::StartUp(""));
    main_ = services::ShellState().mainWindow;
    bar_ = app::AppState().toolBar;
    ASSERT_NE(bar_, platform::kNoWindow);
  }
  // Replaces the whole file. The stream closes when the function returns, so the bytes are written
  // out before StartUp reads them.
  void WriteSettings(const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(SettingsPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Sends the menu-select message straight to the main window, so no menu has to open. With kPopup
  // the item is a position in the menu bar; without it, a command id.
  void HighlightMenu(int item, unsigned flags) {
    platform::Message m;
    m.id = platform::Msg::MenuSelect;
    m.menu = platform::WindowMenu(main_);
    m.menuItem = item;
    m.menuFlags = flags;
    platform::SendMsg(main_, m);
  }
  std::string Status() const { return platform::StatusText(services::ShellState().mainStatusBar, 0); }

  platform::WindowHandle main_ = platform::kNoWindow;
  platform::WindowHandle bar_ = platform::kNoWindow;
};

TEST_F(ToolBarTest, ButtonsInOrderWithTheirTips) {
  Start(true, 1);
  // The zeros are entries without a command that part the groups, so the comparison fixes the
  // grouping as well as the order, down to the closing 0.
  const std::vector<int> expected{1002, 1004, 1005, 0,    1101, 1102, 1103, 1104, 0,    1106, 1107, 1108,
                                  1109, 0,    5226, 1125, 1128, 1129, 1131, 0,    1149, 1143, 1144, 1147,
                                  1168, 0,    1012, 1013, 1014, 1015, 1016, 0};
  EXPECT_EQ(platform::ToolButtonCommands(bar_), expected);
  struct Tip {
    int command;
    const char* text;
  };
  const Tip tips[] = {{1002, "Abrir..."},
                      {1004, "Grabar como..."},
                      {1005, "Archivos"},
                      {1104, "Profesores"},
                      {1108, "Profesores de las asignaturas"},
                      {5226, "Selección a poner de grupos"},
                      {1131, "Quitar huecos con reponer"},
                      {1149, "Ver horario"},
                      {1168, "Sustituciones"},
                      {1016, "Condiciones iniciales de escalonamiento"}};
  for (const Tip& t : tips) EXPECT_EQ(platform::ToolButtonTip(bar_, t.command), t.text) << t.command;
  EXPECT_TRUE(platform::WindowVisible(bar_));
}

TEST_F(ToolBarTest, PreferencesHideTheBarAndSilenceItsTips) {
  Start(false, 0);
  EXPECT_FALSE(platform::WindowVisible(bar_));
  EXPECT_EQ(platform::ToolButtonTip(bar_, 1002), "");
  // The tips dialog switches bit 0 on again.
  services::pref::SetByte(app::kToolTipsPreference, 1);
  // The bar already exists with its tips silenced, so the changed preference is applied to it
  // before the tip is read again.
  app::ApplyToolBarTipsPreference();
  EXPECT_EQ(platform::ToolButtonTip(bar_, 1002), "Abrir...");
}

TEST_F(ToolBarTest, OnlyTheRunTipsBitKeepsTheBarTipsAtStart) {
  // The value 2 has bit 0 clear and bit 1 set. The tip still appears, whereas 0 in the test above
  // gives an empty one.
  Start(true, 2);
  EXPECT_EQ(platform::ToolButtonTip(bar_, 1101), "Asignaturas");
}

TEST_F(ToolBarTest, HighlightedMenuEntriesShowTheirHelp) {
  Start(true, 1);
  HighlightMenu(0, platform::menuflag::kPopup);   // "&Archivo"
  EXPECT_EQ(Status(), "Abrir, grabar, imprimir y gestionar archivos de horarios y de datos");
  EXPECT_EQ(services::ShellState().helpContextId, 0);
  HighlightMenu(58533, 0);   // "Totales de..." > "Profesores..." > "Aulas..."
  EXPECT_EQ(Status(), "Totales de elementos por filas y columnas");
  // The help topic can differ from the command: 58533 leads to 1189, while 1131 below leads to
  // itself.
  EXPECT_EQ(services::ShellState().helpContextId, 1189);
  HighlightMenu(1131, 0);  // "Quitar huecos con reponer..."
  EXPECT_EQ(services::ShellState().helpContextId, 1131);
  // This must follow an entry that has a topic: the 0 then shows that the earlier 1131 was
  // cleared.
  HighlightMenu(1132, 0);  // "Valores de los profesores..." has no topic of its own
  EXPECT_EQ(services::ShellState().helpContextId, 0);
}

TEST_F(ToolBarTest, ScreenshotShowsTheToolBarOnTopAndTheStatusBarBelow) {
  Start(true, 1);
  platform::ResizeWindow(main_, {900, 600});
  platform::DispatchPending();
  const platform::Rect client = platform::ClientRect(main_);
  // Going through screen coordinates gives the bar's corner in the main window's client area,
  // where (0, 0) means flush with the top left.
  const platform::Point barTop = platform::ToClient(main_, platform::ToScreen(bar_, platform::Point{0, 0}));
  EXPECT_EQ(barTop.y, 0);
  EXPECT_EQ(barTop.x, 0);
  EXPECT_EQ(platform::ClientRect(bar_).Width(), client.Width());
  const platform::WindowHandle status = services::ShellState().mainStatusBar;
  const platform::Point statusBottom =
      platform::ToClient(main_, platform::ToScreen(status, platform::Point{0, platform::ClientRect(status).bottom}));
  EXPECT_EQ(statusBottom.y, client.bottom);
  const std::string path = (std::filesystem::temp_directory_path() / "vako_main_window.png").string();
  EXPECT_TRUE(platform::driver::SaveWindowImage(main_, path));
}

}  // namespace

namespace {

// Weighted brightness from 0 to 255, as the weights add up to 100. Pure green gives 255 * 59 / 100
// = 150, pure blue only 28.
int Lightness(platform::ColourRef c) {
  return (platform::RedOf(c) * 30 + platform::GreenOf(c) * 59 + platform::BlueOf(c) * 11) / 100;
}

// Every button's image fills the tool bar's size with a picture of strong
// contrast (dark marks on light, or light letters on a dark tile).
TEST(ToolBarImages, EveryButtonHasALegibleImage) {
  // No shell is started here, so the test loads the resources itself; an empty string means
  // success.
  ASSERT_EQ(platform::LoadResources(), "");
  const platform::Bitmap strip = platform::LoadResourceBitmap(app::kToolBarStrip);
  ASSERT_FALSE(strip.IsNull());
  // The strip is one row of square images, so its height is also each image's width. With a side
  // of 16, image 2 covers x from 32 to 47.
  const int side = strip.Dimensions().height;
  EXPECT_GE(side, 16);
  for (const platform::ToolButton& button : app::ToolBarButtons()) {
    if (button.image < 0) continue;
    // Stops the test before PixelAt could read past the strip's right edge; the last image may end
    // exactly there.
    ASSERT_LE((button.image + 1) * side, strip.Dimensions().width) << button.command;
    int darkest = 255;
    int lightest = 0;
    int marked = 0;
    // The image's top left pixel is taken as its background, and every pixel of another colour
    // counts as marked.
    const platform::ColourRef face = strip.PixelAt(button.image * side, 0);
    for (int y = 0; y < side; ++y) {
      for (int x = button.image * side; x < (button.image + 1) * side; ++x) {
        const platform::ColourRef c = strip.PixelAt(x, y);
        darkest = std::min(darkest, Lightness(c));
        lightest = std::max(lightest, Lightness(c));
        marked += c != face;
      }
    }
    EXPECT_GE(lightest - darkest, 150) << button.command;
    // The program's own buttons fill their square (no small box in a corner).
    const int kFirstOwnImage = 15;
    // With a side of 16, images from 15 on need 256 * 7 / 10 = 179 marked pixels, earlier ones 64.
    EXPECT_GE(marked, button.image >= kFirstOwnImage ? side * side * 7 / 10 : side * side / 4) << button.command;
  }
}

}  // namespace
