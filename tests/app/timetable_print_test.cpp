// The printed timetables as the user asks for them from the main menu: the
// element selection, the option sheet "DatosImpreHor", the title and the
// printer, then the pages read back from the recording of what they drew.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "files/files.h"
#include "files/print_settings.h"
#include "files/timetable_model.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/print.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/print_script.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "print/output_texts.h"
#include "services/centre_name.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "print_school.h"
#include "shell_fixture.h"
#include "print/view_options.h"
#include "tests/fixtures/school_builder.h"

namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kPrintGroupTimetables = 1042;
constexpr int kPrintTeacherTimetables = 1044;
constexpr int kPrintFreeGroups = 1050;
constexpr int kPrintFreeTeachers = 1052;
// Controls of "DatosImpreHor".
constexpr int kSheetFirstWidth = 2000;
constexpr int kSheetTeacherWidth = 2003;
constexpr int kSheetTeacherNotesWidth = 2008;
constexpr int kSheetTeacherNumbers = 702;
constexpr int kSheetPeriodsAcross = 707;
constexpr int kSheetWholeUnits = 704;
constexpr int kSheetCombined = 708;
constexpr int kSheetNotes = 711;
constexpr int kSheetThreshold = 121;
constexpr int kSheetHtml = 996;
constexpr int kSheetDbf = 995;
constexpr int kSheetDefaults = 997;

using printtest::NewPrintSchool;
using printtest::kSelectionCopies;
using printtest::PrintSchool;
using printtest::Utf8;

class TimetablePrintTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    pdf_ = std::filesystem::temp_directory_path() / ("vako_horarios_" + std::to_string(::getpid()) + ".pdf");
    platform::driver::InstallTestPrinter(pdf_);
    services::PrintEngine().toPdf = false;
    services::PrintEngine().requestFlags = 0;
    platform::driver::ClearDialogScripts();
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearShownChoosers();
  }
  void TearDown() override {
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty()) << (platform::driver::UnscriptedDialogs().empty() ? "" : platform::driver::UnscriptedDialogs()[0]);
    platform::driver::ClearDialogScripts();
    platform::driver::RemoveTestPrinter();
    std::filesystem::remove(pdf_);
    services::PrintEngine().copies = 1;  // the copies asked for stay with the engine, not with the shell
    apptest::StartedShellTest::TearDown();
  }

  // The selection of the elements at the display positions.
  static void ChooseRows(std::vector<int> rows) { printtest::ChooseElementRows(std::move(rows)); }
  // The title accepted and the test printer with a body font of the points.
  static void AcceptTitleAndPrinter(int points = 8) {
    OnDialog("TituloImpresion", [](DialogDriver& d) { d.Click(1); });
    OnDialog("TituloImpresion1", [](DialogDriver& d) { d.Click(1); });
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                            platform::driver::AnswerPrintFont(points)});
  }
  // The command from the main menu; the texts of the pages it printed.
  std::vector<std::string> Print(int command) {
    services::SetCentreName("Colegio de prueba");
    const platform::driver::PrintedTextRecord printed;
    EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, command));
    platform::DispatchPending();
    return printed.Texts();
  }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  static bool Has(const std::vector<std::string>& texts, const std::string& piece) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(piece) != std::string::npos; });
  }
  static int Count(const std::vector<std::string>& texts, const std::string& exact) {
    return static_cast<int>(std::count(texts.begin(), texts.end(), exact));
  }

  std::filesystem::path pdf_;
};

// The widths of subjects, groups, rooms and teachers and of the cell.
void TypeWidths(DialogDriver& d, std::vector<int> widths) {
  for (std::size_t i = 0; i < widths.size(); ++i) d.SetText(kSheetFirstWidth + static_cast<int>(i), std::to_string(widths[i]));
}

// A placed unit of the group in the small school: its subject.
int PlacedSubjectOfGroup(int group) {
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (!model::IsPlacedHeader(model::GetUnitPlacementWord(unit))) continue;
    int subject = -1;
    model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
      model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) {
        if (g == group && subject < 0) subject = e.subject;
      });
    });
    if (subject >= 0) return subject;
  }
  return -1;
}

TEST_F(TimetablePrintTest, ChosenGroupsPrintWithHeadingRowLabelsAndClasses) {
  ASSERT_GT(fixtures::BuildSchool(fixtures::SmallSchool()), 0);
  OnDialog("MensajeAvisosDatos", [](DialogDriver& d) { d.Click(1); });  // groups with gaps: go on
  const int first = model::ElementAtOrderPosition(model::kGroups, 0);
  const int second = model::ElementAtOrderPosition(model::kGroups, 1);
  const int third = model::ElementAtOrderPosition(model::kGroups, 2);
  ChooseRows({0, 1});
  OnDialog("DatosImpreHor", [](DialogDriver& d) {
    TypeWidths(d, {5, 5, 5, 5, 12});
    EXPECT_EQ(d.Caption(), "Impresión de horarios de Grupos");
    EXPECT_EQ(d.SelectedRows(100).size(), 2u) << "the selection's elements come chosen";
    EXPECT_EQ(d.Rows(200).size(), 5u);
    EXPECT_EQ(d.SelectedRows(300).size(), d.Rows(300).size()) << "every period is chosen on a first opening";
    EXPECT_EQ(d.Text(kSheetCombined), "Imprimir en un solo horario");
    EXPECT_EQ(d.Text(307), "Seleccionar") << "the frame of the period buttons";
    EXPECT_TRUE(d.Enabled(kSheetHtml));
    EXPECT_TRUE(d.Enabled(kSheetDbf));
    EXPECT_TRUE(d.Enabled(1));
    d.Click(1);
  });
  AcceptTitleAndPrinter();
  const std::vector<std::string> texts = Print(kPrintGroupTimetables);
  EXPECT_TRUE(Has(texts, "Grupo: "));
  EXPECT_TRUE(Has(texts, Utf8(print::GetElementNameCut(model::kGroups, first, 35))));
  EXPECT_TRUE(Has(texts, Utf8(print::GetElementNameCut(model::kGroups, second, 35))));
  EXPECT_FALSE(Has(texts, Utf8(print::GetElementNameCut(model::kGroups, third, 35)))) << "only the chosen groups print";
  EXPECT_EQ(Count(texts, "Lunes"), 2) << "a column heading per timetable";
  EXPECT_EQ(Count(texts, "Viernes"), 2);
  EXPECT_TRUE(Has(texts, "Asignatura - Profesor - Aula"));
  const int subject = PlacedSubjectOfGroup(first);
  ASSERT_GE(subject, 0);
  EXPECT_TRUE(Has(texts, Utf8(print::GetElementAbbrevLevelCut(model::kSubjects, subject, 5))));
  EXPECT_TRUE(Boxes().empty()) << (Boxes().empty() ? "" : Boxes()[0]);
}

// Units of the print school: MAT with ANA in A1 for 1A on Monday 1, LEN
// with LUI for 1A and 1B on Tuesday 2, the optional REL (ANA) and VAL (LUI)
// of 1A on Wednesday 3, MAT with ANA for 1B on Thursday 4.
void SetPrintUnits(const PrintSchool& s) {
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s.room, s.mat, s.ana, {s.groupA}}}),
                      UnitSpec(model::MakePlacement(1, 1), {{0, s.len, s.lui, {s.groupA, s.groupB}}}),
                      UnitSpec(model::MakePlacement(2, 2), {{0, s.rel, s.ana, {s.groupA}}, {0, s.val, s.lui, {s.groupA}}}),
                      UnitSpec(model::MakePlacement(3, 3), {{0, s.mat, s.ana, {s.groupB}}})});
}

class PrintSchoolTest : public TimetablePrintTest {
 protected:
  void SetUp() override {
    TimetablePrintTest::SetUp();
    s_ = NewPrintSchool();
    SetPrintUnits(s_);
    for (int kind = 0; kind < 4; ++kind) {
      const auto record = files::PrintOptionsRecord(kind);
      std::fill(record.begin(), record.end(), 0);  // the choices of earlier tests do not stay
    }
  }
  PrintSchool s_;
};

// The timetable print keeps its colour choice in its own bit of the
// colour-print mask (bit 18), not in the bits of other reports.
TEST_F(PrintSchoolTest, TheColourChoiceIsTheTimetablePrintsOwnBit) {
  constexpr std::uint32_t kTimetableBit = 1u << 18;
  for (int i = 0; i < 4; ++i) {
    services::ShellState().preferences[static_cast<std::size_t>(services::pref::kColourPrintMask + i)] =
        static_cast<std::uint8_t>(kTimetableBit >> (8 * i));
  }
  ChooseRows({s_.groupA});
  OnDialog("DatosImpreHor", [](DialogDriver& d) {
    TypeWidths(d, {5, 5, 5, 5, 12});
    d.Click(1);
  });
  AcceptTitleAndPrinter();
  Print(kPrintGroupTimetables);
  EXPECT_EQ(services::PrintEngine().colour & 1, 1);
}

// Refused widths open the sheet again with the choices made, for the
// timetables kept in the file and for the free ones alike.
TEST_F(PrintSchoolTest, WidthsTooSmallAreRefusedBeforeThePrinterAndTheSheetOpensAgain) {
  for (const int command : {kPrintGroupTimetables, kPrintFreeGroups}) {
    platform::driver::ClearShownMessageBoxes();
    ChooseRows({1});
    OnDialog("DatosImpreHor", [](DialogDriver& d) {
      TypeWidths(d, {1, 1, 1, 1, 1});
      d.Click(kSheetPeriodsAcross);
      d.ClickRow(300, 0);  // Monday 1 left out
      d.Click(1);
    });
    std::vector<std::string> widths;
    bool across = false;
    std::vector<int> elements, periods;
    OnDialog("DatosImpreHor", [&](DialogDriver& d) {
      for (int w = 0; w < 5; ++w) widths.push_back(d.Text(kSheetFirstWidth + w));
      across = d.Checked(kSheetPeriodsAcross);
      elements = d.SelectedRows(100);
      periods = d.SelectedRows(300);
      d.Click(2);
    });
    Print(command);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Anchura de horarios demasiado pequeña"}) << command;
    EXPECT_TRUE(platform::driver::ShownChoosers().empty()) << "no printer dialog";
    EXPECT_EQ(widths, (std::vector<std::string>{"1", "1", "1", "1", "1"})) << command;
    EXPECT_TRUE(across) << command;
    EXPECT_EQ(elements, std::vector<int>{1}) << command;
    EXPECT_EQ(periods.size(), 5u) << command;
    EXPECT_EQ(std::count(periods.begin(), periods.end(), 0), 0) << command;
  }
}

// A file this program did not write keeps no print widths: the sheet opens
// with the view's, and the print goes on to its title.
TEST_F(PrintSchoolTest, WithoutPrintWidthsTheSheetTakesTheViewsAndThePrintGoesOn) {
  std::vector<std::string> viewWidths;
  for (int w = 0; w < 9; ++w) viewWidths.push_back(std::to_string(print::ViewWidth(w)));
  ASSERT_NE(print::ViewWidth(4), 0) << "the view has a cell width";
  ChooseRows({0});
  std::vector<std::string> shown;
  OnDialog("DatosImpreHor", [&](DialogDriver& d) {
    for (int w = 0; w < 9; ++w) shown.push_back(d.Text(kSheetFirstWidth + w));
    d.Click(1);
  });
  bool titled = false;
  for (const char* name : {"TituloImpresion", "TituloImpresion1"}) {
    OnDialog(name, [&](DialogDriver& d) {
      titled = true;
      d.Click(2);
    });
  }
  OnDialog("DatosImpreHor", [](DialogDriver& d) { d.Click(2); });  // again after the cancelled title
  Print(kPrintGroupTimetables);
  EXPECT_EQ(shown, viewWidths);
  EXPECT_TRUE(titled) << "\"Título impresión\" reached";
  EXPECT_TRUE(Boxes().empty()) << (Boxes().empty() ? "" : Boxes()[0]);
  EXPECT_EQ(files::PrintOptionsRecord(model::kGroups)[4], print::ViewWidth(4)) << "the widths are kept with the timetable";
}

// The three groups print a page each; cancelled with Escape in its progress
// dialog the job says so once, leaves no PDF, and the next command opens.
TEST_F(PrintSchoolTest, ACancelledThreePagePrintSaysSoOnceAndTheNextCommandOpens) {
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s_.room, s_.mat, s_.ana, {s_.groupA}}}),
                      UnitSpec(model::MakePlacement(1, 1), {{0, s_.len, s_.lui, {s_.groupB}}}),
                      UnitSpec(model::MakePlacement(2, 2), {{0, s_.mat, s_.ana, {s_.groupC}}})});
  const std::vector<int> rows = {model::OrderPositionOf(model::kGroups, s_.groupA), model::OrderPositionOf(model::kGroups, s_.groupB),
                                 model::OrderPositionOf(model::kGroups, s_.groupC)};
  const auto sheet = [](DialogDriver& d) {
    TypeWidths(d, {5, 5, 5, 5, 12});
    d.Click(1);
  };
  const std::size_t before = platform::driver::PrintedPages().size();
  ChooseRows(rows);
  OnDialog("DatosImpreHor", sheet);
  AcceptTitleAndPrinter();
  Print(kPrintGroupTimetables);
  ASSERT_EQ(platform::driver::PrintedPages().size() - before, 3u) << "a page per group";
  std::filesystem::remove(pdf_);

  ChooseRows(rows);
  OnDialog("DatosImpreHor", sheet);
  AcceptTitleAndPrinter();
  bool progress = false;
  OnDialog("DialogoImp", [&progress](DialogDriver& d) {
    progress = true;
    platform::driver::QueueKey(d.Handle(), platform::key::kEscape);
  });
  Print(kPrintGroupTimetables);
  EXPECT_TRUE(progress);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Impresión cancelada por el usuario"});
  EXPECT_FALSE(std::filesystem::exists(pdf_)) << "the document was dropped";
  EXPECT_TRUE(platform::WindowEnabled(main_));

  bool opened = false;
  for (const char* name : {"HazSelImpresion", "HazSelImpresion1"}) {
    OnDialog(name, [&opened](DialogDriver& d) {
      opened = true;
      d.Click(2);
    });
  }
  Print(kPrintGroupTimetables);
  EXPECT_TRUE(opened) << "the next command opens its dialog";
  platform::driver::ClearDialogScripts();
}

TEST_F(PrintSchoolTest, TeachersAsNumbersNeedFourCharactersAndAreExplainedBelow) {
  ChooseRows({s_.groupA});
  OnDialog("DatosImpreHor", [](DialogDriver& d) {
    TypeWidths(d, {5, 5, 5, 4, 12});
    d.SetText(kSheetTeacherNotesWidth, "20");
    d.Click(kSheetTeacherNumbers);
    EXPECT_TRUE(d.Checked(kSheetTeacherNumbers));
    d.SetText(kSheetTeacherWidth, "3");
    EXPECT_FALSE(d.Checked(kSheetTeacherNumbers)) << "\"(n)\" does not fit in 3";
    d.SetText(kSheetTeacherWidth, "4");
    d.Click(kSheetTeacherNumbers);
    d.Click(1);
  });
  AcceptTitleAndPrinter();
  const std::vector<std::string> texts = Print(kPrintGroupTimetables);
  const std::string ana = "(" + std::to_string(model::OrderPositionOf(model::kTeachers, s_.ana) + 1) + ")";
  EXPECT_GE(Count(texts, ana), 2) << "in the cell and in the footnotes";
  EXPECT_TRUE(Has(texts, "Profesores: "));
  EXPECT_TRUE(Has(texts, "Ana Perez"));
}

// The heading's lines: the legend three lines under the element's line and
// the column headings two lines under the legend.
TEST_F(PrintSchoolTest, TheHeadingLinesKeepTheirDistances) {
  ChooseRows({s_.groupA});
  OnDialog("DatosImpreHor", [](DialogDriver& d) {
    TypeWidths(d, {5, 5, 5, 5, 12});
    d.Click(1);
  });
  AcceptTitleAndPrinter();
  services::SetCentreName("Colegio de prueba");
  const std::size_t firstPage = platform::driver::PrintedPages().size();
  EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, kPrintGroupTimetables));
  platform::DispatchPending();
  const auto& pages = platform::driver::PrintedPages();
  ASSERT_GT(pages.size(), firstPage);
  auto topOf = [&](const std::string& text) {
    for (const auto& t : pages[firstPage].texts) {
      if (t.text.rfind(text, 0) == 0) return t.rect.top;
    }
    ADD_FAILURE() << "no \"" << text << "\" on the page";
    return 0;
  };
  const int element = topOf("Grupo: ");
  const int legend = topOf("Asignatura - Profesor - Aula");
  const int headings = topOf("Lunes");
  ASSERT_GT(headings, legend);
  EXPECT_EQ(2 * (legend - element), 3 * (headings - legend));
}

// A class without teacher and room whose subject stands for the unit
// (position 1) prints in the group's cell in place of the classes that
// follow it, up to the next one with a group of its own.
TEST_F(PrintSchoolTest, ASubjectStandingForItsUnitHidesTheClassesThatFollowIt) {
  model::SubjectRecord(s_.len)[156] = static_cast<std::uint8_t>((model::SubjectRecord(s_.len)[156] & 0xF8) | 1);
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{0, s_.len, 0, {s_.groupA}},
                                                            {0, s_.rel, s_.ana, {s_.groupA}},
                                                            {0, s_.val, s_.lui, {s_.groupA}}})});
  ChooseRows({s_.groupA});
  OnDialog("DatosImpreHor", [](DialogDriver& d) {
    TypeWidths(d, {5, 5, 5, 5, 12});
    d.Click(1);
  });
  AcceptTitleAndPrinter();
  const std::vector<std::string> texts = Print(kPrintGroupTimetables);
  const auto abbreviation = [](int subject) { return Utf8(print::GetElementAbbrevLevelCut(model::kSubjects, subject, 5)); };
  EXPECT_TRUE(Has(texts, abbreviation(s_.len)));
  EXPECT_FALSE(Has(texts, abbreviation(s_.rel))) << "the class after it is left out";
  EXPECT_TRUE(Has(texts, abbreviation(s_.val)));
}

// The element selection of the timetables offers the number of copies
// whatever dialog an earlier command opened, and the copies typed there
// print.
TEST_F(PrintSchoolTest, TheSelectionOffersTheCopiesThatPrint) {
  services::ShellState().dialogPurposeCode = 186;  // left by an earlier command
  const auto twoCopies = [this](DialogDriver& d) {
    EXPECT_TRUE(d.Shown(kSelectionCopies));
    d.SetText(kSelectionCopies, "2");
    d.ClickRow(200, model::OrderPositionOf(model::kGroups, s_.groupA));
    d.Click(1);
  };
  OnDialog("HazSelImpresion", twoCopies);
  OnDialog("HazSelImpresion1", twoCopies);
  OnDialog("DatosImpreHor", [](DialogDriver& d) {
    TypeWidths(d, {5, 5, 5, 5, 12});
    d.Click(1);
  });
  AcceptTitleAndPrinter();
  const std::vector<std::string> texts = Print(kPrintGroupTimetables);
  EXPECT_EQ(Count(texts, "Lunes"), 2) << "one timetable in each of two copies";
}

TEST_F(PrintSchoolTest, FreeTeachersNeverListTeacherZeroNorANoClassCell) {
  model::SetCellTableEntry(4, 5, -1);  // Friday 6 has no classes
  ChooseRows({0, 1, 2});
  OnDialog("DatosImpreHor", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Impresión de Profesores libres");
    TypeWidths(d, {5, 5, 5, 5, 12});
    d.Click(1);
  });
  AcceptTitleAndPrinter();
  const std::vector<std::string> texts = Print(kPrintFreeTeachers);
  const auto named = [&](const std::string& abbreviation) {
    return std::count_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(abbreviation, 0) == 0; });
  };
  EXPECT_EQ(named("LUI"), 30 - 1 - 2) << "every cell but LUI's two classes and the no-class cell";
  EXPECT_EQ(named("ANA"), 30 - 1 - 3);
  EXPECT_EQ(named("-"), 0) << "teacher 0 is never listed";
}

TEST_F(PrintSchoolTest, AnOptionalUnitPrintsItsLabelAndNumberOnce) {
  ChooseRows({s_.groupA});
  OnDialog("DatosImpreHor", [](DialogDriver& d) {
    TypeWidths(d, {5, 5, 5, 5, 12});
    d.SetText(kSheetThreshold, "1");
    d.Click(1);
  });
  AcceptTitleAndPrinter();
  const std::vector<std::string> texts = Print(kPrintGroupTimetables);
  EXPECT_EQ(Count(texts, "OPT1"), 1);
  EXPECT_FALSE(Has(texts, "REL")) << "the optional classes stand behind the label";
  EXPECT_TRUE(Has(texts, "MAT"));
}

TEST_F(PrintSchoolTest, SubjectTotalsWithoutWholeUnitsLeaveOutTheFootnotes) {
  ChooseRows({s_.ana});
  OnDialog("DatosImpreHor", [](DialogDriver& d) {
    TypeWidths(d, {5, 5, 5, 5, 12});
    d.SetText(kSheetTeacherNotesWidth, "20");
    EXPECT_EQ(d.Text(kSheetCombined), "Totales asignaturas");
    if (!d.Checked(kSheetCombined)) d.Click(kSheetCombined);
    if (d.Checked(kSheetWholeUnits)) d.Click(kSheetWholeUnits);
    d.Click(1);
  });
  AcceptTitleAndPrinter();
  const std::vector<std::string> texts = Print(kPrintTeacherTimetables);
  EXPECT_TRUE(Has(texts, "Asignaturas: "));
  EXPECT_TRUE(Has(texts, "T: 3")) << "two MAT and one REL";
  EXPECT_FALSE(Has(texts, "Profesores: "));
}

TEST_F(PrintSchoolTest, NotesAreReferredInTheirCellAndWrittenBelow) {
  const std::string text = "Traer el libro";
  std::vector<std::uint8_t> note{static_cast<std::uint8_t>(6 + text.size()), model::kGroups,
                                 static_cast<std::uint8_t>(s_.groupA), 0, 0, 0};
  note.insert(note.end(), text.begin(), text.end());
  note.push_back(0);
  model::Model().registry.tables[model::kTimetableNoteTable] = note;
  ChooseRows({s_.groupA});
  OnDialog("DatosImpreHor", [](DialogDriver& d) {
    TypeWidths(d, {5, 5, 5, 5, 8});
    d.Click(kSheetNotes);
    d.Click(1);
  });
  AcceptTitleAndPrinter();
  const std::vector<std::string> texts = Print(kPrintGroupTimetables);
  EXPECT_EQ(Count(texts, "N1"), 1);
  EXPECT_TRUE(Has(texts, "Nota 1: Traer el libro"));
}

// Five days of 12 characters where three fit: the question, then Yes prints
// days 1-3 and 4-5 on pages of their own, each with the heading and the row
// labels; No opens the sheet again with the days and periods chosen;
// Cancel ends.
TEST_F(PrintSchoolTest, ATimetableWiderThanThePagePrintsAdjacentPagesAfterAYes) {
  constexpr const char* kWider = "El horario es más ancho que la superficie a imprimir.\nSe imprimirán páginas adyacentes. ¿Continuar?";
  const auto sheet = [](DialogDriver& d) {
    TypeWidths(d, {12, 12, 12, 12, 12});
    d.Click(1);
  };
  const auto printWide = [&](int answer) {
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers({answer});
    ChooseRows({s_.groupA});
    AcceptTitleAndPrinter(18);
    return Print(kPrintGroupTimetables);
  };
  OnDialog("DatosImpreHor", sheet);
  const std::vector<std::string> texts = printWide(platform::kAnswerYes);
  EXPECT_EQ(Boxes(), std::vector<std::string>{kWider});
  EXPECT_EQ(Count(texts, "Grupo: "), 2) << "each page of adjacent columns has the heading";
  EXPECT_EQ(Count(texts, "Lunes"), 1);
  EXPECT_EQ(Count(texts, "Jueves"), 1);
  EXPECT_EQ(Count(texts, "    1"), 2) << "and the row labels";
  const auto lunes = std::find(texts.begin(), texts.end(), "Lunes");
  const auto jueves = std::find(texts.begin(), texts.end(), "Jueves");
  EXPECT_LT(lunes, jueves) << "days 1-3 first, then 4-5";
  EXPECT_EQ(std::count(lunes, jueves, "Grupo: "), 1);

  OnDialog("DatosImpreHor", [](DialogDriver& d) {
    TypeWidths(d, {12, 12, 12, 12, 12});
    d.ClickRow(300, 5);
    d.Click(1);
  });
  OnDialog("DatosImpreHor", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(300).size(), 5u) << "the periods chosen before";
    EXPECT_EQ(d.SelectedRows(200).size(), 5u);
    d.Click(2);
  });
  EXPECT_TRUE(printWide(platform::kAnswerNo).empty());
  EXPECT_EQ(Boxes(), std::vector<std::string>{kWider});

  OnDialog("DatosImpreHor", sheet);
  EXPECT_TRUE(printWide(platform::kAnswerCancel).empty());
  EXPECT_EQ(Boxes(), std::vector<std::string>{kWider});
}

// The sheet's choices go into the loaded timetable and come back with it;
// a free timetable's choices are its own.
TEST_F(PrintSchoolTest, ChoicesTravelWithTheTimetableButNotThoseOfFreeTimetables) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / ("vako_opciones_" + std::to_string(::getpid()) + ".tod");
  ChooseRows({s_.groupA});
  OnDialog("DatosImpreHor", [](DialogDriver& d) {
    TypeWidths(d, {6, 7, 8, 9, 20});
    d.Click(kSheetPeriodsAcross);
    d.Click(1);
  });
  OnDialog("TituloImpresion", [](DialogDriver& d) { d.Click(2); });  // back to the sheet
  OnDialog("DatosImpreHor", [](DialogDriver& d) { d.Click(2); });
  model::Model().modifiedFlags = 0;
  Print(kPrintGroupTimetables);
  EXPECT_NE(model::Model().modifiedFlags & 0x06, 0) << "the environment changed";
  ASSERT_EQ(files::WriteDataFile(files::kKindTimetable, file.string(), files::kWriteNoBackup), 1);
  files::ResetTimetableFile();
  ASSERT_EQ(files::LoadDataFile(files::kKindTimetable, file.string()), 1);
  std::filesystem::remove(file);
  const auto before = std::vector<std::uint8_t>(files::PrintOptionsRecord(model::kGroups).begin(),
                                                files::PrintOptionsRecord(model::kGroups).end());
  ChooseRows({s_.groupA});
  OnDialog("DatosImpreHor", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(kSheetFirstWidth), "6");
    EXPECT_EQ(d.Text(kSheetFirstWidth + 3), "9");
    EXPECT_EQ(d.Text(kSheetFirstWidth + 4), "20");
    EXPECT_TRUE(d.Checked(kSheetPeriodsAcross));
    d.Click(2);
  });
  Print(kPrintGroupTimetables);
  ChooseRows({s_.groupA});
  OnDialog("DatosImpreHor", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Impresión de Grupos libres");
    TypeWidths(d, {3, 3, 3, 3, 30});
    d.Click(1);
  });
  OnDialog("TituloImpresion1", [](DialogDriver& d) { d.Click(2); });
  OnDialog("DatosImpreHor", [](DialogDriver& d) { d.Click(2); });
  Print(kPrintFreeGroups);
  EXPECT_EQ(std::vector<std::uint8_t>(files::PrintOptionsRecord(model::kGroups).begin(),
                                      files::PrintOptionsRecord(model::kGroups).end()),
            before)
      << "free timetables store nothing";
}

// Cells of equal contents (the units of one chain) share a fill, and a
// second print fills alike.
TEST_F(PrintSchoolTest, EqualCellsShareTheirFillInEveryRun) {
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s_.room, s_.mat, s_.ana, {s_.groupB}}}, 0, 2),
                      UnitSpec(model::MakePlacement(0, 1), {{s_.room, s_.mat, s_.ana, {s_.groupB}}}, 0, 1),
                      UnitSpec(model::MakePlacement(1, 0), {{0, s_.len, s_.lui, {s_.groupB}}})});
  files::SetPrintBackground(model::kGroups, 0);  // the first colour table, each code a colour of its own
  auto& table = services::ShellState().colourTables;
  const auto saved = table;
  for (std::size_t code = 0; code < 64; ++code) {
    for (std::size_t byte = 0; byte < 4; ++byte) table[4 * code + byte] = byte == 0 ? static_cast<std::uint8_t>(code * 4) : 0;
  }
  const auto printFills = [&] {
    ChooseRows({s_.groupB});
    OnDialog("DatosImpreHor", [](DialogDriver& d) {
      TypeWidths(d, {5, 5, 5, 5, 12});
      d.Click(1);
    });
    AcceptTitleAndPrinter();
    const std::size_t first = platform::driver::PrintedPages().size();
    Print(kPrintGroupTimetables);
    std::vector<platform::driver::DrawnFill> fills;
    const auto& pages = platform::driver::PrintedPages();
    for (std::size_t p = first; p < pages.size(); ++p) fills.insert(fills.end(), pages[p].fills.begin(), pages[p].fills.end());
    return fills;
  };
  const std::vector<platform::driver::DrawnFill> fills = printFills();
  ASSERT_EQ(fills.size(), 10u) << "a fill per cell of the two printed rows";
  EXPECT_EQ(fills[0].brush, fills[5].brush) << "Monday's periods 1 and 2 hold one chain";
  EXPECT_NE(fills[0].brush, fills[1].brush) << "Tuesday holds another class";
  EXPECT_EQ(fills[2].brush, fills[3].brush) << "free cells alike";
  const std::vector<platform::driver::DrawnFill> again = printFills();
  ASSERT_EQ(again.size(), fills.size());
  for (std::size_t i = 0; i < fills.size(); ++i) EXPECT_EQ(again[i].brush, fills[i].brush) << i;
  table = saved;
}

// A cell that refers to forty notes is taller than a page: its row goes on
// over the next pages under the heading, each part with the row's label,
// from the first line not yet printed.
TEST_F(PrintSchoolTest, ARowTallerThanAPageGoesOnWhereItStopped) {
  std::vector<std::uint8_t> notes;
  for (int n = 0; n < 40; ++n) {
    const std::vector<std::uint8_t> note{7, model::kGroups, static_cast<std::uint8_t>(s_.groupA), 0, 0, 0, 'x'};
    notes.insert(notes.end(), note.begin(), note.end());
  }
  notes.push_back(0);
  model::Model().registry.tables[model::kTimetableNoteTable] = notes;
  ChooseRows({s_.groupA});
  OnDialog("DatosImpreHor", [](DialogDriver& d) {
    TypeWidths(d, {3, 0, 0, 0, 6});
    d.Click(kSheetNotes);
    d.Click(1);
  });
  AcceptTitleAndPrinter(18);
  const std::vector<std::string> texts = Print(kPrintGroupTimetables);
  const auto references = std::count_if(texts.begin(), texts.end(), [](const std::string& t) {
    return t.size() > 1 && t[0] == 'N' && std::all_of(t.begin() + 1, t.end(), [](char c) { return c >= '0' && c <= '9'; });
  });
  EXPECT_EQ(references, 40) << "every reference once";
  EXPECT_EQ(Count(texts, "N1"), 1);
  EXPECT_EQ(Count(texts, "N40"), 1);
  const int parts = Count(texts, "    1");
  EXPECT_GE(parts, 2) << "the label repeated on each part";
  EXPECT_GE(Count(texts, "Grupo: "), parts) << "each part under the heading";
}

// "Impr. defecto" asks the copies once the timetables are laid out, with
// how many take more than a page: 1A refers to forty notes, 1B fits.
TEST_F(PrintSchoolTest, TheCopiesOfADefaultPrintCountTheTimetablesLongerThanAPage) {
  std::vector<std::uint8_t> notes;
  for (int n = 0; n < 40; ++n) {
    const std::vector<std::uint8_t> note{7, model::kGroups, static_cast<std::uint8_t>(s_.groupA), 0, 0, 0, 'x'};
    notes.insert(notes.end(), note.begin(), note.end());
  }
  notes.push_back(0);
  model::Model().registry.tables[model::kTimetableNoteTable] = notes;
  const auto printBoth = [&](int copies) {
    ChooseRows({s_.groupA, s_.groupB});
    OnDialog("DatosImpreHor", [](DialogDriver& d) {
      TypeWidths(d, {3, 0, 0, 0, 6});
      if (!d.Checked(kSheetNotes)) d.Click(kSheetNotes);  // the sheet keeps it from the first print
      d.Click(kSheetDefaults);
    });
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrintFont(18)});
    OnDialog("PideNumCopias", [copies](DialogDriver& d) {
      EXPECT_TRUE(d.Shown(200));
      EXPECT_EQ(d.Text(200), "Número de horarios de más de 1 página: 1");
      if (copies < 1) {
        d.Click(2);
        return;
      }
      d.SetText(31, std::to_string(copies));
      d.Click(1);
    });
    return Print(kPrintGroupTimetables);
  };
  const std::vector<std::string> texts = printBoth(2);
  EXPECT_EQ(Count(texts, "N40"), 2) << "1A in each copy";
  EXPECT_EQ(Count(texts, Utf8(print::GetElementNameCut(model::kGroups, s_.groupB, 35))), 2) << "1B in each copy";
  EXPECT_TRUE(Boxes().empty()) << (Boxes().empty() ? "" : Boxes()[0]);
  EXPECT_TRUE(printBoth(0).empty()) << "no copies: nothing prints";
  // The copies asked stay for the session's next default prints; the tests
  // after this one print one copy.
  services::PrintEngine().copies = 1;
}

// With the default widths (groups 5 characters, no extra width) and a
// proportional font, a group name of capitals and digits is wider than five
// average characters: it is narrowed to be drawn whole inside its field, so
// that "2-ESO" and "2-ES3" can be told apart on paper.
// Every teacher chosen, "Imprimir sólo los que tengan clase" off: a teacher
// whose only class has no cell gets no timetable, and the print says so.
TEST_F(TimetablePrintTest, AChosenTeacherLeftOutOfThePrintIsNamed) {
  fixtures::NewSchool(5, 6, 7);
  const int mat = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  const int group = fixtures::AddGroup("1A");
  const int ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana Perez");
  const int luis = fixtures::AddElement(model::kTeachers, "LUI", "Luis Gomez");
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{0, mat, ana, {group}}}),
                      UnitSpec(model::kNotPlaced, {{0, mat, luis, {group}}})});
  ChooseRows({0, 1, 2});
  OnDialog("DatosImpreHor", [](DialogDriver& d) {
    if (d.Checked(706)) d.Click(706);  // "Imprimir sólo los que tengan clase"
    d.Click(1);
  });
  AcceptTitleAndPrinter();
  const std::vector<std::string> texts = Print(kPrintTeacherTimetables);
  EXPECT_TRUE(Has(texts, "Ana Perez"));
  EXPECT_FALSE(Has(texts, "Luis Gomez"));
  EXPECT_EQ(Boxes(), (std::vector<std::string>{
                         "No se imprime el horario de estos elementos, que no tienen ninguna clase en los días y horas "
                         "elegidos (con \"Horas compatibles en blanco\" se imprime vacío):\nLuis Gomez"}));
}

// A notice as tall as the screen would hide its button: past 30 names the
// notice only counts the rest.
TEST_F(TimetablePrintTest, PastThirtyLeftOutTheNoticeCountsTheRest) {
  fixtures::NewSchool(5, 6, 7);
  const int mat = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  const int group = fixtures::AddGroup("1A");
  const int ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana Perez");
  fixtures::AddNumbered(model::kTeachers, 33, "T", "Sin clase");
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{0, mat, ana, {group}}})});
  std::vector<int> rows(35);  // the no-teacher element, Ana and the 33
  std::iota(rows.begin(), rows.end(), 0);
  ChooseRows(rows);
  OnDialog("DatosImpreHor", [](DialogDriver& d) {
    if (d.Checked(706)) d.Click(706);  // "Imprimir sólo los que tengan clase"
    d.Click(1);
  });
  AcceptTitleAndPrinter();
  EXPECT_TRUE(Has(Print(kPrintTeacherTimetables), "Ana Perez"));
  ASSERT_EQ(Boxes().size(), 1u);
  const std::string box = Boxes()[0];
  int named = 0;
  for (std::size_t at = box.find("\nSin clase"); at != std::string::npos; at = box.find("\nSin clase", at + 1)) ++named;
  EXPECT_EQ(named, 30);
  EXPECT_EQ(box.substr(box.rfind('\n') + 1), "... y otros más: 3");
}

// With no printer installed "Imprimir a archivo PDF" comes ticked in both
// title dialogs (that of the free timetables too); a print sent to the
// printer all the same fails, and the title opens again with the title
// typed and the box ticked.
TEST_F(TimetablePrintTest, WithoutAPrinterTheTitleOffersThePdfAndKeepsWhatWasTypedAfterAFailure) {
  platform::driver::RemoveTestPrinter();
  if (!platform::PrinterNames().empty()) GTEST_SKIP() << "this machine has printers";
  ASSERT_GT(fixtures::BuildSchool(fixtures::SmallSchool()), 0);
  for (const auto& [command, titleDialog] : {std::pair{kPrintGroupTimetables, "TituloImpresion"},
                                             std::pair{kPrintFreeTeachers, "TituloImpresion1"}}) {
    SCOPED_TRACE(titleDialog);
    services::PrintEngine().toPdf = false;
    platform::driver::ClearShownMessageBoxes();
    OnDialog("MensajeAvisosDatos", [](DialogDriver& d) { d.Click(1); });
    ChooseRows({1});
    OnDialog("DatosImpreHor", [](DialogDriver& d) { d.Click(1); });
    OnDialog(titleDialog, [](DialogDriver& d) {
      EXPECT_TRUE(d.Checked(120));
      d.SetText(101, "Horario elegido");
      d.Click(120);
      d.Click(d.Enabled(1) ? 1 : 99);  // the free timetables' legend may not fit: "Sin siglas"
    });
    OnDialog("DatosImpreHor", [](DialogDriver& d) { d.Click(1); });
    OnDialog(titleDialog, [](DialogDriver& d) {
      EXPECT_TRUE(d.Checked(120));
      EXPECT_EQ(d.Text(101), "Horario elegido");
      d.Click(2);
    });
    OnDialog("DatosImpreHor", [](DialogDriver& d) { d.Click(2); });
    Print(command);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"No se ha encontrado ninguna impresora instalada"}));
    platform::driver::ClearDialogScripts();  // the gaps warning comes only before some prints
  }
}

// "Impr. defecto" of the sheet shows no title dialog: with no printer
// installed it prints to a PDF file, as the dialog's box would, whatever the
// last print chose.
TEST_F(TimetablePrintTest, WithoutAPrinterTheDefaultPrintGoesToAPdfFile) {
  platform::driver::RemoveTestPrinter();
  if (!platform::PrinterNames().empty()) GTEST_SKIP() << "this machine has printers";
  ASSERT_GT(fixtures::BuildSchool(fixtures::SmallSchool()), 0);
  services::PrintEngine().toPdf = false;
  OnDialog("MensajeAvisosDatos", [](DialogDriver& d) { d.Click(1); });
  ChooseRows({1});
  OnDialog("DatosImpreHor", [](DialogDriver& d) { d.Click(kSheetDefaults); });
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(pdf_), platform::driver::AnswerPrintFont(8)});
  OnDialog("PideNumCopias", [](DialogDriver& d) { d.Click(1); });
  Print(kPrintGroupTimetables);
  EXPECT_TRUE(Boxes().empty()) << (Boxes().empty() ? "" : Boxes()[0]);
  EXPECT_TRUE(std::filesystem::exists(pdf_));
  platform::driver::ClearDialogScripts();  // the gaps warning comes only before some prints
}

TEST_F(TimetablePrintTest, GroupNamesPrintWholeInsideTheirFieldsInAProportionalFont) {
  fixtures::NewSchool(5, 6, 7);
  const int mat = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  const std::vector<std::string> names = {"1-BA2", "1-BA3", "2-ESO", "2-ES3"};
  std::vector<int> groups;
  for (const std::string& name : names) groups.push_back(fixtures::AddOwnGroup(name, "Grupo " + name));
  fixtures::AddElement(model::kRooms, "-", "Sin aula");
  fixtures::AddElement(model::kTeachers, "-", "Sin profesor");
  const int ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana Perez");
  std::vector<UnitSpec> units;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    units.push_back(UnitSpec(model::MakePlacement(static_cast<int>(i), 0), {{0, mat, ana, {groups[i]}}}));
  }
  fixtures::SetUnits(units);
  for (int kind = 0; kind < 4; ++kind) {
    const auto record = files::PrintOptionsRecord(kind);
    std::fill(record.begin(), record.end(), 0);
  }
  ChooseRows({model::OrderPositionOf(model::kTeachers, ana)});
  OnDialog("DatosImpreHor", [](DialogDriver& d) {
    TypeWidths(d, {14, 5, 5, 14, 14, 0});
    d.Click(1);
  });
  OnDialog("TituloImpresion", [](DialogDriver& d) { d.Click(1); });
  OnDialog("TituloImpresion1", [](DialogDriver& d) { d.Click(1); });
  platform::FontRecord arial = platform::StockFontRecord(platform::StockFont::Variable);
  platform::SetFontHeight(arial, platform::FontHeightFromPoints(10, platform::QueryCanvas().Dpi().height));
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                          platform::driver::AnswerFont(arial)});
  const std::size_t before = platform::driver::PrintedPages().size();
  Print(kPrintTeacherTimetables);
  const auto& pages = platform::driver::PrintedPages();
  ASSERT_GT(pages.size(), before);
  int found = 0;
  for (std::size_t p = before; p < pages.size(); ++p) {
    for (const auto& t : pages[p].texts) {
      if (std::find(names.begin(), names.end(), Utf8(t.text)) == names.end()) continue;
      ++found;
      EXPECT_LE(t.width, t.rect.Width()) << t.text << " is cut by its field";
    }
  }
  EXPECT_EQ(found, 4) << "each group once, whole";
  EXPECT_TRUE(Boxes().empty()) << (Boxes().empty() ? "" : Boxes()[0]);
}

// The lines of a cell stand a line height apart, closer than the font's
// height without "Altura extra": each line keeps its font's full height, so
// that the tails of g, y and p ("Lengua castellana") are not cut.
TEST_F(PrintSchoolTest, EveryLineOfACellKeepsItsFontsFullHeight) {
  ChooseRows({model::OrderPositionOf(model::kGroups, s_.groupA)});
  OnDialog("DatosImpreHor", [](DialogDriver& d) {
    TypeWidths(d, {12, 5, 12, 12, 12});
    d.Click(1);
  });
  AcceptTitleAndPrinter();
  const std::size_t before = platform::driver::PrintedPages().size();
  Print(kPrintGroupTimetables);
  const auto& pages = platform::driver::PrintedPages();
  ASSERT_GT(pages.size(), before);
  bool lengua = false;
  for (std::size_t p = before; p < pages.size(); ++p) {
    for (const auto& t : pages[p].texts) {
      lengua = lengua || t.text == "Lengua caste";
      if ((t.flags & platform::kTextNoClip) == 0) {
        EXPECT_GE(t.rect.Height(), t.height) << t.text << " is cut below";
      }
    }
  }
  EXPECT_TRUE(lengua) << "the subject's name in its cell";
}

// A teacher whose only unit is unplaced has no class in the chosen periods:
// with "Imprimir sólo los que tengan clase" off the teacher is offered to the
// layout, but a timetable without any period to print prints nothing; with
// "Horas compatibles en blanco" its blank rows print it.
TEST_F(PrintSchoolTest, ATeacherWithOnlyAnUnplacedUnitPrintsOnlyWithBlankPeriods) {
  constexpr int kCompatibleBlank = 700;
  constexpr int kOnlyWithClasses = 706;
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s_.room, s_.mat, s_.ana, {s_.groupA}}}),
                      UnitSpec(model::kNotPlaced, {{0, s_.len, s_.lui, {s_.groupB}}})});
  const std::string luis = Utf8(print::GetElementNameCut(model::kTeachers, s_.lui, 35));
  for (const bool blank : {false, true}) {
    ChooseRows({model::OrderPositionOf(model::kTeachers, s_.ana), model::OrderPositionOf(model::kTeachers, s_.lui)});
    OnDialog("DatosImpreHor", [blank](DialogDriver& d) {
      TypeWidths(d, {5, 5, 5, 5, 12});
      if (d.Checked(kOnlyWithClasses)) d.Click(kOnlyWithClasses);
      if (d.Checked(kCompatibleBlank) != blank) d.Click(kCompatibleBlank);
      d.Click(1);
    });
    AcceptTitleAndPrinter();
    const std::vector<std::string> texts = Print(kPrintTeacherTimetables);
    EXPECT_TRUE(Has(texts, Utf8(print::GetElementNameCut(model::kTeachers, s_.ana, 35)))) << blank;
    EXPECT_EQ(Has(texts, luis), blank) << "blank periods: " << blank;
  }
}

}  // namespace
