#pragma once
// The dialogs of the timetables command answered for every teacher of the
// school: the selection of all of them, the data warnings accepted and the
// option sheet with the widths of a usual teacher timetable, closed by the
// button given ("Aceptar", "Salida DBF", ...).
#include <string>

#include "model/model.h"
#include "platform/testing/dialog_script.h"

namespace bench {

inline void ScriptEveryTeacherTimetable(int sheetButton) {
  using platform::driver::DialogDriver;
  const auto chooseAll = [](DialogDriver& d) {
    for (int row = 0; row < model::ElementCountOfKind(model::kTeachers); ++row) d.ClickRow(200, row);
    d.Click(1);
  };
  platform::driver::OnDialog("HazSelImpresion", chooseAll);
  platform::driver::OnDialog("HazSelImpresion1", chooseAll);
  platform::driver::OnDialog("MensajeAvisosDatos", [](DialogDriver& d) { d.Click(1); });
  platform::driver::OnDialog("DatosImpreHor", [sheetButton](DialogDriver& d) {
    const int widths[] = {6, 5, 5, 5, 14};
    for (int i = 0; i < 5; ++i) d.SetText(2000 + i, std::to_string(widths[i]));
    d.Click(sheetButton);
  });
}

}  // namespace bench
