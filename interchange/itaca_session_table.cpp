// The ITACA session list and the frame of the session dialogs: the sessions
// table and its plantillas read into the list, the map checked, the dialogs
// run over it, and Cancel able to bring the whole map back.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "files/admin_codes.h"
#include "files/code_table_layouts.h"
#include "files/session_map.h"
#include "files/timetable_state.h"
#include "interchange/interchange.h"
#include "interchange/itaca_code_rows.h"
#include "interchange/itaca_sessions.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"

namespace interchange {
namespace {

constexpr int kStrMapLost = 10756;
constexpr int kStrAbandonSessionChanges = 6;
constexpr int kSessionsHelp = 31152;
constexpr int kHoursHelp = 1015;
constexpr int kModifiedCodes = 0x3FB;
constexpr int kTemplateLine = files::itaca::kTemplateRecord;  // 110 bytes and a line end
constexpr int kSessionLine = files::itaca::kSessionRecord;    // 23 bytes and a line end
// A plantilla line is a 10-character code followed by 100 characters of texts, which makes up its
// 110 bytes.
constexpr int kTemplateCode = 10;
constexpr int kTemplateTexts = 100;
// The session line without its line end. With the 100 characters of plantilla texts behind it, the
// record comes to 123 characters.
constexpr int kSessionLineKept = 23;

// The session records: each line of the sessions table with the
// descriptions of the first plantilla line of its code.
bool LoadSessionList(platform::WindowHandle owner) {
  const std::optional<std::vector<std::uint8_t>> templates = ReadCodeTable(files::kSessionTemplateTable, kTemplateLine, false, owner);
  if (!templates) return false;
  const std::optional<std::vector<std::uint8_t>> lines = ReadCodeTable(files::kPeriodTable, kSessionLine, false, owner);
  if (!lines) return false;
  CodeLookupList& list = ItacaSessions().sessions;
  // The shared list is replaced only after both tables have been read, so a failed read leaves it
  // untouched up to here.
  list = CodeLookupList{};
  list.entrySize = kEntryTextOffset + kSessionRecordLength;
  const std::string_view plantillas(reinterpret_cast<const char*>(templates->data()), templates->size());
  // Only whole lines are taken: an incomplete line at the end of the table is ignored.
  for (std::size_t at = 0; at + kSessionLine <= lines->size(); at += kSessionLine) {
    std::string record(reinterpret_cast<const char*>(lines->data()) + at, kSessionLineKept);
    // Padding with blanks gives every record its full length, even when no plantilla line carries
    // its code and the texts stay blank.
    record.resize(kSessionRecordLength, ' ');
    for (std::size_t p = 0; p + kTemplateLine <= plantillas.size(); p += kTemplateLine) {
      // All ten characters of the code must agree, padding blanks included. The break below makes
      // the first matching plantilla line win over later ones.
      if (plantillas.compare(p, kTemplateCode, record, 0, kTemplateCode) != 0) continue;
      record.replace(kSessionLineKept, kTemplateTexts, plantillas.substr(p + kTemplateCode, kTemplateTexts));
      break;
    }
    // The order of adding gives the sessions their numbers: the first line becomes session 1.
    // Cells of the map hold these numbers, with 0 for no session.
    list.Add(record.substr(0, kTemplateCode), 0, record);
  }
  return true;
}

// The map holds a word for every cell, or is made again empty after the
// message; false when the memory is not there.
bool EnsureCompleteSessionMap() {
  // Both tests must pass for the present map to be kept; otherwise its cells are given up after
  // the message.
  if (files::SessionMapInUse() && files::SessionMapComplete()) return true;
  services::ShowErrorById(kStrMapLost);
  return files::RecreateSessionMap();
}

// SesionesHorarioItaca period after period until a result other than the
// previous or next period; the last result.
int BrowseSessionPeriods(platform::WindowHandle owner) {
  ItacaSessionState& s = ItacaSessions();
  // Paging moves the shared currentPeriod, so the period held on entry is put back once the dialog
  // closes for good.
  const int remembered = s.currentPeriod;
  services::ShellState().helpContextId = kSessionsHelp;
  // At least 1, because the steps below take a remainder by this number.
  const int periods = std::max(model::PeriodsPerDay(), 1);
  int result = 0;
  for (;;) {
    result = RunSesionesHorarioItaca(owner);
    // Adding periods before subtracting 1 keeps the value from going negative. With 6 periods,
    // going back from 0 gives (0 + 6 - 1) % 6 = 5, and going on from 5 gives 0.
    if (result == 1) s.currentPeriod = (s.currentPeriod + periods - 1) % periods;
    else if (result == 2) s.currentPeriod = (s.currentPeriod + 1) % periods;
    else break;
  }
  s.currentPeriod = remembered;
  services::ShellState().helpContextId = kHoursHelp;
  return result;
}

}  // namespace

ItacaSessionState& ItacaSessions() {
  // One state serves both dialogs and lives until the program ends, so the cursor day and period
  // carry over from one run to the next. The session list is the part emptied after each run.
  static ItacaSessionState state;
  return state;
}

// Returns 0 only when the ITACA codes are not active; a failed load, a cancel and an accepted
// dialog all return 1. The meaning of start depends on fromGroupsWindow: a group to select, or
// else a period to show.
int LoadItacaSessionTable(platform::WindowHandle owner, bool fromGroupsWindow, int start) {
  if (!files::CodesActiveFor(files::kItaca)) return 0;
  ItacaSessionState& s = ItacaSessions();
  if (fromGroupsWindow) s.startGroup = start;
  else s.currentPeriod = start;
  // The remembered cursor may come from a timetable with more periods or days. With 6 periods the
  // range is 0 to 5; the inner maximum keeps the upper bound from dropping to -1, since std::clamp
  // needs it not to be below the lower one.
  s.currentPeriod = std::clamp(s.currentPeriod, 0, std::max(model::PeriodsPerDay() - 1, 0));
  s.cursorDay = std::clamp(s.cursorDay, 0, std::max(model::DayCount() - 1, 0));
  // The list is loaded first, so when that fails the map is neither checked nor made anew.
  if (!LoadSessionList(owner) || !EnsureCompleteSessionMap()) {
    s.sessions = CodeLookupList{};
    return 1;
  }
  // The copy is taken after the map check, so a map just made anew is the starting point: it does
  // not count as a change, and Cancel returns to it.
  const std::vector<std::uint8_t> saved = files::TimetableFile().sessionMap;
  const int result = fromGroupsWindow ? RunElijaSesionHoraria(owner) : BrowseSessionPeriods(owner);
  std::vector<std::uint8_t>& map = files::TimetableFile().sessionMap;
  // Whole maps are compared, so an edit that was later undone in the dialog counts as no change.
  bool changed = map != saved;
  // The question comes only on a cancel with changes. Any answer but Yes keeps the edits, and they
  // are then flagged like accepted ones.
  if (result == -1 && changed &&
      services::AskYesNoById(kStrAbandonSessionChanges, services::kStyleExclamation | services::kStyleSecondDefault) == platform::kAnswerYes) {
    map = saved;
    changed = false;
  }
  if (changed) model::Model().modifiedFlags |= kModifiedCodes;
  s.sessions = CodeLookupList{};
  return 1;
}

int SessionCount() { return ItacaSessions().sessions.Count(); }

std::string_view SessionRecord(int number) {
  const CodeLookupList& list = ItacaSessions().sessions;
  // Numbers start at 1 and list entries at 0, so session 1 is entry 0. The 0 of a blank cell falls
  // out here and gives an empty view.
  if (number < 1 || number > list.Count()) return {};
  // The view owns no text: it refers to the list's entry and must not be kept once the list is
  // reloaded or emptied.
  return std::string_view(reinterpret_cast<const char*>(list.EntryNumber(number - 1)) + kEntryTextOffset, kSessionRecordLength);
}

int ValidSessionCell(int row, int day, int period) {
  const int value = files::SessionMapCell(row, day, period);
  // Call this only while the session list is loaded: with an empty list the count is 0 and any
  // stored session would be cleared. With 35 sessions, a cell holding 35 stays and one holding 38
  // becomes 0.
  if (value <= SessionCount()) return value;
  files::SetSessionMapCell(row, day, period, 0);
  model::MarkDataModified();
  return 0;
}

void StoreSessionCell(int row, int day, int period, int value) {
  // Leaving early on an equal value keeps the data from being marked as changed for nothing.
  if (files::SessionMapCell(row, day, period) == value) return;
  files::SetSessionMapCell(row, day, period, static_cast<std::uint16_t>(value));
  model::MarkDataModified();
}

std::string PeriodStartText(int period) {
  char text[8] = {};
  // Start times are consecutive 16-bit words, so period 3 is read 6 bytes after the first.
  model::FormatMinutesZero(model::ParameterWord(model::kPeriodStartOffset + 2 * period), text);
  // Exactly five characters, since SessionForCell joins start and end into a ten-character key.
  return std::string(text, 5);
}

std::string PeriodEndText(int period) {
  char text[8] = {};
  model::FormatMinutesZero(model::ParameterWord(model::kPeriodEndOffset + 2 * period), text);
  return std::string(text, 5);
}

int SessionForCell(int source, int day, int period) {
  const std::string_view from = SessionRecord(source);
  if (from.empty() || day < 0 || day >= static_cast<int>(kItacaWeekdays.size())) return 0;
  // The key has no separator, as in "09:0009:55", because the record holds the end time directly
  // behind the start time.
  const std::string times = PeriodStartText(period) + PeriodEndText(period);
  for (int n = 1; n <= SessionCount(); ++n) {
    const std::string_view r = SessionRecord(n);
    // Day, both times and the ten-character plantilla code must all agree; the first such session
    // in file order is returned.
    if (r[kSessionDay] == kItacaWeekdays[static_cast<std::size_t>(day)] && r.substr(kSessionStart, 10) == times &&
        r.substr(0, 10) == from.substr(0, 10)) {
      return n;
    }
  }
  return 0;
}

std::string SessionCellText(int number, bool withEnd) {
  const std::string_view r = SessionRecord(number);
  if (r.empty()) return {};
  std::string text = std::string(r.substr(0, kSessionDay + 1)) + std::string(r.substr(kSessionStart, 5));
  if (withEnd) text += "-" + std::string(r.substr(kSessionEnd, 5));
  return text;
}

int SessionRowOfItem(int item) {
  const int groups = model::ElementCount(model::kCountGroups);
  // List items follow the display order while map rows are element indexes, so the item is
  // translated. Anything outside the groups gives the common row: with 12 groups, items 12 and -1
  // both give row 12.
  return item >= 0 && item < groups ? model::ElementAtOrderPosition(model::kGroups, item) : groups;
}

std::string SessionRowName(int row) {
  // The resource text is converted to code page 1252 so that both kinds of name leave here alike;
  // FillSessionGroupList turns them into UTF-8.
  if (row >= model::ElementCount(model::kCountGroups)) return platform::Cp1252FromUtf8(services::LoadResString(506));
  char text[16] = {};
  model::FormatCodeLevel(model::kGroups, row, text);
  return text;
}

bool SessionCellMarked(int row, int day, int period) {
  // The row is tested first because the common row has no group record to take a grid from.
  return row < model::ElementCount(model::kCountGroups) &&
         model::GetGridMark(model::AvailabilityGrid(model::GroupRecord(row)), day, period) != 0;
}

}  // namespace interchange
