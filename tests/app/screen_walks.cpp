#include "screen_walks.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "blocks/window/block_row_fields.h"
#include "blocks/window/blocks_window.h"
#include "data/data.h"
#include "editors/choice_dialogs.h"
#include "editors/editors.h"
#include "files/files.h"
#include "administration_codes_walk.h"
#include "main_menu_commands.h"
#include "model/model.h"
#include "platform/control_styles.h"
#include "platform/controls.h"
#include "platform/message.h"
#include "platform/testing/any_dialog_script.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/input.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/msgbox.h"
#include "platform/testing/screen_capture.h"
#include "platform/window.h"
#include "reports/reports.h"
#include "services/shell_state.h"
#include "substitutions/substitutions_window.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/substitution_fixture.h"
#include "tests/fixtures/test_paths.h"

namespace apptest {
namespace {

constexpr int kBlocksWindow = 1106;      // "Bloques..."
constexpr int kSubjectTeachersWindow = 1108;  // "Profesores de las asignaturas..."
constexpr int kDistributionWindow = 2503;     // "Reparto..."
constexpr int kEditorWindow = 1143;           // "Ver/Editar horario..."
constexpr int kMenuListCommand = 1176;   // the main menu's list of its commands
constexpr int kCellPossibilitiesCommand = 1150;  // "Posibilidades con preferencias actuales..."
constexpr int kResultNameCommand = 1137;         // "Elija orden y preferencias en nombre de archivo a grabar..."
constexpr int kUnitPreferencesByGroups = 1856;   // "Preferencias unidades... > Por grupos"
constexpr int kDistributeRooms = 2747;           // "Repartir aulas..."
constexpr int kEditCell = 1310;                  // the blocks window's edit of the cursor's field
constexpr int kEditUnitItem = 1458;              // the units window's edit of the cursor's item
constexpr int kSubselect = 1208;                 // "Subseleccionar..." of the units window
constexpr int kSubselectionList = 200;
constexpr int kSaveListedUnits = 2753;           // "Grabar unidades selección..."
constexpr int kContinue = 6;                     // "Continuar" of the warning that the blocks have units
constexpr int kPositionField = 31;       // a subject's position in the day
constexpr int kAlternationField = 23;    // a subject's alternate or consecutive days
constexpr int kGroupDistanceField = 112;  // a teacher's distance between subjects of one group
constexpr int kRoomsWindow = 1103;                // "Aulas..."
constexpr int kTeachersWindow = 1104;             // "Profesores..."
constexpr int kTeacherGroupSubjectsWindow = 2590;  // "Asignaturas profesor-grupo..."
constexpr int kMultipleRoomLimit = 2657;          // the rooms window's limit of the cursor's multiple room
constexpr int kCompleteDays = 2473;               // "DiCo-Mlib-Tlib..." of the teachers window
constexpr int kClassTeachers = 2742;              // the blocks window's classes of the teachers
constexpr int kMeetingFinder = 1970;              // "Posibilidades grupos reunión cursor..." of the units window
constexpr int kDistributionNotes = 2547;          // the notes of the distribution
constexpr int kMeetingSearch = 130;               // the meeting finder's search of a cover for its rows
constexpr int kUnplaceWithIncompatibles = 2586;   // the units window's "Horas en incompatibles"
constexpr int kDistributionPickList = 1;          // the departments of the distribution window
constexpr int kGroupNotes = 5403;                 // "Notas al horario" of the groups, in the units window
constexpr int kAddNote = 198;                     // "Añadir" of "Notas al horario"
constexpr int kNoteList = 200;
constexpr int kNoteUnit = 301;                    // the unit of the chosen note
constexpr int kTeacherRecesses = 1862;            // "Compruebe preferencias de profesores en recreos..."
constexpr int kEditSeveralFields = 2461;          // the data window's edit of several fields by selection
constexpr int kFieldList = 200;                   // of the fields to edit, and of the edited fields
constexpr int kTeacherPreferenceRow = 12;         // the preferences among a teacher's fields
constexpr int kFieldsChosen = 99;                 // the fields' choice's "Aceptar"
constexpr int kUnmetPreferencesChoice = 2572;     // the editor's choice of the unmet preferences to search
constexpr int kExportBlocksText = 1978;           // the blocks window's export of its blocks as text
constexpr int kImportBlocksText = 1957;           // "Importar..." of the blocks window
constexpr int kSubstitutionsWindow = 1168;        // "Sustituciones..."
constexpr int kImportdbExport = 2645;             // "Exportar xml para Totedu..."
constexpr int kEditSubstitutionCell = 3341;       // the substitutions window's edit of the cursor's cell
constexpr int kFirstSubstituteColumn = 4;         // the substitute of the first period
constexpr int kTryTimetable = 1125;               // "Probar horario..."
constexpr int kTrialStageList = 200;              // the stages of the trial's options
constexpr int kTrialStart = 100;                  // their "Empezar"
constexpr int kDuplicateBlock = 1316;             // "Duplicar bloque" of the blocks window
constexpr int kMeetingSubjectFlag = 0x04;         // a subject's "Reunión"
constexpr int kSubjectFlagsByte = 145;

platform::WindowHandle WalkWindow() { return services::ShellState().workWindow; }

void ChoosePosition() { editors::ChooseCodedField(platform::kNoWindow, model::kSubjects, 1, kPositionField); }
void ChooseAlternation() { editors::ChooseCodedField(platform::kNoWindow, model::kSubjects, 1, kAlternationField); }
void ChooseGroupDistance() { editors::ChooseCodedField(platform::kNoWindow, model::kTeachers, 1, kGroupDistanceField); }

// The card of an element of the kind, as the element lists open it to edit
// the element (its field rows and its preference grid).
template <int kind>
void EditElementCard() {
  editors::OpenElementDialog(platform::kNoWindow, kind, 1, 1);
}

constexpr int kFreeSpaceControl = 102;

// The main menu's commands that open a work window.
constexpr WindowCommand kWorkWindows[] = {
    {"Archivos", 1005, kFreeSpaceControl},
    {"Asignaturas", 1101},
    {"Grupos", 1102},
    {"Aulas", 1103},
    {"Profesores", 1104},
    {"Totales preferencias", 1105},
    {"Bloques", 1106},
    {"Clases de profesores", 1107},
    {"Profesores de las asignaturas", 1108},
    {"Listas de clases de profesores", 2790},
    {"Unidades", 1109},
    {"Asignar tutorías", 1121},
    {"Editar tutorías", 1122},
    {"Profesores comunes", 1156},
    {"Reparto", 2503},
    {"Días y horas", 21610},
    {"Ver horarios", 1149},
    {"Ver/Editar horario", 1143},
    {"Edición horizontal", 1144},
    {"Asignación visual de aulas", 4123},
    {"Total huecos", 1145},
    {"Informe preferencias", 1147},
    {"?,!,N no respetadas por casillas", 1118},
    {"Preferencias no respetadas, asignaturas", 1148},
    {"Valores de los profesores", 1132},
    {"Tutorías de grupos", 1157},
    {"Tutorías de profesores", 1158},
    {"Equipos docentes por asignaturas", 2781},
    {"Equipos docentes por profesores", 2782},
    {"Posibles errores de tutorías", 2783},
    {"Clases mixtas", 1338},
    {"Asignaturas profesor-grupo", 2590},
    {"Ocupación por casillas", 2591},
    {"Totales de asignaturas por grupos", 5285},
    {"Totales de profesores por niveles de asignaturas", 2602},
    {"Totales de aulas por departamentos", 2593},
    {"Sustituciones", 1168},
};

// The blocks window's cursor on the teacher of the first listed block that
// has one: the field whose edit chooses a teacher for the entry. The edit
// first warns that the blocks have units; the user goes on ("Continuar").
void CursorOnABlockTeacher() {
  platform::driver::OnDialog("AvisoGeneradasUnidades", [](platform::driver::DialogDriver& d) { d.Click(kContinue); });
  const blocks::BlockRowOptions options = blocks::CurrentRowOptions();
  for (int block = 1; block <= model::BlockCount(); ++block) {
    const int row = model::FindBlockInSelection(block);
    if (row < 0) continue;
    const std::vector<blocks::BlockField> cells = blocks::BlockRowFields(block, options);
    for (std::size_t column = 0; column < cells.size(); ++column) {
      if (cells[column].kind != blocks::kFieldTeacher || cells[column].value == 0) continue;
      blocks::BlocksWindow().view.firstColumn = 0;
      blocks::MoveBlockCursorToCell(static_cast<int>(column), row);
      return;
    }
  }
}

// The units window's cursor on the first class item of the kind (a room, a
// teacher) in the first listed unit, moved there with the arrow keys as a
// user moves it; nothing when that unit has none.
template <int kind>
void CursorOnUnitItem() {
  constexpr int kMostColumns = 64;
  platform::WindowHandle pane = platform::kNoWindow;
  for (const platform::WindowHandle child : platform::ChildrenOf(WalkWindow())) {
    if (platform::ClassNameOf(child) == "ProgHorUniLis") pane = child;
  }
  const int unit = model::SelectedItemAt(0);
  for (int column = 0; column < kMostColumns && pane != platform::kNoWindow; ++column) {
    int value = 0;
    const int item = model::GetUnitListItem(unit, column, nullptr, &value);
    if (item == model::kItemPastEnd) return;
    if (item != kind) continue;
    for (int step = 0; step < column; ++step) platform::driver::PressKey(pane, platform::key::kRight);
    return;
  }
}

// The rooms window's cursor on its first multiple room; the sample school
// has none, so the first room after the unassigned one becomes one of two
// classes, as its card's field makes it.
void CursorOnAMultipleRoom() {
  int room = 1;
  while (room < model::ElementCountOfKind(model::kRooms) && model::GetRoomMaxClasses(room) == 0) ++room;
  if (room == model::ElementCountOfKind(model::kRooms)) {
    room = 1;
    model::SetRoomMultiple(model::RoomRecord(room), 2);
  }
  data::SetCurrentElement(room);
}

// The teachers window's cursor on its first teacher.
void CursorOnTheFirstTeacher() { data::SetCurrentElement(1); }

// "Asignaturas profesor-grupo" opened with every group, its cursor walked
// over the grid with the arrow keys, row after row, to the first cell that
// has classes, and Enter pressed there; nothing when no cell has.
void EnterOnACellWithClasses() {
  platform::driver::OnDialog("HazSelImpresion", AcceptWithEveryRow);
  platform::PostMsg(services::ShellState().mainWindow, platform::CommandMessage(kTeacherGroupSubjectsWindow));
  platform::DispatchPending();
  const auto hasClasses = [] {
    const int teacher = reports::GridCursorRowKey();
    const int group = reports::GridCursorColumnKey();
    return teacher >= 0 && group >= 0 &&
           reports::ProGruCount(reports::kProGruAssigned, teacher, group) + reports::ProGruCount(reports::kProGruOpen, teacher, group) > 0;
  };
  const auto moved = [](int key, int (*where)()) {
    const int before = where();
    PressWorkWindowKey(key);
    return where() != before;
  };
  int across = platform::key::kRight;
  while (WalkWindow() != platform::kNoWindow) {
    if (hasClasses()) {
      PressWorkWindowKey(platform::key::kEnter);
      return;
    }
    if (moved(across, reports::GridCursorColumnKey)) continue;
    if (!moved(platform::key::kDown, reports::GridCursorRowKey)) return;
    across = across == platform::key::kRight ? platform::key::kLeft : platform::key::kRight;
  }
}

// The distribution window opened on notes that say one thing twice (two
// equal headings), which it takes out at opening and lists.
void OpenDistributionWithDuplicateNotes() {
  for (int copy = 0; copy < 2; ++copy) model::AppendNote(model::MakeOwnerWord(0, 0), model::kHeadingNote, "cabecera");
  platform::PostMsg(services::ShellState().mainWindow, platform::CommandMessage(kDistributionWindow));
  platform::DispatchPending();
}

// The first department of the distribution window's list clicked, with a
// heading note wider than the notes' list (the sample school has none).
void FirstDepartmentChosenWithANote() {
  const platform::WindowHandle list = platform::ChildById(WalkWindow(), kDistributionPickList);
  const platform::Rect row = platform::ListItemRect(list, 0);
  platform::driver::Click(list, {row.left + 2, (row.top + row.bottom) / 2});
  model::AppendNote(model::MakeOwnerWord(0, 0), model::kHeadingNote,
                    "Las reuniones del departamento son los martes por la tarde, en la sala de profesores del primer piso");
}

// The cursor unit taken out of its place, then the meeting finder's search
// for a cover of its rows, the first two rows chosen: for a unit not placed
// it shows the week's cells where the meeting fits.
void SearchMeetingCells() {
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});  // "¿Poner a 0-0 unidad fija?"
  platform::driver::ChooseMenuItem(WalkWindow(), kUnplaceWithIncompatibles);
  platform::driver::OnDialog("ProfEtcp", [](platform::driver::DialogDriver& d) {
    platform::driver::OnDialog("ElijaGruposEtcp", [](platform::driver::DialogDriver& rows) {
      rows.ClickRow(200, 0);
      rows.ClickRow(200, 1);
      rows.Click(1);
    });
    d.Click(kMeetingSearch);
    d.PressKey(platform::key::kEscape);
  });
}

// "Notas al horario" of the groups: a note added for the first group (the
// sample school has none), chosen, then "Unidad..." to tie it to a unit.
void NoteOfTheFirstGroupTiedToAUnit() {
  platform::driver::OnDialog("NotasHorario", [](platform::driver::DialogDriver& d) {
    platform::driver::OnDialog("ElijaDato", [](platform::driver::DialogDriver& groups) {
      groups.PressKey(platform::key::kEnter);
    });
    d.Click(kAddNote);
    d.ClickRow(kNoteList, 0);
    d.Click(kNoteUnit);
    d.PressKey(platform::key::kEscape);
  });
}

// The preferences of the first teacher edited by selection: the field
// chosen among the teacher's fields, then Enter on it in the table of
// fields opens its week grid.
void PreferenceGridOfTheFirstTeacher() {
  data::SetCurrentElement(1);
  platform::driver::OnDialog("SELECCIONACAMPOEDITAP", [](platform::driver::DialogDriver& d) {
    d.DoubleClickRow(kFieldList, kTeacherPreferenceRow);
    d.Click(kFieldsChosen);
  });
  platform::driver::OnDialog("EditaCampoDatos", [](platform::driver::DialogDriver& d) {
    d.Focus(kFieldList);
    d.PressKey(platform::key::kEnter);
    d.PressKey(platform::key::kEscape);
  });
}

// The third period made a recess ("-" as its second label, as "Días y
// horas" makes it) and the first teacher's Monday marked "?" in every
// class period, as the preference grid of the card marks it: the recess
// lies open between marked periods (the sample school has no recess).
void TeacherWithOpenRecesses() {
  constexpr int kRecess = 2;
  model::Parameters()[model::kPeriodLabel2Offset + kRecess] = '-';
  std::uint8_t* grid = model::AvailabilityGrid(model::TeacherRecord(1));
  for (int period = 0; period < model::PeriodsPerDay(); ++period) {
    model::SetGridMark(grid, 0, period, model::IsNoClassPeriod(period) ? model::kMarkBlank : model::kMarkQuestion);
  }
}

// Every cell of every group marked "?", as the groups' preference grids
// mark them, so that the placed classes break the groups' preferences (in
// the sample school they break none); then the editor opened on them and
// its choice of the unmet preferences to search.
void EditorWithUnmetGroupPreferences() {
  MarkEveryCell(model::kGroups, model::kMarkQuestion);
  platform::PostMsg(services::ShellState().mainWindow, platform::CommandMessage(kEditorWindow));
  platform::DispatchPending();
  if (WalkWindow() != platform::kNoWindow) platform::driver::ChooseMenuItem(WalkWindow(), kUnmetPreferencesChoice);
}

// The blocks written to a text file by the blocks window, and that file
// chosen for "Importar...".
void BlocksWrittenAsText() {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "bloques.txt";
  std::filesystem::remove(file);
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(file)});
  platform::driver::ChooseMenuItem(WalkWindow(), kExportBlocksText);
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(file)});
}

// The first teacher absent on a Monday (the sample school records no
// absence), the substitutions window opened on it and the substitute of its
// first period edited: the teacher has a class then.
void SubstituteOfAnAbsentTeacher() {
  constexpr int kMonday = 0;
  fixtures::AddAbsence(fixtures::PackedDate(2024, 11, 11, kMonday), 1, {0});
  platform::PostMsg(services::ShellState().mainWindow, platform::CommandMessage(kSubstitutionsWindow));
  platform::DispatchPending();
  if (WalkWindow() == platform::kNoWindow) return;
  substitutions::PutSubstitutionCursor(0, kFirstSubstituteColumn);
  platform::DispatchPending();
  platform::driver::ChooseMenuItem(WalkWindow(), kEditSubstitutionCell);
}

// Yes to the questions before an export: the school's name left blank,
// elements that share a text (two teachers of the sample school do).
void ContinueOnEveryQuestion() {
  constexpr int kQuestions = 8;
  platform::driver::ScriptMessageBoxAnswers(std::vector<int>(kQuestions, platform::kAnswerYes));
}

// The list of the units window cut down with "Subseleccionar..." to its
// first unit, the first row of the dialog's list chosen: the units tied to
// it (the other classes of its subject, on other days) are left out.
void FirstUnitSubselected() {
  platform::driver::OnDialog("SeleccionUnidades", [](platform::driver::DialogDriver& d) {
    d.ClickRow(kSubselectionList, 0);
    d.PressKey(platform::key::kEnter);
  });
  platform::driver::ChooseMenuItem(WalkWindow(), kSubselect);
}

// The first row of each list chosen in turn, as a user who picks an element
// and then one of its classes; lists with a row chosen already are left.
void ChooseFirstRows(platform::driver::DialogDriver& d) {
  for (const platform::WindowHandle control : platform::ChildrenOf(d.Handle())) {
    // ListCount answers an error (below 0) for any other control.
    if (platform::ListCount(control) <= 0 || platform::ListCurrent(control) >= 0) continue;
    d.ClickRow(platform::WindowId(control), 0);
  }
}

// Answers a dialog as the user who goes on: its "Aceptar" (some act on it
// only while it has the focus).
void GoOn(platform::driver::DialogDriver& d) {
  d.Focus(1);
  d.Click(1);
}

// "Probar horario..." started with every stage, after `change` made the
// school raise what the trial shows the entry's dialog for; every other
// question and finding on the way is answered as the user who goes on.
template <void (*change)()>
void TrialOnAChangedSchool() {
  platform::driver::OnAnyDialog(GoOn);
  change();
  platform::driver::OnDialog("PruebaHorario", [](platform::driver::DialogDriver& d) {
    d.ClickRow(kTrialStageList, 0);
    d.ClickRow(kTrialStageList, static_cast<int>(d.Rows(kTrialStageList).size()) - 1, false, true);
    d.Click(kTrialStart);
  });
}

// The first block duplicated in the blocks window: the copy has no units.
void ABlockWithoutUnits() {
  if (OpenWorkWindow(services::ShellState().mainWindow, kBlocksWindow) == platform::kNoWindow) return;
  platform::driver::ChooseMenuItem(WalkWindow(), kDuplicateBlock);
  CloseWorkWindow();
}

// A subject made a meeting ("Reunión" on its card) while its units
// hold groups.
void AMeetingSubjectTaughtToGroups() {
  model::SubjectRecord(1)[kSubjectFlagsByte] |= kMeetingSubjectFlag;
}

// A subject marked "?" at the first class of Monday alone, as its
// preference grid marks it: some preferences in the morning, not all.
void ASubjectWithSomePreferences() {
  model::SetGridMark(model::AvailabilityGrid(model::SubjectRecord(1)), 0, 0, model::kMarkQuestion);
}

// The first teacher marked "N" at every cell of the week: the units they
// teach can go nowhere.
void ATeacherWhoCannotTeach() { MarkEveryCell(model::kTeachers, model::kMarkNo, 1); }

// The first row alone of the dialog in front chosen, and "Aceptar": one unit where
// every unit is too many ("Demasiadas unidades"), one group where more than
// eight are ("Elija como máximo 8 grupos").
template <const char* kInFront>
void FirstRowChosenIn() {
  platform::driver::OnDialog(kInFront, [](platform::driver::DialogDriver& d) {
    for (const platform::WindowHandle control : platform::ChildrenOf(d.Handle())) {
      // ListCount answers an error (below 0) for any other control.
      for (int row = 1; row < platform::ListCount(control); ++row) {
        if (platform::ListSelected(control, row)) d.ClickRow(platform::WindowId(control), row, true);
      }
      if (platform::ListCount(control) > 0 && !platform::ListSelected(control, 0)) d.ClickRow(platform::WindowId(control), 0, true);
    }
    d.Click(1);
  });
}
constexpr char kUnitChoice[] = "SeleccionUnidades";
constexpr char kElementChoice[] = "HazSelImpresion";

// Cells marked in a grid of the week's cells: every cell with "Todas" in
// the cell choice, the cells of least possibilities to be placed first with
// "Con mín. posibilidades" in the possibilities (the same button).
void MarkCells(platform::driver::DialogDriver& d) { d.Click(600); }

}  // namespace

std::span<const WindowCommand> WorkWindows() { return kWorkWindows; }

void GiveTheSchoolTutors() {
  model::SetTutorGroup(1, 0);
  model::SetTeacherCoTutorPlusOne(model::TeacherRecord(1), 0, 0 + 1);
  model::SetTeacherTutorGroup(model::TeacherRecord(2), model::kTutorWithoutGroup);
  model::SetGroupHasTutor(model::GroupRecord(1));
}

void MarkEveryCell(int kind, int mark, int only) {
  for (int element = 0; element < model::ElementCountOfKind(kind); ++element) {
    if (only >= 0 && element != only) continue;
    std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(kind, element));
    for (int day = 0; day < model::DayCount(); ++day) {
      for (int period = 0; period < model::PeriodsPerDay(); ++period) model::SetGridMark(grid, day, period, mark);
    }
  }
}

bool PartOfWindow(platform::WindowHandle window, platform::WindowHandle part) {
  for (platform::WindowHandle w = part; w != platform::kNoWindow; w = platform::ParentOf(w)) {
    if (w == window) return true;
  }
  return false;
}

platform::Rect AreaIn(platform::WindowHandle window, platform::WindowHandle part) {
  const platform::Rect r = platform::WindowRect(part);
  const platform::Point topLeft = platform::ToClient(window, {r.left, r.top});
  return {topLeft.x, topLeft.y, topLeft.x + r.Width(), topLeft.y + r.Height()};
}

platform::driver::ScreenCapture Without(platform::driver::ScreenCapture capture, const platform::Rect& area) {
  for (int y = std::max(area.top, 0); y < std::min(area.bottom, capture.height); ++y) {
    for (int x = std::max(area.left, 0); x < std::min(area.right, capture.width); ++x) {
      capture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(capture.width) + static_cast<std::size_t>(x)] = 0;
    }
  }
  return capture;
}

std::string ShownInstead() {
  std::string instead;
  for (const auto& box : platform::driver::ShownMessageBoxes()) instead += " message \"" + box.text + "\";";
  for (const std::string& dialog : platform::driver::UnscriptedDialogs()) instead += " dialog " + dialog + ";";
  return instead.empty() ? " nothing" : instead;
}

const std::vector<WalkedDialog>& WalkedDialogs() {
  static const std::vector<WalkedDialog> dialogs{
      {"ListaMenu", 0, kMenuListCommand, 224},
      {"AulasNogrupoNoprofe", kUnitsWindow, 2764, 324},
      {"AulasProfesores", kUnitsWindow, 1826, 224},
      {"SeleccionUnidades0", kUnitsWindow, 2775, 224},
      {"SeleccionUnidades0", kUnitsWindow, 2775, 122},
      {"AULASVACIASREUNIONES", kUnitsWindow, 2765, 224},
      {"BloqueModconUnidades", kUnitsWindow, 2599, 224},
      {"BloqueModconUnidades", kUnitsWindow, 2599, 324},
      {"SELECCIONUNIDADES1", kUnitsWindow, 2776, 224},
      {"SELECCIONUNIDADES1", kUnitsWindow, 2777, 224},
      {"SELECCIONUNIDADES1", kUnitsWindow, 2778, 224},
      {"SelErrUniAltEsc", kUnitsWindow, 2768, 224},
      {"ELIJASEPSELUNI", kUnitsWindow, 2769, 224},
      {"LisGruDiv", kUnitsWindow, 2762, 112},
      {"CambiaFormatoArrastrando", kUnitsWindow, 1558, 224, nullptr, FirstRowChosenIn<kUnitChoice>},
      {"CambiaFormatoArrastrando", kUnitsWindow, 1558, 324, nullptr, FirstRowChosenIn<kUnitChoice>},
      {"CambiaFormatoNoraras", kUnitsWindow, 2628, 324},
      {"VerSegIncDesd", kUnitsWindow, 2760, 324},
      {"ProfGrupoMas1", kUnitsWindow, 1419, 122},
      {"DistribucionAulas", kUnitsWindow, 2767, 622},
      {"ElijaAulaClase", kUnitsWindow, 2766, 122},
      {"LisUniComunGru", kUnitsWindow, 2761, 0, nullptr, FirstRowChosenIn<kElementChoice>},
      {"ELIJAPROASIGRU0", kBlocksWindow, 2741, 1698},
      {"ELIJAPROGRUASI0", kBlocksWindow, 2740, 1698},
      {"LisProNoRepe", kBlocksWindow, 2748},
      {"LisProRepe", kBlocksWindow, 2749, 122},
      {"AnadeUnidadSimple", kUnitsWindow, 1461, 122},
      {"ElijaCasillas", kUnitsWindow, 3429, 622, nullptr, nullptr, MarkCells},
      {"ElijaCurso", kUnitsWindow, 3450, 112},
      {"ElijaDiaHoraCuadro", kUnitsWindow, 1458, 622},
      {"SeleccionUnidades", kUnitsWindow, 1208, 224},
      {"SeleccionBloques", kBlocksWindow, 1208, 224},
      {"ELIJAPROASI", kSubjectTeachersWindow, 2743, 122},
      {"EditaCampoDatos", kDistributionWindow, 2505, 224},
      {"SelDesdSeguUnidades", kEditorWindow, 1483, 224},
      {"ElijaPrefMixtas", 0, 1192, 622},
      {"HorasDiferenciadasCondInic", 0, 1045},
      {"FranjasDiferenciadasCondInic", 0, 1048},
      {"EditaAnadeAsig", 0, 0, 622, EditElementCard<model::kSubjects>},
      {"EditaAnadeGrup", 0, 0, 622, EditElementCard<model::kGroups>},
      {"EditaAnadeAula", 0, 0, 622, EditElementCard<model::kRooms>},
      {"EditaAnadeProf", 0, 0, 622, EditElementCard<model::kTeachers>},
      {"ElijaPosAs0", 0, 0, 0, ChoosePosition},
      {"ElijaAltSeg", 0, 0, 0, ChooseAlternation},
      {"ElijaProfBl", kBlocksWindow, kEditCell, 1698, nullptr, CursorOnABlockTeacher, ChooseFirstRows},
      {"RepartoAulas", kBlocksWindow, kDistributeRooms, 1698, nullptr, nullptr, ChooseFirstRows},
      {"GrabaUnidades", kUnitsWindow, kSaveListedUnits, 122, nullptr, FirstUnitSubselected},
      {"ElijaAulaUn", kUnitsWindow, kEditUnitItem, 622, nullptr, CursorOnUnitItem<model::kItemRoom>},
      {"ElijaProfUn", kUnitsWindow, kEditUnitItem, 1698, nullptr, CursorOnUnitItem<model::kItemTeacher>},
      {"TantoPorCientoCasillas", 0, kCellPossibilitiesCommand, 622, nullptr, nullptr, MarkCells},
      {"PidePrefGrabarPC", 0, kResultNameCommand},
      {"PrefUniGrAuPr", 0, kUnitPreferencesByGroups, 622},
      {"ELIJACLASEPRO0", kBlocksWindow, kClassTeachers, 1698, nullptr, nullptr, ChooseFirstRows},
      {"AULASMENOSGRUPOS", kRoomsWindow, kMultipleRoomLimit, 224, nullptr, CursorOnAMultipleRoom},
      {"DICOMLIBTLIB", kTeachersWindow, kCompleteDays, 224, nullptr, CursorOnTheFirstTeacher},
      {"ElijaDisGruSes", 0, 0, 122, ChooseGroupDistance},
      {"AsignaturasProGru", 0, 0, 122, EnterOnACellWithClasses},
      {"ProfEtcp", kUnitsWindow, kMeetingFinder, 224},
      {"CasillasEtcp", kUnitsWindow, kMeetingFinder, 622, nullptr, SearchMeetingCells},
      {"NotasReparto", kDistributionWindow, kDistributionNotes, 224, nullptr, FirstDepartmentChosenWithANote},
      {"NotasQuitadas", 0, 0, 224, OpenDistributionWithDuplicateNotes},
      {"EditaUnidadNotas", kUnitsWindow, kGroupNotes, 122, nullptr, NoteOfTheFirstGroupTiedToAUnit},
      {"ElijaProfRec", 0, kTeacherRecesses, 622, nullptr, TeacherWithOpenRecesses},
      {"PrefCargadasVEdi", 0, 0, 224, EditorWithUnmetGroupPreferences},
      {"ElijaImportarBlUn", kBlocksWindow, kImportBlocksText, 224, nullptr, BlocksWrittenAsText},
      {"ElijaProfSus", 0, 0, 1698, SubstituteOfAnAbsentTeacher},
      {"PideTipoHorTotedu", 0, kImportdbExport, 900, nullptr, ContinueOnEveryQuestion},
      {"ElijaPrefAgap0", kTeachersWindow, kEditSeveralFields, 622, nullptr, PreferenceGridOfTheFirstTeacher},
      {"AvisosBloUni", 0, kTryTimetable, 224, nullptr, TrialOnAChangedSchool<ABlockWithoutUnits>, nullptr,
       ReadTheSchoolAgain},
      {"MensajePruebaHor4", 0, kTryTimetable, 224, nullptr, TrialOnAChangedSchool<AMeetingSubjectTaughtToGroups>,
       nullptr, ReadTheSchoolAgain},
      {"MensajePruebaHor5", 0, kTryTimetable, 224, nullptr, TrialOnAChangedSchool<ATeacherWhoCannotTeach>, nullptr,
       ReadTheSchoolAgain},
      {"ElijaReuPref", 0, kTryTimetable, 622, nullptr, TrialOnAChangedSchool<ASubjectWithSomePreferences>, nullptr,
       ReadTheSchoolAgain},
      {"CodigoDatSeneca", 0, 0, 112, SenecaSubjectCode, nullptr, nullptr, ReadTheSchoolAgain},
      {"CodigoAulSeneca", 0, 0, 112, SenecaRoomCode, nullptr, nullptr, ReadTheSchoolAgain},
      {"CodigoDatSice1", 0, 0, 112, SiceSubjectCode, nullptr, nullptr, ReadTheSchoolAgain},
      {"CodigoDatSice2", 0, 0, 112, SiceGroupCode, nullptr, nullptr, ReadTheSchoolAgain},
      {"CodigoDatItaca", 0, 0, 112, ItacaGroupCode, nullptr, nullptr, ReadTheSchoolAgain},
      {"ElijaSesionHoraria", 0, 0, 622, ItacaGroupSessions, nullptr, nullptr, ReadTheSchoolAgain},
      {"SesionesHorarioItaca", 0, 0, 224, ItacaPeriodSessions, nullptr, nullptr, ReadTheSchoolAgain},
  };
  return dialogs;
}

void CloseWorkWindow() {
  if (WalkWindow() != platform::kNoWindow) platform::DestroyAppWindow(WalkWindow());
  platform::DispatchPending();
}

platform::WindowHandle OpenWorkWindow(platform::WindowHandle main, int command) {
  CloseWorkWindow();
  platform::PostMsg(main, platform::CommandMessage(command));
  platform::DispatchPending();
  if (WalkWindow() == platform::kNoWindow) return platform::kNoWindow;
  platform::MoveWindowTo(WalkWindow(), {0, 0, 1000, 700});
  platform::DispatchPending();
  return WalkWindow();
}

void AcceptWithEveryRow(platform::driver::DialogDriver& d) {
  for (const platform::WindowHandle control : platform::ChildrenOf(d.Handle())) {
    if ((platform::WindowStyle(control) & (platform::kListMultipleSel | platform::kListExtendedSel)) == 0) continue;
    // ListCount answers an error (below 0) for any other control.
    for (int row = 0; row < platform::ListCount(control); ++row) {
      if (!platform::ListSelected(control, row)) d.ClickRow(platform::WindowId(control), row, true);
    }
  }
  d.PressKey(platform::key::kEnter);
}

std::string RunOnDialog(platform::WindowHandle main, const WalkedDialog& entry,
                        const std::function<void(platform::driver::DialogDriver&)>& check) {
  constexpr int kTries = 5;
  std::vector<std::string> inFront;
  std::string instead;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    CloseWorkWindow();
    platform::WindowHandle window = main;
    if (entry.window != 0) {
      window = OpenWorkWindow(main, entry.window);
      if (window == platform::kNoWindow) return "its window did not open";
    }
    platform::driver::ClearDialogScripts();
    platform::driver::ClearShownMessageBoxes();
    bool ran = false;
    platform::driver::OnDialog(entry.name, [&](platform::driver::DialogDriver& d) {
      ran = true;
      if (entry.choose != nullptr) entry.choose(d);
      check(d);
    });
    for (const std::string& dialog : inFront) platform::driver::OnDialog(dialog, AcceptWithEveryRow);
    if (entry.before != nullptr) entry.before();
    if (entry.open != nullptr) {
      entry.open();
    } else if (!platform::driver::ChooseMenuItem(window, entry.command)) {
      return "the command is greyed or not in the menus";
    }
    platform::DispatchPending();
    const std::vector<std::string> unscripted = platform::driver::UnscriptedDialogs();
    instead.clear();
    for (const std::string& dialog : inFront) instead += " dialog " + dialog + " (accepted);";
    for (const std::string& dialog : unscripted) instead += " dialog " + dialog + ";";
    for (const auto& box : platform::driver::ShownMessageBoxes()) instead += " message \"" + box.text + "\";";
    platform::driver::ClearDialogScripts();
    CloseWorkWindow();
    if (entry.after != nullptr) entry.after();
    if (ran) return "";
    if (unscripted.empty()) break;
    inFront.insert(inFront.end(), unscripted.begin(), unscripted.end());
  }
  return "the command showed instead:" + (instead.empty() ? std::string(" nothing") : instead);
}

void SampleSchoolWalk::SetUp() {
  platform::driver::HoldCaretsSteady(true);
  StartedShellTest::SetUp();
  ASSERT_TRUE(ReopenSampleSchool());
}

bool SampleSchoolWalk::ReopenSampleSchool() { return files::OpenTimetableFile(RestoreSampleSchoolFile(), main_) == 1; }

std::string SampleSchoolWalk::RestoreSampleSchoolFile() {
  const std::filesystem::path school = folder_ / "colegio.tod";
  std::filesystem::copy_file(test_paths::SampleSchool(), school, std::filesystem::copy_options::overwrite_existing);
  return school.string();
}

bool SampleSchoolWalk::OpenSecondarySchool() {
  constexpr std::uint32_t kSeed = 7;
  fixtures::BuildRealSecondarySchool(kSeed);
  const std::filesystem::path school = folder_ / "secundaria.tod";
  if (!fixtures::WriteSchoolFile(school.string())) return false;
  CloseWorkWindow();
  return files::OpenTimetableFile(school.string(), main_) == 1;
}

void SampleSchoolWalk::TearDown() {
  StartedShellTest::TearDown();
  platform::driver::HoldCaretsSteady(false);
}

}  // namespace apptest
