// The countries of the places named in 370 qualifiers, added as 370 $c.

#include <string>
#include <vector>

#include "platform/events.h"
#include "record/cataloguing/place_names_record.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/config_lists.h"
#include "validation/certan.h"
#include "validation/fixups/fixups.h"
#include "validation/record_fields.h"

using namespace fixups;

namespace {

bool Listed(const std::string& list, const std::string& key) { return list.find("\n" + key) != std::string::npos; }

// The place of a qualifier: the text after the first " (", without its closing ")".
bool QualifierPlace(const std::string& text, std::string& place) {
    const size_t open = text.find(" (");
    if (open == std::string::npos) return false;
    place = TrimBlanks(text.substr(open + 2));
    if (!place.empty() && place.back() == ')') place = TrimBlanks(place.substr(0, place.size() - 1));
    return true;
}

}  // namespace

void Generate370Countries(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    if (!v.Propagate370Country()) return;
    const std::vector<ValidatorField> fields = FieldsTagged(record, "370");
    std::string known = "\n";
    for (const ValidatorField& f : fields) {
        record.SetFldPointer(f.Pointer);
        for (bool found = record.SfdFindFirst("c", ""); found; found = record.SfdFindNext("c", ""))
            known += record.SfdNorm() + "\n";
    }
    // Without a configuration folder no place can be looked up.
    const std::string folder = v.ConfigurationFilePath() == "/" ? "" : v.ConfigurationFilePath();
    for (const ValidatorField& f : fields) {
        YieldToEvents();
        record.SetFldPointer(f.Pointer);
        std::string additions;
        for (bool more = record.SfdMoveFirst(true); more; more = record.SfdMoveNext(true)) {
            const std::string code = record.SfdCode();
            if (code != "a" && code != "b" && code != "e" && code != "f") continue;
            std::string place;
            if (!QualifierPlace(record.SfdText(), place)) continue;
            std::string copy = place;
            ExpandPlaceAbbreviation(record, place, "", copy);
            if (place.empty() || folder.empty()) continue;
            const std::string key = Preview_GacForCountry(place, folder);
            if (key.size() < 2 || Listed(v.DeletedCountries(), key) || Listed(known, key)) continue;
            additions += Sf('c') + place;
            known += key + "\n";
        }
        if (additions.empty()) continue;
        if (v.MakeNoChange()) {
            const bool several = additions.find(kDelimiter, 2) != std::string::npos;
            Error("370", 0, 0, std::string(several ? "370: add countries " : "370: add country ") + Dollars(additions),
                  "%F " + std::to_string(f.Pointer) + " " + f.Tag + f.Indicators + f.Text + additions, f.Pointer);
        } else {
            record.SetFldText(f.Text + additions);
            Change(v, "370", 0, 0, "370 added " + Dollars(additions));
        }
    }
}
