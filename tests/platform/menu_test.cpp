// Menus, accelerators, the main loop's choice of table and the key filter.
#include <gtest/gtest.h>

#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/resources.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/menus.h"
#include "platform/window.h"
#include "window_recorder.h"

namespace {

using platform::MenuItemRef;
using platform::Msg;
using vako_test::Recorder;

constexpr int kOpen = 1101;
constexpr int kSave = 1102;
// Base of the ids that carry a parameter: CommandWithParameter joins it with 0 to 3 for the four
// kinds, and CommandBase and CommandParameter take the two apart again.
constexpr int kKindBase = 1200;

// A window whose menu is three levels deep: bar holds file, and file holds kinds at position 3.
// The tests read the window's messages back through the shared Recorder.
class Menus : public ::testing::Test {
 protected:
  void SetUp() override {
    vako_test::ResetRecorder();
    platform::driver::ClearShownPopupMenus();
    window = vako_test::MakeWindow(platform::kStyleOverlappedWindow | platform::kStyleVisible, {0, 0, 300, 200});
    // Archivo: Abrir, Guardar, ---, Datos > (one item per element kind)
    bar = platform::CreateMenuBar();
    file = platform::CreatePopupMenu();
    kinds = platform::CreatePopupMenu();
    platform::AppendMenuItem(file, {"&Abrir...\tCtrl+A", kOpen});
    platform::AppendMenuItem(file, {"&Guardar", kSave});
    platform::AppendSeparator(file);
    for (int k = 0; k < 4; ++k) {
      platform::AppendMenuItem(kinds, {"Tipo " + std::to_string(k), platform::CommandWithParameter(kKindBase, k)});
    }
    // The id 0 is of no use here: an item with a popup opens it instead of sending a command.
    platform::MenuItemSpec datos{"&Datos", 0};
    datos.popup = kinds;
    platform::AppendMenuItem(file, datos);
    platform::MenuItemSpec archivo{"&Archivo", 0};
    archivo.popup = file;
    platform::AppendMenuItem(bar, archivo);
    // From here on the menus belong to the window. TearDown therefore destroys only the window and
    // checks that bar and the nested kinds went with it.
    ASSERT_TRUE(platform::SetWindowMenu(window, bar));
    platform::DispatchPending();
    // Drops the messages caused by creating the window and setting its menu, so that a test sees
    // only its own.
    vako_test::ResetRecorder();
  }
  void TearDown() override {
    platform::DestroyAppWindow(window);
    EXPECT_FALSE(platform::MenuExists(bar)) << "a window's menu goes with it";
    EXPECT_FALSE(platform::MenuExists(kinds));
    vako_test::ResetRecorder();  // its answers point into this fixture
  }
  // The ids of the Command messages recorded since the last reset, in order of arrival.
  std::vector<int> Commands() const {
    std::vector<int> ids;
    for (const auto& m : Recorder().Of(Msg::Command)) ids.push_back(m.commandId);
    return ids;
  }

  platform::WindowHandle window = platform::kNoWindow;
  platform::MenuHandle bar = platform::kNoMenu, file = platform::kNoMenu, kinds = platform::kNoMenu;
};

TEST_F(Menus, WalkingAndChangingItems) {
  EXPECT_EQ(platform::MenuItemCount(bar), 1);
  EXPECT_EQ(platform::SubMenu(bar, 0), file);
  EXPECT_EQ(platform::MenuItemCount(file), 4);
  EXPECT_EQ(platform::MenuItemIdAt(file, 1), kSave);
  EXPECT_EQ(platform::MenuItemIdAt(file, 2), 0) << "separator";
  EXPECT_EQ(platform::MenuItemIdAt(file, 3), -1) << "popup";
  // A position past the end also gives -1, so this value alone does not tell a popup from a
  // missing item.
  EXPECT_EQ(platform::MenuItemIdAt(file, 9), -1);
  EXPECT_EQ(platform::MenuItemText(bar, MenuItemRef::Id(kOpen)), "&Abrir...\tCtrl+A") << "found in a nested popup";

  // Changed by id from the bar and read back by position from file, which shows that the search
  // goes down into popups and finds the same item.
  EXPECT_TRUE(platform::SetMenuItemText(bar, MenuItemRef::Id(kSave), "Guardar &como..."));
  EXPECT_EQ(platform::MenuItemText(file, MenuItemRef::Position(1)), "Guardar &como...");
  // The return value is the state before the change: 0 because the item was enabled, then kGrey
  // when it is enabled again.
  EXPECT_EQ(platform::EnableMenuItem(bar, MenuItemRef::Id(kSave), platform::ItemEnable::Grey), 0u);
  EXPECT_EQ(platform::EnableMenuItem(bar, MenuItemRef::Id(kSave), platform::ItemEnable::Enabled),
            platform::menuflag::kGrey);
  EXPECT_EQ(platform::CheckMenuItem(bar, MenuItemRef::Id(kOpen), true), 0u);
  EXPECT_EQ(platform::MenuItemState(bar, MenuItemRef::Id(kOpen)) & platform::menuflag::kChecked,
            platform::menuflag::kChecked);
  // For an id found nowhere the answer is kClosed, the same flag that marks the closing of a menu
  // in MenuSelect.
  EXPECT_EQ(platform::MenuItemState(bar, MenuItemRef::Id(9999)), platform::menuflag::kClosed);

  EXPECT_TRUE(platform::InsertMenuItemAt(file, 0, {"&Nuevo", 1100}));
  EXPECT_EQ(platform::MenuItemIdAt(file, 0), 1100);
  // Removing by id from the bar also reaches into file, and the items after it move up again.
  EXPECT_TRUE(platform::RemoveMenuItem(bar, MenuItemRef::Id(1100)));
  EXPECT_EQ(platform::MenuItemIdAt(file, 0), kOpen);
  // The menus must stay a tree. As bar holds file and file holds kinds, putting file into itself
  // or into kinds would close a circle, so both are refused.
  EXPECT_FALSE(platform::InsertMenuItemAt(file, 0, platform::MenuItemSpec{"x", 0, 0, file}))
      << "a popup cannot hold itself";
  EXPECT_FALSE(platform::AppendMenuItem(kinds, platform::MenuItemSpec{"x", 0, 0, file})) << "nor its holder";
}

TEST_F(Menus, ChoosingAnItemInitialisesTheMenusAndPostsItsCommand) {
  // The item sits in the innermost popup, so both file and kinds have to be opened on the way to
  // it.
  const int kindThree = platform::CommandWithParameter(kKindBase, 3);
  EXPECT_TRUE(platform::driver::ChooseMenuItem(window, kindThree));
  const auto ids = Recorder().Ids(window);
  // Stops the test here if messages are missing, before the list is indexed.
  ASSERT_GE(ids.size(), 4u);
  EXPECT_EQ(ids[0], Msg::InitMenu);
  EXPECT_EQ(ids[1], Msg::InitMenuPopup);
  EXPECT_EQ(ids[2], Msg::InitMenuPopup);
  EXPECT_EQ(Recorder().Of(Msg::InitMenuPopup)[1].menu, kinds);
  // Datos, which opens kinds, stands at position 3 of file, after Abrir, Guardar and the
  // separator.
  EXPECT_EQ(Recorder().Of(Msg::InitMenuPopup)[1].itemPosition, 3);
  // The last selection message tells the window that the menu has closed.
  EXPECT_EQ(Recorder().Of(Msg::MenuSelect).back().menuFlags, platform::menuflag::kClosed);
  ASSERT_EQ(Commands(), (std::vector<int>{kindThree}));
  const auto command = Recorder().Of(Msg::Command)[0];
  EXPECT_EQ(command.commandSource, platform::CommandSource::Menu);
  EXPECT_EQ(platform::CommandBase(command.commandId), kKindBase);
  EXPECT_EQ(platform::CommandParameter(command.commandId), 3);

  // A procedure that greys the item on InitMenuPopup keeps it from running.
  vako_test::ResetRecorder();
  // Returning nullopt leaves the message to its usual handling. The greying happens while the
  // popup is being opened, so the choice must be judged after InitMenuPopup and not before.
  Recorder().answer = [this](const platform::Message& m) -> std::optional<std::intptr_t> {
    if (m.id == Msg::InitMenuPopup && m.menu == file) {
      platform::EnableMenuItem(m.menu, MenuItemRef::Id(kSave), platform::ItemEnable::Grey);
    }
    return std::nullopt;
  };
  EXPECT_FALSE(platform::driver::ChooseMenuItem(window, kSave));
  EXPECT_TRUE(Commands().empty());
  // An id that is in no menu of the window cannot be chosen either.
  EXPECT_FALSE(platform::driver::ChooseMenuItem(window, 4321));
}

TEST_F(Menus, ContextMenusReturnTheChoiceAndSendIt) {
  // One answer for each menu shown, used in order; 0 stands for closing the menu without a choice.
  platform::driver::ScriptPopupMenuChoices({kSave, kSave, 0});
  // With true as the last argument the choice only comes back as the result. The second call
  // leaves it out, and the window gets the command too.
  EXPECT_EQ(platform::ShowPopupMenu(file, window, {40, 50}, true), kSave);
  platform::DispatchPending();
  EXPECT_TRUE(Commands().empty()) << "return only";
  EXPECT_EQ(platform::ShowPopupMenu(file, window, {40, 50}), kSave);
  // The command is waiting in the queue, so it is recorded only once the messages are dispatched.
  platform::DispatchPending();
  EXPECT_EQ(Commands(), (std::vector<int>{kSave}));
  EXPECT_EQ(platform::ShowPopupMenu(file, window, {40, 50}), 0) << "dismissed";
  ASSERT_EQ(platform::driver::ShownPopupMenus().size(), 3u);
  EXPECT_EQ(platform::driver::ShownPopupMenus()[0].screen, (platform::Point{40, 50}));

  // A greyed choice is no choice.
  platform::EnableMenuItem(file, MenuItemRef::Id(kOpen), platform::ItemEnable::Grey);
  // The script picks the greyed item, yet the result is 0, as for a dismissed menu.
  platform::driver::ScriptPopupMenuChoices({kOpen});
  EXPECT_EQ(platform::ShowPopupMenu(file, window, {0, 0}), 0);
}

TEST_F(Menus, AcceleratorsBecomeCommandsUnlessTheirItemIsGreyed) {
  namespace key = platform::key;
  using platform::Accelerator;
  std::vector<Accelerator> entries;
  // The first field tells a key code from a typed character, and the third asks for Control, as
  // the entry for S shows.
  entries.push_back(Accelerator{true, key::kF5, false, false, false, kOpen});
  entries.push_back(Accelerator{true, 'S', true, false, false, kSave});
  entries.push_back(Accelerator{false, '+', false, false, false, 1300});
  // The keypad key types '+' as well, and the entry for that character stands earlier in the
  // table. It still gives 1301, so a match by key code wins over a match by character whatever
  // their order.
  entries.push_back(Accelerator{true, key::kAdd, false, false, false, 1301});
  const auto table = platform::CreateAcceleratorTable(entries);

  struct Case {
    int key;
    unsigned modifiers;
    int command;  // 0: none
  };
  // Modifiers have to match exactly: F5 with Shift finds nothing, and neither does S without
  // Control.
  const Case cases[] = {
      {key::kF5, 0, kOpen},
      {key::kF5, platform::mod::kShift, 0},
      {'S', platform::mod::kControl, kSave},
      {'S', 0, 0},
      {key::kOemPlus, 0, 1300},   // the typed character
      {key::kAdd, 0, 1301},       // the keypad key is found first by its code
  };
  for (const Case& c : cases) {
    vako_test::ResetRecorder();
    platform::driver::PressKey(window, c.key, c.modifiers);
    platform::Message down;
    down.id = Msg::KeyDown;
    down.key = c.key;
    down.modifiers = c.modifiers;
    // The message is built by hand, so it needs the character both plus keys type; the entry for
    // 1300 is matched by it alone.
    down.character = c.key == key::kOemPlus || c.key == key::kAdd ? '+' : 0;
    // Drops what PressKey made the window record, so that only the messages of ApplyAccelerator
    // are counted.
    vako_test::ResetRecorder();
    const bool used = platform::ApplyAccelerator(window, table, down);
    EXPECT_EQ(used, c.command != 0) << "key " << c.key;
    if (c.command != 0) {
      ASSERT_EQ(Commands(), (std::vector<int>{c.command})) << "key " << c.key;
      EXPECT_EQ(Recorder().Of(Msg::Command)[0].commandSource, platform::CommandSource::Accelerator);
    }
  }

  vako_test::ResetRecorder();
  platform::EnableMenuItem(bar, MenuItemRef::Id(kOpen), platform::ItemEnable::Grey);
  platform::Message f5;
  f5.id = Msg::KeyDown;
  f5.key = key::kF5;
  EXPECT_TRUE(platform::ApplyAccelerator(window, table, f5)) << "the key is used up";
  // The window hears InitMenu before the item's state is looked at, which gives it the chance to
  // enable or grey the item first.
  EXPECT_EQ(Recorder().Ids(window).front(), Msg::InitMenu);
  EXPECT_TRUE(Commands().empty());
  platform::DestroyAcceleratorTable(table);
  // A destroyed table matches no key, so the same F5 is now left unused.
  EXPECT_FALSE(platform::ApplyAccelerator(window, table, f5));
}

TEST_F(Menus, TheMainLoopGivesTheModelessDialogTheFirstLookThenTheChosenTable) {
  const auto dialog = platform::CreateModelessDialog("PruebaControles1", window,
                                                     [](const platform::Message&) -> std::intptr_t { return 0; });
  ASSERT_NE(dialog, platform::kNoWindow);
  const auto edit = platform::DialogItem(dialog, 101);
  const auto table = platform::CreateAcceleratorTable(
      {platform::Accelerator{true, platform::key::kF2, false, false, false, kOpen},
       platform::Accelerator{false, 'x', false, false, false, kSave}});
  std::vector<platform::WindowHandle> firstLooks;
  platform::MainLoopHooks hooks;
  // True keeps a message from the accelerator table but not from its window: the edit still
  // receives its letter.
  hooks.firstLook = [&](const platform::Message& m) {
    firstLooks.push_back(m.window);
    return platform::TopLevelOf(m.window) == dialog;  // the dialog handles its own keys
  };
  // Asked for the messages that firstLook lets pass; the table's commands go to the window named
  // here.
  hooks.chooseAccelerator = [&](const platform::Message&) { return platform::AcceleratorChoice{table, window}; };

  // Three keys are queued before the loop starts: F2 becomes kOpen, the x for the edit stays a
  // letter, and the same x for the main window becomes kSave.
  platform::driver::QueueKey(window, platform::key::kF2);
  platform::driver::QueueText(edit, "x");
  platform::driver::QueueText(window, "x");
  // Asked for before the loop runs, yet the keys queued earlier are still handled; 7 comes back as
  // the loop's result.
  platform::QuitMainLoop(7);
  EXPECT_EQ(platform::RunMainLoop(hooks), 7);

  EXPECT_EQ(firstLooks, (std::vector<platform::WindowHandle>{window, edit, window}));
  EXPECT_EQ(Commands(), (std::vector<int>{kOpen, kSave}));
  EXPECT_EQ(platform::ItemText(dialog, 101), "x") << "the dialog's edit got its key, untranslated";
  EXPECT_TRUE(Recorder().Of(Msg::KeyDown).empty()) << "translated keys are not dispatched";
  platform::DestroyAppWindow(dialog);
  platform::DestroyAcceleratorTable(table);
}

}  // namespace

namespace {

TEST(KeyFilter, SeesTheKeysOfDialogsAndMayKeepThemFromTheControl) {
  struct Seen {
    platform::KeyFilterContext context;
    int key;
    unsigned modifiers;
  };
  std::vector<Seen> seen;
  // The filter is shared by the whole program and refers to the local seen, so it has to be
  // removed before the test ends. Returning true keeps the key from the control.
  platform::SetKeyFilter([&](platform::KeyFilterContext context, const platform::Message& key) {
    seen.push_back({context, key.key, key.modifiers});
    return key.key == platform::key::kLeft;  // swallowed
  });
  const auto plain = vako_test::MakeWindow(platform::kStyleOverlappedWindow | platform::kStyleVisible, {0, 0, 50, 50});
  platform::driver::PressKey(plain, platform::key::kF5);
  EXPECT_TRUE(seen.empty()) << "not a dialog";

  std::string textAfter;
  platform::driver::OnDialog("PruebaControles1", [&](platform::driver::DialogDriver& d) {
    d.SetText(101, "ab");
    const auto edit = platform::DialogItem(d.Handle(), 101);
    platform::driver::PressKey(edit, platform::key::kF5, platform::mod::kControl | platform::mod::kShift);
    // Were this key to reach the edit, the caret would leave the end of "ab" and the c would not
    // follow it.
    platform::driver::PressKey(edit, platform::key::kLeft, platform::mod::kControl | platform::mod::kShift);
    platform::driver::TypeText(edit, "c");
    textAfter = d.Text(101);
    d.Click(1);
  });
  platform::RunModalDialog("PruebaControles1", plain, [](const platform::Message& m) -> std::intptr_t {
    if (m.id == Msg::Command && m.commandId == 1) platform::EndDialog(m.window, 1);
    return 0;
  });
  platform::SetKeyFilter(nullptr);
  platform::DestroyAppWindow(plain);

  // F5, Left and the key for the typed c; the first two are looked at one by one below.
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[0].context, platform::KeyFilterContext::Dialog);
  EXPECT_EQ(seen[0].key, platform::key::kF5);
  // Masks off further modifier bits, so that only Control and Shift are compared.
  EXPECT_EQ(seen[0].modifiers & 0x3u, platform::mod::kControl | platform::mod::kShift);
  EXPECT_EQ(seen[1].key, platform::key::kLeft);
  // The swallowed Left never moved the caret: the typed letter lands at the end.
  EXPECT_EQ(textAfter, "abc");
}

}  // namespace

namespace {

// A menu built from a resource, popups and all, answers with the help its
// MENUHELP gives an id; an id it gives none, or a menu built by code, has
// none.
TEST(MenuResources, AMenuResourceGivesTheHelpOfItsOwnItems) {
  ASSERT_EQ(platform::LoadResources(), "");
  const platform::MenuHandle bar = platform::LoadMenuResource("PRUEBAMENU");
  const platform::MenuHandle file = platform::SubMenu(bar, 0);
  EXPECT_EQ(platform::MenuHelpText(file, 100), "Abre un archivo de prueba");
  // The help is found from the bar as well as from the popup that holds the item.
  EXPECT_EQ(platform::MenuHelpText(bar, 100), "Abre un archivo de prueba");
  EXPECT_EQ(platform::MenuHelpText(file, 101), "");
  const platform::MenuHandle byCode = platform::CreatePopupMenu();
  // The id is the same 100 that has help in the resource: the help goes with the loaded menu, not
  // with the number.
  platform::AppendMenuItem(byCode, {"&Abrir...", 100});
  EXPECT_EQ(platform::MenuHelpText(byCode, 100), "");
  platform::DestroyMenu(byCode);
  // These menus were never given to a window, so the test has to destroy them itself; file goes
  // with bar.
  platform::DestroyMenu(bar);
}

TEST(MenuResources, MenusAndAcceleratorTablesAreLoadedByNameInAnyCase) {
  ASSERT_EQ(platform::LoadResources(), "");
  const platform::MenuHandle bar = platform::LoadMenuResource("pruebamenu");
  ASSERT_NE(bar, platform::kNoMenu);
  EXPECT_EQ(platform::LoadMenuResource("NoExiste"), platform::kNoMenu);
  ASSERT_EQ(platform::MenuItemCount(bar), 2);
  const platform::MenuHandle file = platform::SubMenu(bar, 0);
  EXPECT_EQ(platform::MenuItemText(bar, MenuItemRef::Position(0)), "&Archivo");
  EXPECT_EQ(platform::MenuItemIdAt(file, 0), 100);
  EXPECT_EQ(platform::MenuItemState(file, MenuItemRef::Position(1)) & platform::menuflag::kSeparator,
            platform::menuflag::kSeparator);
  // The grey and checked states come from the resource itself, as no code here has set them.
  EXPECT_EQ(platform::MenuItemState(bar, MenuItemRef::Id(101)) & platform::menuflag::kGrey, platform::menuflag::kGrey);
  EXPECT_EQ(platform::MenuItemState(bar, MenuItemRef::Id(102)) & platform::menuflag::kChecked,
            platform::menuflag::kChecked);
  platform::DestroyMenu(bar);
  EXPECT_FALSE(platform::MenuExists(file)) << "popups go with their menu";

  const auto table = platform::LoadAcceleratorResource("PRUEBATECLAS");
  ASSERT_NE(table, platform::kNoAccelerators);
  vako_test::ResetRecorder();
  // This window has no menu, so no item can be greyed and a matching key always gives its command.
  const auto w = vako_test::MakeWindow(platform::kStyleOverlappedWindow, {0, 0, 50, 50});
  namespace key = platform::key;
  using platform::mod::kAlt;
  using platform::mod::kControl;
  using platform::mod::kShift;
  struct Case {
    Msg id;
    int key;
    int character;
    unsigned modifiers;
    int command;
  };
  // Control turns a letter into a control character, so Ctrl+C carries 3 and Ctrl+A carries 1;
  // both entries are still found. Plain C, and A without Shift, match nothing because the
  // modifiers differ. A key pressed with Alt arrives as SysKeyDown, and the table has to serve
  // that message too.
  const Case cases[] = {
      {Msg::KeyDown, key::kF1, 0, 0, 1161},
      {Msg::KeyDown, 'C', 3, kControl, 300},
      {Msg::KeyDown, 'C', 'c', 0, 0},
      {Msg::KeyDown, 'A', 1, kControl | kShift, 301},
      {Msg::KeyDown, 'A', 1, kControl, 0},
      {Msg::SysKeyDown, key::kNumpad0 + 5, 0, kAlt, 302},
      {Msg::KeyDown, key::kEnter, '\r', 0, 303},
      {Msg::KeyDown, key::kAdd, '+', 0, 304},
  };
  for (const Case& c : cases) {
    vako_test::ResetRecorder();
    platform::Message m;
    m.id = c.id;
    m.key = c.key;
    m.character = c.character;
    m.modifiers = c.modifiers;
    EXPECT_EQ(platform::ApplyAccelerator(w, table, m), c.command != 0) << "key " << c.key;
    const auto commands = Recorder().Of(Msg::Command);
    // No recorded command counts as 0, which is how the cases mark a key that must do nothing.
    EXPECT_EQ(commands.empty() ? 0 : commands[0].commandId, c.command) << "key " << c.key;
  }
  platform::DestroyAcceleratorTable(table);
  platform::DestroyAppWindow(w);
}

}  // namespace
