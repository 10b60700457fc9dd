// The names of the conditions by their codes: the table's texts, the band
// digit of the double bands, the day-spread variants and the codes that
// have no name.
#include <gtest/gtest.h>

#include <string>

#include "model/model.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"
#include "ui/condition_names.h"

namespace {

constexpr int kFirstPairedBandWord = 2 * 118;  // the band paired with band 1 in the high byte

class ConditionNames : public fixtures::KeptModelTest {
 protected:
  void SetUp() override {
    KeptModelTest::SetUp();
    fixtures::NewSchool(5, 6, 7);
  }
};

TEST_F(ConditionNames, NamesByCode) {
  model::SetParameterWord(kFirstPairedBandWord, 4 << 8);
  model::SetParameterWord(kFirstPairedBandWord + 2, 5 << 8);
  const struct {
    int code;
    std::string text;
    int length;  // in characters
  } cases[] = {
      {1, "Interrogaciones", 15},
      {4, "Admiraciones no fijas", 21},
      {16, "Totales", 7},
      {58, "Dobles Fr14", 11},
      {137, "Dobles Fr35", 11},
      {112, "Dist. clases grupo sesión", 25},
      {121, "Máx.Cla+Hue 2ª jornada huecos", 29},
      {240, "No escalonada de 2 días", 23},
      {241, "No escalonada de 3 días", 23},
      {245, "No altern/seguida de 4 días", 27},
      {248, "No distanciada de 4 días", 24},
      // No name: outside the table, between the table and the variants,
      // a code without an id and one whose id has no text.
      {0, "", 0}, {12, "", 0}, {67, "", 0}, {140, "", 0}, {141, "", 0}, {239, "", 0}, {249, "", 0}, {-1, "", 0},
  };
  for (const auto& c : cases) {
    std::string text = "old";
    EXPECT_EQ(ui::LoadConditionAbbreviation(c.code, text), c.length) << c.code;
    EXPECT_EQ(text, c.text) << c.code;
  }
}

}  // namespace
