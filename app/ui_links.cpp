#include "app/ui_links.h"

#include <array>
#include <string>

#include "app/hover_tip_texts.h"
#include "app/services/element_list_links.h"
#include "app/services/hover_tips.h"
#include "app/services/polling.h"
#include "app/services/work_status_help.h"
#include "app/app_state.h"
#include "app/status_help.h"
#include "app/subsystem_links.h"
#include "app/tool_bar.h"
#include "files/settings_file.h"
#include "files/timetable_state.h"
#include "model/block_lessons.h"
#include "model/element_texts.h"
#include "model/elements.h"
#include "model/entry_lists.h"
#include "model/model_state.h"
#include "model/multiple_rooms_marking.h"
#include "model/parameter_block.h"
#include "model/undo.h"

namespace app {
namespace {

constexpr std::size_t kLevelTextLength = 5;

ElementRowParts RowParts(int kind, int element, bool names) {
  std::array<char, 41> text{};
  if (names) {
    model::FormatNameLevel(kind, element, text.data());
  } else {
    model::FormatCodeLevel(kind, element, text.data());
  }
  std::string all(text.data());
  if (all.size() < kLevelTextLength) return {all, std::string(kLevelTextLength, ' ')};
  std::string first = all.substr(0, all.size() - kLevelTextLength);
  first.erase(first.find_last_not_of(' ') + 1);
  return {first, all.substr(all.size() - kLevelTextLength)};
}

std::string Describe(int kind, int element) {
  std::array<char, 400> text{};
  model::DescribeElement(element, kind, text.data());
  return text.data();
}

void LinkElementLists() {
  auto& links = ElementLinks();
  links.count = model::ElementCountOfKind;
  links.elementAt = model::ElementAtOrderPosition;
  links.rowParts = RowParts;
  links.describe = Describe;
  links.level = [](int kind, int element) {
    return model::Level(model::ElementRecordAt(kind, element));
  };
  links.kindOrderByte = [](int kind) { return model::Model().header[model::kHandOrderOffset + (kind & 3)]; };
  links.elementMark = [](int element) {
    return element >= 0 && element < model::kElementMarkArraySize ? model::ElementMarkArray()[element] : 0;
  };
  links.layoutTable = [] { return std::span<std::uint8_t>(files::TimetableFile().header.listLayouts); };
  links.environmentModified = [] { model::Model().modifiedFlags |= model::kEnvironmentEditFlags; };
  links.readSettings = files::ReadSettings;
  links.writeSettings = files::WriteSettings;
  links.dayCount = model::DayCount;
  links.periodsPerDay = model::PeriodsPerDay;
  links.afternoonStart = [] { return model::ParameterWord(model::kFirstAfternoonOffset); };
  links.periodLabel = [](int side, int period) {
    if (period < 0 || period >= model::kMaxPeriods) return ' ';
    const int offset = side == 0 ? model::kPeriodLabelOffset : model::kPeriodLabel2Offset;
    return static_cast<char>(model::Parameters()[offset + period]);
  };
}

}  // namespace

void LinkUiServices() {
  LinkElementLists();
  RunPanel().drawBlockProgress = [] {
    model::DrawBlockNumberLabel();
    const int block = model::CurrentBlockNumber();
    if (model::IsValidBlock(block)) model::DrawBlockNumber(block);
  };
  Links().createToolBar = CreateToolBar;
  WorkStatus().currentWindowKind = [] { return AppState().currentWindowKind; };
  WorkStatus().fileStatusText = BuildFileStatusText;
  auto& tips = HoverTips();
  tips.infoText = InfoTipText;
  tips.unitCommonText = UnitCommonTipText;
  tips.blockCommonDaysText = BlockCommonDaysTipText;
}

}  // namespace app
