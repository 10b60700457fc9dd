/*
 * Checks that the settings file is opened, locked, read and written back as expected, and that it
 * supplies the bounds a timetable's parameter block is checked against. The open file is state
 * kept outside the fixture: reading, bounds checks and write-back work on the file
 * OpenSettingsFile opened, so the order is open, read, change, write back, close. Tests run on a
 * copy of the default file and compare the shown message boxes or the raw bytes left on disk.
 */
#include "files/settings_file.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "model/records/condition_words.h"
#include "model/records/parameter_block.h"
#include "platform/resources.h"
#include "platform/testing/file_faults.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/test_paths.h"

namespace {

namespace fs = std::filesystem;
using platform::driver::ClearShownMessageBoxes;
using platform::driver::ShownMessageBoxes;

std::vector<std::uint8_t> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::LoadResources(), "");
    ClearShownMessageBoxes();
    path_ = (folder_ / files::kSettingsFileName).string();
    fs::copy_file(test_paths::DefaultSettings(), path_, fs::copy_options::overwrite_existing);
  }
  void TearDown() override {
    // Runs also after a failed assertion, and before scratch_ is destroyed, so no open file is
    // carried into the next test.
    files::CloseSettingsFile();
  }

  fixtures::ScratchFolder scratch_{"settings"};
  // Refers into scratch_, which must therefore stay declared first, since members are initialised
  // in declaration order.
  const fs::path& folder_ = scratch_.path();
  std::string path_;
};

TEST_F(SettingsFileTest, DefaultFileIsReadWithoutAMessage) {
  ASSERT_EQ(fs::file_size(test_paths::DefaultSettings()), 23579u);
  ASSERT_EQ(files::OpenSettingsFile(path_), files::SettingsOpen::Opened);
  ASSERT_TRUE(files::ReadStartupSettings());
  EXPECT_TRUE(ShownMessageBoxes().empty());

  const services::WindowPlacement main = services::ReadWindowPlacement(services::kMainWindowRecord);
  EXPECT_GE(main.width, 800);
  EXPECT_GE(main.height, 576);
  EXPECT_EQ(services::pref::Byte(services::pref::kToolBarShown), 1);

  struct Expected {
    int word, kind, minimum, maximum, defaultValue;
  };
  for (const Expected& e : {Expected{0, 255, 1, 7, 5}, Expected{1, 255, 1, 48, 6},
                            Expected{2, 255, 2, 49, 7}, Expected{13, 2, 0, 3, 0},
                            Expected{64, 1, 0, 2, 1}, Expected{85, 255, 0, 9999, 252}}) {
    files::ParameterBounds bounds;
    ASSERT_TRUE(files::ReadParameterBounds(e.word, bounds));
    EXPECT_EQ(bounds.kind, e.kind) << e.word;
    EXPECT_EQ(bounds.minimum, e.minimum) << e.word;
    EXPECT_EQ(bounds.maximum, e.maximum) << e.word;
    EXPECT_EQ(bounds.defaultValue, e.defaultValue) << e.word;
  }
}

// Every default that a condition word's help line states is the default the
// settings file gives the word.
TEST_F(SettingsFileTest, BoundsDefaultsAreTheStatedDefaults) {
  ASSERT_EQ(files::OpenSettingsFile(path_), files::SettingsOpen::Opened);
  ASSERT_TRUE(files::ReadStartupSettings());
  for (int word = 0; word < model::kConditionWordCount; ++word) {
    const int stated = model::kConditionWords[word].statedDefault;
    if (stated == model::kNoStatedDefault) continue;
    files::ParameterBounds bounds;
    ASSERT_TRUE(files::ReadParameterBounds(word, bounds));
    EXPECT_EQ(bounds.defaultValue, stated) << "word " << word << ": " << model::kConditionWords[word].meaning;
  }
}

TEST_F(SettingsFileTest, OneRunHoldsTheFile) {
  ASSERT_EQ(files::OpenSettingsFile(path_), files::SettingsOpen::Opened);
  // A second handle can be opened, but the lock taken by the first open keeps it from being
  // locked, which is what a second run would meet.
  platform::FileHandle other = platform::OpenFile(path_, platform::OpenMode::OpenExisting);
  ASSERT_NE(other, platform::kNoFile);
  EXPECT_FALSE(platform::LockFileExclusive(other));
  platform::CloseFile(other);
  EXPECT_EQ(files::OpenSettingsFile((folder_ / "missing.inw").string()), files::SettingsOpen::Missing);
}

// A file that is there but cannot be opened for writing is not reported missing.
TEST_F(SettingsFileTest, AFileThatCannotBeOpenedIsNotMissing) {
  platform::driver::InjectFileFault(platform::driver::FileFault::Fail, 1);
  EXPECT_EQ(files::OpenSettingsFile(path_), files::SettingsOpen::CannotOpen);
  platform::driver::ClearFileFault();
  // A folder of that name exists but cannot be opened as a file, so it gives CannotOpen without an
  // injected fault.
  fs::create_directory(folder_ / "carpeta.inw");
  EXPECT_EQ(files::OpenSettingsFile((folder_ / "carpeta.inw").string()), files::SettingsOpen::CannotOpen);
  EXPECT_FALSE(files::SettingsFileOpen());
}

TEST_F(SettingsFileTest, WrongSizeIsRefusedAndLeftUntouched) {
  // One byte short and one byte long of 23579. The second round grows the file left by the first,
  // and resize_file pads it with zero bytes.
  for (const std::uintmax_t size : {23578u, 23580u}) {
    ClearShownMessageBoxes();
    fs::resize_file(path_, size);
    const auto before = FileBytes(path_);
    // The open itself does not refuse a wrong size; ReadStartupSettings does, and it closes the
    // file on refusal, so the next round can open it again.
    ASSERT_EQ(files::OpenSettingsFile(path_), files::SettingsOpen::Opened);
    EXPECT_FALSE(files::ReadStartupSettings());
    EXPECT_FALSE(files::SettingsFileOpen());
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(ShownMessageBoxes()[0].text, "Error en el archivo\n" + path_);
    EXPECT_EQ(FileBytes(path_), before);
  }
}

TEST_F(SettingsFileTest, WriteBackStoresPositionsPreferencesAndColours) {
  ASSERT_EQ(files::OpenSettingsFile(path_), files::SettingsOpen::Opened);
  ASSERT_TRUE(files::ReadStartupSettings());
  services::WriteWindowPlacement(services::kMainWindowRecord, {12, 34, 900, 650, 0});
  services::pref::SetByte(services::pref::kStartOptions, services::pref::kRecoverLastBit);
  services::ShellState().cursorTextColours[2] = 0x00123456;
  services::ShellState().colourTables[1023] = 0x77;
  ASSERT_TRUE(files::WriteBackSettings());
  files::CloseSettingsFile();

  const auto bytes = FileBytes(path_);
  ASSERT_EQ(bytes.size(), 23579u);
  // A placement takes 10 bytes, with the width 4 bytes in and its low byte first: 900 is 0x0384,
  // stored as 0x84, 0x03.
  const std::size_t main = files::kWindowPositionsOffset + 10 * services::kMainWindowRecord;
  EXPECT_EQ(bytes[main], 12);
  EXPECT_EQ(bytes[main + 4] | (bytes[main + 5] << 8), 900);
  EXPECT_EQ(bytes[files::kProgramPreferencesOffset + services::pref::kStartOptions], 0x08);
  // Cursor colours lie 64 bytes apart, so index 2 starts 128 bytes in; 0x00123456 is stored low
  // byte first, which puts 0x56 there.
  EXPECT_EQ(bytes[files::kCursorTextColourOffset + 64 * 2], 0x56);
  EXPECT_EQ(bytes[files::kColourTableValuesOffset + 1023], 0x77);
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(SettingsFileTest, ParameterBlockIsClampedAndChecked) {
  ASSERT_EQ(files::OpenSettingsFile(path_), files::SettingsOpen::Opened);
  std::vector<std::uint8_t> block(model::kParameterBlockSize, 0);
  block[model::kPeriodsOffset] = 60;
  block[model::kPeriodSettingsOffset] = 120;
  block[model::kPeriodSettingsOffset + 1] = static_cast<std::uint8_t>(-5);
  block[model::kDaySettingsOffset] = 0x45;  // mode 5 with a flag bit: out of range
  block[model::kDaySettingsOffset + 1] = 0x44;
  block[1193] = 3;
  block[model::kPeriodBandSettingsOffset] = 0x07;       // a staggering type's mode 7: out of range
  block[model::kPeriodBandSettingsOffset + 1] = 0x3C;   // mode 4 with the kept bits 3-5
  block[model::kPeriodBandSettingsOffset + 15] = 0xC4;  // mode 4 with both option bits
  // 1 means the block can be used, even though values were corrected; corrections are made in
  // place and show no message.
  EXPECT_EQ(files::ValidateParameterBlock(block), 1);
  EXPECT_EQ(block[model::kPeriodsOffset], 48);
  EXPECT_EQ(block[model::kDaysOffset], 1);
  EXPECT_EQ(block[model::kPeriodSettingsOffset], 99);
  EXPECT_EQ(static_cast<std::int8_t>(block[model::kPeriodSettingsOffset + 1]), -1);
  // An out-of-range mode clears the whole byte, so the flag bit 0x40 goes with it, while 0x44,
  // mode 4 with the same flag, is kept.
  EXPECT_EQ(block[model::kDaySettingsOffset], 0);
  EXPECT_EQ(block[model::kDaySettingsOffset + 1], 0x44);
  EXPECT_EQ(block[1193], 1);
  EXPECT_EQ(block[model::kPeriodBandSettingsOffset], 0);
  EXPECT_EQ(block[model::kPeriodBandSettingsOffset + 1], 0x3C);
  EXPECT_EQ(block[model::kPeriodBandSettingsOffset + 15], 0xC4);
  EXPECT_TRUE(ShownMessageBoxes().empty());

  // Entry 47 is the end of the 48th period, two bytes per entry, low byte first. 1440 is 0x05A0,
  // the minutes in a full day, so it lies one past the last minute, 1439.
  block[model::kPeriodEndOffset + 2 * 47] = 0xA0;  // 1440
  block[model::kPeriodEndOffset + 2 * 47 + 1] = 0x05;
  EXPECT_EQ(files::ValidateParameterBlock(block), -1);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Error de datos");

  files::CloseSettingsFile();
  ClearShownMessageBoxes();
  // Without an open settings file there are no bounds to check against. The block still holds the
  // bad period end, so -2 rather than -1 shows that this is found first.
  EXPECT_EQ(files::ValidateParameterBlock(block), -2);
}

// The condition words made of bit fields keep every field, up to their
// highest bit, through the bounds check of a loaded timetable: the eighth
// global limit's "Personalizado" is bit 15 of word 154.
TEST_F(SettingsFileTest, PackedConditionWordsKeepTheirHighestFields) {
  ASSERT_EQ(files::OpenSettingsFile(path_), files::SettingsOpen::Opened);
  struct Packed {
    int word;
    std::uint16_t value;
  };
  // 0x8000 sets bit 15 alone and 0xFFFF all sixteen; read as signed 16-bit numbers both would be
  // negative and fall under a minimum of 0.
  for (const Packed p : {Packed{154, 0x8000}, Packed{154, 0xFFFF}, Packed{47, 0x7F0F}, Packed{51, 0x7FF},
                         Packed{56, 0x777}, Packed{63, 0xF}, Packed{118, 0x603}, Packed{125, 0xAA},
                         Packed{135, 0x70F}, Packed{155, 0x103}, Packed{157, 0x500}}) {
    std::vector<std::uint8_t> block(model::kParameterBlockSize, 0);
    block[model::kDaysOffset] = 5;
    block[model::kPeriodsOffset] = 6;
    block[model::kFirstAfternoonOffset] = 7;
    // Word n takes bytes 2n and 2n + 1, low byte first: word 154 lies at 308 and 309, and 0x8000
    // is stored as 0x00, 0x80.
    block[2 * p.word] = static_cast<std::uint8_t>(p.value);
    block[2 * p.word + 1] = static_cast<std::uint8_t>(p.value >> 8);
    ASSERT_EQ(files::ValidateParameterBlock(block), 1);
    EXPECT_EQ(block[2 * p.word] | block[2 * p.word + 1] << 8, p.value) << "word " << p.word;
  }
}

// A settings file never written (all bytes 0) bounds nothing: the words of
// a saved timetable come through as they were, so the file loads again.
TEST_F(SettingsFileTest, ABlankBoundsTableLeavesTheSavedWords) {
  // The temporary stream is destroyed at the end of the statement, which closes the file before it
  // is opened below. The length is right; only the contents are blank.
  std::ofstream(path_, std::ios::binary | std::ios::trunc) << std::string(files::kSettingsFileSize, '\0');
  ASSERT_EQ(files::OpenSettingsFile(path_), files::SettingsOpen::Opened);
  std::vector<std::uint8_t> block(model::kParameterBlockSize, 0);
  block[model::kDaysOffset] = 5;
  block[model::kPeriodsOffset] = 6;
  block[model::kFirstAfternoonOffset] = 7;
  // With a minimum and maximum of 0 taken literally, 5, 6 and 7 would all be cut to 0.
  EXPECT_EQ(files::ValidateParameterBlock(block), 1);
  EXPECT_EQ(block[model::kDaysOffset], 5);
  EXPECT_EQ(block[model::kPeriodsOffset], 6);
  EXPECT_EQ(block[model::kFirstAfternoonOffset], 7);
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

// The four colour tables lie inside the colour section, each with its blank
// cells white, so that no table paints the cells black.
TEST_F(SettingsFileTest, EveryDefaultColourTableHasWhiteBlankCells) {
  ASSERT_EQ(files::OpenSettingsFile(path_), files::SettingsOpen::Opened);
  constexpr int kBlankCellsEntry = 6;
  for (int table = 0; table < 4; ++table) {
    std::array<std::uint8_t, 4> colour{};
    // Five colour records come first, then tables of 64 entries of 4 bytes, 256 bytes each: entry
    // 6 of the second table lies 256 + 24 = 280 bytes past the records.
    const std::int64_t at = files::kColourTablesOffset + files::kColourRecordSize * 5 + 4 * 64 * table + 4 * kBlankCellsEntry;
    ASSERT_TRUE(files::ReadSettings(at, colour));
    EXPECT_EQ(colour[0] + colour[1] + colour[2], 3 * 255) << "table " << table + 1;
  }
}

}  // namespace
