#pragma once
// Plain value types shared by every header of the window layer.
#include <cstdint>

namespace platform {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Left/top inclusive, right/bottom exclusive, as the classic desktop rectangles.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A colour as stored in the settings and timetable files: 0x00BBGGRR.
using ColourRef = std::uint32_t;
constexpr ColourRef Rgb(int r, int g, int b) {
  return static_cast<ColourRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(ColourRef c) { return c & 0xFF; }
constexpr int GreenOf(ColourRef c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(ColourRef c) { return (c >> 16) & 0xFF; }

// Opaque handles of the window layer, one type per kind, so that a menu cannot
// be passed where a window is expected. The zero value of each means "none".
// A window is a top-level window, child window, dialog or control.
enum class WindowHandle : std::uintptr_t {};
enum class MenuHandle : std::uintptr_t {};
enum class AcceleratorHandle : std::uintptr_t {};
enum class FontHandle : std::uintptr_t {};

constexpr WindowHandle kNoWindow{};
constexpr MenuHandle kNoMenu{};
constexpr AcceleratorHandle kNoAccelerators{};
constexpr FontHandle kDefaultFont{};  // no font chosen: the default font

}  // namespace platform
