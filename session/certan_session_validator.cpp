/*
 * Passes options and records to the Certan validator. SetOption and CertanHasOption share one
 * table that leads from an option's name to a function that checks the kind of value and calls the
 * matching setter. ValidateMarcRecordUsingMarcObject copies the current settings and session data
 * into the validator and then starts the run. Some options travel both ways, and for those the
 * value copied at the run replaces the one set by name.
 */
#include "session/certan_session_validator.h"

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/error.h"
#include "session/session_state.h"
#include "settings/pellworth_state.h"
#include "validation/certan.h"

namespace {

// A plain function for each option: the table is made at the first option set (at every
// start), and a table of std::function under texts cost a hundred heap blocks there.
using Setter = void (*)(CertanClassUtf8&, const ValidatorOptionValue&);

// Reports a value of the wrong kind under the validator's class name and the option's own name, so
// the message points to the option that was given wrongly.
void Expect(const ValidatorOptionValue& option, ValidatorOptionValue::Kind kind) {
    if (option.ValueKind != kind) RaiseInvalidProperty("CertanClassUtf8", option.Name);
}

// The table key and the setter are made from the same word, so they cannot drift apart, and a name
// without a setter does not compile. The lambda captures nothing, which is what lets it convert to
// the plain function pointer Setter.
#define BOOLEAN(Name)                                                  \
    {#Name, [](CertanClassUtf8& v, const ValidatorOptionValue& o) {    \
         Expect(o, ValidatorOptionValue::Kind::Boolean);               \
         v.Set##Name(o.BooleanValue);                                  \
     }}
// The macro has to match the setter's parameter by hand: bool and number types convert to each
// other silently, so the compiler does not catch BOOLEAN used for a setter that takes a number.
#define NUMBER(Name)                                                   \
    {#Name, [](CertanClassUtf8& v, const ValidatorOptionValue& o) {    \
         Expect(o, ValidatorOptionValue::Kind::Number);                \
         v.Set##Name(o.NumberValue);                                   \
     }}
// The text goes to the setter as given; an empty one is not refused here.
#define TEXT(Name)                                                     \
    {#Name, [](CertanClassUtf8& v, const ValidatorOptionValue& o) {    \
         Expect(o, ValidatorOptionValue::Kind::Text);                  \
         v.Set##Name(o.TextValue);                                     \
     }}

// The table is a static of the function, built once on the first call, so the returned reference
// stays good for later callers.
const std::unordered_map<std::string_view, Setter>& Setters() {
    // The keys are views of string literals, which last as long as the program; a key made from a
    // temporary string would dangle. Lookup is exact, letter case included. A name listed twice
    // would keep one entry without any warning.
    static const std::unordered_map<std::string_view, Setter> setters = {
        TEXT(AddSubfield0),
        TEXT(AddSubfield4),
        BOOLEAN(AdjustAuthority370Punctuation),
        BOOLEAN(AdjustBibliographicPunctuation),
        BOOLEAN(AdjustBlankX00FirstIndicator),
        NUMBER(AdjustmentForObsoleteData),
        BOOLEAN(AllowFillCharacterInDates),
        TEXT(AuthUrlSubfields),
        TEXT(BibUrlSubfields),
        TEXT(CharacterSetIn),
        TEXT(CharacterSetOut),
        TEXT(CompressedTagTablePath),
        TEXT(ConfigurationFilePath),
        BOOLEAN(ForceUndefinedFixedFieldsToBlank),
        TEXT(HoldUrlSubfields),
        BOOLEAN(IgnoreEmpty005Field),
        BOOLEAN(IgnoreExisting043Field),
        BOOLEAN(IgnoreNoncriticalNonfilingProblems),
        BOOLEAN(IncludeDateOfCreationInObsoleteMessages),
        BOOLEAN(InsertCodesInto041),
        NUMBER(MinimumSeverityLevel1),
        NUMBER(MinimumSeverityLevel2),
        TEXT(NucCode),
        TEXT(PccModelIn),
        TEXT(PccModelOut),
        BOOLEAN(RemoveDuplicateSeries),
        BOOLEAN(ReportAllObsolete),
        BOOLEAN(ReportObsolete),
        BOOLEAN(Series4XXBecomes8XX),
        BOOLEAN(SettingsAreAutomatic),
        TEXT(SubjectIndicatorsOfInterest),
        TEXT(SupplementaryAuthConfigFile),
        TEXT(SupplementaryBibConfigFile),
        TEXT(SupplementaryHoldConfigFile),
        TEXT(TagTableFormat),
        TEXT(TagTablePath),
        BOOLEAN(Test005),
        BOOLEAN(Test006),
        BOOLEAN(Test007),
        BOOLEAN(Test008),
        BOOLEAN(Test041RepeatabilityPattern),
        BOOLEAN(TestAuthority670WithNoBForParens),
        BOOLEAN(TestAuthorityPunctuation),
        BOOLEAN(TestAuthorityWAlsoAsCodedSubfield),
        BOOLEAN(TestBibliographicPunctuation),
        BOOLEAN(TestCodedFields),
        BOOLEAN(TestFieldOrder),
        BOOLEAN(TestFixedFieldLength),
        BOOLEAN(TestFixedFields),
        BOOLEAN(TestForUnmatchedBraces),
        BOOLEAN(TestForUnmatchedBrackets),
        BOOLEAN(TestForUnmatchedNonfiling),
        BOOLEAN(TestForUnmatchedParentheses),
        BOOLEAN(TestIndicators),
        BOOLEAN(TestInitialArticles),
        BOOLEAN(TestLeader),
        BOOLEAN(TestSeriesDuplication),
        BOOLEAN(TestSubfieldH),
        BOOLEAN(TestSubfieldOrder),
        BOOLEAN(TestSubfields),
        BOOLEAN(TestSubjectsAgainst043),
        BOOLEAN(TestUrlsForParens),
        BOOLEAN(TestVariableFields),
        TEXT(ValidateAuthAsHoldings),
        TEXT(ValidateBibAsHoldings),
        TEXT(ValidateHoldingsAsBib),
        BOOLEAN(MakeNoChange),
        // Switches of the initialism qualifiers of the authority fix-ups.
        BOOLEAN(AddQualifierTo410ForInitials),
        BOOLEAN(Duplicate410ForInitials),
        // Switches of the RDA and conversion steps.
        BOOLEAN(Add33xFields),
        BOOLEAN(AddEAuthorTo100),
        BOOLEAN(AddEnhancedCodingTo505),
        BOOLEAN(AddEnhancedCodingTo505IncludeG),
        BOOLEAN(AddVoyagerNumberToLinkingFields),
        BOOLEAN(Convert260to264),
        BOOLEAN(Convert5xxWIfPossibleName),
        BOOLEAN(Convert5xxWIfPossibleTitle),
        BOOLEAN(ConvertLcshMapSubdivisions),
        BOOLEAN(Create034From255),
        BOOLEAN(CreateDuplicateISBNs),
        BOOLEAN(DeviNumbersHaveLeadingZeroes),
        BOOLEAN(DualLanguageSubfieldLHandling),
        BOOLEAN(DualLanguageSubfieldLRetain240),
        BOOLEAN(DualLanguageSubfieldLRetainE),
        BOOLEAN(DualLanguageSubfieldLRetainF),
        BOOLEAN(DualLanguageSubfieldLRetainL),
        BOOLEAN(ExpandAbbreviations245),
        BOOLEAN(ExpandAbbreviations255),
        BOOLEAN(ExpandAbbreviations260),
        BOOLEAN(ExpandAbbreviations300),
        BOOLEAN(ExpandAbbreviations5XX),
        BOOLEAN(MapFormGenreConvert034or255),
        BOOLEAN(MapFormGenreConvert300aMaps),
        BOOLEAN(MapFormGenreConvert300bMaps),
        BOOLEAN(MapFormGenreConvertMapAtlas245),
        BOOLEAN(MoveIsbnsFrom024To020),
        BOOLEAN(NoMapConversionForMapItself),
        BOOLEAN(OperatorIsStandingBy),
        BOOLEAN(Rda33xSupplySubfield2),
        BOOLEAN(Rda33xUseBothAandB),
        BOOLEAN(Rda33xUseSeparateFields),
        BOOLEAN(RdaReCast502Fields),
        BOOLEAN(RemoveDeviAlphabeticPrefix),
        BOOLEAN(RemoveDuplicateDeviNumbers),
        BOOLEAN(RemoveDuplicateISBNs),
        BOOLEAN(RetainSubfieldXInNew8XX),
        BOOLEAN(Use655IndicatorsWherePossible),
        TEXT(ConvertLcshMapTopicalSubdivisionsFor),
        TEXT(LinkingFieldSearchPreference),
        TEXT(LinkingFieldSubfieldsMonograph),
        TEXT(LinkingFieldSubfieldsSerial),
        TEXT(VocabularyUriHost),
        // Switches of the authority fix-ups.
        BOOLEAN(AllowEdtfInSAndT),
        BOOLEAN(ConvertDecimalCoordinates),
        BOOLEAN(DuplicateIso375AsLcdgt),
        BOOLEAN(ForceRdaGenderToLcdgt),
        TEXT(GenerateSubfield0String),
        BOOLEAN(UseDoubleWidthDiacritics),
    };
    return setters;
}

#undef BOOLEAN
#undef NUMBER
#undef TEXT

}  // namespace

// Answers from the table alone, so values that reach the validator only at a run, such as
// Propagate370Country, count as absent. The view borrows the name for the lookup and copies
// nothing.
bool CertanHasOption(const std::string& name) { return Setters().count(std::string_view(name)) > 0; }

// A name that the table does not hold is passed over without a message; a caller that has to know
// asks CertanHasOption first. A known name with a value of the wrong kind ends up in Expect.
void CertanSessionValidator::SetOption(const ValidatorOptionValue& option) {
    const auto& setters = Setters();
    const auto it = setters.find(std::string_view(option.Name));
    if (it != setters.end()) it->second(validator_, option);
}

// The values are copied again at each run, so a change in the settings or the session needs no
// SetOption call. In turn, a value that SetOption gave to a name copied here, such as
// MakeNoChange, lasts only until the next run. New setters belong before the validating call at
// the end, or they miss the current record.
void CertanSessionValidator::ValidateMarcRecordUsingMarcObject(Utf8MarcRecordClass& record) {
    // The option set keeps these for the validator; they take effect at the next run.
    const ValidatorValues& options = PellworthState().Validator;
    validator_.SetAdjustAuthority370Punctuation(options.AdjustAuthority370Punctuation);
    // A text shorter than ten characters, an empty one included, is replaced by ten "F", so the
    // validator gets at least ten characters here. A longer text passes uncut.
    validator_.SetAddSubfield4(options.AddSubfield4.size() >= 10 ? options.AddSubfield4 : "FFFFFFFFFF");
    // The authority fix-ups read the host's options and what it keeps of the record.
    const PellworthClassCodeState& state = PellworthState();
    // These six values, down to the leader, have no entry in the table of names, so this is the
    // one place in the class that hands them over.
    validator_.SetPropagate370Country(state.Propagate370Country);
    validator_.SetReplicate410Initials(state.Replicate410Initials);
    validator_.SetAuthorityAdd510(state.RdaAssistant.AuthorityAdd510);
    // The deleted countries, the heading type and the leader come from the session and can differ
    // from one record to the next; without a fresh copy the run would work with those of an
    // earlier record.
    validator_.SetDeletedCountries(Session().DeletedCountries);
    validator_.SetHeadingType(Session().SessionHeadingType);
    validator_.SetLeaderAsRead(Session().LeaderAsRead);
    validator_.SetAllowEdtfInSAndT(options.AllowEdtfInSAndT);
    validator_.SetConvertDecimalCoordinates(options.ConvertDecimalCoordinates);
    validator_.SetForceRdaGenderToLcdgt(options.ForceRdaGenderToLcdgt);
    validator_.SetDuplicateIso375AsLcdgt(options.DuplicateIso375AsLcdgt);
    validator_.SetConvert5xxWIfPossibleName(options.Convert5xxWIfPossibleName);
    validator_.SetConvert5xxWIfPossibleTitle(options.Convert5xxWIfPossibleTitle);
    // The report-or-change switch of the options dialog: every step of this run reads it.
    validator_.SetMakeNoChange(options.MakeNoChange);
    // The setter is called only when the value differs, so runs with an unchanged setting skip it,
    // unlike the setters above.
    if (validator_.UseDoubleWidthDiacritics() != options.UseDoubleWidthDiacritics)
        validator_.SetUseDoubleWidthDiacritics(options.UseDoubleWidthDiacritics);
    validator_.ValidateMarcRecordUsingMarcObject(record);
}

// Reads the validator's own switch, not the settings: after a change in the options dialog the two
// can differ until the next run copies the new value.
bool CertanSessionValidator::MakeNoChange() const { return validator_.MakeNoChange(); }

void CertanSessionValidator::ResetForNewRecord() { validator_.ResetForNewRecord(); }
