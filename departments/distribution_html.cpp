// The department distribution as an HTML page ("Salida HTML" of the
// department print): a page per department the print lists, each a run of
// small borderless tables, one per row of the print: the department's
// heading, its levels with their subjects, its total, its teachers with
// their subjects and its teachers' total, each with its note when notes are
// printed. The hours variant leaves the teachers out.
#include <string>
#include <string_view>
#include <vector>

#include "departments/department_print.h"
#include "departments/departments.h"
#include "departments/distribution_cells.h"
#include "departments/distribution_print_lines.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "print/html/html_documents.h"
#include "print/html/html_writer.h"
#include "print/html_output.h"
#include "print/output_texts.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"

namespace print {
namespace {

constexpr int kStrDistributionWritten = 621;
constexpr int kDistributionNameChars = 35;
constexpr int kDistributionLevelChars = 6;
constexpr int kLevelRowBaseKey = 512;
constexpr int kHeadingRowBaseKey = 600;
constexpr int kTotalRowBaseKey = 700;
constexpr int kTeachersTotalRowBaseKey = 800;

class DistributionHtml {
 public:
  explicit DistributionHtml(HtmlBytes& out)
      : out_(out),
        hours_(departments::HoursPrint()),
        notes_(services::pref::AnyBit(departments::kPrefPrintBits, departments::kDepartmentNotesBit)),
        strings_(departments::DistributionPrintStrings()) {}

  void Page(int department, bool first) {
    if (first) {
      WriteHtmlPageHeader(out_);
      WriteHtmlBrLine(out_);
    }
    const std::vector<std::int16_t>& rows = departments::DepartmentPrintList();
    bool started = false;
    for (const int key : rows) {
      if (key == kHeadingRowBaseKey + department) started = true;
      if (!started) continue;
      if (key >= kTeachersTotalRowBaseKey) {
        if (!hours_) {
          TeachersTotal(department);
          return;
        }
      } else if (key >= kTotalRowBaseKey) {
        if (DepartmentTotal(department)) return;
      } else if (key >= kHeadingRowBaseKey) {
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
  static int DepartmentOwner(int department) { return department << model::kOwnerDepartmentShift; }

  void Text(std::string_view cp1252) { WriteExportText(out_, cp1252); }
  void TableStart() {
    WriteHtmlTableStart(out_, 0);
    Text("<tr>");
  }
  void TableEnd() {
    Text("</tr>");
    WriteExportNewline(out_);
    Text("</table>");
  }
  void TextCell(int align, int chars, std::string_view cp1252) {
    WriteHtmlWidthCell(out_, align, chars);
    WriteHtmlText(out_, cp1252);
    WriteHtmlCellEndLine(out_);
  }
  void NumberCell(int chars, int value) { TextCell(kHtmlAlignCentre, chars, std::to_string(value)); }
  void KindCell(int chars, int kind, std::string_view cp1252) {
    WriteHtmlWidthCell(out_, kHtmlAlignLeft, chars);
    WriteHtmlKindFontTag(out_, kind);
    WriteHtmlText(out_, cp1252);
    Text("</font>");
    WriteHtmlCellEndLine(out_);
  }
  void BlankCell(int chars) {
    WriteHtmlWidthCell(out_, kHtmlAlignLeft, chars);
    WriteHtmlNbsp(out_, 1);
    WriteHtmlCellEndLine(out_);
  }

  // The note of the key in a table of its own; false when there is none or
  // notes are not printed.
  bool Note(int owner, int item) {
    if (!notes_) return false;
    const int note = departments::FindDistributionNote(owner, item);
    if (note < 0) return false;
    WriteExportNewline(out_);
    TableStart();
    BlankCell(6);
    WriteHtmlWidthCell(out_, kHtmlAlignLeft, 50);
    WriteHtmlTextLines(out_, departments::BuildDistributionNoteText(note));
    WriteHtmlCellEndLine(out_);
    TableEnd();
    return true;
  }

  void Heading(int department) {
    const std::string label = departments::PrintedDepartmentLabel(department);
    if (hours_) {
      TableStart();
      TextCell(kHtmlAlignLeft, 40, label);
      for (std::size_t i = 2; i < 6; ++i) TextCell(kHtmlAlignCentre, 8, strings_[i]);
      Text("</tr></table>");
    } else {
      Text("<b>");
      WriteHtmlText(out_, label);
      Text("</b>");
    }
    const bool noted = Note(DepartmentOwner(department), model::kHeadingNote);
    WriteHtmlBrLine(out_);
    if (!noted) WriteHtmlBrLine(out_);
  }

  void Teacher(int teacher) {
    TableStart();
    KindCell(36, model::kTeachers, GetElementNameCut(model::kTeachers, teacher, kDistributionNameChars));
    NumberCell(5, model::TeacherStatedHours(teacher));
    NumberCell(5, departments::TeacherAssignedHours(teacher));
    TableEnd();
    Note(teacher, model::kTeacherRowNote);
    for (const departments::RowCell& cell : departments::TeacherRowCells(teacher)) {
      char label[96] = {};
      model::LevelLabelText(model::kSubjects, model::GetSubjectLevel(cell.subject), label);
      TableStart();
      BlankCell(3);
      KindCell(6, model::kSubjects, std::string(label).substr(0, kDistributionLevelChars));
      KindCell(36, model::kSubjects, GetElementNameCut(model::kSubjects, cell.subject, kDistributionNameChars));
      NumberCell(5, cell.copies);
      TableEnd();
      Note(teacher, cell.subject);
    }
  }

  void Level(int department, int level) {
    char label[96] = {};
    model::LevelLabelText(model::kSubjects, level, label);
    int totals[2] = {0, 0};
    const std::vector<departments::RowCell> cells =
        departments::LevelRowCells(department, level, *departments::DepartmentPrint().scratch, totals);
    TableStart();
    TextCell(kHtmlAlignLeft, hours_ ? 65 : 50, label);
    if (hours_) {
      NumberCell(8, totals[0]);
    } else {
      NumberCell(5, totals[0]);
      NumberCell(5, totals[1]);
    }
    TableEnd();
    Note(DepartmentOwner(department), model::kLevelNoteBase + level);
    for (const departments::RowCell& cell : cells) {
      TableStart();
      BlankCell(3);
      KindCell(36, model::kSubjects, GetElementNameCut(model::kSubjects, cell.subject, kDistributionNameChars));
      if (hours_) {
        const int weekly = model::SumSubjectFormat(cell.subject);
        NumberCell(8, cell.copies);
        NumberCell(8, weekly);
        NumberCell(8, cell.copies * weekly);
      } else {
        NumberCell(5, cell.copies);
        NumberCell(5, cell.unassigned);
      }
      TableEnd();
      Note(DepartmentOwner(department), cell.subject);
    }
  }

  // True when the page ends with it (the hours variant).
  bool DepartmentTotal(int department) {
    TableStart();
    if (hours_) {
      TextCell(kHtmlAlignLeft, 65, strings_[1]);
      NumberCell(8, departments::DepartmentTotalHours(department));
    } else {
      TextCell(kHtmlAlignLeft, 50, strings_[1] + strings_[2]);
      NumberCell(5, departments::DepartmentTotalHours(department));
      NumberCell(5, departments::DepartmentUnassignedHours(department));
    }
    TableEnd();
    Note(DepartmentOwner(department), model::kDepartmentTotalNote);
    WriteHtmlBrLine(out_);
    if (!hours_) return false;
    WriteHtmlBrLine(out_);
    WriteHtmlBrLine(out_);
    return true;
  }

  void TeachersTotal(int department) {
    TableStart();
    TextCell(kHtmlAlignLeft, 36, strings_[1] + strings_[3]);
    NumberCell(5, model::DepartmentStatedHours(department));
    NumberCell(5, departments::DepartmentAssignedHours(department));
    TableEnd();
    Note(DepartmentOwner(department), model::kTeachersTotalNote);
    WriteHtmlBrLine(out_);
    WriteHtmlBrLine(out_);
  }

  HtmlBytes& out_;
  bool hours_;
  bool notes_;
  const std::array<std::string, 6>& strings_;
};

}  // namespace

void WriteHtmlTextLines(HtmlBytes& out, std::string_view cp1252) {
  bool first = true;
  std::string line;
  const auto flush = [&] {
    if (!first) WriteExportText(out, "<br>");
    WriteHtmlText(out, line);
    line.clear();
    first = false;
  };
  for (const char c : cp1252) {
    if (c == '\r') continue;
    if (c == '\n') {
      flush();
      continue;
    }
    line += c;
  }
  flush();
}

void WriteHtmlDistributionDocument(HtmlBytes& out) {
  WriteHtmlHead(out);
  DistributionHtml page(out);
  bool first = true;
  for (int department = 0; department < model::kNoDepartment; ++department) {
    if (!departments::IsDepartmentInPrintList(department)) continue;
    if (!first) WriteHtmlPageSeparator(out);
    page.Page(department, first);
    first = false;
  }
  WriteHtmlFoot(out);
}

void ExportDistributionHtml(platform::WindowHandle owner, int titleId) {
  if (RunHtmlOutput(owner, kHtmlDistributionKind, services::LoadResString(titleId))) {
    services::ShowNoticeById(kStrDistributionWritten);
  }
}

}  // namespace print
