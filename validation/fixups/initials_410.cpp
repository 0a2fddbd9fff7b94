// A 410 with full stops for every 410 initialism written without them (IBM gives I.B.M.).

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "chars/utf8_char.h"
#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "validation/certan.h"
#include "validation/fixups/fixups.h"
#include "validation/record_fields.h"

using namespace fixups;

namespace {

// Whether the character that starts the text is ASCII, Greek or Cyrillic.
bool GreekCyrillicOrAscii(Utf8CharClass& ch, const std::string& text) {
    // stol throws on an empty string, so a character without a code is read as 0 and counts as
    // ASCII. The upper range takes in the Greek and Cyrillic blocks, 0370 to 04FF.
    ch.SetUtf8Char(text);
    const std::string ucs = ch.UcsHex();
    const long value = std::stol(ucs.empty() ? "0" : ucs, nullptr, 16);
    return value < 0x7F || (value >= 0x370 && value <= 0x4FF);
}

}  // namespace

// Works in two steps: the first loop gathers solid forms and notes the dotted ones present, the
// second adds what is lacking. The first must finish before anything is added, because the dotted
// form may stand after the solid one.
void Add410ForInitials(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    if (!v.Replicate410Initials()) return;
    Utf8CharClass& ch = v.CharObject();
    std::vector<std::pair<std::string, std::string>> candidates;  // dotted form, qualifier
    // Each entry stands between newlines, so a search finds whole forms only: "A.B." is not found
    // inside "A.B.C.".
    std::string dottedPresent = "\n";
    for (const ValidatorField& f : FieldsTagged(record, "410")) {
        YieldToEvents();
        record.SetFldPointer(f.Pointer);
        if (!record.SfdFindFirst("a", "")) continue;
        const std::string text = record.SfdText();
        const bool vernacular = record.SfdContainsVernacularData();
        const int at = record.SfdPointer();
        if (record.SfdMoveNext(true) && std::string("0123456789wi").find(record.SfdCode()) == std::string::npos)
            continue;
        record.SetSfdPointer(at);
        if (vernacular && !GreekCyrillicOrAscii(ch, text)) continue;
        // The blank stays with the qualifier, so dotted form and qualifier are later joined
        // without a separator.
        const size_t open = text.find(" (");
        const std::string name = TrimBlanks(open == std::string::npos ? text : text.substr(0, open));
        const std::string qualifier = open == std::string::npos ? "" : text.substr(open);
        // Only a name that capitalizing leaves unchanged can be an initialism.
        if (name.empty() || name != SafeUCase(true, name, &ch)) continue;
        if (name.find('.') != std::string::npos) {
            dottedPresent += record.NormString(name, true, "V") + "\n";
            continue;
        }
        std::string dotted;
        // Steps by whole UTF-8 characters; a stop set after each octet would break a Greek or
        // Cyrillic letter.
        for (size_t i = 0; i < name.size();) {
            YieldToEvents();
            const size_t octets = static_cast<size_t>(std::max<int>(1, Utf8OctetCountOf(static_cast<unsigned char>(name[i]))));
            dotted += name.substr(i, octets) + ".";
            i += octets;
        }
        candidates.emplace_back(dotted, qualifier);
    }
    for (const auto& [dotted, qualifier] : candidates) {
        // The qualifier is no part of the key, so an initialism present under two qualifiers gets
        // one dotted 410, with the qualifier met first. The list of deleted initialisms is
        // searched with the same newline-bound key.
        const std::string key = "\n" + record.NormString(dotted, true, "V") + "\n";
        if (dottedPresent.find(key) != std::string::npos || v.DeletedInitialisms().find(key) != std::string::npos)
            continue;
        // A second 410 of the same initialism gets no second copy of the dotted form.
        dottedPresent += key.substr(1);
        if (v.MakeNoChange()) {
            Error("410", 0, 0, "Add 410 for initials: " + dotted + qualifier, "+F 4102 " + Sf('a') + dotted + qualifier, 0);
        } else {
            // Runs over the gathered candidates, not over the fields, so adding a field does not
            // disturb the loop.
            record.FldAdd("410", "2 ", "");
            record.SfdAdd("a", dotted + qualifier);
            Change(v, "410", 0, 0, "410 added $a" + dotted + qualifier);
        }
    }
}
