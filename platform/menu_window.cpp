// Menus shown by Qt: a window's menu bar, its system menu and popup menus.
// The Qt menus are rebuilt from our menu data each time they open, so that
// what the procedure changed on InitMenuPopup is what the user sees.
#include <algorithm>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "platform/internal/menu_state.h"
#include "platform/resources.h"
#include "platform/internal/window_frame.h"
#include "platform/internal/window_registry.h"
#include "platform/internal/window_state.h"

namespace platform {
namespace {

// Texts of the system menu in the string table.
constexpr int kStrSysRestore = 64200;
constexpr int kStrSysMinimise = 64201;
constexpr int kStrSysMaximise = 64202;
constexpr int kStrSysClose = 64203;

QString Text(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

void SendMenuSelect(WindowHandle owner, MenuHandle menu, int item, unsigned flags) {
  Message m;
  m.id = Msg::MenuSelect;
  m.menu = menu;
  m.menuItem = item;
  m.menuFlags = flags;
  SendMsg(owner, m);
}

// The menu's system flag decides the message: SysCommand for a system menu, Command for the rest.
// In a system menu, an id other than the minimise, maximise and restore ones counts as Close.
void SendChoice(WindowHandle owner, const MenuData& data, int id) {
  if (data.system) {
    Message m;
    m.id = Msg::SysCommand;
    m.sysCommand = id == kSysItemMinimise   ? SysCommandCode::Minimise
                   : id == kSysItemMaximise ? SysCommandCode::Maximise
                   : id == kSysItemRestore  ? SysCommandCode::Restore
                                            : SysCommandCode::Close;
    PostMsg(owner, m);
  } else {
    PostMsg(owner, CommandMessage(id));
  }
}

// How a Qt menu built from ours reports a choice: sent to the owner from the
// action (menu bars), or only read back from the action's data (ShowPopupMenu).
enum class OnChoice { Send, Return };

// Declared early because BindPopup and FillQMenu call each other: filling a menu binds its
// submenus, and a bound submenu is filled when it opens. Only one level is built at a time.
void FillQMenu(QMenu* qmenu, MenuHandle menu, WindowHandle owner, bool system, OnChoice onChoice);

// Connects a QMenu to our popup: InitMenuPopup and a rebuild before it opens.
void BindPopup(QMenu* qmenu, MenuHandle popup, WindowHandle owner, int position, bool system, OnChoice onChoice) {
  qmenu->setProperty(kPopupHandleProperty, QVariant::fromValue(static_cast<qulonglong>(popup)));
  // The lambda keeps handles, not MenuData pointers, so each opening looks the menu up afresh.
  // With qmenu as the context object, the connection ends when the QMenu is destroyed.
  QObject::connect(qmenu, &QMenu::aboutToShow, qmenu, [qmenu, popup, owner, position, system, onChoice] {
    // Must come before FillQMenu: the procedure may change the items in answer, and the fill
    // copies them as they are at that moment.
    SendInitMenuPopup(owner, popup, position);
    FillQMenu(qmenu, popup, owner, system, onChoice);
  });
}

void FillQMenu(QMenu* qmenu, MenuHandle menu, WindowHandle owner, bool system, OnChoice onChoice) {
  qmenu->clear();
  const MenuData* data = MenuOf(menu);
  if (data == nullptr) return;
  for (std::size_t i = 0; i < data->items.size(); ++i) {
    const MenuItem& item = data->items[i];
    // Separators count towards the position: in Open, separator, Recent, the Recent popup has
    // position 2.
    const int position = static_cast<int>(i);
    if ((item.flags & menuflag::kSeparator) != 0) {
      qmenu->addSeparator();
      continue;
    }
    QAction* action;
    if (item.popup != kNoMenu) {
      QMenu* sub = qmenu->addMenu(Text(item.text));
      BindPopup(sub, item.popup, owner, position, system, onChoice);
      action = sub->menuAction();
      // A popup is reported by position with kPopup set, while the plain items below are reported
      // by id.
      QObject::connect(action, &QAction::hovered, qmenu, [owner, menu, position, flags = item.flags] {
        SendMenuSelect(owner, menu, position, flags | menuflag::kPopup);
      });
    } else {
      action = qmenu->addAction(Text(item.text));
      const int id = item.id;
      // ShowPopupMenu reads the choice back from this data. Actions that open a submenu carry
      // none.
      action->setData(id);
      // In Return mode nothing is connected to triggered, since ShowPopupMenu sends the choice
      // itself and the owner would otherwise get it twice.
      if (onChoice == OnChoice::Send) {
        QObject::connect(action, &QAction::triggered, qmenu, [owner, menu, id] {
          // Looked up when the action fires, because the menu may have been destroyed since it was
          // filled; the choice is then dropped.
          if (const MenuData* d = MenuOf(menu)) SendChoice(owner, *d, id);
        });
      }
      QObject::connect(action, &QAction::hovered, qmenu, [owner, menu, id, flags = item.flags, system] {
        SendMenuSelect(owner, menu, id, flags | (system ? menuflag::kSystemMenu : 0));
      });
    }
    action->setEnabled((item.flags & (menuflag::kGrey | menuflag::kDisabled)) == 0);
    // Qt toggles a checkable action when it is clicked. That does not last, as the next fill sets
    // the mark from the item's flags again.
    if ((item.flags & menuflag::kChecked) != 0) {
      action->setCheckable(true);
      action->setChecked(true);
    }
  }
}

// Makes the bar match the menu: no menu removes the bar, and an existing bar is emptied and
// reused. The top-level entries are fixed here, while the popups below them are filled as they
// open.
void BuildMenuBar(QWidget* widget, WindowHandle window, MenuHandle menu) {
  QMenuBar* bar = FrameMenuBar(widget);
  if (menu == kNoMenu) {
    delete bar;
    return;
  }
  if (bar == nullptr) {
    bar = new QMenuBar(widget);
    bar->setObjectName(kFrameMenuBarName);
    // Keeps the bar inside the window on platforms that would otherwise move it to a global menu
    // bar.
    bar->setNativeMenuBar(false);
    bar->show();
  }
  bar->clear();
  const MenuData* data = MenuOf(menu);
  if (data == nullptr) return;
  for (std::size_t i = 0; i < data->items.size(); ++i) {
    const MenuItem& item = data->items[i];
    if ((item.flags & menuflag::kSeparator) != 0) continue;
    const int position = static_cast<int>(i);
    QAction* action;
    if (item.popup != kNoMenu) {
      QMenu* qmenu = bar->addMenu(Text(item.text));
      // Connected before BindPopup because Qt runs slots in the order they were connected: the
      // window gets InitMenu first, then InitMenuPopup, then the popup is filled.
      QObject::connect(qmenu, &QMenu::aboutToShow, qmenu, [window, menu, qmenu] {
        DismissTransientsFor(qmenu);
        Message init;
        init.id = Msg::InitMenu;
        init.menu = menu;
        SendMsg(window, init);
      });
      BindPopup(qmenu, item.popup, window, position, false, OnChoice::Send);
      QObject::connect(qmenu, &QMenu::aboutToHide, qmenu, [window] { SendMenuSelect(window, kNoMenu, 0, menuflag::kClosed); });
      action = qmenu->menuAction();
    } else {
      action = bar->addAction(Text(item.text));
      const int id = item.id;
      QObject::connect(action, &QAction::triggered, bar, [window, id] { PostMsg(window, CommandMessage(id)); });
    }
    action->setEnabled((item.flags & (menuflag::kGrey | menuflag::kDisabled)) == 0);
  }
}

// The letter a menu text underlines (the character after a single "&"),
// upper-cased; none without one.
QChar MnemonicOf(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] != QLatin1Char('&')) return text[i + 1].toUpper();
    ++i;
  }
  return {};
}

// Both callers run this after BuildMenuBar, as a bar that appears, changes or goes away can alter
// the room left for the client area.
void RefreshFrame(QWidget* widget) {
  LayoutFrame(widget);
  ResizeSurface(widget);
  ReportSizeAndMove(widget);
}

}  // namespace

void SendInitMenuPopup(WindowHandle owner, MenuHandle popup, int position) {
  const MenuData* data = MenuOf(popup);
  Message m;
  m.id = Msg::InitMenuPopup;
  m.menu = popup;
  m.itemPosition = position;
  m.flag = data != nullptr && data->system;
  SendMsg(owner, m);
}

// All checks come before the first change, so a refusal leaves the old menu in place. Only
// top-level widgets are accepted. The replaced menu is detached from the window, not destroyed.
bool SetWindowMenu(WindowHandle window, MenuHandle menu) {
  QWidget* widget = WidgetOf(window);
  WindowRecord* record = RecordOf(window);
  if (widget == nullptr || record == nullptr || !widget->isWindow()) return false;
  if (menu != kNoMenu && MenuOf(menu) == nullptr) return false;
  // Detach first, then attach: when the same menu is set again, the reverse order would leave it
  // with no window.
  if (MenuData* old = MenuOf(record->menu)) old->window = kNoWindow;
  record->menu = menu;
  if (MenuData* data = MenuOf(menu)) data->window = window;
  BuildMenuBar(widget, window, menu);
  RefreshFrame(widget);
  return true;
}

// Looks for the letter in the bar of the nearest window, going up from the given one, that has a
// menu. Returns true once an entry has been opened or triggered.
bool OpenMenuBarPopup(WindowHandle window, int character) {
  // The code must fit the single UTF-16 unit of a QChar. Excluding 0 also keeps entries without a
  // mnemonic, whose letter is the null QChar, from matching.
  if (character <= 0 || character > 0xFFFF) return false;
  WindowHandle top = window;
  while (top != kNoWindow && WindowMenu(top) == kNoMenu) top = ParentOf(top);
  QMenuBar* bar = top == kNoWindow ? nullptr : FrameMenuBar(WidgetOf(top));
  if (bar == nullptr) return false;
  const QChar wanted = QChar(static_cast<char16_t>(character)).toUpper();
  for (QAction* action : bar->actions()) {
    // A disabled entry is passed over, so a later enabled one with the same letter can still
    // answer.
    if (!action->isEnabled() || MnemonicOf(action->text()) != wanted) continue;
    if (action->menu() != nullptr) {
      bar->setActiveAction(action);
    } else {
      action->trigger();
    }
    return true;
  }
  return false;
}

// A record that still holds the handle of a menu MenuOf cannot find reads as having no menu.
MenuHandle WindowMenu(WindowHandle window) {
  const WindowRecord* record = RecordOf(window);
  return record == nullptr || MenuOf(record->menu) == nullptr ? kNoMenu : record->menu;
}

// Needed after changes to the bar's own entries, which are not refreshed on opening as popup
// contents are.
void RedrawMenuBar(WindowHandle window) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return;
  BuildMenuBar(widget, window, WindowMenu(window));
  RefreshFrame(widget);
}

// Built on first request and kept in the window's record; built anew if the kept handle no longer
// leads to a menu. Windows with a parent have none.
MenuHandle SystemMenu(WindowHandle window) {
  WindowRecord* record = RecordOf(window);
  if (record == nullptr || ParentOf(window) != kNoWindow) return kNoMenu;
  if (MenuOf(record->systemMenu) == nullptr) {
    const MenuHandle menu = CreatePopupMenu();
    MenuData* data = MenuOf(menu);
    // This flag turns choices into SysCommand messages and sets the flag field of InitMenuPopup.
    data->system = true;
    data->window = window;
    AppendMenuItem(menu, MenuItemSpec{LoadResString(kStrSysRestore), kSysItemRestore});
    AppendMenuItem(menu, MenuItemSpec{LoadResString(kStrSysMinimise), kSysItemMinimise});
    AppendMenuItem(menu, MenuItemSpec{LoadResString(kStrSysMaximise), kSysItemMaximise});
    AppendSeparator(menu);
    AppendMenuItem(menu, MenuItemSpec{LoadResString(kStrSysClose), kSysItemClose});
    record->systemMenu = menu;
  }
  return record->systemMenu;
}

// Returns the chosen id, or 0 when nothing was chosen or the popup or owner does not exist. With
// returnOnly the owner is not sent the choice, though it still gets InitMenuPopup.
int ShowPopupMenu(MenuHandle popup, WindowHandle owner, Point screen, bool returnOnly) {
  const MenuData* data = MenuOf(popup);
  QWidget* ownerWidget = WidgetOf(owner);
  if (data == nullptr || ownerWidget == nullptr) return 0;
  int chosen = 0;
  if (const PopupMenuRecorder recorder = Menus().popupRecorder) {
    SendInitMenuPopup(owner, popup, 0);
    chosen = recorder(popup, owner, screen);
    // Holds the recorder to what a user could pick: a greyed or disabled item counts as no choice.
    // The state is read after InitMenuPopup, so the procedure's changes count.
    const unsigned state = MenuItemState(popup, MenuItemRef::Id(chosen));
    if (state == menuflag::kClosed || (state & (menuflag::kGrey | menuflag::kDisabled)) != 0) chosen = 0;
  } else {
    QMenu qmenu(ownerWidget);
    // Sent by hand because BindPopup is not used for the outermost menu; its submenus get theirs
    // through BindPopup.
    SendInitMenuPopup(owner, popup, 0);
    FillQMenu(&qmenu, popup, owner, data->system, OnChoice::Return);
    const QAction* picked = qmenu.exec(QPoint(screen.x, screen.y));
    // exec returns null when the menu is dismissed, which leaves chosen at 0.
    if (picked != nullptr) chosen = picked->data().toInt();
    SendMenuSelect(owner, kNoMenu, 0, menuflag::kClosed);
  }
  if (chosen > 0 && !returnOnly) {
    if (const MenuData* d = MenuOf(popup)) SendChoice(owner, *d, chosen);
  }
  return std::max(chosen, 0);
}

// An empty recorder makes ShowPopupMenu go back to showing a real Qt menu.
void SetPopupMenuRecorder(PopupMenuRecorder recorder) { Menus().popupRecorder = std::move(recorder); }

}  // namespace platform
