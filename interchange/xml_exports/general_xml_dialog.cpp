// "Exportación a .xml: Elija campos y elementos a exportar" (PideTipoExpXml):
// the fields of each kind, the kinds whose timetables go out, attributes or
// elements, the elements without classes, the level-63 choice and the term.
#include <cstdint>
#include <string>

#include "files/course_records.h"
#include "files/print_settings.h"
#include "interchange/xml_exports/general_xml_options.h"
#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/parameter_block.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/window.h"
#include "print/output_options.h"
#include "print/title_step.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"
#include "services/shell_state.h"

namespace interchange {
namespace {

constexpr int kFirstFieldBox = 10;  // box 10 + 10 * row + column
constexpr int kFieldRows = 5;
constexpr int kFieldColumns = 6;
constexpr int kTimetablesColumn = 5;
constexpr int kTimetablesLabel = 65;
constexpr int kAttributesRadio = 60;
constexpr int kElementsRadio = 61;
constexpr int kWithoutClassesBox = 100;
constexpr int kToggleAllButton = 201;
constexpr int kSlotCodeBox = 51;
constexpr int kSlotStartBox = 54;
constexpr int kSlotEndBox = 55;

int FieldBox(int row, int column) { return kFirstFieldBox + 10 * row + column; }
bool IsNumberBox(int id) { return id >= kFirstFieldBox && id <= FieldBox(kTimeSlotOptions, 0) && id % 10 == 0; }

bool HasBox(platform::WindowHandle dialog, int id) { return platform::DialogItem(dialog, id) != platform::kNoWindow; }

bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// Some element of the kind (rooms and teachers after their placeholder)
// has a value in the field.
template <typename F>
bool SomeElementHas(int kind, F value) {
  const int first = kind == model::kRooms || kind == model::kTeachers ? 1 : 0;
  for (int e = first; e < model::ElementCountOfKind(kind); ++e) {
    if (!IsBlank(value(e))) return true;
  }
  return false;
}

// Some class cell passes the test.
template <typename F>
bool SomeClassCell(F test) {
  for (int day = 0; day < model::DayCount(); ++day) {
    for (int period = 0; period < model::PeriodsPerDay(); ++period) {
      if (!model::IsNoClassCell(day, period) && test(day, period)) return true;
    }
  }
  return false;
}

// The optional boxes offered only when some element has a value in them.
void EnableXmlFieldBoxes(platform::WindowHandle dialog) {
  for (int kind = model::kSubjects; kind <= model::kTeachers; ++kind) {
    platform::EnableItem(dialog, FieldBox(kind, 1), SomeElementHas(kind, [kind](int e) { return XmlLevelCode(kind, e); }));
    platform::EnableItem(dialog, FieldBox(kind, 2), SomeElementHas(kind, [kind](int e) {
                           return std::string(reinterpret_cast<const char*>(model::Code(model::ElementRecordAt(kind, e))), model::kCodeLength);
                         }));
    if (kind <= model::kGroups) {
      platform::EnableItem(dialog, FieldBox(kind, 3), SomeElementHas(kind, [kind](int e) { return XmlCourseShortName(kind, e); }));
    }
  }
  platform::EnableItem(dialog, kSlotCodeBox, SomeClassCell([](int, int period) { return !IsBlank(XmlPeriodCode(period)); }));
  const bool times = SomeClassCell([](int day, int period) { return XmlSlotMinutes(day, period, false) != 0; });
  platform::EnableItem(dialog, kSlotStartBox, times);
  platform::EnableItem(dialog, kSlotEndBox, times);
}

void OnCreatePideTipoExpXml(platform::WindowHandle dialog) {
  services::CentreDialog(dialog);
  EnableXmlFieldBoxes(dialog);
  const XmlExportOptions& options = XmlOptions();
  for (int row = 0; row < kFieldRows; ++row) {
    for (int column = 0; column < kFieldColumns; ++column) {
      if (!HasBox(dialog, FieldBox(row, column))) continue;
      services::SetItemChecked(dialog, FieldBox(row, column), column == 0 || ((options[static_cast<std::size_t>(row)] >> column) & 1) != 0);
    }
  }
  const bool units = model::UnitCount() > 0;
  platform::EnableItem(dialog, kTimetablesLabel, units);
  for (int kind = model::kSubjects; kind <= model::kTeachers; ++kind) platform::EnableItem(dialog, FieldBox(kind, kTimetablesColumn), units);
  services::SetItemChecked(dialog, kWithoutClassesBox, !units);
  platform::EnableItem(dialog, kWithoutClassesBox, units);
  services::SetItemChecked(dialog, kAttributesRadio, true);
  services::SetItemChecked(dialog, kElementsRadio, false);
  print::FillTermKindCombo(dialog);
  print::EnableLevel63Controls(dialog);
}

// The optional boxes that "Sel/Des. todos" turns: enabled, 11 to 55, not
// the number boxes.
template <typename F>
void ForEachToggledBox(platform::WindowHandle dialog, F f) {
  for (int id = FieldBox(0, 1); id <= FieldBox(kTimeSlotOptions, kFieldColumns - 1); ++id) {
    if (IsNumberBox(id) || !HasBox(dialog, id) || !platform::ItemEnabled(dialog, id)) continue;
    f(id);
  }
}

void ToggleAllBoxes(platform::WindowHandle dialog) {
  bool anyChecked = false;
  ForEachToggledBox(dialog, [&](int id) { anyChecked = anyChecked || services::IsItemChecked(dialog, id); });
  ForEachToggledBox(dialog, [&](int id) { services::SetItemChecked(dialog, id, !anyChecked); });
}

void AcceptPideTipoExpXml(platform::WindowHandle dialog) {
  XmlExportOptions options{};
  for (int row = 0; row < kFieldRows; ++row) {
    for (int column = 0; column < kFieldColumns; ++column) {
      const int id = FieldBox(row, column);
      if (!HasBox(dialog, id) || !platform::ItemEnabled(dialog, id)) continue;
      if (services::IsItemChecked(dialog, id)) options[static_cast<std::size_t>(row)] |= static_cast<std::uint8_t>(1 << column);
    }
  }
  if (services::IsItemChecked(dialog, kWithoutClassesBox)) options[kGeneralOptions] |= kXmlWithoutClasses;
  if (!services::IsItemChecked(dialog, kElementsRadio)) options[kGeneralOptions] |= kXmlAsAttributes;
  XmlOptions() = options;
  platform::EndDialog(dialog, 1);
}

void OnPideTipoExpXmlCommand(const platform::Message& m) {
  const platform::WindowHandle dialog = m.window;
  const int id = m.commandId;
  if (IsNumberBox(id)) {
    services::SetItemChecked(dialog, id, true);
  } else if (id == kToggleAllButton) {
    ToggleAllBoxes(dialog);
  } else if (id == print::kExportLevel63Button) {
    print::RunPonerNivel63(dialog, print::CurrentLevel63Kinds());
    services::ShellState().activeDialog = dialog;
    platform::InvalidateWindow(platform::DialogItem(dialog, print::kExportLevel63Button));
  } else if (id == print::kTermCombo && m.notifyCode == platform::notify::kComboSelChange) {
    const int row = platform::ComboCurrent(platform::DialogItem(dialog, print::kTermCombo));
    if (row >= 0) files::SetPrintTerm(row);
  } else if (id == 1) {
    AcceptPideTipoExpXml(dialog);
  } else if (id == 2) {
    platform::EndDialog(dialog, -1);
  }
}

std::intptr_t PideTipoExpXmlDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: OnCreatePideTipoExpXml(m.window); return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr && m.drawItem->controlId == print::kExportLevel63Button) {
        print::DrawLevel63Button(*m.drawItem, print::CurrentLevel63Kinds());
      }
      return 1;
    case platform::Msg::Command: OnPideTipoExpXmlCommand(m); return 1;
    default: return 0;
  }
}

}  // namespace

XmlExportOptions& XmlOptions() {
  static XmlExportOptions options{};
  return options;
}

int RunPideTipoExpXml() {
  const int result = services::RunDialogInModalLevel("PideTipoExpXml", services::ShellState().mainWindow, PideTipoExpXmlDlgProc);
  return result == 1 ? 1 : -1;
}

}  // namespace interchange
