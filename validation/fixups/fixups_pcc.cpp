// Conventions of cooperative cataloguing: in an authority record the note and 008/29 of
// non-Latin references, the note of a collective conference heading, the 008 codes and
// note of a family name in an RDA record; in a bibliographic record the agreement of the
// 042 "pcc" coding with the encoding level and the cataloguing source.

#include "validation/fixups/fixups_pcc.h"

#include <sstream>
#include <string>

#include "platform/events.h"
#include "platform/files.h"
#include "record/cataloguing/authority_facts.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/message_central.h"
#include "validation/certan.h"
#include "validation/configuration_file.h"
#include "validation/validation_steps.h"
#include "validation/fixups/fixup_caches.h"
#include "validation/fixups/fixups_report.h"

namespace {

const char kNonLatinNote[] = "Non-Latin script reference not evaluated.";
const char kNonLatinNotes[] = "Non-Latin script references not evaluated.";
const char kConferenceNote[] =
    "See also related access points for individual instances of this conference, which include specific "
    "information about the number, date, or place of individual conferences.";
const char kFamilyNote[] =
    "SUBJECT USAGE: This heading is not valid for use as a subject; use a family name heading from LCSH.";

// Whether a 667 of the record holds, in its comparison form, both parts ("" for none).
bool Has667With(Utf8MarcRecordClass& record, const char* part1, const char* part2) {
    for (bool found = record.FldFindFirst("667", ""); found; found = record.FldFindNext("667", "")) {
        YieldToEvents();
        const std::string form = record.FldNorm();
        if (Contains(form, part1) && Contains(form, part2)) return true;
    }
    return false;
}

// The note proposed, or added with its change message.
void AddNote(CertanClassUtf8& v, Utf8MarcRecordClass& record, const std::string& note, const std::string& changeText) {
    if (v.MakeNoChange()) {
        fixups::Error("667", "Add 667: " + note, std::string("+F 667  ") + kDelimiter + "a" + note, 0);
        return;
    }
    record.FldAdd("667", "  ", "");
    record.SfdAdd("a", note);
    fixups::Changed(v, "667", changeText);
}

// One position of the 008 set to `value`, or the change proposed.
void Set008(CertanClassUtf8& v, Utf8MarcRecordClass& record, int position, const std::string& value,
            const std::string& proposal, const std::string& change, int proposalPointer) {
    // Without an 008 there is nothing to set (and nothing to say was changed).
    const std::string now = record.Get008Value(position, 1);
    if (now.empty() || now == value) return;
    if (v.MakeNoChange()) {
        MessageCentral().AddErrorMessage("008", static_cast<int16_t>(position), 1, proposal,
                                         "%8 " + std::to_string(position) + " 1 " + value, proposalPointer);
        return;
    }
    record.Change008Value(position, value);
    MessageCentral().AddChangeMessage("008", static_cast<int16_t>(position), 1, change, "", 0);
    v.SetMarcRecordModified(true);
}

void TestNonLatinReferences(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    int count = 0;
    for (bool found = record.FldFindFirst("4", ""); found; found = record.FldFindNext("4", "")) {
        YieldToEvents();
        if (!FldIsSuppressedReference(record) && record.FldContainsVernacularData()) ++count;
    }
    if (count == 0) return;
    Set008(v, record, 29, "b", "Change reference evaluation (008) to 'b'",
           "008/29 (reference evaluation) changed to 'b'", -1);
    if (Has667With(record, "NON LATIN", "NOT EVALUATED")) return;
    AddNote(v, record, count == 1 ? kNonLatinNote : kNonLatinNotes, "667 added for nonroman fields");
}

bool IsConferenceWord(CertanClassUtf8& v, Utf8MarcRecordClass& record, const std::string& form) {
    FixupCaches& caches = v.Fixups();
    if (!caches.ConferenceWordsLoaded) {
        caches.ConferenceWordsLoaded = true;
        std::string content;
        const bool read = ReadConfigurationFile(v, ResolveFileNoCase(v.ConfigurationFilePath(), "ConferenceWords.txt"),
                                                content, "No heading is taken for a conference by its words.");
        std::istringstream in(content);
        std::string line;
        if (!read) caches.ConferenceWords.insert("***");
        const std::string path = ResolveFileNoCase(v.ConfigurationFilePath(), "ConferenceWords.txt");
        ConfigurationRowProblems problems(path);
        long number = 0;
        while (in && std::getline(in, line)) {
            YieldToEvents();
            ++number;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // An empty line is no word; one that normalizes to nothing would take an empty
            // last $b (or none at all) for a conference's word.
            if (line.empty()) continue;
            const std::string why = ConfigurationTextProblem(line);
            const std::string form = why.empty() ? record.NormString(line, true, "V") : std::string();
            if (!why.empty() || TrimBlanks(form).empty()) {
                problems.Add(number, why.empty() ? "the row normalizes to nothing" : why);
                continue;
            }
            caches.ConferenceWords.insert(form);
        }
        TellConfigurationRows(v, problems);
    }
    return caches.ConferenceWords.count(form) > 0;
}

// True when the record has an 11X field (the family-name check is then not made).
bool TestConferenceHeading(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    if (!record.FldFindFirst("11", "")) return false;
    if (!record.SfdFindFirst("a", "")) return true;
    if (record.FldTag() == "111") {
        if (record.SfdMoveNext(true)) {
            const std::string code = record.SfdCode();
            if (code == "e" || code == "n" || code == "d" || code == "c") return true;
        }
    } else {
        for (bool ok = record.SfdMoveFirst(true); ok; ok = record.SfdMoveNext(true)) {
            const std::string& code = record.SfdCode();
            if (code == "n" || code == "d" || code == "c" || (code.size() == 1 && code[0] >= '0' && code[0] <= '9'))
                return true;
        }
        if (!record.SfdFindLast("b", "")) return true;
        if (!IsConferenceWord(v, record, record.SfdNorm())) return true;
    }
    if (Has667With(record, "SEE ALSO RELATED ACCESS POINTS", "THIS CONFERENCE")) return true;
    AddNote(v, record, kConferenceNote, "667 added for conference");
    return true;
}

void TestFamilyName(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    if (!record.FldFindFirst("100", "")) return;
    const int field = record.FldPointer();
    if (!RdaRecord(record)) return;
    record.SetFldPointer(field);
    if (record.FldInd1() != "3" || !record.SfdFindFirst("a", "")) return;
    const bool next = record.SfdMoveNext(true);
    const std::string code = next ? record.SfdCode() : std::string();
    if (!next || code == "w" || (code.size() == 1 && code[0] >= '0' && code[0] <= '9')) {
        Set008(v, record, 14, "b", "Change 008/14 (use as main/added) to 'b'",
               "008/14 (use as main/added) changed to 'b'", 0);
        Set008(v, record, 15, "a", "Change 008/15 (use as subject) to 'a'", "008/15 (use as subject) changed to 'a'", 0);
        return;
    }
    if (record.SfdFindFirst("t", "")) return;
    Set008(v, record, 15, "b", "Change 008/15 (use as subject) to 'b'", "008/15 (use as subject) changed to 'b'", 0);
    if (Has667With(record, "SUBJECT USAGE", "")) return;
    AddNote(v, record, kFamilyNote, "667 added for family");
}

bool OneOf(const std::string& value, const std::string& allowed) {
    return value.size() == 1 && allowed.find(value[0]) != std::string::npos;
}

void TestPccCoding(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    const std::string level = record.GetLeaderValue(17, 1);
    const std::string source = record.Get008Value(39, 1);
    bool pcc = false;
    int field = 0;
    for (const FieldView f042 : record.FindFields("042")) {
        field = f042.Index();
        pcc = Contains(TrimBlanks(Mid(f042.Text(), 3)), "pcc");
        break;
    }
    if (pcc) {
        if (!OneOf(level, v.PccEncodingLevelWith042pcc()))
            fixups::Error("042", "PCC error: Encoding level and 042 field disagree", "", field);
        if (!OneOf(source, v.PccSourceCodeWith042pcc()))
            fixups::Error("042", "PCC error: Cataloging source and 042 field disagree", "", field);
    } else if (level == "4" && source == "c") {
        fixups::Error("   ", "PCC error: Encoding level and source call for 042/pcc",
                      std::string("+F 042  ") + kDelimiter + "apcc", 0);
    }
}

}  // namespace

void TestPccAndRecordConventions(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    RecordCursorGuard guard(record);
    const std::string& kind = record.MarcRecordFormat();
    if (kind == "A") {
        TestNonLatinReferences(v, record);
        if (!TestConferenceHeading(v, record)) TestFamilyName(v, record);
    } else if (kind != "H") {
        TestPccCoding(v, record);
    }
}

void ReportSubfieldsOutOfOrder(Utf8MarcRecordClass& record, const std::string& tag, bool reportOnly) {
    if (!reportOnly) return;
    // Most records list no tag: only an empty tag could then be found.
    if (record.FldsWithSfdsOutOfOrder().empty() && !tag.empty()) return;
    const std::string list = " " + TrimBlanks(record.FldsWithSfdsOutOfOrder()) + " ";
    if (list.find(" " + tag + " ") != std::string::npos)
        fixups::Error(tag, "Subfields out of order in " + tag, "", 0);
}
