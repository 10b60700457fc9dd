// Creation of a control of any template kind.
#include <QWidget>

#include "platform/internal/control_internal.h"
#include "platform/controls.h"
#include "platform/window.h"

namespace platform {

// Creates the window for one control template inside a parent. Standard kinds get their widget
// from the matching Make function and are then handed to AdoptControl, which records, places and
// shows them; custom ones go to CreateAppWindow instead. An unknown parent yields kNoWindow.
WindowHandle CreateControl(WindowHandle parent, const ControlTemplate& control, const Rect& pixels) {
  QWidget* p = WidgetOf(parent);
  if (p == nullptr) return kNoWindow;
  const QString text = QtString(control.text);
  QWidget* widget = nullptr;
  switch (control.kind) {
    case ControlKind::Button: widget = MakeButtonWidget(p, text, control.style); break;
    case ControlKind::Static: widget = MakeStaticWidget(p, text, control.style); break;
    case ControlKind::Edit: widget = MakeEditWidget(p, text, control.style); break;
    case ControlKind::ListBox: widget = MakeListWidget(p, control.style); break;
    case ControlKind::ComboBox: widget = MakeComboWidget(p, control.style); break;
    case ControlKind::ScrollBar: widget = MakeScrollWidget(p, control.style); break;
    case ControlKind::UpDown: widget = MakeUpDownWidget(p, control.style); break;
    case ControlKind::Progress: widget = MakeProgressWidget(p, control.style); break;
    case ControlKind::Custom: {
      // The spec carries everything AdoptControl would otherwise record, so this case returns at
      // once and skips the focus and adoption steps below.
      WindowSpec spec;
      spec.className = control.className;
      spec.title = control.text;
      spec.style = control.style;
      spec.exStyle = control.exStyle;
      spec.rect = pixels;
      spec.parent = parent;
      spec.id = control.id;
      return CreateAppWindow(spec);
    }
  }
  if (widget == nullptr) return kNoWindow;
  const bool tabStop = (control.style & kStyleTabStop) != 0;
  // Click focus takes the control out of the Tab order but leaves it usable by mouse. Widgets that
  // take no focus are left alone, as this would start giving it to them.
  if (!tabStop && widget->focusPolicy() != Qt::NoFocus) widget->setFocusPolicy(Qt::ClickFocus);
  const WindowHandle handle = AdoptControl(widget, control.className, control.id, control.style, control.exStyle, pixels);
  if (control.kind == ControlKind::ListBox) MeasureFixedRows(widget);
  if (control.kind == ControlKind::Edit || control.kind == ControlKind::ComboBox) WatchControlKeys(widget);
  return handle;
}

}  // namespace platform
