#include "shell_fixture.h"

#include <fstream>

#include "app/app_state.h"
#include "app/shutdown.h"
#include "app/single_instance.h"
#include "app/startup.h"
#include "app/main_window.h"
#include "app/notifications_registration.h"
#include "data/data.h"
#include "model/model.h"
#include "model/records/list_cursors.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "services/work_window.h"
#include "files/settings_file.h"
#include "model/records/model_state.h"
#include "platform/menu.h"
#include "platform/os.h"
#include "platform/resources.h"
#include "platform/testing/browser_requests.h"
#include "platform/testing/main_loop.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "tests/fixtures/test_paths.h"

namespace apptest {

namespace fs = std::filesystem;

void ShellTest::SetUp() {
  ASSERT_EQ(platform::LoadResources(), "");
  // Tests outside this fixture may leave a work window's record (and its
  // kind, which names the window of each undo action) behind.
  services::ShellState() = services::ShellStateData();
  services::ForgetWorkWindow();
  fs::copy_file(test_paths::DefaultSettings(), SettingsPath(), fs::copy_options::overwrite_existing);
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptMessageBoxAnswers({});
  platform::driver::ClearBrowserRequests();
  app::RegisterNotifications();
  app::RegisterShellCommands();
  // Each test starts with unchanged data, whatever an earlier one edited.
  model::Model().modifiedFlags = 0;
  // The title dialog's choices last the session (a PDF file, a preview,
  // "Impr. defecto"): each test prints as after a fresh start-up.
  services::PrintEngine() = services::PrintJob();
  kept_.emplace();
}

void ShellTest::TearDown() {
  app::StopListening();
  app::ShutDown(app::ShutDownFrom::CloseOnly);
  platform::driver::ForgetLeftOverQuit();  // the destroyed main window's quit
  services::ShellState() = services::ShellStateData();
  app::AppState() = app::AppStateData();
  if (kept_) kept_->PutBack();
  std::error_code error;
  fs::remove(SettingsPath(), error);
}

void StartedShellTest::SetUp() {
  ShellTest::SetUp();
  ASSERT_TRUE(app::StartUp(""));
  // As a user finds it: the main window maximised and the work placements
  // laid out for its size before the first key.
  platform::DispatchPending();
  main_ = services::ShellState().mainWindow;
}

void PressWorkWindowKey(int key, unsigned modifiers) {
  const platform::WindowHandle work = services::ShellState().workWindow;
  platform::Message down;
  down.id = platform::Msg::KeyDown;
  down.key = key;
  down.modifiers = modifiers;
  down.window = work;
  if (!platform::ApplyAccelerator(work, services::ShellState().workAccelerators, down)) platform::SendMsg(work, down);
  platform::DispatchPending();
}

int OpenDataWindowOn(int kind, const std::string& abbreviation) {
  std::string padded = abbreviation;
  padded.resize(model::kAbbreviationLength, ' ');
  for (int e = 0; e < model::ElementCountOfKind(kind); ++e) {
    const std::uint8_t* text = model::Abbreviation(model::ElementRecordAt(kind, e));
    if (std::string(reinterpret_cast<const char*>(text), model::kAbbreviationLength) != padded) continue;
    model::SetListCursorOf(kind, model::OrderPositionOf(kind, e));
    platform::PostMsg(services::ShellState().mainWindow, platform::CommandMessage(data::kFirstDataCommand + kind));
    platform::DispatchPending();
    return e;
  }
  return -1;
}

fs::path ShellTest::SettingsPath() const { return platform::ProgramFolder() / files::kSettingsFileName; }

std::vector<std::uint8_t> ShellTest::SettingsBytes() const {
  std::ifstream in(SettingsPath(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace apptest
