// "Ordenar..." of the data window as the user builds a new order in
// OrdenarDatosAGA, cancels it, saves it as "Orden 1" or "Orden 2", and applies
// a saved order from the menu.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data/field_choice.h"
#include "data/sort_order.h"
#include "data_fixture.h"
#include "files/settings_file.h"
#include "model/model.h"
#include "platform/menu.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"

namespace datatest {
namespace {

namespace fs = std::filesystem;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Runs the sort dialog with scripted clicks and checks what it leaves behind: the keys, flags and
// descending bits in the model's header, the order of the subjects, the window's order text and
// the bytes in the settings file. The dialog runs inside Command or EditElementSortKeys, so each
// script is registered before that call. The fixture starts the tests from one ascending key and a
// zero-filled settings file in a temporary folder. The last test needs no window and checks the
// key texts directly.
constexpr int kOrder = 1231;
// The second saved order has the next id, so the tests reach it as kSavedOrder1 + 1.
constexpr int kSavedOrder1 = 2623;
constexpr int kNewOrder = 202;
constexpr int kAlphabeticalBits = 187;

class SortDialogTest : public DataWindowTest {
 protected:
  void SetUp() override {
    DataWindowTest::SetUp();
    platform::driver::ClearDialogScripts();
    folder_ = fs::temp_directory_path() / "vako_sort_dialog_test";
    fs::create_directories(folder_);
    const fs::path settings = folder_ / files::kSettingsFileName;
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before it is opened as settings.
    std::ofstream(settings, std::ios::binary) << std::string(files::kSettingsFileSize, '\0');
    ASSERT_EQ(files::OpenSettingsFile(settings.string()), files::SettingsOpen::Opened);
    services::pref::SetByte(kAlphabeticalBits, 0);
    model::SetSortKeys(model::kSubjects, {2}, 0);  // A-Abrev
    data::SetSortFlags(model::kSubjects, 0);
  }
  void TearDown() override {
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    platform::driver::ClearDialogScripts();
    DataWindowTest::TearDown();
    // The file is closed before its folder is removed, as Windows refuses to delete a file that is
    // still open.
    files::CloseSettingsFile();
    fs::remove_all(folder_);
  }
  // Lists the subjects as they stand in the sorted order, not by element index, so comparing two
  // results shows whether the order changed.
  std::vector<std::string> Abbreviations() const {
    std::vector<std::string> out;
    for (int p = 0; p < model::ElementCountOfKind(model::kSubjects); ++p) {
      const model::ConstRecord r = model::ElementRecordAt(model::kSubjects, model::ElementAtOrderPosition(model::kSubjects, p));
      std::string a(reinterpret_cast<const char*>(r), 5);
      // For a blank abbreviation find_last_not_of returns npos, and npos + 1 wraps to 0, so the
      // whole string is erased.
      a.erase(a.find_last_not_of(' ') + 1);
      out.push_back(a);
    }
    return out;
  }
  // Packs the sort state of a kind into ten bytes: eight key codes, the flag byte and the
  // descending bits. A saved order in the settings file has the same layout, so both can be
  // compared with the same array.
  std::array<std::uint8_t, 10> SortState(int kind) const {
    const auto& h = model::Model().header;
    std::array<std::uint8_t, 10> s{};
    for (int k = 0; k < 8; ++k) s[k] = h[model::kSortKeysOffset + 8 * kind + k];
    s[8] = h[model::kHandOrderOffset + kind];
    s[9] = h[model::kSortDescendingOffset + kind];
    return s;
  }
  // The row of list 200 that shows the text.
  static int RowOf(DialogDriver& d, const std::string& text) {
    const std::vector<std::string> rows = d.Rows(200);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i] == text) return static_cast<int>(i);
    }
    // A missing row fails the test without stopping the script, which goes on with row 0 and can
    // still close the dialog.
    ADD_FAILURE() << "no row " << text;
    return 0;
  }
  fs::path folder_;
};

TEST_F(SortDialogTest, AnEmptyNewOrderKeepsTheOrderAndCancelsIt) {
  ASSERT_TRUE(Open(model::kSubjects));
  const std::vector<std::string> before = Abbreviations();
  EXPECT_EQ(ChildText(data::kSortTextId), "Orden: A-Abrev.");
  OnDialog("OrdenarDatosAGA", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Elija campos para ordenación de Asignaturas");
    EXPECT_EQ(d.Rows(201), (std::vector<std::string>{"A-Abrev."}));
    EXPECT_TRUE(d.Rows(kNewOrder).empty());
    EXPECT_FALSE(d.Enabled(97));
    EXPECT_FALSE(d.Enabled(203));
    // Button 99 accepts the empty list 202. The subjects keep their places, but bit 0x80 is set in
    // the flags and the order text loses its keys.
    d.Click(99);
  });
  Command(kOrder);
  EXPECT_EQ(Abbreviations(), before);
  EXPECT_NE(data::SortFlags(model::kSubjects) & 0x80, 0);
  EXPECT_EQ(ChildText(data::kSortTextId), "Orden: ");
}

TEST_F(SortDialogTest, FieldRowsAndOrderRowsAreDrawnWhole) {
  ASSERT_TRUE(Open(model::kSubjects));
  OnDialog("OrdenarDatosAGA", [](DialogDriver& d) {
    const std::vector<std::string> fields = d.Rows(200);
    for (std::size_t row = 0; row < fields.size(); ++row) {
      // Expecting a vector of one text also fails a row that is drawn in several pieces.
      EXPECT_EQ(DrawnRowTexts(d, 200, static_cast<int>(row)), std::vector<std::string>{fields[row]});
    }
    EXPECT_EQ(DrawnRowTexts(d, 201, 0), std::vector<std::string>{"A-Abrev."});
    d.Click(2);
  });
  Command(kOrder);
}

TEST_F(SortDialogTest, CancelPutsBackKeysFlagsAndDescendingBits) {
  // Descending bit k belongs to key k, so 0x02 makes the second key, code 2, descending.
  model::SetSortKeys(model::kSubjects, {4, 2}, 0x02);
  data::SetSortFlags(model::kSubjects, 0x42);  // no re-sort at opening, cell set 2
  ASSERT_TRUE(Open(model::kSubjects));
  // Taken after the window is open, so the comparison covers just what the dialog does.
  const auto before = SortState(model::kSubjects);
  OnDialog("OrdenarDatosAGA", [](DialogDriver& d) {
    EXPECT_TRUE(d.Checked(402));
    // These clicks touch each part that SortState reads: a new descending key and cell set 0 in
    // place of 2. Button 2 then has to undo them all.
    d.Click(301);
    d.DoubleClickRow(200, RowOf(d, "Nombre"));
    d.Click(400);
    d.Click(2);
  });
  Command(kOrder);
  EXPECT_EQ(SortState(model::kSubjects), before);
}

TEST_F(SortDialogTest, EightKeysAtMostAndEachFieldOnce) {
  ASSERT_TRUE(Open(model::kSubjects));
  OnDialog("OrdenarDatosAGA", [](DialogDriver& d) {
    EXPECT_EQ(d.Rows(200).front(), "Introd");
    // Nine fields are tried for eight places. The ninth is dropped without a message, and chosen
    // fields stay in list 200, so row numbers do not shift.
    for (int row = 0; row < 9; ++row) d.DoubleClickRow(200, row);
    EXPECT_EQ(d.Rows(kNewOrder).size(), 8u);
    EXPECT_EQ(d.Rows(kNewOrder)[0], "A-Introd");
    EXPECT_EQ(d.Rows(kNewOrder)[7], "A-Tipo");
    EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
    // Removing a key makes room, so the refusal of "Introd" below comes from the duplicate and not
    // from a full list.
    d.Click(203);
    d.DoubleClickRow(200, 0);  // "Introd" again
    EXPECT_EQ(d.Rows(kNewOrder).size(), 7u);
    d.Click(2);
  });
  Command(kOrder);
  EXPECT_EQ(LastMessageText(), "Este campo está ya seleccionado");
}

TEST_F(SortDialogTest, Orden2SavesTheOrderInItsBytesSortsByItAndTheMenuAppliesItAgain) {
  ASSERT_TRUE(Open(model::kSubjects));
  OnDialog("OrdenarDatosAGA", [](DialogDriver& d) {
    // Buttons 301 and 300 set the direction for the keys added after them, so each is clicked
    // before its field.
    d.Click(301);
    d.DoubleClickRow(200, RowOf(d, "Abrev."));
    d.Click(300);
    d.DoubleClickRow(200, RowOf(d, "Nombre"));
    EXPECT_EQ(d.Rows(kNewOrder), (std::vector<std::string>{"D-Abrev.", "A-Nombre"}));
    EXPECT_TRUE(d.Enabled(98));
    d.Click(401);
    d.Click(98);
  });
  const int kind = model::kSubjects;
  // Called directly instead of through Command, so that the returned choice can be checked.
  EXPECT_EQ(data::EditElementSortKeys(kind, window_), data::kSortSaveSecond);
  std::array<std::uint8_t, 10> saved{};
  ASSERT_TRUE(files::ReadSettings(23365 + 20 * kind, saved));
  // Keys 2 and 3 are Abrev. and Nombre, 255 fills the six unused places, 1 is the cell set from
  // button 401, and bit 0 of the last byte makes the first key descending.
  EXPECT_EQ(saved, (std::array<std::uint8_t, 10>{2, 3, 255, 255, 255, 255, 255, 255, 1, 0x01}));
  std::vector<std::string> order = Abbreviations();
  // Reading backwards turns the ascending test into a descending one; equal neighbours are
  // allowed.
  EXPECT_TRUE(std::is_sorted(order.rbegin(), order.rend()));
  EXPECT_EQ(data::SortFlags(kind) & 3, 1);
  EXPECT_EQ(platform::MenuItemText(services::ShellState().workMenu, platform::MenuItemRef::Id(kSavedOrder1 + 1)),
            "Orden 2: D-Abrev./A-Nombre\tMay+Alt+F6");

  // Back to ascending by hand; "Orden guardado 2" brings the saved order back.
  model::SetSortKeys(kind, {2}, 0);
  data::SetSortFlags(kind, 0);
  // Without this rebuild the subjects could still stand in descending order, and the check below
  // would pass even if the menu command did nothing.
  model::BuildSortedElementOrder(kind);
  Command(kSavedOrder1 + 1);
  order = Abbreviations();
  EXPECT_TRUE(std::is_sorted(order.rbegin(), order.rend()));
  EXPECT_EQ(SortState(kind), (std::array<std::uint8_t, 10>{2, 3, 255, 255, 255, 255, 255, 255, 1, 0x01}));
  EXPECT_EQ(ChildText(data::kSortTextId), "Orden: D-Abrev./A-Nombre");
}

TEST_F(SortDialogTest, OrdenAlfabeticoKeepsTheFieldSelectedAndIsKeptPerKind) {
  ASSERT_TRUE(Open(model::kSubjects));
  OnDialog("OrdenarDatosAGA", [](DialogDriver& d) {
    const int row = RowOf(d, "Formato");
    d.ClickRow(200, row);
    // Text 199 shows the selected row counted from one.
    EXPECT_EQ(d.Text(199), std::to_string(row + 1));
    d.Click(105);
    const std::vector<std::string> rows = d.Rows(200);
    EXPECT_EQ(rows.front(), "Abrev.");
    EXPECT_LT(RowOf(d, "Código"), RowOf(d, "Curso"));
    EXPECT_LT(RowOf(d, "Curso"), RowOf(d, "Difícil"));
    EXPECT_LT(RowOf(d, "Formato 3"), RowOf(d, "Introd"));
    EXPECT_LT(RowOf(d, "Introd"), RowOf(d, "Nivel"));
    const std::vector<int> selected = d.SelectedRows(200);
    // ASSERT_EQ returns from this lambda alone; it protects the use of selected[0] below.
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(rows[static_cast<std::size_t>(selected[0])], "Formato");
    EXPECT_EQ(d.Text(199), std::to_string(selected[0] + 1));
    d.Click(2);
  });
  Command(kOrder);
  // The choice of an alphabetical list outlives the cancelled dialog, and setting it for subjects
  // leaves groups as they were.
  EXPECT_TRUE(data::FieldListAlphabetical(model::kSubjects));
  EXPECT_FALSE(data::FieldListAlphabetical(model::kGroups));
}

TEST_F(SortDialogTest, KeyTextsCutTheNameAndNumberTheCellSetOfMarkKeys) {
  struct Case {
    int kind, code;
    bool descending;
    int cut, cellSet;
    const char* text;
  };
  // The cut counts characters of the name without the "A-" or "D-" prefix: six of "Máx.
  // reiteración" give "Máx. r", and 0 leaves the name whole. For code 1 the cell set number
  // follows the name, so sets 1 and 2 give "Pref1" and "Pref2".
  const Case cases[] = {
      {model::kSubjects, 3, false, 6, 0, "A-Nombre"},
      {model::kSubjects, 30, true, 6, 0, "D-Máx. r"},
      {model::kSubjects, 30, false, 0, 0, "A-Máx. reiteración"},
      {model::kSubjects, 22, false, 0, 0, "A-Escalonada"},  // the access mark goes
      {model::kGroups, 1, false, 6, 1, "A-Pref1"},
      {model::kTeachers, 1, true, 6, 2, "D-Pref2"},
      {model::kRooms, 20, false, 6, 0, "A-Introd"},  // not a field of rooms
  };
  for (const Case& c : cases) {
    EXPECT_EQ(data::SortKeyText(c.kind, c.code, c.descending, c.cut, c.cellSet), c.text) << c.kind << " " << c.code;
  }
}

}  // namespace
}  // namespace datatest
