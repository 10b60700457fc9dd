// Search and replace in a text field of the data window's elements, as the
// user runs it from "Varios": the dialog, its history, the preview of one
// replacement and the run with its confirmations and its one undo step.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <fstream>
#include <string>
#include <vector>

#include "data/data.h"
#include "editors/search_replace.h"
#include "editors_fixture.h"
#include "files/settings_file.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "services/text_search.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/scratch_folder.h"
#include "ui/text_search_dialog.h"

namespace editorstest {
namespace {

namespace fs = std::filesystem;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kSearchReplace = 2464;
constexpr int kNameField = 3;

// Each test starts from the same blank state, since the search text, the replacement, the options
// and the undo snapshots live outside the fixture and would carry over from one test to the next.
// The dialogs are scripted ahead: a test queues its answers through OnDialog, then sends the
// command that opens them.
class SearchReplaceTest : public EditorsTest {
 protected:
  void SetUp() override {
    EditorsTest::SetUp();
    const fs::path settings = folder_ / files::kSettingsFileName;
    // The file gets its full size before it is opened, as OpenSettingsFile must report Opened and
    // the history block is later read and written at an offset inside it.
    std::ofstream(settings, std::ios::binary) << std::string(files::kSettingsFileSize, '\0');
    ASSERT_EQ(files::OpenSettingsFile(settings.string()), files::SettingsOpen::Opened);
    services::CurrentSearchText().clear();
    editors::ReplaceText().clear();
    services::SetSearchOptions(0);
    model::ResetUndoSnapshots();
  }
  // The settings file lies in scratch_, which is destroyed only after TearDown, so the file is
  // closed while its folder still exists.
  void TearDown() override {
    EditorsTest::TearDown();
    files::CloseSettingsFile();
  }
  // Reads the block back from the settings file and not from the dialog, so it shows what was
  // really stored.
  static std::vector<std::string> History() {
    std::vector<std::uint8_t> block(ui::kSearchHistorySize);
    EXPECT_TRUE(files::ReadSettings(files::kSearchHistoryOffset, block));
    return ui::SearchHistoryEntries(block);
  }
  static void SetName(int kind, int element, const std::string& name) {
    std::string padded = name;
    // SetTextField gets a bare pointer and a length, so the text has to fill the whole width;
    // resize adds blanks to a short name and cuts a long one.
    padded.resize(model::kNameLength, ' ');
    model::SetTextField(model::ElementRecordAt(kind, element), model::kNameOffset, model::kNameLength, padded.data());
  }
  static std::string Name(int kind, int element) {
    std::string name(reinterpret_cast<const char*>(model::ElementRecordAt(kind, element)) + model::kNameOffset,
                     model::kNameLength);
    // A name of blanks only gives an empty string: find_last_not_of returns npos, and npos + 1
    // wraps to 0.
    return name.substr(0, name.find_last_not_of(' ') + 1);
  }
  // Opens the teachers on the name field with the first teacher current.
  void OpenTeacherNames() {
    ASSERT_TRUE(Open(model::kTeachers));
    data::SetCurrentElement(1);
    data::MakeFieldCurrent(kNameField);
  }
  // Accepts BuscarSustCad with the texts; with confirmation when asked.
  static void Search(const std::string& search, const std::string& replacement, bool confirm) {
    // Only queues the script, so it has to come before the command that opens the dialog. The
    // texts are captured by copy because the script runs after this function has returned.
    OnDialog("BuscarSustCad", [=](DialogDriver& d) {
      d.SetText(101, "");
      d.Type(101, search);
      d.SetText(102, "");
      d.Type(102, replacement);
      // A click toggles the box, so it is clicked only when its state differs from the one wanted.
      if (d.Checked(303) != confirm) d.Click(303);
      d.Click(1);
    });
  }
  // Queues the answer to one question. A run that asks about several matches needs one call for
  // each, in the order of the questions.
  static void Confirm(int button) {
    OnDialog("SustituirCad", [=](DialogDriver& d) { d.Click(button); });
  }

  // Has to stay declared before folder_, which is bound to its path when the members are
  // initialised in order.
  fixtures::ScratchFolder scratch_{"replace"};
  const fs::path& folder_ = scratch_.path();
};

TEST_F(SearchReplaceTest, AcceptAddsBothTextsToTheHistoryWithoutMovingAKnownOne) {
  std::vector<std::uint8_t> block(ui::kSearchHistorySize);
  const char old[] = "uno\0Luis\0";
  // The literal holds two entries, each closed by its own zero, 9 bytes in all; the minus 1 leaves
  // out the terminator the compiler adds. The rest of the block stays zero.
  std::memcpy(block.data(), old, sizeof old - 1);
  ASSERT_TRUE(files::WriteSettings(files::kSearchHistoryOffset, block));
  OpenTeacherNames();

  OnDialog("BuscarSustCad", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Buscar y sustituir en Nombre Profesor");
    EXPECT_EQ(d.Text(101), "uno");  // the newest entry when no search text is current
    EXPECT_EQ(d.Rows(102), (std::vector<std::string>{"uno", "Luis"}));
    EXPECT_TRUE(d.Enabled(1));
    d.SetText(101, "Luis");
    d.SetText(102, "Luisa");
    d.Click(1);
  });
  Command(kSearchReplace);
  // "Luisa" is new and goes to the front, while "Luis", though just searched for, keeps its place
  // behind "uno".
  EXPECT_EQ(History(), (std::vector<std::string>{"Luisa", "uno", "Luis"}));
  EXPECT_EQ(services::CurrentSearchText(), "Luis");
  EXPECT_EQ(editors::ReplaceText(), "Luisa");
}

// The last two numbers of a match are the position and the length of the text replaced. In the
// first case "A" + "XYZ" + "CDE" makes seven characters, and the field keeps the first five,
// "AXYZC".
TEST_F(SearchReplaceTest, ThePreviewPushesTheRestRightAndDropsWhatPassesTheWidth) {
  struct Case {
    std::string field;
    editors::SearchMatch match;
    std::string replacement;
    std::string preview;
  };
  const Case cases[] = {
      {"ABCDE", {0, 1, 1}, "XYZ", "AXYZC"},   // longer: "DE" pushed out
      {"AB   ", {0, 0, 2}, "Q", "Q    "},      // shorter: blank-filled
      {"ABCDE", {0, 3, 2}, "Z", "ABCZ "},
  };
  for (const Case& c : cases) EXPECT_EQ(editors::ReplacedFieldText(c.field, c.match, c.replacement), c.preview) << c.field;
}

TEST_F(SearchReplaceTest, AConfirmedRunReplacesOnlyTheYesAnswersStopsAtCancelAndUndoesAtOnce) {
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  ASSERT_GE(teachers, 3);
  // Two matches in each name let one teacher receive different answers, and the number at the end
  // shows which teacher a name belongs to.
  for (int t = 1; t < teachers; ++t) SetName(model::kTeachers, t, "Ana Ana " + std::to_string(t));
  model::Model().modifiedFlags = 0;
  OpenTeacherNames();
  // The run follows the order positions and not the element numbers, so the expected names are
  // looked up through this list.
  const std::vector<int> order = [&] {
    std::vector<int> o;
    for (int p = 0; p < teachers; ++p) o.push_back(model::ElementAtOrderPosition(model::kTeachers, p));
    return o;
  }();

  // The lower-case text has to find "Ana", as the options were reset to 0 in SetUp.
  Search("ana", "Eva", true);
  Confirm(100);  // first match of the current teacher: Sí
  Confirm(1);    // second: No
  Confirm(2);    // the next teacher's first: Cancelar
  data::SetCurrentElement(order[1]);
  Command(kSearchReplace);

  // Cancelling ends the run but keeps what was already accepted: the first "Ana" was replaced, the
  // second refused.
  EXPECT_EQ(Name(model::kTeachers, order[1]), "Eva Ana " + std::to_string(order[1]));
  for (std::size_t p = 2; p < order.size(); ++p) {
    EXPECT_EQ(Name(model::kTeachers, order[p]), "Ana Ana " + std::to_string(order[p]));
  }
  EXPECT_NE(model::Model().modifiedFlags & model::kModifiedData, 0);
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 5);

  // Without confirmation every match of every following teacher goes; one
  // restore brings every name back.
  Search("Ana", "Eva", false);
  data::SetCurrentElement(order[1]);
  // Drops the first run's snapshot, so the restore below can only go back to the state just before
  // the second run. That is why the current teacher returns to "Eva Ana" and not to "Ana Ana".
  model::ResetUndoSnapshots();
  Command(kSearchReplace);
  for (std::size_t p = 1; p < order.size(); ++p) {
    EXPECT_EQ(Name(model::kTeachers, order[p]), "Eva Eva " + std::to_string(order[p]));
  }
  model::RestoreUndoSnapshot(0);
  EXPECT_EQ(Name(model::kTeachers, order[1]), "Eva Ana " + std::to_string(order[1]));
  EXPECT_EQ(Name(model::kTeachers, order[2]), "Ana Ana " + std::to_string(order[2]));
}

TEST_F(SearchReplaceTest, AReplacementThatWouldDropCharactersIsNotOffered) {
  ASSERT_TRUE(Open(model::kTeachers));
  data::SetCurrentElement(1);
  data::MakeFieldCurrent(2);
  std::string abbreviation = "ABCDE";
  model::SetTextField(model::TeacherRecord(1), model::kAbbreviationOffset, model::kAbbreviationLength, abbreviation.data());
  Search("DE", "XYZ", true);  // "ABC" + "XYZ" passes 5 characters: no question
  // No answer to SustituirCad is queued, because the only match must be passed over without a
  // question.
  Command(kSearchReplace);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(model::TeacherRecord(1)), 5), "ABCDE");

  struct Case {
    std::string field;
    editors::SearchMatch match;
    std::string replacement;
    bool fits;
  };
  // What counts is the text before the match, the replacement and the rest without its trailing
  // blanks. "TU1  " gives 4 + 1 = 5 characters and fits; "TU10 " gives 4 + 2 = 6 and does not.
  const Case cases[] = {
      {"TU1  ", {0, 0, 2}, "PRTU", true},    // pushes out two blanks
      {"TU10 ", {0, 0, 2}, "PRTU", false},   // would drop the "0"
      {"ABCDE", {0, 1, 1}, "XY", false},     // full field: nothing may grow
      {"ABCDE", {0, 1, 2}, "X", true},       // shorter always fits
      {"ABCDE", {0, 3, 2}, "XY", true},      // same length
      {"AB   ", {0, 0, 2}, "ABCDEF", false}, // the replacement itself passes the width
  };
  for (const Case& c : cases) {
    EXPECT_EQ(editors::ReplacementFitsField(c.field, c.match, c.replacement), c.fits) << c.field << " " << c.replacement;
  }
}

TEST_F(SearchReplaceTest, AnUnconfirmedRunLeavesEveryAbbreviationWhole) {
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  ASSERT_GE(teachers, 3);
  for (int t = 1; t < teachers; ++t) {
    // The numbers are chosen so that cutting would create duplicates: "PRTU10" cut to five
    // characters is "PRTU1", which is also the correct result for teacher 1.
    std::string abbreviation = "TU" + std::to_string(t == 1 ? 1 : 8 + t);  // TU1, TU10, TU11...
    abbreviation.resize(model::kAbbreviationLength, ' ');
    model::SetTextField(model::TeacherRecord(t), model::kAbbreviationOffset, model::kAbbreviationLength, abbreviation.data());
  }
  ASSERT_TRUE(Open(model::kTeachers));
  // Starts at the first order position, so that the run reaches all the teachers.
  data::SetCurrentElement(model::ElementAtOrderPosition(model::kTeachers, 0));
  data::MakeFieldCurrent(2);
  Search("TU", "PRTU", false);
  Command(kSearchReplace);

  // Keeps the trailing blanks, unlike Name, so the comparisons cover the full width of the field.
  const auto abbreviationOf = [](int t) {
    return std::string(reinterpret_cast<const char*>(model::TeacherRecord(t)) + model::kAbbreviationOffset,
                       model::kAbbreviationLength);
  };
  EXPECT_EQ(abbreviationOf(1), "PRTU1");
  EXPECT_EQ(abbreviationOf(2), "TU10 ");
  std::set<std::string> distinct;
  for (int t = 1; t < teachers; ++t) distinct.insert(abbreviationOf(t));
  // The set drops equal entries, so its size matches the number of teachers filled in only if no
  // two abbreviations became the same.
  EXPECT_EQ(distinct.size(), static_cast<std::size_t>(teachers - 1));
}

}  // namespace
}  // namespace editorstest
