// Hover tips over the model of a new timetable.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/fields/fields_state.h"
#include "ui/hover_mode.h"
#include "ui/hover_tips.h"
#include "ui/notifications.h"
#include "services/shell_state.h"
#include "platform/window.h"
#include "shell_fixture.h"

namespace {

// Tips shown as the hover timer shows them: they stay until hidden.
class HoverTipsTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    ui::Hover().active = true;
  }
  void TearDown() override {
    ui::HideHoverTip();
    model::Fields().hoverInfoVisible = false;
    ui::Hover().active = false;
    apptest::StartedShellTest::TearDown();
  }
  std::string TipFor(int itemKind, int index, int extra = 0) {
    ui::HideHoverTip();
    ui::ShowInfoTip(main_, itemKind, index, 20, 30, extra);
    return ui::HoverTipShown();
  }
};

TEST_F(HoverTipsTest, TipsShowTheirTexts) {
  EXPECT_EQ(TipFor(30, 0),
            "Número y composición del bloque en que figura la asignatura al profesor,\n"
            "si se ha hecho la asignación del profesor.");
  EXPECT_EQ(TipFor(22, 20), "Grupo de excursión");
  EXPECT_NE(TipFor(3, 0).find("Sin profesor"), std::string::npos);
  // A teacher with the usage lines of the units: "Unidades" and the totals.
  const std::string usage = TipFor(3, 0, 6);
  EXPECT_NE(usage.find("\nUnidades\nTH:0"), std::string::npos) << usage;
  // The tip of a type shows the teacher and "Tipo: ".
  EXPECT_NE(TipFor(23, 0).find("\nTipo: "), std::string::npos);
  // An element out of range shows the current file.
  services::ShellState().currentFilePath = "/tmp/escuela";
  EXPECT_EQ(TipFor(0, 500), "/tmp/escuela");
}

// The data window's explanation holds the tip window: no other tip takes
// it; once hidden, however it went (a key, a click elsewhere), tips show
// again.
TEST_F(HoverTipsTest, NoTipWhileTheHoverInformationWindowIsVisible) {
  ui::ShowTextTip(main_, {20, 30}, 1000, "explicación");
  model::Fields().hoverInfoVisible = true;
  ui::ShowInfoTip(main_, 30, 0, 20, 30, 0);
  EXPECT_EQ(ui::HoverTipShown(), "explicación");
  EXPECT_NE(TipFor(30, 0), "");
}

TEST_F(HoverTipsTest, TipSitsAboveThePointerWithinTheWindowAndBelowItNearTheTop) {
  platform::MoveWindowTo(main_, {100, 300, 500, 700});
  const std::string text = "una línea\notra línea algo más larga";
  ui::ShowTextTip(main_, {200, 200}, 1000, text);
  const platform::WindowHandle tip = ui::HoverTipWindow();
  platform::Rect r = platform::WindowRect(tip);
  const platform::Point at = platform::ToScreen(main_, platform::Point{200, 200});
  EXPECT_EQ(r.bottom, at.y);
  EXPECT_LT(r.left, at.x);
  EXPECT_GT(r.right, at.x);
  // Near the top of the screen it opens below the pointer.
  platform::MoveWindowTo(main_, {100, 0, 500, 400});
  ui::ShowTextTip(main_, {200, 2}, 1000, text);
  r = platform::WindowRect(tip);
  EXPECT_GT(r.top, platform::ToScreen(main_, platform::Point{200, 2}).y);
  // A long line is wrapped to the owner's width, and the tip stays inside it.
  ui::ShowTextTip(main_, {390, 300}, 1000, std::string(60, 'x') + " " + std::string(400, 'y'));
  r = platform::WindowRect(tip);
  EXPECT_LE(r.Width(), platform::WindowRect(main_).Width());
  EXPECT_LE(r.right, platform::WindowRect(main_).right);
}

TEST_F(HoverTipsTest, WithoutTheHoverTimerOrAHeldButtonATipStaysUntilHidden) {
  ui::Hover().active = false;
  ui::ShowTextTip(main_, {20, 30}, 50, "Pulse el botón derecho");
  EXPECT_EQ(ui::HoverTipShown(), "Pulse el botón derecho");
  ui::HideHoverTip();
  EXPECT_EQ(ui::HoverTipShown(), "");
}

TEST_F(HoverTipsTest, PopupPositionOfTheKeyboardIsOneThirdIntoTheWorkWindow) {
  EXPECT_EQ(ui::DefaultPopupPosition({10, 20}), (platform::Point{10, 20}));
  platform::WindowClass work;
  work.name = "PruebaTrabajoTip";
  work.procedure = platform::DefaultProcedure;
  if (!platform::WindowClassRegistered(work.name)) platform::RegisterWindowClass(work);
  platform::WindowSpec spec;
  spec.className = work.name;
  spec.rect = {100, 100, 400, 400};
  spec.parent = main_;
  services::ShellState().workWindow = platform::CreateAppWindow(spec);
  const platform::Rect r = platform::WindowRect(services::ShellState().workWindow);
  EXPECT_EQ(ui::DefaultPopupPosition({-1, -1}),
            (platform::Point{(r.right + 2 * r.left) / 3, (r.bottom + 2 * r.top) / 3}));
  platform::DestroyAppWindow(services::ShellState().workWindow);
  services::ShellState().workWindow = platform::kNoWindow;
}

}  // namespace

namespace {

using BlockTipTest = HoverTipsTest;

TEST_F(BlockTipTest, CommonDaysTipStopsWithThreeDotsOnALongBlock) {
  // A block of 200 entries, each with subject 0, teacher 0 and no room or group.
  std::vector<std::uint8_t> block{0, 0};
  for (int i = 0; i < 200; ++i) {
    for (int word : {0, 0, 0, 0xFFFF}) {
      block.push_back(static_cast<std::uint8_t>(word & 0xFF));
      block.push_back(static_cast<std::uint8_t>(word >> 8));
    }
  }
  block.push_back(0xFF);
  block.push_back(0xFF);
  ui::ShowBlockCommonDaysTip(services::ShellState().mainWindow, block.data(), 10, 10);
  const std::string tip = ui::HoverTipShown();
  EXPECT_EQ(tip.rfind("Número de días comunes, empezando por\nla izquierda, de las asignaturas del bloque:", 0), 0u);
  EXPECT_EQ(tip.substr(tip.size() - 4), "\n...");
  EXPECT_LT(tip.size(), 1250u);
  // A short block lists every entry, one line each.
  const std::vector<std::uint8_t> small{0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  ui::ShowBlockCommonDaysTip(services::ShellState().mainWindow, small.data(), 10, 10);
  const std::string one = ui::HoverTipShown();
  EXPECT_EQ(std::count(one.begin(), one.end(), '\n'), 2);
  ui::HideHoverTip();
}

}  // namespace
