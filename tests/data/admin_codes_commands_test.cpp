// The data window over administration codes: "Código erróneo" (Shift+F12)
// finds the elements whose codes are not in the code set, and the code
// button hands out the codes of the kind's pool.

#include <filesystem>
#include <fstream>
#include <string>

#include "data/data.h"
#include "data/data_window.h"
#include "data_fixture.h"
#include "files/admin_codes.h"
#include "files/timetable_state.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "tests/fixtures/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
namespace driver = platform::driver;

constexpr int kWrongCode = 1888;
constexpr int kCodeButton = 129;
constexpr int kImportedCodes = 1249;  // "Códigos importados..." (Ctrl+I)

class AdminCodesCommandsTest : public datatest::DataWindowTest {
 protected:
  void TearDown() override {
    files::TimetableFile().adminCodes.fill(0);
    for (auto& pool : files::TimetableFile().codeRecords) pool.clear();
    DataWindowTest::TearDown();
  }
  void SetCode(int kind, int element, std::string code) {
    code.resize(16, ' ');
    std::copy(code.begin(), code.end(), model::ElementRecordAt(kind, element) + model::kCodeOffset);
  }
  std::string CodeOf(int kind, int element) const {
    const auto* code = model::ElementRecordAt(kind, element) + model::kCodeOffset;
    return std::string(reinterpret_cast<const char*>(code), 16);
  }
  void AddPoolCodes(int kind, std::initializer_list<const char*> codes) {
    std::vector<std::uint8_t>& pool = files::TimetableFile().codeRecords[static_cast<std::size_t>(kind)];
    for (const char* code : codes) {
      std::string record = code;
      record.resize(16, ' ');
      pool.insert(pool.end(), record.begin(), record.end());
    }
  }
  // A key of the window's accelerator table, as the main loop applies it.
  void PressKey(int key, unsigned modifiers) {
    platform::Message m;
    m.id = platform::Msg::KeyDown;
    m.key = key;
    m.modifiers = modifiers;
    platform::ApplyAccelerator(window_, services::ShellState().workAccelerators, m);
    platform::DispatchPending();
  }
  void ClickCodeButton() {
    const platform::WindowHandle button = platform::ChildById(window_, kCodeButton);
    platform::SendMsg(window_, platform::CommandMessage(kCodeButton, platform::notify::kClicked, button));
    platform::DispatchPending();
  }
  fixtures::ScratchFolder scratch_{"data_codes"};
  const fs::path& folder_ = scratch_.path();
};

// A Séneca code set of one group: Shift+F12 goes from wrong code to wrong
// code round the list, and says so when there is none.
TEST_F(AdminCodesCommandsTest, WrongCodesAreFoundInTurn) {
  const int groups = model::ElementCountOfKind(model::kGroups);
  ASSERT_GE(groups, 3);
  std::ofstream(folder_ / "vako_3un.txt", std::ios::binary) << std::string("G1") + std::string(32, ' ') + "\n";
  files::SetCodeSetNumber(3);
  files::SetAdministrationSystem(files::kSeneca);
  ASSERT_TRUE(files::SetCodeFilesBaseName((folder_ / "vako_3").string()));
  for (int g = 0; g < groups; ++g) SetCode(model::kGroups, g, "G1");
  const int first = model::ElementAtOrderPosition(model::kGroups, 1);
  const int second = model::ElementAtOrderPosition(model::kGroups, 2);
  SetCode(model::kGroups, first, "X1");
  SetCode(model::kGroups, second, "X2");
  ASSERT_TRUE(Open(model::kGroups));
  EXPECT_FALSE(Greyed(kWrongCode));
  Command(kWrongCode);
  EXPECT_EQ(Cursor(), 1);
  Command(kWrongCode);
  EXPECT_EQ(Cursor(), 2);
  Command(kWrongCode);
  EXPECT_EQ(Cursor(), 1);  // round again
  EXPECT_TRUE(Texts().empty());
  SetCode(model::kGroups, first, "G1");
  SetCode(model::kGroups, second, "G1");
  Command(kWrongCode);
  EXPECT_EQ(Texts(), std::vector<std::string>{"No se encuentra"});
  EXPECT_TRUE(platform::WindowVisible(platform::ChildById(window_, kCodeButton)));  // codes active
}

// With the ITACA codes a room whose code the code set lacks becomes
// current and is named in a notice; rooms without a code are passed over.
TEST_F(AdminCodesCommandsTest, AnItacaRoomWithAnUnknownCodeIsNamedInANotice) {
  std::string record = "AULA1";
  record.resize(66, ' ');
  std::ofstream(folder_ / "vako_3de.txt", std::ios::binary) << record + "\n";
  files::SetCodeSetNumber(3);
  files::SetAdministrationSystem(files::kItaca);
  ASSERT_TRUE(files::SetCodeFilesBaseName((folder_ / "vako_3").string()));
  const int rooms = model::ElementCountOfKind(model::kRooms);
  ASSERT_GE(rooms, 2);
  const int wrong = model::ElementAtOrderPosition(model::kRooms, rooms - 1);
  for (int r = 1; r < rooms; ++r) SetCode(model::kRooms, r, r == wrong ? "AULA9" : "AULA1");
  ASSERT_TRUE(Open(model::kRooms));
  Command(kWrongCode);
  EXPECT_EQ(Cursor(), rooms - 1);
  ASSERT_FALSE(driver::ShownMessageBoxes().empty());
  EXPECT_EQ(driver::ShownMessageBoxes().back().text, "El código no existe");
  EXPECT_EQ(driver::ShownMessageBoxes().back().caption, "Aviso");
}

// Without administration codes the pool's codes go to one element after
// another until the user stops; emptying the pool hides the button.
TEST_F(AdminCodesCommandsTest, TheCodeButtonHandsOutThePoolsCodes) {
  AddPoolCodes(model::kSubjects, {"ALFA", "BETA", "GAMMA"});
  ASSERT_TRUE(Open(model::kSubjects));
  EXPECT_TRUE(platform::WindowVisible(platform::ChildById(window_, kCodeButton)));
  data::SetCurrentElement(model::ElementAtOrderPosition(model::kSubjects, 0));
  driver::OnDialog("CodigoDatos", [](driver::DialogDriver& d) {
    d.ClickRow(200, 1);
    d.Click(300);
  });
  driver::OnDialog("CodigoDatos", [](driver::DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{2});
    d.Click(300);
  });
  driver::OnDialog("CodigoDatos", [](driver::DialogDriver& d) { d.Click(2); });
  ClickCodeButton();
  EXPECT_EQ(CodeOf(model::kSubjects, model::ElementAtOrderPosition(model::kSubjects, 0)).substr(0, 5), "BETA ");
  EXPECT_EQ(CodeOf(model::kSubjects, model::ElementAtOrderPosition(model::kSubjects, 1)).substr(0, 5), "GAMMA");
  EXPECT_EQ(Cursor(), 2);

  driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes});
  driver::OnDialog("CodigoDatos", [](driver::DialogDriver& d) { d.Click(151); });
  ClickCodeButton();
  EXPECT_EQ(files::CodePoolCount(model::kSubjects), 0);
  EXPECT_FALSE(platform::WindowVisible(platform::ChildById(window_, kCodeButton)));
}

// "Códigos importados..." (Ctrl+I) runs the code button's editor; it is
// offered only with codes to give and on an element that takes one.
TEST_F(AdminCodesCommandsTest, CtrlIGivesTheImportedCodesWhereTheyCanGo) {
  ASSERT_TRUE(Open(model::kRooms));
  EXPECT_TRUE(Greyed(kImportedCodes));  // no codes
  Close();
  AddPoolCodes(model::kRooms, {"R1", "R2"});
  ASSERT_TRUE(Open(model::kRooms));
  Command(1193);  // the first position: room 1, which stands for no room
  EXPECT_TRUE(Greyed(kImportedCodes));
  int shown = 0;
  driver::OnDialog("CodigoDatos", [&](driver::DialogDriver&) { ++shown; });
  PressKey('I', platform::mod::kControl);
  EXPECT_EQ(shown, 0);
  driver::ClearDialogScripts();

  Command(1194);  // the last room: the editor stops after it
  EXPECT_FALSE(Greyed(kImportedCodes));
  driver::OnDialog("CodigoDatos", [&](driver::DialogDriver& d) {
    ++shown;
    d.ClickRow(200, 1);
    d.Click(300);
  });
  PressKey('I', platform::mod::kControl);
  EXPECT_EQ(shown, 1);
  const int last = model::ElementAtOrderPosition(model::kRooms, model::ElementCountOfKind(model::kRooms) - 1);
  EXPECT_EQ(CodeOf(model::kRooms, last).substr(0, 3), "R2 ");
}

}  // namespace
