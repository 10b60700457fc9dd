// The fixed fields of teachers: the 63 fields both dialogs list, the teacher
// list without the no-teacher element, and marks that change nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/data.h"
#include "data/fixed_fields.h"
#include "data_fixture.h"
#include "model/fields/fixed_fields.h"
#include "model/model.h"
#include "platform/message.h"
#include "platform/testing/dialog_script.h"
#include "platform/window.h"
#include "services/key_hook.h"

namespace datatest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Joins the records of all teachers, element 0 included, into one snapshot. Comparing two of them
// shows a change in any byte of any teacher.
std::vector<std::uint8_t> TeacherBytes() {
  std::vector<std::uint8_t> bytes;
  for (int t = 0; t < model::ElementCountOfKind(model::kTeachers); ++t) {
    const model::Record r = model::TeacherRecord(t);
    bytes.insert(bytes.end(), r, r + model::RecordSize(model::kTeachers));
  }
  return bytes;
}

// Opens the teachers' window with the key hook installed, which the F5 of the second test depends
// on. At the end the hook is removed before the base class tears down, and a dialog that opened
// without a script fails the test.
class FixedFieldsTest : public DataWindowTest {
 protected:
  void SetUp() override {
    DataWindowTest::SetUp();
    platform::driver::ClearDialogScripts();
    services::InstallMessageFilterHook();  // F5 and the other keys become commands
    ASSERT_TRUE(Open(model::kTeachers));
  }
  void TearDown() override {
    services::RemoveMessageFilterHook();
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    platform::driver::ClearDialogScripts();
    DataWindowTest::TearDown();
  }
};

TEST_F(FixedFieldsTest, ChoosingFixedFieldsListsTheConditionsAndChangesNothing) {
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  ASSERT_GE(teachers, 3);
  data::SetCurrentElement(2);
  const std::vector<std::uint8_t> before = TeacherBytes();
  model::Model().modifiedFlags = 0;
  OnDialog("ELIJACAMPOSFIJOS", [teachers](DialogDriver& d) {
    EXPECT_EQ(d.Caption().rfind("Elija profesor y campos fijos (un campo fijo", 0), 0u) << d.Caption();
    const std::vector<std::string> rows = d.Rows(200);
    ASSERT_EQ(rows.size(), 63u);
    EXPECT_EQ(rows[0], "HoInc:Horas incomp. prof.");
    EXPECT_EQ(rows[45], "DiCo :Días completos");
    EXPECT_EQ(rows[39], "Horas");  // a field without a name shows its abbreviation
    EXPECT_EQ(rows[62], "Prefe");
    EXPECT_EQ(d.Rows(400).size(), static_cast<std::size_t>(teachers - 1));  // no "no teacher" row
    // The list leaves out element 0, so its rows run one behind the order positions and there is
    // one row fewer than there are teachers.
    EXPECT_EQ(d.SelectedRows(400), std::vector<int>{model::OrderPositionOf(model::kTeachers, 2) - 1});
    EXPECT_EQ(d.Text(401), "2");
    EXPECT_TRUE(d.SelectedRows(200).empty());
    d.ClickRow(200, 3);
    // Row 3 is the anchor of the range, so Shift with row 6 selects 3 to 6.
    d.ClickRow(200, 6, false, true);  // a Shift range
    EXPECT_EQ(d.SelectedRows(200), (std::vector<int>{3, 4, 5, 6}));
    d.ClickRow(400, 0);  // another teacher: the marks of the first are stored
    EXPECT_TRUE(d.SelectedRows(200).empty());
    d.Click(1);
  });
  Command(data::kChooseFixedFieldsCommand);
  // Accepting the dialog with rows 3 to 6 marked must not make a field of teacher 2 fixed. The
  // records and the modified flags stay as they were too.
  for (int row = 0; row < data::kFixedFieldRows; ++row) {
    EXPECT_GE(data::FixedFieldCode(row), 63) << row;
    EXPECT_EQ(model::IsFieldFixed(2, data::FixedFieldCode(row)), 0) << row;
  }
  EXPECT_EQ(TeacherBytes(), before);
  EXPECT_EQ(model::Model().modifiedFlags, 0);
}

TEST_F(FixedFieldsTest, PuttingOrRemovingPicksOneFieldOfTheTeacher) {
  OnDialog("PONERQUITARCAMPOFIJO", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption().rfind("Elija campo a poner fijo de ", 0), 0u) << d.Caption();
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{62});  // the preference marks select "Prefe"
    EXPECT_EQ(d.Text(201), "63");
    d.ClickRow(200, 45);
    d.PressKey(platform::key::kF5);
    // The key's command has to run while the dialog script is still active, so the pending
    // messages are dispatched here.
    platform::DispatchPending();
  });
  // The call returns the row picked, 45, and leaves the fixing to its caller: the field still
  // counts as not fixed afterwards.
  EXPECT_EQ(data::RunPutOrRemoveFixedField(platform::kNoWindow, 1, data::kPutFixedFieldCommand, 1), 45);
  EXPECT_EQ(model::IsFieldFixed(1, 87), 0);

  OnDialog("PONERQUITARCAMPOFIJO", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption().rfind("Elija campo a quitar fijo de ", 0), 0u) << d.Caption();
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{33});  // field 71 selects "MLiTo"
    // No field was made fixed before, so the row does not carry the word "FIJO".
    EXPECT_EQ(d.Rows(200)[33].find("FIJO"), std::string::npos);
    d.Click(2);
  });
  // The last argument decides the row selected at the start, 33 for 71 and 62 for the 1 above.
  // Cancelling gives -1, which cannot be mistaken for a row.
  EXPECT_EQ(data::RunPutOrRemoveFixedField(platform::kNoWindow, 1, data::kRemoveFixedFieldCommand, 71), -1);
}

}  // namespace
}  // namespace datatest
