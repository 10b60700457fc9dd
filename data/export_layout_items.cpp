// The data items the general export's layout dialog offers: per kind the
// element's number and the kind's fields, in kind 4 the hour data, and the
// record number last; each with its default name and length; and the texts
// of a field's line as the layout list and its print show them.
#include "data/export_layout_dialog.h"

#include <algorithm>

#include "data/field_choice.h"
#include "data/field_codes.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"

namespace data {
namespace {

constexpr int kStrDefaultNames = 865;  // + kind (4 hours): five characters per item
constexpr int kStrPrefixes = 870;      // "AS_GR_AU_PR_HO_"
constexpr int kStrHourNames = 871;     // to 878
constexpr int kStrNumberItem = 880;    // "Número dato"
constexpr int kStrRecordItem = 881;    // "Núm. registro"
constexpr int kHourCodes = 8;
constexpr int kDefaultNameLength = 5;

std::string Prefix(int kind) { return services::LoadResString(kStrPrefixes).substr(static_cast<std::size_t>(3 * kind), 3); }

std::string DefaultName(int kind, int slot) {
  const std::string names = services::LoadResString(kStrDefaultNames + kind);
  std::string name = static_cast<std::size_t>(slot * kDefaultNameLength) < names.size()
                         ? names.substr(static_cast<std::size_t>(slot * kDefaultNameLength), kDefaultNameLength)
                         : std::string();
  name.erase(name.find_last_not_of(' ') + 1);
  return Prefix(kind) + name;
}

// The items of one element kind: its number and its fields up to the
// record number (not included).
void AddKindItems(int kind, std::vector<ExportDataItem>& items) {
  int slot = 0;
  items.push_back({kind, 0, 4, Prefix(kind) + services::LoadResString(kStrNumberItem), DefaultName(kind, slot++)});
  const auto list = model::ElementFieldList(kind);
  for (std::size_t p = 0; p < list.size() && list[p] != kRecordNumberCode; ++p) {
    items.push_back({kind, list[p], model::FieldTextWidth(list[p]), Prefix(kind) + FieldCaptionName(kind, static_cast<int>(p)),
                     DefaultName(kind, slot++)});
  }
}

}  // namespace

std::vector<ExportDataItem> ExportDataItems(int dialogKind) {
  std::vector<ExportDataItem> items;
  if (dialogKind < kTimetableDialogKind) {
    AddKindItems(dialogKind, items);
    const int slot = static_cast<int>(items.size());
    items.push_back({dialogKind, kRecordNumberCode, 5, services::LoadResString(kStrRecordItem), DefaultName(dialogKind, slot)});
    return items;
  }
  for (int kind = 0; kind < kHoursDatum; ++kind) AddKindItems(kind, items);
  for (int h = 0; h < kHourCodes; ++h) {
    items.push_back({kHoursDatum, kFirstHourCode + h, kHourLengths[h],
                     Prefix(kHoursDatum) + services::LoadResString(kStrHourNames + h), DefaultName(kHoursDatum, h)});
  }
  items.push_back({kHoursDatum, kHoursRecordNumberCode, kHourLengths[kHourCodes], services::LoadResString(kStrRecordItem),
                   DefaultName(kHoursDatum, kHourCodes)});
  return items;
}

std::array<std::string, kLayoutLineColumns> ExportLayoutLineTexts(const ExportFieldSpec& f,
                                                                 const std::vector<ExportDataItem>& items) {
  const bool numeric = SpecType(f) == 'N';
  const bool datum = SpecCode(f) != kNoDatum;
  const int item = ExportDataItemIndex(items, SpecDatumKind(f), SpecCode(f));
  const std::string itemText = item == kNoDatum ? std::string() : items[static_cast<std::size_t>(item)].text;
  return {SpecName(f),
          std::string(1, SpecType(f)),
          std::to_string(SpecLength(f)),
          numeric ? std::to_string(SpecDecimals(f)) : std::string(),
          platform::Utf8From1252(platform::Cp1252FromUtf8(itemText).substr(0, 14)),
          datum ? std::to_string(SpecStart(f)) : std::string(),
          datum ? std::to_string(SpecCount(f)) : std::string(),
          numeric ? ExportOperationText(f, 0) : SpecLeftText(f),
          numeric ? ExportOperationText(f, 1) : SpecRightText(f)};
}

std::string ExportOperationText(const ExportFieldSpec& f, int k) {
  const char op = SpecOperator(f, k);
  return op == 0 ? std::string() : std::string(1, op) + std::to_string(SpecOperand(f, k));
}

int ExportDataItemIndex(const std::vector<ExportDataItem>& items, int datumKind, int code) {
  if (code == kNoDatum) return kNoDatum;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].datumKind == datumKind && items[i].code == code) return static_cast<int>(i);
  }
  return kNoDatum;
}

}  // namespace data
