// The code button beside the code field of the data window: the kind's pool
// of imported codes comes before the administration codes, and on room 1 or
// teacher 1 the button only makes the code field current.
#include <gtest/gtest.h>

#include <string>

#include "data/data.h"
#include "editors_fixture.h"
#include "files/admin_codes.h"
#include "files/timetable_state.h"
#include "model/model.h"
#include "platform/message.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"

namespace editorstest {
namespace {

namespace driver = platform::driver;

// Drives the code button of an open data window through real messages. The fixture puts padded
// codes into the timetable file's pool, opens the window for a kind, makes an element current and
// sends the click as a command message. The tests then read the message box, the current field or
// the element's record. The pool and the code set number are global, so they are reset after each
// test before the base fixture is torn down.
constexpr int kCodeButton = 129;
constexpr int kCodeField = 6;

class CodeButtonTest : public EditorsTest {
 protected:
  void TearDown() override {
    files::SetCodeSetNumber(0);
    for (auto& pool : files::TimetableFile().codeRecords) pool.clear();
    EditorsTest::TearDown();
  }
  // Codes lie end to end in the pool, 16 characters each, so the name is padded with spaces (a
  // longer one would be cut): "R1" becomes "R1" and 14 spaces, and the pool counts one code.
  void AddPoolCode(int kind, std::string code) {
    code.resize(16, ' ');
    auto& pool = files::TimetableFile().codeRecords[static_cast<std::size_t>(kind)];
    pool.insert(pool.end(), code.begin(), code.end());
  }
  void ClickCodeButton() {
    const platform::WindowHandle button = platform::ChildById(window_, kCodeButton);
    platform::SendMsg(window_, platform::CommandMessage(kCodeButton, platform::notify::kClicked, button));
    platform::DispatchPending();
  }
};

TEST_F(CodeButtonTest, OnRoomOneOnlyTheCodeFieldBecomesCurrent) {
  AddPoolCode(model::kRooms, "R1");
  ASSERT_TRUE(Open(model::kRooms));
  data::SetCurrentElement(0);
  // The current field is set explicitly before the click, so that the field position checked below
  // tells what the click did.
  data::MakeFieldCurrent(2);
  driver::ClearShownMessageBoxes();
  ClickCodeButton();  // no code dialog opens
  ASSERT_EQ(driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(driver::ShownMessageBoxes()[0].text, "El aula 1 y el profesor 1 no son editables");
  EXPECT_EQ(data::CurrentFieldEditTarget().fieldPosition, model::FieldCodeIndex(kCodeField, model::kRooms));
  EXPECT_EQ(files::CodePoolCount(model::kRooms), 1);
}

TEST_F(CodeButtonTest, ThePoolComesBeforeTheAdministrationCodes) {
  AddPoolCode(model::kSubjects, "ALFA");
  ASSERT_TRUE(Open(model::kSubjects));
  files::SetCodeSetNumber(3);
  const int first = model::ElementAtOrderPosition(model::kSubjects, 0);
  data::SetCurrentElement(first);
  // The scripts are registered before the click because the dialogs run inside it.
  driver::OnDialog("CodigoDatos", [](driver::DialogDriver& d) {
    d.ClickRow(200, 0);
    d.Click(300);
  });
  driver::OnDialog("CodigoDatos", [](driver::DialogDriver& d) { d.Click(2); });  // the next subject: none
  ClickCodeButton();
  const std::uint8_t* code = model::ElementRecordAt(model::kSubjects, first) + model::kCodeOffset;
  // Five characters are compared, so the space after the name shows that the padding came along.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(code), 5), "ALFA ");
}

}  // namespace
}  // namespace editorstest
