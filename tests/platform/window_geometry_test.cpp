// Geometry, state and input routing of windows: client areas beside menu
// bars and scroll bars, coordinates, finding windows, enabling, capture,
// the caret and a window's own scroll bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/menu.h"
#include "platform/testing/input.h"
#include "platform/testing/painted_texts.h"
#include "platform/testing/test_windows.h"
#include "platform/window.h"
#include "window_recorder.h"

namespace {

using platform::Msg;
using vako_test::Recorder;

// Each test starts with an empty recorder and lists its top-level windows here, so that they are
// gone before the next test counts messages or looks for a window.
class WindowGeometry : public ::testing::Test {
 protected:
  void SetUp() override { vako_test::ResetRecorder(); }
  void TearDown() override {
    // Some tests destroy a listed window themselves, so DestroyAppWindow has to accept a handle
    // whose window is already gone.
    for (auto w : windows) platform::DestroyAppWindow(w);
    // Messages left by the destruction are handled now and do not reach the next test.
    platform::DispatchPending();
  }
  // Makes a visible top-level window and lists it for TearDown. The pending messages are
  // dispatched before it returns, so a test that resets the recorder next does not count those of
  // the creation. The rectangle gives edges, not a width and height.
  platform::WindowHandle Top(std::uint32_t style, platform::Rect rect) {
    const auto w = vako_test::MakeWindow(style | platform::kStyleVisible, rect);
    windows.push_back(w);
    platform::DispatchPending();
    return w;
  }
  std::vector<platform::WindowHandle> windows;
};

TEST_F(WindowGeometry, ChildrenArePlacedInTheParentsClientAreaBelowItsMenuBar) {
  const auto parent = Top(platform::kStyleOverlappedWindow | platform::kStyleVScroll, {100, 100, 400, 300});
  const platform::MenuHandle bar = platform::CreateMenuBar();
  platform::AppendMenuItem(bar, {"&Archivo", 101});
  ASSERT_TRUE(platform::SetWindowMenu(parent, bar));
  const platform::Rect client = platform::ClientRect(parent);
  EXPECT_EQ(client.left, 0);
  // The outer rectangle is 300 by 200, so these bounds alone would also be met by the frame.
  EXPECT_LT(client.Width(), 300) << "the vertical scroll bar takes its width";
  EXPECT_LT(client.Height(), 200) << "the menu bar takes its height";

  const auto child =
      vako_test::MakeWindow(platform::kStyleChild | platform::kStyleVisible, {10, 20, 60, 70}, parent, 5);
  const platform::Rect outer = platform::WindowRect(child);
  // WindowRect is in screen coordinates, while the child was placed in those of the parent's
  // client area. The two agree only when the menu bar and the frame are counted in the conversion.
  EXPECT_EQ((platform::Point{outer.left, outer.top}), platform::ToScreen(parent, platform::Point{10, 20}));
  EXPECT_EQ(outer.Width(), 50);
  // The child's client area starts at {10, 20} in the parent, so its point {3, 4} is {13, 24}
  // there.
  EXPECT_EQ(platform::ToClient(parent, platform::ToScreen(child, platform::Point{3, 4})), (platform::Point{13, 24}));

  const auto moves = Recorder().Of(Msg::Move);
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back().window, child);
  // A child's Move carries its place in the parent's client area, not on the screen.
  EXPECT_EQ(moves.back().position, (platform::Point{10, 20}));

  // Forgets the messages of the creation, so that the single Size expected below can only come
  // from the move.
  vako_test::ResetRecorder();
  platform::MoveWindowTo(child, {30, 40, 90, 100});
  EXPECT_EQ(platform::ToClient(parent, platform::Point{platform::WindowRect(child).left, platform::WindowRect(child).top}),
            (platform::Point{30, 40}));
  const auto sizes = Recorder().Of(Msg::Size);
  ASSERT_EQ(sizes.size(), 1u);
  // The edges 30 to 90 and 40 to 100 leave 60 each way.
  EXPECT_EQ(sizes[0].size, (platform::Size{60, 60}));
}

// A top-level window made or moved before it is first shown gets the outer
// rectangle asked for once the window system has framed it, as one moved
// after it was shown does: the frame is not added to it.
TEST_F(WindowGeometry, AWindowPlacedBeforeItIsShownKeepsItsOuterRectangle) {
  const platform::Rect asked{60, 70, 360, 270};
  Top(platform::kStyleOverlappedWindow, {0, 0, 200, 150});  // a framed window seen first
  // Made without the visible style, so the rectangle is asked for before there is anything on the
  // screen.
  const auto made = vako_test::MakeWindow(platform::kStyleOverlappedWindow, asked);
  windows.push_back(made);
  const auto moved = vako_test::MakeWindow(platform::kStyleOverlappedWindow, {0, 0, 100, 100});
  windows.push_back(moved);
  // This one gets its rectangle from a move while still hidden, the second way a program can place
  // a window early.
  platform::MoveWindowTo(moved, asked);
  const auto owned = vako_test::MakeWindow(platform::kStyleOverlappedWindow, asked, made);  // the first of its kind
  windows.push_back(owned);
  for (const auto w : {made, moved, owned}) {
    platform::ShowWindowAs(w, platform::ShowMode::Normal);
    platform::DispatchPending();
    // Compared after dispatching, when the messages that showing the window brought have been
    // handled.
    EXPECT_EQ(platform::WindowRect(w), asked);
    EXPECT_LT(platform::ClientRect(w).Width(), asked.Width()) << "the frame is inside the rectangle";
  }
}

TEST_F(WindowGeometry, MaximiseAndMinimiseReportTheirSizeKind) {
  const auto w = Top(platform::kStyleOverlappedWindow, {0, 0, 200, 150});
  vako_test::ResetRecorder();
  platform::ShowWindowAs(w, platform::ShowMode::Maximised);
  platform::DispatchPending();
  ASSERT_FALSE(Recorder().Of(Msg::Size).empty());
  // A change of state may send more than one Size, so only the last is looked at.
  EXPECT_EQ(Recorder().Of(Msg::Size).back().sizeKind, platform::SizeKind::Maximised);
  EXPECT_TRUE(platform::IsMaximised(w));
  platform::ShowWindowAs(w, platform::ShowMode::Minimised);
  platform::DispatchPending();
  EXPECT_EQ(Recorder().Of(Msg::Size).back().sizeKind, platform::SizeKind::Minimised);
  // A minimised window reports a client area of zero, so a Size handler has to cope with 0 by 0.
  EXPECT_EQ(Recorder().Of(Msg::Size).back().size, (platform::Size{0, 0}));
  platform::ShowWindowAs(w, platform::ShowMode::Restore);
  platform::DispatchPending();
  EXPECT_EQ(Recorder().Of(Msg::Size).back().sizeKind, platform::SizeKind::Restored);
}

TEST_F(WindowGeometry, FindsTopLevelWindowsByClassAndDisablesThem) {
  const auto w = Top(platform::kStyleOverlappedWindow, {0, 0, 100, 100});
  // The class is found whatever the case, yet ClassNameOf gives it back as Prueba.
  EXPECT_EQ(platform::FindTopLevelWindow("PRUEBA"), w);
  EXPECT_EQ(platform::FindTopLevelWindow("OtraClase"), platform::kNoWindow);
  EXPECT_EQ(platform::ClassNameOf(w), "Prueba");

  vako_test::ResetRecorder();
  // The result is whether the window was enabled before the call, not whether the call worked.
  // That is why it is true here and false when the window is enabled again below.
  EXPECT_TRUE(platform::SetWindowEnabled(w, false));
  EXPECT_FALSE(platform::WindowEnabled(w));
  ASSERT_EQ(Recorder().Of(Msg::Enable).size(), 1u);
  EXPECT_FALSE(Recorder().Of(Msg::Enable)[0].flag);
  EXPECT_FALSE(platform::SetWindowEnabled(w, true));

  platform::DestroyAppWindow(w);
  EXPECT_EQ(platform::FindTopLevelWindow("Prueba"), platform::kNoWindow);
}

// A window owned by a disabled window keeps its own state: it stays enabled
// and takes keys (one made while the owner is disabled too), while the
// owner's children go disabled with it; enabling the owner again leaves an
// owned window disabled on its own as it is.
// An owned window with a caption stays above its owner, also after a click on
// the owner or a notice over it; a window of its own may go behind any other.
TEST_F(WindowGeometry, AnOwnedWindowIsKeptAboveItsOwner) {
  const auto owner = Top(platform::kStyleOverlappedWindow, {0, 0, 300, 200});
  const auto alone = Top(platform::kStyleOverlappedWindow, {60, 60, 260, 190});
  // The last argument is the owner here, because the style lacks kStyleChild; with that style it
  // would be the parent.
  const auto owned = vako_test::MakeWindow(platform::kStyleOverlappedWindow | platform::kStyleVisible, {40, 40, 240, 190}, owner);
  windows.push_back(owned);
  platform::DispatchPending();
  // The relation goes one way: the owned window names its owner, while the owner and the unrelated
  // window name none.
  EXPECT_EQ(platform::driver::KeptAbove(owned), owner);
  EXPECT_EQ(platform::driver::KeptAbove(alone), platform::kNoWindow);
  EXPECT_EQ(platform::driver::KeptAbove(owner), platform::kNoWindow);
}

TEST_F(WindowGeometry, DisablingAnOwnerLeavesItsOwnedWindowsAsTheyAre) {
  const auto owner = Top(platform::kStyleOverlappedWindow, {0, 0, 300, 200});
  // The child and the owned windows name the same owner, and only kStyleChild sets them apart. It
  // decides whether they are disabled along with it.
  const auto child = vako_test::MakeWindow(platform::kStyleChild | platform::kStyleVisible, {0, 0, 50, 50}, owner, 7);
  const auto owned = vako_test::MakeWindow(platform::kStyleOverlappedWindow | platform::kStyleVisible, {40, 40, 240, 190}, owner);
  windows.push_back(owned);
  const auto disabledAlone = vako_test::MakeWindow(platform::kStyleOverlappedWindow | platform::kStyleVisible, {60, 60, 260, 190}, owner);
  windows.push_back(disabledAlone);
  // Disabled by itself before the owner is, so that the end of the test can tell its own state
  // from one taken from the owner.
  platform::SetWindowEnabled(disabledAlone, false);
  platform::ActivateWindow(owned);
  platform::GiveFocus(owned);
  platform::DispatchPending();
  // The key press below proves nothing unless the owned window has the focus before its owner is
  // disabled.
  ASSERT_EQ(platform::FocusedWindow(), owned);

  vako_test::ResetRecorder();
  EXPECT_TRUE(platform::SetWindowEnabled(owner, false));
  EXPECT_FALSE(platform::WindowEnabled(owner));
  // The child was not disabled by a call of its own; it reports the state it gets from its parent.
  EXPECT_FALSE(platform::WindowEnabled(child));
  EXPECT_TRUE(platform::WindowEnabled(owned));
  for (const auto& m : Recorder().Of(Msg::Enable)) EXPECT_NE(m.window, owned) << "the owned window heard of no change";
  EXPECT_EQ(platform::FocusedWindow(), owned);
  // The key must still arrive, and only once, at the owned window while its owner is disabled.
  platform::driver::PressKey(owned, platform::key::kDown);
  ASSERT_EQ(Recorder().Of(Msg::KeyDown).size(), 1u);
  EXPECT_EQ(Recorder().Of(Msg::KeyDown)[0].window, owned);

  const auto madeMeanwhile = vako_test::MakeWindow(platform::kStyleOverlappedWindow | platform::kStyleVisible, {80, 80, 280, 190}, owner);
  windows.push_back(madeMeanwhile);
  EXPECT_EQ(platform::OwnerOf(madeMeanwhile), owner);
  EXPECT_TRUE(platform::WindowEnabled(madeMeanwhile));

  // False because the owner was disabled until now. Enabling it brings the child back, but does
  // not touch the window that was disabled by itself.
  EXPECT_FALSE(platform::SetWindowEnabled(owner, true));
  EXPECT_TRUE(platform::WindowEnabled(child));
  EXPECT_TRUE(platform::WindowEnabled(owned));
  EXPECT_FALSE(platform::WindowEnabled(disabledAlone));
}

TEST_F(WindowGeometry, CaptureSendsEveryMouseMessageToTheCaptor) {
  const auto a = Top(platform::kStyleOverlappedWindow, {0, 0, 100, 100});
  const auto b = Top(platform::kStyleOverlappedWindow, {200, 0, 300, 100});
  // CaptureMouse returns the window that had the capture before, which here is none.
  EXPECT_EQ(platform::CaptureMouse(a), platform::kNoWindow);
  EXPECT_EQ(platform::MouseCaptor(), a);
  vako_test::ResetRecorder();
  platform::driver::MouseDown(b, {10, 10});
  const auto downs = Recorder().Of(Msg::LeftButtonDown);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].window, a);
  // The point is given in the captor's client coordinates, though the press was over b. As b
  // stands 200 to the right of a, {10, 10} in b is {210, 10} in a when both have the same frame.
  EXPECT_EQ(downs[0].point, platform::ToClient(a, platform::ToScreen(b, platform::Point{10, 10})));
  platform::ReleaseMouse();
  EXPECT_EQ(platform::MouseCaptor(), platform::kNoWindow);
  ASSERT_EQ(Recorder().Of(Msg::CaptureChanged).size(), 1u);
  EXPECT_EQ(Recorder().Of(Msg::CaptureChanged)[0].window, a);
  // Ends the press begun above, after the capture has been released and its messages counted.
  platform::driver::MouseUp(b, {10, 10});
}

TEST_F(WindowGeometry, CaretHidesNestAndDiesWithItsWindow) {
  const auto w = Top(platform::kStyleOverlappedWindow, {0, 0, 100, 100});
  ASSERT_TRUE(platform::MakeCaret(w, {2, 12}));
  EXPECT_FALSE(platform::CaretVisible()) << "a new caret starts hidden";
  platform::SetCaretShown(true);
  EXPECT_TRUE(platform::CaretVisible());
  // Hiding nests: after two hides the first show only undoes one of them, so the caret stays out
  // of sight until the second.
  platform::SetCaretShown(false);
  platform::SetCaretShown(false);
  platform::SetCaretShown(true);
  EXPECT_FALSE(platform::CaretVisible());
  platform::SetCaretShown(true);
  EXPECT_TRUE(platform::CaretVisible());
  platform::SetCaretPosition({7, 8});
  EXPECT_EQ(platform::CaretPosition(), (platform::Point{7, 8}));
  // The caret is not removed by a call of its own; it has to go when its window does.
  platform::DestroyAppWindow(w);
  EXPECT_EQ(platform::CaretWindow(), platform::kNoWindow);
}

TEST_F(WindowGeometry, ScrollBarPositionsAreKeptWithinTheRange) {
  const auto w = Top(platform::kStyleOverlappedWindow, {0, 0, 200, 200});
  // Measured without the scroll bar, so the smaller width below is due to the bar alone.
  const int widthBefore = platform::ClientRect(w).Width();
  vako_test::ResetRecorder();
  platform::ShowWindowScrollBar(w, platform::ScrollBarKind::Vertical, true);
  EXPECT_LT(platform::ClientRect(w).Width(), widthBefore);
  ASSERT_FALSE(Recorder().Of(Msg::Size).empty()) << "the client area changed";

  struct Case {
    platform::ScrollBarState given;
    int kept;
  };
  // The fields are lowest and highest position, page and position, then one that is 0 throughout.
  // With a page the last position is highest - page + 1, so 95 becomes 100 - 10 + 1 = 91. A page
  // of 0 lets the position reach the highest itself, and -3 is raised to the lowest, 5.
  const Case cases[] = {
      {{0, 100, 10, 95, 0}, 91},   // the last position shows the last page
      {{0, 100, 0, 150, 0}, 100},
      {{5, 50, 0, -3, 0}, 5},
      {{0, 100, 0, 40, 0}, 40},
  };
  for (const Case& c : cases) {
    // The position returned is the one kept, so a caller can learn from it that its value was cut.
    EXPECT_EQ(platform::SetScrollBar(w, platform::ScrollBarKind::Vertical, c.given), c.kept);
    EXPECT_EQ(platform::ScrollBarOf(w, platform::ScrollBarKind::Vertical).position, c.kept);
  }
  // This uses the range left by the last case, 0 to 100 with no page, which is why 1000 is cut to
  // 100 and not to less.
  EXPECT_EQ(platform::SetScrollBarPosition(w, platform::ScrollBarKind::Vertical, 1000), 100);
}

}  // namespace

namespace {

TEST_F(WindowGeometry, TheLastActivePopupOfAnOwnerIsFoundForBringingItBack) {
  const auto owner = Top(platform::kStyleOverlappedWindow, {0, 0, 200, 200});
  // Without an active popup the answer is the owner itself, so the result can be activated with no
  // check for none.
  EXPECT_EQ(platform::LastActivePopup(owner), owner) << "none yet";
  const auto popup = vako_test::MakeWindow(platform::kStylePopup | platform::kStyleCaption | platform::kStyleVisible,
                                           {20, 20, 120, 120}, owner);
  platform::ActivateWindow(popup);
  platform::DispatchPending();
  EXPECT_EQ(platform::ActiveWindow(), popup);
  EXPECT_EQ(platform::LastActivePopup(owner), popup);
  ASSERT_FALSE(Recorder().Of(Msg::Activate).empty());
  EXPECT_TRUE(platform::BringToFront(owner));
  platform::DispatchPending();
  EXPECT_EQ(platform::ActiveWindow(), owner);
  // Activating the owner does not make it forget the popup; only destroying the popup does, as the
  // last check shows.
  EXPECT_EQ(platform::LastActivePopup(owner), popup) << "still the last one active";
  platform::DestroyAppWindow(popup);
  EXPECT_EQ(platform::LastActivePopup(owner), owner);
}

}  // namespace

namespace {

TEST_F(WindowGeometry, FocusMovesBetweenChildrenNamingTheOtherWindow) {
  const auto top = Top(platform::kStyleOverlappedWindow, {0, 0, 200, 200});
  const auto a = vako_test::MakeWindow(platform::kStyleChild | platform::kStyleVisible, {0, 0, 50, 50}, top, 1);
  const auto b = vako_test::MakeWindow(platform::kStyleChild | platform::kStyleVisible, {60, 0, 110, 50}, top, 2);
  platform::ActivateWindow(top);
  platform::DispatchPending();
  platform::GiveFocus(a);
  platform::DispatchPending();
  ASSERT_EQ(platform::FocusedWindow(), a);
  // Reset once a has the focus, so the messages counted below come from the change to b alone.
  vako_test::ResetRecorder();
  // The result is the window that had the focus before.
  EXPECT_EQ(platform::GiveFocus(b), a);
  platform::DispatchPending();
  const auto kills = Recorder().Of(Msg::KillFocus);
  const auto sets = Recorder().Of(Msg::SetFocus);
  ASSERT_EQ(kills.size(), 1u);
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(kills[0].window, a);
  // Each message names the window at the other end: the one losing the focus learns who gets it,
  // and the one getting it learns who had it.
  EXPECT_EQ(kills[0].other, b);
  EXPECT_EQ(sets[0].window, b);
  EXPECT_EQ(sets[0].other, a);
}

}  // namespace

namespace {

TEST_F(WindowGeometry, APopupWithoutSizingBorderStillTakesTheSizesTheProgramGives) {
  const auto popup = Top(platform::kStylePopup | platform::kStyleBorder, {10, 10, 110, 60});
  // The client area is the full 100 by 50 of the outer rectangle, so this border takes nothing
  // from it.
  EXPECT_EQ(platform::ClientRect(popup), (platform::Rect{0, 0, 100, 50}));
  platform::MoveWindowTo(popup, {20, 20, 220, 100});
  EXPECT_EQ(platform::ClientRect(popup), (platform::Rect{0, 0, 200, 80}));
  // The size must not be raised to some minimum, as zero is a size the program asks for.
  platform::ResizeWindow(popup, {0, 0});
  EXPECT_EQ(platform::ClientRect(popup), (platform::Rect{0, 0, 0, 0})) << "a hover tip hides at size 0";
}

}  // namespace

namespace {

// A child made without the visible style stays hidden when its parent is
// first shown, until it is shown itself; one made with it shows with the
// parent. Both before and after the parent is on screen.
TEST_F(WindowGeometry, ChildrenWithoutTheVisibleStyleStayHiddenUntilShown) {
  const auto parent = vako_test::MakeWindow(platform::kStyleOverlappedWindow, {0, 0, 300, 200});
  windows.push_back(parent);
  const auto shown = vako_test::MakeWindow(platform::kStyleChild | platform::kStyleVisible, {0, 0, 50, 50}, parent, 1);
  const auto hidden = vako_test::MakeWindow(platform::kStyleChild, {60, 0, 110, 50}, parent, 2);
  // The child has the visible style, but a window counts as visible only while its parent is shown
  // too.
  EXPECT_FALSE(platform::WindowVisible(shown)) << "the parent is not shown yet";
  platform::ShowWindowAs(parent, platform::ShowMode::Show);
  platform::DispatchPending();
  EXPECT_TRUE(platform::WindowVisible(shown));
  EXPECT_FALSE(platform::WindowVisible(hidden));
  // The same pair is made again with the parent already on the screen, where a child could appear
  // at once.
  const auto late = vako_test::MakeWindow(platform::kStyleChild, {120, 0, 170, 50}, parent, 3);
  const auto lateShown = vako_test::MakeWindow(platform::kStyleChild | platform::kStyleVisible, {0, 60, 50, 110}, parent, 4);
  platform::DispatchPending();
  EXPECT_FALSE(platform::WindowVisible(late));
  EXPECT_TRUE(platform::WindowVisible(lateShown));
  // ShowWindowAs returns whether the window was visible before, so false is the right answer even
  // though it is now shown.
  EXPECT_FALSE(platform::ShowWindowAs(hidden, platform::ShowMode::Show)) << "it was hidden";
  EXPECT_TRUE(platform::WindowVisible(hidden));
  // Hidden with the parent and back with it, a shown child keeps its state.
  platform::ShowWindowAs(parent, platform::ShowMode::Hide);
  platform::ShowWindowAs(parent, platform::ShowMode::Show);
  platform::DispatchPending();
  EXPECT_TRUE(platform::WindowVisible(hidden));
  // Showing the parent again does not show a child that was not shown itself.
  EXPECT_FALSE(platform::WindowVisible(late));
}

}  // namespace

namespace {

// A caption without system menu, minimise or maximise box is drawn by the
// window layer inside the window's rectangle, its text whole: a window
// manager's caption would add buttons of its own and cut the text short.
TEST_F(WindowGeometry, ABareCaptionIsDrawnWholeInsideTheWindowsRectangle) {
  const platform::Rect asked{40, 30, 280, 330};
  const auto popup = Top(platform::kStylePopup | platform::kStyleCaption | platform::kStyleVScroll, asked);
  const std::string title = "Preferencias: unidad nº: 12";
  // The title holds a character outside ASCII, so the text drawn must also match it byte for byte
  // in UTF-8.
  platform::SetWindowTitle(popup, title);
  platform::DispatchPending();
  // The outer rectangle stays as asked, so the caption's height has to come out of the client
  // area, which the next check looks for.
  EXPECT_EQ(platform::WindowRect(popup), asked) << "no frame around it";
  const platform::Rect client = platform::ClientRect(popup);
  EXPECT_LT(client.Height(), asked.Height() - 10) << "the caption takes its height";
  // The title must be found as one drawn text equal to it, so a shortened one, or one drawn in
  // pieces, would not count.
  const auto texts = platform::driver::RenderedTexts(popup);
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const auto& t) { return t.text == title; }))
      << "the caption shows the title whole";
}

}  // namespace
