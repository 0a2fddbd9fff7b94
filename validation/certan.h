#pragma once

// CertanClassUtf8, the record validator: its options, its tag tables and the state of one
// validation run. It checks one Utf8MarcRecordClass record at a time and reports every
// finding to the message centre.

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "settings/superiors_to_examine.h"
#include "validation/tag_tables.h"

class Utf8MarcRecordClass;
class Utf8CharClass;
struct StructuralCheckState;
class RuleEngine;
struct FixupCaches;
struct ValidatorField;

inline constexpr int kProgramVersionMajor = 1;
inline constexpr int kProgramVersionMinor = 0;
inline constexpr int kProgramVersionRevision = 0;

// The object-error base of the validator's own error numbers.
inline constexpr long kObjectError = -2147221504;  // 0x80040000
// The first line of the compressed tag-table cache; the next holds the layout version.
// A cache of this layout is written only from a reading whose codes.cfg read clean, and
// is current only while codes.cfg is older than it: a run that takes it need not check
// codes.cfg again. Caches of the earlier layouts ("[TableLayout]") vouch for no codes.cfg,
// and those of "[TableLayout codes.cfg]" carry a sum of another kind.
inline constexpr const char* kCacheLayoutHeader = "[TableLayout codes.cfg sum8]";

// One entry of an unwanted-character table.
struct CharacterNotWanted {
    std::string Kind;  // "L", "D", "U", "X"
    std::string Character;
    std::string Name;
    std::string Replacement;
    std::string Scope;
    bool Excluding = false;
};

struct CharactersNotWantedTable {
    std::vector<CharacterNotWanted> Entries;  // indexes 0 to Allocated
    int Last = -1;
    int Allocated = 0;
};

struct DiacriticEntry {
    std::string Code;
    std::string Name;
    std::string Bases;
    bool SkipBaseTest = false;
    bool FirstHalf = false;
    bool SecondHalf = false;
};

// A message box the validator would show (title, text); reported, never modal here.
struct ValidatorNotice {
    std::string Title;
    std::string Text;
};

#define CERTAN_BOOL(Name, initial)                  \
public:                                             \
    bool Name() const { return Name##_; }           \
    void Set##Name(bool value) { Name##_ = value; } \
                                                    \
private:                                            \
    bool Name##_ = initial;

#define CERTAN_TEXT(Name, initial)                                           \
public:                                                                      \
    const std::string& Name() const { return Name##_; }                      \
    void Set##Name(const std::string& value) { Name##_ = value; }            \
                                                                             \
private:                                                                     \
    std::string Name##_ = initial;

class CertanClassUtf8 {
public:
    CertanClassUtf8();
    ~CertanClassUtf8();
    CertanClassUtf8(const CertanClassUtf8&) = delete;
    CertanClassUtf8& operator=(const CertanClassUtf8&) = delete;

    // --- Notices (the message boxes of the reading and of construction) ------------
    // Every notice is kept here and passed to the object's hook, or to the notice display
    // when the object has none.
    const std::vector<ValidatorNotice>& Notices() const { return notices_; }
    void ClearNotices() { notices_.clear(); }
    void SetNoticeHook(std::function<void(const ValidatorNotice&)> hook) { noticeHook_ = std::move(hook); }
    void ShowNotice(const std::string& title, const std::string& text);

    // One step of a run. A step that fails (any exception) is named in the message list
    // with what went wrong, and the run goes on with the next. Once a configuration file
    // was found damaged (a notice under "Reading the configuration"), a step that may change
    // the record (StepKind::Changes) gets it back as it was before the step should it fail;
    // before that, a failing step is named as one that may have changed the record. (The
    // copy each such step would need costs four times the validation itself, and a step
    // fails on the shipped configuration only by a fault of the program.)
    enum class StepKind { Reads, Changes };
    void RunValidationStep(const char* what, StepKind kind, Utf8MarcRecordClass& record,
                           const std::function<void()>& body);

    // Called with the step's name before each step of a run (diagnostics and tests).
    void SetStepObserver(std::function<void(const std::string&, Utf8MarcRecordClass&)> observer) {
        stepObserver_ = std::move(observer);
    }

    // --- Core options --------------------------------------------------------------
    // A file of authority records: a record of another kind (Leader/06 not z) is named as
    // such, not validated by the tables of its own format.
    CERTAN_BOOL(AuthorityRecordsOnly, false)
    CERTAN_BOOL(TestLeader, false)
    CERTAN_BOOL(Test006, false)
    CERTAN_BOOL(Test007, false)
    CERTAN_BOOL(Test008, false)
    CERTAN_BOOL(ReportObsolete, false)
    CERTAN_BOOL(TestFixedFields, false)
    CERTAN_BOOL(TestSubjectsAgainst043, false)
    CERTAN_BOOL(SettingsAreAutomatic, false)
    CERTAN_BOOL(TestIndicators, false)
    CERTAN_BOOL(TestSubfields, false)
    CERTAN_BOOL(TestVariableFields, false)
    CERTAN_BOOL(ForceUndefinedFixedFieldsToBlank, false)
    CERTAN_BOOL(TestInitialArticles, false)
    CERTAN_BOOL(IncludeDateOfCreationInObsoleteMessages, false)
    CERTAN_BOOL(IgnoreNoncriticalNonfilingProblems, false)
    CERTAN_BOOL(TestAuthorityPunctuation, true)
    CERTAN_BOOL(MakeNoChange, false)
    CERTAN_BOOL(Replace005IfRecordModified, false)
    CERTAN_BOOL(TestAuthorityWAlsoAsCodedSubfield, false)
    CERTAN_BOOL(TestForSubfieldsThatNormalizeToNothing, true)
    CERTAN_BOOL(TestForBlankSubfieldCodes, true)
    CERTAN_BOOL(TestLeadingSubfieldCode, true)
    CERTAN_BOOL(IgnoreExisting043Field, false)
    CERTAN_BOOL(AllowEdtfInSAndT, false)
    CERTAN_TEXT(ValidateBibAsHoldings, "841 842 843 844 845 852 853 854 855 863 864 865 866 867 868 876 877")
    CERTAN_TEXT(ValidateHoldingsAsBib, "007 010 020 022 023 024 027 030 583")
    CERTAN_TEXT(ValidateAuthAsHoldings, "856")
    CERTAN_TEXT(DateTimeStamp, "")
    // Tag patterns ("9XX", "59X"; X any digit) of local fields: a field of such a tag that
    // the tag tables do not define is accepted without a test. Empty: every undefined tag is
    // reported (CERTAN.INI [Tags] "LocalFields").
    CERTAN_TEXT(LocalFieldTags, "X9X 9XX")
    // With references and no vernacular 4XX, 008/29 "b" (references not evaluated) is
    // brought to "a" as well, not only another value (CERTAN.INI [General]
    // "ForceReferenceEvaluationA", "T").
    CERTAN_BOOL(ForceReferenceEvaluationA, false)
    // In report mode a listed relationship designator that change mode would rewrite is
    // reported "not defined", not proposed in its rewritten form (CERTAN.INI [General]
    // "ReportDesignatorRewriteAsUndefined", "T").
    CERTAN_BOOL(ReportDesignatorRewriteAsUndefined, false)

public:
    bool TestSubfieldOrder() const { return testSubfieldOrder_; }
    void SetTestSubfieldOrder(bool value);
    int16_t AdjustmentForObsoleteData() const { return adjustmentForObsoleteData_; }
    void SetAdjustmentForObsoleteData(long value);
    int16_t MinimumSeverityLevel1() const { return minimumSeverityLevel1_; }
    void SetMinimumSeverityLevel1(long value);
    int16_t MinimumSeverityLevel2() const { return minimumSeverityLevel2_; }
    void SetMinimumSeverityLevel2(long value);
    const std::string& NucCode() const { return nucCode_; }
    void SetNucCode(const std::string& value);
    const std::string& CharacterSetIn() const { return characterSetIn_; }
    void SetCharacterSetIn(const std::string& value);
    const std::string& CharacterSetOut() const { return characterSetOut_; }
    void SetCharacterSetOut(const std::string& value);
    const std::string& CompressedTagTablePath() const { return compressedTagTablePath_; }
    void SetCompressedTagTablePath(const std::string& value);
    const std::string& SubjectIndicatorsOfInterest() const { return subjectIndicatorsOfInterest_; }
    void SetSubjectIndicatorsOfInterest(const std::string& value);
    const std::string& PccModelIn() const { return pccModelIn_; }
    void SetPccModelIn(const std::string& value);
    const std::string& PccModelOut() const { return pccModelOut_; }
    void SetPccModelOut(const std::string& value);
    bool PccModelGiven() const { return pccModelGiven_; }
    bool PccModelChanges() const { return pccModelChanges_; }
    const std::string& PccEncodingLevelWith042pcc() const { return pccEncodingLevelWith042pcc_; }
    void SetPccEncodingLevelWith042pcc(const std::string& value);
    const std::string& PccSourceCodeWith042pcc() const { return pccSourceCodeWith042pcc_; }
    void SetPccSourceCodeWith042pcc(const std::string& value);

    // --- Options of the further checks, set by construction and the settings file
    CERTAN_BOOL(IgnoreNonRoman4xxFields, true)
    CERTAN_BOOL(CheckAuthorityForDuplication, true)
    CERTAN_BOOL(TestCodedFields, false)
    CERTAN_BOOL(Test005, false)
    CERTAN_BOOL(IgnoreEmpty005Field, false)
    CERTAN_BOOL(ReportAllObsolete, false)
    CERTAN_BOOL(TestForUnmatchedNonfiling, false)
    CERTAN_BOOL(TestSubfieldH, false)
    CERTAN_BOOL(Test041RepeatabilityPattern, false)
    CERTAN_BOOL(TestSeriesDuplication, false)
    CERTAN_BOOL(RemoveDuplicateSeries, false)
    CERTAN_BOOL(AdjustBibliographicPunctuation, false)
    CERTAN_BOOL(AdjustBlankX00FirstIndicator, false)
    CERTAN_BOOL(BibDupAllOwning, false)
    CERTAN_BOOL(TestBibliographicPunctuation, false)
    CERTAN_BOOL(InsertCodesInto041, false)
    CERTAN_BOOL(Series4XXBecomes8XX, false)
    CERTAN_BOOL(ConvertDecimalCoordinates, false)
    CERTAN_TEXT(AuthUrlSubfields, "")
    CERTAN_TEXT(BibUrlSubfields, "")
    CERTAN_TEXT(HoldUrlSubfields, "")
    CERTAN_TEXT(StandardNumbersToTestForDuplication, "")
    CERTAN_TEXT(AdjustBibliographicPunctuationExclusions, "")
    CERTAN_TEXT(AddSubfield4, "FFFFFFFFFF")

    // Switches of the RDA and conversion steps. Most only hold their value: the host gives
    // them fixed values; the 33X and 5XX switches steer the RDA steps.
    CERTAN_BOOL(MoveIsbnsFrom024To020, false)
    CERTAN_BOOL(CreateDuplicateISBNs, false)
    CERTAN_BOOL(RemoveDuplicateISBNs, false)
    CERTAN_BOOL(RetainSubfieldXInNew8XX, false)
    CERTAN_BOOL(Create034From255, false)
    CERTAN_BOOL(ConvertLcshMapSubdivisions, false)
    CERTAN_TEXT(ConvertLcshMapTopicalSubdivisionsFor, "")
    CERTAN_BOOL(Use655IndicatorsWherePossible, false)
    CERTAN_BOOL(NoMapConversionForMapItself, false)
    CERTAN_BOOL(MapFormGenreConvert034or255, false)
    CERTAN_BOOL(MapFormGenreConvertMapAtlas245, false)
    CERTAN_BOOL(MapFormGenreConvert300bMaps, false)
    CERTAN_BOOL(MapFormGenreConvert300aMaps, false)
    CERTAN_BOOL(MapFormGenreForceMapXToV, false)
    CERTAN_TEXT(LinkingFieldSubfieldsSerial, "")
    CERTAN_TEXT(LinkingFieldSubfieldsMonograph, "")
    CERTAN_BOOL(Rda33xUseSeparateFields, false)
    CERTAN_BOOL(Rda33xUseBothAandB, false)
    CERTAN_BOOL(Rda33xSupplySubfield2, false)
    CERTAN_BOOL(ExpandAbbreviations245, false)
    CERTAN_BOOL(ExpandAbbreviations255, false)
    CERTAN_BOOL(ExpandAbbreviations260, false)
    CERTAN_BOOL(ExpandAbbreviations300, false)
    CERTAN_BOOL(Add33xFields, false)
    CERTAN_BOOL(ExpandAbbreviations5XX, false)
    CERTAN_BOOL(Convert5xxWIfPossibleName, false)
    CERTAN_BOOL(Convert5xxWIfPossibleTitle, false)
    CERTAN_BOOL(Convert260to264, false)
    CERTAN_BOOL(AddEAuthorTo100, false)
    CERTAN_BOOL(AddEnhancedCodingTo505, false)
    CERTAN_BOOL(OperatorIsStandingBy, false)
    CERTAN_BOOL(DualLanguageSubfieldLHandling, false)
    CERTAN_BOOL(DualLanguageSubfieldLRetain240, false)
    CERTAN_BOOL(DualLanguageSubfieldLRetainL, false)
    CERTAN_BOOL(DualLanguageSubfieldLRetainE, false)
    CERTAN_BOOL(DualLanguageSubfieldLRetainF, false)
    CERTAN_BOOL(AddEnhancedCodingTo505IncludeG, false)
    CERTAN_BOOL(AddVoyagerNumberToLinkingFields, false)

public:
    bool RecordContainsUnconvertedMapInX() const { return false; }
    // Stored as exactly ten characters: cut, or filled on the right with "*".
    const std::string& LinkingFieldSearchPreference() const { return linkingFieldSearchPreference_; }
    void SetLinkingFieldSearchPreference(const std::string& value);
    // These four also go to the same properties of both working records.
    bool RemoveDuplicateDeviNumbers() const { return removeDuplicateDeviNumbers_; }
    void SetRemoveDuplicateDeviNumbers(bool value);
    bool RemoveDeviAlphabeticPrefix() const { return removeDeviAlphabeticPrefix_; }
    void SetRemoveDeviAlphabeticPrefix(bool value);
    bool DeviNumbersHaveLeadingZeroes() const { return deviNumbersHaveLeadingZeroes_; }
    void SetDeviNumbersHaveLeadingZeroes(bool value);
    bool RdaReCast502Fields() const { return rdaReCast502Fields_; }
    void SetRdaReCast502Fields(bool value);
    // The host of the content-type URIs given to 336 $0 (a host name, optionally with a
    // port); anything else is refused and the host kept.
    const std::string& VocabularyUriHost() const { return vocabularyUriHost_; }
    // NACO symbols beginning with this prefix may give a 644 $a as "f (...)" or "p (...)";
    // empty turns the exception off.
    const std::string& Local644NacoPrefix() const { return local644NacoPrefix_; }
    void SetLocal644NacoPrefix(const std::string& value) { local644NacoPrefix_ = value; }
    void SetVocabularyUriHost(const std::string& value);

    // --- Authority fix-ups: their switches and what the host keeps of the record --------
    // The host sets these before every run: its options, and the state of the record being
    // edited. The deleted lists are texts of comparison forms, each after a line feed; the
    // remembered superiors are the NACO forms of the 510s the superior builder made, in the
    // order first met, with whether such a 510 was in the record when the run began. All
    // of them belong to the record being edited: ResetForNewRecord starts them afresh.
    CERTAN_BOOL(Propagate370Country, false)
    CERTAN_BOOL(Replicate410Initials, false)
    CERTAN_BOOL(Duplicate410ForInitials, false)
    CERTAN_BOOL(AddQualifierTo410ForInitials, false)
    CERTAN_BOOL(AuthorityAdd510, true)
    CERTAN_TEXT(DeletedCountries, "\n")
    CERTAN_TEXT(DeletedInitialisms, "\n")

public:
    // The host's classification of the record's heading (5: corporate body or meeting).
    int HeadingType() const { return headingType_; }
    void SetHeadingType(int value) { headingType_ = value; }
    // The program's one memory of hierarchical superiors (the record operations fill it too).
    std::vector<std::pair<std::string, bool>>& RememberedSuperiors() { return ::RememberedSuperiors().Forms; }
    // The control number (001) of the record the remembered superiors belong to.
    std::string& RememberedSuperiorsRecord() { return ::RememberedSuperiors().Record; }
    void ResetFixupsForNewRecord() {
        DeletedCountries_ = "\n";
        DeletedInitialisms_ = "\n";
        ::RememberedSuperiors() = RememberedSuperiorsMemory{};
    }

private:
    int headingType_ = 0;

public:
    // --- RDA steps ---------------------------------------------------------------------
    struct RdaCodeEntry {
        std::string Tag;
        std::string Term;
        std::string Code;
        std::string OtherCarrierList;  // TAB, media word, ":" and code, for each further "other" carrier
    };
    void RunRdaValidation(Utf8MarcRecordClass& record);
    void LoadRdaCodes();
    void Split33xFields(Utf8MarcRecordClass& record);
    void Complete33xFields(Utf8MarcRecordClass& record);
    void Test33xCodes(Utf8MarcRecordClass& record);
    void Convert5xxWToRelationship(Utf8MarcRecordClass& record);
    void MyValidateMarcRecordExpansionsEtc(Utf8MarcRecordClass&) {}
    bool RdaCodesLoaded() const { return rdaCodesLoaded_; }
    const std::vector<RdaCodeEntry>& RdaCodes() const { return rdaCodes_; }
    // The entry of a tag and a normalized term or code; nullptr when there is none.
    const RdaCodeEntry* RdaCodeByTerm(const std::string& tag, const std::string& normalizedTerm) const;
    const RdaCodeEntry* RdaCodeByCode(const std::string& tag, const std::string& normalizedCode) const;

    // --- Authority fix-ups (validation/fixups/): their switches and what they keep ------
    CERTAN_BOOL(ForceRdaGenderToLcdgt, false)
    CERTAN_BOOL(DuplicateIso375AsLcdgt, false)

public:
    // Kept by the validator's two working records: the set goes to both, the get reads the first.
    bool UseDoubleWidthDiacritics();
    void SetUseDoubleWidthDiacritics(bool value);
    // What the fix-ups keep for the validator's lifetime (word lists, the date validator).
    FixupCaches& Fixups();

private:
    std::unique_ptr<FixupCaches> fixups_;

public:
    bool TestFieldOrder() const { return testFieldOrder_; }
    void SetTestFieldOrder(bool value);
    bool AllowFillCharacterInDates() const { return allowFillCharacterInDates_; }
    void SetAllowFillCharacterInDates(bool value);
    bool TestForUnmatchedParentheses() const { return unmatchedParentheses_; }
    void SetTestForUnmatchedParentheses(bool value);
    bool TestForUnmatchedBrackets() const { return unmatchedBrackets_; }
    void SetTestForUnmatchedBrackets(bool value);
    bool TestForUnmatchedBraces() const { return unmatchedBraces_; }
    void SetTestForUnmatchedBraces(bool value);
    const std::string& SortingIndicatorFor653Field() const { return sortingIndicatorFor653Field_; }
    void SetSortingIndicatorFor653Field(const std::string& value);
    const std::string& AddSubfield0() const { return addSubfield0_; }
    void SetAddSubfield0(const std::string& value);
    const std::string& GenerateSubfield0String() const { return addSubfield0_; }
    void SetGenerateSubfield0String(const std::string& value);
    const std::string& SupplementaryAuthConfigFile() const { return supplementaryAuth_; }
    void SetSupplementaryAuthConfigFile(const std::string& value);
    const std::string& SupplementaryBibConfigFile() const { return supplementaryBib_; }
    void SetSupplementaryBibConfigFile(const std::string& value);
    const std::string& SupplementaryHoldConfigFile() const { return supplementaryHold_; }
    void SetSupplementaryHoldConfigFile(const std::string& value);
    int16_t VureMajorVersion() const { return vureMajorVersion_; }
    void SetVureMajorVersion(int16_t value) { vureMajorVersion_ = value; }
    const std::string& DateCharacters() const { return dateCharacters_; }
    const std::string& OpeningPairCharacters() const { return openingPairs_; }
    const std::string& ClosingPairCharacters() const { return closingPairs_; }

    // Unwanted characters (parsed at each let).
    void SetBibCharactersNotWanted(const std::string& spec);
    void SetAuthCharactersNotWanted(const std::string& spec);
    void SetHoldCharactersNotWanted(const std::string& spec);
    const CharactersNotWantedTable& BibCharactersNotWantedTable() const { return bibNotWanted_; }
    const CharactersNotWantedTable& AuthCharactersNotWantedTable() const { return authNotWanted_; }
    const CharactersNotWantedTable& HoldCharactersNotWantedTable() const { return holdNotWanted_; }
    void DecodeCharactersNotWanted(const std::string& spec, CharactersNotWantedTable& table,
                                   const std::string& label);

    // --- Tag-table properties ------------------------------------------------------
    const std::string& TagTableFormat() const { return tagTableFormat_; }
    void SetTagTableFormat(const std::string& value);
    const std::string& TagTablePath() const { return tagTablePath_; }
    void SetTagTablePath(const std::string& value);
    const std::string& ConfigurationFilePath() const { return configurationFilePath_; }
    void SetConfigurationFilePath(const std::string& value);
    const std::string& TableNamePrefix() const { return tableNamePrefix_; }
    void SetTableNamePrefix(const std::string& value);
    bool TagTablesRead() const { return tagTablesRead_; }

    // --- Read-only members ---------------------------------------------------------
    bool MarcRecordModified() const { return marcRecordModified_; }
    void SetMarcRecordModified(bool value) { marcRecordModified_ = value; }
    std::string Version() const;
    const std::string& DllErrorMessageText() const { return dllErrorMessageText_; }
    int DllErrorMessageSeverityCode1() const { return dllErrorSeverity1_; }
    int DllErrorMessageSeverityCode2() const { return dllErrorSeverity2_; }
    bool VureReaderInitialized() const { return false; }

    // --- Record intake and the run -------------------------------------------------
    bool ValidateMarcRecordUsingMarcObject(Utf8MarcRecordClass& record);
    // The leader of the record as its file held it, for a caller whose record was read
    // again from the record written out (the window's session), whose Leader/10-11 and
    // 20-23 the writer has set: the runs take those positions from it. Empty: from the
    // record's own text as read.
    void SetLeaderAsRead(const std::string& leader) { leaderAsReadGiven_ = leader; }
    // The leader the Leader table judges in this run (positions 10-11 and 20-23 as read).
    const std::string& LeaderAsRead() const { return leaderAsRead_; }
    void ResetForNewRecord() {
        placeMemo370_ = "\n";
        ResetFixupsForNewRecord();
    }
    const std::string& PlaceMemo370() const { return placeMemo370_; }

    // Per-record facts.
    // The record's octets the checks read: the text it came in with (RecordTextIn), or, for
    // a record handed over held, without a text read (RecordHeld), the octets its text
    // would hold: those it took itself over with (Utf8MarcRecordClass::OwnRecordTaken), else
    // what the writer would write of it as it stands, taken without writing it; the leader
    // as written and each field's octets, in the writer's order, without its terminator.
    const std::string& RecordTextIn() const { return recordTextIn_; }
    bool RecordHeld() const { return recordHeld_; }
    const std::string& LeaderWritten() const { return leaderWritten_; }
    const std::vector<std::pair<std::string, std::string>>& FieldsWritten() const { return fieldsWritten_; }
    // Leader/06 of those octets, empty when there are none.
    std::string RecordLeaderType() const;
    // Whether those octets hold `octets`. A record held is searched a stretch at a time (the
    // leader, each tag, each field): the same answer as its text for a run that begins
    // with a delimiter or a combining mark, as every run asked for does, since such a run
    // cannot reach from one field into the next or into the directory.
    bool RecordOctetsHold(std::string_view octets) const;
    bool RecordOctetsHaveOctetFrom0x80() const;
    // Marks each octet value those octets hold (from 0x80 on only, where `highOnly`). Where
    // `pairs` is given as well (with `highOnly`), each octet from 0x80 on and the octet after
    // it in the same stretch RecordOctetsHold searches, at 256 * first + second.
    void MarkRecordOctets(std::array<bool, 256>& held, bool highOnly, std::bitset<65536>* pairs = nullptr) const;
    // The length a field of the tag came in with, its terminator not counted; -1 for none.
    long ArrivedFieldLengthOf(std::string_view tag) const;
    const std::string& MarcRecordFormat() const { return marcRecordFormat_; }
    const std::string& FormatBlock() const { return formatBlock_; }
    const std::string& UrlSubfieldsInForce() const { return urlSubfieldsInForce_; }
    const std::string& InitialArticleFieldsInForce() const { return initialArticleFieldsInForce_; }
    const std::string& RecordTagList() const { return recordTagList_; }
    bool RecordIsRda() const { return recordIsRda_; }
    const std::string& CreationYear() const { return creationYear_; }
    const std::string& ObsoleteCutoffYear() const { return obsoleteCutoffYear_; }
    const std::string& HeadingLanguage1() const { return headingLanguage1_; }
    const std::string& HeadingLanguage2() const { return headingLanguage2_; }
    const std::string& HeadingLanguage1Norm() const { return headingLanguage1Norm_; }
    const std::string& HeadingLanguage2Norm() const { return headingLanguage2Norm_; }
    bool AllObsoleteRun() const { return allObsoleteRun_; }
    const std::string& TagsMet() const { return tagsMet_; }
    int CurrentFldPointer() const { return currentFldPointer_; }
    void SetCurrentFldPointer(int value) { currentFldPointer_ = value; }

    // The rule engine (validation/rules/): rule sets, special-call block.
    RuleEngine& Rules();
    void SetDllErrorMessage(const std::string& text, int severity1, int severity2) {
        dllErrorMessageText_ = text;
        dllErrorSeverity1_ = severity1;
        dllErrorSeverity2_ = severity2;
    }

    // Relays to the message centre.
    void AddRuleErrorMessage(int ruleNumber, int severity1, int severity2, const std::string& tag,
                             int offset, int length, const std::string& text,
                             const std::string& operatorCorrection);
    void AddRuleChangeMessage(int ruleNumber, int severity1, int severity2, const std::string& tag,
                              int offset, int length, const std::string& text);

    // The definition of 008/35-37 (the language codes, "*"-separated) of the common
    // bibliographic 008; nullptr while the tables hold none.
    const FfdData* CommonLanguageElement();

    // --- Tag tables ------------------------------------------------------------------
    // The block of a format: "A" authority, "H" holdings, anything else bibliographic.
    // A block read from the cache is parsed when it is first asked for here, so every
    // reader and writer of a block goes through this.
    ConfigTags& BlockFor(std::string_view letter) {
        const int which = letter == "A" ? 0 : letter == "H" ? 2 : 1;
        if (cachedTables_.unread[which]) ReadCachedBlock(which);
        return blocks_[which];
    }

    void ValidateMarcRecordReadUpTagTablesEtc();
    void ReadTagTables();
    void ReadTagTablesRaw();
    // False when a table the raw reading needs is missing (reported).
    bool ReadTagTablesVoyager();
    void DumpTagTablesCompressed();
    void ReadTagTablesCompressed();
    // The cache's content as read (once) by ReadTagTables. Its blocks are parsed when
    // first asked for (BlockFor), in the cache's order, as one pass over it parses them.
    // `codesFileVouchedFor`: the cache is current, so the codes.cfg it was written with, which
    // read clean then, is the one there now (not checked again).
    void ReadTagTablesCompressed(std::string content, bool codesFileVouchedFor = false);
    // Parses what is left of the cache last taken, into every block.
    void FinishCachedTagTables();
    // True when the cache exists and is newer than every raw table it was made from.
    bool CacheIsCurrent() const;
    // What is wrong with the cache's end mark or checksum, in words; "" for a sound one.
    std::string CacheDamage() const;
    std::string CacheDamage(std::string_view content) const;
    // The master table's lists and the per-hundred tables of its fields: each one missing
    // or cut short is noted in tablesRunWithout_ and told.
    void CheckVariableFieldTables();
    // The rows of master.cfg's field lists, of the per-hundred tables' indicator and
    // subfield sections, of the fixed-field tables and of lang.cfg's [Language] that the
    // readers skip, named with their file and line.
    void CheckTagTableRows();
    std::string CachePath() const;
    // What the last reading of the tag tables ran without ("the tag table PATH, which is
    // missing"), one entry a table; each validation says so.
    const std::vector<std::string>& TablesRunWithout() const { return tablesRunWithout_; }
    // Empties that list, as a reading of the tag tables starts by doing.
    void ForgetTablesRunWithout() { tablesRunWithout_.clear(); }
    // With `checkCodesFile`, codes.cfg is checked as a whole first (CheckCodesFile).
    void ReadAdditionalConfiguration(bool checkCodesFile = true);
    void ReadAdditionalConfiguration_Diacritics();
    // codes.cfg checked as a whole, its faults told; true when it reads clean (or is not
    // there). Only then may a cache of the tables be written from this reading.
    bool CheckCodesFile();

    // Fixed-field loaders.
    void ReadLeaderTables(ConfigTags& block, const std::string& format);
    void Read007Tables(ConfigTags& block);
    void Read008Tables(ConfigTags& block, const std::string& format);
    void AddFixedFieldValues(ConfigTags& block, const std::string& selector, const std::string& tag,
                             std::string definitionText, const std::string& filePath);
    // The entry of the tag and selector, appended when there is none; 0 when the list cannot grow.
    int FindOrAddFfdEntry(ConfigTags& block, const std::string& tag, const std::string& selector);
    bool AddFixedFieldValue(ConfigTags& block, int position, int length, const std::string& name,
                            int valueType);
    std::string Read000CodeSection(const std::string& filePath);
    void ReadObsoleteFixedFieldValues(ConfigTags& block, const std::string& tag,
                                      const std::string& selector);
    void ReadTagTablesVoyagerBib006();
    // Each material 008's mask takes the positions the common 008 defines; without a common
    // mask undefined positions are no longer forced to blank.
    void MergeCommon008Mask(ConfigTags& block);
    // The values of one section of an obsolete file, as a loader walks it.
    using ObsoleteValueLister =
        std::function<std::vector<std::string>(const std::string& file, const std::string& section)>;
    // Applies obsolete 007 or 008 values to the definitions just built; a non-empty title
    // names the notice shown when the obsolete list cannot grow.
    void ApplyObsoleteFixedFieldValues(ConfigTags& block, const std::string& tag, const std::string& selector,
                                       const std::string& noticeTitle, const ObsoleteValueLister& values);

    // Loaders of the older table layout (layout versions below 2000): the positions are
    // built in, the tables give each position's codes by "MaxCodes" and numbered keys.
    void ReadTagTablesVoyagerAddValues(ConfigTags& block, const std::string& selector, const std::string& tag,
                                       std::string& definitions, const std::string& valueFile);
    void ReadTagTablesVoyagerLeader(ConfigTags& block, const std::string& format);
    void ReadTagTablesVoyagerBib007(ConfigTags& block);
    void ReadTagTablesVoyagerBib008(ConfigTags& block);
    void ReadTagTablesVoyagerFormat008(ConfigTags& block, const std::string& format);
    void ReadTagTablesVoyagerObsoleteFfi(ConfigTags& block, const std::string& tag, const std::string& selector);
    void ReadTagTablesVoyagerVariable(ConfigTags& block, const std::string& format);

    // Variable-field loaders.
    // `olderLayout`: the lists of the older table layout (numbered keys from "0", the
    // supplementary and obsolete files of the configuration folder).
    void ReadVariableFieldTables(ConfigTags& block, const std::string& format, bool olderLayout = false);
    void ParseSubfieldOrderSpec(VfdEntry& entry, const std::string& spec);
    void AddSubfieldOrderEntry(VfdEntry& entry, int16_t& kind, std::string& codes);

    const std::string& MasterConfigFolder() const { return masterConfigFolder_; }
    const std::string& MarcFixFolder() const { return marcFixFolder_; }
    const std::string& CountryFileFolder() const { return countryFileFolder_; }
    const std::string& LanguageFileFolder() const { return languageFileFolder_; }
    const std::string& FfdStanzasPath() const { return ffdStanzasPath_; }
    bool FieldOrderFolderSet() const { return fieldOrderFolderSet_; }
    const std::string& CodedSubfieldList() const { return codedSubfieldList_; }
    // Whether `key` ("B650/2") occurs in the coded-subfield list.
    bool IsCodedSubfield(const std::string& key) const;
    const std::vector<int16_t>& InternalErrorSeverities() const { return internalErrorSeverities_; }
    const std::vector<int16_t>& CheckSeverities() const { return checkSeverities_; }
    const std::string& SfdRepeatableBeforeList() const { return sfdRepeatableBeforeList_; }
    const std::string& SfdNotRequiredBeforeList() const { return sfdNotRequiredBeforeList_; }

    // Diacritics configuration.
    std::vector<DiacriticEntry> Diacritics = std::vector<DiacriticEntry>(1);
    int16_t DiacriticCount = 0;
    int16_t DiacriticMax = 0;
    std::vector<DiacriticEntry> DiacriticCombinations = std::vector<DiacriticEntry>(1);
    int16_t DiacriticCombinationCount = 0;
    int16_t DiacriticCombinationMax = 0;
    std::string DiacriticCodes;
    std::string DiacriticCombinationCodes;

    // --- Checks of this subsystem ------------------------------------------------------
    void ValidateFixedFields(const std::string& tag, std::string& fieldText, ConfigTags& block,
                             const std::string& recordType, bool& changed);
    void ReportMissingRequiredSubfields(const VfdEntry& def, const ConfigTags& block, const std::string& tag,
                                        const std::string& recordKind, const bool (&codesMet)[256],
                                        const std::function<void(const std::string&)>& error) const;
    void ValidateMarcVariableField(Utf8MarcRecordClass& record, const std::string& tag,
                                   const std::string& indicators, std::string& fieldText,
                                   ConfigTags& block, const std::string& recordKind, bool& fieldChanged);
    void ReportLeaderCode(const std::string& code, const std::string& name, const std::string& tag,
                          int start, int length, std::string& kindWord, std::string& date,
                          const std::string& fieldText);
    bool IsObsoleteForRecordDate(const std::string& date) const;
    void TestIndicator(const std::string& recordKind, ConfigTags& block, const std::string& tag,
                       const std::string& definition, const std::string& value,
                       const std::string& label, int entry);
    void CheckMarcRecord(Utf8MarcRecordClass& record);
    void TestAndFixFixedField(Utf8MarcRecordClass& record, const std::string& tag,
                              const std::string& fieldText, const std::string& recordType, int pointer);
    // Leaves the cursors where its checks leave them: the walk puts them back once, at its end.
    void TestAndFixVariableField(Utf8MarcRecordClass& record, const std::string& tag,
                                 const std::string& indicators, const std::string& fieldText, int pointer);
    void TestRequiredFields(Utf8MarcRecordClass& record);
    // The heading of an authority record: a message when it has no 1XX or 1XX of two tags.
    void TestHeadingFields(Utf8MarcRecordClass& record);
    // Whether the tag is one of `LocalFieldTags`.
    bool IsLocalFieldTag(const std::string& tag) const;
    // A fixed field's text as the record holds it: the record's own 008/00-05 in place of
    // the stand-in date of an all-obsolete run.
    std::string FixedFieldTextAsRecorded(const std::string& tag, const std::string& text) const;
    // One fault, one message: an undefined 008 or Leader code for which a step also
    // offered its correction is reported by the correction alone.
    void DropMessagesOfCapitalSubfieldCodes();
    void MergeRepeated046Dates();
    void DropMessagesOfFaultsNamedExactly();
    void DropMessagesCoveredByCorrections();
    void Convert043ToUris(Utf8MarcRecordClass& record, int pointer);
    void TestDirectoryFieldOrder(Utf8MarcRecordClass& record, bool makeNoChange);

    // Exposure to the field-change panel.
    bool ExposeMarcData(const std::string& formatCode, const std::string& tag);
    std::string ExposedMarcdata_Ind1();
    std::string ExposedMarcData_Ind2();
    std::string ExposedMarcData_SfdString();
    void ResetTagTableBlock(ConfigTags& block);

    // Diacritic names.
    std::string DescribeCharacters(const std::string& text);
    std::string SplitCombiningSequence(const std::string& text);

    // Dictionaries filled by later steps.
    std::unordered_map<std::string, std::string> LanguagesByCodeCache;
    std::unordered_map<std::string, std::string> LccnPrefixCache;
    std::unordered_map<std::string, std::string> Iso6393Cache;
    std::unordered_map<std::string, std::string> InitialArticlesCache;
    std::unordered_map<std::string, std::string> CodedSubfieldValuesCache;
    std::unordered_map<std::string, std::string> LanguageNamesCache;
    std::unordered_map<std::string, std::string> SpareCache;
    std::map<std::string, std::string> InitialArticleFieldLists;  // by record kind

    // The state of the structural and coded-value checks (validation/checks/).
    StructuralCheckState& Checks() { return *checks_; }
    // The switches of optional structural reports; kept without effect.
    bool TestFixedFieldLength() const { return testFixedFieldLength_; }
    void SetTestFixedFieldLength(bool value) { testFixedFieldLength_ = value; }
    bool TestUrlsForParens() const { return testUrlsForParens_; }
    void SetTestUrlsForParens(bool value) { testUrlsForParens_ = value; }
    bool TestAuthority670WithNoBForParens() const { return testAuthority670WithNoBForParens_; }
    void SetTestAuthority670WithNoBForParens(bool value) { testAuthority670WithNoBForParens_ = value; }
    bool AdjustAuthority370Punctuation() const { return adjustAuthority370Punctuation_; }
    void SetAdjustAuthority370Punctuation(bool value) { adjustAuthority370Punctuation_ = value; }
    std::string& Examined370Texts() { return placeMemo370_; }
    const std::string& PendingFindings005() const { return pending005Messages_; }

    Utf8MarcRecordClass& WorkingRecord1();
    // The record's fields as ReadRecordFields gives them, kept between the steps of a run
    // while the record stays as it was read.
    std::shared_ptr<const std::vector<ValidatorField>> RecordFieldsNow(const Utf8MarcRecordClass& record);
    Utf8MarcRecordClass& WorkingRecord2();
    Utf8CharClass& CharObject();

private:
    friend class CertanSettingsReader;
    void InitializeConfiguration();
    void ReadSettingsFileIfAutomatic();
    void ValidateMarcRecord_Sub(Utf8MarcRecordClass& record);
    void MyValidateMarcRecord(Utf8MarcRecordClass& record);
    void Run005Step(Utf8MarcRecordClass& record);
    void Run667Step(Utf8MarcRecordClass& record);
    void ReportRecordModelFindings(const std::string& findings);
    void ReportFindingsOfUnnamedFields(const std::string& findings);
    void ChooseInitialArticleList();
    void DeleteCacheAndStanzas();
    std::string FixedFieldFolderFile(const std::string& folder, const std::string& name) const;
    bool AppendObsolete(ConfigTags& block, const std::string& key, const std::string& date,
                        const std::string& formats, int16_t& from, int16_t& to);
    // Steps of ReadVariableFieldTables, over the files it reads.
    struct VariableTableFiles;
    // False when the list cannot grow (reported).
    bool AddVariableFieldEntry(ConfigTags& block, const VariableTableFiles& files, const std::string& value);
    void ReadIndicatorsAndSubfieldCodes(VfdEntry& e, const std::string& table, const VariableTableFiles& files);
    void NoteFieldOrderFolder(const std::string& sup);
    void ApplyObsoleteIndicatorValues(ConfigTags& block, const VariableTableFiles& files);
    void ApplyObsoleteSubfields(ConfigTags& block, const VariableTableFiles& files);
    void ApplyObsoleteSubfieldKeys(ConfigTags& block, VfdEntry& e, const std::string& obs,
                                   std::vector<std::pair<std::string, bool>>& subfieldKeys);
    void ApplyDatedSubfieldExceptions(ConfigTags& block, VfdEntry& e, const std::string& sup, std::string& groups,
                                      size_t width, size_t markAt, char markWanted, char fallback,
                                      std::vector<std::pair<std::string, bool>>& keys, const char* section,
                                      const char* suffix);

    // The cache taken by ReadTagTablesCompressed while a block of it is still unparsed.
    // A block is read by a pass over the cache that stops once no header of the block lies
    // ahead (at or before `lastHeader`): one pass in the cache's order, standing where it
    // stopped (the line after `at`, or the header line held at `lineAt` when `lineHeld`);
    // or, when the headers stand as the program writes them (`apart`), a pass of the
    // block's own from its first header.
    struct CachedTagTables {
        std::string text;
        bool apart = false;
        size_t at = 0;
        size_t lineAt = 0;
        size_t lineLength = 0;
        bool lineHeld = false;
        bool unread[3] = {false, false, false};
        size_t firstHeader[3] = {0, 0, 0};
        size_t lastHeader[3] = {0, 0, 0};
    };
    // Parses the cache on until block `which` (0 authority, 1 bibliographic, 2 holdings)
    // is read whole.
    void ReadCachedBlock(int which);

    ConfigTags blocks_[3];
    CachedTagTables cachedTables_;

    std::vector<ValidatorNotice> notices_;
    // Set by the first notice of a damaged configuration file, and kept: failing steps
    // are then undone (RunValidationStep).
    bool restoreFailedSteps_ = false;
    std::function<void(const ValidatorNotice&)> noticeHook_;
    std::function<void(const std::string&, Utf8MarcRecordClass&)> stepObserver_;

    bool testSubfieldOrder_ = false;
    int16_t adjustmentForObsoleteData_ = 0;
    int16_t minimumSeverityLevel1_ = 0;
    int16_t minimumSeverityLevel2_ = 0;
    std::string nucCode_;
    std::string characterSetIn_;
    std::string characterSetOut_;
    std::string compressedTagTablePath_;
    std::string subjectIndicatorsOfInterest_;
    std::string pccModelIn_;
    std::string pccModelOut_;
    bool pccModelGiven_ = false;
    bool pccModelChanges_ = false;
    std::string pccEncodingLevelWith042pcc_;
    std::string pccSourceCodeWith042pcc_;
    bool testFieldOrder_ = false;
    bool allowFillCharacterInDates_ = false;
    bool unmatchedParentheses_ = false;
    bool unmatchedBrackets_ = false;
    bool unmatchedBraces_ = false;
    std::string sortingIndicatorFor653Field_ = "9";
    std::string addSubfield0_;
    std::string supplementaryAuth_;
    std::string supplementaryBib_;
    std::string supplementaryHold_;
    int16_t vureMajorVersion_ = 2001;
    std::string dateCharacters_;
    std::string openingPairs_;
    std::string closingPairs_;
    std::string markerCharacter_;
    bool internalSubfield0Switches_ = false;
    CharactersNotWantedTable bibNotWanted_;
    CharactersNotWantedTable authNotWanted_;
    CharactersNotWantedTable holdNotWanted_;

    std::string tagTableFormat_;
    std::string tagTablePath_;
    std::string configurationFilePath_;
    std::string tableNamePrefix_;
    bool tagTablesRead_ = false;
    std::vector<std::string> tablesRunWithout_;
    std::string masterConfigFolder_;
    std::string marcFixFolder_;
    std::string countryFileFolder_;
    std::string languageFileFolder_;
    std::string ffdStanzasPath_;
    bool fieldOrderFolderSet_ = false;
    std::string codedSubfieldList_;
    // The items of the list when every one has the form "B650/2": a key of that form then
    // occurs in the list exactly when it is one of them.
    std::unordered_set<std::string> codedSubfieldItems_;
    bool codedSubfieldItemsUniform_ = false;
    std::shared_ptr<std::vector<ValidatorField>> recordFieldsKept_;
    // Whether recordFieldsKept_ was read in this run: the first reading of a run reads every
    // field (comparing each with the record of the run before would find most differ).
    bool recordFieldsReadThisRun_ = false;
    std::vector<int16_t> internalErrorSeverities_;
    std::vector<int16_t> checkSeverities_;
    std::string sfdRepeatableBeforeList_;
    std::string sfdNotRequiredBeforeList_;
    int currentFfd_ = 0;
    bool rdaContentCodesLoaded_ = false;

    bool marcRecordModified_ = false;
    std::string dllErrorMessageText_;
    int dllErrorSeverity1_ = 0;
    int dllErrorSeverity2_ = 0;

    std::string recordTextIn_;
    bool recordHeld_ = false;
    std::string leaderWritten_;
    std::vector<std::pair<std::string, std::string>> fieldsWritten_;
    // The leader as the record came in, for its tests: the record model writes the only
    // counts and entry map ISO 2709 has (Leader/10-11, 20-23) into its leader whenever the
    // record is written out, as the window and validate_records do before a run.
    std::string leaderAsRead_;
    std::string leaderAsReadGiven_;
    std::string marcRecordFormat_;
    std::string formatBlock_;
    std::string urlSubfieldsInForce_;
    std::string initialArticleFieldsInForce_;
    std::string recordTagList_;
    bool recordIsRda_ = false;
    std::string creationYear_;
    std::string obsoleteCutoffYear_;
    std::string headingLanguage1_, headingLanguage2_, headingLanguage1Norm_, headingLanguage2Norm_;
    std::string pending005Messages_;
    std::string controlTagsSeen_;
    std::vector<int> fields041_;
    std::vector<int> fieldsGivenSubfield0_;
    bool allObsoleteRun_ = false;
    // The record's own 008/00-05 while an all-obsolete run holds the stand-in date there;
    // messages quote the 008 with it.
    std::string obsoleteWindowDate_;
    std::string tagsMet_;
    // The three-digit tags of tagsMet_, by number, and whether it holds any other tag:
    // a repetition is told without a search of the list for every field.
    std::bitset<1000> threeDigitTagsMet_;
    bool otherTagsMet_ = false;
    void NoteTagMet(const std::string& tag);
    bool TagMetBefore(const std::string& tag) const;
    int currentFldPointer_ = 0;
    std::string linkingFieldSearchPreference_;
    bool removeDuplicateDeviNumbers_ = false;
    bool removeDeviAlphabeticPrefix_ = false;
    bool deviNumbersHaveLeadingZeroes_ = false;
    bool rdaReCast502Fields_ = false;
    std::string vocabularyUriHost_ = "id.loc.gov";
    std::string local644NacoPrefix_ = "QZ";
    std::vector<RdaCodeEntry> rdaCodes_ = std::vector<RdaCodeEntry>(1);  // entry 0 unused
    std::unordered_map<std::string, int> rdaCodesByTerm_;
    std::unordered_map<std::string, int> rdaCodesByCode_;
    bool rdaLoadAttempted_ = false;
    bool rdaCodesLoaded_ = false;
    std::string placeMemo370_;
    std::string geographic043UriBase_;

    std::string exposedBlock_;
    int32_t exposedEntry_ = 0;

    // The kind-7 lookup: the language element of the common bibliographic 008.
    bool languageLookupMade_ = false;
    int languageEntry_ = 0;
    int languageData_ = 0;

    std::unique_ptr<StructuralCheckState> checks_;
    bool testFixedFieldLength_ = false;
    bool testUrlsForParens_ = false;
    bool testAuthority670WithNoBForParens_ = false;
    bool adjustAuthority370Punctuation_ = false;

    std::unique_ptr<Utf8MarcRecordClass> workingRecord1_;
    std::unique_ptr<Utf8MarcRecordClass> workingRecord2_;
    std::unique_ptr<Utf8CharClass> charObject_;
    std::unique_ptr<RuleEngine> rules_;
};

#undef CERTAN_BOOL
#undef CERTAN_TEXT

// The one validator of the run, created on first use.
CertanClassUtf8& Certan();

// How a validator without a notice hook of its own shows its notices: the program's
// message boxes, which the composition root installs. Without one a notice is only kept.
void SetValidatorNoticeDisplay(std::function<void(const ValidatorNotice&)> display);

// The four-digit year of a two-digit year of the record: 00 to 66 are 2000 to 2066,
// 67 to 99 are 1967 to 1999 (text comparison, so a blank year is "20" and two blanks).
std::string CenturyYearFromTwoDigits(const std::string& twoDigits);
