// Every dialog template whose first tab-stop control is an edit or an
// editable combo box, opened with its fields holding text and the focus left
// to the dialog: the first character the user types replaces that text.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/control_styles.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/resources.h"
#include "platform/testing/dialog_script.h"
#include "platform/window.h"

namespace {

using namespace platform;

constexpr const char* kShownText = "xyz";

// A field the user can type into: an edit that is not read-only, or a combo
// box with an edit part.
bool TypableField(const ControlTemplate& c) {
  if (c.kind == ControlKind::Edit) return (c.style & kEditReadOnly) == 0;
  if (c.kind != ControlKind::ComboBox) return false;
  const std::uint32_t type = c.style & kComboTypeMask;
  return type == kComboSimple || type == kComboDropDown;
}

const ControlTemplate* TemplateControl(const DialogTemplate& dialog, int id) {
  for (const ControlTemplate& c : dialog.controls) {
    if (c.id == id && (c.kind == ControlKind::Edit || c.kind == ControlKind::ComboBox)) return &c;
  }
  return nullptr;
}

// The create step of a dialog that fills its fields and leaves the focus to
// the dialog.
DialogProcedure FillingEveryField(const DialogTemplate& dialog) {
  return [&dialog](const Message& m) -> std::intptr_t {
    if (m.id != Msg::Create) return 0;
    for (const ControlTemplate& c : dialog.controls) {
      if (TypableField(c)) SetItemText(m.window, c.id, kShownText);
    }
    return 1;
  };
}

struct WalkResult {
  int templates = 0;
  int covered = 0;
  std::vector<std::string> faults;
  std::vector<std::string> unreached;
};

WalkResult WalkEveryTemplate() {
  WalkResult r;
  for (const auto& [name, dialog] : ResourceTemplates().dialogs) {
    ++r.templates;
    bool opened = false;
    driver::OnDialog(name, [&, templateName = dialog.name, &t = dialog](driver::DialogDriver& d) {
      opened = true;
      const WindowHandle first = NextTabItem(d.Handle(), kNoWindow);
      const ControlTemplate* field = first == kNoWindow ? nullptr : TemplateControl(t, WindowId(first));
      if (field == nullptr || !TypableField(*field)) return;
      ++r.covered;
      if (!d.Focused(field->id)) {
        r.faults.push_back(templateName + ": control " + std::to_string(field->id) + " opens without the focus");
        return;
      }
      d.PressKey('5');
      const std::string shown = d.Text(field->id);
      if (shown != "5") {
        r.faults.push_back(templateName + ": control " + std::to_string(field->id) + " shows \"" + shown +
                           "\" after typing 5 over \"" + kShownText + "\"");
      }
    });
    if (RunModalDialog(name, kNoWindow, FillingEveryField(dialog)) == kDialogFailed || !opened) {
      r.unreached.push_back(dialog.name + ": the template does not open");
    }
    driver::ClearDialogScripts();
  }
  return r;
}

TEST(DialogFirstField, EveryTemplateOpeningOnAFilledFieldIsTypedOverByTheFirstKey) {
  const WalkResult r = WalkEveryTemplate();
  std::string all;
  for (const std::string& fault : r.faults) all += fault + "\n";
  std::string unreached;
  for (const std::string& line : r.unreached) unreached += line + "\n";
  std::printf("first-field walk: %d of %d templates open on a typable field; %zu not reached\n%s", r.covered,
              r.templates, r.unreached.size(), unreached.c_str());
  EXPECT_GT(r.covered, 50);
  EXPECT_TRUE(r.unreached.empty()) << unreached;
  EXPECT_TRUE(r.faults.empty()) << r.faults.size() << " faults:\n" << all;
}

}  // namespace
