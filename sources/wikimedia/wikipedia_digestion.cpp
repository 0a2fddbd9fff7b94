#include "sources/wikimedia/wikipedia_digestion.h"

#include <ctime>

#include "platform/events.h"
#include "record/model/field_text_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/outside_text.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"
#include "session/editing/brace_notation.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "settings/conversions.h"
#include "settings/pellworth_state.h"
#include "sources/gazetteers/geonames_rdf.h"
#include "sources/gazetteers/gnis_report.h"
#include "sources/web/web_answers.h"
#include "sources/web/web_digestion.h"
#include "sources/webtab/web_source_utilities.h"
#include "sources/wikimedia/web_chain.h"
#include "sources/wikimedia/wikidata_claims.h"
#include "sources/wikimedia/wikimedia_host.h"
#include "web/fetch/web_fetch.h"
#include "web/xml/markup_page.h"
#include "web/gathered/gathered_elements.h"
#include "web/json/json_document.h"


namespace {


std::string Norm(const std::string& text) {
  Utf8MarcRecordClass scratch;
  return scratch.NormString(text, true, "V");
}

// Scheme, host and path of an address ("https", "en.wikipedia.org", "/wiki/X").
bool SplitAddress(const std::string& address, std::string& host, std::string& path) {
  const size_t scheme = address.find("://");
  const size_t start = scheme == std::string::npos ? 0 : scheme + 3;
  const size_t slash = address.find('/', start);
  host = LowerAscii(address.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
  path = slash == std::string::npos ? "" : address.substr(slash);
  return !host.empty();
}

// True for a host of the Wikipedia service ("xx.wikipedia.org", "xx.m.wikipedia.org").
bool IsWikipediaHost(const std::string& host) {
  const std::string suffix = ".wikipedia.org";
  if (host.size() <= suffix.size() || host.compare(host.size() - suffix.size(), suffix.size(), suffix) != 0)
    return false;
  for (char c : host) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-')) return false;
  }
  return true;
}

std::string LanguageBase(const std::string& host) {
  const std::string base = WebServiceBase("Wikipedia");
  const std::string language = host.substr(0, host.find('.'));
  const size_t english = base.find("://en.wikipedia.org");
  if (english == std::string::npos) return base;  // a service of its own: every language there
  return base.substr(0, english) + "://" + language + ".wikipedia.org" + base.substr(english + 19);
}

// The page at the address, or false (the failure or the "not found" said in the list).
bool Fetch(const std::string& url, std::string& page, AnswerForm form = AnswerForm::Page) {
  page.clear();
  if (url.empty()) return true;
  WebRequest request("Wikipedia", url, form);
  const WebOutcome fetched = HandleWebResource1::FetchForDigestion(request);
  if (!fetched.Found()) return false;
  const WebOutcome answer = PageInUtf8(fetched);
  if (!answer.Found()) {
    HandleWebResource1::ReportWebOutcome(answer);
    return false;
  }
  page = answer.Body;
  return true;
}

std::string Today670Date() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return Preview_FormatCitationDate(local);
}

// The article's first paragraph as its text: the first "p" element without attributes that
// does not open with a "span" element (when skipSpans; the coordinates' paragraph does);
// false when the page has none, or cannot be read as HTML.
bool FirstParagraph(const std::string& page, bool skipSpans, std::string& text) {
  const MarkupPage read = ReadHtmlPage(page, "the Wikipedia article");
  if (!read.Read) return false;
  for (const MarkupNode* p : read.Root.FindAll("p")) {
    if (!p->Attributes.empty()) continue;
    if (skipSpans && !p->Children.empty() && !p->Children.front().IsText && p->Children.front().Name == "span") continue;
    text = p->Text();
    return true;
  }
  return false;
}

}  // namespace

namespace HandleWebResource1 {

std::string WikipediaFetchUrl(const std::string& address) {
  std::string host, path;
  if (!SplitAddress(TrimBlanks(address), host, path) || !IsWikipediaHost(host)) return "";
  return LanguageBase(host) + path;
}

std::string InfoboxDateTemplateToIso(const std::string& templateText) {
  const std::string separator = templateText.find('|') != std::string::npos ? "|" : ",";
  std::string rest = templateText, name;
  UtliMiscNonUtf8::SplitAtFirst(rest, name, separator);
  static const char* const kNames[] = {"BIRTH DATE",         "DEATH DATE", "DEATH DATE AND AGE", "BIRTH DATE AND AGE",
                                       "START DATE",         "END DATE",   "START DATE AND AGE"};
  const std::string form = Norm(name);
  bool known = false;
  for (const char* n : kNames) known |= form == n;
  if (!known) return "";
  if (const size_t in = rest.find(" in "); in != std::string::npos) rest.resize(in);
  rest = TrimBlanks(rest);
  std::string result;
  int taken = 0;
  while (!rest.empty() && taken < 3) {
    std::string parameter;
    UtliMiscNonUtf8::SplitAtFirst(rest, parameter, separator);
    parameter = TrimBlanks(parameter);
    if (parameter == "df=yes") continue;
    const long number = LeadingDigitsValue(parameter);
    if (number == 0) return "";
    if (taken == 0)
      result = std::to_string(number);
    else
      result += "-" + LeftPadNumber(number, 2);
    ++taken;
  }
  return result;
}

std::string InfoboxCoordinatesToDms(const std::string& parameters) {
  std::string rest = parameters, degrees;
  UtliMiscNonUtf8::SplitAtFirst(rest, degrees, "|");
  degrees = TrimBlanks(degrees);
  if (degrees.empty()) return "";
  std::string result = Right("000" + degrees, 3);
  while (!rest.empty()) {
    std::string part, name;
    UtliMiscNonUtf8::SplitAtFirst(rest, part, "|");
    if (part.find('=') == std::string::npos) break;
    UtliMiscNonUtf8::SplitAtFirst(part, name, "=");
    const std::string value = TrimBlanks(part);
    if (value.empty()) break;
    const std::string form = Norm(name);
    if (form == "LATM" || form == "LONGM" || form == "LATS" || form == "LONGS")
      result += Right("00" + value, 2);
    else if (form == "LATNS" || form == "LONGEW")
      result += value;
  }
  return result;
}

std::string InfoboxDateTemplateToText(const std::string& templateText) {
  const std::string trimmed = TrimBlanks(templateText);
  std::string rest = trimmed, name;
  UtliMiscNonUtf8::SplitAtFirst(rest, name, "|");
  const std::string form = Norm(name);
  int wanted = 0;
  if (form == "BIRTH DATE AND AGE" || form == "BIRTH DATE" || form == "DEATH DATE AND AGE" || form == "DEATH DATE" ||
      form == "DEATH YEAR AND AGE")
    wanted = 3;
  else if (form == "BIRTH YEAR AND AGE")
    wanted = 1;
  else
    return trimmed;
  static const char* const kMonths[] = {" Jan.", " Feb.", " March", " April", " May",  " June",
                                        " July", " Aug.", " Sept.", " Oct.",  " Nov.", " Dec."};
  std::string result;
  int taken = 0;
  while (!rest.empty() && taken < wanted) {
    std::string part;
    UtliMiscNonUtf8::SplitAtFirst(rest, part, "|");
    if (part.find('=') != std::string::npos) continue;
    if (taken == 0) {
      result = part;
    } else if (taken == 1) {
      const long month = StringIsNumeric(true, TrimBlanks(part)) ? LeadingDigitsValue(TrimBlanks(part)) : 0;
      result += month >= 1 && month <= 12 ? kMonths[month - 1] : part;
    } else {
      result += " " + part;
    }
    ++taken;
  }
  return result;
}

std::string CleanInfoboxValue(const std::string& value) {
  std::string t = ReplaceAll(value, "|", ", ");
  t = ReplaceAll(t, "<br />", "; ");
  t = ReplaceAll(t, "<br>", "; ");
  t = ReplaceAll(t, "''", "");
  // What is left of markup (<ref>, <small>) gives its text.
  if (t.find('<') != std::string::npos) return TextOfMarkup(t);
  for (size_t twice; (twice = t.find("  ")) != std::string::npos;) t.erase(twice, 1);
  return t;
}

std::string StripAngleTags(const std::string& text) { return TextOfMarkup(text); }

std::string CleanWikipediaExtract(Utf8MarcRecordClass& record, const std::string& paragraph) {
  std::string t = paragraph;
  if (const size_t open = t.find("(/"); open != std::string::npos) {
    const size_t close = t.find('/', open + 2);
    if (close != std::string::npos) t.erase(open + 1, close - open);
  }
  if (const size_t semi = t.find("(; "); semi != std::string::npos) t.erase(semi + 1, 2);
  record.TranslateMarc2Utf8HexNotation(t);
  bool changed = false;
  t = record.DecomposeUnicodeCharactersInString(t, changed);
  static const std::string kLetters = " a b c d e f g h i j k l m n o p q r s t u v w x y z ";
  size_t at = 0;
  while ((at = t.find('[', at)) != std::string::npos) {
    YieldToEvents();
    const size_t close = t.find(']', at);
    if (close == std::string::npos) break;
    std::string inside = t.substr(at + 1, close - at - 1);
    if (inside.rfind("note ", 0) == 0) inside.erase(0, 5);
    const bool digits = !inside.empty() && inside.find_first_not_of("0123456789") == std::string::npos;
    const bool letter = inside.size() == 1 && kLetters.find(" " + inside + " ") != std::string::npos;
    if (inside.empty() || digits || letter)
      t.erase(at, close - at + 1);
    else
      ++at;
  }
  return t;
}

std::string ArticleWikidataItem(const std::string& page) {
  const MarkupPage read = ReadHtmlPage(page, "the Wikipedia article");
  if (!read.Read) return "";
  const std::string_view settings = "RLCONF=";
  for (const MarkupNode* script : read.Root.FindAll("script")) {
    const std::string code = script->Text();
    const size_t at = code.find(settings);
    if (at == std::string::npos) continue;
    // The settings are one JSON object, and the statement after it opens with ";", which
    // JSON holds only inside a string: the object is the first piece up to a "};" that
    // reads as JSON whole.
    const size_t open = at + settings.size();
    for (size_t close = code.find("};", open); close != std::string::npos; close = code.find("};", close + 1)) {
      JsonAssistant::JsonValue document;
      if (!JsonAssistant::ParseJsonAnswer(std::string_view(code).substr(open, close + 1 - open), document).empty())
        continue;
      const std::string item = JsonAssistant::JsonString(document, "wgWikibaseItemId");
      if (IsWikidataCode(item, "Q")) return item;
      break;
    }
  }
  // A link to the item's page: "https://www.wikidata.org/wiki/Q885030".
  const std::string_view link = "wikidata.org/wiki/";
  for (const MarkupNode* node : read.Root.InOrder()) {
    for (const auto& [name, value] : node->Attributes) {
      const size_t at = value.find(link);
      if (at == std::string::npos) continue;
      std::string item = value.substr(at + link.size());
      item = item.substr(0, item.find_first_of("#?/"));
      if (IsWikidataCode(item, "Q")) return item;
    }
  }
  return "";
}

bool WikipediaPageToWikidataUri(const std::string& address, std::string& entityAddress) {
  if (InStrNoCase(address, "wiki") == 0) return false;
  View().SetCaptionOf(kDigestionProgressLabel, "Fetching" + address);
  View().SetBusyCursor(true);
  std::string page;
  if (!Fetch(WikipediaFetchUrl(address), page)) {
    View().SetCaptionOf(kDigestionProgressLabel, "");
    View().SetBusyCursor(false);
    return false;
  }
  View().SetCaptionOf(kDigestionProgressLabel, "Parsing");
  if (address.find("en.wiki") != std::string::npos) {
    std::string raw;
    if (FirstParagraph(page, true, raw)) {
      Utf8MarcRecordClass scratch;
      std::string paragraph = CleanWikipediaExtract(scratch, DecodeOutsideText(raw));
      WebChain().PendingWikipediaParagraph = paragraph;
      WebChain().PendingWikipediaParagraphUrl = address;
    }
  }
  const std::string item = ArticleWikidataItem(page);
  View().SetCaptionOf(kDigestionProgressLabel, "");
  View().SetBusyCursor(false);
  if (!IsWikidataCode(item, "Q")) return false;
  entityAddress = "http://www.wikidata.org/entity/" + item;
  return true;
}

bool DigestWikipediaInfobox(const std::string& addressIn) {
  const std::string address = TrimBlanks(addressIn);
  const bool silent = WebChain().SilentWebDigestion;
  if (address.empty()) return false;
  if (InStrNoCase(address, "wikipedia") == 0) {
    if (!silent) View().ShowMessage("This doesn't appear to be a Wikipedia URL; sorry.", "");
    return false;
  }
  const std::string articleUrl = WikipediaFetchUrl(address);
  if (articleUrl.empty()) {
    if (!silent) View().ShowMessage("This doesn't appear to be a Wikipedia URL; sorry.", "");
    return false;
  }
  std::string page;
  if (!Fetch(articleUrl, page)) return false;
  if (const std::string item = ArticleWikidataItem(page); !item.empty())
    WebChain().PendingWikidataEntityUrl = "https://www.wikidata.org/wiki/" + item;
  const size_t slash = address.rfind('/');
  if (slash == std::string::npos) {
    if (!silent) View().ShowMessage("This Wikipedia URL doesn't appear to have the correct form; sorry.", "");
    return false;
  }
  const std::string title = address.substr(slash + 1);
  Utf8MarcRecordClass scratch;
  std::string paragraph;
  if (std::string raw; addressIn.find("en.wiki") != std::string::npos && FirstParagraph(page, false, raw)) {
    WebChain().PendingWikipediaParagraph = raw;
    paragraph = CleanWikipediaExtract(scratch, DecodeOutsideText(raw));
  }
  // The export comes from the article's own language.
  std::string host, path;
  SplitAddress(address, host, path);
  const std::string exportUrl = LanguageBase(host) + "/w/index.php?title=Special:Export&pages=" + UrlEncode(title);
  std::string exported;
  if (!Fetch(exportUrl, exported, AnswerForm::Xml)) return false;
  Utf8MarcRecordClass working, gathered;
  const long infobox = InStrNoCase(exported, "{{infobox");
  if (infobox > 0) {
    std::string wikitext = exported.substr(static_cast<size_t>(infobox + 1));
    std::string names;
    DigestInfoboxText(wikitext, working, gathered, paragraph, addressIn, names, "&lt;br&gt;");
  } else if (!PellworthState().WikipediaCreateEmpty670Field) {
    if (!silent) View().ShowMessage("This Wikipedia page doesn't contain an infobox; sorry.", "");
    return false;
  } else {
    std::string names;
    PrepareWebDigestion(working, gathered, "Wikipedia", paragraph, addressIn, names, true, false);
  }
  WebTabChoices choices;
  choices.suggestSecondaryUses = true;
  choices.silent = silent;
  if (!ReviewGatheredElements("Wikipedia", working, gathered, 1, choices)) return false;
  return true;
}

bool DigestWebResourceByKind(int kind, const std::string& text) {
  if (WebChain().WebDigestionRunning || text.empty()) return false;
  CurrentWebDigestionViaf().Reset();
  GatheredElements().Clear();
  WebRunScope run;
  if (kind == 0) {
    WebDigestionGuard guard;
    if (!guard.Acquired()) return false;
    View().SetBusyCursor(true);
    const bool result = DigestGeoNamesRdf(text);
    View().SetCaptionOf(kDigestionProgressLabel, "");
    View().SetBusyCursor(false);
    YieldToEvents();
    return result;
  }
  if (kind == 15) {
    WebDigestionGuard guard;
    if (!guard.Acquired()) return false;
    const bool result = DigestGnisSummaryText(text);
    View().SetBusyCursor(false);
    return result;
  }
  if (kind == 2) {
    WebDigestionGuard guard;
    if (!guard.Acquired()) return false;
    View().SetBusyCursor(true);
    const bool result = DigestWikipediaInfobox(text);
    View().SetBusyCursor(false);
    return result;
  }
  return false;
}

std::string WebPageCitationText(const std::string& page, const std::string& address, const std::string& date) {
  std::string title = "Web site";
  const MarkupPage read = ReadHtmlPage(page, "the web page");
  if (const MarkupNode* element = read.Read ? read.Root.FindFirst("title") : nullptr) {
    // References decoded before the guard, so that none can make a subfield.
    title = TrimWhitespace(DecodeOutsideText(ReplaceAll(element->Text(), " | ", ", ")));
  }
  return Sf('a') + GuardOutsideText(title) + " web site, " + date + Sf('b') + "()" + Sf('u') + GuardOutsideText(address);
}

void AddWikipedia670(const std::string& address) {
  if (!PellworthState().WikipediaCreateEmpty670Field || InStrNoCase(address, "wikipedia") == 0) return;
  Utf8MarcRecordClass working;
  working.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
  working.FldAdd("670", "  ", Sf('a') + "Wikipedia, " + Today670Date() + Sf('b') + "(...)" + Sf('u') + GuardOutsideText(address));
  FinishWebDigestion(working, 4, "");
}

void Generate670ForWebPage(const std::string& addressIn) {
  View().SetBusyCursor(true);
  std::string address = TrimBlanks(addressIn);
  if (address.rfind("http", 0) != 0) address = "http://" + address;
  WebRequest request;
  request.url = address;  // any site: the failure is named by its host
  const WebOutcome fetched = FetchForDigestion(request);
  if (!fetched.Found()) {
    View().SetBusyCursor(false);
    return;
  }
  // Read in the set it declares, as every web page is; one it does not read is named
  // in the message list like any unusable answer.
  const WebOutcome answer = PageInUtf8(fetched);
  if (!answer.Found()) {
    View().SetBusyCursor(false);
    ReportWebOutcome(answer);
    return;
  }
  const std::string& page = answer.Body;
  const std::string text = WebPageCitationText(page, address, Today670Date());
  View().SetBusyCursor(false);
  const FieldProposalAnswer proposal = CurrentWikimediaDialogs().ProposeField("Add 670 field?", "670", text);
  if (proposal.result != "OK") return;
  Utf8MarcRecordClass working;
  working.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
  working.FldAdd(proposal.tag.empty() ? "670" : proposal.tag, proposal.indicators, proposal.text);
  FinishWebDigestion(working, 4, "");
}

}  // namespace HandleWebResource1
