// The special-rule runner: loads a rule item into the special-call block, dispatches by
// its number, and relays what the numbered routine left to the message centre.

#include "fields/dates/iso8601_validation.h"
#include "platform/error.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/message_central.h"
#include "validation/certan.h"
#include "validation/rules/rule_engine.h"

namespace {
const char* const kSource = "CertanDLL";
}

RuleEngine::RuleEngine(CertanClassUtf8& validator) : v_(validator) {}
RuleEngine::~RuleEngine() = default;

ISO8601ValidationClass& RuleEngine::DateValidator() {
    if (!dates_) dates_ = std::make_unique<ISO8601ValidationClass>();
    return *dates_;
}

// --- Extra error texts and coded values ------------------------------------------------------

void RuleEngine::SetExtraErrorInfoNumber(int number) {
    if (number < 0 || extraErrorInfo_.empty() || number > ExtraErrorInfoCount() - 1)
        RaiseError(kInvalidPropertyValue, kSource, "Invalid value for ExtraErrorInfoNumber property");
    extraErrorInfoNumber_ = number;
}

const std::string& RuleEngine::ExtraErrorInfoText() const {
    if (extraErrorInfoNumber_ < 0 || extraErrorInfoNumber_ > ExtraErrorInfoCount() - 1)
        RaiseError(kInvalidPropertyValue, kSource, "Invalid value for ExtraErrorInfoNumber property in ExtraErrorInfoText call");
    return extraErrorInfo_[static_cast<size_t>(extraErrorInfoNumber_)];
}

void RuleEngine::CodedValueNew() { codedValues_.push_back(CodedValue()); }

void RuleEngine::SetCodedValueType(int type) {
    if (codedValues_.empty())
        RaiseError(kInvalidPropertyValue, kSource, "Cannot set CodedValueType without first invoking CodedValueAdd");
    if (type < 1 || type > 2) RaiseError(kInvalidPropertyValue, kSource, "Invalid value for CodedValueType property");
    codedValues_.back().Type = static_cast<int16_t>(type);
}

void RuleEngine::SetCodedValueList(const std::string& list) {
    if (codedValues_.empty())
        RaiseError(kInvalidPropertyValue, kSource, "Cannot set CodedValueList without first invoking CodedValueAdd");
    codedValues_.back().List = list;
}

bool RuleEngine::CodedValueListContains(int type, const std::string& code) const {
    for (const CodedValue& value : codedValues_)
        if (value.Type == type) return value.List.find("*" + code) != std::string::npos;
    return false;
}

// --- The runner ------------------------------------------------------------------------------------

void RuleEngine::ResetSpecialResults() {
    TestResult = 5;
    RecordModified = false;
    DllErrorMessageText.clear();
    DllErrorMessageTag.clear();
    DllChangeMessageText.clear();
    DllErrorMessageOffset = DllErrorMessageLength = 0;
    DllErrorMessageSeverityCode1 = DllErrorMessageSeverityCode2 = 0;
    DllChangeMessageOffset = DllChangeMessageLength = 0;
    BadParameterReason.clear();
    ClearExtraErrorInfo();
}

void RuleEngine::SpecialTest(Utf8MarcRecordClass& record) {
    ResetSpecialResults();
    RecordCursorGuard guard(record);
    Dispatch(record, false);
}

void RuleEngine::SpecialForce(Utf8MarcRecordClass& record) {
    ResetSpecialResults();
    RecordCursorGuard guard(record);
    Dispatch(record, true);
}

void RuleEngine::LoadMatchSpecRule(const MatchItem& item) {
    if (!codedValuesLookedFor_) {
        codedValuesLookedFor_ = true;
        const ConfigTags& block = v_.BlockFor("B");
        for (int i = 1; i <= block.FfdLast && i < static_cast<int>(block.Ffd.size()); ++i) {
            const FfdEntry& entry = block.Ffd[static_cast<size_t>(i)];
            if (entry.Tag != "008" || entry.AppliesTo != "BDFMPSU") continue;
            for (size_t d = 1; d < entry.Data.size() && static_cast<int>(d) <= entry.DataCount; ++d) {
                const FfdData& data = entry.Data[d];
                if (data.ValueType != 16 && data.ValueType != 36) continue;
                CodedValueNew();
                SetCodedValueType(data.ValueType == 16 ? 2 : 1);
                SetCodedValueList(data.Values);
            }
            break;
        }
    }
    MatchSpecCode = item.Value;
    const std::string& nuc = v_.NucCode();
    if (!nuc.empty())
        for (size_t at = MatchSpecCode.find("%%NUC"); at != std::string::npos; at = MatchSpecCode.find("%%NUC", at + nuc.size()))
            MatchSpecCode.replace(at, 5, nuc);
    MatchSpecDigestion = item.Digestion;
    MatchSpecTag = item.Tag;
    MatchSpecType = item.Type;
}

int16_t RuleEngine::RunSpecialTestRule(Utf8MarcRecordClass& record, MatchItem& item) {
    LoadMatchSpecRule(item);
    SpecialTest(record);
    return CollectRuleResult(item, true);
}

int16_t RuleEngine::RunSpecialForceRule(Utf8MarcRecordClass& record, MatchItem& item) {
    LoadMatchSpecRule(item);
    SpecialForce(record);
    CollectRuleResult(item, false);
    return 5;
}

int16_t RuleEngine::CollectRuleResult(MatchItem& item, bool testMode) {
    // A parameter found unusable is reported once, the first time; the item then stays
    // silent for the rest of the run.
    if (item.Digestion == 0 && MatchSpecDigestion == -1) {
        std::string itemText = "<" + std::to_string(item.Type);
        if (!item.Value.empty()) itemText += ":" + item.Value;
        itemText += ">";
        MessageCentral().AddErrorMessage(item.Tag.empty() ? "   " : item.Tag, 0, 0,
                                         "Rule item " + itemText + " ignored: " +
                                             (BadParameterReason.empty() ? "its parameter is not usable" : BadParameterReason),
                                         "", v_.CurrentFldPointer());
    }
    item.Digestion = MatchSpecDigestion;
    if (!testMode) {
        if (RecordModified) v_.SetMarcRecordModified(true);
        if (!DllChangeMessageText.empty()) TransferRuleChangeMessages();
        if (!DllErrorMessageText.empty()) TransferRuleErrorMessages();
    } else if (!DllErrorMessageText.empty()) {
        TransferRuleErrorMessages();
        SpecialTestReported = true;
    }
    v_.SetDllErrorMessage(DllErrorMessageText, DllErrorMessageSeverityCode1, DllErrorMessageSeverityCode2);
    return TestResult;
}

void RuleEngine::TransferRuleErrorMessages() {
    std::string text = DllErrorMessageText;
    while (!text.empty()) {
        const size_t lf = text.find('\n');
        std::string line = text.substr(0, lf);
        text = lf == std::string::npos ? std::string() : text.substr(lf + 1);
        if (line.empty()) continue;
        const size_t tab = line.find('\t');
        const std::string message = line.substr(0, tab);
        const std::string correction = tab == std::string::npos ? std::string() : line.substr(tab + 1);
        MessageCentral().AddErrorMessage(DllErrorMessageTag, DllErrorMessageOffset, DllErrorMessageLength, message,
                                         correction, v_.CurrentFldPointer());
    }
}

void RuleEngine::TransferRuleChangeMessages() {
    std::string text = DllChangeMessageText;
    while (true) {
        const size_t lf = text.find('\n');
        if (lf == std::string::npos) {
            v_.AddRuleChangeMessage(0, 0, 0, DllChangeMessageTag, DllChangeMessageOffset, DllChangeMessageLength, text);
            return;
        }
        v_.AddRuleChangeMessage(0, 0, 0, DllChangeMessageTag, DllChangeMessageOffset, DllChangeMessageLength,
                                text.substr(0, lf));
        text = text.substr(lf + 1);
        if (text.empty()) return;
    }
}

std::string RuleEngine::FillExtraErrorInfo(const std::string& message) {
    std::string text = message;
    for (int n = 0; n < ExtraErrorInfoCount(); ++n) {
        const size_t at = text.find("%%");
        if (at == std::string::npos) break;
        SetExtraErrorInfoNumber(n);
        text = text.substr(0, at) + ExtraErrorInfoText() + text.substr(at + 2);
    }
    ClearExtraErrorInfo();
    return text;
}

void RuleEngine::BadParameter(const std::string& reason) {
    MatchSpecDigestion = -1;
    BadParameterReason = reason;
}

void RuleEngine::ChangeLine(const std::string& tag, const std::string& line) {
    DllChangeMessageTag = tag;
    AppendLine(DllChangeMessageText, line);
}

void RuleEngine::ErrorLine(const std::string& tag, const std::string& line, const std::string& correction) {
    DllErrorMessageTag = tag;
    AppendLine(DllErrorMessageText, correction.empty() ? line : line + "\t" + correction);
}

// --- Dispatch -----------------------------------------------------------------------------------------

void RuleEngine::Dispatch(Utf8MarcRecordClass& record, bool force) {
    switch (MatchSpecType) {
        case 1: if (!force) SpecialFixedPositionInSet(record); break;
        case 2: SpecialValidPositionCodes(record, force); break;
        case 4: SpecialCompareValue(record); break;
        case 5: SpecialCodeOrder(record, force); break;
        case 6: if (!force) SpecialSubfieldPositionTest(record); break;
        case 7: SpecialIllustrationCodes(record, force); break;
        case 9: SpecialRemoveRedundantCodes(record, force); break;
        case 10: SpecialLccnPrefixAndNumbers(record, force); break;
        case 11: if (!force) SpecialRecordYearCompare(record); break;
        case 12: if (!force) SpecialTagMaskTest(record); break;
        case 13: SpecialRemoveWrappersC(record, force); break;
        case 14: if (!force) SpecialFieldCountCompare(record); break;
        case 15: if (!force) SpecialEqualFieldCounts(record); break;
        case 17: if (!force) SpecialLanguageCode(record); break;
        case 18: if (force) SpecialRetagField(record); break;
        case 21: SpecialWrapperCharacters(record, force); break;
        case 22:
            if (force) Special245hWrappers(record);
            else SpecialWrapperCharacters(record, false);
            break;
        case 23: SpecialLeadCharacters(record, force); break;
        case 24: SpecialCapitalizeFirstWord(record, force); break;
        case 25: SpecialRemoveWrappersB(record, force); break;
        case 27: SpecialDeleteOrReplaceField(record, force); break;
        case 32:
            if (force) Special4xxSecondIndicator(record, true);
            else SpecialTest32(record);
            break;
        case 33: SpecialSpacesAroundHyphens(record, force); break;
        case 37: SpecialAddFieldOrSubfield(record, force); break;
        case 38: if (!force) SpecialCompareA(record); break;
        case 39: if (!force) SpecialCompareB(record); break;
        case 40: SpecialChangeField(force); break;
        case 41: if (!force) SpecialTextInTagRange(record); break;
        case 42: if (!force) Special26xDateVs008(record); break;
        case 43: SpecialReplaceInSubfield(record, force); break;
        case 45: if (!force) SpecialDateForms(record); break;
        case 46: if (!force) Special005008Compare(record); break;
        case 47: if (!force) SpecialWordListTest(record); break;
        case 48: SpecialRenameSubfieldCode(force); break;
        case 49: if (!force) SpecialNonLatinOutside880(record); break;
        case 50: SpecialTest_00050_SubjectSubdivisions(record, force); break;
        case 51: SpecialTest_00051_FirstWordCase(record, force); break;
        case 52: if (!force) SpecialTest_00052_CitationRedundancy(record); break;
        case 53: if (!force) SpecialTest_00053_675Field(record); break;
        case 54:
            if (force) Add046Subfield2Edtf(record);
            else SpecialTest_00054_InconsistentConferenceDates(record);
            break;
        case 55:
            if (force) RewriteRuleSubfields(record);
            else SpecialTest_00055_LengthOfSubfieldText(record);
            break;
        case 56: SpecialForce_00056_AddDeathDate(record, force); break;
        case 57: SpecialForce_00057_Balance034(record, force); break;
        default: break;
    }
}
