// "Vista previa" from a real print: each preview is a PDF in a folder of its
// own that the viewer is given; the folders stay while the run lasts (the
// viewer may still show them) and go at its normal end, and a cancelled
// preview leaves nothing behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/shutdown.h"
#include "app/startup.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/message.h"
#include "platform/testing/browser_requests.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/print_script.h"
#include "platform/window.h"
#include "services/centre_name.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kPreviewSubjectsData = 1022;
constexpr int kPreviewColumnList = 99;
constexpr int kPreviewBox = 110;
constexpr int kPdfBox = 120;

// The temporary folder of the run is one of the test's own, so that what
// the previews leave there can be counted.
class PrintPreviewTest : public apptest::ShellTest {
 protected:
  void SetUp() override {
    apptest::ShellTest::SetUp();
    if (const char* old = std::getenv("TMPDIR")) oldTemporary_ = old;
    ::setenv("TMPDIR", temporary_.c_str(), 1);
    platform::driver::ClearBrowserRequests();
    centreName_ = services::CentreName();
    services::SetCentreName("Colegio de prueba");
  }
  void TearDown() override {
    services::SetCentreName(centreName_);
    platform::driver::ClearDialogScripts();
    platform::driver::ClearShownChoosers();
    if (oldTemporary_) {
      ::setenv("TMPDIR", oldTemporary_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
    apptest::ShellTest::TearDown();
  }

  // The list of subjects by number, previewed; with `cancel` Escape stops it
  // in its progress dialog.
  void Preview(bool cancel) { PrintSubjects(kPreviewBox, cancel, {}); }
  // The same list printed by the title dialog's check box (preview or PDF
  // file), the choosers answered as scripted before the font's.
  void PrintSubjects(int box, bool cancel, std::vector<platform::ChooserReply> beforeFont) {
    OnDialog("EligeImpresionDatos", [](DialogDriver& d) {
      d.ClickRow(kPreviewColumnList, 0);
      d.Click(1);
    });
    const auto everything = [](DialogDriver& d) {
      for (std::size_t row = 0; row < d.Rows(200).size(); ++row) d.ClickRow(200, static_cast<int>(row));
      d.Click(1);
    };
    OnDialog("HazSelImpresion", everything);
    OnDialog("HazSelImpresion1", everything);
    OnDialog("TituloImpresion", [box](DialogDriver& d) {
      if (!d.Checked(box)) d.Click(box);
      d.Click(1);
    });
    std::vector<platform::ChooserReply> answers = std::move(beforeFont);
    answers.push_back(platform::driver::AnswerPrintFont(10));
    platform::driver::ScriptChooserAnswers(std::move(answers));
    if (cancel) {
      OnDialog("DialogoImp", [this](DialogDriver& d) {
        cancelled_ = true;
        platform::driver::QueueKey(d.Handle(), platform::key::kEscape);
      });
    }
    ASSERT_TRUE(platform::driver::ChooseMenuItem(services::ShellState().mainWindow, kPreviewSubjectsData));
    platform::DispatchPending();
    platform::driver::ClearDialogScripts();
  }
  int EntriesLeft() const {
    return static_cast<int>(std::distance(fs::directory_iterator(temporary_), fs::directory_iterator()));
  }

  fixtures::ScratchFolder scratch_{"previas"};
  const fs::path& temporary_ = scratch_.path();
  std::optional<std::string> oldTemporary_;
  std::string centreName_;
  bool cancelled_ = false;
};

TEST_F(PrintPreviewTest, PreviewsStayWhileTheRunLastsAndGoAtItsNormalEnd) {
  ASSERT_TRUE(app::StartUp(""));
  fixtures::NewSchool(5, 6, 7);
  fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
  const int before = EntriesLeft();
  Preview(false);
  Preview(false);
  const std::vector<std::string> shown = platform::driver::BrowserRequests();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(fs::path(shown[0]).parent_path(), fs::path(shown[1]).parent_path());
  for (const std::string& pdf : shown) {
    EXPECT_TRUE(fs::exists(pdf)) << "the viewer may still show it";
    EXPECT_EQ(fs::path(pdf).parent_path().parent_path(), temporary_);
  }
  Preview(true);
  ASSERT_TRUE(cancelled_) << "the third preview started";
  EXPECT_EQ(platform::driver::BrowserRequests().size(), 2u) << "a cancelled preview is not shown";
  EXPECT_EQ(EntriesLeft(), before + 2) << "and leaves nothing";

  model::Model().modifiedFlags = 0;
  platform::Message close;
  close.id = platform::Msg::Close;
  platform::PostMsg(services::ShellState().mainWindow, close);
  EXPECT_EQ(app::RunMessageLoopAndShutDown(), 0);
  for (const std::string& pdf : shown) EXPECT_FALSE(fs::exists(fs::path(pdf).parent_path())) << pdf;
  EXPECT_EQ(EntriesLeft(), before);
}

// Without a PDF viewer to start, the preview says so and where its file is.
TEST_F(PrintPreviewTest, WithoutAViewerThePreviewSaysWhereItsFileIs) {
  ASSERT_TRUE(app::StartUp(""));
  fixtures::NewSchool(5, 6, 7);
  fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  platform::driver::ClearShownMessageBoxes();
  platform::driver::RefuseBrowserRequests(true);
  Preview(false);
  platform::driver::RefuseBrowserRequests(false);
  ASSERT_EQ(platform::driver::BrowserRequests().size(), 1u);
  const std::string preview = platform::driver::BrowserRequests()[0];
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text,
            "No se pudo abrir la vista previa: no hay un visor de PDF que la muestre. El archivo es:\n" + preview);
  EXPECT_TRUE(fs::exists(preview));

  model::Model().modifiedFlags = 0;
  platform::Message close;
  close.id = platform::Msg::Close;
  platform::PostMsg(services::ShellState().mainWindow, close);
  EXPECT_EQ(app::RunMessageLoopAndShutDown(), 0);
}

// A print to a PDF file opens its chooser in the open timetable's folder,
// the next one in the folder of the PDF before, and the status line names
// each file written.
TEST_F(PrintPreviewTest, APdfChooserOpensWhereTheLastPdfWentAndTheStatusLineNamesIt) {
  ASSERT_TRUE(app::StartUp(""));
  fixtures::NewSchool(5, 6, 7);
  fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  const fs::path school = temporary_ / "colegio";
  const fs::path elsewhere = temporary_ / "impresos";
  fs::create_directories(school);
  fs::create_directories(elsewhere);
  services::ShellState().currentFilePath = (school / "centro").string();
  const struct {
    fs::path startFolder;
    fs::path pdf;
  } prints[] = {{school, elsewhere / "asignaturas.pdf"}, {elsewhere, school / "otra.pdf"}};
  for (const auto& p : prints) {
    SCOPED_TRACE(p.pdf.string());
    platform::driver::ClearShownChoosers();
    PrintSubjects(kPdfBox, false, {platform::driver::AnswerPath(p.pdf)});
    services::PrintEngine().toPdf = false;
    ASSERT_FALSE(platform::driver::ShownChoosers().empty());
    EXPECT_EQ(platform::driver::ShownChoosers()[0].kind, platform::ChooserKind::SaveFile);
    EXPECT_EQ(platform::driver::ShownChoosers()[0].file.startFolder, p.startFolder);
    EXPECT_TRUE(fs::exists(p.pdf));
    EXPECT_EQ(platform::StatusText(services::ShellState().mainStatusBar, 0), "Archivo escrito: " + p.pdf.string());
  }
  services::ShellState().currentFilePath.clear();

  model::Model().modifiedFlags = 0;
  platform::Message close;
  close.id = platform::Msg::Close;
  platform::PostMsg(services::ShellState().mainWindow, close);
  EXPECT_EQ(app::RunMessageLoopAndShutDown(), 0);
}

}  // namespace
