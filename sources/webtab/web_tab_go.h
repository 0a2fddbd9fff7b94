#pragma once

// The Web tab's "&Go": what the cataloguer asked for, which digester the pasted text
// and the chosen source call for, and the follow-ups the digesters leave (a further
// Wikidata or Wikipedia digestion, a proposed 678, an ISNI or VIAF identifier to follow
// in VIAF, the immediate use of the fetched 1XX, the Texts tab). No widgets: the tab
// hands its state in and answers through WebTabWindow.

#include <functional>
#include <string>

#include "sources/wikimedia/wikimedia_host.h"

class Utf8MarcRecordClass;
struct WebTabChoices;

namespace HandleWebResource1 {

// What the tab shows when Go is pressed.
struct WebTabGoInput {
  std::string boxText;           // txtGeoNames
  int selectedRow = -1;          // the row of the web-resource table chosen in cmbWebSource
  int immediateOption = 19;      // the option checked in "Immediate use of incoming 1XX field"; -1 none
  bool immediateFrameShown = false;
  bool putOnTextsTab = false;    // "Put on 'Texts' tab"
  bool putOnTextsTabEnabled = true;
  bool build670 = false;         // "Build 670"
  bool suggestSecondaryUses = false;  // "Suggest secondary uses"
  int headingType = 0;           // of the record under edit; 4 a personal name
};

// What the digesters leave for Go to do next.
struct WebTabFollowUps {
  std::string text678, url678;   // a 678 to propose, and the address it came from
  std::string identifier;        // "ISNI" or "VIAF" followed by the identifier
  std::string pageAddress;       // the page being digested
  bool followingWikipediaLink = false;
};
WebTabFollowUps& WebTabFollowUp();

// What Go asks of the tab.
class WebTabWindow {
 public:
  virtual ~WebTabWindow() = default;
  virtual std::string ClipboardText() { return ""; }
  virtual void SetBoxText(const std::string& /*text*/) {}
  virtual void SetProgressText(const std::string& /*text*/) {}
  // The field-change panel on the proposed 678 ("Add 678 field?"); the text carries the
  // record's delimiter, and so does the answer's.
  virtual FieldProposalAnswer Propose678(const std::string& indicators, const std::string& text);
};

// The digesters Go calls; the program's own unless a test puts another in place. Each
// bool says whether something was digested, as the dispatch needs it.
class WebTabHandlers {
 public:
  virtual ~WebTabHandlers() = default;
  virtual bool LcLinkedData(Utf8MarcRecordClass& working, Utf8MarcRecordClass& fetched, const std::string& text,
                            std::string& uri, std::string& code, bool putOnTextsTab);
  virtual void Viaf(Utf8MarcRecordClass& working, Utf8MarcRecordClass& fetched, const std::string& text);
  virtual bool WikipediaInfobox(const std::string& address);
  virtual void Wikipedia670(const std::string& address);
  virtual bool WikipediaToWikidata(const std::string& address, std::string& entityAddress);
  virtual void Wikidata(Utf8MarcRecordClass& working, const std::string& address, const WebTabChoices& choices);
  virtual bool GnisReport(const std::string& text);
  virtual bool GeoNames(const std::string& text);
  virtual bool Cerl(Utf8MarcRecordClass& working, Utf8MarcRecordClass& fetched, const std::string& text,
                    std::string& uri, std::string& code);
  virtual bool GettyAat(Utf8MarcRecordClass& working, Utf8MarcRecordClass& fetched, const std::string& text,
                        std::string& uri, std::string& code);
  virtual bool GettyTgnUlan(const std::string& vocabulary, Utf8MarcRecordClass& working,
                            Utf8MarcRecordClass& fetched, const std::string& text, std::string& uri,
                            std::string& code, const WebTabChoices& choices);
  virtual bool CanadianGeoName(Utf8MarcRecordClass& working, Utf8MarcRecordClass& fetched, const std::string& text,
                               std::string& uri, std::string& code, const WebTabChoices& choices);
  virtual bool Mesh(Utf8MarcRecordClass& working, Utf8MarcRecordClass& fetched, const std::string& text,
                    std::string& uri, std::string& code);
  virtual bool Openvivo(Utf8MarcRecordClass& working, const std::string& text, std::string& uri);
  virtual bool Devi(Utf8MarcRecordClass& fetched, const std::string& text);
  virtual void FindAGrave(const std::string& text, bool fromFile, const WebTabChoices& choices);
  virtual void GnsFile(Utf8MarcRecordClass& working, Utf8MarcRecordClass& fetched, const std::string& path);
  virtual void OtherPage(const std::string& address);
  virtual bool ImmediateUse(int option, Utf8MarcRecordClass& working, Utf8MarcRecordClass& fetched,
                            const std::string& code, const std::string& uri);
  virtual std::string ViafClusterByIsni(const std::string& isni);
};
WebTabHandlers& CurrentWebTabHandlers();
// A CERL record digester the program's handlers call for CERL texts instead of their own
// (working record, gathered record, text, record address out, vocabulary code out); none:
// the program's `DigestCerlRecord`.
using CerlDigester = std::function<bool(Utf8MarcRecordClass&, Utf8MarcRecordClass&, const std::string&,
                                        std::string&, std::string&)>;
void SetCerlDigester(CerlDigester digester);
void SetWebTabHandlers(WebTabHandlers* handlers);  // nullptr: the program's own

// How a Go ended.
enum class WebTabGoEnd {
  Busy,           // another Go or command was running: refused
  EmptyBox,       // "You must input some text ..."
  NothingAsked,   // "You haven't indicated what you want ..."
  NotAPerson,     // Find a Grave for a heading that is not a personal name
  Ended,          // a handler ran; the action ended without follow-ups
  ImmediateUse,   // the fetched 1XX was offered for immediate use
  FollowUps,      // the follow-ups ran
};

// The Go command.
WebTabGoEnd RunWebTabGo(const WebTabGoInput& input, WebTabWindow& window);

// The message for a source nothing was asked of ("" when something was asked).
std::string NothingAskedMessage(const WebTabGoInput& input);

// True for a saved Find a Grave page: an existing local file ending ".htm" or ".html".
bool IsSavedFindAGravePage(const std::string& text);

}  // namespace HandleWebResource1
