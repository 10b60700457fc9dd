// The dialogs "Probar horario" waits for, put in place for the run.
#include "setup/trial_front_end.h"

#include <string>

#include "model/model.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "setup/condition_values.h"
#include "setup/meeting_preferences_dialog.h"
#include "setup/setup.h"
#include "setup/trial_dialogs.h"
#include "setup/trial_findings.h"
#include "setup/trial_report_window.h"

namespace setup {
namespace {

// A nonzero id wins and the inline text is then ignored. Both ways convert from UTF-8, because the
// report lines are kept in cp1252.
std::string Cp1252(int id, const std::string& text) {
  return id != 0 ? platform::Cp1252FromUtf8(services::LoadResString(id)) : platform::Cp1252FromUtf8(text);
}

// Works byte by byte, so it runs on text already in cp1252. The default substitute '1' leaves the
// text as it was; with '3', "10" becomes "30".
std::string Substituted(std::string text, char substitute) {
  for (char& c : text) {
    if (c == '1') c = substitute;
  }
  return text;
}

// The subjects marked, in number order, each with the unit it was found in.
std::vector<int> SubjectUnits(const std::vector<int>& units) {
  // The k-th marked subject takes the k-th unit: with subjects 2 and 5 marked and units {7, 9},
  // entry 2 becomes 7 and entry 5 becomes 9. Marked subjects beyond the end of the units keep 0.
  std::vector<int> bySubject(static_cast<std::size_t>(model::ElementCountOfKind(model::kSubjects)), 0);
  const std::uint8_t* marks = model::ElementMarkArray();
  std::size_t next = 0;
  for (std::size_t s = 0; s < bySubject.size() && next < units.size(); ++s) {
    if (marks[s] != 0) bySubject[s] = units[next++];
  }
  return bySubject;
}

int ShowProblem(const TrialProblem& p) {
  TrialReportState& report = TrialReport();
  report.findingCode = p.messageCode;
  report.listKind = p.listKind;
  report.line1 = Substituted(Cp1252(p.titleId, p.title), p.substitute);
  report.line2 = Substituted(Cp1252(p.textId, p.text), p.substitute);
  // Appended after the substitution, so a '1' inside the value's name stays. Code 0 gets no value.
  if (p.listMode == kListValue && p.messageCode > 0 && p.messageCode <= kLastStaggeringFinding) {
    report.line2 += CurrentConditionValueName(p.messageCode);
  }
  // One entry more than there are units, since units count from 1. Refilling it drops marks left
  // by an earlier report.
  report.unitFlags.assign(static_cast<std::size_t>(model::UnitCount() + 1), 0);
  report.subjectUnits.clear();
  if (p.listKind == kListUnits) {
    for (int u : p.units) {
      if (u >= 1 && u <= model::UnitCount()) report.unitFlags[static_cast<std::size_t>(u)] = 2;
    }
  } else if (p.listKind == model::kSubjects && !p.units.empty()) {
    report.subjectUnits = SubjectUnits(p.units);
  }
  return ShowTrialReportWindow(TrialReportTemplate(p.messageCode, p.listKind), 0);
}

}  // namespace

TrialFrontEnd& TrialDialogs() {
  static TrialFrontEnd dialogs;
  return dialogs;
}

void InstallTrialDialogs() {
  TrialFrontEnd& dialogs = TrialDialogs();
  dialogs.chooseStages = RunTrialOptionsDialog;
  dialogs.showProblem = ShowProblem;
  dialogs.askKeepTimetable = AskKeepTrialTimetable;
  dialogs.reviewSubjectPreferences = RunMeetingPreferences;
  dialogs.showGroupProblem = [](const GroupFinding& f) {
    // The list has to be in the shared state before the report opens its window.
    TrialReport().groupList = f.groups;
    return ReportCommonCellShortage(f.a, f.b, f.d, f.count, f.code, f.e, f.f);
  };
  dialogs.showPreCheckProblem = [](const GroupFinding& f) {
    TrialReport().groupList = f.groups;
    return ReportDiversificationConflict(f.a, f.b, f.d, f.code);
  };
  dialogs.showUnitPreferences = OpenUnitPreferenceWindow;
}

}  // namespace setup
