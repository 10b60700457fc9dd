// The SAGA code dialog on a small ".cdg" table written by the tests.
#include <string>
#include <vector>

#include "files/admin_codes.h"
#include "interchange/interchange.h"
#include "interchange_fixture.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/testing/dialog_script.h"
#include "services/program_preferences.h"
#include "setup/notifications.h"

namespace {

using interchangetest::Padded;
using interchangetest::SagaRecord;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

class SagaCodeDialogTest : public interchangetest::CodesTest {
 protected:
  void SetUp() override {
    CodesTest::SetUp();
    UseCodeSet(files::kSaga, folder_);
    std::string teachers;
    for (int i = 1; i <= 16; ++i) teachers += SagaRecord("", "Profesor " + std::string(1, static_cast<char>('A' + i)));
    teachers += SagaRecord("", "Alonso");  // record 17, first by name
    WriteTable(folder_, "vako_3pr.cdg", teachers);
  }
  // The order box is a preference of the program: the other tests find it
  // as it was.
  void TearDown() override {
    services::pref::SetByte(services::pref::kCodeListOrder, 0);
    CodesTest::TearDown();
  }

  std::string Code(int kind, int element) const {
    return std::string(reinterpret_cast<const char*>(model::ElementRecordAt(kind, element) + model::kCodeOffset), 16);
  }
};

TEST_F(SagaCodeDialogTest, InAlphabeticalOrderARecordKeepsItsNumber) {
  services::pref::SetByte(services::pref::kCodeListOrder, 1);
  const int teacher = AddCoded(model::kTeachers, "");
  OnDialog("CodigoDatSaga", [](DialogDriver& d) {
    EXPECT_TRUE(d.Checked(105));
    EXPECT_EQ(d.Text(102), "1");
    d.Click(110);
  });
  EXPECT_EQ(interchange::RunElementCodeDialog(platform::kNoWindow, model::kTeachers, teacher), 1);
  EXPECT_EQ(Code(model::kTeachers, teacher), Padded("17", 16));
}

TEST_F(SagaCodeDialogTest, TheNextElementIsOfferedTheRecordAfterTheNearestNumberedOne) {
  services::pref::SetByte(services::pref::kCodeListOrder, 0);
  AddCoded(model::kTeachers, "3");
  AddCoded(model::kTeachers, "ABC");  // not a number: passed over
  const int teacher = AddCoded(model::kTeachers, "");
  OnDialog("CodigoDatSaga", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(102), "4");
    d.Click(105);  // by name: record 4 stays chosen, fifth after Alonso
    EXPECT_EQ(d.Text(102), "5");
    d.Click(109);
  });
  EXPECT_EQ(interchange::RunElementCodeDialog(platform::kNoWindow, model::kTeachers, teacher), 1);
  EXPECT_EQ(Code(model::kTeachers, teacher), Padded("", 16));
  EXPECT_EQ(services::pref::Byte(services::pref::kCodeListOrder) & 1, 1);
}

TEST_F(SagaCodeDialogTest, RoomsAreInFileOrderWithoutTheBox) {
  services::pref::SetByte(services::pref::kCodeListOrder, 1);
  WriteTable(folder_, "vako_3de.cdg", SagaRecord("", "Zeta") + SagaRecord("", "Alfa"));
  const int room = AddCoded(model::kRooms, "");
  OnDialog("CodigoDatSaga", [](DialogDriver& d) {
    EXPECT_FALSE(d.Shown(105));
    EXPECT_FALSE(d.Shown(999));
    d.Click(110);
  });
  EXPECT_EQ(interchange::RunElementCodeDialog(platform::kNoWindow, model::kRooms, room), 1);
  EXPECT_EQ(Code(model::kRooms, room), Padded("1", 16));
}

// The other kinds bring the record offered five rows below the top of the
// list; rooms open on it without that scroll, the list only showing it.
TEST_F(SagaCodeDialogTest, OnlyRoomsOpenWithoutBringingTheRecordBelowTheTop) {
  std::string rooms;
  std::string teachers;
  for (int i = 1; i <= 60; ++i) {
    rooms += SagaRecord("", "Aula " + std::to_string(i));
    teachers += SagaRecord("", "Profesor " + std::to_string(i));
  }
  WriteTable(folder_, "vako_3de.cdg", rooms);
  WriteTable(folder_, "vako_3pr.cdg", teachers);
  AddCoded(model::kRooms, "41");
  const int room = AddCoded(model::kRooms, "");
  AddCoded(model::kTeachers, "41");
  const int teacher = AddCoded(model::kTeachers, "");
  for (const int kind : {model::kRooms, model::kTeachers}) {
    OnDialog("CodigoDatSaga", [kind](DialogDriver& d) {
      EXPECT_EQ(d.Text(102), "42");
      const int top = platform::ListTopIndex(platform::DialogItem(d.Handle(), 200));
      if (kind == model::kTeachers) {
        EXPECT_EQ(top, 41 - 5);
      } else {
        EXPECT_LT(top, 41 - 5);
      }
      d.Click(2);
    });
    EXPECT_EQ(interchange::RunElementCodeDialog(platform::kNoWindow, kind, kind == model::kRooms ? room : teacher), -1);
  }
}

TEST_F(SagaCodeDialogTest, ATableOfAnotherLengthIsRefused) {
  WriteTable(folder_, "vako_3un.cdg", std::string(113, ' '));
  const int group = AddCoded(model::kGroups, "");
  EXPECT_EQ(interchange::RunElementCodeDialog(platform::kNoWindow, model::kGroups, group), 0);
  EXPECT_EQ(Texts().size(), 1u);  // "Longitud no requerida de archivo"
}

// With SAGA codes a period's code cell of the hours page takes a typed
// code, and only that cell is redrawn.
TEST_F(SagaCodeDialogTest, AnHoursPageCodeCellTakesATypedCode) {
  OnDialog("CodigoEdita", [](DialogDriver& d) {
    d.SetText(102, "T2");
    d.Click(1);
  });
  EXPECT_EQ(interchange::EditPeriodCodeFromHoursPage(platform::kNoWindow, 1), setup::kRedrawPeriodCode);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(model::Model().parameters.data() + model::kPeriodCodesOffset + 12), 3),
            std::string("T2\0", 3));
}

}  // namespace
