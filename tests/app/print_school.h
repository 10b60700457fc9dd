#pragma once
// A small school to print: five days of six periods with subjects, groups,
// a room and teachers whose texts the printed pages are read for.
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/text1252.h"
#include "tests/fixtures/school_builder.h"

namespace printtest {

// "Número de copias:" of the element selection the prints open.
constexpr int kSelectionCopies = 2000;

// A code page 1252 text as the pages show it, without its trailing blanks.
inline std::string Utf8(const std::string& cp1252) {
  std::string text = cp1252;
  text.erase(text.find_last_not_of(' ') + 1);
  return platform::Utf8From1252(text);
}

// Five days of six periods: subjects MAT, LEN and the optional REL and VAL,
// groups 1A, 1B and 2A, room A1, teachers ANA and LUI after the room and the
// teacher 0 of a new school, which stand for none.
struct PrintSchool {
  int mat, len, rel, val;
  int groupA, groupB, groupC;
  int room;
  int ana, lui;
};

inline PrintSchool NewPrintSchool() {
  fixtures::NewSchool(5, 6, 7);
  PrintSchool s{};
  s.mat = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  s.len = fixtures::AddElement(model::kSubjects, "LEN", "Lengua castellana");
  s.rel = fixtures::AddElement(model::kSubjects, "REL", "Religión");
  s.val = fixtures::AddElement(model::kSubjects, "VAL", "Valores sociales");
  s.groupA = fixtures::AddGroup("1A");
  s.groupB = fixtures::AddGroup("1B");
  s.groupC = fixtures::AddGroup("2A");
  s.room = fixtures::AddElement(model::kRooms, "A1", "Aula uno");
  s.ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana Perez");
  s.lui = fixtures::AddElement(model::kTeachers, "LUI", "Luis Gomez");
  return s;
}

// The element selection of a print answered with the rows at the display
// positions, in either of its layouts.
inline void ChooseElementRows(std::vector<int> rows) {
  const auto choose = [rows](platform::driver::DialogDriver& d) {
    for (int row : rows) d.ClickRow(200, row);
    d.Click(1);
  };
  platform::driver::OnDialog("HazSelImpresion", choose);
  platform::driver::OnDialog("HazSelImpresion1", choose);
}

}  // namespace printtest
