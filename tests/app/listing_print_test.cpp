// The listings of groups, rooms and teachers as the user asks for them from
// the main menu and the editor: the element selection, the option sheet
// "ListadoImpreHor", the title and the printer, then the pages read back
// from the recording of what they drew.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "files/print_settings.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "print/output_texts.h"
#include "editor_fixture.h"
#include "print_fixture.h"
#include "print_school.h"
#include "services/byte_fields.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "views/editor_state.h"

namespace {

using apptest::At;
using apptest::EditorTest;
using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::DrawnText;
using platform::driver::OnDialog;
using printtest::ChooseElementRows;
using printtest::kSelectionCopies;
using printtest::PrintSchool;
using printtest::Utf8;

constexpr int kGroupsByDay = 1071;
constexpr int kGroupsByPeriod = 1072;
constexpr int kGroupsByCell = 1073;
constexpr int kTeachersByDay = 1079;
constexpr int kTeachersByDayRecord = 3 + 4;
// Controls of "ListadoImpreHor".
constexpr int kListingSheetFirstWidth = 2000;
constexpr int kListingSheetExtraWidth = 2005;
constexpr int kListingSheetGroupLimit = 2007;
constexpr int kListingSheetGroupLimitArrows = 1907;
constexpr int kListingSheetBlankLines = 2008;
constexpr int kListingSheetEqualHeights = 849;
constexpr int kListingSheetSameSubject = 850;
constexpr int kListingSheetDaySeparator = 736;
constexpr int kListingSheetSkipNoClass = 752;
constexpr int kListingSheetDaysShading = 741;
constexpr int kListingSheetDefaults = 997;
constexpr int kListingSheetHtml = 996;
constexpr int kListingSheetDbf = 995;
constexpr int kListingSheetTerm = 9000;
constexpr const char* kWider = "El horario es más ancho que la superficie a imprimir.\nSe imprimirán páginas adyacentes. ¿Continuar?";

void TypeListingWidths(DialogDriver& d, std::vector<int> widths) {
  for (std::size_t i = 0; i < widths.size(); ++i) d.SetText(kListingSheetFirstWidth + static_cast<int>(i), std::to_string(widths[i]));
}

// The texts drawn as the text (a cell's item fills its width with blanks).
std::vector<DrawnText> Named(const std::vector<DrawnText>& texts, const std::string& text) {
  std::vector<DrawnText> found;
  std::copy_if(texts.begin(), texts.end(), std::back_inserter(found), [&](const DrawnText& t) {
    return t.text.substr(0, t.text.find_last_not_of(' ') + 1) == text;
  });
  return found;
}

class ListingPrintTest : public apptest::PrintedReportTest {
 protected:
  void SetUp() override {
    PrintedReportTest::SetUp();
    platform::driver::ClearShownChoosers();
    s_ = printtest::NewPrintSchool();
    for (int p = 0; p < model::PeriodsPerDay(); ++p) model::Parameters()[model::kPeriodLabelOffset + p] = static_cast<std::uint8_t>('1' + p);
    for (int day = 0; day < files::kPeriodFillDays; ++day) {
      for (int period = 0; period < files::kPeriodFillPeriods; ++period) files::PeriodFill(day, period) = 0;
    }
    for (int record = files::kFirstListingRecord; record <= files::kLastListingRecord; ++record) {
      const auto bytes = files::PrintOptionsRecord(record);
      std::fill(bytes.begin(), bytes.end(), 0);  // every listing starts from its defaults
    }
    // MAT with ANA in A1 for 1A on Monday 1; LEN with LUI for 1A and 1B on
    // Tuesday 2; REL (ANA) and VAL (LUI) for 1A on Wednesday 3; MAT with ANA
    // for 1B on Thursday 4.
    units_ = {UnitSpec(model::MakePlacement(0, 0), {{s_.room, s_.mat, s_.ana, {s_.groupA}}}),
              UnitSpec(model::MakePlacement(1, 1), {{0, s_.len, s_.lui, {s_.groupA, s_.groupB}}}),
              UnitSpec(model::MakePlacement(2, 2), {{0, s_.rel, s_.ana, {s_.groupA}}, {0, s_.val, s_.lui, {s_.groupA}}}),
              UnitSpec(model::MakePlacement(3, 3), {{0, s_.mat, s_.ana, {s_.groupB}}})};
    fixtures::SetUnits(units_);
  }

  // The listing of the command printed with the sheet's script; the texts
  // of its pages with their places.
  std::vector<DrawnText> PrintListing(int command, std::vector<int> rows, const platform::driver::DialogScript& sheet,
                                      int points = 8) {
    ChooseElementRows(std::move(rows));
    OnDialog("ListadoImpreHor", sheet);
    AcceptTitleAndPrinter(points);
    return AllTexts(Print(command));
  }

  PrintSchool s_{};
  std::vector<UnitSpec> units_;
};

std::string Abbreviation(int kind, int element) { return Utf8(print::GetElementAbbrevLevelCut(kind, element, 5)); }

// The sheet brings typed values into their ranges at once, keeps to two
// typed characters where its arrows go to 255, shows and stores the options
// of the listings by day and period off in the other listings, and changes
// the term at once, cancelled or not.
TEST_F(ListingPrintTest, TheSheetClampsAtOnceAndStoresWhatTheModeAllows) {
  files::PrintOptionsRecord(kTeachersByDayRecord)[21] = 0x31;  // "Varios profesores aula" and the two options of the day-hour listings
  ChooseElementRows({1});
  OnDialog("ListadoImpreHor", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Impresión de Listados de horarios de Profesores por Día");
    d.SetText(kListingSheetExtraWidth, "");
    d.Type(kListingSheetExtraWidth, "15");
    EXPECT_EQ(d.Text(kListingSheetExtraWidth), "10");
    d.SetText(kListingSheetBlankLines, "");
    d.Type(kListingSheetBlankLines, "45");
    EXPECT_EQ(d.Text(kListingSheetBlankLines), "31");
    d.SetText(kListingSheetGroupLimit, "");
    d.Type(kListingSheetGroupLimit, "255");
    EXPECT_EQ(d.Text(kListingSheetGroupLimit), "25") << "two typed characters";
    const platform::WindowHandle arrows = platform::DialogItem(d.Handle(), kListingSheetGroupLimitArrows);
    for (int step = 0; step < 40; ++step) platform::StepUpDown(arrows, true, 6000);
    EXPECT_EQ(d.Text(kListingSheetGroupLimit), "255");
    for (int id : {kListingSheetDaySeparator, kListingSheetSkipNoClass}) {
      EXPECT_FALSE(d.Checked(id)) << id;
      EXPECT_FALSE(d.Enabled(id)) << id;
    }
    EXPECT_FALSE(d.Enabled(kListingSheetDaysShading));
    EXPECT_TRUE(d.Enabled(kListingSheetHtml));
    EXPECT_TRUE(d.Enabled(kListingSheetDbf));
    d.ChooseComboRow(kListingSheetTerm, 2);
    d.Click(2);
  });
  Print(kTeachersByDay);
  EXPECT_EQ(files::PrintTerm(), 2) << "the term changes even when the sheet is cancelled";
  EXPECT_EQ(files::PrintOptionsRecord(kTeachersByDayRecord)[21], 0x31) << "a cancelled sheet stores nothing";

  ChooseElementRows({1});
  OnDialog("ListadoImpreHor", [](DialogDriver& d) {
    d.SetText(kListingSheetExtraWidth, "");
    d.Type(kListingSheetExtraWidth, "7");
    d.Click(1);
  });
  OnDialog("TituloImpresion", [](DialogDriver& d) { d.Click(2); });
  OnDialog("ListadoImpreHor", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(kListingSheetExtraWidth), "7") << "the sheet opens again with what was accepted";
    d.Click(2);
  });
  Print(kTeachersByDay);
  const auto record = files::PrintOptionsRecord(kTeachersByDayRecord);
  EXPECT_EQ(record[21], 0x01) << "accepting clears the options of the listings by day and period";
  EXPECT_EQ(record[files::kExtraWidthByte], 7);
  EXPECT_EQ(record[files::kCellWidthByte], 11) << "the defaults of a record no timetable has set";
  EXPECT_EQ(record[7], 255);
}

// "Listado grupos" > "Día...": one table per chosen day, each class on a
// line of its own, the items of a class side by side while they fit the
// cell; "Impr. defecto" prints without the printer dialog.
TEST_F(ListingPrintTest, GroupsByDayPrintATablePerChosenDayOnTheDefaultPrinter) {
  ChooseElementRows({0, 1});
  OnDialog("ListadoImpreHor", [](DialogDriver& d) {
    for (int row : {1, 3, 4}) d.ClickRow(200, row);  // Monday and Wednesday stay chosen
    EXPECT_EQ(d.SelectedRows(200), (std::vector<int>{0, 2}));
    d.Click(kListingSheetDefaults);
  });
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrintFont(8)});
  const std::vector<DrawnText> texts = AllTexts(Print(kGroupsByDay));
  for (const auto& chooser : platform::driver::ShownChoosers()) EXPECT_NE(chooser.kind, platform::ChooserKind::PrintSetup);
  EXPECT_EQ(Named(texts, "Día: Lunes").size(), 1u);
  EXPECT_EQ(Named(texts, "Día: Miérc.").size(), 1u);
  EXPECT_TRUE(Named(texts, "Día: Martes").empty());
  EXPECT_EQ(Named(texts, "Grupo: Asignatura - Profesor - Aula").size(), 2u);
  EXPECT_EQ(Named(texts, Abbreviation(model::kGroups, s_.groupA)).size(), 2u) << "a row per table";

  const std::vector<DrawnText> mat = Named(texts, "MAT");
  const std::vector<DrawnText> ana = Named(texts, "ANA");
  const std::vector<DrawnText> a1 = Named(texts, "A1");
  ASSERT_EQ(mat.size(), 1u);
  ASSERT_FALSE(ana.empty());
  ASSERT_EQ(a1.size(), 1u);
  const int charWidth = (mat[0].rect.right - mat[0].rect.left) / 5;
  const int lineHeight = mat[0].rect.bottom - mat[0].rect.top;
  EXPECT_EQ(ana[0].rect.left - mat[0].rect.left, 6 * charWidth) << "MAT takes 5 + 1 characters";
  EXPECT_EQ(ana[0].rect.top, mat[0].rect.top);
  EXPECT_EQ(a1[0].rect.left, mat[0].rect.left) << "12 + 5 passes the cell of 11: the next line";
  EXPECT_EQ(a1[0].rect.top - mat[0].rect.top, lineHeight);
  EXPECT_NE(mat[0].flags & platform::kTextVCentre, 0u) << "an item stands in the middle of its line";
  const std::vector<DrawnText> rel = Named(texts, "REL");
  const std::vector<DrawnText> val = Named(texts, "VAL");
  ASSERT_EQ(rel.size(), 1u);
  ASSERT_EQ(val.size(), 1u);
  EXPECT_EQ(val[0].rect.left, rel[0].rect.left) << "every class starts a line";
  EXPECT_EQ(val[0].rect.top - rel[0].rect.top, lineHeight);
  EXPECT_TRUE(Boxes().empty()) << (Boxes().empty() ? "" : Boxes()[0]);
}

// A kind of width 0 is neither in the cells nor in the legend, and a
// subject repeated within a unit is left out only on request.
TEST_F(ListingPrintTest, WidthZeroAndTheRepeatedSubject) {
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{0, s_.mat, s_.ana, {s_.groupA}}, {0, s_.mat, s_.lui, {s_.groupA}}})});
  for (const bool hidden : {false, true}) {
    const std::vector<DrawnText> texts = PrintListing(kGroupsByDay, {0}, [hidden](DialogDriver& d) {
      TypeListingWidths(d, {5, 5, 5, 0, 11});
      if (d.Checked(kListingSheetSameSubject) != hidden) d.Click(kListingSheetSameSubject);
      d.ClickRow(200, 1);
      d.Click(1);
    });
    EXPECT_EQ(Named(texts, "MAT").size(), hidden ? 1u : 2u) << hidden;
    EXPECT_TRUE(Named(texts, "ANA").empty());
    EXPECT_EQ(Named(texts, "Grupo: Asignatura - Aula").size(), 4u) << "a legend per chosen day";
  }
}

// The element selection of the listings offers the number of copies
// whatever dialog an earlier command opened, and the copies typed there
// print.
TEST_F(ListingPrintTest, TheSelectionOffersTheCopiesThatPrint) {
  services::ShellState().dialogPurposeCode = 186;  // left by an earlier command
  const auto twoCopies = [](DialogDriver& d) {
    EXPECT_TRUE(d.Shown(kSelectionCopies));
    d.SetText(kSelectionCopies, "2");
    d.ClickRow(200, 0);
    d.Click(1);
  };
  OnDialog("HazSelImpresion", twoCopies);
  OnDialog("HazSelImpresion1", twoCopies);
  OnDialog("ListadoImpreHor", [](DialogDriver& d) {
    TypeListingWidths(d, {5, 5, 5, 0, 11});
    d.ClickRow(200, 1);
    d.Click(1);
  });
  AcceptTitleAndPrinter(8);
  const std::vector<DrawnText> texts = AllTexts(Print(kGroupsByDay));
  EXPECT_EQ(Named(texts, "Grupo: Asignatura - Aula").size(), 8u) << "a legend per chosen day in each of two copies";
}

// A row taller than a page goes on over the next pages with its name on
// each; with "Igual altura casillas" every row is as tall as the tallest.
TEST_F(ListingPrintTest, TallRowsSplitAndEqualHeights) {
  std::vector<fixtures::EntryWords> many;
  for (int i = 0; i < 60; ++i) many.push_back({0, i % 2 == 0 ? s_.mat : s_.len, 0, {s_.groupA}});
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), many)});
  std::vector<DrawnText> texts = PrintListing(kGroupsByDay, {0, 1}, [](DialogDriver& d) {
    for (int row = 1; row < 5; ++row) d.ClickRow(200, row);  // Monday
    for (int row = 1; row < 6; ++row) d.ClickRow(300, row);  // its first period
    d.Click(1);
  }, 14);
  EXPECT_TRUE(Boxes().empty()) << (Boxes().empty() ? "" : Boxes()[0]);
  EXPECT_GE(Named(texts, Abbreviation(model::kGroups, s_.groupA)).size(), 2u) << "the name on every part";
  EXPECT_EQ(Named(texts, "MAT").size() + Named(texts, "LEN").size(), 60u) << "every line once";

  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{0, s_.mat, 0, {s_.groupA}}, {0, s_.len, 0, {s_.groupA}},
                                                            {0, s_.rel, 0, {s_.groupA}}})});
  for (const bool equal : {false, true}) {
    texts = PrintListing(kGroupsByDay, {0, 1, 2}, [equal](DialogDriver& d) {
      if (d.Checked(kListingSheetEqualHeights) != equal) d.Click(kListingSheetEqualHeights);
      for (int row = 1; row < 5; ++row) d.ClickRow(200, row);
      d.Click(1);
    });
    const auto top = [&](int group) {
      const std::vector<DrawnText> named = Named(texts, Abbreviation(model::kGroups, group));
      return named.empty() ? -1 : named[0].rect.top;
    };
    const int first = top(s_.groupB) - top(s_.groupA);
    const int second = top(s_.groupC) - top(s_.groupB);
    EXPECT_GT(first, 0);
    if (equal) {
      EXPECT_EQ(second, first) << "1B's row as tall as 1A's";
    } else {
      EXPECT_LT(second, first) << "1B's row of one line";
    }
  }
}

// The cell is never narrower than the widest text of the other kinds, and
// below 2 characters there is nothing to print.
TEST_F(ListingPrintTest, TheCellWidensToTheOtherKindsTexts) {
  std::vector<DrawnText> texts = PrintListing(kGroupsByDay, {0}, [](DialogDriver& d) {
    TypeListingWidths(d, {5, 3, 4, 5, 1});
    for (int row = 1; row < 5; ++row) d.ClickRow(200, row);
    d.Click(1);
  });
  const std::vector<DrawnText> mat = Named(texts, "MAT");
  const std::vector<DrawnText> first = Named(texts, "H.1");
  const std::vector<DrawnText> second = Named(texts, "H.2");
  ASSERT_EQ(mat.size(), 1u);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  const int charWidth = (mat[0].rect.right - mat[0].rect.left) / 5;
  EXPECT_EQ(second[0].rect.left - first[0].rect.left, 6 * charWidth) << "a cell of 5, the subjects' and teachers' width";
  EXPECT_TRUE(Boxes().empty());

  ChooseElementRows({0});
  OnDialog("ListadoImpreHor", [](DialogDriver& d) {
    TypeListingWidths(d, {1, 1, 1, 1, 1});
    d.Click(1);
  });
  Print(kGroupsByDay);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Anchura de horarios demasiado pequeña"});
}

// Alternate backgrounds take the two colours of the preferences, stored
// with their bits flipped: by column, or by row.
TEST_F(ListingPrintTest, AlternateBackgroundsTakeTheStoredColours) {
  constexpr platform::ColourRef kRed = 0x0000FF;
  constexpr platform::ColourRef kGreen = 0x00FF00;
  std::uint8_t* colours = services::ShellState().preferences.data() + services::pref::kListBackgroundColours;
  services::WriteU32(colours, ~kRed & 0xFFFFFF);
  services::WriteU32(colours + 4, ~kGreen & 0xFFFFFF);
  struct Case {
    int button;
    std::vector<platform::ColourRef> fills;
  };
  const Case cases[] = {
      {740, {kRed, kGreen, kRed, kGreen, kRed, kGreen, kRed, kGreen, kRed, kGreen, kRed, kGreen}},  // "Columnas"
      {739, {kRed, kRed, kRed, kRed, kRed, kRed, kGreen, kGreen, kGreen, kGreen, kGreen, kGreen}},  // "Filas"
  };
  for (const Case& c : cases) {
    const std::size_t first = platform::driver::PrintedPages().size();
    PrintListing(kGroupsByDay, {0, 1}, [&c](DialogDriver& d) {
      d.Click(c.button);
      for (int row = 1; row < 5; ++row) d.ClickRow(200, row);
      d.Click(1);
    });
    std::vector<platform::ColourRef> fills;
    const auto& pages = platform::driver::PrintedPages();
    for (std::size_t p = first; p < pages.size(); ++p) {
      for (const auto& fill : pages[p].fills) {
        if (fill.brush.colour == kRed || fill.brush.colour == kGreen) fills.push_back(fill.brush.colour);
      }
    }
    EXPECT_EQ(fills, c.fills) << c.button;
  }
}

// The first teacher stands for none: it is never a row of its own.
TEST_F(ListingPrintTest, TeacherListingsNeverListTheFirstTeacher) {
  const std::vector<DrawnText> texts = PrintListing(kTeachersByDay, {0, 1, 2}, [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(100).size(), 2u);
    d.Click(1);
  });
  const std::vector<DrawnText> ana = Named(texts, "ANA");
  ASSERT_FALSE(ana.empty());
  std::vector<std::string> rows;
  for (const DrawnText& t : texts) {
    const bool nameColumn = t.rect.left == ana[0].rect.left && t.rect.top >= ana[0].rect.top;
    if (nameColumn && t.text.find(':') == std::string::npos) rows.push_back(Utf8(t.text));
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  EXPECT_EQ(rows, (std::vector<std::string>{"ANA", "LUI"}));
}

// By day and period only the cells marked for it print (without the
// no-class cells with "No imprimir horas no válidas"), in strips of the
// columns that fit, each with the name column, after Yes to the question.
TEST_F(ListingPrintTest, ByDayAndPeriodListsTheMarkedCellsInStrips) {
  for (int day = 0; day < 5; ++day) {
    for (int period = 0; period < 6; ++period) files::PeriodFill(day, period) = day < 4 ? 0x80 : 0;
  }
  model::SetCellTableEntry(2, 5, -1);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  const std::vector<DrawnText> texts = PrintListing(kGroupsByCell, {0}, [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Impresión de Listados de horarios de Grupos por Día-Hora");
    EXPECT_FALSE(d.Shown(200));
    TypeListingWidths(d, {5, 5, 5, 5, 11});
    d.Click(kListingSheetSkipNoClass);
    d.Click(1);
  });
  EXPECT_EQ(Boxes(), std::vector<std::string>{kWider});
  EXPECT_TRUE(Named(texts, "3.6").empty()) << "a no-class cell";
  for (const char* label : {"1.1", "2.1", "4.6"}) EXPECT_EQ(Named(texts, label).size(), 1u) << label;
  EXPECT_TRUE(Named(texts, "5.1").empty()) << "Friday is not marked";
  const std::size_t strips = Named(texts, "Grupo: Asignatura - Profesor - Aula").size();
  EXPECT_GE(strips, 2u);
  EXPECT_EQ(Named(texts, Abbreviation(model::kGroups, s_.groupA)).size(), strips) << "the name column on every strip";
}

// In the listings by day and period, a period button marks the cells of the
// ticked days and unmarks the others; the marks stay when the sheet is
// cancelled.
TEST_F(ListingPrintTest, PeriodButtonsMarkTheCellsOfTheTickedDays) {
  model::SetParameterWord(model::kFirstAfternoonOffset, 4);
  model::BuildDayTables();
  files::PeriodFill(1, 0) = 0x80;
  ChooseElementRows({0});
  OnDialog("ListadoImpreHor", [](DialogDriver& d) {
    for (int box = 801; box <= 804; ++box) d.Click(box);  // only "Lu" stays ticked
    d.Click(305);  // "Sí"
    d.Click(308);  // "Mañana"
    d.Click(2);
  });
  Print(kGroupsByCell);
  for (int period = 0; period < 6; ++period) {
    EXPECT_EQ((files::PeriodFill(0, period) & 0x80) != 0, period < 3) << period;
    EXPECT_EQ(files::PeriodFill(1, period) & 0x80, 0) << period;
  }
}

// The editor's menu offers its two timetable prints (Shift+F7, Alt+F7).
TEST_F(EditorTest, TheEditorOffersItsTimetablePrints) {
  const std::vector<UnitSpec> units = {UnitSpec(At(0, 0), {{w_.room, w_.mat, w_.ana, {w_.groupA}}})};
  fixtures::SetUnits(units);
  Open(units, w_.groupA);
  EXPECT_TRUE(ItemOffered(1601));
  EXPECT_TRUE(ItemOffered(1602));
}

// Ctrl+F7 in the editor lists the editor's kind in the mode used last.
TEST_F(EditorTest, CtrlF7ListsTheEditorsKindInTheLastMode) {
  const std::filesystem::path pdf = std::filesystem::temp_directory_path() / ("vako_listado_" + std::to_string(::getpid()) + ".pdf");
  platform::driver::InstallTestPrinter(pdf);
  const std::vector<UnitSpec> units = {UnitSpec(At(0, 0), {{w_.room, w_.mat, w_.ana, {w_.groupA}}})};
  fixtures::SetUnits(units);
  app::UpdateMainMenuState();
  services::SetCentreName("Colegio de prueba");
  ChooseElementRows({0});
  OnDialog("ListadoImpreHor", [](DialogDriver& d) { d.Click(2); });
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, kGroupsByPeriod));
  platform::DispatchPending();
  Open(units, w_.groupA);
  platform::driver::ClearDialogScripts();
  ChooseElementRows({0});
  OnDialog("ListadoImpreHor", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Impresión de Listados de horarios de Grupos por Hora");
    d.Click(1);
  });
  OnDialog("TituloImpresion", [](DialogDriver& d) { d.Click(1); });
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                          platform::driver::AnswerPrintFont(8)});
  const platform::driver::PrintedTextRecord printed;
  EXPECT_TRUE(ItemOffered(1603));
  Key(platform::key::kF7, platform::mod::kControl);
  const std::vector<std::string> texts = printed.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Hora:  1"), texts.end()) << "a table per period";
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Grupo: Asignatura - Profesor - Aula"), texts.end());
  for (const auto& name : platform::driver::UnscriptedDialogs()) ADD_FAILURE() << name;
  for (const auto& box : Boxes()) ADD_FAILURE() << box;
  platform::driver::RemoveTestPrinter();
  std::filesystem::remove(pdf);
}

}  // namespace
