// A window of our own class sees its messages in the classic order, with
// the fields a procedure reads.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/menu.h"
#include "platform/resources.h"
#include "platform/testing/input.h"
#include "platform/testing/menus.h"
#include "platform/window.h"
#include "window_recorder.h"

namespace {

using platform::Msg;
using vako_test::Recorder;

// Each test builds windows whose procedure appends every message to the one static recorder before
// answering it, then sends messages or simulates input and reads back the ids, the fields and the
// receiving windows. Since that record is shared by the whole program, it is cleared around each
// test, and often within one to drop messages from the setup. A test steers the procedure through
// the recorder's answer function: an empty optional lets the default procedure run, any other
// result replaces it.
class WindowMessages : public ::testing::Test {
 protected:
  void SetUp() override { vako_test::ResetRecorder(); }
  // The list is not pruned when a test closes a window itself, so DestroyAppWindow also receives
  // handles of windows that are already gone. The queue runs before the reset, so late messages
  // from this test are dropped with its record.
  void TearDown() override {
    for (platform::WindowHandle w : windows) platform::DestroyAppWindow(w);
    platform::DispatchPending();
    vako_test::ResetRecorder();  // an answer left set would act in the next test's windows
  }
  // Only a window without a parent is listed for TearDown. One made with a parent, as a child or
  // as an owned window, is destroyed along with that parent.
  platform::WindowHandle Make(std::uint32_t style, platform::Rect rect, platform::WindowHandle parent = platform::kNoWindow,
                              int id = 0, bool doubleClicks = false) {
    const platform::WindowHandle w = vako_test::MakeWindow(style, rect, parent, id, doubleClicks);
    if (parent == platform::kNoWindow) windows.push_back(w);
    return w;
  }
  // The cursor test adds its window here by hand, because it uses its own class and so bypasses
  // Make.
  std::vector<platform::WindowHandle> windows;
};

// Gives the position of the first occurrence, or -1 when the id was not recorded.
std::ptrdiff_t IndexOf(const std::vector<Msg>& ids, Msg id) {
  const auto it = std::find(ids.begin(), ids.end(), id);
  return it == ids.end() ? -1 : it - ids.begin();
}

TEST_F(WindowMessages, CreationShowPaintAndCloseComeInOrder) {
  const auto w = Make(platform::kStyleOverlappedWindow | platform::kStyleVisible, {10, 20, 310, 220});
  ASSERT_NE(w, platform::kNoWindow);
  // Paint is looked for only after the queue has run, so the record must not be read before this
  // call.
  platform::DispatchPending();
  const auto ids = Recorder().Ids(w);
  ASSERT_FALSE(ids.empty());
  EXPECT_EQ(ids.front(), Msg::Create);
  const auto size = IndexOf(ids, Msg::Size);
  const auto show = IndexOf(ids, Msg::Show);
  const auto paint = IndexOf(ids, Msg::Paint);
  // These checks must come before the comparisons: a missing Size would give -1, which is less
  // than any position and would pass as being in order.
  ASSERT_GE(size, 0);
  ASSERT_GE(show, 0);
  ASSERT_GE(paint, 0);
  EXPECT_LT(size, show);
  EXPECT_LT(show, paint);
  const platform::Rect client = platform::ClientRect(w);
  // Size carries the client area, not the outer rectangle. The window spans 10 to 310 and 20 to
  // 220, so 300 x 200 is the outer size and the frame takes its part of that.
  EXPECT_EQ(Recorder().Of(Msg::Size).front().size, (platform::Size{client.Width(), client.Height()}));
  EXPECT_LE(client.Width(), 300) << "inside the 300 x 200 of the window with its frame";
  EXPECT_EQ(Recorder().Of(Msg::Size).size(), 1u) << "the size did not change after the first one";

  // Closing from the title bar is the system menu's close, then Close, then Destroy.
  vako_test::ResetRecorder();
  platform::Message close;
  close.id = Msg::SysCommand;
  close.sysCommand = platform::SysCommandCode::Close;
  // SendMsg runs the whole chain before it returns, so no dispatch is needed. No answer is set, so
  // the default procedure turns the system command into Close, and Close into the destruction.
  platform::SendMsg(w, close);
  EXPECT_EQ(Recorder().Ids(w), (std::vector<Msg>{Msg::SysCommand, Msg::Close, Msg::Destroy}));
  EXPECT_FALSE(platform::WindowExists(w));
}

// Answering Close keeps the default procedure from running, and that is what would destroy the
// window. Answering Create with -1 makes the creation itself fail.
TEST_F(WindowMessages, AProcedureCanRefuseToCloseOrToBeCreated) {
  const auto w = Make(platform::kStyleOverlappedWindow, {0, 0, 100, 100});
  Recorder().answer = [](const platform::Message& m) -> std::optional<std::intptr_t> {
    if (m.id == Msg::Close) return 0;
    if (m.id == Msg::Create) return -1;
    return std::nullopt;
  };
  platform::Message close;
  close.id = Msg::Close;
  platform::SendMsg(w, close);
  EXPECT_TRUE(platform::WindowExists(w));

  // The reset also removes the answer, so it has to come before the new one is set.
  vako_test::ResetRecorder();
  Recorder().answer = [](const platform::Message& m) -> std::optional<std::intptr_t> {
    return m.id == Msg::Create ? std::optional<std::intptr_t>(-1) : std::nullopt;
  };
  EXPECT_EQ(vako_test::MakeWindow(platform::kStyleOverlappedWindow, {0, 0, 50, 50}), platform::kNoWindow);
  // The refused creation returns no handle to filter by, so Ids is asked for the messages of all
  // windows. The half-made window still gets a Destroy, which lets a procedure release what it set
  // up in Create.
  EXPECT_EQ(Recorder().Ids(), (std::vector<Msg>{Msg::Create, Msg::Destroy}));
}

TEST_F(WindowMessages, DestroyGoesToOwnedWindowsFirstThenParentThenChildren) {
  const auto main = Make(platform::kStyleOverlappedWindow, {0, 0, 200, 200});
  const auto child = vako_test::MakeWindow(platform::kStyleChild | platform::kStyleVisible, {0, 0, 50, 50}, main, 7);
  // The same parent argument serves both relations and the style decides: with kStyleChild the
  // window becomes a child of main, with kStylePopup it is owned by main.
  const auto owned = vako_test::MakeWindow(platform::kStylePopup, {0, 0, 50, 50}, main);
  EXPECT_EQ(platform::OwnerOf(owned), main);
  EXPECT_EQ(platform::ParentOf(child), main);
  EXPECT_EQ(platform::ChildById(main, 7), child);
  vako_test::ResetRecorder();
  platform::DestroyAppWindow(main);
  std::vector<platform::WindowHandle> order;
  // The ids alone would be three equal Destroy entries, so the receiving windows are collected to
  // show the order.
  for (const auto& m : Recorder().seen) {
    if (m.id == Msg::Destroy) order.push_back(m.window);
  }
  EXPECT_EQ(order, (std::vector<platform::WindowHandle>{owned, main, child}));
  for (auto w : {main, child, owned}) EXPECT_FALSE(platform::WindowExists(w));
}

TEST_F(WindowMessages, SendAnswersAtOncePostArrivesLaterInOrder) {
  const auto w = Make(platform::kStyleOverlappedWindow, {0, 0, 100, 100});
  // The result of the procedure travels back through SendMsg: wParam 21 is doubled and the caller
  // gets 42.
  Recorder().answer = [](const platform::Message& m) -> std::optional<std::intptr_t> {
    if (m.id == platform::UserMsg(1)) return static_cast<std::intptr_t>(m.wParam * 2);
    return std::nullopt;
  };
  EXPECT_EQ(platform::SendMsg(w, platform::UserMessage(platform::UserMsg(1), 21)), 42);
  vako_test::ResetRecorder();
  // The posted values are 1, 2 and 3, so a swapped or lost message shows in the comparison below.
  // The reset above has removed the doubling answer too.
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(platform::PostMsg(w, platform::UserMessage(platform::UserMsg(2), i)));
  // Posting only queues. The procedure sees nothing until DispatchPending runs.
  EXPECT_TRUE(Recorder().Of(platform::UserMsg(2)).empty());
  platform::DispatchPending();
  const auto posted = Recorder().Of(platform::UserMsg(2));
  ASSERT_EQ(posted.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(posted[i].wParam, static_cast<std::uintptr_t>(i + 1));
  EXPECT_FALSE(platform::PostMsg(platform::kNoWindow, platform::UserMessage(platform::UserMsg(2))));
}

// One row of the key table: what is pressed, with which modifiers held, the message expected for
// the press, and the character that should follow it.
struct KeyCase {
  int key;
  unsigned modifiers;
  Msg downId;
  int character;  // 0: no Char message
};

TEST_F(WindowMessages, KeysArriveWithTheirCodesModifiersAndCharacters) {
  const auto w = Make(platform::kStyleOverlappedWindow | platform::kStyleVisible, {0, 0, 100, 100});
  platform::DispatchPending();
  namespace key = platform::key;
  // The character depends on key and modifiers together: Ctrl+S gives 19 because S is the 19th
  // letter, while a plain S key would give a lower-case letter. The keypad and main-row plus
  // differ in key code but give the same character. F10 and Alt+X must arrive as SysKeyDown and
  // without a Char.
  const KeyCase cases[] = {
      {key::kF1, 0, Msg::KeyDown, 0},
      {key::kF12, platform::mod::kShift, Msg::KeyDown, 0},
      {key::kAdd, 0, Msg::KeyDown, '+'},
      {key::kOemPlus, 0, Msg::KeyDown, '+'},
      {key::kSubtract, 0, Msg::KeyDown, '-'},
      {key::kOemMinus, 0, Msg::KeyDown, '-'},
      {key::kDivide, 0, Msg::KeyDown, '/'},
      {key::kNumpad0 + 7, 0, Msg::KeyDown, '7'},
      {key::kLetter('A'), 0, Msg::KeyDown, 'a'},
      {key::kLetter('S'), platform::mod::kControl, Msg::KeyDown, 19},
      {key::kEnter, 0, Msg::KeyDown, '\r'},
      {key::kEscape, 0, Msg::KeyDown, 27},
      {key::kTab, 0, Msg::KeyDown, '\t'},
      {key::kLeft, platform::mod::kControl | platform::mod::kShift, Msg::KeyDown, 0},
      {key::kPageDown, 0, Msg::KeyDown, 0},
      {key::kDelete, 0, Msg::KeyDown, 127},
      {key::kF10, 0, Msg::SysKeyDown, 0},
      {key::kLetter('X'), platform::mod::kAlt, Msg::SysKeyDown, 0},
  };
  for (const KeyCase& c : cases) {
    vako_test::ResetRecorder();
    platform::driver::PressKey(w, c.key, c.modifiers);
    const auto& seen = Recorder().seen;
    // The press is read from the first entry and the release from the last, so two entries are
    // needed for them to be different messages.
    ASSERT_GE(seen.size(), 2u) << "key " << c.key;
    EXPECT_EQ(seen[0].id, c.downId) << "key " << c.key;
    EXPECT_EQ(seen[0].key, c.key);
    // Only the low three bits are compared, so a higher flag in the message does not fail a row.
    EXPECT_EQ(seen[0].modifiers & 0x7, c.modifiers) << "key " << c.key;
    const auto chars = Recorder().Of(Msg::Char);
    if (c.character == 0) {
      EXPECT_TRUE(chars.empty()) << "key " << c.key;
    } else {
      ASSERT_EQ(chars.size(), 1u) << "key " << c.key;
      EXPECT_EQ(chars[0].character, c.character) << "key " << c.key;
    }
    // The table does not say which kind of release a key has, so both are accepted.
    const auto last = seen.back().id;
    EXPECT_TRUE(last == Msg::KeyUp || last == Msg::SysKeyUp) << "key " << c.key;
  }
  vako_test::ResetRecorder();
  // The first letter must arrive as one Char carrying 0xF1, its Latin-1 and Unicode code, even
  // where the string literal holds it as two bytes.
  platform::driver::TypeText(w, "ñ1");
  const auto chars = Recorder().Of(Msg::Char);
  ASSERT_EQ(chars.size(), 2u);
  EXPECT_EQ(chars[0].character, 0xF1);
  EXPECT_EQ(chars[1].character, '1');
}

TEST_F(WindowMessages, MouseButtonsDoubleClicksAndContextMenu) {
  const auto single = Make(platform::kStyleOverlappedWindow | platform::kStyleVisible, {0, 0, 200, 200});
  // The last argument selects the second recording class, as double clicks are a property of the
  // class and not of the window.
  const auto dbl = Make(platform::kStyleOverlappedWindow | platform::kStyleVisible, {0, 0, 200, 200}, platform::kNoWindow, 0, true);
  platform::DispatchPending();

  vako_test::ResetRecorder();
  platform::driver::Click(single, {15, 25}, platform::driver::Button::Left, platform::mod::kShift);
  auto downs = Recorder().Of(Msg::LeftButtonDown);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].point, (platform::Point{15, 25}));
  EXPECT_TRUE(downs[0].modifiers & platform::mod::kShift);
  // The button being pressed is already part of the modifiers of its own down message, next to the
  // Shift held by the user.
  EXPECT_TRUE(downs[0].modifiers & platform::mod::kLeftButton);
  EXPECT_EQ(Recorder().Of(Msg::LeftButtonUp).size(), 1u);

  // Without double clicks in its class a window sees two plain clicks.
  vako_test::ResetRecorder();
  platform::driver::DoubleClick(single, {5, 5});
  EXPECT_EQ(Recorder().Of(Msg::LeftButtonDown).size(), 2u);
  EXPECT_TRUE(Recorder().Of(Msg::LeftButtonDoubleClick).empty());
  vako_test::ResetRecorder();
  platform::driver::DoubleClick(dbl, {5, 5});
  const auto ids = Recorder().Ids(dbl);
  // Pointer messages are filtered out so that only the order of button messages is compared. In
  // the expected list the second press arrives as a double click instead of a down, and each press
  // keeps its own release.
  const std::vector<Msg> buttons = [&] {
    std::vector<Msg> b;
    for (Msg id : ids) {
      if (id != Msg::MouseMove && id != Msg::SetCursor) b.push_back(id);
    }
    return b;
  }();
  EXPECT_EQ(buttons, (std::vector<Msg>{Msg::LeftButtonDown, Msg::LeftButtonUp, Msg::LeftButtonDoubleClick,
                                       Msg::LeftButtonUp}));

  // The right button's release asks for the context menu at the screen point.
  vako_test::ResetRecorder();
  platform::driver::Click(single, {30, 40}, platform::driver::Button::Right);
  const auto menus = Recorder().Of(Msg::ContextMenu);
  ASSERT_EQ(menus.size(), 1u);
  // The click is given in client coordinates, but ContextMenu carries a screen point, so (30, 40)
  // has to be converted before comparing.
  EXPECT_EQ(menus[0].point, platform::ToScreen(single, platform::Point{30, 40}));
  EXPECT_FALSE(menus[0].fromKeyboard);
}

TEST_F(WindowMessages, WheelAndContextMenuLeftAloneByAChildReachTheParent) {
  const auto parent = Make(platform::kStyleOverlappedWindow | platform::kStyleVisible, {0, 0, 200, 200});
  const auto child =
      vako_test::MakeWindow(platform::kStyleChild | platform::kStyleVisible, {50, 50, 150, 150}, parent, 3);
  platform::DispatchPending();
  vako_test::ResetRecorder();
  // The child covers 50 to 150 both ways, so (60, 60) lies on it although the wheel is aimed at
  // the parent. The child gets the message first, and its default procedure hands it up with the
  // delta unchanged.
  platform::driver::Wheel(parent, {60, 60}, -240);
  std::vector<platform::WindowHandle> got;
  for (const auto& m : Recorder().Of(Msg::MouseWheel)) {
    got.push_back(m.window);
    EXPECT_EQ(m.wheelDelta, -240);
  }
  EXPECT_EQ(got, (std::vector<platform::WindowHandle>{child, parent}));
  vako_test::ResetRecorder();
  platform::driver::PressKey(child, platform::key::kApps);
  const auto menus = Recorder().Of(Msg::ContextMenu);
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_EQ(menus[1].window, parent);
  // After the message has moved up, window names the parent that now receives it, while control
  // still names the child where it began.
  EXPECT_EQ(menus[1].control, child);
  EXPECT_TRUE(menus[1].fromKeyboard);
}

TEST_F(WindowMessages, TimersTickWithTheirIdUntilStopped) {
  const auto w = Make(platform::kStyleOverlappedWindow, {0, 0, 100, 100});
  ASSERT_TRUE(platform::StartTimer(w, 5, 10));
  platform::DispatchPending(150);
  const auto ticks = Recorder().Of(Msg::Timer);
  // An interval of 10 leaves room for many ticks in a run of 150. Only two are demanded, so a slow
  // machine does not fail the test.
  ASSERT_GE(ticks.size(), 2u);
  for (const auto& t : ticks) EXPECT_EQ(t.timerId, 5);
  EXPECT_TRUE(platform::StopTimer(w, 5));
  // The second stop finds no timer with that id and says so.
  EXPECT_FALSE(platform::StopTimer(w, 5));
  vako_test::ResetRecorder();
  platform::DispatchPending(40);
  EXPECT_TRUE(Recorder().Of(Msg::Timer).empty());
}

}  // namespace

namespace {

TEST_F(WindowMessages, TitleBarAndKeyboardCloseFollowTheSystemMenu) {
  const auto w = Make(platform::kStyleOverlappedWindow | platform::kStyleVisible, {0, 0, 100, 100});
  ASSERT_EQ(platform::LoadResources(), "");
  const platform::MenuHandle system = platform::SystemMenu(w);
  ASSERT_NE(system, platform::kNoMenu);
  EXPECT_EQ(platform::MenuItemText(system, platform::MenuItemRef::Id(platform::kSysItemMinimise)), "Mi&nimizar");
  // The state of the menu item also governs the title bar: while close is greyed, the button there
  // produces no Close at all.
  platform::EnableMenuItem(system, platform::MenuItemRef::Id(platform::kSysItemClose), platform::ItemEnable::Grey);
  vako_test::ResetRecorder();
  platform::driver::CloseFromTitleBar(w);
  EXPECT_TRUE(Recorder().Of(Msg::Close).empty()) << "close is greyed";
  EXPECT_TRUE(platform::WindowExists(w));

  // Alt+Space opens the system menu; its choice comes back as a system command.
  platform::driver::ScriptPopupMenuChoices({platform::kSysItemMaximise});
  // The choice is scripted beforehand because the menu opens and is answered within this call.
  platform::driver::PressKey(w, platform::key::kSpace, platform::mod::kAlt);
  ASSERT_EQ(platform::driver::ShownPopupMenus().size(), 1u);
  EXPECT_EQ(platform::driver::ShownPopupMenus()[0].menu, system);
  const auto commands = Recorder().Of(Msg::SysCommand);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].sysCommand, platform::SysCommandCode::Maximise);
  EXPECT_TRUE(platform::IsMaximised(w));
  // The fixture does not empty this list, so it is done here to keep a later count from including
  // this menu.
  platform::driver::ClearShownPopupMenus();

  platform::EnableMenuItem(system, platform::MenuItemRef::Id(platform::kSysItemClose), platform::ItemEnable::Enabled);
  platform::driver::CloseFromTitleBar(w);
  EXPECT_FALSE(platform::WindowExists(w));

  const auto other = Make(platform::kStyleOverlappedWindow | platform::kStyleVisible, {0, 0, 100, 100});
  // Alt+F4 needs a fresh window, since the first one has just been closed.
  platform::driver::PressKey(other, platform::key::kF4, platform::mod::kAlt);
  EXPECT_FALSE(platform::WindowExists(other));
}

TEST_F(WindowMessages, AScrollBarArrowAsksTheProcedureWhichMovesTheBar) {
  const auto w = Make(platform::kStyleOverlappedWindow | platform::kStyleVisible | platform::kStyleVScroll, {0, 0, 200, 200});
  platform::SetScrollBar(w, platform::ScrollBarKind::Vertical, {0, 50, 10, 0, 0});
  platform::DispatchPending();
  vako_test::ResetRecorder();
  const platform::Rect client = platform::ClientRect(w);
  // The arrow at the bottom of the bar, just right of the client area.
  platform::driver::Click(w, {client.right + 4, client.bottom - 4});
  const auto scrolls = Recorder().Of(Msg::VScroll);
  ASSERT_FALSE(scrolls.empty());
  EXPECT_EQ(scrolls[0].scrollCode, platform::ScrollCode::LineDown);
  // LineDown is only a request. Neither the driver nor the default procedure changes the position,
  // so it keeps its starting 0 until a procedure calls SetScrollBar.
  EXPECT_EQ(platform::ScrollBarOf(w, platform::ScrollBarKind::Vertical).position, 0) << "the procedure did not move it";
}

}  // namespace

namespace {

TEST_F(WindowMessages, TheCursorIsAskedForBeforeEachMoveAndDefaultsToTheClassCursor) {
  platform::WindowClass cross;
  cross.name = "PruebaCruz";
  cross.cursor = platform::CursorShape::Cross;
  // This procedure records but never consults the recorder's answer, so an answer set by a test
  // would have no effect on windows of this class.
  cross.procedure = [](const platform::Message& m) -> std::intptr_t {
    Recorder().seen.push_back(m);
    return platform::DefaultProcedure(m);
  };
  platform::RegisterWindowClass(cross);
  EXPECT_FALSE(platform::RegisterWindowClass(cross)) << "a class name is registered once";
  platform::WindowSpec spec;
  // The class was registered as PruebaCruz; creating a window by the lower-case name shows that
  // class names are matched without regard to case.
  spec.className = "pruebacruz";
  spec.style = platform::kStyleOverlappedWindow | platform::kStyleVisible;
  spec.rect = {0, 0, 100, 100};
  const auto w = platform::CreateAppWindow(spec);
  windows.push_back(w);
  platform::DispatchPending();
  // Starting from the arrow makes sure that the cross seen later was set by the mouse move.
  platform::SetCursorShape(platform::CursorShape::Arrow);
  vako_test::ResetRecorder();
  platform::driver::MoveMouse(w, {10, 10});
  // Nobody answers SetCursor, so it reaches the default procedure, which applies the cursor of the
  // class before the move is delivered.
  EXPECT_EQ(Recorder().Ids(w), (std::vector<Msg>{Msg::SetCursor, Msg::MouseMove}));
  EXPECT_EQ(platform::CurrentCursorShape(), platform::CursorShape::Cross);

  // The wait cursor covers the whole program until another shape is set.
  platform::SetCursorShape(platform::CursorShape::Wait);
  EXPECT_EQ(platform::CurrentCursorShape(), platform::CursorShape::Wait);
  platform::SetCursorShape(platform::CursorShape::Arrow);
  EXPECT_EQ(platform::CurrentCursorShape(), platform::CursorShape::Arrow);
}

}  // namespace

namespace {

TEST_F(WindowMessages, TitleBarMinimiseIsOfferedToTheProcedureFirst) {
  const auto w = Make(platform::kStyleOverlappedWindow | platform::kStyleVisible, {0, 0, 100, 100});
  platform::DispatchPending();
  // A window that passes its minimise on elsewhere stays as it was.
  Recorder().answer = [](const platform::Message& m) -> std::optional<std::intptr_t> {
    if (m.id == Msg::SysCommand && m.sysCommand == platform::SysCommandCode::Minimise) return 0;
    return std::nullopt;
  };
  platform::driver::ChangeStateFromTitleBar(w, platform::ShowMode::Minimised);
  // The record has not been cleared since the window was made, so this also shows that creating
  // and showing it sends no SysCommand.
  ASSERT_EQ(Recorder().Of(Msg::SysCommand).size(), 1u);
  EXPECT_FALSE(platform::IsMinimised(w));

  // Only the answer is dropped and the record goes on growing, which is why the restore is looked
  // up below as the last system command.
  Recorder().answer = nullptr;
  platform::driver::ChangeStateFromTitleBar(w, platform::ShowMode::Minimised);
  EXPECT_TRUE(platform::IsMinimised(w));
  platform::driver::ChangeStateFromTitleBar(w, platform::ShowMode::Restore);
  EXPECT_EQ(Recorder().Of(Msg::SysCommand).back().sysCommand, platform::SysCommandCode::Restore);
  EXPECT_FALSE(platform::IsMinimised(w));
}

}  // namespace

namespace {

TEST_F(WindowMessages, KeysWithoutANamedWindowGoWhereTheFocusIs) {
  const auto top = Make(platform::kStyleOverlappedWindow | platform::kStyleVisible, {0, 0, 200, 200});
  const auto child = vako_test::MakeWindow(platform::kStyleChild | platform::kStyleVisible, {0, 0, 50, 50}, top, 1);
  platform::ActivateWindow(top);
  // The focus is given after the activation, so the child and not the active top window is the one
  // holding it when the key comes.
  platform::GiveFocus(child);
  platform::DispatchPending();
  vako_test::ResetRecorder();
  platform::driver::PressKey(platform::kNoWindow, platform::key::kF7);
  const auto downs = Recorder().Of(Msg::KeyDown);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].window, child);
  // Giving the focus to no window clears it.
  platform::GiveFocus(platform::kNoWindow);
  EXPECT_EQ(platform::FocusedWindow(), platform::kNoWindow);
}

}  // namespace
