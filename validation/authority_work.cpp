/*
 * A validator is put into one fixed configuration for authority records, apart from the folder,
 * the NUC code and the no-change option, which the caller gives. The values go through the
 * validator's own setters, so their checks and side effects apply, and a repeated call sets the
 * same options again.
 */
#include "validation/authority_work.h"

#include "validation/certan.h"

void ConfigureForAuthorityWork(CertanClassUtf8& v, const std::string& folder, const std::string& nucCode,
                               bool makeNoChange) {
    v.SetMakeNoChange(makeNoChange);
    // The list works because these setters share one signature. Three of them also rebuild the
    // bracket pairs: from "([{" and ")]}", braces, brackets and parentheses in this order end as
    // "{[(" and "}])", still matching by position.
    for (auto let : {&CertanClassUtf8::SetTestLeader, &CertanClassUtf8::SetTest006, &CertanClassUtf8::SetTest007,
                     &CertanClassUtf8::SetTest008, &CertanClassUtf8::SetReportObsolete,
                     &CertanClassUtf8::SetTestFixedFields, &CertanClassUtf8::SetTestIndicators,
                     &CertanClassUtf8::SetTestSubfieldOrder, &CertanClassUtf8::SetTestSubfields,
                     &CertanClassUtf8::SetTestVariableFields, &CertanClassUtf8::SetTestInitialArticles,
                     &CertanClassUtf8::SetIncludeDateOfCreationInObsoleteMessages,
                     &CertanClassUtf8::SetTestAuthorityPunctuation,
                     &CertanClassUtf8::SetTestAuthorityWAlsoAsCodedSubfield,
                     &CertanClassUtf8::SetAllowFillCharacterInDates, &CertanClassUtf8::SetIgnoreEmpty005Field,
                     &CertanClassUtf8::SetReportAllObsolete, &CertanClassUtf8::SetTest005,
                     &CertanClassUtf8::SetTestCodedFields, &CertanClassUtf8::SetTestFieldOrder,
                     &CertanClassUtf8::SetTestForUnmatchedBraces, &CertanClassUtf8::SetTestForUnmatchedBrackets,
                     &CertanClassUtf8::SetTestForUnmatchedNonfiling,
                     &CertanClassUtf8::SetTestForUnmatchedParentheses})
        (v.*let)(true);
    for (auto let : {&CertanClassUtf8::SetTestSubjectsAgainst043, &CertanClassUtf8::SetSettingsAreAutomatic,
                     &CertanClassUtf8::SetForceUndefinedFixedFieldsToBlank,
                     &CertanClassUtf8::SetIgnoreNoncriticalNonfilingProblems, &CertanClassUtf8::SetIgnoreExisting043Field,
                     &CertanClassUtf8::SetTest041RepeatabilityPattern, &CertanClassUtf8::SetTestSubfieldH,
                     &CertanClassUtf8::SetTestBibliographicPunctuation, &CertanClassUtf8::SetTestSeriesDuplication,
                     &CertanClassUtf8::SetAdjustBibliographicPunctuation,
                     &CertanClassUtf8::SetAdjustBlankX00FirstIndicator, &CertanClassUtf8::SetInsertCodesInto041,
                     &CertanClassUtf8::SetRemoveDuplicateSeries, &CertanClassUtf8::SetSeries4XXBecomes8XX})
        (v.*let)(false);
    v.SetAdjustmentForObsoleteData(2);
    v.SetMinimumSeverityLevel1(1);
    v.SetMinimumSeverityLevel2(1);
    // A code containing %%NUC raises an error here, and the settings below are then not made.
    v.SetNucCode(nucCode);
    v.SetCharacterSetIn("U");
    v.SetCharacterSetOut("U");
    // Equal models in and out mean that no change of model is wanted; the validator works this out
    // again in each of the two setters.
    v.SetPccModelIn("P");
    v.SetPccModelOut("P");
    v.SetSubjectIndicatorsOfInterest("");
    // InitializeConfiguration gives these three tag lists values; empty ones are passed here.
    v.SetValidateBibAsHoldings("");
    v.SetValidateHoldingsAsBib("");
    v.SetValidateAuthAsHoldings("");
    for (auto let : {&CertanClassUtf8::SetAuthUrlSubfields, &CertanClassUtf8::SetBibUrlSubfields,
                     &CertanClassUtf8::SetHoldUrlSubfields})
        (v.*let)("");
    v.SetSupplementaryAuthConfigFile("");
    v.SetSupplementaryBibConfigFile("");
    v.SetSupplementaryHoldConfigFile("");
    v.SetTagTableFormat("V");
    // An empty folder becomes "/" for the first two paths but stays empty for the compressed
    // tables.
    v.SetConfigurationFilePath(folder);
    v.SetTagTablePath(folder);
    v.SetCompressedTagTablePath(folder);
}
