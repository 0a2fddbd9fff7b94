// 377 language codes: MARC codes against the language list of the tag tables, ISO 639-3
// codes ($2 iso639-3) against "lang.cfg", a full stop after a MARC code, and the $0 of the
// language's URI for a field whose codes are all valid.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/files.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/ini.h"
#include "record/text/text_helpers.h"
#include "validation/certan.h"
#include "validation/configuration_file.h"
#include "validation/validation_steps.h"
#include "validation/checks/checks_common.h"
#include "validation/fixups/fixups_report.h"
#include "validation/record_fields.h"
#include "validation/tag_tables.h"

namespace {

// Fills the validator's ISO 639-3 list from "lang.cfg" when it lacks "eng" (so the file
// is read once); false when the file cannot be read.
bool LoadIsoLanguages(CertanClassUtf8& v) {
    auto& list = v.Iso6393Cache;
    if (list.count("eng")) return true;
    list.clear();
    const std::filesystem::path file = ResolveFileNoCase(v.ConfigurationFilePath(), "lang.cfg");
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bool inSection = false, sectionSeen = false;
    std::string line;
    ConfigurationRowProblems problems(file);
    long number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            inSection = line == "[LanguageIso639]";
            sectionSeen = sectionSeen || inSection;
            continue;
        }
        if (!inSection || line.empty() || line[0] == ';' || line[0] == '#') continue;
        // A code of ISO 639-3: three lower-case letters, "=" and the language's name.
        const bool code = line.size() > 4 && line[3] == '=' &&
                          std::all_of(line.begin(), line.begin() + 3, [](char c) { return c >= 'a' && c <= 'z'; });
        if (!code) {
            problems.Add(number, "the row is not a code of three lower-case letters, \"=\" and a name");
            continue;
        }
        list.emplace(line.substr(0, 3), line.substr(4));
    }
    TellConfigurationRows(v, problems);
    // Without its list every ISO 639-3 code but eng would be reported as undefined.
    if (!sectionSeen)
        v.ShowNotice("Reading the configuration", "The configuration file " + file.string() +
                                                      " has no section [LanguageIso639] (it may be cut short): 377 "
                                                      "codes of ISO 639-3 other than eng are reported as undefined.");
    list.emplace("eng", "English");
    return true;
}

// The codes that took the place of a discontinued one ("lang.cfg" [LanguageObsolete],
// blank-separated), or the empty text.
std::string LanguageReplacements(const CertanClassUtf8& v, const std::string& code) {
    const std::string file = ResolveFileNoCase(v.ConfigurationFilePath(), "lang.cfg").string();
    return TrimBlanks(Ini::ReadIniValue(file, "LanguageObsolete", code, "", 80));
}

// One $a of a 377 with the $l that directly follows it, as delimited text.
struct LanguageLine {
    std::string Code;
    std::string Text;
};

std::string LanguageUri(const CertanClassUtf8& v, const std::string& scheme, const std::string& code) {
    return scheme + v.VocabularyUriHost() + "/vocabulary/languages/" + code;
}

// The MARC-coded 377 at `field`: its codes tested, and the $0 added or proposed.
void TestMarcCodes(CertanClassUtf8& v, Utf8MarcRecordClass& record, const ValidatorField& f,
                   const std::string& codeList) {
    const std::vector<SubfieldAt> subs = SubfieldsAt(record, f.Pointer);
    std::vector<LanguageLine> lines;
    std::string others;
    bool finding = false;
    for (size_t i = 0; i < subs.size(); ++i) {
        const SubfieldAt& s = subs[i];
        if (s.Code == "a") {
            LanguageLine line{s.Text, kDelimiter + std::string("a") + s.Text};
            if (i + 1 < subs.size() && subs[i + 1].Code == "l") line.Text += kDelimiter + std::string("l") + subs[++i].Text;
            lines.push_back(line);
            const char mark = checks::ValueListMarkOf(codeList, s.Text);
            if (mark == '*') continue;
            finding = true;
            if (mark != 0) {
                // A discontinued code: named with the code or codes that replaced it, and
                // offered in its place where there is one.
                const std::string instead = LanguageReplacements(v, s.Text);
                const bool one = !instead.empty() && instead.find(' ') == std::string::npos;
                std::string text = "377 $a '" + s.Text + "' is a discontinued language code";
                if (!instead.empty()) text += ": use " + (one ? "'" + instead + "'" : "one of '" + instead + "'");
                fixups::Error("377", text,
                              one ? std::string("%S ") + kDelimiter + "a" + s.Text + " " + kDelimiter + "a" + instead : "",
                              f.Pointer);
                continue;
            }
            const std::string stem = s.Text.substr(0, 3);
            if (s.Text.size() == 4 && s.Text[3] == '.' && checks::ValueListMarkOf(codeList, stem) == '*')
                fixups::Error("377", "377 $a Remove full stop from language code '" + s.Text + "'",
                              std::string("%S ") + kDelimiter + "a" + s.Text + " " + kDelimiter + "a" + stem, f.Pointer);
            else
                fixups::Error("377", "Undefined language code '" + s.Text + "' in 377 $a", "", f.Pointer);
            continue;
        }
        others += kDelimiter + s.Code + s.Text;
    }
    const std::string& switches = v.AddSubfield0();
    if (lines.empty() || finding || FirstSubfieldOf(subs, "0") || switches.size() < 4 ||
        !IsTrue(switches.substr(3, 1)))
        return;

    // Each language keeps its own field and its own URI: the first rewrites this 377, any
    // further one becomes a 377 of its own, so no $a is lost.
    const std::string indicators = f.Indicators;
    if (v.MakeNoChange()) {
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string text =
                lines[i].Text + others + kDelimiter + "0" + LanguageUri(v, "https://", lines[i].Code);
            if (i == 0)
                fixups::Error("377", "377 change to " + checks::DisplayForm(text),
                              "%F " + std::to_string(f.Pointer) + " 377" + indicators + text, f.Pointer);
            else
                fixups::Error("377", "377 add " + checks::DisplayForm(text), "+F 377" + indicators + text, f.Pointer);
        }
        return;
    }
    // The line gives the field's new text as well as its old: the $0 it gains is named.
    const std::string firstUri = LanguageUri(v, "http://", lines[0].Code);
    fixups::Changed(v, "377", "377 changed from " + checks::Dollars(f.Text) + " to " +
                                  checks::Dollars(lines[0].Text + others + kDelimiter + "0" + firstUri));
    record.SetFldPointer(f.Pointer);
    record.SetFldText(lines[0].Text + others);
    record.SfdAdd("0", firstUri);
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string uri = LanguageUri(v, "http://", lines[i].Code);
        record.FldAdd("377", indicators, lines[i].Text + others);
        record.SfdAdd("0", uri);
        // Each field the split adds is named by its text: one line to one field.
        fixups::Changed(v, "377", "377 added: " + checks::Dollars(lines[i].Text + others + kDelimiter + "0" + uri));
    }
}

}  // namespace

void Test377Languages(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    if (record.MarcRecordFormat() != "A") return;
    // The MARC codes come from the tables' 008 language list, which is read from lang.cfg:
    // without it (the file unreadable) no code can be judged, and the check says so.
    const FfdData* languages = v.CommonLanguageElement();
    const std::string codeList = languages ? languages->Values : std::string();
    const char* const kNoList = "Language list lang.cfg could not be read: 377 language codes not tested";
    RecordCursorGuard guard(record);
    for (const ValidatorField& f : ReadRecordFields(record)) {
        if (f.Tag != "377") continue;
        YieldToEvents();
        if (f.Indicators.size() > 1 && f.Indicators[1] == '7') continue;
        record.SetFldPointer(f.Pointer);
        if (!record.SfdFindFirst("2", "")) {
            if (!languages) {
                fixups::Error("377", kNoList, "", 0);
                return;
            }
            TestMarcCodes(v, record, f, codeList);
            continue;
        }
        if (record.SfdNorm() != "ISO639 3") continue;
        if (!LoadIsoLanguages(v)) {
            // Without the list no ISO code can be judged; the rest of the run goes on.
            fixups::Error("377", kNoList, "", 0);
            return;
        }
        for (const SubfieldAt& s : SubfieldsAt(record, f.Pointer))
            if (s.Code == "a" && !v.Iso6393Cache.count(s.Text))
                fixups::Error("377", "Undefined ISO639-3 language code '" + s.Text + "' in 377 $a", "", f.Pointer);
    }
}
