#include "services/system_colours.h"

namespace services {

platform::ColourRef SetSystemColours(platform::Canvas& canvas, int style) {
  platform::SysColour back;
  platform::SysColour text;
  if (style < 0) style = 2;
  switch (style) {
    case 0: back = platform::SysColour::Window; text = platform::SysColour::WindowText; break;
    case 1: back = platform::SysColour::Highlight; text = platform::SysColour::HighlightText; break;
    case 2: case 3: back = platform::SysColour::ButtonFace; text = platform::SysColour::ButtonText; break;
    case 4: back = platform::SysColour::HighlightText; text = platform::SysColour::Highlight; break;
    case 5: back = platform::SysColour::WindowText; text = platform::SysColour::Window; break;
    case 6: back = platform::SysColour::InfoBackground; text = platform::SysColour::InfoText; break;
    case 10: back = platform::SysColour::Window; text = platform::SysColour::GreyText; break;
    case 11: back = platform::SysColour::ButtonFace; text = platform::SysColour::ButtonShadow; break;
    default: return 0;
  }
  canvas.SetBackColour(platform::SystemColour(back));
  return canvas.SetTextColour(platform::SystemColour(text));
}

}  // namespace services
