// Unbalanced parentheses, brackets and braces, and unbalanced nonfiling zones.

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "record/model/utf8_marc_record.h"
#include "validation/checks/checks.h"
#include "validation/checks/checks_common.h"

using namespace checks;

namespace {

// The zone marks as NonSortBegin and NonSortEnd give them, without making the texts: the
// test below asks for them for every field.
std::string_view NonSortBeginMark(bool utf8) { return utf8 ? std::string_view("\xC2\x98") : std::string_view("\x88"); }
std::string_view NonSortEndMark(bool utf8) { return utf8 ? std::string_view("\xC2\x9C") : std::string_view("\x89"); }

}  // namespace

std::string NonSortBegin(const Utf8MarcRecordClass& record) {
    return record.OutputCharacterSet() == CharacterSet::Unicode ? std::string("\xC2\x98") : record.MarcNonSortBegin();
}
std::string NonSortEnd(const Utf8MarcRecordClass& record) {
    return record.OutputCharacterSet() == CharacterSet::Unicode ? std::string("\xC2\x9C") : record.MarcNonSortEnd();
}

namespace {

// The octet tables of one set of pairs, made once for as long as the set stays the same:
// the test runs twice for every field, for two sets, one after the other.
struct PairTables {
    std::string Openers, Closers;
    bool Utf8 = false;
    bool Made = false;
    bool Zones = false;
    // The octets that open or close a pair, looked up by value in the walk.
    bool Paired[256] = {};
    // The octets where the walk has something to do: an escape, the first octet of a pair
    // or zone character, and (in UTF-8) the first octet of every longer character. Every
    // other octet is a character of one octet that changes nothing, and is passed over.
    bool Stop[256] = {};
};

const PairTables& TablesFor(const std::string& openers, const std::string& closers, bool utf8) {
    thread_local PairTables kept[2];
    thread_local size_t next = 0;
    for (const PairTables& t : kept)
        if (t.Made && t.Utf8 == utf8 && t.Openers == openers && t.Closers == closers) return t;
    PairTables& t = kept[next];
    next = (next + 1) % 2;
    t.Openers = openers;
    t.Closers = closers;
    t.Utf8 = utf8;
    t.Made = true;
    t.Zones = openers == NonSortBeginMark(utf8) || closers == NonSortEndMark(utf8);
    std::memset(t.Paired, 0, sizeof t.Paired);
    for (const std::string* set : {&openers, &closers})
        for (char c : *set) t.Paired[static_cast<unsigned char>(c)] = true;
    if (t.Zones) {
        std::memset(t.Stop, 0, sizeof t.Stop);
        for (const std::string* set : {&openers, &closers})
            if (!set->empty()) t.Stop[static_cast<unsigned char>((*set)[0])] = true;
    } else {
        std::memcpy(t.Stop, t.Paired, sizeof t.Stop);
    }
    t.Stop[0x1B] = true;
    if (utf8) std::memset(t.Stop + 0xC0, 1, 0x40);
    return t;
}

}  // namespace

void TestUnbalancedPairs(CertanClassUtf8& v, Utf8MarcRecordClass& record, const std::string& tag,
                         const std::string& text, const std::string& openers, const std::string& closers) {
    if (tag == std::string_view("880") || tag == std::string_view("066") || (openers.empty() && closers.empty())) return;
    const bool utf8 = record.OutputCharacterSet() == CharacterSet::Unicode;
    const bool zones = openers == NonSortBeginMark(utf8) || closers == NonSortEndMark(utf8);
    if (zones) {
        if (!Contains(text, openers) && !Contains(text, closers)) return;
    } else {
        bool any = false;
        for (const std::string* set : {&openers, &closers})
            for (char c : *set) any = any || text.find(c) != std::string::npos;
        if (!any) return;
    }
    const PairTables& tables = TablesFor(openers, closers, utf8);
    bool counting = true, unbalanced = false, inZone = false;
    std::vector<char> expected;
    const bool* const paired = tables.Paired;
    const bool* const stop = tables.Stop;
    const std::string_view whole = text;
    const char* const octets = text.data();
    const size_t size = text.size();
    for (size_t i = 0; i < size && !unbalanced;) {
        while (i < size && !stop[static_cast<unsigned char>(octets[i])]) ++i;
        if (i == size) break;
        const auto first = static_cast<unsigned char>(text[i]);
        const size_t n = utf8 && first >= 0xC0 ? static_cast<size_t>(Utf8OctetCountOf(first)) : 1;
        const std::string_view unit = whole.substr(i, n);
        i += n;
        if (unit.size() == 1 && first == 0x1B) {
            const char next = i < text.size() ? text[i] : '\0';
            counting = next == 's' || next == 'b' || next == 'p' || next == 'g';
            continue;
        }
        if (!counting) continue;
        if (zones) {
            if (unit == openers) {
                if (inZone) unbalanced = true;
                inZone = true;
            } else if (unit == closers) {
                if (!inZone) unbalanced = true;
                inZone = false;
            }
            continue;
        }
        if (unit.size() != 1 || !paired[first]) continue;
        if (openers.find(unit[0]) != std::string::npos) {
            expected.push_back(unit[0] == '(' ? ')' : unit[0] == '[' ? ']' : '}');
        } else if (closers.find(unit[0]) != std::string::npos) {
            if (expected.empty() || expected.back() != unit[0]) unbalanced = true;
            else expected.pop_back();
        }
    }
    if (!unbalanced) unbalanced = zones ? inZone : !expected.empty();
    if (!unbalanced) return;
    std::string excerpt = v.WorkingRecord1().NormString(RemoveDelimiters(text, ""), true, "V");
    excerpt = SafeMid(utf8, excerpt, 1, 20);
    v.AddRuleErrorMessage(0, 0, 0, tag, 0, 0,
                          tag + " (" + excerpt + ") contains " +
                              (zones ? "unbalanced nonfiling zone begin/end characters" : "unbalanced (), [] or {}"),
                          "");
}
