// The explanations of the units window's info fields, shown when the user
// asks for them on a field.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/testing/input.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "ui/hover_tips.h"
#include "units/units.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

// Opens the units window on the small school and sends it mouse input at the centres of its info
// fields. A right click has to bring up that field's explanation as a hover tip, and with the
// preference byte set a plain move has to change the cursor shape.
platform::Point Centre(const platform::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

TEST_F(UnitsWindowTest, ARightClickOnAnInfoFieldExplainsIt) {
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  const units::UnitsWindowState& w = units::UnitsWindow();
  platform::driver::Click(w.window, Centre(w.fields[0].rect), platform::driver::Button::Right);
  EXPECT_EQ(ui::HoverTipShown(), "Suma de las horas de las unidades seleccionadas");
  ui::HideHoverTip();
  platform::driver::Click(w.window, Centre(w.fields[15].rect), platform::driver::Button::Right);
  EXPECT_EQ(ui::HoverTipShown(), "Número de la unidad del cursor");
}

TEST_F(UnitsWindowTest, WithTheMouseShapeOptionThePointerIsAHandOverAnInfoField) {
  constexpr int kMouseShapeByte = 93;
  BuildSmallSchool();
  // The option is stored before Open(), so the window already finds it set when the pointer first
  // moves.
  services::pref::SetByte(kMouseShapeByte, 1);
  ASSERT_TRUE(Open());
  const units::UnitsWindowState& w = units::UnitsWindow();
  platform::driver::MoveMouse(w.window, Centre(w.fields[0].rect));
  EXPECT_EQ(platform::CurrentCursorShape(), platform::CursorShape::Hand);
  // Past the last field of the first line.
  const int y = Centre(w.fields[0].rect).y;
  // Ends as the largest right edge among the fields whose span holds y, in whatever order w.fields
  // lists them, so right + 2 lies beyond that line's last field.
  int right = 0;
  for (const auto& f : w.fields) {
    if (f.rect.top <= y && y < f.rect.bottom) right = std::max(right, f.rect.right);
  }
  platform::driver::MoveMouse(w.window, {right + 2, y});
  EXPECT_EQ(platform::CurrentCursorShape(), platform::CursorShape::Arrow);
}

}  // namespace
}  // namespace unitstest
