#pragma once
// The data window over the small school of the fixture builder, opened on
// a kind and driven through its messages, keys and mouse; a plain main
// window owns it (fixtures::WindowTest); the program's settings stay closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/testing/dialog_script.h"
#include "platform/types.h"
#include "tests/fixtures/window_test/window_test.h"

namespace datatest {

// The elements of the fixture builder's small school
// (fixtures::NewSmallSchoolAs).
struct School {
  int mat, len, g1, g2, room, ana, lui;
};

// The teachers' field of the weekly maximum of gaps.
constexpr int kMaxGaps = 81;

class DataWindowTest : public fixtures::WindowTest<> {
 protected:
  DataWindowTest();
  void SetUp() override;
  void SetUpSchool() override;
  void CloseWorkWindow() override { Close(); }

  // Opens the data window on the kind; false when it did not open.
  bool Open(int kind);
  void Close();
  // Sends a command as the menu or an accelerator would.
  void Command(int id);
  // The text of a child control of the data window.
  std::string ChildText(int id) const;
  int Cursor() const;
  // Whether an item of the window's menu is there and greyed.
  bool HasItem(int id) const;
  bool Greyed(int id) const;
  std::string LastMessageText() const;
  // Presses the button of field `code` of the element in the open window,
  // the field's dialog answered by `answer`.
  void PressFieldButton(int kind, int element, int code, std::function<void(platform::driver::DialogDriver&)> answer,
                        const char* dialog);

  platform::WindowHandle window_ = platform::kNoWindow;
};

// The texts that painting row `row` of list `list` of the dialog writes, in
// the order they are drawn.
std::vector<std::string> DrawnRowTexts(const platform::driver::DialogDriver& d, int list, int row);

// A print into a PDF file of the temporary folder: the next title dialog is
// checked for its title and answered with "Imprimir a archivo PDF". The file
// goes when the print object does, and the next print goes where it went
// before.
class PdfPrint {
 public:
  PdfPrint(const std::string& fileName, const std::string& title);
  ~PdfPrint();
  PdfPrint(const PdfPrint&) = delete;
  PdfPrint& operator=(const PdfPrint&) = delete;
  // Whether the print wrote something into the file.
  bool Written() const;

 private:
  std::filesystem::path path_;
  bool keptToPdf_;
  std::filesystem::path keptPdfFile_;
};

}  // namespace datatest
