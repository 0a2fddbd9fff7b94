// The UNIMARC source view read into a MARC 21 authority record, and the coded dates of
// UNIMARC field 103.

#include <map>

#include <algorithm>

#include "platform/events.h"
#include "record/model/field_text_guard.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "sources/viaf/viaf_class.h"
#include "sources/viaf/viaf_internal.h"

using namespace viaf_internal;

namespace {

// The text after the first delimiter followed by "a", to the end of the value.
std::string AfterFirstA(const std::string& value) {
  const size_t at = value.find(Sf('a'));
  return at == std::string::npos ? std::string() : value.substr(at + 2);
}

bool FirstA(const std::string& value, std::string& text) {
  for (const Subfield& sub : SplitSubfields(value)) {
    if (sub.code == 'a') {
      text = sub.text;
      return true;
    }
  }
  return false;
}

// Coded values come from page text: one that is not printable ASCII (record structure,
// a double dagger the page left in the value) changes nothing in the 008.
void Set008(Utf8MarcRecordClass& record, int position, const std::string& value) {
  if (std::all_of(value.begin(), value.end(), [](char c) { return c >= ' ' && c <= '~'; }))
    record.Change008Value(position, value);
}

// Heading rows: the delimiters visited from the last to the first; `rule` may rename
// the code (returning it) or give a replacement for delimiter and code.
template <class Rule>
std::string RecodeHeading(std::string text, Rule rule) {
  for (size_t pos = text.size(); pos-- > 0;) {
    if (text[pos] != kDelimiter || pos + 1 >= text.size()) continue;
    std::string replacement;
    const char code = rule(text, pos, replacement);
    if (code == 0)
      text.replace(pos, 2, replacement);
    else
      text[pos + 1] = code;
  }
  return text;
}

void PersonalHeading(const std::string& rowTag, const std::string cells[3], Utf8MarcRecordClass& record) {
  std::string tag = rowTag;
  if (rowTag == "200") tag = HasField(record, "1XX") ? "400" : "100";
  char ind1 = '1';
  if (!cells[1].empty() && (cells[1][0] == '0' || cells[1][0] == '1')) ind1 = cells[1][0];
  const std::string text = RecodeHeading(CleanFor(tag, cells[2], record), [](const std::string& t, size_t pos, std::string& r) -> char {
    switch (t[pos + 1]) {
      case 'b':
        if (pos == 0) return 'a';
        r = pos > 0 && t[pos - 1] == ',' ? " " : ", ";
        return 0;
      case 'd': return 'b';
      case 'f': return 'd';
      case 'g': return 'q';
      default: return t[pos + 1];
    }
  });
  AddWebField(record, tag, std::string{ind1, ' '}, ViafClassAssistant1::SubdivisionMarksAsText(tag, text));
}

void CorporateHeading(const std::string& rowTag, const std::string cells[3], Utf8MarcRecordClass& record) {
  std::string tag = rowTag;
  if (rowTag == "210") tag = HasField(record, "1XX") ? "410" : "110";
  if (!cells[1].empty() && cells[1][0] == '1') tag = tag.substr(0, 1) + "11";
  std::string fixed = CleanFor(tag, cells[2], record);
  for (size_t pos = fixed.size(); pos-- > 0;) {
    if (fixed[pos] != kDelimiter || pos + 1 >= fixed.size()) continue;
    switch (fixed[pos + 1]) {
      case 'c':
      case 'g':
      case 'h': fixed.replace(pos, 2, " "); break;
      case 'd': fixed[pos + 1] = 'b'; break;
      case 'e': fixed[pos + 1] = 'c'; break;
      case 'f': fixed[pos + 1] = 'd'; break;
      default: break;
    }
  }
  AddWebField(record, tag, "2 ", ViafClassAssistant1::SubdivisionMarksAsText(tag, fixed));
}

void Classification(const std::string& tag, const std::string& indicators, const std::string& value,
                    Utf8MarcRecordClass& record) {
  std::string text = value;
  for (size_t pos = text.size() >= 2 ? text.size() - 1 : 0; pos-- > 0;) {
    if (text[pos] != kDelimiter) continue;
    if (text[pos + 1] == 'b')
      text.replace(pos, 2, " to ");
    else if (text[pos + 1] == 'v')
      text[pos + 1] = '2';
  }
  std::vector<Subfield> subs = SplitSubfields(text);
  std::string ind = indicators;
  auto find = [&subs](char code) {
    for (size_t i = 0; i < subs.size(); ++i)
      if (subs[i].code == code) return static_cast<long>(i);
    return -1L;
  };
  const long c = find('c');
  if (c >= 0) {
    const std::string cText = subs[static_cast<size_t>(c)].text;
    subs.erase(subs.begin() + c);
    const long a = find('a');
    if (a >= 0) subs[static_cast<size_t>(a)].text += " (" + cText + ")";
  }
  const long z = find('z');
  if (z >= 0) {
    const std::string zText = subs[static_cast<size_t>(z)].text;
    subs.erase(subs.begin() + z);
    if (tag == "083") ind[0] = '7';
    const long two = find('2');
    if (two >= 0)
      subs[static_cast<size_t>(two)].text += " " + zText;
    else
      subs.push_back({'2', zText});
  }
  AddWebField(record, tag, ind, JoinSubfields(subs));
}

// Moves $w's first character to `letter`, or adds a $w with it.
void SetW(std::vector<Subfield>& subs, char letter) {
  for (Subfield& sub : subs) {
    if (sub.code == 'w') {
      if (sub.text.empty())
        sub.text = std::string(1, letter);
      else
        sub.text[0] = letter;
      return;
    }
  }
  subs.push_back({'w', std::string(1, letter)});
}

// $0 becomes $i with $w r.
void ZeroRule(std::vector<Subfield>& subs) {
  for (Subfield& sub : subs) {
    if (sub.code == '0') {
      sub.code = 'i';
      SetW(subs, 'r');
      return;
    }
  }
}

// Removes the first $5 and hands back its text; false when there is none.
bool TakeFive(std::vector<Subfield>& subs, std::string& text) {
  for (size_t i = 0; i < subs.size(); ++i) {
    if (subs[i].code == '5') {
      text = subs[i].text;
      subs.erase(subs.begin() + static_cast<long>(i));
      return true;
    }
  }
  return false;
}

void RelationshipPass(Utf8MarcRecordClass& record) {
  RecordCursorGuard guard(record);
  std::vector<int> fours, fives;
  for (const FieldView field : record.FindFields("4XX")) fours.push_back(field.Index());
  for (const FieldView field : record.FindFields("5XX")) fives.push_back(field.Index());
  for (const int index : fours) {
    YieldToEvents();
    record.SetFldPointer(index);
    std::vector<Subfield> subs = SplitSubfields(record.FldText());
    ZeroRule(subs);
    std::string five;
    TakeFive(subs, five);
    record.SetFldText(JoinSubfields(subs));
  }
  struct Moved {
    std::string tag, indicators, text;
  };
  std::vector<Moved> moved;
  for (const int index : fives) {
    YieldToEvents();
    record.SetFldPointer(index);
    std::vector<Subfield> subs = SplitSubfields(record.FldText());
    ZeroRule(subs);
    std::string five;
    if (TakeFive(subs, five) && !five.empty()) {
      switch (five[0]) {
        case 'a':
          subs.push_back({'i', "Predecessor:"});
          SetW(subs, 'r');
          break;
        case 'b':
          subs.push_back({'i', "Successor:"});
          SetW(subs, 'r');
          break;
        case 'd':
          moved.push_back({"4" + record.FldTag().substr(1), record.FldInd(), JoinSubfields(subs)});
          record.FldDelete();
          continue;
        case 'g':
        case 'h': SetW(subs, five[0]); break;
        default: break;
      }
    }
    record.SetFldText(JoinSubfields(subs));
  }
  for (const Moved& m : moved) AddWebField(record, m.tag, m.indicators, m.text);
}

}  // namespace

namespace ViafClassAssistant1 {

std::string BuildCodedDate(Utf8MarcRecordClass& /*record*/, bool beforeCommonEra, const std::string& year,
                           const std::string& month, const std::string& day, const std::string& qualifier) {
  std::string date = year;
  if (beforeCommonEra) date = "-" + LeftPadNumber(LeadingDigitsValue(year) - 1 < 0 ? 0 : LeadingDigitsValue(year) - 1, 4, "0");
  std::string m = month, d = day;
  if (!m.empty()) {
    if (m == "00")
      m.clear(), d.clear();
    else if (d == "00")
      d.clear();
  }
  if (!m.empty()) {
    date += "-" + m;
    if (!d.empty()) date += "-" + d;
  }
  return date + qualifier;
}

void ParseUnimarcCodedDates(Utf8MarcRecordClass& record, const std::string& code, const std::string& subfieldText,
                            std::string& startDate, std::string& endDate) {
  startDate.clear();
  endDate.clear();
  std::string text = subfieldText;
  if (text.size() < 4) return;
  if (text[0] >= '0' && text[0] <= '9') text = "d" + text;
  const size_t n = text.size();
  auto q = [&text](size_t position) { return TrimBlanks(Mid(text, static_cast<long>(position), 1)); };
  if (code == "a") {
    if (n == 9 || n == 10) {
      startDate = BuildCodedDate(record, text[0] == 'b', Mid(text, 2, 4), Mid(text, 6, 2), Mid(text, 8, 2),
                                 n == 10 ? Mid(text, 10, 1) : "");
    } else if (n == 19 || n == 20) {
      text += " ";
      startDate = BuildCodedDate(record, text[0] == 'b', Mid(text, 2, 4), Mid(text, 6, 2), Mid(text, 8, 2), q(10));
      endDate = BuildCodedDate(record, text[10] == 'b', Mid(text, 12, 4), Mid(text, 16, 2), Mid(text, 18, 2), q(20));
    }
  } else if (code == "b") {
    if (n == 5 || n == 6) {
      startDate = BuildCodedDate(record, text[0] == 'b', Mid(text, 2, 4), "", "", n == 6 ? q(6) : "");
    } else if (n == 11 || n == 12) {
      text += " ";
      startDate = BuildCodedDate(record, text[0] == 'b', Mid(text, 2, 4), "", "", q(6));
      endDate = BuildCodedDate(record, text[6] == 'b', Mid(text, 8, 4), "", "", q(12));
    }
  }
}

namespace {

// The leader row: the kind of record into 008/09 and the entity type (leader/09) kept for
// the dates of 103.
void ReadUnimarcLeaderRow(const ViewRow& row, Utf8MarcRecordClass& record, std::string& entity) {
  std::string leader;
  if (!LastCell(row, leader)) return;
  leader = Left(leader, 24);
  const std::string type = Mid(leader, 7, 1);
  if (type == "x") Set008(record, 9, "a");
  if (type == "y") Set008(record, 9, "c");
  if (type == "z") Set008(record, 9, "b");
  entity = Mid(leader, 10, 1);
}

// 2XX, 4XX, 5XX and 7XX of the families 00, 10, 15 and 20.
bool IsUnimarcHeadingTag(const std::string& tag) {
  return tag.size() == 3 && (tag[1] == '0' || tag[1] == '1' || tag[1] == '2') &&
         (tag[0] == '2' || tag[0] == '4' || tag[0] == '5' || tag[0] == '7') &&
         (tag.substr(1) == "00" || tag.substr(1) == "10" || tag.substr(1) == "15" || tag.substr(1) == "20");
}

void ReadUnimarcHeadingRow(const std::string& tag, const ViewRow& row, Utf8MarcRecordClass& record) {
  std::string cells[3];
  if (!ThreeCells(row, cells)) return;
  const std::string family = tag.substr(1);
  if (family == "00") {
    PersonalHeading(tag, cells, record);
  } else if (family == "10") {
    CorporateHeading(tag, cells, record);
  } else if (family == "15") {
    std::string t = tag == "215" ? (HasField(record, "1XX") ? "451" : "151") : tag == "415" ? "451" : tag == "515" ? "551" : "751";
    AddWebField(record, t, "  ", CleanFor(t, cells[2], record));
  } else {
    std::string t = tag == "220" ? (HasField(record, "1XX") ? "400" : "100") : tag == "420" ? "400" : tag == "520" ? "500" : "700";
    std::string text = CleanFor(t, cells[2], record);
    for (size_t pos = 0; pos + 1 < text.size(); ++pos)
      if (text[pos] == kDelimiter && text[pos + 1] == 'f') text[pos + 1] = 'd';
    AddWebField(record, t, "3 ", ViafClassAssistant1::SubdivisionMarksAsText(t, text));
  }
}

// UNIMARC tags taken over as one MARC 21 field each: tag and indicators.
const std::map<std::string, std::pair<std::string, std::string>>& UnimarcSimpleFields() {
  static const std::map<std::string, std::pair<std::string, std::string>> kSimple = {
      {"123", {"034", "  "}}, {"160", {"043", "  "}}, {"300", {"667", "  "}}, {"830", {"667", "  "}},
      {"305", {"663", "  "}}, {"310", {"664", "  "}}, {"320", {"666", "  "}}, {"330", {"680", "  "}},
      {"356", {"680", "  "}}, {"820", {"680", "  "}}, {"825", {"680", "  "}}, {"341", {"678", "1 "}},
      {"680", {"053", " 4"}}, {"686", {"065", "  "}}};
  return kSimple;
}

// The MARC 21 tag the row's text is cleaned for; coded fields are cleaned as "999".
std::string UnimarcTargetTag(const std::string& tag) {
  const auto& kSimple = UnimarcSimpleFields();
  const bool coded = tag == "100" || tag == "101" || tag == "102" || tag == "103" || tag == "106" || tag == "120" ||
                     tag == "123" || tag == "150" || tag == "301";
  std::string target = coded ? "999" : tag;
  if (kSimple.count(tag) && !coded) target = kSimple.at(tag).first;
  if (tag == "001" || tag == "003" || tag == "005") target = tag;
  if (tag == "050" || tag == "051" || tag == "061") target = "024";
  if (tag == "340") target = "678";
  if (tag == "675") target = "080";
  if (tag == "676") target = "083";
  return target;
}

void SetUnimarc005(const std::string& value, Utf8MarcRecordClass& record) {
  std::string stamp = TrimBlanks(value);
  if (stamp.size() == 8) stamp += "000000.0";
  if (FindFirstField(record, "005")) {
    FieldTextGuardReport report;
    record.SetFldText(GuardOutsideText(stamp, report));
  } else {
    AddWebField(record, "005", "", stamp);
  }
}

// 100 (general processing data): the date entered, the level, and the cataloguing language
// into 040 $b.
void ReadUnimarc100(const std::string& value, Utf8MarcRecordClass& record) {
  const std::string after = TrimBlanks(AfterFirstA(value));
  if (value.find(Sf('a')) == std::string::npos) return;
  if (after.size() >= 8) Set008(record, 0, after.substr(2, 6));
  const std::string level = Mid(after, 9, 1);
  if (level == "a" || level == "c") Set008(record, 33, level);
  const std::string language = TrimBlanks(Mid(after, 10, 3));
  if (!language.empty()) {
    RecordCursorGuard guard(record);
    if (FindFirstField(record, "040")) {
      std::vector<Subfield> subs = SplitSubfields(record.FldText());
      bool done = false;
      for (Subfield& sub : subs)
        if (sub.code == 'b' && !done) sub.text = language, done = true;
      if (!done) subs.push_back({'b', language});
      FieldTextGuardReport report;
      record.SetFldText(GuardFieldText(JoinSubfields(subs), report));
    } else {
      AddWebField(record, "040", "  ", Sf('b') + language);
    }
  }
}

// 102 (nationality): the countries' names into 370 $c.
void ReadUnimarc102(const std::string& value, Utf8MarcRecordClass& record) {
  for (const Subfield& sub : SplitSubfields(value)) {
    if (sub.code != 'a' && sub.code != 'b') continue;
    YieldToEvents();
    const std::string name = Iso3166CountryName(sub.text);
    if (name.empty()) continue;
    RecordCursorGuard guard(record);
    if (FindFirstField(record, "370")) {
      FieldTextGuardReport report;
      record.SetFldText(record.FldText() + Sf('c') + GuardOutsideText(name, report));
    } else {
      AddWebField(record, "370", "  ", Sf('c') + name);
    }
  }
}

// 103 (coded dates): a 046 for each dated subfield, a person's dates as $f and $g.
void ReadUnimarc103(const std::string& value, const std::string& entity, Utf8MarcRecordClass& record) {
  for (const Subfield& sub : SplitSubfields(value)) {
    if (sub.code != 'a' && sub.code != 'b') continue;
    YieldToEvents();
    std::string start, finish;
    ParseUnimarcCodedDates(record, std::string(1, sub.code), sub.text, start, finish);
    if (start.empty() && finish.empty()) continue;
    const bool person = sub.code == 'a' && entity == "a";
    std::string text;
    if (!start.empty()) text += Sf(person ? 'f' : 's') + start;
    if (!finish.empty()) text += Sf(person ? 'g' : 't') + finish;
    AddWebField(record, "046", "  ", text);
  }
}

void ReadUnimarc106(const std::string& value, Utf8MarcRecordClass& record) {
  std::string a;
  if (!FirstA(value, a) || a.empty()) return;
  if (a[0] == '0') Set008(record, 15, "a");
  if (a[0] == '1') Set008(record, 15, "b");
  if (a[0] == '2') Set008(record, 14, "b"), Set008(record, 15, "a");
}

void ReadUnimarc120(const std::string& value, Utf8MarcRecordClass& record) {
  std::string a;
  if (!FirstA(value, a)) return;
  const char c = (a + "  ")[1];
  if (c == 'a' || c == 'b') Set008(record, 32, std::string(1, c));
}

// 150 (type of government body) into 008/28.
void ReadUnimarc150(const std::string& value, Utf8MarcRecordClass& record) {
  std::string a;
  if (!FirstA(value, a) || a.empty()) return;
  static const std::map<char, char> kGovernment = {{'a', 'f'}, {'b', 's'}, {'c', 'l'}, {'d', 'l'}, {'e', 'c'},
                                                   {'f', 'i'}, {'g', 'z'}, {'h', 'z'}, {'u', 'u'}, {'y', 'n'},
                                                   {'z', 'z'}};
  const auto it = kGovernment.find(a[0]);
  if (it != kGovernment.end()) Set008(record, 28, std::string(1, it->second));
}

// 301 (places): each $a and $b into the 370 that lacks its code, a new 370 otherwise.
void ReadUnimarc301(const std::string& value, Utf8MarcRecordClass& record) {
  for (const Subfield& sub : SplitSubfields(value)) {
    if (sub.code != 'a' && sub.code != 'b') continue;
    YieldToEvents();
    RecordCursorGuard guard(record);
    bool added = false;
    if (FindFirstField(record, "370")) {
      std::vector<Subfield> subs = SplitSubfields(record.FldText());
      bool has = false;
      for (const Subfield& s : subs) has = has || s.code == sub.code;
      if (!has) {
        subs.push_back(sub);
        FieldTextGuardReport report;
        record.SetFldText(GuardFieldText(JoinSubfields(subs), report));
        added = true;
      }
    }
    if (!added) AddWebField(record, "370", "  ", JoinSubfields({sub}));
  }
}

// Any other row: its last cell, cleaned for its MARC 21 tag, into the record by its tag.
void ReadUnimarcFieldRow(const std::string& tag, const ViewRow& row, const std::string& entity,
                         Utf8MarcRecordClass& record) {
  std::string raw;
  if (!LastCell(row, raw)) return;
  const auto& kSimple = UnimarcSimpleFields();
  const std::string value = CleanFor(UnimarcTargetTag(tag), raw, record);
  if (tag == "001") {
    AddWebField(record, "001", "", value);
  } else if (tag == "005") {
    SetUnimarc005(value, record);
  } else if (tag == "050" || tag == "051" || tag == "061") {
    const char* code = tag == "050" ? "istc" : tag == "051" ? "iswc" : "isrc";
    AddWebField(record, "024", "7 ", value + Sf('2') + code);
  } else if (tag == "100") {
    ReadUnimarc100(value, record);
  } else if (tag == "101") {
    std::string a;
    if (FirstA(value, a)) AddWebField(record, "377", "  ", Sf('a') + Left(a, 3));
  } else if (tag == "102") {
    ReadUnimarc102(value, record);
  } else if (tag == "103") {
    ReadUnimarc103(value, entity, record);
  } else if (tag == "106") {
    ReadUnimarc106(value, record);
  } else if (tag == "120") {
    ReadUnimarc120(value, record);
  } else if (tag == "150") {
    ReadUnimarc150(value, record);
  } else if (tag == "301") {
    ReadUnimarc301(value, record);
  } else if (tag == "340") {
    AddWebField(record, "678", HasField(record, "100") ? "0 " : "1 ", value);
  } else if (tag == "675") {
    Classification("080", "  ", value, record);
  } else if (tag == "676") {
    Classification("083", "04", value, record);
  } else if (kSimple.count(tag)) {
    AddWebField(record, kSimple.at(tag).first, kSimple.at(tag).second, value);
  }
}

}  // namespace

void ReadUnimarcSourceView(const std::string& view, Utf8MarcRecordClass& record) {
  ReadUnimarcSourceRows(ReadViewRows(view), record);
}

void ReadUnimarcSourceRows(const std::vector<ViewRow>& rows, Utf8MarcRecordClass& record) {
  static const std::string kLink = "/viaf/unimarctags.xml#unimarc";
  ViafState().PendingViafTagFields.clear();
  std::string entity;
  for (const ViewRow& row : rows) {
    YieldToEvents();
    std::string linked;
    if (!LinkAfter(row, kLink, linked)) {
      ReadViafTagsRow(row, record);
      continue;
    }
    const std::string tag = UpperAscii(Left(linked, 3));
    if (tag == "LAB")
      ReadUnimarcLeaderRow(row, record, entity);
    else if (IsUnimarcHeadingTag(tag))
      ReadUnimarcHeadingRow(tag, row, record);
    else
      ReadUnimarcFieldRow(tag, row, entity, record);
  }
  AddSortedViafTagFields(record);
  RelationshipPass(record);
}

}  // namespace ViafClassAssistant1
