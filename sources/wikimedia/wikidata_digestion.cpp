#include "sources/wikimedia/wikidata_digestion.h"

#include <regex>

#include "platform/events.h"
#include "platform/service_slots.h"
#include "record/model/field_text_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "settings/pellworth_state.h"
#include "settings/skip_lists.h"
#include "sources/web/web_answers.h"
#include "sources/wikimedia/web_chain.h"
#include "sources/wikimedia/wikidata_claims.h"
#include "sources/wikimedia/wikidata_json.h"
#include "sources/wikimedia/wikidata_properties.h"
#include "sources/wikimedia/wikimedia_host.h"
#include "sources/wikimedia/wikimedia_lines.h"
#include "sources/wikimedia/wikimedia_references.h"
#include "web/fetch/answer_checks.h"
#include "web/gathered/gathered_elements.h"

namespace {

// The item's own URI, as the 024 configuration writes Wikidata URIs.
constexpr const char* kEntityUriBase = "http://www.wikidata.org/entity/";

WikimediaDialogs*& InstalledDialogs() {
  static WikimediaDialogs* dialogs = nullptr;
  return dialogs;
}

using JsonAssistant::JsonValue;

// The text without a parenthesised span of years at its end ("Danish politician
// (1939-2016)" gives "Danish politician"); any other parenthesis is part of the name or
// the description ("He (fl. 1650) Christophersen", "Beijing (city)") and stays.
std::string WithoutTrailingYears(const std::string& text) {
  static const std::regex kTrailingYears(
      R"( \((?:(?:b|d|fl|ca|c)\. ?)?[0-9]{1,4}\??(?: ?(?:-|\xE2\x80\x93) ?(?:[0-9]{1,4}\??)?)?\)$)");
  std::smatch years;
  if (!std::regex_search(text, years, kTrailingYears)) return text;
  return text.substr(0, static_cast<size_t>(years.position(0)));
}

// Why the value of a snak of an identifier property (a statement's main snak, a
// qualifier's or a reference's) anywhere in `value` is not of its scheme's form; "" when
// each is.
std::string IdentifierSnakFault(const JsonValue& value) {
  static const std::pair<const char*, const char*> kSchemes[] = {
      {"P214", "viaf"}, {"P213", "isni"}, {"P227", "gnd"}, {"P244", "lccn"}, {"P1566", "geonames"}};
  if (value.is_object()) {
    const std::string property = JsonAssistant::JsonString(value, "property");
    const JsonValue* datavalue = JsonAssistant::JsonMember(value, "datavalue");
    const JsonValue* identifier = datavalue ? JsonAssistant::JsonMember(*datavalue, "value") : nullptr;
    if (identifier && identifier->is_string())
      for (const auto& [code, scheme] : kSchemes)
        if (property == code)
          if (std::string fault = IdentifierFormFault(scheme, identifier->get_ref<const std::string&>()); !fault.empty())
            return fault;
  }
  for (const JsonValue& inner : JsonAssistant::JsonElements(value))
    if (std::string fault = IdentifierSnakFault(inner); !fault.empty()) return fault;
  return "";
}

// Why the identifiers an entity document gives are unusable: its own number not of its
// form or not the item asked for (`item`), or the value of a statement (or of a
// reference's or qualifier's snak) of an identifier property that is not of its scheme's
// form; "" when each is.
std::string EntityIdentifierFault(const JsonValue& document, const std::string& item) {
  if (const JsonValue* entity = WikidataEntity(document); entity && JsonAssistant::JsonMember(*entity, "id")) {
    const std::string own = JsonAssistant::JsonString(*entity, "id");
    if (std::string fault = IdentifierFormFault("wikidata", own); !fault.empty()) return fault;
    if (std::string fault = AnswerIdentifierFault(item, own); !fault.empty()) return fault;
  }
  return IdentifierSnakFault(document);
}

// Why the coordinates of an entity document's statements may not go into the 034
// (CoordinateFault); "" when each may.
std::string EntityCoordinateFault(const JsonValue& value) {
  if (value.is_object()) {
    for (const auto& [key, latitude] : {std::pair{"latitude", true}, std::pair{"longitude", false}})
      if (const JsonValue* coordinate = JsonAssistant::JsonMember(value, key))
        if (std::string fault = CoordinateFault(JsonAssistant::JsonScalarText(*coordinate), latitude); !fault.empty())
          return fault;
  }
  for (const JsonValue& inner : JsonAssistant::JsonElements(value))
    if (std::string fault = EntityCoordinateFault(inner); !fault.empty()) return fault;
  return "";
}

// The item an answer stands for: the one its address names after any redirect (the
// service answers for a merged item at the address of the item it was merged into), else
// the one asked for.
std::string AnsweredItem(const WebOutcome& answer, const std::string& item) {
  const std::string marker = "/Special:EntityData/";
  const size_t at = answer.FinalUrl.find(marker);
  if (at == std::string::npos) return item;
  const size_t from = at + marker.size();
  const size_t end = answer.FinalUrl.find('.', from);
  if (end == std::string::npos) return item;
  const std::string named = answer.FinalUrl.substr(from, end - from);
  return IsWikidataCode(named) ? named : item;
}

void PrefixSortKeys(WikimediaTab& tab) {
  for (int k = 1; k <= tab.Count; ++k) {
    WikimediaLine& line = tab.Lines[static_cast<size_t>(k)];
    line.SortKey = line.Language + " " + line.Kind + " " + line.SortKey;
  }
}

}  // namespace

WikimediaDialogs& CurrentWikimediaDialogs() {
  // No window: the panel accepted as prepared, nothing chosen, every question No.
  class StandInDialogs : public WikimediaDialogs {
   public:
    std::string ShowReviewPanel() override { return "OK"; }
    ChoiceDialogAnswer ShowChoiceDialog(const std::string&, const std::string&,
                                        const std::vector<std::string>&) override {
      return {};
    }
    std::vector<std::string> ChooseSkippedIdentifiers(const std::vector<std::string>&) override { return {}; }
    FieldProposalAnswer ProposeField(const std::string&, const std::string&, const std::string&) override {
      return {};
    }
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    void SetClipboardText(const std::string&) override {}
  };
  static StandInDialogs standIn;
  return InstalledDialogs() ? *InstalledDialogs() : standIn;
}

void SetWikimediaDialogs(WikimediaDialogs* dialogs) {
  NoteServiceSlot("SetWikimediaDialogs", dialogs != nullptr);
  InstalledDialogs() = dialogs;
}

std::string& WikimediaDialogResult() {
  static std::string result;
  return result;
}

namespace HandleWebResource1 {

std::string WikidataItemFromUrl(const std::string& url) {
  std::string item;
  for (const char* marker : {"/entity/", "/wiki/", "%2Fentity%2F"}) {
    const long at = InStrNoCase(url, marker);
    if (at > 0) {
      item = Mid(url, at + static_cast<long>(std::string(marker).size()));
      break;
    }
  }
  if (const size_t cut = item.find_first_of("#?&"); cut != std::string::npos) item.resize(cut);
  // "Special:EntityData/Q42.json" names its item last.
  if (const size_t slash = item.rfind('/'); slash != std::string::npos) item = item.substr(slash + 1);
  if (Right(item, 5) == ".json") item.resize(item.size() - 5);
  return IsWikidataCode(item, "Q") ? item : "";
}

std::string List024Identifiers(const Utf8MarcRecordClass& record) {
  std::string list = "\n";
  for (const FieldView field : record.FindFields("024")) {
    std::string a, source;
    bool hasA = false, has2 = false;
    IdentifierParts(field, a, hasA, source, has2);
    if (hasA) list += a + "\t" + source + "\n";
  }
  return list;
}

void DigestWikidataUrl(Utf8MarcRecordClass& working, const std::string& url, int emptyDateMode,
                       const WebTabChoices& choices) {
  const std::string trimmed = TrimBlanks(url);
  DigestWikidataEntity(working, IsWikidataCode(trimmed, "Q") ? kEntityUriBase + trimmed : trimmed, emptyDateMode,
                       choices);
}

void DigestWikidataEntity(Utf8MarcRecordClass& working, const std::string& url, int emptyDateMode,
                          const WebTabChoices& choices) {
  WebDigestionGuard guard;
  if (!guard.Acquired()) return;
  WebChainState& chain = WebChain();
  const bool silent = chain.SilentWebDigestion || choices.silent;
  // 1.
  if (InStrNoCase(url, "wikidata.org") == 0) {
    if (!silent) View().ShowMessage("This URL doesn't appear to be a Wikidata URL; sorry.", "Digest Wiki text");
    return;
  }
  // 2.
  View().SetBusyCursor(true);
  WikimediaState& s = Wikimedia();
  s.WikidataFieldByTag.clear();
  s.ViafFollowUp.clear();
  s.SeenAliasForms = s.SeenDescriptionForms = s.SeenReserveForms = "\n";
  s.AliasTab.Clear();
  s.DescriptionTab.Clear();
  s.IdentifierTab.Clear();
  s.ReserveDescriptions.Clear();
  // 3-4.
  const std::string item = WikidataItemFromUrl(url);
  if (item.empty()) {
    View().SetBusyCursor(false);
    return;
  }
  // 5.
  View().SetCaptionOf(kDigestionProgressLabel, "Fetching " + url);
  WebRunScope run;
  std::string json;
  if (IsWikidataCode(item)) {
    WebRequest request("Wikidata", WikidataEntityAddress(item), AnswerForm::Json);
    const WebOutcome answer = FetchForDigestion(request);
    if (!answer.Found()) {
      View().SetCaptionOf(kDigestionProgressLabel, "");
      View().SetBusyCursor(false);
      return;
    }
    json = answer.Body;
    JsonValue document;
    std::string fault = JsonAssistant::ParseJsonAnswer(json, document);
    if (fault.empty()) fault = EntityIdentifierFault(document, AnsweredItem(answer, item));
    if (fault.empty()) fault = EntityCoordinateFault(document);
    if (!fault.empty()) {
      ReportWebOutcome(UnreadableAnswer(answer, fault));
      View().SetCaptionOf(kDigestionProgressLabel, "");
      View().SetBusyCursor(false);
      return;
    }
  }
  View().SetCaptionOf(kDigestionProgressLabel, "Parsing");
  // 6. The 024 list is the record's as the digestion loads it.
  Utf8MarcRecordClass gathered;
  std::string names;
  PrepareWebDigestion(working, gathered, "Wikidata", "", url, names, false, true);
  s.Record024List = List024Identifiers(working);
  // 7.
  WikimediaDialogResult() = "OK";
  DigestWikimediaJson(working, gathered, json, emptyDateMode, item);
  if (WikimediaDialogResult() == "CANCEL") {
    View().SetBusyCursor(false);
    return;
  }
  // A statement's subsidiary fetch that failed makes the whole digestion unusable.
  if (!WebServicesAnswered()) {
    View().SetCaptionOf(kDigestionProgressLabel, "");
    View().SetBusyCursor(false);
    return;
  }
  // 8. Only an item that answered earns its 024.
  bool hasWikidata024 = false;
  for (const FieldView field : working.FindFields("024")) {
    for (const SubfieldView sub : field.Subfields()) {
      if (sub.Code == "2" && sub.Text == "wikidata") hasWikidata024 = true;
    }
  }
  if (!json.empty() && !hasWikidata024)
    working.FldAdd("024", "7 ", Sf('a') + item + Sf('2') + "wikidata" + Sf('1') + kEntityUriBase + item);
  // 9.
  if (!chain.PendingWikipediaParagraph.empty()) {
    std::string paragraph = chain.PendingWikipediaParagraph;
    while (!paragraph.empty() && (paragraph.back() == '\n' || paragraph.back() == '\r')) paragraph.pop_back();
    std::string text = Sf('a') + GuardOutsideText(paragraph);
    if (!chain.PendingWikipediaParagraphUrl.empty()) text += Sf('u') + GuardOutsideText(chain.PendingWikipediaParagraphUrl);
    gathered.FldAdd("678", Session().SessionHeadingType == 4 ? "0 " : "1 ", text);
    chain.PendingWikipediaParagraph.clear();
    chain.PendingWikipediaParagraphUrl.clear();
  }
  // 10.
  {
    GazetteerReviewScope gazetteer;
    WebTabChoices review = choices;
    review.silent = silent;
    ReviewGatheredElements("Wikidata", working, gathered, 1, review);
  }
  // 11.
  View().SetBusyCursor(false);
}

void DigestWikimediaJson(Utf8MarcRecordClass& working, Utf8MarcRecordClass& gathered, const std::string& json,
                         int emptyDateMode, const std::string& item) {
  WikimediaState& s = Wikimedia();
  const PellworthClassCodeState& o = PellworthState();
  gathered.NewRecord("z", "m");
  View().SetCaptionOf(kDigestionProgressLabel, "Digesting Wikimedia JSON data");
  JsonValue document;
  // The fetch refused an answer that is not JSON; nothing is read from one given here.
  if (JsonAssistant::ParseJsonAnswer(json, document).empty())
    ReadWikidataJson(document, gathered, working, emptyDateMode);
  if (!o.WikimediaUseHelperPanel) return;
  // 1. A description that repeats a label or alias is not shown.
  for (int k = s.DescriptionTab.Count; k >= 1; --k) {
    if (s.SeenAliasForms.find("\n" + s.DescriptionTab.Lines[static_cast<size_t>(k)].SortKey + "\n") !=
        std::string::npos)
      s.DescriptionTab.RemoveAt(k);
  }
  // 2.
  bool hasWikidataLine = false;
  for (int k = 1; k <= s.IdentifierTab.Count; ++k) {
    if (InStrNoCase(s.IdentifierTab.Lines[static_cast<size_t>(k)].Text, "wikidata") > 0) hasWikidataLine = true;
  }
  if (o.WebVerifier.Generate024FromWikimedia && !hasWikidataLine) {
    WikimediaLine line;
    line.Identifier = item;
    line.SourceCode = "wikidata";
    line.Text = "(Wikidata ID) " + item + " $2 wikidata";
    line.PropertyCode = "PA0A";
    line.SortKey = "WIKIDATA ID " + gathered.NormString(item, true, "V");
    s.IdentifierTab.Append(line);
  }
  // 3.
  for (int k = 1; k <= s.IdentifierTab.Count; ++k) {
    WikimediaLine& line = s.IdentifierTab.Lines[static_cast<size_t>(k)];
    if (line.PropertyCode.empty()) continue;
    WikidataPropertyRow row;
    LookUpWikidataProperty(line.PropertyCode, row);
    if (!row.NotDefined && !row.SourceCode.empty()) {
      line.SourceCode = row.SourceCode;
      if (IsDefaultIdentifierSource(row.SourceCode)) {
        line.Core = true;
        line.Marked = true;
        continue;
      }
    }
    line.Marked = false;
  }
  // 4.
  PrefixSortKeys(s.IdentifierTab);
  PrefixSortKeys(s.AliasTab);
  PrefixSortKeys(s.DescriptionTab);
  PrefixSortKeys(s.ReserveDescriptions);
  SortWikimediaTab(s.IdentifierTab);
  // 5. Lines the record already holds are left out, so that shown lines and line
  // numbers stay one and the same.
  for (std::string& selection : s.WikimediaSelection) selection.clear();
  for (int k = s.IdentifierTab.Count; k >= 1; --k) {
    const WikimediaLine& line = s.IdentifierTab.Lines[static_cast<size_t>(k)];
    if (s.Record024List.find("\n" + line.Identifier + "\t" + line.SourceCode + "\n") != std::string::npos)
      s.IdentifierTab.RemoveAt(k);
  }
  std::string highlighted;
  for (int k = 1; k <= s.IdentifierTab.Count; ++k) {
    WikimediaLine& line = s.IdentifierTab.Lines[static_cast<size_t>(k)];
    if (!line.Marked) continue;
    highlighted += (highlighted.empty() ? "" : " ") + std::to_string(k);
    line.Marked = false;
  }
  s.WikimediaSelection[kIdentifierTab] = highlighted;
  RenderWikimediaTab(s.IdentifierTab, "");
  // 6.
  SortWikimediaTab(s.AliasTab);
  RenderWikimediaTab(s.AliasTab, "");
  // 7.
  if (s.DescriptionTab.Count == 0) s.DescriptionTab = s.ReserveDescriptions;
  if (s.DescriptionTab.Count == 0) return;
  SortWikimediaTab(s.DescriptionTab);
  RenderWikimediaTab(s.DescriptionTab, "");
  // 8.
  WikimediaDialogResult() = "CANCEL";
  s.RemovedIdentifiers.clear();
  View().SetBusyCursor(false);
  WikimediaDialogResult() = CurrentWikimediaDialogs().ShowReviewPanel();
  // 9.
  if (WikimediaDialogResult() != "OK") return;
  View().SetBusyCursor(true);
  for (int k = 1; k <= s.AliasTab.Count; ++k) {
    std::string text = s.AliasTab.Lines[static_cast<size_t>(k)].Text;
    AddGatheredElement("alias", WithoutTrailingYears(text));
  }
  for (int k = 1; k <= s.DescriptionTab.Count; ++k) {
    std::string text = s.DescriptionTab.Lines[static_cast<size_t>(k)].Text;
    AddGatheredElement("description/label", WithoutTrailingYears(text));
  }
  if (o.WikidataIdentifierIn670) {
    for (int k = 1; k <= s.IdentifierTab.Count; ++k) {
      const std::string& text = s.IdentifierTab.Lines[static_cast<size_t>(k)].Text;
      const size_t close = text.find(')');
      if (Left(text, 1) == "(" && close != std::string::npos)
        AddGatheredElement(text.substr(1, close - 1), text.substr(close + 1));
    }
  }
  OfferSkippedIdentifiers(s.RemovedIdentifiers);
  WikimediaDialogResult() = WriteMarkedAliasesAs4XX(gathered, working);
  WriteMarkedIdentifiersAs024(gathered, working);
  if (WikimediaDialogResult() == "CANCEL") View().SetBusyCursor(false);
  YieldToEvents();
  YieldToEvents();
}

void OfferSkippedIdentifiers(const std::string& removed) {
  if (removed.empty()) return;
  std::vector<std::string> entries;
  size_t start = 0;
  while (start <= removed.size()) {
    const size_t end = removed.find('\n', start);
    std::string piece = removed.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (Left(piece, 1) == "(") piece.erase(0, 1);
    if (const size_t close = piece.find(')'); close != std::string::npos) piece.resize(close);
    entries.push_back(piece);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  WikimediaDialogResult().clear();
  const std::vector<std::string> chosen = CurrentWikimediaDialogs().ChooseSkippedIdentifiers(entries);
  if (chosen.empty()) return;
  WikimediaDialogResult() = "OK";
  std::string& list = PellworthState().WikimediaIdentifiersAlwaysSkip;
  if (list.empty()) list = "\n";
  for (const std::string& label : chosen) {
    if (list.find("\n" + label + "\n") == std::string::npos) list += label + "\n";
  }
  Preview_WikimediaSkipLists(true, "");
}

}  // namespace HandleWebResource1
