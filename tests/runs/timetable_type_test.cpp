// PideTipoHorario0, the choice of the timetable a gap remover leaves in
// place: with the minima files asked for, minima of equal score are written
// once, as minimum III; after Quitar huecos con reponer "&Actual" asks
// before it keeps a timetable with units unplaced. The minima written when
// the no-improvement time ends a run, and when the user asks for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "runs/gap_minima_files.h"
#include "runs/gap_run_state.h"
#include "runs/remove_gaps.h"
#include "runs/result_files.h"
#include "runs/run_frame.h"
#include "services/shell_state.h"
#include "tests/runs/search_week.h"

using namespace search_test;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

namespace {

constexpr int kMinimumI = 100;
constexpr int kCurrent = 103;
constexpr int kWriteI = 104;
constexpr int kWriteII = 105;
constexpr int kWriteIII = 106;
constexpr int kWriteCurrent = 107;
constexpr int kWriteAll = 108;
constexpr int kCancelButton = 2;

class TimetableType : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    generator::RegisterEngineServices();
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("vako_timetable_type_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    runs::SetResultFolder(folder_);
  }
  void TearDown() override {
    runs::SetRunningGapRemover(nullptr);
    std::filesystem::remove_all(folder_);
    generator::Run() = generator::RunState{};
    CommandTest::TearDown();
  }
  // A week with one class placed and one not; the kept timetables and the
  // step snapshot hold it as it is.
  void BuildWeek(SearchWeek& week) {
    week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(0, 0), ' '});
    week.Add({{SearchWeek::Class(week.teacher2, {week.groupB})}, -1, ' '});
    ASSERT_EQ(week.Build(), 0);
    for (int k = 0; k <= runs::kStepSnapshot; ++k) generator::SaveTimetableSnapshot(k);
    runs::SetRunningGapRemover(&gaps_);
  }
  std::filesystem::path folder_;
  runs::GapRunState gaps_;
};

// The names of the files in the result folder.
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// At the end by the no-improvement time the minima are written under the
// names made of their scores, in file mode 2 only; asked for by the user
// they are "hor_min1.tod" to "hor_min3.tod".
TEST_F(TimetableType, MinimaFilesAtTheEndAreNamedByTheirScores) {
  SearchWeek week;
  BuildWeek(week);
  model::GapScoreboard& s = model::Working().placement.gapScoreboard;
  s.minimumOneTotal = 4;
  s.minimumOnePacked = (1 << 20) | 2;
  s.minimumTwoTotal = 5;
  s.minimumTwoPacked = (2 << 20) | 1;
  s.minimumThreeTotal = 6;
  s.minimumThreePacked = 0;
  const struct {
    int mode;
    std::vector<std::string> written;
  } cases[] = {{1, {}}, {2, {"4x1_2.tod", "5y2_1.tod", "6z0_0.tod"}}, {3, {}}};
  for (const auto& c : cases) {
    generator::Run().saveMode = c.mode;
    runs::WriteMinimaFiles(gaps_);
    EXPECT_EQ(FilesIn(folder_), c.written) << c.mode;
    for (const std::string& name : c.written) std::filesystem::remove(folder_ / name);
  }
  runs::WriteRequestedMinima(gaps_);
  EXPECT_EQ(FilesIn(folder_), (std::vector<std::string>{"hor_min1.tod", "hor_min2.tod", "hor_min3.tod"}));
}

TEST_F(TimetableType, EqualMinimaAreWrittenOnceAsMinimumIII) {
  SearchWeek week;
  BuildWeek(week);
  model::GapScoreboard& s = model::Working().placement.gapScoreboard;
  s.minimumOneTotal = s.minimumTwoTotal = s.minimumThreeTotal = 4;
  s.minimumOnePacked = s.minimumTwoPacked = s.minimumThreePacked = (1 << 20) | 2;
  generator::Run().saveMode = 2;
  OnDialog("PideTipoHorario0", [](DialogDriver& d) {
    EXPECT_TRUE(d.Enabled(kWriteI));
    EXPECT_TRUE(d.Enabled(kWriteII));
    EXPECT_FALSE(d.Enabled(kWriteIII));
    d.Click(kMinimumI);
  });
  EXPECT_EQ(runs::AskTimetableType(), 0);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "hor_min1.tod"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "hor_min2.tod"));
  EXPECT_TRUE(std::filesystem::exists(folder_ / "hor_min3.tod"));
}

// "&Actual" with a unit unplaced: only after Quitar huecos con reponer the
// question comes, and its No keeps the dialog open.
TEST_F(TimetableType, CurrentWithUnitsUnplacedAsksAfterTheRefill) {
  struct Case {
    int refillPhase;
    std::vector<int> answers;
    std::size_t boxes;
  };
  const Case cases[] = {{0, {}, 0}, {1, {platform::kAnswerNo, platform::kAnswerYes}, 2}};
  for (const Case& c : cases) {
    SearchWeek week;
    BuildWeek(week);
    generator::Run().saveMode = 1;
    generator::Run().phases[runs::kRefillSwitch] = c.refillPhase;
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers(c.answers);
    bool stayedOpen = false;
    OnDialog("PideTipoHorario0", [&](DialogDriver& d) {
      d.Click(kCurrent);
      stayedOpen = d.Enabled(kCurrent);
      if (c.refillPhase != 0) d.Click(kCurrent);
    });
    EXPECT_EQ(runs::AskTimetableType(), 3) << c.refillPhase;
    const std::vector<platform::MessageBoxSpec>& boxes = platform::driver::ShownMessageBoxes();
    ASSERT_EQ(boxes.size(), c.boxes) << c.refillPhase;
    if (!boxes.empty()) {
      EXPECT_EQ(boxes[0].text, "El horario actual tiene sin poner 1 unidades\n¿Confirma dejar el horario actual?");
      EXPECT_TRUE(stayedOpen);
    }
    model::FreePlacementTables();
    model::FreeBaseTables(true);
  }
}

// "Todos" writes every timetable still to write, the current one last, and
// then greys itself; the choice (Cancelar counts as minimum I) marks the data
// modified unless that timetable was written.
TEST_F(TimetableType, TodosWritesWhatIsLeftAndTheChoiceMarksUnwrittenDataModified) {
  struct Case {
    const char* name;
    int mode;
    bool writeAll;
    int chosen;
    std::vector<std::string> files;
    int modified;
  };
  const Case cases[] = {
      {"Todos, then Cancelar", 1, true, kCancelButton,
       {"hor_act.tod", "hor_min1.tod", "hor_min2.tod", "hor_min3.tod"}, 0x1E0},
      {"Cancelar alone", 1, false, kCancelButton, {}, 0x3FB},
      {"minima written by the run", 3, true, kCurrent, {"hor_act.tod"}, 0x1E0},
  };
  for (const Case& c : cases) {
    SearchWeek week;
    BuildWeek(week);
    generator::Run().saveMode = c.mode;
    model::Model().modifiedFlags = 0;
    bool allGreyed = false;
    OnDialog("PideTipoHorario0", [&](DialogDriver& d) {
      if (c.writeAll) d.Click(kWriteAll);
      allGreyed = !d.Enabled(kWriteAll);
      for (int id = kWriteI; id <= kWriteCurrent; ++id) allGreyed = allGreyed && !d.Enabled(id);
      d.Click(c.chosen);
    });
    EXPECT_EQ(runs::AskTimetableType(), c.chosen == kCancelButton ? 0 : c.chosen - kMinimumI) << c.name;
    EXPECT_EQ(allGreyed, c.writeAll) << c.name;
    EXPECT_EQ(FilesIn(folder_), c.files) << c.name;
    EXPECT_EQ(model::Model().modifiedFlags, c.modified) << c.name;
    for (const std::string& name : c.files) std::filesystem::remove(folder_ / name);
    gaps_.resultFiles.clear();
    model::FreePlacementTables();
    model::FreeBaseTables(true);
  }
}

// Reading a file's bytes whole.
std::string TimetableTypeFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A result name that is the open timetable's is written under a free name,
// the same one for the whole run, and the open file keeps its bytes.
TEST_F(TimetableType, TheOpenTimetableIsNeverAResultFile) {
  SearchWeek week;
  BuildWeek(week);
  const std::string savedPath = services::ShellState().currentFilePath;
  const struct {
    const char* open;
    void (*write)(runs::GapRunState&);
  } cases[] = {{"hor_min3", [](runs::GapRunState& g) { runs::WriteRequestedMinima(g); }},
               {"hor_act", [](runs::GapRunState& g) { runs::WriteCurrentTimetable(g); }}};
  for (const auto& c : cases) {
    const std::filesystem::path open = folder_ / (std::string(c.open) + ".tod");
    { std::ofstream(open, std::ios::binary) << "the user's own timetable"; }
    services::ShellState().currentFilePath = (folder_ / c.open).string();
    gaps_.resultFiles.clear();
    c.write(gaps_);
    c.write(gaps_);
    EXPECT_EQ(TimetableTypeFileBytes(open), "the user's own timetable") << c.open;
    EXPECT_TRUE(std::filesystem::exists(folder_ / (std::string(c.open) + "-0.tod"))) << c.open;
    EXPECT_FALSE(std::filesystem::exists(folder_ / (std::string(c.open) + "-1.tod"))) << c.open;
    EXPECT_TRUE(gaps_.failedWrites.empty()) << c.open;
  }
  services::ShellState().currentFilePath = savedPath;
}

}  // namespace
