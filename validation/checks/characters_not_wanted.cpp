// Characters the configuration does not want in records: reported, or replaced where
// changes are allowed and the entry names a replacement.

#include <string>

#include "record/model/record_cursor_guard.h"
#include "record/model/utf8_marc_record.h"
#include "settings/message_central.h"
#include "validation/validation_steps.h"
#include "validation/checks/checks_common.h"
#include "validation/record_fields.h"

using namespace checks;

namespace {

bool ListedWhole(const std::string& scope, const std::string& tag) {
    const size_t at = scope.find(tag);
    if (at == std::string::npos) return false;
    const size_t end = at + tag.size();
    return end >= scope.size() || scope[end] == ',' || scope[end] == '}';
}

}  // namespace

void TestCharactersNotWanted(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    const CharactersNotWantedTable& table = v.FormatBlock() == "A"   ? v.AuthCharactersNotWantedTable()
                                            : v.FormatBlock() == "H" ? v.HoldCharactersNotWantedTable()
                                                                     : v.BibCharactersNotWantedTable();
    if (table.Last < 0) return;
    const std::string whole = record.MarcRecordOut();
    bool any = false;
    for (int e = 0; e <= table.Last && e < static_cast<int>(table.Entries.size()); ++e) {
        const std::string& c = table.Entries[static_cast<size_t>(e)].Character;
        any = any || (!c.empty() && Contains(whole, c));
    }
    if (!any) return;
    const bool report = v.MakeNoChange();
    for (const ValidatorField& f : ReadRecordFields(record)) {
        if ((f.Tag >= "000" && f.Tag <= "009") || f.Tag == "880") continue;
        std::string text = f.Text;
        bool changed = false;
        auto error = [&](const std::string& where, const CharacterNotWanted& entry) {
            MessageCentral().AddErrorMessage(f.Tag, 0, 0, "Invalid character (" + entry.Name + ") in " + where, "",
                                             f.Pointer);
        };
        for (int e = 0; e <= table.Last && e < static_cast<int>(table.Entries.size()); ++e) {
            const CharacterNotWanted& entry = table.Entries[static_cast<size_t>(e)];
            if (entry.Character.empty()) continue;
            const bool whole = !entry.Scope.empty() && ListedWhole(entry.Scope, f.Tag);
            if (whole && entry.Excluding) continue;
            if (!Contains(text, entry.Character)) continue;
            const bool replace = !report && !entry.Replacement.empty();
            if (whole) {
                if (replace) changed = ReplaceAllInPlace(text, entry.Character, entry.Replacement) || changed;
                else error(f.Tag, entry);
                continue;
            }
            for (size_t d = text.rfind(kDelimiter); d != std::string::npos; d = d == 0 ? std::string::npos : text.rfind(kDelimiter, d - 1)) {
                const std::string code = d + 1 < text.size() ? text.substr(d + 1, 1) : "";
                const size_t start = std::min(text.size(), d + 2);
                const size_t next = text.find(kDelimiter, start);
                const size_t end = next == std::string::npos ? text.size() : next;
                const bool listed = Contains(entry.Scope, f.Tag + "/" + code);
                const bool examined = entry.Scope.empty() || (listed ? entry.Excluding : !entry.Excluding);
                std::string data = text.substr(start, end - start);
                if (examined && Contains(data, entry.Character)) {
                    if (replace) {
                        ReplaceAllInPlace(data, entry.Character, entry.Replacement);
                        text = text.substr(0, start) + data + text.substr(end);
                        changed = true;
                    } else {
                        error(f.Tag + "/" + code, entry);
                    }
                }
                if (d == 0) break;
            }
        }
        if (!changed) continue;
        RecordCursorGuard guard(record);
        record.SetFldPointer(f.Pointer);
        record.SetFldText(text);
        v.SetMarcRecordModified(true);
        v.AddRuleChangeMessage(0, 0, 0, f.Tag, 0, 0, f.Tag + " changed from " + Dollars(f.Text));
    }
}
