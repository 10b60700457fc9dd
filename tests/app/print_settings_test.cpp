// The print settings that travel with a timetable and with the program: the
// orientation and font size of each report kind, the print font written back
// to the settings file, the timetable print options and cell fills, and the
// logo's size typed in "Cadenas impresión...".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/command_table.h"
#include "files/files.h"
#include "files/timetable_model.h"
#include "model/model.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/print_script.h"
#include "services/byte_fields.h"
#include "services/print_fonts.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"

namespace {

namespace fs = std::filesystem;
using platform::driver::DialogDriver;

// Checks that print settings survive being written and read back, in the timetable file and in the
// settings file. Each test changes settings through the services or a dialog, then looks at the
// raw bytes as well as the values, so a change of layout fails even if reading and writing still
// agree. For the timetable, SavedBytes must run before Reload, which reads the same file.
constexpr int kDataListKind = 16;
// Font records take 60 bytes each, so the one for kind 16 starts at 19283 + 960 = 20243.
constexpr std::int64_t kPrintFontRecord16 = 19283 + 60 * 16;
// Where the print settings stand in the timetable file.
constexpr std::size_t kPrintOptionsAt = 62;
constexpr std::size_t kPeriodFillsAt = 446;
constexpr std::size_t kPrintFontsAt = 782;
// The block ends where the run options begin: 782 + 528 = 1310.
constexpr std::size_t kPrintFontsSize = 528;
constexpr std::size_t kRunOptionsAt = 1310;

class PrintSettingsTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    fixtures::BuildSchool(fixtures::SmallSchool());
    file_ = fs::temp_directory_path() / ("vako_ajustes_" + std::to_string(::getpid()) + ".tod");
    platform::driver::InstallTestPrinter(fs::temp_directory_path() / "vako_ajustes.pdf");
    // The print engine is shared by the whole process, so values left by an earlier test are
    // cleared here.
    services::PrintEngine().toPdf = false;
    services::PrintEngine().requestFlags = 0;
  }
  void TearDown() override {
    // The printer in use is released before the test printer behind it is removed.
    services::ReleasePrinter();
    platform::driver::RemoveTestPrinter();
    fs::remove(file_);
    apptest::StartedShellTest::TearDown();
  }
  std::vector<std::uint8_t> SavedBytes() {
    // This has to be an EXPECT, since a fatal ASSERT can't be used in a function that returns a
    // value.
    EXPECT_EQ(files::WriteDataFile(files::kKindTimetable, file_.string(), files::kWriteNoBackup), 1);
    std::ifstream in(file_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void Reload() {
    // Memory is emptied first, so that values found after the load can only have come from the
    // file.
    services::PrintFontBlock() = {};
    files::ResetTimetableFile();
    ASSERT_EQ(files::LoadDataFile(files::kKindTimetable, file_.string()), 1);
  }
  fs::path file_;
};

TEST_F(PrintSettingsTest, LandscapeAndFontOfAKindTravelWithTheTimetableAndTheSettings) {
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), true),
                                          platform::driver::AnswerPrintFont(11)});
  services::PrintEngine().requiredCharsPerLine = 60;
  ASSERT_NE(services::SetUpPrinter(main_, kDataListKind, 1), 0);
  services::ReleasePrinter();
  // One byte holds both settings: the high bit is landscape and the rest the font size, here 0x80
  // | 11 = 0x8B.
  EXPECT_EQ(services::ReportKindSettings(kDataListKind), 0x80 | 11);
  const auto settings = SettingsBytes();
  const auto font = services::PrintFontTableRecord(kDataListKind);
  EXPECT_TRUE(std::equal(font.begin(), font.end(), settings.begin() + kPrintFontRecord16))
      << "the chosen font is written back at once";

  // This copy keeps the values from before Reload, which clears the block itself.
  const auto block = services::PrintFontBlock();
  const auto saved = SavedBytes();
  // The last 32 bytes of the block hold one byte for each report kind; kind 16 is at 782 + 496 +
  // 16 = 1294.
  EXPECT_EQ(saved[kPrintFontsAt + 496 + kDataListKind], 0x80 | 11);
  Reload();
  EXPECT_EQ(services::PrintFontBlock(), block);
  const auto again = SavedBytes();
  const auto blockOf = [](const std::vector<std::uint8_t>& file) {
    return std::vector<std::uint8_t>(file.begin() + kPrintFontsAt,
                                     file.begin() + kPrintFontsAt + kPrintFontsSize);
  };
  EXPECT_EQ(blockOf(again), blockOf(saved));
  EXPECT_TRUE(std::equal(block.begin(), block.end(), blockOf(saved).begin()));

  platform::driver::ClearShownChoosers();
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerCancel()});
  EXPECT_EQ(services::SetUpPrinter(main_, kDataListKind, 1), 0);
  // A single chooser means that cancelling the printer dialog ends the setup before the font is
  // asked for.
  ASSERT_EQ(platform::driver::ShownChoosers().size(), 1u);
  EXPECT_TRUE(platform::driver::ShownChoosers()[0].landscape) << "the printer dialog opens in landscape";
}

TEST_F(PrintSettingsTest, PrintOptionsAndCellFillsRoundTripByteForByte) {
  files::SetPrintBackground(1, 0x03);
  files::SetPrintTerm(5);
  files::PrintOptionByte(3, 4) = 0x06;  // lines 4 units thick
  files::PeriodFill(2, 5) = 0x83;
  const auto saved = SavedBytes();
  // 0x03 and 0x44 have no bit in common, so together they give 0x47; PrintBackground must give
  // back the plain 0x03 after the load.
  EXPECT_EQ(saved[kPrintOptionsAt + 32 + 27], 0x47) << "the background is stored through 0x44";
  // Each first index spans 48 bytes, so fill (2, 5) is at 446 + 96 + 5 = 547.
  EXPECT_EQ(saved[kPeriodFillsAt + 2 * 48 + 5], 0x83);
  // Bytes 62 to 1309 cover the options, the fills and the fonts; the rest of the file is not
  // compared.
  const std::vector<std::uint8_t> header(saved.begin() + kPrintOptionsAt, saved.begin() + kRunOptionsAt);
  Reload();
  EXPECT_EQ(files::PrintBackground(1), 0x03);
  EXPECT_EQ(files::PrintTerm(), 5);
  EXPECT_EQ(files::PrintLineWidth(3), 4);
  EXPECT_EQ(files::PeriodFill(2, 5), 0x83);
  const auto again = SavedBytes();
  EXPECT_EQ(std::vector<std::uint8_t>(again.begin() + kPrintOptionsAt, again.begin() + kRunOptionsAt),
            header);
}

TEST_F(PrintSettingsTest, TheLogoSizeIsTypedWithTheCentreName) {
  platform::driver::OnDialog("CadenasImpresion", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(231), "0");
    // Field 231 is the height and 232 the width, as the preferences read below show.
    d.SetText(231, "200");
    d.SetText(232, "0");
    d.Click(101);
  });
  app::DispatchCommand(1018);
  EXPECT_EQ(services::pref::Int16(services::pref::kLogoHeight), 200);
  EXPECT_EQ(services::pref::Int16(services::pref::kLogoWidth), 0);
  // The dialog changes the preferences in memory; they must be written back before the file's
  // bytes can be compared.
  ASSERT_TRUE(files::WriteBackSettings());  // as at the end of the run
  const auto settings = SettingsBytes();
  constexpr std::size_t kPreferences = 2549;
  // The height is a 16-bit value at 2549 + 1226 = 3775, and the width follows it two bytes later.
  EXPECT_EQ(services::ReadI16(settings.data() + kPreferences + 1226), 200);
  EXPECT_EQ(services::ReadI16(settings.data() + kPreferences + 1228), 0);
}

}  // namespace
