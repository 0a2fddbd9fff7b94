// Combining marks against their base characters: marks without a base, bases a mark does
// not sit on, halves of double marks without their partner, undefined base pairs and
// undefined runs of marks.

#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "chars/utf8_char.h"
#include "platform/events.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/octets.h"
#include "settings/message_central.h"
#include "validation/validation_steps.h"
#include "validation/checks/checks_common.h"

using namespace checks;

namespace {

std::string CharAt(const std::string& text, size_t at) {
    if (at >= text.size()) return "";
    return text.substr(at, static_cast<size_t>(Utf8OctetCountOf(static_cast<unsigned char>(text[at]))));
}

// The 0-based start of the character that ends right before `end`.
size_t CharBefore(const std::string& text, size_t end) {
    size_t at = end - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

bool GreekOrCyrillic(Utf8CharClass& ch, const std::string& c) {
    // A character of one octet below 0x80 is its own code point, far below both scripts.
    if (c.size() == 1 && static_cast<unsigned char>(c[0]) < 0x80) return false;
    ch.SetUtf8Char(c);
    const long cp = std::strtol(ch.UcsHex().c_str(), nullptr, 16);
    return (cp >= 0x370 && cp <= 0x3FF) || (cp >= 0x1F00 && cp <= 0x1FFF) || (cp >= 0x400 && cp <= 0x52F);
}

bool IsMn(Utf8CharClass& ch, const std::string& c) {
    ch.SetUtf8Char(c);
    return ch.Utf8CharCategory() == "Mn";
}

// The text around the mark, the mark shown as "#": seven characters before it, 21 in all.
// A UTF-8 record is quoted in UTF-8 and cut between characters (a Latin-1 copy cut by
// octets would give no valid text).
std::string MarkExcerpt(Utf8MarcRecordClass& record, const std::string& text, size_t position,
                        const std::string& markText) {
    std::string t = SafeStuff(text, static_cast<long>(position) + 1, static_cast<long>(markText.size()), "<|?|?|>");
    t = Dollars(AddSpacesAroundDelimiters(t));
    if (!record.Utf8Mode()) {
        t = record.Marc2MsoftAscii(t, 1);
        const long p = InStr(t, "<|?|?|>");
        t = record.ReplaceCharacters(t, "<|?|?|>", "#", false);
        return " (" + TrimBlanks(Mid(t, p <= 7 ? 1 : p - 7, 21)) + ")";
    }
    const size_t p = t.find("<|?|?|>");
    // The marker stands whole wherever a mark can (never as a subfield code, which the
    // blanks around the delimiters would split); should it not, the excerpt is the
    // field's start, unmarked.
    if (p == std::string::npos) return " (" + TrimBlanks(SafeMid(true, t, 1, 21)) + ")";
    t.replace(p, 7, "#");
    size_t start = p;
    for (int k = 0; k < 7 && start > 0; ++k)
        do --start;
        while (start > 0 && (static_cast<unsigned char>(t[start]) & 0xC0) == 0x80);
    return " (" + TrimBlanks(SafeMid(true, t.substr(start), 1, 21)) + ")";
}

// Which of the table's marks the record may hold, from one pass over its octets: a mark
// whose first octet the record lacks is not searched for.
class MarksTheRecordMayHold {
public:
    explicit MarksTheRecordMayHold(CertanClassUtf8& v) : v_(v) {
        // In a record of octets below 0x80 alone no code that opens with a higher octet can
        // stand: one pass over the record spares a search of it for each such mark.
        highOctets_ = v.RecordOctetsHaveOctetFrom0x80();
        // Where every mark opens with an octet from 0x80 on (as every MARC-8 and UTF-8 one
        // does), only those octets are looked at.
        bool lowFirstOctet = false;
        for (int e = 1; e <= v.DiacriticCount; ++e) {
            const std::string& code = v.Diacritics[static_cast<size_t>(e)].Code;
            if (!code.empty() && static_cast<unsigned char>(code[0]) < 0x80) lowFirstOctet = true;
        }
        // Where every mark opens with an octet from 0x80 on, the pairs such an octet opens
        // are marked too: a mark of two or more octets whose first two the record does not
        // hold side by side is not searched for, nor a mark of one octet, which `held_`
        // (looked at before) answers by itself.
        pairsMarked_ = !lowFirstOctet && highOctets_;
        if (pairsMarked_) Pairs().reset();
        if (lowFirstOctet || highOctets_) v.MarkRecordOctets(held_, !lowFirstOctet, pairsMarked_ ? &Pairs() : nullptr);
    }

    bool MayHold(const std::string& code) const {
        if (code.empty() || (!highOctets_ && static_cast<unsigned char>(code[0]) >= 0x80) ||
            !held_[static_cast<unsigned char>(code[0])])
            return false;
        if (!pairsMarked_) return v_.RecordOctetsHold(code);
        if (code.size() == 1) return true;
        return Pairs().test(static_cast<size_t>(static_cast<unsigned char>(code[0])) * 256 + static_cast<unsigned char>(code[1])) &&
               v_.RecordOctetsHold(code);
    }

private:
    static std::bitset<65536>& Pairs() {
        thread_local std::bitset<65536> pairs;
        return pairs;
    }

    CertanClassUtf8& v_;
    bool highOctets_ = false;
    bool pairsMarked_ = false;
    std::array<bool, 256> held_{};
};

}  // namespace

void TestDiacritics(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    if (v.DiacriticCodes.empty()) return;
    const MarksTheRecordMayHold marksHeld(v);
    Utf8CharClass& ch = v.CharObject();
    const std::string& marks = v.DiacriticCodes;
    auto known = [&](const std::string& c) { return !c.empty() && Contains(marks, c); };
    RecordCursorGuard guard(record);
    // The fields' texts, read once for all the marks: the test changes no field.
    struct FieldText {
        int pointer;
        std::string text;
        // Whether the normalized $a opens with an octet above 0x7F (such a field is not
        // tested): unknown until a finding is first made in the field, then kept for the
        // other marks (the test of a field makes no change but its messages, so the $a is
        // normalized, which is costly, only for a field that has something to tell).
        enum class Opening : char { Unknown, High, Other } opening = Opening::Unknown;
    };
    std::vector<FieldText> fields;
    bool fieldsRead = false;
    for (int e = 1; e <= v.DiacriticCount; ++e) {
        const DiacriticEntry& entry = v.Diacritics[static_cast<size_t>(e)];
        if (!marksHeld.MayHold(entry.Code)) continue;
        if (!fieldsRead) {
            fieldsRead = true;
            for (bool more = record.FldMoveTop() && record.FldMoveNext(true); more; more = record.FldMoveNext(true))
                fields.push_back(FieldText{record.FldPointer(), record.FldText()});
        }
        for (FieldText& field : fields) {
            YieldToEvents();
            const std::string& text = field.text;
            if (!Contains(text, entry.Code)) continue;
            const int pointer = field.pointer;
            if (field.opening == FieldText::Opening::High) continue;
            record.SetFldPointer(pointer);
            const std::string tag = record.FldTag();
            // Whether the field is tested at all; once it is known not to be, the walk of
            // its marks ends.
            bool fieldPassedOver = false;
            auto fieldTested = [&] {
                if (field.opening == FieldText::Opening::Unknown) {
                    field.opening = FieldText::Opening::Other;
                    record.SetFldPointer(pointer);
                    if (record.SfdFindFirst("a", "")) {
                        const std::string norm = record.SfdNorm();
                        if (!norm.empty() && static_cast<unsigned char>(norm[0]) > 127)
                            field.opening = FieldText::Opening::High;
                    }
                }
                fieldPassedOver = field.opening == FieldText::Opening::High;
                return !fieldPassedOver;
            };
            // Made only for a message: normalizing the whole field is costly.
            std::string heading;
            bool headingMade = false;
            auto report = [&](const std::string& part, size_t position, const std::string& markText) {
                if (!fieldTested()) return;
                if (!headingMade) heading = TrimBlanks(SafeMid(true, record.FldNorm(), 1, 20));
                headingMade = true;
                MessageCentral().AddErrorMessage(tag, 0, 0, tag + " (" + heading + part + MarkExcerpt(record, text, position, markText), "",
                                                 pointer);
            };
            for (size_t at = text.find(entry.Code); at != std::string::npos && !fieldPassedOver;
                 at = text.find(entry.Code, at + entry.Code.size())) {
                // A subfield code is no mark, whatever the table holds.
                if (at > 0 && text[at - 1] == kDelimiter) continue;
                // The base and the run of marks before this one.
                size_t runStart = at;
                std::string base;
                bool noBase = at == 0, skip = false;
                while (!noBase) {
                    const size_t before = CharBefore(text, runStart);
                    const std::string c = CharAt(text, before);
                    if (GreekOrCyrillic(ch, c)) {
                        skip = true;
                        break;
                    }
                    if (!known(c)) {
                        base = c;
                        break;
                    }
                    runStart = before;
                    if (runStart == 0) noBase = true;
                }
                if (skip) continue;
                const std::string run = text.substr(runStart, at + entry.Code.size() - runStart);
                const std::string after = CharAt(text, at + entry.Code.size());
                const bool lastOfRun = after.empty() || !known(after);
                const bool combination = run.size() > entry.Code.size();
                if (noBase) {
                    report(") contains '" + entry.Name + "' with no associated base character", at, entry.Code);
                    continue;
                }
                const std::string b = SafeLCase(true, base, &ch);
                const std::string shown = b.size() == 1 ? "'" + b + "'" : v.DescribeCharacters(b);
                const size_t baseAt = runStart - base.size();
                bool ok = true;
                if (entry.FirstHalf) {
                    if (!Contains(entry.Bases, " " + b)) {
                        report(") contains '" + entry.Name + " left half' on unrecognized base character " + shown, at, entry.Code);
                        continue;
                    }
                    // Forward: other marks, the second base, then the right half (after at
                    // most one other mark).
                    const std::string right = e + 1 <= v.DiacriticCount ? v.Diacritics[static_cast<size_t>(e + 1)].Code : "";
                    size_t k = at + entry.Code.size();
                    while (k < text.size() && IsMn(ch, CharAt(text, k))) k += CharAt(text, k).size();
                    ok = k < text.size();
                    if (ok) {
                        k += CharAt(text, k).size();
                        if (!right.empty() && text.compare(k, right.size(), right) == 0) {
                        } else if (k < text.size() && IsMn(ch, CharAt(text, k))) {
                            k += CharAt(text, k).size();
                            ok = !right.empty() && text.compare(k, right.size(), right) == 0;
                        } else {
                            ok = false;
                        }
                    }
                    if (!ok) {
                        report(") has first half of '" + entry.Name + "' not followed by second half", at, entry.Code);
                        continue;
                    }
                } else if (entry.SecondHalf) {
                    if (!Contains(entry.Bases, b + " ")) {
                        report(") contains '" + entry.Name + " right half' on unrecognized base character " + shown, at, entry.Code);
                        continue;
                    }
                    const std::string left = e > 1 ? v.Diacritics[static_cast<size_t>(e - 1)].Code : "";
                    ok = false;
                    if (baseAt >= 2) {
                        size_t k = baseAt;
                        while (k > 0) {
                            const size_t before = CharBefore(text, k);
                            const std::string c = CharAt(text, before);
                            if (!left.empty() && c == left) {
                                ok = true;
                                break;
                            }
                            if (!IsMn(ch, c)) break;
                            k = before;
                        }
                    }
                    if (!ok) {
                        report(") has second half of '" + entry.Name + "' not preceded by first half ", at, entry.Code);
                        continue;
                    }
                } else if (!entry.SkipBaseTest) {
                    if (b == " " || !Contains(entry.Bases, b)) {
                        report(") contains '" + entry.Name + "' on unrecognized base character " + shown, at, entry.Code);
                        continue;
                    }
                } else {
                    if (!Contains(entry.Bases, " " + b)) {
                        report(") contains '" + entry.Name + "' on unrecognized base character " + shown, at, entry.Code);
                        continue;
                    }
                    if (after.empty() || after == " " || !Contains(entry.Bases, " " + b + after + " ")) {
                        report(") contains '" + entry.Name + "' accompanied by undefined base character pair '" + b + "'", at,
                               entry.Code);
                        continue;
                    }
                }
                if (!combination || !lastOfRun) continue;
                const std::string names = v.SplitCombiningSequence(run);
                const std::string undefined = ") contains unknown diacritic combination (" + names + ") on base character " + shown;
                if (!Contains(v.DiacriticCombinationCodes, ":" + run + ":")) {
                    report(undefined, at, entry.Code);
                    continue;
                }
                for (int c = 1; c <= v.DiacriticCombinationCount; ++c) {
                    const DiacriticEntry& combo = v.DiacriticCombinations[static_cast<size_t>(c)];
                    if (combo.Code != run) continue;
                    if (!Contains(combo.Bases, b)) report(undefined, runStart, run);
                    break;
                }
            }
        }
    }
}
