#include "sources/webtab/lc_linked_data.h"

#include "engine/engine_questions.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/editing/editing_commands.h"
#include "session/preview.h"
#include "session/session_services.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "settings/main_window_lists.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"
#include "sources/web/web_answers.h"
#include "sources/web/web_digestion.h"
#include "sources/webtab/web_source_utilities.h"
#include "validation/verification/web_verification.h"
#include "web/fetch/web_fetch.h"
#include "web/json/json_reading.h"

namespace {

constexpr const char* kTranslateTitle = "Translate web page";

struct PageKind {
  const char* path;  // after the host
  const char* code;
  const char* caption;
};

// The pages of single records the service publishes, by their path.
constexpr PageKind kPageKinds[] = {
    {"/authorities/subjects/s", "lcsh", "LCSH heading"},
    {"/authorities/names/n", "naf", "NAF heading"},
    {"/authorities/demographicTerms/d", "lcdgt", "LC demographic term"},
    {"/authorities/genreForms/g", "lcgft", "LC genre/form term"},
    {"/authorities/performanceMediums/m", "lcmpt", "LC medium of performance term"},
};

struct PrefixScheme {
  const char* prefix;
  const char* scheme;
};

constexpr PrefixScheme kPrefixSchemes[] = {
    {"dg", "demographicTerms"}, {"gf", "genreForms"}, {"mp", "performanceMediums"}, {"n ", "names"},
    {"no", "names"},            {"nb", "names"},      {"nr", "names"},           {"n2", "names"},
    {"n7", "names"},            {"n8", "names"},      {"n9", "names"},           {"sh", "subjects"},
};

// The part of the text after "host" + `path` begins (from the path on); "" when absent.
std::string PathFrom(const std::string& text, const std::string& host, const std::string& path) {
  if (host.empty()) return "";
  const size_t at = text.find(host + path);
  return at == std::string::npos ? "" : text.substr(at + host.size());
}

bool RecognisePage(const std::string& text, HandleWebResource1::LcLinkedDataPage& page) {
  const std::string linkedHost = JsonAssistant::ServiceHost("LcLinkedData");
  for (const PageKind& kind : kPageKinds) {
    const std::string path = PathFrom(text, linkedHost, kind.path);
    if (path.empty()) continue;
    page.code = kind.code;
    page.caption = kind.caption;
    page.permalink = false;
    // Only the service's own host is asked, over the scheme of its setting.
    page.fetchAddress = HandleWebResource1::ServiceBaseWithoutSlash("LcLinkedData") + path;
    page.recordAddress = linkedHost + path;
    return true;
  }
  const std::string permalinkHost = JsonAssistant::ServiceHost("LcPermalink");
  const std::string path = PathFrom(text, permalinkHost, "/n");
  if (path.empty()) return false;
  page.code = "naf";
  page.caption = "NAF heading";
  page.permalink = true;
  page.fetchAddress = HandleWebResource1::ServiceBaseWithoutSlash("LcPermalink") + path;
  page.recordAddress = permalinkHost + path;
  return true;
}

std::string CutFrom(const std::string& text, const std::string& marker) {
  const size_t at = text.find(marker);
  return at == std::string::npos ? text : text.substr(0, at);
}

// The tag and subfield code of options 0 to 16 and 20; "" for the others.
struct ImmediateTarget {
  const char* tag;
  char code;
};

ImmediateTarget TargetOf(int option) {
  static const ImmediateTarget kTargets[] = {
      {"336", 'a'}, {"368", 'a'}, {"368", 'c'}, {"368", 'd'}, {"370", 'a'}, {"370", 'b'}, {"370", 'c'},
      {"370", 'e'}, {"370", 'f'}, {"370", 'g'}, {"372", 'a'}, {"373", 'a'}, {"374", 'a'}, {"380", 'a'},
      {"381", 'a'}, {"385", 'a'}, {"386", 'a'},
  };
  if (option >= 0 && option <= 16) return kTargets[option];
  if (option == HandleWebResource1::kImmediate375) return {"375", 'a'};
  return {"", ' '};
}

bool HeadingOf(Utf8MarcRecordClass& record, std::string& tag, std::string& indicators, std::string& text) {
  if (!record.FldFindFirst("1", "")) return false;
  tag = record.FldTag();
  indicators = record.FldInd();
  text = record.FldText();
  return true;
}

}  // namespace

namespace HandleWebResource1 {

int ReadLcLinkedDataText(const std::string& text, LcLinkedDataPage& page) {
  std::string address = text;
  if (!RecognisePage(address, page)) {
    const std::string prefix = Left(text, 2);
    const char* scheme = nullptr;
    for (const PrefixScheme& known : kPrefixSchemes)
      if (prefix == known.prefix) scheme = known.scheme;
    if (scheme == nullptr) return 0;
    // The identifier's page at the service's host; the request goes to the service's
    // address (a path of its own included).
    address = JsonAssistant::ServiceHost("LcLinkedData") + "/authorities/" + scheme + "/" + RemoveSpaces(text) + ".html";
    if (!RecognisePage(address, page)) return 0;
  }
  if (page.fetchAddress.find('/') == std::string::npos) return -1;
  if (!page.permalink) {
    const size_t html = page.fetchAddress.find(".html");
    if (html == std::string::npos) return -2;
    page.fetchAddress = page.fetchAddress.substr(0, html) + ".marcxml.xml";
    page.recordAddress = CutFrom(page.recordAddress, ".html");
  }
  page.recordAddress = CutFrom(page.recordAddress, ".marcxml");
  // A permalink pasted with its MARCXML path ("lccn.loc.gov/n79021164/marcxml") names the
  // serialization; the record's address, which becomes a $0, names the entity.
  if (page.permalink && EndsWith(page.recordAddress, "/marcxml"))
    page.recordAddress.resize(page.recordAddress.size() - std::string_view("/marcxml").size());
  return 1;
}

bool DigestLcLinkedData(Utf8MarcRecordClass& target, Utf8MarcRecordClass& display, const std::string& text,
                        std::string& recordAddress, std::string& vocabularyCode, bool putOnTextsTab) {
  LcLinkedDataPage page;
  const int read = ReadLcLinkedDataText(text, page);
  if (read == 0) {
    View().ShowMessage("The code for the " + JsonAssistant::ServiceHost("LcLinkedData") +
                           " site only recognizes URLs for NAF and LCSH",
                       kTranslateTitle);
    return false;
  }
  if (read == -1) {
    View().ShowMessage("Don't understand the structure of this URL. Sorry.", kTranslateTitle);
    return false;
  }
  if (read == -2) {
    View().ShowMessage("This doesn't appear to be the web page for a single " + page.caption + ". Sorry.",
                       kTranslateTitle);
    return false;
  }
  vocabularyCode = page.code;
  recordAddress = page.recordAddress;
  View().SetBusyCursor(true);
  WebRequest request(page.permalink ? "LcPermalink" : "LcLinkedData", page.fetchAddress, AnswerForm::Xml);
  const WebOutcome answer = FetchForDigestion(request);
  View().SetBusyCursor(false);
  if (!answer.Found()) return false;
  target.SetXmlRecordIn(answer.Body);
  if (!target.FldFindFirst("1", "")) {
    View().ShowMessage("The finished record doesn't have a 1XX field in it, so there's nothing to display. Sorry.",
                       kTranslateTitle);
    return false;
  }
  ShowIncomingRecord(target, display, putOnTextsTab);
  if (target.CharacterSetIn() != "U") {
    target.SetMarcRecordIn("");
    target.SetCharacterSetIn("U");
  }
  return true;
}

void ShowIncomingRecord(Utf8MarcRecordClass& record, Utf8MarcRecordClass& scratch, bool putOnTextsTab) {
  SessionSlot& slot = Session().SessionSlots[2];
  slot.SetRecordText(record.MarcRecordOut());
  slot.ShortDisplay = Preview_CopyRecord(record, scratch);
  Session().AdditionalHeadingTag = record.FldFindFirst("1", "") ? record.FldTag() : "???";
  if (!putOnTextsTab) return;
  if (PellworthState().WebTabFlipToTxtTab) View().ShowTab(0);
  View().SetEnabled("optTextSource(2)", true);
  View().SetValueOf("optTextSource(2)", true);
  View().SwitchTextSource(2);
}

std::string ImmediateUseText(int option, const std::string& headingText) {
  std::string text = headingText;
  if (Left(text, 1) == kDelim) text = Mid(text, 3);
  if (option == kImmediate4xx || option == kImmediate5xx || option == kImmediate375) return text;
  text = TrimBlanks(text);
  for (long at = InStrRev(text, kDelim); at > 0; at = InStrRev(Left(text, at - 1), kDelim)) {
    const char code = at < static_cast<long>(text.size()) ? text[static_cast<size_t>(at)] : ' ';
    const std::string between = std::string("vxyz").find(code) != std::string::npos ? "--" : " ";
    text = Left(text, at - 1) + between + Mid(text, at + 2);
    if (at == 1) break;
  }
  return TrimBlanks(CollapseBlanks(text));
}

bool ImmediateUseOfIncomingHeading(int option, Utf8MarcRecordClass& working, Utf8MarcRecordClass& incoming,
                                   const std::string& vocabularyCode, const std::string& recordAddress) {
  std::string tag, indicators, headingText;
  if (!HeadingOf(incoming, tag, indicators, headingText)) return false;
  std::string sourceCode = vocabularyCode;
  std::string lc0;
  if (incoming.FldFindFirst("010", "")) {
    sourceCode.clear();
    if (incoming.SfdFindFirst("a", "")) {
      const std::string lccn = incoming.SfdText();
      if (Left(TrimBlanks(lccn), 1) == "n") {
        sourceCode = "naf";
      } else {
        sourceCode = "lcsh";
        if (incoming.Get008Value(11, 1) == "z" && incoming.FldFindFirst("040", "") && incoming.SfdFindFirst("f", ""))
          sourceCode = incoming.SfdText();
      }
      if (Left(SessionVerifier().VerificationAddSubfield0(), 1) == "T") {
        const std::string uri = WebVerifier().GenerateLinkedLcUrlFromBits(incoming, sourceCode, RemoveSpaces(lccn));
        if (uri.size() > 2) lc0 = uri.substr(2);
      }
    }
  }
  working.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
  if (!working.FldFindFirst("1", "")) return false;
  const bool heading151 = working.FldTag() == "151";
  const std::string text = ImmediateUseText(option, headingText);
  std::string newTag;
  if (option == kImmediate4xx) {
    int kind = 0;
    std::string builtTag, builtIndicators, tail, base;
    Utf8MarcRecordClass trial;
    trial.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    if (::Preview_HeadingCategory(trial, incoming, kind) &&
        ::Preview_Build4xxFrom1xx(kind, trial, incoming, builtTag, builtIndicators, tail, base) == 1) {
      WebDigestion().addedTags += " " + builtTag;
      ::Preview_Create410Field(incoming, working);
      return true;
    }
    newTag = "4" + tag.substr(1);
    working.FldAdd(newTag, indicators, text);
  } else if (option == kImmediate5xx) {
    newTag = "5" + tag.substr(1);
    const ChoiceList relationships = Fill510IChoices(kSettingsApplication, "ChoicesTab");
    std::string term;
    if (!relationships.Entries.empty()) {
      const ChoiceAnswer answer = AskEngineChoice("Relationship", "OK", relationships.Entries);
      if (answer.ok && answer.index >= 0 && answer.index < static_cast<int>(relationships.Entries.size()))
        term = relationships.Entries[static_cast<size_t>(answer.index)];
    }
    working.FldAdd(newTag, indicators, text + Sf('i') + term + Sf('w') + "r");
  } else {
    ImmediateTarget target = TargetOf(option);
    if (target.tag[0] == '\0') return false;
    if (option == 1) target.code = heading151 ? 'b' : 'a';
    newTag = target.tag;
    working.FldAdd(newTag, "  ", Sf(target.code) + text + (lc0.empty() ? "" : Sf('0') + lc0));
  }
  WebDigestion().addedTags += " " + newTag;
  // A reference or a related heading carries no $2.
  if (!sourceCode.empty() && option != kImmediate4xx && option != kImmediate5xx) working.SfdAdd("2", sourceCode);
  const std::string add0 = SessionVerifier().VerificationAddSubfield0();
  const size_t position = static_cast<size_t>(newTag[0] - '0') + 1;
  // The record address is kept without its scheme; a $0 is the URI itself, and these
  // vocabularies publish their URIs over http ("http://id.loc.gov/authorities/names/n79021164",
  // "http://vocab.getty.edu/aat/300099001").
  if (!recordAddress.empty() && position < add0.size() + 1 && add0[position - 1] == 'T')
    working.SfdAdd("0", "http://" + recordAddress);
  FinishWebDigestion(working, 4, newTag);
  return true;
}

}  // namespace HandleWebResource1
