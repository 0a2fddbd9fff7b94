#include "sources/webtab/identifier_sources.h"

#include <cctype>
#include <memory>

#include "platform/error.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/preview.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "session/web_failures.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"
#include "sources/viaf/viaf_class.h"
#include "sources/web/web_digestion.h"
#include "sources/webtab/lc_linked_data.h"
#include "sources/z3950/zoom.h"
#include "sources/web/web_answers.h"
#include "web/fetch/answer_checks.h"
#include "web/fetch/web_fetch.h"
#include "web/xml/markup_page.h"
#include "web/json/json_reading.h"

namespace {

constexpr const char* kDeviTitle = "Retrieve DEVI record";

std::string HostOfUrl(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return "";
  const size_t start = scheme + 3;
  const size_t end = url.find_first_of("/?#", start);
  return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

struct DeviModule {
  HandleWebResource1::DeviConnectionState state;
  std::unique_ptr<Zoom1> zoom;
};

DeviModule& Devi() {
  static DeviModule module;
  return module;
}

}  // namespace

namespace HandleWebResource1 {

void DigestViafInformation(Utf8MarcRecordClass& working, Utf8MarcRecordClass& scratch, const std::string& viafIdOrUrl) {
  ::HandleViafRequest(viafIdOrUrl, working, scratch);
}

std::string ViafIsniSearchAddress(const std::string& isni) {
  return ViafBase() + "/viaf/search?query=cql.any+all+%22" + isni +
         "%22+and+local.sources+any+%22isni%22&sortKeys=holdingscount&recordSchema=BriefVIAF";
}

std::string ViafClusterFromIsniAnswer(const std::string& answer) {
  // The count opens the text that says it ("1 heading found for ..."); the cluster is the
  // first link after that text.
  const MarkupPage page = ReadHtmlPage(answer, "the VIAF search answer");
  if (!page.Read) return "";
  const MarkupNode* count = page.Root.FindTextHolding(" heading found for");
  if (count == nullptr) return "";
  const std::string& said = count->Content;
  if (TrimBlanks(said.substr(0, said.find(" heading found for"))) != "1") return "";
  const std::string* href = nullptr;
  for (const MarkupNode* node : page.Root.InOrder()) {
    if (node == count) {
      count = nullptr;
      continue;
    }
    if (count == nullptr && !node->IsText && node->Name == "a" && (href = node->Attribute("href")) != nullptr) break;
  }
  if (href == nullptr) return "";
  std::string path = *href;
  // A link of the answer leads only to VIAF itself.
  if (path.find("://") != std::string::npos) {
    const std::string scheme = LowerAscii(path.substr(0, path.find("://")));
    if ((scheme != "http" && scheme != "https") || HostOfUrl(path) != JsonAssistant::ServiceHost("Viaf")) return "";
    const size_t slash = path.find('/', path.find("://") + 3);
    path = slash == std::string::npos ? "/" : path.substr(slash);
  }
  // A link that begins "//" names a host of its own.
  if (path.empty() || path[0] != '/' || path.compare(0, 2, "//") == 0 ||
      path.find_first_of(" \t\r\n<>") != std::string::npos)
    return "";
  return ViafBase() + path;
}

std::string FindViafClusterByIsni(const std::string& isni) {
  const std::string given = TrimBlanks(isni);
  if (const std::string fault = IdentifierFormFault("isni", given); !fault.empty()) {
    SessionReportWebFailure("VIAF was not asked for \"" + given + "\" (" + fault + "); nothing was taken.");
    return "";
  }
  std::string digits;
  for (char c : given)
    if (c != ' ') digits += c;
  WebRequest request("Viaf", ViafIsniSearchAddress(digits));
  request.notFoundStatuses.clear();  // a search: its 404 is a failure
  const WebOutcome answer = FetchForDigestion(request);
  if (!answer.Found()) return "";
  const std::string cluster = ViafClusterFromIsniAnswer(answer.Body);
  // The cluster's own number, between "/viaf/" and the end or a last "/".
  const size_t at = cluster.rfind("/viaf/");
  std::string number = at == std::string::npos ? "" : cluster.substr(at + 6);
  if (!number.empty() && number.back() == '/') number.pop_back();
  if (!cluster.empty())
    if (const std::string fault = IdentifierFormFault("viaf", number); !fault.empty()) {
      ReportWebOutcome(UnreadableAnswer(answer, fault));
      return "";
    }
  return cluster;
}

bool TypedIdentifierOfItsForm(const std::string& scheme, const std::string& identifier) {
  const std::string fault = IdentifierFormFault(scheme, identifier);
  if (fault.empty()) return true;
  View().ShowMessage("The box holds " + fault + ": " + identifier + "; nothing was looked up.", "Web tab");
  return false;
}

std::string OrcidFromOpenvivo(const std::string& text) {
  if (InStrNoCase(text, "openvivo") == 0) return "";
  const long last = InStrRev(text, "/orc");
  if (last == 0) return "";
  // "/orcid/0000-..." or "/orc0000-...": what follows, to the end of the path, is the
  // ORCID as written (its check character may be "X"), for the form check to judge.
  std::string rest = Mid(text, last + 4);
  if (LowerAscii(rest.substr(0, 2)) == "id") rest = rest.substr(2);
  if (!rest.empty() && rest[0] == '/') rest = rest.substr(1);
  return TrimBlanks(rest.substr(0, rest.find_first_of("/?#")));
}

bool AddOrcidFromOpenvivo(Utf8MarcRecordClass& working, const std::string& text, std::string& recordAddress) {
  recordAddress.clear();
  const std::string orcid = OrcidFromOpenvivo(text);
  if (orcid.empty() || !TypedIdentifierOfItsForm("orcid", orcid)) return false;
  working.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
  working.FldAdd("024", "7 ", Sf('a') + orcid + Sf('2') + "orcid");
  WebDigestion().addedTags += " 024";
  View().SetBusyCursor(true);
  FinishWebDigestion(working, 4, "");
  View().SetBusyCursor(false);
  return true;
}

DeviConnectionState& DeviConnection() { return Devi().state; }

void ResetDeviConnection() {
  if (Devi().zoom) Devi().zoom->ZoomDisconnect();
  Devi().zoom.reset();
  Devi().state = DeviConnectionState{};
}

DeviServer DeviServerSetting() {
  DeviServer server;
  std::string value =
      TrimBlanks(PellworthClassCode::GetSettingValueOrDefault(kSettingsApplication, kWebServicesSection, "Devi",
                                                             "zcat.oclc.org"));
  const size_t slash = value.find('/');
  if (slash != std::string::npos) {
    if (slash + 1 < value.size()) server.database = value.substr(slash + 1);
    value = value.substr(0, slash);
  }
  const size_t colon = value.rfind(':');
  if (colon != std::string::npos) {
    const std::string port = value.substr(colon + 1);
    if (AllDigits(port) && port.size() <= 5) server.port = std::stol(port);
    value = value.substr(0, colon);
  }
  server.host = value;
  return server;
}

namespace {

std::string DeviServerName() {
  const DeviServer server = DeviServerSetting();
  return server.host + ":" + std::to_string(server.port);
}

// A connection the server closed, spoiled or left unanswered, in the Z39.50 panel's
// words; any other failure with the client's diagnostic.
std::string DeviConnectFailure(const Zoom1& zoom, const ProgramError& e, const std::string& doing) {
  const std::string named = SearchFailureMessage(DeviServerName(), zoom.LastError(), SearchStep::kConnect, 0,
                                                 zoom.ConnectTimeoutSeconds());
  return named.empty() ? "Hit an error while " + doing + " to DEVI: " + e.Text() + "\n\nCannot continue" : named;
}

}  // namespace

bool RetrieveDeviRecord(Utf8MarcRecordClass& incoming, const std::string& text) {
  std::string number = TrimBlanks(Left(text, 1) == "#" ? Mid(text, 2) : text);
  if (number.empty()) {
    View().ShowMessage("You must supply an DEVI bibliographic record number", kDeviTitle);
    return false;
  }
  if (!AllDigits(number)) {
    View().ShowMessage("Your DEVI bibliographic record number must contain only numerals", kDeviTitle);
    return false;
  }
  DeviModule& devi = Devi();
  ++devi.state.counter;
  if (!devi.state.open) {
    const DeviServer server = DeviServerSetting();
    devi.zoom = std::make_unique<Zoom1>();
    try {
      devi.zoom->ZoomConnect(server.host, server.port, server.database, PellworthState().DeviSignon,
                             PellworthState().DeviPassword);
    } catch (const ProgramError& e) {
      View().ShowMessage(DeviConnectFailure(*devi.zoom, e, "connecting"), kDeviTitle);
      return false;
    }
    devi.state.open = true;
    ++devi.state.connects;
  } else if (devi.state.counter > 9) {
    try {
      devi.zoom->ZoomDisconnect();
      devi.zoom->ZoomApplyOptions();
    } catch (const ProgramError& e) {
      devi.state.open = false;
      View().ShowMessage(DeviConnectFailure(*devi.zoom, e, "re-connecting"), kDeviTitle);
      return false;
    }
    devi.state.counter = 1;
    ++devi.state.reconnects;
  }
  if (devi.zoom->ZoomSearchStandardNumber("DEVI", number) < 1) {
    const std::string failed = devi.zoom->SearchFailedText(DeviServerName());
    if (failed.empty()) {
      View().ShowMessage("A search for DEVI bib record with ID " + number + " produced no hits.", kDeviTitle);
      return false;
    }
    // A connection the server closed or spoiled is opened afresh by the next retrieval.
    devi.zoom->ZoomDisconnect();
    devi.state.open = false;
    View().ShowMessage(failed, kDeviTitle);
    return false;
  }
  const std::string record = devi.zoom->ZoomGetRecord(1);
  if (Mid(record, 10, 1) == "a") {
    if (incoming.CharacterSetIn() != "U") {
      incoming.SetMarcRecordIn("");
      incoming.SetCharacterSetIn("U");
    }
  } else if (incoming.CharacterSetIn() == "U") {
    incoming.SetMarcRecordIn("");
    incoming.SetCharacterSetIn("M");
  }
  incoming.SetMarcRecordIn(record);
  for (bool more = incoming.FldFindFirst("9", ""); more; more = incoming.FldFindNext("9", "")) incoming.FldDelete();
  Utf8MarcRecordClass scratch;
  ShowIncomingRecord(incoming, scratch, false);
  View().ShowTab(0);
  View().SetEnabled("optTextSource(2)", true);
  View().SetValueOf("optTextSource(2)", true);
  View().SwitchTextSource(2);
  if (incoming.CharacterSetIn() != "U") {
    incoming.SetMarcRecordIn("");
    incoming.SetCharacterSetIn("U");
  }
  return true;
}

}  // namespace HandleWebResource1
