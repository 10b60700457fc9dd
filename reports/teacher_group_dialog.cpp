// "Asigne o quite asignaturas" (AsignaturasProGru): the entries of one
// teacher-group cell, those he teaches first; a double click or Return on
// an entry takes him off it or puts him in it. Entries that have a teacher
// now are drawn grey.
#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "reports/teacher_group_cells.h"
#include "reports/teacher_group_subjects.h"
#include "services/shell_state.h"
#include "services/system_colours.h"

namespace reports {
namespace {

constexpr int kProGruTeacherField = 101;
constexpr int kProGruGroupField = 102;
constexpr int kProGruBlockField = 120;
constexpr int kProGruEntryList = 200;
constexpr int kProGruDialogHelp = 31113;
constexpr unsigned kProGruItemText = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

struct ProGruDialogState {
  int teacher = 0;
  int group = 0;
  std::vector<ProGruEntry> entries;
};

ProGruDialogState& ProGruDialog() {
  static ProGruDialogState state;
  return state;
}

// The element's description, at most `chars` characters of it.
std::string ProGruDescription(int kind, int element, std::size_t chars = 255) {
  char text[256] = {};
  model::DescribeElement(element, kind, text);
  return platform::Utf8From1252(std::string(text).substr(0, chars));
}

std::string ProGruItemText(const ProGruEntry& e) {
  char code[16] = {};
  model::FormatCodeLevel(model::kSubjects, e.subject, code);
  const int pairs = CountTeacherSubjectPairs(ProGruDialog().teacher, e.subject);
  return platform::Utf8From1252(code) + ": " + ProGruDescription(model::kSubjects, e.subject, 35) + " (" +
         std::to_string(pairs & 0xFFFF) + "-" + std::to_string(pairs >> 16) + ")";
}

bool ProGruEntryHasTeacher(const ProGruEntry& e) {
  const std::uint8_t* entry = ProGruEntryAt(e.block, e.entry);
  return entry != nullptr && model::EntryTeacher(entry) != 0;
}

void DrawProGruItem(const platform::DrawItemInfo& item) {
  const std::vector<ProGruEntry>& entries = ProGruDialog().entries;
  if (item.canvas == nullptr || item.item < 0 || item.item >= static_cast<int>(entries.size())) return;
  const ProGruEntry& e = entries[static_cast<std::size_t>(item.item)];
  platform::Canvas& canvas = *item.canvas;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  services::SetSystemColours(canvas, selected ? 1 : 0);
  if (!selected && ProGruEntryHasTeacher(e)) canvas.SetTextColour(platform::SystemColour(platform::SysColour::GreyText));
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  platform::Rect box = item.rect;
  canvas.DrawText(box, ProGruItemText(e), kProGruItemText);
  services::SetSystemColours(canvas, 0);
}

void ShowProGruSelectedBlock(platform::WindowHandle dialog) {
  const int row = platform::ListCurrent(platform::DialogItem(dialog, kProGruEntryList));
  const std::vector<ProGruEntry>& entries = ProGruDialog().entries;
  if (row < 0 || row >= static_cast<int>(entries.size()) || model::IsValidBlock(entries[static_cast<std::size_t>(row)].block) == 0) return;
  platform::SetItemText(dialog, kProGruBlockField, std::to_string(entries[static_cast<std::size_t>(row)].block));
}

void ToggleProGruSelectedEntry(platform::WindowHandle dialog) {
  const platform::WindowHandle list = platform::DialogItem(dialog, kProGruEntryList);
  const int row = platform::ListCurrent(list);
  const ProGruDialogState& s = ProGruDialog();
  if (row < 0 || row >= static_cast<int>(s.entries.size())) return;
  if (ToggleProGruEntry(s.teacher, s.group, s.entries[static_cast<std::size_t>(row)]) != 0) platform::InvalidateWindow(list);
}

std::intptr_t OnCreateProGruDialog(platform::WindowHandle dialog) {
  const ProGruDialogState& s = ProGruDialog();
  platform::SetItemText(dialog, kProGruTeacherField, ProGruDescription(model::kTeachers, s.teacher));
  platform::SetItemText(dialog, kProGruGroupField, ProGruDescription(model::kGroups, s.group));
  const platform::WindowHandle list = platform::DialogItem(dialog, kProGruEntryList);
  for (const ProGruEntry& e : s.entries) platform::ListAddItem(list, ProGruItemText(e));
  platform::SetListCurrent(list, 0);
  ShowProGruSelectedBlock(dialog);
  services::ShellState().helpContextId = kProGruDialogHelp;
  return 1;
}

std::intptr_t AsignaturasProGruDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateProGruDialog(m.window);
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawProGruItem(*m.drawItem);
      return 1;
    case platform::Msg::Command:
      if (m.commandId == kProGruEntryList) {
        if (m.notifyCode == platform::notify::kListSelChange) ShowProGruSelectedBlock(m.window);
        if (m.notifyCode == platform::notify::kListDoubleClick) ToggleProGruSelectedEntry(m.window);
        return 1;
      }
      if (m.commandId == 1 && platform::FocusedWindow() == platform::DialogItem(m.window, kProGruEntryList)) {
        ToggleProGruSelectedEntry(m.window);
        return 1;
      }
      if (m.commandId == 1161) platform::PostMsg(services::ShellState().mainWindow, platform::CommandMessage(1161));
      if (m.commandId == 1 || m.commandId == 2) platform::EndDialog(m.window, 1);
      return 1;
    default: return 0;
  }
}

}  // namespace

void RunTeacherGroupEntriesDialog(platform::WindowHandle owner, int teacher, int group) {
  ComputeProGruCell(teacher, group);
  ProGruDialogState& s = ProGruDialog();
  s.teacher = teacher;
  s.group = group;
  s.entries = ProGruTables().lists[kProGruAssigned];
  const std::vector<ProGruEntry>& open = ProGruTables().lists[kProGruOpen];
  s.entries.insert(s.entries.end(), open.begin(), open.end());
  if (s.entries.empty()) return;
  platform::RunModalDialog("AsignaturasProGru", owner, AsignaturasProGruDlgProc, 0);
  s.entries.clear();
}

}  // namespace reports
