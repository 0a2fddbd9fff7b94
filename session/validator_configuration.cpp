/*
 * Builds the validator's settings as one list of named, typed values and hands that list to a
 * validator option by option. The session's own validator and one passed in by a caller get the
 * same list; only the folder and the NUC code can differ, being read from the session state for
 * the first and given by the caller for the second. A few entries follow the current state and the
 * session's verifier, and the rest are fixed here. The list is a snapshot: a later change to the
 * state shows only in a list built afterwards, which is why one option has a short road of its own
 * to the session's validator.
 */
#include <optional>
#include <string>
#include <vector>

#include "session/certan_session_validator.h"
#include "session/preview.h"
#include "validation/certan.h"
#include "settings/pellworth_state.h"

namespace {

// ValueKind tells the reader which value member was filled in, so each of these three helpers sets
// the kind and its matching member together. A row that names no value still yields an entry:
// Flag("Add33xFields") sends an explicit false and does not leave the option out.
ValidatorOptionValue Flag(const char* name, bool value = false) {
    ValidatorOptionValue v;
    v.Name = name;
    v.ValueKind = ValidatorOptionValue::Kind::Boolean;
    v.BooleanValue = value;
    return v;
}

ValidatorOptionValue Number(const char* name, long value) {
    ValidatorOptionValue v;
    v.Name = name;
    v.ValueKind = ValidatorOptionValue::Kind::Number;
    v.NumberValue = value;
    return v;
}

// The text is copied into the entry, so the finished list does not depend on the strings it was
// built from.
ValidatorOptionValue Text(const char* name, const std::string& value = std::string()) {
    ValidatorOptionValue v;
    v.Name = name;
    v.ValueKind = ValidatorOptionValue::Kind::Text;
    v.TextValue = value;
    return v;
}

}  // namespace

std::vector<ValidatorOptionValue> AuthorityValidatorConfiguration() {
    // Both arguments come from the live state, so this overload suits a running session; a caller
    // without one passes its own folder and code to the overload below.
    return AuthorityValidatorConfiguration(PellworthState().FldOrderFolder, PellworthState().Nuc);
}

// The result does not depend on the arguments alone: four flags come from the state and
// AddSubfield0 from the session's verifier, whoever calls. The folder fills three path options, so
// the tag tables and the configuration file share one location.
std::vector<ValidatorOptionValue> AuthorityValidatorConfiguration(const std::string& folder, const std::string& nucCode) {
    // Before any option has been set the state's starting values serve: a run without the
    // window then does not create the state, and its five working records, for four values.
    std::optional<PellworthClassCodeState> starting;
    const PellworthClassCodeState* created = PellworthStateIfCreated();
    // The reference binds to the existing state or to the local one held in `starting`, without
    // copying either. `starting` has to stay at function scope, because `o` is read throughout the
    // list below; the flags are copied into the entries, so nothing returned points back to it.
    const PellworthClassCodeState& o = created ? *created : starting.emplace();
    // Shortens the rows below: Flag("Test005", T) switches an option on, while
    // Flag("TestSubfieldH") with no second argument switches it off.
    const bool T = true;
    // Alphabetical, as the validator has always been configured.
    return {
        Flag("Add33xFields"),
        Flag("AddEAuthorTo100"),
        Flag("AddEnhancedCodingTo505"),
        Flag("AddEnhancedCodingTo505IncludeG"),
        Flag("AddQualifierTo410ForInitials", T),
        Text("AddSubfield0", SessionVerifier().VerificationAddSubfield0()),
        Flag("AddVoyagerNumberToLinkingFields"),
        Flag("AdjustBibliographicPunctuation"),
        Flag("AdjustBlankX00FirstIndicator"),
        Number("AdjustmentForObsoleteData", 2),
        Flag("AllowFillCharacterInDates", T),
        Text("AuthUrlSubfields"),
        Text("BibUrlSubfields"),
        Text("CharacterSetIn", "U"),
        Text("CharacterSetOut", "U"),
        Text("CompressedTagTablePath", folder),
        Text("ConfigurationFilePath", folder),
        Flag("Convert260to264"),
        Flag("Convert5xxWIfPossibleName", o.Existing510WBecomesI),
        Flag("Convert5xxWIfPossibleTitle", o.Existing530WBecomesI),
        Flag("ConvertLcshMapSubdivisions"),
        Text("ConvertLcshMapTopicalSubdivisionsFor"),
        Flag("Create034From255"),
        Flag("CreateDuplicateISBNs"),
        Flag("DualLanguageSubfieldLHandling"),
        Flag("DualLanguageSubfieldLRetain240"),
        Flag("DualLanguageSubfieldLRetainL"),
        Flag("DualLanguageSubfieldLRetainE"),
        Flag("DualLanguageSubfieldLRetainF"),
        Flag("Duplicate410ForInitials"),
        Flag("DuplicateIso375AsLcdgt", o.DuplicateIso375AsLcdgt),
        Flag("ExpandAbbreviations245"),
        Flag("ExpandAbbreviations255"),
        Flag("ExpandAbbreviations260"),
        Flag("ExpandAbbreviations300"),
        Flag("ExpandAbbreviations5XX"),
        Flag("ForceRdaGenderToLcdgt", o.ForceRdaGenderToLcdgt),
        Flag("ForceUndefinedFixedFieldsToBlank"),
        Text("HoldUrlSubfields"),
        Flag("IgnoreEmpty005Field", T),
        Flag("IgnoreExisting043Field"),
        Flag("IgnoreNoncriticalNonfilingProblems"),
        Flag("IncludeDateOfCreationInObsoleteMessages", T),
        Flag("InsertCodesInto041"),
        Text("LinkingFieldSearchPreference"),
        Text("LinkingFieldSubfieldsSerial"),
        Text("LinkingFieldSubfieldsMonograph"),
        Flag("MapFormGenreConvert034or255"),
        Flag("MapFormGenreConvertMapAtlas245"),
        Flag("MapFormGenreConvert300aMaps"),
        Flag("MapFormGenreConvert300bMaps"),
        Number("MinimumSeverityLevel1", 1),
        Number("MinimumSeverityLevel2", 1),
        Flag("MoveIsbnsFrom024To020"),
        Flag("NoMapConversionForMapItself"),
        Text("NucCode", nucCode),
        Flag("DeviNumbersHaveLeadingZeroes"),
        Flag("OperatorIsStandingBy"),
        Text("PccModelIn", "P"),
        Text("PccModelOut", "P"),
        Flag("Rda33xSupplySubfield2", T),
        Flag("Rda33xUseBothAandB", T),
        Flag("Rda33xUseSeparateFields", T),
        Flag("RdaReCast502Fields"),
        Flag("RemoveDuplicateISBNs"),
        Flag("RemoveDuplicateDeviNumbers"),
        Flag("RemoveDuplicateSeries"),
        Flag("RemoveDeviAlphabeticPrefix"),
        Flag("ReportAllObsolete", T),
        Flag("ReportObsolete", T),
        Flag("RetainSubfieldXInNew8XX"),
        Flag("Series4XXBecomes8XX"),
        Flag("SettingsAreAutomatic"),
        Text("SubjectIndicatorsOfInterest"),
        Text("SupplementaryAuthConfigFile"),
        Text("SupplementaryBibConfigFile"),
        Text("SupplementaryHoldConfigFile"),
        Text("TagTableFormat", "V"),
        Text("TagTablePath", folder),
        Flag("Test005", T),
        Flag("Test006", T),
        Flag("Test007", T),
        Flag("Test008", T),
        Flag("Test041RepeatabilityPattern"),
        Flag("TestAuthority670WithNoBForParens"),
        Flag("TestAuthorityPunctuation", T),
        Flag("TestAuthorityWAlsoAsCodedSubfield", T),
        Flag("TestBibliographicPunctuation"),
        Flag("TestCodedFields", T),
        Flag("TestFieldOrder", T),
        Flag("TestFixedFields", T),
        Flag("TestForUnmatchedBraces", T),
        Flag("TestForUnmatchedBrackets", T),
        Flag("TestForUnmatchedNonfiling", T),
        Flag("TestForUnmatchedParentheses", T),
        Flag("TestIndicators", T),
        Flag("TestInitialArticles", T),
        Flag("TestLeader", T),
        Flag("TestSeriesDuplication"),
        Flag("TestSubfieldH"),
        Flag("TestSubfieldOrder", T),
        Flag("TestSubfields", T),
        Flag("TestSubjectsAgainst043"),
        Flag("TestUrlsForParens"),
        Flag("TestVariableFields", T),
        Flag("Use655IndicatorsWherePossible"),
        Text("ValidateAuthAsHoldings"),
        Text("ValidateBibAsHoldings"),
        Text("ValidateHoldingsAsBib"),
    };
}

// Sends the whole list again on each call, so an option named in it that was set otherwise in the
// meantime goes back to the list's value.
void Preview_InitializeMyCertan() {
    for (const ValidatorOptionValue& option : AuthorityValidatorConfiguration()) SessionCertan().SetOption(option);
}

// Configures a validator the caller owns and leaves the session's validator alone. The options go
// through a session wrapper that lives only for this call, since SetOption is called on the
// wrapper.
void ConfigureForAuthorityWork(CertanClassUtf8& validator, const std::string& configurationFolder,
                               const std::string& nucCode, bool makeNoChange) {
    CertanSessionValidator session(validator);
    for (const ValidatorOptionValue& option : AuthorityValidatorConfiguration(configurationFolder, nucCode))
        session.SetOption(option);
    // The option list has no entry for this switch, so it is set on the validator directly and
    // comes from the caller, not from the session state.
    validator.SetMakeNoChange(makeNoChange);
}

// Passes on the verifier's present setting without resending the other options. The name and the
// kind must match the AddSubfield0 row of the full list, so that both roads set the same option.
void Preview_SyncAddSubfield0() {
    ValidatorOptionValue v;
    v.Name = "AddSubfield0";
    v.ValueKind = ValidatorOptionValue::Kind::Text;
    v.TextValue = SessionVerifier().VerificationAddSubfield0();
    SessionCertan().SetOption(v);
}
