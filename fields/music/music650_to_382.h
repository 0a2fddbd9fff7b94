#pragma once

// The music converter's object: its settings, per-record working state, caches, the
// general message list, the non-productive lists and the combined report over them.

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class Utf8MarcRecordClass;

namespace Music650To382 {

// The position (from 1) of the "(" that opens the group closed by the text's last ")",
// or 0.
int FindMatchingOpenParenthesis(const std::string& text);

class Music650To382Class {
public:
    // The five kinds of the combined report, numbered from 1.
    enum MessageKind { kNone = 0, k382NonProductive = 1, kGeneral = 2, k655NonProductive = 3,
                       kUnrecognizedInstrument = 4, kUnrecognizedPlace = 5 };

    Music650To382Class();

    // Empties the message and non-productive lists; with resetAll also every
    // dictionary, the ensemble words and the configuration folder.
    void Reset(bool resetAll);

    // Class-wide: 0 to 2, any other value stored as 0.
    static int MusicClassOperatingMode();
    static void SetMusicClassOperatingMode(int value);
    // Class-wide: "yyyymmdd" gains ".000000", "yyyymmdd.hhnnss" is kept, anything
    // else becomes the current local time.
    static std::string MusicClassDateTimeStamp();
    static void SetMusicClassDateTimeStamp(const std::string& value);
    // Class-wide: a folder, ending in a separator when not empty.
    static std::string MusicClassReportFilePath();
    static void SetMusicClassReportFilePath(const std::string& value);
    // Class-wide record identifier stamped on messages.
    static std::string& RecordId();
    static bool& CanonsOrFuguesGenreFound();
    static bool& CanonsFuguesHeadingFound();

    const std::string& Parm_Subfield2Code() const { return subfield2Code_; }
    void SetParm_Subfield2Code(const std::string& value);
    const std::string& Subfield2Text() const { return subfield2Text_; }
    const std::string& Parm_InstrumentNameConfigurationFile() const { return instrumentFile_; }
    void SetParm_InstrumentNameConfigurationFile(const std::string& value);
    const std::string& Parm_EnsembleNameConfigurationFile() const { return ensembleFile_; }
    void SetParm_EnsembleNameConfigurationFile(const std::string& value);
    const std::string& Parm_Bibliographic655Spreadsheet() const { return spreadsheet_; }
    void SetParm_Bibliographic655Spreadsheet(const std::string& value);
    std::string AddTerminalPunctuationTo() const;
    void SetAddTerminalPunctuationTo(const std::string& value);
    bool Parm_Music382TargetRecordIsAuthority() const { return targetIsAuthority_; }
    void SetParm_Music382TargetRecordIsAuthority(bool value) { targetIsAuthority_ = value; }
    bool Handle6504As6500() const { return handle6504_; }
    void SetHandle6504As6500(bool value) { handle6504_ = value; }
    bool Handle6550As6500() const { return handle6550_; }
    void SetHandle6550As6500(bool value) { handle6550_ = value; }
    bool Handle6554As6500() const { return handle6554_; }
    void SetHandle6554As6500(bool value) { handle6554_ = value; }
    bool Return_HeadingWasOfInterest() const { return headingWasOfInterest_; }
    const std::string& Return_Finished382Field() const { return finished382Field_; }
    const std::string& Parm_ReturnedCandidateFields() const { return returnedCandidateFields_; }
    const std::string& Parm_ExcludedForExcerpts() const { return excludedForExcerpts_; }
    // The folder of the 6XX-to-655 tables, ending in a separator, or empty.
    const std::string& ConfigurationFolder() const { return configurationFolder_; }
    const std::string& SubfieldV() const { return subfieldV_; }
    const std::map<std::string, int>& EnsembleWords() const { return ensembleWords_; }
    bool InstrumentFileSet() const { return instrumentFileSet_; }
    bool EnsembleFileSet() const { return ensembleFileSet_; }

    // General messages: record id, TAB, message, TAB, tag, TAB, field.
    void Private_655_AddMessage(const std::string& message, const std::string& tag, const std::string& field);
    int GetMessageListCount() const { return static_cast<int>(messageList_.size()); }
    int GetMessageListIndex() const { return messageListIndex_; }
    void SetMessageListIndex(int n);
    std::string GetMessageListItem() const;

    // Fields that gave nothing in the 655 pass, and headings that gave no 382.
    void Add655NonProductive(const std::string& line) { nonProductive655_.push_back(line); }
    void Add382NonProductive(const std::string& line) { nonProductive382_.push_back(line); }
    int Parm_Bibliographic655NonCount() const { return static_cast<int>(nonProductive655_.size()); }
    int Parm_Bibliographic655NonIndex() const { return nonIndex655_; }
    void SetParm_Bibliographic655NonIndex(int n);
    std::string Parm_Bibliographic655NonMessage() const;
    int Parm_Bibliographic382NonCount() const { return static_cast<int>(nonProductive382_.size()); }
    int Parm_Bibliographic382NonIndex() const { return nonIndex382_; }
    void SetParm_Bibliographic382NonIndex(int n);
    std::string Parm_Bibliographic382NonMessage() const;

    // Unrecognized instruments: nothing fills that list, so these answer nothing.
    int Parm_UnrecognizedInstrumentTotal();
    int Parm_UnrecognizedInstrumentIndex() const { return instrumentIndex_; }
    void SetParm_UnrecognizedInstrumentIndex(int n);
    std::string Parm_UnrecognizedInstrumentName() const { return {}; }
    int Parm_UnrecognizedInstrumentCount() const { return 0; }
    std::string Parm_UnrecognizedInstrumentRecordIDs() const { return {}; }
    std::string Parm_UnrecognizedInstrumentTerms() const { return {}; }

    // Look-up terms that found nothing, with their misses.
    void CountUnrecognizedPlace(const std::string& term) { ++unrecognizedPlaceCounts_[term]; }
    int Parm_UnrecognizedPlaceCounter();
    int Parm_UnrecognizedPlaceIndex() const { return placeIndex_; }
    void SetParm_UnrecognizedPlaceIndex(int n);
    std::string Parm_UnrecognizedPlaceTerm() const;
    int Parm_UnrecognizedPlaceTotal() const;
    std::string Parm_UnrecognizedPlaceRecordIDs() const;

    // The combined report over the five kinds.
    int Parm_MessageCount();
    int Parm_MessageIndex() const { return messageIndex_; }
    void SetParm_MessageIndex(int n);
    int Parm_MessageType() const;
    std::string Parm_MessageTypeName() const;
    std::string Parm_MessageText() const;
    std::string Parm_MessageRecordIDs() const;
    int Parm_MessageTotal() const;
    std::string Parm_MessageTerms() const;

    // Caches that live as long as the object.
    std::unordered_map<std::string, std::string> InstrumentNames;
    std::unordered_map<std::string, int> UnrecognizedInstrumentCounts;
    std::unordered_map<std::string, std::string> UnrecognizedInstrumentRecordIds;
    std::unordered_map<std::string, std::string> StyleQualifierGenres;
    std::map<std::string, int> Existing382Keys;
    std::map<std::string, std::string> Generated382Fields;
    // The 6XX-to-655 pass's index of the record's fields: candidate key -> 0 (a
    // candidate returned), n (entry n of ExistingFieldLines, from 1) or -n (that
    // field already updated by a candidate).
    std::map<std::string, int> ExistingFieldIndex;
    std::map<std::string, int> ExistingFieldKeys;  // secondary keys of 385 and 386
    std::vector<std::string> ExistingFieldLines;    // tag + indicators + field text
    std::vector<int> ExistingFieldPositions;        // field position of each entry
    bool FieldWasProductive = false;
    std::string CurrentSubfield3;  // delimiter + "3" + text of the heading's $3, or empty

    // Indexes the record's 046, 370, 385, 386, 388 and 655 fields; a 370 with several
    // places is split into one field per place. Works on the record it is given: the
    // conversion passes its own copy.
    void IndexExistingFields(Utf8MarcRecordClass& record);
    // Offers one derived field as a candidate line of returnedFields, drops it as a
    // duplicate, or brings an equal existing field into line with it.
    void AddCandidateField(Utf8MarcRecordClass& record, const std::string& tag, const std::string& indicators,
                           const std::string& code, const std::string& text, const std::string& source,
                           std::string& returnedFields);
    // The genre or form term of a form-of-composition code (008/18-19, 047 $a) as a
    // 655 candidate with source lcgft.
    void GenreTermsForFormCode(const std::string& code, Utf8MarcRecordClass& record, std::string& returnedFields);
    // The genre terms of a form heading ("Sonatas") with its parenthesised rest
    // ("(Violin and piano)"); true when the heading was dealt with.
    bool GenreTermsForForm(Utf8MarcRecordClass& record, const std::string& formHeading, const std::string& qualifier,
                           std::string& returnedFields);
    // Adds the candidate fields of every entry of a key (blanks allowed) of a list
    // section of "Music6xxTo655.txt" (entries key_1, key_2, ... up to the first gap).
    void Private_655_TestAndAdd(const std::string& listId, const std::string& key, Utf8MarcRecordClass& record,
                                std::string& returnedFields);
    // The 046 candidate of a chronological subdivision ($y): "1500-1600", "800-1400",
    // "20th century", "To 1800"; anything else gives nothing.
    void AddDateFromSubdivisionY(Utf8MarcRecordClass& record, const std::string& text, std::string& returnedFields);
    // Whether one of the blank-separated language codes occurs in the record (008/35-37 or
    // a three-letter part of an 041 $a); when none does, a message names the last code
    // tried. The record's cursors are restored.
    bool Private_655_TestLanguageCode(const std::string& languageCodes, const std::string& languageName,
                                      Utf8MarcRecordClass& record);
    // The built-in style qualifiers, and whether the file declares itself present.
    bool Private_655_Initialize(Utf8MarcRecordClass& record);
    // The file in the configuration folder.
    std::string ListsFile() const;
    // The 38 built-in style qualifiers ("(jazz)" ...) and the genre terms of their styles.
    void InitializeStyleQualifiers(Utf8MarcRecordClass& record);
    void AddStyleQualifier(const std::string& qualifier, const std::string& term, Utf8MarcRecordClass& record);
    // "(" + style + ")" of each style qualifier, in table order.
    const std::vector<std::string>& StyleQualifiers() const { return styleQualifiers_; }
    // Every term the built-in style qualifiers give.
    static std::vector<std::string> StyleQualifierTerms();
    // Every term GenreTermsForForm's table can give.
    static std::vector<std::string> FormHeadingGenreTerms();
    // Whether a normalized name is a known instrument (the instrument names read so far).
    bool IsKnownInstrument(const std::string& normalizedName) const;
    // Every term GenreTermsForFormCode can give.
    static std::vector<std::string> FormCodeGenreTerms();
    // The existing-field lines joined by line feeds.
    std::string ExistingFieldsText() const;
    // --- 382 wording ---------------------------------------------------------------
    // The comparison form of a 382 text over the subfields whose codes are in codes (an
    // indicator prefix is dropped; every other subfield counts as a blank).
    std::string ReorderSubfieldsForCompare(const std::string& text382, const std::string& codes,
                                           Utf8MarcRecordClass& record) const;
    // Whether the text holds a $e, $n, $s or $t.
    static bool HasEnsembleSubfields(const std::string& text382);
    // Whether a comparison-form name has a 382 term (read from the instrument-name file
    // on first use, then kept in InstrumentNames).
    bool Private_ReadInstrumentObjectAndFile(Utf8MarcRecordClass& record, const std::string& normalizedName);
    bool InitializeInstrumentList();
    bool InstrumentListReady() const { return instrumentListReady_; }
    // Appends the subfields of a medium list ("violin, viola and cello", "soprano with
    // piano"); bit 1 of the answer means a piece was not recognized.
    // `performers`: the number the heading's ensemble word gives (Quintets 5), which a
    // plural term ("violins") takes what the other counts leave of; 0 for none.
    int ParseInstrumentList(const std::string& mediumList, std::string& text382, Utf8MarcRecordClass& record,
                            bool& vocabularyFlag, int performers = 0);
    // 1 when name is a choir, ensemble or orchestra name, with its term and count "1".
    int ParseEnsembleName(const std::string& name, std::string& term, Utf8MarcRecordClass& record,
                          std::string& count, bool& vocabularyFlag);
    // Ensembles take $a and lose (authority) or recode as $e (bibliographic) their $n;
    // without an ensemble every $b becomes $a.
    std::string EnsembleSubfieldCode(const std::string& text382, Utf8MarcRecordClass& record);
    std::string SplitMediumParenthesis(const std::string& text, Utf8MarcRecordClass& record) const;
    static std::string SoloistAsSubfieldB(const std::string& text382);
    std::string RemoveStyleQualifiers(const std::string& heading, Utf8MarcRecordClass& record) const;
    static std::string HalfRoundedUp(const std::string& number);
    // Whether the heading being converted speaks of brass instruments ("baritone horn").
    void IsBrassInstrument(std::string& term, bool& found) const;
    static bool CountFromEnsembleWord(const std::string& word, int& count);
    // One group of a medium statement: 1 not recognized, 2 one medium (term, count), 4 a
    // standard group (term: its 382 text), 8 hands alone, 16 an instrument with hands.
    int ParseInstrumentGroup(const std::string& group, std::string& term, std::string& count,
                             Utf8MarcRecordClass& record, std::string& hands, bool& vocabularyFlag);
    // Whether a comparison-form name is the plural of a known term ("VIOLINS" of violin):
    // the name itself not in the instrument-name file, its singular there.
    bool IsPluralOfKnownTerm(const std::string& key, const std::string& term) const;
    static bool SharePerformersAmongPlurals(std::string& text382, size_t listStart,
                                            const std::vector<size_t>& plurals, int performers);
    // One music subject heading (field text from its first delimiter) to a 382 text in
    // Return_Finished382Field: 1 built, 0 none, -1 not a heading of that shape, -2 no
    // instrument-name file set. subfield3 receives the heading's $3.
    int Convert650To382_Text(const std::string& leader06, const std::string& heading, Utf8MarcRecordClass& record,
                             const std::string& bibId, std::string& subfield3);
    // A 382 from the $m of a title field: 1 built (Return_Finished382Field), else 0.
    int Convert650To382_SubfieldM(const std::string& leader06, const std::string& fieldText,
                                  Utf8MarcRecordClass& record, const std::string& bibId, std::string& subfield3);
    // The title of a field (its $t, else its $a), trimmed or in comparison form.
    std::string Convert650To382_SubfieldM_TitleExtract(const std::string& fieldText, bool normalized,
                                                       Utf8MarcRecordClass& record) const;
    // Gives each medium its count ("violins (2)"; a plural without a number none, unless
    // the title's ensemble word, titlePerformers, states the whole) and appends the total
    // unless an ensemble plays or a count is not known.
    void Convert650To382_SubfieldM_Parentheses(Utf8MarcRecordClass& record, std::string& text382,
                                               int titlePerformers);
    // The vocabulary's forms of the media, soloists beside an ensemble, and $2 when every
    // medium was found.
    std::string Convert650To382_SubfieldM_Verify(const std::string& text382, Utf8MarcRecordClass& record);
    // 348 candidates ($2 rdafnm) of notated music from 008/20-21, 300 $a and the form
    // subdivisions of its 650 fields.
    void Private_348_Generate(Utf8MarcRecordClass& record, std::string& returnedFields);
    // The record's new 382 candidates (line-feed separated in returnedFields); existing
    // 382 fields matched by a fuller candidate are rewritten. Answers the result bits.
    int Convert650To382_Marc(Utf8MarcRecordClass& record, int& interestIndicator, bool okToAddFieldsDirectly,
                             std::string& returnedFields);
    const std::string& CurrentHeading() const { return currentHeading_; }

    // --- 6XX to 655 ---------------------------------------------------------------
    // The genre/form, audience, date and place candidates of a music record (lines in
    // returnedFields) and its own fields of those kinds (existingFields). The record is
    // read from a copy and stays as it was. Always 0.
    int Convert6xxTo655_Marc(Utf8MarcRecordClass& record, Utf8MarcRecordClass& scratch, std::string& existingFields,
                             std::string& returnedFields);
    // The genre terms of a music heading's $a; true when the heading was recognized.
    bool Convert650ToGenreTerms(const std::string& heading, Utf8MarcRecordClass& record, std::string& returnedFields,
                                bool arranged);
    // The comma qualifier of a heading (Arranged, Sacred, Unaccompanied, a language).
    bool Private_655_List1_Comma(Utf8MarcRecordClass& record, const std::string& qualifier,
                                 std::string& returnedFields, bool found, const std::string& root);
    // Whether a heading's own genre is set aside: an instrumental setting is no longer of
    // the heading's form. An excerpt keeps its work's genre (LCGFT assigns "Musicals" with
    // "Excerpts" to excerpts of a musical), so "Excerpts" sets no topical heading aside.
    bool IsExcludedFormHeading(const std::string& fieldText, Utf8MarcRecordClass& record);
    // Whether a name or title heading (6XX other than 650) is of excerpts of the work it
    // names, other than film and television music: it gives no term of its own.
    bool IsExcerptOfNamedWork(const std::string& fieldText, Utf8MarcRecordClass& record);

    // --- look-ups in the linked-data service ---------------------------------------
    // The label made safe for the search query: blanks collapsed, " --"/"-- " closed up,
    // control characters, ASCII punctuation but "+" and every octet above 127 as "%XX".
    static std::string EscapeLabel(const std::string& label);
    // Look-ups start again for a new record: a failed request stops them for the record
    // it happened in, with one message.
    void BeginRecordLookups();
    bool LookupsFailed() const { return lookupsFailed_; }
    // Off: no request is made and every look-up finds nothing (batch runs without a
    // service, tests).
    void SetLookupsAllowed(bool allowed) { lookupsAllowed_ = allowed; }
    // The authorized heading of the first hit of a label in one vocabulary ("naf",
    // "lcsh", "lcmpt", "lcgft", "lcdgt", "afset"); the record is fetched into scratch.
    bool LookUpLabel(const std::string& vocabulary, const std::string& label, std::string& heading,
                     Utf8MarcRecordClass& scratch);
    // One vocabulary record by identifier into scratch; false when the request failed.
    bool FetchMarcXmlField(const std::string& identifier, const std::string& schemePath, Utf8MarcRecordClass& scratch);
    // A nationality or ethnic group of the demographic vocabulary (plural first); found
    // labels and misses are kept for the run.
    bool LookUpDemographicTerm(Utf8MarcRecordClass& record, Utf8MarcRecordClass& scratch, const std::string& term,
                               std::string& label);
    // The authorized term of the first hit of a term in the genre/form vocabulary whose
    // record heads with a lone $a; label is "" when there is none. Nothing is kept.
    bool LookUpGenreFormTerm(Utf8MarcRecordClass& scratch, const std::string& term, std::string& label);
    // The identifiers of a search page's hits in one vocabulary, in the page's order: each
    // link of the page (an attribute's value) to the vocabulary's records gives the part
    // from the vocabulary's identifier prefix to the link's end, at most `limit`
    // characters, blanks removed; "" stands for a hit whose identifier is not letters and
    // digits. None for a vocabulary not in the table, and none for a page the HTML reader
    // refuses, whose reason goes to `problem`.
    static std::vector<std::string> HitIdentifiers(const std::string& answer, const std::string& vocabulary,
                                                   size_t limit, std::string* problem = nullptr);
    // The same for a search of this record's look-ups: a page that cannot be read is a
    // message of the list.
    std::vector<std::string> SearchHits(const std::string& answer, const std::string& vocabulary, size_t limit);
    // A heading in the names, then the subjects vocabulary: found is the heading, the
    // delimiter, "2" and the vocabulary; answers are kept, misses counted.
    bool LookUpNameOrSubject(const std::string& heading, std::string& found, Utf8MarcRecordClass& scratch);
    // The authorized place of one $z, or of a pair (a country or state, then a place in
    // it): source "naf" or "lcsh", or "none" for a region form built here. Found places
    // are kept for the run under both $z texts.
    bool ResolvePlaceFromSubfieldsZ(std::string& first, std::string& second, std::string& place, std::string& source,
                                    Utf8MarcRecordClass& scratch);
    std::unordered_map<std::string, std::string> PlaceCache;  // "z" A "z" B -> source TAB place
    std::unordered_map<std::string, std::string> DemographicTermCache;
    std::unordered_map<std::string, std::string> NameSubjectLookupCache;
    std::unordered_map<std::string, std::string> UnrecognizedPlaceRecordIds;

private:
    void DeriveConfigurationFolder();
    // The kind whose range holds n (after Parm_MessageCount), kNone outside every range.
    MessageKind KindOf(int n) const;

    std::string addTerminalPunctuationTo_ = "*";
    std::string returnedCandidateFields_;
    std::string finished382Field_;
    std::string subfield2Code_, subfield2Text_;
    std::string instrumentFile_, ensembleFile_, spreadsheet_;
    std::string excludedForExcerpts_;
    std::string configurationFolder_;
    std::string subfieldV_;
    bool headingWasOfInterest_ = false;
    bool targetIsAuthority_ = false;
    bool handle6504_ = false, handle6550_ = false, handle6554_ = false;
    bool instrumentFileSet_ = false, ensembleFileSet_ = false;
    bool instrumentListReady_ = false;
    bool lookupsFailed_ = false;
    bool lookupsAllowed_ = true;
    std::string currentFieldText_;
    bool notatedPending_ = false, scoresPending_ = false, popularPending_ = false;
    void AddGenre(Utf8MarcRecordClass& record, const std::string& term, std::string& returned);
    void Convert6xxTo655_Fields(Utf8MarcRecordClass& record, Utf8MarcRecordClass& scratch, std::string& returned);
    // The $y, $z, $v and $x of the heading being converted (at position in the record).
    void SubdivisionPass(Utf8MarcRecordClass& record, Utf8MarcRecordClass& scratch, int position, std::string& returned);
    enum class HitWalk { Found, None, OutOfScope };
    // The hits' records fetched in turn into scratch: the $a of the first whose first 1XX
    // holds that $a alone. A fetched record that inScope refuses ends the walk.
    HitWalk FirstLoneLabel(const std::vector<std::string>& ids, const std::string& schemePath,
                           Utf8MarcRecordClass& scratch, const std::function<bool()>& inScope, std::string& label);
    // A GET through the program's fetch; "" (and the look-ups stopped) on failure.
    std::string Get(const std::string& url);
    bool LookUpPlaceQuery(const std::string& query, std::string& place, std::string& source, Utf8MarcRecordClass& scratch);
    bool ResolveOnePlace(std::string z, std::string& place, std::string& source, Utf8MarcRecordClass& scratch);
    bool ResolvePlacePair(const std::string& first, std::string second, std::string& place, std::string& source,
                          std::string& lastBuilt, Utf8MarcRecordClass& scratch);
    std::string currentHeading_, currentBibId_, leader06_;
    bool unrecognizedListingOpen_ = false;
    bool placeKeysTaken_ = false;
    int instrumentIndex_ = 0;
    int placeIndex_ = -1;
    int messageIndex_ = -1;
    std::map<std::string, int> ensembleWords_;
    std::vector<std::string> styleQualifiers_;
    bool tablesChecked_ = false, tablesPresent_ = false;
    std::vector<std::string> messageList_;
    int messageListIndex_ = 0;
    std::vector<std::string> nonProductive655_, nonProductive382_;
    int nonIndex655_ = 0, nonIndex382_ = 0;
    std::map<std::string, int> unrecognizedPlaceCounts_;
    std::vector<std::string> unrecognizedPlaceKeys_;
    int lastNumber_[6] = {0, 0, 0, 0, 0, 0};
    int offset_[6] = {0, 0, 0, 0, 0, 0};
};

// Module routines of the 382 wording.
namespace CantorelWrapper1 {
// Adds the totals ($r, $s, $t) of a 382 text and drops counts of uncounted performers.
std::string Rewrite382Text(const std::string& text382, Utf8MarcRecordClass& record);
// False for exactly "continuo", "percussion" and "electronics".
bool IsCountedPerformer(const std::string& term);
// Whether a comparison-form term is an ensemble of "MusicMedium.Lcmpt.txt" (section
// "Ensembles"); answers are kept for the run. term receives the ensemble's 382 term.
bool LookUpEnsembleTerm(Utf8MarcRecordClass& record, const std::string& normalizedTerm);
bool LookUpEnsembleTerm(Utf8MarcRecordClass& record, const std::string& normalizedTerm, std::string& term);
// Forgets the kept answers (tests; a changed configuration folder).
void ClearEnsembleTermCache();
}  // namespace CantorelWrapper1

// The program's converter, created on first use with the values the option setters
// pushed (operating mode, date-time stamp, configuration folder).
Music650To382Class& MainMusicConverter();
// The authority create operation's own converter, created on first use.
Music650To382Class& AuthorityMusicConverter();

}  // namespace Music650To382
