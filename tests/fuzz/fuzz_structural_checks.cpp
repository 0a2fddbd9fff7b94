// Links: validation
// Arbitrary field texts in an authority record, validated with every structural and
// coded-value check on, in report mode and in change mode: the run must end, report mode
// must leave the record as it was, and a record changed in change mode must read again.
// The record handed over as it is held, no text read (TakeOwnRecord, the window's road),
// must be judged as it is with its text written for the run (TakeOwnWrittenText).
// Input: one field a line, the tag, the two indicators and the text ("$" for the
// delimiter); a first byte "c" asks for change mode.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "record/model/utf8_marc_record.h"
#include "settings/message_central.h"
#include "tests/configuration_copy.h"
#include "tests/iso2709_builder.h"
#include "validation/certan.h"

namespace fs = std::filesystem;

namespace {

std::string Iso(const std::string& input) {
    test_records::Fields fields;
    size_t data = 0;  // octets of the fields so far, terminators included
    auto add = [&](const std::string& tag, std::string text) {
        for (char& c : text)
            if (c == '\x1E' || c == '\x1D') c = ' ';
        data += text.size() + 1;
        fields.emplace_back(tag, std::move(text));
    };
    add("001", "n  1");
    add("008", "021207n| acannaabn          |a aaa      ");
    add("040", "  $aDLC$beng$cDLC$erda");
    size_t start = 0;
    while (start < input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        const std::string line = input.substr(start, end - start);
        start = end + 1;
        if (line.size() < 3) continue;
        bool digits = true;
        for (int k = 0; k < 3; ++k) digits = digits && line[static_cast<size_t>(k)] >= '0' && line[static_cast<size_t>(k)] <= '9';
        if (!digits || data > 90000) continue;
        add(line.substr(0, 3), line.substr(3));
    }
    return test_records::BuildRecordWith({.dollarIsDelimiter = true, .numbers = test_records::NumberRule::LowDigits},
                                         "00000nz  a2200000n  4500", fields);
}

CertanClassUtf8& Validator() {
    static CertanClassUtf8* v = [] {
        const fs::path shipped = DARO_CONFIG_DIR;
        const fs::path work = fs::temp_directory_path() / ("daro-fuzz-checks-" + std::to_string(::getpid()));
        // A folder an earlier run of the same process number left: none of its files belongs
        // to this copy.
        fs::remove_all(work);
        CopyConfigurationFolder(shipped, work);
        ::setenv("XDG_CONFIG_HOME", work.c_str(), 1);
        auto* made = new CertanClassUtf8();
        made->SetCharacterSetIn("U");
        made->SetCharacterSetOut("U");
        made->SetTagTableFormat("V");
        made->SetTagTablePath(work.string() + "/");
        made->SetCompressedTagTablePath(work.string() + "/");
        made->SetConfigurationFilePath(work.string() + "/");
        for (auto set : {&CertanClassUtf8::SetTestLeader, &CertanClassUtf8::SetTestFixedFields, &CertanClassUtf8::SetTest005,
                         &CertanClassUtf8::SetTest008, &CertanClassUtf8::SetTestVariableFields, &CertanClassUtf8::SetTestIndicators,
                         &CertanClassUtf8::SetTestSubfields, &CertanClassUtf8::SetTestCodedFields,
                         &CertanClassUtf8::SetTestInitialArticles, &CertanClassUtf8::SetTestForUnmatchedNonfiling,
                         &CertanClassUtf8::SetTestAuthorityWAlsoAsCodedSubfield, &CertanClassUtf8::SetReportObsolete,
                         &CertanClassUtf8::SetReportAllObsolete, &CertanClassUtf8::SetAdjustAuthority370Punctuation})
            (made->*set)(true);
        made->SetTestForUnmatchedParentheses(true);
        made->SetTestForUnmatchedBrackets(true);
        made->SetTestForUnmatchedBraces(true);
        made->SetAddSubfield4("TTTTTTTTTT");
        // The authority fix-ups with every switch on.
        made->SetPccModelIn("P");
        made->SetConvertDecimalCoordinates(true);
        made->SetForceRdaGenderToLcdgt(true);
        made->SetDuplicateIso375AsLcdgt(true);
        made->SetAllowEdtfInSAndT(true);
        made->SetAuthCharactersNotWanted("D124/vertical bar/||//U+00B6{-670/a}/pilcrow/P\xC2\xB6");
        return made;
    }();
    return *v;
}

// The messages of a run over `record` and the record written after it.
std::vector<std::string> Judged(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    v.ResetForNewRecord();
    MessageCentral().ResetAll();
    std::vector<std::string> out;
    try {
        v.ValidateMarcRecordUsingMarcObject(record);
    } catch (const std::exception& e) {
        out.push_back(std::string("raised ") + e.what());
    }
    MessageCentralClass& m = MessageCentral();
    for (int i = 1; i <= m.ErrorMessageCount(); ++i) {
        m.SetErrorMessageIndex(i);
        out.push_back(m.ErrorMessageTag() + " " + m.ErrorMessageText());
    }
    for (int i = 1; i <= m.ChangeMessageCount(); ++i) {
        m.SetChangeMessageIndex(i);
        out.push_back("changed " + m.ChangeMessageText());
    }
    out.push_back(record.MarcRecordOut());
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4000) return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const bool change = !input.empty() && input[0] == 'c';
    CertanClassUtf8& v = Validator();
    v.SetMakeNoChange(!change);
    v.ResetForNewRecord();
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.SetMarcRecordIn(Iso(input));
    const std::string before = record.MarcRecordOut();
    MessageCentral().ResetAll();
    try {
        v.ValidateMarcRecordUsingMarcObject(record);
    } catch (...) {
        return 0;  // an error the validator raises is the host's to trap
    }
    // A record whose octets the reader had to translate (octets that are not UTF-8 under
    // Leader/09 "a") is reported as translated, in report mode too: that is the reader's
    // change, told, and the record's text must still come back as it was read.
    if (!change && v.MarcRecordModified() && !record.MarcRecordTranslated()) std::abort();
    if (!change && record.MarcRecordOut() != before) std::abort();
    if (change) {
        Utf8MarcRecordClass again;
        again.SetCharacterSetOut("U");
        again.SetMarcRecordIn(record.MarcRecordOut());
    }
    Utf8MarcRecordClass held;
    held.SetCharacterSetOut("U");
    held.SetMarcRecordIn(Iso(input));
    Utf8MarcRecordClass taken;
    taken.SetCharacterSetOut("U");
    taken.SetMarcRecordIn(Iso(input));
    if (taken.TakeOwnWrittenText(taken.MarcRecordOut())) {
        if (!held.TakeOwnRecord()) std::abort();
        if (Judged(v, held) != Judged(v, taken)) std::abort();
    }
    return 0;
}
