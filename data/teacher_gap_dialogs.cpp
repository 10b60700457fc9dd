// "Poner Máximos huecos..." and "Poner Máx.clases+huecos...": the maximum
// gaps and the maximum classes plus gaps of many teachers at once, and the
// dialog that asks which marks "Cambiar N o(y) ! por ?" changes.
#include <algorithm>
#include <string>

#include "data/bulk_commands.h"
#include "files/run_parameter_block.h"
#include "model/model.h"
#include "model/working/teacher_gap_limits.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/number_dialogs.h"
#include "services/numbers.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"

namespace data {
namespace {

using platform::Message;
using platform::WindowHandle;

// Runs three modal dialogs: two change conditions of many teachers at once, and the third only
// returns which marks were ticked. RunWithTeachers keeps the caller's teacher filter in a static
// while one of the first two is open, since a dialog procedure receives nothing but the message.
// Their apply steps read the controls, save the choices for next time, change the teachers and
// mark the data as modified. The Apply button does this without closing and then renews the
// average line, so a later Cancel does not take back what was applied.
constexpr int kApply = 99;
constexpr int kAverage = 46;
// The radio buttons of both teacher dialogs have consecutive ids from here, so the way chosen is
// the id minus this number.
constexpr int kFirstWay = 500;
// Upper bound of the number boxes in both teacher dialogs; the signed ones run from -kTop to kTop.
constexpr int kTop = model::kGapLimitMaximum;
// Condition codes passed to the model; each teacher dialog shows the average of its own one.
constexpr int kMaxGapsCode = 81;
constexpr int kClassesPlusGapsCode = 102;

// PideNumeroMxHu.
constexpr int kGapWays = 6;
constexpr int kSignedNumber = 821;
constexpr int kSignedSpin = 911;
constexpr int kMaximum = 812;
constexpr int kMaximumSpin = 912;
constexpr int kOwnLimitChoice = 49;
constexpr int kNumberLimitChoice = 50;
constexpr int kNumberLimit = 51;
constexpr int kNumberLimitSpin = 52;
constexpr int kPlusNumber = 813;
constexpr int kPlusSpin = 913;
constexpr int kComplementaryBox = 706;
constexpr int kIgnoreLoneBox = 711;
constexpr int kType16Box = 716;
constexpr int kGapHelpContext = 31063;

// PideNumeroMxClHu.
constexpr int kClassWays = 4;
constexpr int kClassSignedNumber = 811;
constexpr int kClassMaximum = 41;
constexpr int kClassMaximumSpin = 42;
constexpr int kSkipBreaksBox = 200;
constexpr int kClassHelpContext = 31104;

// CambiarNA.
constexpr int kChangeText = 99;
constexpr int kChangeN = 106;
constexpr int kChangeAdmiration = 107;
constexpr int kStrChangeBordering = 4342;
constexpr int kStrChangeOutsideSessions = 4341;
constexpr int kChangeBorderingCommand = 1191;

// The choices of PideNumeroMxHu that the settings file does not keep: they
// last while the program runs.
struct GapDialogMemory {
  // Starting at 0, it selects the first way and the teacher's own limit the first time the dialog
  // opens.
  int way = 0;  // bits 0-2 the way, bit 7 the "Número:" limit
  int numberLimit = 0;
};
GapDialogMemory& Memory() {
  static GapDialogMemory memory;
  return memory;
}

// The teachers the open dialog works on.
struct DialogTeachers {
  // An empty function stands for all teachers, not for none.
  std::function<bool(int)> chosen;
  int classWay = 0;
};
DialogTeachers& Teachers() {
  static DialogTeachers teachers;
  return teachers;
}

// The emptiness test must come first, because calling an empty std::function throws.
bool IsTeacherChosen(int teacher) { return !Teachers().chosen || Teachers().chosen(teacher); }

void SetChecked(WindowHandle dialog, int id, bool on) {
  platform::CheckItem(dialog, id, on ? platform::CheckState::Checked : platform::CheckState::Unchecked);
}

// A number box with its spin over low..high, starting at value.
void SetUpNumber(WindowHandle dialog, int edit, int spin, int low, int high, int value, int limit) {
  // The spin gets its buddy before its range and position, so that it is already tied to the box
  // when they are set. The value is clamped for both controls, so a stored number outside the
  // range opens at the nearest bound. Signed boxes are given a limit of 4 characters instead of 3,
  // which leaves room for the minus sign.
  const WindowHandle box = platform::DialogItem(dialog, edit);
  const WindowHandle upDown = platform::DialogItem(dialog, spin);
  platform::SetEditLimit(box, limit);
  platform::SetUpDownBuddy(upDown, box);
  platform::SetUpDownRange(upDown, low, high);
  platform::SetUpDownPosition(upDown, std::clamp(value, low, high));
  platform::SetItemInt(dialog, edit, std::clamp(value, low, high));
  if (low < 0) services::AcceptSignedDigitsOnly(box);
}

int ReadNumber(WindowHandle dialog, int edit, int low, int high) {
  // A negative low bound is what marks a box as signed, here as in SetUpNumber and KeepInRange.
  return services::ClampedNumberField(dialog, edit, low, high, low < 0);
}

// While typing, a number outside its range is put back within it.
void KeepInRange(const Message& m, int low, int high) {
  // Other notifications of the box need no check, and writing to the box on them would disturb the
  // user.
  if (m.notifyCode != platform::notify::kEditChange && m.notifyCode != platform::notify::kEditKillFocus) return;
  bool ok = false;
  const int typed = platform::ItemInt(m.window, m.commandId, &ok);
  // Leaving the box clamps whatever it holds, including text that the check made while typing lets
  // through.
  if (m.notifyCode == platform::notify::kEditKillFocus) {
    // While typing, text that is not yet a number, such as an empty box or a lone minus, is left
    // alone so that the user can go on. The branch below rewrites just numbers out of range; the
    // rewriting sends a new change notification, which finds the number in range and stops there.
    services::ClampNumberField(m.window, m.commandId, low, high, low < 0);
  } else if (ok && (typed < low || typed > high)) {
    platform::SetItemInt(m.window, m.commandId, std::clamp(typed, low, high));
  }
}

// The average of a teacher value (hundredths, two decimals) over the
// teachers whose maximum classes plus gaps is above 1.
std::string FormatAverageTeacherCount(int code) {
  int sum = 0;
  int teachers = 0;
  // Element 0 is left out here, as in the other loop over teachers.
  for (int t = 1; t < model::ElementCountOfKind(model::kTeachers); ++t) {
    const int classesPlusGaps = model::GetTeacherCondition(t, kClassesPlusGapsCode);
    // The filter uses classes plus gaps whichever value is being averaged, so both dialogs take
    // their average over the same teachers.
    if (classesPlusGaps <= 1) continue;
    sum += code == kClassesPlusGapsCode ? classesPlusGaps : model::GetTeacherCondition(t, code);
    ++teachers;
  }
  // Multiplying before the integer division keeps two decimals: gaps of 3, 2 and 2 give 700 / 3 =
  // 233 hundredths. With no teacher counted the average is 0 instead of a division by zero.
  return "Media: " + services::FormatHundredths(teachers == 0 ? 0 : sum * 100 / teachers);
}

// ---- PideNumeroMxHu.

void EnableNumberLimit(WindowHandle dialog) {
  // The numeric limit and its spin can be used just while the "by number" choice is marked, so
  // this runs when the dialog opens and on a click on either choice.
  const bool byNumber = services::IsItemChecked(dialog, kNumberLimitChoice);
  platform::EnableItem(dialog, kNumberLimit, byNumber);
  platform::EnableItem(dialog, kNumberLimitSpin, byNumber);
}

std::intptr_t GapDialogCreate(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().helpContextId = kGapHelpContext;
  const GapDialogMemory& memory = Memory();
  // Three bits can hold 0 to 7 but there are six ways, so the remembered way is capped at 5 to
  // stay on an existing button.
  platform::CheckRadioItem(dialog, kFirstWay, kFirstWay + kGapWays - 1,
                           kFirstWay + std::min(memory.way & model::kGapLimitWayMask, kGapWays - 1));
  const bool byNumber = (memory.way & model::kGapLimitByNumber) != 0;
  platform::CheckRadioItem(dialog, kOwnLimitChoice, kNumberLimitChoice, byNumber ? kNumberLimitChoice : kOwnLimitChoice);
  // The signed number and the maximum come back from the run parameters and the numeric limit from
  // Memory(), while the extra number starts at 0 at each opening.
  SetUpNumber(dialog, kSignedNumber, kSignedSpin, -kTop, kTop, files::RunInt16(files::RunShort::MaxGapsSigned), 4);
  SetUpNumber(dialog, kMaximum, kMaximumSpin, 0, kTop, files::RunInt8(files::RunByte::MaxGapsNumber), 3);
  SetUpNumber(dialog, kNumberLimit, kNumberLimitSpin, 0, kTop, memory.numberLimit, 3);
  SetUpNumber(dialog, kPlusNumber, kPlusSpin, -kTop, kTop, 0, 4);
  SetChecked(dialog, kComplementaryBox, files::RunInt8(files::RunByte::PlaceComplementarySimple) != 0);
  SetChecked(dialog, kIgnoreLoneBox, (files::RunInt8(files::RunByte::MaxGapsFlags) & model::kGapLimitIgnoreLoneUnits) != 0);
  // It reads the radio buttons, so it has to follow the CheckRadioItem calls above.
  EnableNumberLimit(dialog);
  platform::SetItemText(dialog, kAverage, FormatAverageTeacherCount(kMaxGapsCode));
  return 1;
}

// Returns the index of the first marked button among the given number of ways, or 0 if none is
// marked.
int CheckedWay(WindowHandle dialog, int ways) {
  for (int w = 0; w < ways; ++w) {
    if (services::IsItemChecked(dialog, kFirstWay + w)) return w;
  }
  return 0;
}

// Gathers the dialog into a TeacherGapLimitRequest and hands it to the model with the filter. On
// the way it stores the choices that the next opening restores, some in the run parameters and the
// rest in Memory().
void ApplyGapDialog(WindowHandle dialog) {
  auto set = files::RunParameterSet();
  const int options = services::IsItemChecked(dialog, kIgnoreLoneBox) ? model::kGapLimitIgnoreLoneUnits : 0;
  files::SetRunByte(set, files::RunByte::PlaceComplementarySimple, services::IsItemChecked(dialog, kComplementaryBox) ? 1 : 0);
  // Just the lone-units bit is replaced; the other bits of this byte belong to other settings and
  // must survive.
  files::SetRunByte(set, files::RunByte::MaxGapsFlags,
                    (files::RunInt8(files::RunByte::MaxGapsFlags) & ~model::kGapLimitIgnoreLoneUnits) | options);
  GapDialogMemory& memory = Memory();
  // Way and kind of limit share one number: way 2 with the numeric limit gives 2 + 128 = 130.
  // GapDialogCreate takes it apart again with the same masks.
  memory.way = CheckedWay(dialog, kGapWays) | (services::IsItemChecked(dialog, kNumberLimitChoice) ? model::kGapLimitByNumber : 0);
  model::TeacherGapLimitRequest request;
  request.way = memory.way;
  request.maximum = ReadNumber(dialog, kMaximum, 0, kTop);
  memory.numberLimit = ReadNumber(dialog, kNumberLimit, 0, kTop);
  request.limitNumber = memory.numberLimit;
  request.number = ReadNumber(dialog, kSignedNumber, -kTop, kTop);
  request.extra = ReadNumber(dialog, kPlusNumber, -kTop, kTop);
  files::SetRunByte(set, files::RunByte::MaxGapsNumber, request.maximum);
  files::SetRunShort(set, files::RunShort::MaxGapsSigned, request.number);
  // With no filter the request says explicitly that all teachers are meant, since the function
  // passed to the model is then empty.
  request.flags = (services::IsItemChecked(dialog, kType16Box) ? 1 : 0) | (Teachers().chosen ? 0 : model::kGapLimitAllTeachers);
  request.options = options;
  request.complementaryWithGroup = services::IsItemChecked(dialog, kComplementaryBox);
  model::ApplyTeacherGapLimits(request, Teachers().chosen);
  model::MarkDataModified();
}

// Returns 1 for what it handles and 0 for the rest. Commands 1 and 2 are the standard OK and
// Cancel ids of Windows; OK ends the dialog with 1 and Cancel with -1.
std::intptr_t GapDialogProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return GapDialogCreate(m.window);
    case platform::Msg::Command:
      switch (m.commandId) {
        case kApply:
          ApplyGapDialog(m.window);
          // The average is worked out from the stored conditions, so it is renewed after they have
          // changed.
          platform::SetItemText(m.window, kAverage, FormatAverageTeacherCount(kMaxGapsCode));
          return 1;
        case 1:
          ApplyGapDialog(m.window);
          platform::EndDialog(m.window, 1);
          return 1;
        case 2: platform::EndDialog(m.window, -1); return 1;
        case services::kHelpCommand: services::ShowContextHelp(m.window); return 1;
        case kOwnLimitChoice:
        case kNumberLimitChoice:
          EnableNumberLimit(m.window);
          return 1;
        case kMaximum:
        case kNumberLimit: KeepInRange(m, 0, kTop); return 1;
        case kSignedNumber:
        case kPlusNumber: KeepInRange(m, -kTop, kTop); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

// ---- PideNumeroMxClHu.

int UnitsWithComplementary(int teacher) {
  // Sum of the teacher's first two totals; ways 0 and 1 of ApplyClassDialog start from it.
  const model::ElementTotals totals = model::ElementTotalsOf(model::kTeachers, teacher);
  return totals.values[0] + totals.values[1];
}

std::intptr_t ClassDialogCreate(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().helpContextId = kClassHelpContext;
  // This dialog opens with the first way each time, unlike the gap dialog, which remembers the
  // last one.
  platform::CheckRadioItem(dialog, kFirstWay, kFirstWay + kClassWays - 1, kFirstWay);
  SetUpNumber(dialog, kClassSignedNumber, kSignedSpin, -kTop, kTop, 0, 4);
  // The maximum starts at kTop, so it limits nothing further unless the user lowers it.
  SetUpNumber(dialog, kClassMaximum, kClassMaximumSpin, 0, kTop, kTop, 3);
  SetChecked(dialog, kSkipBreaksBox,
             services::pref::AnyBit(services::pref::kResizeOptions, services::pref::kClassesPlusGapsSkipBreaks));
  platform::SetItemText(dialog, kAverage, FormatAverageTeacherCount(kClassesPlusGapsCode));
  return 1;
}

// Sets classes plus gaps for each chosen teacher from the marked way. With 5 stored, units of 7
// and a number of 2, the ways 0 to 3 give 7, 9, 2 and 7; a maximum of 6 then turns them into 6, 6,
// 2 and 6.
void ApplyClassDialog(WindowHandle dialog) {
  const std::uint8_t options = services::pref::Byte(services::pref::kResizeOptions);
  const std::uint8_t skip = services::IsItemChecked(dialog, kSkipBreaksBox) ? services::pref::kClassesPlusGapsSkipBreaks : 0;
  // The options byte is shared, so one bit is changed and the rest is written back as read.
  services::pref::SetByte(services::pref::kResizeOptions,
                          static_cast<std::uint8_t>((options & ~services::pref::kClassesPlusGapsSkipBreaks) | skip));
  const int way = CheckedWay(dialog, kClassWays);
  const int maximum = ReadNumber(dialog, kClassMaximum, 0, kTop);
  const int number = ReadNumber(dialog, kClassSignedNumber, -kTop, kTop);
  for (int t = 1; t < model::ElementCountOfKind(model::kTeachers); ++t) {
    if (!IsTeacherChosen(t)) continue;
    const int present = model::GetTeacherCondition(t, kClassesPlusGapsCode);
    int value = present;
    switch (way) {
      // This way raises a value that is too small for the teacher's units and keeps a larger one,
      // unless the maximum cuts it.
      case 0: value = std::max(present, UnitsWithComplementary(t)); break;
      case 1: value = UnitsWithComplementary(t) + number; break;
      case 2: value = number; break;
      default: value = present + number; break;
    }
    // The signed number can take the sum below zero, and the clamp stores 0 in that case.
    model::SetTeacherCondition(t, kClassesPlusGapsCode, std::clamp(value, 0, maximum));
  }
  model::MarkDataModified();
}

std::intptr_t ClassDialogProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return ClassDialogCreate(m.window);
    case platform::Msg::Command:
      switch (m.commandId) {
        case kApply:
          ApplyClassDialog(m.window);
          platform::SetItemText(m.window, kAverage, FormatAverageTeacherCount(kClassesPlusGapsCode));
          return 1;
        case 1:
          ApplyClassDialog(m.window);
          platform::EndDialog(m.window, 1);
          return 1;
        case 2: platform::EndDialog(m.window, -1); return 1;
        case services::kHelpCommand: services::ShowContextHelp(m.window); return 1;
        case kClassMaximum: KeepInRange(m, 0, kTop); return 1;
        case kClassSignedNumber: KeepInRange(m, -kTop, kTop); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

// ---- CambiarNA.

int ChosenMarks(WindowHandle dialog) {
  // Bit 0 stands for the N box and bit 1 for the ! box, so both together give 3 and 0 means that
  // nothing is ticked.
  return (services::IsItemChecked(dialog, kChangeN) ? 1 : 0) | (services::IsItemChecked(dialog, kChangeAdmiration) ? 2 : 0);
}

std::intptr_t ChangeDialogProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      services::CentreDialog(m.window);
      // The creation parameter is the id of the command that opened the dialog, and it picks which
      // question is shown.
      platform::SetItemText(m.window, kChangeText,
                            services::LoadResString(m.createParam == kChangeBorderingCommand ? kStrChangeBordering
                                                                                            : kStrChangeOutsideSessions));
      // OK starts disabled because no mark is ticked yet; each click on a box decides again
      // whether it can be used.
      platform::EnableItem(m.window, 1, false);
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kChangeN:
        case kChangeAdmiration: platform::EnableItem(m.window, 1, ChosenMarks(m.window) != 0); return 1;
        case 1:
          // Checked again on accepting, so the dialog never ends with an empty choice.
          if (ChosenMarks(m.window) != 0) platform::EndDialog(m.window, ChosenMarks(m.window));
          return 1;
        case 2: platform::EndDialog(m.window, -1); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

int RunWithTeachers(const char* name, WindowHandle owner, platform::DialogProcedure procedure,
                    const std::function<bool(int)>& chosen) {
  // Set before the dialog runs and cleared once it has closed, so the filter does not outlive the
  // call. There is one slot, so these two dialogs must not be open at the same time.
  Teachers().chosen = chosen;
  const int result = services::RunDialogInModalLevel(name, owner, procedure);
  Teachers().chosen = nullptr;
  return result;
}

}  // namespace

// Gives 1 after OK and -1 after Cancel; an empty filter means all teachers.
int AskTeacherGapLimits(WindowHandle owner, const std::function<bool(int)>& chosen) {
  return RunWithTeachers("PideNumeroMxHu", owner, GapDialogProc, chosen);
}

int AskClassesPlusGaps(WindowHandle owner, const std::function<bool(int)>& chosen) {
  return RunWithTeachers("PideNumeroMxClHu", owner, ClassDialogProc, chosen);
}

// Gives the marks as 1, 2 or 3, or -1 after Cancel; changing them is left to the caller.
int AskMarksToChange(WindowHandle owner, int commandId) {
  return services::RunDialogInModalLevel("CambiarNA", owner, ChangeDialogProc, commandId);
}

}  // namespace data
