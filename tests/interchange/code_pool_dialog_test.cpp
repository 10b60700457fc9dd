// The code pool dialog and the typed code of a period.
#include <string>

#include "files/admin_codes.h"
#include "files/timetable_state.h"
#include "interchange/interchange.h"
#include "interchange_fixture.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"

namespace {

using interchangetest::CodesTest;
namespace driver = platform::driver;

// Every test starts with six codes in the rooms' pool and one added room that has no code yet. Run
// returns what the dialog returns: the index of the code chosen, counted from 0, or -1 when it
// ends without a choice.
class CodePoolTest : public CodesTest {
 protected:
  void SetUp() override {
    CodesTest::SetUp();
    std::vector<std::uint8_t>& pool = files::TimetableFile().codeRecords[model::kRooms];
    pool.clear();
    for (int i = 1; i <= 6; ++i) {
      std::string code = "AULA" + std::to_string(i);
      // The pool is a flat run of 16-byte records with no separators, so each code must be padded
      // before it is appended. "AULA1" gets 11 spaces and the six codes make 96 bytes; without the
      // padding the second code would begin inside the first record.
      code.resize(16, ' ');
      pool.insert(pool.end(), code.begin(), code.end());
    }
    room_ = AddCoded(model::kRooms, "");
  }
  // Opens the dialog for the element; the script acts on it.
  int Run(int element, const driver::DialogScript& script) {
    // The script has to be registered before the dialog is run, because the call below returns
    // with the dialog's result.
    driver::OnDialog("CodigoDatos", script);
    return interchange::RunCodePoolDialog(platform::kNoWindow, model::kRooms, element);
  }
  int room_ = 0;
};

// The code after the one chosen last is offered; after the last nothing is.
TEST_F(CodePoolTest, TheNextDialogOffersTheNextCode) {
  // The three runs build on each other and cannot be reordered: taking row 4 makes the second run
  // open on row 5, and taking that one leaves the third run with nothing to offer.
  EXPECT_EQ(Run(room_, [](driver::DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Elija el código a asignar");
    EXPECT_EQ(d.Rows(200).size(), 6u);
    d.ClickRow(200, 4);
    // Rows count from 0 but the position shown counts from 1, so row 4 reads as 5 of 6.
    EXPECT_EQ(d.Text(101), "5");
    EXPECT_EQ(d.Text(102), "6");
    d.Click(300);
  }), 4);
  EXPECT_EQ(Run(room_, [](driver::DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{5});
    d.Click(300);
  }), 5);
  EXPECT_EQ(Run(room_, [](driver::DialogDriver& d) {
    // After row 5 the next would be row 6, past the end of the pool. With no row selected both
    // accepting and deleting are disabled, yet a double click on a row still takes its code.
    EXPECT_TRUE(d.SelectedRows(200).empty());
    EXPECT_FALSE(d.Enabled(300));
    EXPECT_FALSE(d.Enabled(150));
    d.DoubleClickRow(200, 2);
  }), 2);
}

TEST_F(CodePoolTest, CodesAreDeletedOneOrAll) {
  EXPECT_EQ(Run(room_, [](driver::DialogDriver& d) {
    d.ClickRow(200, 1);
    d.Click(150);
    EXPECT_EQ(d.Rows(200).size(), 5u);
    EXPECT_EQ(d.Text(102), "5");
    // Leaving with button 2 returns -1 but does not bring the deleted code back: "AULA2" is gone,
    // "AULA3" has moved from index 2 to 1, and the model is marked as modified.
    d.Click(2);
  }), -1);
  EXPECT_EQ(files::CodePoolCode(model::kRooms, 1).substr(0, 5), "AULA3");
  EXPECT_EQ(model::Model().modifiedFlags, 0x3FB);
  // "B.todos" asks twice; a No keeps the pool.
  driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerNo, platform::kAnswerYes, platform::kAnswerYes});
  EXPECT_EQ(Run(room_, [](driver::DialogDriver& d) {
    // The first click uses up the answers Yes and No, the second the two Yes, which empty the
    // pool.
    d.Click(151);
    EXPECT_TRUE(d.IsOpen());
    d.Click(151);
  }), -1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"¿Desea borrar todos los códigos?", "¿Está seguro?",
                                               "¿Desea borrar todos los códigos?", "¿Está seguro?"}));
  EXPECT_EQ(files::CodePoolCount(model::kRooms), 0);
}

TEST_F(CodePoolTest, TheFixedFirstRoomTakesNoCode) {
  EXPECT_EQ(Run(0, [](driver::DialogDriver& d) {
    d.ClickRow(200, 0);
    EXPECT_FALSE(d.Enabled(300));
    d.DoubleClickRow(200, 0);  // still ends with the code: the caller stores nothing
  }), 0);
  EXPECT_EQ(Run(0, [](driver::DialogDriver& d) {
    d.ClickRow(200, 2);
    d.Focus(200);
    d.PressKey(platform::key::kEnter);  // so does Enter, "Aceptar" being disabled
  }), 2);
  // The refusal depends on the kind as well as the index: element 0 is closed to codes for rooms
  // but open for subjects.
  EXPECT_FALSE(interchange::CodePoolElementEditable(model::kRooms, 0));
  EXPECT_TRUE(interchange::CodePoolElementEditable(model::kSubjects, 0));
}

TEST_F(CodesTest, ATypedPeriodCodeFillsItsTwelveCharacters) {
  // Séneca and Rayuela pad the typed text with spaces up to 12 characters. Delphos and Saga end it
  // with a zero byte, so "12A" is compared over 4 bytes and an empty text over 1; twelve typed
  // characters fill the field and leave no room for the zero.
  const struct {
    int system;
    const char* typed;
    std::string stored;  // what counts of the 12 characters
  } cases[] = {{files::kSeneca, "12A", "12A         "},
               {files::kRayuela, "", "            "},
               {files::kDelphos, "12A", std::string("12A\0", 4)},
               {files::kSaga, "", std::string(1, '\0')},
               {files::kSaga, "123456789012", "123456789012"}};
  std::uint8_t* code = model::Model().parameters.data() + model::kPeriodCodesOffset + 12;  // the second period
  for (const auto& c : cases) {
    UseCodeSet(c.system, folder_);
    // Filling the field with a letter makes leftovers visible: a byte the dialog should pad but
    // does not would still read 'z'.
    std::fill(code, code + 12, 'z');
    driver::OnDialog("CodigoEdita", [&](driver::DialogDriver& d) {
      EXPECT_EQ(d.Caption().substr(0, 6), "Hora: ");
      EXPECT_EQ(d.Text(102), "zzzzzzzzzzzz");
      d.SetText(102, c.typed);
      d.Click(1);
    });
    EXPECT_EQ(interchange::RunPeriodCodeEdit(platform::kNoWindow, 1), 1);
    // The length is passed explicitly because the field may hold a zero byte, or none at all when
    // twelve characters were typed.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(code), c.stored.size()), c.stored) << c.typed;
  }
  driver::OnDialog("CodigoEdita", [](driver::DialogDriver& d) {
    d.SetText(102, "otro");
    d.Click(2);
  });
  // Cancelling returns 0 and leaves the code stored by the last pass of the loop.
  EXPECT_EQ(interchange::RunPeriodCodeEdit(platform::kNoWindow, 1), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(code), 12), "123456789012");
}

}  // namespace
