// The options of the timetables by subject as the timetable file keeps them
// (the last print option record: the eight widths, the repeat and order
// bits, the name and row options and "Imprimir sólo los que tengan clase"),
// the columns they give, and the elements the outputs list.
#include <algorithm>
#include <cstddef>

#include "files/print_settings.h"
#include "model/model.h"
#include "print/by_subject/by_subject.h"
#include "print/output_texts.h"
#include "print/print.h"
#include "print/print_state.h"
#include "print/printed_periods.h"
#include "print/tutorship_partners.h"

namespace print {
namespace {

// Keeps the options of the listing in one object for the whole program and translates it to and
// from its stored record. The functions for columns, element lists, heading names and tutors
// answer from that object or from the kind passed to them, so LoadBySubjectOptions has to set the
// kind and widths before the rows or any output are built. Changes stay in the object until
// StoreBySubjectOptions copies them back.
constexpr int kBySubjectRecord = 11;
constexpr int kRepeatOrderByte = 8;
constexpr int kNamesByte = 20;
constexpr int kRowsByte = 21;
constexpr int kOnlyWithClassesByte = 22;
// Record 11 starts at 11 * 32 = 352, so its byte 8 is number 360 of the whole block; a changed
// record size stops the build here instead of shifting the stored options.
static_assert(kBySubjectRecord * files::kPrintOptionsRecordSize + kRepeatOrderByte == 360);
static_assert(kRepeatOrderByte < files::kDayBoxFirstByte, "the widths stay clear of the day box numbers");

// The width typed for each column: subjects, day, hour, groups, rooms,
// teachers.
constexpr std::array<int, kBySubjectColumns> kColumnWidthIndex = {0, kBySubjectDayWidth, kBySubjectHourWidth, 1, 2, 3};

}  // namespace

BySubjectOptions& BySubject() {
  static BySubjectOptions options;
  return options;
}

// The two extras are held between 0 and their maximum. A column width is always capped above, but
// is lifted to its minimum only with raise set, so without it a value that is still too small
// passes unchanged.
int ClampBySubjectWidth(int index, int value, bool raise) {
  if (index == kBySubjectExtraWidth || index == kBySubjectExtraHeight) return std::clamp(value, 0, kBySubjectMaxExtra);
  const int low = index == kBySubjectDayWidth ? kBySubjectMinDayWidth : kBySubjectMinWidth;
  value = std::min(value, kBySubjectMaxWidth);
  return raise ? std::max(value, low) : value;
}

void LoadBySubjectOptions(int kind) {
  BySubjectOptions& o = BySubject();
  const auto record = files::PrintOptionsRecord(kBySubjectRecord);
  o.kind = kind;
  // Widths are raised to their minimum here, so a record of zeros still gives columns that can
  // show text.
  for (int i = 0; i < kBySubjectWidths; ++i) o.widths[static_cast<std::size_t>(i)] = ClampBySubjectWidth(i, record[static_cast<std::size_t>(i)], true);
  o.repeatOrder = record[kRepeatOrderByte];
  o.names = record[kNamesByte];
  o.rows = record[kRowsByte];
  o.onlyWithClasses = record[kOnlyWithClassesByte] != 0;
}

// The kind is not stored: it comes from the caller at each load.
void StoreBySubjectOptions() {
  const BySubjectOptions& o = BySubject();
  const auto record = files::PrintOptionsRecord(kBySubjectRecord);
  for (int i = 0; i < kBySubjectWidths; ++i) record[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(o.widths[static_cast<std::size_t>(i)]);
  record[kRepeatOrderByte] = o.repeatOrder;
  record[kNamesByte] = o.names;
  record[kRowsByte] = o.rows;
  record[kOnlyWithClassesByte] = o.onlyWithClasses ? 1 : 0;
}

int ColumnKind(int column) {
  switch (column) {
    case kColSubject: return model::kSubjects;
    case kColGroup: return model::kGroups;
    case kColRoom: return model::kRooms;
    case kColTeacher: return model::kTeachers;
    // Day and hour have no element kind; callers test for a negative result before using it as a
    // kind or a shift count.
    default: return -1;
  }
}

// The column of the listed kind is left out, since the heading already names that element. A
// listing of teachers has no teacher column, while day and hour stay in every listing.
bool ColumnExists(int column) { return ColumnKind(column) != BySubject().kind; }

int ColumnWidth(int column) { return BySubject().widths[static_cast<std::size_t>(kColumnWidthIndex[static_cast<std::size_t>(column)])]; }

std::vector<int> BySubjectElements() {
  const int kind = BySubject().kind;
  std::vector<int> elements;
  for (int position = 0; position < model::ElementCountOfKind(kind); ++position) {
    const int element = model::ElementAtOrderPosition(kind, position);
    if (element < 0 || (PrintMark(element) & kMarkOutput) == 0 || model::IsElementPrintable(kind, element) == 0) continue;
    // The count of periods comes last because it is needed only for elements that passed the
    // cheaper tests, and only when empty ones are to be dropped.
    if (BySubject().onlyWithClasses && MarkPrintedPeriods(kind, element) == 0) continue;
    elements.push_back(element);
  }
  return elements;
}

std::string BySubjectHeadingName(int kind, int element) {
  // Each kind has its own bit in names, at the position of the kind's number.
  const bool abbreviation = (BySubject().names & (1u << kind)) != 0;
  return (abbreviation ? GetElementAbbrevLevelCut(kind, element, model::kAbbreviationLength) + " - " : std::string()) +
         GetElementNameCut(kind, element, kMaxNameLength);
}

std::vector<int> BySubjectTutors(int kind, int element) {
  TutorshipPartners partners{};
  std::vector<int> tutors;
  if (kind == model::kRooms || CollectTutorshipPartners(kind, element, partners) == 0) return tutors;
  const int partnerKind = kind == model::kGroups ? model::kTeachers : model::kGroups;
  // One walk per level puts the tutors first, then the partners of the tutorship class, then the
  // co-tutors, with the display order kept inside each level.
  for (std::uint8_t level : {kPartnerTutor, kPartnerTutorshipClass, kPartnerCoTutor}) {
    for (int position = 0; position < model::ElementCountOfKind(partnerKind); ++position) {
      const int partner = model::ElementAtOrderPosition(partnerKind, position);
      if (partner >= 0 && partner < kPartnerSlots && partners[static_cast<std::size_t>(partner)] == level) tutors.push_back(partner);
    }
  }
  return tutors;
}

}  // namespace print
