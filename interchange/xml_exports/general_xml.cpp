// "Exportación general xml...": the school's data and, on request, the
// timetable of each element kind as one ISO-8859-1 document with Spanish
// element and attribute names, the fields chosen in PideTipoExpXml written
// as attributes or as child elements.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/course_records.h"
#include "files/print_settings.h"
#include "files/xml_text.h"
#include "interchange/interchange.h"
#include "interchange/xml_exports/general_xml_options.h"
#include "interchange/xml_exports/xml_document.h"
#include "model/model.h"
#include "model/lists/entry_lists.h"
#include "model/lists/entry_walk.h"
#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/name_list.h"
#include "model/records/parameter_block.h"
#include "platform/os.h"
#include "print/title_step.h"
#include "services/centre_name.h"

namespace interchange {
namespace {

constexpr int kPeriodCodeLength = 12;
constexpr int kNumberWidth = 10;
constexpr int kLevelCodeLength = 5;
constexpr int kCourseShortLength = 8;

// The names of each element kind and of the time slots (index 4).
struct KindNames {
  const char* list;          // ASIGNATURAS
  const char* countName;     // tot_as
  const char* entry;         // ASIGNATURA
  const char* numberName;    // num_int_as
  const char* timetables;    // HORARIOS_ASIGNATURAS
  const char* timetable;     // HORARIO_ASIG
  const char* timetableNumber;  // hor_num_int_as
  const char* activityField;    // asignatura
};
// Indexed by the kind number, so the rows must keep the order of the kinds; the time slots come
// last and leave the timetable names empty, as WriteTimetables is not called for them.
constexpr std::array<KindNames, 5> kKindNames = {{
    {"ASIGNATURAS", "tot_as", "ASIGNATURA", "num_int_as", "HORARIOS_ASIGNATURAS", "HORARIO_ASIG", "hor_num_int_as", "asignatura"},
    {"GRUPOS", "tot_gr", "GRUPO", "num_int_gr", "HORARIOS_GRUPOS", "HORARIO_GRUP", "hor_num_int_gr", "grupo"},
    {"AULAS", "tot_au", "AULA", "num_int_au", "HORARIOS_AULAS", "HORARIO_AULA", "hor_num_int_au", "aula"},
    {"PROFESORES", "tot_pr", "PROFESOR", "num_int_pr", "HORARIOS_PROFESORES", "HORARIO_PROF", "hor_num_int_pr", "profesor"},
    {"TRAMOS_HORARIOS", "tot_tr", "TRAMO", "num_tr", "", "", "", ""},
}};

// A stored text of the width without its trailing blanks and zero bytes,
// double quotes made single quotes.
std::string TrimAndUnquote(std::string_view text, int width) {
  // The cut comes before the trimming, so blanks that the cut leaves at the end go too: "AB   CD"
  // with width 5 ends as "AB".
  std::string value(text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(width))));
  while (!value.empty() && (value.back() == ' ' || value.back() == '\0')) value.pop_back();
  // The values are written between double quotes when fields go out as attributes, so none may
  // contain one.
  std::replace(value.begin(), value.end(), '"', '\'');
  return value;
}

// The stored fields have a fixed width and need no closing zero; exactly `width` bytes are read,
// so the field must have that many.
std::string GeneralFieldText(const std::uint8_t* field, int width) {
  return TrimAndUnquote(std::string_view(reinterpret_cast<const char*>(field), static_cast<std::size_t>(width)), width);
}

// One field: its attribute name (the element tag is the name in capitals)
// and its value (code page 1252).
struct XmlField {
  // Not owned: the names given here are string literals or entries of kKindNames, which outlive
  // the field.
  const char* name;
  std::string value;
};

std::string UpperTag(const char* name) {
  std::string tag(name);
  // Just the letters a to z are changed, whatever the locale; digits and underscores stay, so
  // "num_gr_tutoria_principal" becomes "NUM_GR_TUTORIA_PRINCIPAL".
  std::transform(tag.begin(), tag.end(), tag.begin(), [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
  return tag;
}

// One placed, valid unit's entry as the timetables read it.
struct PlacedEntry {
  int unit = 0;
  int slot = 0;  // the cell of the week from 1
  int subject = 0, room = 0, teacher = 0;
  bool counted = false;      // its subject and teacher are output
  std::vector<int> groups;   // the group set (the first entry from it with groups)
};

// Which entries are activities of each element, and the number of units
// in whose entries' group lists each group stands.
struct Activities {
  std::vector<PlacedEntry> entries;
  // Positions in `entries` and not pointers, so they stay valid while that vector grows.
  std::array<std::vector<std::vector<int>>, 4> ofElement;  // entry indexes per kind and element
  std::vector<int> groupUnitCounts;
};

// std::unique drops equal neighbours only, hence the sort first: 3, 1, 3 becomes 1, 3.
std::vector<int> SortedUnique(std::vector<int> values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

// Walks the units once, in rising order, and files each entry under its subject, room, teacher and
// groups. The index lists therefore keep the entries of one unit next to each other, which
// CountUnits relies on.
Activities CollectActivities() {
  Activities a;
  for (int kind = 0; kind < 4; ++kind) a.ofElement[static_cast<std::size_t>(kind)].resize(static_cast<std::size_t>(model::ElementCountOfKind(kind)));
  const int groups = model::ElementCountOfKind(model::kGroups);
  a.groupUnitCounts.assign(static_cast<std::size_t>(groups), 0);
  // The last unit that counted each group, so that a group standing in several entries of a unit
  // is counted once. Units start at 1, so 0 means none yet.
  std::vector<int> lastUnitOfGroup(static_cast<std::size_t>(groups), 0);
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    const int cell = model::CellOfPlacementWord(model::GetUnitPlacementWord(unit));
    // Invalid or unplaced units add nothing, neither activities nor group counts.
    if (model::IsUnitInvalid(unit) != 0 || cell == model::kNotPlaced) continue;
    ForEachUnitEntry(unit, [&](model::ConstWords e) {
      PlacedEntry p{unit, cell + 1, model::EntrySubject(e), model::EntryRoom(e), model::EntryTeacher(e), model::EntryIsPrintable(e) != 0,
                    SortedUnique(FirstEligibleEntryGroups(e, [](int) { return true; }))};
      const std::uint8_t* end = model::ListTableEnd(e);
      // This count reads the entry's own group list and does not ask whether the entry is counted,
      // whereas p.groups may come from another entry. The two can therefore differ for the same
      // group.
      for (model::ConstWords w = model::EntryGroups(e); model::BoundedWord(w, end) != model::kEndWord; w += model::kWordBytes) {
        const int g = model::WordAt(w, 0);
        // A word that is no group index is passed over before it is used as an index.
        if (g >= groups || lastUnitOfGroup[static_cast<std::size_t>(g)] == unit) continue;
        lastUnitOfGroup[static_cast<std::size_t>(g)] = unit;
        ++a.groupUnitCounts[static_cast<std::size_t>(g)];
      }
      // Taken before the push below, so it is the position the entry is about to get.
      const int index = static_cast<int>(a.entries.size());
      if (p.counted) {
        const auto add = [&a, index](int kind, int element) {
          auto& lists = a.ofElement[static_cast<std::size_t>(kind)];
          // An element index outside its kind is left out of the lists, but the entry itself stays
          // and can still appear under its other elements.
          if (element >= 0 && static_cast<std::size_t>(element) < lists.size()) lists[static_cast<std::size_t>(element)].push_back(index);
        };
        add(model::kSubjects, p.subject);
        add(model::kRooms, p.room);
        add(model::kTeachers, p.teacher);
        for (const int g : p.groups) add(model::kGroups, g);
      }
      // The entry is moved away here, so its groups must have been filed before.
      a.entries.push_back(std::move(p));
    });
  }
  return a;
}

// The number of units among the entries.
int CountUnits(const Activities& a, const std::vector<int>& indexes) {
  // Counts the changes of unit along the list: units 3, 3, 5 give 2. This holds only while entries
  // of the same unit are adjacent; 0 is no unit number, so the first entry always counts.
  int units = 0;
  int last = 0;
  for (const int i : indexes) {
    const int unit = a.entries[static_cast<std::size_t>(i)].unit;
    if (unit != last) ++units;
    last = unit;
  }
  return units;
}

// Builds the document by appending to the caller's string. Write is the single entry point: it
// fills activities_ and exported_ first, and the other methods read them. The string and the
// options are held by reference and must outlive the writer.
class GeneralXmlWriter {
 public:
  GeneralXmlWriter(std::string& out, const XmlExportOptions& options)
      : out_(out), options_(options), attributes_((options[kGeneralOptions] & kXmlAsAttributes) != 0),
        withoutClasses_((options[kGeneralOptions] & kXmlWithoutClasses) != 0) {}

  void Write() {
    // The activities must be there before the marking, which asks for each element whether it has
    // classes.
    activities_ = CollectActivities();
    MarkExportedElements();
    out_ += "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n";
    out_ += "<CENTRO nombre_centro=\"";
    std::string centre = services::CentreName();
    std::replace(centre.begin(), centre.end(), '"', '\'');
    files::WriteXmlEscapedLatin1(out_, centre);
    out_ += "\" autor=\"VAKO\" fecha=\"" + DateTimeText() + "\">\n";
    out_ += "  <DATOS>\n";
    for (int kind = model::kSubjects; kind <= model::kTeachers; ++kind) WriteElements(kind);
    WriteTimeSlots();
    out_ += "  </DATOS>\n";
    if (TimetablesWanted()) {
      out_ += "  <HORARIOS>\n";
      for (int kind = model::kSubjects; kind <= model::kTeachers; ++kind) {
        // Each kind's timetables are a choice of their own, while the data section above lists all
        // four kinds.
        if ((options_[static_cast<std::size_t>(kind)] & kXmlTimetables) != 0) WriteTimetables(kind);
      }
      out_ += "  </HORARIOS>\n";
    }
    out_ += "</CENTRO>\n";
  }

 private:
  static std::string DateTimeText() {
    const platform::LocalTime now = platform::LocalNow();
    char text[32];
    // Day before month, on a 24-hour clock, such as "05/09/2024 08:30:00": 19 characters and the
    // closing zero, which fit the buffer.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", now.day, now.month, now.year, now.hour, now.minute, now.second);
    return text;
  }

  bool TimetablesWanted() const {
    // Without units the whole section is left out, even when timetables were chosen.
    if (model::UnitCount() <= 0) return false;
    // The first four option bytes belong to the element kinds; the bytes for the time slots and
    // the general options must not be tested for this bit.
    return std::any_of(options_.begin(), options_.begin() + 4, [](std::uint8_t byte) { return (byte & kXmlTimetables) != 0; });
  }

  // An index outside the kind counts as not exported, so callers may pass the room or teacher of
  // an entry unchecked.
  bool Exported(int kind, int element) const {
    const auto& marks = exported_[static_cast<std::size_t>(kind)];
    return element >= 0 && static_cast<std::size_t>(element) < marks.size() && marks[static_cast<std::size_t>(element)];
  }

  // Unlike Exported, this does not check the index: the element must lie below the kind's count.
  const std::vector<int>& ActivitiesOf(int kind, int element) const {
    return activities_.ofElement[static_cast<std::size_t>(kind)][static_cast<std::size_t>(element)];
  }

  // The output filter, and classes unless the elements without them go out.
  void MarkExportedElements() {
    for (int kind = model::kSubjects; kind <= model::kTeachers; ++kind) {
      auto& marks = exported_[static_cast<std::size_t>(kind)];
      marks.assign(static_cast<std::size_t>(model::ElementCountOfKind(kind)), false);
      for (int e = 0; e < model::ElementCountOfKind(kind); ++e) {
        // An element must pass the output filter in either case; the option for elements without
        // classes lifts the second condition only.
        marks[static_cast<std::size_t>(e)] = model::IsElementPrintable(kind, e) != 0 && (withoutClasses_ || !ActivitiesOf(kind, e).empty());
      }
    }
  }

  void Indent(int blanks) { out_.append(static_cast<std::size_t>(blanks), ' '); }

  void Value(const std::string& value) { files::WriteXmlEscapedLatin1(out_, value); }

  // An entry of the data section: on one line as attributes, or with a
  // line per field.
  void WriteEntry(const KindNames& names, int number, const std::vector<XmlField>& fields) {
    Indent(6);
    // The quote after the number is left open on purpose. Each attribute begins by closing the
    // quote before it, and the end of the tag closes the last one, so the tag comes out right with
    // no fields too.
    out_ += std::string("<") + names.entry + " " + names.numberName + "=\"" + std::to_string(number);
    if (attributes_) {
      for (const XmlField& f : fields) {
        out_ += std::string("\" ") + f.name + "=\"";
        Value(f.value);
      }
      out_ += "\" />\n";
      return;
    }
    out_ += "\">\n";
    for (const XmlField& f : fields) {
      const std::string tag = UpperTag(f.name);
      Indent(8);
      out_ += "<" + tag + ">";
      Value(f.value);
      out_ += "</" + tag + ">\n";
    }
    Indent(6);
    out_ += std::string("</") + names.entry + ">\n";
  }

  void OpenList(const KindNames& names, int count) {
    out_ += std::string("    <") + names.list + " " + names.countName + "=\"" + std::to_string(count) + "\">\n";
  }
  void CloseList(const KindNames& names) { out_ += std::string("    </") + names.list + ">\n"; }

  std::vector<XmlField> ElementFields(int kind, int element) const {
    const model::ConstRecord record = model::ElementRecordAt(kind, element);
    const std::uint8_t bits = options_[static_cast<std::size_t>(kind)];
    // Abbreviation and name go out whatever was chosen; the fields after them depend on the option
    // bits of the kind.
    std::vector<XmlField> fields = {{"abreviatura", GeneralFieldText(model::Abbreviation(record), model::kAbbreviationLength)},
                                    {"nombre", GeneralFieldText(model::Name(record), model::kNameLength)}};
    if ((bits & kXmlLevelField) != 0) fields.push_back({"nivel", TrimAndUnquote(XmlLevelCode(kind, element), kLevelCodeLength)});
    if ((bits & kXmlCodeField) != 0) fields.push_back({"codigo", GeneralFieldText(model::Code(record), model::kCodeLength)});
    if ((bits & kXmlCourseField) != 0 && kind <= model::kGroups) {
      fields.push_back({"curso", TrimAndUnquote(XmlCourseShortName(kind, element), kCourseShortLength)});
    }
    // The course bit has a second meaning for teachers: the group they are tutor of.
    if ((bits & kXmlCourseField) != 0 && kind == model::kTeachers) {
      const int group = model::TeacherTutorGroup(record);
      // Groups are numbered from 1 as in their own list, so index 0 is written as 1. For a teacher
      // who is no tutor the field is still written, but empty.
      fields.push_back({"num_gr_tutoria_principal", group < model::kNotATutor ? std::to_string(group + 1) : std::string()});
    }
    if ((bits & kXmlTutorField) != 0 && kind == model::kGroups) {
      // Without a tutor the teacher count is taken as the index; the next line turns it into an
      // empty field, as it does when the search finds no teacher.
      const int tutor = model::GroupHasTutor(record) ? model::NextTutorOfGroup(element, 0) : model::ElementCountOfKind(model::kTeachers);
      fields.push_back({"num_pr_tutor_principal", tutor < model::ElementCountOfKind(model::kTeachers) ? std::to_string(tutor + 1) : std::string()});
    }
    return fields;
  }

  void WriteElements(int kind) {
    const KindNames& names = kKindNames[static_cast<std::size_t>(kind)];
    const auto& marks = exported_[static_cast<std::size_t>(kind)];
    // The total comes from the same marks that the loop tests, so it agrees with the entries that
    // follow.
    OpenList(names, static_cast<int>(std::count(marks.begin(), marks.end(), true)));
    for (int e = 0; e < model::ElementCountOfKind(kind); ++e) {
      // The number is the element's index from 1 and not a running count: if the second of three
      // elements is left out, the others keep 1 and 3. The timetables refer to elements by these
      // numbers.
      if (Exported(kind, e)) WriteEntry(names, e + 1, ElementFields(kind, e));
    }
    CloseList(names);
  }

  std::string SlotTime(int day, int period, bool end) const {
    const int minutes = XmlSlotMinutes(day, period, end);
    // Zero minutes means that no time is set, and gives an empty value.
    if (minutes == 0) return {};
    char text[8];
    model::FormatMinutesBlank(minutes, text);
    return TrimAndUnquote(text, kNumberWidth);
  }

  std::vector<XmlField> SlotFields(int day, int period) const {
    const std::uint8_t bits = options_[kTimeSlotOptions];
    std::vector<XmlField> fields;
    if ((bits & kXmlSlotCode) != 0) fields.push_back({"codigo", TrimAndUnquote(XmlPeriodCode(period), kPeriodCodeLength)});
    if ((bits & kXmlSlotDay) != 0) fields.push_back({"numero_dia", std::to_string(day + 1)});
    if ((bits & kXmlSlotPeriod) != 0) fields.push_back({"numero_hora", std::to_string(period + 1)});
    if ((bits & (kXmlSlotDay | kXmlSlotPeriod | kXmlSlotStart | kXmlSlotEnd)) != 0) fields.push_back({"hora_inicio", SlotTime(day, period, false)});
    if ((bits & kXmlSlotEnd) != 0) fields.push_back({"hora_final", SlotTime(day, period, true)});
    return fields;
  }

  // A cell marked as without classes counts as a slot only when elements without classes are
  // output as well.
  bool IsSlot(int day, int period) const { return withoutClasses_ || !model::IsNoClassCell(day, period); }

  void WriteTimeSlots() {
    const KindNames& names = kKindNames[kTimeSlotOptions];
    int count = 0;
    for (int day = 0; day < model::DayCount(); ++day) {
      // A pass of its own for the total, which stands in the opening tag and so is needed before
      // the first slot is written.
      for (int period = 0; period < model::PeriodsPerDay(); ++period) count += IsSlot(day, period) ? 1 : 0;
    }
    OpenList(names, count);
    int number = 0;
    for (int day = 0; day < model::DayCount(); ++day) {
      for (int period = 0; period < model::PeriodsPerDay(); ++period) {
        if (IsSlot(day, period)) WriteEntry(names, ++number, SlotFields(day, period));
      }
    }
    CloseList(names);
  }

  // Empty for an element that is not exported, so no activity points to a number missing from the
  // data section.
  std::string ElementNumber(int kind, int element) const { return Exported(kind, element) ? std::to_string(element + 1) : std::string(); }

  void WriteActivity(int kind, int number, const PlacedEntry& p) {
    std::vector<XmlField> parts = {{"tramo", std::to_string(p.slot)}};
    const std::array<std::pair<int, int>, 3> others = {{{model::kSubjects, p.subject}, {model::kRooms, p.room}, {model::kTeachers, p.teacher}}};
    for (const auto& [otherKind, element] : others) {
      // The element whose timetable this is already stands in the enclosing tag, so its kind is
      // skipped here. The timetable of a group names all three others.
      if (otherKind != kind) parts.push_back({kKindNames[static_cast<std::size_t>(otherKind)].activityField, ElementNumber(otherKind, element)});
    }
    Indent(8);
    out_ += "<ACTIVIDAD num_act=\"" + std::to_string(number) + "\" num_un=\"" + std::to_string(p.unit);
    if (attributes_) {
      // The values are digits or empty, so they need no escaping.
      for (const XmlField& f : parts) out_ += std::string("\" ") + f.name + "=\"" + f.value;
      // The tag stays open in the attribute form too, because the groups follow as a child
      // element.
      out_ += "\">\n";
    } else {
      out_ += "\">\n";
      for (const XmlField& f : parts) {
        Indent(10);
        out_ += "<" + UpperTag(f.name) + ">" + f.value + "</" + UpperTag(f.name) + ">\n";
      }
    }
    if (kind != model::kGroups) WriteActivityGroups(p);
    Indent(8);
    out_ += "</ACTIVIDAD>\n";
  }

  void WriteActivityGroups(const PlacedEntry& p) {
    std::vector<int> groups;
    // Filtered before the total is written, so the total counts just the groups listed.
    std::copy_if(p.groups.begin(), p.groups.end(), std::back_inserter(groups), [this](int g) { return Exported(model::kGroups, g); });
    Indent(10);
    out_ += "<GRUPOS_ACTIVIDAD tot_gr_act=\"" + std::to_string(groups.size());
    if (attributes_) {
      // The attribute name carries the position in the list and the value the group's number: the
      // group indexes 4 and 7 give grupo_1 with 5 and grupo_2 with 8.
      for (std::size_t n = 0; n < groups.size(); ++n) out_ += "\" grupo_" + std::to_string(n + 1) + "=\"" + std::to_string(groups[n] + 1);
      out_ += "\" />\n";
      return;
    }
    out_ += "\">\n";
    for (const int g : groups) {
      Indent(12);
      out_ += "<GRUPO>" + std::to_string(g + 1) + "</GRUPO>\n";
    }
    Indent(10);
    out_ += "</GRUPOS_ACTIVIDAD>\n";
  }

  void WriteTimetables(int kind) {
    const KindNames& names = kKindNames[static_cast<std::size_t>(kind)];
    out_ += std::string("    <") + names.timetables + ">\n";
    // The room and the teacher at index 0 get no timetable, although they may appear in the data
    // section.
    const int first = kind == model::kRooms || kind == model::kTeachers ? 1 : 0;
    for (int e = first; e < model::ElementCountOfKind(kind); ++e) {
      if (!Exported(kind, e)) continue;
      const std::vector<int>& list = ActivitiesOf(kind, e);
      // Groups use the count made while collecting, which includes units whose entries are not
      // counted as activities; it can therefore be higher than the units in the list. The other
      // kinds count from the list itself.
      const int units = kind == model::kGroups ? activities_.groupUnitCounts[static_cast<std::size_t>(e)] : CountUnits(activities_, list);
      // Elements exported without classes reach this point with no units and get no timetable.
      if (units <= 0) continue;
      out_ += std::string("      <") + names.timetable + " " + names.timetableNumber + "=\"" + std::to_string(e + 1) + "\" tot_un=\"" +
              std::to_string(units) + "\" tot_ac=\"" + std::to_string(list.size()) + "\">\n";
      int number = 0;
      // Activities are numbered from 1 again within each element, so the same entry can have
      // different numbers in different timetables.
      for (const int i : list) WriteActivity(kind, ++number, activities_.entries[static_cast<std::size_t>(i)]);
      out_ += std::string("      </") + names.timetable + ">\n";
    }
    out_ += std::string("    </") + names.timetables + ">\n";
  }

  std::string& out_;
  const XmlExportOptions& options_;
  const bool attributes_;
  const bool withoutClasses_;
  Activities activities_;
  // By kind, then by element index; the vectors have the size of the kind's element count at the
  // time of marking.
  std::array<std::vector<bool>, 4> exported_;
};

bool WriteGeneralDocument(std::string& out) {
  // The writer lives for this one expression, and so does its hold on the options.
  GeneralXmlWriter(out, XmlOptions()).Write();
  return true;
}

}  // namespace

std::string XmlLevelCode(int kind, int element) {
  const std::uint8_t* label = model::LabelAt(kind, model::Level(model::ElementRecordAt(kind, element)));
  if (label == nullptr) return {};
  // The label begins with a byte for its length, and the text follows it. A length of 3 gives
  // three characters; a length of 9 is cut to five.
  return std::string(reinterpret_cast<const char*>(label) + 1, std::min<std::size_t>(label[0], kLevelCodeLength));
}

std::string XmlCourseShortName(int kind, int element) {
  const model::ConstRecord record = model::ElementRecordAt(kind, element);
  // Any kind but groups is read as a subject, so the caller must pass subjects or groups only, as
  // ElementFields does.
  const int course = kind == model::kGroups ? model::GroupCourse(record) : model::SubjectCourse(record);
  return course >= 0 && course < files::CourseRecordCount() ? files::CourseShortName(course) : std::string();
}

std::string XmlPeriodCode(int period) {
  // The codes lie one after another without separators: period 2 begins 24 bytes after the first.
  // The period is not checked, and the result still has its trailing blanks.
  return std::string(reinterpret_cast<const char*>(model::Parameters()) + model::kPeriodCodesOffset + kPeriodCodeLength * period, kPeriodCodeLength);
}

int XmlSlotMinutes(int day, int period, bool end) {
  const int own = end ? model::CellEndEntry(day, period) : model::CellTableEntry(day, period);
  // A time set for the single cell goes before the time of its period; zero means not set. The
  // period times are words of two bytes, so period 3 lies 6 bytes after the start of its table.
  // The result is zero when neither is set.
  if (own != 0) return own;
  return model::ParameterWord((end ? model::kPeriodEndOffset : model::kPeriodStartOffset) + 2 * period);
}

void ExportGeneralXml() {
  // The dialog comes first, because the writer later reads the options chosen there; a negative
  // answer ends the command before any output setting is changed.
  if (RunPideTipoExpXml() < 0) return;
  model::Output().level63Kinds = print::CurrentLevel63Kinds();
  model::Output().termFilter = files::PrintTerm();
  // The index is rebuilt after the output settings are in place; if that fails, no file is asked
  // for.
  if (model::RebuildUnitIndex() == nullptr) return;
  ChooseAndWriteXml(kGeneralXmlKind);
}

// Must have run before ExportGeneralXml, which names the writer only by this same kind.
void RegisterGeneralXml() { RegisterXmlWriter(kGeneralXmlKind, WriteGeneralDocument); }

}  // namespace interchange
