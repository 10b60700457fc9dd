// main() of every test program: start the window layer headless, then run the tests.
#include <gtest/gtest.h>

#include "platform/application.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  platform::InitApplication(argc, argv);
  return RUN_ALL_TESTS();
}
