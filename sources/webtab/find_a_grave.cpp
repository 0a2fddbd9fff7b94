#include "sources/webtab/find_a_grave.h"

#include <cctype>
#include <vector>

#include "platform/events.h"
#include "record/model/field_text_guard.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/session_view.h"
#include "settings/pellworth_state.h"
#include "sources/web/web_answers.h"
#include "sources/web/web_digestion.h"
#include "sources/webtab/web_source_utilities.h"
#include "web/fetch/web_fetch.h"
#include "web/gathered/gathered_elements.h"

namespace {

constexpr size_t npos = std::string::npos;

struct Division {
  size_t start;
  size_t end;  // npos while its closing tag has not come
};

std::vector<Division> Divisions(const std::string& page) {
  std::vector<Division> list;
  for (size_t at = page.find('<'); at != npos; at = page.find('<', at + 1)) {
    YieldToEvents();
    if (page.compare(at + 1, 4, "div ") == 0) {
      list.push_back({at, npos});
    } else if (page.compare(at + 1, 4, "/div") == 0) {
      for (auto open = list.rbegin(); open != list.rend(); ++open) {
        if (open->end == npos) {
          open->end = at;
          break;
        }
      }
    }
  }
  return list;
}

// The text of the last closed division that contains `marker`, or "".
std::string LastDivisionWith(const std::string& page, const std::vector<Division>& list, const std::string& marker,
                             bool& found) {
  found = false;
  for (auto d = list.rbegin(); d != list.rend(); ++d) {
    if (d->end == npos) continue;
    std::string text = page.substr(d->start, d->end - d->start);
    if (text.find(marker) != npos) {
      found = true;
      return text;
    }
  }
  return "";
}

// Code points Windows-1252 has a character for.
bool HasAnsiForm(uint32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return cp != '?';
  static const uint32_t kExtras[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
                                     0x0160, 0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                     0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
  for (uint32_t extra : kExtras)
    if (cp == extra) return true;
  return false;
}

// Three characters in a row without a Windows-1252 form (they would read "???").
bool IsGarbled(const std::string& text) {
  int run = 0;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    uint32_t cp = c;
    size_t length = 1;
    if (c >= 0xF0) {
      length = 4;
      cp = c & 0x07;
    } else if (c >= 0xE0) {
      length = 3;
      cp = c & 0x0F;
    } else if (c >= 0xC0) {
      length = 2;
      cp = c & 0x1F;
    }
    for (size_t k = 1; k < length && i + k < text.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += length;
    run = HasAnsiForm(cp) ? 0 : run + 1;
    if (run >= 3) return true;
  }
  return false;
}

// The text from `from` up to the next "<" ("" when there is none).
std::string UpToTag(const std::string& text, size_t from) {
  const size_t end = text.find('<', from);
  return end == npos ? "" : text.substr(from, end - from);
}

void Gather(const std::string& label, const std::string& value) {
  HandleWebResource1::AddGatheredElement(label, value);
}

std::string Outside(const std::string& text) {
  FieldTextGuardReport report;
  return GuardOutsideText(text, report);
}

std::string Burial(const std::string& d, bool& garbled) {
  const size_t marker = d.find("\"cemeteryNameLabel\"");
  if (marker == npos) return "";
  std::string burial = HandleWebResource1::TagTextAfterMarker(d, static_cast<long>(marker) + 1, garbled);
  const size_t span = d.find("<span", marker);
  if (span == npos) return "";
  int depth = 1;
  size_t at = span + 5;
  for (at = d.find('<', at); at != npos; at = d.find('<', at + 1)) {
    YieldToEvents();
    if (d.compare(at, 6, "<span ") == 0) ++depth;
    if (d.compare(at, 6, "</span") == 0 && --depth == 0) break;
  }
  if (at == npos) return "";
  const std::string inner = d.substr(span + 5, at - span - 5);
  if (inner.empty()) return "";
  for (size_t piece = inner.find("<span"); piece != npos; piece = inner.find("<span", piece + 5)) {
    const std::string text = HandleWebResource1::TagTextAfterMarker(inner, static_cast<long>(piece) + 1, garbled);
    if (!burial.empty()) burial += ", ";
    burial += text;
  }
  return burial;
}

void Family(const std::string& f) {
  static const char* const kGroups[][3] = {{">Parent", "parent", "parents"},
                                           {">Spouse", "spouse", "spouses"},
                                           {">Sibling", "sibling", "siblings"},
                                           {">Child", "child", "children"}};
  for (size_t b = f.find("<b"); b != npos; b = f.find("<b", b + 5)) {
    YieldToEvents();
    const size_t endB = f.find("</b", b);
    if (endB == npos) continue;
    const std::string head = f.substr(b, endB - b);
    int group = -1;
    for (int g = 0; g < 4 && group < 0; ++g)
      if (head.find(kGroups[g][0]) != npos) group = g;
    if (group < 0) continue;
    const size_t ul = f.find("<ul", endB);
    const size_t endUl = ul == npos ? npos : f.find("</ul", ul);
    if (endUl == npos) continue;
    const std::string list = f.substr(ul, endUl - ul);
    std::string members;
    int count = 0;
    for (size_t li = list.find("<li"); li != npos; li = list.find("<li", li + 5)) {
      const size_t endLi = list.find("</li", li);
      if (endLi == npos) break;
      const std::string item = list.substr(li, endLi - li);
      const std::string kName = "=\"name\">", kBirth = "=\"birthDate\">", kDeath = "=\"deathDate\">";
      const size_t nameAt = item.find(kName);
      if (nameAt == npos || item.find('<', nameAt + kName.size()) == npos) continue;
      const std::string name = TrimBlanks(UpToTag(item, nameAt + kName.size()));
      const size_t birthAt = item.find(kBirth), deathAt = item.find(kDeath);
      const std::string birth = birthAt == npos ? "" : UpToTag(item, birthAt + kBirth.size());
      const std::string death = deathAt == npos ? "" : UpToTag(item, deathAt + kDeath.size());
      std::string text = name;
      if (!birth.empty() && !death.empty())
        text += " (" + birth + "-" + death + ")";
      else if (!birth.empty())
        text += " (born " + birth + ")";
      else if (!death.empty())
        text += " (died " + death + ")";
      members += (count++ ? ", " : "") + text;
    }
    if (count > 0) Gather(kGroups[group][count == 1 ? 1 : 2], members);
  }
}

}  // namespace

namespace HandleWebResource1 {

std::string TagTextAfterMarker(const std::string& text, long position, bool& garbled) {
  const size_t open = text.find('>', position < 1 ? 0 : static_cast<size_t>(position - 1));
  if (open == npos) return "";
  const size_t close = text.find('<', open + 1);
  if (close == npos) return "";
  std::string value = text.substr(open + 1, close - open - 1);
  if (IsGarbled(value)) garbled = true;
  return value;
}

std::string FindAGravePlaceTo370(const std::string& place, Utf8MarcRecordClass& record) {
  std::vector<std::string> parts;
  size_t from = 0;
  while (from <= place.size()) {
    size_t comma = place.find(',', from);
    if (comma == npos) comma = place.size();
    const std::string part = TrimBlanks(place.substr(from, comma - from));
    if (!part.empty()) parts.push_back(part);
    from = comma + 1;
  }
  auto isCountryLevel = [](const std::string& part) { return part == "USA" || part == "Australia"; };
  std::string qualifier;
  if (parts.size() == 3)
    qualifier = isCountryLevel(parts[2]) ? parts[1] : parts[2];
  else if (parts.size() == 4)
    qualifier = isCountryLevel(parts[3]) ? parts[2] : parts[3];
  else
    return "";
  return parts[0] + " (" + record.AbbreviatePlaceName(qualifier, false) + ")";
}

std::string FindAGraveDateTo046(const std::string& text) {
  if (text.size() <= 4) return text;
  static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  std::vector<std::string> words;
  for (size_t at = 0; at < text.size();) {
    const size_t blank = text.find(' ', at);
    const std::string word = text.substr(at, blank == npos ? npos : blank - at);
    if (!word.empty()) words.push_back(word);
    if (blank == npos) break;
    at = blank + 1;
  }
  auto digits = [](const std::string& w) {
    return !w.empty() && w.find_first_not_of("0123456789") == npos;
  };
  auto month = [&](const std::string& w) -> int {
    if (w.size() < 3) return 0;
    std::string upper = w.substr(0, 3);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (int m = 0; m < 12; ++m)
      if (upper == kMonths[m]) return m + 1;
    return 0;
  };
  int day = 0, monthNumber = 0;
  std::string year;
  if (words.size() == 3 && digits(words[0]) && words[0].size() <= 2 && month(words[1]) && digits(words[2]) &&
      words[2].size() == 4) {
    day = std::stoi(words[0]);
    monthNumber = month(words[1]);
    year = words[2];
  } else if (words.size() == 2 && month(words[0]) && digits(words[1]) && words[1].size() == 4) {
    monthNumber = month(words[0]);
    year = words[1];
  } else {
    return "";
  }
  if (day > 31) return "";
  char out[16];
  if (text.size() > 8 && day > 0)
    std::snprintf(out, sizeof out, "%s-%02d-%02d", year.c_str(), monthNumber, day);
  else
    std::snprintf(out, sizeof out, "%s-%02d", year.c_str(), monthNumber);
  return out;
}

std::string FindAGraveCanonicalUrl(const std::string& page) {
  const std::string marker = "<link rel=\"canonical\" href=\"";
  const size_t at = page.find(marker);
  if (at == npos) return "";
  const size_t end = page.find('"', at + marker.size());
  return end == npos ? "" : page.substr(at + marker.size(), end - at - marker.size());
}

FindAGraveReading ReadFindAGravePage(const std::string& page, Utf8MarcRecordClass& working) {
  FindAGraveReading reading;
  const std::vector<Division> list = Divisions(page);
  const std::string person = LastDivisionWith(page, list, "\"bio-name\"", reading.personFound);
  if (!reading.personFound) return reading;
  const std::string d = working.XmlUnconditionText(person, true);

  const size_t h1 = d.find("<h1");
  const size_t endH1 = h1 == npos ? npos : d.find("</h1", h1);
  if (endH1 != npos) {
    const std::string piece = d.substr(h1, endH1 + 5 - h1);
    const size_t open = piece.find('>');
    if (open != npos) Gather("name", TrimBlanks(UpToTag(piece, open + 1)));
  }

  const PellworthClassCodeState& options = PellworthState();
  std::string values[4];
  const char* const kMarkers[] = {"\"birthDate\"", "\"birthPlace\"", "\"deathDate\"", "\"deathPlace\""};
  const char* const kLabels[] = {"birth date", "birth place", "death date", "death place"};
  for (int i = 0; i < 4; ++i) {
    const size_t at = d.find(kMarkers[i]);
    if (at == npos) continue;
    values[i] = TagTextAfterMarker(d, static_cast<long>(at) + 1, reading.garbled);
    if (!values[i].empty()) Gather(kLabels[i], values[i]);
  }
  Gather("burial", Burial(d, reading.garbled));

  bool found = false;
  const std::string kBio = "id=\"fullBio\">";
  std::string bio = LastDivisionWith(page, list, kBio, found);
  std::string biography;
  if (found) {
    bio = ReplaceAll(RemoveAll(RemoveAll(bio, "<i>"), "</i>"), "<br>", " ");
    bio = RemoveRepeatedCharacters(working.XmlUnconditionText(TrimBlanks(bio), true));
    const size_t at = bio.find(kBio);
    if (at != npos) {
      const size_t end = bio.find("</p", at + kBio.size());
      biography = bio.substr(at + kBio.size(), end == npos ? npos : end - at - kBio.size());
      Gather("full biography", biography);
    }
  }

  const std::string family = LastDivisionWith(page, list, "\"overview-panel data-family\"", found);
  if (found) Family(working.XmlUnconditionText(RemoveAll(RemoveAll(family, "<i>"), "</i>"), true));

  if (options.FindAGraveCreate370) {
    const std::string birth = values[1].empty() ? "" : FindAGravePlaceTo370(values[1], working);
    const std::string death = values[3].empty() ? "" : FindAGravePlaceTo370(values[3], working);
    std::string field;
    if (!birth.empty()) field += Sf('a') + Outside(birth);
    if (!death.empty()) field += Sf('b') + Outside(death);
    if (!field.empty()) working.FldAdd("370", "  ", field);
  }
  if (options.FindAGraveCreate046 && (!values[0].empty() || !values[2].empty())) {
    std::string field;
    if (!values[0].empty()) {
      const std::string date = FindAGraveDateTo046(values[0]);
      if (!date.empty()) field += Sf('f') + Outside(date);
    }
    if (!values[2].empty()) {
      // The page writes the age after the death date: "5 Jan 1975 (aged 84)".
      const std::string date = FindAGraveDateTo046(TrimBlanks(values[2].substr(0, values[2].find('('))));
      if (!date.empty()) field += Sf('g') + Outside(date);
    }
    // The dates are written yyyy, yyyy-mm or yyyy-mm-dd: EDTF forms, which 046 names in $2.
    // No empty 046 when neither date reads.
    if (!field.empty()) working.FldAdd("046", "  ", field + Sf('2') + "edtf");
  }
  if (options.FindAGraveCreate678 && !biography.empty()) working.FldAdd("678", "  ", Sf('a') + Outside(biography));
  return reading;
}

std::string FindAGraveFetchAddress(const std::string& url) {
  const size_t scheme = url.find("://");
  const size_t start = scheme == std::string::npos ? 0 : scheme + 3;
  const size_t slash = url.find('/', start);
  const std::string host = LowerAscii(url.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
  const std::string published = "findagrave.com";
  const bool service = host == published || (host.size() > published.size() &&
                                             host.compare(host.size() - published.size() - 1, std::string::npos,
                                                          "." + published) == 0);
  if (!service) return url;
  return ServiceBaseWithoutSlash("FindAGrave") + (slash == std::string::npos ? "" : url.substr(slash));
}

void DigestFindAGrave(const std::string& text, bool textIsPage, const WebTabChoices& choices) {
  const std::string url = textIsPage ? FindAGraveCanonicalUrl(text) : text;
  Utf8MarcRecordClass working, gathered;
  std::string namesList;
  PrepareWebDigestion(working, gathered, "Find a grave", "", url, namesList, true, true);
  std::string page = text;
  if (!textIsPage) {
    WebRequest request("FindAGrave", FindAGraveFetchAddress(url));
    const WebOutcome fetched = FetchForDigestion(request);
    if (!fetched.Found()) return;
    const WebOutcome answer = PageInUtf8(fetched);
    if (!answer.Found()) {
      ReportWebOutcome(answer);
      return;
    }
    page = answer.Body;
  }
  const FindAGraveReading reading = ReadFindAGravePage(page, working);
  if (!reading.personFound) {
    View().ShowMessage("Can't seem to find anything useful in this web page.\n\nSorry!", "Parse FindAGrave data");
    return;
  }
  if (!GatheredElements().Empty()) ReviewGatheredElements("FindAGrave", working, gathered, 1, choices);
  if (reading.garbled)
    View().ShowMessage("Inspect the 'Find a grave' 670 field, and fields derived from it, for non-roman data that may "
                       "be garbled.",
                       "Find a grave");
}

}  // namespace HandleWebResource1
