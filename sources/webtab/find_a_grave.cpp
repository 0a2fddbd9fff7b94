#include "sources/webtab/find_a_grave.h"

#include <cctype>
#include <vector>

#include "platform/events.h"
#include "record/cataloguing/place_names_record.h"
#include "record/text/outside_text.h"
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
#include "web/xml/markup_page.h"

namespace {

constexpr size_t npos = std::string::npos;

// Whether the element, or an element inside it, carries an attribute of exactly that value
// (the page's markers are whole attribute values: class="bio-name", id="fullBio").
bool HoldsMarker(const MarkupNode& element, const std::string& value, const char* attribute = nullptr) {
  auto carries = [&](const MarkupNode& node) {
    for (const auto& [name, given] : node.Attributes)
      if (given == value && (attribute == nullptr || name == attribute)) return true;
    return false;
  };
  if (carries(element)) return true;
  for (const MarkupNode* node : element.InOrder())
    if (!node->IsText && carries(*node)) return true;
  return false;
}

// The page's divisions: its "div" elements written with attributes, in the order they
// open. A bare <div> is the page's layout, never the person's, biography's or family's
// division.
std::vector<const MarkupNode*> Divisions(const MarkupNode& root) {
  std::vector<const MarkupNode*> list;
  for (const MarkupNode* node : root.InOrder()) {
    YieldToEvents();
    if (!node->IsText && node->Name == "div" && !node->Attributes.empty()) list.push_back(node);
  }
  return list;
}

// The last division that holds the marker, which for nested ones is the innermost; nullptr
// for none.
const MarkupNode* LastDivisionWith(const std::vector<const MarkupNode*>& list, const std::string& marker,
                                   const char* attribute = nullptr) {
  for (auto d = list.rbegin(); d != list.rend(); ++d) {
    YieldToEvents();
    if (HoldsMarker(**d, marker, attribute)) return *d;
  }
  return nullptr;
}

// The element itself and every element inside it, in document order.
std::vector<const MarkupNode*> ElementsFrom(const MarkupNode& element) {
  std::vector<const MarkupNode*> list{&element};
  for (const MarkupNode* node : element.InOrder())
    if (!node->IsText) list.push_back(node);
  return list;
}

// The first element of the list that carries an attribute of that value.
const MarkupNode* FirstWithValue(const std::vector<const MarkupNode*>& list, const std::string& value) {
  for (const MarkupNode* node : list)
    for (const auto& attribute : node->Attributes)
      if (attribute.second == value) return node;
  return nullptr;
}

// A value as the page shows it, on its way into a field: references the HTML reader left
// read, blanks folded.
std::string Shown(const MarkupNode& node) { return DecodeOutsideText(node.ShownText(), OutsideTextForm::kShown); }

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

void Gather(const std::string& label, const std::string& value) {
  HandleWebResource1::AddGatheredElement(label, value);
}

std::string Outside(const std::string& text) {
  FieldTextGuardReport report;
  return GuardOutsideText(text, report);
}

// The garbled test is made on every value the burial is made of.
std::string Tested(const std::string& value, bool& garbled) {
  if (IsGarbled(value)) garbled = true;
  return value;
}

// The cemetery's name, then the pieces of the first span after the cemetery's label: each
// span inside it gives its own words.
std::string Burial(const MarkupNode& person, bool& garbled) {
  const std::vector<const MarkupNode*> elements = ElementsFrom(person);
  size_t label = 0;
  while (label < elements.size() && FirstWithValue({elements[label]}, "cemeteryNameLabel") == nullptr) ++label;
  if (label == elements.size()) return "";
  std::string burial = Tested(Shown(*elements[label]), garbled);
  const MarkupNode* span = nullptr;
  for (size_t i = label + 1; i < elements.size() && span == nullptr; ++i)
    if (elements[i]->Name == "span") span = elements[i];
  if (span == nullptr || span->Children.empty()) return "";
  for (const MarkupNode* piece : span->FindAll("span")) {
    YieldToEvents();
    const std::string text = Tested(DecodeOutsideText(piece->ShownTextWithout("span"), OutsideTextForm::kShown), garbled);
    if (!burial.empty()) burial += ", ";
    burial += text;
  }
  return burial;
}

// One family member: the name, and the dates the page gives.
std::string Member(const MarkupNode& item) {
  const std::vector<const MarkupNode*> elements = ElementsFrom(item);
  const MarkupNode* nameAt = FirstWithValue(elements, "name");
  if (nameAt == nullptr) return "";
  const std::string name = Shown(*nameAt);
  const MarkupNode* birthAt = FirstWithValue(elements, "birthDate");
  const MarkupNode* deathAt = FirstWithValue(elements, "deathDate");
  const std::string birth = birthAt == nullptr ? "" : Shown(*birthAt);
  const std::string death = deathAt == nullptr ? "" : Shown(*deathAt);
  std::string text = name;
  if (!birth.empty() && !death.empty())
    text += " (" + birth + "-" + death + ")";
  else if (!birth.empty())
    text += " (born " + birth + ")";
  else if (!death.empty())
    text += " (died " + death + ")";
  return text;
}

// Each group heading ("Parents", "Spouse" ...) in bold, and the members of the list after it.
void Family(const MarkupNode& family) {
  static const char* const kGroups[][3] = {{"Parent", "parent", "parents"},
                                           {"Spouse", "spouse", "spouses"},
                                           {"Sibling", "sibling", "siblings"},
                                           {"Child", "child", "children"}};
  const std::vector<const MarkupNode*> elements = ElementsFrom(family);
  // The list after each element, found once for the whole division.
  std::vector<const MarkupNode*> listAfter(elements.size() + 1, nullptr);
  for (size_t i = elements.size(); i-- > 0;)
    listAfter[i] = i + 1 < elements.size() && elements[i + 1]->Name == "ul" ? elements[i + 1] : listAfter[i + 1];
  for (size_t b = 0; b < elements.size(); ++b) {
    YieldToEvents();
    if (elements[b]->Name != "b") continue;
    const std::string head = elements[b]->ShownText();
    int group = -1;
    for (int g = 0; g < 4 && group < 0; ++g)
      if (head.rfind(kGroups[g][0], 0) == 0) group = g;
    if (group < 0) continue;
    const MarkupNode* list = listAfter[b];
    if (list == nullptr) continue;
    std::string members;
    int count = 0;
    for (const MarkupNode* item : list->FindAll("li")) {
      const std::string text = Member(*item);
      if (text.empty()) continue;
      members += (count++ ? ", " : "") + text;
    }
    if (count > 0) Gather(kGroups[group][count == 1 ? 1 : 2], members);
  }
}

// The text of the biography: the marked element's words up to the end of its first
// paragraph (all of them when it holds none).
std::string Biography(const MarkupNode& marked) {
  if (marked.Name == "p") return Shown(marked);
  MarkupNode upToParagraph;
  upToParagraph.Name = marked.Name;
  for (const MarkupNode& child : marked.Children) {
    upToParagraph.Children.push_back(child);
    if (!child.IsText && (child.Name == "p" || child.FindFirst("p") != nullptr)) break;
  }
  return Shown(upToParagraph);
}

}  // namespace

namespace HandleWebResource1 {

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
  return parts[0] + " (" + AbbreviatePlaceName(record, qualifier, false) + ")";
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
  const MarkupPage read = ReadHtmlPage(page, "the Find a Grave page");
  if (!read.Read) return "";
  for (const MarkupNode* link : read.Root.FindAll("link"))
    if (link->HasAttribute("rel", "canonical")) {
      const std::string* href = link->Attribute("href");
      return href == nullptr ? "" : TrimBlanks(*href);
    }
  return "";
}

FindAGraveReading ReadFindAGravePage(const std::string& page, Utf8MarcRecordClass& working) {
  FindAGraveReading reading;
  if (TrimWhitespace(page).empty()) return reading;
  const MarkupPage read = ReadHtmlPage(page, "the Find a Grave page");
  if (!read.Read) {
    reading.problem = read.Problem;
    return reading;
  }
  const std::vector<const MarkupNode*> list = Divisions(read.Root);
  const MarkupNode* person = LastDivisionWith(list, "bio-name");
  reading.personFound = person != nullptr;
  if (person == nullptr) return reading;
  const std::vector<const MarkupNode*> inPerson = ElementsFrom(*person);

  if (const MarkupNode* h1 = person->FindFirst("h1"); h1 != nullptr) Gather("name", Shown(*h1));

  const PellworthClassCodeState& options = PellworthState();
  std::string values[4];
  const char* const kMarkers[] = {"birthDate", "birthPlace", "deathDate", "deathPlace"};
  const char* const kLabels[] = {"birth date", "birth place", "death date", "death place"};
  for (int i = 0; i < 4; ++i) {
    const MarkupNode* at = FirstWithValue(inPerson, kMarkers[i]);
    if (at == nullptr) continue;
    values[i] = Tested(Shown(*at), reading.garbled);
    if (!values[i].empty()) Gather(kLabels[i], values[i]);
  }
  Gather("burial", Burial(*person, reading.garbled));

  std::string biography;
  if (const MarkupNode* bio = LastDivisionWith(list, "fullBio", "id"); bio != nullptr) {
    for (const MarkupNode* marked : ElementsFrom(*bio))
      if (marked->HasAttribute("id", "fullBio")) {
        biography = Biography(*marked);
        break;
      }
    Gather("full biography", biography);
  }

  if (const MarkupNode* family = LastDivisionWith(list, "overview-panel data-family"); family != nullptr)
    Family(*family);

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

bool FetchFindAGravePage(const std::string& url, std::string& page) {
  page.clear();
  WebRequest request("FindAGrave", FindAGraveFetchAddress(url));
  const WebOutcome fetched = FetchForDigestion(request);
  if (!fetched.Found()) return false;
  const WebOutcome answer = PageInUtf8(fetched);
  if (!answer.Found()) {
    ReportWebOutcome(answer);
    return false;
  }
  page = answer.Body;
  return true;
}

void DigestFindAGrave(const std::string& text, bool textIsPage, const WebTabChoices& choices) {
  const std::string url = textIsPage ? FindAGraveCanonicalUrl(text) : text;
  Utf8MarcRecordClass working, gathered;
  std::string namesList;
  PrepareWebDigestion(working, gathered, "Find a grave", "", url, namesList, true, true);
  std::string page = text;
  if (!textIsPage && !FetchFindAGravePage(url, page)) return;
  const FindAGraveReading reading = ReadFindAGravePage(page, working);
  if (!reading.problem.empty()) {
    // A page the reader refuses (cut short, no HTML) gives nothing rather than a part of it.
    std::string said = reading.problem + ": nothing was taken from it.";
    said[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(said[0])));
    View().ShowMessage(said, "Parse FindAGrave data");
    return;
  }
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
