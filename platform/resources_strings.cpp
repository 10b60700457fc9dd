/*
 * Reads the program's texts from the *.txt files under :/strings into one map and hands them out
 * by id. The first LoadResources call runs LoadStringFiles, which feeds each file to
 * ParseStringTable, and, if that succeeds, loads the resource scripts too. Map, flag and error
 * text sit in one static Tables, so later calls return the same result. LoadResString and
 * StringTable call LoadResources themselves and need no set-up.
 */
#include <QDir>
#include <QFile>
#include <charconv>

#include "platform/resources.h"

namespace platform {
namespace {

std::string Unescape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    switch (s[++i]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      // An unknown escape keeps its backslash, so \q stays as two characters.
      default: out += '\\'; out += s[i]; break;
    }
  }
  return out;
}

struct Tables {
  bool loaded = false;
  std::string error;
  std::map<int, std::string> strings;
};

Tables& TheTables() {
  static Tables tables;
  return tables;
}

std::string LoadStringFiles(Tables& t) {
  // Shared by all files of this load, so an id repeated in another file is caught and its first
  // place can be named.
  std::map<int, std::string> origins;
  QDir dir(":/strings");
  const QStringList names = dir.entryList({"*.txt"}, QDir::Files, QDir::Name);
  for (const QString& name : names) {
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::ReadOnly)) return "No se puede leer " + name.toStdString();
    const QByteArray bytes = f.readAll();
    std::string err = ParseStringTable(std::string_view(bytes.constData(), bytes.size()),
                                       name.toStdString(), t.strings, origins);
    if (!err.empty()) return err;
  }
  return {};
}

}  // namespace

std::string ParseStringTable(std::string_view content, std::string_view fileName,
                             std::map<int, std::string>& table,
                             std::map<int, std::string>& origins) {
  int lineNo = 0;
  while (!content.empty()) {
    const std::size_t eol = content.find('\n');
    std::string_view line = content.substr(0, eol);
    content = eol == std::string_view::npos ? std::string_view{} : content.substr(eol + 1);
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::string where = std::string(fileName) + ":" + std::to_string(lineNo);
    const std::size_t tab = line.find('\t');
    int id = 0;
    const auto idText = line.substr(0, tab);
    // from_chars skips no blanks and takes no plus sign; end must reach the tab, so 12x or an
    // empty id is an error.
    const auto [end, ec] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
    if (tab == std::string_view::npos || ec != std::errc() || end != idText.data() + idText.size()) {
      return where + ": se esperaba \"número<TAB>texto\"";
    }
    std::string text = Unescape(line.substr(tab + 1));
    auto it = table.find(id);
    if (it != table.end()) {
      // A repeat with equal text is skipped and the first origin stays.
      if (it->second != text) {
        return "Cadena " + std::to_string(id) + " definida dos veces con textos distintos: " +
               origins[id] + " y " + where;
      }
      continue;
    }
    table.emplace(id, std::move(text));
    origins.emplace(id, where);
  }
  return {};
}

std::string LoadResources() {
  Tables& t = TheTables();
  if (t.loaded) return t.error;
  // Set before the work, so a failure is remembered and returned again, not retried.
  t.loaded = true;
  t.error = LoadStringFiles(t);
  if (t.error.empty()) t.error = LoadResourceScripts();
  return t.error;
}

std::string LoadResString(int id) {
  LoadResources();
  const auto& strings = TheTables().strings;
  auto it = strings.find(id);
  // A missing id looks the same as an empty text, and a load error is not reported here.
  return it == strings.end() ? std::string{} : it->second;
}

const std::map<int, std::string>& StringTable() {
  LoadResources();
  return TheTables().strings;
}

}  // namespace platform
