/*
 * Opens and drives the data window for the tests, and steers printing into a temporary PDF. Each
 * test starts from a fresh window state and fixed placements, because both are shared by the whole
 * process. Open must come first: it stores the handle that ChildText and PressFieldButton look
 * their controls up in. A PdfPrint has to exist before the printing command is sent, since its
 * constructor queues the dialog answers.
 */
#include "data_fixture.h"

#include <utility>

#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "model/model.h"
#include "platform/menu.h"
#include "platform/message.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/print_script.h"
#include "platform/testing/recording_canvas.h"
#include "platform/window.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "tests/fixtures/school_builder.h"

namespace datatest {
namespace {

constexpr const char* kMainClass = "PruebaVentanaPrincipalDatos";

}  // namespace

DataWindowTest::DataWindowTest() : WindowTest({kMainClass, 900, 700, {}, {}}) {}

void DataWindowTest::SetUpSchool() {
  fixtures::BuildSchool(fixtures::SmallSchool());
  // Tests compare these flags with 0, so whatever building the school set is dropped.
  model::Model().modifiedFlags = 0;
  model::Fields().totalsSource = 0;
}

void DataWindowTest::SetUp() {
  WindowTest::SetUp();
  // A failed ASSERT in the base only leaves that function, so the failure must be checked here.
  if (HasFatalFailure()) return;
  data::DataWindow() = data::DataWindowState();
  // The window opens 1000 x 700 at the work area's origin.
  for (int kind = 0; kind < 4; ++kind) {
    // Placement slots are one above the kind: kinds 0 to 3 use slots 1 to 4.
    services::WriteWindowPlacement(kind + 1, {0, 0, 1000, 700, 0});
  }
}

bool DataWindowTest::Open(int kind) {
  data::OpenDataWindow(kind);
  window_ = data::DataWindowHandle();
  platform::DispatchPending();
  return window_ != platform::kNoWindow;
}

// Does nothing without an open window, so the fixture can call it after a test has closed the
// window itself.
void DataWindowTest::Close() {
  if (data::DataWindowHandle() == platform::kNoWindow) return;
  Command(1205);
  window_ = platform::kNoWindow;
}

void DataWindowTest::Command(int id) { fixtures::SendCommand(data::DataWindowHandle(), id); }

std::string DataWindowTest::ChildText(int id) const {
  return platform::WindowTitle(platform::ChildById(window_, id));
}

int DataWindowTest::Cursor() const { return data::ListCursor(data::DataWindow().kind); }

bool DataWindowTest::HasItem(int id) const {
  return platform::MenuItemState(services::ShellState().workMenu, platform::MenuItemRef::Id(id)) !=
         platform::menuflag::kClosed;
}

// Refreshes the menu first, so the answer follows the current element and selection; HasItem reads
// the menu as it stands.
bool DataWindowTest::Greyed(int id) const {
  data::UpdateDataContextMenu();
  return fixtures::WorkMenuItemHas(id, platform::menuflag::kGrey);
}

std::string DataWindowTest::LastMessageText() const {
  const auto& shown = platform::driver::ShownMessageBoxes();
  return shown.empty() ? std::string() : shown.back().text;
}

}  // namespace datatest

namespace datatest {

// No click is sent: focusing the control while fieldCursor holds its index stands for the press.
// The answer is queued before the focus moves, and focus then returns to the list.
void DataWindowTest::PressFieldButton(int kind, int element, int code,
                                      std::function<void(platform::driver::DialogDriver&)> answer, const char* dialog) {
  data::SetCurrentElement(element);
  platform::DispatchPending();
  platform::driver::OnDialog(dialog, std::move(answer));
  data::DataWindow().fieldCursor = model::FieldCodeIndex(code, kind);
  const platform::WindowHandle field = platform::ChildById(window_, code);
  platform::GiveFocus(field);
  platform::DispatchPending();
  platform::GiveFocus(data::ListPaneHandle());
  platform::DispatchPending();
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty()) << dialog;
}

PdfPrint::PdfPrint(const std::string& fileName, const std::string& title)
    : path_(std::filesystem::temp_directory_path() / fileName),
      keptToPdf_(services::PrintEngine().toPdf),
      keptPdfFile_(services::PrintEngine().pdfFile) {
  // A file left by an earlier run would make Written true.
  std::filesystem::remove(path_);
  services::PrintEngine().pdfFile = path_;
  services::PrintEngine().toPdf = false;
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrintFont()});
  // The title is captured by value because the dialog runs after the constructor has returned.
  platform::driver::OnDialog("TituloImpresion", [title](platform::driver::DialogDriver& t) {
    EXPECT_EQ(t.Text(101), title);
    // A click toggles the box, so one already ticked is left alone.
    if (!t.Checked(120)) t.Click(120);  // "Imprimir a archivo PDF"
    t.Click(1);
  });
}

PdfPrint::~PdfPrint() {
  std::filesystem::remove(path_);
  services::PrintEngine().toPdf = keptToPdf_;
  services::PrintEngine().pdfFile = keptPdfFile_;
}

// file_size throws for a missing file, hence the order.
bool PdfPrint::Written() const { return std::filesystem::exists(path_) && std::filesystem::file_size(path_) > 0; }

std::vector<std::string> DrawnRowTexts(const platform::driver::DialogDriver& d, int list, int row) {
  platform::driver::RecordingCanvas canvas(600, 30);
  d.DrawRow(list, row, {0, 0, 400, 20}, canvas.canvas(), 0, platform::itemaction::kDrawEntire);
  std::vector<std::string> texts;
  for (const platform::driver::DrawnText& drawn : canvas.Texts()) texts.push_back(drawn.text);
  return texts;
}

}  // namespace datatest
