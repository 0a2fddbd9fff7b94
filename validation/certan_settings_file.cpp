// The validator's own settings file "CERTAN.INI" (in the user configuration folder), read
// once at construction when its automatic switch says so.

#include <cstdlib>

#include "platform/error.h"
#include "record/text/ini.h"
#include "record/text/text_helpers.h"
#include "validation/certan.h"
#include "validation/table_text.h"

namespace {

const char* const kFile = "CERTAN.INI";

// Callers pass a marker such as "NONE" or "EMPTY" as the default and compare the result with it to
// detect a missing key. A file that spells out the marker as its value is therefore treated the
// same as one without the key.
std::string Read(const char* section, const char* key, const char* def, int size) {
    return Ini::ReadIniValue(kFile, section, key, def, size);
}

bool Present(const std::string& value, const char* def) { return value != def; }

}  // namespace

// Reads every key through its property's let. A let that refuses its value is reported
// and that key is passed over; the validator keeps its default there and goes on.
class CertanSettingsReader {
public:
    // Keeps a reference and not a copy, so the validator must outlive the reader. Each let acts on
    // it at once; nothing is gathered up and applied at the end.
    explicit CertanSettingsReader(CertanClassUtf8& v) : v_(v) {}

    // Runs one let and turns a ProgramError into a notice that names the key, so the keys after it
    // are still read. Several callers do the file read inside the lambda as well, which puts a
    // ProgramError from the read under the same protection. Exceptions of other types pass
    // through.
    template <typename F>
    void Apply(const char* key, F&& let) {
        try {
            let();
        } catch (const ProgramError& e) {
            v_.ShowNotice("Error in MyReadIniFile", std::string(key) + ": " + e.Text());
        }
    }

    // The order matters in the path section, where later keys fall back on the configuration path
    // read before them. The booleans and integers come last because they are packed many to a key
    // and need their own parsing.
    void Run() {
        Read("General", "Version", "NONE", 15);
        // Three outcomes: a missing key takes the built-in list, "NOTEST" gives an empty list, and
        // other text is passed on as written. With no Bib key the let receives "856/u"; with
        // Bib=NOTEST it receives an empty string.
        auto url = [&](const char* key, const char* absent, void (CertanClassUtf8::*let)(const std::string&)) {
            std::string value = Read("UrlSubfields", key, "NONE", 300);
            if (value == "NONE") value = absent;
            if (value == "NOTEST") value.clear();
            Apply(key, [&] { (v_.*let)(value); });
        };
        url("Auth", "", &CertanClassUtf8::SetAuthUrlSubfields);
        url("Bib", "856/u", &CertanClassUtf8::SetBibUrlSubfields);
        url("Hold", "856/u", &CertanClassUtf8::SetHoldUrlSubfields);

        // This value is also the fallback for the next two paths. They take the text as read, even
        // if the let for the configuration path refused it.
        std::string config = Read("Paths", "ConfigurationFile", "NONE", 260);
        if (config == "NONE") config.clear();
        Apply("ConfigurationFile", [&] { v_.SetConfigurationFilePath(config); });
        std::string cache = Read("Paths", "CompressedTagTable", "NONE", 260);
        if (cache == "NONE") cache = config;
        Apply("CompressedTagTable", [&] { v_.SetCompressedTagTablePath(cache); });
        std::string tables = Read("Paths", "TagTable", "NONE", 260);
        if (tables == "NONE") tables = config;
        Apply("TagTable", [&] { v_.SetTagTablePath(tables); });
        Apply("SupplementaryAuthConfigFile", [&] {
            v_.SetSupplementaryAuthConfigFile(Ini::ReadIniValueOrEmpty(kFile, "Paths", "SupplementaryAuthConfigFile", 260));
        });
        Apply("SupplementaryBibConfigFile", [&] {
            v_.SetSupplementaryBibConfigFile(Ini::ReadIniValueOrEmpty(kFile, "Paths", "SupplementaryBibConfigFile", 260));
        });
        Apply("SupplementaryHoldConfigFile", [&] {
            v_.SetSupplementaryHoldConfigFile(Ini::ReadIniValueOrEmpty(kFile, "Paths", "SupplementaryHoldConfigFile", 260));
        });

        // The let is not called for a missing key, so whatever tags the validator already holds
        // stay in force.
        auto tagList = [&](const char* key, void (CertanClassUtf8::*let)(const std::string&)) {
            const std::string value = Read("Tags", key, "EMPTY", 260);
            if (Present(value, "EMPTY")) Apply(key, [&] { (v_.*let)(value); });
        };
        tagList("ValidateBibAsHoldings", &CertanClassUtf8::SetValidateBibAsHoldings);
        tagList("ValidateHoldingsAsBib", &CertanClassUtf8::SetValidateHoldingsAsBib);
        tagList("ValidateAuthAsHoldings", &CertanClassUtf8::SetValidateAuthAsHoldings);
        tagList("LocalFields", &CertanClassUtf8::SetLocalFieldTags);

        // With setWhenAbsent false, a missing key leaves the validator's present value alone; with
        // true, the let is called with the absent text. So a missing TagTableFormat sets "V",
        // while a missing SubjectIndicatorsOfInterest sets nothing. The size must be raised for
        // long values, as the character lists below do with 3000.
        auto code = [&](const char* key, const char* absent, bool setWhenAbsent,
                        void (CertanClassUtf8::*let)(const std::string&), int size = 120) {
            std::string value = Read("Codes", key, "NONE", size);
            if (value == "NONE") {
                if (!setWhenAbsent) return;
                value = absent;
            }
            Apply(key, [&] { (v_.*let)(value); });
        };
        code("SubjectIndicatorsOfInterest", "", false, &CertanClassUtf8::SetSubjectIndicatorsOfInterest);
        code("NUC", "", true, &CertanClassUtf8::SetNucCode);
        code("TagTableFormat", "V", true, &CertanClassUtf8::SetTagTableFormat);
        code("CharacterSetIn", "", true, &CertanClassUtf8::SetCharacterSetIn);
        code("CharacterSetOut", "", true, &CertanClassUtf8::SetCharacterSetOut);
        {
            // Only the first character left after trimming counts, so " 72 " gives "7". A key that
            // is present but blank trims to nothing and falls back to "9", the same as a missing
            // key.
            const std::string value = TrimBlanks(Read("Codes", "SortingIndicatorFor653Field", "9", 10));
            Apply("SortingIndicatorFor653Field",
                  [&] { v_.SetSortingIndicatorFor653Field(value.empty() ? "9" : value.substr(0, 1)); });
        }
        Apply("StandardNumbersToTestForDuplication", [&] {
            v_.SetStandardNumbersToTestForDuplication(
                Ini::ReadIniValueOrEmpty(kFile, "Codes", "StandardNumbersToTestForDuplication", 1000));
        });
        Apply("TableNamePrefix",
              [&] { v_.SetTableNamePrefix(Ini::ReadIniValueOrEmpty(kFile, "Codes", "TableNamePrefix", 35)); });
        Apply("Local644NacoPrefix",
              [&] { v_.SetLocal644NacoPrefix(TrimBlanks(Read("Codes", "Local644NacoPrefix", "QZ", 20))); });
        // Both models are fixed at "P" and do not depend on the file. They share one Apply, so if
        // the first let refuses its value the second is not called.
        Apply("PccModel", [&] {
            v_.SetPccModelIn("P");
            v_.SetPccModelOut("P");
        });
        code("BibCharactersNotWanted", "", false, &CertanClassUtf8::SetBibCharactersNotWanted, 3000);
        code("AuthCharactersNotWanted", "", false, &CertanClassUtf8::SetAuthCharactersNotWanted, 3000);
        code("HoldCharactersNotWanted", "", false, &CertanClassUtf8::SetHoldCharactersNotWanted, 3000);
        code("AdjustBibliographicPunctuationExclusions", "", true,
             &CertanClassUtf8::SetAdjustBibliographicPunctuationExclusions, 500);

        // An empty result keeps the host the validator already has.
        Apply("VocabularyUriHost", [&] {
            const std::string host = Ini::ReadIniValueOrEmpty(kFile, "General", "VocabularyUriHost", 260);
            if (!host.empty()) v_.SetVocabularyUriHost(host);
        });

        // Two switches that bring back the letter of a rule this validator mends (a false
        // alarm on real records): "T" turns the rule on.
        auto flag = [&](const char* key, void (CertanClassUtf8::*let)(bool)) {
            // Only the first character is judged. Text other than "NONE" sets the switch on or
            // off, while a missing key leaves it as it was.
            const std::string value = Read("General", key, "NONE", 10);
            if (value != "NONE") Apply(key, [&] { (v_.*let)(IsTrue(value.substr(0, 1))); });
        };
        flag("ForceReferenceEvaluationA", &CertanClassUtf8::SetForceReferenceEvaluationA);
        flag("ReportDesignatorRewriteAsUndefined", &CertanClassUtf8::SetReportDesignatorRewriteAsUndefined);

        ReadBooleans();
        ReadIntegers();
    }

private:
    void ReadBooleans() {
        // One letter per switch, by position. A short string is padded with T, so positions the
        // file leaves out are on: "TTFTTTTT" turns off position 3 and leaves 9 and beyond on. The
        // padding to 30 also keeps each index used below inside the string.
        std::string t = Read("General", "BooleansDefaultTrue", "NONE", 30);
        if (t == "NONE") t.clear();
        if (t.size() < 30) t += std::string(30 - t.size(), 'T');
        // Positions count from 1, hence the subtraction. Only a capital T means on; other
        // characters turn the switch off.
        auto at = [&](int position) { return t[static_cast<size_t>(position - 1)] == 'T'; };
        using Let = void (CertanClassUtf8::*)(bool);
        // The numbers are places in the settings string, not a running count: 9, 12 and 19 have no
        // entry. Renumbering would change the meaning of existing settings files.
        const std::pair<int, Let> trueSwitches[] = {
            {1, &CertanClassUtf8::SetTestLeader},
            {2, &CertanClassUtf8::SetTest006},
            {3, &CertanClassUtf8::SetTest007},
            {4, &CertanClassUtf8::SetTest008},
            {5, &CertanClassUtf8::SetReportObsolete},
            {6, &CertanClassUtf8::SetTestFixedFields},
            {7, &CertanClassUtf8::SetTestSubjectsAgainst043},
            {8, &CertanClassUtf8::SetSettingsAreAutomatic},
            {10, &CertanClassUtf8::SetTestIndicators},
            {11, &CertanClassUtf8::SetTestCodedFields},
            {13, &CertanClassUtf8::SetTestSubfields},
            {14, &CertanClassUtf8::SetTestVariableFields},
            {15, &CertanClassUtf8::SetForceUndefinedFixedFieldsToBlank},
            {16, &CertanClassUtf8::SetTestInitialArticles},
            {17, &CertanClassUtf8::SetIncludeDateOfCreationInObsoleteMessages},
            {18, &CertanClassUtf8::SetIgnoreNoncriticalNonfilingProblems},
            {20, &CertanClassUtf8::SetTest005},
            {21, &CertanClassUtf8::SetTestForUnmatchedParentheses},
            {22, &CertanClassUtf8::SetTestForUnmatchedBrackets},
            {23, &CertanClassUtf8::SetTestForUnmatchedBraces},
            {24, &CertanClassUtf8::SetTestForUnmatchedNonfiling},
            {25, &CertanClassUtf8::SetTestSubfieldH},
            {26, &CertanClassUtf8::SetTest041RepeatabilityPattern},
            {27, &CertanClassUtf8::SetTestAuthorityPunctuation},
        };
        for (const auto& [position, let] : trueSwitches) (v_.*let)(at(position));
        // These two are switched on whatever the file says.
        v_.SetTestSubfieldOrder(true);
        v_.SetTestFieldOrder(true);

        // The mirror of the string above: padding is with F, so positions left out are off. "FT"
        // turns on position 2 alone.
        std::string f = Read("General", "BooleansDefaultFalse", "NONE", 30);
        if (f == "NONE") f = "FFFFFFFFFF";
        if (f.size() < 25) f += std::string(25 - f.size(), 'F');
        // Two tests are in use: positions 1, 2, 4, 5 and 6 need a capital T, while 7 to 15 accept
        // whatever IsTrue accepts.
        auto upperT = [&](int position) { return f[static_cast<size_t>(position - 1)] == 'T'; };
        auto isTrue = [&](int position) { return IsTrue(f.substr(static_cast<size_t>(position - 1), 1)); };
        v_.SetMakeNoChange(upperT(1));
        v_.SetReplace005IfRecordModified(upperT(2));
        v_.SetAllowFillCharacterInDates(upperT(4));
        v_.SetIgnoreEmpty005Field(upperT(5));
        v_.SetTestAuthorityWAlsoAsCodedSubfield(upperT(6));
        const std::pair<int, Let> falseSwitches[] = {
            {7, &CertanClassUtf8::SetTestSeriesDuplication},
            {8, &CertanClassUtf8::SetRemoveDuplicateSeries},
            {9, &CertanClassUtf8::SetAdjustBibliographicPunctuation},
            {10, &CertanClassUtf8::SetAdjustBlankX00FirstIndicator},
            {11, &CertanClassUtf8::SetBibDupAllOwning},
            {12, &CertanClassUtf8::SetTestBibliographicPunctuation},
            {13, &CertanClassUtf8::SetInsertCodesInto041},
            {14, &CertanClassUtf8::SetReportAllObsolete},
            {15, &CertanClassUtf8::SetSeries4XXBecomes8XX},
        };
        for (const auto& [position, let] : falseSwitches) (v_.*let)(isTrue(position));
    }

    // Sets starting values first, so a number that is left out or refused leaves its property at
    // 1, 0 or 0. Those are not the values of a missing key, whose default text gives 1 to all
    // three.
    void ReadIntegers() {
        v_.SetAdjustmentForObsoleteData(1);
        v_.SetMinimumSeverityLevel1(0);
        v_.SetMinimumSeverityLevel2(0);
        // The two added blanks end the last number, since the loop only takes a number that has a
        // blank after it. "1  0  2" gives 1, 0 and 2; then nothing is left, the loop breaks, and
        // the fourth setting is not touched.
        std::string rest = Read("General", "Integers", "1  1  1  ", 30) + "  ";
        const char* names[] = {"AdjustmentForObsoleteData", "MinimumSeverityLevel1", "MinimumSeverityLevel2",
                               "VureMajorVersion"};
        for (int k = 0; k < 4; ++k) {
            const size_t blank = rest.find(' ');
            if (blank == std::string::npos) break;
            const long number = LeadingSignedNumber(rest.substr(0, blank));
            rest = rest.substr(blank + 1);
            // Drops the run of blanks before the next number. If only blanks remain the text
            // becomes empty, which ends the loop on the next pass.
            rest.erase(0, rest.find_first_not_of(' ') == std::string::npos ? rest.size() : rest.find_first_not_of(' '));
            Apply(names[k], [&] {
                // Keeps the value within 16 bits, so the cast in the last case loses nothing.
                // Raising it inside Apply reports the number under its own name and lets the loop
                // go on: 40000 in second place leaves the first severity level at 0.
                if (number < -32768 || number > 32767) RaiseError(6, "Certan", "Overflow");
                switch (k) {
                    case 0: v_.SetAdjustmentForObsoleteData(number); break;
                    case 1: v_.SetMinimumSeverityLevel1(number); break;
                    case 2: v_.SetMinimumSeverityLevel2(number); break;
                    default: v_.SetVureMajorVersion(static_cast<int16_t>(number)); break;
                }
            });
        }
    }

    CertanClassUtf8& v_;
};

// The eighth letter decides whether the file is applied at all. If BooleansDefaultTrue is missing,
// the letter comes from Booleans, and with neither key the default of all F leaves the settings
// unread. Booleans serves only for this decision: ReadBooleans then finds no BooleansDefaultTrue
// and turns on every switch in its first table.
void CertanClassUtf8::ReadSettingsFileIfAutomatic() {
    std::string t = Read("General", "BooleansDefaultTrue", "NONE", 30);
    if (t == "NONE") t = Read("General", "Booleans", std::string(30, 'F').c_str(), 30);
    // The length test must come first, because substr throws when its start lies beyond the end of
    // the string.
    if (t.size() < 8 || !IsTrue(t.substr(7, 1))) return;
    CertanSettingsReader(*this).Run();
}
