// The messages of the validator on every real authority record of the fixtures, in report
// and in change mode, against the expected lists kept beside each fixture file
// ("<file>.report.txt", "<file>.change.txt"). A fixture file of authority records without
// its lists fails. DARO_WRITE_GOLDEN=1 writes the lists instead of comparing (only when the
// messages are meant to change: each remaining message is reviewed by hand, see the note of
// the change that made the lists).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "record/model/iso2709_splitter.h"
#include "record/xml/marcxml_collection.h"
#include "session/editing/editing_commands.h"
#include "validation/validation_test_support.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRecords = fs::path(DARO_FIXTURES_DIR) / "records";

struct FixtureFile {
    std::string name;
    bool xml = false;
    std::vector<std::string> texts;  // one record each, as the reader takes it
};

// Loads one record text into a record object, as the host does for a file it opens.
bool LoadFixtureText(const FixtureFile& file, const std::string& text, Utf8MarcRecordClass& record) {
    if (file.xml) {
        record.SetCharacterSetOut("U");
        record.SetXmlRecordIn(text);
    } else {
        record.SetCharacterSetOut(text.size() > 9 && text[9] == 'a' ? "U" : "M");
        record.SetMarcRecordIn(text);
    }
    return record.FldCount() > 0;
}

// The files directly in the records folder whose records are all authority records
// (Leader/06 "z"), read by the program's own readers.
std::vector<FixtureFile> AuthorityFixtureFiles() {
    std::vector<FixtureFile> files;
    for (const auto& entry : fs::directory_iterator(kRecords)) {
        if (!entry.is_regular_file()) continue;
        const std::string extension = entry.path().extension().string();
        FixtureFile file;
        file.name = entry.path().filename().string();
        std::string content;
        ReadWholeFile(entry.path(), content);
        if (extension == ".xml") {
            file.xml = true;
            file.texts = MarcXmlRecordTexts(content);
        } else if (extension == ".mrc" || extension == ".marc" || extension == ".usmarc" || extension == ".dat") {
            Iso2709Splitter splitter(content);
            Iso2709Span span;
            while (splitter.Next(span)) file.texts.emplace_back(splitter.Text(span));
        } else {
            continue;
        }
        if (file.texts.empty()) continue;
        bool authority = true;
        for (const std::string& text : file.texts) {
            Utf8MarcRecordClass record;
            authority = authority && LoadFixtureText(file, text, record) && record.GetLeaderValue(6, 1) == "z";
        }
        if (authority) files.push_back(std::move(file));
    }
    std::sort(files.begin(), files.end(), [](const FixtureFile& a, const FixtureFile& b) { return a.name < b.name; });
    return files;
}

std::string ControlNumber(Utf8MarcRecordClass& record) {
    for (const ValidatorField& f : ReadRecordFields(record))
        if (f.Tag == "001") return f.Text;
    return "";
}

// Validates one record as the host does for a record it opens (the validator told the kind
// of heading its 1XX is, as the window and validate_records tell it): "TAG text" for each
// error message, then "changed: text" for each change message.
std::vector<std::string> RecordMessages(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    MessageCentralClass& m = MessageCentral();
    m.ResetAll();
    v.ResetForNewRecord();
    v.SetHeadingType(Preview_HeadingType(record));
    v.ValidateMarcRecordUsingMarcObject(record);
    std::vector<std::string> lines;
    for (int i = 1; i <= m.ErrorMessageCount(); ++i) {
        m.SetErrorMessageIndex(i);
        lines.push_back(m.ErrorMessageTag() + " " + m.ErrorMessageText());
    }
    for (int i = 1; i <= m.ChangeMessageCount(); ++i) {
        m.SetChangeMessageIndex(i);
        lines.push_back("changed: " + m.ChangeMessageText());
    }
    return lines;
}

// The messages of every record of a file: "record N (001)", then its message lines.
std::string Messages(const FixtureFile& file, const fs::path& configuration, bool makeNoChange) {
    CertanClassUtf8 v;
    ConfigureForAuthorityWork(v, configuration.string() + "/", "", makeNoChange);
    std::string out;
    int number = 0;
    for (const std::string& text : file.texts) {
        Utf8MarcRecordClass record;
        LoadFixtureText(file, text, record);
        out += "record " + std::to_string(++number) + " (" + ControlNumber(record) + ")\n";
        for (const std::string& line : RecordMessages(v, record)) out += line + "\n";
    }
    return out;
}

// The expected lists may carry the judgement of each message: a line opening with "#"
// (how the list was judged), and after a message a tab and "#" with why it is right. Both
// are the reviewer's and not compared (DARO_WRITE_GOLDEN=1 writes the bare lists: the
// judgements are to be written again after a review).
std::string WithoutJudgements(const std::string& text) {
    std::string out, line;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        if (line.starts_with("#")) continue;
        if (const size_t note = line.find("\t#"); note != std::string::npos) line.erase(note);
        out += line + "\n";
    }
    return out;
}

// First differing line of two texts, for the failure message.
std::string FirstDifference(const std::string& a, const std::string& b) {
    size_t line = 1, at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) line += a[at++] == '\n';
    auto lineAt = [&](const std::string& s) {
        const size_t start = s.rfind('\n', at == 0 ? 0 : at - 1);
        const size_t from = start == std::string::npos || at == 0 ? 0 : start + 1;
        return s.substr(from, s.find('\n', from) - from);
    };
    return "line " + std::to_string(line) + ":\n  expected: " + lineAt(b) + "\n  found:    " + lineAt(a);
}

class GoldenMessages : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        validation_test::IsolateUserConfiguration();
        configuration_ = new fs::path(validation_test::CopyOfConfiguration());
    }
    static void TearDownTestSuite() {
        delete configuration_;
        configuration_ = nullptr;
    }
    static fs::path* configuration_;
};

fs::path* GoldenMessages::configuration_ = nullptr;

TEST_F(GoldenMessages, EveryAuthorityFixtureGivesItsExpectedMessagesInBothModes) {
    const std::vector<FixtureFile> files = AuthorityFixtureFiles();
    // The pattern finds the LC, IISH and MeSH files at least.
    ASSERT_GE(files.size(), 9u);
    const char* regenerate = std::getenv("DARO_WRITE_GOLDEN");
    const bool write = regenerate != nullptr && std::string(regenerate) == "1";
    for (const FixtureFile& file : files) {
        for (const bool makeNoChange : {true, false}) {
            const fs::path golden = kRecords / (file.name + (makeNoChange ? ".report.txt" : ".change.txt"));
            const std::string found = Messages(file, *configuration_, makeNoChange);
            if (write) {
                ASSERT_TRUE(WriteFileAtomically(golden, found)) << golden;
                continue;
            }
            std::string written;
            ASSERT_TRUE(fs::exists(golden)) << "no expected messages for " << file.name << ": " << golden.filename();
            ReadWholeFile(golden, written);
            const std::string expected = WithoutJudgements(written);
            EXPECT_TRUE(found == expected) << golden.filename().string() << ", " << FirstDifference(found, expected);
        }
    }
}

// The LC RDA records (040 $e rda in the LC files) draw at most one message in ten records in
// report mode, the messages that offer a correction ("*") aside.
TEST_F(GoldenMessages, LcRdaRecordsDrawAtMostOneMessageInTen) {
    int records = 0, messages = 0;
    std::string listed;
    for (const FixtureFile& file : AuthorityFixtureFiles()) {
        if (file.name != "evergreen-auth_lc.xml" && file.name != "evergreen-concerto_enhanced-authorities.xml" &&
            file.name.find(".marcxml.xml") == std::string::npos)
            continue;
        CertanClassUtf8 v;
        ConfigureForAuthorityWork(v, configuration_->string() + "/", "", true);
        for (const std::string& text : file.texts) {
            Utf8MarcRecordClass record;
            LoadFixtureText(file, text, record);
            bool rda = false;
            for (const ValidatorField& f : ReadRecordFields(record))
                rda = rda || (f.Tag == "040" && f.Text.find("\x1F" "erda") != std::string::npos);
            if (!rda) continue;
            ++records;
            for (const std::string& line : RecordMessages(v, record)) {
                // "TAG *text": a message that offers its correction.
                if (line.size() > 4 && line[4] == '*') continue;
                ++messages;
                listed += ControlNumber(record) + ": " + line + "\n";
            }
        }
    }
    EXPECT_GE(records, 50);
    EXPECT_LE(messages * 10, records) << messages << " messages on " << records << " records:\n" << listed;
}

}  // namespace
