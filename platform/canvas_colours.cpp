// Stock pens and brushes, and the system colours from the window system's palette.
#include <QGuiApplication>
#include <QPalette>

#include "platform/canvas.h"

namespace platform {

Pen StockPenOf(StockPen which) {
  switch (which) {
    case StockPen::White: return Pen{PenStyle::Solid, 0, 0xFFFFFF};
    case StockPen::Null: return Pen{PenStyle::Null, 0, 0};
    case StockPen::Black: break;
  }
  return Pen{PenStyle::Solid, 0, 0};
}

Brush StockBrushOf(StockBrush which) {
  switch (which) {
    case StockBrush::White: return SolidBrush(0xFFFFFF);
    case StockBrush::LightGrey: return SolidBrush(0xC0C0C0);
    case StockBrush::Grey: return SolidBrush(0x808080);
    case StockBrush::DarkGrey: return SolidBrush(0x404040);
    case StockBrush::Black: return SolidBrush(0x000000);
    case StockBrush::Null: break;
  }
  return Brush{BrushStyle::Null, 0};
}

ColourRef SystemColour(SysColour which) {
  const QPalette palette = QGuiApplication::palette();
  QColor c;
  switch (which) {
    case SysColour::Window: c = palette.color(QPalette::Active, QPalette::Base); break;
    case SysColour::WindowText: c = palette.color(QPalette::Active, QPalette::Text); break;
    case SysColour::Highlight: c = palette.color(QPalette::Active, QPalette::Highlight); break;
    case SysColour::HighlightText: c = palette.color(QPalette::Active, QPalette::HighlightedText); break;
    case SysColour::ButtonFace: c = palette.color(QPalette::Active, QPalette::Button); break;
    case SysColour::ButtonText: c = palette.color(QPalette::Active, QPalette::ButtonText); break;
    case SysColour::ButtonShadow: c = palette.color(QPalette::Active, QPalette::Dark); break;
    case SysColour::GreyText: c = palette.color(QPalette::Disabled, QPalette::Text); break;
    case SysColour::InfoBackground: c = palette.color(QPalette::Active, QPalette::ToolTipBase); break;
    case SysColour::InfoText: c = palette.color(QPalette::Active, QPalette::ToolTipText); break;
    case SysColour::Light3D: c = palette.color(QPalette::Active, QPalette::Midlight); break;
  }
  return Rgb(c.red(), c.green(), c.blue());
}

}  // namespace platform
