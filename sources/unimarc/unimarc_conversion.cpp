#include "sources/unimarc/unimarc_conversion.h"

#include <algorithm>

#include "platform/events.h"
#include "record/model/field_text_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "sources/viaf/viaf_class.h"

namespace {

// The VIAF digestion's cleaner for a record already read: line breaks and direction
// marks gone, no blanks next to delimiters, characters decomposed. A double dagger in
// the record's text stays text.
std::string Clean(const std::string& /*tag*/, const std::string& text, Utf8MarcRecordClass& target) {
  return ViafClassAssistant1::CleanReadFieldText(text, target);
}

// The subfields of a field text in order: (code, text).
std::vector<std::pair<char, std::string>> Subfields(const std::string& text) {
  std::vector<std::pair<char, std::string>> subfields;
  size_t at = text.find(kDelimiter);
  while (at != std::string::npos && at + 1 < text.size()) {
    const size_t next = text.find(kDelimiter, at + 2);
    subfields.emplace_back(text[at + 1], text.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2));
    at = next;
  }
  return subfields;
}

bool First(const std::string& text, char code, std::string& value) {
  for (const auto& [c, v] : Subfields(text)) {
    if (c == code) {
      value = v;
      return true;
    }
  }
  return false;
}

bool HasHeading(const Utf8MarcRecordClass& target) {
  for (const FieldView field : target.FindFields("1XX")) {
    (void)field;
    return true;
  }
  return false;
}

// Cleaned text keeps its delimiters as structure; nothing else of it becomes structure.
std::string Guard(const std::string& text) {
  FieldTextGuardReport report;
  return GuardFieldText(text, report);
}

// A value for one subfield: nothing of it becomes structure.
std::string Plain(const std::string& text) {
  FieldTextGuardReport report;
  return GuardOutsideText(text, report);
}

// Positions of the 008: a control octet becomes the fill character.
std::string FixedData(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20) c = '|';
  return text;
}

// Adds a subfield to the first field of the tag, or to a new one with blank indicators.
void AddToFirst(Utf8MarcRecordClass& target, const std::string& tag, const std::string& code, const std::string& value,
                bool newWhenCodeTaken) {
  if (target.FldFindFirst(tag, "")) {
    const bool taken = newWhenCodeTaken && target.SfdFindFirst(code, "");
    if (!taken) {
      target.SfdAdd(code, Plain(value));
      return;
    }
  }
  target.FldAdd(tag, "  ", "");
  target.SfdAdd(code, Plain(value));
}

std::string RewriteHeading(const std::string& text, int family) {
  // family: 0 personal, 1 corporate, 2 place, 3 family
  std::string t = text;
  for (long i = static_cast<long>(t.size()) - 2; i >= 0; --i) {
    if (t[static_cast<size_t>(i)] != kDelimiter) continue;
    const char code = t[static_cast<size_t>(i + 1)];
    auto replace = [&](const std::string& with) { t.replace(static_cast<size_t>(i), 2, with); };
    if (family == 0) {
      if (code == 'b') {
        if (i == 0)
          t[1] = 'a';
        else if (t.compare(static_cast<size_t>(i + 2), 1, ",") == 0)
          replace("");  // the forenames bring their own comma
        else
          replace(t[static_cast<size_t>(i - 1)] == ',' ? " " : ", ");
      } else if (code == 'd') {
        t[static_cast<size_t>(i + 1)] = 'b';
      } else if (code == 'f') {
        t[static_cast<size_t>(i + 1)] = 'd';
      } else if (code == 'g') {
        t[static_cast<size_t>(i + 1)] = 'q';
      }
    } else if (family == 1) {
      if (code == 'c' || code == 'g' || code == 'h')
        replace(" ");
      else if (code == 'd')
        t[static_cast<size_t>(i + 1)] = 'b';
      else if (code == 'e')
        t[static_cast<size_t>(i + 1)] = 'c';
      else if (code == 'f')
        t[static_cast<size_t>(i + 1)] = 'd';
    } else if (family == 3 && code == 'f') {
      t[static_cast<size_t>(i + 1)] = 'd';
    }
  }
  return t;
}

void Heading(const std::string& tag, const std::string& indicators, const std::string& text,
             Utf8MarcRecordClass& target) {
  const char hundred = tag[0];
  const std::string tail = tag.substr(1);
  const int family = tail == "00" ? 0 : tail == "10" ? 1 : tail == "15" ? 2 : 3;
  static const char* const kTails[] = {"00", "10", "51", "00"};
  std::string first(1, hundred == '2' ? (HasHeading(target) ? '4' : '1') : hundred);
  std::string newTag = first + kTails[family];
  if (family == 1 && Left(indicators, 1) == "1") newTag = first + "11";
  std::string ind = "  ";
  if (family == 0) {
    const std::string second = Mid(indicators, 2, 1);
    ind = (second == "0" || second == "1" ? second : " ") + std::string(" ");
  } else if (family == 1) {
    ind = "2 ";
  } else if (family == 3) {
    ind = "3 ";
  }
  if (family == 2) {
    target.FldAdd(newTag, ind, Guard(text));
    for (bool more = target.SfdMoveFirst(true); more; more = target.SfdMoveNext(true)) {
      const std::string code = target.SfdCode();
      if (code != "a" && code != "i" && code != "w") target.SfdDelete(false);
    }
    return;
  }
  target.FldAdd(newTag, ind, Guard(RewriteHeading(text, family)));
}

void Classification(const std::string& tag, const std::string& text, Utf8MarcRecordClass& target) {
  std::string t = text;
  for (long i = static_cast<long>(t.size()) - 2; i >= 0; --i) {
    if (t[static_cast<size_t>(i)] != kDelimiter) continue;
    const char code = t[static_cast<size_t>(i + 1)];
    if (code == 'b')
      t.replace(static_cast<size_t>(i), 2, " to ");
    else if (code == 'v')
      t[static_cast<size_t>(i + 1)] = '2';
  }
  const std::string newTag = tag == "675" ? "080" : "083";
  target.FldAdd(newTag, tag == "675" ? "  " : "04", Guard(t));
  const int pointer = target.FldPointer();
  if (target.SfdFindFirst("c", "")) {
    const std::string c = target.SfdText();
    target.SfdDelete(false);
    if (target.SfdFindFirst("a", "")) target.SetSfdText(target.SfdText() + " (" + c + ")");
  }
  target.SetFldPointer(pointer);
  if (target.SfdFindFirst("z", "")) {
    const std::string z = target.SfdText();
    target.SfdDelete(false);
    if (newTag == "083") target.SetFldInd("7" + target.FldInd().substr(1));
    if (target.SfdFindFirst("2", ""))
      target.SetSfdText(target.SfdText() + " " + z);
    else
      target.SfdAdd("2", z);
  }
}

}  // namespace

namespace UnimarcConversion {

void UnimarcToMarc21(const std::string& tag, const std::string& indicators, const std::string& rawText,
                     Utf8MarcRecordClass& target, std::string& pendingDates) {
  if (tag.empty() || tag == "000") {
    pendingDates.clear();
    const std::string type = Mid(rawText, 7, 1);
    const std::string kind = type == "x" ? "a" : type == "y" ? "c" : type == "z" ? "b" : "";
    if (!kind.empty()) target.Change008Value(9, kind);
    return;
  }
  if (tag.size() != 3) return;
  const std::string text = Clean(tag, rawText, target);
  std::string a;
  if (tag == "001") {
    target.FldAdd("001", "", Guard(text));
  } else if (tag == "005") {
    std::string stamp = TrimBlanks(text);
    if (stamp.size() == 8) stamp += "000000.0";
    if (target.FldFindFirst("005", ""))
      target.SetFldText(Guard(stamp));
    else
      target.FldAdd("005", "", Guard(stamp));
  } else if (tag < "010" && tag >= "002") {
    return;
  } else if (tag == "036") {
    target.FldAdd("031", "  ", Guard(text));
  } else if (tag == "050" || tag == "051" || tag == "052" || tag == "061") {
    const char* source = tag == "050" ? "istc" : tag == "051" ? "iswc" : tag == "052" ? "isan" : "isrc";
    target.FldAdd("024", "7 ", Guard(text) + Sf('2') + source);
  } else if (tag == "100") {
    if (!First(text, 'a', a)) return;
    a = TrimBlanks(a);
    if (a.size() < 12) a.resize(12, ' ');
    target.Change008Value(0, FixedData(a.substr(2, 6)));
    if (a[8] == 'a' || a[8] == 'c') target.Change008Value(33, std::string(1, a[8]));
    const std::string language = Plain(TrimBlanks(a.substr(9, 3)));
    if (!language.empty()) {
      if (target.FldFindFirst("040", "")) {
        if (target.SfdFindFirst("b", ""))
          target.SetSfdText(language);
        else
          target.SfdAdd("b", language);
      } else {
        target.FldAdd("040", "  ", Sf('b') + language);
      }
    }
  } else if (tag == "101") {
    // A language code is three ASCII letters (MARC Code List for Languages); a text of
    // another form is no code (not its first three letters either: "frex" is no "fre").
    if (First(text, 'a', a)) {
      std::string code = LowerAscii(TrimBlanks(a));
      const bool letters = code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
      if (letters) target.FldAdd("377", "  ", Sf('a') + code);
    }
  } else if (tag == "102") {
    for (const auto& [code, value] : Subfields(text)) {
      if (code != 'a' && code != 'b') continue;
      const std::string name = ViafClassAssistant1::Iso3166CountryName(value);
      if (!name.empty()) AddToFirst(target, "370", "c", name, false);
    }
  } else if (tag == "103") {
    for (const auto& [code, value] : Subfields(text)) {
      YieldToEvents();
      if (code != 'a' && code != 'b') continue;
      std::string start, end;
      ViafClassAssistant1::ParseUnimarcCodedDates(target, std::string(1, code), value, start, end);
      if (start.empty() && end.empty()) continue;
      std::string field;
      if (!start.empty()) field += Sf('s') + start;
      if (!end.empty()) field += Sf('t') + end;
      target.FldAdd("046", "  ", Guard(field));
    }
  } else if (tag == "106") {
    if (!First(text, 'a', a)) return;
    const std::string p = Left(a, 1);
    if (p == "0") target.Change008Value(15, "a");
    else if (p == "1") target.Change008Value(15, "b");
    else if (p == "2") {
      target.Change008Value(14, "b");
      target.Change008Value(15, "a");
    }
  } else if (tag == "120") {
    if (!First(text, 'a', a)) return;
    const std::string p = Mid(a, 2, 1);
    if (p == "a" || p == "b") target.Change008Value(32, p);
  } else if (tag == "123") {
    target.FldAdd("034", "  ", Guard(text));
    for (bool more = target.SfdMoveFirst(true); more; more = target.SfdMoveNext(true)) {
      YieldToEvents();
      const std::string code = target.SfdCode();
      if (code.size() == 1 && code[0] >= 'a' && code[0] <= 'w') target.SetSfdText(UpperAscii(target.SfdText()));
    }
  } else if (tag == "150") {
    if (!First(text, 'a', a)) return;
    static const char kLevels[][2] = {{'a', 'f'}, {'b', 's'}, {'c', 'l'}, {'d', 'l'}, {'e', 'c'}, {'f', 'i'},
                                      {'g', 'z'}, {'h', 'z'}, {'u', 'u'}, {'y', 'n'}, {'z', 'z'}};
    for (const auto& level : kLevels) {
      if (!a.empty() && a[0] == level[0]) target.Change008Value(28, std::string(1, level[1]));
    }
  } else if (tag == "160") {
    target.FldAdd("043", "  ", Guard(text));
  } else if ((tag[0] == '2' || tag[0] == '4' || tag[0] == '5' || tag[0] == '7') &&
             (tag.substr(1) == "00" || tag.substr(1) == "10" || tag.substr(1) == "15" || tag.substr(1) == "20")) {
    Heading(tag, indicators, text, target);
  } else if (tag == "300" || tag == "830") {
    target.FldAdd("667", "  ", Guard(text));
  } else if (tag == "301") {
    for (const auto& [code, value] : Subfields(text)) {
      YieldToEvents();
      if (code == 'a' || code == 'b') AddToFirst(target, "370", std::string(1, code), value, true);
    }
  } else if (tag == "305") {
    target.FldAdd("663", "  ", Guard(text));
  } else if (tag == "310") {
    target.FldAdd("664", "  ", Guard(text));
  } else if (tag == "320") {
    target.FldAdd("666", "  ", Guard(text));
  } else if (tag == "330" || tag == "820" || tag == "825") {
    target.FldAdd("680", "  ", Guard(text));
  } else if (tag == "340") {
    target.FldAdd("678", target.FindFields("100").begin() != target.FindFields("100").end() ? "0 " : "1 ", Guard(text));
  } else if (tag == "341") {
    target.FldAdd("678", "1 ", Guard(text));
  } else if (tag == "356") {
    target.FldAdd("680", "  ", Guard(text));
    const int pointer = target.FldPointer();
    if (target.SfdFindFirst("2", "") && target.SfdNorm() == "ISO3166") {
      target.SetFldPointer(pointer);
      if (target.SfdFindFirst("a", "")) {
        target.SetSfdCode("c");
        target.SetFldTag("043");
      }
    }
  } else if (tag == "675" || tag == "676") {
    Classification(tag, text, target);
  } else if (tag == "680") {
    target.FldAdd("053", " 4", Guard(text));
  } else if (tag == "686") {
    target.FldAdd("065", "  ", Guard(text));
  }
}

}  // namespace UnimarcConversion
