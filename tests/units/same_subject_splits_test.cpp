// The list of split units whose halves teach one subject: after generating
// units as a warning that can be silenced with the timetable, and from the
// units window as information.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/files.h"
#include "files/timetable_state.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "review_school_fixture.h"
#include "units/dialogs/same_subject_splits.h"
#include "units/units.h"

namespace unitstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// A split is written as a link word, the relation combined with the number of the partner unit:
// kSplitLinkWord | 2 on unit 1 points to unit 2.
constexpr int kSplitLinkWord = model::kSplitRelation;
constexpr std::uint8_t kSilenced = 0x40;
// Where the byte behind Switches() lands in a saved timetable. Reading the raw file pins the
// layout as well as the round trip.
constexpr int kSwitchesFileOffset = 72;
constexpr int kCmdSameSubjectSplits = 2763;

// Returns a reference into the timetable's header, so the tests set and read the live byte.
std::uint8_t& Switches() { return files::TimetableFile().header.printOptions[10]; }

class SameSubjectSplitsTest : public ReviewSchoolTest {
 protected:
  // Units 1 and 2 split with one subject; 3 and 4 split with two.
  void SetSplitUnits() {
    // The links go both ways, 1 with 2 and 3 with 4. MAT on both halves puts the first pair in the
    // list; MAT with LEN keeps the second out.
    fixtures::SetUnits({Class(mat_, ana_, {g1_}, {kSplitLinkWord | 2}), Class(mat_, lui_, {g1_}, {kSplitLinkWord | 1}),
                        Class(mat_, ana_, {g2_}, {kSplitLinkWord | 4}), Class(len_, lui_, {g2_}, {kSplitLinkWord | 3})});
  }
};

TEST_F(SameSubjectSplitsTest, GeneratedSplitsWithOneSubjectAreListedUntilSilenced) {
  SetSplitUnits();
  Switches() = 0;
  std::vector<std::string> rows;
  std::string caption;
  bool cancelShown = false;
  OnDialog("SELECCIONUNIDADES1", [&](DialogDriver& d) {
    rows = d.Rows(200);
    caption = d.Caption();
    cancelShown = d.Shown(2) && d.Shown(700);
    // The box is ticked before button 1, which accepts the dialog and stores the choice.
    d.Click(700);
    d.Click(1);
  });
  units::ShowGeneratedUnits(0);
  EXPECT_EQ(rows, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(caption, "Desdobles que tienen la misma asignatura");
  EXPECT_TRUE(cancelShown);
  EXPECT_EQ(Switches(), kSilenced);

  // Saved with the timetable and read back with it.
  const std::filesystem::path file = folder_ / "desdobles.tod";
  ASSERT_TRUE(fixtures::WriteSchoolFile(file.string()));
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_GT(bytes.size(), static_cast<std::size_t>(kSwitchesFileOffset));
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[kSwitchesFileOffset]), kSilenced);
  Close();
  // Cleared so that the bit found after opening can have come only from the file.
  Switches() = 0;
  ASSERT_EQ(files::OpenTimetableFile(file.string(), main_), 1);
  EXPECT_EQ(Switches(), kSilenced);

  // No script is queued this time, so a dialog that opened would be recorded as unscripted.
  units::ShowGeneratedUnits(0);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty()) << "silenced until a new timetable";
}

// Bit 0x01 shows that a neighbour of the silence bit survives: 0x01 becomes 0x41 with the tick,
// and 0x41 returns to 0x01 without it. The second case also shows that the box starts unticked
// although the bit was set. Cancelling returns -1 and leaves the byte as it was.
TEST_F(SameSubjectSplitsTest, OnlyAcceptTouchesTheSwitchAndOnlyByTheBox) {
  SetSplitUnits();
  struct Case {
    const char* what;
    std::uint8_t before;
    bool tick;
    int button;
    int result;
    std::uint8_t after;
  };
  const Case cases[] = {
      {"ticked and accepted", 0x01, true, 1, 1, 0x41},
      {"accepted without the tick", 0x41, false, 1, 1, 0x01},
      {"ticked and cancelled", 0x01, true, 2, -1, 0x01},
  };
  for (const Case& c : cases) {
    Switches() = c.before;
    OnDialog("SELECCIONUNIDADES1", [&c](DialogDriver& d) {
      if (c.tick) d.Click(700);
      d.Click(c.button);
    });
    EXPECT_EQ(units::OpenSameSubjectSplits(main_, units::SameSubjectSplitMap(1), 0), c.result) << c.what;
    EXPECT_EQ(Switches(), c.after) << c.what;
  }
}

TEST_F(SameSubjectSplitsTest, TheUnitsWindowListsThemAsInformation) {
  SetSplitUnits();
  ASSERT_TRUE(Open());
  // Set in advance to show that silencing does not hold back the list asked for from the window.
  // Accepting leaves the bit alone here, whereas accepting the warning without a tick clears it.
  Switches() = kSilenced;
  std::vector<std::string> rows;
  // Starts true so that the check below fails if the dialog does not open.
  bool boxOrCancel = true;
  OnDialog("SELECCIONUNIDADES1", [&](DialogDriver& d) {
    rows = d.Rows(200);
    boxOrCancel = d.Shown(700) || d.Shown(2);
    d.Click(1);
  });
  Command(kCmdSameSubjectSplits);
  EXPECT_EQ(rows, (std::vector<std::string>{"1", "2"}));
  EXPECT_FALSE(boxOrCancel);
  EXPECT_EQ(Switches(), kSilenced);
}

}  // namespace
}  // namespace unitstest
