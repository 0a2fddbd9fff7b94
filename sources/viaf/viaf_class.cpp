/*
 * Keeps the state of the VIAF digestion in one module object and supplies what its steps stand on:
 * page fetching, service addresses, and small helpers for subfields, record fields and table rows.
 * FetchViafPage returns a page or the reason there is none; ReadViewRows turns the HTML of a view
 * into plain rows of links and cells, which LinkAfter, LastCell and ThreeCells pick apart. The
 * state is shared by the whole process, so a second digestion started inside the first would
 * overwrite its values. ResetViafElements empties the working values but leaves the options, the
 * page fetcher and the base address as they were set.
 */
#include "sources/viaf/viaf_class.h"

#include <algorithm>

#include "platform/service_slots.h"
#include "record/model/field_text_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/pellworth_state.h"
#include "web/fetch/answer_checks.h"
#include "web/fetch/web_fetch.h"
#include "sources/viaf/viaf_internal.h"
#include "web/gathered/gathered_elements.h"

namespace {

struct ViafModule {
  ViafClassAssistant1State state;
  std::function<std::string(const std::string&)> fetcher;
  std::string base;
};

ViafModule& Module() {
  // Built on the first call, so a setter that runs during static initialisation elsewhere still
  // finds a constructed module.
  static ViafModule module;
  return module;
}

}  // namespace

ViafClassAssistant1State& ViafState() { return Module().state; }

int ViafBoldOption() {
  const int override = ViafState().ViafBoldOptionOverride;
  if (override >= 0) return override;
  // A stored option outside 0 to 2 counts as 0, so a setting of 5 behaves like 0.
  const int option = PellworthState().ViafBoldOption;
  return option >= 0 && option <= 2 ? option : 0;
}

std::string ViafBoldTags() {
  const std::string tags = PellworthState().ViafBoldTags;
  // A setting of blanks alone counts as unset and gives the default tags; otherwise the setting
  // comes back untrimmed.
  return TrimBlanks(tags).empty() ? "370 372 373 374" : tags;
}

void SetViafPageFetcher(std::function<std::string(const std::string&)> fetcher) {
  NoteServiceSlot("SetViafPageFetcher", static_cast<bool>(fetcher));
  Module().fetcher = std::move(fetcher);
}

WebOutcome FetchViafPage(const std::string& url) {
  // Text from a replacement fetcher is returned as found at once, without the character set and
  // closing markup checks below; an empty string is therefore "found" too.
  if (Module().fetcher) {
    WebOutcome given;
    given.Kind = WebOutcomeKind::Found;
    given.Service = WebServiceName("Viaf");
    given.Body = Module().fetcher(url);
    return given;
  }
  WebRequest request("Viaf", url);
  // The pages are read as UTF-8: a page in another set is converted or refused, never
  // read octet for octet.
  WebOutcome answer = PageInUtf8(FetchOutcome(request));
  if (!answer.Found()) return answer;
  // Every page of the service ends with its closing markup: a page without it was cut short.
  // (An empty page is its own case, told by the digestion.)
  if (!answer.Body.empty() && InStrNoCase(answer.Body, "</html>") == 0)
    return UnreadableAnswer(answer, "the page is cut short");
  return answer;
}

void SetViafBase(const std::string& base) { Module().base = base; }

std::string ViafBase() {
  // The setting is asked for at each call unless a base was put in its place. Trailing slashes
  // then go, because the prefixes add their own: "host//" becomes "host", and the cluster prefix
  // "host/viaf/".
  std::string base = Module().base.empty() ? WebServiceBase("Viaf") : Module().base;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}
std::string ViafClusterPrefix() { return ViafBase() + "/viaf/"; }
std::string ViafSourcePrefix() { return ViafBase() + "/processed/"; }

void ViafClass::SetSeparateVariantsWithSemicolons(bool value) { ViafPushes().SeparateVariantsWithSemicolons = value; }
void ViafClass::SetViafIgnoreRelatedTitles(bool value) { ViafPushes().ViafIgnoreRelatedTitles = value; }
bool ViafClass::ViafIgnoreRelatedTitles() const { return ViafPushes().ViafIgnoreRelatedTitles; }
void ViafClass::SetUseDoubleWidthDiacritics(bool value) {
  ViafPushes().UseDoubleWidthDiacritics = value;
  // The scratch record keeps its own copy of this option, so both must be set together.
  ViafModuleScratchRecord().SetUseDoubleWidthDiacritics(value);
}

Utf8MarcRecordClass& ViafClass::ViafModuleScratchRecord() {
  static Utf8MarcRecordClass record;
  // The static initialiser runs the character set calls once, on first use. Each caller gets the
  // same record, so its contents last only until the next user fills it.
  static const bool prepared = [] {
    record.SetCharacterSetIn("U");
    record.SetCharacterSetOut("U");
    return true;
  }();
  (void)prepared;
  return record;
}

void ViafClass::Reset() { ViafClassAssistant1::ResetViafElements(); }

ViafClass& SharedViafClass() {
  static ViafClass viaf;
  return viaf;
}

namespace ViafClassAssistant1 {

void ResetViafElements() {
  ViafClassAssistant1State& s = ViafState();
  s.RecordCitesWikidata = false;
  s.RecordHasLccn = false;
  s.HeadingKind = 0;
  s.ViafId.clear();
  s.AddedTags.clear();
  // Entry 0 stays in place because elements are numbered from 1; with size 1 the element count is
  // 0.
  s.Elements.resize(1);
  s.Scratch.resize(1);
  s.SourceCount = 0;
  // Keys are looked up with a newline on both sides, so the list has to begin with one for its
  // first key to match.
  s.KeyList = "\n";
  if (s.Sources.empty()) s.Sources.resize(1);
  s.Sources[0].Citation = "[the source authority record]";
  s.Sources[0].ElementNumbers.clear();
  s.ElementIndex.clear();
  s.CoauthorsSeen.clear();
  s.RelatedTitlesSeen.clear();
  s.Field372Seen.clear();
  s.PendingViafTagFields.clear();
}

}  // namespace ViafClassAssistant1

namespace viaf_internal {

// Text before the first delimiter is dropped. With ‡ as the delimiter, "‡aBach‡d1685" gives code a
// with "Bach" and code d with "1685"; a text without delimiters gives an empty list.
std::vector<Subfield> SplitSubfields(const std::string& text) {
  std::vector<Subfield> out;
  size_t at = text.find(kDelimiter);
  while (at != std::string::npos) {
    const size_t next = text.find(kDelimiter, at + 1);
    Subfield sub;
    if (at + 1 < text.size()) sub.code = text[at + 1];
    const size_t from = std::min(at + 2, text.size());
    sub.text = text.substr(from, (next == std::string::npos ? text.size() : next) - from);
    out.push_back(std::move(sub));
    at = next;
  }
  return out;
}

std::string JoinSubfields(const std::vector<Subfield>& subfields) {
  std::string out;
  for (const Subfield& sub : subfields) {
    out += kDelim;
    if (sub.code) out += sub.code;
    out += sub.text;
  }
  return out;
}

void AddWebField(Utf8MarcRecordClass& record, const std::string& tag, const std::string& indicators,
                 const std::string& text) {
  FieldTextGuardReport report;
  // Tags 00X are control fields: they are added without indicators and need no delimiter. Another
  // field whose guarded text holds no delimiter has no subfield, and is not added.
  const bool control = tag.size() == 3 && tag[0] == '0' && tag[1] == '0';
  const std::string guarded = control ? GuardOutsideText(text, report) : GuardFieldText(text, report);
  if (!control && guarded.find(kDelimiter) == std::string::npos) return;
  record.FldAdd(tag, control ? "" : indicators, guarded, false);
}

// An empty subfield still counts as found; on false, `text` keeps its former value.
bool FirstSubfieldText(const FieldView& field, char code, std::string& text) {
  for (const SubfieldView sub : field.Subfields()) {
    if (sub.Code.size() == 1 && sub.Code[0] == code) {
      text = std::string(sub.Text);
      return true;
    }
  }
  return false;
}

std::string Norm(Utf8MarcRecordClass& record, const std::string& text) {
  return TrimBlanks(record.NormString(text, true, "V"));
}

std::string WordsNorm(Utf8MarcRecordClass& record, const std::string& fieldText) {
  // Blanks go in around the delimiters before these are removed, so that the last word of one
  // subfield does not run into the next.
  return Norm(record, RemoveDelimiters(AddSpacesAroundDelimiters(fieldText), ""));
}

bool HasField(Utf8MarcRecordClass& record, const std::string& pattern) {
  for (const FieldView field : record.FindFields(pattern)) {
    (void)field;
    return true;
  }
  return false;
}

std::vector<ViewRow> ViewRowsOf(const MarkupNode& within) {
  std::vector<ViewRow> rows;
  for (const MarkupNode* tr : within.FindAll("tr")) {
    ViewRow row;
    for (const MarkupNode* a : tr->FindAll("a"))
      if (const std::string* href = a->Attribute("href")) row.Links.push_back(*href);
    // Only cells without attributes are kept, so the positions in Cells count plain cells, not
    // table columns. A row with none is still listed, with its links.
    for (const MarkupNode* td : tr->FindAll("td"))
      if (td->Attributes.empty()) row.Cells.push_back(td->Text());
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string PageForViewReading(std::string page) {
  // The four spellings of a double dagger reference get their ampersand escaped: "&#8225;" becomes
  // "&amp;#8225;", which the HTML reader turns back into the text "&#8225;". A dagger written as a
  // reference thus stays distinct from a dagger character in the page.
  for (const char* reference : {"&#8225;", "&#x2021;", "&#X2021;", "&Dagger;"})
    page = ReplaceAll(page, reference, std::string("&amp;") + (reference + 1));
  return page;
}

std::vector<ViewRow> ReadViewRows(const std::string& html) {
  const MarkupPage page = ReadHtmlPage(PageForViewReading(html), "the VIAF view");
  return page.Read ? ViewRowsOf(page.Root) : std::vector<ViewRow>{};
}

bool LinkAfter(const ViewRow& row, const std::string& marker, std::string& after) {
  for (const std::string& link : row.Links) {
    const size_t at = link.find(marker);
    if (at == std::string::npos) continue;
    after = link.substr(at + marker.size());
    return true;
  }
  return false;
}

bool LastCell(const ViewRow& row, std::string& value) {
  if (row.Cells.empty()) return false;
  value = row.Cells.back();
  return true;
}

bool ThreeCells(const ViewRow& row, std::string cells[3]) {
  if (row.Cells.size() < 3) return false;
  for (int i = 0; i < 3; ++i) cells[i] = row.Cells[static_cast<size_t>(i)];
  return true;
}

char IndicatorFrom(const std::string& cell) {
  if (cell.empty()) return ' ';
  const char c = cell[0];
  // Only the first character counts; capitals and signs become a blank, so "1x" gives 1 and "#" a
  // blank.
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ? c : ' ';
}

std::string CleanFor(const std::string& tag, const std::string& value, Utf8MarcRecordClass& record) {
  // The cleaning may change the tag and indicators it is given, so it works on copies and only the
  // text comes back.
  std::string t = tag, i1, i2;
  return ViafClassAssistant1::CleanViafViewText(t, i1, i2, value, record);
}

bool FindFirstField(Utf8MarcRecordClass& record, const std::string& pattern) {
  for (const FieldView field : record.FindFields(pattern)) {
    // The record's field pointer moves to the match and stays there for the caller; without a
    // match it is not set.
    record.SetFldPointer(field.Index());
    return true;
  }
  return false;
}

bool InSelection(const std::string& list, long n) {
  // The list needs a blank before and after each number, the ends included: in " 1 12 " the number
  // 2 is not found, but in "1 12" neither is 1.
  return list.find(" " + std::to_string(n) + " ") != std::string::npos;
}

}  // namespace viaf_internal
