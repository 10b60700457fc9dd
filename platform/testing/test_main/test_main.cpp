// main() of every test program: start the window layer headless, then run the tests.
#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/testing/driver.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  platform::InitApplication(argc, argv);
  platform::driver::InstallTestDriver();
  const int result = RUN_ALL_TESTS();
  platform::ShutdownApplication();
  return result;
}
