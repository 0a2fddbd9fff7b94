// The readers of the source views a VIAF cluster links to (MARC 21, UNIMARC and VIAF's
// own tags), the cleaner of their cell values and the cluster page's co-author list.

#include <algorithm>
#include <cctype>

#include "chars/utf8_char.h"
#include "platform/events.h"
#include "record/model/field_text_guard.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/outside_text.h"
#include "record/text/text_helpers.h"
#include "session/session_view.h"
#include "settings/pellworth_state.h"
#include "sources/viaf/viaf_class.h"
#include "sources/viaf/viaf_internal.h"

using namespace viaf_internal;

namespace {

const std::string& Ch(const char* hex) {
  static std::unordered_map<std::string, std::string> cache;
  auto it = cache.find(hex);
  if (it == cache.end()) it = cache.emplace(hex, Utf8CharClass::UcsHex2Utf8(hex)).first;
  return it->second;
}
const std::string& DoubleDagger() { return Ch("2021"); }

}  // namespace

namespace ViafClassAssistant1 {

// A name heading (X00, X10, X11) of a view has no subdivision: a mark ‡v, ‡x, ‡y or ‡z
// inside one is the name's own text, kept as the view wrote it with what follows it, and
// the box says so (a personal name "A ‡z DAG ‡d 1790-1855" is not cut to "A").
std::string SubdivisionMarksAsText(const std::string& tag, const std::string& text) {
  const std::string kind = tag.substr(1);
  if ((tag[0] != '1' && tag[0] != '4' && tag[0] != '5') || (kind != "00" && kind != "10" && kind != "11")) return text;
  std::string kept = text, marks;
  for (size_t pos = kept.size(); pos-- > 0;) {
    if (kept[pos] != kDelimiter || pos + 1 >= kept.size()) continue;
    const char code = kept[pos + 1];
    if (code != 'v' && code != 'x' && code != 'y' && code != 'z') continue;
    kept.replace(pos, 2, " " + DoubleDagger() + code + " ");
    marks = DoubleDagger() + code + (marks.empty() ? "" : ", " + marks);
  }
  if (marks.empty()) return text;
  View().ShowMessage("A VIAF source view's " + tag + " holds " + marks +
                         ", which a name heading has no place for; the mark is kept as the name's text: " +
                         ReplaceAll(kept, std::string(1, kDelimiter), "$"),
                     "Digest VIAF information");
  return kept;
}

std::string CleanViafViewText(std::string& tag, std::string& /*ind1*/, std::string& /*ind2*/, const std::string& value,
                              Utf8MarcRecordClass& record, bool /*unused*/) {
  std::string text = value;
  if (tag == "001") {
    text = TrimBlanks(text);
    const size_t nbsp = text.find('\xA0');
    if (nbsp != std::string::npos) {
      // The no-break space is two octets in UTF-8: its lead octet goes with it.
      const size_t cut = nbsp > 0 && text[nbsp - 1] == '\xC2' ? nbsp - 1 : nbsp;
      text = TrimBlanks(text.substr(0, cut));
    }
  }
  // The marks are read before the references are decoded: a double dagger the page
  // writes as a reference, or one inside a word, is the name's own text.
  const std::string& dagger = DoubleDagger();
  if (text.size() >= 3) {
    for (size_t pos = text.size() - 3 + 1; pos-- > 0;) {
      if (text.compare(pos, dagger.size(), dagger) != 0) continue;
      // The view writes a mark at the cell's start or after a blank, with its code and
      // then a blank (or a no-break space, or the cell's end).
      const bool placed = pos == 0 || text[pos - 1] == ' ' || (pos >= 2 && text.compare(pos - 2, 2, "\xC2\xA0") == 0);
      const size_t after = pos + dagger.size() + 1;
      const bool coded = pos + dagger.size() < text.size() &&
                         std::isalnum(static_cast<unsigned char>(text[pos + dagger.size()])) &&
                         (after >= text.size() || text[after] == ' ' || text.compare(after, 2, "\xC2\xA0") == 0);
      if (!placed || !coded) continue;
      text.replace(pos, dagger.size(), kDelim);
      // A no-break space after the code: both of its octets go (the lone lead octet
      // would leave a broken character).
      if (pos + 3 < text.size() && text[pos + 2] == '\xC2' && text[pos + 3] == '\xA0') text.erase(pos + 2, 2);
    }
  }
  return CleanReadFieldText(text, record);
}

std::string CleanReadFieldText(const std::string& value, Utf8MarcRecordClass& record) {
  // A reference, markup or a TAB left in a subfield's text is read there, as text:
  // nothing it stands for becomes a delimiter.
  std::string text;
  for (size_t at = 0;;) {
    // A delimiter and its code (none before the first delimiter), then its text.
    const size_t head = at < value.size() && value[at] == kDelimiter ? std::min<size_t>(2, value.size() - at) : 0;
    size_t next = value.find(kDelimiter, at + head);
    if (next == std::string::npos) next = value.size();
    // The references are read once, by DecodeOutsideText: "&amp;amp;" gives "&amp;".
    std::string part = value.substr(at + head, next - at - head);
    if (record.Utf8Mode()) part = XmlUnconditionOctets(std::move(part));
    text += value.substr(at, head) + DecodeOutsideText(part);
    if (next >= value.size()) break;
    at = next;
  }
  text = RemoveUntilAbsent(RemoveUntilAbsent(text, "\r"), "\n");
  text = RemoveUntilAbsent(RemoveUntilAbsent(text, Ch("200E")), Ch("200F"));
  text = ReplaceAll(ReplaceAll(text, Ch("00A8"), "\""), Ch("00B8"), "\"");
  if (text.find(kDelimiter) != std::string::npos) text = RemoveSpacesAroundDelimiters(TrimBlanks(text));
  bool changed = false;
  return record.DecomposeUnicodeCharactersInString(text, changed);
}

void AddSortedViafTagFields(Utf8MarcRecordClass& record) {
  std::vector<std::string> lines = ViafState().PendingViafTagFields;
  if (lines.empty()) return;
  std::sort(lines.begin(), lines.end());
  for (const std::string& line : lines) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const std::string rest = line.substr(tab + 1);
    if (rest.size() < 3) continue;
    AddWebField(record, rest.substr(0, 3), Mid(rest, 4, 2), Mid(rest, 6));
  }
}

void ReadMarc21SourceView(const std::string& view, Utf8MarcRecordClass& record) {
  ReadMarc21SourceRows(ReadViewRows(view), record);
}

void ReadMarc21SourceRows(const std::vector<ViewRow>& rows, Utf8MarcRecordClass& record) {
  static const std::string kLink = "/marc/authority/ad";
  ViafState().PendingViafTagFields.clear();
  for (const ViewRow& row : rows) {
    YieldToEvents();
    std::string linked;
    if (!LinkAfter(row, kLink, linked)) {
      ReadViafTagsRow(row, record);
      continue;
    }
    std::string tag = UpperAscii(Left(linked, 3));
    if (tag == "LEA") {
      std::string leader;
      if (!LastCell(row, leader)) continue;
      leader = Left(leader, 24);
      if (leader.size() >= 18 && leader[17] >= ' ' && leader[17] <= '~') record.ChangeLeaderValue(17, leader.substr(17, 1));
      continue;
    }
    if (tag.size() != 3 || !AllDigits(tag)) continue;
    if (tag >= "001" && tag <= "009") {
      std::string value;
      if (!LastCell(row, value)) continue;
      value = CleanFor(tag, value, record);
      if (tag == "008" && FindFirstField(record, "008")) {
        FieldTextGuardReport report;
        record.SetFldText(GuardOutsideText(value, report));
      } else {
        AddWebField(record, tag, "", value);
      }
      continue;
    }
    if (tag < "010") continue;
    if (tag[0] == '1' && HasField(record, "1XX")) tag = "4" + tag.substr(1);
    std::string cells[3];
    if (!ThreeCells(row, cells)) continue;
    const std::string indicators{IndicatorFrom(cells[0]), IndicatorFrom(cells[1])};
    const std::string text = CleanFor(tag, cells[2], record);
    if (tag == "035") {
      const long isni = InStr(text, "(ISNI)");
      if (isni > 0) {
        AddWebField(record, "024", "7 ", Sf('a') + Mid(text, isni + 6) + Sf('2') + "isni");
        continue;
      }
      AddWebField(record, tag, indicators, text);
    } else if (tag == "046") {
      std::vector<Subfield> subs = SplitSubfields(text);
      for (Subfield& sub : subs) {
        if ((sub.code == 'f' || sub.code == 'g') && AllDigits(sub.text) &&
            (sub.text.size() == 6 || sub.text.size() == 8)) {
          std::string dated = sub.text.substr(0, 4) + "-" + sub.text.substr(4, 2);
          if (sub.text.size() == 8) dated += "-" + sub.text.substr(6, 2);
          sub.text = dated;
        }
      }
      AddWebField(record, tag, "  ", JoinSubfields(subs));
    } else {
      AddWebField(record, tag, indicators, SubdivisionMarksAsText(tag, text));
    }
  }
  AddSortedViafTagFields(record);
}

void ReadViafTagsRow(const std::string& row, Utf8MarcRecordClass& record) {
  for (const ViewRow& read : ReadViewRows(row)) ReadViafTagsRow(read, record);
}

void ReadViafTagsRow(const ViewRow& row, Utf8MarcRecordClass& record) {
  static const std::string kMarker = "/viaf/viaftags.xml#mrca";
  ViafClassAssistant1State& s = ViafState();
  std::string linked;
  if (!LinkAfter(row, kMarker, linked)) return;
  const std::string tag = UpperAscii(Left(linked, 3));
  if (tag != "910" && tag != "950" && tag != "951" && tag != "960") return;
  std::string value;
  if (!LastCell(row, value)) return;
  const std::string dagger = DoubleDagger();

  if (tag == "910") {
    if (ViafPushes().ViafIgnoreRelatedTitles) return;
    const size_t a = value.find(dagger + "A");
    if (a == std::string::npos) return;
    const size_t from = a + dagger.size() + 1;
    const size_t next = value.find(dagger, from);
    std::string title = TrimBlanks(CleanFor("672", value.substr(from, next == std::string::npos ? std::string::npos : next - from), record));
    if (title.empty()) return;
    const char last = title.back();
    if (last == ':' || last == ';' || last == '=' || last == '/') title = TrimBlanks(title.substr(0, title.size() - 1));
    if (title.empty()) return;
    char ind2 = '0';
    std::string key;
    const std::string open = "\xC2\x98", close = "\xC2\x9C";
    if (title.compare(0, open.size(), open) == 0) {
      title.erase(0, open.size());
      const size_t c = title.find(close);
      if (c != std::string::npos) {
        const std::string nonfiling = title.substr(0, c), rest = title.substr(c + close.size());
        title = nonfiling + rest;
        key = Norm(record, rest);
        const long length = record.SafeLen(nonfiling);
        if (length < 10) ind2 = static_cast<char>('0' + length);
      } else {
        key = Norm(record, title);
      }
    } else {
      key = Norm(record, title);
    }
    if (s.RelatedTitlesSeen.count(key)) return;
    s.RelatedTitlesSeen[key] = 0;
    s.PendingViafTagFields.push_back(key + "\t672 " + std::string(1, ind2) + Sf('a') + title);
    return;
  }

  if (tag == "950" || tag == "951") {
    const bool personal = tag == "950";
    const std::string target = personal ? "500" : "510";
    const std::string kept = personal ? "Aabcdq" : "abcden";
    const std::string cleaned = CleanFor(target, value, record);
    const size_t capitalA = cleaned.find(Sf('A'));
    if (capitalA == std::string::npos) return;
    std::string shortKey;
    const size_t smallA = cleaned.find(Sf('a'));
    if (smallA != std::string::npos && smallA < capitalA) shortKey = Norm(record, cleaned.substr(smallA + 2, capitalA - smallA - 2));
    std::string text = CleanFor(target, Sf('a') + cleaned.substr(capitalA + 2), record);
    for (size_t pos = text.size(); pos-- > 0;) {
      if (text[pos] != kDelimiter) continue;
      const char code = pos + 1 < text.size() ? text[pos + 1] : '\0';
      if (code >= 'a' && code <= 'z' && kept.find(code) == std::string::npos) {
        // A mark with a letter no heading of this kind has ("A ‡z B") is the name's own
        // text: it stays, as the view wrote it, and what follows stays with it.
        text.replace(pos, 2, " " + dagger + code + " ");
      } else if (kept.find(code) == std::string::npos || code == '\0') {
        // VIAF's own subfields (the count of records "‡9 3") end the heading.
        text.erase(pos);
      } else if (personal && code == 'd' && pos > 0 && text[pos - 1] != ',') {
        text.insert(pos, ",");
      }
    }
    if (!shortKey.empty() && s.CoauthorsSeen.count(shortKey)) {
      AddWebField(record, target, personal ? "1 " : "2 ", text);
      return;
    }
    if (s.CoauthorsSeen.count(WordsNorm(record, text))) AddWebField(record, target, personal ? "1 " : "2 ", text);
    return;
  }

  // 960: a field of activity.
  const std::string cleaned = CleanFor("372", value, record);
  const size_t capitalA = cleaned.find(Sf('A'));
  if (capitalA == std::string::npos) return;
  std::string text = Sf('a') + cleaned.substr(capitalA + 2);
  for (size_t pos = text.size(); pos-- > 0;) {
    if (text[pos] != kDelimiter) continue;
    const char code = pos + 1 < text.size() ? text[pos + 1] : '\0';
    if (code == 'a') continue;
    if (code == 'b' || code == 'c' || code == 'q') {
      text.replace(pos, 2, " ");
    } else if (code == 'd') {
      text.replace(pos, 2, pos > 0 && text[pos - 1] == ',' ? " " : ", ");
    } else {
      text.erase(pos);
    }
  }
  text = CleanFor("372", text, record);
  const std::string key = WordsNorm(record, text);
  if (s.Field372Seen.count(key)) return;
  s.Field372Seen[key] = 1;
  AddWebField(record, "372", "  ", text);
}

void ReadSelectedCoauthors(const std::string& page, Utf8MarcRecordClass& record) {
  const MarkupPage read = ReadHtmlPage(PageForViewReading(page), "the VIAF cluster page");
  if (read.Read) ReadSelectedCoauthors(read.Root, record);
}

void ReadSelectedCoauthors(const MarkupNode& page, Utf8MarcRecordClass& record) {
  const MarkupNode* list = page.FindByAttribute("id", "SelectedCoauthors");
  if (list == nullptr) return;
  for (const MarkupNode* li : list->FindAll("li")) {
    YieldToEvents();
    // The name is the item's text before its first element (a link to the co-author's
    // works follows it on some pages).
    std::string text;
    for (const MarkupNode& child : li->Children) {
      if (!child.IsText) break;
      text += child.Content;
    }
    const std::string name = CleanFor("400", text, record);
    const long paren = InStrRev(name, "(");
    const std::string key = Norm(record, paren > 0 ? Left(name, paren - 1) : name);
    if (!key.empty()) ViafState().CoauthorsSeen.emplace(key, 1);
  }
}

void RemoveHeadingsAlreadyInRecord(Utf8MarcRecordClass& working, Utf8MarcRecordClass& webRecord) {
  std::string list = "\n";
  {
    RecordCursorGuard guard(working);
    for (const FieldView field : working.Fields()) {
      const char first = field.Tag().empty() ? ' ' : field.Tag()[0];
      if (first != '1' && first != '4') continue;
      YieldToEvents();
      working.SetFldPointer(field.Index());
      list += working.FldNormNaco() + "\n";
    }
  }
  {
    RecordCursorGuard guard(webRecord);
    std::vector<int> doomed;
    for (const FieldView field : webRecord.Fields()) {
      const char first = field.Tag().empty() ? ' ' : field.Tag()[0];
      if (first != '1' && first != '4') continue;
      webRecord.SetFldPointer(field.Index());
      if (list.find("\n" + webRecord.FldNormNaco() + "\n") != std::string::npos) doomed.push_back(field.Index());
    }
    for (const int index : doomed) {
      webRecord.SetFldPointer(index);
      webRecord.FldDelete();
    }
  }
  ViafClassAssistant1State& s = ViafState();
  for (long e = 1; e <= s.ScratchCount(); ++e) {
    GatheredElement& element = s.Scratch[static_cast<size_t>(e)];
    if (element.Tag.empty() || (element.Tag[0] != '1' && element.Tag[0] != '4') || element.Sources.empty()) continue;
    if (list.find("\n" + kDelim + element.NormalizedText + "\n") != std::string::npos) element.Sources[0] = 0;
  }
}

}  // namespace ViafClassAssistant1
