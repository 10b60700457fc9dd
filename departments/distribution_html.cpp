// The department distribution as an HTML page ("Salida HTML" of the
// department print): a page per department the print lists, each a run of
// small borderless tables, one per row of the print: the department's
// heading, its levels with their subjects, its total, its teachers with
// their subjects and its teachers' total, each with its note when notes are
// printed. The hours variant leaves the teachers out.
#include <string>
#include <string_view>
#include <vector>

#include "departments/distribution_html.h"

#include "departments/department_print.h"
#include "departments/departments.h"
#include "departments/distribution_cells.h"
#include "departments/distribution_print_lines.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "print/html_output.h"
#include "print/output_texts.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"

namespace departments {
namespace {

constexpr int kStrDistributionWritten = 621;
constexpr int kDistributionNameChars = 35;
constexpr int kDistributionLevelChars = 6;
// The print list tells its row kinds apart by range: 0 to 511 teachers, from 512 levels, from 600
// department headings, from 700 department totals, from 800 teachers' totals. Key 603 is the
// heading of department 3 and key 515 is level 3.
constexpr int kLevelRowBaseKey = 512;
constexpr int kHeadingRowBaseKey = 600;
constexpr int kTotalRowBaseKey = 700;
constexpr int kTeachersTotalRowBaseKey = 800;

// Writes the pages of one document into the caller's buffer. The variant and the note preference
// are read once at construction, so all pages of a document agree.
class DistributionHtml {
 public:
  explicit DistributionHtml(print::HtmlBytes& out)
      : out_(out),
        hours_(HoursPrint()),
        notes_(services::pref::AnyBit(kPrefPrintBits, kDepartmentNotesBit)),
        strings_(DistributionPrintStrings()) {}

  // Searches the list from its start for the department's heading, then writes rows until one ends
  // the page. For 603, 512, 703, 12, 803 the full variant writes all five and ends at 803, while
  // the hours variant ends at 703 and never reaches teacher 12.
  void WriteHtmlDistributionPage(int department, bool first) {
    // Later pages get a separator from WriteHtmlDistributionDocument instead of this header.
    if (first) {
      print::WriteHtmlPageHeader(out_);
      print::WriteHtmlBrLine(out_);
    }
    const std::vector<std::int16_t>& rows = DepartmentPrintList();
    bool started = false;
    for (const int key : rows) {
      if (key == kHeadingRowBaseKey + department) started = true;
      if (!started) continue;
      // The ranges are tested from the highest base down, so each test needs just a lower bound;
      // in another order heading 603 would pass as a level.
      if (key >= kTeachersTotalRowBaseKey) {
        if (!hours_) {
          TeachersTotal(department);
          return;
        }
      } else if (key >= kTotalRowBaseKey) {
        if (DepartmentTotal(department)) return;
      } else if (key >= kHeadingRowBaseKey) {
        // The next department's heading closes a page whose own rows held no closing total.
        if (key != kHeadingRowBaseKey + department) return;
        Heading(department);
      } else if (key >= kLevelRowBaseKey) {
        Level(department, key - kLevelRowBaseKey);
      } else if (key >= 0 && !hours_) {
        Teacher(key);
      }
    }
  }

 private:
  // The owner key of a department's notes: the department sits above the teacher bits, which stay
  // zero. Teacher notes use the bare teacher number as owner, with no department in it.
  static int DepartmentOwner(int department) { return department << model::kOwnerDepartmentShift; }

  void Text(std::string_view cp1252) { print::WriteExportText(out_, cp1252); }
  // Opens a table and its single row; it needs a matching TableEnd, since the cell writers close
  // just their own cell.
  void TableStart() {
    print::WriteHtmlTableStart(out_, 0);
    Text("<tr>");
  }
  void TableEnd() {
    Text("</tr>");
    print::WriteExportNewline(out_);
    Text("</table>");
  }
  void TextCell(int align, int chars, std::string_view cp1252) {
    print::WriteHtmlWidthCell(out_, align, chars);
    print::WriteHtmlText(out_, cp1252);
    print::WriteHtmlCellEndLine(out_);
  }
  void NumberCell(int chars, int value) { TextCell(print::kHtmlAlignCentre, chars, std::to_string(value)); }
  // The font tag opened for the kind is closed by hand before the cell ends.
  void KindCell(int chars, int kind, std::string_view cp1252) {
    print::WriteHtmlWidthCell(out_, print::kHtmlAlignLeft, chars);
    print::WriteHtmlKindFontTag(out_, kind);
    print::WriteHtmlText(out_, cp1252);
    Text("</font>");
    print::WriteHtmlCellEndLine(out_);
  }
  // The non-breaking space gives the indent cell some content, as browsers may treat a truly empty
  // cell differently.
  void BlankCell(int chars) {
    print::WriteHtmlWidthCell(out_, print::kHtmlAlignLeft, chars);
    print::WriteHtmlNbsp(out_, 1);
    print::WriteHtmlCellEndLine(out_);
  }

  // The note of the key in a table of its own; false when there is none or
  // notes are not printed.
  bool WriteHtmlDistributionNote(int owner, int item) {
    // The preference is tested first, so no note is looked up when notes are off. Call this after
    // the row's TableEnd, because the note opens a table of its own.
    if (!notes_) return false;
    const int note = FindDistributionNote(owner, item);
    if (note < 0) return false;
    print::WriteExportNewline(out_);
    TableStart();
    BlankCell(6);
    print::WriteHtmlWidthCell(out_, print::kHtmlAlignLeft, 50);
    print::WriteHtmlTextLines(out_, BuildDistributionNoteText(note));
    print::WriteHtmlCellEndLine(out_);
    TableEnd();
    return true;
  }

  void Heading(int department) {
    const std::string label = PrintedDepartmentLabel(department);
    if (hours_) {
      TableStart();
      TextCell(print::kHtmlAlignLeft, 40, label);
      // Strings 2 to 5 head the four number columns of the hours variant; in the full variant 2
      // and 3 complete the labels of the totals.
      for (std::size_t i = 2; i < 6; ++i) TextCell(print::kHtmlAlignCentre, 8, strings_[i]);
      Text("</tr></table>");
    } else {
      Text("<b>");
      print::WriteHtmlText(out_, label);
      Text("</b>");
    }
    // A heading without a note gets a second line break in place of the note's table.
    const bool noted = WriteHtmlDistributionNote(DepartmentOwner(department), model::kHeadingNote);
    print::WriteHtmlBrLine(out_);
    if (!noted) print::WriteHtmlBrLine(out_);
  }

  // Writes the teacher's row with stated and then assigned hours, followed by a table for each
  // subject held. The teacher's own note is keyed by kTeacherRowNote, those of the subjects by the
  // subject number, so both kinds can exist for one teacher.
  void Teacher(int teacher) {
    TableStart();
    KindCell(36, model::kTeachers, print::GetElementNameCut(model::kTeachers, teacher, kDistributionNameChars));
    NumberCell(5, model::TeacherStatedHours(teacher));
    NumberCell(5, TeacherAssignedHours(teacher));
    TableEnd();
    WriteHtmlDistributionNote(teacher, model::kTeacherRowNote);
    for (const RowCell& cell : TeacherRowCells(teacher)) {
      char label[96] = {};
      model::LevelLabelText(model::kSubjects, model::GetSubjectLevel(cell.subject), label);
      TableStart();
      BlankCell(3);
      // The level label is cut to six characters to suit its narrow cell.
      KindCell(6, model::kSubjects, std::string(label).substr(0, kDistributionLevelChars));
      KindCell(36, model::kSubjects, print::GetElementNameCut(model::kSubjects, cell.subject, kDistributionNameChars));
      // Unlike the other counts of the page, a teacher's copies of a subject
      // stand at the left of their cell.
      TextCell(print::kHtmlAlignLeft, 5, std::to_string(cell.copies));
      TableEnd();
      WriteHtmlDistributionNote(teacher, cell.subject);
    }
  }

  void Level(int department, int level) {
    char label[96] = {};
    model::LevelLabelText(model::kSubjects, level, label);
    int totals[2] = {0, 0};
    // LevelRowCells returns the subjects and also fills totals, so it has to run before the
    // level's row is written. The print state must already hold its scratch, which is dereferenced
    // here.
    const std::vector<RowCell> cells =
        LevelRowCells(department, level, *DepartmentPrint().scratch, totals);
    TableStart();
    TextCell(print::kHtmlAlignLeft, hours_ ? 65 : 50, label);
    if (hours_) {
      NumberCell(8, totals[0]);
    } else {
      NumberCell(5, totals[0]);
      NumberCell(5, totals[1]);
    }
    TableEnd();
    // Adding the level to the base gives the levels of one department separate notes.
    WriteHtmlDistributionNote(DepartmentOwner(department), model::kLevelNoteBase + level);
    for (const RowCell& cell : cells) {
      TableStart();
      BlankCell(3);
      KindCell(36, model::kSubjects, print::GetElementNameCut(model::kSubjects, cell.subject, kDistributionNameChars));
      if (hours_) {
        const int weekly = model::SumSubjectFormat(cell.subject);
        NumberCell(8, cell.copies);
        NumberCell(8, weekly);
        // Three copies of a subject with 4 weekly hours print as 3, 4 and 12.
        NumberCell(8, cell.copies * weekly);
      } else {
        NumberCell(5, cell.copies);
        NumberCell(5, cell.unassigned);
      }
      TableEnd();
      WriteHtmlDistributionNote(DepartmentOwner(department), cell.subject);
    }
  }

  // True when the page ends with it (the hours variant).
  bool DepartmentTotal(int department) {
    // The full variant adds the unassigned hours beside the total; the hours variant prints the
    // total alone.
    TableStart();
    if (hours_) {
      TextCell(print::kHtmlAlignLeft, 65, strings_[1]);
      NumberCell(8, DepartmentTotalHours(department));
    } else {
      TextCell(print::kHtmlAlignLeft, 50, strings_[1] + strings_[2]);
      NumberCell(5, DepartmentTotalHours(department));
      NumberCell(5, DepartmentUnassignedHours(department));
    }
    TableEnd();
    WriteHtmlDistributionNote(DepartmentOwner(department), model::kDepartmentTotalNote);
    print::WriteHtmlBrLine(out_);
    // In the full variant the teachers follow on the same page, so one break is enough; the hours
    // variant adds two more and reports the page as finished.
    if (!hours_) return false;
    print::WriteHtmlBrLine(out_);
    print::WriteHtmlBrLine(out_);
    return true;
  }

  // Closes the page of the full variant, setting the stated hours of the department beside the
  // assigned ones.
  void TeachersTotal(int department) {
    TableStart();
    TextCell(print::kHtmlAlignLeft, 36, strings_[1] + strings_[3]);
    NumberCell(5, model::DepartmentStatedHours(department));
    NumberCell(5, DepartmentAssignedHours(department));
    TableEnd();
    WriteHtmlDistributionNote(DepartmentOwner(department), model::kTeachersTotalNote);
    print::WriteHtmlBrLine(out_);
    print::WriteHtmlBrLine(out_);
  }

  // The buffer and the strings are held by reference and must outlive this object.
  print::HtmlBytes& out_;
  bool hours_;
  bool notes_;
  const std::array<std::string, 6>& strings_;
};

}  // namespace

// ExportDistributionHtml passes nothing but the kind, so this registration is what ties that kind
// to its writer.
void RegisterDistributionHtml() {
  print::RegisterHtmlDocument(print::kHtmlDistributionKind, WriteHtmlDistributionDocument);
}

void WriteHtmlDistributionDocument(print::HtmlBytes& out) {
  print::WriteHtmlHead(out);
  DistributionHtml page(out);
  bool first = true;
  // Pages follow department numbers, not the order of the print list, and kNoDepartment itself
  // gets none. With 2 and 5 listed the result is page 2, a separator and page 5; with none listed
  // just head and foot remain.
  for (int department = 0; department < model::kNoDepartment; ++department) {
    if (!IsDepartmentInPrintList(department)) continue;
    if (!first) print::WriteHtmlPageSeparator(out);
    page.WriteHtmlDistributionPage(department, first);
    first = false;
  }
  print::WriteHtmlFoot(out);
}

void ExportDistributionHtml(platform::WindowHandle owner, int titleId) {
  // The notice appears only when the output reports success.
  if (print::RunHtmlOutput(owner, print::kHtmlDistributionKind, services::LoadResString(titleId))) {
    services::ShowNoticeById(kStrDistributionWritten);
  }
}

}  // namespace departments
