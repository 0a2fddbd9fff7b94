#include "sources/webtab/json_front_ends.h"

#include <cctype>

#include "record/model/field_text_guard.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/outside_text.h"
#include "record/text/text_helpers.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "sources/web/web_answers.h"
#include "sources/web/web_digestion.h"
#include "sources/webtab/lc_linked_data.h"
#include "sources/webtab/web_resource_kind.h"
#include "sources/webtab/web_source_utilities.h"
#include "web/fetch/answer_checks.h"
#include "web/fetch/web_fetch.h"
#include "web/json/json_digesters.h"
#include "web/json/json_reading.h"
#include "web/xml/markup_page.h"

namespace {

// The text after `marker` (any case), or the whole text.
std::string AfterNoCase(const std::string& text, const std::string& marker) {
  const size_t at = LowerAscii(text).find(LowerAscii(marker));
  return at == std::string::npos ? text : text.substr(at + marker.size());
}

// Where a request of the service goes: its answers address when one is set (the tests'
// double), else the service itself.
std::string RequestAddress(const std::string& service, const std::string& path) {
  const std::string base = HandleWebResource1::ServiceBaseWithoutSlash(service);
  const std::string address = JsonAssistant::AnswerLinkAddress(service, base + path);
  return address.empty() ? base + path : address;
}

// The entity's answer, found or not (a failure or a missing entity said in the list).
WebOutcome FetchEntity(const std::string& service, const std::string& url, AnswerForm form) {
  WebRequest request(service, url, form);
  return HandleWebResource1::FetchForDigestion(request);
}

// What TGN, ULAN and Canadian names do with a digested entity, by the Web tab's choices.
void FinishIncomingEntity(const std::string& sourceLabel, Utf8MarcRecordClass& working, Utf8MarcRecordClass& incoming,
                          const WebTabChoices& choices) {
  bool changed = false;
  if (choices.putOnTextsTab) {
    Utf8MarcRecordClass scratch;
    HandleWebResource1::ShowIncomingRecord(incoming, scratch, true);
  }
  if (choices.build670 && incoming.FldFindFirst("670", "")) {
    const std::string indicators = incoming.FldInd(), text = incoming.FldText();
    working.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    working.FldAdd("670", indicators, text);
    Session().SessionSlots[0].SetRecordText(working.MarcRecordOut());
    WebDigestion().addedTags += " 670";
    changed = true;
  }
  if (choices.suggestSecondaryUses) {
    working.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    WebDigestionViaf& viaf = CurrentWebDigestionViaf();
    viaf.GatherRecordElements(working, 0, true, true);
    viaf.GatherRecordElements(incoming, 1, false, true);
    viaf.VIAF_30_EliminateUnneededElements();
    viaf.AddDatedReferenceCandidates(incoming);
    if (viaf.DigestSourceElements(sourceLabel, 3, working, WebDigestion().addedTags) != -3) changed = true;
    viaf.ClearElementLines();
  }
  if (!changed) return;
  View().SetBusyCursor(true);
  FinishWebDigestion(working, 4, HandleWebResource1::WebTagsNeedVerification() ? "372" : "");
  View().SetBusyCursor(false);
}

}  // namespace

namespace HandleWebResource1 {

std::string GettyIdentifierOf(const std::string& vocabulary, const std::string& text) {
  const std::string rest = AfterNoCase(text, JsonAssistant::GettyVocabularyHost() + "/" + vocabulary + "/");
  std::string digits;
  for (char c : rest)
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  return digits;
}

std::string CanadianNameIdentifierOf(const std::string& text) {
  std::string rest = text;
  if (LowerAscii(text).find("/geonames/") != std::string::npos)
    rest = AfterNoCase(text, "/geonames/");
  else
    rest = AfterNoCase(text, "/unique/");
  const size_t dot = rest.rfind('.');
  if (dot != std::string::npos) {
    const std::string extension = LowerAscii(rest.substr(dot + 1));
    for (const char* known : {"gml", "json", "htm", "html", "kml", "wkt"})
      if (extension == known) rest = TrimBlanks(rest.substr(0, dot));
  }
  rest = TrimBlanks(rest);
  // Only the service's own form enters the request.
  for (char c : rest)
    if (!std::isalnum(static_cast<unsigned char>(c))) return "";
  return rest;
}

bool DigestGettyAat(Utf8MarcRecordClass& /*working*/, Utf8MarcRecordClass& incoming, const std::string& text,
                    std::string& recordAddress, std::string& vocabularyCode) {
  incoming.NewRecord("z", "m");
  const std::string identifier = GettyIdentifierOf("aat", text);
  if (identifier.empty()) return false;
  recordAddress = JsonAssistant::ServiceHost("Getty") + "/aat/" + identifier;
  vocabularyCode = "aat";
  const WebOutcome outcome = FetchEntity("Getty", RequestAddress("Getty", "/aat/" + identifier + ".rdf"), AnswerForm::Xml);
  if (!outcome.Found()) return false;
  const MarkupPage read = ReadXmlAnswer(outcome.Body, "the AAT answer");
  if (!read.Read) {
    HandleWebResource1::ReportWebOutcome(UnreadableAnswer(outcome, read.Problem));
    return false;
  }
  // The concept names itself in its description's subject ("http://vocab.getty.edu/aat/300099001").
  if (const MarkupNode* described = read.Root.FindFirst("rdf:Description"))
    if (const std::string* about = described->Attribute("rdf:about"))
      if (const size_t at = about->rfind("/aat/"); at != std::string::npos)
        if (const std::string fault = AnswerIdentifierFault("aat " + identifier, "aat " + about->substr(at + 5));
            !fault.empty()) {
          HandleWebResource1::ReportWebOutcome(UnreadableAnswer(outcome, fault));
          return false;
        }
  const MarkupNode* label = read.Root.FindFirst("rdfs:label");
  if (label == nullptr) return false;
  // The label is XML text: its references ("&amp;") are the characters they stand for.
  const std::string value = DecodeOutsideText(label->Text());
  if (TrimBlanks(value).empty()) return false;
  if (const std::string fault = OutsideTextFault(value); !fault.empty()) {
    HandleWebResource1::ReportWebOutcome(UnreadableAnswer(outcome, "a label with " + fault));
    return false;
  }
  FieldTextGuardReport report;
  incoming.FldAdd("150", "  ", Sf('a') + GuardOutsideText(value, report));
  return true;
}

bool DigestGettyTgnUlan(const std::string& vocabulary, Utf8MarcRecordClass& working, Utf8MarcRecordClass& incoming,
                        const std::string& text, std::string& recordAddress, std::string& vocabularyCode,
                        const WebTabChoices& choices) {
  const std::string identifier = GettyIdentifierOf(vocabulary, text);
  if (identifier.empty()) return false;
  vocabularyCode = vocabulary;
  const std::string path = "/" + vocabulary + "/" + identifier;
  recordAddress = JsonAssistant::ServiceHost("Getty") + path;
  const std::string address = ServiceBaseWithoutSlash("Getty") + path;
  std::string namesList;
  PrepareWebDigestion(working, incoming, "Getty " + vocabulary, "", address, namesList, false, true);
  const WebOutcome answer = FetchEntity("Getty", RequestAddress("Getty", path + ".json"), AnswerForm::Json);
  if (!answer.Found()) return false;
  // An answer about another entity than the one asked for, or with coordinates no place
  // has, is named and nothing is taken from it.
  std::string fault;
  if (const std::string other = JsonAssistant::GettyAnswerOtherEntity(answer.Body, vocabulary, identifier); !other.empty())
    fault = AnswerIdentifierFault(vocabulary + " " + identifier, vocabulary + " " + other);
  if (fault.empty()) fault = JsonAssistant::GettyAnswerTypeFault(answer.Body);
  if (fault.empty()) fault = JsonAssistant::GettyAnswerCoordinateFault(answer.Body);
  if (!fault.empty()) {
    HandleWebResource1::ReportWebOutcome(UnreadableAnswer(answer, fault));
    return false;
  }
  const int result = JsonAssistant::DigestGettyJson(identifier, vocabulary, answer.Body, incoming, address);
  // The links the answer was read through must all have answered.
  if (result != 1 || !WebServicesAnswered()) return false;
  FinishIncomingEntity(vocabulary, working, incoming, choices);
  return true;
}

bool DigestCanadianGeoName(const std::string& sourceLabel, Utf8MarcRecordClass& working,
                           Utf8MarcRecordClass& incoming, const std::string& text, std::string& recordAddress,
                           std::string& /*vocabularyCode*/, const WebTabChoices& choices) {
  incoming.NewRecord("z", "m");
  const std::string identifier = CanadianNameIdentifierOf(text);
  if (identifier.empty()) return false;
  const std::string path = "/services/geoname/en/geonames/" + identifier;
  recordAddress = JsonAssistant::ServiceHost("CanadianNames") + path;
  const std::string address = ServiceBaseWithoutSlash("CanadianNames") + path;
  std::string namesList;
  PrepareWebDigestion(working, incoming, "CanadianGeographic", "", address, namesList, false, true);
  const WebOutcome answer = FetchEntity("CanadianNames", RequestAddress("CanadianNames", path + ".json"), AnswerForm::Json);
  if (!answer.Found()) return false;
  std::string fault = JsonAssistant::CanadianGeoNameAnswerFault(answer.Body, identifier);
  if (fault.empty()) fault = JsonAssistant::CanadianGeoNameCoordinateFault(answer.Body);
  if (!fault.empty()) {
    HandleWebResource1::ReportWebOutcome(UnreadableAnswer(answer, fault));
    return false;
  }
  if (JsonAssistant::DigestCanadianGeoNameJson(answer.Body, incoming, address) != 1 || !WebServicesAnswered())
    return false;
  FinishIncomingEntity(sourceLabel, working, incoming, choices);
  return true;
}

std::string MeshIdentifierOf(const std::string& text) {
  const size_t at = LowerAscii(text).find("/mesh/");
  const std::string rest = at == std::string::npos ? text : text.substr(at + 6);
  std::string identifier;
  for (char c : rest)
    if (c == 'D' || c == 'Q' || std::isdigit(static_cast<unsigned char>(c))) identifier += c;
  // Only its own form goes into the request: one letter, then digits.
  if (identifier.size() < 2 || (identifier[0] != 'D' && identifier[0] != 'Q') ||
      identifier.find_first_not_of("0123456789", 1) != std::string::npos)
    return "";
  return identifier;
}

bool DigestMeshRecord(Utf8MarcRecordClass& working, Utf8MarcRecordClass& incoming, const std::string& text,
                      std::string& recordAddress, std::string& vocabularyCode) {
  vocabularyCode = "mesh";
  const std::string identifier = MeshIdentifierOf(text);
  if (identifier.empty()) return false;
  const std::string request = ServiceBaseWithoutSlash("Mesh") + "/" + identifier;
  recordAddress = JsonAssistant::ServiceHost("Mesh") + "/mesh/" + identifier;
  std::string namesList;
  PrepareWebDigestion(working, incoming, "MeSH", "", request, namesList, false, true);
  const WebOutcome answer = FetchEntity("Mesh", request + ".json", AnswerForm::Json);
  if (!answer.Found()) return false;
  if (const std::string fault = JsonAssistant::MeshAnswerFault(answer.Body, identifier); !fault.empty()) {
    HandleWebResource1::ReportWebOutcome(UnreadableAnswer(answer, fault));
    return false;
  }
  return JsonAssistant::DigestMeshJsonLd(answer.Body, incoming) == 1;
}

}  // namespace HandleWebResource1
