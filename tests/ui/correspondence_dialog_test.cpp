// The correspondence between the current elements and those of another
// file, as the user checks and corrects it.
#include "ui/correspondence_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/correspondence.h"
#include "files/notifications.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "school_fixture.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kCurrentList = 200;
constexpr int kOtherList = 201;

class CorrespondenceDialogTest : public uitest::SchoolTest {
 protected:
  void SetUp() override {
    uitest::SchoolTest::SetUp();
    files::Notifications().chooseCorrespondence = ui::RunCorrespondenceDialog;
    for (int kind = 0; kind < model::kElementKindCount; ++kind) UseCopyOfCurrent(kind);
  }
  void TearDown() override {
    files::FreeCorrespondenceMaps(files::kModeAllShown);
    files::Notifications().chooseCorrespondence = nullptr;
    uitest::SchoolTest::TearDown();
  }
  // The other file's elements of the kind: a copy of the current ones.
  void UseCopyOfCurrent(int kind) {
    const int count = model::ElementCountOfKind(kind);
    other_[kind].assign(model::TableData(kind), model::TableData(kind) + count * model::RecordSize(kind));
    files::Correspondence().other[kind] = {other_[kind].data(), count, model::RecordSize(kind)};
    files::Correspondence().reducedRecords = false;
  }
  std::vector<std::uint8_t> other_[4];
};

TEST_F(CorrespondenceDialogTest, EqualElementsAreAllMatchedInEachKind) {
  std::vector<std::string> captions;
  for (int kind = 0; kind < model::kElementKindCount; ++kind) {
    OnDialog("ElijaCorrespondencia", [&](DialogDriver& d) {
      captions.push_back(d.Caption());
      EXPECT_EQ(d.Text(400), "Sin corresp.: 0");
      EXPECT_EQ(d.Text(401), "Sin corresp.: 0");
      EXPECT_EQ(d.Rows(kCurrentList).size(), d.Rows(kOtherList).size());
      d.Click(110);
    });
  }
  EXPECT_EQ(files::ChooseCorrespondences(platform::kNoWindow, files::kModeAllShown), 1);
  ASSERT_EQ(captions.size(), 4u);
  EXPECT_EQ(captions[1], "Correspondencia de Grupos. Los elementos sin correspondiente se añadirán y el resto "
                         "se acumularán al correspondiente.");
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

TEST_F(CorrespondenceDialogTest, PairsAreRemovedAndAssignedByDoubleClicks) {
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  ASSERT_GE(teachers, 3);
  bool shown = false;
  OnDialog("ElijaCorrespondencia", [&](DialogDriver& d) {
    shown = true;
    d.ClickRow(kCurrentList, 0);
    d.DoubleClickRow(kCurrentList, 0);  // teacher 1 stays with teacher 1
    d.ClickRow(kCurrentList, 2);
    d.DoubleClickRow(kCurrentList, 2);  // removes 3 <-> 3
    EXPECT_EQ(d.Text(400), "Sin corresp.: 1");
    EXPECT_EQ(d.Text(401), "Sin corresp.: 1");
    d.ClickRow(kOtherList, 1);
    d.DoubleClickRow(kOtherList, 1);  // 3 with 2: 2 has its pair
    d.ClickRow(kCurrentList, 2);
    d.ClickRow(kOtherList, 2);
    d.DoubleClickRow(kOtherList, 2);  // 3 with 3 again, then on to the next without pair
    EXPECT_EQ(d.Text(400), "Sin corresp.: 0");
    d.Click(2);
  });
  files::Correspondence().dialogKind = model::kTeachers;
  files::AllocCorrespondenceMaps(model::kTeachers);
  files::AutoMatchElements(model::kTeachers, false);
  EXPECT_EQ(ui::RunCorrespondenceDialog(platform::kNoWindow, model::kTeachers), 0);
  EXPECT_TRUE(shown);
  std::vector<std::string> texts;
  for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "Las aula 1 y los profesores 1 tienen que ser correspondientes",
                       "Para asignar los elementos deben no tener correspondientes.\nPara quitar ambos deben ser "
                       "correspondientes.",
                       "No se ha encontrado el dato"}));  // no further current teacher without pair
}

// Return acts on the list that has the focus, as its double click does, and
// ends the dialog only from "Aceptar"; the buttons find the next element
// without a pair on each side.
TEST_F(CorrespondenceDialogTest, ReturnActsOnTheFocusedListAndAcceptsOnlyFromAceptar) {
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  ASSERT_GE(teachers, 3);
  bool stillOpen = false;
  OnDialog("ElijaCorrespondencia", [&](DialogDriver& d) {
    platform::ActivateWindow(d.Handle());
    d.ClickRow(kCurrentList, 2);
    d.Focus(kCurrentList);
    d.PressKey(platform::key::kEnter);  // removes 3 <-> 3
    EXPECT_EQ(d.Text(400), "Sin corresp.: 1");
    stillOpen = d.IsOpen();
    d.ClickRow(kCurrentList, 0);
    d.Click(300);  // "Actuales": the next current teacher without a pair
    EXPECT_EQ(d.SelectedRows(kCurrentList), std::vector<int>{2});
    d.ClickRow(kOtherList, 0);
    d.Click(301);  // "Recuperados": the same on the other side
    EXPECT_EQ(d.SelectedRows(kOtherList), std::vector<int>{2});
    d.Focus(kOtherList);
    d.PressKey(platform::key::kEnter);  // pairs them again
    EXPECT_EQ(d.Text(400), "Sin corresp.: 0");
    EXPECT_EQ(d.Text(401), "Sin corresp.: 0");
    EXPECT_TRUE(d.IsOpen());
    d.Focus(110);
    d.PressKey(platform::key::kEnter);
  });
  files::Correspondence().dialogKind = model::kTeachers;
  files::AllocCorrespondenceMaps(model::kTeachers);
  files::AutoMatchElements(model::kTeachers, false);
  EXPECT_EQ(ui::RunCorrespondenceDialog(platform::kNoWindow, model::kTeachers), 1);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(files::UnmatchedCurrentCount(model::kTeachers), 0);
  EXPECT_EQ(files::Correspondence().currentToOther[model::kTeachers][2], 2);
}

TEST_F(CorrespondenceDialogTest, AutomaticMatchingPairsUniqueKeysAfterTheFirstDifference) {
  // The other file holds the subjects in reverse order: each pairs by its
  // abbreviation, except two current subjects with the same key.
  const int subjects = model::ElementCountOfKind(model::kSubjects);
  ASSERT_GE(subjects, 3);
  std::vector<std::uint8_t> reversed;
  const int size = model::RecordSize(model::kSubjects);
  for (int i = subjects - 1; i >= 0; --i) {
    reversed.insert(reversed.end(), other_[0].begin() + i * size, other_[0].begin() + (i + 1) * size);
  }
  other_[0] = reversed;
  files::Correspondence().other[0].records = other_[0].data();
  std::copy_n(model::SubjectRecord(0), size, model::SubjectRecord(1));  // a twin of subject 0
  files::AllocCorrespondenceMaps(model::kSubjects);
  EXPECT_EQ(files::AutoMatchElements(model::kSubjects, false), 1);
  const auto& map = files::Correspondence().currentToOther[model::kSubjects];
  EXPECT_EQ(map[0], -1);
  EXPECT_EQ(map[1], -1);
  EXPECT_EQ(map[2], subjects - 3);
  EXPECT_EQ(files::UnmatchedCurrentCount(model::kSubjects), 2);
}

}  // namespace
