#include "fields/rda/rda_assistant.h"
#include "fields/rda/rda_field_reading.h"
#include "fields/music/music_fields.h"
#include "record/text/text_helpers.h"

namespace RdaAddExtraFields {

namespace {

std::vector<RdaSubfield> FirstHeading(const Utf8MarcRecordClass& record) {
    for (const FieldView field : record.FindFields("1XX")) return SubfieldsOf(field);
    return {};
}

}  // namespace

int Add383NumericDesignation(Utf8MarcRecordClass& record, std::string& candidate383, bool makeNoChange) {
    if (HasField(record, "383")) return 0;
    const std::vector<RdaSubfield> subs = FirstHeading(record);
    const int n = FindCode(subs, "n");
    if (n < 0) return 0;
    std::string designation = TrimBlanks(subs[static_cast<size_t>(n)].Text);
    bool interrupted = false;
    int count = 1;
    for (size_t i = static_cast<size_t>(n) + 1; i < subs.size(); ++i) {
        if (subs[i].Code != "n") {
            interrupted = true;
            continue;
        }
        if (interrupted || ++count > 2) return -1;
        designation += " " + subs[i].Text;
    }
    if (!designation.empty() && (designation.back() == ';' || designation.back() == ','))
        designation = TrimBlanks(designation.substr(0, designation.size() - 1));
    if (designation.find_first_of("()") != std::string::npos) return -1;
    std::string serial;
    const long op = InStr(designation, " op.");
    if (op > 1) {
        serial = TrimBlanks(Left(designation, op - 1));
        if (!serial.empty() && serial.back() == ',') serial = TrimBlanks(serial.substr(0, serial.size() - 1));
        designation = TrimBlanks(Mid(designation, op + 1));
    }
    candidate383 = designation;
    const std::string lead = UpperAscii(Left(designation, 3));
    std::string code;
    std::string opus;
    if (lead == "OP.") {
        if (designation.find(", no.") == std::string::npos && InStr(designation, ".", 4) != 0) return -1;
        code = "b";
    } else if (lead == "NO." || lead == "BK.") {
        code = "a";
        const long at = InStrNoCase(designation, ", op");
        if (at > 0) {
            opus = Mid(designation, at + 2);
            designation = TrimBlanks(Left(designation, at - 1));
        }
    } else if (lead == "BOO") {
        if (!StartsWith(designation, "book ")) return -1;
        code = "a";
    } else if (lead == "CON") {
        if (!StartsWith(designation, "conatum ")) return -1;
        code = "a";
    } else if (lead == "LIB") {
        if (!StartsWith(designation, "libro ") && !StartsWith(designation, "liber ")) return -1;
        code = "a";
    } else if (lead == "LIV") {
        if (!StartsWith(designation, "livre ")) return -1;
        code = "a";
    } else {
        const char first = designation.empty() ? '\0' : designation[0];
        if (first >= 'A' && first <= 'Z') code = "c";
        else if (first >= '1' && first <= '9') code = "a";
        else return -1;
        if (FindCode(subs, "m") < 0 && FindCode(subs, "r") < 0) return -1;
    }
    std::string text;
    if (!serial.empty()) text += Sf('a') + serial;
    text += Sf(code[0]) + designation;
    if (!opus.empty()) text += Sf('b') + opus;
    AddOrReportField(record, "383", "  ", text, makeNoChange);
    return 1;
}

bool IsWholeWorkHeading(const Utf8MarcRecordClass& record) {
    for (const FieldView field : record.FindFields("100")) {
        const std::vector<RdaSubfield> subs = SubfieldsOf(field);
        return FindCode(subs, "o") < 0 && FindCode(subs, "p") < 0 && FindCode(subs, "k") < 0;
    }
    return false;
}

std::string StripFinalParenthetical(const std::string& text) {
    if (text.empty() || text.back() != ')') return text;
    int depth = 0;
    for (long i = static_cast<long>(text.size()); i >= 1; --i) {
        const char ch = text[static_cast<size_t>(i - 1)];
        if (ch == ')') ++depth;
        else if (ch == '(') {
            if (depth == 1) return TrimBlanks(Left(text, i - 1));
            --depth;
        }
    }
    return text;
}

std::string FormatKeyText(const std::string& keyText, Utf8MarcRecordClass& record) {
    const std::string sharp = record.MarcSharp();
    const std::string flat = record.MarcFlat();
    std::string text = ReplaceAllNoCase(keyText, "sharp", sharp + " ");
    text = ReplaceAllNoCase(text, "flat", flat + " ");
    for (size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at + sharp.size() + 1))
        text.replace(at, 1, sharp + " ");
    text = CollapseBlanksAndTrim(text);
    long mode = InStrNoCase(text, "major");
    if (mode == 0) mode = InStrNoCase(text, "minor");
    if (mode > 1 && text[static_cast<size_t>(mode - 2)] != ' ') text.insert(static_cast<size_t>(mode - 1), " ");
    if (text.size() > 2 && text[1] == ' ' &&
        (text.compare(2, sharp.size(), sharp) == 0 || text.compare(2, flat.size(), flat) == 0))
        text.erase(1, 1);
    if (text.size() > 2) text = text.substr(0, 2) + SafeLCase(record.Utf8Mode(), text.substr(2));
    text = UCaseFirstWord(record.Utf8Mode(), text);
    return CollapseBlanksAndTrim(text);
}

int Add384Key(Utf8MarcRecordClass& record, bool makeNoChange) {
    const std::vector<RdaSubfield> subs = FirstHeading(record);
    const int r = FindCode(subs, "r");
    if (r < 0) return 0;
    std::string key = TrimBlanks(subs[static_cast<size_t>(r)].Text);
    if (HasField(record, "384")) return 0;
    if (!key.empty() && (key.back() == ';' || key.back() == ',' || key.back() == '.'))
        key = TrimBlanks(key.substr(0, key.size() - 1));
    key = StripFinalParenthetical(key);
    if (key.find_first_of("()") != std::string::npos) return -1;
    AddOrReportField(record, "384", "0 ", Sf('a') + FormatKeyText(key, record), makeNoChange);
    return 1;
}

void Normalize382Fields(Utf8MarcRecordClass& record) {
    const int cursor = record.FldPointer();
    std::vector<std::pair<int, std::string>> changes;
    for (const FieldView field : record.FindFields("382")) {
        const std::vector<RdaSubfield> subs = SubfieldsOf(field);
        std::string kept;
        std::string soloists;
        for (size_t i = 0; i < subs.size(); ++i) {
            if (subs[i].Code != "b") {
                kept += Sf(subs[i].Code.empty() ? ' ' : subs[i].Code[0]) + subs[i].Text;
                continue;
            }
            soloists += Sf('b') + subs[i].Text;
            if (i + 1 < subs.size() && subs[i + 1].Code == "n") soloists += Sf('n') + subs[++i].Text;
        }
        // The soloists go after the other media but before the closing source and links
        // ($2, $0, $1): $2 stays the last subfield of the medium statement.
        // A $0 or $1 just before the $2 links the last medium and stays with it.
        std::string codes;
        std::vector<size_t> starts;
        for (size_t at = kept.find(kDelimiter); at != std::string::npos; at = kept.find(kDelimiter, at + 1)) {
            codes += at + 1 < kept.size() ? kept[at + 1] : ' ';
            starts.push_back(at);
        }
        const size_t closing = PellworthMusicFieldsEtc::Closing382Start(codes);
        const size_t tail = closing < starts.size() ? starts[closing] : kept.size();
        if (!soloists.empty()) changes.emplace_back(field.Index(), kept.substr(0, tail) + soloists + kept.substr(tail));
    }
    for (const auto& [index, text] : changes) {
        record.SetFldPointer(index);
        record.SetFldText(text);
    }
    record.SetFldPointer(cursor);
}

}  // namespace RdaAddExtraFields
