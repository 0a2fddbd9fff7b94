#pragma once

// The web verifier: one shared object that looks the headings and controlled terms of
// the open authority record up on the web and keeps, for every heading it met, what was
// found where (the result store) and the report list the message list shows.
//
// Result flags of a detail element: 1 found and valid, 2 found but not a valid heading,
// 4 not found but acceptable, 8 found in the wrong vocabulary, 16 a correction has been
// offered, 32 not verified because the service failed (or Cancel). None of 1, 2, 4, 8
// and 32 means not found.
//
// A run in which a heading's lookup failed leaves the record as it was: its report list
// keeps the headings that were answered and ends with one line a failed service ("LC
// linked data could not be reached (time-out after 10 s); 12 headings were not
// verified."); the headings not verified get no mark.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class Utf8MarcRecordClass;
struct MarkupPage;

// The national library's linked-data service, where published headings and terms live.
inline constexpr const char* kPublishedHost = "id.loc.gov";
inline constexpr const char* kPublished = "http://id.loc.gov";
namespace WebVerificationAssistant1 {
struct VerifiableTagRow;
struct VerificationMethodEntry;
}

struct VerificationDetailRef {
    std::string DetailVocabulary;  // normalized code(s) searched ("NAF")
    std::string DetailTags;        // tag of the field the heading came from
    int DetailNumber = 0;
};

struct VerificationRawForm {
    std::string RawHeading;
    std::vector<VerificationDetailRef> DetailRefs;
};

struct VerificationMaster {
    std::string NormalizedHeading;
    std::vector<VerificationRawForm> RawForms;
};

struct VerificationDetail {
    int Flags = 0;
    int MasterIndex = 0;
    std::string HeadingType;
    std::string SearchedHeading;
    std::string DisplayHeading;
    std::string RealHeadingFromRecord;
    std::string ReportHeading;
    std::string Reserved;
    std::string StandardIdentifier;
    std::string FoundUri;
    std::string FailedService;  // with kVerifiedFailed: the service that could not answer
};

// What one verified (or unverified) piece of a field leaves for the re-forming of fields
// after the field loop: the subfield as found and what goes with it.
struct ExtensionSubfield {
    std::string SortKey;              // Tag followed by ExtraneousSubfields
    std::string ExtraneousSubfields;  // identifying subfields, $2 and $0, delimited
    std::string RwoUri;               // for $1; "" when none
    std::string OtherSubfields;       // further delimited subfields that travel with it
    std::string Tag;
    int OriginPointer = -1;           // the field current when the element was made
    std::string Indicators;
    std::string Subfield2Code;
    std::string SubfieldCode;
    std::string SubfieldText;         // may hold combined subfields after the first
    std::string SubfieldNorm;
    int FieldPointer = -1;
    std::string FieldText;
};

enum VerificationFlag : int {
    kVerifiedFound = 1,
    kVerifiedNotValid = 2,
    kVerifiedAcceptable = 4,
    kVerifiedWrongFile = 8,
    kVerifiedReported = 16,
    kVerifiedFailed = 32,
};

struct WebRequest;
struct WebOutcome;

class WebVerificationClass {
public:
    WebVerificationClass();
    ~WebVerificationClass();
    WebVerificationClass(const WebVerificationClass&) = delete;
    WebVerificationClass& operator=(const WebVerificationClass&) = delete;

    // --- Options -------------------------------------------------------------------
    const std::string& VerificationTags() const { return verificationTags_; }
    void SetVerificationTags(const std::string& value) { verificationTags_ = value; }
    bool VerificationReportIncludeOnlyNotFound() const { return reportOnlyNotFound_; }
    void SetVerificationReportIncludeOnlyNotFound(bool value) { reportOnlyNotFound_ = value; }
    bool VerificationOf372AllowsNafSeries() const { return nafSeries372_; }
    void SetVerificationOf372AllowsNafSeries(bool value) { nafSeries372_ = value; }
    const std::string& VerificationAddSubfield0() const { return addSubfield0_; }
    void SetVerificationAddSubfield0(const std::string& value) { addSubfield0_ = value; }
    const std::string& VerificationAddSubfield4() const { return addSubfield4_; }
    void SetVerificationAddSubfield4(const std::string& value) { addSubfield4_ = value; }
    bool Generate024FromWikimedia() const { return generate024_; }
    void SetGenerate024FromWikimedia(bool value) { generate024_ = value; }
    bool CombineCombinableFields() const { return combine_; }
    void SetCombineCombinableFields(bool value) { combine_ = value; }
    bool DoNotVerifyIf0Or1Present() const { return doNotVerifyIf0Or1_.value_or(false); }
    void SetDoNotVerifyIf0Or1Present(bool value) { doNotVerifyIf0Or1_ = value; }
    const std::string& ConfigurationFilePath() const { return configurationFilePath_; }
    void SetConfigurationFilePath(const std::string& value) { configurationFilePath_ = value; }
    // Kept by the option set; the object keeps no copy.
    bool VerificationNotFoundContinue() const;
    void SetVerificationNotFoundContinue(bool value);
    // Kept by the request pacing.
    bool LcWaitTillReadyIncludeSearch() const;
    void SetLcWaitTillReadyIncludeSearch(bool value);
    bool LcWaitTillReadyIncludeRetrieval() const;
    void SetLcWaitTillReadyIncludeRetrieval(bool value);
    bool LcWaitTillReadyIncludeRwoRequest() const;
    void SetLcWaitTillReadyIncludeRwoRequest(bool value);
    int LcWaitTillReadyMaximum() const;
    void SetLcWaitTillReadyMaximum(int value);
    // The scratch record's switch.
    bool UseDoubleWidthDiacritics() const;
    void SetUseDoubleWidthDiacritics(bool value);

    // --- The run --------------------------------------------------------------------------
    // Verifies the record in place; True when it changed. An error inside the run leaves
    // the record as it was and is reported to the message centre.
    bool SecondaryRdaVerification(Utf8MarcRecordClass& record);
    bool New_SecondaryRdaVerification(Utf8MarcRecordClass& record);
    // Report a 667 "URIs added" note instead of deleting it.
    void SetMakeNoChange(bool value) { makeNoChange_ = value; }

    // --- Results of a run ------------------------------------------------------------
    const std::string& FieldsNotVerified() const { return fieldsNotVerified_; }
    const std::string& ReturnedWikimediaURL() const { return returnedWikimediaUrl_; }
    int VerificationReportCount() const { return static_cast<int>(reportList_.size()); }
    void SetVerificationReportIndex(int index);
    int VerificationReportIndex() const { return reportIndex_; }
    // The selected report entry with its marks ("!" not found, "*" wrong vocabulary,
    // upper case for not valid); "" when none is selected.
    std::string VerificationReportHeading();
    // A report entry with its marks, as VerificationReportHeading gives it.
    std::string MarkedReportHeading(const std::string& entry);
    const std::vector<std::string>& VerificationReportList() const { return reportList_; }
    // True when the last run could not verify every heading (a service failed, or Cancel)
    // and so left the record as it was.
    bool RunLeftRecordUnverified() const { return runUnverified_; }
    // The lines of the last run's report that name a failed service or the Cancel ("LC
    // linked data could not be reached (time-out after 10 s); 12 headings were not
    // verified."); empty when every service answered.
    const std::vector<std::string>& RunFailureLines() const { return runFailureLines_; }

    // --- Result store -------------------------------------------------------------------
    // Creates a detail element for one lookup and links it under its raw form and master;
    // `master` 0 finds or makes the master and is left holding it. Returns the detail's
    // number (also VerificationResultDetailCount()).
    int AddVerificationResult(int& master, const std::string& rawHeading, const std::string& normalizedHeading,
                              const std::string& vocabulary);
    void AddReportHeading(Utf8MarcRecordClass& record, const std::string& heading);
    // Adds "naf" or "lcsh" (from the detail's identifier) to the blank-separated list.
    void AddSubfield2CodeOfResult(int detail, std::string& codes) const;
    int VerificationResultMasterCount() const { return static_cast<int>(masters_.size()); }
    int VerificationResultDetailCount() const { return static_cast<int>(details_.size()); }
    VerificationMaster& Master(int n) { return masters_[static_cast<size_t>(n - 1)]; }
    VerificationDetail& Detail(int n) { return details_[static_cast<size_t>(n - 1)]; }
    // The master number of a normalized heading, 0 when none.
    int MasterNumberOf(const std::string& normalizedHeading) const;

    // Empties the result store, the report list and the per-run lists; empties the
    // authority record cache. Options keep their values.
    void Reset(Utf8MarcRecordClass& record);
    // The set-up before a record; `force` rebuilds the verifiable-tag table.
    void PrepareForRecord(Utf8MarcRecordClass& record, bool force);
    bool TagTablePrepared() const { return tagTablePrepared_; }

    // --- Detail texts and table queries ------------------------------------------------
    std::string ExposeVerificationDetail(const std::string& headingOfInterest, Utf8MarcRecordClass& record);
    std::string ExposeAllHeadingChangeDetail(Utf8MarcRecordClass& scratch);
    bool ExposeVerificationProperties(Utf8MarcRecordClass& record, const std::string& tag, std::string& verifiable,
                                      std::string& identifying, std::string& notVerifiable);
    std::string IdentifyingSubfields(const std::string& tag, Utf8MarcRecordClass& record);
    const std::string& LastExposedVocabulary() const { return lastExposedVocabulary_; }
    const std::string& LastExposedIdentifier() const { return lastExposedIdentifier_; }
    // The current field as "TAG $a text $2 code"; moves the subfield cursor.
    std::string FieldDisplayText(Utf8MarcRecordClass& record);
    bool HaveWeTestedThisAlready(const std::string& term, std::string& testedList, Utf8MarcRecordClass& record);

    // Whether the current field may be verified (see the .cpp for the rules of 375,
    // 377 and 382).
    bool CheckFieldPreconditions(Utf8MarcRecordClass& record, bool& stop375, const std::string& tag,
                                 bool& marcLanguageCodes, long& mediumCount);

    // Drops a trailing region word ("Ruhr Valley (Germany)" -> "Ruhr (Germany)"); the
    // position at which it was found, 0 when nothing could be dropped.
    int StripRegionWord(const std::string& placeName, std::string& reduced) const;

    // Marks used to find addresses and the 008 in fetched pages.
    const std::string& RwoUriQuoted() const { return rwoUriQuoted_; }
    const std::string& RelatorUriQuoted() const { return relatorUriQuoted_; }
    const std::string& Marc008Marker() const { return marc008Marker_; }

    // --- "URIsAndMore.cfg" ------------------------------------------------------------
    // Loads the file of the folder into the map unless it is loaded; a file that cannot
    // be opened leaves it not loaded, so the next lookup tries again.
    void Field024_FillArray(Utf8MarcRecordClass* record, const std::string& configurationFolder, bool doThe024Thing);
    // The value of the element in the section, or the default.
    std::string Field024_SupplyConfiguration(const Utf8MarcRecordClass* record, const std::string& stanza,
                                             const std::string& element, const std::string& defaultValue);
    bool Field024DataLoaded() const { return field024Loaded_; }
    // Why "URIsAndMore.cfg" could not be read (its path and the reason), told once as a
    // validator notice; "" while it could be.
    const std::string& UriConfigurationProblem() const { return uriConfigurationProblem_; }
    // The $2 code of a URI by the stem that follows its "//"; False when no stem matches.
    bool Field024DetermineSubfield2FromPattern(const std::string& uri, const std::string& configurationFolder,
                                               std::string& subfield2);
    // Puts this object's configuration reader behind the web layer's 024 configuration.
    void InstallField024ConfigurationReader();

    // --- Identifiers and headings by LCCN --------------------------------------------------
    // Delimiter, "0" and the linked-data address of the record number in the vocabulary;
    // "" for an empty argument or a vocabulary without a record path.
    std::string GenerateSchemeUriFromBits(Utf8MarcRecordClass& record, const std::string& vocabulary,
                                          const std::string& recordNumber);
    std::string GenerateLinkedLcUrlFromBits(Utf8MarcRecordClass& record, const std::string& vocabulary,
                                            const std::string& lccn) {
        return GenerateSchemeUriFromBits(record, vocabulary, lccn);
    }
    // The MARCXML address of an LCCN by its prefix; "" when the prefix has none.
    static std::string MarcxmlAddressOfLccn(const std::string& lccn);
    // The 1XX heading of the LCCN's record as display text ("--" before $v $x $y $z), its
    // normalized form in `normalized`; "" when no record or no 1XX. `page` is the record's
    // MARCXML when the caller has it.
    std::string FindRealHeadingFromLCCN(Utf8MarcRecordClass& record, std::string& normalized, const std::string& lccn,
                                        const std::string& page);
    // The real-world-object address of a name LCCN's record page, "" when none.
    std::string FindRwoUriForLccn(const std::string& lccn, Utf8MarcRecordClass& record);
    // Inserts, after the first three-letter $4 code without one, the relator URI that the
    // code's page gives; one URI per call.
    void AddRelatorUris(Utf8MarcRecordClass& record);

    // --- 024 work -----------------------------------------------------------------------
    // Adds the URIs the rules give for the current 024 field's identifier. Rules that ask
    // for a page test fetch the page, except in assigning mode, which fetches nothing.
    void Field024Inspection(const std::string& tag1xx, Utf8MarcRecordClass& record);
    void Field024AssignOne(Utf8MarcRecordClass& record, const std::string& tag1xx);
    // Every 024 of the record without $0 or $1 in assigning mode; true when one changed.
    bool AssignUrisToRecord024s(Utf8MarcRecordClass& record);
    static bool CompareTextUnderPattern(const std::string& pattern, const std::string& text);
    // The Wikidata item of a Wikipedia article cited in a 670 $u, for a record that cites
    // no Wikidata yet; "" otherwise.
    void Field024Work(Utf8MarcRecordClass& record, std::string& returnedWikimediaUrl);
    // The caption shown while a field is inspected ("Testing: ...").
    const std::string& Caption() const { return caption_; }

    // --- One-term lookup ---------------------------------------------------------------
    // Looks the term up in each vocabulary of the blank-separated list until one has it;
    // every search leaves a detail element. Returns the element of the hit, else that of
    // the first miss. A hit in a name or subject vocabulary counts only when its record's
    // heading matches the term. `verifiableCount` is the field's count of verifiable
    // subfields (a wrong-vocabulary hit in a field of one is offered as a correction).
    // An earlier result of the run for the same term and tag is reused unless
    // `ignoreEarlierResults`; a term of the replacement table counts as found. With the
    // label technique a term the resolver does not know gives 0 (nothing recorded).
    int LookupOneTerm(Utf8MarcRecordClass& record, const std::string& term, const std::string& tag,
                      const std::string& subfield2Codes, bool subdivisionSearch, std::string& subfield2Out,
                      std::string& subfield0Out, int verifiableCount, bool ignoreEarlierResults = false);
    // The reuse of an earlier result of the run: True with the detail in `reused` when the
    // term was found under this tag in one of `codes` (upper case, blank-separated);
    // otherwise `reduced` is the list without the codes it was already tried in without
    // success, and `firstNotFound` the first such result.
    bool FindPreviousResult(const std::string& term, const std::string& key, bool skip, const std::string& codes,
                            Utf8MarcRecordClass& record, const std::string& tag, std::string& subfield2Out,
                            std::string& subfield0Out, std::string& triedCodes, int& firstNotFound,
                            std::string& reduced, int& reused, int verifiableCount);
    // The label technique for one vocabulary code: True with the detail in `detail` when
    // the label resolver knows the term (and, for subject-like vocabularies, the record's
    // heading is the term). `mismatch` tells a record whose heading differs.
    bool SecondaryRdaVerification_OneField_OneSubfield_OnePiece_LcLabel(int& detail, const std::string& term,
                                                                        const std::string& code,
                                                                        Utf8MarcRecordClass& record,
                                                                        const std::string& key, std::string& mismatch,
                                                                        const std::string& tag,
                                                                        std::string& subfield0Out,
                                                                        bool tagBasedSecondary, int master,
                                                                        std::string& subfield2Out);
    // A language of a 377 by its name or code on the label search; its detail, 0 when none.
    int LanguageLookup(Utf8MarcRecordClass& record, const std::string& term, const std::string& key,
                       const std::string& tag, std::string& subfield2Out, std::string& subfield0Out, int& retries);
    // A geographic area ("MARCGAC") or content type ("RDACONTENT") whose label is the term,
    // from the search's result table; its detail, 0 when none.
    int CodeListLookup(Utf8MarcRecordClass& record, const std::string& term, const std::string& key,
                       const std::string& code, const std::string& tag, std::string& subfield2Out,
                       std::string& subfield0Out, int verifiableCount, int& retries);
    // The MeSH query for a term ("descriptor--qualifier" or "descriptor/qualifier" asks for
    // the pair).
    static std::string MeshQueryRequest(const std::string& term);
    // A MeSH hit recorded, its detail; 0 when the query names no descriptor of the MeSH
    // service.
    int MeshLookup(Utf8MarcRecordClass& record, const std::string& term, const std::string& key, const std::string& tag,
                   std::string& subfield2Out, std::string& subfield0Out, int verifiableCount, int& retries);
    // A term of "VerificationReplacements.cfg" recorded as found under `code`; True with
    // the detail in `detail`.
    bool SecondaryRdaVerification_OneField_OneSubfield_OnePiece_Replacement(const std::string& term,
                                                                            const std::string& key,
                                                                            const std::string& code,
                                                                            Utf8MarcRecordClass& record,
                                                                            const std::string& tag, int& detail,
                                                                            std::string& subfield2Out);
    // One term in one vocabulary outside a run; the flags of its result (0 when none).
    // A found term gives the tag stem ("51" geographic, else "10"), the vocabulary as $2
    // and its display heading. The result lists of the last run are kept.
    int VerifySingleTerm(const std::string& vocabulary, const std::string& tag, const std::string& term,
                         std::string& returnTagStem, Utf8MarcRecordClass& scratch, std::string& returnSubfield2Code,
                         std::string& returnDisplay1xxField, std::string& subfield0Code);
    // The term as it stands in a search query: punctuation and non-ASCII octets
    // percent-encoded, blanks around "--" dropped.
    static std::string SearchFormOfTerm(const std::string& term);
    // The label search request of a normalized vocabulary code, "" for a code it cannot
    // search.
    static std::string LabelSearchRequest(const std::string& code, const std::string& searchForm,
                                          bool geographicOnly);

    // --- One field, one subfield ---------------------------------------------------------
    // Verifies the record's current field with its row of the verifiable-tag table; the
    // pointer lists hold field pointers each followed by a blank.
    void New_SecondaryRdaVerification_OneField(Utf8MarcRecordClass& record,
                                               const WebVerificationAssistant1::VerifiableTagRow& row,
                                               std::string& fldPointersWith2, std::string& fldPointersWithout2,
                                               bool& splittingForbidden);
    // Verifies one text in the blank-separated vocabularies ("*naf*": the field's own);
    // True when a found heading was accepted. May rewrite the current subfield to the form
    // found when only normalization tells them apart.
    bool New_SecondaryRdaVerification_OneField_OneSubfield(const WebVerificationAssistant1::VerificationMethodEntry& method,
                                                           Utf8MarcRecordClass& record, const std::string& tag,
                                                           const std::string& subfieldCode,
                                                           const std::string& subfieldText, const std::string& codes,
                                                           std::string& returned2, std::string& returned0,
                                                           std::string& returnedText, bool forbidBreakup,
                                                           bool ignoreEarlierResults, bool useLcLabel);
    // One lookup of a text in one vocabulary; the number of the detail that holds it.
    int OnePiece(Utf8MarcRecordClass& record, const std::string& text, const std::string& tag,
                 const std::string& code, bool subdivisionPreferred, std::string& returned2, std::string& returned0);
    // NAF lookups of the parts of a 370 place before each separator; nothing for other tags.
    void Verify370Pieces(const std::string& separator, Utf8MarcRecordClass& record, const std::string& text,
                         const std::string& tag);
    // The 370 place of the current subfield in the place table of "gacs.2.cfg"; on a hit the
    // subfield takes the table's form, the field its $2, $0 and $1, and True is returned.
    bool PlaceFromTable(Utf8MarcRecordClass& record, const std::string& ownCode, const std::string& vocabulary,
                        std::string& fldPointersWithout2);
    // A place written "Place, Larger place" looked up in the forms of a geographic
    // heading; True, with the detail in `result`, when a form made by this call was found.
    bool IndirectReconstruction(Utf8MarcRecordClass& record, std::string& acceptedCodes, const std::string& place,
                                const std::string& qualifier, int& result, std::string& subfield0);
    void AddReconstructionCandidate(const std::string& heading, const std::string& code);
    // The term without its trailing region word, in NAF and then LCSH; the LCSH detail, 0
    // when there was no region word.
    int VerifyWithoutRegionWord(Utf8MarcRecordClass& record, const std::string& term, const std::string& tag);
    // heading--subdivision as a subject heading; True when found.
    bool VerifyLcshSubdivision(Utf8MarcRecordClass& record, const std::string& heading, const std::string& subdivision);
    // The endgame of a changed record: split and combine attribute fields when fields are
    // combined, then relator URIs.
    void Verification_Endgame(Utf8MarcRecordClass& record);
    // Re-forms the fields verified without $2 from their elements and adds $0 and $1; True
    // when the record counts as changed.
    bool ReformSplitFields(Utf8MarcRecordClass& record, std::string& fldPointersWith2,
                           std::string& fldPointersWithout2, bool splittingForbidden);

    // The extension-subfield list of the run (element n is prvaRdaExtensionSubfields[n - 1]).
    std::vector<ExtensionSubfield> prvaRdaExtensionSubfields;
    int prvlRdaExtensionSubfieldsLast() const { return static_cast<int>(prvaRdaExtensionSubfields.size()); }
    void AddOneExtensionSubfields(Utf8MarcRecordClass& record);
    void InitEndgameField(Utf8MarcRecordClass& record, int n);
    std::string CurrentSubfieldCode;
    // The normalized code of the field's own vocabulary after it failed.
    std::string gblsPretendedSubfield2Code;

    // Per-field working members.
    std::string CurrentFieldTag;
    int CurrentFieldPointer = 0;
    int FieldMatchCount = 0;
    int Is370Field = 0;
    bool prvbIfFoundForceFoundInWrongFile = false;
    std::unordered_map<int, std::string> FieldTextByNumber;
    std::vector<std::pair<std::string, std::string>> PlaceCandidates;

    Utf8MarcRecordClass& ScratchRecord();

private:
    struct FieldRun;
    void VerifyBySubfields(Utf8MarcRecordClass& record, const WebVerificationAssistant1::VerifiableTagRow& row,
                           FieldRun& run);
    void VerifyWholeHeading(Utf8MarcRecordClass& record, const WebVerificationAssistant1::VerifiableTagRow& row,
                            FieldRun& run);
    void VerifyConferencePlaces(Utf8MarcRecordClass& record, FieldRun& run);
    void CompleteVerifiedField(Utf8MarcRecordClass& record, FieldRun& run);
    void RecordOutcome(Utf8MarcRecordClass& record, FieldRun& run, bool verified, const std::string& returned2,
                       const std::string& returned0);
    void SubdivisionPass(Utf8MarcRecordClass& record, const std::string& cleaned, const std::string& code,
                         const std::string& tag, bool forbidBreakup, bool& runningResult);
    void AddLinksOfElement(Utf8MarcRecordClass& record, const ExtensionSubfield& element, bool& added0);
    // The label search page of a request of the published form as the HTML reader read
    // it; a page not read (`Read` false) when the service could not answer usefully, the
    // failure named and counted (the fetch layer retries a server error a bounded number
    // of times).
    MarkupPage FetchWithRetries(const std::string& request, int& retries);
    // A fetch made for a heading's lookup: a failure is counted, so that the miss the
    // lookup then records is marked not verified and the run leaves the record alone.
    WebOutcome LookupFetch(const WebRequest& request);
    // An answer of `service` (a key of "WebServices") that holds a piece of the wrong form
    // (an identifier, a path, a text): it is named as unusable in the run's report and
    // counted as a failed lookup, so that nothing of it reaches the record.
    void UnusableLookupAnswer(const std::string& service, const std::string& reason);
    // Records a search that found nothing (or could not be made, when a lookup fetch
    // failed since `failuresBefore`); the detail's number.
    int RecordMiss(const std::string& term, const std::string& key, const std::string& code, int failuresBefore);
    // The report lines of the run's failed services, the headings they left unverified
    // taken out of the list.
    void ReportFailedServices(bool cancelled);
    // The authority record of an LCCN into the scratch record, from the cache or fetched
    // (and then cached); False when there is none.
    bool LoadAuthorityRecord(const std::string& lccn, const std::string& recordUrl);
    bool ConfirmFromRecord(Utf8MarcRecordClass& record, const std::string& code, const std::string& tag,
                           const std::string& lccn, const std::string& recordUrl, const std::string& key,
                           bool& notValid);
    void WrongVocabularyStep(Utf8MarcRecordClass& record, int detail, const std::string& code, int verifiableCount,
                             std::string& subfield0Out);
    std::string Normalized(Utf8MarcRecordClass& record, const std::string& text);

    bool makeNoChange_ = false;
    int failedLookups_ = 0;           // lookup fetches of the run that failed
    std::string lastFailedService_;   // the service of the last of them
    bool runUnverified_ = false;
    std::vector<std::string> runFailureLines_;
    std::vector<std::string> runHeadings_;  // the run's headings as a cancelled run lists them
    bool lookupIgnoresEarlier_ = false;  // for the lookups of the current one-subfield call
    bool lookupUsesLabel_ = false;
    // The result the last one-subfield call accepted, else 0. An accepted earlier result
    // is not the newest detail, so the callers read this one.
    int lastAcceptedDetail_ = 0;
    int DecidingDetail() const { return lastAcceptedDetail_ > 0 ? lastAcceptedDetail_ : VerificationResultDetailCount(); }
    std::string verificationTags_;
    bool reportOnlyNotFound_ = false;
    bool nafSeries372_ = false;
    std::string addSubfield0_ = "FFFFFFFFFF";
    std::string addSubfield4_ = "FFFFFFFFFF";
    bool generate024_ = false;
    bool combine_ = false;
    std::optional<bool> doNotVerifyIf0Or1_;
    std::string configurationFilePath_;

    std::string fieldsNotVerified_;
    std::string returnedWikimediaUrl_;
    std::vector<std::string> reportList_;  // entry n is reportList_[n - 1]
    int reportIndex_ = -1;
    std::vector<VerificationMaster> masters_;
    std::vector<VerificationDetail> details_;
    bool tagTablePrepared_ = false;
    std::string lastExposedVocabulary_;
    std::string lastExposedIdentifier_;

    std::unordered_map<std::string, std::string> field024Data_;  // "section:element" -> value
    bool field024Loaded_ = false;
    std::vector<std::pair<std::string, std::string>> uriStems_;  // "//stem", code
    bool uriStemsLoaded_ = false;
    std::string uriConfigurationProblem_;
    // The file's content; false (and the problem told) when it exists but cannot be read.
    bool ReadUriConfiguration(const std::filesystem::path& file, std::string& content);
    bool assign024_ = false;
    std::string caption_;

    std::string rwoUriQuoted_;
    std::string relatorUriQuoted_;
    std::string marc008Marker_;
    std::unique_ptr<Utf8MarcRecordClass> scratch_;
};

// The Wikipedia-article-to-Wikidata lookup of the Wikidata digestion, whose routine
// lives in the sources library; the composition root installs it. Gives the entity URI
// or "".
void SetWikipediaToWikidataLookup(std::function<std::string(const std::string& articleUrl)> lookup);

// Expands the placeholders of a replacement heading ("{acute}", "{yyyymmdd}"); the
// session's brace notation, installed by the composition root; the text unchanged
// without one.
void SetReplacementHeadingExpander(std::function<std::string(const std::string& text)> expander);

// The one verifier of the program, created on first use.
WebVerificationClass& WebVerifier();
// Puts the verifier behind the web layer's 024 configuration and the record operations'
// verifier calls (reset, configuration folder, 024 assignment). Called by the
// composition root.
void InstallWebVerifier();
