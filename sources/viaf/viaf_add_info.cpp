// The digestion's entry, the check of the working record, the cluster fetch and the
// contributing sources, and the Web tab's request with its messages.

#include <algorithm>

#include "engine/engine_questions.h"
#include "platform/events.h"
#include "platform/service_slots.h"
#include "record/display/rtf.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/outside_text.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"
#include "session/editing/brace_notation.h"
#include "session/preview.h"
#include "session/session_services.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "settings/pellworth_state.h"
#include "sources/viaf/viaf_class.h"
#include "sources/viaf/viaf_internal.h"
#include "sources/web/web_answers.h"
#include "sources/web/web_digestion.h"
#include "web/fetch/answer_checks.h"
#include "web/fetch/web_fetch.h"
#include "web/resources/web_resource_table.h"

using namespace viaf_internal;

namespace {

// The host of the VIAF base without its scheme and without a leading "www.".
std::string BareHost() {
  std::string host = ViafBase();
  const size_t scheme = host.find("://");
  if (scheme != std::string::npos) host.erase(0, scheme + 3);
  if (LowerAscii(Left(host, 4)) == "www.") host.erase(0, 4);
  return host;
}

// What a source-page code may hold: it goes into a request address.
bool SafeSourceRest(const std::string& text) {
  // An empty text passes, so the caller tests the length itself. A slash, a blank, '?' or '#'
  // makes the text fail, which keeps the code from adding a further path step or a query to the
  // address.
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '|' || c == '%' ||
           c == '.' || c == '_' || c == '-';
  });
}

// Addresses written into the record keep the published "http://" form of the service;
// the requests themselves go over https.
std::string PublishedAddress(const std::string& url) {
  if (LowerAscii(Left(url, 8)) == "https://") return "http://" + url.substr(8);
  return url;
}

std::function<void(const std::string&)>& ProgressHook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

// Without a hook nothing happens. An empty caption is passed on like any other; the digestion
// sends one when a step has ended.
void Progress(const std::string& caption) {
  if (ProgressHook()) ProgressHook()(caption);
}

// The cluster number a cluster page's address names (".../viaf/17281333/"); "" for none.
std::string ClusterNumberOf(const std::string& address) {
  const size_t at = address.rfind("/viaf/");
  if (at == std::string::npos) return "";
  std::string digits = address.substr(at + 6);
  digits = digits.substr(0, digits.find_first_of("/?#"));
  return !digits.empty() && AllDigits(digits) ? digits : "";
}

}  // namespace

void SetViafProgress(std::function<void(const std::string&)> progress) {
  NoteServiceSlot("SetViafProgress", static_cast<bool>(progress));
  ProgressHook() = std::move(progress);
}

namespace ViafClassAssistant1 {

// Looks for the code in the table of plain names, then among the names with diacritics, which
// cannot stand in the static table because their marks come from the record passed in. Each mark
// follows its base letter. The comparison minds case, and a code found in neither place is
// returned as its own name.
std::string ViafSourceName(const std::string& code, Utf8MarcRecordClass& record) {
  const std::string grave = record.MarcGrave(), acute = record.MarcAcute(), macron = record.MarcMacron(),
                    hacek = record.MarcHacek(), umlaut = record.MarcUmlaut(), tilde = record.MarcTilde();
  static const std::vector<std::pair<const char*, const char*>> kPlain = {
      {"BAV", "Biblioteca Apostolica Vaticana"},
      {"BNC", "Biblioteca de Catalunya"},
      {"CYT", "National Central Library, Taiwan"},
      {"PTBNP", "Biblioteca Nacional de Portugal"},
      {"EGAXA", "Bibliotheca Alexandrina"},
      {"DBC", "Dansk BiblioteksCenter"},
      {"DNB", "Deutsche Nationalbibliothek"},
      {"JPG", "Getty Research Institute"},
      {"BNCHL", "National Library of Chile"},
      {"ICCU", "Istituto Centrale per il Catalogo Unico delle biblioteche italiane e per le informazioni bibliografiche"},
      {"ISNI", "ISNI"},
      {"KRNLK", "National Library of Korea"},
      {"LC", "LC/NACO Authority File"},
      {"MRBNR", "National Library of Morocco"},
      {"LNL", "Lebanese National Library"},
      {"LAC", "Library and Archives Canada"},
      {"BIBSYS", "Nasjonalbiblioteket (Norway)"},
      {"NDL", "National Diet Library"},
      {"NII", "NII (Japan)"},
      {"NLB", "National Library Board, Singapore"},
      {"NLA", "National Library of Australia"},
      {"NLI", "National Library of Israel"},
      {"NLP", "Biblioteka Narodowa"},
      {"NUKAT", "Centrum NUKAT Biblioteki Uniwersyteckiej w Warszawie"},
      {"PERSEUS", "PERSEUS"},
      {"NLR", "National Library of Russia"},
      {"NTA", "National Library of the Netherlands"},
      {"SELIBR", "Kungliga biblioteket - Sveriges nationalbibliotek"},
      {"SRP", "Syriac Reference Portal"},
      {"SWNL", "Swiss National Library"},
      {"VLACC", "Vlaamse openbare bibliotheken"},
      {"WKP", "Wikidata"},
  };
  for (const auto& [c, name] : kPlain)
    if (code == c) return name;
  if (code == "B2Q") return "Bibliothe" + grave + "que et Archives nationales du Que" + acute + "bec";
  if (code == "BNE") return "Biblioteca Nacional de Espan" + tilde + "a";
  if (code == "BNF") return "Bibliothe" + grave + "que nationale de France";
  if (code == "BNL") return "Bibliothe" + grave + "que nationale de Luxembourg";
  if (code == "LNB") return "Latvijas Nacion" "a" + macron + "l" "a" + macron + " bibliot" "e" + macron + "ka";
  if (code == "N6I") return "Leabharlann Na" + acute + "isiu" + acute + "nta na hE" + acute + "ireann";
  if (code == "NSK") return "Nacionalna i sveuc" + hacek + "ilis" + hacek + "na knjiz" + hacek + "nica u Zagrebu";
  if (code == "NKC") return "Na" + acute + "rodni" + acute + " knihovna C" + hacek + "eske" + acute + " republiky";
  if (code == "NSZL") return "Orsza" + acute + "gos Sze" + acute + "che" + acute + "nyi Ko" + umlaut + "nyvta" + acute + "r";
  if (code == "RERO") return "Re" + acute + "seau des bibliothe" + grave + "ques de Suisse occidentale";
  if (code == "SUDOC") return "Syste" + grave + "me Universitaire de Documentation";
  return code;
}

// Returns 0 for a record that can be digested, -1 for an empty one, -4 for one that is no
// authority record or has no 1XX field, and -2 with a reason in brackets that ViafResultMessage
// appends. Bits of HeadingKind are only added and RecordHasLccn only set, so leftovers of an
// earlier run would mix in; ViafAddInfo calls Reset first.
long DescribeWorkingRecord(Utf8MarcRecordClass& record, std::string& message) {
  ViafClassAssistant1State& s = ViafState();
  message.clear();
  if (record.FldCount() == 0 || record.MarcRecordOut().empty()) return -1;
  std::string tag;
  std::vector<Subfield> heading;
  for (const FieldView field : record.FindFields("1XX")) {
    tag = std::string(field.Tag());
    for (const SubfieldView sub : field.Subfields())
      heading.push_back({sub.Code.empty() ? '\0' : sub.Code[0], std::string(sub.Text)});
    break;
  }
  if (record.MarcRecordFormat() != "A" || tag.empty()) return -4;
  if (tag == "100")
    s.HeadingKind |= 1;
  else if (tag == "110")
    s.HeadingKind |= 2;
  else if (tag == "111")
    s.HeadingKind |= 4;
  else if (tag == "151")
    s.HeadingKind |= 32;
  else {
    message = tag == "130" ? "(your record has 130 field)"
              : tag == "150" ? "(your record has 150 field)"
                             : "(your record has unrecognized 1XX tag)";
    return -2;
  }
  // In a MARC 21 authority record 008/12 tells the type of series: a, b, c and z stand for series
  // kinds, n for none. A record whose 008 yields nothing here is turned away with them.
  const std::string series = record.Get008Value(12, 1);
  if (series.empty() || series == "a" || series == "b" || series == "c" || series == "z") {
    message = "(your record is for a series)";
    return -2;
  }
  for (const Subfield& sub : heading) {
    if (sub.code == 't') {
      message = "(your record is for a name/title heading)";
      return -2;
    }
  }
  // The last subfield alone decides: "$a Paris $x History" ends in x and is refused, while a
  // heading with v, x, y or z only further forward passes.
  if (!heading.empty() && std::string("vxyz").find(heading.back().code) != std::string::npos && heading.back().code) {
    message = "(your record is for a topical heading)";
    return -2;
  }
  // With an LCCN in 010 $a, DigestViafSource passes over the LC contributor instead of stopping
  // with -9.
  for (const FieldView field : record.FindFields("010")) {
    for (const SubfieldView sub : field.Subfields())
      if (sub.Code == "a") s.RecordHasLccn = true;
  }
  return 0;
}

// Accepts a bare cluster number, a cluster address or a source-page address and rewrites it on the
// configured base; url is changed only on success. Empty input gives -5, anything else it cannot
// place -6. The number 17281333 becomes the cluster prefix, "17281333" and a slash, while
// "17281333x" is refused because a leading digit demands digits throughout.
long NormalizeViafUrl(std::string& url) {
  if (url.empty()) return -5;
  if (url[0] >= '0' && url[0] <= '9') {
    if (!AllDigits(url)) return -6;
    url = ViafClusterPrefix() + url + "/";
    return 0;
  }
  std::string rest = url;
  if (LowerAscii(Left(rest, 8)) == "https://")
    rest.erase(0, 8);
  else if (LowerAscii(Left(rest, 7)) == "http://")
    rest.erase(0, 7);
  if (LowerAscii(Left(rest, 4)) == "www.") rest.erase(0, 4);
  const std::string host = BareHost();
  if (LowerAscii(Left(rest, static_cast<long>(host.size()))) != LowerAscii(host)) return -6;
  rest.erase(0, host.size());
  // After the host there must be a slash or nothing, or else a longer host that merely begins with
  // the same letters would be accepted.
  if (!rest.empty() && rest[0] != '/') return -6;
  std::string text = ViafBase() + rest;
  const size_t fragment = text.find("/#");
  // The slash of "/#" is kept: "17281333/#Smith" is left as "17281333/".
  if (fragment != std::string::npos) text.resize(fragment + 1);
  const std::string cluster = ViafClusterPrefix(), source = ViafSourcePrefix();
  if (text.size() <= cluster.size() && text.size() <= source.size()) return -6;
  if (text.compare(0, source.size(), source) == 0) {
    const std::string code = text.substr(source.size());
    if (code.size() < 5 || !SafeSourceRest(code)) return -6;
    url = text;
    return 0;
  }
  if (text.size() <= cluster.size() || text.compare(0, cluster.size(), cluster) != 0) return -6;
  std::string digits = text.substr(cluster.size());
  if (!digits.empty() && digits.back() == '/') digits.pop_back();
  if (!AllDigits(digits)) return -6;
  url = text;
  return 0;
}

// Takes one of two ways. A cluster page is checked for its VIAF ID and its list, then each listed
// contributor goes through DigestViafSource; an address with "/processed/" is one contributor's
// own page and goes there directly. What is found gathers in the shared state, not in the return
// value: 0 means finished, even if no contributor could be used.
long FetchViafCluster(const std::string& url, Utf8MarcRecordClass& scratch) {
  ViafClassAssistant1State& s = ViafState();
  Progress("Fetching VIAF page");
  const WebOutcome answer = FetchViafPage(url);
  if (!answer.Found()) {
    HandleWebResource1::ReportWebOutcome(answer);
    VIAF_30_EliminateUnneededElements();
    return kViafServiceFailed;
  }
  const std::string& page = answer.Body;
  if (page.empty()) {
    VIAF_30_EliminateUnneededElements();
    return -7;
  }
  // The page is read as HTML; one that cannot be read is the service's failure, named.
  const MarkupPage read = ReadHtmlPage(PageForViewReading(page), "the VIAF page");
  if (!read.Read) {
    HandleWebResource1::ReportWebOutcome(UnreadableAnswer(answer, read.Problem));
    VIAF_30_EliminateUnneededElements();
    return kViafServiceFailed;
  }
  if (url.find("/processed/") == std::string::npos) {
    // A cluster page always names its VIAF ID and lists its preferred forms.
    const MarkupNode* idText = read.Root.FindTextHolding("VIAF ID:");
    const std::string text = idText == nullptr ? std::string() : idText->Content;
    const long id = InStr(text, "VIAF ID:");
    std::vector<const MarkupNode*> items;
    for (const MarkupNode* element : read.Root.FindAll("li")) {
      const std::string* itemId = element->Attribute("id");
      if (itemId != nullptr && itemId->rfind("PreferredForms", 0) == 0) items.push_back(element);
    }
    // An element with the id "PreferredForms" but no items is accepted; n is then 0 and no
    // contributor is digested.
    if (id == 0 || (items.empty() && read.Root.FindByAttribute("id", "PreferredForms") == nullptr)) {
      HandleWebResource1::ReportWebOutcome(UnreadableAnswer(answer, "a cluster page without its VIAF ID or its preferred forms"));
      VIAF_30_EliminateUnneededElements();
      return kViafServiceFailed;
    }
    {
      // The number runs to a blank or the end of its text (the next element): all of it
      // is the number, or the page is no cluster page of the service.
      const std::string after = TrimLeadingBlanks(Mid(text, id + 8, 40));
      // InStr and Mid count from 1 and "VIAF ID:" has 8 characters. In "VIAF ID: 17281333
      // (Personal)" id is 1, the text from position 9 on is trimmed, and the cut at the next blank
      // leaves "17281333".
      const std::string number = after.substr(0, after.find_first_of(" \t\r\n"));
      std::string fault = IdentifierFormFault("viaf", number);
      // The page is the cluster's at the address that answered: a merged cluster's page
      // answers at its survivor's address, which names the VIAF ID the page gives.
      const std::string asked = ClusterNumberOf(answer.FinalUrl.empty() ? url : answer.FinalUrl);
      if (fault.empty() && !asked.empty()) fault = AnswerIdentifierFault(asked, number);
      if (!fault.empty()) {
        HandleWebResource1::ReportWebOutcome(UnreadableAnswer(answer, fault));
        VIAF_30_EliminateUnneededElements();
        return kViafServiceFailed;
      }
      s.ViafId = number;
    }
    ReadSelectedCoauthors(read.Root, scratch);
    const long n = static_cast<long>(items.size());
    for (long k = 1; k <= n; ++k) {
      const long result = DigestViafSource(items[static_cast<size_t>(k - 1)], page, scratch, false,
                                           std::to_string(k) + " of " + std::to_string(n), "");
      // The one negative result is -9, the question about an LC/NACO record. It ends the loop at
      // that contributor, so the later ones are not fetched before the user has answered.
      if (result < 0) {
        // An answer already found unusable is said before anything else of the cluster.
        if (!WebRunFailures().empty() && !HandleWebResource1::WebServicesAnswered()) {
          VIAF_30_EliminateUnneededElements();
          return kViafServiceFailed;
        }
        return result;
      }
    }
    Progress("");
    // A contributor's view the service failed to give makes the cluster's digestion unusable.
    if (!HandleWebResource1::WebServicesAnswered()) {
      VIAF_30_EliminateUnneededElements();
      return kViafServiceFailed;
    }
  } else {
    // The code stands between "/processed/", 11 characters long, and a bar, plain or written as
    // %7C: "LC|n123" and "LC%7Cn123" both give "LC". With neither, the whole rest is the code.
    std::string code = url.substr(url.find("/processed/") + 11);
    const size_t bar = code.find('|');
    const size_t escaped = code.find("%7C");
    code = code.substr(0, bar != std::string::npos ? bar : escaped);
    s.SourceCode = code;
    const long result = DigestViafSource(nullptr, page, scratch, true, "", url);
    if (result < 0) return result;
  }
  VIAF_30_EliminateUnneededElements();
  return 0;
}

// Digests one contributor: finds its name and code, fetches its view unless the page is already at
// hand, turns the MARC table into fields of the scratch record and gathers those under a new
// source number. It returns 0 both for a contributor used and for one passed over, so one poor
// view does not end the loop; faults noted on the way are picked up by FetchViafCluster after it.
long DigestViafSource(const MarkupNode* item, const std::string& page, Utf8MarcRecordClass& scratch,
                      bool sourcePage, const std::string& counter, const std::string& pageUrl) {
  ViafClassAssistant1State& s = ViafState();
  scratch.NewRecord("z", "m");
  std::string name;
  if (sourcePage || item == nullptr) {
    name = ViafSourceName(s.SourceCode, scratch);
    if (s.SourceCode == "WKP" && s.RecordCitesWikidata) return 0;
  } else {
    // The contributor's name is its flag's alternative text; the flag's file names its code.
    const MarkupNode* img = item->FindFirst("img");
    const std::string* alt = img == nullptr ? nullptr : img->Attribute("alt");
    if (alt == nullptr) return 0;
    bool decomposed = false;
    name = scratch.DecomposeUnicodeCharactersInString(DecodeOutsideText(*alt), decomposed);
    Progress(counter.empty() ? name : counter + ": " + name);
    if (name == "Wikidata" && s.RecordCitesWikidata) return 0;
    AddWebField(scratch, "040", "  ", Sf('a') + name + Sf('c') + name);
    static const std::string kFlags = "/viaf/images/flags/";
    const std::string* source = img->Attribute("src");
    const size_t flag = source == nullptr ? std::string::npos : source->find(kFlags);
    if (flag == std::string::npos) return 0;
    // Ten characters after the flags folder, cut at the dot: "sudoc.png" becomes "SUDOC.PNG" and
    // then "SUDOC". The capitals matter for the comparison with "LC" below.
    std::string code = UpperAscii(source->substr(flag + kFlags.size(), 10));
    const size_t dot = code.find('.');
    if (dot != std::string::npos) code.resize(dot);
    s.SourceCode = code;
  }
  // An LC/NACO contributor is never read itself. It is passed over when the record has an LCCN or
  // the user gave leave, and the leave is used up here; otherwise -9 makes HandleViafRequest ask.
  if (s.SourceCode == "LC") {
    if (s.RecordHasLccn) return 0;
    if (s.ViafIgnoreLcInformation) {
      s.ViafIgnoreLcInformation = false;
      return 0;
    }
    return -9;
  }
  std::string viewUrl, view;
  if (sourcePage || item == nullptr) {
    viewUrl = pageUrl;
    view = page;
  } else {
    // The item's last link leads to the contributor's view.
    const std::vector<const MarkupNode*> links = item->FindAll("a");
    const std::string* href = links.empty() ? nullptr : links.back()->Attribute("href");
    if (href == nullptr) return 0;
    const std::string& link = *href;
    if (!IsServicePath(link)) {
      // A contributor's link that leaves the service's own pages makes the answer unusable.
      WebOutcome cluster;
      cluster.Service = WebServiceName("Viaf");
      // The call is made for the fault it notes; its result is not needed. Returning 0 lets the
      // other contributors run, and the check after the loop then gives kViafServiceFailed.
      UnreadableAnswer(cluster, "a link that is not a path of the service");
      return 0;
    }
    viewUrl = ViafBase() + link;
    view = FetchViafPage(viewUrl).Body;
    if (view.empty()) return 0;
  }
  // A view cut short before its table's end is not read, though the parser would close
  // the table for it: its last rows are missing.
  if (InStrNoCase(view, "</table") == 0) return 0;
  const MarkupPage viewPage = ReadHtmlPage(PageForViewReading(view), "the VIAF view");
  if (!viewPage.Read) {
    WebOutcome viewAnswer;
    viewAnswer.Service = WebServiceName("Viaf");
    UnreadableAnswer(viewAnswer, viewPage.Problem);
    return 0;
  }
  const MarkupNode* table = nullptr;
  for (const MarkupNode* candidate : viewPage.Root.FindAll("table"))
    if (candidate->HasAttribute("class", "marc")) {
      table = candidate;
      break;
    }
  if (table == nullptr) return 0;
  const std::vector<ViewRow> rows = ViewRowsOf(*table);
  // A reference no table resolves (an entity of the page's own, or none at all) would
  // reach a field as written: the view is not read.
  for (const ViewRow& row : rows)
    for (const std::string& cell : row.Cells)
      if (HoldsEntityReference(DecodeOutsideText(cell))) {
        WebOutcome viewAnswer;
        viewAnswer.Service = WebServiceName("Viaf");
        UnreadableAnswer(viewAnswer, "the answer holds an entity reference no table resolves");
        return 0;
      }
  // The links in the rows tell the format: one holding "#unimarc" leads to the UNIMARC reader, one
  // holding "/marc/authority" on the LC domain to the MARC 21 reader. A table with neither is
  // passed over, since nothing tells how to take its tags.
  auto linksTo = [&rows](const std::string& part) {
    for (const ViewRow& row : rows)
      for (const std::string& link : row.Links)
        if (link.find(part) != std::string::npos) return true;
    return false;
  };
  if (linksTo("#unimarc")) {
    ReadUnimarcSourceRows(rows, scratch);
  } else if (linksTo(WebServiceBase("LcDomain") + "/marc/authority")) {
    ReadMarc21SourceRows(rows, scratch);
  } else {
    return 0;
  }
  // The identifiers a view gives go into 024 fields as they are: one that is not of its
  // scheme's form makes the cluster's answer unusable.
  for (const FieldView field : scratch.FindFields("024")) {
    std::string scheme, number;
    if (!FirstSubfieldText(field, '2', scheme) || !FirstSubfieldText(field, 'a', number)) continue;
    if (const std::string fault = IdentifierFormFault(scheme, number); !fault.empty()) {
      WebOutcome cluster;
      cluster.Service = WebServiceName("Viaf");
      UnreadableAnswer(cluster, fault);
      return 0;
    }
  }
  // Contributors count from 1, as entry 0 is the working record. The list grows by 25 whenever the
  // new number has no entry: at size 25, number 25 makes it 50. The reference is taken after that,
  // because resizing can move the entries and leave an earlier reference dangling.
  ++s.SourceCount;
  if (s.Sources.size() <= static_cast<size_t>(s.SourceCount)) s.Sources.resize(s.Sources.size() + 25);
  GatheredSource& source = s.Sources[static_cast<size_t>(s.SourceCount)];
  source = GatheredSource{};
  source.Citation = name + " via VIAF, " + Preview_FormatCitationDate(TodaysDate());
  source.Url = PublishedAddress(viewUrl);
  GatherRecordElements(scratch, s.SourceCount, source.Summary, false, true);
  return 0;
}

}  // namespace ViafClassAssistant1

// Runs the whole digestion: settles the address, examines the working record, gathers its
// elements, then those of the contributors, and hands over to DigestSourceElements. The address
// and the record are tested first, so no page is fetched for a request that cannot be served. A
// negative result of a step is passed on at once.
long ViafClass::ViafAddInfo(std::string viafIdOrUrl, Utf8MarcRecordClass& mainMarcRecord,
                            Utf8MarcRecordClass& scratchMarcRecord, long viaf670Retention, std::string& messageText,
                            bool /*add024ForViaf*/, bool add024ForDataFound) {
  using namespace ViafClassAssistant1;
  ViafClassAssistant1State& s = ViafState();
  messageText.clear();
  s.Add024ForDataFound = add024ForDataFound;
  s.ConfigFolder = mainMarcRecord.FldOrderFolder();
  Reset();
  std::string url = viafIdOrUrl;
  WebRunScope run;
  long result = NormalizeViafUrl(url);
  if (result < 0) return result;
  result = DescribeWorkingRecord(mainMarcRecord, messageText);
  if (result < 0) return result;
  // The working record is gathered as source 0 under the code LC. This must come before the fetch,
  // which replaces SourceCode with each contributor's.
  s.SourceCode = "LC";
  GatherRecordElements(mainMarcRecord, 0, s.Sources[0].Summary, true, true);
  result = FetchViafCluster(url, scratchMarcRecord);
  if (result < 0) return result;
  // ViafId is filled by a cluster page alone. A record that already has the number gets no
  // candidate; otherwise 17281333 gives a 024 with first indicator 7, $a 17281333 and $2 viaf, 7
  // meaning that $2 names the scheme.
  if (!s.ViafId.empty()) {
    bool present = false;
    for (const FieldView field : mainMarcRecord.FindFields("024")) {
      std::string a, two;
      if (FirstSubfieldText(field, '2', two) && FirstSubfieldText(field, 'a', a) && two == "viaf" && a == s.ViafId)
        present = true;
    }
    if (!present) {
      GatheredElement candidate;
      candidate.Tag = "024";
      candidate.Indicators = "7 ";
      candidate.NormalizedText = s.ViafId;
      candidate.Text = Sf('a') + s.ViafId + Sf('2') + "viaf";
      s.Elements.push_back(candidate);
    }
  }
  // HandleViafRequest turns the busy cursor off again after the call, whatever the result.
  View().SetBusyCursor(true);
  Progress("Preparing display");
  AddDatedReferenceCandidates(mainMarcRecord);
  Progress("");
  result = DigestSourceElements("VIAF", mainMarcRecord, viaf670Retention);
  if (result > 0) SessionFields().Preview_AddMissing400Fields(mainMarcRecord, 0);
  return result;
}

// Gives the text for the user, or "" where no box is to be shown: for kViafServiceFailed, for -9,
// which has its own question, and for results above 0. The reason DescribeWorkingRecord gave is
// appended for -2 only.
std::string ViafResultMessage(long result, const std::string& messageText) {
  switch (result) {
    case 0: return "Nothing was added to this record from VIAF.";
    case -1: return "There isn't any authority record with which to work.";
    case -2:
      return messageText.empty()
                 ? "The quillane doesn't yet understand how to digest VIAF information for this kind of record."
                 : "The quillane doesn't yet understand how to digest VIAF information for this kind of record " +
                       messageText;
    case -4: return "This isn't an authority record.";
    case -5: return "You didn't supply appropriate VIAF information.";
    case -6: return "The VIAF information you supplied doesn't make any sense.";
    case -7: return "The quillane was handed an error code when it tried to retrieve your VIAF page.";
    case ViafClassAssistant1::kViafServiceFailed: return "";
    default: return "";
  }
}

// Runs the digestion once, or twice if the user agrees to ignore an LC/NACO record. Result 1 goes
// on to FinishWebDigestion; the others end in a message, if ViafResultMessage has one for them, or
// in the question.
long HandleViafRequest(const std::string& viafIdOrUrl, Utf8MarcRecordClass& working, Utf8MarcRecordClass& scratch) {
  static const char* kTitle = "Digest VIAF information";
  bool add024 = false, internal024 = false;
  for (const WebResourceRow& row : WebResourceTable()) {
    if (row.code == "VIAF") {
      add024 = row.add024.on;
      internal024 = row.internal024.on;
    }
  }
  bool asked = false;
  WebRunScope run;  // the second pass after the LC question reuses the pages of the first
  for (;;) {
    // The record is loaded anew for each pass, so the second starts from the session's text and
    // not from what the first pass did to it.
    working.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    std::string message;
    const long result = SharedViafClass().ViafAddInfo(viafIdOrUrl, working, scratch, PellworthState().Viaf670Retention,
                                                      message, add024, internal024);
    Progress("");
    View().SetBusyCursor(false);
    // A leave to pass over the LC/NACO contributor serves one run only.
    if (asked) SharedViafClass().SetViafIgnoreLcInformation(false);
    if (result == 1) {
      const std::string tags = ViafState().AddedTags;
      // The blanks around both sides make whole tags match: " 37 " is not found in " 370 372 ",
      // though "37" would be. One added tag among the verified ones is enough to pass "370" on.
      const std::string verification = " " + SessionVerifier().VerificationTags() + " ";
      bool verify = false;
      for (const std::string& tag : UtliMiscNonUtf8::BlankSeparatedWords(tags))
        verify = verify || verification.find(" " + tag + " ") != std::string::npos;
      FinishWebDigestion(working, 4, verify ? "370" : "");
      return result;
    }
    if (result == -9) {
      // A second -9 ends the request; without this the question could come up again and again.
      if (asked) return result;
      asked = true;
      const bool yes = AskEngineYesNo(
          kTitle,
          "You're creating an original authority record, but this VIAF cluster contains an LC/NACO authority record. "
          "Please consider that existing LC/NACO record.\n\nDo you wish to proceed, and simply ignore the "
          "conflicting LC/NACO information?");
      if (!yes) return result;
      SharedViafClass().SetViafIgnoreLcInformation(true);
      continue;
    }
    const std::string text = ViafResultMessage(result, message);
    if (!text.empty()) View().ShowMessage(text, kTitle);
    return result;
  }
}
