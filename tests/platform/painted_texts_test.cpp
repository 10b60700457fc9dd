// The texts a window's painting draws, as the contrast walk judges them: each
// with its own colour and the colour behind it on the screen, where the
// window or a child inside it drew it; what the user cannot see there is
// left out.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "controls_fixture.h"
#include "platform/canvas.h"
#include "platform/control_styles.h"
#include "platform/testing/painted_texts.h"
#include "platform/window.h"
#include "window_recorder.h"

namespace {

using namespace platform;
using driver::PaintedText;

constexpr ColourRef kNavy = Rgb(0, 0, 128);
constexpr ColourRef kCover = Rgb(255, 255, 0);

// Paints, in the window and in its child alike: black on navy, a text a fill
// covers afterwards, a text of blanks, and a text moved out of the window.
void PaintTexts(const Message& m) {
  PaintInfo info;
  Canvas canvas = BeginPaint(m.window, info);
  canvas.FillRect({0, 0, 400, 200}, SolidBrush(kNavy));
  canvas.SetBackMode(BackMode::Transparent);
  canvas.SetTextColour(0);
  canvas.TextOut(4, 4, "oscuro");
  canvas.TextOut(4, 40, "tapado");
  canvas.FillRect({0, 36, 400, 70}, SolidBrush(kCover));
  canvas.TextOut(4, 80, "   ");
  canvas.TextOut(4, 1000, "fuera");
  EndPaint(m.window, info);
}

TEST(PaintedTexts, EachShownTextWithItsColourTheColourBehindItAndWhetherItsPainterTakesInput) {
  vako_test::ResetRecorder();
  vako_test::Recorder().answer = [](const Message& m) -> std::optional<std::intptr_t> {
    if (m.id != Msg::Paint) return std::nullopt;
    PaintTexts(m);
    return 0;
  };
  const WindowHandle window = vako_test::MakeWindow(kStyleOverlappedWindow | kStyleVisible, {0, 0, 400, 300});
  const WindowHandle child =
      vako_test::MakeWindow(kStyleChild | kStyleVisible, {200, 150, 400, 300}, window, 7);
  SetWindowEnabled(child, false);
  DispatchPending();

  const std::vector<PaintedText> texts = driver::RenderedTexts(window);
  ASSERT_EQ(texts.size(), 2u) << "the covered, blank and outside texts are left out";
  const PaintedText& own = texts[0].painter == window ? texts[0] : texts[1];
  const PaintedText& inChild = texts[0].painter == window ? texts[1] : texts[0];
  EXPECT_EQ(own.text, "oscuro");
  EXPECT_EQ(own.colour, 0u);
  EXPECT_EQ(own.fill, kNavy);
  EXPECT_TRUE(own.enabled);
  EXPECT_EQ(inChild.painter, child);
  EXPECT_FALSE(inChild.enabled) << "a disabled child's text is greyed text";
  EXPECT_GT(inChild.box.left, own.box.left + 150) << "in the window's coordinates";
  DestroyAppWindow(window);
  vako_test::Recorder().answer = nullptr;
}

// The texts of controls drawn in the colours their parent gives them: a
// static's and an edit's; a static in the plain colours counts too.
TEST(PaintedTexts, ControlsInTheColoursTheirParentGivesThem) {
  controls_test::ControlHost host;
  host.answer = [](const Message& m) -> std::intptr_t {
    if (m.id != Msg::ControlColour || m.controlColour->controlId == 42) return 0;
    m.controlColour->background = kNavy;
    m.controlColour->text = 0;
    return 1;
  };
  host.Make(ControlKind::Static, kStaticLeft, 40, {10, 10, 110, 30}, "Aviso");
  host.Make(ControlKind::Edit, kStyleBorder, 41, {10, 40, 110, 60}, "Campo");
  host.Make(ControlKind::Static, kStaticLeft, 42, {10, 70, 110, 90}, "Normal");
  std::map<std::string, PaintedText> texts;
  for (const PaintedText& t : driver::RenderedTexts(host.window)) texts[t.text] = t;
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts["Aviso"].fill, kNavy);
  EXPECT_EQ(texts["Campo"].colour, 0u);
  EXPECT_EQ(texts["Campo"].fill, kNavy);
  EXPECT_GE(driver::ContrastRatio(texts["Normal"].colour, texts["Normal"].fill), 3.0);
}

TEST(PaintedTexts, ContrastRatioRunsFromOneForEqualLightnessToTwentyOneForBlackOnWhite) {
  EXPECT_DOUBLE_EQ(driver::ContrastRatio(0, Rgb(255, 255, 255)), 21.0);
  EXPECT_DOUBLE_EQ(driver::ContrastRatio(Rgb(255, 255, 255), 0), 21.0);
  EXPECT_DOUBLE_EQ(driver::ContrastRatio(kNavy, kNavy), 1.0);
  EXPECT_NEAR(driver::ContrastRatio(0, kNavy), 1.31, 0.01) << "black on navy";
  EXPECT_NEAR(driver::ContrastRatio(Rgb(0xBE, 0xBE, 0xBE), Rgb(255, 255, 255)), 1.86, 0.01);
}

}  // namespace
