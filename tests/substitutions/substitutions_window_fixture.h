#pragma once
// The substitutions window over the small school of the substitutions
// tests (five days of six periods), with a settings file of its own in a
// temporary folder and a plain main window that owns it
// (fixtures::WindowTest).
#include <string>
#include <vector>

#include "substitution_school.h"
#include "substitutions/substitutions_window.h"
#include "tests/fixtures/window_test/window_test.h"

namespace substitutiontest {

// The next PideFecha answers the date.
void ScriptDate(int day, int month, int year);
// The next HazSelImpresion chooses the elements; `refused` rows are clicked
// first and must stay unchosen; with no element to choose "Aceptar" is greyed
// and the dialog is cancelled.
void ScriptElements(int kind, std::vector<int> elements, std::vector<int> refused = {});

class SubstitutionsWindowTest : public fixtures::WindowTest<SubstitutionTest> {
 protected:
  SubstitutionsWindowTest();
  void SetUp() override;
  void CloseWorkWindow() override { Close(); }

  // The classes of the week, without building the working timetable (the
  // window builds it).
  void SetClasses(const std::vector<fixtures::UnitSpec>& units);
  bool Open();
  void Close();
  void Command(int id);
  void Key(int virtualKey, unsigned modifiers = 0);
  bool Greyed(int id) const;
  // Puts the cursor on a list position and a column.
  void CursorTo(int position, int column);
  int CursorRow() const { return substitutions::SubstitutionsWindow().view.cursorRow; }
};

}  // namespace substitutiontest
