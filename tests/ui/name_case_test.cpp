// Upper and lower case in the names of elements: the letters, the style a
// kind's first name gives, the names that break it, and the warning that
// shows two of them per kind.
#include "ui/name_case.h"

#include <gtest/gtest.h>

#include <string>

#include "files/files.h"
#include "model/model.h"
#include "platform/message.h"
#include "platform/testing/dialog_script.h"
#include "school_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "ui/data_warnings.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

TEST(LetterCase, SpanishLettersAndTheirAccents) {
  struct Case {
    unsigned char c;
    int result;
  };
  for (const Case c : {Case{'A', 1}, Case{'z', -1}, Case{0xD1, 1} /* Ñ */, Case{0xF3, -1} /* ó */,
                       Case{0xDC, 0} /* Ü */, Case{'1', 0}, Case{' ', 0}}) {
    EXPECT_EQ(ui::LetterCase(c.c), c.result) << int{c.c};
  }
}

class NameCaseTest : public uitest::SchoolTest {
 protected:
  void SetUp() override {
    uitest::SchoolTest::SetUp();
    // Teacher 0 is the no-teacher element "Sin profesor".
    fixtures::NewSchool(5, 6, 7);
    files::TimetableFile().header.printOptions[10] = 0;
  }
  static int AddTeacher(const std::string& name) {
    return fixtures::AddElement(model::kTeachers, name.substr(0, 3), name);
  }
};

TEST_F(NameCaseTest, CapitalsSetTheStyleAndShortWordsArePassedOver) {
  AddTeacher("JUAN PEREZ");
  AddTeacher("JUAN DE LA CRUZ");
  AddTeacher("JUAN de la CRUZ");
  const int odd = AddTeacher("Juan Perez");
  int first = -1;
  // The no-teacher element never counts, nor gives the style.
  EXPECT_EQ(ui::FindNameWithOddCase(model::kTeachers, -1, &first), model::OrderPositionOf(model::kTeachers, odd));
  EXPECT_EQ(first, 1);
  // Cyclically from after the odd one: the same one again.
  EXPECT_EQ(ui::FindNameWithOddCase(model::kTeachers, 4, &first), 4);
}

TEST_F(NameCaseTest, CapitalisedWordsBreakWithCapitalsOrALowerCaseStart) {
  AddTeacher("Ana G\xF3mez");
  const int capitals = AddTeacher("Luis GARCIA");
  const int lower = AddTeacher("marta Ruiz");
  int first = -1;
  const int found = ui::FindNameWithOddCase(model::kTeachers, -1, &first);
  EXPECT_EQ(found, model::OrderPositionOf(model::kTeachers, capitals));
  // A teacher's word that starts with a small letter breaks the style too.
  EXPECT_EQ(ui::FindNameWithOddCase(model::kTeachers, found, &first), model::OrderPositionOf(model::kTeachers, lower));
}

TEST_F(NameCaseTest, TheWarningShowsTwoNamesPerKindAndCanBeSilenced) {
  AddTeacher("JUAN PEREZ");
  AddTeacher("Ana Gomez");
  AddTeacher("Luis Garcia");
  AddTeacher("Marta Ruiz");
  fixtures::AddElement(model::kSubjects, "MAT", "Matem\xE1ticas");
  // The box ticked with the space bar and the dialog left with Escape:
  // "Cancelar", and nothing is silenced.
  OnDialog("NombresMayMin", [](DialogDriver& d) {
    d.Focus(106);
    d.PressKey(platform::key::kSpace);
    EXPECT_TRUE(d.Checked(106));
    d.PressKey(platform::key::kEscape);
  });
  EXPECT_EQ(ui::WarnNameCase(), -1);
  EXPECT_FALSE(ui::DataWarningSilenced(ui::kWarnNameCase));
  OnDialog("NombresMayMin", [](DialogDriver& d) {
    // Subjects, groups and rooms found nothing: their lines stay empty.
    for (int id = 200; id <= 205; ++id) EXPECT_EQ(d.Text(id), "") << id;
    EXPECT_NE(d.Text(206).find("Ana Gomez"), std::string::npos) << d.Text(206);
    EXPECT_NE(d.Text(207).find("Luis Garcia"), std::string::npos) << d.Text(207);
    d.Click(106);
    d.Click(1);
  });
  EXPECT_EQ(ui::WarnNameCase(), 0);
  EXPECT_TRUE(ui::DataWarningSilenced(ui::kWarnNameCase));
  EXPECT_FALSE(ui::DataWarningSilenced(ui::kWarnSingleGroupsWithGaps));
  // Silenced: nothing is looked at and no dialog shows.
  EXPECT_EQ(ui::WarnNameCase(), 0);
}

}  // namespace
