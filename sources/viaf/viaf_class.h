#pragma once

// The VIAF digestion: from a VIAF identifier or page address, the cluster page and the
// record views of its contributing sources are read into MARC 21 records, their labelled
// elements gathered, what the working record already has dropped, the rest offered in
// the multiple-choice dialog and the chosen fields written with 670 citations of the
// sources. The gathering, the elimination, the dialog and the writing also close the
// other digestions of the Web tab (`HandleWebResource1::ReviewGatheredElements`).

#include <functional>
#include <map>
#include <string>

#include "web/fetch/web_fetch.h"
#include <unordered_map>
#include <vector>

#include "session/session_view.h"
#include "sources/viaf/viaf_internal.h"

class Utf8MarcRecordClass;

// One candidate (or, while gathering, one element found) of the digestion.
struct GatheredElement {
  std::string Tag;
  std::string Indicators;
  std::string Text;  // delimiter, code and text for each subfield
  bool FromWebSource = false;
  bool Unchosen = false;
  bool Discard = false;
  std::string NormalizedText;
  std::string OtherSubfields;
  long Number = 0;
  long AltNumber = 0;
  long Line = 0;
  std::vector<long> Sources;  // in the order found, no repeats; the first found it first
};

// One source of the digestion (entry 0 is the working record).
struct GatheredSource {
  std::string Url;
  std::string Citation;
  std::string Summary;
  long ChosenCount = 0;
  std::vector<long> ElementNumbers;  // no repeats
};

// The state every step of the digestion shares. Lists are 1-based as the steps number
// them: entry 0 of the element lists is unused; entry 0 of the source list is the
// working record.
struct ViafClassAssistant1State {
  // Options.
  bool ViafIgnoreLcInformation = false;
  bool Add024ForDataFound = true;
  bool WebSourceMode = false;
  // -1 follows the option "ViafBoldOption"; the review of other digestions sets 0.
  int ViafBoldOptionOverride = -1;

  // Working values of one digestion.
  std::string ConfigFolder;
  std::string SourceCode;
  std::string ViafId;
  int HeadingKind = 0;  // 1 for 100, 2 for 110, 4 for 111, 32 for 151
  bool RecordHasLccn = false;
  bool RecordCitesWikidata = false;
  std::string KeyList = "\n";
  std::vector<std::string> PendingViafTagFields;
  std::string AddedTags;  // blank-separated tags of the fields written

  std::unordered_map<std::string, long> ElementIndex;
  std::map<long, long> Renumbering;
  std::unordered_map<std::string, int> CoauthorsSeen;
  std::unordered_map<std::string, int> RelatedTitlesSeen;
  std::unordered_map<std::string, int> Field372Seen;

  std::vector<GatheredSource> Sources = std::vector<GatheredSource>(1);  // gblaViafSource
  long SourceCount = 0;
  std::vector<GatheredElement> Scratch = std::vector<GatheredElement>(1);   // gblaViafElementSCRATCH
  std::vector<GatheredElement> Elements = std::vector<GatheredElement>(1);  // gblaViafElement

  long ScratchCount() const { return static_cast<long>(Scratch.size()) - 1; }
  long ElementCount() const { return static_cast<long>(Elements.size()) - 1; }
};

ViafClassAssistant1State& ViafState();

// The bold option in force: the override when set, else the option set's value.
int ViafBoldOption();
std::string ViafBoldTags();

// Texts of the cluster page and of the source views, fetched one at a time. A cluster
// page the service does not give (a failure, or "not found") is said in the message
// list and nothing is digested; an empty cluster page is refused with a box. Tests and
// the driver put their own texts in place (always "found"); an empty function restores
// the ordinary fetch.
void SetViafPageFetcher(std::function<std::string(const std::string& url)> fetcher);
WebOutcome FetchViafPage(const std::string& url);
// Receives the progress captions of a digestion ("Fetching VIAF page", "3 of 12: ...";
// "" when a step ends). Nothing by default.
void SetViafProgress(std::function<void(const std::string& caption)> progress);

// The web service addresses the digestion builds its requests on ("Viaf" of section
// "WebServices", scheme included).
std::string ViafBase();
// Puts another base in place of the setting ("" returns to the setting).
void SetViafBase(const std::string& base);
std::string ViafClusterPrefix();  // base + "/viaf/"
std::string ViafSourcePrefix();   // base + "/processed/"

// The one shared digestion object. Its properties read and write the shared state.
class ViafClass {
 public:
  void SetViafIgnoreLcInformation(bool value) { ViafState().ViafIgnoreLcInformation = value; }
  bool ViafIgnoreLcInformation() const { return ViafState().ViafIgnoreLcInformation; }
  void SetSeparateVariantsWithSemicolons(bool value);
  void SetViafIgnoreRelatedTitles(bool value);
  bool ViafIgnoreRelatedTitles() const;
  void SetUseDoubleWidthDiacritics(bool value);
  Utf8MarcRecordClass& ViafModuleScratchRecord();

  void Reset();

  // The whole digestion; the result codes are those `ViafResultMessage` explains.
  long ViafAddInfo(std::string viafIdOrUrl, Utf8MarcRecordClass& mainMarcRecord,
                   Utf8MarcRecordClass& scratchMarcRecord, long viaf670Retention, std::string& messageText,
                   bool add024ForViaf, bool add024ForDataFound);
};
ViafClass& SharedViafClass();

namespace ViafClassAssistant1 {

void ResetViafElements();
long DescribeWorkingRecord(Utf8MarcRecordClass& record, std::string& message);

// Fetch and sources.
// The service failed (or had no such page): said in the message list already, so the
// result has no box of its own.
inline constexpr long kViafServiceFailed = -10;
long NormalizeViafUrl(std::string& url);
long FetchViafCluster(const std::string& url, Utf8MarcRecordClass& scratch);
// `item` is the cluster page's list item of the source (nullptr for a source's own page,
// which is `page`).
long DigestViafSource(const MarkupNode* item, const std::string& page, Utf8MarcRecordClass& scratch,
                      bool sourcePage, const std::string& counter, const std::string& pageUrl);
// The name a source page's code stands for.
std::string ViafSourceName(const std::string& code, Utf8MarcRecordClass& record);

// Gathering.
void GatherRecordElements(Utf8MarcRecordClass& record, long sourceNumber, std::string& summary, bool check670,
                          bool emptyFirst);
void GatherFieldElements(const std::string& label, bool indicatorsCount, bool eachSubfield,
                         Utf8MarcRecordClass& record, const std::string& codes, const std::string& otherCodes,
                         long sourceNumber, const std::string& presetText, const std::string& presetNorm,
                         const std::string& presetOther, const std::string& tagOverride);
void SplitFieldForElement(Utf8MarcRecordClass& record, const std::string& codes, const std::string& otherCodes,
                          std::string& text, std::string& norm, std::string& other);
void StoreGatheredElement(const std::string& label, Utf8MarcRecordClass& record, std::string text,
                          const std::string& norm, const std::string& other, bool indicatorsCount,
                          long sourceNumber, const std::string& tagOverride);

// The view readers.
// A mark ‡v, ‡x, ‡y or ‡z inside a name heading (X00, X10, X11 of the MARC 21 tag) is
// kept as the name's text, and the box says so; other texts come back as they are.
std::string SubdivisionMarksAsText(const std::string& tag, const std::string& text);
std::string CleanViafViewText(std::string& tag, std::string& ind1, std::string& ind2, const std::string& value,
                              Utf8MarcRecordClass& record, bool unused = false);
// The same cleaning for a field text already read as a record (its delimiters are
// structure, its references decoded): nothing of its text becomes a delimiter, and
// nothing is decoded a second time.
std::string CleanReadFieldText(const std::string& value, Utf8MarcRecordClass& record);
// A view page (or a row of one) is read as HTML; the rows are those of the page's tables.
void ReadMarc21SourceView(const std::string& view, Utf8MarcRecordClass& record);
void ReadMarc21SourceRows(const std::vector<viaf_internal::ViewRow>& rows, Utf8MarcRecordClass& record);
void AddSortedViafTagFields(Utf8MarcRecordClass& record);
void ReadViafTagsRow(const std::string& row, Utf8MarcRecordClass& record);
void ReadViafTagsRow(const viaf_internal::ViewRow& row, Utf8MarcRecordClass& record);
void ReadUnimarcSourceView(const std::string& view, Utf8MarcRecordClass& record);
void ReadUnimarcSourceRows(const std::vector<viaf_internal::ViewRow>& rows, Utf8MarcRecordClass& record);
void ParseUnimarcCodedDates(Utf8MarcRecordClass& record, const std::string& code, const std::string& text,
                            std::string& startDate, std::string& endDate);
std::string BuildCodedDate(Utf8MarcRecordClass& record, bool beforeCommonEra, const std::string& year,
                           const std::string& month, const std::string& day, const std::string& qualifier);
std::string Iso3166CountryName(const std::string& code);
// Forgets the country table, so that the next look-up reads the file again (tests).
void ForgetIso3166Table();
void ReadSelectedCoauthors(const std::string& page, Utf8MarcRecordClass& record);
void ReadSelectedCoauthors(const MarkupNode& page, Utf8MarcRecordClass& record);
void RemoveHeadingsAlreadyInRecord(Utf8MarcRecordClass& working, Utf8MarcRecordClass& webRecord);

// Elimination, dialog and writing.
void VIAF_30_EliminateUnneededElements();
// With `byChoiceFlags` and no preset, the lines chosen are those whose `Unchosen` is off.
void ShowElementLines(std::string& selection, std::string& dialogText, long& lineCount, long& chosenCount,
                      Utf8MarcRecordClass& record, bool& anyVerifiable, bool& anyChosenVerifiable,
                      const std::string& preset, bool byChoiceFlags = false);
// The candidate behind dialog line `number` as a dialog row; false when there is none.
bool ViafElementRow(long number, ChoiceDialogRow& row);
// Change of the dialog's candidate `number`: its tag, indicators and text from `changed`
// (its other subfields emptied when the tag changes), the line added to `selection`, every
// candidate's choice kept in its `Unchosen`, the candidates sorted and the lines rebuilt
// against `reference` with those choices. An empty display when there is no such line.
// Verify of the dialog's chosen candidates whose tag is one of `verifiableTags`: they are
// verified on the web in a scratch record under a placeholder heading, and each verified
// field's $2 becomes the candidate's vocabulary (in its other subfields) and the rest its
// text. The rebuilt display (choices as in `selection`), or "" when no candidate changed.
std::string VerifyViafElementRows(const std::string& selection, const std::string& verifiableTags,
                                  Utf8MarcRecordClass& reference);
ChoiceDialogDisplay ChangeViafElementRow(long number, const ChoiceDialogRow& changed, const std::string& selection,
                                         Utf8MarcRecordClass& reference);
long DigestSourceElements(const std::string& sourceName, Utf8MarcRecordClass& record, long retention);
void SortElementsByTagAndText();
void AddDatedReferenceCandidates(Utf8MarcRecordClass& record);
std::string HeadingDateFrom046(const std::string& text);
bool CandidateInRecord(Utf8MarcRecordClass& record, const GatheredElement& candidate);
void CiteMinimumContributors(Utf8MarcRecordClass& record, std::string& selection);
void Subfield2ToUri(Utf8MarcRecordClass& record);
bool MatchesWildcardPattern(const std::string& pattern, const std::string& text);
std::string ShortenDialogLine(const std::string& line);

}  // namespace ViafClassAssistant1

// The Web tab's VIAF request: runs the digestion on the working record, shows the
// message its result calls for (title "Digest VIAF information"), asks the LC/NACO
// question once and runs again on Yes. Returns the digestion's last result.
long HandleViafRequest(const std::string& viafIdOrUrl, Utf8MarcRecordClass& working,
                       Utf8MarcRecordClass& scratch);
// The message a result calls for ("" for 1, -3 and unknown results).
std::string ViafResultMessage(long result, const std::string& messageText);
