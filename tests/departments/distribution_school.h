#pragma once
// A small school for the distribution: three departments (maths, language,
// science) named by the teacher levels 0-2, five subjects, three teachers,
// copies of the subjects spread over the departments and two notes; and the
// distribution window over it, with a settings file of its own in a
// temporary folder and a plain main window that owns it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "departments/departments.h"
#include "departments/distribution_window_state.h"
#include "model/model.h"
#include "platform/testing/recording_canvas.h"
#include "tests/fixtures/window_test/window_test.h"

namespace departmentstest {

struct School {
  int maths = 0, algebra = 0, language = 0, science = 0, option = 0;
  int ana = 0, luis = 0, eva = 0;
};

// Builds the school into the model; the pairs and notes of the fixture.
School BuildDistributionSchool();
// A teacher of the department with its stated hours; a department's label.
int AddDistributionTeacher(const char* name, int department, int hours);
void NameDistributionDepartment(int department, const std::string& label);
// The pairs as (owner, subject) and the pair count recomputed.
void SetPairs(const std::vector<std::pair<int, int>>& pairs);

class DistributionWindowTest : public fixtures::WindowTest<> {
 protected:
  DistributionWindowTest();
  void SetUp() override;
  void TearDown() override;
  void SetUpSchool() override { s_ = BuildDistributionSchool(); }
  void CloseWorkWindow() override { Close(); }

  bool Open();
  void Close();
  void Command(int id);
  bool Greyed(int id);
  // Clicks the label part of a department's pick-list row.
  void ChooseDepartment(int department);
  platform::WindowHandle List(int id) const { return departments::DistributionChild(id); }
  // The row keys of a list, in order.
  std::vector<int> Keys(int id) const;
  // The texts painted for a row of a list into a canvas as wide as the list.
  std::vector<std::string> PaintRow(int id, int row, bool selected = false);
  int RowOf(int id, int key) const;
  // Selects a grid row as a click would (the list tells the window).
  void SelectRow(int id, int row);
  // A right click on a list at a point of its client area, with the keys
  // held (platform::mod).
  void RightClick(int id, platform::Point client, unsigned modifiers = 0);

  School s_;
};

// The window's tests that print: the test printer installed, the dialogs
// scripted, and the texts of the pages printed.
class DistributionPrintingTest : public DistributionWindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The pages printed while the call ran.
  static std::vector<platform::driver::DrawingRecord> PagesOf(const std::function<void()>& call);
  static std::vector<std::string> Texts(const std::vector<platform::driver::DrawingRecord>& pages);
  std::filesystem::path pdf_;
};

}  // namespace departmentstest
