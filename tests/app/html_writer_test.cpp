// The pieces of the HTML pages: colour digits, the page header, the tags
// whose widths and borders the writers compute, one element in a cell, and
// the logo written beside a page.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/canvas.h"
#include "platform/os.h"
#include "print/html/html_writer.h"
#include "print/html_output.h"
#include "html_fixture.h"

namespace {

using htmltest::HtmlOutputTest;
using print::HtmlBytes;

// Checks the HTML writers by letting them append to a byte buffer and comparing that buffer,
// turned into a string by a small helper, with the exact markup expected. The writers take their
// input from shared state as well as arguments: the table of widths, the print engine's title, the
// centre name and the stored preferences. The fixture therefore sets up a school and known widths
// before each test, and a test changes the entries it depends on before calling a writer. The last
// two tests turn to the logo, reading BMP bytes at fixed offsets.
std::string Text(const HtmlBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

class HtmlWriterTest : public HtmlOutputTest {
 protected:
  void SetUp() override {
    HtmlOutputTest::SetUp();
    s_ = htmltest::NewHtmlSchool();
    // Widths count characters and are indexed by element kind, with kHtmlExtraWidth an entry of
    // the same table. A kind whose entry is 0 is not written.
    print::HtmlOutput().widths = {5, 20, 5, 5, 30, 0, 0, 0, 0, 0};
  }
  htmltest::HtmlSchool s_;
};

TEST_F(HtmlWriterTest, ColourDigitsAreTwoLowercaseDigitsPerByteLowByteFirst) {
  std::string text = "#000000";
  // The last argument is the position of the first digit, so 1 keeps the "#" already in the text.
  print::FormatColourHex(platform::Rgb(0, 0, 10), text, 1);
  EXPECT_EQ(text, "#00000a");
  print::FormatColourHex(platform::Rgb(255, 128, 0), text, 1);
  EXPECT_EQ(text, "#ff8000");
}

TEST_F(HtmlWriterTest, ACentreNameOfTwoLinesIsOneHeadingInATableWithoutBorder) {
  // The byte A0 separates the two lines of the name and comes out as <br>. The literal is split
  // because "\xA0B" would read B as a further hex digit.
  services::SetCentreName(std::string("A") + '\xA0' + "B");
  HtmlBytes out;
  print::WriteHtmlPageHeader(out);
  EXPECT_EQ(Text(out), "<table border=0><tr><td align=\"center\"><h2>A<br>B</h2></td></tr></table>\r\n")
      << "an empty title writes no h3";
  services::PrintEngine().title = "Horario & notas";
  out.clear();
  print::WriteHtmlPageHeader(out);
  EXPECT_NE(Text(out).find("<h3 style=\"text-align:center;\">Horario &amp; notas</h3><br>\r\n"), std::string::npos);
}

TEST_F(HtmlWriterTest, StyleAttributesNbspAndWidthCells) {
  struct Case {
    print::HtmlStyle style;
    std::string written;
  };
  print::HtmlStyle borders78;
  borders78.borders = 78;
  print::HtmlStyle bottom;
  // Zero does not mean no border: it gives a solid bottom line, while a default style writes no
  // attribute at all.
  bottom.borders = 0;
  print::HtmlStyle widthBoldCentred;
  widthBoldCentred.width = 10;
  widthBoldCentred.bold = true;
  widthBoldCentred.centred = true;
  // With no extra width, 10 characters give 10 x 8 = 80 pixels.
  print::HtmlOutput().widths[print::kHtmlExtraWidth] = 0;
  // Each expected text ends in ">", because the writer also closes the tag its caller opened, even
  // when there is no style to write.
  const Case cases[] = {
      {print::HtmlStyle{}, ">"},
      {borders78, " style=\"border-right:thin black solid;border-bottom:thin black dashed;border-left:thin black solid;\">"},
      {bottom, " style=\"border-bottom:thin black solid;\">"},
      {widthBoldCentred, " style=\"width:80px;font-weight:bold;text-align:center;\">"},
  };
  for (const Case& c : cases) {
    HtmlBytes out;
    print::WriteHtmlStyleAttribute(out, c.style);
    EXPECT_EQ(Text(out), c.written);
  }
  HtmlBytes out;
  print::WriteHtmlNbsp(out, 3);
  EXPECT_EQ(Text(out), "&nbsp;&nbsp;&nbsp;");
  out.clear();
  // The extra width is in tenths: 6 x 5 / 10 adds 3 characters, and 9 x 8 gives 72.
  print::HtmlOutput().widths[print::kHtmlExtraWidth] = 5;
  print::WriteHtmlWidthCell(out, print::kHtmlAlignCentre, 6);
  EXPECT_EQ(Text(out), "<td width=72 align=\"center\">") << "(6 + 6 x 5 / 10) x 8 pixels";
}

TEST_F(HtmlWriterTest, AnElementPastTheCellWidthWrapsAndAKindOfWidthZeroIsLeftOut) {
  HtmlBytes out;
  // The 15 is what the line already holds. After the wrap the count starts again, so the result is
  // the width 20 plus 1 for the space that follows.
  EXPECT_EQ(print::WriteHtmlCellElement(out, model::kGroups, s_.groupA, 15, 0), 21);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(Text(out).rfind("<br>\r\n<font color=\"#000000\">", 0), 0u) << Text(out);
  EXPECT_NE(Text(out).find("Grupo 1A"), std::string::npos);
  EXPECT_EQ(Text(out).substr(out.size() - 8), "</font> ");
  EXPECT_TRUE(print::HtmlOutput().cellNotEmpty);

  print::HtmlOutput().widths[model::kRooms] = 0;
  out.clear();
  // Nothing is written, yet the count still moves on by the separator, from 3 to 4.
  EXPECT_EQ(print::WriteHtmlCellElement(out, model::kRooms, s_.roomA, 3, 0), 4);
  EXPECT_TRUE(out.empty());
  print::WriteHtmlKindLegend(out, model::kGroups);
  EXPECT_EQ(Text(out), "<font color=\"#000000\">Asignatura</font> - <font color=\"#000000\">Profesor</font>")
      << "no rooms (width 0) and not the page's own kind";
}

// A subject with a number shows the optional-subject label ("OPT" when
// none is set) and the number, cut to the subjects' width like a name.
TEST_F(HtmlWriterTest, TheOptionalSubjectLabelAndItsNumberKeepToTheSubjectsWidth) {
  // "OPT12" has five characters: width 4 drops the last digit, 5 fits exactly, and 9 adds no
  // padding.
  for (const auto& [width, shown] : {std::pair{4, "OPT1"}, std::pair{5, "OPT12"}, std::pair{9, "OPT12"}}) {
    print::HtmlOutput().widths[model::kSubjects] = width;
    HtmlBytes out;
    print::WriteHtmlCellElement(out, model::kSubjects, s_.mat, 0, 12);
    EXPECT_EQ(Text(out), std::string("<font color=\"#000000\">") + shown + "</font> ") << width;
  }
}

TEST_F(HtmlWriterTest, TheLogoIsABmpFileBesideThePageAndItsTagIsSizedFromTheSettings) {
  const std::filesystem::path source = platform::ProgramFolder() / services::kLogoFileName;
  platform::Bitmap logo(100, 50, platform::Rgb(10, 20, 30));
  ASSERT_TRUE(logo.SaveBmp(source));
  // This replaces the whole options byte, so the header expected below is the image tag alone,
  // without the centre name.
  services::pref::SetByte(services::pref::kHeaderOptions, services::pref::kHeaderLogo);
  services::pref::SetInt16(services::pref::kLogoHeight, 200);
  // A width of 0 is worked out from the bitmap's proportions and stored back: 200 x 100 / 50 =
  // 400.
  services::pref::SetInt16(services::pref::kLogoWidth, 0);
  print::WriteLogoBitmapFile(page_.string());
  std::filesystem::remove(source);
  EXPECT_EQ(services::pref::Int16(services::pref::kLogoWidth), 400);

  HtmlBytes out;
  // The tag scales both stored sizes by 0.32, so 400 by 200 becomes 128 by 64.
  print::WriteHtmlPageHeader(out);
  // The page names the file in code page 1252 ("\xB1"), which a browser asks
  // for as "%C2%B1": the UTF-8 name the file has on the disk.
  EXPECT_EQ(Text(out), "<IMG SRC=\"\xB1logo_vako\xB1.bmp\" WIDTH=\"128\" HEIGHT=\"64\" ALT=\"Logo del centro\">\r\n");
  const std::filesystem::path written = page_.parent_path() / "\xC2\xB1logo_vako\xC2\xB1.bmp";
  const std::string bmp = htmltest::ReadFileText(written);
  // The two BMP headers take 14 + 40 bytes; stopping here if they are missing keeps the reads
  // below within the string.
  ASSERT_GE(bmp.size(), 54u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  // Reads a little-endian number from its highest byte down. The cast to unsigned char keeps bytes
  // above 127 from being sign-extended into the result.
  const auto u32 = [&bmp](std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bmp[at + static_cast<std::size_t>(i)]);
    return v;
  };
  EXPECT_EQ(u32(2), bmp.size());
  EXPECT_EQ(u32(10), 54u) << "no colour table at 24 bits";
  EXPECT_EQ(u32(34), 50u * 300u) << "rows of 300 bytes, already a multiple of 4";
  const platform::Bitmap back = platform::LoadBitmapFile(written);
  ASSERT_FALSE(back.IsNull());
  EXPECT_EQ(back.Dimensions().width, 100);
  EXPECT_EQ(back.Dimensions().height, 50);
  // Opposite corners are compared, so a file read back with shifted or missing rows would show.
  EXPECT_EQ(back.PixelAt(0, 0), platform::Rgb(10, 20, 30));
  EXPECT_EQ(back.PixelAt(99, 49), platform::Rgb(10, 20, 30));
}

TEST_F(HtmlWriterTest, BmpRowsArePaddedToFourBytesAndGoBottomUp) {
  platform::Bitmap bitmap(3, 2, platform::Rgb(0, 0, 0));
  platform::Canvas canvas = platform::CanvasOnBitmap(bitmap);
  // The right and bottom edges are exclusive, so this rectangle covers one pixel.
  canvas.FillRect({0, 0, 1, 1}, platform::SolidBrush(platform::Rgb(255, 0, 0)));  // the top left pixel
  const std::vector<std::uint8_t> bytes = print::BmpFileBytes(bitmap);
  // Three pixels take 9 bytes, padded to 12 for each of the two rows.
  ASSERT_EQ(bytes.size(), 54u + 2u * 12u);
  const std::size_t topRow = 54 + 12;  // the second row in the file
  EXPECT_EQ(bytes[topRow + 2], 255) << "red, stored blue, green, red";
  EXPECT_EQ(bytes[54 + 2], 0) << "the bottom row comes first";
  // Offset 9 is the first byte after the row's three pixels.
  EXPECT_EQ(bytes[topRow + 9], 0) << "three padding bytes";
}

}  // namespace
