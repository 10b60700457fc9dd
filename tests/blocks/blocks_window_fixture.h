#pragma once
// The blocks window over a small school of the fixture builder (three
// subjects, three groups, rooms and teachers after "none", four blocks),
// with a settings file of its own in a temporary folder; a plain main window
// owns it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/types.h"
#include "tests/fixtures/school_builder.h"

namespace blockstest {

// The elements of the school.
struct School {
  int mat, len, mus;      // subjects
  int g1a, g1b, g2a;      // groups
  int a1, a2;             // rooms (0: none)
  int ana, lui;           // teachers (0: none)
};

class BlocksWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The school with its four blocks:
  // 1: MAT ANA A1 1A 1B; 2: LEN LUI A2 2A, MUS ANA A1 1A (incompatible with 1);
  // 3: MUS LUI A1 1B; 4: MAT ANA A2 2A.
  void BuildSchool();
  void SetBlocks(const std::vector<fixtures::BlockSpec>& blocks);
  bool Open();
  void Close();
  // Sends a command as the menu or an accelerator would.
  void Command(int id);
  // The listed blocks in list order.
  std::vector<int> Listed() const;
  bool Greyed(int id) const;
  bool Checked(int id) const;
  std::string StatusText() const;
  std::vector<std::string> Texts() const;
  std::vector<std::uint8_t> SettingsBytes(std::int64_t offset, int length) const;
  void WriteSettingsBytes(std::int64_t offset, const std::vector<std::uint8_t>& bytes) const;

  School s_{};
  platform::WindowHandle main_ = platform::kNoWindow;
  std::filesystem::path folder_;
};

}  // namespace blockstest
