// The listings of the common teachers: under a heading with the minimum
// common hours (and the maximum of common teachers), group by group the
// other groups (or pairs of groups) whose common teachers do not pass the
// maximum, each with its common teachers line by line: the fewest teachers
// and the subject on each side and the teacher; or the unions with the
// teachers their groups share and the subgroups of the groups printed.
#include "tutorships/common_teacher_listings.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "print/output_texts.h"
#include "print/title_step.h"
#include "services/message_boxes.h"
#include "services/number_dialogs.h"
#include "services/print_service.h"
#include "tutorships/common_teachers_table.h"
#include "tutorships/grid_window.h"

namespace tutorships {
namespace {

constexpr int kListingReportKind = 9;
constexpr int kListingReportBit = 512;
constexpr int kListingFontCategories = 31;
constexpr int kStrMostCommonTeachers = 815; // "Máximo de Profesores comunes"
constexpr int kStrTeachersCount = 668;      // "Prof:"
constexpr int kStrSubgroups = 928;          // "Subgrupos: "
constexpr int kStrEachPairOnce = 17332;      // "¿Listar cada par de grupos una sola vez?"
constexpr int kStrFontTooLarge = 221;
constexpr int kMostListedMaximum = 98;
constexpr int kProposedMaximum = 1;
constexpr int kUnionsLimit = 99;
constexpr int kListingLabelChars = 11;
constexpr int kListingFewestLines = 20;
constexpr unsigned kLeftLine = platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
constexpr unsigned kHeadingLines = platform::kTextLeft | platform::kTextWordBreak | platform::kTextNoPrefix;

services::PrintJob& ListingJob() { return services::PrintEngine(); }
int ListingX(int k) { return ListingJob().leftMargin + 5 * ListingJob().charWidth + 14 * ListingJob().charWidth * k; }
int ListingY() { return ListingJob().headerHeight + ListingJob().linePosition; }

void PrintListingText(const std::string& utf8, int x, int width, int colourKind, int fontCategory) {
  services::PrintJob& job = ListingJob();
  job.colourKind = colourKind;
  job.fontCategory = fontCategory;
  services::DrawPrintText(utf8, {x, ListingY(), x + width, ListingY() + job.lineHeight}, kLeftLine);
}

void PrintAtColumn(const std::string& utf8, int k, int kind) {
  PrintListingText(utf8, ListingX(k), 14 * ListingJob().charWidth, kind, kind + 1);
}

std::string ElementLabel(int kind, int element) { return platform::Utf8From1252(print::GetElementAbbrevLevelCut(kind, element, kListingLabelChars)); }

// A side of a record: the fewest teachers' digit and the subject, with the
// subject counts shown the occurrences' digit over its last character.
std::string SideText(int fewest, int subject, int occurrences) {
  std::string text = std::to_string(fewest) + print::GetElementAbbrevLevelCut(model::kSubjects, subject, kListingLabelChars);
  if ((CommonTeachers().viewFlags & kShowSubjectCounts) != 0) {
    text.resize(kListingLabelChars + 1, ' ');
    text[kListingLabelChars] = static_cast<char>('0' + occurrences);
  }
  return platform::Utf8From1252(text);
}

// The page is full: the next one. False when the job is to stop.
bool NextListingPage() { return services::NewPrintPage(services::kFooterNumbered) == 0; }

// A blank line before the lines that follow, or a new page when fewer than
// `lines` lines are left.
bool ListingBreak(int lines) {
  services::PrintJob& job = ListingJob();
  if (job.linePosition + lines * job.lineHeight < job.bodyHeight) {
    job.linePosition += job.lineHeight;
    return true;
  }
  return NextListingPage();
}

bool PrintRecordLine(const CommonTeacherRecord& r, int firstColumn, int teacherColumn, int secondColumn) {
  services::PrintJob& job = ListingJob();
  if (job.linePosition + job.lineHeight >= job.bodyHeight && !NextListingPage()) return false;
  PrintAtColumn(SideText(r.fewestFirst, r.subjectFirst, r.occurrencesFirst), firstColumn, model::kSubjects);
  PrintAtColumn(ElementLabel(model::kTeachers, r.teacher), teacherColumn, model::kTeachers);
  PrintAtColumn(SideText(r.fewestSecond, r.subjectSecond, r.occurrencesSecond), secondColumn, model::kSubjects);
  job.linePosition += job.lineHeight;
  return true;
}

// The records of the lists of a triple or a union: the first group's side
// in the first column (the second group's for the third list), the other
// side in the column of its group, the teacher in the fourth column.
bool PrintCommonTeacherRecords(const std::vector<CommonTeacherList>& lists) {
  static constexpr std::array<std::array<int, 2>, 3> kSideColumns = {{{0, 1}, {0, 2}, {1, 2}}};
  for (std::size_t section = 0; section < lists.size() && section < kSideColumns.size(); ++section) {
    for (const CommonTeacherRecord& r : lists[section].records) {
      if (!PrintRecordLine(r, kSideColumns[section][0], 3, kSideColumns[section][1])) return false;
    }
  }
  return true;
}

// The groups' labels in the columns from the first, leaving out the column
// of "Prof:" and the number of common teachers.
void PrintCountLine(const std::vector<int>& groups, int count, int countColumn) {
  int column = 0;
  for (const int g : groups) {
    if (column == countColumn) ++column;
    PrintAtColumn(ElementLabel(model::kGroups, g), column++, model::kGroups);
  }
  PrintListingText(services::LoadResString(kStrTeachersCount) + std::to_string(count), ListingX(countColumn), 14 * ListingJob().charWidth,
                   services::kPlainColourKind, services::kCategoryGeneral);
  ListingJob().linePosition += ListingJob().lineHeight;
}

void PrintListingHeading(const ListingSettings& settings, bool withMaximum) {
  services::PrintJob& job = ListingJob();
  services::SelectPrintBoldFont();
  const auto line = [&](const std::string& text) {
    services::DrawPrintText(text, {job.leftMargin, ListingY(), job.pageWidth, ListingY() + 3 * job.lineHeight / 2}, kHeadingLines);
    job.linePosition += 2 * job.lineHeight;
  };
  line(services::LoadResString(kStrCommonHours) + ": " + std::to_string(CommonTeachers().minimumHours));
  if (withMaximum) line(services::LoadResString(kStrMostCommonTeachers) + ": " + std::to_string(settings.maximum));
  services::SelectPrintBodyFont();
}

// A group's heading: its label and, when it has subgroups, their list.
bool PrintGroupHeading(int group) {
  services::PrintJob& job = ListingJob();
  if (!ListingBreak(5)) return false;
  std::string text = print::GetElementAbbrevLevelCut(model::kGroups, group, kListingLabelChars);
  text.erase(text.find_last_not_of(' ') + 1);
  const std::string subgroups = model::FormatSubgroupList(group);
  if (!subgroups.empty()) text += ": " + subgroups;
  services::SelectPrintBoldFont();
  services::DrawPrintText(platform::Utf8From1252(text), {job.leftMargin, ListingY(), job.pageWidth, ListingY() + job.lineHeight}, kLeftLine);
  services::SelectPrintBodyFont();
  job.linePosition += job.lineHeight;
  return true;
}

// Each listed group under its heading, with each other group of the scope
// (the position of the other group given too); false when the job is to
// stop.
template <typename Visit>
bool ForEachListedPair(const ListingSettings& settings, Visit visit) {
  const std::vector<std::int16_t>& order = CommonTeachers().order;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (!PrintGroupHeading(order[i])) return false;
    for (std::size_t j = settings.scope == kFollowingGroupsOnly ? i + 1 : 0; j < order.size(); ++j) {
      if (order[j] != order[i] && !visit(order[i], order[j], j)) return false;
    }
  }
  return true;
}

bool PrintTwoGroups(const ListingSettings& settings) {
  return ForEachListedPair(settings, [&](int a, int b, std::size_t) {
    const CommonTeacherList list = CollectCommonTeachers(a, b, settings.maximum + 1);
    const int n = static_cast<int>(list.records.size());
    if (n > settings.maximum) return true;
    if (!ListingBreak(3)) return false;
    PrintCountLine({a, b}, n, 1);
    for (const CommonTeacherRecord& r : list.records) {
      if (!PrintRecordLine(r, 0, 1, 2)) return false;
    }
    return true;
  });
}

bool PrintThreeGroups(const ListingSettings& settings) {
  const std::vector<std::int16_t>& order = CommonTeachers().order;
  const int limit = settings.maximum + 1;
  return ForEachListedPair(settings, [&](int a, int b, std::size_t j) {
    const CommonTeacherList first = CollectCommonTeachers(a, b, limit);
    if (static_cast<int>(first.records.size()) > settings.maximum) return true;
    for (std::size_t k = j + 1; k < order.size(); ++k) {
      const int c = order[k];
      if (c == a || c == b) continue;
      std::vector<CommonTeacherList> lists{first, CollectCommonTeachers(a, c, limit)};
      int r = static_cast<int>(lists[0].records.size() + lists[1].records.size());
      if (r > settings.maximum) continue;
      lists.push_back(CollectCommonTeachers(b, c, limit));
      r += static_cast<int>(lists[2].records.size());
      if (r > settings.maximum) continue;
      if (!ListingBreak(3)) return false;
      PrintCountLine({a, b, c}, r, 3);
      if (r > 0 && !PrintCommonTeacherRecords(lists)) return false;
    }
    return true;
  });
}

bool PrintSubgroupsOfPrinted(const std::vector<std::uint8_t>& printed) {
  services::PrintJob& job = ListingJob();
  bool headed = false;
  for (const int g : CommonTeachers().order) {
    if (printed[static_cast<std::size_t>(g)] == 0) continue;
    const std::string subgroups = model::FormatSubgroupList(g);
    if (subgroups.empty()) continue;
    if (!headed) {
      if (!ListingBreak(3)) return false;
      PrintListingText(services::LoadResString(kStrSubgroups), job.leftMargin, job.pageWidth - job.leftMargin, services::kPlainColourKind,
                       services::kCategoryGeneral);
      headed = true;
    }
    if (!ListingBreak(1)) return false;
    std::string abbreviation(reinterpret_cast<const char*>(model::ElementRecordAt(model::kGroups, g)), model::kAbbreviationLength);
    PrintListingText(platform::Utf8From1252(abbreviation + ":"), job.leftMargin, 6 * job.charWidth, model::kGroups, model::kGroups + 1);
    PrintListingText(platform::Utf8From1252(subgroups), job.leftMargin + 6 * job.charWidth, job.pageWidth - job.leftMargin - 6 * job.charWidth,
                     services::kPlainColourKind, services::kCategoryGeneral);
  }
  return true;
}

bool PrintUnions() {
  const CommonTeacherTable& t = CommonTeachers();
  std::vector<std::uint8_t> printed(static_cast<std::size_t>(t.groups), 0);
  for (const int g : t.order) {
    if (printed[static_cast<std::size_t>(g)] != 0 || (t.totals[static_cast<std::size_t>(g)] & kUnitedTotal) == 0) continue;
    std::vector<int> members{g};
    for (const int h : t.order) {
      if (h != g && members.size() < 3 && IsUnitedCell(t.CellAt(g, h))) members.push_back(h);
    }
    std::vector<CommonTeacherList> lists;
    if (members.size() >= 2) lists.push_back(CollectCommonTeachers(g, members[1], kUnionsLimit));
    if (members.size() == 3) {
      lists.push_back(CollectCommonTeachers(g, members[2], kUnionsLimit));
      lists.push_back(CollectCommonTeachers(members[1], members[2], kUnionsLimit));
    }
    int total = 0;
    for (const CommonTeacherList& list : lists) total += static_cast<int>(list.records.size());
    if (!ListingBreak(3)) return false;
    for (const int m : members) printed[static_cast<std::size_t>(m)] = 1;
    if (members.size() == 1) {
      PrintAtColumn(ElementLabel(model::kGroups, g), 0, model::kGroups);
      ListingJob().linePosition += ListingJob().lineHeight;
      continue;
    }
    PrintCountLine(members, total, 3);
    if (total > 0 && !PrintCommonTeacherRecords(lists)) return false;
  }
  return PrintSubgroupsOfPrinted(printed);
}

// 0 to 98, the maximum of common teachers of the pairs listed; -1 when
// cancelled.
int AskMostCommonTeachers(platform::WindowHandle owner) {
  services::NumberDialogBounds() = {0, kMostListedMaximum};
  return services::AskNumberBetween(owner, kProposedMaximum, kStrMostCommonTeachers);
}

}  // namespace

void PrintCommonTeacherListingJob(platform::WindowHandle owner, CommonTeacherListingKind kind, const ListingSettings& settings) {
  services::PrintJob& job = ListingJob();
  if (!services::StartPrintJob(owner, services::LoadResString(kStrCommonTeachersTitle))) return;
  if (services::StartPrintPage(1)) {
    job.page->SetBackMode(platform::BackMode::Transparent);
    PrintListingHeading(settings, kind != kUnionsListing);
    const bool whole = kind == kTwoGroupsListing ? PrintTwoGroups(settings) : kind == kThreeGroupsListing ? PrintThreeGroups(settings) : PrintUnions();
    if (whole) services::EndPrintPage(services::kFooterNumbered);
  }
  services::EndPrintJob(owner);
}

void PrintCommonTeacherListing(platform::WindowHandle owner, CommonTeacherListingKind kind) {
  ListingSettings settings;
  if (kind != kUnionsListing) {
    settings.maximum = AskMostCommonTeachers(owner);
    if (settings.maximum < 0) return;
    const bool once = services::AskYesNoById(kStrEachPairOnce, services::kStyleQuestion) == platform::kAnswerYes;
    settings.scope = once ? kFollowingGroupsOnly : 0;
  }
  services::PrintJob& job = ListingJob();
  job.requestFlags = 0;
  if (print::RunTitleStep(owner, kStrCommonTeachersTitle, kListingReportBit) == 0) return;
  for (;;) {
    job.requiredCharsPerLine = 5 + 14 * 4;
    if (services::SetUpPrinter(owner, kListingReportKind, kListingFontCategories) == 0) return;
    if (job.bodyHeight / std::max(job.lineHeight, 1) > kListingFewestLines) break;
    services::ShowErrorById(kStrFontTooLarge);
    services::ReleasePrinterForAnotherSetUp();
  }
  PrintCommonTeacherListingJob(owner, kind, settings);
  services::ReleasePrinter();
}

}  // namespace tutorships
