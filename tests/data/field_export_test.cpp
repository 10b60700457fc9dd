// The field export: the dBASE, fixed-width and quoted files of the chosen
// fields of the selected elements, and the dialog that chooses the fields.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data/element_exports.h"
#include "data_fixture.h"
#include "file_bytes.h"
#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/dialog.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/clock.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "services/byte_fields.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"

namespace datatest {
namespace {

using platform::driver::DialogDriver;

// Copies the bytes one by one, so zeros inside the range stay in the string and padded names
// compare in full. The range must lie within the bytes.
std::string TextAt(const Bytes& bytes, std::size_t from, std::size_t length) {
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                     bytes.begin() + static_cast<std::ptrdiff_t>(from + length));
}

// Fixes the clock, because the dBASE header carries the date of the export, and lets the tests set
// the export's choices without the dialog. The clock is released before the base class tears down.
class FieldExportTest : public DataWindowTest {
 protected:
  void SetUp() override {
    DataWindowTest::SetUp();
    platform::driver::ClearDialogScripts();
    platform::driver::SetFixedClock({2026, 9, 14, 1, 10, 0, 0, 0});
  }
  void TearDown() override {
    platform::driver::ReleaseFixedClock();
    DataWindowTest::TearDown();
  }

  // Writes the shared export settings that WriteFieldExport reads. The index in the vector is the
  // field's position in the kind's field list, and positions past its end count as not chosen: two
  // entries give a table of two fields.
  void Choose(int kind, std::vector<bool> fields) {
    data::ExportSettings().fieldKind = kind;
    data::ExportSettings().oem = false;
    data::ExportSettings().chosenFields = std::move(fields);
  }
};

TEST_F(FieldExportTest, DbaseTableOfTheChosenFields) {
  const auto s = fixtures::NewSmallSchoolAs<School>("LEN", "Lengua");
  Choose(model::kSubjects, {true, true});
  Bytes out;
  data::WriteFieldExport(out, 0, {s.len, s.mat});
  // The header takes 32 bytes, two field descriptors of 32 and an end byte: 97. A record takes a
  // deletion flag, 5 and 35 characters: 41. The last byte is the end-of-file mark.
  ASSERT_EQ(out.size(), 97u + 2 * 41 + 1);
  EXPECT_EQ(out[0], 3);
  // The header stores the year counted from 1900, so the fixed 2026 gives 126, followed by month 9
  // and day 14.
  EXPECT_EQ(Bytes(out.begin() + 1, out.begin() + 4), (Bytes{126, 9, 14}));
  EXPECT_EQ(services::ReadU32(out.data() + 4), 2u);
  EXPECT_EQ(services::ReadU16(out.data() + 8), 97);
  EXPECT_EQ(services::ReadU16(out.data() + 10), 41);
  // A field name fills 11 bytes, the rest zeros. The explicit length is needed because a plain
  // string would stop at the first zero.
  EXPECT_EQ(TextAt(out, 32, 11), std::string("AS_ABREV\0\0\0", 11));
  EXPECT_EQ(out[32 + 11], 'C');
  EXPECT_EQ(out[32 + 16], 5);
  EXPECT_EQ(TextAt(out, 64, 11), std::string("AS_NOMBR\0\0\0", 11));
  EXPECT_EQ(out[64 + 16], 35);
  EXPECT_EQ(out[96], 0x0D);
  // The leading space is the flag of a record not deleted. Then come "LEN" padded to 5 and
  // "Lengua" padded to 35, with no separator: 1 + 5 + 6 + 29 = 41.
  EXPECT_EQ(TextAt(out, 97, 41), " LEN  Lengua" + std::string(29, ' '));
  EXPECT_EQ(out[97 + 41], ' ');
  EXPECT_EQ(out.back(), 0x1A);
}

TEST_F(FieldExportTest, TextFormats) {
  const auto s = fixtures::NewSmallSchoolAs<School>("LEN", "Lengua");
  // Abbreviation and code (positions 0 and 7).
  Choose(model::kSubjects, {true, false, false, false, false, false, false, true});
  Bytes sdf;
  data::WriteFieldExport(sdf, 1, {s.mat});
  // Format 1 keeps the full width of the fields, so an empty code still takes 16 spaces before the
  // line end.
  EXPECT_EQ(TextAt(sdf, 0, sdf.size()), "MAT  " + std::string(16, ' ') + "\r\n");
  Bytes del;
  data::WriteFieldExport(del, 2, {s.mat});
  // Format 2 drops the padding and puts quotes around the values. An empty field stays as a pair
  // of quotes, so the number of columns does not change.
  EXPECT_EQ(TextAt(del, 0, del.size()), "\"MAT\",\"\"\r\n");
  Choose(model::kSubjects, {false, false, false, false, false, false, false, true});
  del.clear();
  data::WriteFieldExport(del, 2, {s.mat});
  EXPECT_EQ(TextAt(del, 0, del.size()), "\"\"\r\n");
}

TEST_F(FieldExportTest, GroupNamesIncludeTheMaximumCellsField) {
  EXPECT_EQ(data::FieldExportName(model::kGroups, 10), "GR_MXCAS");
  EXPECT_EQ(data::FieldExportName(model::kTeachers, 8), "PR_MXHU");
  EXPECT_EQ(data::FieldExportName(model::kRooms, 5), "AU_GRUAU");
}

TEST_F(FieldExportTest, TheCurrentElementAloneInFieldListOrderWhateverTheDialogOrder) {
  const auto s = fixtures::NewSmallSchoolAs<School>("LEN", "Lengua");
  services::pref::SetByte(188, 0);
  ASSERT_TRUE(Open(model::kSubjects));
  data::SetCurrentElement(s.len);
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "vako_field_export.txt";
  // A file left by an earlier run is removed first, so what is read below was written by this
  // export.
  std::filesystem::remove(path);
  platform::driver::OnDialog("ExportaDatosAGA", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Elija campos a exportar a DEL");
    EXPECT_TRUE(platform::ControlUsesFont(platform::DialogItem(d.Handle(), 200), services::ShellState().fonts.listFont));
    // The accept button stays disabled until a field is chosen. The check after the two clicks
    // finds it enabled.
    EXPECT_FALSE(d.Enabled(1));
    d.Click(105);  // "Orden alfabético": "Abrev." comes first, "Nombre" after "Nivel"
    const std::vector<std::string> rows = d.Rows(200);
    ASSERT_EQ(rows.size(), 21u);
    const auto row = [&](const std::string& name) {
      // A name that is not listed gives the number of rows, one past the last valid row.
      return static_cast<int>(std::find(rows.begin(), rows.end(), name) - rows.begin());
    };
    EXPECT_LT(row("Nivel"), row("Nombre"));
    // The name is clicked before the abbreviation, yet the file has the abbreviation first:
    // neither the click order nor the alphabetical rows decide the columns.
    d.ClickRow(200, row("Nombre"));
    d.ClickRow(200, row("Abrev."));
    EXPECT_EQ(d.Text(101), "2");
    EXPECT_TRUE(d.Enabled(1));
    d.Click(1);
  });
  // The answers are queued before the command, which runs through the question, the dialog and the
  // file chooser before it returns. Yes to the missing selection exports the current element
  // alone.
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(path)});
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Command(1183);
  EXPECT_EQ(LastMessageText(), "No hay selección.\n¿Continuar?");
  const Bytes file = ReadFile(path);
  EXPECT_EQ(TextAt(file, 0, file.size()), "\"LEN\",\"Lengua\"\r\n");
  std::filesystem::remove(path);
  services::pref::SetByte(188, 0);
}

// Without a selection both exports ask first; No opens no export dialog.
TEST_F(FieldExportTest, ExportsWithoutSelectionAskBeforeTheirDialog) {
  ASSERT_TRUE(Open(model::kSubjects));
  for (const auto& [command, dialog] : {std::pair{1181, "ExportaDatosAGA"}, std::pair{1179, "ExportaTodoDatos"}}) {
    bool opened = false;
    // The script is there to notice a dialog that should not open, and cancels it so that the
    // command could still return.
    platform::driver::OnDialog(dialog, [&opened](DialogDriver& d) {
      opened = true;
      d.Click(2);
    });
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
    Command(command);
    EXPECT_EQ(LastMessageText(), "No hay selección.\n¿Continuar?") << command;
    EXPECT_FALSE(opened) << command;
    // The script holds a reference to this turn's flag, so it must be gone before the flag is.
    platform::driver::ClearDialogScripts();
  }
}

}  // namespace
}  // namespace datatest
