// Parser of the resource scripts: dialog templates, menus and accelerator tables.
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>

#include "platform/control_styles.h"
#include "platform/resources.h"

namespace platform {
namespace {

// The cast to unsigned char is needed because toupper is undefined for negative values, which the
// bytes of UTF-8 letters can be where char is signed.
std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// ---- Tokens ----

enum class Tok { Eof, Word, Number, String, Comma, Bar, Minus, Begin, End };

// Punctuation fills in only type and line. The number is a magnitude without sign: a minus in the
// script arrives as a separate token, and Parser::Integer joins the two.
struct Token {
  Tok type = Tok::Eof;
  std::string text;     // word as written, string contents, or the raw number
  std::string word;     // a word upper-cased, for keyword comparisons
  std::int64_t number = 0;
  int line = 0;
};

// Thrown inside the parser and turned into the "file:line: ..." result.
struct ScriptError {
  int line;
  std::string what;
};

// Cuts a script into tokens, keeping only a view of the text, which must outlive the lexer. The
// tokens copy what they need. It is used for one pass, since pos_ and line_ only move forward.
class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  // The list closes with an Eof token even for empty text. Parser relies on that: its Peek clamps
  // to the last token and its Take refuses to step past it.
  std::vector<Token> All() {
    std::vector<Token> tokens;
    for (;;) {
      Token t = Next();
      tokens.push_back(t);
      if (t.type == Tok::Eof) return tokens;
    }
  }

 private:
  // Past the end it gives '\0', which matches none of the characters tested for, so lookahead
  // loops stop by themselves.
  char Peek(std::size_t ahead = 0) const {
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
  }

  // A # opens a comment only as the first thing on a line, though blanks may precede it because
  // they leave atLineStart_ alone. Two slashes open one anywhere outside a string. The comment
  // loop stops in front of the line break, so the next round counts the line.
  void SkipSpaceAndComments() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
        atLineStart_ = true;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++pos_;
      } else if ((c == '#' && atLineStart_) || (c == '/' && Peek(1) == '/')) {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else {
        return;
      }
    }
  }

  Token Next() {
    SkipSpaceAndComments();
    // From here to the next line break a # is no longer a comment and ends in the unexpected
    // character error.
    atLineStart_ = false;
    Token t;
    // Read after the skipping, so the token carries the line it starts on and not that of the
    // previous token.
    t.line = line_;
    if (pos_ >= text_.size()) return t;
    const char c = text_[pos_];
    // Braces give the same tokens as the words BEGIN and END, so the parser never needs to know
    // which form a script uses.
    if (c == ',' || c == '|' || c == '-' || c == '{' || c == '}') {
      ++pos_;
      t.type = c == ',' ? Tok::Comma : c == '|' ? Tok::Bar : c == '-' ? Tok::Minus
               : c == '{' ? Tok::Begin : Tok::End;
      return t;
    }
    if (c == '"') return StringToken(t);
    if (std::isdigit(static_cast<unsigned char>(c))) return NumberToken(t);
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      const std::size_t start = pos_;
      while (std::isalnum(static_cast<unsigned char>(Peek())) || Peek() == '_') ++pos_;
      t.text = std::string(text_.substr(start, pos_ - start));
      t.word = Upper(t.text);
      // BEGIN and END match in any case and never become Word tokens. That is what ends the
      // statement loop in Parser::Dialog, and it also means neither can serve as an unquoted
      // resource name.
      t.type = t.word == "BEGIN" ? Tok::Begin : t.word == "END" ? Tok::End : Tok::Word;
      return t;
    }
    throw ScriptError{line_, std::string("carácter inesperado '") + c + "'"};
  }

  // Reads up to the closing quote and stores the contents already unescaped, without the quotes.
  // Reaching the end of the text or an unescaped line break first is an error on the line where
  // the string began.
  Token StringToken(Token& t) {
    t.type = Tok::String;
    ++pos_;
    for (;;) {
      if (pos_ >= text_.size() || text_[pos_] == '\n') throw ScriptError{t.line, "texto sin cerrar"};
      const char c = text_[pos_++];
      if (c == '"') {
        // A doubled quote stands for one quote character: "a ""b""" gives a "b". Only a quote not
        // followed by another closes the string.
        if (Peek() != '"') return t;
        ++pos_;
        t.text += '"';
      } else if (c == '\\' && pos_ < text_.size()) {
        const char e = text_[pos_++];
        t.text += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
        if (e != 'n' && e != 't' && e != 'r' && e != '\\' && e != '"') {
          // An unknown escape keeps its backslash, inserted in front of the character just added,
          // as Unescape does for the string files.
          t.text.insert(t.text.size() - 1, 1, '\\');
        }
      } else {
        t.text += c;
      }
    }
  }

  // Accepts decimal or 0x numbers up to 32 bits, with any run of L and U suffixes, which are
  // dropped from the value but kept in text. A leading zero does not mean octal: 010 is ten.
  Token NumberToken(Token& t) {
    t.type = Tok::Number;
    const std::size_t start = pos_;
    int base = 10;
    if (Peek() == '0' && (Peek(1) == 'x' || Peek(1) == 'X')) {
      base = 16;
      pos_ += 2;
    }
    const std::size_t digits = pos_;
    while (std::isxdigit(static_cast<unsigned char>(Peek()))) ++pos_;
    std::uint64_t value = 0;
    // The loop above collects hex digits even for decimal numbers, so 12AB arrives here whole.
    // from_chars with base 10 then stops at the A, end differs from pos_, and the number is
    // refused instead of splitting into 12 and a word AB. A bare 0x fails because it has no
    // digits.
    const auto [end, ec] = std::from_chars(text_.data() + digits, text_.data() + pos_, value, base);
    if (ec != std::errc() || end != text_.data() + pos_ || value > 0xFFFFFFFFull) {
      throw ScriptError{line_, "número no válido"};
    }
    while (Peek() == 'L' || Peek() == 'l' || Peek() == 'U' || Peek() == 'u') ++pos_;
    t.text = std::string(text_.substr(start, pos_ - start));
    t.number = static_cast<std::int64_t>(value);
    return t;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  // Counts from 1 and advances only in SkipSpaceAndComments.
  int line_ = 1;
  bool atLineStart_ = true;
};

// ---- Names of the script ----

const std::unordered_map<std::string, std::uint32_t>& StyleNames() {
  // Built on the first call. Keys are upper case to match Token::word. One table serves window,
  // extended and control styles, whose bits overlap: BS_LEFT, ES_NOHIDESEL and WS_EX_WINDOWEDGE
  // are all 0x100. The lookup does not check that a name suits the control or the statement it is
  // used in. Names worth 0, such as ES_LEFT, are accepted but set nothing.
  static const std::unordered_map<std::string, std::uint32_t> names = {
      {"WS_OVERLAPPED", 0}, {"WS_POPUP", kStylePopup}, {"WS_CHILD", kStyleChild},
      {"WS_MINIMIZE", 0x20000000}, {"WS_VISIBLE", kStyleVisible}, {"WS_DISABLED", kStyleDisabled},
      {"WS_CLIPSIBLINGS", 0x04000000}, {"WS_CLIPCHILDREN", 0x02000000}, {"WS_MAXIMIZE", 0x01000000},
      {"WS_CAPTION", kStyleCaption}, {"WS_BORDER", kStyleBorder}, {"WS_DLGFRAME", 0x00400000},
      {"WS_VSCROLL", kStyleVScroll}, {"WS_HSCROLL", kStyleHScroll}, {"WS_SYSMENU", kStyleSysMenu},
      {"WS_THICKFRAME", kStyleThickFrame}, {"WS_GROUP", kStyleGroup}, {"WS_TABSTOP", kStyleTabStop},
      {"WS_MINIMIZEBOX", 0x00020000}, {"WS_MAXIMIZEBOX", 0x00010000}, {"WS_OVERLAPPEDWINDOW", 0x00CF0000},
      {"WS_EX_DLGMODALFRAME", 0x1}, {"WS_EX_NOPARENTNOTIFY", 0x4}, {"WS_EX_TOPMOST", 0x8},
      {"WS_EX_TRANSPARENT", 0x20}, {"WS_EX_TOOLWINDOW", 0x80}, {"WS_EX_WINDOWEDGE", 0x100},
      {"WS_EX_CLIENTEDGE", kExStyleClientEdge}, {"WS_EX_CONTEXTHELP", 0x400}, {"WS_EX_STATICEDGE", 0x20000},
      {"WS_EX_CONTROLPARENT", 0x10000}, {"WS_EX_APPWINDOW", 0x40000},
      {"DS_ABSALIGN", 0x1}, {"DS_SYSMODAL", 0x2}, {"DS_3DLOOK", 0x4}, {"DS_FIXEDSYS", 0x8},
      {"DS_NOFAILCREATE", 0x10}, {"DS_LOCALEDIT", 0x20}, {"DS_SETFONT", 0x40}, {"DS_MODALFRAME", 0x80},
      {"DS_NOIDLEMSG", 0x100}, {"DS_SETFOREGROUND", 0x200}, {"DS_CONTROL", 0x400},
      {"DS_CENTER", kDialogCentre}, {"DS_CENTERMOUSE", 0x1000}, {"DS_CONTEXTHELP", 0x2000},
      {"DS_SHELLFONT", 0x48},
      {"BS_PUSHBUTTON", kButtonPush}, {"BS_DEFPUSHBUTTON", kButtonDefPush}, {"BS_CHECKBOX", kButtonCheckBox},
      {"BS_AUTOCHECKBOX", kButtonAutoCheckBox}, {"BS_RADIOBUTTON", kButtonRadio}, {"BS_3STATE", kButton3State},
      {"BS_AUTO3STATE", kButtonAuto3State}, {"BS_GROUPBOX", kButtonGroupBox},
      {"BS_AUTORADIOBUTTON", kButtonAutoRadio}, {"BS_OWNERDRAW", kButtonOwnerDraw},
      {"BS_LEFTTEXT", kButtonLeftText}, {"BS_RIGHTBUTTON", kButtonLeftText}, {"BS_TEXT", 0},
      {"BS_LEFT", 0x100}, {"BS_RIGHT", 0x200}, {"BS_CENTER", 0x300}, {"BS_TOP", 0x400},
      {"BS_BOTTOM", 0x800}, {"BS_VCENTER", 0xC00}, {"BS_PUSHLIKE", 0x1000},
      {"BS_MULTILINE", kButtonMultiLine}, {"BS_NOTIFY", kButtonNotify}, {"BS_FLAT", kButtonFlat},
      {"SS_LEFT", kStaticLeft}, {"SS_CENTER", kStaticCentre}, {"SS_RIGHT", kStaticRight},
      {"SS_BLACKRECT", 0x4}, {"SS_GRAYRECT", 0x5}, {"SS_WHITERECT", 0x6},
      {"SS_BLACKFRAME", kStaticBlackFrame}, {"SS_GRAYFRAME", kStaticGrayFrame}, {"SS_WHITEFRAME", 0x9},
      {"SS_SIMPLE", 0xB}, {"SS_LEFTNOWORDWRAP", 0xC}, {"SS_OWNERDRAW", kStaticOwnerDraw},
      {"SS_ETCHEDHORZ", kStaticEtchedHorz}, {"SS_ETCHEDVERT", 0x11}, {"SS_ETCHEDFRAME", kStaticEtchedFrame},
      {"SS_NOPREFIX", kStaticNoPrefix}, {"SS_NOTIFY", kStaticNotify}, {"SS_CENTERIMAGE", 0x200},
      {"SS_SUNKEN", kStaticSunken},
      {"ES_LEFT", 0}, {"ES_CENTER", kEditCentre}, {"ES_RIGHT", kEditRight}, {"ES_MULTILINE", kEditMultiLine},
      {"ES_UPPERCASE", kEditUpperCase}, {"ES_LOWERCASE", kEditLowerCase}, {"ES_PASSWORD", kEditPassword},
      {"ES_AUTOVSCROLL", kEditAutoVScroll}, {"ES_AUTOHSCROLL", kEditAutoHScroll}, {"ES_NOHIDESEL", 0x100},
      {"ES_OEMCONVERT", 0x400}, {"ES_READONLY", kEditReadOnly}, {"ES_WANTRETURN", kEditWantReturn},
      {"ES_NUMBER", kEditNumber},
      {"LBS_NOTIFY", kListNotify}, {"LBS_SORT", kListSort}, {"LBS_NOREDRAW", 0x4},
      {"LBS_MULTIPLESEL", kListMultipleSel}, {"LBS_OWNERDRAWFIXED", kListOwnerDrawFixed},
      {"LBS_OWNERDRAWVARIABLE", kListOwnerDrawVariable}, {"LBS_HASSTRINGS", kListHasStrings},
      {"LBS_USETABSTOPS", kListUseTabStops}, {"LBS_NOINTEGRALHEIGHT", kListNoIntegralHeight},
      {"LBS_MULTICOLUMN", kListMultiColumn}, {"LBS_WANTKEYBOARDINPUT", kListWantKeyboardInput},
      {"LBS_EXTENDEDSEL", kListExtendedSel}, {"LBS_DISABLENOSCROLL", kListDisableNoScroll},
      {"LBS_NODATA", 0x2000}, {"LBS_NOSEL", kListNoSel},
      {"LBS_STANDARD", kListNotify | kListSort | kStyleVScroll | kStyleBorder},
      {"CBS_SIMPLE", kComboSimple}, {"CBS_DROPDOWN", kComboDropDown}, {"CBS_DROPDOWNLIST", kComboDropDownList},
      {"CBS_OWNERDRAWFIXED", kComboOwnerDrawFixed}, {"CBS_OWNERDRAWVARIABLE", 0x20},
      {"CBS_AUTOHSCROLL", kComboAutoHScroll}, {"CBS_OEMCONVERT", 0x80}, {"CBS_SORT", kComboSort},
      {"CBS_HASSTRINGS", kComboHasStrings}, {"CBS_NOINTEGRALHEIGHT", 0x400}, {"CBS_DISABLENOSCROLL", 0x800},
      {"CBS_UPPERCASE", kComboUpperCase}, {"CBS_LOWERCASE", 0x4000},
      {"SBS_HORZ", 0}, {"SBS_VERT", kScrollVertical},
      {"UDS_WRAP", kUpDownWrap}, {"UDS_SETBUDDYINT", kUpDownSetBuddyInt}, {"UDS_ALIGNRIGHT", kUpDownAlignRight},
      {"UDS_ALIGNLEFT", kUpDownAlignLeft}, {"UDS_AUTOBUDDY", kUpDownAutoBuddy},
      {"UDS_ARROWKEYS", kUpDownArrowKeys}, {"UDS_HORZ", kUpDownHorizontal},
      {"UDS_NOTHOUSANDS", kUpDownNoThousands},
      {"PBS_SMOOTH", 0x1}, {"PBS_VERTICAL", 0x4},
  };
  return names;
}

const std::unordered_map<std::string, int>& KeyNames() {
  // The lambda runs once, on the first call, so the numbered names can be generated instead of
  // listed.
  static const std::unordered_map<std::string, int> names = [] {
    std::unordered_map<std::string, int> n = {
        {"VK_BACK", 0x08}, {"VK_TAB", 0x09}, {"VK_RETURN", 0x0D}, {"VK_SHIFT", 0x10},
        {"VK_CONTROL", 0x11}, {"VK_MENU", 0x12}, {"VK_PAUSE", 0x13}, {"VK_ESCAPE", 0x1B},
        {"VK_SPACE", 0x20}, {"VK_PRIOR", 0x21}, {"VK_NEXT", 0x22}, {"VK_END", 0x23},
        {"VK_HOME", 0x24}, {"VK_LEFT", 0x25}, {"VK_UP", 0x26}, {"VK_RIGHT", 0x27},
        {"VK_DOWN", 0x28}, {"VK_INSERT", 0x2D}, {"VK_DELETE", 0x2E}, {"VK_HELP", 0x2F},
        {"VK_APPS", 0x5D}, {"VK_MULTIPLY", 0x6A}, {"VK_ADD", 0x6B}, {"VK_SEPARATOR", 0x6C},
        {"VK_SUBTRACT", 0x6D}, {"VK_DECIMAL", 0x6E}, {"VK_DIVIDE", 0x6F}};
    // VK_NUMPAD0 is 0x60 and VK_NUMPAD9 is 0x69.
    for (int i = 0; i <= 9; ++i) n["VK_NUMPAD" + std::to_string(i)] = 0x60 + i;
    // Function keys count from 1, hence the base of 0x6F: VK_F1 is 0x70 and VK_F24 is 0x87.
    for (int i = 1; i <= 24; ++i) n["VK_F" + std::to_string(i)] = 0x6F + i;
    return n;
  }();
  return names;
}

// Ignores case, so Button and BUTTON are the same class. An unlisted class is no error but becomes
// Custom; the caller keeps the class name as written.
ControlKind KindOfClass(std::string_view className) {
  static const std::unordered_map<std::string, ControlKind> kinds = {
      {"BUTTON", ControlKind::Button},       {"STATIC", ControlKind::Static},
      {"EDIT", ControlKind::Edit},           {"LISTBOX", ControlKind::ListBox},
      {"COMBOBOX", ControlKind::ComboBox},   {"SCROLLBAR", ControlKind::ScrollBar},
      {"UPDOWN", ControlKind::UpDown},       {"MSCTLS_UPDOWN32", ControlKind::UpDown},
      {"PROGRESS", ControlKind::Progress},   {"MSCTLS_PROGRESS32", ControlKind::Progress}};
  const auto it = kinds.find(Upper(className));
  return it == kinds.end() ? ControlKind::Custom : it->second;
}

// A control statement other than CONTROL: its window class and default style.
struct StatementForm {
  ControlKind kind;
  const char* className;
  // Added to the child and visible bits that Control gives to each control.
  std::uint32_t style;
  // Tells whether a quoted text and a comma come before the id. EDITTEXT, LISTBOX, COMBOBOX and
  // SCROLLBAR start directly with the id.
  bool hasText;
};

// Expects the keyword in upper case, as Token::word has it. The pointer leads into a static map
// and stays valid; null means that the keyword is no control statement.
const StatementForm* FormOf(const std::string& keyword) {
  static const std::unordered_map<std::string, StatementForm> forms = {
      {"PUSHBUTTON", {ControlKind::Button, "BUTTON", kButtonPush | kStyleTabStop, true}},
      {"DEFPUSHBUTTON", {ControlKind::Button, "BUTTON", kButtonDefPush | kStyleTabStop, true}},
      {"CHECKBOX", {ControlKind::Button, "BUTTON", kButtonCheckBox | kStyleTabStop, true}},
      {"AUTOCHECKBOX", {ControlKind::Button, "BUTTON", kButtonAutoCheckBox | kStyleTabStop, true}},
      {"RADIOBUTTON", {ControlKind::Button, "BUTTON", kButtonRadio, true}},
      {"AUTORADIOBUTTON", {ControlKind::Button, "BUTTON", kButtonAutoRadio, true}},
      {"GROUPBOX", {ControlKind::Button, "BUTTON", kButtonGroupBox, true}},
      {"LTEXT", {ControlKind::Static, "STATIC", kStaticLeft | kStyleGroup, true}},
      {"CTEXT", {ControlKind::Static, "STATIC", kStaticCentre | kStyleGroup, true}},
      {"RTEXT", {ControlKind::Static, "STATIC", kStaticRight | kStyleGroup, true}},
      {"EDITTEXT", {ControlKind::Edit, "EDIT", kStyleBorder | kStyleTabStop, false}},
      {"LISTBOX", {ControlKind::ListBox, "LISTBOX", kListNotify | kStyleBorder, false}},
      {"COMBOBOX", {ControlKind::ComboBox, "COMBOBOX", kComboSimple | kStyleTabStop, false}},
      {"SCROLLBAR", {ControlKind::ScrollBar, "SCROLLBAR", 0, false}}};
  const auto it = forms.find(keyword);
  return it == forms.end() ? nullptr : &it->second;
}

// ---- Parser ----

class Parser {
 public:
  // Recursive descent over a finished token list, which must end in Eof. fileName and out are not
  // copied and must outlive the parser. Results go straight into out, so resources completed
  // before an error remain there.
  Parser(std::vector<Token> tokens, std::string_view fileName, ResourceScripts& out)
      : tokens_(std::move(tokens)), fileName_(fileName), out_(out) {}

  void Run() {
    while (Peek().type != Tok::Eof) Resource();
  }

 private:
  // Clamped to the last token, so looking beyond the end keeps returning Eof.
  const Token& Peek(std::size_t ahead = 0) const {
    return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)];
  }
  // Eof is returned but not consumed, which keeps pos_ inside the list. The reference stays valid
  // after further calls because tokens_ is never changed.
  const Token& Take() {
    const Token& t = tokens_[pos_];
    if (t.type != Tok::Eof) ++pos_;
    return t;
  }
  // Reports the line of the next unread token. Code that has already taken the offending word
  // throws ScriptError itself with the line of tokens_[pos_ - 1].
  [[noreturn]] void Fail(const std::string& what) const { throw ScriptError{Peek().line, what}; }
  bool TakeIf(Tok type) {
    if (Peek().type != type) return false;
    Take();
    return true;
  }
  // The argument must be upper case, since it is compared with Token::word. A quoted string never
  // matches, even with the same letters.
  bool TakeWordIf(std::string_view word) {
    if (Peek().type != Tok::Word || Peek().word != word) return false;
    Take();
    return true;
  }
  void Expect(Tok type, const char* what) {
    if (!TakeIf(type)) Fail(std::string("se esperaba ") + what);
  }
  void Comma() { Expect(Tok::Comma, "','"); }

  std::string String() {
    if (Peek().type != Tok::String) Fail("se esperaba un texto entre comillas");
    return Take().text;
  }

  // Both bounds are inclusive. The lexer limits the magnitude to 32 bits, so negating it in 64
  // bits cannot overflow.
  std::int64_t Integer(std::int64_t low, std::int64_t high) {
    const bool negative = TakeIf(Tok::Minus);
    if (Peek().type != Tok::Number) Fail("se esperaba un número");
    const std::int64_t value = negative ? -Take().number : Take().number;
    if (value < low || value > high) Fail("número fuera de rango");
    return value;
  }

  // The range is that of a signed 16-bit number, so the sums in Rectangle cannot overflow an int.
  int Coordinate() { return static_cast<int>(Integer(-32768, 32767)); }

  // Only three symbolic names are known; other ids must be written as numbers.
  int Id() {
    if (Peek().type == Tok::Word) {
      const std::string word = Take().word;
      if (word == "IDOK") return 1;
      if (word == "IDCANCEL") return 2;
      if (word == "IDC_STATIC") return -1;
      throw ScriptError{tokens_[pos_ - 1].line, "identificador desconocido " + word};
    }
    // Ids are 16-bit in the stored layouts; 0xFFFF is the same as -1.
    const std::int64_t id = Integer(-32768, 65535);
    // 65535 becomes -1, the same value as IDC_STATIC, while 65534 stays as it is.
    return static_cast<int>(id == 0xFFFF ? -1 : id);
  }

  // style-expression := [NOT] term { "|" [NOT] term }
  void Style(std::uint32_t& set, std::uint32_t& cleared) {
    // Bits are or-ed into both results, so the caller must pass them in as zero. NOT applies to
    // the one term after it: in NOT WS_VISIBLE | WS_TABSTOP the first bit goes to cleared and the
    // second to set.
    do {
      const bool negate = TakeWordIf("NOT");
      std::uint32_t bits = 0;
      if (Peek().type == Tok::Number) {
        bits = static_cast<std::uint32_t>(Take().number);
      } else if (Peek().type == Tok::Word) {
        const auto it = StyleNames().find(Peek().word);
        // The word is looked up before it is taken, so that Fail still points at its line.
        if (it == StyleNames().end()) Fail("estilo desconocido " + Peek().text);
        bits = it->second;
        Take();
      } else {
        Fail("se esperaba un estilo");
      }
      (negate ? cleared : set) |= bits;
    } while (TakeIf(Tok::Bar));
  }

  // Cleared bits win whatever the order of the terms. With child and visible as defaults, NOT
  // WS_VISIBLE | WS_TABSTOP gives child and tab stop.
  std::uint32_t StyleValue(std::uint32_t defaults) {
    std::uint32_t set = 0, cleared = 0;
    Style(set, cleared);
    return (defaults | set) & ~cleared;
  }

  // The script gives left, top, width and height, while Rect holds edges: 10, 20, 50, 14 becomes
  // left 10, top 20, right 60, bottom 34.
  Rect Rectangle() {
    Rect r;
    r.left = Coordinate();
    Comma();
    r.top = Coordinate();
    Comma();
    const int cx = Coordinate();
    Comma();
    const int cy = Coordinate();
    r.right = r.left + cx;
    r.bottom = r.top + cy;
    return r;
  }

  // Rejects a second definition of the same kind and name, ignoring case, and names the place of
  // the first. The kind is part of the key, as in "DIALOG ABOUT", so a dialog and a menu may share
  // a name. It must run before the result is stored, because the maps are filled with operator[],
  // which would silently replace the earlier entry.
  void Register(const char* kind, const std::string& name, int line) {
    const std::string key = std::string(kind) + " " + Upper(name);
    const std::string where = std::string(fileName_) + ":" + std::to_string(line);
    const auto [it, added] = out_.origins.emplace(key, where);
    if (!added) throw ScriptError{line, std::string(kind) + " " + name + " ya definido en " + it->second};
  }

  // A number is kept as its raw text, so 101 and 0x65 are two different names.
  std::string ResourceName() {
    const Token& t = Take();
    if (t.type != Tok::Word && t.type != Tok::String && t.type != Tok::Number) {
      throw ScriptError{t.line, "se esperaba el nombre de un recurso"};
    }
    return t.text;
  }

  // Parses one resource: names, type, ignored memory options, then the body. The starting line is
  // saved first because Register and the later errors should point there and not at the token
  // reached by then.
  void Resource() {
    const int line = Peek().line;
    std::vector<std::string> names = {ResourceName()};
    while (TakeIf(Tok::Comma)) names.push_back(ResourceName());
    const std::string& name = names.front();
    if (Peek().type != Tok::Word) Fail("se esperaba DIALOG, DIALOGEX, MENU, MENUHELP o ACCELERATORS");
    const std::string type = Take().word;
    while (Peek().type == Tok::Word && IsMemoryOption(Peek().word)) Take();
    // Leaves before Register, since help for the same menu may be spread over several blocks.
    if (type == "MENUHELP") {
      MenuHelp(names);
      return;
    }
    if (names.size() > 1) throw ScriptError{line, "sólo una ayuda de menús (MENUHELP) sirve a varios recursos"};
    if (type == "DIALOG" || type == "DIALOGEX") {
      Register("DIALOG", name, line);
      Dialog(name, type == "DIALOGEX");
    } else if (type == "MENU") {
      Register("MENU", name, line);
      Menu(name);
    } else if (type == "ACCELERATORS") {
      Register("ACCELERATORS", name, line);
      Accelerators(name);
    } else {
      throw ScriptError{line, "tipo de recurso desconocido " + type};
    }
  }

  static bool IsMemoryOption(const std::string& word) {
    return word == "DISCARDABLE" || word == "MOVEABLE" || word == "PURE" || word == "IMPURE" ||
           word == "PRELOAD" || word == "LOADONCALL" || word == "FIXED";
  }

  // Reads the rectangle, then the optional statements in any order, then the controls between
  // BEGIN and END. The extended form differs only in allowing help ids, on the dialog and on its
  // controls.
  void Dialog(const std::string& name, bool extended) {
    DialogTemplate d;
    d.name = name;
    d.rect = Rectangle();
    // Checked for range and then dropped; the template does not keep it.
    if (extended && TakeIf(Tok::Comma)) Integer(0, 0xFFFFFFFF);  // help id
    bool styled = false;
    bool captioned = false;
    // Ends at the first token that is not a word, normally BEGIN, which has a token type of its
    // own.
    while (Peek().type == Tok::Word) {
      const std::string word = Take().word;
      if (word == "STYLE") {
        // Starts from 0, so the default style below does not mix with an explicit one, and a
        // second STYLE replaces the first.
        d.style = StyleValue(0);
        styled = true;
      } else if (word == "EXSTYLE") {
        d.exStyle = StyleValue(0);
      } else if (word == "CAPTION") {
        d.caption = String();
        captioned = true;
      } else if (word == "FONT") {
        Font(d);
      } else if (word == "MENU") {
        if (Peek().type != Tok::Word && Peek().type != Tok::String) Fail("se esperaba el nombre de un menú");
        d.menuName = Take().text;
      } else if (word == "CLASS") {
        d.className = String();
      } else {
        throw ScriptError{tokens_[pos_ - 1].line, "instrucción de diálogo desconocida " + word};
      }
    }
    // Applied after the loop because the statements may come in any order. CAPTION then adds its
    // style bit to either the default or the explicit style, even if STYLE said NOT WS_CAPTION.
    if (!styled) d.style = kStylePopup | kStyleBorder | kStyleSysMenu;
    if (captioned) d.style |= kStyleCaption;
    Expect(Tok::Begin, "BEGIN");
    while (!TakeIf(Tok::End)) d.controls.push_back(Control(extended));
    // Stored only once END has been read, so a dialog with an error in it never gets into the map.
    // The key is upper case for lookup, while d.name keeps the spelling of the script.
    out_.dialogs[Upper(name)] = std::move(d);
  }

  // Takes a size and a face name, optionally followed by weight and italic, which must come
  // together. A character set may follow them; it is range-checked and dropped.
  void Font(DialogTemplate& d) {
    d.fontPointSize = static_cast<int>(Integer(1, 200));
    Comma();
    d.fontName = String();
    if (TakeIf(Tok::Comma)) {
      d.fontWeight = static_cast<int>(Integer(0, 1000));
      Comma();
      d.fontItalic = Integer(0, 255) != 0;
      if (TakeIf(Tok::Comma)) Integer(0, 255);  // character set
    }
  }

  // Handles two layouts. CONTROL has text, id, class, style, rectangle and an optional extended
  // style. The other statements have the text if their form calls for one, id, rectangle, and then
  // optional style and extended style.
  ControlTemplate Control(bool extended) {
    if (Peek().type != Tok::Word) Fail("se esperaba un control");
    const std::string keyword = Take().word;
    ControlTemplate c;
    constexpr std::uint32_t kChildDefaults = kStyleChild | kStyleVisible;
    if (keyword == "CONTROL") {
      c.text = String();
      Comma();
      c.id = Id();
      Comma();
      if (Peek().type != Tok::String && Peek().type != Tok::Word) Fail("se esperaba la clase del control");
      c.className = Take().text;
      c.kind = KindOfClass(c.className);
      Comma();
      // CONTROL must give a style expression, but the child and visible bits are there unless NOT
      // removes them.
      c.style = StyleValue(kChildDefaults);
      Comma();
      c.rect = Rectangle();
      if (TakeIf(Tok::Comma)) c.exStyle = StyleValue(0);
    } else {
      const StatementForm* form = FormOf(keyword);
      // The keyword has been taken already, so its line comes from the previous token.
      if (form == nullptr) throw ScriptError{tokens_[pos_ - 1].line, "control desconocido " + keyword};
      c.kind = form->kind;
      c.className = form->className;
      if (form->hasText) {
        c.text = String();
        Comma();
      }
      c.id = Id();
      Comma();
      c.rect = Rectangle();
      c.style = kChildDefaults | form->style;
      if (TakeIf(Tok::Comma)) {
        std::uint32_t set = 0, cleared = 0;
        // Style is called directly because the combo check needs the script's own bits apart from
        // the defaults. With the Win32 values, or-ing CBS_DROPDOWN (2) onto the default CBS_SIMPLE
        // (1) would give 3, which is CBS_DROPDOWNLIST.
        Style(set, cleared);
        // The combo types are values of the low two bits, not flags: a type
        // named in the script replaces the statement's default one.
        if (c.kind == ControlKind::ComboBox && (set & kComboTypeMask) != 0) c.style &= ~kComboTypeMask;
        // Clearing comes last so that NOT can remove a default of the statement, such as the tab
        // stop of a PUSHBUTTON.
        c.style = (c.style | set) & ~cleared;
        if (TakeIf(Tok::Comma)) c.exStyle = StyleValue(0);
      }
    }
    // A help id is reached only after an extended style, because the earlier commas are taken as
    // introducing the style fields. It is checked and dropped.
    if (extended && TakeIf(Tok::Comma)) Integer(0, 0xFFFFFFFF);  // help id
    return c;
  }

  void Menu(const std::string& name) {
    MenuTemplate m;
    m.name = name;
    m.items = MenuItems();
    out_.menus[Upper(name)] = std::move(m);
  }

  // Calls itself for each POPUP, so nesting follows the BEGIN and END pairs of the script. Items
  // keep their order and an empty block gives an empty list. If END is missing, the Eof token
  // matches neither keyword and ends the loop with an error.
  std::vector<MenuItemTemplate> MenuItems() {
    Expect(Tok::Begin, "BEGIN");
    std::vector<MenuItemTemplate> items;
    while (!TakeIf(Tok::End)) {
      MenuItemTemplate item;
      if (TakeWordIf("MENUITEM")) {
        // A separator takes no text, id or options.
        if (TakeWordIf("SEPARATOR")) {
          item.separator = true;
        } else {
          item.text = String();
          Comma();
          item.id = Id();
          MenuOptions(item);
        }
      } else if (TakeWordIf("POPUP")) {
        item.popup = true;
        item.text = String();
        // A popup has no id, and its options stand before its own BEGIN.
        MenuOptions(item);
        item.items = MenuItems();
      } else {
        Fail("se esperaba MENUITEM o POPUP");
      }
      items.push_back(std::move(item));
    }
    return items;
  }

  // Commas between options may be left out, so CHECKED GRAYED reads like , CHECKED, GRAYED. The
  // loop stops at the first word that is not an option, usually the next MENUITEM, but a comma
  // with no option after it is an error.
  void MenuOptions(MenuItemTemplate& item) {
    for (;;) {
      const bool comma = TakeIf(Tok::Comma);
      const Token& t = Peek();
      const bool option = t.type == Tok::Word &&
                          (t.word == "CHECKED" || t.word == "GRAYED" || t.word == "INACTIVE" ||
                           t.word == "MENUBREAK" || t.word == "MENUBARBREAK" || t.word == "HELP");
      if (!option) {
        if (comma) Fail("se esperaba una opción de menú");
        return;
      }
      const std::string word = Take().word;
      if (word == "CHECKED") item.checked = true;
      if (word == "GRAYED") item.grayed = true;
      if (word == "INACTIVE") item.inactive = true;
      // Both break words set the same flag, and HELP is accepted without leaving a trace in the
      // item.
      if (word == "MENUBREAK" || word == "MENUBARBREAK") item.breakBefore = true;
    }
  }

  // id, "text" lines: the status-line help of the commands of the menus.
  // Several blocks may serve one menu; each id gets its help once.
  void MenuHelp(const std::vector<std::string>& menus) {
    Expect(Tok::Begin, "BEGIN");
    while (!TakeIf(Tok::End)) {
      // Saved before the id is read, so a repeated id is reported on its own line.
      const int line = Peek().line;
      const int id = Id();
      Comma();
      const std::string text = String();
      for (const std::string& menu : menus) {
        // operator[] creates the menu's map on its first help line. emplace refuses an id that is
        // already there, even with the same text. The menu name is not checked against the defined
        // menus.
        if (!out_.menuHelps[Upper(menu)].emplace(id, text).second) {
          throw ScriptError{line, "ayuda repetida para " + std::to_string(id) + " en " + menu};
        }
      }
    }
  }

  void Accelerators(const std::string& name) {
    AcceleratorTable table;
    table.name = name;
    Expect(Tok::Begin, "BEGIN");
    while (!TakeIf(Tok::End)) table.entries.push_back(AcceleratorEntry());
    out_.accelerators[Upper(name)] = std::move(table);
  }

  // Reads the key first but interprets it last, because options such as VIRTKEY come after the
  // command id and decide what the key means.
  Accelerator AcceleratorEntry() {
    Accelerator a;
    const Token key = Take();
    const int line = key.line;
    Comma();
    a.command = Id();
    // Left empty when the script says neither VIRTKEY nor ASCII; numbers and characters then count
    // as not virtual. If both are given, the last one holds.
    std::optional<bool> virtualKey;
    while (TakeIf(Tok::Comma)) {
      if (Peek().type != Tok::Word) Fail("se esperaba VIRTKEY, ASCII, CONTROL, SHIFT o ALT");
      const std::string word = Take().word;
      if (word == "VIRTKEY") virtualKey = true;
      else if (word == "ASCII") virtualKey = false;
      else if (word == "CONTROL") a.ctrl = true;
      else if (word == "SHIFT") a.shift = true;
      else if (word == "ALT") a.alt = true;
      else if (word != "NOINVERT") throw ScriptError{line, "opción de acelerador desconocida " + word};
    }
    if (key.type == Tok::Word) {
      const auto it = KeyNames().find(key.word);
      if (it == KeyNames().end()) throw ScriptError{line, "tecla desconocida " + key.text};
      // A VK_ name is a virtual key by itself, so an ASCII option does not change it.
      a.virtualKey = true;
      a.key = it->second;
    } else if (key.type == Tok::Number) {
      a.virtualKey = virtualKey.value_or(false);
      a.key = static_cast<int>(key.number);
      if (a.key > 0xFFFF) throw ScriptError{line, "tecla fuera de rango"};
    } else if (key.type == Tok::String) {
      std::string_view text = key.text;
      // "^c" means Ctrl with C: the caret sets ctrl and is removed. A lone "^" has length 1 and
      // stays an ordinary character.
      if (text.size() == 2 && text[0] == '^') {
        a.ctrl = true;
        text.remove_prefix(1);
      }
      // Only a single ASCII byte is accepted. An accented letter in UTF-8 takes at least two bytes
      // and fails the length test.
      if (text.size() != 1 || static_cast<unsigned char>(text[0]) >= 0x80) {
        throw ScriptError{line, "se esperaba una sola letra o cifra"};
      }
      a.virtualKey = virtualKey.value_or(false);
      // Virtual-key codes of letters equal their capitals, so "c" with VIRTKEY and "^c" both give
      // 0x43. A plain "c" keeps its case and gives 0x63.
      const bool upper = a.virtualKey || a.ctrl;
      a.key = upper ? std::toupper(static_cast<unsigned char>(text[0])) : text[0];
    } else {
      throw ScriptError{line, "se esperaba una tecla"};
    }
    return a;
  }

  std::vector<Token> tokens_;
  // Index of the next unread token. It never passes the final Eof.
  std::size_t pos_ = 0;
  std::string_view fileName_;
  ResourceScripts& out_;
};

struct LoadedScripts {
  bool loaded = false;
  std::string error;
  ResourceScripts scripts;
};

// A function-local static, created on first use and never replaced, so references and pointers
// into its scripts stay good between calls.
LoadedScripts& TheScripts() {
  static LoadedScripts loaded;
  return loaded;
}

// Parses the *.rc files of one folder in name order and stops at the first error, leaving in
// scripts what was read up to then. Duplicates are found across files and folders because the
// origins travel in scripts.
std::string LoadFolder(const char* folder, ResourceScripts& scripts) {
  QDir dir(folder);
  const QStringList names = dir.entryList({"*.rc"}, QDir::Files, QDir::Name);
  for (const QString& name : names) {
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::ReadOnly)) return "No se puede leer " + name.toStdString();
    const QByteArray bytes = f.readAll();
    // The folder must start with ":/", which is cut off for messages: ":/dialogs" and about.rc
    // give dialogs/about.rc.
    const std::string fileName = std::string(folder + 2) + "/" + name.toStdString();
    std::string err = ParseResourceScript(std::string_view(bytes.constData(), bytes.size()), fileName, scripts);
    if (!err.empty()) return err;
  }
  return {};
}

template <typename T>
const T* FindByName(const std::map<std::string, T>& table, std::string_view name) {
  // The caller has already bound table to the static scripts, which works because loading fills
  // those maps in place. The load error is dropped here, so after a failure a name may still be
  // found if it was parsed earlier; otherwise the result is null.
  LoadResources();
  const auto it = table.find(Upper(name));
  return it == table.end() ? nullptr : &it->second;
}

}  // namespace

// Returns an empty string on success, or "file:line: message" for the first error. Resources
// already in scripts are kept and count as duplicates if the content defines them again.
std::string ParseResourceScript(std::string_view content, std::string_view fileName,
                                ResourceScripts& scripts) {
  try {
    // The whole text is cut into tokens before parsing starts, so a lexical error leaves scripts
    // untouched, while a parser error can leave earlier resources in it.
    Parser(Lexer(content).All(), fileName, scripts).Run();
  } catch (const ScriptError& e) {
    return std::string(fileName) + ":" + std::to_string(e.line) + ": " + e.what;
  }
  return {};
}

// Loads dialogs and then menus, once; an error in the first folder skips the second. The flag is
// set up front, so later calls repeat the first result. LoadResources calls this after the
// strings, so it must not call LoadResources itself.
std::string LoadResourceScripts() {
  LoadedScripts& s = TheScripts();
  if (s.loaded) return s.error;
  s.loaded = true;
  s.error = LoadFolder(":/dialogs", s.scripts);
  if (s.error.empty()) s.error = LoadFolder(":/menus", s.scripts);
  return s.error;
}

// The name is matched without regard to case. The pointer leads into the shared map and is not the
// caller's to free.
const DialogTemplate* FindDialogTemplate(std::string_view name) {
  return FindByName(TheScripts().scripts.dialogs, name);
}

const MenuTemplate* FindMenuTemplate(std::string_view name) {
  return FindByName(TheScripts().scripts.menus, name);
}

const AcceleratorTable* FindAcceleratorTable(std::string_view name) {
  return FindByName(TheScripts().scripts.accelerators, name);
}

// Help is stored apart from the menus, so null can mean a menu that exists but has no help lines.
const std::map<int, std::string>* FindMenuHelp(std::string_view menuName) {
  return FindByName(TheScripts().scripts.menuHelps, menuName);
}

// Gives the whole set, including the origins. After a failed load it holds only what was parsed
// before the error, and LoadResources returns the message.
const ResourceScripts& ResourceTemplates() {
  LoadResources();
  return TheScripts().scripts;
}

}  // namespace platform
