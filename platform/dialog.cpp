// Modal and modeless dialogs made from templates: building the window and its
// controls, the dialog procedure's messages, the modal loop and the switch to
// the other layout.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWheelEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <map>
#include <memory>
#include <utility>

#include "platform/internal/control_internal.h"
#include "platform/control_styles.h"
#include "platform/dialog.h"
#include "platform/dialog_enter_key.h"
#include "platform/internal/dialog_hook.h"
#include "platform/internal/dialog_internal.h"
#include "platform/internal/window_state.h"

namespace platform {
namespace {

struct DialogLayer {
  std::map<WindowHandle, std::shared_ptr<DialogState>> dialogs;
  DialogOpenHook openHook;
};

DialogLayer& Dialogs() {
  static DialogLayer layer;
  return layer;
}

bool& EnterKeyCommand() {
  static bool fromEnter = false;
  return fromEnter;
}

// What a dialog does with a message its procedure left alone.
std::intptr_t DialogDefault(const Message& m) {
  if (m.id == Msg::Close) {
    PressDialogCommand(m.window, 2);
    return 1;
  }
  return 0;
}

bool FocusLabelledField(WindowHandle dialog, int key);

// A letter or digit typed without Control or Alt that the control with the
// focus left alone (a button or a check box takes no characters; an edit,
// a list or a combo box does) works as Alt with it: it presses the button
// whose "&" marks it, or takes the focus to the field whose label it marks.
bool PressMnemonic(QWidget* dialog, const QKeyEvent* event) {
  if ((event->modifiers() & ~Qt::ShiftModifier) != Qt::NoModifier || event->text().isEmpty() ||
      !event->text().at(0).isLetterOrNumber()) {
    return false;
  }
  const QKeySequence wanted = QKeySequence::mnemonic(QStringLiteral("&") + event->text().at(0));
  for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
    if (button->window() != dialog || !button->isEnabled() || !button->isVisible()) continue;
    if (QKeySequence::mnemonic(button->text()) != wanted) continue;
    if (button->focusPolicy() != Qt::NoFocus) button->setFocus(Qt::ShortcutFocusReason);
    button->click();
    return true;
  }
  return FocusLabelledField(HandleOf(dialog), wanted[0].key());
}

// A QDialog, so that the rest of the window layer treats it as a dialog; its
// own Enter, Escape and close handling are replaced by ours.
class DialogWindow : public QDialog {
 public:
  DialogWindow() : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setModal(false);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const WindowHandle self = HandleOf(this);
    if (event->modifiers() == Qt::AltModifier && FocusLabelledField(self, event->key())) return;
    if (PressMnemonic(this, event)) return;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return event->ignore();
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter: {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        if (focused != nullptr && focused->window() == this) {
          focused->click();
        } else {
          const bool outer = std::exchange(EnterKeyCommand(), true);
          PressDialogCommand(self, DefaultButtonId(self));
          EnterKeyCommand() = outer;
        }
        return;
      }
      case Qt::Key_Escape:
        PressDialogCommand(self, 2);
        return;
      default:
        event->ignore();
    }
  }

  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    Message m;
    m.id = Msg::Close;
    SendTo(this, m);
  }

  // A wheel turn that no control took reaches the dialog's procedure.
  void wheelEvent(QWheelEvent* event) override {
    event->accept();
    Message m;
    m.id = Msg::MouseWheel;
    m.wheelDelta = event->angleDelta().y();
    const QPoint global = event->globalPosition().toPoint();
    m.point = {global.x(), global.y()};
    m.modifiers = ModifiersOf(event->modifiers().toInt(), event->buttons().toInt());
    SendTo(this, m);
  }
};

// Font of a template: its face and size, or the application's dialog font.
QFont TemplateFont(const DialogTemplate& t) {
  QFont font = QApplication::font();
  if (!t.fontName.empty()) {
    font.setFamily(QtString(t.fontName));
    font.setPointSize(t.fontPointSize);
    font.setBold(t.fontWeight >= 600);
    font.setItalic(t.fontItalic);
  }
  return font;
}

int MulDivRound(int a, int b, int c) {
  const long long p = static_cast<long long>(a) * b;
  return static_cast<int>(p >= 0 ? (p + c / 2) / c : (p - c / 2) / c);
}

// Radio buttons between two group starts form one group: an automatic radio
// button switches the others of its group off.
void GroupRadioButtons(QWidget* dialog, const std::vector<std::pair<const ControlTemplate*, WindowHandle>>& made) {
  QButtonGroup* group = nullptr;
  for (const auto& [control, handle] : made) {
    const bool autoRadio = control->kind == ControlKind::Button &&
                           (control->style & kButtonTypeMask) == kButtonAutoRadio;
    if ((control->style & kStyleGroup) != 0 || !autoRadio) group = nullptr;
    if (!autoRadio) continue;
    if (group == nullptr) {
      group = new QButtonGroup(dialog);
      group->setExclusive(true);
    }
    if (auto* button = ControlAs<QAbstractButton>(handle)) group->addButton(button);
  }
}

// Group boxes lie under the controls they frame, whatever the template order;
// the mnemonic of a static text takes the focus to the next control that can
// take it, as the user expects of a field's label.
void ArrangeFramesAndLabels(DialogState& state,
                            const std::vector<std::pair<const ControlTemplate*, WindowHandle>>& made) {
  for (std::size_t i = 0; i < made.size(); ++i) {
    const ControlTemplate* c = made[i].first;
    if (c->kind == ControlKind::Button && (c->style & kButtonTypeMask) == kButtonGroupBox) WidgetOf(made[i].second)->lower();
    const bool label = c->kind == ControlKind::Static && (c->style & kStaticTypeMask) <= kStaticRight &&
                       (c->style & kStaticNoPrefix) == 0;
    const QKeySequence mnemonic = QKeySequence::mnemonic(QtString(c->text));
    if (!label || mnemonic.isEmpty()) continue;
    for (std::size_t j = i + 1; j < made.size(); ++j) {
      QWidget* target = WidgetOf(made[j].second);
      if (target == nullptr || target->focusPolicy() == Qt::NoFocus) continue;
      state.labelMnemonics.emplace_back(mnemonic[0].key(), made[j].second);
      break;
    }
  }
}

// Up-down controls with automatic buddies take the control made before them.
void AttachBuddies(const std::vector<std::pair<const ControlTemplate*, WindowHandle>>& made) {
  for (std::size_t i = 1; i < made.size(); ++i) {
    const ControlTemplate* c = made[i].first;
    if (c->kind == ControlKind::UpDown && (c->style & kUpDownAutoBuddy) != 0) SetUpDownBuddy(made[i].second, made[i - 1].second);
  }
}

QWidget* FirstTabStop(QWidget* dialog) {
  for (QWidget* w = dialog->nextInFocusChain(); w != dialog; w = w->nextInFocusChain()) {
    if (w->isEnabled() && !w->isHidden() && (w->focusPolicy() & Qt::TabFocus) != 0 && w->window() == dialog) return w;
  }
  return nullptr;
}

// The field a dialog opens on is ready to be typed over: an edit or an
// editable combo box holds its whole text selected, so that the first key
// replaces it.
void SelectWholeText(QWidget* control) {
  if (auto* combo = qobject_cast<QComboBox*>(control); combo != nullptr && combo->lineEdit() != nullptr) {
    control = combo->lineEdit();
  }
  if (auto* line = qobject_cast<QLineEdit*>(control)) line->selectAll();
  if (auto* multi = qobject_cast<QPlainTextEdit*>(control)) multi->selectAll();
}

void PlaceDialog(QWidget* window, const DialogTemplate& t, WindowHandle owner) {
  QWidget* ownerWidget = WidgetOf(owner);
  const Rect units = DialogUnitsToPixels(t, t.rect);
  const Rect reference = ownerWidget != nullptr ? OurRect(QRect(ownerWidget->mapToGlobal(QPoint(0, 0)), ownerWidget->size()))
                                                : OurRect(QApplication::primaryScreen()->availableGeometry());
  if ((t.style & kDialogCentre) != 0) {
    const Point p = CentredTopLeft(reference, {units.Width(), units.Height()});
    window->move(p.x, p.y);
  } else {
    window->move(reference.left + units.left, reference.top + units.top);
  }
}

std::shared_ptr<DialogState> OpenDialog(std::string_view name, WindowHandle owner, DialogProcedure procedure,
                                        std::intptr_t param, bool modal) {
  const DialogTemplate* t = FindDialogTemplate(name);
  if (t == nullptr || !procedure) return nullptr;
  auto state = std::make_shared<DialogState>();
  state->templateName = t->name;
  state->procedure = std::move(procedure);
  state->param = param;
  state->modal = modal;
  state->owner = owner;

  auto* window = new DialogWindow();
  window->setFont(TemplateFont(*t));
  window->setWindowTitle(QtString(t->caption));
  const Rect client = DialogUnitsToPixels(*t, t->rect);
  window->setFixedSize(client.Width(), client.Height());
  const WindowHandle handle = HandleOf(window);
  state->handle = handle;
  if (WindowRecord* record = RecordOf(handle)) {
    record->className = "DIALOG";
    record->style = t->style;
    record->exStyle = t->exStyle;
    record->owner = owner;
    record->procedure = [weak = std::weak_ptr<DialogState>(state)](const Message& m) -> std::intptr_t {
      const auto s = weak.lock();
      if (!s) return 0;
      const DialogProcedure procedure = s->procedure;  // a copy: the procedure may end the dialog
      const std::intptr_t answer = procedure(m);
      return answer != 0 ? answer : DialogDefault(m);
    };
  }
  Dialogs().dialogs[handle] = state;

  std::vector<std::pair<const ControlTemplate*, WindowHandle>> made;
  for (const ControlTemplate& c : t->controls) {
    const WindowHandle control = CreateControl(handle, c, DialogUnitsToPixels(*t, c.rect));
    if (control == kNoWindow) continue;
    made.emplace_back(&c, control);
    if (c.kind == ControlKind::Button && (c.style & kButtonTypeMask) == kButtonDefPush && state->defaultId == 0) {
      state->defaultId = c.id;
    }
  }
  GroupRadioButtons(window, made);
  ArrangeFramesAndLabels(*state, made);
  AttachBuddies(made);
  if (state->defaultId == 0) state->defaultId = 1;

  QWidget* ownerWidget = WidgetOf(owner);
  if (ownerWidget != nullptr) {
    window->winId();
    if (QWindow* w = window->windowHandle(); w != nullptr && ownerWidget->window()->windowHandle() != nullptr) {
      w->setTransientParent(ownerWidget->window()->windowHandle());
    }
  }
  PlaceDialog(window, *t, owner);

  Message init;
  init.id = Msg::Create;
  init.createParam = param;
  const std::intptr_t wantsFocus = SendTo(window, init);
  if (state->ended || !Dialogs().dialogs.count(handle)) return state;
  if ((t->style & kStyleVisible) != 0 || modal) {
    if (modal) window->setWindowModality(Qt::ApplicationModal);
    window->show();
    QWidget* first = wantsFocus != 0 ? FirstTabStop(window) : WidgetOf(state->pendingFocus);
    if (first != nullptr) first->setFocus(Qt::OtherFocusReason);
    if (first != nullptr && wantsFocus != 0) SelectWholeText(first);
    window->activateWindow();
  }
  if (Dialogs().openHook) {
    const std::string templateName = state->templateName;
    QTimer::singleShot(0, window, [handle, templateName] {
      if (Dialogs().openHook && Dialogs().dialogs.count(handle)) Dialogs().openHook(handle, templateName);
    });
  }
  return state;
}

void CloseDialogWindow(WindowHandle handle) {
  auto it = Dialogs().dialogs.find(handle);
  if (it == Dialogs().dialogs.end()) return;
  const std::shared_ptr<DialogState> state = it->second;
  const QPointer<QWidget> window = WidgetOf(handle);
  if (window != nullptr) window->hide();
  Dialogs().dialogs.erase(handle);
  if (!DestroyAppWindow(handle)) delete window.data();
}

bool FocusLabelledField(WindowHandle dialog, int key) {
  const DialogState* state = DialogStateOf(dialog);
  if (state == nullptr) return false;
  for (const auto& [mnemonic, field] : state->labelMnemonics) {
    QWidget* target = WidgetOf(field);
    if (mnemonic != key || target == nullptr || !target->isEnabled() || target->isHidden()) continue;
    target->setFocus(Qt::ShortcutFocusReason);
    return true;
  }
  return false;
}

std::string OtherLayoutName(const std::string& name) {
  if (!name.empty() && name.back() == '1') {
    const std::string base = name.substr(0, name.size() - 1);
    if (FindDialogTemplate(base) != nullptr) return base;
  }
  return name + "1";
}

}  // namespace

DialogState* DialogStateOf(WindowHandle dialog) {
  const auto it = Dialogs().dialogs.find(dialog);
  return it == Dialogs().dialogs.end() ? nullptr : it->second.get();
}

void PressDialogCommand(WindowHandle dialog, int id) {
  const WindowHandle button = DialogItem(dialog, id);
  if (button != kNoWindow && !WidgetOf(button)->isEnabled()) {
    QApplication::beep();
    return;
  }
  SendMsg(dialog, CommandMessage(id, notify::kClicked, button));
}

bool CommandFromEnterKey() { return EnterKeyCommand(); }

void SetDialogOpenHook(DialogOpenHook hook) { Dialogs().openHook = std::move(hook); }

int RunModalDialog(std::string_view templateName, WindowHandle owner, DialogProcedure procedure, std::intptr_t param) {
  std::string name(templateName);
  QWidget* ownerWindow = WidgetOf(owner) != nullptr ? WidgetOf(owner)->window() : nullptr;
  const WindowHandle ownerHandle = HandleOf(ownerWindow);
  for (;;) {
    const std::shared_ptr<DialogState> state = OpenDialog(name, owner, procedure, param, true);
    if (!state) return kDialogFailed;
    const WindowHandle handle = state->handle;
    // Disabling the owner takes the focus from its control; the control gets
    // it back when the owner comes back, not the owner's first control.
    const QPointer<QWidget> ownerFocus = ownerWindow != nullptr ? ownerWindow->focusWidget() : nullptr;
    const bool ownerWasEnabled = ownerHandle != kNoWindow && SetWindowEnabled(ownerHandle, false);
    if (!state->ended) {
      QEventLoop loop;
      state->loop = &loop;
      loop.exec();
      state->loop = nullptr;
    }
    if (ownerWasEnabled) SetWindowEnabled(ownerHandle, true);
    CloseDialogWindow(handle);
    if (ownerWindow != nullptr && !state->reopen) {
      if (ownerFocus != nullptr && ownerFocus->isEnabled()) ownerFocus->setFocus(Qt::OtherFocusReason);
      ownerWindow->activateWindow();
    }
    if (!state->reopen) return state->result;
    name = OtherLayoutName(state->templateName);
  }
}

WindowHandle CreateModelessDialog(std::string_view templateName, WindowHandle owner, DialogProcedure procedure,
                                  std::intptr_t param) {
  const std::shared_ptr<DialogState> state = OpenDialog(templateName, owner, std::move(procedure), param, false);
  if (!state) return kNoWindow;
  const WindowHandle handle = state->handle;
  if (state->ended) {
    CloseDialogWindow(handle);
    return kNoWindow;
  }
  return handle;
}

void EndDialog(WindowHandle dialog, int result) {
  DialogState* state = DialogStateOf(dialog);
  if (state == nullptr || state->ended) return;
  state->ended = true;
  state->result = result;
  if (state->loop != nullptr) state->loop->quit();
  if (!state->modal) {
    // Destroyed once the message that ended it has been handled.
    QTimer::singleShot(0, [dialog] { CloseDialogWindow(dialog); });
  }
}

void ReopenInOtherLayout(WindowHandle dialog) {
  DialogState* state = DialogStateOf(dialog);
  if (state == nullptr || !state->modal) return;
  state->reopen = true;
  EndDialog(dialog, 0);
}

std::string DialogTemplateName(WindowHandle dialog) {
  const DialogState* state = DialogStateOf(dialog);
  return state != nullptr ? state->templateName : std::string{};
}

bool IsDialog(WindowHandle window) { return DialogStateOf(window) != nullptr; }

Size DialogBaseUnits(const DialogTemplate& dialog) {
  const QFontMetrics metrics(TemplateFont(dialog));
  const QString sample = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const int average = (metrics.horizontalAdvance(sample) / 26 + 1) / 2;
  return {std::max(average, 1), std::max(metrics.height(), 1)};
}

Rect DialogUnitsToPixels(const DialogTemplate& dialog, const Rect& units) {
  const Size base = DialogBaseUnits(dialog);
  // Position and size convert separately, so that controls of equal size stay equal.
  const int left = MulDivRound(units.left, base.width, 4);
  const int top = MulDivRound(units.top, base.height, 8);
  return {left, top, left + MulDivRound(units.Width(), base.width, 4), top + MulDivRound(units.Height(), base.height, 8)};
}

Point CentredTopLeft(const Rect& reference, Size size) {
  return {reference.left + (reference.Width() - size.width) / 2, reference.top + (reference.Height() - size.height) / 2};
}

}  // namespace platform
