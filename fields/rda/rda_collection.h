#pragma once

// Recasting older headings in RDA form: one pass over the 1XX, 4XX and 5XX fields of a
// record (date wording, alternative and century dates, cello wording, the place of a
// "Selections" $k, Qur'an wording), then Apocrypha references, redundant 4XX fields
// removed, and the old 1XX kept as an earlier-form reference when the pass changed it.
// The session keeps one object for the whole run.

#include <cstddef>
#include <set>
#include <string>
#include <vector>

class Utf8MarcRecordClass;

class RdaCollection {
public:
    RdaCollection();

    void RDA_Central_00_02_InitializeGlobals();
    // One recasting pass over the record. Each field the pass rewrote or added leaves a
    // change message; with MakeNoChange the record stays as it was and each becomes a
    // message of the RDA assistant's list instead ("+F" correction for the new form).
    void RDA_Central_00__Entry(Utf8MarcRecordClass& record);
    bool MakeNoChange() const { return makeNoChange_; }
    void SetMakeNoChange(bool value) { makeNoChange_ = value; }
    void RDA_Central_02_17_RemoveRedundant4xx(Utf8MarcRecordClass& record);

    const std::string& ConfigurationFileFolder() const { return configurationFileFolder_; }
    void SetConfigurationFileFolder(const std::string& folder) { configurationFileFolder_ = folder; }

    // The pieces of the pass, open for their tests. Each works on the field (and, for
    // the subfield routines, the subfield) under the record's cursor.
    void RDA_Central_ConvertField(Utf8MarcRecordClass& record);
    // Adds a 4XX reference; false when it was dropped as a duplicate. The field cursor
    // comes back to where it was.
    bool AddReferenceField(Utf8MarcRecordClass& record, const std::string& tag, const std::string& indicators,
                           const std::string& fieldText);
    bool RDA_Central_PersonalDates(Utf8MarcRecordClass& record, bool& rightToLeft, std::string& commaText);
    void RDA_Central_Violoncello(Utf8MarcRecordClass& record);
    void RDA_Central_MoveSelections(Utf8MarcRecordClass& record);
    void RDA_Central_FixApocryphaReferences(Utf8MarcRecordClass& record);
    void RDA_Central_IsBibleOrKoran(Utf8MarcRecordClass& record);
    // Spells out "Dept." and its kin in the current field; true when its text changed.
    // A 110, 111, 410 or 411 of $a, $n, $d and $c only gains a spelled-out reference.
    bool RDA_Central_Department(Utf8MarcRecordClass& record);
    // Recasts the first $c of a personal name: a suffix moved before the $q, listed terms
    // put in parentheses or taken out of them.
    void RDA_Central_SubfieldC(Utf8MarcRecordClass& record);
    // Reads the $c lists of the configuration folder, once.
    void LoadSubfieldCConfiguration(Utf8MarcRecordClass& record);
    // Restores the mark that led from the rewritten current subfield into the next.
    void PunctuateSubfields(Utf8MarcRecordClass& record, const std::string& oldText);

    static bool RDA_Central_DateSubfieldProblems(std::string& dateText);
    static bool RDA_Central_SplitOrDates(std::string& text);
    static bool RDA_Central_CenturyDates(std::string& dateText);
    static void RDA_Central_ReplaceAt(long start, const std::string& list, const std::string& separator,
                                      std::string& text, bool& changed);
    static std::string InsertTextAt(const std::string& text, long start, long lengthToRemove,
                                    const std::string& insertion);

    // The "Dept." table rows (abbreviation, full form, qualifier form).
    struct DepartmentRow {
        std::string Abbreviation;
        std::string FullForm;
        std::string QualifierForm;
    };
    const std::vector<DepartmentRow>& DepartmentRows() const { return departmentRows_; }

private:
    static constexpr unsigned kPrefixParentheses = 1;  // the term goes in parentheses
    static constexpr unsigned kPrefixAll = 2;          // for every personal name
    static constexpr unsigned kPrefixForename = 4;     // for forename headings only
    struct PrefixItem {
        std::string Key;
        unsigned Flags = 0;
    };
    struct PrefixGroup {
        size_t Length = 0;
        std::vector<PrefixItem> Items;
    };
    void AddPrefix(const std::string& key, unsigned flags);
    void LoadTermList(std::set<std::string>& dictionary, const std::string& name, Utf8MarcRecordClass& record,
                      unsigned patternFlags, bool patterns);
    void Pass(Utf8MarcRecordClass& record);
    void PersonalNameDates(Utf8MarcRecordClass& record);
    void RDA_Central_Scripture(Utf8MarcRecordClass& record, const std::string& quran);

    std::string configurationFileFolder_;
    std::string punctuation_;
    std::string letterA_;
    std::vector<DepartmentRow> departmentRows_;
    std::string frenchDepartment_;
    std::string savedHeading_;
    bool makeNoChange_ = false;
    bool subfieldCLoaded_ = false;
    std::set<std::string> asIs_;
    std::set<std::string> parentheses_;
    std::set<std::string> comma_;
    std::vector<PrefixGroup> prefixes_;
};
