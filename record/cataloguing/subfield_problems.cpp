// Whole-record tests for faulty subfields: blank codes, subfields that normalize to
// nothing, and heading fields that do not begin with the subfield they should. The
// blank-code and leading-subfield tests read the record as it was loaded (its ISO 2709
// text), since the record model cannot hold a blank code once the text is split.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "record/cataloguing/subfield_problems.h"

#include "chars/utf8_char.h"
#include "record/model/utf8_marc_record.h"
#include "record/model/utf8_marc_record_internal.h"
#include "record/text/text_helpers.h"

namespace {

const std::string kCrLf = "\r\n";

void AddLine(std::string& messages, const std::string& line) {
    if (!messages.empty()) messages += kCrLf;
    messages += line;
}

// Whether a text holds an ASCII character whose local matching ("V") form is not blank:
// such a text cannot normalize to nothing (the form only drops blanks at its ends and
// repeated blanks), and most subfields are decided without normalizing them.
bool HoldsAsciiKeptInNorm(std::string_view text) {
    static const std::array<bool, 128> kept = [] {
        std::array<bool, 128> table{};
        Utf8CharClass ch;
        for (int c = 0; c < 128; ++c) {
            ch.SetUtf8Char(std::string(1, static_cast<char>(c)));
            const std::string piece = ch.Utf8CharNorm("V");
            table[static_cast<size_t>(c)] = c != 0x1F && piece.find_first_not_of(' ') != std::string::npos;
        }
        return table;
    }();
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x80 && kept[static_cast<unsigned char>(c)]) return true;
    return false;
}

// The same for a MARC-8 text: without an escape sequence every octet stands for itself,
// and a letter, a digit, "#", "&" or "+" keeps a character in the normalized form.
bool HoldsMarc8KeptInNorm(std::string_view text) {
    if (text.find('\x1B') != std::string_view::npos) return false;
    for (const char c : text)
        if (IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '#' || c == '&' || c == '+') return true;
    return false;
}

// A number of the directory: read at once where it is digits alone (as in almost every
// entry), else as far as its digits go.
long DirectoryNumber(std::string_view digits) {
    long value = 0;
    for (const char c : digits) {
        if (!IsDigit(c)) return LeadingDigitsValue(digits);
        value = value * 10 + (c - '0');
    }
    return value;
}

struct RawField {
    std::string tag;
    std::string_view subfields;  // from the first delimiter on, without terminator
};

// The fields of an ISO 2709 text as its directory lays them out, read in place (the
// views point into `record`); entries whose length is below `minimumLength` are passed
// over.
std::vector<RawField> RawFields(const std::string& record, long minimumLength) {
    std::vector<RawField> fields;
    if (record.size() < 24) return fields;
    const long base = LeadingDigitsValue(Mid(record, 13, 5));
    if (base <= 25) return fields;
    const std::string_view all(record);
    // The directory up to the terminator before the base, and the data after it.
    const std::string_view directory = all.substr(24, static_cast<size_t>(base - 25));
    std::string_view data = static_cast<size_t>(base) < all.size() ? all.substr(static_cast<size_t>(base)) : std::string_view();
    if (!data.empty() && data.back() == kEndOfRecord) data.remove_suffix(1);
    fields.reserve(directory.size() / 12);
    for (size_t at = 0; at + 12 <= directory.size(); at += 12) {
        const std::string_view entry = directory.substr(at, 12);
        // Both numbers at once where they are digits alone, as in almost every entry.
        size_t lengthDigits = 0, startDigits = 0;
        const bool digits = marc_record_internal::DirectoryEntryNumbers(entry.data() + 3, lengthDigits, startDigits);
        const long length = digits ? static_cast<long>(lengthDigits) : DirectoryNumber(entry.substr(3, 4));
        const long start = digits ? static_cast<long>(startDigits) : DirectoryNumber(entry.substr(7, 5));
        if (length < minimumLength) continue;
        // The subfields after the two indicators (empty when the field lies past the data).
        const size_t from = static_cast<size_t>(start) + 2;
        fields.push_back({std::string(entry.substr(0, 3)),
                          from < data.size() ? data.substr(from, static_cast<size_t>(length - 3)) : std::string_view()});
    }
    return fields;
}

// The same of a record that took itself over without a text (OwnRecordTaken): each
// field's octets as its text would hold them.
std::vector<RawField> RawFields(const Utf8MarcRecordClass::OctetsWritten& written, long minimumLength) {
    std::vector<RawField> fields;
    fields.reserve(written.Fields.size());
    for (const auto& [tag, text] : written.Fields) {
        // The directory's length counts the field terminator.
        if (static_cast<long>(text.size()) + 1 < minimumLength) continue;
        fields.push_back({tag, text.size() > 2 ? std::string_view(text).substr(2) : std::string_view()});
    }
    return fields;
}

// The record's fields as the text it came in with, or the one it stands for, holds them.
std::vector<RawField> RawFieldsIn(const std::string& marcRecordIn, const Utf8MarcRecordClass::OctetsWritten* taken,
                                  long minimumLength) {
    if (marcRecordIn.empty() && taken != nullptr) return RawFields(*taken, minimumLength);
    return RawFields(marcRecordIn, minimumLength);
}

bool InRange(std::string_view tag, std::string_view low, std::string_view high) {
    // Three octets each (every tag of a record but a damaged one): compared as one number
    // each, in the order of the octets as unsigned values, the order of the texts.
    if (tag.size() == 3 && low.size() == 3 && high.size() == 3) {
        const auto number = [](std::string_view t) {
            return (static_cast<uint32_t>(static_cast<unsigned char>(t[0])) << 16) |
                   (static_cast<uint32_t>(static_cast<unsigned char>(t[1])) << 8) | static_cast<unsigned char>(t[2]);
        };
        return number(low) <= number(tag) && number(tag) <= number(high);
    }
    return tag >= low && tag <= high;
}

// The bibliographic fields that begin with their $a (or $6, $8): headings, titles, subject
// and series entries. A tag that is not three digits falls in a group by its octets' order.
bool BibliographicHeadingTag(std::string_view tag) {
    const int n = ThreeDigitTagNumber(tag);
    if (n >= 0)
        return (n >= 100 && n <= 130) || n == 222 || n == 240 || n == 245 || (n >= 400 && n <= 440) ||
               (n >= 600 && n <= 651) || n == 655 || (n >= 800 && n <= 830);
    return InRange(tag, "100", "130") || tag == "222" || tag == "240" || tag == "245" || InRange(tag, "400", "440") ||
           InRange(tag, "600", "651") || tag == "655" || InRange(tag, "800", "830");
}

// The added entries, which may also begin with a $i.
bool AddedEntryTag(std::string_view tag) {
    const int n = ThreeDigitTagNumber(tag);
    return n >= 0 ? n >= 700 && n <= 740 : InRange(tag, "700", "740");
}

}  // namespace

bool TestRecordForBlankSubfieldCodes(const Utf8MarcRecordClass& record, std::string& returnMessages) {
    returnMessages.clear();
    if (record.MarcRecordIn().empty() && !record.OwnRecordTaken()) return false;
    // A field's subfields stand within the text: a text without a delimiter and a blank side
    // by side has no field to name, and its directory is not read.
    if (!record.MarcRecordIn().empty() && FindOctetPair(record.MarcRecordIn(), kDelimiter, ' ') == std::string_view::npos)
        return false;
    for (const RawField& field : RawFieldsIn(record.MarcRecordIn(), record.OwnRecordTaken(), 3)) {
        if (IsControlFieldTag(field.tag)) continue;
        if (FindOctetPair(field.subfields, kDelimiter, ' ') != std::string_view::npos) AddLine(returnMessages, field.tag + " has 'blank' subfield");
    }
    return !returnMessages.empty();
}

bool TestRecordForEmptySubfields(const Utf8MarcRecordClass& record, std::string& returnMessages) {
    returnMessages.clear();
    const std::string list = record.MarcRecordFormat() == "A"   ? record.FieldsToTestForEmptySubfieldsAuth()
                             : record.MarcRecordFormat() == "H" ? record.FieldsToTestForEmptySubfieldsHold()
                                                                : record.FieldsToTestForEmptySubfieldsBib();
    for (const FieldView field : record.Fields()) {
        const std::string tag(field.Tag());
        // A field kept as it came (a tag of letters) has no subfields of its own to test.
        if (field.IsControl()) continue;
        if (list.size() >= 3 && list.find(tag) == std::string::npos) continue;
        bool any = false;
        for (const SubfieldView sub : field.Subfields()) {
            any = true;
            if (record.Utf8Mode() ? HoldsAsciiKeptInNorm(sub.Text) : HoldsMarc8KeptInNorm(sub.Text)) continue;
            if (record.NormString(std::string(sub.Text), true, "V").empty())
                AddLine(returnMessages, tag + " $" + std::string(sub.Code) + " normalizes to nothing");
        }
        if (!any) AddLine(returnMessages, tag + " $ normalizes to nothing");
    }
    return !returnMessages.empty();
}

bool TestRecordForLeadingSubfield(const Utf8MarcRecordClass& record, std::string& returnMessages) {
    returnMessages.clear();
    const std::string kind = record.MarcRecordFormat();
    if ((record.MarcRecordIn().empty() && !record.OwnRecordTaken()) || kind.size() != 1 ||
        std::string("ABDFMPSU").find(kind) == std::string::npos)
        return false;
    const bool authority = kind == "A";
    for (const RawField& field : RawFieldsIn(record.MarcRecordIn(), record.OwnRecordTaken(), 4)) {
        const std::string& tag = field.tag;
        char expected = 'a';
        std::string allowed;
        if (authority) {
            if (tag[0] == '1') {
                allowed = "68";
            } else if (tag[0] == '4' || tag[0] == '5') {
                allowed = "wi68";
            } else {
                continue;
            }
            const std::string ending = tag.substr(1, 2);
            expected = ending == "80" ? 'x' : ending == "81" ? 'z' : ending == "82" ? 'y' : ending == "85" ? 'v' : 'a';
        } else if (BibliographicHeadingTag(tag)) {
            allowed = "68";
        } else if (AddedEntryTag(tag)) {
            allowed = "68i";
        } else {
            continue;
        }
        const std::string_view text = field.subfields;
        const char first = text.size() >= 2 ? text[1] : ' ';
        if (first == expected) continue;
        const size_t at = text.find(std::string{kDelimiter, expected});
        char wrong = first;
        bool passes = false;
        if (at != std::string::npos) {
            passes = true;
            for (size_t d = text.find(kDelimiter); d != std::string::npos && d < at; d = text.find(kDelimiter, d + 1)) {
                const char code = d + 1 < text.size() ? text[d + 1] : ' ';
                if (allowed.find(code) == std::string::npos) {
                    passes = false;
                    if (authority) wrong = code;
                    break;
                }
            }
        }
        if (!passes) AddLine(returnMessages, tag + " began with unexpected subfield $" + std::string(1, wrong));
    }
    return !returnMessages.empty();
}
