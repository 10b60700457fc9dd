/*
 * Exercises modal levels, message boxes, the key filter, dialog centring and the help pages with
 * windows created through the platform layer. Much of it passes through services::ShellState(),
 * which the tests fill before a call and read afterwards; the fixture resets it before and after
 * each test so that no handle or depth leaks into the next. Keys and commands may wait in a queue,
 * so pending messages are dispatched before the received ones are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "platform/dialog.h"
#include "platform/resources.h"
#include "platform/testing/browser_requests.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"

namespace {

namespace fs = std::filesystem;
using platform::WindowHandle;

// Commands the test main window received (its class outlives each test).
std::vector<int>& MainCommands() {
  // The window procedure captures nothing and reaches the list through this function, so it stays
  // valid for windows of later tests; SetUp empties it.
  static std::vector<int> commands;
  return commands;
}

// A main window that records the commands it receives.
class ShellWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::LoadResources(), "");
    platform::WindowClass main;
    main.name = "PruebaPrincipal";
    main.procedure = [](const platform::Message& m) -> std::intptr_t {
      if (m.id == platform::Msg::Command) MainCommands().push_back(m.commandId);
      return platform::DefaultProcedure(m);
    };
    // The class stays registered after the first test, so later ones must not register it again.
    if (!platform::WindowClassRegistered(main.name)) platform::RegisterWindowClass(main);
    // The reset comes before the main window is made; the other way round it would wipe out the
    // new handle.
    services::ShellState() = services::ShellStateData();
    services::ShellState().mainWindow = Make("PruebaPrincipal", {0, 0, 640, 480});
    platform::ShowWindowAs(services::ShellState().mainWindow, platform::ShowMode::Normal);
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearBrowserRequests();
    MainCommands().clear();
  }
  void TearDown() override {
    // One test leaves the hook installed. Installing and then removing it ends a test without the
    // hook, whether or not it was there before.
    services::InstallMessageFilterHook();
    services::RemoveMessageFilterHook();
    // The windows go before the state that refers to them is reset. Only those created through
    // Make are in this list.
    for (WindowHandle w : made_) platform::DestroyAppWindow(w);
    services::ShellState() = services::ShellStateData();
  }

  WindowHandle Make(const char* className, platform::Rect rect) {
    platform::WindowSpec spec;
    spec.className = className;
    spec.rect = rect;
    spec.style = platform::kStyleOverlappedWindow;
    // Recording the handle hands the window to TearDown, so a test need not destroy it itself.
    made_.push_back(platform::CreateAppWindow(spec));
    return made_.back();
  }

  std::vector<WindowHandle> made_;
};

TEST_F(ShellWindowsTest, NestedModalLevelsKeepTheWindowsDisabledUntilTheLast) {
  auto& state = services::ShellState();
  state.workWindow = Make("PruebaPrincipal", {0, 0, 200, 100});
  // Two levels entered and one left give depth 1, so both windows must still be disabled; only the
  // second leave enables them.
  services::EnterModalState();
  services::EnterModalState();
  EXPECT_EQ(services::ModalDepth(), 2);
  services::LeaveModalState();
  EXPECT_FALSE(platform::WindowEnabled(state.mainWindow));
  EXPECT_FALSE(platform::WindowEnabled(state.workWindow));
  services::LeaveModalState();
  EXPECT_TRUE(platform::WindowEnabled(state.mainWindow));
  EXPECT_TRUE(platform::WindowEnabled(state.workWindow));

  // With the single-element data window open, only that window comes back.
  state.singleElementDataWindow = Make("PruebaPrincipal", {0, 0, 200, 100});
  // Main and work windows stay disabled after this pair. The nine levels below start from that
  // state and end with the main window enabled.
  services::EnterModalState();
  services::LeaveModalState();
  EXPECT_TRUE(platform::WindowEnabled(state.singleElementDataWindow));
  EXPECT_FALSE(platform::WindowEnabled(state.mainWindow));
  EXPECT_FALSE(platform::WindowEnabled(state.workWindow));

  // A ninth level is counted: the windows come back only when it closes too.
  state.singleElementDataWindow = platform::kNoWindow;
  // Nine entered and eight left is depth 1. After the last leave modalWord must be 0, with no
  // count or flag left over.
  for (int i = 0; i < 9; ++i) services::EnterModalState();
  EXPECT_EQ(services::ModalDepth(), 9);
  for (int i = 0; i < 8; ++i) services::LeaveModalState();
  EXPECT_FALSE(platform::WindowEnabled(state.mainWindow));
  services::LeaveModalState();
  EXPECT_TRUE(platform::WindowEnabled(state.mainWindow));
  EXPECT_EQ(state.modalWord, 0u);
}

TEST_F(ShellWindowsTest, MessageBoxFromADialogKeepsItTheActiveDialog) {
  const WindowHandle dialog = Make("PruebaPrincipal", {0, 0, 100, 100});
  services::ShellState().activeDialog = dialog;
  // The command id set here is what the box turns into the help topic, as helpContextId shows
  // below.
  services::ShellState().currentCommandId = 1012;
  services::ShowNoticeById(118);
  EXPECT_EQ(services::ShellState().activeDialog, dialog);
  EXPECT_EQ(services::ShellState().helpContextId, 1012);
  EXPECT_TRUE(platform::WindowEnabled(services::ShellState().mainWindow));
  // Leaving a level is what clears the active dialog, which the box had left in place.
  services::LeaveModalState();
  EXPECT_EQ(services::ShellState().activeDialog, platform::kNoWindow);
}

TEST_F(ShellWindowsTest, FocusComesBackAfterABoxWithAButtonUp) {
  // Being static, the list can be used by the procedure without a capture and lives as long as the
  // registered class.
  static std::vector<platform::Msg> fieldMessages;
  fieldMessages.clear();
  platform::WindowClass field;
  field.name = "PruebaCampo";
  field.procedure = [](const platform::Message& m) -> std::intptr_t {
    fieldMessages.push_back(m.id);
    return platform::DefaultProcedure(m);
  };
  if (!platform::WindowClassRegistered(field.name)) platform::RegisterWindowClass(field);
  const WindowHandle dialog = Make("PruebaPrincipal", {100, 100, 400, 300});
  platform::ShowWindowAs(dialog, platform::ShowMode::Normal);
  platform::WindowSpec spec;
  spec.className = "PruebaCampo";
  spec.style = platform::kStyleChild | platform::kStyleVisible;
  spec.rect = {10, 10, 110, 40};
  spec.parent = dialog;
  const WindowHandle control = platform::CreateAppWindow(spec);
  // The dialog is activated before its control gets the focus, and the check below confirms that
  // the focus really arrived.
  platform::ActivateWindow(dialog);
  platform::GiveFocus(control);
  if (platform::FocusedWindow() != control) GTEST_SKIP() << "no keyboard focus on this platform";

  // Messages from creating and focusing the field are dropped, so a button-up found later was
  // caused by the box.
  fieldMessages.clear();
  EXPECT_EQ(services::AskYesNoById(118, services::kStyleQuestion), platform::kAnswerYes);
  EXPECT_EQ(platform::FocusedWindow(), control);
  // The button-up may still be queued when the box returns, so it is dispatched before the list is
  // searched.
  platform::DispatchPending();
  EXPECT_NE(std::find(fieldMessages.begin(), fieldMessages.end(), platform::Msg::LeftButtonUp),
            fieldMessages.end());
  platform::DestroyAppWindow(control);
}

TEST_F(ShellWindowsTest, DialogKeysBecomeCommands) {
  services::InstallMessageFilterHook();
  std::vector<int> dialogCommands;
  platform::driver::OnDialog("PruebaControles", [](platform::driver::DialogDriver& d) {
    d.Focus(105);
    d.PressKey(platform::key::kLeft, true, true);
    d.PressKey(platform::key::kF5);
    d.PressKey(platform::key::kF1);
    // This must come before button 1, which ends the dialog, or the commands might not reach its
    // procedure.
    platform::DispatchPending();  // the posted commands arrive
    d.Click(1);
  });
  const int result = platform::RunModalDialog(
      "PruebaControles", services::ShellState().mainWindow, [&](const platform::Message& m) -> std::intptr_t {
        // The active dialog is set at creation, before the script presses a key, because the
        // filter works with the dialog named in the shell state.
        if (m.id == platform::Msg::Create) services::ShellState().activeDialog = m.window;
        if (m.id == platform::Msg::Command && m.commandId >= services::kKeyCommandBase) {
          dialogCommands.push_back(m.commandId);
        }
        if (m.id == platform::Msg::Command && m.commandId == 1) platform::EndDialog(m.window, 7);
        return m.id == platform::Msg::Command ? 1 : 0;
      });
  EXPECT_EQ(result, 7);
  // The command is 31000 plus the key code: 37 for Left gives 31037 and 116 for F5 gives 31116. F1
  // is not among them, since it goes to the main window as the help command.
  EXPECT_EQ(dialogCommands, (std::vector<int>{31037, 31116}));
  platform::DispatchPending();
  EXPECT_EQ(MainCommands(), std::vector<int>{services::kHelpCommand});

  // Which keys go on to the dialog.
  platform::Message key;
  key.id = platform::Msg::KeyDown;
  key.key = platform::key::kLeft;
  key.modifiers = platform::mod::kControl | platform::mod::kShift;
  const WindowHandle dialog = Make("PruebaPrincipal", {0, 0, 100, 100});
  services::ShellState().activeDialog = dialog;
  EXPECT_TRUE(services::MessageFilterHook(platform::KeyFilterContext::Dialog, key));
  // The same message is reused, so Control and Shift are still set here; only the key differs from
  // the call before.
  key.key = platform::key::kF5;
  EXPECT_FALSE(services::MessageFilterHook(platform::KeyFilterContext::Dialog, key));
  key.key = platform::key::kLeft;
  // Left needs both modifiers: Control without Shift gives false.
  key.modifiers = platform::mod::kControl;
  EXPECT_FALSE(services::MessageFilterHook(platform::KeyFilterContext::Dialog, key));
  key.key = platform::key::kEnd;
  key.modifiers = platform::mod::kControl | platform::mod::kShift;
  // With both modifiers set the result is still false, because the key comes from a menu and not
  // from a dialog.
  EXPECT_FALSE(services::MessageFilterHook(platform::KeyFilterContext::Menu, key));
  // The context is a dialog again, but a disabled active dialog gives false too.
  platform::SetWindowEnabled(dialog, false);
  EXPECT_FALSE(services::MessageFilterHook(platform::KeyFilterContext::Dialog, key));
}

TEST_F(ShellWindowsTest, CentredPositionStaysOnTheScreenVertically) {
  // Vertically the result is kept on the screen: a height of 700 against 600 gives y = -100.
  // Horizontally it is not: in the last case the right edge lies at 700 + 200 = 900, past the
  // screen's 800.
  const platform::Rect screen{0, 0, 800, 600};
  // The owner is 400 by 301. The spare width (400 - 200) / 2 = 100 gives x = 200; the spare height
  // (301 - 100) / 2 drops its half to 100 and gives y = 200.
  EXPECT_EQ(services::CentredPosition({0, 0, 200, 100}, {100, 100, 500, 401}, screen), (platform::Point{200, 200}));
  // Taller than the screen: its bottom on the screen's bottom.
  EXPECT_EQ(services::CentredPosition({0, 0, 200, 700}, screen, screen).y, -100);
  // Near the right edge it is not moved back.
  EXPECT_EQ(services::CentredPosition({0, 0, 200, 100}, {700, 0, 900, 100}, screen).x, 700);
}

TEST_F(ShellWindowsTest, HelpOpensTheTopicPageOrSaysWhatIsMissing) {
  // The process number in the name keeps test runs at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("vako_help_" + std::to_string(::getpid()));
  fs::create_directories(folder / "ayuda");
  services::ShellState().helpFilePath = services::HelpStartPagePath(folder.string() + "/");

  // The folder exists but holds no page yet, so even the start page, topic 0, cannot be opened.
  EXPECT_FALSE(services::OpenHelpTopic(0));
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text,
            "No se encuentra el archivo\n" + services::ShellState().helpFilePath);

  // The temporary stream closes at the end of the statement, so the page is complete before help
  // looks for it. Now only the page of topic 1012 is missing, which gives a different message.
  std::ofstream(services::ShellState().helpFilePath) << "<html></html>";
  platform::driver::ClearShownMessageBoxes();
  services::ShellState().helpContextId = 1012;
  services::ShowContextHelp(platform::kNoWindow);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text,
            "Error en el archivo de ayuda.\nEl tema no debe existir.");

  std::ofstream(folder / "ayuda" / "1012.html") << "<html></html>";
  services::ShowContextHelp(platform::kNoWindow);
  // Topic 0 stands for the start page itself.
  services::ShellState().helpContextId = 0;
  services::ShowContextHelp(platform::kNoWindow);
  // Exactly two requests, in order: the two failed attempts above did not reach the browser.
  EXPECT_EQ(platform::driver::BrowserRequests(),
            (std::vector<std::string>{(folder / "ayuda" / "1012.html").string(),
                                      services::ShellState().helpFilePath}));
  fs::remove_all(folder);
}

}  // namespace
