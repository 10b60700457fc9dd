// The general export: its records and file formats, the layout files, the
// layout dialog as the user drives it, and an export read back by the
// import.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data/element_exports.h"
#include "data/export_layout.h"
#include "data/export_layout_dialog.h"
#include "data/general_export.h"
#include "data_fixture.h"
#include "file_bytes.h"
#include "files/element_list_source.h"
#include "files/files.h"
#include "files/print_settings.h"
#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/dialog.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/clipboard.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/print_script.h"
#include "services/byte_fields.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"

namespace datatest {
namespace {

using platform::driver::DialogDriver;

std::string TextOf(const Bytes& b) { return std::string(b.begin(), b.end()); }

// Builds one column of an export. `kind` and `code` together choose the datum, while `type` is 'C'
// for text or 'N' for a number. `left` and `right` are text put around a 'C' datum, or a sum such
// as "*3" or "/4" applied to an 'N' datum. Start and count are the same for every field, so no
// test here covers a part of a datum.
data::ExportFieldSpec Field(const std::string& name, char type, int length, int kind, int code, int decimals = 0,
                            const std::string& left = "", const std::string& right = "") {
  data::ExportFieldValues v;
  v.name = name;
  v.type = type;
  v.length = length;
  v.decimals = decimals;
  v.datumKind = kind;
  v.code = code;
  v.start = 1;
  v.count = 255;
  v.left = left;
  v.right = right;
  return data::MakeFieldSpec(v);
}

// The hours are reset first, so a test that changes days or other settings must do it on the
// returned layout. Whatever is not set here, such as equalRecords and unplacedUnits, keeps the
// default of ExportLayout.
data::ExportLayout LayoutOf(int kind, int type, std::vector<data::ExportFieldSpec> fields) {
  data::ExportLayout layout;
  data::ResetExportHours(layout);
  layout.dialogKind = kind;
  layout.type = type;
  layout.fields = std::move(fields);
  return layout;
}

class GeneralExportTest : public DataWindowTest {
 protected:
  // The scripts and the OEM setting live outside the fixture, so they are put into a known state
  // before each test. The school comes after the base SetUp, and the tests open the data window
  // themselves once it exists.
  void SetUp() override {
    DataWindowTest::SetUp();
    platform::driver::ClearDialogScripts();
    platform::driver::ClearShownChoosers();
    data::ExportSettings().oem = false;
    school_ = fixtures::NewSmallSchoolAs<School>("LEN", "Lengua");
  }
  void TearDown() override {
    platform::driver::SetClipboardText("");
    DataWindowTest::TearDown();
  }
  // Indices of the elements in the school built by SetUp. They mean nothing after a test builds
  // another school.
  School school_{};
};

TEST_F(GeneralExportTest, NumbersRoundAndLoseTheirLeadingDigits) {
  struct Case {
    const char* datum;
    int length, decimals;
    const char* expected;
  };
  // The number is written with its decimals and then only the last `length` characters stay:
  // "1234.00" in 5 places gives "34.00". A minus sign is kept and takes one place, so "-1234" in 4
  // gives "-234". Empty text reads as 0. The 40-digit datum ends as the last five digits of
  // 9223372036854775807, the largest signed 64-bit number.
  const Case cases[] = {
      {"1234", 5, 2, "34.00"},   {" 12", 4, 0, "  12"},  {"0.5", 5, 2, " 0.50"}, {"", 3, 0, "  0"},
      {"-7", 5, 1, " -7.0"},     {"-1234", 4, 0, "-234"}, {"2.346", 6, 2, "  2.35"},
      {"1234567890123456789012345678901234567890", 5, 0, "75807"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(data::FormatExportNumber(data::ReadExportNumber(c.datum), c.length, c.decimals), c.expected) << c.datum;
  }
}

TEST_F(GeneralExportTest, RecordsInEachTextType) {
  std::uint8_t* name = model::ElementRecordAt(model::kSubjects, school_.mat) + model::kNameOffset;
  // A name is a fixed run of characters padded with blanks, without a closing zero, so the old
  // name is blanked before the nine new characters go in.
  std::memset(name, ' ', model::kNameLength);
  std::memcpy(name, "El \"Gato\"", 9);
  // NUM is the subject's number 1 times 3 with one decimal, "3.0". NOMBRE is "<", the 35-character
  // name and ">", cut to 12 characters: the blanks of the name fill the last places and the ">" is
  // lost.
  std::vector<data::ExportFieldSpec> fields = {Field("ABREV", 'C', 5, 0, 2), Field("CODIGO", 'C', 16, 0, 6),
                                               Field("NUM", 'N', 6, 0, 0, 1, "*3"), Field("NOMBRE", 'C', 12, 0, 3, 0, "<", ">")};
  struct Case {
    int type;
    std::string record;
  };
  // SDF pads each field to its length. DEL drops the padding, quotes the text fields and doubles
  // the quotes inside them. The tabbed type drops the blanks after a text but keeps those before a
  // number.
  const Case cases[] = {
      {data::kExportSdf, "MAT  " + std::string(16, ' ') + "   3.0" + "<El \"Gato\"  \r\n"},
      {data::kExportDel, "\"MAT\",\"\",3.0,\"<El \"\"Gato\"\"\"\r\n"},
      {data::kExportText, "MAT\t\t   3.0\t<El \"Gato\"\r\n"},
  };
  for (const Case& c : cases) {
    Bytes out;
    data::WriteElementExport(out, LayoutOf(0, c.type, fields), {school_.mat});
    EXPECT_EQ(TextOf(out), c.record) << c.type;
  }
  Bytes del;
  // This time the field is as long as the whole name and has nothing around it, so the import can
  // give back exactly what was exported.
  data::WriteElementExport(del, LayoutOf(0, data::kExportDel, {Field("NOMBRE", 'C', 35, 0, 3)}), {school_.mat});
  files::ImportSource back;
  ASSERT_EQ(files::ReadImportSource(del, false, 1, back), 0);
  ASSERT_EQ(back.records.size(), 1u);
  // The doubled quotes are single again, and 9 characters plus 26 blanks restore the full length
  // of 35.
  EXPECT_EQ(back.records[0].name, "El \"Gato\"" + std::string(26, ' '));
}

// Numbers of element fields stand right-aligned in their datum; a flagged
// teacher condition keeps its "s" or blank last.
TEST_F(GeneralExportTest, FieldNumbersAreRightAlignedInTheirDatum) {
  const model::Record subject = model::SubjectRecord(school_.mat);
  // All sixteen lessons are written, so that no lesson set by the school builder adds to the
  // expected 3.
  for (int lesson = 0; lesson < 16; ++lesson) model::SetSubjectFormat(subject, lesson, lesson < 3 ? 1 : 0);
  // Only the low six bits are replaced; the upper two belong to something else and are kept.
  subject[147] = static_cast<std::uint8_t>((subject[147] & 0xC0) | 2);
  const std::vector<data::ExportFieldSpec> subjectFields = {Field("DIAS", 'C', 2, 0, 27), Field("HORAS", 'C', 3, 0, 28),
                                                            Field("REIT", 'C', 2, 0, 30), Field("ABREV", 'C', 5, 0, 2)};
  Bytes subjects;
  data::WriteElementExport(subjects, LayoutOf(0, data::kExportSdf, subjectFields), {school_.mat});
  // Read by field: " 3" for DIAS, "  3" for HORAS, " 2" for REIT and "MAT  ". Each number is
  // padded on the left to its own field's length.
  EXPECT_EQ(TextOf(subjects), " 3  3 2MAT  \r\n");

  const model::Record teacher = model::TeacherRecord(school_.ana);
  // The field codes 81 and 84 are the same numbers that name the conditions here.
  model::ConditionValueByLetter(teacher, 81, 4);
  model::ConditionValueByLetter(teacher, 84, 5);
  const std::vector<data::ExportFieldSpec> teacherFields = {Field("HUECOS", 'C', 3, 3, 81), Field("DIA", 'C', 3, 3, 84)};
  Bytes teachers;
  data::WriteElementExport(teachers, LayoutOf(3, data::kExportSdf, teacherFields), {school_.ana});
  // With -1 the call only reads the value. The last character is taken from the flag bit 0x80 and
  // not fixed, so the expectation follows the condition as the model holds it. The number itself
  // keeps two places, " 5", before it.
  const std::string flag = (model::ConditionValueByLetter(teacher, 84, -1) & 0x80) != 0 ? "s" : " ";
  EXPECT_EQ(TextOf(teachers), "  4 5" + flag + "\r\n");
}

TEST_F(GeneralExportTest, DbaseHeaderAndRecords) {
  const data::ExportLayout layout = LayoutOf(
      0, data::kExportDbf, {Field("AS_ABREV", 'C', 5, 0, 2), Field("AS_NOMBR", 'C', 35, 0, 3), Field("AS_NUM", 'N', 4, 0, 0)});
  Bytes out;
  data::WriteElementExport(out, layout, {school_.mat, school_.len});
  // The header takes 32 bytes, then 32 for each of the three fields and one closing byte: 32 + 96
  // + 1 = 129. A record is the deletion mark plus the field lengths, 1 + 5 + 35 + 4 = 45. One
  // end-of-file byte, 0x1A, closes the file.
  ASSERT_EQ(out.size(), 129u + 2 * 45 + 1);
  EXPECT_EQ(services::ReadU16(out.data() + 8), 129);
  EXPECT_EQ(services::ReadU16(out.data() + 10), 45);
  EXPECT_EQ(services::ReadU32(out.data() + 4), 2u);
  // The descriptor of the third field starts after the header and two others, and its type letter
  // is at byte 11.
  EXPECT_EQ(out[32 + 2 * 32 + 11], 'N');
  // The second record starts 45 bytes after the first. Its leading blank marks it as not deleted.
  EXPECT_EQ(std::string(out.begin() + 129 + 45, out.begin() + 129 + 90), " LEN  Lengua" + std::string(29, ' ') + "   2");
  EXPECT_EQ(out.back(), 0x1A);
}

TEST_F(GeneralExportTest, TeachersWithoutSelectionExportTheCurrentOne) {
  ASSERT_TRUE(Open(model::kTeachers));
  data::SetCurrentElement(school_.lui);
  EXPECT_EQ(data::ExportedElements(), std::vector<int>{school_.lui});
}

TEST_F(GeneralExportTest, TimetableRecordsOfPlacedAndUnplacedUnits) {
  // The first unit is placed on day 1, period 2, both from zero, which the export writes as "M"
  // and "3". The second has the placement 0x0FE, which stands for a unit without a place.
  fixtures::SetUnits({fixtures::UnitSpec(model::MakePlacement(1, 2), {{school_.room, school_.mat, school_.ana, {school_.g1}}}),
                      fixtures::UnitSpec(0x0FE, {{0, school_.len, school_.lui, {school_.g2}}})});
  // Start times are two-byte words in minutes after midnight; this is the word of period 2, and 9
  // * 60 + 5 appears as "09:05".
  model::SetParameterWord(896 + 2 * 2, 9 * 60 + 5);
  data::ExportLayout layout =
      LayoutOf(4, data::kExportSdf,
               {Field("AS_ABREV", 'C', 5, 0, 2), Field("GR_ABREV", 'C', 5, 1, 2), Field("HO_DIA", 'C', 1, 4, 50),
                Field("HO_HORA", 'C', 2, 4, 51), Field("HO_H_COM", 'C', 5, 4, 52), Field("HO_N_REG", 'C', 5, 4, 58)});
  Bytes out;
  data::WriteTimetableExport(out, layout, {1, 2});
  // The unplaced unit is left out unless the layout asks for it, although it is in the list of
  // units passed in.
  EXPECT_EQ(TextOf(out), "MAT  1A   M3 09:05    1\r\n");
  layout.unplacedUnits = true;
  out.clear();
  data::WriteTimetableExport(out, layout, {1, 2});
  // Without a place the day is "0", the hour " 0" and the start "00:00", which run together as "0
  // 000:00". The record number goes on counting.
  EXPECT_EQ(TextOf(out), "MAT  1A   M3 09:05    1\r\nLEN  1B   0 000:00    2\r\n");
}

// Field code 10 of any element kind is the record number, also where the
// record has no element of that kind.
TEST_F(GeneralExportTest, TheRecordNumberOfAnElementKindCountsTheRecordsWritten) {
  // The second unit has teacher 0, meaning none, so its teacher abbreviation is blank while its
  // record number must still be written.
  fixtures::SetUnits({fixtures::UnitSpec(model::MakePlacement(1, 2), {{school_.room, school_.mat, school_.ana, {school_.g1}}}),
                      fixtures::UnitSpec(model::MakePlacement(0, 1), {{0, school_.len, 0, {school_.g2}}})});
  const data::ExportLayout layout = LayoutOf(
      4, data::kExportSdf, {Field("PR_ABREV", 'C', 5, 3, 2), Field("PR_N_REG", 'C', 5, 3, 10), Field("AS_N_REG", 'N', 3, 0, 10)});
  Bytes out;
  data::WriteTimetableExport(out, layout, {1, 2});
  EXPECT_EQ(TextOf(out), "ANA      1  1\r\n         2  2\r\n");
}

TEST_F(GeneralExportTest, LayoutFilesKeepEverythingAndRefuseTooManyFields) {
  data::ExportLayout layout = LayoutOf(1, data::kExportDel, {Field("GR_ABREV", 'C', 5, 1, 2), Field("GR_N", 'N', 8, 1, 0, 2, "+1", "/4")});
  // Values other than the defaults, so that the comparison of bytes also covers the settings
  // before the fields.
  layout.equalRecords = data::kEqualYes;
  layout.days[0] = 'X';
  const Bytes bytes = data::ExportLayoutFileBytes(layout);
  // A layout file is 115 bytes of settings followed by 64 bytes for each field.
  ASSERT_EQ(bytes.size(), 115u + 2 * 64);
  // The target has the same kind, since a file of another kind is refused, but another type and no
  // fields, so what matches afterwards came from the file.
  data::ExportLayout read = LayoutOf(1, data::kExportDbf, {});
  ASSERT_EQ(data::ReadExportLayoutFile(bytes, read), 0);
  EXPECT_EQ(data::ExportLayoutFileBytes(read), bytes);

  // The size is right for 150 fields, so only their number can be the reason for refusal. The kind
  // is the 32-bit value at byte 0 and the field count the 16-bit value at byte 6.
  Bytes many(115 + 150 * 64, 0);
  services::WriteI32(many.data(), 1);
  services::WriteU16(many.data() + 6, 150);
  EXPECT_EQ(data::ReadExportLayoutFile(many, read), 164);
  EXPECT_EQ(read.fields.size(), 2u) << "the layout stays as it was";
  Bytes otherKind = bytes;
  services::WriteI32(otherKind.data(), 2);
  EXPECT_EQ(data::ReadExportLayoutFile(otherKind, read), 164);
  // The kind is still wrong, yet the answer is now 160: a size that does not fit the field count
  // is reported before the kind.
  otherKind.pop_back();
  EXPECT_EQ(data::ReadExportLayoutFile(otherKind, read), 160);
}

TEST_F(GeneralExportTest, LayoutDialogChecksNamesAndLimits) {
  ASSERT_TRUE(Open(model::kGroups));
  platform::driver::OnDialog("ExportaTodoDatos", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Exportación de datos de Grupos");
    for (const int list : {300, 301}) {
      EXPECT_TRUE(platform::ControlUsesFont(platform::DialogItem(d.Handle(), list), services::ShellState().fonts.listFont))
          << list;
    }
    EXPECT_EQ(d.Text(110), "Grabar *.bdg");
    EXPECT_EQ(d.Rows(301).size(), 19u);
    // The box turns letters into capitals but lets the hyphen through; the name is only checked
    // when the field is added with 104.
    d.Type(400, "ab-c");
    EXPECT_EQ(d.Text(400), "AB-C");
    d.Type(401, "xc");
    EXPECT_EQ(d.Text(401), "C");
    d.SetText(402, "5");
    platform::driver::ClearShownMessageBoxes();
    d.Click(104);
    ASSERT_FALSE(platform::driver::ShownMessageBoxes().empty());
    EXPECT_EQ(platform::driver::ShownMessageBoxes().back().text,
              "El nombre del campo ha de empezar por letra y tener sólo letras, números o subrayado.");
    EXPECT_EQ(d.Rows(300).size(), 0u);
    // Only the name is set on each pass, because the type C and the length 5 stay in their boxes
    // after a field is added.
    for (int i = 0; i < 100; ++i) {
      d.SetText(400, "F" + std::to_string(i));
      d.Click(104);  // "Dato está vacío" is shown each time
    }
    EXPECT_EQ(d.Rows(300).size(), 100u);
    EXPECT_FALSE(d.Enabled(104));
    // Choosing a datum in the other list would normally allow adding it with 105, so both ways of
    // adding must be closed at 100 fields.
    d.ClickRow(301, 1);
    EXPECT_FALSE(d.Enabled(105)) << "no room for a 101st field";
    EXPECT_EQ(d.Rows(300).size(), 100u);
    d.Click(2);
  });
  platform::driver::ScriptMessageBoxAnswers({});
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});  // "No hay selección.": go on with the cursor
  Command(1179);
  EXPECT_TRUE(platform::driver::ShownChoosers().empty());
}

TEST_F(GeneralExportTest, AcceptNeedsALengthAndAGroupLayoutRoundTripsThroughItsFile) {
  ASSERT_TRUE(Open(model::kGroups));
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "vako_layout.bdg";
  std::filesystem::remove(path);
  // One answer for saving with 110 and one for reading with 111, both naming the same file.
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(path), platform::driver::AnswerPath(path)});
  platform::driver::OnDialog("ExportaTodoDatos", [&](DialogDriver& d) {
    d.ClickRow(301, 1);
    d.Click(105);  // GR_ABREV
    d.ClickRow(301, 2);
    d.Click(105);  // GR_NOMBR
    d.Click(502);  // "del"
    d.Click(110);
    ASSERT_TRUE(std::filesystem::exists(path));
    const Bytes saved = ReadFile(path);
    d.ClickRow(300, 0);
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
    d.Click(100);
    EXPECT_EQ(d.Rows(300).size(), 1u);
    // The layout is now different from the saved one in its fields and its type, so reading the
    // file has to bring back both the second field and "del".
    d.Click(500);
    d.Click(111);
    EXPECT_EQ(d.Rows(300).size(), 2u);
    EXPECT_TRUE(d.Checked(502));
    // The open dialog's layout is compared byte by byte, so it has to be asked for before the
    // dialog is closed.
    EXPECT_EQ(data::ExportLayoutFileBytes(data::OpenExportLayout()), saved);
    d.Click(2);
  });
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});  // "No hay selección.": go on with the cursor
  Command(1179);
  std::filesystem::remove(path);
}

// "Imprimir" prints the layout: on each page the heading and its rule, then
// a line per field, every field once; without fields it is greyed.
TEST_F(GeneralExportTest, ImprimirPrintsEveryFieldOfTheLayoutUnderTheHeadingOfEachPage) {
  ASSERT_TRUE(Open(model::kGroups));
  const std::filesystem::path pdf = std::filesystem::temp_directory_path() / "vako_diseno_exportacion.pdf";
  std::filesystem::remove(pdf);
  services::PrintEngine().pdfFile = pdf;
  // PDF output starts switched off, so the file can only appear if ticking the box in the title
  // dialog has its effect.
  services::PrintEngine().toPdf = false;
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrintFont()});
  // This dialog opens from inside the export dialog, when 112 is clicked, so its script has to be
  // in place before the command runs.
  platform::driver::OnDialog("TituloImpresion", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(101), "Exportación de datos");
    if (!d.Checked(120)) d.Click(120);  // "Imprimir a archivo PDF"
    d.Click(1);
  });
  constexpr int kConstants = 70;  // more lines than a page holds
  std::vector<std::string> names;
  std::vector<std::string> printed;
  platform::driver::OnDialog("ExportaTodoDatos", [&](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(112));
    d.ClickRow(301, 1);
    d.Click(105);
    for (int i = 0; i < kConstants; ++i) {
      d.SetText(400, "F" + std::to_string(i));
      d.SetText(401, "C");
      d.SetText(402, "3");
      d.Click(104);  // "Dato está vacío" is shown each time
    }
    // Field names contain no blank, so the text up to the first one in a row is the name.
    for (const std::string& row : d.Rows(300)) names.push_back(row.substr(0, row.find(' ')));
    ASSERT_TRUE(d.Enabled(112));
    // The record must exist before the click, since it gathers the texts printed from then on.
    const platform::driver::PrintedTextRecord record;
    d.Click(112);
    printed = record.Texts();
    d.Click(2);
  });
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});  // "No hay selección.": go on with the cursor
  Command(1179);
  EXPECT_TRUE(std::filesystem::exists(pdf));
  std::filesystem::remove(pdf);
  ASSERT_EQ(names.size(), static_cast<std::size_t>(kConstants) + 1);
  // Whole texts are compared, so "F1" is not counted again for "F10". A count of 0 would be a
  // field lost at a page break, and 2 a field printed twice.
  for (const std::string& name : names) EXPECT_EQ(std::count(printed.begin(), printed.end(), name), 1) << name;
  const auto headings = std::count(printed.begin(), printed.end(), "Caracteres Izda/Dcha ó +-*/ número");
  EXPECT_GE(headings, 2) << "a heading on every page";
  EXPECT_EQ(std::count(printed.begin(), printed.end(), "Nombre"), headings);
}

// "Horario:" offers the terms: with subjects of different terms it shows the
// outputs' term and the row chosen becomes it; a shared term fixes it.
TEST_F(GeneralExportTest, TheTermComboShowsAndStoresTheOutputsTerm) {
  // The term is in the upper four bits of byte 157. The two subjects start with terms 2 and 3, so
  // neither can decide for the export.
  model::SubjectRecord(school_.mat)[157] = 2 << 4;
  model::SubjectRecord(school_.len)[157] = 3 << 4;
  files::SetPrintTerm(5);
  ASSERT_TRUE(Open(model::kSubjects));
  platform::driver::OnDialog("ExportaTodoDatos", [](DialogDriver& d) {
    ASSERT_EQ(d.Rows(9000).size(), 11u);
    EXPECT_EQ(d.SelectedRows(9000), std::vector<int>{5});
    EXPECT_TRUE(d.Enabled(9000));
    // The choice counts at once: the dialog is then left with 2 (cancel), and the outputs' term is
    // 4 all the same.
    d.ChooseComboRow(9000, 4);
    d.Click(2);
  });
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});  // "No hay selección.": go on with the cursor
  Command(1179);
  EXPECT_EQ(files::PrintTerm(), 4);
  // Both subjects now have term 2, so the combo is fixed to it, and opening the dialog alone
  // changes the outputs' term from 4 to 2.
  model::SubjectRecord(school_.len)[157] = 2 << 4;
  platform::driver::OnDialog("ExportaTodoDatos", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(9000), std::vector<int>{2});
    EXPECT_FALSE(d.Enabled(9000));
    d.Click(2);
  });
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Command(1179);
  EXPECT_EQ(files::PrintTerm(), 2);
  // The outputs' term outlives the test and would show up in later ones.
  files::SetPrintTerm(0);
}

TEST_F(GeneralExportTest, AcceptWithLengthsAddingUpToZeroDoesNotClose) {
  ASSERT_TRUE(Open(model::kGroups));
  data::ExportLayout empty = LayoutOf(1, data::kExportSdf, {Field("GR_A", 'C', 0, 1, 2)});
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "vako_empty.bdg";
  {
    // The inner block closes the stream, so the whole file is on disk before the dialog reads it.
    const Bytes bytes = data::ExportLayoutFileBytes(empty);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(path)});
  platform::driver::OnDialog("ExportaTodoDatos", [](DialogDriver& d) {
    d.Click(111);
    ASSERT_EQ(d.Rows(300).size(), 1u);
    d.Click(113);
    EXPECT_TRUE(d.IsOpen());
    d.Click(2);
  });
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});  // "No hay selección.": go on with the cursor
  Command(1179);
  // The one chooser is that of reading the layout with 111. A second would mean that 113 had gone
  // on to the export.
  EXPECT_EQ(platform::driver::ShownChoosers().size(), 1u) << "no export file was asked for";
  std::filesystem::remove(path);
}

TEST_F(GeneralExportTest, SubjectsExportedAsDbaseComeBackThroughTheImport) {
  // A code has 16 characters, padded with blanks.
  std::memcpy(model::ElementRecordAt(model::kSubjects, school_.mat) + model::kCodeOffset, "MAT-001         ", 16);
  std::memcpy(model::ElementRecordAt(model::kSubjects, school_.len) + model::kCodeOffset, "LEN-002         ", 16);
  std::vector<std::string> original;
  // Copies are kept because the school is replaced before the comparison. The 56 bytes are the
  // three exported data: 5 for the abbreviation, 35 for the name and 16 for the code.
  for (int s : {school_.mat, school_.len}) original.emplace_back(model::SubjectRecord(s), model::SubjectRecord(s) + 56);
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "vako_subjects.dbf";
  std::filesystem::remove(path);
  ASSERT_TRUE(Open(model::kSubjects));
  data::SetCurrentElement(school_.mat);
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptMessageBoxAnswers({});
  // With everything selected, the question about a missing selection does not come up, so no
  // answer is scripted for it.
  Command(1247);  // "Seleccionar todos"
  platform::driver::OnDialog("ExportaTodoDatos", [](DialogDriver& d) {
    d.Click(500);  // "dbf"
    for (int item : {1, 2, 8}) {  // "Abrev.", "Nombre", "Código"
      d.ClickRow(301, item);
      d.Click(105);
    }
    d.Click(113);
  });
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(path)});
  Command(1179);
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(LastMessageText(), "Terminado correctamente");
  Close();

  // A new school without the two subjects; from here on the indices in school_ no longer apply.
  fixtures::NewSchool(5, 6, 7);
  ASSERT_TRUE(Open(model::kSubjects));
  // The clipboard is emptied so that the imported records can only come from the file.
  platform::driver::SetClipboardText("");
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(path)});
  platform::driver::OnDialog("ElijaImportar", [](DialogDriver& d) {
    d.Click(150);
    d.Click(1);
  });
  Command(1187);
  ASSERT_EQ(model::ElementCountOfKind(model::kSubjects), 2);
  for (int s = 0; s < 2; ++s) {
    const auto* r = model::SubjectRecord(s);
    EXPECT_EQ(std::string(r, r + 56), original[static_cast<std::size_t>(s)]);
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace datatest
