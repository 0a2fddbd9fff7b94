#pragma once

// The RDA assistant: the RDA switches, the field-adding pipeline the record operations
// run over an authority record, and the assistant's own message list (filled in
// report-only mode, copied into the message centre by the session).

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

class ParsedMarcRecord;
class Utf8MarcRecordClass;

// The assistant's switches, taken from the values the option setters keep.
struct RdaAssistantOptions {
    bool AuthorityAdd046 = false;
    bool AuthorityAdd336 = false;
    bool AuthorityAddField33XUseBothAAndB = false;
    bool AuthorityAdd368 = false;
    bool AuthorityAdd368d = false;
    bool AuthorityAdd370 = false;
    bool AuthorityAdd370InAllCases = false;
    bool AuthorityAdd370UseSubfieldE = false;
    bool AuthorityAdd370Country = false;
    bool AuthorityAdd372 = false;
    bool AuthorityAdd372Main = false;
    bool AuthorityAdd372Session = false;
    bool AuthorityAdd372Preview = false;
    std::string SubjectsOfInterest;
    bool AuthorityAdd373 = false;
    // The option set's "Field373", "Field373Title" and "Field373NonCommercial".
    bool AuthorityAdd373CorporateConference = false;
    bool AuthorityAdd373Title = false;
    bool AuthorityAdd373NonCommercial = false;
    bool AuthorityAdd376 = false;
    bool AuthorityAdd377 = false;
    bool AuthorityAdd377EvenIfNoSubfieldL = false;
    bool AuthorityAdd378 = false;
    bool AuthorityAdd380 = false;
    bool AuthorityAdd380ForAllSeries = false;
    bool AuthorityAdd380Controlled = false;
    bool AuthorityAdd381 = false;
    bool AuthorityAdd381ForAllUnnumberedSeries = false;
    bool AuthorityAdd383 = false;
    bool AuthorityAdd384 = false;
    bool AuthorityAdd382DealWithParentheses = false;
    bool AuthorityAdd510 = false;
    bool AuthorityAdd024 = false;
    bool AuthorityAddEvenIfNotRda = false;
    bool CombineCombinableFields = false;
    bool Combine046Fields = false;
    // Report instead of changing (the validator's switch of the same name).
    bool MakeNoChange = false;
};

// One entry of the assistant's message list.
struct RdaMessage {
    std::string Tag;  // 3 characters
    int16_t Offset = 0;
    int16_t Length = 0;
    int32_t FldPointer = 0;
    std::string MessageText;
    std::string OperatorCorrection;
};

namespace RdaAssistant {

// The switches as the settings hold them now (read afresh at each call).
const RdaAssistantOptions& Options();

// Adds the RDA fields the switches ask for to authorityRecord (ISO 2709 text, changed
// in place), reading the bibliographic record. Returns false when a step failed: the
// record is then as given and AuthorityAddFieldsErrorMessage names the step. The text
// form, for a caller that holds the records only as text: it reads both and writes the
// authority record again.
bool AuthorityAddFields(std::string& authorityRecord, const std::string& bibliographicRecord,
                        bool operatorInterventionPossible, Utf8MarcRecordClass& scratchRecord,
                        bool makeNoChange);
// The same on the parsed record itself, reading `bibliographic` (nullptr for none; a step
// that needs it works on a copy): nothing is read from text or written. The record becomes
// the one with the fields added; when a step failed, or in report mode, it stays as given.
bool AuthorityAddFields(ParsedMarcRecord& authority, const Utf8MarcRecordClass* bibliographic,
                        bool operatorInterventionPossible, Utf8MarcRecordClass& scratchRecord,
                        bool makeNoChange);
// The label of the last stage begun.
std::string AuthorityAddFieldsErrorMessage();
bool Field383Added();
// The numeric designation the last run's 383 step was about to classify, for the thematic-index
// question when the step could not classify it; empty when the step did not reach one.
std::string Candidate383Text();
// Empties the returned-field list and the message list; clears Field383Added.
void Reset();

// Whether the pipeline adds 382 fields on its next run.
void SetAuthorityAdd382(bool value);
bool AuthorityAdd382();
// Hierarchical superiors gathered by the last run (510 headings to examine).
std::vector<std::string> HierarchicalSuperiors();
// What the 510 builder gathered in its run (it keeps the list until its next run).
void SetHierarchicalSuperiors(std::vector<std::string> superiors);

// The configuration folder the assistant reads its vocabularies from.
void SetFldOrderFolder(const std::string& folder);
std::string FldOrderFolder();

// The message list: identical reports (same field pointer, tag, text and correction)
// are kept once; a message with an empty text is always kept.
void RdaReportOneError(const std::string& tag, int16_t offset, int16_t length, const std::string& message,
                       const std::string& operatorCorrection, int32_t fldPointer);
int16_t MessageCount();
int16_t MessageCapacity();
// 1 to MessageCount selects that message; anything else selects none.
void SetMessageIndex(int index);
std::string MessageTag();
int16_t MessageOffset();
int16_t MessageLength();
std::string MessageText();
std::string MessageOperatorCorrection();
int32_t MessageFldPointer();

// The proposed 372 fields of the last run (tag, indicators, field text).
struct ReturnedField {
    std::string Tag;
    std::string Indicators;
    std::string Text;
};
int32_t ReturnedFieldCount();
void SetReturnedFieldIndex(int index);
std::string ReturnedFieldText();
void AddReturnedField(ReturnedField field);

// Brings the repeatable RDA fields into the style CombineCombinableFields chooses, after
// merging agreeing 046 fields when Combine046Fields is set. A $0 or $1 stays with the
// value before it in either style.
void DiscombobulateFieldsInRecord(Utf8MarcRecordClass& record);
// Settles a copy of `record`, read from `text`, its ISO 2709 form, into `scratch` (into a
// record object of its own when none is lent), as DiscombobulateFieldsInRecord settles a
// record. A record with no field the settling looks at (and the standard splitter in place)
// would come out of it as it went in, with nothing found: no copy is read. With no text,
// the copy takes the record as it is held (TakeRecordOrTextOf).
void DiscombobulateCopyOf(const Utf8MarcRecordClass& record, const std::string& text, Utf8MarcRecordClass* scratch);
// The field splitter the separating style runs first (bit 1 of its answer: the out text
// holds the values, one a line); by default the heading-variant fields' splitter.
void SetRepeatedSubfieldSplitter(
    std::function<int(Utf8MarcRecordClass&, const std::string&, const std::string&, std::string&)> splitter);
void DiscombobulateFieldsInRecord_Separate(Utf8MarcRecordClass& record);
void DiscombobulateFieldsInRecord_Combine(Utf8MarcRecordClass& record);
// complex046Signature becomes true when two dates of one group disagree (nothing is merged).
void Discombobulate046Fields_Combine(Utf8MarcRecordClass& record, bool& complex046Signature);
// True when the 046 merging of the last DiscombobulateFieldsInRecord met disagreeing dates.
bool Complex046Fields();

// The country a place qualifier names ("Ill." gives "United States"), or "".
std::string AuthorityAddField370Country_Test(Utf8MarcRecordClass& record, const std::string& potentialCountry);
// The "add 370 country" step over the record.
void AuthorityAddField370Country(Utf8MarcRecordClass& record);
// How many keys the place-to-country table holds.
int CountryKeyCount();

}  // namespace RdaAssistant

// The extra RDA fields an existing record may get.
namespace RdaAddExtraFields {

// Adds a field, or in report mode only reports it ("+F" correction); change mode leaves
// a change message in the message centre.
void AddOrReportField(Utf8MarcRecordClass& record, const std::string& tag, const std::string& indicators,
                      const std::string& fieldText, bool makeNoChange);

// The message of one addition: in report mode an "+F" correction in the assistant's
// list, in change mode a change message (the field is already added).
void ReportFieldAdded(Utf8MarcRecordClass& record, const std::string& tag, const std::string& indicators,
                      const std::string& fieldText, bool makeNoChange, int fldPointer);

// Adds subfield `code` to the field at fieldIndex (before its first `beforeCode` when it
// has one), or in report mode only reports it ("+S" correction); change mode leaves a
// change message.
void AddOrReportSubfield(Utf8MarcRecordClass& record, int fieldIndex, const std::string& tag, const std::string& code,
                         const std::string& text, bool makeNoChange, const std::string& beforeCode = "");

// 046 from the heading's dates, from the 7XX or 4XX of the same kind, or from a series'
// numbering and dates of publication.
void Add046Dates(Utf8MarcRecordClass& record, const Utf8MarcRecordClass& scratch, const std::string& tagDigits,
                 const std::string& headingTagTail, const std::string& trailingSubfields, bool makeNoChange);
// Why the $f of the record's name/title heading gives no 046 $k, as the message list
// shows it ("No 046 $k from the 100 $f 1973: it is later than the creator's death
// (1522), so it dates an edition, not the work"); "" when the heading has no such $f.
std::string HeadingWorkDateRefusal(Utf8MarcRecordClass& record);
// The 046 subfields a 640 text gives ("" and false when none).
bool Parse640DatesTo046(Utf8MarcRecordClass& record, const std::string& text, std::string& subfields);
// Takes a trailing date (yyyy, yyyy-mm, a season yyyy-21..24, maybe with "?") off text.
bool SplitTrailingDate(Utf8MarcRecordClass& record, std::string& text, std::string& date, bool& edtf);

// The text inside the final parenthetical qualifier, or "". With colonSwitch, colons
// inside inner parentheses become hyphens.
std::string FinalQualifierText(Utf8MarcRecordClass& record, const std::string& text, bool colonSwitch);
// The 1-based position of the "(" that opens the final qualifier, or 0.
long FindFinalQualifierStart(const std::string& text);

// 370 for a 110 or 111 without one: from the heading's $c, else from its final
// qualifier, else (inAllCases) the country of publication of the bibliographic record in
// scratch. The folder holds "gacs.2.cfg" and "country.cfg".
void Add370FromQualifiers(Utf8MarcRecordClass& record, const Utf8MarcRecordClass& scratch, const std::string& folder,
                          bool inAllCases, bool makeNoChange);
// The qualifier path of the above, for the heading at headingIndex.
void Add370FromFinalQualifier(Utf8MarcRecordClass& record, int headingIndex, const std::string& folder,
                              bool inAllCases, const Utf8MarcRecordClass& scratch, bool makeNoChange);
// 373 (110, 111) or 381 (130) for each piece of the heading's final qualifier that the
// folder's "CorporateQualifierCandidates.2.cfg" knows; 1 when a field was added.
int Add373Or381FromQualifier(Utf8MarcRecordClass& record, bool corporateConference, bool title, bool nonCommercial,
                             const std::string& folder, bool makeNoChange);
// 372 of a corporate or meeting record from the subject headings of the source record
// whose thesaurus subjectsOfInterest names; with preview the fields are only proposed in
// the returned-field list.
int Add372(Utf8MarcRecordClass& record, const Utf8MarcRecordClass& source, bool mainHeadings, bool sessions,
           const std::string& subjectsOfInterest, bool preview, bool makeNoChange);
// 377 from the heading's $l through the folder's "codes.cfg", or (evenIfNoSubfieldL) from
// the source record's 041 $a or 008/35-37; 1 when a 377 was added. languageText gets the
// $l text, addedText the 377 when it came from $l.
int Add377(Utf8MarcRecordClass& record, const Utf8MarcRecordClass& source, bool evenIfNoSubfieldL, std::string& languageText,
           const std::string& folder, std::string& addedText, bool makeNoChange);
// Forgets the languages looked up so far (for tests).
void ClearLanguageCodeCache();
// 380 of a title or name/title record from its final qualifier, from a series' 008, or
// from a libretto 400; 1 when the record has a 380 at the end, first380 then its text.
int Add380(Utf8MarcRecordClass& record, std::string& outText, std::string& first380, bool forAllSeries,
           bool controlled, bool makeNoChange);
int FormOfWorkTermCount();

// 378 $q from the heading's parenthesised $q.
void Add378FullerForm(Utf8MarcRecordClass& record, std::string& outText, bool makeNoChange);
// 376 type of family and prominent member from a family heading.
void Add376FamilyInfo(Utf8MarcRecordClass& record, std::string& outText, bool makeNoChange);

// 381 from an unnumbered series, a final "Selections" $k or "arr." $o, and the $s
// version; 1 when a 381 came from the heading's subfields. addedText gets the $s one.
int Add381(Utf8MarcRecordClass& record, std::string& outText, std::string& addedText, bool forAllUnnumberedSeries,
           bool makeNoChange);
// 380 fields of a series record by its 008/12.
void Add380ForSeries(Utf8MarcRecordClass& record, bool forAllSeries, bool headingHasT, const std::string& headingTag,
                     bool makeNoChange);
// 336 of a work record from the bibliographic record it was made from (derived there
// first when it has none); 1 when a 336 was added.
int Add336FromRelatedRecord(Utf8MarcRecordClass& record, Utf8MarcRecordClass& source, bool useBothAAndB,
                            bool makeNoChange);

// One entry of the other-attributes file: key in comparison form, the text to write
// (may be empty) and the $2 source (may be empty).
struct OtherAttributeEntry {
    std::string Key;
    std::string Value;
    std::string Source;
};
// Reads "RdaOtherAttributes.cfg" of the folder into the jurisdiction-type and
// corporate-body-type tables and sets the jurisdiction suffixes; an empty folder or a
// missing file leaves them as they are.
void ReadOtherAttributesConfig(const std::string& folder, Utf8MarcRecordClass& record);
const std::vector<OtherAttributeEntry>& JurisdictionTypes();
const std::vector<OtherAttributeEntry>& CorporateBodyTypeEntries();
// Empties both tables and the suffixes (for tests).
void ClearOtherAttributes();

// 368 from a personal name's $c (spirits, saints, royal titles with titleSwitch), from
// the type named in a corporate, meeting or place heading's final qualifier, and
// "Congresses and conventions" for meetings; 1 when a 368 was added.
int Add368(Utf8MarcRecordClass& record, std::string& outText, bool titleSwitch, bool makeNoChange);
// The title phrase of a $c as written ("King of France" from "King of France,"), or "".
void FindRoyalTitle(const std::string& comparisonForm, const std::string& written, std::string& title);
bool IsRoyalTitle(const std::string& text);
int RoyalTitleCount();

// The built-in vocabulary of corporate-body types, in comparison form.
const std::unordered_set<std::string>& CorporateBodyTypes();
bool IsCorporateBodyType(const std::string& comparisonForm);

// 383 from the 1XX's numeric designation ($n): 1 when it added the field, 0 when the
// record has a 383 or no $n, -1 when the text is not usable. The designation it was about
// to classify is left in candidate383.
int Add383NumericDesignation(Utf8MarcRecordClass& record, std::string& candidate383, bool makeNoChange = false);
// Whether the 100 names a whole work (no $o, $p or $k).
bool IsWholeWorkHeading(const Utf8MarcRecordClass& record);
// 384 from the 1XX's $r: 1 added, 0 nothing to do, -1 not usable.
int Add384Key(Utf8MarcRecordClass& record, bool makeNoChange = false);
// The key text with the sharp and flat signs ("F# minor" gives F, the sharp sign, " minor").
std::string FormatKeyText(const std::string& keyText, Utf8MarcRecordClass& record);
// The text without its final parenthetical qualifier.
std::string StripFinalParenthetical(const std::string& text);
// Moves the soloists ($b, each with the $n right after it) to the end of every 382.
void Normalize382Fields(Utf8MarcRecordClass& record);
// 510 for the immediate superior of a subordinate body's 110, or 410 variants for the
// superiors its 510 fields already name. Report mode adds lines to reportText instead
// ("Add 510 ...", "Add 410 ..."; "Complex situation may require attention" replaces it
// when a proposed superior is already a 510). The validator's call sets validatorMode.
// 1 when a 410 or 510 was added.
int RdaAdd510Field(Utf8MarcRecordClass& record, bool makeNoChange, std::string& reportText, bool validatorMode);
// The NACO forms and texts of the 510 fields the last call added and kept.
const std::vector<std::string>& Added510Forms();
const std::vector<std::string>& Added510Texts();
// The fields the last call added, or proposed in report mode (tag, indicators, text).
const std::vector<RdaAssistant::ReturnedField>& Superior510Fields();
// The 510 fields the last call did not add because their superior came from a 410 and the
// authorized-heading check did not know it (tag, indicators, text).
const std::vector<RdaAssistant::ReturnedField>& UnverifiedSuperior510Fields();
// Whether a 510's NACO form is the heading of an authority record the program holds or has
// verified. Without one, no superior taken from a 410 is added.
using AuthorizedHeadingCheck = std::function<bool(const std::string& nacoForm)>;
void SetAuthorizedHeadingCheck(AuthorizedHeadingCheck check);
// Adds the NACO forms of the record's 110 headings (an authority record's) to `forms`: the
// headings in hand an authorized-heading check knows.
void AddHeadingForms(Utf8MarcRecordClass& record, std::unordered_set<std::string>& forms);
// The line that offers an unverified superior without adding it.
std::string UnverifiedSuperiorLine(const std::string& fieldText);
// The 510 step of the modify operation: RdaAdd510Field, its added forms kept as the
// hierarchical superiors gathered.
void Add510ForHierarchicalSuperior(Utf8MarcRecordClass& record, Utf8MarcRecordClass& scratch, bool makeNoChange);

}  // namespace RdaAddExtraFields
