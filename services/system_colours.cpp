/*
 * Turns a style number into a background and a text colour and sets both on a canvas. Ordinary
 * styles pick a pair of system colours, while the unavailable style mixes its text colour from two
 * of them. The colours are asked for at every call, so nothing is cached here.
 */
#include "services/system_colours.h"

namespace services {

namespace {

// Each channel half way between the two colours.
platform::ColourRef HalfWay(platform::ColourRef a, platform::ColourRef b) {
  return platform::Rgb((platform::RedOf(a) + platform::RedOf(b)) / 2, (platform::GreenOf(a) + platform::GreenOf(b)) / 2,
                       (platform::BlueOf(a) + platform::BlueOf(b)) / 2);
}

}  // namespace

platform::ColourRef SetSystemColours(platform::Canvas& canvas, int style) {
  platform::SysColour back;
  platform::SysColour text;
  // Every negative style is drawn as style 2, with the button colours.
  if (style < 0) style = 2;
  // Handled before the switch because its text is a blend and not a system colour that the pair
  // below could name.
  if (style == kStyleUnavailable) {
    const platform::ColourRef window = platform::SystemColour(platform::SysColour::Window);
    canvas.SetBackColour(window);
    return canvas.SetTextColour(HalfWay(window, platform::SystemColour(platform::SysColour::WindowText)));
  }
  switch (style) {
    case 0: back = platform::SysColour::Window; text = platform::SysColour::WindowText; break;
    case 1: back = platform::SysColour::Highlight; text = platform::SysColour::HighlightText; break;
    case 2: case 3: back = platform::SysColour::ButtonFace; text = platform::SysColour::ButtonText; break;
    case 4: back = platform::SysColour::HighlightText; text = platform::SysColour::Highlight; break;
    case 5: back = platform::SysColour::WindowText; text = platform::SysColour::Window; break;
    case 6: back = platform::SysColour::InfoBackground; text = platform::SysColour::InfoText; break;
    case 10: back = platform::SysColour::Window; text = platform::SysColour::GreyText; break;
    case 11: back = platform::SysColour::ButtonFace; text = platform::SysColour::ButtonShadow; break;
    // Leaves before the canvas is touched, so an unlisted style keeps the colours already set.
    default: return 0;
  }
  canvas.SetBackColour(platform::SystemColour(back));
  return canvas.SetTextColour(platform::SystemColour(text));
}

}  // namespace services
