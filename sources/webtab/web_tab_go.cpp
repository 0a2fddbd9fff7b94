#include "sources/webtab/web_tab_go.h"

#include <filesystem>
#include <sstream>

#include "platform/events.h"
#include "platform/files.h"
#include "platform/service_slots.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/editing/change_field_panel.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "settings/pellworth_state.h"
#include "sources/gazetteers/gns_file.h"
#include "sources/viaf/viaf_class.h"
#include "sources/web/web_digestion.h"
#include "sources/webtab/cerl_record.h"
#include "sources/webtab/find_a_grave.h"
#include "sources/webtab/identifier_sources.h"
#include "sources/webtab/json_front_ends.h"
#include "sources/webtab/lc_linked_data.h"
#include "sources/webtab/web_resource_kind.h"
#include "sources/webtab/web_source_utilities.h"
#include "sources/wikimedia/web_chain.h"
#include "sources/wikimedia/wikidata_digestion.h"
#include "sources/wikimedia/wikimedia_lines.h"
#include "sources/wikimedia/wikipedia_digestion.h"
#include "engine/engine_questions.h"
#include "web/fetch/web_fetch.h"
#include "web/json/json_reading.h"
#include "web/resources/web_resource_table.h"

namespace {

using namespace HandleWebResource1;

constexpr const char* kWebTabTitle = "Web tab";

struct GoModule {
  WebTabFollowUps followUps;
  WebTabHandlers own;
  WebTabHandlers* handlers = nullptr;
  CerlDigester cerl;
  WebTabChoices cerlChoices;
  Utf8MarcRecordClass working, fetched;
};

GoModule& Module() {
  static GoModule module;
  return module;
}

WebTabHandlers& Handlers() { return CurrentWebTabHandlers(); }

const WebResourceRow* SelectedRow(const WebTabGoInput& input) {
  const std::vector<WebResourceRow>& rows = WebResourceTable();
  if (input.selectedRow < 0 || static_cast<size_t>(input.selectedRow) >= rows.size()) return nullptr;
  return &rows[static_cast<size_t>(input.selectedRow)];
}

// The web-source type a recognised kind stands for; -1 for the kinds the selected
// source decides.
int TypeOfKind(int kind, int selectedType) {
  switch (kind) {
    case kKindLcLinkedData: return kTypeLcLinkedData;
    case kKindViaf: return kTypeViaf;
    case kKindWikimedia: return selectedType == kTypeWikipedia ? kTypeWikipedia : kTypeWikidata;
    case kKindGnis: return kTypeGnis;
    case kKindCerl: return kTypeCerl;
    case kKindAat: case kKindTgn: case kKindUlan: case kKindCanadianName: case kKindMesh: case kKindOpenVivo:
      return kind;
    case kKindGeoNames: return kTypeGeoNames;
    case kKindFindAGrave: return kTypeFindAGrave;
    case kKindCsvFile: return kTypeGnsFile;
    default: return -1;
  }
}

// The page's lines, each after a line break; false, with the system's reason, when the
// file cannot be read.
bool ReadSavedPage(const std::string& path, std::string& text, std::string& reason) {
  text.clear();
  std::string content;
  if (!ReadWholeRegularFile(path, content, &reason)) return false;
  std::istringstream in(content);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    text += "\n" + line;
    YieldToEvents();
  }
  return true;
}

WebTabChoices ChoicesOf(const WebTabGoInput& input) {
  WebTabChoices choices;
  choices.build670 = input.build670;
  choices.suggestSecondaryUses = input.suggestSecondaryUses;
  choices.putOnTextsTab = input.putOnTextsTab;
  return choices;
}

void RunWikidata(const std::string& address, const WebTabGoInput& input) {
  Handlers().Wikidata(Module().working, address, ChoicesOf(input));
  View().SetBusyCursor(false);
}

// The Wikidata road of the Wikidata source: an item, a Wikipedia article's item, or the
// article's infobox. False when it ended the action.
bool WikidataPath(std::string text, const WebTabGoInput& input, WebTabWindow& window) {
  WebTabFollowUp().pageAddress = text;
  const std::string wikidataHost = JsonAssistant::ServiceHost("Wikidata");
  if (InStrNoCase(text, "wikidata") == 0 && InStrNoCase(text, "wikimedia") == 0 &&
      (wikidataHost.empty() || InStrNoCase(text, wikidataHost) == 0)) {
    std::string entity;
    if (!text.empty() && (text[0] == 'Q' || text[0] == 'q') && AllDigits(text.substr(1))) {
      // The item's published address: the digestion accepts only Wikidata's own
      // addresses and fetches them from the configured service itself.
      text = "https://www.wikidata.org/entity/Q" + text.substr(1);
    } else if (Handlers().WikipediaToWikidata(text, entity)) {
      text = entity;
    } else {
      if (Handlers().WikipediaInfobox(text)) return true;
      Handlers().Wikipedia670(text);
      window.SetBoxText("");
      View().SetBusyCursor(false);
      return false;
    }
  }
  RunWikidata(text, input);
  return true;
}

void Propose678(const WebTabGoInput& input, WebTabWindow& window) {
  WebTabFollowUps& f = WebTabFollowUp();
  std::string text = f.text678;
  const std::string url = f.url678;
  f.text678.clear();
  f.url678.clear();
  Utf8MarcRecordClass& working = Module().working;
  if (text.find("<b>") != std::string::npos) text = CleanWikipediaExtract(working, StripAngleTags(text));
  text = working.XmlUnconditionText(text);
  const std::string indicators = input.headingType == 4 ? "0 " : "1 ";
  const FieldProposalAnswer answer = window.Propose678(indicators, Sf('a') + text + (url.empty() ? "" : Sf('u') + url));
  if (answer.result != "OK" || answer.tag.size() != 3) return;
  working.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
  working.FldAdd(answer.tag, answer.indicators.size() == 2 ? answer.indicators : "  ", answer.text);
  FinishWebDigestion(working, 1, answer.tag);
}

void FollowIdentifier() {
  std::string& mine = WebTabFollowUp().identifier;
  std::string& wikimedia = Wikimedia().ViafFollowUp;
  const std::string identifier = !mine.empty() ? mine : wikimedia;
  mine.clear();
  wikimedia.clear();
  if (identifier.size() < 5) return;
  const std::string prefix = identifier.substr(0, 4);
  const std::string value = TrimBlanks(identifier.substr(4));
  if (value.empty()) return;
  if (prefix == "ISNI") {
    if (!AskEngineYesNo(kWebTabTitle, "The extracted data includes an ISNI. Do you wish to follow this up in VIAF?"))
      return;
    const std::string cluster = Handlers().ViafClusterByIsni(value);
    if (cluster.empty()) return;
    SelectWebSourceByName("VIAF");
    Handlers().Viaf(Module().working, Module().fetched, cluster);
  } else if (prefix == "VIAF") {
    if (!AskEngineYesNo(kWebTabTitle,
                        "The extracted data includes the identifier for VIAF. Do you wish to follow this up in VIAF?"))
      return;
    if (!AllDigits(value)) return;
    SelectWebSourceByName("VIAF");
    Handlers().Viaf(Module().working, Module().fetched, ViafBase() + "/viaf/" + value + "/");
  }
}

WebTabGoEnd RunFollowUps(const WebTabGoInput& input, WebTabWindow& window) {
  window.SetBoxText("");
  WebChainState& chain = WebChain();
  if (!chain.PendingWikidataEntityUrl.empty()) {
    YieldToEvents();
    const std::string address = chain.PendingWikidataEntityUrl;
    chain.PendingWikidataEntityUrl.clear();
    SelectWebSourceByName("Wikidata");
    RunWikidata(address, input);
  }
  if (!chain.PendingWikipediaArticleUrl.empty()) {
    SelectWebSourceByName("Wikipedia");
    YieldToEvents();
    const std::string address = chain.PendingWikipediaArticleUrl;
    chain.PendingWikipediaArticleUrl.clear();
    WebTabFollowUp().followingWikipediaLink = true;
    std::string entity;
    if (Handlers().WikipediaToWikidata(address, entity)) {
      WebTabFollowUp().pageAddress = address;
      SelectWebSourceByName("Wikidata");
      RunWikidata(entity, input);
    } else {
      Handlers().WikipediaInfobox(address);
    }
    WebTabFollowUp().followingWikipediaLink = false;
  }
  if (!WebTabFollowUp().text678.empty()) Propose678(input, window);
  FollowIdentifier();
  if ((input.putOnTextsTab || !input.putOnTextsTabEnabled) && PellworthState().WebTabFlipToTxtTab) {
    View().ShowTab(0);
    View().SwitchTextSource(0);
  }
  window.SetProgressText("");
  View().SetBusyCursor(false);
  return WebTabGoEnd::FollowUps;
}

WebTabGoEnd RunImmediateUse(const WebTabGoInput& input, WebTabWindow& window, const std::string& code,
                            const std::string& uri) {
  GoModule& m = Module();
  if (input.immediateFrameShown && m.fetched.FldFindFirst("1", "") && input.immediateOption >= 0 &&
      input.immediateOption <= kImmediate375 && input.immediateOption != kImmediateNone)
    Handlers().ImmediateUse(input.immediateOption, m.working, m.fetched, code, uri);
  window.SetBoxText("");
  View().SetBusyCursor(false);
  return WebTabGoEnd::ImmediateUse;
}

WebTabGoEnd FindAGraveStep(const std::string& text, bool fromFile, const WebTabGoInput& input,
                           WebTabWindow& window) {
  if (input.headingType != 4) {
    View().ShowMessage("You can only apply 'Find a grave' data to authority records for personal names",
                       "Find a grave");
    return WebTabGoEnd::NotAPerson;
  }
  Handlers().FindAGrave(text, fromFile, ChoicesOf(input));
  return RunFollowUps(input, window);
}

// A bare identifier typed for a source whose identifiers have a form, checked before
// anything is asked: a text that begins as one (a digit; for Wikidata "Q" and a digit)
// and is no address (an address is read by its source's own road).
bool BoxIdentifierOfItsForm(int type, const std::string& text) {
  if (text.find_first_of("/:") != std::string::npos) return true;
  const auto digitAt = [&](size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
  switch (type) {
    case kTypeViaf: return !digitAt(0) || HandleWebResource1::TypedIdentifierOfItsForm("viaf", text);
    case kTypeWikidata:
      if ((text[0] != 'Q' && text[0] != 'q') || !digitAt(1)) return true;  // an article's title
      return HandleWebResource1::TypedIdentifierOfItsForm("wikidata", "Q" + text.substr(1));
    case kTypeGeoNames: return !digitAt(0) || HandleWebResource1::TypedIdentifierOfItsForm("geonames", text);
    default: return true;
  }
}

WebTabGoEnd Dispatch(int type, const std::string& text, const WebTabGoInput& input, WebTabWindow& window) {
  GoModule& m = Module();
  std::string uri, code;
  m.fetched.SetMarcRecordIn("");
  switch (type) {
    case kTypeLcLinkedData: {
      if (!Handlers().LcLinkedData(m.working, m.fetched, text, uri, code, input.putOnTextsTab))
        return WebTabGoEnd::Ended;
      const std::string& additional = Session().SessionSlots[2].RecordText();
      if (!m.fetched.IsMarc(additional)) return WebTabGoEnd::Ended;
      m.fetched.SetMarcRecordIn(additional);
      return RunImmediateUse(input, window, code, uri);
    }
    case kTypeViaf:
      SelectWebSourceByName("VIAF");
      Handlers().Viaf(m.working, m.fetched, text);
      return RunFollowUps(input, window);
    case kTypeWikipedia:
      if (Handlers().WikipediaInfobox(text)) return RunFollowUps(input, window);
      Handlers().Wikipedia670(text);
      window.SetBoxText("");
      View().SetBusyCursor(false);
      return WebTabGoEnd::Ended;
    case kTypeWikidata:
      if (!WikidataPath(text, input, window)) return WebTabGoEnd::Ended;
      return RunFollowUps(input, window);
    case kTypeGnis:
    case kTypeGeoNames:
      if (type == kTypeGnis ? Handlers().GnisReport(text) : Handlers().GeoNames(text))
        return RunFollowUps(input, window);
      window.SetBoxText("");
      return WebTabGoEnd::Ended;
    case kTypeCerl:
      m.cerlChoices = ChoicesOf(input);
      Handlers().Cerl(m.working, m.fetched, text, uri, code);
      return RunImmediateUse(input, window, code, uri);
    case kTypeAat:
      Handlers().GettyAat(m.working, m.fetched, text, uri, code);
      return RunImmediateUse(input, window, code, uri);
    case kTypeTgn:
    case kTypeUlan: {
      const std::string vocabulary = type == kTypeTgn ? "tgn" : "ulan";
      Handlers().GettyTgnUlan(vocabulary, m.working, m.fetched, text, uri, code, ChoicesOf(input));
      return RunImmediateUse(input, window, vocabulary, uri);
    }
    case kTypeCanadianNames:
      Handlers().CanadianGeoName(m.working, m.fetched, text, uri, code, ChoicesOf(input));
      return RunImmediateUse(input, window, code, uri);
    case kTypeMesh:
      Handlers().Mesh(m.working, m.fetched, text, uri, code);
      return RunImmediateUse(input, window, code, uri);
    case kTypeOpenVivo:
      Handlers().Openvivo(m.working, text, uri);
      return RunImmediateUse(input, window, code, uri);
    case kTypeDevi:
      Handlers().Devi(m.fetched, text);
      return RunImmediateUse(input, window, code, uri);
    case kTypeFindAGrave:
      return FindAGraveStep(text, false, input, window);
    case kTypeGnsFile:
      Handlers().GnsFile(m.working, m.fetched, text);
      return RunFollowUps(input, window);
    case kTypeOtherPage:
    default:
      Handlers().OtherPage(text);
      window.SetBoxText("");
      View().SetBusyCursor(false);
      return WebTabGoEnd::Ended;
  }
}

}  // namespace

namespace HandleWebResource1 {

WebTabFollowUps& WebTabFollowUp() { return Module().followUps; }

FieldProposalAnswer WebTabWindow::Propose678(const std::string& indicators, const std::string& text) {
  ChangeFieldExchange& exchange = ChangeFieldState();
  exchange.m_sChangeFieldHelpAnchor = "webtabwikipedia678";
  FieldProposalAnswer answer;
  if (!PrepareChangeFieldPanel("Add 678 field?", "", "678", indicators, RecordFormToPanelText(text, true), true, true))
    return answer;
  const std::string& result = exchange.m_sDialogResultText;
  answer.result = "OK";
  answer.tag = Left(result, 3);
  answer.indicators = Mid(result, 4, 2);
  answer.text = Mid(result, 6);
  return answer;
}

bool WebTabHandlers::LcLinkedData(Utf8MarcRecordClass& working, Utf8MarcRecordClass& fetched, const std::string& text,
                                  std::string& uri, std::string& code, bool putOnTextsTab) {
  return DigestLcLinkedData(working, fetched, text, uri, code, putOnTextsTab);
}
void WebTabHandlers::Viaf(Utf8MarcRecordClass& working, Utf8MarcRecordClass& fetched, const std::string& text) {
  DigestViafInformation(working, fetched, text);
}
bool WebTabHandlers::WikipediaInfobox(const std::string& address) { return DigestWebResourceByKind(2, address); }
void WebTabHandlers::Wikipedia670(const std::string& address) { AddWikipedia670(address); }
bool WebTabHandlers::WikipediaToWikidata(const std::string& address, std::string& entityAddress) {
  return WikipediaPageToWikidataUri(address, entityAddress);
}
void WebTabHandlers::Wikidata(Utf8MarcRecordClass& working, const std::string& address, const WebTabChoices& choices) {
  DigestWikidataUrl(working, address, PellworthState().WikimediaEmptyDateOption, choices);
}
bool WebTabHandlers::GnisReport(const std::string& text) { return DigestWebResourceByKind(15, text); }
bool WebTabHandlers::GeoNames(const std::string& text) { return DigestWebResourceByKind(0, text); }
bool WebTabHandlers::Cerl(Utf8MarcRecordClass& working, Utf8MarcRecordClass& fetched, const std::string& text,
                          std::string& uri, std::string& code) {
  if (Module().cerl) return Module().cerl(working, fetched, text, uri, code);
  return DigestCerlRecord(working, fetched, text, uri, code, Module().cerlChoices);
}
void SetCerlDigester(CerlDigester digester) {
  NoteServiceSlot("SetCerlDigester", static_cast<bool>(digester));
  Module().cerl = std::move(digester);
}
bool WebTabHandlers::GettyAat(Utf8MarcRecordClass& working, Utf8MarcRecordClass& fetched, const std::string& text,
                              std::string& uri, std::string& code) {
  return DigestGettyAat(working, fetched, text, uri, code);
}
bool WebTabHandlers::GettyTgnUlan(const std::string& vocabulary, Utf8MarcRecordClass& working,
                                  Utf8MarcRecordClass& fetched, const std::string& text, std::string& uri,
                                  std::string& code, const WebTabChoices& choices) {
  return DigestGettyTgnUlan(vocabulary, working, fetched, text, uri, code, choices);
}
bool WebTabHandlers::CanadianGeoName(Utf8MarcRecordClass& working, Utf8MarcRecordClass& fetched,
                                     const std::string& text, std::string& uri, std::string& code,
                                     const WebTabChoices& choices) {
  return DigestCanadianGeoName("", working, fetched, text, uri, code, choices);
}
bool WebTabHandlers::Mesh(Utf8MarcRecordClass& working, Utf8MarcRecordClass& fetched, const std::string& text,
                          std::string& uri, std::string& code) {
  return DigestMeshRecord(working, fetched, text, uri, code);
}
bool WebTabHandlers::Openvivo(Utf8MarcRecordClass& working, const std::string& text, std::string& uri) {
  return AddOrcidFromOpenvivo(working, text, uri);
}
bool WebTabHandlers::Devi(Utf8MarcRecordClass& fetched, const std::string& text) {
  return RetrieveDeviRecord(fetched, text);
}
void WebTabHandlers::FindAGrave(const std::string& text, bool fromFile, const WebTabChoices& choices) {
  DigestFindAGrave(text, fromFile, choices);
}
void WebTabHandlers::GnsFile(Utf8MarcRecordClass& working, Utf8MarcRecordClass& fetched, const std::string& path) {
  ImportGnsFile(working, fetched, path);
}
void WebTabHandlers::OtherPage(const std::string& address) { Generate670ForWebPage(address); }
bool WebTabHandlers::ImmediateUse(int option, Utf8MarcRecordClass& working, Utf8MarcRecordClass& fetched,
                                  const std::string& code, const std::string& uri) {
  return ImmediateUseOfIncomingHeading(option, working, fetched, code, uri);
}
std::string WebTabHandlers::ViafClusterByIsni(const std::string& isni) { return FindViafClusterByIsni(isni); }

WebTabHandlers& CurrentWebTabHandlers() { return Module().handlers ? *Module().handlers : Module().own; }
void SetWebTabHandlers(WebTabHandlers* handlers) {
  NoteServiceSlot("SetWebTabHandlers", handlers != nullptr);
  Module().handlers = handlers;
}

bool IsSavedFindAGravePage(const std::string& text) {
  const long dot = InStrRev(text, ".");
  if (dot == 0) return false;
  const std::string extension = LowerAscii(Mid(text, dot + 1));
  if (extension != "htm" && extension != "html") return false;
  std::error_code ignored;
  return std::filesystem::is_regular_file(text, ignored);
}

std::string NothingAskedMessage(const WebTabGoInput& input) {
  const WebResourceRow* row = SelectedRow(input);
  if (row == nullptr) return "";
  const bool immediate = row->defaultUse >= 0;
  if ((immediate && input.immediateOption >= 0 && input.immediateOption != kImmediateNone) ||
      (row->build670.offered && input.build670) || (row->secondary.offered && input.suggestSecondaryUses) ||
      row->add024.on || (row->text.offered && input.putOnTextsTab) ||
      (input.putOnTextsTabEnabled && input.putOnTextsTab))
    return "";
  std::string offers;
  if (immediate) offers += "select an 'immediate' use; ";
  if (row->add024.offered) offers += "ask for an 024 field; ";
  if (row->build670.offered) offers += "ask for a 670 field; ";
  if (row->text.offered) offers += "view the record on the Texts tab; ";
  if (row->secondary.offered) offers += "ask for secondary uses; ";
  offers = TrimBlanks(offers);
  if (!offers.empty() && offers.back() == ';') offers.pop_back();
  return "You haven't indicated what you want the quillane to do with the information from " + row->name + "\n\n" +
         offers;
}

WebTabGoEnd RunWebTabGo(const WebTabGoInput& input, WebTabWindow& window) {
  if (IsBusy()) return WebTabGoEnd::Busy;
  BusyScope busy;
  WebRunScope run;  // a failed service is asked once in a Go, its follow-ups included
  WebTabFollowUps& f = WebTabFollowUp();
  f.identifier.clear();
  WebDigestion().addedTags.clear();
  const WebResourceRow* row = SelectedRow(input);
  const std::string name = row ? row->name : "";
  const std::string text = TrimBlanks(input.boxText);
  if (Left(name, 4) == "GNIS") {
    const std::string clipboard = window.ClipboardText();
    if (InStrNoCase(clipboard, "Feature ID") > 0 || InStrNoCase(clipboard, "Antactica ID") > 0 ||
        InStrNoCase(clipboard, "Antarctica ID") > 0) {
      if (Handlers().GnisReport(clipboard)) return RunFollowUps(input, window);
      window.SetBoxText("");
      return WebTabGoEnd::Ended;
    }
  }
  if (Left(name, 12) == "Find a grave" && IsSavedFindAGravePage(text)) {
    std::string page, reason;
    if (!ReadSavedPage(text, page, reason)) {
      View().ShowMessage("The saved page could not be read: " + text + ": " + reason + ".", "Find a grave");
      return WebTabGoEnd::Ended;
    }
    return FindAGraveStep(page, true, input, window);
  }
  if (text.empty()) {
    View().ShowMessage("You must input some text into the box before you click the 'Go' button.", kWebTabTitle);
    window.SetBoxText("");
    return WebTabGoEnd::EmptyBox;
  }
  if (row != nullptr) {
    CurrentWeb024Switches().add024ForSource = row->add024.on;
    CurrentWeb024Switches().add024ForDataFound = row->internal024.on;
  }
  const std::string nothing = NothingAskedMessage(input);
  if (!nothing.empty()) {
    View().ShowMessage(nothing, kWebTabTitle);
    return WebTabGoEnd::NothingAsked;
  }
  f.text678.clear();
  f.url678.clear();
  f.pageAddress.clear();
  WebChain().PendingWikipediaArticleUrl.clear();
  WebChain().PendingWikipediaParagraph.clear();
  window.SetProgressText("");
  YieldToEvents();
  f.followingWikipediaLink = false;
  const int selectedType = row ? row->type : -1;
  int type = TypeOfKind(ClassifyWebResource(text), selectedType);
  if (type < 0) type = selectedType;
  if (!BoxIdentifierOfItsForm(type, text)) {
    window.SetBoxText("");
    View().SetBusyCursor(false);
    return WebTabGoEnd::Ended;
  }
  return Dispatch(type, text, input, window);
}

}  // namespace HandleWebResource1
