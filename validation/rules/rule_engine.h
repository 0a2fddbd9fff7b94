#pragma once

// The validator's rule engine: reads "authvalid.cfg" into rule sets, applies the force and
// test rules to a record, and runs the numbered special tests and forces. One engine
// belongs to each CertanClassUtf8 (CertanClassUtf8::Rules()).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "record/text/ini.h"
#include "validation/rules/rule_model.h"

class CertanClassUtf8;
class Utf8MarcRecordClass;
class ISO8601ValidationClass;

class RuleEngine {
public:
    explicit RuleEngine(CertanClassUtf8& validator);
    ~RuleEngine();
    RuleEngine(const RuleEngine&) = delete;
    RuleEngine& operator=(const RuleEngine&) = delete;

    // --- Rule sets -------------------------------------------------------------------
    RuleSet TestA, ForceA, TestB, ForceB, TestH, ForceH;
    RuleSet& TestSetFor(const std::string& kind);
    std::string RecordKind(const Utf8MarcRecordClass& record) const;
    RuleSet& ForceSetFor(const std::string& kind);

    // --- Reading -----------------------------------------------------------------------
    // `sectionsWhenNeeded`: the rule sections are read when a record of their kind is
    // first validated (a run of bibliographic records never reads the authority rules),
    // not now; TestSetFor and ForceSetFor read them first.
    void ReadRules(bool sectionsWhenNeeded = false);
    void ReadAuthorityRules(bool sectionsWhenNeeded = false);
    // Reads every line of `path`; false when the file cannot be opened.
    bool ReadRuleSections(const std::string& path, RuleSet& testSet, RuleSet& forceSet, bool reset);
    // kind 1 test section, 2 force section. Why the line is no rule (a comment or a blank
    // line says nothing); empty when the rule was filed.
    std::string ParseRuleLine(const std::string& line, int kind, RuleSet& set);
    // Splits a condition or action text into items; returns the join flag (-1 AND, 0 OR).
    // An item it cannot read is left out, and the first of them, as written, is put in
    // `unread` (empty when every item was read).
    int16_t DigestMatchSpec(const std::string& specText, std::vector<MatchItem>& aMatch, int16_t& itemCount,
                            int16_t& itemCapacity, std::string* unread = nullptr);
    const std::string& RuleFileName() const { return ruleFileName_; }

    // --- Application -------------------------------------------------------------------
    void ApplyForceRules(Utf8MarcRecordClass& record, bool makeNoChange);
    void ApplyTestRules(Utf8MarcRecordClass& record);
    void ApplyForceRuleSet(Utf8MarcRecordClass& record, RuleSet& set);
    void ApplyTestRuleSet(Utf8MarcRecordClass& record, RuleSet& set, bool forcesAsTests);
    int16_t EvaluateCondition(Utf8MarcRecordClass& record, MatchItem& item);
    int16_t DispatchForceAction(Utf8MarcRecordClass& record, MatchItem& item);

    // The redundant-date cleanup of a 046 that the force rules' field pass runs on every
    // 046 (with the record's cursor on it) before any rule; installed by the authority
    // fix-ups, none by default.
    std::function<void(Utf8MarcRecordClass&)> Redundant046Cleanup;

    // --- Fields-involved list ------------------------------------------------------------
    std::vector<FieldInvolved> aFieldsInvolved = std::vector<FieldInvolved>(1);  // 1..count
    int16_t FieldsInvolvedCount = 0;
    int16_t FieldsInvolvedCapacity = 0;
    void AddFieldInvolved();
    void AppendFieldInvolved(const std::string& tag, int32_t pointer, const std::string& indicators,
                             const std::string& text);
    // Appends the record's current field.
    void AppendCurrentField(Utf8MarcRecordClass& record);
    void AppendLeaderEntry(Utf8MarcRecordClass& record);

    // --- Special-call block -------------------------------------------------------------
    int16_t MatchSpecType = 0;
    std::string MatchSpecTag;
    std::string MatchSpecCode;
    int16_t MatchSpecDigestion = 0;
    int16_t TestResult = 5;
    bool RecordModified = false;
    std::string DllErrorMessageText;
    std::string DllErrorMessageTag;
    int16_t DllErrorMessageOffset = 0, DllErrorMessageLength = 0;
    int16_t DllErrorMessageSeverityCode1 = 0, DllErrorMessageSeverityCode2 = 0;
    std::string DllChangeMessageText;
    std::string DllChangeMessageTag;
    int16_t DllChangeMessageOffset = 0, DllChangeMessageLength = 0;
    bool SpecialTestReported = false;
    // Why a routine found its parameter unusable; the runner reports it once with the item.
    std::string BadParameterReason;

    void ResetSpecialResults();
    void SpecialTest(Utf8MarcRecordClass& record);
    void SpecialForce(Utf8MarcRecordClass& record);
    int16_t RunSpecialTestRule(Utf8MarcRecordClass& record, MatchItem& item);
    int16_t RunSpecialForceRule(Utf8MarcRecordClass& record, MatchItem& item);
    void LoadMatchSpecRule(const MatchItem& item);
    int16_t CollectRuleResult(MatchItem& item, bool testMode);
    void TransferRuleErrorMessages();
    void TransferRuleChangeMessages();
    std::string FillExtraErrorInfo(const std::string& message);

    // Extra error texts (0-based).
    int ExtraErrorInfoCount() const { return static_cast<int>(extraErrorInfo_.size()); }
    void SetExtraErrorInfoNumber(int number);
    int ExtraErrorInfoNumber() const { return extraErrorInfoNumber_; }
    const std::string& ExtraErrorInfoText() const;
    void ClearExtraErrorInfo() { extraErrorInfo_.clear(); }
    void AddExtraErrorInfo(const std::string& text) { extraErrorInfo_.push_back(text); }

    // Coded-value lists (type 1 languages, 2 countries).
    void CodedValueNew();
    void SetCodedValueType(int type);
    void SetCodedValueList(const std::string& list);
    bool CodedValueListContains(int type, const std::string& code) const;
    int CodedValueCount() const { return static_cast<int>(codedValues_.size()); }

    CertanClassUtf8& Validator() { return v_; }
    ISO8601ValidationClass& DateValidator();

    // The 046 date check of the forms without "$2 edtf": 3 valid, 4 with its message left.
    int16_t Validate046Date(Utf8MarcRecordClass& record, const std::string& tag, const std::string& code,
                            const std::string& date);

    // Special 10's check of one subfield value: 0 valid, 1 invalid, 2 corrected (the value
    // replaced), 3 a valid number in the subfield of cancelled numbers; `msg` its message.
    int CheckStandardNumbers(Utf8MarcRecordClass& record, const std::string& ttt, const std::string& indicators, char s,
                             std::string& value, std::string& prefix, std::string& msg, bool lc,
                             const std::string& checkTag);
    int CheckLccn(Utf8MarcRecordClass& record, const std::string& ttt, std::string& value, std::string& prefix,
                  std::string& msg, bool lc);

    // --- Shared routines ----------------------------------------------------------------------
    static void AppendLine(std::string& text, const std::string& line);
    void TrimWrapperPair(std::string& text, bool force, const std::string& opening, const std::string& closing);
    void TrimLeadCharacters(std::string& text, bool force, const std::string& characters);
    static void TrimWrappersB(std::string& text, const std::string& opening, const std::string& closing);
    void CheckTagAgainst1xx(const std::string& text1xx, const std::string& tag, const std::string& tag1xx);
    static void Find1xx(Utf8MarcRecordClass& record, std::string& tag, std::string& indicators, std::string& text);
    // The first entry of the list with the tag, appending the record's first such field
    // when the list has none; 0 when the record has none either.
    int EntryForTag(Utf8MarcRecordClass& record, const std::string& tag);
    // Marks the parameter unusable with a reason (reported once by the runner).
    void BadParameter(const std::string& reason);
    // The change message a force routine leaves through the block.
    void ChangeLine(const std::string& tag, const std::string& line);
    void ErrorLine(const std::string& tag, const std::string& line, const std::string& correction = "");

private:
    // The numbered routines, by their dispatch table.
    void Dispatch(Utf8MarcRecordClass& record, bool force);

    void SpecialFixedPositionInSet(Utf8MarcRecordClass& record);
    void SpecialCompareValue(Utf8MarcRecordClass& record);
    void SpecialLccnPrefixAndNumbers(Utf8MarcRecordClass& record, bool force);
    void SpecialValidPositionCodes(Utf8MarcRecordClass& record, bool force);
    void SpecialCodeOrder(Utf8MarcRecordClass& record, bool force);
    void SpecialIllustrationCodes(Utf8MarcRecordClass& record, bool force);
    void SpecialRemoveRedundantCodes(Utf8MarcRecordClass& record, bool force);
    void SpecialDeleteOrReplaceField(Utf8MarcRecordClass& record, bool force);
    void SpecialAddFieldOrSubfield(Utf8MarcRecordClass& record, bool force);
    void SpecialLanguageCode(Utf8MarcRecordClass& record);
    void Special245hWrappers(Utf8MarcRecordClass& record);
    void Special4xxSecondIndicator(Utf8MarcRecordClass& record, bool force);
    void SpecialTest32(Utf8MarcRecordClass& record);
    void SpecialRetagField(Utf8MarcRecordClass& record);
    void SpecialTest_00054_InconsistentConferenceDates(Utf8MarcRecordClass& record);
    void SpecialCapitalizeFirstWord(Utf8MarcRecordClass& record, bool force);
    void SpecialSpacesAroundHyphens(Utf8MarcRecordClass& record, bool force);
    void SpecialChangeField(bool force);
    void Special26xDateVs008(Utf8MarcRecordClass& record);
    void SpecialDateForms(Utf8MarcRecordClass& record);
    void Special005008Compare(Utf8MarcRecordClass& record);
    void SpecialRenameSubfieldCode(bool force);
    void SpecialTest_00050_SubjectSubdivisions(Utf8MarcRecordClass& record, bool force);
    void SpecialTest_00051_FirstWordCase(Utf8MarcRecordClass& record, bool force);
    void SpecialTest_00052_CitationRedundancy(Utf8MarcRecordClass& record);
    void SpecialSubfieldPositionTest(Utf8MarcRecordClass& record);
    void SpecialFieldCountCompare(Utf8MarcRecordClass& record);
    void SpecialEqualFieldCounts(Utf8MarcRecordClass& record);
    void SpecialRemoveWrappersC(Utf8MarcRecordClass& record, bool force);
    void SpecialWrapperCharacters(Utf8MarcRecordClass& record, bool force);
    void SpecialLeadCharacters(Utf8MarcRecordClass& record, bool force);
    void SpecialRemoveWrappersB(Utf8MarcRecordClass& record, bool force);
    void SpecialTagMaskTest(Utf8MarcRecordClass& record);
    void SpecialRecordYearCompare(Utf8MarcRecordClass& record);
    void SpecialCompareA(Utf8MarcRecordClass& record);
    void SpecialCompareB(Utf8MarcRecordClass& record);
    void SpecialTextInTagRange(Utf8MarcRecordClass& record);
    void SpecialReplaceInSubfield(Utf8MarcRecordClass& record, bool force);
    void SpecialNonLatinOutside880(Utf8MarcRecordClass& record);
    void SpecialWordListTest(Utf8MarcRecordClass& record);
    void SpecialTest_00053_675Field(Utf8MarcRecordClass& record);
    void SpecialTest_00055_LengthOfSubfieldText(Utf8MarcRecordClass& record);
    void Add046Subfield2Edtf(Utf8MarcRecordClass& record);
    void RewriteRuleSubfields(Utf8MarcRecordClass& record);
    void SpecialForce_00056_AddDeathDate(Utf8MarcRecordClass& record, bool force);
    void SpecialForce_00057_Balance034(Utf8MarcRecordClass& record, bool force);

    // Application helpers.
    void ApplyRuleSet(Utf8MarcRecordClass& record, RuleSet& set, bool forceRun, bool forcesAsTests);
    void ApplyRuleTests(Utf8MarcRecordClass& record, TagRule& rule, const std::string& tag,
                        const std::string& indicators, const std::string& text, int32_t pointer, int pass,
                        bool forceRun, bool forcesAsTests, bool& fieldDeleted);
    void ResetList(const std::string& tag, const std::string& indicators, const std::string& text, int32_t pointer);
    // Writes marked entries back; sets the flags of the current field (entry 1).
    void WriteBack(Utf8MarcRecordClass& record, const RuleIndividual& line, int pass, bool& currentDeleted,
                   bool& currentRewritten);
    void Report(const RuleIndividual& line, const std::string& tag, bool forceRun);
    int16_t ConditionTagPresent(Utf8MarcRecordClass& record, const MatchItem& item);
    int16_t ConditionFieldContains(Utf8MarcRecordClass& record, const MatchItem& item);
    int16_t ConditionSubfield(Utf8MarcRecordClass& record, const MatchItem& item, bool normalized);
    int16_t ConditionFixedPosition(Utf8MarcRecordClass& record, const MatchItem& item);
    int16_t ConditionVariablePosition(Utf8MarcRecordClass& record, const MatchItem& item);
    int16_t ChangeFixedFieldPosition(Utf8MarcRecordClass& record, const MatchItem& item);
    int16_t ChangeIndicator(const MatchItem& item);
    int16_t ApplySubfieldChangeRule(const MatchItem& item);

    CertanClassUtf8& v_;
    std::string ruleFileName_;
    // The authority rule file as read with the tag tables, its sections still to be
    // parsed into TestA and ForceA (with the reader of its operator corrections).
    struct RuleFileRead {
        std::string path;
        std::string content;
        std::optional<Ini::IniReader> corrections;
        // The items of [InitialArticlesToTest] the check could not take (line, why), told
        // with the rows the parse skips: one notice for the file's damaged rows.
        std::vector<std::pair<long, std::string>> articleProblems;
    };
    std::optional<RuleFileRead> authorityRulesToParse_;
    void ReadAuthoritySectionsNow();
    // The file's text and the corrections' reader as ReadRuleSections reads them; false
    // (and reported) when the file cannot be read.
    bool ReadRuleFile(const std::string& path, RuleFileRead& read);
    // The list of [InitialArticlesToTest] as read (`list`), less the items the nonfiling
    // check cannot take, which are kept with the row's line in `read` for the parse's notice.
    void CheckInitialArticleFields(RuleFileRead& read, std::string& list);
    void ParseRuleSections(const RuleFileRead& read, RuleSet& testSet, RuleSet& forceSet, bool reset);
    // The rule file read once for the operator corrections of starred rules, while its
    // sections are read (ReadRuleSections); null otherwise.
    const Ini::IniReader* corrections_ = nullptr;
    bool rerunUsed_ = false;
    std::vector<std::string> extraErrorInfo_;
    int extraErrorInfoNumber_ = 0;
    struct CodedValue {
        int16_t Type = 0;
        std::string List;
    };
    std::vector<CodedValue> codedValues_;
    bool codedValuesLookedFor_ = false;
    std::unique_ptr<ISO8601ValidationClass> dates_;
    struct WordList {
        std::set<std::string> Words;
        std::set<std::string> NormalizedWords;
    };
    std::map<std::string, WordList> wordLists_;  // by path, read once
};

// The first entry (from 1) of the rule's involved fields with this tag; 0 for none.
inline int FirstEntry(const RuleEngine& e, const std::string& tag) {
    for (int i = 1; i <= e.FieldsInvolvedCount; ++i)
        if (e.aFieldsInvolved[static_cast<size_t>(i)].Tag == tag) return i;
    return 0;
}
