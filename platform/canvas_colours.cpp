// Stock pens and brushes, and the system colours from the window system's palette.
#include <QGuiApplication>
#include <QPalette>

#include "platform/canvas.h"
#include "platform/internal/canvas_qt.h"

namespace platform {

// Stock pens have width 0, which ApplyPen turns into a cosmetic pen: one device pixel at any zoom.
// A value outside the enum gives the black pen.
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
    // Greys have three equal bytes, so the blue-green-red order of the word makes no difference.
    case StockBrush::LightGrey: return SolidBrush(0xC0C0C0);
    case StockBrush::Grey: return SolidBrush(0x808080);
    case StockBrush::DarkGrey: return SolidBrush(0x404040);
    case StockBrush::Black: return SolidBrush(0x000000);
    case StockBrush::Null: break;
  }
  return Brush{BrushStyle::Null, 0};
}

namespace {

struct PaletteSlot {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

// Where each system colour lives in the window system's palette.
PaletteSlot SlotOf(SysColour which) {
  // GreyText and WindowText share the Text role and differ only in the group, which is why a slot
  // needs both parts. Light3D and values outside the enum give Midlight.
  switch (which) {
    case SysColour::Window: return {QPalette::Active, QPalette::Base};
    case SysColour::WindowText: return {QPalette::Active, QPalette::Text};
    case SysColour::Highlight: return {QPalette::Active, QPalette::Highlight};
    case SysColour::HighlightText: return {QPalette::Active, QPalette::HighlightedText};
    case SysColour::ButtonFace: return {QPalette::Active, QPalette::Button};
    case SysColour::ButtonText: return {QPalette::Active, QPalette::ButtonText};
    case SysColour::ButtonShadow: return {QPalette::Active, QPalette::Dark};
    case SysColour::GreyText: return {QPalette::Disabled, QPalette::Text};
    case SysColour::InfoBackground: return {QPalette::Active, QPalette::ToolTipBase};
    case SysColour::InfoText: return {QPalette::Active, QPalette::ToolTipText};
    case SysColour::Light3D: break;
  }
  return {QPalette::Active, QPalette::Midlight};
}

}  // namespace

// Goes channel by channel because the stored word has red in its low byte: 0x0000FF is red here,
// but blue when read as a QRgb.
QColor QtColour(ColourRef c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

// The alpha of the Qt colour is dropped; a ColourRef has no room for it.
ColourRef ColourOfQt(const QColor& c) { return Rgb(c.red(), c.green(), c.blue()); }

ColourRef SystemColour(SysColour which) {
  // Looked up on each call, so a palette change shows the next time a colour is asked for.
  const PaletteSlot slot = SlotOf(which);
  return ColourOfQt(QGuiApplication::palette().color(slot.group, slot.role));
}

void SetSystemColourInPalette(SysColour which, ColourRef colour) {
  const PaletteSlot slot = SlotOf(which);
  QPalette palette = QGuiApplication::palette();
  const QColor c = QtColour(colour);
  // A disabled slot changes that group alone, so GreyText does not recolour normal text. Other
  // colours are set for Active and Inactive alike, so that windows without the focus show them
  // too, although SystemColour reads only Active.
  if (slot.group == QPalette::Disabled) {
    palette.setColor(QPalette::Disabled, slot.role, c);
  } else {
    palette.setColor(QPalette::Active, slot.role, c);
    palette.setColor(QPalette::Inactive, slot.role, c);
  }
  // The palette above is a copy; nothing changes until it is set as a whole.
  QGuiApplication::setPalette(palette);
}

}  // namespace platform
