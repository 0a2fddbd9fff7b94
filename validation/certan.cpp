/*
 * The validator's settings are held and checked here, together with the helper objects it works
 * with. Setters that can refuse a value raise the error before they store anything, so the old
 * value stays. Working records, character object and rule engine are made at first use, and some
 * setters pass their value on to the working records. Changing a table path or a supplementary
 * file clears tagTablesRead_, which marks the tables as not read. Notices are kept in a list and
 * shown through a hook, while rule messages are passed on to MessageCentral.
 */
#include "validation/certan.h"

#include <cctype>

#include "chars/utf8_char.h"
#include "platform/error.h"
#include "platform/service_slots.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/configuration_notices.h"
#include "settings/message_central.h"
#include "validation/checks/check_state.h"
#include "validation/fixups/fixup_caches.h"
#include "validation/fixups/fixups_hooks.h"
#include "validation/rules/rule_engine.h"

namespace {

const char* const kSource = "Certan";

// Never returns, so the setters need no branch after calling it.
[[noreturn]] void Refuse(const std::string& text) { RaiseError(kInvalidPropertyValue, kSource, text); }

// The code a character-set or PCC-model let stores: the upper-cased first character when
// it is one of `accepted` (after mapping), "" for an empty or blank value; false to refuse.
bool CodeOf(const std::string& value, const std::string& accepted, std::string& code) {
    if (TrimBlanks(value).empty()) {
        code.clear();
        return true;
    }
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
    // R counts as V where V is accepted: "r" against "VOMU" gives "V", but against "OP" it is
    // refused.
    if (c == 'R' && accepted.find('V') != std::string::npos) c = 'V';
    if (accepted.find(c) == std::string::npos) return false;
    code = std::string(1, c);
    return true;
}

// An empty value stays empty; each caller decides what that means for its path.
std::string WithFolderEnd(const std::string& value) {
    if (value.empty() || value.back() == '/') return value;
    return value + "/";
}

// Lets a blank be written visibly: "b#4_" becomes "b 4 ".
std::string BlanksForMarks(std::string value) {
    for (char& c : value)
        if (c == '#' || c == '_') c = ' ';
    return value;
}

}  // namespace

// The one shared validator, built at the first call, which therefore also runs the constructor's
// reading of settings.
CertanClassUtf8& Certan() {
    static CertanClassUtf8 validator;
    return validator;
}

// Compares as text, which is right only for exactly two digits: "66" gives "2066" and "67" gives
// "1967".
std::string CenturyYearFromTwoDigits(const std::string& twoDigits) {
    return (twoDigits <= "66" ? "20" : "19") + twoDigits;
}

CertanClassUtf8::CertanClassUtf8() : checks_(std::make_unique<StructuralCheckState>()) {
    // Every step runs whatever an earlier one met, so the validator always ends with its
    // defaults in place; a refused value is reported as a notice instead of ending the
    // construction half way.
    auto step = [this](const char* what, auto&& body) {
        // Only ProgramError is turned into a notice; any other exception leaves the constructor.
        try {
            body();
        } catch (const ProgramError& e) {
            ShowNotice(std::string("Error in ") + what, e.Text());
        }
    };
    step("construction", [&] {
        SetGenerateSubfield0String("TFFTFTFFFF");
        SetAddSubfield4("FFFFFFFFFF");
        SetIgnoreNonRoman4xxFields(true);
        SetTestAuthorityPunctuation(true);
        vureMajorVersion_ = 2001;
        SetCheckAuthorityForDuplication(true);
        dateCharacters_ = "0123456789u";
        markerCharacter_ = std::string(1, '\xFF');
        SetTestFieldOrder(true);
        SetPccEncodingLevelWith042pcc("b 458");
        SetPccSourceCodeWith042pcc(" c");
        openingPairs_ = "([{";
        closingPairs_ = ")]}";
    });
    step("InitializeConfiguration", [&] { InitializeConfiguration(); });
    placeMemo370_ = "\n";
    // Comes last, when both steps have put their defaults in place.
    ReadSettingsFileIfAutomatic();
}

// Defined here because destroying the unique_ptr members needs their complete types, which the
// includes above bring in.
CertanClassUtf8::~CertanClassUtf8() = default;

// The hooks go in together with the engine, once, so a caller never gets an engine without them.
RuleEngine& CertanClassUtf8::Rules() {
    if (!rules_) {
        rules_ = std::make_unique<RuleEngine>(*this);
        InstallFixupHooks(*this, *rules_);
    }
    return *rules_;
}

void CertanClassUtf8::InitializeConfiguration() {
    TestForSubfieldsThatNormalizeToNothing_ = true;
    TestForBlankSubfieldCodes_ = true;
    TestLeadingSubfieldCode_ = true;
    sortingIndicatorFor653Field_ = "9";
    BlockFor("A").Format = "A";
    BlockFor("B").Format = "B";
    BlockFor("H").Format = "H";
    tagTablesRead_ = false;
    ValidateBibAsHoldings_ = "841 842 843 844 845 852 853 854 855 863 864 865 866 867 868 876 877";
    ValidateHoldingsAsBib_ = "007 010 020 022 023 024 027 030 583";
    ValidateAuthAsHoldings_ = "856";
    bibNotWanted_.Last = authNotWanted_.Last = holdNotWanted_.Last = -1;
    tagTableFormat_ = "V";
}

namespace {

std::function<void(const ValidatorNotice&)>& NoticeDisplay() {
    static std::function<void(const ValidatorNotice&)> display;
    return display;
}

}  // namespace

void SetValidatorNoticeDisplay(std::function<void(const ValidatorNotice&)> display) {
    // The slot is noted before the move, while display can still be tested for being set.
    NoteServiceSlot("SetValidatorNoticeDisplay", static_cast<bool>(display));
    NoticeDisplay() = std::move(display);
}

// The notice is stored first, so it is kept even when nobody displays it. The validator's own hook
// comes before the program-wide display, and only one of them is called. A configuration notice
// also sets restoreFailedSteps_.
void CertanClassUtf8::ShowNotice(const std::string& title, const std::string& text) {
    if (title == kConfigurationNoticeTitle) restoreFailedSteps_ = true;
    notices_.push_back({title, text});
    if (noticeHook_)
        noticeHook_(notices_.back());
    else if (NoticeDisplay())
        NoticeDisplay()(notices_.back());
}

std::string CertanClassUtf8::Version() const {
    return std::to_string(kProgramVersionMajor) + "." + std::to_string(kProgramVersionMinor) + "." +
           std::to_string(kProgramVersionRevision);
}

Utf8MarcRecordClass& CertanClassUtf8::WorkingRecord1() {
    if (!workingRecord1_) {
        workingRecord1_ = std::make_unique<Utf8MarcRecordClass>();
        // A record made late still gets the setting that SetTestFieldOrder stored earlier. Only
        // the first working record takes part in this.
        workingRecord1_->SetTestFieldOrder(testFieldOrder_);
    }
    return *workingRecord1_;
}

Utf8MarcRecordClass& CertanClassUtf8::WorkingRecord2() {
    if (!workingRecord2_) workingRecord2_ = std::make_unique<Utf8MarcRecordClass>();
    return *workingRecord2_;
}

Utf8CharClass& CertanClassUtf8::CharObject() {
    if (!charObject_) charObject_ = std::make_unique<Utf8CharClass>();
    return *charObject_;
}

// --- Lets that check or recast their value ------------------------------------------

void CertanClassUtf8::SetTestSubfieldOrder(bool value) { testSubfieldOrder_ = value; }

// The sign is checked on the long before it is narrowed to 16 bits; callers should stay within
// 32767. The two severity levels follow the same rule.
void CertanClassUtf8::SetAdjustmentForObsoleteData(long value) {
    if (value < 0)
        Refuse("Invalid value (" + std::to_string(value) +
               ") for AdjustmentForObsoleteData property (may not be a negative number)");
    adjustmentForObsoleteData_ = static_cast<int16_t>(value);
}

void CertanClassUtf8::SetMinimumSeverityLevel1(long value) {
    if (value < 0)
        Refuse("Invalid value (" + std::to_string(value) +
               ") for MinimumSeverityLevel1 property (may not be a negative number)");
    minimumSeverityLevel1_ = static_cast<int16_t>(value);
}

void CertanClassUtf8::SetMinimumSeverityLevel2(long value) {
    if (value < 0)
        Refuse("Invalid value (" + std::to_string(value) +
               ") for MinimumSeverityLevel2 property (may not be a negative number)");
    minimumSeverityLevel2_ = static_cast<int16_t>(value);
}

// The mark is refused anywhere in the value, not only at its start.
void CertanClassUtf8::SetNucCode(const std::string& value) {
    if (value.find("%%NUC") != std::string::npos) Refuse("Invalid value (%%NUC) for NucCode property");
    nucCode_ = value;
}

void CertanClassUtf8::SetCharacterSetIn(const std::string& value) {
    std::string code;
    if (!CodeOf(value, "VOMU", code)) Refuse("Invalid value for CharacterSetIn property");
    characterSetIn_ = code;
    // The working records keep their own set when the code is empty.
    if (code.empty()) return;
    // Both working records are made here if they do not exist yet, so they start with the chosen
    // set.
    WorkingRecord1().SetCharacterSetIn(code);
    WorkingRecord2().SetCharacterSetIn(code);
}

void CertanClassUtf8::SetCharacterSetOut(const std::string& value) {
    std::string code;
    if (!CodeOf(value, "VOMU", code)) Refuse("Invalid value for CharacterSetOut property");
    characterSetOut_ = code;
    // The working records keep their own set when the code is empty.
    if (code.empty()) return;
    WorkingRecord1().SetCharacterSetOut(code);
    WorkingRecord2().SetCharacterSetOut(code);
}

void CertanClassUtf8::SetCompressedTagTablePath(const std::string& value) {
    // An empty value stays empty and means the configuration folder (never "/").
    compressedTagTablePath_ = WithFolderEnd(value);
    tagTablesRead_ = false;
}

// Items are separated by "//" and begin with a digit. A 7 needs a source after it, which is put
// behind a delimiter and "2"; other items keep only their digit. So "0//7fast//2" becomes "0",
// then "7", delimiter, "2fast", then "2". An empty item, as after a trailing "//", is refused.
void CertanClassUtf8::SetSubjectIndicatorsOfInterest(const std::string& value) {
    std::string result;
    std::string rest = value;
    while (!value.empty()) {
        const size_t sep = rest.find("//");
        const std::string item = rest.substr(0, sep);
        if (item.empty() || !std::isdigit(static_cast<unsigned char>(item[0])))
            Refuse("Improper value (" + item.substr(0, 1) + ") for SubjectIndicatorsOfInterest property");
        std::string piece(1, item[0]);
        if (item[0] == '7') {
            if (item.size() < 2) Refuse("Improper value (7) for SubjectIndicatorsOfInterest property");
            piece += std::string(1, kDelimiter) + "2" + item.substr(1);
        }
        if (!result.empty()) result += "//";
        result += piece;
        // The loop ends here after the last item; an empty value never enters it and clears the
        // setting.
        if (sep == std::string::npos) break;
        rest = rest.substr(sep + 2);
    }
    subjectIndicatorsOfInterest_ = result;
}

void CertanClassUtf8::SetPccModelIn(const std::string& value) {
    std::string code;
    if (!CodeOf(value, "OP", code)) Refuse("Invalid value for PccModelIn property");
    pccModelIn_ = code;
    pccModelGiven_ = !code.empty();
    // Worked out in both model setters, as either may be called first. It is true only when both
    // models are given and differ, as with O in and P out.
    pccModelChanges_ = !pccModelIn_.empty() && !pccModelOut_.empty() && pccModelIn_ != pccModelOut_;
}

void CertanClassUtf8::SetPccModelOut(const std::string& value) {
    std::string code;
    if (!CodeOf(value, "OP", code)) Refuse("Invalid value for PccModelOut property");
    pccModelOut_ = code;
    pccModelChanges_ = !pccModelIn_.empty() && !pccModelOut_.empty() && pccModelIn_ != pccModelOut_;
}

void CertanClassUtf8::SetPccEncodingLevelWith042pcc(const std::string& value) {
    pccEncodingLevelWith042pcc_ = BlanksForMarks(value);
}

void CertanClassUtf8::SetPccSourceCodeWith042pcc(const std::string& value) {
    pccSourceCodeWith042pcc_ = BlanksForMarks(value);
}

void CertanClassUtf8::SetTestFieldOrder(bool value) {
    testFieldOrder_ = value;
    // A record not yet made is left alone; WorkingRecord1 hands it the value on creation.
    if (workingRecord1_) workingRecord1_->SetTestFieldOrder(value);
}

void CertanClassUtf8::SetAllowFillCharacterInDates(bool value) {
    allowFillCharacterInDates_ = value;
    // The bar is the fill character, accepted in dates only while this is on.
    dateCharacters_ = value ? "0123456789u|" : "0123456789u";
}

namespace {
// The two strings match by position, so they must change together. Dropping the pair first keeps
// it from being entered twice when it is switched on again. Brackets off turns "([{" into "({"; on
// again gives "({[" with ")}]".
void TogglePair(std::string& opening, std::string& closing, char open, char close, bool on) {
    auto drop = [](std::string& s, char c) {
        const size_t at = s.find(c);
        if (at != std::string::npos) s.erase(at, 1);
    };
    drop(opening, open);
    drop(closing, close);
    if (on) {
        opening += open;
        closing += close;
    }
}
}  // namespace

void CertanClassUtf8::SetTestForUnmatchedParentheses(bool value) {
    unmatchedParentheses_ = value;
    TogglePair(openingPairs_, closingPairs_, '(', ')', value);
}

void CertanClassUtf8::SetTestForUnmatchedBrackets(bool value) {
    unmatchedBrackets_ = value;
    TogglePair(openingPairs_, closingPairs_, '[', ']', value);
}

void CertanClassUtf8::SetTestForUnmatchedBraces(bool value) {
    unmatchedBraces_ = value;
    TogglePair(openingPairs_, closingPairs_, '{', '}', value);
}

// Keeps one digit: "12" gives "1", while a blank value or one that starts with another character
// gives "9". The first working record is made if needed and told the result.
void CertanClassUtf8::SetSortingIndicatorFor653Field(const std::string& value) {
    const std::string t = TrimBlanks(value);
    sortingIndicatorFor653Field_ =
        (t.empty() || !std::isdigit(static_cast<unsigned char>(t[0]))) ? "9" : t.substr(0, 1);
    WorkingRecord1().SetSortingIndicatorFor653Field(sortingIndicatorFor653Field_);
}

// The argument is not used: the switches are fixed, here and in SetGenerateSubfield0String, which
// also notes that they are the internal ones.
void CertanClassUtf8::SetAddSubfield0(const std::string&) { addSubfield0_ = "TFFTFTFFFF"; }

void CertanClassUtf8::SetGenerateSubfield0String(const std::string&) {
    addSubfield0_ = "TFFTFTFFFF";
    internalSubfield0Switches_ = true;
}

void CertanClassUtf8::SetSupplementaryAuthConfigFile(const std::string& value) {
    supplementaryAuth_ = value;
    tagTablesRead_ = false;
}

void CertanClassUtf8::SetSupplementaryBibConfigFile(const std::string& value) {
    supplementaryBib_ = value;
    tagTablesRead_ = false;
}

void CertanClassUtf8::SetSupplementaryHoldConfigFile(const std::string& value) {
    supplementaryHold_ = value;
    tagTablesRead_ = false;
}

void CertanClassUtf8::SetTagTableFormat(const std::string& value) {
    // An empty format is accepted besides "V".
    if (!value.empty() && value != "V") Refuse("Improper value for TagTableFormat property");
    tagTableFormat_ = value;
}

void CertanClassUtf8::SetTagTablePath(const std::string& value) {
    // Here an empty value means "/", unlike in SetCompressedTagTablePath. The master configuration
    // and MARC fix folders follow this path, so a call overwrites whatever they held.
    tagTablePath_ = value.empty() ? "/" : WithFolderEnd(value);
    tagTablesRead_ = false;
    masterConfigFolder_ = marcFixFolder_ = tagTablePath_;
}

void CertanClassUtf8::SetConfigurationFilePath(const std::string& value) {
    configurationFilePath_ = value.empty() ? "/" : WithFolderEnd(value);
    tagTablesRead_ = false;
    // Both records are fetched first, and so made if needed, because the field order folder is set
    // for the two in one call.
    Utf8MarcRecordClass* const working[] = {&WorkingRecord1(), &WorkingRecord2()};
    Utf8MarcRecordClass::SetFldOrderFolderOfAll(working, configurationFilePath_);
}

void CertanClassUtf8::SetTableNamePrefix(const std::string& value) {
    // Adds the dot between prefix and table name once: "abc" and "abc." both give "abc.", and an
    // empty prefix stays empty.
    tableNamePrefix_ = (value.empty() || value.back() == '.') ? value : value + ".";
}

// --- Relays --------------------------------------------------------------------------

void CertanClassUtf8::AddRuleErrorMessage(int, int, int, const std::string& tag, int offset, int length,
                                          const std::string& text, const std::string& correction) {
    // The three leading numbers are not used. Offset and length are narrowed to 16 bits, and the
    // message is tied to the field being checked through currentFldPointer_.
    MessageCentral().AddErrorMessage(tag, static_cast<int16_t>(offset), static_cast<int16_t>(length), text,
                                     correction, currentFldPointer_);
}

void CertanClassUtf8::AddRuleChangeMessage(int, int, int, const std::string& tag, int offset, int length,
                                           const std::string& text) {
    // A change message carries no correction and passes 0 where an error message gives the field
    // pointer.
    MessageCentral().AddChangeMessage(tag, static_cast<int16_t>(offset), static_cast<int16_t>(length), text,
                                      "", 0);
}
