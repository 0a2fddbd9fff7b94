// Standard identifiers of 024 that carry a check character (ORCID and ISNI, $2 orcid or
// isni); URLs in the $u of notes and electronic locations, which hold no blank and open
// with their scheme; the real world object URI of $1 (a URI wherever the format defines
// $1) and the related record's number of $0 (its source's code in parentheses before the
// number, or a URI).

#include <string>

#include "platform/events.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/message_central.h"
#include "validation/certan.h"
#include "validation/record_fields.h"
#include "validation/validation_steps.h"

namespace {

// ISO 7064 MOD 11-2 over the fifteen digits before the check character: "0" to "9" or "X".
char Mod112CheckCharacter(const std::string& digits) {
    int total = 0;
    for (char c : digits) total = (total + (c - '0')) * 2 % 11;
    const int result = (12 - total % 11) % 11;
    return result == 10 ? 'X' : static_cast<char>('0' + result);
}

// The identifier without the address it may be written in and without its separators
// (ORCID writes hyphens, ISNI blanks).
std::string BareIdentifier(const std::string& value) {
    std::string text = TrimBlanks(value);
    for (const char* stem : {"https://orcid.org/", "http://orcid.org/", "https://isni.org/isni/", "http://isni.org/isni/",
                             "http://www.isni.org/isni/", "https://www.isni.org/isni/", "http://www.isni.org/"})
        if (text.starts_with(stem)) text = text.substr(std::string(stem).size());
    std::string out;
    for (char c : text)
        if (c != '-' && c != ' ') out += c == 'x' ? 'X' : c;
    return out;
}

void TestIdentifier(const ValidatorField& f, const std::string& name, const std::string& value) {
    const std::string bare = BareIdentifier(value);
    const std::string quoted = " (" + value + ")";
    bool form = bare.size() == 16 && bare.back() != '-';
    for (size_t k = 0; form && k < 15; ++k) form = bare[k] >= '0' && bare[k] <= '9';
    form = form && ((bare[15] >= '0' && bare[15] <= '9') || bare[15] == 'X');
    if (!form) {
        MessageCentral().AddErrorMessage("024", 0, 0,
                                         "024 $a " + name + quoted +
                                             " is not 16 characters: 15 digits and a check character (a digit or X)",
                                         "", f.Pointer);
        return;
    }
    const char right = Mod112CheckCharacter(bare.substr(0, 15));
    if (right == bare[15]) return;
    MessageCentral().AddErrorMessage("024", 0, 0,
                                     "024 $a " + name + quoted + " has the wrong check character: its last character is " +
                                         std::string(1, bare[15]) + ", its digits call for " + std::string(1, right),
                                     "", f.Pointer);
}

}  // namespace

void TestStandardIdentifiers(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    if (v.MarcRecordFormat() != "A") return;
    RecordCursorGuard guard(record);
    for (const ValidatorField& f : ReadRecordFields(record)) {
        if (f.Tag != "024") continue;
        YieldToEvents();
        const std::vector<SubfieldAt> subs = SubfieldsAt(record, f.Pointer);
        const SubfieldAt* source = FirstSubfieldOf(subs, "2");
        if (!source) continue;
        const std::string code = LowerAscii(TrimBlanks(source->Text));
        const char* name = code == "orcid" ? "ORCID" : code == "isni" ? "ISNI" : nullptr;
        if (!name) continue;
        for (const SubfieldAt& s : subs)
            if (s.Code == "a") TestIdentifier(f, name, s.Text);
    }
}

namespace {

// Whether the address opens with a scheme (RFC 3986: a letter, then letters, digits, "+",
// "-" or ".", then ":"), as "https:" or "mailto:". "www.example.org" names no scheme: a
// program that follows the link takes it for a path of the page it is on.
bool UrlHasScheme(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!letter(url[0])) return false;
    for (size_t k = 1; k < colon; ++k)
        if (!letter(url[k]) && !IsDigit(url[k]) && url[k] != '+' && url[k] != '-' && url[k] != '.') return false;
    return true;
}

}  // namespace

void TestUrls(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    if (v.MarcRecordFormat() != "A") return;
    for (const FieldView field : record.Fields()) {
        // The $u of the source citations, the biographical or historical data and the
        // electronic location: each holds one address.
        const std::string_view tag = field.Tag();
        if (tag != "670" && tag != "678" && tag != "856") continue;
        for (const SubfieldView s : field.Subfields()) {
            if (s.Code != "u") continue;
            const std::string url = TrimBlanks(std::string(s.Text));
            if (url.empty()) continue;
            const std::string name(tag);
            if (url.find(' ') != std::string::npos)
                MessageCentral().AddErrorMessage(
                    name, 0, 0,
                    name + " $u URL (" + url + ") holds a blank: an address has none (write it as %20, or move the words "
                           "that are no part of the address out of $u)",
                    "", field.Index());
            if (!UrlHasScheme(url))
                MessageCentral().AddErrorMessage(
                    name, 0, 0,
                    name + " $u URL (" + url + ") names no scheme: an address opens with its scheme (https: or http:)",
                    "", field.Index());
        }
    }
}

std::string IdentifierFormFault(const std::string& tag, const std::string& code, const std::string& text) {
    // 682 $0 is the replacement heading's own control number, in the form of its 010.
    if ((code != "0" && code != "1") || tag == "682") return "";
    const std::string value = TrimBlanks(text);
    if (value.empty()) return "";
    const bool uri = UrlHasScheme(value);
    if (code == "1" && !uri)
        return tag + " $1 (" + value + ") is no URI: a real world object URI opens with its scheme (https: or http:)";
    if (uri && value.find(' ') != std::string::npos)
        return tag + " $" + code + " URI (" + value + ") holds a blank: a URI has none";
    const size_t close = value.find(')');
    if (code == "0" && !uri && !(value[0] == '(' && close != std::string::npos && close > 1 && close + 1 < value.size()))
        return tag + " $0 (" + value +
               ") is neither a URI nor a number after its source's code in parentheses, as (DLC)n 79021164";
    return "";
}
