// Teacher posts: the post field's chooser, the selection of teachers by
// post, the posts dialog with its file, and the prints of posts and courses.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/data.h"
#include "data/data_state.h"
#include "data_fixture.h"
#include "file_bytes.h"
#include "files/label_files.h"
#include "files/timetable_state.h"
#include "model/model.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/text1252.h"
#include "print/label_print.h"
#include "services/byte_fields.h"
#include "tests/fixtures/school_builder.h"
#include "window_commands.h"

namespace datatest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Checks posts from the stored label to the teacher record, the selection, the file and the
// printed line. A label holds an abbreviation padded to five characters and then the name. Teacher
// byte 216 holds the main post counted from 0, while byte 217 holds the second post counted from
// 1, with 0 for none. The dialogs are scripted before the field button or command that opens them,
// and the results are read from the model afterwards.
constexpr int kEditPosts = 2459;
constexpr int kSelectByPosts = 2460;
constexpr int kNameBox = 512;

int PostByte(int teacher, int byte) { return model::TeacherRecord(teacher)[byte]; }

// SetLabel takes one index over the labels of all kinds, so kind 4 is reached by skipping four
// whole blocks. The flag is an output that the tests do not need.
void SetPostLabel(int post, const char* text) {
  int flag = 0;
  model::SetLabel(4 * model::kLabelsPerKind + model::kPostLabelSlot + post, text, &flag);
}

// The first byte of a label is its length and the text follows it, so the string is built from the
// count and not up to a zero. The bytes are Windows-1252, which is why accented text is converted
// before it is compared.
std::string PostLabel(int post) {
  const std::uint8_t* label = model::LabelAt(4, model::kPostLabelSlot + post);
  return std::string(reinterpret_cast<const char*>(label + 1), label[0]);
}

class TeacherPostsTest : public DataWindowTest {};

// Row 4 is shown to the user as post 5. Chosen as the main post it is stored as 4, chosen as the
// second post it is stored as 5, and setting one leaves the other at 0. Taking the second post
// away writes 0 back to byte 217.
TEST_F(TeacherPostsTest, ThePostFieldSetsTheMainAndSecondPosts) {
  fixtures::NewSchool(5, 6, 7);
  const int ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  const int luis = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
  SetPostLabel(4, "JE   Jefatura");
  ASSERT_TRUE(Open(model::kTeachers));
  PressFieldButton(model::kTeachers, ana, 120, [](DialogDriver& d) {
    EXPECT_EQ(d.Caption().rfind("Elija cargo de ", 0), 0u);
    EXPECT_NE(d.Caption().find("Ana"), std::string::npos);
    EXPECT_FALSE(d.Enabled(109)) << "no second post to take away";
    d.ClickRow(200, 4);
    EXPECT_EQ(d.Text(100), "5");
    d.Click(110);
  }, "ElijaCargo0");
  EXPECT_EQ(PostByte(ana, 216), 4);
  EXPECT_EQ(PostByte(ana, 217), 0);
  PressFieldButton(model::kTeachers, luis, 120, [](DialogDriver& d) {
    d.ClickRow(200, 4);
    d.Click(108);  // "Poner 2º cargo"
  }, "ElijaCargo0");
  EXPECT_EQ(PostByte(luis, 217), 5);
  EXPECT_EQ(PostByte(luis, 216), 0);
  PressFieldButton(model::kTeachers, luis, 120, [](DialogDriver& d) {
    // The text shows the abbreviation with its padding, so the three spaces after JE belong to the
    // expected value.
    EXPECT_EQ(d.Text(102), "2º cargo: 5-JE   ");
    d.Click(109);
  }, "ElijaCargo0");
  EXPECT_EQ(PostByte(luis, 217), 0);
}

// Row 4 has to match both forms of the same post: ANA through 4 in byte 216 and LUI through 4 + 1
// = 5 in byte 217. EVA has neither and stays out.
TEST_F(TeacherPostsTest, TeachersAreSelectedByTheirMainOrSecondPost) {
  fixtures::NewSchool(5, 6, 7);
  const int ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  const int luis = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
  const int eva = fixtures::AddElement(model::kTeachers, "EVA", "Eva");
  model::TeacherRecord(ana)[216] = 4;
  model::TeacherRecord(luis)[217] = 5;
  ASSERT_TRUE(Open(model::kTeachers));
  // Accepting without a chosen row must select nobody. No script for the following PideTipoSel
  // dialog is queued yet at this point.
  OnDialog("ElijaCargo2", [](DialogDriver& d) { d.Click(1); });
  Command(kSelectByPosts);
  EXPECT_EQ(data::DataWindow().selectionCount, 0);
  OnDialog("ElijaCargo2", [](DialogDriver& d) {
    d.ClickRow(200, 4);
    d.Click(1);
  });
  OnDialog("PideTipoSel", [](DialogDriver& d) { d.Click(100); });
  Command(kSelectByPosts);
  EXPECT_TRUE(data::IsElementSelected(ana));
  EXPECT_TRUE(data::IsElementSelected(luis));
  EXPECT_FALSE(data::IsElementSelected(eva));
}

// A post without a name is stored as the bare abbreviation, TUT. With a name the abbreviation is
// filled up to five characters, so DIR gets two spaces before Dirección. JE is split into its two
// boxes and joined again unchanged.
TEST_F(TeacherPostsTest, EditedPostsKeepTheAbbreviationAloneOrPaddedBeforeTheName) {
  fixtures::NewSchool(5, 6, 7);
  SetPostLabel(2, "JE   Jefatura");
  ASSERT_TRUE(Open(model::kTeachers));
  EXPECT_FALSE(Greyed(kEditPosts));
  OnDialog("CargosProfesores", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Cargos de profesores");
    EXPECT_EQ(d.Text(kAbbreviationBox + 2), "JE");
    EXPECT_EQ(d.Text(kNameBox + 2), "Jefatura");
    d.SetText(kAbbreviationBox, "TUT");
    d.SetText(kAbbreviationBox + 1, "DIR");
    d.SetText(kNameBox + 1, "Dirección");
    d.Click(101);
  });
  Command(kEditPosts);
  EXPECT_EQ(PostLabel(0), "TUT");
  EXPECT_EQ(PostLabel(1), platform::Cp1252FromUtf8("DIR  Dirección"));
  EXPECT_EQ(PostLabel(2), "JE   Jefatura");

  // Cancelling after a change asks; "Sí" stores nothing.
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  OnDialog("CargosProfesores", [](DialogDriver& d) {
    d.SetText(kAbbreviationBox, "XX");
    d.Click(2);
  });
  Command(kEditPosts);
  EXPECT_EQ(Texts(), std::vector<std::string>{"¿Abandonar los cambios?"});
  EXPECT_EQ(PostLabel(0), "TUT");
  Close();
  // Posts belong to teachers, so both commands are greyed in the subjects' window.
  ASSERT_TRUE(Open(model::kSubjects));
  EXPECT_TRUE(Greyed(kEditPosts));
  EXPECT_TRUE(Greyed(kSelectByPosts));
}

// The chooser hands out the four files in the order of the list, one for each click on button 98.
// The valid file comes last, so the empty box after three attempts shows that none of the refused
// ones left anything behind.
TEST_F(TeacherPostsTest, APostsFileOfAnotherLengthOrWithoutItsZerosLoadsNothing) {
  fixtures::NewSchool(5, 6, 7);
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  std::vector<std::uint8_t> bytes = files::LabelFileBytes(files::LabelRecords(files::kLevelSlots, {"JE", "Jefatura"}), true);
  WriteFile(dir / "vako_posts.niv", bytes);
  WriteFile(dir / "vako_posts_short.niv", std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1));
  bytes.push_back(0);
  WriteFile(dir / "vako_posts_long.niv", bytes);
  // The extra byte is taken off again so that the next file has the right length and can be
  // refused only for its contents.
  bytes.pop_back();
  std::fill(bytes.begin() + 40, bytes.begin() + 46, 'X');  // post 2: six characters, no zero
  WriteFile(dir / "vako_posts_bad.niv", bytes);
  ASSERT_TRUE(Open(model::kTeachers));
  platform::driver::ScriptChooserAnswers(
      {platform::driver::AnswerPath(dir / "vako_posts_short.niv"), platform::driver::AnswerPath(dir / "vako_posts_long.niv"),
       platform::driver::AnswerPath(dir / "vako_posts_bad.niv"), platform::driver::AnswerPath(dir / "vako_posts.niv")});
  platform::driver::ClearShownMessageBoxes();
  OnDialog("CargosProfesores", [](DialogDriver& d) {
    for (int attempt = 0; attempt < 3; ++attempt) d.Click(98);
    EXPECT_EQ(d.Text(kAbbreviationBox), "") << "a refused file fills nothing";
    d.Click(98);
    // Slot 62 is read to show that loading and storing reach far beyond the first posts: its boxes
    // are 256 + 62 and 512 + 62.
    EXPECT_EQ(d.Text(kAbbreviationBox + 62), "JE");
    EXPECT_EQ(d.Text(kNameBox + 62), "Jefatura") << "every post is editable";
    d.Click(101);
  });
  Command(kEditPosts);
  // Two files fail on their length and one on its data. The valid file adds no message.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Longitud no requerida de archivo", "Longitud no requerida de archivo",
                                                    "Error de datos"}));
  EXPECT_EQ(PostLabel(62), "JE   Jefatura");
  for (const char* name : {"vako_posts.niv", "vako_posts_short.niv", "vako_posts_long.niv", "vako_posts_bad.niv"}) {
    std::filesystem::remove(dir / name);
  }
}

TEST_F(TeacherPostsTest, PostsAndCoursesPrintInTheirColumns) {
  // The number takes two places, followed by two spaces, the abbreviation in five and one more
  // space before the name. The empty second post still takes a line, so the third one keeps its
  // number 3.
  const std::vector<std::string> posts = print::NumberedLabelLines({{"JE", "Jefatura"}, {"", ""}, {"ABCDE", "x"}});
  ASSERT_EQ(posts.size(), 3u);
  EXPECT_EQ(posts[0], " 1  JE    Jefatura");
  EXPECT_EQ(posts[2], " 3  ABCDE x");

  fixtures::NewSchool(5, 6, 7);
  services::WriteI32(model::Model().header.data() + model::kCourseCountOffset, 2);
  auto& records = files::TimetableFile().courseRecords;
  // The number of records has to agree with the course count of 2 written to the header. Filling
  // with spaces leaves the first course blank, and it still gets its line.
  records.assign(2 * model::kCourseRecordSize, ' ');
  std::memcpy(records.data() + model::kCourseRecordSize, "C2", 2);
  std::memcpy(records.data() + model::kCourseRecordSize + 12, "Segundo", 7);
  std::memcpy(records.data() + model::kCourseRecordSize + 92, "2ESO", 4);
  const std::vector<std::string> courses = print::CourseLines();
  ASSERT_EQ(courses.size(), 2u);
  EXPECT_EQ(courses[1].size(), 106u);
  // The printed order differs from the record's: the text from offset 92 comes first at column 4,
  // the one from offset 12 follows at column 13, and the one from offset 0 closes the line in
  // twelve places, 94 + 12 = 106.
  EXPECT_EQ(courses[1].substr(0, 20), "2   2ESO     Segundo");
  EXPECT_EQ(courses[1].substr(94), "C2          ");

  // Through the posts dialog's "Imprimir", into a PDF file.
  const PdfPrint print("vako_cargos.pdf", "Impresión de cargos");
  ASSERT_TRUE(Open(model::kTeachers));
  OnDialog("CargosProfesores", [](DialogDriver& d) {
    d.Click(99);
    d.Click(101);
  });
  Command(kEditPosts);
  EXPECT_TRUE(print.Written());
}

}  // namespace
}  // namespace datatest
