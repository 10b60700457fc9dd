/*
 * Builds the test school in the shared model and drives the distribution window over it through
 * messages, clicks and scripted dialogs. The set-up resets the state that outlives a test, namely
 * the window placement, the highlighted department and the print tables, before a test opens the
 * window. Helpers that act on a list look rows up by key, so they need the window open. The
 * printing fixture adds a test printer on top and returns what was drawn as records, from which
 * tests read texts and positions.
 */
#include "distribution_school.h"

#include <unistd.h>

#include "departments/department_print.h"
#include "departments/distribution_parts.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/testing/input.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/print_script.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/test_paths.h"

namespace departmentstest {
namespace {

constexpr const char* kMainClass = "PruebaVentanaPrincipalReparto";
// Offset in a teacher record of the stated weekly hours, a single byte, so values must stay within
// 0 to 255.
constexpr int kStatedHours = 218;

// A subject's own department is independent of the departments its copies are handed to, which the
// pairs decide.
void SetSubject(int subject, int level, int department) {
  model::SetLevel(model::SubjectRecord(subject), level);
  model::SubjectRecord(subject)[162] = static_cast<std::uint8_t>(department);
}

}  // namespace

// A teacher's level doubles as the department number. The name serves as both of the element's
// texts, and the returned index is what owner words and notes refer to.
int AddDistributionTeacher(const char* name, int department, int hours) {
  const int t = fixtures::AddElement(model::kTeachers, name, name);
  model::SetLevel(model::TeacherRecord(t), department);
  model::TeacherRecord(t)[kStatedHours] = static_cast<std::uint8_t>(hours);
  return t;
}

// Labels of all kinds share one table with kLabelsPerKind entries each, so a department's label
// sits at its number past the start of the teachers' block. The flag is an output that is not used
// here.
void NameDistributionDepartment(int department, const std::string& label) {
  int flag = 0;
  model::SetLabel(model::kTeachers * model::kLabelsPerKind + department, label, &flag);
}

// Flattens the pairs to owner, subject, owner, subject and closes them with 0xFFFF, so an empty
// list writes just the terminator. Repeated pairs are kept, as each is a separate copy. The
// recount must follow the write, or the model's pair count would still describe the former table.
void SetPairs(const std::vector<std::pair<int, int>>& pairs) {
  std::vector<int> words;
  for (const auto& [owner, subject] : pairs) words.insert(words.end(), {owner, subject});
  words.push_back(0xFFFF);
  fixtures::WriteWords(model::kDistributionPairTable, words);
  model::RecountDistributionPairs();
}

School BuildDistributionSchool() {
  School s;
  fixtures::NewSchool(5, 6, 7);
  NameDistributionDepartment(0, "MAT  Matematicas");
  NameDistributionDepartment(1, "LEN  Lengua");
  NameDistributionDepartment(2, "CIE  Ciencias");
  s.maths = fixtures::AddSubject("MAT", {1, 1, 1});
  s.algebra = fixtures::AddSubject("ALG", {1, 1, 1, 1});
  s.language = fixtures::AddSubject("LEN", {1, 1});
  s.science = fixtures::AddSubject("CIE", {1, 1, 1});
  s.option = fixtures::AddSubject("OPT", {1});
  SetSubject(s.maths, 0, 0);
  SetSubject(s.algebra, 1, 0);
  SetSubject(s.language, 0, 1);
  SetSubject(s.science, 0, 2);
  // Neither 64 here nor the 63 in this subject's pair is one of the three named departments, so
  // the subject adds nothing to their hours.
  SetSubject(s.option, 0, 64);
  s.ana = AddDistributionTeacher("ANA", 0, 18);
  s.luis = AddDistributionTeacher("LUI", 0, 0);
  s.eva = AddDistributionTeacher("EVA", 1, 20);
  using model::MakeOwnerWord;
  // Teacher 0 in an owner word means a copy nobody has taken yet. Ana's repeated line gives her
  // two copies of maths, 6 of her 18 hours. Department 1 also holds a copy of maths, whose own
  // department is 0, so a test can tell the two notions apart.
  SetPairs({{MakeOwnerWord(s.ana, 0), s.maths},
            {MakeOwnerWord(s.ana, 0), s.maths},
            {MakeOwnerWord(0, 0), s.maths},
            {MakeOwnerWord(0, 0), s.algebra},
            {MakeOwnerWord(s.eva, 1), s.language},
            {MakeOwnerWord(0, 1), s.language},
            {MakeOwnerWord(0, 1), s.maths},
            {MakeOwnerWord(0, 2), s.science},
            {MakeOwnerWord(0, 63), s.option}});
  // The note table is allocated before anything is appended. The first note belongs to a
  // department's heading, the second to one teacher's subject.
  model::AllocateTable(model::kDistributionNoteTable, 1);
  model::AppendNote(MakeOwnerWord(0, 0), model::kHeadingNote, "Jefe: Ana");
  model::AppendNote(s.ana, s.maths, "dos grupos");
  // Cleared last, so that building the school does not count as a change made by the test.
  model::Model().modifiedFlags = 0;
  return s;
}

DistributionWindowTest::DistributionWindowTest()
    : WindowTest({kMainClass, 1200, 800, "vako_distribution_window", test_paths::DefaultSettings()}) {}

void DistributionWindowTest::SetUp() {
  WindowTest::SetUp();
  // A fatal failure in the base set-up returns from that function alone, so it has to be checked
  // here before going on.
  if (HasFatalFailure()) return;
  services::WriteWindowPlacement(departments::kDistributionPlacementRecord, {0, 0, 1100, 700, 0});
  departments::HighlightedDepartment() = -1;
  // The department prints keep their title and accepted texts for the rest
  // of a run: each test starts from those of a fresh program.
  departments::DepartmentPrint() = departments::DepartmentPrintTables();
  platform::driver::InstallMessageBoxRecorder();
  platform::driver::ClearShownMessageBoxes();
}

void DistributionWindowTest::TearDown() {
  WindowTest::TearDown();
  departments::DepartmentPrint() = departments::DepartmentPrintTables();
}

// Pending messages are handled before the check, so a test starts with the window settled. Success
// needs both the result 1 and an existing window.
bool DistributionWindowTest::Open() {
  const int opened = departments::OpenDistributionWindow();
  platform::DispatchPending();
  return opened == 1 && departments::DistributionWindowHandle() != platform::kNoWindow;
}

void DistributionWindowTest::Close() {
  departments::CloseDistributionWindow();
  platform::DispatchPending();
}

void DistributionWindowTest::Command(int id) { fixtures::SendCommand(departments::DistributionWindowHandle(), id); }

// The menu is brought up to date first, since the grey state is read from the menu and would
// otherwise reflect an earlier selection.
bool DistributionWindowTest::Greyed(int id) {
  const platform::MenuHandle menu = services::ShellState().workMenu;
  departments::UpdateDistributionMenu(menu);
  return (platform::MenuItemState(menu, platform::MenuItemRef::Id(id)) & platform::menuflag::kGrey) != 0;
}

// The click lands 2 pixels from the row's left edge, at half its height, which is the label part.
// Choosing a second department keeps the first. A missing department fails the test, but the
// assertion leaves just this helper and the caller goes on.
void DistributionWindowTest::ChooseDepartment(int department) {
  const platform::WindowHandle pick = List(departments::kPickList);
  const int row = RowOf(departments::kPickList, department);
  ASSERT_GE(row, 0);
  const platform::Rect r = platform::ListItemRect(pick, row);
  platform::driver::Click(pick, {r.left + 2, (r.top + r.bottom) / 2});
  platform::DispatchPending();
}

// Position in the result equals row number, which RowOf depends on.
std::vector<int> DistributionWindowTest::Keys(int id) const {
  std::vector<int> keys;
  const platform::WindowHandle list = List(id);
  for (int row = 0; row < platform::ListCount(list); ++row) keys.push_back(departments::RowKeyAt(list, row).key);
  return keys;
}

// Gives the first row with the key, or -1 when the list does not have it.
int DistributionWindowTest::RowOf(int id, int key) const {
  const std::vector<int> keys = Keys(id);
  const auto at = std::find(keys.begin(), keys.end(), key);
  return at == keys.end() ? -1 : static_cast<int>(at - keys.begin());
}

void DistributionWindowTest::SelectRow(int id, int row) {
  platform::SetListCurrent(List(id), row);
  // The selection message is sent by hand with the list as its source, so the window reacts to the
  // new row as it would to a user's choice.
  platform::SendMsg(departments::DistributionWindowHandle(), platform::CommandMessage(id, platform::notify::kListSelChange, List(id)));
  platform::DispatchPending();
}

void DistributionWindowTest::RightClick(int id, platform::Point client, unsigned modifiers) {
  platform::driver::Click(List(id), client, platform::driver::Button::Right, modifiers);
}

void DistributionPrintingTest::SetUp() {
  DistributionWindowTest::SetUp();
  // The process id in the name keeps test programs running at the same time from writing to one
  // file.
  pdf_ = std::filesystem::temp_directory_path() / ("vako_reparto_" + std::to_string(::getpid()) + ".pdf");
  platform::driver::InstallTestPrinter(pdf_);
  // The print engine is shared by the whole program, so the settings a former test may have left
  // are put back before printing.
  services::PrintEngine().toPdf = false;
  services::PrintEngine().requestFlags = 0;
  platform::driver::ClearDialogScripts();
  platform::driver::ClearShownChoosers();
}

void DistributionPrintingTest::TearDown() {
  // Checked before the scripts are cleared: a dialog that opened without a scripted answer fails
  // the test even if its other checks passed.
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  platform::driver::ClearDialogScripts();
  platform::driver::RemoveTestPrinter();
  std::filesystem::remove(pdf_);
  DistributionWindowTest::TearDown();
}

// Remembers how many pages existed and returns those added since: with 2 before and 5 after, the
// last 3. The call must therefore not clear the recorded pages.
std::vector<platform::driver::DrawingRecord> DistributionPrintingTest::PagesOf(const std::function<void()>& call) {
  const std::size_t first = platform::driver::PrintedPages().size();
  call();
  const auto& pages = platform::driver::PrintedPages();
  return {pages.begin() + static_cast<std::ptrdiff_t>(first), pages.end()};
}

// Texts come out page by page in drawing order, so a test can find a caption and read the values
// that follow it.
std::vector<std::string> DistributionPrintingTest::Texts(const std::vector<platform::driver::DrawingRecord>& pages) {
  std::vector<std::string> texts;
  for (const auto& page : pages) {
    for (const auto& t : page.texts) texts.push_back(t.text);
  }
  return texts;
}

// Sends the window the same draw request an owner-drawn list would, aimed at a recording canvas.
// The item and canvas are locals, which works because the message is sent and handled before the
// function goes on.
std::vector<std::string> DistributionWindowTest::PaintRow(int id, int row, bool selected) {
  const platform::WindowHandle list = List(id);
  // At least 900 pixels wide, so that a narrow list still leaves room for the row's columns.
  const int width = std::max(platform::ClientRect(list).Width(), 900);
  const int height = departments::ListRowHeight(id);
  platform::driver::RecordingCanvas canvas(width, height);
  platform::DrawItemInfo item;
  item.controlId = id;
  item.control = list;
  item.item = row;
  item.action = platform::itemaction::kDrawEntire;
  item.state = selected ? platform::itemstate::kSelected : 0;
  item.rect = {0, 0, width, height};
  item.canvas = &canvas.canvas();
  platform::Message m;
  m.id = platform::Msg::DrawItem;
  m.window = departments::DistributionWindowHandle();
  m.drawItem = &item;
  platform::SendMsg(m.window, m);
  std::vector<std::string> texts;
  for (const auto& t : canvas.Texts()) texts.push_back(t.text);
  return texts;
}

}  // namespace departmentstest
