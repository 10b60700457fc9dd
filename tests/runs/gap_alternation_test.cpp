// "Quitar huecos" handing the timetable over to "con reponer", on a
// timetable whose file is named like one of the result files: the runs of
// the one command write each result under one free name.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/testing/clock.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "runs/gap_alternation.h"
#include "runs/gap_settings.h"
#include "runs/result_files.h"
#include "runs/run_frame.h"
#include "runs/run_poll.h"
#include "services/random.h"
#include "services/shell_state.h"
#include "tests/runs/scripted_trial.h"
#include "tests/runs/search_week.h"
#include "tests/runs/ticking_panel.h"

using namespace search_test;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

namespace {

constexpr int kMinimaFilesMode = 101;  // "hor_min?.tod"
constexpr int kKeepMinimumI = 100;
constexpr std::uint32_t kStepPerText = 250;
constexpr std::uint32_t kRunLength = 20000;

class GapAlternation : public TrialCommand {
 protected:
  void SetUp() override {
    TrialCommand::SetUp();
    folder_ = std::filesystem::temp_directory_path() / "vako_gap_alternation";
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    savedPath_ = services::ShellState().currentFilePath;
    savedSettings_ = runs::ReadGapRemovalSettings();
    savedWriteMinima_ = runs::WriteMinimaFilesSetting();
    savedFolder_ = runs::ResultFolder();
  }
  void TearDown() override {
    runs::EndHeadlessRun();
    platform::driver::ReleaseFixedClock();
    runs::StoreGapRemovalSettings(savedSettings_);
    runs::SetWriteMinimaFilesSetting(savedWriteMinima_);
    runs::SetResultFolder(savedFolder_);
    services::ShellState().currentFilePath = savedPath_;
    std::filesystem::remove_all(folder_);
    TrialCommand::TearDown();
  }
  std::set<std::string> FilesWritten() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) names.insert(entry.path().filename().string());
    return names;
  }
  std::filesystem::path folder_;
  std::string savedPath_;
  runs::GapRemovalSettings savedSettings_;
  bool savedWriteMinima_ = false;
  std::filesystem::path savedFolder_;
};

// The runs that followed one another, by their mode, as the polls saw them.
std::vector<int>& RunsSeen() {
  static std::vector<int> modes;
  return modes;
}
void NoteRun() {
  const int mode = generator::Run().runMode;
  if (RunsSeen().empty() || RunsSeen().back() != mode) RunsSeen().push_back(mode);
}

// Teacher 1's gap between its fixed Monday classes never closes: "Quitar
// huecos" ends by its time without a new minimum and hands over to "con
// reponer", which works until the command's time is up. Every minimum file is written under
// the one name the first run chose; "hor_min3.tod" being the open timetable,
// minimum III goes to "hor_min3-0.tod" and no run takes "hor_min3-1.tod".
TEST_F(GapAlternation, OneCommandWritesEachResultUnderOneFreeName) {
  SearchWeek week;
  for (int p : {0, 2}) week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(0, p), 'F'});
  week.Write();
  model::SetCondition(model::kWordSearchDepth, 5);
  runs::GapRemovalSettings settings;
  settings.noImprovementSeconds = 1;
  runs::StoreGapRemovalSettings(settings);
  services::ShellState().currentFilePath = (folder_ / "hor_min3").string();  // kept without ".tod"
  OnDialog("PideArchivoIndef", [](DialogDriver& d) { d.Click(kMinimaFilesMode); });
  OnDialog("PideTipoHorario0", [](DialogDriver& d) { d.Click(kKeepMinimumI); });
  services::SeedRandomWith(1);
  platform::driver::SetFixedClock({}, 1000);
  RunsSeen().clear();
  {
    runs_test::TickingPanel panel(kStepPerText);  // a second without a new minimum in a few cycles
    runs::RunHeadlessFor(kRunLength, NoteRun);
    runs::AlternateGapRemovers(runs::GapRemover::kIndefinite, 0);
  }
  ASSERT_GE(RunsSeen().size(), 2u) << "handed over";
  EXPECT_EQ(RunsSeen()[0], runs::kRunRemoveGaps);
  EXPECT_EQ(RunsSeen()[1], runs::kRunRefill);

  const std::set<std::string> written = FilesWritten();
  EXPECT_TRUE(written.count("hor_min3-0.tod")) << "minimum III beside the open timetable";
  for (const std::string& name : written) {
    EXPECT_EQ(name.find("-1.tod"), std::string::npos) << name;
    const std::string base = name.substr(0, name.find(".tod"));
    EXPECT_FALSE(written.count(base + "-0.tod")) << name << " written under two names";
  }
}

}  // namespace
