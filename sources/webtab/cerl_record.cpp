/*
 * Turns a CERL Thesaurus entry into a reviewed web digestion. The typed text is reduced to an
 * identifier, the answer is fetched as UNIMARC and checked against that identifier, and its fields
 * are converted one by one to MARC 21. The elements are gathered from the converted record, not
 * from the answer, and ReviewGatheredElements then works with the session's record and the
 * converted one. The order is fixed: the preparation clears the gathered elements and rewrites
 * source row 1, so gathering and setting the row's address must come after it and before the
 * review.
 */
#include "sources/webtab/cerl_record.h"

#include <algorithm>
#include <set>
#include <vector>

#include "platform/error.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "sources/unimarc/unimarc_conversion.h"
#include "sources/web/web_answers.h"
#include "sources/web/web_digestion.h"
#include "sources/webtab/web_source_utilities.h"
#include "sources/wikimedia/web_chain.h"
#include "web/fetch/answer_checks.h"
#include "web/fetch/web_fetch.h"
#include "web/gathered/gathered_elements.h"
#include "web/json/json_reading.h"

namespace {

// Ends in "id=" so that the identifier can follow directly; the format is kept apart because the
// address given to the caller goes without it.
constexpr const char* kSearchPath = "/thesaurus?version=1.1&operation=searchRetrieve&query=id=";
constexpr const char* kFormat = "&recordSchema=marcxml";

// "cn", a letter, then digits only.
bool IsCerlIdentifier(const std::string& text) {
  // The length test comes first: it makes text[2] readable and demands at least one digit.
  // Capitals are refused.
  return text.size() > 3 && text.compare(0, 2, "cn") == 0 && text[2] >= 'a' && text[2] <= 'z' &&
         AllDigits(text.substr(3));
}

// Rebuilds the field as one string of delimiter, code and text per subfield, the form in which it
// is handed to the conversion.
std::string FieldText(const FieldView& field) {
  if (field.IsControl()) return std::string(field.ControlData());
  std::string text;
  for (const SubfieldView sub : field.Subfields()) text += kDelim + std::string(sub.Code) + std::string(sub.Text);
  return text;
}

// The subfield texts from the first $a on, joined by blanks, less the codes in `leaveOut`;
// "" without an $a.
std::string HeadingText(const FieldView& field, const std::string& leaveOut) {
  // With `leaveOut` "iw", the subfields $w b, $a Smith, $i see, $b II give "Smith II": $w is
  // dropped for standing before $a, $i for its code.
  std::string text;
  bool started = false;
  for (const SubfieldView sub : field.Subfields()) {
    if (!started && sub.Code != "a") continue;
    if (started && leaveOut.find(sub.Code) != std::string::npos) continue;
    if (started) text += " ";
    text += std::string(sub.Text);
    started = true;
  }
  return started ? text : "";
}

// `found` tells a missing subfield from an empty one, as both return "". It is overwritten at each
// call, so test it before the next.
std::string FirstOf(const FieldView& field, const char* code, bool& found) {
  for (const SubfieldView sub : field.Subfields()) {
    if (sub.Code == code) {
      found = true;
      return std::string(sub.Text);
    }
  }
  found = false;
  return "";
}

// The destructor takes the busy cursor away on every way out, early returns and exceptions
// included.
struct BusyCursor {
  BusyCursor() { View().SetBusyCursor(true); }
  ~BusyCursor() { View().SetBusyCursor(false); }
};

}  // namespace

namespace HandleWebResource1 {

std::string CerlIdentifierOf(const std::string& text) {
  std::string identifier;
  if (const size_t rid = text.find("?rid=cn"); rid != std::string::npos) {
    // Five characters are skipped, not seven, so that the "cn" belonging to the identifier is
    // kept. A further "?" ends it.
    identifier = text.substr(rid + 5);
    identifier = identifier.substr(0, identifier.find('?'));
  } else if (text.rfind("cn", 0) == 0) {
    identifier = text;
  } else {
    if (!AllDigits(text)) return "";
    // A bare number is brought to eight digits: "12345" becomes "cnl00012345", and of "0123456789"
    // the last eight give "cnl23456789".
    const std::string number = text.size() > 8 ? text.substr(text.size() - 8) : std::string(8 - text.size(), '0') + text;
    identifier = "cnl" + number;
  }
  // Only its own form goes into the request.
  return IsCerlIdentifier(identifier) ? identifier : "";
}

void GatherCerlElements(Utf8MarcRecordClass& record) {
  // Shared by all 034 fields and keyed by the text alone, so a coordinate is added once however
  // often it recurs.
  std::set<std::string> coordinates;
  for (const FieldView field : record.Fields()) {
    if (field.IsControl()) continue;
    const std::string tag(field.Tag());
    bool found = false;
    if (tag == "016" || tag == "020" || tag == "022") {
      const std::string a = FirstOf(field, "a", found);
      if (found) AddGatheredElement(tag == "016" ? "national bibliog. number" : tag == "020" ? "ISBN" : "ISSN", a);
    } else if (tag == "024") {
      const std::string a = FirstOf(field, "a", found);
      // Leaves before `found` is reused for $2, which supplies the label; without $2 the label is
      // "identifier".
      if (!found) continue;
      const std::string source = FirstOf(field, "2", found);
      AddGatheredElement(found ? source : "identifier", a);
    } else if (tag == "031") {
      std::string incipit;
      for (const SubfieldView sub : field.Subfields()) {
        if (std::string("abcdegmnopqrst").find(sub.Code) == std::string::npos) continue;
        incipit += " " + std::string(sub.Text);
      }
      incipit = TrimBlanks(incipit);
      if (!incipit.empty()) AddGatheredElement("incipit", incipit);
    } else if (tag == "034") {
      for (const SubfieldView sub : field.Subfields()) {
        const bool longitude = sub.Code == "d" || sub.Code == "e";
        const bool latitude = sub.Code == "f" || sub.Code == "g";
        // The set is touched only for the four coordinate codes. A point with the same value in $d
        // and $e yields one longitude, because the second insert fails.
        if ((!longitude && !latitude) || !coordinates.insert(std::string(sub.Text)).second) continue;
        AddGatheredElement(longitude ? "longitude" : "latitude", std::string(sub.Text));
      }
    } else if (tag == "043") {
      for (const SubfieldView sub : field.Subfields()) {
        if (sub.Code == "a") AddGatheredElement("GAC", std::string(sub.Text));
        if (sub.Code == "c") AddGatheredElement("ISO 3166", std::string(sub.Text));
      }
    } else if (tag >= "100" && tag <= "151") {
      // Tags compare as text, which agrees with their numeric order since they all have three
      // characters. The call serves only to set `found`.
      FirstOf(field, "a", found);
      if (found) AddGatheredElement("name", HeadingText(field, ""));
    } else if (tag >= "400" && tag <= "451") {
      FirstOf(field, "a", found);
      if (found) AddGatheredElement("variant", HeadingText(field, "wi0123456789"));
    } else if (tag >= "500" && tag <= "551") {
      FirstOf(field, "a", found);
      if (!found) continue;
      // $i wins over $w, and of $w only the first letter counts: "b" alone gives "later name",
      // while any letter but a or b leaves "related".
      bool hasI = false, hasW = false;
      const std::string i = FirstOf(field, "i", hasI);
      const std::string w = FirstOf(field, "w", hasW);
      std::string label = "related";
      if (hasI)
        label = i;
      else if (hasW && w.rfind("a", 0) == 0)
        label = "earlier name";
      else if (hasW && w.rfind("b", 0) == 0)
        label = "later name";
      AddGatheredElement(label, HeadingText(field, "iw"));
    }
  }
}

// Returns true only when the review finishes. `vocabularyCode` always comes back empty, and
// `recordAddress` is set only once the identifier and the guard have been accepted.
bool DigestCerlRecord(Utf8MarcRecordClass& working, Utf8MarcRecordClass& gathered, const std::string& text,
                      std::string& recordAddress, std::string& vocabularyCode, const WebTabChoices& choices) {
  vocabularyCode.clear();
  const std::string identifier = CerlIdentifierOf(text);
  if (identifier.empty()) {
    View().ShowMessage("The ID for a CERL entity may only contain numerals", "Translate CERL data");
    return false;
  }
  // Must be acquired before the preparation changes the shared digestion state; if it is not, both
  // records are left as they were.
  WebDigestionGuard guard;
  if (!guard.Acquired()) return false;
  std::string namesList;
  PrepareWebDigestion(working, gathered, "CERL thesaurus", "", "", namesList, true, true);
  std::string request = ServiceBaseWithoutSlash("CerlSru") + kSearchPath + identifier;
  const size_t scheme = request.find("://");
  // The caller's address starts behind "://" and is taken before the format is appended to the
  // request.
  recordAddress = scheme == std::string::npos ? request : request.substr(scheme + 3);
  request += kFormat;
  BusyCursor busy;
  try {
    WebRequest fetch("CerlSru", request, AnswerForm::Xml);
    const WebOutcome answer = FetchForDigestion(fetch);
    // FetchForDigestion has already reported the outcome, so nothing more is said here.
    if (!answer.Found()) return false;
    gathered.SetXmlRecordIn(answer.Body);
    // The record names itself in its 001: one about another entity is not taken.
    for (const FieldView field : gathered.FindFields("001")) {
      // An empty fault means that the identifiers agree. Only the first 001 is compared.
      if (const std::string fault = AnswerIdentifierFault(identifier, TrimBlanks(std::string(field.Text())));
          !fault.empty()) {
        ReportWebOutcome(UnreadableAnswer(answer, fault));
        return false;
      }
      break;
    }
    // A language is a code of three letters (MARC Code List for Languages): another text
    // makes no 377, and the list says so.
    for (const FieldView field : gathered.FindFields("101"))
      for (const SubfieldView sub : field.Subfields()) {
        // Blanks are trimmed before the test: "fre" passes, "fr" and "123" bring the message. This
        // loop only tells the user and changes no field.
        const std::string code = TrimBlanks(std::string(sub.Text));
        if (sub.Code == "a" && !(code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) {
              return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            })))
          View().ShowMessage("The CERL Thesaurus gave a language that is no language code (101 $a \"" +
                                 code.substr(0, 40) + "\"); no 377 was made of it.",
                             "Translate CERL data");
      }
    Utf8MarcRecordClass converted;
    converted.NewRecord("z", "m");
    converted.SetFldOrderFolder(working.FldOrderFolder());
    // One string serves the leader's call and every field's call, so it must live outside the
    // loop; the leader goes first, under the tag "000".
    std::string pendingDates;
    UnimarcConversion::UnimarcToMarc21("000", "", gathered.Leader(), converted, pendingDates);
    // The conversion adds fields to its target only, so the answer can be walked as it is.
    for (const FieldView field : gathered.Fields()) {
      UnimarcConversion::UnimarcToMarc21(std::string(field.Tag()), std::string(field.Indicators()), FieldText(field),
                                         converted, pendingDates);
    }
    bool heading = false;
    for (const FieldView field : converted.FindFields("1XX")) heading = !field.Tag().empty();
    // Without a 1XX after conversion there is nothing to review, and the digestion ends without a
    // message.
    if (!heading) return false;
    // Row 1 exists since the preparation, which left its address empty; the review copies it into
    // $u of the 670.
    WebDigestion().sources[1].url = "https://" + JsonAssistant::ServiceHost("Cerl") + "/cgi-bin/record.pl?rid=" + identifier;
    GatherCerlElements(converted);
    // Loads the session's record afresh, so the review starts from its current text.
    working.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    return ReviewGatheredElements("CERL", working, converted, 1, choices);
  } catch (const ProgramError&) {
    // A ProgramError from the fetch, the conversion or the review ends as false; other exceptions
    // travel on to the caller. `working` may already have been changed by then.
    return false;
  }
}

}  // namespace HandleWebResource1
