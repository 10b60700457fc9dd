// The single-element data window ProgHorDat1: the field controls and the
// preference grid of the timetable editor's element, with the element's
// timetable in a second grid where the data window has its list. It shares
// the data window's state and controls; the editor and the main window wait
// disabled behind it, and when it closes the editor takes the data back.
#include <algorithm>
#include <string>
#include <utility>

#include "data/data.h"
#include "data/data_access.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data/field_codes.h"
#include "data/measures.h"
#include "model/model.h"
#include "platform/menu.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/command_table.h"
#include "services/help.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "ui/colour_schemes.h"
#include "ui/hover_mode.h"
#include "ui/hover_tips.h"
#include "ui/notes_editor.h"
#include "ui/work_window_kinds.h"

namespace data {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr const char* kMenuName = "Menu_Ayuda";
// While the window is open this key table stands in the shell state in place of the opener's,
// which OnClose puts back.
constexpr const char* kAcceleratorName = "PROGHORDAT1";

// Command ids as they arrive in Msg::Command. An id acts only through its row in kSingleCommands,
// so a new one needs a row there too.
enum Command {
  kTab = 899,
  kBackTab = 901,
  kReturn = 902,
  kScrollUp = 903,
  kScrollDown = 904,
  kCloseKey = 998,
  kNotes = 999,
  kHelp = 1161,
  kExplain = 1180,
  kEscape = 1246,
};

// What must last from opening to closing: the caller's callbacks and the key table it had. It is
// filled only once the window exists. The closing flag is up while the window is being destroyed,
// so that a second Close does not run the hand-back again.
struct SingleElementState {
  SingleElementReturn back;
  platform::AcceleratorHandle openerKeys = platform::kNoAccelerators;
  bool closing = false;
};
SingleElementState& SingleElement() {
  static SingleElementState state;
  return state;
}

// There may be no work window or main window, so a missing handle is passed over.
void EnableIfThere(WindowHandle window, bool on) {
  if (window != platform::kNoWindow) platform::SetWindowEnabled(window, on);
}

WindowHandle GridPane() { return platform::ChildById(W().window, kGridPaneId); }

// The main window and the work window behind wait disabled; this window,
// which the main window owns, keeps its own state, enabled.
void DisableWindowsBehind() {
  const auto& shell = services::ShellState();
  EnableIfThere(shell.workWindow, false);
  EnableIfThere(shell.mainWindow, false);
}

// The focus goes to the field under the field cursor, or to the window
// when its control takes no input.
void FocusFieldOrWindow() {
  const WindowHandle control = FieldControlAtCursor();
  platform::GiveFocus(control != platform::kNoWindow && platform::WindowEnabled(control) ? control : W().window);
}

// The cursor moves first, because both the labels and the focus are then worked out from the new
// field.
void TabKeySingle(int step) {
  StepFieldCursor(step);
  InvalidateFieldLabels();
  FocusFieldOrWindow();
}

// Return in a field goes on to the next field (the code field, which only
// the full data window edits, is passed over); on the window it enters the
// field under the cursor.
void ReturnKeySingle() {
  const WindowHandle control = FieldControlAtCursor();
  const bool enabled = control != platform::kNoWindow && platform::WindowEnabled(control);
  // With the focus on the window and an enabled field under the cursor there is no step, and that
  // field is entered. If the field takes no input the cursor must step, or Return would stay on it
  // for good.
  if (platform::FocusedWindow() != W().window || !enabled) {
    StepFieldCursor(1);
    if (FieldCodeAtCursor(W().fieldCursor) == kCodeField) StepFieldCursor(1);
  }
  FocusFieldOrWindow();
  InvalidateFieldLabels();
}

// The field controls are refreshed while the cursor's field still has the focus, and then the
// focus goes to the window. With the focus already on the window only the repaint is left.
void EscapeKey() {
  if (platform::FocusedWindow() != W().window) {
    RefreshFieldControls(FieldCodeAtCursor(W().fieldCursor));
    platform::GiveFocus(W().window);
  }
  platform::InvalidateWindow(W().window, true);
}

// The tip is placed at the middle of the caption under the field cursor: a caption from 10 to 110
// across and 20 to 40 down gives the point (60, 30). The cursor indexes the captions directly, so
// it must be a valid field position.
void Explain() {
  HideHoverInfo();
  const platform::Rect caption = W().captions[static_cast<std::size_t>(W().fieldCursor)];
  ShowHoverInfo({(caption.left + caption.right) / 2, (caption.top + caption.bottom) / 2}, kHoverKeyboard);
}

// The message is sent, not posted, so OnClose has run to its end when this returns. The key thus
// closes the window by the same path as its close box.
void CloseSingle(int) {
  Message close;
  close.id = Msg::Close;
  platform::SendMsg(W().window, close);
}

// Alt+Left, Alt+Right and Alt+X have no field to act on here.
using SingleHandler = void (*)(int id);
// Both OnCommandSingle and SingleElementCommandBuilt look ids up here, so what runs and what is
// reported as built cannot differ.
constexpr services::CommandHandler<SingleHandler> kSingleCommands[] = {
    {kTab, [](int) { TabKeySingle(1); }},
    {kBackTab, [](int) { TabKeySingle(-1); }},
    {kReturn, [](int) { ReturnKeySingle(); }},
    {kScrollUp, [](int) { ScrollPreferencePane(-1); }},
    {kScrollDown, [](int) { ScrollPreferencePane(1); }},
    {kEscape, [](int) { EscapeKey(); }},
    {kExplain, [](int) { Explain(); }},
    {kHelp, [](int) { services::ShowContextHelp(W().window); }},
    {kNotes, [](int) { ui::ShowNotesEditor(); }},
    {kCloseKey, CloseSingle},
};

void OnCommandSingle(const Message& m) {
  // A control's notice carries the control's id where a menu or key command carries its own. Field
  // controls are therefore split off first, so that their ids are never looked up as commands.
  if (m.control != platform::kNoWindow && IsFieldControl(m.control)) {
    if (m.notifyCode == platform::notify::kEditUpdate) platform::InvalidateWindow(m.control);
    FieldControlNotice(m);
    return;
  }
  services::RunCommandHandler(kSingleCommands, m.commandId, m.commandId);
}

void OnPaintSingle(WindowHandle window) {
  if (!platform::HasUpdateArea(window)) return;
  platform::PaintInfo info;
  {
    // The braces end the canvas before EndPaint gives the drawing context back.
    platform::Canvas canvas = platform::BeginPaint(window, info);
    PaintFieldLabels(canvas);
    DrawElementUse(&canvas, W().currentElement);
  }
  platform::EndPaint(window, info);
}

void OnSetFocusSingle() {
  auto& shell = services::ShellState();
  shell.helpContextId = kFirstDataCommand + W().kind;
  shell.viewFlags &= static_cast<std::uint8_t>(~1u);
  // The main window can be enabled again while this one is open, as the minimise command does.
  // When the focus returns, the windows behind are disabled once more.
  if (shell.mainWindow != platform::kNoWindow && platform::WindowEnabled(shell.mainWindow)) DisableWindowsBehind();
}

// The editor gets its keys, data and geometry back before the window goes,
// and becomes current once it is gone.
void OnClose(WindowHandle window) {
  SingleElementState& s = SingleElement();
  // The placement is saved first, while the window still exists to be measured.
  services::SaveWindowPlacement(PlacementRecord(W().kind), window);
  if (s.closing) return;
  auto& shell = services::ShellState();
  // A field being edited loses the focus here, so its notice arrives while the controls and the
  // data window's state are still in place.
  platform::GiveFocus(window);
  shell.workAccelerators = s.openerKeys;
  // The windows behind are enabled before this one is destroyed; otherwise the system would find
  // them disabled and could activate another program's window.
  EnableIfThere(shell.workWindow, true);
  EnableIfThere(shell.mainWindow, true);
  if (s.back.takeBack) s.back.takeBack();
  s.closing = true;
  if (shell.workWindow != platform::kNoWindow) platform::ActivateWindow(shell.workWindow);
  platform::DestroyAppWindow(window);
  shell.singleElementDataWindow = platform::kNoWindow;
  W().window = platform::kNoWindow;
  model::Fields().singleElementWindowOpen = false;
  s.closing = false;
  // The stored callbacks are emptied before afterClose runs. It may then open another
  // single-element window, whose callbacks and state are not wiped by this close.
  const SingleElementReturn back = std::exchange(s.back, SingleElementReturn());
  if (back.afterClose) back.afterClose();
}

// The data window's state for one element of the kind: no list, no
// selection, no timetable lines in the grid, no hover mode.
void PrepareState(int kind, int element, int day, int period) {
  // The whole shared state is reset, so nothing of an earlier data window remains except the
  // pending field request and the input flags, which are carried across.
  DataWindowState& w = W();
  const std::int32_t pending = w.pendingFieldRequest;
  const int inputFlags = w.inputFlags;
  w = DataWindowState();
  w.pendingFieldRequest = pending;
  w.inputFlags = inputFlags;
  w.kind = kind;
  InitDataWindowGeometry();
  w.singleElementMode = true;
  model::Fields().singleElementWindowOpen = true;
  ui::Hover() = ui::HoverState();
  model::SetDataWindowKind(kind, false);
  // Bits 4 to 6 of the preference byte pick the colour table: 0x35 gives 3, and 0xB5 gives 3 as
  // well because the top bit is masked off.
  ui::SelectColourTable((services::pref::Byte(kColourPreference + kind) >> 4) & 7);
  w.currentElement = element;
  w.currentExtraRecord = model::ExtraRecordOfMultipleGroup(kind, element);
  // A day outside the week is brought to its nearest end: with 5 days, 7 becomes 4 and -1 becomes
  // 0. The inner max keeps the upper limit from falling below 0 when there are no days, which
  // std::clamp does not allow.
  w.gridCursorColumn = std::clamp(day, 0, std::max(model::DayCount() - 1, 0));
  w.gridFirstPeriod = std::clamp(period, 0, std::max(model::PeriodsPerDay() - 1, 0));
  w.gridCursorRow = 0;
}

// The description is written in code page 1252 and must fit the 300 bytes with its final zero;
// window titles take UTF-8.
std::string ElementTitle(int kind, int element) {
  char text[300] = {};
  model::DescribeElement(element, kind, text);
  return platform::Utf8From1252(text);
}

WindowHandle CreateSingleElementWindow(int kind, int element) {
  auto& shell = services::ShellState();
  const services::WindowPlacement p = services::ReadWindowPlacement(kind + 1);
  const platform::Point o = shell.workAreaOrigin;
  platform::WindowSpec spec;
  spec.className = ui::kSingleElementWindowClass;
  spec.title = ElementTitle(kind, element);
  spec.style = platform::kStyleOverlappedWindow | platform::kStyleClipChildren;
  spec.parent = shell.mainWindow;
  spec.menu = platform::LoadMenuResource(kMenuName);
  // The saved place is relative to the work area: with the origin at (0, 60), a place of (20, 10)
  // sized 400 by 300 becomes the rectangle (20, 70, 420, 370). Without a usable size the system
  // chooses the place.
  spec.rect = {o.x + p.x, o.y + p.y, o.x + p.x + p.width, o.y + p.y + p.height};
  if (p.width <= 0 || p.height <= 0) spec.rect = {platform::kDefaultPlace, 0, platform::kDefaultPlace, 0};
  const WindowHandle window = platform::CreateAppWindow(spec);
  // A window owns its menu only once it has been created, so after a failure the menu has to be
  // destroyed here.
  if (window == platform::kNoWindow && spec.menu != platform::kNoMenu) platform::DestroyMenu(spec.menu);
  if (window == platform::kNoWindow) return window;
  // The window is shown at its normal size and moved before it is maximised, so that restoring it
  // later leads back to the saved rectangle.
  platform::ShowWindowAs(window, platform::ShowMode::Normal);
  if (p.width > 0 && p.height > 0) platform::MoveWindowTo(window, spec.rect);
  if (p.state != 0) platform::ShowWindowAs(window, platform::ShowMode::Maximised);
  return window;
}

}  // namespace

std::intptr_t ProgHorDat1WndProc(const Message& m) {
  switch (m.id) {
    case Msg::Create:
      // This message comes before CreateAppWindow returns, so the handle is stored here for the
      // code that reads W().window while the controls are made.
      W().window = m.window;
      CreateDataWindowControls(m.window);
      return 0;
    case Msg::Size:
      if (m.sizeKind != platform::SizeKind::Minimised) LayoutDataWindow(m.window, m.size);
      services::SaveWindowPlacement(PlacementRecord(W().kind), m.window);
      return 0;
    case Msg::Move: services::SaveWindowPlacement(PlacementRecord(W().kind), m.window); return 0;
    case Msg::SetFocus: OnSetFocusSingle(); return 0;
    case Msg::Paint: OnPaintSingle(m.window); return 0;
    case Msg::SysCommand:
      // Minimising applies to the main window, which owns this one and takes it along. It is
      // enabled first, and OnSetFocusSingle disables it again later.
      if (m.sysCommand == platform::SysCommandCode::Minimise) {
        const WindowHandle main = services::ShellState().mainWindow;
        EnableIfThere(main, true);
        platform::ShowWindowAs(main, platform::ShowMode::Minimised);
        return 0;
      }
      return platform::DefaultProcedure(m);
    case Msg::Command: OnCommandSingle(m); return 0;
    case Msg::VScroll: StepFieldBySpin(m.window, m.control, m.scrollCode); return 0;
    case Msg::ControlColour: return FieldControlColour(m);
    case Msg::DrawItem: DrawFieldItem(m); return 1;
    case Msg::MouseWheel: ScrollDataWindowByWheel(m.wheelDelta, m.window); return 0;
    case Msg::RightButtonDown:
      HideHoverInfo();
      ShowHoverInfo(m.point, kHoverNow);
      return 0;
    case Msg::Close: OnClose(m.window); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

WindowHandle OpenSingleElementDataWindow(int kind, int element, SingleElementReturn back) {
  if (!RegisterDataWindowClasses() || element < 0 || element >= model::ElementCountOfKind(kind)) {
    return platform::kNoWindow;
  }
  model::SetEditorFlag();
  // The state must be ready before the window is created, because creation already sends messages
  // whose handlers read the kind and the geometry. The day and period are read here, before back
  // is moved away.
  PrepareState(kind & 3, element, back.day, back.period);
  const WindowHandle window = CreateSingleElementWindow(kind & 3, element);
  if (window == platform::kNoWindow) {
    W().window = platform::kNoWindow;
    return window;
  }
  auto& shell = services::ShellState();
  SingleElementState& s = SingleElement();
  s.back = std::move(back);
  // The opener's keys are kept before the shell's table is replaced; in the other order OnClose
  // would put back this window's own keys.
  s.openerKeys = shell.workAccelerators;
  shell.singleElementDataWindow = window;
  shell.workAccelerators = platform::LoadAcceleratorResource(kAcceleratorName);
  DisableWindowsBehind();
  W().fieldCursor = 0;
  RefreshFieldControls(0);
  platform::GiveFocus(GridPane());
  platform::RepaintNow(window);
  return window;
}

bool SingleElementCommandBuilt(int id) { return services::FindCommandHandler(kSingleCommands, id) != nullptr; }

}  // namespace data
