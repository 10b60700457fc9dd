#include "interchange/xml_exports/xml_document.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "files/files.h"
#include "files/xml_text.h"
#include "interchange/interchange.h"
#include "model/lists/entry_walk.h"
#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/working/working_timetable.h"
#include "platform/os.h"
#include "services/centre_name.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"

namespace interchange {
namespace {

constexpr int kStrDone = 621;  // "Terminado correctamente"
constexpr const char* kProposedXmlName = "horario";

std::string TwoDigitFields(const char* format, int a, int b, int c) {
  char text[32];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

}  // namespace

std::vector<int> FirstEligibleEntryGroups(model::ConstWords entry, const std::function<bool(int)>& eligible) {
  const std::uint8_t* end = model::ListTableEnd(entry);
  for (model::ConstWords e = entry; model::BoundedWord(e, end) != model::kEndWord && model::CanRead(e, end, model::kEntryFixedWords + 1);
       e = model::SkipEntry(e, end)) {
    std::vector<int> groups;
    bool any = false;
    for (model::ConstWords g = model::EntryGroups(e); model::BoundedWord(g, end) != model::kEndWord; g += model::kWordBytes) {
      const int group = model::WordAt(g, 0);
      if (group >= model::ElementCountOfKind(model::kGroups)) continue;
      groups.push_back(group);
      any = any || eligible(group);
    }
    if (any) return groups;
  }
  return {};
}

bool IsPlacedExportUnit(int unit) {
  return model::IsValidUnit(unit) != 0 && model::IsUnitInvalid(unit) == 0 &&
         model::UnitCellInWorkingTimetable(unit) < model::Working().cellsPerWeek;
}

std::vector<int> InDisplayOrder(std::vector<int> groups) {
  std::sort(groups.begin(), groups.end(), [](int a, int b) {
    return model::OrderPositionOf(model::kGroups, a) < model::OrderPositionOf(model::kGroups, b);
  });
  return groups;
}

void WriteDocumentOpening(std::string& out, bool separated) {
  const platform::LocalTime now = platform::LocalNow();
  out += "<document schoolname=\"";
  files::WriteXmlEscapedUtf8(out, services::CentreName(), true);
  out += "\" author=\"VAKO\" date=\"";
  out += TwoDigitFields(separated ? "%04d-%02d-%02d" : "%04d%02d%02d", now.year, now.month, now.day);
  out += "\" time=\"";
  out += TwoDigitFields(separated ? "%02d:%02d:%02d" : "%02d%02d%02d", now.hour, now.minute, now.second);
  out += "\">";
}

bool ChooseAndWriteXml(int kind) {
  if (files::ChooseInterchangeFile(services::ShellState().mainWindow, kind - files::kKindInterchangeBase, true, kProposedXmlName) != 1) {
    return false;
  }
  services::ShowNoticeById(kStrDone);
  return true;
}

void RegisterXmlWriter(int kind, std::function<bool(std::string& out)> writer) {
  files::RegisterDataKindWriter(kind, [write = std::move(writer)](std::vector<std::uint8_t>& out, int) {
    std::string document;
    if (!write(document)) return false;
    out.insert(out.end(), document.begin(), document.end());
    return true;
  });
}

void RegisterXmlExports() {
  RegisterTimetableXml();
  RegisterImportdbXml();
  RegisterGeneralXml();
}

}  // namespace interchange
