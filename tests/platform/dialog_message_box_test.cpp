// Real message boxes (not the recorder) are centred over their owner, a child
// owner included, or over the screen.
#include <gtest/gtest.h>

#include "platform/msgbox.h"
#include "platform/msgbox_record.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"

namespace {

using namespace platform;

// The centre of a rectangle, doubled so that halves stay exact.
Point Centre2(const Rect& r) { return {r.left + r.right, r.top + r.bottom}; }

TEST(MessageBoxCentring, OverTheOwnerOrTheScreen) {
  Rect shown;
  int timerFires = 0;
  WindowClass owner;
  owner.name = "PruebaDuenoCaja";
  owner.procedure = [&](const Message& m) -> std::intptr_t {
    if (m.id != Msg::Timer) return DefaultProcedure(m);
    // Runs inside the box's own loop: read where it is, then answer it. On a
    // loaded machine the box may not be active yet: try again on the next tick.
    const WindowHandle box = ActiveWindow();
    if (box == kNoWindow || box == m.window) return 0;
    ++timerFires;
    StopTimer(m.window, 1);
    shown = WindowRect(box);
    driver::PressKey(box, key::kEscape);
    return 0;
  };
  ASSERT_TRUE(RegisterWindowClass(owner) || WindowClassRegistered(owner.name));
  WindowSpec top;
  top.className = owner.name;
  top.style = kStyleOverlappedWindow | kStyleVisible;
  top.rect = {140, 90, 740, 590};
  const WindowHandle window = CreateAppWindow(top);
  WindowSpec childSpec = top;
  childSpec.style = kStyleChild | kStyleVisible;
  childSpec.rect = {300, 20, 560, 120};
  childSpec.parent = window;
  const WindowHandle child = CreateAppWindow(childSpec);
  ASSERT_NE(child, kNoWindow);

  SetMessageBoxRecorder(nullptr);
  for (const WindowHandle o : {window, child, kNoWindow}) {
    StartTimer(window, 1, 20);
    EXPECT_EQ(ShowMessageBox({o, "Texto de una línea algo larga", "Aviso", MsgIcon::Information, MsgButtons::Ok, 1}),
              kAnswerOk);
    const Rect reference = o != kNoWindow ? WindowRect(o) : Rect{0, 0, ScreenSize().width, ScreenSize().height};
    ASSERT_GT(shown.Width(), 0);
    const Point want = Centre2(reference), got = Centre2(shown);
    EXPECT_LE(std::abs(want.x - got.x), 1) << "owner " << static_cast<std::uintptr_t>(o);
    EXPECT_LE(std::abs(want.y - got.y), 1) << "owner " << static_cast<std::uintptr_t>(o);
  }
  driver::InstallMessageBoxRecorder();
  EXPECT_EQ(timerFires, 3);
  DestroyAppWindow(window);
}

}  // namespace
