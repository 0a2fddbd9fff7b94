// Octets that no field may hold (control characters), and data in another character set
// than the one Leader/09 names.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/model/utf8_marc_record_internal.h"
#include "record/text/octets.h"
#include "settings/message_central.h"
#include "validation/certan.h"
#include "validation/checks/checks_common.h"
#include "validation/validation_steps.h"

namespace {

// The octet's hexadecimal form, as the messages name it ("hex 09").
std::string Hex(unsigned char c) {
    char out[8];
    std::snprintf(out, sizeof out, "hex %02X", c);
    return out;
}

// A control character is an octet below 0x20 or DEL; ESC stays, since MARC-8 text opens
// and closes its other character sets with it.
bool IsControlOctet(unsigned char c) { return (c < 0x20 && c != 0x1B) || c == 0x7F; }

// The length of the UTF-8 character that starts at `at`, 0 when the octets there are no
// well-formed UTF-8 (a stray continuation octet, a cut or overlong sequence).
size_t Utf8Length(std::string_view s, size_t at) {
    const auto c = static_cast<unsigned char>(s[at]);
    size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n == 0 || at + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[at + k]) & 0xC0) != 0x80) return 0;
    const auto second = static_cast<unsigned char>(s[at + 1]);
    if ((c == 0xE0 && second < 0xA0) || (c == 0xF0 && second < 0x90) || (c == 0xF4 && second > 0x8F)) return 0;
    return n;
}

struct OctetCount {
    int Utf8 = 0;     // well-formed multi-octet UTF-8 characters
    int NotUtf8 = 0;  // octets above 0x7F that are not part of one
};

void CountOctets(std::string_view s, OctetCount& count) {
    for (size_t at = NextOctetFrom0x80(s, 0); at < s.size(); at = NextOctetFrom0x80(s, at)) {
        const size_t n = Utf8Length(s, at);
        if (n == 0) {
            ++count.NotUtf8;
            ++at;
        } else {
            ++count.Utf8;
            at += n;
        }
    }
}

// A number of the leader or directory as atoi reads it (blanks and a sign before the
// digits, which end at the first other octet), read in place: a record has a dozen of them.
int DirectoryNumber(std::string_view digits) {
    // Digits alone, as in almost every entry: read without the blanks and signs.
    int plain = 0;
    size_t digitCount = 0;
    while (digitCount < digits.size() && digits[digitCount] >= '0' && digits[digitCount] <= '9')
        plain = plain * 10 + (digits[digitCount++] - '0');
    if (digitCount > 0) return plain;
    size_t at = 0;
    while (at < digits.size() && std::isspace(static_cast<unsigned char>(digits[at]))) ++at;
    const bool negative = at < digits.size() && digits[at] == '-';
    if (at < digits.size() && (digits[at] == '-' || digits[at] == '+')) ++at;
    int value = 0;
    for (; at < digits.size() && digits[at] >= '0' && digits[at] <= '9'; ++at) value = value * 10 + (digits[at] - '0');
    return negative ? -value : value;
}

}  // namespace

long checks::ArrivedFieldLength(const std::string& in, std::string_view tag) {
    if (in.size() <= 24 || !std::isdigit(static_cast<unsigned char>(in[12]))) return -1;
    const std::string_view octets(in);
    const size_t base = static_cast<size_t>(DirectoryNumber(octets.substr(12, 5)));
    for (size_t d = 24; d + 12 <= in.size() && in[d] != '\x1E' && base > 0; d += 12) {
        if (octets.substr(d, 3) != tag) continue;
        const long length = DirectoryNumber(octets.substr(d + 3, 4));
        const size_t start = base + static_cast<size_t>(DirectoryNumber(octets.substr(d + 7, 5)));
        if (length < 1 || start + static_cast<size_t>(length) > in.size()) return -1;
        // The length counts the field terminator.
        return in[start + static_cast<size_t>(length) - 1] == '\x1E' ? length - 1 : length;
    }
    return -1;
}

void TestControlCharactersAndCodingScheme(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    MessageCentralClass& messages = MessageCentral();
    OctetCount whole;
    std::string firstUtf8Tag, firstOtherTag;
    const auto tally = [&](std::string_view tag, std::string_view text) {
        OctetCount here;
        CountOctets(text, here);
        if (here.Utf8 > 0 && firstUtf8Tag.empty()) firstUtf8Tag = tag;
        if (here.NotUtf8 > 0 && firstOtherTag.empty()) firstOtherTag = tag;
        whole.Utf8 += here.Utf8;
        whole.NotUtf8 += here.NotUtf8;
    };
    // The label is judged on the octets the record came in with when they are there (below);
    // the fields' own octets count only for a record given without them.
    const std::string& in = v.RecordTextIn();
    // A record held is judged on the octets the writer would write of it.
    const bool octetsIn = v.RecordHeld() || (in.size() > 24 && std::isdigit(static_cast<unsigned char>(in[12])));
    for (const FieldView field : record.Fields()) {
        // Read in place: a text is made of the tag only for a message.
        const std::string_view tagView = field.Tag();
        if (field.IsControl()) {
            // A control tag's data is read in place; another tag the tables take for a
            // control field has its subfields joined, as Text() gives them.
            std::string joined;
            std::string_view text;
            if (tagView.size() >= 2 && tagView[0] == '0' && tagView[1] == '0') {
                text = field.ControlData();
            } else {
                joined = field.Text();
                text = joined;
            }
            // A delimiter there is the structure of a field the tables take for a control
            // field (an alphabetic tag), named by the tests of tags and subfields.
            for (size_t k = 0; k < text.size(); ++k)
                if (IsControlOctet(static_cast<unsigned char>(text[k])) && text[k] != '\x1F' && text[k] != '\x1E') {
                    const std::string tag(tagView);
                    messages.AddErrorMessage(tag, 0, 0,
                                             tag + " holds a control character (" +
                                                 Hex(static_cast<unsigned char>(text[k])) + ") at " + tag + "/" +
                                                 (k < 10 ? "0" : "") + std::to_string(k),
                                             "", 0);
                }
        }
        for (const SubfieldView sub : field.Subfields()) {
            const std::string_view text = sub.Text;
            for (size_t k = NextControlOctetButEscape(text, 0); k < text.size(); k = NextControlOctetButEscape(text, k + 1)) {
                const std::string tag(tagView);
                messages.AddErrorMessage(tag, 0, 0,
                                         tag + " $" + std::string(sub.Code) + " holds a control character (" +
                                             Hex(static_cast<unsigned char>(text[k])) + ") at position " +
                                             std::to_string(k + 1),
                                         "", 0);
            }
            if (octetsIn) continue;
            tally(tagView, text);
        }
    }
    // The label against the data, once per record, read in the octets the record came in
    // with (a record translated on reading holds those of the set it was translated into).
    std::string leader = record.Leader();
    if (v.RecordHeld()) {
        leader = v.LeaderWritten();
        for (const auto& [tag, text] : v.FieldsWritten()) {
            tally(tag, text);
        }
    } else if (octetsIn) {
        leader = in.substr(0, 24);
        const std::string_view octets(in);
        const size_t base = static_cast<size_t>(DirectoryNumber(octets.substr(12, 5)));
        for (size_t d = 24; d + 12 <= in.size() && in[d] != '\x1E' && base > 0; d += 12) {
            const std::string_view tag = octets.substr(d, 3);
            // Both numbers at once where they are digits alone, as in almost every entry.
            size_t length = 0, offset = 0;
            if (!marc_record_internal::DirectoryEntryNumbers(in.data() + d + 3, length, offset)) {
                length = static_cast<size_t>(DirectoryNumber(octets.substr(d + 3, 4)));
                offset = static_cast<size_t>(DirectoryNumber(octets.substr(d + 7, 5)));
            }
            const size_t start = base + offset;
            if (start >= in.size()) break;
            tally(tag, octets.substr(start, std::min(length, in.size() - start)));
        }
    } else if (record.MarcRecordTranslated()) {
        return;
    }
    if (leader.size() < 10) return;
    // The reader takes a record labelled UTF-8 whose octets read as MARC-8 for a MARC-8
    // record (and says so in its load report); the label it came with is "a".
    if (record.LoadReport().find("Leader/09 says the record is UTF-8") != std::string::npos) leader[9] = 'a';
    // Leader/09 as the record came in: the table of Leader codes sees the label the record
    // is kept under, which the reader has set to blank or "a" whatever the file said.
    if (leader[9] != ' ' && leader[9] != 'a') {
        // Where the record is kept under the same code, the Leader table names it.
        const std::string& tabled = v.LeaderAsRead().empty() ? record.Leader() : v.LeaderAsRead();
        if (v.TestLeader() && v.TestFixedFields() && tabled.size() > 9 && tabled[9] == leader[9]) return;
        messages.AddErrorMessage("000", 9, 1,
                                 "Undefined code (" + std::string(1, leader[9]) +
                                     ") in Character coding scheme of Leader: Leader/09 is blank (MARC-8) or a (UCS/Unicode)",
                                 "", 0);
        return;
    }
    if (leader[9] == 'a' && whole.NotUtf8 > 0)
        messages.AddErrorMessage("000", 9, 1,
                                 "Leader/09 is a (UCS/Unicode) but " + firstOtherTag +
                                     " holds octets that are not UTF-8 (MARC-8 data?)",
                                 "", 0);
    else if (leader[9] == ' ' && whole.Utf8 > 0 && whole.NotUtf8 == 0)
        messages.AddErrorMessage("000", 9, 1,
                                 "Leader/09 is blank (MARC-8) but " + firstUtf8Tag + " holds UTF-8 data", "", 0);
}
