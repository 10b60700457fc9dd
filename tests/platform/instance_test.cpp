/*
 * Checks that a program folder, however its path is written, gives one instance name, and that a
 * later start reaches a running program only under that name. The fixture makes two folders,
 * InstanceName names them, and asks sent to a listening name are counted until taken. Listening is
 * state of the whole process, so TearDown stops it between tests.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/os.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Two program folders of this test run.
class InstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs going on at the same time out of each other's folders.
    base_ = fs::temp_directory_path() / ("vako_instance_test_" + std::to_string(::getpid()));
    fs::create_directories(base_ / "one" / "sub");
    fs::create_directories(base_ / "two");
  }
  void TearDown() override {
    StopListeningAsInstance();
    fs::remove_all(base_);
  }
  fs::path base_;
};

TEST_F(InstanceTest, TheNameFollowsTheCanonicalProgramFolder) {
  const std::string one = InstanceName(base_ / "one");
  EXPECT_EQ(one.rfind("vako-" + std::to_string(::getuid()) + "-", 0), 0u) << one;
  EXPECT_EQ(InstanceName(base_ / "one" / "sub" / ".."), one);
  EXPECT_EQ(InstanceName(base_ / "one" / ""), one);
  fs::create_directory_symlink(base_ / "one", base_ / "link");
  EXPECT_EQ(InstanceName(base_ / "link"), one);
  EXPECT_NE(InstanceName(base_ / "two"), one);
  EXPECT_NE(InstanceName(base_ / "one" / "sub"), one);
}

TEST_F(InstanceTest, OnlyAStartFromTheSameFolderReachesTheRunningProgram) {
  const std::string one = InstanceName(base_ / "one");
  const std::string two = InstanceName(base_ / "two");
  EXPECT_FALSE(AskInstanceToShow(one));
  EXPECT_EQ(TakeInstanceAsks(), 0);

  ASSERT_TRUE(ListenAsInstance(one));
  EXPECT_EQ(TakeInstanceAsks(), 0);
  EXPECT_TRUE(AskInstanceToShow(one));
  EXPECT_TRUE(AskInstanceToShow(one));
  EXPECT_FALSE(AskInstanceToShow(two));
  // Both asks are counted, and taking them sets the count back to zero.
  EXPECT_EQ(TakeInstanceAsks(), 2);
  EXPECT_EQ(TakeInstanceAsks(), 0);
  EXPECT_FALSE(ListenAsInstance(two));  // one name at a time

  StopListeningAsInstance();
  EXPECT_FALSE(AskInstanceToShow(one));
  ASSERT_TRUE(ListenAsInstance(two));
  EXPECT_TRUE(AskInstanceToShow(two));
  EXPECT_EQ(TakeInstanceAsks(), 1);
}

TEST_F(InstanceTest, ANameTooLongForASocketIsRefused) {
  // A Unix socket path on Linux has room for 108 bytes, fewer than these 200 characters.
  const std::string longName(200, 'x');
  EXPECT_FALSE(ListenAsInstance(longName));
  EXPECT_FALSE(AskInstanceToShow(longName));
}

}  // namespace
}  // namespace platform
