// main() of every test program: start the window layer headless, then run the tests.
#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/driver.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  platform::InitApplication(argc, argv);
  platform::driver::InstallTestDriver();
  // A script that clicks what the user could not click tests nothing the user does.
  platform::driver::OnRefusedClick([](const std::string& what) { ADD_FAILURE() << what; });
  const int result = RUN_ALL_TESTS();
  platform::ShutdownApplication();
  return result;
}
