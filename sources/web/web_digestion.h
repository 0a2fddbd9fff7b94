#pragma once

// The steps every Web-tab digester shares: preparing a digestion (the working record
// from the session, the gathered record, the source row and the names list) and
// reviewing what was gathered (the 670 $b text, the selection of lines, the "Build 670"
// citation and the hand-over to the session). Digesters add elements in between
// through HandleWebResource1::AddGatheredElement.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class Utf8MarcRecordClass;

// One row of the digestion's source list (row 0 stands for the authority record).
struct WebDigestionSource {
  std::string url;
  std::string citation670a;
  std::string text670b;
};

// What a web digestion asks of the VIAF digestion: its reset, its element lines and its
// selection dialog. Until that digestion is installed these do nothing and the dialog
// reports that nothing was chosen.
class WebDigestionViaf {
 public:
  virtual ~WebDigestionViaf() = default;
  // Clears the digestion state and the gathered web elements' lines.
  virtual void Reset() {}
  virtual void SetCurrentSourceCode(const std::string& /*code*/) {}
  // Labels the record's fields into element lines of the row (and, for rows above 0,
  // into the gathered web elements); `emptyFirst` empties the lines first.
  virtual void LoadElementLabelTable(Utf8MarcRecordClass& /*record*/, int /*row*/, bool /*emptyFirst*/,
                                     bool /*noteWikidata670*/) {}
  // Removes the gathered record's 1XX and 4XX the working record already has.
  virtual void RemoveObsoleteFields(Utf8MarcRecordClass& /*gathered*/, Utf8MarcRecordClass& /*working*/) {}
  virtual void EliminateUnneededElements() {}
  virtual void Add046FromHeadingDates(Utf8MarcRecordClass& /*gathered*/) {}
  // The selection dialog: 1 lines were written into the working record, 0 nothing to
  // choose or nothing chosen, -3 "&None". `addedTags` gets the tags of written fields.
  virtual int DigestSourceElements(const std::string& /*sourceLabel*/, int /*mode*/,
                                   Utf8MarcRecordClass& /*working*/, std::string& /*addedTags*/) {
    return 0;
  }
  virtual void ClearElementLines() {}
};
WebDigestionViaf& CurrentWebDigestionViaf();
void SetWebDigestionViaf(WebDigestionViaf* viaf);  // nullptr: the stand-in

// The Web tab's check boxes and the caller's wish for silence.
struct WebTabChoices {
  bool suggestSecondaryUses = false;  // "Suggest secondary uses"
  bool build670 = false;              // "Build 670"
  bool silent = false;                // no message when nothing was found
};

struct WebDigestionState {
  std::vector<WebDigestionSource> sources;  // grows by 25 rows
  int sourceCount = 0;
  std::string namesList = "\n";
  std::string addedTags;  // blank-separated tags added by this Web-tab action
  std::string sourceName;
};
WebDigestionState& WebDigestion();

// The date the 670 $a of a digestion carries; tests put their own in place.
void SetWebDigestionToday(std::function<std::chrono::year_month_day()> today);
// Receives the working record at the end of a review (the session's finish after a
// change unless replaced): record, change kind, tag to verify.
void SetWebDigestionFinish(std::function<void(Utf8MarcRecordClass&, int, const std::string&)> finish);

// Hands a changed working record back to the session (the finish installed above, else
// the session's finish after a change).
void FinishWebChange(Utf8MarcRecordClass& working, int changeKind, const std::string& tag);

namespace HandleWebResource1 {

void PrepareWebDigestion(Utf8MarcRecordClass& working, Utf8MarcRecordClass& gathered, const std::string& sourceName,
                         const std::string& noteText, const std::string& url, std::string& namesList,
                         bool copyHeading, bool noteWikidata670);
// True when the digestion finished and the session was updated; false when nothing was
// found.
bool ReviewGatheredElements(const std::string& sourceLabel, Utf8MarcRecordClass& working,
                            Utf8MarcRecordClass& gathered, int row, const WebTabChoices& choices);

}  // namespace HandleWebResource1
