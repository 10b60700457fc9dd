// The names print jobs carry to the spooler.
#include "ui/print_document_name.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "files/files.h"
#include "model/model.h"
#include "school_fixture.h"

namespace {

// Writes known texts into element records and print labels, then checks the document name built
// from them. A SetDocName call composes the name and PrintDocumentName returns the latest one, so
// each expectation depends on the call just before it.
class PrintDocumentNameTest : public uitest::SchoolTest {
 protected:
  // Record texts are padded with blanks and carry no terminator. Both fields are blanked first, so
  // nothing of the old name shows behind a shorter one; the new texts must fit their fields.
  static void SetTexts(int kind, int element, const char* abbreviation, const char* name) {
    std::uint8_t* r = model::ElementRecordAt(kind, element);
    std::memset(r, ' ', model::kAbbreviationLength + model::kNameLength);
    std::memcpy(r, abbreviation, std::strlen(abbreviation));
    std::memcpy(r + model::kNameOffset, name, std::strlen(name));
  }
};

TEST_F(PrintDocumentNameTest, ElementNamesAreCleanedAndNumbered) {
  ASSERT_GT(model::ElementCountOfKind(model::kTeachers), 12);
  struct Case {
    const char* abbreviation;
    const char* name;
    const char* expected;
  } cases[] = {
      {"1A", "Grupo 1.A/B", "1A   -Grupo 1_A_B-i12"},
      {"  1A", "Primero A", "1A -Primero A-i12"},             // leading blanks go
      {"ABCDE", "Quince letras__ y mas", "ABCDE-Quince letras__-i12"},  // 15 characters, then the hyphen
      {"A:B", "x*y?z<w>v|u,t;s\"r", "A_B  -x_y_z_w_v_u_t_s-i12"},
  };
  for (const Case& c : cases) {
    SetTexts(model::kTeachers, 12, c.abbreviation, c.name);
    ui::SetDocNameElement(model::kTeachers, 12);
    EXPECT_EQ(ui::PrintDocumentName(), c.expected);
  }
}

TEST_F(PrintDocumentNameTest, LongNamesKeepTheirSuffixesWhole) {
  ASSERT_GT(model::ElementCountOfKind(model::kTeachers), 12);
  SetTexts(model::kTeachers, 12, "PROFE", "Nombre muy largo de profesora");
  // Labels are 16 bytes apart: slot 7 holds the period word, and the days start at slot 9, so day
  // 2 is slot 11.
  std::memcpy(files::PrintLabels().data() + 16 * 7, "Hora\0", 5);
  std::memcpy(files::PrintLabels().data() + 16 * (9 + 2), "Miercoles\0", 10);
  ui::SetDocNameElementDay(model::kTeachers, 12, 2);
  EXPECT_EQ(ui::PrintDocumentName().size(), ui::kDocNameMaxLength);
  // The name part shrinks from 15 characters to 11, making 5 + 1 + 11 + 4 + 10 = 31 in all.
  EXPECT_EQ(ui::PrintDocumentName(), "PROFE-Nombre muy -i12-Miercoles");
  ui::SetDocNamePeriodOrDay(2, false);
  EXPECT_EQ(ui::PrintDocumentName(), "Hora3");
  ui::SetDocNamePeriodOrDay(2, true);
  EXPECT_EQ(ui::PrintDocumentName(), "Miercoles");
  // String 0 leaves the previous name standing.
  ui::SetDocNameFromString(0);
  EXPECT_EQ(ui::PrintDocumentName(), "Miercoles");
}

}  // namespace
