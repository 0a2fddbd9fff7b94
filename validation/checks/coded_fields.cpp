// The coded fields: 040 $b, 043 (with the replacement of obsolete geographic area
// codes), 044, 047 and 048; and the search of an 008 code list in the tag tables.

#include <string>

#include "record/model/utf8_marc_record.h"
#include "record/text/ini.h"
#include "settings/configuration_notices.h"
#include "validation/validation_steps.h"
#include "validation/checks/check_state.h"
#include "validation/checks/checks_common.h"

using namespace checks;

void FindCodedValueList(CertanClassUtf8& v, int16_t& definition, int16_t& entry, const std::string& formats,
                        int16_t position) {
    definition = entry = 0;
    const ConfigTags& b = v.BlockFor("B");
    for (int i = 1; i <= b.FfdLast && i < static_cast<int>(b.Ffd.size()); ++i) {
        const FfdEntry& e = b.Ffd[static_cast<size_t>(i)];
        if (e.Tag != "008" || e.AppliesTo != formats) continue;
        definition = static_cast<int16_t>(i);
        for (int d = 1; d <= e.DataCount && d < static_cast<int>(e.Data.size()); ++d)
            if (e.Data[static_cast<size_t>(d)].Position == position) {
                entry = static_cast<int16_t>(d);
                break;
            }
        return;
    }
}

namespace {

// The values of an 008 code list, or nullptr when the tables have none.
const std::string* CodeList(CertanClassUtf8& v, const std::string& formats, int16_t position) {
    int16_t definition = 0, entry = 0;
    FindCodedValueList(v, definition, entry, formats, position);
    if (definition == 0 || entry == 0) return nullptr;
    return &v.BlockFor("B").Ffd[static_cast<size_t>(definition)].Data[static_cast<size_t>(entry)].Values;
}

// The 043 $a test; true when fieldText was changed.
bool Test043a(CertanClassUtf8& v, const std::string& value, std::string& fieldText, bool& gacFlag) {
    StructuralCheckState& s = v.Checks();
    std::string key = value;
    for (char& c : key)
        if (c == '-') c = 'H';
    auto obsolete = [&] { v.AddRuleErrorMessage(0, 0, 0, "043", 0, 0, "Code " + value + " in 043 field obsolete", ""); };
    if (Contains(s.GacCache, "*" + key + "*")) return false;
    if (Contains(s.GacCache, "*" + key + "+")) {
        gacFlag = true;
        obsolete();
        return false;
    }
    const std::string file = ConfigFile(v, "gacs.2.cfg");
    CheckGacConfiguration(v.ConfigurationFilePath());
    if (Ini::ReadIniValue(file, "GACs", key, "NONE", 80) != "NONE") {
        s.GacCache += "*" + key + "*";
        return false;
    }
    const std::string old = Ini::ReadIniValue(file, "GacsObsolete", key, "NONE", 80);
    if (old == "NONE") {
        gacFlag = true;
        v.AddRuleErrorMessage(0, 0, 0, "043", 0, 0, "Code (" + value + ") in 043/a not defined", "");
        return false;
    }
    if (v.MakeNoChange()) {
        gacFlag = true;
        s.GacCache += "*" + key + "+";
        obsolete();
        return false;
    }
    const size_t slashes = old.rfind("//");
    const size_t at = fieldText.find(value);
    if (slashes != std::string::npos && at != std::string::npos && !value.empty()) {
        const std::string replacement = old.substr(slashes + 2);
        if (replacement.size() == 7) {
            fieldText.replace(at, value.size(), replacement);
            return true;
        }
        if ((replacement.size() == 16 || replacement.size() == 25) && replacement.compare(7, 2, "|a") == 0) {
            int subfields = 0;
            for (char c : fieldText) subfields += c == kDelimiter;
            fieldText.replace(at, value.size(), replacement.substr(0, 7));
            const size_t after = at + 7;
            std::string rest = replacement.substr(9);
            while (!rest.empty() && subfields <= 2) {
                const size_t bar = rest.find("|a");
                const std::string next = rest.substr(0, bar);
                rest = bar == std::string::npos ? "" : rest.substr(bar + 2);
                if (!Contains(fieldText, Sf('a') + next)) {
                    fieldText.insert(after, Sf('a') + next);
                    ++subfields;
                }
            }
            return true;
        }
    }
    s.GacCache += "*" + key + "+";
    obsolete();
    return false;
}

}  // namespace

bool TestCodedFieldValue(CertanClassUtf8& v, Utf8MarcRecordClass& record, const std::string& tag,
                         const std::string& code, const std::string& value, std::string& fieldText,
                         bool& withdrawUriCue) {
    auto notDefined = [&] {
        v.AddRuleErrorMessage(0, 0, 0, tag, 0, 0, "Code (" + value + ") in " + tag + "/" + code + " not defined", "");
    };
    auto wrongLength = [&] {
        v.AddRuleErrorMessage(0, 0, 0, tag, 0, 0,
                              "Subfield " + tag + "/" + code + " (" + value + ") has incorrect length", "");
    };
    auto handOn = [&] {
        TestCodedSubfieldValue(v, record, tag, code, value, fieldText);
        return false;
    };
    // The code lists are looked up for whole codes: a part of a longer code is no code.
    if (tag == "040") {
        if (code != "b") return handOn();
        if (value.size() != 3) {
            wrongLength();
        } else if (const std::string* list = CodeList(v, "BDFMPSU", 36); list && !ValueListHoldsCode(*list, value)) {
            notDefined();
        }
        return false;
    }
    if (tag == "043") {
        if (code != "a") return handOn();
        return Test043a(v, value, fieldText, withdrawUriCue);
    }
    if (tag == "044") {
        if (code != "a") return handOn();
        if (const std::string* list = CodeList(v, "BDFMPSU", 16); list && !ValueListHoldsCode(*list, value))
            notDefined();
        return false;
    }
    if (tag == "047") {
        if (code != "a") return handOn();
        if (const std::string* list = CodeList(v, "M", 19)) {
            if (value.size() != 2) wrongLength();
            else if (!ValueListHoldsCode(*list, value)) notDefined();
        }
        return false;
    }
    if (tag == "048") {
        if (code != "a" && code != "b") return handOn();
        if (value.size() != 2 && value.size() != 4) {
            wrongLength();
            return false;
        }
        const std::string two = value.substr(0, 2);
        auto& cache = v.CodedSubfieldValuesCache;
        std::string entry;
        if (const auto it = cache.find(two); it != cache.end()) {
            entry = it->second;
        } else {
            entry = Ini::ReadIniValue(ConfigFile(v, "codes.cfg"), "CodesForCodedSubfields", two, "NONE", 200);
            cache[two] = entry;
        }
        if (!Contains(entry, v.FormatBlock() + "048/" + code)) {
            notDefined();
            return false;
        }
        if (value.size() == 4 && !(std::isdigit(static_cast<unsigned char>(value[2])) &&
                                   std::isdigit(static_cast<unsigned char>(value[3]))))
            notDefined();
        return false;
    }
    return false;
}
