// main() of every test program: start the window layer headless, then run the
// tests, putting back after each one the state it may have changed.
#include <gtest/gtest.h>

#include <optional>

#include "platform/application.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/driver.h"
#include "platform/testing/kept_state.h"
#include "platform/testing/own_folders.h"

namespace {

class KeptStateListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { kept_.emplace(); }
  void OnTestEnd(const ::testing::TestInfo&) override {
    kept_->PutBack();
    kept_.reset();
  }

  std::optional<platform::driver::KeptState> kept_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // First, so that the window layer too takes its temporary folder there.
  const platform::driver::OwnFolders ownFolders;
  platform::InitApplication(argc, argv);
  platform::driver::InstallTestDriver();
  // A script that clicks what the user could not click tests nothing the user does.
  platform::driver::OnRefusedClick([](const std::string& what) { ADD_FAILURE() << what; });
  ::testing::UnitTest::GetInstance()->listeners().Append(new KeptStateListener);
  const int result = RUN_ALL_TESTS();
  platform::ShutdownApplication();
  return result;
}
