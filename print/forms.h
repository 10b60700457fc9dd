#pragma once
// "Impresos": one page per chosen subject, group, room or teacher on a form
// the school describes in a template file (".imp"), and the millimetre grid
// that helps to measure a template ("Cuadrícula...").
#include <functional>
#include <string_view>

#include "files/form_template.h"
#include "platform/canvas.h"
#include "platform/types.h"

namespace print {

// The lines of a form template, as the file layer reads them.
using enum files::TemplateField;
using files::TemplateField;
using files::ParseTemplateLine;
using files::SplitTemplateLines;
using files::TemplateLine;
using files::TemplateQuestion;

// Kind -1 prints the grid page, 0 to 3 the forms of the element kind.
void PrintFormTemplates(platform::WindowHandle owner, int kind);

// The grid page on the canvas: a line every 2 mm across and down, doubled
// and numbered every 10 mm (the horizontal line 0 neither).
void DrawFormGrid(platform::Canvas& canvas, platform::Size page);

// A page of the template for the element on the canvas (millimetres by its
// resolution); false when a line is longer than 255 characters ("Línea
// mayor de 256 caracteres" shown). The working timetable must be built.
bool PrintTemplatePage(platform::Canvas& canvas, std::string_view file, int kind, int element, const TemplateQuestion& ask);

}  // namespace print
