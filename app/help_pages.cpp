#include "app/help_pages.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string_view>

#include "app/command_table.h"
#include "app/guide_text.h"
#include "app/help_dialog_topics.h"
#include "app/status_help.h"
#include "app/undo_dialog.h"
#include "services/help.h"
#include "platform/menu.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMainMenu = "ProgHorTod";
constexpr const char* kGuidePage = "guia.html";
constexpr int kChooserSearchTopic = 31007;  // the element chooser's search dialog

// Topics of the shell's own dialogs and of the help menu, which no menu
// item names.
constexpr int kShellTopics[] = {kHelpMenuTopics[0], kHelpMenuTopics[1], kUndoHelpTopic, kChooserSearchTopic};

struct GlossaryTerm {
  const char* term;
  const char* text;
};

constexpr GlossaryTerm kGlossary[] = {
    {"Elemento", "Una asignatura, un grupo, un aula o un profesor: las cuatro clases de datos del centro."},
    {"Asignatura", "Lo que se enseña. Cada asignatura tiene su abreviatura, su nombre y sus condiciones."},
    {"Grupo", "Los alumnos que reciben juntos una clase. Un grupo puede unir varios grupos (grupo múltiple)."},
    {"Aula", "El lugar donde se da una clase. Un aula solo puede tener una clase a la vez."},
    {"Profesor", "Quien da la clase. Sus condiciones dicen cuándo puede dar clase y qué horas prefiere."},
    {"Casilla", "Una hora de un día de la semana en el horario. Cada casilla de cada elemento lleva sus marcas de "
                "disponibilidad y preferencia."},
    {"Bloque", "Un conjunto de entradas (asignatura, profesor, grupos y aula) que se dan juntas, con sus horas a "
               "la semana. De los bloques se generan las unidades."},
    {"Unidad", "Una clase de un bloque para una o varias horas seguidas: lo que el programa coloca en una casilla "
               "del horario."},
    {"Desdoble", "Un grupo que se divide en partes que reciben a la vez clases distintas, cada parte con su "
                 "profesor y su aula."},
    {"Seguida", "Horas de una misma unidad que se dan una tras otra el mismo día, sin otra clase entre ellas."},
    {"Hueco", "Una hora libre entre dos clases del mismo día de un grupo o de un profesor. El programa intenta "
              "que haya pocos huecos."},
    {"Poner", "Colocar las unidades en el horario de forma automática, respetando las condiciones iniciales."},
    {"Condiciones iniciales", "Los días, las horas de cada día y las opciones que rigen la colocación de las "
                              "unidades."},
    {"Nivel", "El curso o ciclo al que pertenece un elemento; sirve para ordenar, elegir e imprimir por niveles."},
    {"Elemento ficticio", "Un elemento que no existe en el centro y se usa solo para completar los datos; no "
                          "cuenta en los informes."},
    {"Deshacer", "Volver a una copia de los datos tomada antes de un cambio."},
};

// The menu text without its mnemonic marks and shortcut.
std::string PlainMenuText(std::string text) {
  text = text.substr(0, text.find('\t'));
  text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
  return text;
}

// The first menu path that leads to each topic ("Archivo > Abrir..."): the
// command's id, its id without the kind bits above 4095 (which the windows
// of the command's family take), and the topic it shows when highlighted.
void CollectMenuTitles(platform::MenuHandle menu, const std::string& path, std::map<int, std::string>& titles) {
  for (int i = 0; i < platform::MenuItemCount(menu); ++i) {
    const std::string text = PlainMenuText(platform::MenuItemText(menu, platform::MenuItemRef::Position(i)));
    const std::string here = path.empty() ? text : path + " > " + text;
    if (const platform::MenuHandle sub = platform::SubMenu(menu, i); sub != platform::kNoMenu) {
      CollectMenuTitles(sub, here, titles);
      continue;
    }
    const int id = platform::MenuItemIdAt(menu, i);
    if (id <= 0) continue;
    titles.emplace(id, here);
    titles.emplace(id & 0xFFF, here);
    if (const int topic = MenuHelpTopic(id & 0xFFF); topic != 0) titles.emplace(topic, here);
  }
}

// The menu tree as nested lists, each command linked to its topic.
std::string MenuTree(platform::MenuHandle menu) {
  std::string html = "<ul>\n";
  for (int i = 0; i < platform::MenuItemCount(menu); ++i) {
    const int id = platform::MenuItemIdAt(menu, i);
    const std::string text = HtmlEscaped(PlainMenuText(platform::MenuItemText(menu, platform::MenuItemRef::Position(i))));
    if (const platform::MenuHandle sub = platform::SubMenu(menu, i); sub != platform::kNoMenu) {
      html += "<li>" + text + "\n" + MenuTree(sub) + "</li>\n";
    } else if (id > 0) {
      const int topic = MenuHelpTopic(id & 0xFFF);
      html += topic != 0 ? "<li><a href=\"" + HelpTopicPage(topic) + "\">" + text + "</a></li>\n" : "<li>" + text + "</li>\n";
    }
  }
  return html + "</ul>\n";
}

std::string Page(std::string_view title, std::string_view body) {
  return "<!DOCTYPE html>\n<html lang=\"es\">\n<head><meta charset=\"utf-8\"><title>" + HtmlEscaped(title) +
         "</title></head>\n<body>\n<h1>" + HtmlEscaped(title) + "</h1>\n" + std::string(body) +
         "<p><a href=\"" + services::kHelpStartPage + "\">Índice</a> · <a href=\"" + services::kHelpIndexPage +
         "\">Glosario</a></p>\n</body>\n</html>\n";
}

bool WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

// The sections of the guide and of the pages of the windows, by topic.
struct HelpSources {
  TopicSections guide;
  TopicSections windows;
};

// The page title: the dialog's caption, the menu path of the command, or the
// title of the topic's section among the pages of the windows or in the guide.
std::string TopicTitle(int topic, const std::map<int, std::string>& menuTitles, const HelpSources& sources) {
  if (std::string title = DialogHelpTopicTitle(topic); !title.empty()) return title;
  if (const auto menu = menuTitles.find(topic); menu != menuTitles.end()) return menu->second;
  for (const TopicSections* sections : {&sources.windows, &sources.guide}) {
    if (const auto found = sections->find(topic); found != sections->end()) return found->second.front().title;
  }
  return "Tema " + std::to_string(topic);
}

// The menu path and status line of a command, what its window or dialog
// shows and does, then the guide's sections on the topic.
std::string TopicBody(int topic, platform::MenuHandle mainMenu, const std::map<int, std::string>& menuTitles,
                      const HelpSources& sources) {
  std::string body;
  if (const auto menu = menuTitles.find(topic); menu != menuTitles.end()) {
    body += "<p>Menú: " + HtmlEscaped(menu->second) + "</p>\n";
    if (const std::string status = CommandStatusText(mainMenu, topic); !status.empty()) {
      body += "<p>" + HtmlEscaped(status) + "</p>\n";
    }
  }
  if (const auto own = sources.windows.find(topic); own != sources.windows.end()) {
    for (const GuideSection& section : own->second) body += section.html;
  }
  if (const auto found = sources.guide.find(topic); found != sources.guide.end()) {
    for (const GuideSection& section : found->second) {
      body += "<h2>" + HtmlEscaped(section.title) + "</h2>\n" + section.html;
    }
  }
  return body;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Copies the pictures the guide shows beside the pages, at the same
// relative paths; false when one is missing or cannot be copied.
bool CopyGuideImages(const std::string& guide, const fs::path& guideFolder, const fs::path& folder) {
  bool copied = true;
  for (const std::string& image : GuideImages(guide)) {
    std::error_code error;
    fs::create_directories((folder / image).parent_path(), error);
    fs::copy_file(guideFolder / image, folder / image, fs::copy_options::overwrite_existing, error);
    copied = copied && !error;
  }
  return copied;
}

// The first menu path of every command of the main menu and of the topic
// it shows when highlighted.
std::map<int, std::string> MainMenuTitles() {
  std::map<int, std::string> titles;
  const platform::MenuHandle menu = platform::LoadMenuResource(kMainMenu);
  if (menu == platform::kNoMenu) return titles;
  CollectMenuTitles(menu, "", titles);
  platform::DestroyMenu(menu);
  return titles;
}

std::string GlossaryBody() {
  std::string html = "<dl>\n";
  for (const GlossaryTerm& g : kGlossary) html += "<dt>" + HtmlEscaped(g.term) + "</dt><dd>" + HtmlEscaped(g.text) + "</dd>\n";
  return html + "</dl>\n";
}

}  // namespace

std::vector<int> HelpTopicIds() {
  std::set<int> topics;
  for (int topic : MenuHelpTopics()) topics.insert(topic);
  for (int topic : CommandHelpTopics()) topics.insert(topic);
  for (int topic : DialogHelpTopicIds()) topics.insert(topic);
  for (int topic : kShellTopics) topics.insert(topic);
  // Every command of the main menu: the windows it opens take it as their
  // topic.
  for (const auto& [topic, path] : MainMenuTitles()) topics.insert(topic);
  topics.erase(0);
  return {topics.begin(), topics.end()};
}

std::string HelpTopicPage(int topic) { return std::to_string(topic) + ".html"; }

bool WriteHelpPages(const std::string& folder, const std::string& guidePath, const std::string& windowsPath) {
  std::error_code error;
  fs::create_directories(folder, error);
  const std::string guide = ReadText(guidePath);
  const std::string windows = ReadText(windowsPath);
  if (guide.empty() || windows.empty()) return false;
  const HelpSources sources{GuideSections(guide), GuideSections(windows)};
  const platform::MenuHandle menu = platform::LoadMenuResource(kMainMenu);
  const std::map<int, std::string> menuTitles = MainMenuTitles();
  const std::string index = std::string("<p><a href=\"") + kGuidePage +
                            "\">Guía del jefe de estudios</a>: un primer recorrido con el colegio de ejemplo y el "
                            "trabajo del curso paso a paso.</p>\n<p>Los menús de la ventana principal:</p>\n" +
                            (menu != platform::kNoMenu ? MenuTree(menu) : std::string());
  bool written = WriteFile(fs::path(folder) / services::kHelpStartPage, Page("Ayuda de VAKO", index));
  written = WriteFile(fs::path(folder) / kGuidePage, Page("Guía del jefe de estudios", GuideHtml(guide))) && written;
  written = WriteFile(fs::path(folder) / services::kHelpIndexPage, Page("Glosario", GlossaryBody())) && written;
  std::set<int> topics;
  for (int topic : HelpTopicIds()) topics.insert(topic);
  for (const TopicSections* sections : {&sources.guide, &sources.windows}) {
    for (const auto& [topic, named] : *sections) topics.insert(topic);
  }
  for (int topic : topics) {
    written = WriteFile(fs::path(folder) / HelpTopicPage(topic),
                        Page(TopicTitle(topic, menuTitles, sources), TopicBody(topic, menu, menuTitles, sources))) &&
              written;
  }
  written = CopyGuideImages(guide, fs::path(guidePath).parent_path(), folder) && written;
  if (menu != platform::kNoMenu) platform::DestroyMenu(menu);
  return written;
}

}  // namespace app
