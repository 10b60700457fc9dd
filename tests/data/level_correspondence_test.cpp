// "Recuperar *.niv" and "Recuperar *.tip": the file's levels or types paired
// with the current ones, checked by the user, and the elements carried to
// the file's corresponding level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/level_correspondence.h"
#include "data_fixture.h"
#include "files/label_files.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"
#include "window_commands.h"

namespace datatest {
namespace {

using files::LabelRecords;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kLoad = 98;
constexpr int kCurrentList = 200;
constexpr int kFileList = 201;

// Builds a full table of levels with the given abbreviations in the first rows and empty labels in
// the rest. There must not be more abbreviations than kLevelSlots, as the rows are not checked.
LabelRecords Levels(std::vector<std::string> abbreviations) {
  LabelRecords records(files::kLevelSlots);
  for (std::size_t i = 0; i < abbreviations.size(); ++i) records[i] = {abbreviations[i], "Nombre " + abbreviations[i]};
  return records;
}

TEST(LevelPairing, EqualKeysPairWhateverTheCaseAndTheFixedRowStays) {
  struct Case {
    bool levels;
    std::vector<std::string> current;
    std::vector<std::string> file;
    std::vector<int> toFile;  // of the first rows
  };
  // `toFile` gives the file row for each current row, or -1 without a partner. In the second case
  // "1A " takes file row 0, the first equal one, so "1a" has to take row 2, and "ESO" finds none.
  const std::vector<Case> cases{
      {true, {"Inf", "Pri"}, {"PRI", "INF"}, {1, 0}},
      {true, {"1A ", "1a", "ESO"}, {"1a", "X", "1A"}, {0, 2, -1}},  // each file row pairs once; blanks at the end do not count
      {false, {"Ordinario", "Apoyo"}, {"APOYO", "ordinario"}, {1, 0}},
  };
  for (const Case& c : cases) {
    const int rows = c.levels ? files::kLevelSlots : files::kTypeSlots;
    // The filler is "X" on one side and "Y" on the other, so the unused rows do not pair among
    // themselves.
    LabelRecords current(static_cast<std::size_t>(rows), {"X", ""});
    LabelRecords file(static_cast<std::size_t>(rows), {"Y", ""});
    for (std::size_t i = 0; i < c.current.size(); ++i) current[i].first = c.current[i];
    for (std::size_t i = 0; i < c.file.size(); ++i) file[i].first = c.file[i];
    const data::LevelPairs pairs = data::PairLevelsAutomatically(c.levels, current, file);
    SCOPED_TRACE(c.current[0]);
    EXPECT_EQ(std::vector<int>(pairs.toFile.begin(), pairs.toFile.begin() + static_cast<long>(c.toFile.size())), c.toFile);
    // The last rows are labelled "X" and "Y" and still belong together: they pair by position and
    // not by key.
    EXPECT_EQ(pairs.toFile.back(), rows - 1);
    EXPECT_EQ(pairs.toCurrent.back(), rows - 1);
    // toCurrent has to be the inverse of toFile. Rows without a partner have nothing to check on
    // the other side.
    for (std::size_t i = 0; i < c.toFile.size(); ++i) {
      if (c.toFile[i] >= 0) {
        EXPECT_EQ(pairs.toCurrent[static_cast<std::size_t>(c.toFile[i])], static_cast<int>(i));
      }
    }
  }
}

class LevelCorrespondenceTest : public DataWindowTest {
 protected:
  void SetUp() override {
    DataWindowTest::SetUp();
    platform::driver::ClearDialogScripts();
    fixtures::NewSmallSchool("LEN", "Lengua");
    ASSERT_TRUE(Open(model::kSubjects));
    // The boxes shown up to here are dropped, so that Texts() lists only those of the test itself.
    platform::driver::ClearShownMessageBoxes();
  }
  void TearDown() override {
    std::filesystem::remove(path_);
    DataWindowTest::TearDown();
  }
  // The file the next "Recuperar" reads.
  void OfferFile(const LabelRecords& records, bool levels) {
    path_ = std::filesystem::temp_directory_path() / (levels ? "vako_pairing.niv" : "vako_pairing.tip");
    const std::vector<std::uint8_t> bytes = files::LabelFileBytes(records, levels);
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the dialog reads it.
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(path_)});
  }
  std::filesystem::path path_;
};

TEST_F(LevelCorrespondenceTest, TheFilesLevelsTakeTheirPlacesAndTheElementsFollow) {
  model::SetLevel(model::SubjectRecord(0), 0);
  OfferFile(Levels({"PRI", "INF"}), true);
  std::vector<std::string> boxes;
  OnDialog("NivelesDatos", [&](DialogDriver& d) {
    d.SetText(kAbbreviationBox, "Inf");
    d.SetText(kAbbreviationBox + 1, "Pri");
    // The pairing dialog opens while 98 is being clicked, so its script is registered first.
    OnDialog("ElijaCorrespondencia", [](DialogDriver& c) {
      EXPECT_EQ(c.Caption(), "Correspondencia de niveles");
      EXPECT_EQ(c.Text(98), "Núm. actual - Núm. recuperado - Siglas - Nombre");
      EXPECT_FALSE(c.Shown(299));
      EXPECT_EQ(c.Text(400), "Sin corresp.: 0");
      // "Inf" is current row 0 and file row 1; marking one marks the other in its list.
      c.ClickRow(kCurrentList, 0);
      EXPECT_EQ(c.SelectedRows(kFileList), std::vector<int>{1}) << "the partner follows";
      c.Click(110);
    });
    d.Click(kLoad);
    // Slot 62 is the fictitious level, which keeps its label although the table offered left that
    // row empty.
    for (int slot : {0, 1, 62}) boxes.push_back(d.Text(kAbbreviationBox + slot));
    d.Click(101);
  });
  Command(kEditLevels);
  EXPECT_EQ(boxes, (std::vector<std::string>{"PRI", "INF", "FIC  "}));
  EXPECT_EQ(model::Level(model::SubjectRecord(0)), 1) << "Inf is the file's second level";
  EXPECT_TRUE(Texts().empty());
}

TEST_F(LevelCorrespondenceTest, PairsAreChangedByHandAndTheUnpairedAskBeforeAccepting) {
  model::SetLevel(model::SubjectRecord(0), 0);
  OfferFile(Levels({"A", "B"}), true);
  // Answers in the order of the boxes: OK to the two notices, then No and Yes to the question
  // asked by 110.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerOk, platform::kAnswerOk, platform::kAnswerNo, platform::kAnswerYes});
  OnDialog("NivelesDatos", [&](DialogDriver& d) {
    d.SetText(kAbbreviationBox, "A");
    d.SetText(kAbbreviationBox + 1, "B");
    OnDialog("ElijaCorrespondencia", [](DialogDriver& c) {
      c.ClickRow(kCurrentList, 62);
      c.DoubleClickRow(kCurrentList, 62);  // the fictitious level keeps its pair
      c.ClickRow(kCurrentList, 0);
      c.DoubleClickRow(kCurrentList, 0);   // A unpaired
      // A is without a partner but file row 2 has one. Two rows can be joined only if both are
      // free, and parted only if they are partners, so this brings the second notice and the count
      // stays at 1.
      c.ClickRow(kFileList, 2);
      c.DoubleClickRow(kFileList, 2);      // 2 has its pair
      EXPECT_EQ(c.Text(400), "Sin corresp.: 1");
      c.Click(303);                        // "Quitar correspondencia"
      // All pairs go but the fictitious one, which leaves 62 of the 63 rows unpaired.
      EXPECT_EQ(c.Text(401), "Sin corresp.: 62");
      c.ClickRow(kCurrentList, 0);
      c.ClickRow(kFileList, 1);
      // Joins the rows marked in both lists, current row 0 and file row 1, and moves the mark to
      // the next current row without a partner.
      c.DoubleClickRow(kFileList, 1);      // A with the file's B
      EXPECT_EQ(c.SelectedRows(kCurrentList), std::vector<int>{1}) << "on to the next without pair";
      c.Click(110);                        // No: the dialog stays
      EXPECT_TRUE(c.IsOpen());
      c.Click(110);                        // Yes: the rest in order
    });
    d.Click(kLoad);
    d.Click(101);
  });
  Command(kEditLevels);
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "El nivel 63 no es editable",
                         "Para asignar los elementos deben no tener correspondientes.\nPara quitar ambos deben ser "
                         "correspondientes.",
                         "Los elementos no asignados se añadirán correlativamente. ¿Continuar?",
                         "Los elementos no asignados se añadirán correlativamente. ¿Continuar?"}));
  EXPECT_EQ(model::Level(model::SubjectRecord(0)), 1) << "A went to the file's B";
}

TEST_F(LevelCorrespondenceTest, TypesPairByNameAndCancellingChangesNothing) {
  // Types are a set of bits, one for each row, so following a type from row 0 to row 1 turns bit 0
  // into bit 1.
  model::SetTypeBits(model::SubjectRecord(0), 1 << 0);
  LabelRecords types(files::kTypeSlots, {"", ""});
  types[0].first = "Segundo";
  types[1].first = "PRIMERO";
  OfferFile(types, false);
  OnDialog("TiposDatos", [&](DialogDriver& d) {
    d.SetText(kAbbreviationBox, "Primero");
    d.SetText(kAbbreviationBox + 1, "Segundo");
    OnDialog("ElijaCorrespondencia", [](DialogDriver& c) {
      EXPECT_EQ(c.Caption(), "Correspondencia de tipos");
      c.Click(110);
    });
    d.Click(kLoad);
    EXPECT_EQ(d.Text(kAbbreviationBox), "Segundo");
    d.Click(101);
  });
  Command(kEditTypes);
  EXPECT_EQ(model::TypeBits(model::SubjectRecord(0)), 1 << 1);

  OfferFile(types, false);
  OnDialog("TiposDatos", [&](DialogDriver& d) {
    // 2 cancels the pairing. The levels or types dialog beneath stays open and is still accepted
    // with 101, so unchanged boxes and bits show that the cancelled file left nothing behind.
    OnDialog("ElijaCorrespondencia", [](DialogDriver& c) { c.Click(2); });
    d.Click(kLoad);
    EXPECT_EQ(d.Text(kAbbreviationBox), "Segundo") << "the boxes as they were";
    d.Click(101);
  });
  Command(kEditTypes);
  EXPECT_EQ(model::TypeBits(model::SubjectRecord(0)), 1 << 1);
}

}  // namespace
}  // namespace datatest
