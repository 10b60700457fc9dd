#include "runs/place_change_dialogs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "files/run_parameter_block.h"
#include "files/settings_file.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "setup/setup.h"

namespace runs {
namespace {

using files::RunByte;
using platform::CheckState;
using platform::WindowHandle;

constexpr int kCancel = 2;
constexpr int kAdvanced = 110;
constexpr int kClearSelection = 97;
constexpr int kFirstDefault = 100;
constexpr int kFirstCustom = 200;
constexpr int kClearBox = 709;
constexpr int kStoredSets = 4;
constexpr int kEmptySet = 255;
constexpr int kRespectAlways = 3;
constexpr int kGapLimitFlagsMask = 0x18;  // bits 3 and 4 of the teacher gap limit flags
constexpr int kUnlimitedAttempts = 255;
constexpr int kAdvancedAlwaysByte = 74;   // ProgramPreferences: bit 0 "Entrar siempre en avanzadas"
constexpr int kStrAbandonChanges = 6;
constexpr int kLastDifficultButton = 104;
constexpr int kCurrentButton = 103;
constexpr int kMaxTimetableChoice = 2;

bool Checked(WindowHandle d, int id) { return platform::ItemCheck(d, id) == CheckState::Checked; }
void Check(WindowHandle d, int id, bool on) { platform::CheckItem(d, id, on ? CheckState::Checked : CheckState::Unchecked); }

std::int64_t CustomSetOffset(int k) { return files::kCustomRunParametersOffset + files::kRunParameterSetSize * k; }
std::int64_t DefaultSetOffset(int k) { return files::kDefaultRunParametersOffset + files::kRunParameterSetSize * k; }

bool DaySelectionActive() {
  for (int cell = 0; cell < model::kMaxCells; ++cell) {
    if (generator::IsCellSelected(cell)) return true;
  }
  return false;
}

// A stored set read over the run parameter set, keeping "Borrar horas NO
// fijas" as ticked; false (nothing changed) when the read failed.
bool LoadStoredSet(WindowHandle d, std::int64_t offset) {
  std::array<std::uint8_t, files::kRunParameterSetBytes> set{};
  if (!files::ReadSettings(offset, set)) return false;
  std::copy(set.begin(), set.end(), files::RunParameterSet().begin());
  files::SetRunByte(files::RunParameterSet(), RunByte::ClearNonFixed, Checked(d, kClearBox) ? 1 : 0);
  return true;
}

void OnSimpleCreate(WindowHandle d) {
  services::CentreDialog(d);
  setup::ShowSelectionSummary(d);
  for (int k = 0; k < kStoredSets; ++k) {
    std::array<std::uint8_t, files::kRunParameterSetBytes> set{};
    if (!files::ReadSettings(CustomSetOffset(k), set)) break;
    platform::EnableItem(d, kFirstCustom + k, set[static_cast<int>(RunByte::StopOnDifficult)] != kEmptySet);
  }
  files::SetRunByte(files::RunParameterSet(), RunByte::ClearNonFixed, 0);
  platform::FocusItem(d, kAdvanced);
}

void OnSimpleCommand(WindowHandle d, int id) {
  if (id >= kFirstDefault && id < kFirstDefault + kStoredSets) {
    const int k = id - kFirstDefault;
    if (!LoadStoredSet(d, DefaultSetOffset(k))) return;
    model::SetCondition(model::kWordTeacherGapLimitsRespect, k == 0 ? 0 : kRespectAlways);
    platform::EndDialog(d, 1);
  } else if (id >= kFirstCustom && id < kFirstCustom + kStoredSets) {
    if (!LoadStoredSet(d, CustomSetOffset(id - kFirstCustom))) return;
    if (files::RunInt8(RunByte::MaxGapsFlags) & kGapLimitFlagsMask) model::SetCondition(model::kWordTeacherGapLimitsRespect, kRespectAlways);
    platform::EndDialog(d, 1);
  } else if (id == kClearSelection) {
    setup::SaveAndClearPlacingSelection();
    setup::ShowSelectionSummary(d);
  } else if (id == kAdvanced) {
    platform::EndDialog(d, 0);
  } else if (id == kCancel) {
    platform::EndDialog(d, -1);
  }
}

std::intptr_t PideIndefPonSimpleDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      OnSimpleCreate(m.window);
      return 1;
    case platform::Msg::Command:
      OnSimpleCommand(m.window, m.commandId);
      return 1;
    default: return 0;
  }
}

// The fields of the advanced dialog: the edit, where its value lives in the
// run parameter set, and its range.
enum class Width { kInt, kShort, kByte };
struct NumberField {
  int id;
  int offset;
  Width width;
  int minimum;
  int maximum;
};

constexpr int kMost = 999999;
constexpr std::array<NumberField, 23> kNumbers{{
    {800, 0, Width::kInt, 0, kMost},    {801, 4, Width::kInt, -1, kMost},    {802, 8, Width::kInt, -1, kMost},
    {803, 12, Width::kInt, -1, kMost},  {804, 16, Width::kInt, -1, kMost},   {805, 20, Width::kInt, 0, kMost},
    {806, 24, Width::kInt, 0, kMost},   {807, 28, Width::kInt, -1, kMost},   {809, 36, Width::kInt, 0, kMost},
    {810, 40, Width::kInt, 0, kMost},   {824, 44, Width::kInt, 0, kMost},    {823, 48, Width::kInt, 0, kMost},
    {813, 52, Width::kInt, 0, kMost},   {827, 56, Width::kShort, 0, 9999},   {828, 58, Width::kShort, 0, 9999},
    {829, 60, Width::kShort, 0, 32767}, {849, 62, Width::kShort, 0, 32767}, {822, 65, Width::kByte, 0, 255},
    {820, 75, Width::kByte, 0, 255},    {821, 76, Width::kByte, 0, 99},      {825, 79, Width::kByte, 0, 255},
    {811, 88, Width::kShort, -252, 252}, {812, 90, Width::kByte, 0, 252},
}};

// The check boxes: the byte and the bit they set.
struct CheckField {
  int id;
  int offset;
  int bit;  // 0: the whole byte is 0 or 1
};
constexpr std::array<CheckField, 21> kChecks{{
    {700, 64, 0}, {702, 66, 0},     {703, 67, 0},     {704, 68, 0},     {705, 69, 0},     {706, 70, 0},
    {707, 71, 0}, {708, 72, 0},     {709, 73, 0},     {713, 77, 0},     {729, 78, 0x01},  {731, 78, 0x02},
    {732, 78, 0x04}, {716, 80, 0x01}, {717, 80, 0x02}, {718, 80, 0x04}, {719, 80, 0x08}, {720, 80, 0x10},
    {711, 91, 0x04}, {741, 91, 0x08}, {740, 91, 0x10},
}};
constexpr int kProfessorRadio = 728;
constexpr int kTotalsRadio = 729;
constexpr int kRebuildBox = 732;
constexpr int kUnfixBox = 708;
constexpr int kIndefiniteBox = 703;
constexpr int kWithRefillBox = 704;
constexpr int kFirstLimitedTries = 801;
constexpr int kLastLimitedTries = 807;

std::int64_t ReadField(const NumberField& f) {
  auto set = files::RunParameterSet();
  switch (f.width) {
    case Width::kInt: return files::GetRunInt(set, static_cast<files::RunInt>(f.offset));
    case Width::kShort: return files::GetRunShort(set, static_cast<files::RunShort>(f.offset));
    case Width::kByte: return files::GetRunByte(set, static_cast<RunByte>(f.offset));
  }
  return 0;
}

void WriteField(const NumberField& f, std::int64_t value) {
  value = std::clamp<std::int64_t>(value, f.minimum, f.maximum);
  auto set = files::RunParameterSet();
  switch (f.width) {
    case Width::kInt: files::SetRunInt(set, static_cast<files::RunInt>(f.offset), static_cast<std::int32_t>(value)); break;
    case Width::kShort: files::SetRunShort(set, static_cast<files::RunShort>(f.offset), static_cast<int>(value)); break;
    case Width::kByte: files::SetRunByte(set, static_cast<RunByte>(f.offset), static_cast<int>(value)); break;
  }
}

std::int64_t ParseNumber(const std::string& text) {
  std::int64_t value = 0;
  bool negative = false;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 100000000; ++i) value = value * 10 + (text[i] - '0');
  return negative ? -value : value;
}

bool CheckOn(const CheckField& c) {
  const int byte = files::RunParameterSet()[static_cast<std::size_t>(c.offset)];
  return c.bit == 0 ? byte != 0 : (byte & c.bit) != 0;
}

void StoreCheck(const CheckField& c, bool on) {
  std::uint8_t& byte = files::RunParameterSet()[static_cast<std::size_t>(c.offset)];
  if (c.bit == 0) {
    byte = on ? 1 : 0;
  } else {
    byte = static_cast<std::uint8_t>(on ? byte | c.bit : byte & ~c.bit);
  }
}

void ApplyEnabling(WindowHandle d) {
  platform::EnableItem(d, kRebuildBox, !Checked(d, kTotalsRadio) && !Checked(d, kUnfixBox));
}

void OnAdvancedCreate(WindowHandle d) {
  services::CentreDialog(d);
  for (const NumberField& f : kNumbers) {
    platform::SetItemText(d, f.id, std::to_string(ReadField(f)));
  }
  for (const CheckField& c : kChecks) {
    Check(d, c.id, CheckOn(c));
  }
  Check(d, kProfessorRadio, !Checked(d, kTotalsRadio));
  const bool restricted = DaySelectionActive() || model::Condition(model::kWordDifficultUnitAttempts) == kUnlimitedAttempts;
  for (int id = kFirstLimitedTries; id <= kLastLimitedTries; ++id) platform::EnableItem(d, id, !restricted);
  ApplyEnabling(d);
}

void OnAdvancedAccept(WindowHandle d) {
  for (const NumberField& f : kNumbers) {
    WriteField(f, ParseNumber(platform::ItemText(d, f.id)));
  }
  for (const CheckField& c : kChecks) {
    StoreCheck(c, Checked(d, c.id));
  }
  platform::EndDialog(d, 1);
}

std::intptr_t PideIndefPonDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      OnAdvancedCreate(m.window);
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case 1: OnAdvancedAccept(m.window); break;
        case kCancel: platform::EndDialog(m.window, -1); break;
        // "Indefinido" and "con reponer" exclude each other.
        case kIndefiniteBox:
          if (Checked(m.window, kIndefiniteBox)) Check(m.window, kWithRefillBox, false);
          break;
        case kWithRefillBox:
          if (Checked(m.window, kWithRefillBox)) Check(m.window, kIndefiniteBox, false);
          break;
        default: break;
      }
      ApplyEnabling(m.window);
      return 1;
    default: return 0;
  }
}

int RunAdvancedOptions() {
  auto set = files::RunParameterSet();
  std::uint8_t& ignored = set[static_cast<int>(RunByte::NotConsidered)];
  ignored = static_cast<std::uint8_t>(ignored & ~(files::kIgnoreFirstToPlace | files::kIgnoreGroupOrder));
  files::SetRunByte(set, RunByte::ClearNonFixed, 0);
  if (files::RunInt8(RunByte::ThenRemoveGaps) != 0) files::SetRunByte(set, RunByte::ThenRemoveGapsWithRefill, 0);
  if (model::Condition(model::kWordDifficultUnitAttempts) == kUnlimitedAttempts) {
    files::SetRunInt(set, files::RunInt::MoveTimetableSeconds, 0);
    files::SetRunByte(set, RunByte::StopOnDifficult, 0);
    files::SetRunInt(set, files::RunInt::RestartUnits, 0);
  }
  const std::array<std::uint8_t, files::kRunParameterBlockSize> before = [] {
    std::array<std::uint8_t, files::kRunParameterBlockSize> copy{};
    std::copy_n(files::RunParameterBlock().begin(), copy.size(), copy.begin());
    return copy;
  }();
  const int result =
      services::RunDialogInModalLevel("PideIndefPon", services::ShellState().mainWindow, PideIndefPonDlgProc);
  const bool changed = !std::equal(before.begin(), before.end(), files::RunParameterBlock().begin());
  if (result < 0 && changed &&
      services::AskYesNoById(kStrAbandonChanges, services::kStyleExclamation | services::kStyleSecondDefault) ==
          platform::kAnswerYes) {
    std::copy(before.begin(), before.end(), files::RunParameterBlock().begin());
  }
  if (result > 0 && files::RunInt8(RunByte::ClearNonFixed) != 0) setup::ClearNonFixedPlacements(setup::kClearWithoutAsking);
  return result;
}

std::intptr_t PideTipoHorario1DlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      services::CentreDialog(m.window);
      platform::EnableItem(m.window, kLastDifficultButton, m.createParam != 0);
      return 1;
    case platform::Msg::Command:
      // Closing the box keeps the best timetable, as "hor_minp" does.
      if (m.commandId == 1 || m.commandId == kCancel) platform::EndDialog(m.window, 0);
      if (m.commandId == kCurrentButton) platform::EndDialog(m.window, 1);
      if (m.commandId == kLastDifficultButton) platform::EndDialog(m.window, 2);
      return 1;
    default: return 0;
  }
}

}  // namespace

int AskPlaceChangeOptions() {
  const bool advancedAlways = (services::ShellState().preferences[kAdvancedAlwaysByte] & 1) != 0;
  if (!DaySelectionActive() && model::Condition(model::kWordDifficultUnitAttempts) != kUnlimitedAttempts &&
      !advancedAlways) {
    const int result = services::RunDialogInModalLevel("PideIndefPonSimple", services::ShellState().mainWindow,
                                                       PideIndefPonSimpleDlgProc);
    if (result > 0) {
      if (files::RunInt8(RunByte::ClearNonFixed) != 0) setup::ClearNonFixedPlacements(setup::kClearWithoutAsking);
      return result;
    }
    if (result < 0) return -1;
  }
  return RunAdvancedOptions();
}

int AskTimetableToKeep(bool lastDifficult) {
  const int result = services::RunDialogInModalLevel("PideTipoHorario1", services::ShellState().mainWindow,
                                                     PideTipoHorario1DlgProc, lastDifficult ? 1 : 0);
  return std::clamp(result, 0, kMaxTimetableChoice);
}

}  // namespace runs
