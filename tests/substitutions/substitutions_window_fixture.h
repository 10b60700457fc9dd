#pragma once
// The substitutions window over the small school of the substitutions
// tests (five days of six periods), with a settings file of its own in a
// temporary folder and a plain main window that owns it.
#include <filesystem>
#include <string>
#include <vector>

#include "substitution_school.h"
#include "substitutions/substitutions_window.h"

namespace substitutiontest {

// The next PideFecha answers the date.
void ScriptDate(int day, int month, int year);
// The next HazSelImpresion chooses the elements; `refused` rows are clicked
// first and must stay unchosen; with no element to choose "Aceptar" is greyed
// and the dialog is cancelled.
void ScriptElements(int kind, std::vector<int> elements, std::vector<int> refused = {});

class SubstitutionsWindowTest : public SubstitutionTest {
 protected:
  void SetUp() override;
  void TearDown() override;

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
  std::vector<std::string> Texts() const { return ShownTexts(); }

  platform::WindowHandle main_ = platform::kNoWindow;
  std::filesystem::path folder_;
};

}  // namespace substitutiontest
