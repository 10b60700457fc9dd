// Closing the units window: what it parks for the next opening and what
// it writes back into the settings file.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "files/settings_file.h"
#include "model/model.h"
#include "platform/testing/file_faults.h"
#include "units/units.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

constexpr std::int64_t kBuffer = 10495;
constexpr int kHistoryBytes = 2600;
constexpr std::int64_t kSaved = 13147;
constexpr int kSavedBytes = 832;
constexpr int kSpareBytes = 52;

// Fills a part of the settings file with a byte before the window opens.
void FillSettings(const std::filesystem::path& file, std::int64_t offset, int length, char value) {
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(offset);
  f << std::string(static_cast<std::size_t>(length), value);
}

TEST_F(UnitsWindowTest, TheErrorSelectionIsNotParkedAndTheNextOpeningListsEveryUnit) {
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  units::AddUnitCriterion(0, 63, 1);
  Close();
  EXPECT_FALSE(model::HasCriteria(model::HeaderSelectionState(model::kUnitSelectionOffset).data()));
  ASSERT_TRUE(Open());
  EXPECT_EQ(ListCount(), model::UnitCount());
  EXPECT_EQ(AbsoluteCursorRow(), 0);
}

TEST_F(UnitsWindowTest, ClosingWritesTheHistoryAndTheSavedSelectionsButNotTheSpareRecord) {
  BuildSmallSchool();
  const std::filesystem::path settings = folder_ / files::kSettingsFileName;
  FillSettings(settings, kBuffer + kHistoryBytes, kSpareBytes, '\x5A');
  ASSERT_TRUE(Open());
  units::AddUnitCriterion(0, 68, 3 | (9 << 16));
  // A record of the saved selections to place changes while the window is open.
  model::UnitHistoryRecord(model::kFirstSavedToPlaceRecord)[20] = 7;
  model::UnitHistoryRecord(model::kSpareHistoryRecord)[0] = 1;
  const auto& buffer = model::UnitHistory().records;
  Close();
  EXPECT_EQ(SettingsBytes(kBuffer, kHistoryBytes), std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + kHistoryBytes));
  EXPECT_EQ(SettingsBytes(kSaved, kSavedBytes),
            std::vector<std::uint8_t>(buffer.begin() + kHistoryBytes + kSpareBytes, buffer.end()));
  EXPECT_EQ(SettingsBytes(kBuffer + kHistoryBytes, kSpareBytes), std::vector<std::uint8_t>(kSpareBytes, 0x5A));
  EXPECT_EQ(model::CriterionCode(buffer.data(), 0), 68);
}

TEST_F(UnitsWindowTest, AFailedSeekOfTheSettingsFileShowsTheFileErrorMessage) {
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  platform::driver::InjectSeekFault(1);
  Close();
  platform::driver::ClearFileFault();
  ASSERT_FALSE(Texts().empty());
  EXPECT_EQ(Texts().back(), "Error al escribir en el archivo");
}

}  // namespace
}  // namespace unitstest
