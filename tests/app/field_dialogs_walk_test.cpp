// Every field that opens a dialog, in the four data windows and in the four
// element cards, on the sample school: clicked, its dialog opens; closed with
// "Aceptar", with "Cancelar" or with Escape, the next click on the same field
// opens it again. The walk prints how many fields it judged and which it
// could not, and why.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "editors/editors.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/testing/any_dialog_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "screen_walks.h"
#include "services/shell_state.h"

namespace {

using platform::WindowHandle;
using platform::driver::DialogDriver;

constexpr int kKinds[] = {model::kSubjects, model::kGroups, model::kRooms, model::kTeachers};
constexpr const char* kKindNames[] = {"asignaturas", "grupos", "aulas", "profesores"};
constexpr const char* kCards[] = {"EditaAnadeAsig", "EditaAnadeGrup", "EditaAnadeAula", "EditaAnadeProf"};
constexpr int kCardValueBase = 400;  // a card's field button is its field code plus this
constexpr int kLastFieldCode = 140;
constexpr int kEditedElement = 1;    // element 0 of rooms and teachers takes no edits

struct Closing {
  const char* name;
  void (*close)(DialogDriver&);
};
// The dialog's button whose caption starts with the text ("&Aceptar" reads
// "Aceptar"; "Aceptar: Sustituir" is an "Aceptar"), else the button of the
// id that the caption usually has.
int ButtonOf(const DialogDriver& d, const std::string& caption, int usualId) {
  for (const WindowHandle child : platform::ChildrenOf(d.Handle())) {
    std::string text = platform::WindowTitle(child);
    std::erase(text, '&');
    if (text.rfind(caption, 0) == 0 && platform::ClassNameOf(child) == "BUTTON") return platform::WindowId(child);
  }
  return usualId;
}

const Closing kClosings[] = {
    {"Aceptar", [](DialogDriver& d) { d.Click(ButtonOf(d, "Aceptar", 1)); }},
    {"Cancelar", [](DialogDriver& d) { d.Click(ButtonOf(d, "Cancelar", 2)); }},
    {"Escape", [](DialogDriver& d) { d.PressKey(platform::key::kEscape); }},
};

// What the walk saw: the fields judged, the faults, the fields not judged.
struct FieldFindings {
  int judged = 0;
  std::vector<std::string> faults;
  std::vector<std::string> unjudged;
};

// The field buttons of a window (or card) whose click or focus opens a
// dialog: shown, enabled buttons with a field's code (less the base).
std::vector<WindowHandle> DialogFields(WindowHandle window, int base, bool (*opensDialog)(int code)) {
  std::vector<WindowHandle> fields;
  for (const WindowHandle child : platform::ChildrenOf(window)) {
    const int code = platform::WindowId(child) - base;
    if (code < 2 || code > kLastFieldCode || platform::ClassNameOf(child) != "BUTTON") continue;
    if (!opensDialog(code) || !platform::WindowVisible(child) || !platform::WindowEnabled(child)) continue;
    fields.push_back(child);
  }
  return fields;
}

// Clicks the field twice for each way of closing its dialog, the dialog
// closed that way each time: each click must open it.
void JudgeField(WindowHandle field, const std::string& name, FieldFindings& found) {
  int opened = 0;
  const Closing* closing = &kClosings[0];
  std::string dialog;
  // A dialog that the field's dialog leads to is not the field's: it is
  // left with Escape and not counted.
  platform::driver::OnAnyDialog([&](DialogDriver& d) {
    if (dialog.empty()) dialog = d.TemplateName();
    if (d.TemplateName() != dialog) return;
    ++opened;
    closing->close(d);
  });
  const platform::Rect r = platform::ClientRect(field);
  const auto click = [field, centre = platform::Point{r.Width() / 2, r.Height() / 2}] {
    platform::driver::ClickTakingFocus(field, centre);
  };
  click();
  if (opened == 0) {
    found.unjudged.push_back(name + ": its click opens no dialog");
    platform::driver::ClearDialogScripts();
    return;
  }
  ++found.judged;
  for (const Closing& c : kClosings) {
    closing = &c;
    const int before = opened;
    click();
    click();
    if (opened - before < 2) {
      found.faults.push_back(name + " (" + dialog + "): closed with " + c.name + ", " +
                             std::to_string(2 - (opened - before)) + " of the next 2 clicks opened nothing");
    }
  }
  platform::driver::ClearDialogScripts();
  platform::driver::ClearShownMessageBoxes();
}

std::string FieldName(const std::string& where, WindowHandle field, int base) {
  return where + " field " + std::to_string(platform::WindowId(field) - base);
}

class FieldDialogsWalk : public apptest::SampleSchoolWalk {
 protected:
  void JudgeDataWindow(int k, FieldFindings& found) {
    const int kind = kKinds[k];
    const std::string where = std::string("data window of ") + kKindNames[k];
    const auto* text = reinterpret_cast<const char*>(model::Abbreviation(model::ElementRecordAt(kind, kEditedElement)));
    if (apptest::OpenDataWindowOn(kind, std::string(text, model::kAbbreviationLength)) < 0) {
      found.unjudged.push_back(where + ": it did not open");
      return;
    }
    const WindowHandle window = services::ShellState().workWindow;
    for (const WindowHandle field : DialogFields(window, 0, editors::DialogFieldBuilt)) {
      JudgeField(field, FieldName(where, field, 0), found);
    }
    platform::DestroyAppWindow(window);
    platform::DispatchPending();
  }

  void JudgeCard(int k, FieldFindings& found) {
    const std::string where = std::string("card ") + kCards[k];
    bool opened = false;
    platform::driver::OnDialog(kCards[k], [&](DialogDriver& card) {
      opened = true;
      const auto anyButton = [](int) { return true; };
      for (const WindowHandle field : DialogFields(card.Handle(), kCardValueBase, anyButton)) {
        JudgeField(field, FieldName(where, field, kCardValueBase), found);
      }
      card.Click(2);
    });
    editors::OpenElementDialog(platform::kNoWindow, kKinds[k], kEditedElement, 1);
    platform::DispatchPending();
    platform::driver::ClearDialogScripts();
    if (!opened) found.unjudged.push_back(where + ": it did not open");
  }
};

TEST_F(FieldDialogsWalk, EveryFieldOpensItsDialogAgainOnTheNextClickHoweverItWasClosed) {
  FieldFindings found;
  for (int k = 0; k < 4; ++k) {
    JudgeDataWindow(k, found);
    JudgeCard(k, found);
  }
  std::printf("[field dialogs walk] judged %d fields (x3 ways of closing); %zu faults; %zu not judged\n", found.judged,
              found.faults.size(), found.unjudged.size());
  for (const std::string& fault : found.faults) std::printf("  FAULT %s\n", fault.c_str());
  for (const std::string& why : found.unjudged) std::printf("  not judged: %s\n", why.c_str());
  EXPECT_GT(found.judged, 0);
  EXPECT_TRUE(found.faults.empty());
}

}  // namespace
