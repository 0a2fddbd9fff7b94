#pragma once

// Shared helpers of the engine tests: "$" in a test text stands for the subfield
// delimiter, and a scripted answerer stands in for the cataloguer.

#include <deque>
#include <string>
#include <vector>

#include "engine/engine_options.h"
#include "engine/engine_questions.h"
#include "engine/heading_state.h"
#include "engine/source_record.h"
#include "engine/working_record.h"
#include "iso2709_builder.h"
#include "record/model/utf8_marc_record.h"

#include <tuple>

inline std::string D(std::string text) {
    for (char& c : text)
        if (c == '$') c = kDelimiter;
    return text;
}

inline std::string Dollar(std::string text) {
    for (char& c : text)
        if (c == kDelimiter) c = '$';
    return text;
}

// Splits a "|>"-joined reference list into lines, delimiters shown as "$".
inline std::vector<std::string> Lines(const std::string& references) {
    std::vector<std::string> out;
    if (references.empty()) return out;
    size_t from = 0;
    for (;;) {
        const size_t at = references.find("|>", from);
        out.push_back(Dollar(references.substr(from, at == std::string::npos ? std::string::npos : at - from)));
        if (at == std::string::npos) break;
        from = at + 2;
    }
    return out;
}

// Answers in order; an exhausted script answers with the default text (text
// questions), No, and the first row.
class ScriptedQuestions : public EngineQuestions {
public:
    std::deque<std::string> textAnswers;
    std::deque<bool> yesNoAnswers;
    std::deque<ChoiceAnswer> choiceAnswers;
    std::vector<std::string> asked;  // prompt/text of every question, in order
    std::vector<std::string> defaults;
    std::vector<std::vector<std::string>> choiceRows;
    bool questionOpenSeen = false;

    bool AskYesNo(const std::string& title, const std::string& text) override {
        asked.push_back(title + ": " + text);
        questionOpenSeen = EngineQuestionOpen();
        if (yesNoAnswers.empty()) return false;
        const bool a = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return a;
    }
    std::string AskText(const std::string& prompt, const std::string&,
                        const std::string& defaultText) override {
        asked.push_back(prompt);
        defaults.push_back(defaultText);
        questionOpenSeen = EngineQuestionOpen();
        if (textAnswers.empty()) return defaultText;
        std::string a = textAnswers.front();
        textAnswers.pop_front();
        return a;
    }
    ChoiceAnswer AskChoice(const std::string& title, const std::string&,
                           const std::vector<std::string>& rows) override {
        asked.push_back(title);
        choiceRows.push_back(rows);
        questionOpenSeen = EngineQuestionOpen();
        if (choiceAnswers.empty()) return {true, 0};
        const ChoiceAnswer a = choiceAnswers.front();
        choiceAnswers.pop_front();
        return a;
    }
    PanelAnswer AskPanel670b(const std::string&, const std::string&) override { return {}; }
    PanelAnswer AskFieldPanel(const std::string&, const std::string&, const std::string&, const std::string&) override {
        return {};
    }
};

struct TestField {
    std::string tag, indicators, text;  // "$" for the delimiter; control fields: data
};

// An ISO 2709 record: leader positions 6 and 7 from type and level, then the fields.
inline std::string IsoRecord(const std::string& type, const std::string& level,
                             const std::vector<TestField>& fields, const std::string& leader18 = " ") {
    test_records::Fields bodies;
    for (const TestField& f : fields) bodies.emplace_back(f.tag, f.tag < "010" ? D(f.text) : f.indicators + D(f.text));
    const std::string leader = std::string("00000n") + type[0] + level[0] + " a2200000 " + leader18[0] + " 4500";
    return test_records::BuildRecordWith({.tag = test_records::TagRule::Whole}, leader, bodies);
}

inline void LoadWorkingRecord(const std::string& type, const std::string& level,
                              const std::vector<TestField>& fields, const std::string& leader18 = " ") {
    WorkingRecord().SetMarcRecordIn(IsoRecord(type, level, fields, leader18));
}

// A bibliographic 008 with the given language.
inline std::string Bib008(const std::string& language, const std::string& date1 = "1999") {
    std::string data = "990101s" + date1 + "    xx            000 0 " + language + " d";
    data.resize(40, ' ');
    return data;
}

// Resets the engine state and options around each test, and installs the script.
class EngineTest : public ::testing::Test {
protected:
    ScriptedQuestions questions;
    void SetUp() override {
        ResetHeadingState();
        EngineOption::ResetForTesting();
        LoadWorkingRecord("a", "m", {{"001", "", "1"}, {"008", "", Bib008("eng")}});
        SetEngineQuestions(&questions);
    }
    void TearDown() override { SetEngineQuestions(nullptr); }
    void Kind(const std::string& tag, const std::string& indicators) {
        HeadingState().NewHeadingTag = tag;
        HeadingState().NewHeadingKind = tag.substr(1);
        HeadingState().NewHeadingIndicators = indicators;
    }
    void Language(const std::string& language) {
        LoadWorkingRecord("a", "m", {{"001", "", "1"}, {"008", "", Bib008(language)}});
    }
    void Traced(const std::vector<std::string>& statements) {
        std::vector<TestField> fields{{"001", "", "1"}, {"008", "", Bib008("eng")}};
        for (const std::string& s : statements) fields.push_back({"490", "1 ", "$a" + s});
        LoadWorkingRecord("a", "m", fields);
    }
};
