// The explanations of the units window's info fields, shown when the user
// asks for them on a field.
#include <gtest/gtest.h>

#include "platform/testing/input.h"
#include "ui/hover_tips.h"
#include "units/units.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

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

}  // namespace
}  // namespace unitstest
