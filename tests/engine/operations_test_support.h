#pragma once

// Shared set-up of the authority record operation tests: a fresh engine with the
// option defaults, a NACO symbol, the scripted cataloguer, and readers of the
// resulting record.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/authority_operations.h"
#include "engine/operation_frame.h"
#include "engine/session_hooks.h"
#include "engine_test_support.h"
#include "record/model/utf8_marc_record.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "settings/reset_properties.h"
#include "../settings/settings_test_support.h"

class OperationsTest : public ::testing::Test {
protected:
    TempConfigHome home;
    ScriptedQuestions questions;

    void SetUp() override {
        ResetHeadingState();
        EngineOption::ResetForTesting();
        SessionHooks::ResetForTesting();
        Operations() = OperationFrameState{};
        PellworthClassCode::ResetOptionDefaults(true);
        PellworthClassCode::Nuc_Let("???");
        PellworthClassCode::Nuc_Let("XyZ");
        PellworthState().NucSeriesUsage = "XyZ";
        SetEngineQuestions(&questions);
        // The shipped configuration's field order, as the program files the new
        // record's fields (the 4XX kept sorted, for one).
        PellworthClassCode::FldOrderFolder_Let(DARO_CONFIG_DIR);
    }
    void TearDown() override {
        PellworthClassCode::FldOrderFolder_Let("");
        SetEngineQuestions(nullptr);
    }

    // Runs the create operation on one heading of a bibliographic record; the code
    // 2 second run as the File menu does it.
    int Create(const std::string& bib, const std::string& tag, const std::string& ind, const std::string& given) {
        const std::string field = D(given);
        SlotRecord input = InputRecordText(bib);
        InputTag_Let(tag);
        InputInd_Let(ind);
        InputField_Let(field);
        int result = DaroridudAvirad_Sub(std::move(input));
        if (result == kOperationRunAgain) {
            input = InputRecordText(bib);
            InputTag_Let(tag);
            InputInd_Let(ind);
            InputField_Let(field);
            EngineOption::SetNo670b(true);
            result = DaroridudAvirad_Sub(std::move(input));
        }
        if (result == kOperationDone) out.SetMarcRecordIn(Operations().MarcOut.Text());
        return result;
    }

    // The first field of the tag in the result, delimiters as "$"; empty when none.
    std::string Field(const std::string& tag) {
        if (!out.FldFindFirst(tag, "")) return {};
        return out.FldInd() + Dollar(out.FldText());
    }
    std::vector<std::string> Fields(const std::string& tag) {
        std::vector<std::string> all;
        for (bool more = out.FldFindFirst(tag, ""); more; more = out.FldFindNext(tag, ""))
            all.push_back(out.FldInd() + Dollar(out.FldText()));
        return all;
    }
    std::string The1xx() {
        for (bool more = out.FldMoveFirst(true); more; more = out.FldMoveNext(true))
            if (out.FldTag()[0] == '1') return out.FldTag() + " " + out.FldInd() + Dollar(out.FldText());
        return {};
    }
    std::string Pos008(int position, int length = 1) { return out.Get008Value(position, length); }
    // Every 4XX of the result, tag, indicators and text, sorted, " | " between.
    std::string SortedReferences() {
        std::vector<std::string> all;
        for (bool more = out.FldMoveFirst(true); more; more = out.FldMoveNext(true))
            if (out.FldTag()[0] == '4') all.push_back(out.FldTag() + " " + out.FldInd() + Dollar(out.FldText()));
        std::sort(all.begin(), all.end());
        std::string joined;
        for (const std::string& r : all) joined += (joined.empty() ? "" : " | ") + r;
        return joined;
    }

    Utf8MarcRecordClass out;
};

// The records of an ISO 2709 file, as they are.
inline std::vector<std::string> ReadRecords(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> records;
    std::string text;
    while (std::getline(in, text, '\x1D')) {
        if (in.eof()) break;
        records.push_back(text + '\x1D');
    }
    return records;
}

inline std::string Fixture(const std::string& name) { return std::string(DARO_FIXTURES_DIR) + "/records/" + name; }
