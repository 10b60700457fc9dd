// Item access of a dialog by id, its focus and tab order, its owner while it
// is up, the title bar's close and the size of dialog units.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/window.h"
#include "window_recorder.h"

namespace {

using namespace platform;
using driver::DialogDriver;

// Runs PruebaControles with a body executed inside it; the dialog ends with
// what the body returns.
int WithDialog(std::function<int(WindowHandle)> body, WindowHandle owner = kNoWindow,
               std::function<std::intptr_t(const Message&)> init = nullptr) {
  // The script must be registered before RunModalDialog, which does not return until the dialog
  // ends. The body runs first, as an argument of EndDialog, and its result becomes the result of
  // the dialog.
  driver::OnDialog("PruebaControles", [body](DialogDriver& d) { EndDialog(d.Handle(), body(d.Handle())); });
  return RunModalDialog("PruebaControles", owner, [init](const Message& m) -> std::intptr_t {
    // A caller's init takes over the create step together with its result: 1 leaves the initial
    // focus to the dialog, 0 keeps the focus that init has set. Without an init the answer is 1.
    if (m.id == Msg::Create && init) return init(m);
    return m.id == Msg::Create;
  });
}

TEST(DialogItems, NumbersInTexts) {
  struct Case {
    const char* text;
    bool signedOk;
    std::int32_t signedValue;
    bool unsignedOk;
    std::uint32_t unsignedValue;
  };
  // Spaces around a number are accepted; a plus sign, trailing letters and empty text are not. The
  // signed reading covers -2147483648 to 2147483647, so 2147483648 is valid just as unsigned, and
  // a minus sign rules out the unsigned reading. A failed reading gives 0.
  const Case cases[] = {
      {" 42 ", true, 42, true, 42},
      {"-5", true, -5, false, 0},
      {"4294967295", false, 0, true, 4294967295u},
      {"-2147483648", true, INT32_MIN, false, 0},
      {"2147483648", false, 0, true, 2147483648u},
      {"12a", false, 0, false, 0},
      {"", false, 0, false, 0},
      {"+3", false, 0, false, 0},
  };
  WithDialog([&](WindowHandle d) {
    for (const Case& c : cases) {
      SetItemText(d, 101, c.text);
      // Starts as the opposite of the expected flag, so a reading that never writes it fails the
      // check.
      bool ok = !c.signedOk;
      EXPECT_EQ(ItemInt(d, 101, &ok), c.signedValue) << c.text;
      EXPECT_EQ(ok, c.signedOk) << c.text;
      ok = !c.unsignedOk;
      EXPECT_EQ(ItemUnsigned(d, 101, &ok), c.unsignedValue) << c.text;
      EXPECT_EQ(ok, c.unsignedOk) << c.text;
    }
    SetItemInt(d, 101, -17);
    EXPECT_EQ(ItemText(d, 101), "-17");
    // Above the signed maximum of 2147483647, so a setter that went through a signed number would
    // show a negative one.
    SetItemUnsigned(d, 101, 4000000000u);
    EXPECT_EQ(ItemText(d, 101), "4000000000");
    EXPECT_EQ(ItemInt(d, 999), 0) << "no such item";
    return 0;
  });
}

TEST(DialogItems, ChecksEnablingShowingTextsAndCaption) {
  WithDialog([](WindowHandle d) {
    // Takes the first and last id of the group and then the one to check; the others in that span,
    // here 103, end up unchecked.
    CheckRadioItem(d, 103, 104, 104);
    EXPECT_EQ(ItemCheck(d, 103), CheckState::Unchecked);
    EXPECT_EQ(ItemCheck(d, 104), CheckState::Checked);
    CheckItem(d, 102, CheckState::Checked);
    CheckItem(d, 102, CheckState::Indeterminate);
    EXPECT_EQ(ItemCheck(d, 102), CheckState::Checked) << "a two-state box has no third state";
    EnableItem(d, 109, false);
    EXPECT_FALSE(ItemEnabled(d, 109));
    ShowItem(d, 105, false);
    EXPECT_FALSE(ItemShown(d, 105));
    // The ampersand that marks the mnemonic is part of the text and is read back unchanged.
    SetItemText(d, 109, "&Más...");
    EXPECT_EQ(ItemText(d, 109), "&Más...");
    SetItemText(d, -1, "Apellidos:");
    EXPECT_EQ(ItemText(d, -1), "Apellidos:");
    SetDialogCaption(d, "Otra cosa");
    EXPECT_EQ(DialogCaption(d), "Otra cosa");
    EXPECT_EQ(DefaultButtonId(d), 1);
    SetDefaultButtonId(d, 2);
    EXPECT_EQ(DefaultButtonId(d), 2);
    EXPECT_EQ(DialogTemplateName(d), "PruebaControles");
    return 0;
  });
}

TEST(DialogItems, TabOrderSkipsWhatCannotTakeTheFocus) {
  WithDialog([](WindowHandle d) {
    const auto id = [](WindowHandle w) { return WindowId(w); };
    // Template order: 101 edit, 102 check, 103 radio (tab stop), 104 radio (none),
    // 105 list, 106 and 107 combos, 1, 2, 109.
    EXPECT_EQ(id(NextTabItem(d, DialogItem(d, 101))), 102);
    // Passes over 104, which is no tab stop.
    EXPECT_EQ(id(NextTabItem(d, DialogItem(d, 103))), 105);
    // Stays disabled for the rest of the test, so the same question from 103 now skips 105 as well
    // and reaches 106.
    EnableItem(d, 105, false);
    EXPECT_EQ(id(NextTabItem(d, DialogItem(d, 103))), 106);
    EXPECT_EQ(id(NextTabItem(d, DialogItem(d, 109))), 101) << "wraps";
    // The last argument asks for the previous item; going back from the first control wraps to the
    // last.
    EXPECT_EQ(id(NextTabItem(d, DialogItem(d, 101), true)), 109);
    return 0;
  });
}

TEST(DialogItems, LabelMnemonicFocusesTheFieldAfterIt) {
  WithDialog([](WindowHandle d) {
    // Starts away from the edit, so finding the focus there proves that the mnemonic moved it.
    FocusItem(d, 109);
    driver::PressKey(d, 'N', mod::kAlt);  // "&Nombre:" labels the edit 101
    EXPECT_TRUE(DialogDriver(d).Focused(101));
    return 0;
  });
}

// A bare letter works as Alt with it while the control with the focus takes
// no characters: it presses the button it marks, ticks the check box, or
// takes the focus to the labelled field; an edit or a list keeps it.
TEST(DialogItems, ABareLetterIsAMnemonicUnlessTheFocusedControlTakesCharacters) {
  // One key press: the control that has the focus, the letter, and what must be true afterwards.
  struct Case {
    int focus;
    int letter;
    std::vector<int> commands;  // the buttons pressed
    int focusAfter;
    CheckState lectivo;  // "&Lectivo"
  };
  // Ids 1, 2 and 102 take no characters, so their letters act as mnemonics. The edit 101 and the
  // list 105 keep theirs: no command is sent and the focus stays. Ticking the box also arrives as
  // a command, hence {102} in the second row.
  const Case cases[] = {
      {1, 'O', {109}, 109, CheckState::Unchecked},    // "&Otro..."
      {2, 'L', {102}, 102, CheckState::Checked},
      {102, 'N', {}, 101, CheckState::Unchecked},      // "&Nombre:" labels the edit
      {101, 'O', {}, 101, CheckState::Unchecked},      // typed into the edit
      {105, 'L', {}, 105, CheckState::Unchecked},      // the list's own search
  };
  for (const Case& c : cases) {
    std::vector<int> commands;
    driver::OnDialog("PruebaControles", [&](DialogDriver& d) {
      // Gives the list an item that begins with L, so its own search has something to find in the
      // last case.
      ListAddItem(DialogItem(d.Handle(), 105), "lunes");
      FocusItem(d.Handle(), c.focus);
      driver::PressKey(DialogItem(d.Handle(), c.focus), c.letter);
      EXPECT_TRUE(d.Focused(c.focusAfter)) << "letter " << char(c.letter) << " on " << c.focus;
      EXPECT_EQ(ItemCheck(d.Handle(), 102), c.lectivo) << "letter " << char(c.letter) << " on " << c.focus;
      EndDialog(d.Handle(), 0);
    });
    RunModalDialog("PruebaControles", kNoWindow, [&](const Message& m) -> std::intptr_t {
      // Collects clicks alone; other notifications arrive as Msg::Command too and would spoil the
      // comparison.
      if (m.id == Msg::Command && m.notifyCode == notify::kClicked) commands.push_back(m.commandId);
      return m.id == Msg::Create || m.id == Msg::Command;
    });
    EXPECT_EQ(commands, c.commands) << "letter " << char(c.letter) << " on " << c.focus;
  }
}

TEST(DialogItems, FocusGivenAtInitStays) {
  bool focused = false;
  WithDialog(
      [&](WindowHandle d) {
        focused = DialogDriver(d).Focused(109);
        return 0;
      },
      kNoWindow,
      [](const Message& m) -> std::intptr_t {
        // Runs during the create step, before the body looks at the focus. Returning 0 tells the
        // dialog that the focus is already placed; with 1 it would choose the first control
        // itself.
        FocusItem(m.window, 109);
        return 0;
      });
  EXPECT_TRUE(focused);
}

// Windows of a class of the program in a template show with the dialog,
// unless the template says NOT WS_VISIBLE.
TEST(DialogItems, TemplateWindowsShowWithTheDialogUnlessMadeInvisible) {
  vako_test::RecordingClass();
  vako_test::ResetRecorder();
  // Both flags start as the opposite of what is expected, so the test also fails if the script
  // never runs.
  bool plainShown = false;
  bool invisibleShown = true;
  driver::OnDialog("PruebaPaneles", [&](DialogDriver& d) {
    plainShown = WindowVisible(DialogItem(d.Handle(), 301));
    invisibleShown = WindowVisible(DialogItem(d.Handle(), 302));
    EndDialog(d.Handle(), 0);
  });
  RunModalDialog("PruebaPaneles", kNoWindow, [](const Message& m) -> std::intptr_t { return m.id == Msg::Create; });
  EXPECT_TRUE(plainShown);
  EXPECT_FALSE(invisibleShown);
}

TEST(DialogItems, OwnerIsDisabledWhileTheDialogIsUp) {
  WindowClass owner;
  owner.name = "PruebaDuenoDialogo";
  owner.procedure = DefaultProcedure;
  // Registers the class once per process, so the test can run repeatedly.
  if (!WindowClassRegistered(owner.name)) RegisterWindowClass(owner);
  WindowSpec spec;
  spec.className = owner.name;
  spec.style = kStyleOverlappedWindow | kStyleVisible;
  spec.rect = {10, 10, 610, 410};
  const WindowHandle window = CreateAppWindow(spec);
  bool enabledDuring = true;
  WithDialog(
      [&](WindowHandle) {
        // Has to be read while the dialog is up: once RunModalDialog has returned, the owner is
        // enabled again.
        enabledDuring = WindowEnabled(window);
        return 0;
      },
      window);
  EXPECT_FALSE(enabledDuring);
  EXPECT_TRUE(WindowEnabled(window));
  DestroyAppWindow(window);
}

TEST(DialogItems, TitleBarCloseActsAsEscape) {
  std::vector<int> commands;
  driver::OnDialog("PruebaInterior", [](DialogDriver& d) { driver::CloseFromTitleBar(d.Handle()); });
  const int result = RunModalDialog("PruebaInterior", kNoWindow, [&](const Message& m) -> std::intptr_t {
    if (m.id == Msg::Command) {
      commands.push_back(m.commandId);
      // Carries the command id in the result: closing sends command 2, the one Escape gives, so
      // the dialog returns 40 + 2 = 42.
      EndDialog(m.window, 40 + m.commandId);
    }
    return m.id == Msg::Create || m.id == Msg::Command;
  });
  EXPECT_EQ(result, 42);
  EXPECT_EQ(commands, std::vector<int>{2});
}

// Scripted input brings its capitals, keys and clicks with the modifiers
// asked for and lets them go again: nothing after it may be taken for a
// Shift-, Ctrl- or Alt- action.
TEST(DialogItems, ScriptedInputLeavesNoModifierHeld) {
  // An input action and the words that identify it when a modifier is still held afterwards.
  struct Case {
    const char* what;
    std::function<void(DialogDriver&)> act;
  };
  const auto window = [](DialogDriver& d) { return DialogItem(d.Handle(), 101); };
  const std::vector<Case> cases = {
      {"capitals typed by the dialog script", [](DialogDriver& d) { d.Type(101, "aBc"); }},
      {"a row clicked with Ctrl", [](DialogDriver& d) { d.ClickRow(105, 1, true, false); }},
      {"a row double-clicked with Shift", [](DialogDriver& d) { d.DoubleClickRow(105, 2, false, true); }},
      {"a dialog key with Shift and Ctrl", [](DialogDriver& d) { d.PressKey(key::kF2, true, true); }},
      {"queued capitals", [&](DialogDriver& d) { driver::TypeText(window(d), "ZZ"); }},
      {"a key with Ctrl and Alt", [&](DialogDriver& d) { driver::PressKey(window(d), key::kF5, mod::kControl | mod::kAlt); }},
      {"a system key with Alt", [&](DialogDriver& d) { driver::QueueSystemKey(window(d), key::kF3, mod::kAlt); DispatchPending(); }},
      {"a click with Shift", [&](DialogDriver& d) { driver::Click(window(d), {2, 2}, driver::Button::Left, mod::kShift); }},
      {"Ctrl held down, then let go", [&](DialogDriver& d) {
         // Sends the press and the release separately, so the key can be seen as held in between;
         // without that check the test could pass with key states never being tracked.
         driver::QueueKeyDown(window(d), key::kControl, mod::kControl);
         DispatchPending();
         EXPECT_TRUE(IsKeyHeld(key::kControl)) << "held until its release";
         driver::QueueKeyUp(window(d), key::kControl);
         DispatchPending();
       }},
  };
  for (const Case& c : cases) {
    WithDialog([&c](WindowHandle d) {
      // Three rows, because the row actions above use indexes 1 and 2.
      ListAddItem(DialogItem(d, 105), "uno");
      ListAddItem(DialogItem(d, 105), "dos");
      ListAddItem(DialogItem(d, 105), "tres");
      DialogDriver driver(d);
      c.act(driver);
      // Some actions just queue their input, so the queue is emptied before the key states are
      // read.
      DispatchPending();
      for (const int k : {key::kShift, key::kControl, key::kAlt}) EXPECT_FALSE(IsKeyHeld(k)) << c.what << ", key " << k;
      return 0;
    });
  }
}

TEST(DialogUnits, QuarterAndEighthOfTheFontsCharacterCell) {
  const DialogTemplate* t = FindDialogTemplate("PruebaControles");
  ASSERT_NE(t, nullptr);
  const Size base = DialogBaseUnits(*t);
  ASSERT_GT(base.width, 2);
  ASSERT_GT(base.height, 6);
  EXPECT_EQ(DialogUnitsToPixels(*t, {0, 0, 4, 8}), (Rect{0, 0, base.width, base.height}));
  // Four horizontal units make one cell width and eight vertical units one cell height. The left
  // edge is 40 / 4 = 10 cells and the width 400 / 4 = 100, so the right edge is 110; vertically 16
  // / 8 = 2 and 800 / 8 = 100 give 102.
  EXPECT_EQ(DialogUnitsToPixels(*t, {40, 16, 440, 816}), (Rect{10 * base.width, 2 * base.height, 110 * base.width,
                                                               102 * base.height}));
  // Position and size round separately: two controls of one size stay one size.
  const Rect a = DialogUnitsToPixels(*t, {1, 1, 51, 15});
  const Rect b = DialogUnitsToPixels(*t, {2, 3, 52, 17});
  EXPECT_EQ(a.Width(), b.Width());
  EXPECT_EQ(a.Height(), b.Height());
  // Half of the spare room on each axis: (101 - 20) / 2 = 40.5, cut to 40, and (50 - 10) / 2 = 20.
  EXPECT_EQ(CentredTopLeft({0, 0, 101, 50}, {20, 10}), (Point{40, 20}));
  // A window larger than its area gets a negative corner: (10 - 21) / 2 = -5.5 becomes -5 and (10
  // - 31) / 2 = -10.5 becomes -10, where rounding down would give -6 and -11.
  EXPECT_EQ(CentredTopLeft({0, 0, 10, 10}, {21, 31}), (Point{-5, -10})) << "halves truncated toward zero";
}

}  // namespace
