// The list of multiple rooms with their associated rooms, printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "editors/data_window_dialogs.h"
#include "editors_fixture.h"
#include "model/model.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/print_script.h"
#include "platform/text1252.h"
#include "services/print_service.h"

namespace editorstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

using MultipleRoomsListTest = EditorsTest;

std::string CodeOf(int room) {
  char code[16] = {};
  model::FormatCodeSpaceLevel(model::kRooms, room, code);
  return platform::Utf8From1252(std::string(code).substr(0, 5));
}

// Rooms 2 < 3 form a chain; 5 and 6 are associated with 2. The printed
// rows keep the screen's columns: the abbreviation is a piece of its own,
// drawn in the rooms' colour and font, the number of an associated room
// another.
TEST_F(MultipleRoomsListTest, ThePrintedRowsKeepTheColumnsOfTheScreen) {
  ASSERT_TRUE(Open(model::kRooms));
  ASSERT_GT(model::ElementCountOfKind(model::kRooms), 6);
  for (int r = 0; r < model::ElementCountOfKind(model::kRooms); ++r) {
    for (int offset : {147, 150, 151}) model::RoomRecord(r)[offset] = 0;
  }
  model::SetRoomMultiple(model::RoomRecord(2), 2);
  model::SetRoomMultiple(model::RoomRecord(3), 4);
  model::RoomRecord(2)[151] = 3;
  model::RoomRecord(5)[147] = 2;
  model::RoomRecord(6)[147] = 2;
  std::fill_n(model::ElementMarkArray(), model::ElementCountOfKind(model::kRooms), 0);
  model::ElementMarkArray()[3] = 1;

  const std::string pdf = ::testing::TempDir() + "vako_aulas_multiples_filas.pdf";
  platform::driver::InstallTestPrinter(pdf);
  services::PrintEngine().toPdf = false;
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                          platform::driver::AnswerPrintFont(10)});
  OnDialog("TituloImpresion", [](DialogDriver& d) { d.Click(1); });
  OnDialog("AulasMultiplesAso", [](DialogDriver& d) {
    EXPECT_EQ(d.Rows(200), (std::vector<std::string>{"2", "5", "6", "3"}));
    d.Click(999);
    d.Click(1);
  });
  editors::RunAulasMultiplesAso(platform::kNoWindow);
  const auto& pages = platform::driver::PrintedPages();
  ASSERT_EQ(pages.size(), 1u);
  std::vector<std::string> texts;
  for (const auto& t : pages[0].texts) texts.push_back(t.text);
  const auto printed = [&texts](const std::string& text) { return std::count(texts.begin(), texts.end(), text); };
  EXPECT_EQ(printed("Listado de aulas"), 1);
  for (int room : {2, 3, 5, 6}) EXPECT_EQ(printed(CodeOf(room)), 1) << room;
  EXPECT_EQ(printed("<"), 1);    // 3 has a smaller room
  EXPECT_EQ(printed("(4)"), 1);  // its most classes
  EXPECT_EQ(printed("1"), 2);    // 5, the first room associated with 2, and the page number
  EXPECT_EQ(printed("2"), 1);    // 6, the second
  platform::driver::RemoveTestPrinter();
  std::filesystem::remove(pdf);
}

}  // namespace
}  // namespace editorstest
