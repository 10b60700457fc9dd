#include "files/xml_root.h"

#include <string_view>

namespace files {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool EndsName(char c) { return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The '<' of the root's start tag, past the declaration, processing
// instructions, comments and the document type; kNone when the text opens
// no element.
std::size_t RootStart(std::string_view t) {
  for (std::size_t at = t.find('<'); at != kNone && at + 1 < t.size(); at = t.find('<', at)) {
    const char next = t[at + 1];
    if (next != '?' && next != '!') return at;
    const std::string_view end = t.substr(at).starts_with("<!--") ? "-->" : next == '?' ? "?>" : ">";
    at = t.find(end, at + 2);
    if (at == kNone) return kNone;
    at += end.size();
  }
  return kNone;
}

// The root's name, which follows the '<' at the start.
std::string_view RootName(std::string_view t, std::size_t start) {
  if (start == kNone) return {};
  std::size_t nameEnd = start + 1;
  while (nameEnd < t.size() && !EndsName(t[nameEnd])) ++nameEnd;
  return t.substr(start + 1, nameEnd - start - 1);
}

std::string_view AsText(std::span<const std::uint8_t> text) { return {reinterpret_cast<const char*>(text.data()), text.size()}; }

}  // namespace

std::string_view RootElementName(std::span<const std::uint8_t> text) {
  const std::string_view t = AsText(text);
  return RootName(t, RootStart(t));
}

XmlRoot RootElementState(std::span<const std::uint8_t> text) {
  const std::string_view t = AsText(text);
  const std::size_t start = RootStart(t);
  const std::string_view name = RootName(t, start);
  if (name.empty()) return XmlRoot::None;
  // Every start and closing tag of the root's name, in turn: the root closed
  // when their depth comes back to nothing.
  int depth = 0;
  for (std::size_t at = start; at != kNone; at = t.find('<', at)) {
    std::size_t p = at + 1;
    const bool closing = p < t.size() && t[p] == '/';
    if (closing) ++p;
    const std::size_t after = p + name.size();
    if (t.compare(p, name.size(), name) != 0 || (after < t.size() && !EndsName(t[after]))) {
      ++at;
      continue;
    }
    const std::size_t tagEnd = t.find('>', after);
    if (tagEnd == kNone) return XmlRoot::Open;
    if (closing) {
      --depth;
    } else if (t[tagEnd - 1] != '/') {
      ++depth;
    }
    if (depth <= 0) return XmlRoot::Closed;
    at = tagEnd + 1;
  }
  return XmlRoot::Open;
}

}  // namespace files
