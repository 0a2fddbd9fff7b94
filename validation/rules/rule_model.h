#pragma once

// The in-memory form of the rule file: rule sets of tag rules, rule tests (one per primary
// condition), rule lines and their match items; and the fields-involved list that one rule
// line works on. Plain data; the arrays keep the counts and capacities the interpreter grows
// in fixed steps (index 0 of every array is unused, as the counts run from 1).

#include <cstdint>
#include <string>
#include <vector>

// One condition or action of a rule line.
struct MatchItem {
    std::string Tag;                // three characters ("X" a wildcard), empty for a bare special
    std::string SubfieldCode = "  ";  // delimiter + code, or two blanks
    int16_t Type = 0;      // -1 present, -2 subfield, -3 position, -4 value, -5 indicator, -6 normalized value, >0 special
    int16_t Start = 0;     // 1-based position (-3) or indicator number (-5)
    int16_t Length = 0;    // characters of a position item
    int16_t Negated = 0;   // -1 when written with "!"
    int16_t Digestion = 0; // a special's own reading of its parameter: 0 not yet, -1 unusable
    std::string Value;
    int16_t CompareMode = 0;  // 0 equal, 1 begins, 2 ends, 3 contains

    // Equality of two primary conditions (Digestion is not compared).
    bool SameCondition(const MatchItem& other) const {
        return Tag == other.Tag && SubfieldCode == other.SubfieldCode && Type == other.Type &&
               Start == other.Start && Length == other.Length && Negated == other.Negated &&
               Value == other.Value && CompareMode == other.CompareMode;
    }
    bool IsAbsenceTest() const { return Type == -1 && Negated == -1; }
};

// One rule line.
struct RuleIndividual {
    int16_t RLast = 0;
    int16_t ALast = 0;
    int16_t Rif = -1;  // -1 AND, 0 OR
    int16_t Aif = -1;
    int16_t RuleNumber = 0;
    int16_t ECode1 = 0, ECode2 = 0;
    int16_t FCode1 = 0, FCode2 = 0;
    std::string Formats = std::string(9, ' ');
    std::string TF = "T";
    std::string EText;
    std::string FText;
    std::string OperatorCorrection;
    std::vector<MatchItem> Actions;      // 1..ALast (index 0 unused)
    std::vector<MatchItem> Refinements;  // 1..RLast (index 0 unused)
};

struct RuleTest {
    int16_t IndividualLast = 0;
    int16_t IndividualCapacity = 0;
    std::string Formats = std::string(9, ' ');
    MatchItem Primary;
    std::vector<RuleIndividual> Individuals;  // 1..IndividualLast
};

struct TagRule {
    std::string Tag;
    std::string Formats = std::string(9, ' ');
    int16_t TestLast = 0;
    int16_t TestCapacity = 0;
    std::vector<RuleTest> Tests;  // 1..TestLast
};

struct NotEntry {
    std::string Tag = "   ";
    int16_t TagRuleIndex = 0;
    int16_t TestIndex = 0;
};

struct RuleSet {
    std::vector<TagRule> TagRules;  // 1..TagRuleCount
    int16_t TagRuleCount = 0;
    int16_t TagRuleCapacity = 0;
    std::string TagList;
    std::vector<NotEntry> aNot;  // 1..NotCount
    int16_t NotCount = 0;
    int16_t NotCapacity = 0;

    void Clear() { *this = RuleSet(); }
};

// One field that the rule line under application has touched.
struct FieldInvolved {
    std::string Tag;
    int32_t FldPointer = 0;
    std::string Indicators;
    int16_t ChangeState = 0;  // 0 untouched, 1 rewrite, 2 delete
    std::string FieldText;
};

// Whether `formats` (a 9-character formats word) holds the record-kind letter.
inline bool FormatsHold(const std::string& formats, const std::string& kind) {
    return !kind.empty() && formats.find(kind[0]) != std::string::npos;
}

// Adds the letters of `word` missing from the 9-character `formats`, nine letters at most.
void MergeFormats(std::string& formats, const std::string& word);
