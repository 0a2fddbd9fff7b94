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

// What a web digestion asks of the VIAF digestion: its reset, its gathering, its
// elimination and its selection dialog. The VIAF digestion's own routines unless a test
// puts another in place.
class WebDigestionViaf {
 public:
  virtual ~WebDigestionViaf() = default;
  // Clears the digestion state.
  virtual void Reset();
  virtual void SetCurrentSourceCode(const std::string& code);
  // The source row the web resource stands in (its citation, address and 670 $b text).
  virtual void SetSource(int row, const WebDigestionSource& source);
  // Gathers the record's fields as elements of the row (and, for rows above 0, into the
  // gathered web elements); `emptyFirst` empties the gathered web elements first;
  // `check670` notes a 670 that cites Wikidata.
  virtual void GatherRecordElements(Utf8MarcRecordClass& record, int row, bool emptyFirst, bool check670);
  // Removes the gathered record's 1XX and 4XX the working record already has.
  virtual void RemoveHeadingsAlreadyInRecord(Utf8MarcRecordClass& working, Utf8MarcRecordClass& gathered);
  virtual void VIAF_30_EliminateUnneededElements();
  // Dated copies of undated 400 candidates from the gathered record's heading dates.
  virtual void AddDatedReferenceCandidates(Utf8MarcRecordClass& gathered);
  // The selection dialog with every line chosen at first: 1 lines were written into the
  // working record, 0 nothing to choose or nothing chosen, -3 "&None". `addedTags` gets
  // the tags of written fields.
  virtual int DigestSourceElements(const std::string& sourceLabel, int retention, Utf8MarcRecordClass& working,
                                   std::string& addedTags);
  virtual void ClearElementLines();
};
WebDigestionViaf& CurrentWebDigestionViaf();
void SetWebDigestionViaf(WebDigestionViaf* viaf);  // nullptr: the VIAF digestion's own

// The Web tab's check boxes and the caller's wish for silence.
struct WebTabChoices {
  bool suggestSecondaryUses = false;  // "Suggest secondary uses"
  bool build670 = false;              // "Build 670"
  bool silent = false;                // no message when nothing was found
  bool putOnTextsTab = false;         // "Put on 'Texts' tab"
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

// Hands the working record to the session's finish after a change (or to what a test
// installed with SetWebDigestionFinish).
void FinishWebDigestion(Utf8MarcRecordClass& working, int changeKind, const std::string& tag);

namespace HandleWebResource1 {

void PrepareWebDigestion(Utf8MarcRecordClass& working, Utf8MarcRecordClass& gathered, const std::string& sourceName,
                         const std::string& noteText, const std::string& url, std::string& namesList,
                         bool copyHeading, bool noteWikidata670);
// True when the digestion finished and the session was updated; false when nothing was
// found.
bool ReviewGatheredElements(const std::string& sourceLabel, Utf8MarcRecordClass& working,
                            Utf8MarcRecordClass& gathered, int row, const WebTabChoices& choices);

}  // namespace HandleWebResource1
