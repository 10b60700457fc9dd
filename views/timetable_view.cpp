// The frame of the timetable view ("Ver horarios"), its commands and its two
// dialogs, the options ("DatosVistaHor") and the zoom ("ElijaZoom").
#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/resources.h"
#include "platform/choosers.h"
#include "print/print.h"
#include "print/print_state.h"
#include "services/byte_fields.h"
#include "services/command_table.h"
#include "services/help.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/scroll_commands.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "services/work_status_help.h"
#include "services/services.h"
#include "ui/colour_dialogs.h"
#include "ui/colour_schemes.h"
#include "ui/element_chooser.h"
#include "ui/element_selection.h"
#include "ui/notes_editor.h"
#include "ui/notifications.h"
#include "units/units.h"
#include "views/command_ids.h"
#include "views/timetable_view_commands.h"
#include "views/view_dialogs.h"
#include "views/view_layout.h"
#include "print/view_options.h"
#include "views/view_state.h"
#include "views/view_window.h"
#include "views/room_assignment.h"
#include "views/horizontal_editor.h"
#include "views/timetable_editor.h"
#include "views/views.h"
#include "services/work_window.h"
#include "ui/work_window_kinds.h"

namespace views {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

// Shows the timetable of one element, or of a free selection, in a frame with a painting child and
// a status bar. OpenTimetableView builds the tables, resets the shared TimetableViewState, creates
// the frame and then picks the element. Menu commands run through kViewCommands, change that state
// and invalidate the child, with layout and scroll ranges recomputed first when the font or
// options change. Destroying the frame frees the tables. In a view-only run the main window is
// disabled while this one is active, and closing the view closes the main window too.
constexpr const char* kViewFrameClass = "ProgVistaHorarios";
constexpr int kPlacementRecord = 28;
constexpr int kListId = 25;
constexpr int kStatusBarId = 26001;
constexpr int kChooserContext = 18;
constexpr int kFreeSelectionPurpose = 42;
constexpr int kStrFreeSelectionTitle = 830;  // + kind

std::int32_t& RememberedPosition(int kind) {
  // The positions lie in the model's header, four bytes per kind, so kind 2 starts 8 bytes after
  // kCursorsOffset. The reference writes straight into the model. It holds a place in the display
  // order, not an element number, and kind is not checked here.
  return *reinterpret_cast<std::int32_t*>(&model::Model().header[model::kCursorsOffset + 4 * kind]);
}

bool BuildViewTables() {
  model::SetEditorFlag();
  // Zero means success. On failure chosen keeps its old size, and the opening is given up before a
  // window exists.
  if (model::BuildPlacementTables(2, 0) != 0) return false;
  TimetableViewState& v = View();
  // Sized for the largest kind so that one array serves a free selection of any of them: 30
  // groups, 12 rooms and 45 teachers give 45 entries, all unchosen.
  v.chosen.assign(std::max({model::ElementCountOfKind(model::kGroups), model::ElementCountOfKind(model::kRooms),
                            model::ElementCountOfKind(model::kTeachers)}),
                  0);
  return true;
}

// The counterpart of BuildViewTables, run when the frame is destroyed or could not be created.
void FreeViewTables() {
  model::FreeBaseTables(true);
  model::FreePlacementTables();
  View().chosen.clear();
}

void CheckTextColourItem() {
  platform::CheckMenuItem(platform::WindowMenu(View().frame), platform::MenuItemRef::Id(kTextColours),
                          print::Option(print::kPrefTextColours, print::kTableTextColours));
}

// This marks the child for painting; the painting itself comes with its next Paint message.
// Callers change the state first.
void Repaint() { platform::InvalidateWindow(View().list); }

// "Color fondo casillas...": the colour-mode dialog without its cursor box
// (which this view does not use); a new mode selects its colour table again.
void ChooseViewCellColours() {
  // The flag lies above the low byte, which carries the mode, so mode 3 goes to the dialog as
  // 0x103.
  constexpr int kHideCursorBox = 0x100;
  const int mode = print::ColourMode();
  const int chosen = ui::RunElijaTablaFondo1(View().frame, mode | kHideCursorBox, false);
  // A negative answer is a cancel. The low byte is compared, so an answer that still carries the
  // flag counts as the same mode.
  if (chosen < 0 || (chosen & 0xFF) == mode) return;
  print::SetColourMode(chosen);
  // The mode is read back from the setting and not taken from the answer, which may hold bits
  // above the mode.
  ui::SelectColourTable(print::ColourTableOfMode(print::ColourMode()));
  Repaint();
}

// The scroll ranges depend on the layout, so callers run ComputeViewLayout before this.
void Relayout() {
  const platform::Rect client = platform::ClientRect(View().list);
  SetViewScrollRanges(client.Width(), client.Height());
  Repaint();
}

// Element timetables only: the next or previous element the output filter
// accepts, at most one whole round.
void StepElement(int step) {
  TimetableViewState& v = View();
  if (IsFreeView(v)) return;
  const int count = model::ElementCountOfKind(v.viewKind);
  int position = model::OrderPositionOf(v.viewKind, v.element);
  for (int tries = 0; tries < count; ++tries) {
    // Adding count keeps the sum from going negative: with 5 elements, position 0 and step -1 give
    // 4. With no elements the loop is not entered, so there is no division by zero. The last try
    // lands on the starting element again.
    position = (position + step + count) % count;
    const int element = model::ElementAtOrderPosition(v.viewKind, position);
    // The position is stored only for an accepted element. When the filter accepts none, the
    // element shown and the remembered position stay as they were.
    if (model::IsElementPrintable(v.viewKind, element)) {
      v.element = element;
      RememberedPosition(v.viewKind) = position;
      break;
    }
  }
  SetViewTitle();
  Repaint();
}

void ChooseViewElement(int kind) {
  TimetableViewState& v = View();
  // Leaving here also keeps the clamp below from getting an upper bound of -1.
  if (model::ElementCountOfKind(kind) == 0) return;
  ui::ElementChooser().context = kChooserContext;
  // The model may have fewer elements than when the position was stored: a stored 12 with 10
  // elements becomes 9.
  const int position = std::clamp(RememberedPosition(kind), 0, model::ElementCountOfKind(kind) - 1);
  const int chosen = ui::ChooseElement(v.frame, model::ElementAtOrderPosition(kind, position), ui::kChooseAny, kind, 0, 0);
  if (chosen < 0) return;
  // The element is the low 16 bits of the answer. State is changed from here on, so a cancelled
  // dialog leaves the view untouched.
  v.element = chosen & 0xFFFF;
  v.viewKind = kind;
  RememberedPosition(kind) = model::OrderPositionOf(kind, v.element);
  SetViewTitle();
  Repaint();
}

void ChooseFreeView(int kind) {
  TimetableViewState& v = View();
  services::ShellState().dialogPurposeCode = kFreeSelectionPurpose;
  const int mode = kind == model::kGroups ? 0 : 1;
  // An answer of zero or less keeps the former view and its selection.
  if (ui::RunHazSelImpresion1(v.frame, mode, kind, kStrFreeSelectionTitle + kind) <= 0) return;
  const std::uint8_t* marks = model::ElementMarkArray();
  // The marks are copied because the array is shared: MarkShownForPrint, for one, overwrites it.
  // The view's own copy keeps the selection between paints.
  std::copy_n(marks, v.chosen.size(), v.chosen.begin());
  // Adding the base to the kind is what makes this a free view; the single element no longer
  // counts and is set to 0.
  v.viewKind = kind + kFreeViewBase;
  v.element = 0;
  SetViewTitle();
  Repaint();
}

// The print's option sheet opens on what the view shows: the element shown
// (every element offered) or the free view's chosen elements, and the days
// and periods shown.
void MarkShownForPrint() {
  TimetableViewState& v = View();
  std::uint8_t* marks = model::ElementMarkArray();
  // Earlier marks are wiped first, so nothing from another dialog is taken as chosen for the
  // print.
  std::fill(marks, marks + model::kElementMarkArraySize, static_cast<std::uint8_t>(ui::kMarkOffered));
  if (!IsFreeView(v)) {
    if (v.element >= 0 && v.element < model::kElementMarkArraySize) marks[v.element] |= ui::kMarkChosen;
  } else {
    for (std::size_t e = 0; e < v.chosen.size() && e < static_cast<std::size_t>(model::kElementMarkArraySize); ++e) {
      // Just the chosen bit is carried over; other bits copied from the selection dialog stay out
      // of the print's marks.
      marks[e] |= v.chosen[e] & ui::kMarkChosen;
    }
  }
  // Days and periods share the array with the elements, each under its own bit. Entry 0 can say at
  // once that element 0 is chosen, day 0 printed and period 0 printed, so the bits must be added
  // and not assigned.
  for (int d = 0; d < model::DayCount(); ++d) {
    if (DayFlag(v, d) & kLineShown) marks[d] |= print::kMarkDayPrinted;
  }
  for (int p = 0; p < model::PeriodsPerDay(); ++p) {
    if (PeriodFlag(v, p) & kLineShown) marks[p] |= print::kMarkPeriodPrinted;
  }
  print::PrintState().presetMode = print::kPresetFromMarks;
}

// "Imprimir": the timetable shown, after the question on a blank centre name.
void PrintShownTimetable() {
  const auto& confirm = ui::Notifications().confirmBlankCentreName;
  // The question is an optional callback: when none is set, printing goes ahead, and a refusal
  // stops it before any mark is changed.
  if (confirm && !confirm()) return;
  TimetableViewState& v = View();
  // The marks must be ready before the print starts, as its option sheet is preset from them.
  MarkShownForPrint();
  print::RunTimetablePrint(v.frame, v.viewKind, print::kChosenTimetables);
  Repaint();
}

bool ChooseViewFont() {
  auto& prefs = services::ShellState().preferences;
  platform::FontRecord initial{};
  // The chooser starts from the font record stored in the preferences. On a cancel neither the
  // preferences nor the font in use is touched.
  std::copy_n(prefs.begin() + services::pref::kViewFont, initial.size(), initial.begin());
  const std::optional<platform::FontRecord> chosen = platform::ChooseFont(View().frame, initial);
  if (!chosen) return false;
  std::copy(chosen->begin(), chosen->end(), prefs.begin() + services::pref::kViewFont);
  services::ShellState().fonts.viewFont = platform::FontFromRecord(*chosen);
  // The character measures belong to the old font until this runs. The layout is left to
  // ApplyViewFont, which recomputes it after this function returns true.
  MeasureViewFont();
  return true;
}

Message ViewCloseMessage() {
  Message c;
  c.id = Msg::Close;
  return c;
}

void ApplyViewOptions(int) {
  if (RunViewOptionsDialog(View().frame) == 1) {
    // Measures come first, then the layout, then the scroll ranges, since each step uses the one
    // before. The repaint below also runs after a cancel.
    MeasureViewFont();
    ComputeViewLayout();
    Relayout();
  }
  Repaint();
}

void ToggleTextColours(int) {
  services::pref::ToggleBits(print::kPrefTextColours, print::kTableTextColours);
  // The check mark is read from the preference again, so it has to follow the toggle.
  CheckTextColourItem();
  Repaint();
}

void ApplyViewFont(int) {
  if (ChooseViewFont()) {
    ComputeViewLayout();
    Relayout();
  }
  Repaint();
}

void AskViewZoom(int) {
  TimetableViewState& v = View();
  const int zoom = RunZoomDialog(v.frame, v.zoom);
  // A value outside the range, or the zoom already in use, changes nothing.
  if (zoom >= kMinZoom && zoom <= kMaxZoom && zoom != v.zoom) {
    v.zoom = zoom;
    // The new zoom is stored first and the step is 0, so StepViewZoom works from the value just
    // chosen.
    StepViewZoom(0);
  }
}

void EditViewNotes(int) {
  const TimetableViewState& v = View();
  // Notes belong to one element, so a free view has none to edit, and a view-only run must not
  // change the model.
  if (!IsFreeView(v) && !View().viewOnly) units::EditTimetableNotes(v.frame, v.viewKind, v.element, 0);
}

using ViewHandler = void (*)(int id);
// A row with a third value covers a range of ids. Command 1928 less kChooseFirst (1926) chooses
// kind 2, while free views begin at kind 1, so 1942 less 1941 plus 1 is also kind 2. Close is sent
// and so finishes before the handler returns; Exit is posted to the main window, which handles it
// after this command is over.
constexpr services::CommandHandler<ViewHandler> kViewCommands[] = {
    {kChooseFirst, [](int id) { ChooseViewElement(id - kChooseFirst); }, kChooseLast},
    {kFreeFirst, [](int id) { ChooseFreeView(id - kFreeFirst + 1); }, kFreeLast},
    {services::kFirstScrollCommand, [](int id) { services::DoScrollCommand(id, View().list); }, services::kLastScrollCommand},
    {kClose, [](int) { platform::SendMsg(View().frame, ViewCloseMessage()); }},
    {kExit, [](int) { platform::PostMsg(services::ShellState().mainWindow, ViewCloseMessage()); }},
    {kNext, [](int) { StepElement(1); }},
    {kNextBar, [](int) { StepElement(1); }},
    {kPrevious, [](int) { StepElement(-1); }},
    {kPreviousBar, [](int) { StepElement(-1); }},
    {kOptions, ApplyViewOptions},
    {kTextColours, ToggleTextColours},
    {kFont, ApplyViewFont},
    {kCellColours, [](int) { ChooseViewCellColours(); }},
    {kZoomIn, [](int) { StepViewZoom(1); }},
    {kZoomOut, [](int) { StepViewZoom(-1); }},
    {kZoomDialog, AskViewZoom},
    {kHelp, [](int) { services::ShowContextHelp(View().frame); }},
    {kPrint, [](int) { PrintShownTimetable(); }},
    {kNotesEditor, [](int) {
       if (!View().viewOnly) ui::ToggleNotesEditor();
     }},
    {kNotes, EditViewNotes},
};

bool OnViewCommand(const Message& m) { return services::RunCommandHandler(kViewCommands, m.commandId, m.commandId); }

void OnActivate() {
  services::ShellState().viewFlags &= ~1;
  services::ShellState().helpContextId = kViewCommand;
  // Repeated at each activation, because minimising enables the main window again.
  if (View().viewOnly) platform::SetWindowEnabled(services::ShellState().mainWindow, false);
}

void OnSizeView(const Message& m) {
  TimetableViewState& v = View();
  // A minimised window has no useful size, so neither its placement nor its layout is taken from
  // it.
  if (m.sizeKind == platform::SizeKind::Minimised) return;
  services::SaveWindowPlacement(kPlacementRecord, v.frame);
  const int bar = v.statusBar == platform::kNoWindow ? 0 : platform::StatusBarHeight(v.statusBar);
  if (v.statusBar != platform::kNoWindow) {
    platform::MoveWindowTo(v.statusBar, {0, m.size.height - bar, m.size.width, m.size.height});
    // The first part ends at five sixths of the width, so 600 gives 500, and -1 lets the second
    // run to the right edge. The zoom text is written again after the parts change.
    platform::SetStatusParts(v.statusBar, {m.size.width * 5 / 6, -1});
    ShowViewZoom();
  }
  // The max keeps the height from going negative when the window is lower than its status bar.
  if (v.list != platform::kNoWindow) platform::MoveWindowTo(v.list, {0, 0, m.size.width, std::max(0, m.size.height - bar)});
}

void OnKey(const Message& m) {
  TimetableViewState& v = View();
  // Both helpers do nothing when that direction has no scroll range. The position of 0 is ignored
  // for line and page codes.
  const auto vertical = [&](platform::ScrollCode code) {
    if (v.scrollYMax > 0) ScrollView(platform::ScrollBarKind::Vertical, code, 0);
  };
  const auto horizontal = [&](platform::ScrollCode code) {
    if (v.scrollXMax > 0) ScrollView(platform::ScrollBarKind::Horizontal, code, 0);
  };
  switch (m.key) {
    case platform::key::kPageUp: vertical(platform::ScrollCode::PageUp); break;
    case platform::key::kPageDown: vertical(platform::ScrollCode::PageDown); break;
    case platform::key::kUp: vertical(platform::ScrollCode::LineUp); break;
    case platform::key::kDown: vertical(platform::ScrollCode::LineDown); break;
    case platform::key::kLeft: horizontal(platform::ScrollCode::LineUp); break;
    case platform::key::kRight: horizontal(platform::ScrollCode::LineDown); break;
    default: break;
  }
}

void OnWheelView(const Message& m) {
  const TimetableViewState& v = View();
  const platform::ScrollCode code = m.wheelDelta > 0 ? platform::ScrollCode::LineUp : platform::ScrollCode::LineDown;
  // A usual notch of 120 scrolls 3 lines, and a fine wheel's delta of 30 still scrolls 1.
  const int steps = std::max(1, std::abs(m.wheelDelta) / 40);
  // Ctrl turns the wheel sideways, but without a horizontal range it goes on scrolling vertically.
  const bool horizontal = (m.modifiers & platform::mod::kControl) && v.scrollXMax > 0;
  for (int i = 0; i < steps; ++i) {
    ScrollView(horizontal ? platform::ScrollBarKind::Horizontal : platform::ScrollBarKind::Vertical, code, 0);
  }
}

void OnDestroyView() {
  TimetableViewState& v = View();
  services::ForgetWorkWindow();
  FreeViewTables();
  // Painting the view sets the output options, so they go back to their defaults for whatever runs
  // next.
  model::Output() = model::OutputOptions{};
  print::PrintState().viewOnlyRun = false;
  services::ShellState().currentCommandId = 0;
  // The state outlives the window, so its handles are cleared; otherwise a later call would use
  // windows that are gone.
  v.frame = platform::kNoWindow;
  v.list = platform::kNoWindow;
  v.statusBar = platform::kNoWindow;
}

std::intptr_t OnCloseView() {
  TimetableViewState& v = View();
  const WindowHandle main = services::ShellState().mainWindow;
  services::SaveWindowPlacement(kPlacementRecord, v.frame);
  // The main window is activated while this one still exists; otherwise the system could choose
  // another program's window when the active one goes. In a view-only run it is disabled and is
  // left for later.
  if (!View().viewOnly) platform::ActivateWindow(main);
  platform::DestroyAppWindow(v.frame);
  if (View().viewOnly) {
    // Enabled before it is asked to close. The message is posted, so it is handled after the view
    // has finished its own closing.
    platform::SetWindowEnabled(main, true);
    platform::PostMsg(main, [] { Message c; c.id = Msg::Close; return c; }());
  }
  return 0;
}

std::intptr_t ProgVistaHorariosWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: {
      TimetableViewState& v = View();
      v.frame = m.window;
      v.list = CreateViewList(m.window, kListId);
      // Creation can bring Size messages before these handles are set, which is why OnSizeView
      // tests both children.
      v.statusBar = platform::CreateStatusBar(m.window, kStatusBarId);
      return 0;
    }
    case Msg::Size: OnSizeView(m); return 0;
    case Msg::Move:
      services::SaveWindowPlacement(kPlacementRecord, m.window);
      return 0;
    case Msg::Activate:
      if (m.activation != platform::ActivateKind::Inactive) OnActivate();
      return platform::DefaultProcedure(m);
    case Msg::SetFocus:
      OnActivate();
      if (View().list != platform::kNoWindow) platform::GiveFocus(View().list);
      return 0;
    case Msg::KeyDown: OnKey(m); return 0;
    case Msg::MouseWheel: OnWheelView(m); return 0;
    case Msg::MenuSelect: services::ShowMenuHelpInStatus(m); return 0;
    case Msg::Command: return OnViewCommand(m) ? 0 : platform::DefaultProcedure(m);
    case Msg::SysCommand:
      if (m.sysCommand == platform::SysCommandCode::Minimise) {
        const WindowHandle main = services::ShellState().mainWindow;
        // Minimising the view minimises the main window instead. It may be disabled by a view-only
        // run, so it is enabled first.
        platform::SetWindowEnabled(main, true);
        platform::ShowWindowAs(main, platform::ShowMode::Minimised);
        return 0;
      }
      return platform::DefaultProcedure(m);
    case Msg::Close: return OnCloseView();
    case Msg::Destroy: OnDestroyView(); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace

TimetableViewState& View() {
  static TimetableViewState state;
  return state;
}

bool RegisterViewWindowClasses() {
  platform::WindowClass frame;
  frame.name = kViewFrameClass;
  frame.procedure = ProgVistaHorariosWndProc;
  frame.menuName = kViewFrameClass;
  if (!platform::WindowClassRegistered(frame.name) && !platform::RegisterWindowClass(frame)) return false;
  // The editors' and room assignment's classes are registered here too, so one failure among them
  // makes the whole registration fail.
  return RegisterViewListClass() && RegisterEditorWindowClasses() && RegisterHorizontalEditorClasses() && RegisterRoomAssignmentClasses();
}

platform::WindowHandle OpenTimetableView(bool viewOnly) {
  services::ShellStateData& shell = services::ShellState();
  shell.workWindow = platform::kNoWindow;
  if (!BuildViewTables()) return platform::kNoWindow;
  // Set before the frame is created, since its activation handler reads the flag to decide whether
  // to disable the main window.
  View().viewOnly = viewOnly;
  print::PrintState().viewOnlyRun = viewOnly;
  TimetableViewState& v = View();
  v.daysShown = model::DayCount();
  v.periodsShown = model::PeriodsPerDay();
  MeasureViewFont();
  ComputeViewLayout();
  // The state is kept from one opening to the next, so scrolling, line flags and hit testing are
  // reset here: the view starts at the top left with all lines shown.
  v.scrollX = 0;
  v.scrollY = 0;
  v.lineFlags.fill(kLineChosen | kLineShown);
  v.hitTest = false;
  ui::SelectColourTable(print::ColourTableOfMode(print::ColourMode()));
  model::NumberUnitClusters();

  const services::WindowPlacement place = services::ReadWindowPlacement(kPlacementRecord);
  const platform::Point o = shell.workAreaOrigin;
  platform::WindowSpec spec;
  spec.className = kViewFrameClass;
  spec.style = platform::kStyleOverlappedWindow;
  // The stored place is relative to the work area. With its origin at (0, 30), a place of (100,
  // 50) sized 800 by 600 gives the rectangle 100, 80, 900, 680. A width of zero means no stored
  // place, and the system chooses.
  spec.rect = place.width > 0 ? platform::Rect{o.x + place.x, o.y + place.y, o.x + place.x + place.width,
                                               o.y + place.y + place.height}
                              : platform::Rect{platform::kDefaultPlace, 0, platform::kDefaultPlace, 0};
  spec.parent = shell.mainWindow;
  const WindowHandle frame = platform::CreateAppWindow(spec);
  if (frame == platform::kNoWindow) {
    FreeViewTables();
    return platform::kNoWindow;
  }
  services::MakeWorkWindow(frame, ui::kTimetableViewWindowKind);
  // The status bar was made by the Create message, so its handle can be read only after the frame
  // exists.
  shell.workStatusBar = v.statusBar;
  shell.workAccelerators = platform::LoadAcceleratorResource(kViewFrameClass);
  services::ResetWorkStatusHelp();

  // A free view may be left from the last opening, but its chosen elements were cleared, so the
  // view returns to a plain kind from 0 to 3.
  v.viewKind &= 3;
  const int count = model::ElementCountOfKind(v.viewKind);
  int& position = RememberedPosition(v.viewKind);
  // The reference writes the corrected position back into the model: a stored 7 with 5 elements
  // becomes 4. With no elements the upper bound is held at 0.
  position = std::clamp(position, 0, std::max(0, count - 1));
  v.element = count > 0 ? model::ElementAtOrderPosition(v.viewKind, position) : 0;
  if (count == 0) {
    // A kind without elements gives way to the teachers' view at element 0.
    if (model::ElementCountOfKind(v.viewKind) == 0) v.viewKind = model::kTeachers;
    v.element = 0;
  }
  platform::ShowWindowAs(frame, place.state != 0 ? platform::ShowMode::Maximised : platform::ShowMode::Normal);
  services::ShowStatusText(services::kStrFileLabel);
  SetViewTitle();
  ShowViewZoom();
  shell.currentCommandId = kViewCommand;
  CheckTextColourItem();
  if (viewOnly) platform::SetWindowEnabled(shell.mainWindow, false);
  Repaint();
  return frame;
}

// Looks in the same table that runs the commands, so the answer cannot differ from what
// OnViewCommand does.
bool TimetableViewCommandBuilt(int id) { return services::FindCommandHandler(kViewCommands, id) != nullptr; }

}  // namespace views
