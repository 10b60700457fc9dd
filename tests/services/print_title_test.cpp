// The title step of the prints: "Título impresión" and its controls, the
// title of "Impr. defecto" without a dialog, and the number of copies.
#include <gtest/gtest.h>

#include <string>

#include "platform/resources.h"
#include "platform/text1252.h"
#include "platform/testing/dialog_script.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Each report has one bit, which picks its place in the masks of colour and several fonts and, as
// the timetable bit shows, whether the number of copies is asked for.
constexpr int kListBit = 1;
constexpr int kTimetableBit = 1 << 18;
// Two long strings: "El cuadro es más ancho ..." twice.
constexpr int kLongString = 73;

// The dialogs run against scripts registered by name. The title starts as "antes", so that a test
// can see it replaced, even by an empty one.
class PrintTitleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::LoadResources(), "");
    services::ShellState().preferences = {};
    services::ShellState().modalWord = 0;
    services::PrintJob& job = services::PrintEngine();
    job.requestFlags = 0;
    job.title = "antes";
    job.copies = 1;
    platform::driver::ClearDialogScripts();
  }
  void TearDown() override {
    // A dialog that opened without a script is recorded, so this check makes each test fail when
    // an unexpected one comes up. It has to come before the scripts are cleared.
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    platform::driver::ClearDialogScripts();
    services::PrintEngine().requestFlags = 0;
  }
  static std::uint32_t ColourMask() {
    return services::ReadU32(services::ShellState().preferences.data() + services::pref::kColourPrintMask);
  }
  static std::uint32_t SeveralFontsMask() {
    return services::ReadU32(services::ShellState().preferences.data() + services::pref::kSeveralFontsMask);
  }
};

TEST_F(PrintTitleTest, DefaultsTakeTheTitleWithoutADialog) {
  services::PrintJob& job = services::PrintEngine();
  job.requestFlags = services::kRequestDefaults;
  // No script is registered yet, so a dialog at this point would be caught by the check in
  // `TearDown`. Title code 0 gives an empty title.
  EXPECT_EQ(services::RunPrintTitleDialog(platform::kNoWindow, 0, kListBit), 1);
  EXPECT_EQ(job.title, "");

  const std::string once = services::LoadResString(kLongString);
  ASSERT_GT(once.size(), 60u);
  // The title code holds two string numbers, one in the low 16 bits and one above them, and both
  // texts are joined.
  EXPECT_EQ(services::RunPrintTitleDialog(platform::kNoWindow, kLongString | kLongString << 16, kListBit), 1);
  // Each text has more than 60 characters, so the two together are cut at 98. The length is
  // counted in code page 1252, where an accented letter is one byte and not two as in UTF-8.
  EXPECT_EQ(platform::Cp1252FromUtf8(job.title).size(), 98u);

  // The timetable bit asks for the number of copies even with the defaults requested. Button 2
  // cancels, and the step then returns 0.
  OnDialog("PideNumCopias", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(31), "1");
    EXPECT_FALSE(d.Shown(200)) << "no count of long timetables";
    d.Click(2);
  });
  EXPECT_EQ(services::RunPrintTitleDialog(platform::kNoWindow, 0, kTimetableBit), 0) << "no copies: no print";
  OnDialog("PideNumCopias", [](DialogDriver& d) {
    d.SetText(31, "");
    d.Type(31, "150");
    // The typed 150 is held at 99, the largest number of copies.
    EXPECT_EQ(d.Text(31), "99");
    d.SetText(31, "3");
    d.Click(1);
  });
  EXPECT_EQ(services::RunPrintTitleDialog(platform::kNoWindow, 0, kTimetableBit), 1);
  EXPECT_EQ(job.copies, 3);
}

TEST_F(PrintTitleTest, TheDialogShowsTheControlsOfItsTitleCode) {
  struct Case {
    int code;
    int shown;  // the one control of the shared place shown, 0 none
  };
  services::TitleStepExtras extras;
  // The scripts below do nothing but cancel, so the callback is not called and can be empty.
  extras.chooseLevel63 = [](platform::WindowHandle) {};
  for (const Case c : {Case{4228, 117}, Case{4923, 117}, Case{4924, 117}, Case{847, 111}, Case{560, 116},
                       Case{840, 116}, Case{kLongString, 0}}) {
    OnDialog("TituloImpresion", [c](DialogDriver& d) {
      // The four controls share one place in the dialog, so at most one may show. Control 115 goes
      // together with 116.
      for (int id : {111, 113, 116, 117}) EXPECT_EQ(d.Shown(id), id == c.shown) << c.code << " " << id;
      EXPECT_EQ(d.Shown(115), c.shown == 116) << c.code;
      d.Click(2);
    });
    EXPECT_EQ(services::RunPrintTitleDialog(platform::kNoWindow, c.code, kListBit, extras), 0);
  }
}

TEST_F(PrintTitleTest, ChoicesOfTheDialog) {
  services::PrintJob& job = services::PrintEngine();
  // 0x81 has bit 0, the one of this report, and bit 7 of another. Unticking the colour has to
  // leave 0x80.
  services::WriteU32(services::ShellState().preferences.data() + services::pref::kColourPrintMask, 0x81);
  OnDialog("TituloImpresion", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(101), "");
    EXPECT_TRUE(d.Checked(112)) << "the colour of the report's bit";
    // The preferences are all zero, yet the centre name is ticked, so it is the choice when none
    // has been stored.
    EXPECT_TRUE(d.Checked(900));
    EXPECT_FALSE(d.Checked(901));
    d.Click(900);  // without a logo neither toggle changes the header
    d.Click(901);
    EXPECT_TRUE(d.Checked(900));
    EXPECT_FALSE(d.Checked(901));
    d.Click(112);
    d.SetText(101, "Horario del centro");
    d.SetText(201, "Jefatura de estudios");
    d.Click(199);
    d.Click(1);
  });
  EXPECT_EQ(services::RunPrintTitleDialog(platform::kNoWindow, 0, kListBit), 1);
  EXPECT_EQ(job.title, "Horario del centro");
  EXPECT_EQ(ColourMask(), 0x80u) << "only the report's bit changes";
  EXPECT_EQ(services::pref::Byte(services::pref::kHeaderOptions), services::pref::kHeaderCentreName);
  EXPECT_TRUE(services::pref::AnyBit(services::pref::kPrintDateOptions, services::pref::kPrintDateBit));
  // The footer is read up to its closing zero, so the text compared is the stored string and not
  // the whole field.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(services::ShellState().preferences.data() + services::pref::kRightFooter)),
            "Jefatura de estudios");
  EXPECT_EQ(job.requestFlags, 0);

  // Preview, text output and colour are 110, 111 and 112. Code 847 is used because it shows the
  // text output control.
  OnDialog("TituloImpresion", [](DialogDriver& d) {
    d.Click(110);
    d.Click(112);
    d.Click(111);  // text output clears preview and colour
    EXPECT_FALSE(d.Checked(110));
    EXPECT_FALSE(d.Checked(112));
    d.Click(112);  // and colour clears text output
    EXPECT_FALSE(d.Checked(111));
    d.Click(111);
    d.Click(1);
  });
  // The result is 3 instead of 1, so the caller can tell text output from a normal print while 0
  // still means cancelled.
  EXPECT_EQ(services::RunPrintTitleDialog(platform::kNoWindow, 847, kListBit), 3) << "accepted with text output";

  // A logo height above 0 makes the logo available. Unticking the only header choice then ticks
  // the other one instead of leaving none.
  services::pref::SetInt16(services::pref::kLogoHeight, 200);
  OnDialog("TituloImpresion", [](DialogDriver& d) {
    d.Click(900);  // the name only becomes the logo only
    EXPECT_FALSE(d.Checked(900));
    EXPECT_TRUE(d.Checked(901));
    // This button accepts the dialog and also sets the request for defaults, which the later
    // printer set-up reads.
    d.Click(997);  // "Impr. defecto"
  });
  EXPECT_EQ(services::RunPrintTitleDialog(platform::kNoWindow, 0, kListBit), 1);
  EXPECT_EQ(services::pref::Byte(services::pref::kHeaderOptions), services::pref::kHeaderLogo);
  EXPECT_EQ(job.requestFlags, services::kRequestDefaults);
}

TEST_F(PrintTitleTest, PreparedTitlesAndSeveralFontsOfTheReportBit) {
  services::PrintJob& job = services::PrintEngine();
  services::TitleStepExtras extras;
  // A prepared title replaces the text of the title code, both without a dialog and as the first
  // text of the edit field.
  extras.preparedTitle = "Sustituciones. Día: 14-12-2026 (Lunes)";
  job.requestFlags = services::kRequestDefaults;
  EXPECT_EQ(services::RunPrintTitleDialog(platform::kNoWindow, 569, kListBit, extras), 1);
  EXPECT_EQ(job.title, extras.preparedTitle);
  job.requestFlags = 0;
  // 0x06 has bits 1 and 2, and the report uses `1 << 2`. Unticking it leaves 0x02, and the job is
  // told to print with one font.
  services::WriteU32(services::ShellState().preferences.data() + services::pref::kSeveralFontsMask, 0x06);
  OnDialog("TituloImpresion", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(101), "Impresión reparto departamentos");
    EXPECT_TRUE(d.Checked(114)) << "the several fonts of the report's bit";
    d.Click(114);
    d.Click(1);
  });
  extras.preparedTitle = "Impresión reparto departamentos";
  EXPECT_EQ(services::RunPrintTitleDialog(platform::kNoWindow, 4927, 1 << 2, extras), 1);
  EXPECT_EQ(job.severalFonts, 0);
  EXPECT_EQ(SeveralFontsMask(), 0x02u) << "only the report's bit changes";
}

TEST_F(PrintTitleTest, TheLegendDialogOffersItsLinesOnlyWhenTheyFit) {
  services::PrintJob& job = services::PrintEngine();
  services::PrintLegendChoice legend;
  legend.fits = true;
  OnDialog("TituloImpresion1", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Título impresión y siglas");
    EXPECT_EQ(d.Text(101), "Profesores libres");
    EXPECT_EQ(d.Text(102), "P: Preferencia");
    EXPECT_EQ(d.Text(106), "K: Limita con complementaria (sólo profesores)");
    EXPECT_FALSE(d.Shown(113)) << "no background table without the school";
    // The legend lines start at control 102, so 103 is the second line and comes back as
    // `lines[1]`.
    d.SetText(103, "B: Libre");
    d.Click(1);
  });
  EXPECT_EQ(services::RunPrintTitleLegendDialog(platform::kNoWindow, 833, legend, {}), 1);
  EXPECT_TRUE(legend.printLegend);
  EXPECT_EQ(legend.lines[1], "B: Libre");
  EXPECT_EQ(job.title, "Profesores libres");

  // When the legend does not fit, the button that prints it and its lines are disabled. Button 99
  // still accepts the print, but without the legend, so the result is 1 and `printLegend` becomes
  // false.
  legend.fits = false;
  OnDialog("TituloImpresion1", [](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(1)) << "too narrow for the legend";
    EXPECT_FALSE(d.Enabled(102));
    d.Click(99);
  });
  EXPECT_EQ(services::RunPrintTitleLegendDialog(platform::kNoWindow, 831, legend, {}), 1);
  EXPECT_FALSE(legend.printLegend);
  OnDialog("TituloImpresion1", [](DialogDriver& d) { d.Click(2); });
  EXPECT_EQ(services::RunPrintTitleLegendDialog(platform::kNoWindow, 832, legend, {}), 0);
  EXPECT_EQ(job.requestFlags, 0) << "the legend dialog keeps the request flags";
}

}  // namespace
