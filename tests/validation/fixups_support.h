#pragma once

// Shared set-up of the authority fix-up tests: authority records built from fields, one
// step run in report or change mode, and what it left in the message centre.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "record/model/utf8_marc_record.h"
#include "settings/message_central.h"
#include "validation/certan.h"
#include "validation/fixups/fixups.h"
#include "validation/validation_steps.h"
#include "validation/record_fields.h"
#include "validation_test_support.h"

namespace fixups_test {

using namespace validation_test;

// "$" in a text stands for the delimiter, and back.
using validation_test::D;
inline std::string Shown(std::string text) {
    for (char& c : text)
        if (c == '\x1F') c = '$';
    return text;
}

// An authority 008 with the given values at positions 10, 13 and 29.
inline std::string Auth008(char rules = 'c', char series = 'n', char evaluation = 'a') {
    std::string f = "021207n| acannaabn          |a aaa      ";
    f[10] = rules;
    f[13] = series;
    f[29] = evaluation;
    return f;
}

struct Outcome {
    std::vector<std::string> Errors;       // "TAG text  [correction]"
    std::vector<std::string> Corrections;  // as stored, "$" for delimiters
    std::vector<std::string> Changes;      // change message texts
    bool Modified = false;
};

inline Outcome Collect(CertanClassUtf8& v) {
    Outcome out;
    MessageCentralClass& m = MessageCentral();
    for (int i = 1, n = m.ErrorMessageCount(); i <= n; ++i) {
        m.SetErrorMessageIndex(i);
        // The list marks a message whose correction can be applied with "*".
        std::string text = m.ErrorMessageText();
        const std::string correction = m.ErrorMessageOperatorCorrection();
        if (!correction.empty() && !text.empty() && text[0] == '*') text.erase(0, 1);
        out.Errors.push_back(m.ErrorMessageTag() + " " + Shown(text));
        out.Corrections.push_back(Shown(correction));
    }
    for (int i = 1, n = m.ChangeMessageCount(); i <= n; ++i) {
        m.SetChangeMessageIndex(i);
        out.Changes.push_back(Shown(m.ChangeMessageText()));
    }
    out.Modified = v.MarcRecordModified();
    return out;
}

// The undeleted fields as "TAG II text", "$" for delimiters, one a line.
inline std::string FieldLines(const Utf8MarcRecordClass& record, const std::string& patterns = "") {
    std::string out;
    for (const ValidatorField& f : ReadRecordFields(record))
        if (patterns.empty() || TagMatchesPatterns(patterns, f.Tag))
            out += f.Tag + " " + f.Indicators + Shown(f.Text) + "\n";
    return out;
}

inline bool Has(const std::vector<std::string>& list, const std::string& line) {
    for (const std::string& s : list)
        if (s == line) return true;
    return false;
}

inline std::string Listed(const std::vector<std::string>& list) {
    std::string out;
    for (const std::string& s : list) out += s + "\n";
    return out;
}

// A validator in the session's authority configuration (no rule file), and records.
class FixupTest : public ::testing::Test {
protected:
    void SetUp() override { v_ = NewAuthorityValidator(folder_, true, false); }

    // An authority record of 001, 008, 040 and the fields given (tag, indicators + text).
    static std::unique_ptr<Utf8MarcRecordClass> Record(const Fields& extra, const std::string& f008 = Auth008()) {
        Fields fields = {{"001", "n  00000001"}, {"008", f008}, {"040", "  $aXxX$beng$cXxX"}};
        fields.insert(fields.end(), extra.begin(), extra.end());
        auto record = std::make_unique<Utf8MarcRecordClass>();
        record->SetCharacterSetOut("U");
        record->SetMarcRecordIn(BuildRecord("00000nz  a2200000n  4500", fields));
        return record;
    }

    // Runs one step in report (true) or change (false) mode on a fresh message list.
    template <typename Step>
    Outcome Run(Utf8MarcRecordClass& record, bool makeNoChange, Step step) {
        MessageCentral().ResetAll();
        v_->SetMakeNoChange(makeNoChange);
        v_->SetMarcRecordModified(false);
        step(*v_, record);
        return Collect(*v_);
    }

    fs::path folder_;
    std::unique_ptr<CertanClassUtf8> v_;
};

}  // namespace fixups_test
