// The caption of the active code set after the timetable's path.
#include <string>

#include "files/admin_codes.h"
#include "interchange/interchange.h"
#include "interchange_fixture.h"
#include "platform/text1252.h"

namespace {

using interchangetest::CodesTest;

TEST_F(CodesTest, TheCaptionNamesTheSystemAndTheBaseNameInSmallLetters) {
  std::string text = "/escuela/colegio";
  // The length of the text is returned even when nothing is appended.
  EXPECT_EQ(interchange::AppendCodesCaption(text, '-'), 16);  // codes off: unchanged
  EXPECT_EQ(text, "/escuela/colegio");

  files::SetCodeSetNumber(3);
  // The separator '-' is written as " - " even after an empty text, while a line break is put in
  // just when there is text before it.
  const struct {
    int system;
    const char* base;
    const char* start;
    char separator;
    const char* caption;
  } cases[] = {
      {files::kSeneca, "/Datos/VAKO_3", "/escuela/colegio", '-', "/escuela/colegio - Códigos Séneca: /datos/vako_3"},
      {files::kRayuela, "ÁREA_3", "x", '\n', "x\nCódigos Rayuela: Área_3"},  // only A to Z turn small
      {files::kItaca, "it", "", '\n', "Códigos ITACA: it"},
      {files::kSaga, "sg", "", '-', " - Códigos Saga: sg"},
  };
  for (const auto& c : cases) {
    files::SetAdministrationSystem(c.system);
    // The base name is held in code page 1252 but the caption comes out in UTF-8, so the Á goes in
    // as one byte and is compared as two.
    ASSERT_TRUE(files::SetCodeFilesBaseName(platform::Cp1252FromUtf8(c.base)));
    std::string caption = c.start;
    const int length = interchange::AppendCodesCaption(caption, c.separator);
    EXPECT_EQ(length, static_cast<int>(caption.size()));
    EXPECT_EQ(caption, c.caption);
  }
  // A code set is still active here, so the unknown system alone keeps the text unchanged.
  files::SetAdministrationSystem(6);  // no such system
  std::string none = "x";
  interchange::AppendCodesCaption(none, '-');
  EXPECT_EQ(none, "x");
}

}  // namespace
