#pragma once
// The started shell with the test printer installed, for the tests of the
// printed reports: the title dialog and the printer answered, a command
// chosen from the main menu, and what its pages drew.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/print_script.h"
#include "platform/window.h"
#include "services/centre_name.h"
#include "services/print_service.h"
#include "shell_fixture.h"

namespace apptest {

class PrintedReportTest : public StartedShellTest {
 protected:
  void SetUp() override {
    StartedShellTest::SetUp();
    pdf_ = std::filesystem::temp_directory_path() / ("vako_informe_" + std::to_string(::getpid()) + ".pdf");
    platform::driver::InstallTestPrinter(pdf_);
    services::PrintEngine().toPdf = false;
    services::PrintEngine().requestFlags = 0;
    services::PrintEngine().copies = 1;  // a print with the defaults keeps the copies an earlier test chose
    platform::driver::ClearDialogScripts();
    platform::driver::ClearShownMessageBoxes();
  }
  void TearDown() override {
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty()) << ::testing::PrintToString(platform::driver::UnscriptedDialogs());
    platform::driver::ClearDialogScripts();
    platform::driver::RemoveTestPrinter();
    std::filesystem::remove(pdf_);
    StartedShellTest::TearDown();
  }

  // "Título impresión" accepted and the test printer with a body font of
  // the points.
  static void AcceptTitleAndPrinter(int points) {
    platform::driver::OnDialog("TituloImpresion", [](platform::driver::DialogDriver& d) { d.Click(1); });
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                            platform::driver::AnswerPrintFont(points)});
  }
  // The pages the call printed.
  template <typename Call>
  static std::vector<platform::driver::DrawingRecord> PagesOf(Call call) {
    services::SetCentreName("Colegio de prueba");
    const std::size_t first = platform::driver::PrintedPages().size();
    call();
    platform::DispatchPending();
    const auto& pages = platform::driver::PrintedPages();
    return {pages.begin() + static_cast<std::ptrdiff_t>(first), pages.end()};
  }
  // The pages a command of the main menu printed.
  std::vector<platform::driver::DrawingRecord> Print(int command) {
    return PagesOf([&] { EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, command)); });
  }
  // Every text of the pages, in the order drawn.
  static std::vector<platform::driver::DrawnText> AllTexts(const std::vector<platform::driver::DrawingRecord>& pages) {
    std::vector<platform::driver::DrawnText> texts;
    for (const auto& page : pages) texts.insert(texts.end(), page.texts.begin(), page.texts.end());
    return texts;
  }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  std::filesystem::path pdf_;
};

}  // namespace apptest
