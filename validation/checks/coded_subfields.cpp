// The test of one coded subfield against "codes.cfg" (relator terms and codes,
// relationship designators, source codes, $w), and the control-subfield test of $w.

#include <string>

#include "record/model/record_cursor_guard.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/ini.h"
#include "settings/message_central.h"
#include "validation/validation_steps.h"
#include "validation/checks/check_state.h"
#include "validation/checks/checks_common.h"

using namespace checks;

namespace {

struct DesignatorRow {
    const char* value;
    const char* tags;
    char indicator;  // '3', '-' for other than 3, '*' for any
    const char* designator;
    bool listedToo;  // the row applies also to values the coded-value list holds
};

const DesignatorRow kDesignators[] = {
    {"FOUNDED", "500", '3', "founded corporate body of family", false},
    {"FOUNDED", "500", '-', "founded corporate body of person", false},
    {"FOUNDED", "510 511", '*', "founded corporate body of corporate body", false},
    {"SPONSORED", "500", '3', "sponsored corporate body of family", false},
    {"SPONSORED", "500", '-', "sponsored corporate body of person", false},
    {"SPONSORED", "510 511", '*', "sponsored corporate body of corporate body", false},
    {"FOUNDER", "500", '3', "founding family", true},
    {"FOUNDER", "510 511", '*', "founding corporate body", true},
    {"SPONSOR", "500", '3', "sponsoring family", true},
    {"SPONSOR", "510 511", '*', "sponsoring corporate body", true},
};

const DesignatorRow* FindDesignator(const std::string& matching, const std::string& tag, const std::string& ind1,
                                    bool listedOnly) {
    for (const DesignatorRow& row : kDesignators) {
        if (matching != row.value || !Contains(row.tags, tag) || (listedOnly && !row.listedToo)) continue;
        if (row.indicator == '3' && ind1 != "3") continue;
        if (row.indicator == '-' && ind1 == "3") continue;
        return &row;
    }
    return nullptr;
}

std::string CodesCfg(const CertanClassUtf8& v) { return ConfigFile(v, "codes.cfg"); }

void ReadControlLists(CertanClassUtf8& v) {
    StructuralCheckState& s = v.Checks();
    if (s.ControlListsRead && !s.Authority4xxW[0].empty()) return;
    for (int k = 0; k < 4; ++k)
        s.Authority4xxW[k] = Ini::ReadIniValue(CodesCfg(v), "Authority4xxW", std::to_string(k), "NONE", 80);
    s.Authority7xxW = Ini::ReadIniValue(CodesCfg(v), "Authority7xxW", "0", "NONE", 80);
    s.ControlListsRead = true;
}

// Rewrites the first $i of the field under the record's cursor and remembers the rewrite,
// so that a corrected copy of the field written back later keeps it.
bool RewriteFirstI(CertanClassUtf8& v, Utf8MarcRecordClass& record, const std::string& tag, const std::string& text) {
    RecordCursorGuard guard(record);
    const int field = record.FldPointer();
    if (!record.SfdFindFirst("i", "")) return false;
    const std::string old = record.SfdText();
    record.SfdChange("i", text);
    record.SetFldPointer(field);
    v.Checks().RecordRewrites.emplace_back(Sf('i') + old, Sf('i') + text);
    v.SetMarcRecordModified(true);
    v.AddRuleChangeMessage(0, 0, 0, tag, 0, 0, tag + " $i changed from " + old);
    return true;
}

// Report mode's counterpart of RewriteFirstI: a known short designator is reported with
// the designator it stands for and the whole field with that designator as the offered
// correction, not as an undefined code (the plain report-mode "not defined" stays
// behind the option ReportDesignatorRewriteAsUndefined). False when the field has no $i.
bool ProposeFirstI(CertanClassUtf8& v, Utf8MarcRecordClass& record, const std::string& tag, const std::string& value,
                   const std::string& text) {
    RecordCursorGuard guard(record);
    const int field = record.FldPointer();
    const std::string whole = record.FldText();
    const size_t at = whole.find(Sf('i'));
    if (at == std::string::npos) return false;
    const size_t start = at + Sf('i').size();
    const size_t end = whole.find(kDelimiter, start);
    const std::string proposed =
        whole.substr(0, start) + text + (end == std::string::npos ? std::string() : whole.substr(end));
    v.AddRuleErrorMessage(0, 0, 0, tag, 0, 0,
                          "Relationship designator (" + value + ") in subfield $i of " + tag + " field should be \"" +
                              text + "\"",
                          "%F " + std::to_string(field) + " " + tag + record.FldInd() + proposed);
    return true;
}

}  // namespace

namespace checks {

char ValueListMarkOf(const std::string& values, const std::string& code) {
    if (code.empty() || code.find_first_of("*^+") != std::string::npos) return 0;
    auto mark = [](char c) { return c == '*' || c == '^' || c == '+'; };
    for (size_t at = values.find(code); at != std::string::npos; at = values.find(code, at + 1)) {
        const size_t end = at + code.size();
        if ((at == 0 || mark(values[at - 1])) && (end >= values.size() || mark(values[end])))
            return end < values.size() ? values[end] : '*';
    }
    return 0;
}

bool ValueListHoldsCode(const std::string& values, const std::string& code) { return ValueListMarkOf(values, code) != 0; }

}  // namespace checks

bool TestControlSubfield(CertanClassUtf8& v, Utf8MarcRecordClass& record, const std::string& tag,
                         const std::string& code, const std::string& text, const std::string& fieldText) {
    if (v.MarcRecordFormat() != "A" || code != "w") return false;
    const bool seeAlso = tag >= "500" && tag <= "599";
    const bool reference = tag >= "400" && tag <= "599";
    const bool link = tag >= "700" && tag <= "799";
    if (!reference && !link) return false;
    ReadControlLists(v);
    const StructuralCheckState& s = v.Checks();
    auto fault = [&](const std::string& message) {
        v.AddRuleErrorMessage(0, 0, 0, tag, 0, 0, message, "");
        return true;
    };
    if (link) {
        if (text.size() > 1) return fault("Control subfield " + tag + "/" + code + " too long");
        if (!text.empty() && !Contains(s.Authority7xxW, text))
            return fault("Undefined code (" + text + ") in control subfield " + tag + "/" + code);
        if (text == "b" && !record.FldTestFirst("788"))
            return fault("If Byte 0 in control subfield $" + code + " is b record must contain 788 field");
        return false;
    }
    if (text.size() > 4) return fault("Control subfield " + tag + "/" + code + " too long");
    const std::string w = text + std::string(4 - text.size(), 'n');
    for (int k = 0; k < 4; ++k)
        if (!Contains(s.Authority4xxW[k], w.substr(static_cast<size_t>(k), 1)))
            return fault("Undefined code (" + std::to_string(k) + "/" + w.substr(static_cast<size_t>(k), 1) +
                         ") in control subfield " + tag + "/" + code);
    // "r" (relationship designator in $i or $4) is a special relationship of both kinds
    // of reference in the authority format.
    if (!Contains(seeAlso ? "abfghinrt" : "dinr", w.substr(0, 1)))
        return fault("Code (" + w.substr(0, 1) + ") in byte 0 of control subfield $" + code + " cannot be used in " +
                     tag + " field");
    if (w[0] == 'i' && !Contains(fieldText, Sf('i')))
        return fault("Subfield $w/0 has code 'i' but fields contains no subfield $i");
    if (!seeAlso && (w[2] == 'a' || w[2] == 'b') && w.substr(2, 1) == record.Get008Value(10, 1))
        return fault("Code (" + w.substr(2, 1) + ") in byte 2 of control subfield $" + code +
                     " cannot be used if Rules code same");
    if (seeAlso && w[2] != 'n')
        return fault("Code (" + w.substr(2, 1) + ") in byte 2 of control subfield $" + code + " cannot be used in " +
                     tag + " field");
    // Byte 3, the reference display: a see-from reference may be displayed by a complex see
    // reference (b, 664) or a history reference (d, 665), a see-also-from one by a complex
    // see-also reference (c, 663) or a history reference (d, 665). The 663 and 665 stand in
    // the established heading records beside their tracings; a 664 stands in the reference
    // record of the unestablished name (008/09 b or c), never beside a 4XX, so b asks for
    // nothing in this record.
    if (!seeAlso && w[3] != 'a' && w[3] != 'n' && w[3] != 'b' && w[3] != 'd')
        return fault("Code (" + w.substr(3, 1) + ") in byte 3 of control subfield $" + code + " cannot be used in " +
                     tag + " field");
    if (seeAlso && w[3] == 'b')
        return fault("Code (" + w.substr(3, 1) + ") in byte 3 of control subfield $" + code + " cannot be used in " +
                     tag + " field");
    if (w[3] == 'c' || w[3] == 'd') {
        const std::string needed = w[3] == 'c' ? "663" : "665";
        if (!record.FldTestFirst(needed))
            return fault("If Byte 3 in control subfield $" + code + " is " + w.substr(3, 1) + " record must contain " +
                         needed + " field");
    }
    return false;
}

void TestComplexSeeAlsoPairing(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    if (v.MarcRecordFormat() != "A") return;
    bool complex = false;
    for (const FieldView field : record.Fields()) {
        const std::string_view tag = field.Tag();
        if (tag == "663") complex = true;
        if (tag.size() != 3 || tag < "500" || tag > "599") continue;
        for (const SubfieldView sub : field.Subfields())
            if (sub.Code == "w" && sub.Text.size() > 3 && sub.Text[3] == 'c') return;
    }
    // The 663's other headings are traced in 5XX fields coded c, which keep their simple
    // see-also references from being displayed beside the complex one.
    if (complex)
        v.AddRuleErrorMessage(0, 0, 0, "663", 0, 0,
                              "If record contains 663 field Byte 3 in control subfield $w of a 5XX field must be c", "");
}

int TestCodedSubfieldValue(CertanClassUtf8& v, Utf8MarcRecordClass& record, const std::string& tag,
                           const std::string& code, const std::string& value, const std::string& fieldText) {
    std::string text = value;
    // A tracing whose $w/0 is i holds a reference instruction phrase in $i ("Search also
    // under:"), no relationship designator of the list.
    if (code == "i" && (tag.starts_with("4") || tag.starts_with("5"))) {
        const size_t w = fieldText.find(Sf('w'));
        if (w != std::string::npos && w + 2 < fieldText.size() && fieldText[w + 2] == 'i') return 0;
    }
    if (code == "i") {
        // A designator is written as a phrase opening in capitals and closing with a colon
        // ("Product of a split:"); the list holds it in lower case, blanks as "_", no colon.
        text = TrimBlanks(text);
        if (EndsWith(text, ":")) text = TrimBlanks(text.substr(0, text.size() - 1));
        std::string single;
        for (const char c : text)
            if (c != ' ' || single.empty() || single.back() != ' ') single += c;
        text = LowerAscii(single);
    }
    // A subdivision code of ISO 3166-2 opens with its country's code ("us-md"), which is
    // what the list holds.
    if (tag == "043" && code == "c") text = text.substr(0, text.find('-'));
    if (code == "w" && (TestControlSubfield(v, record, tag, code, text, fieldText) ||
                        !v.TestAuthorityWAlsoAsCodedSubfield()))
        return 0;
    for (char& c : text)
        if (c == ' ') c = '_';
    const std::string file = CodesCfg(v);
    auto lookupForm = [&](const std::string& t) {
        std::string form = LowerAscii(v.WorkingRecord1().NormString(t, true, "V"));
        for (char& c : form)
            if (c == ' ') c = '_';
        return form;
    };
    const int digit = tag.empty() ? -1 : tag[0] - '0';
    if ((code == "4" || code == "i") && digit >= 0 && digit < 10 && v.AddSubfield4().size() >= 10 &&
        v.AddSubfield4()[static_cast<size_t>(digit)] == 'T') {
        std::string uri;
        if (code == "4") {
            uri = Ini::ReadIniValueOrEmpty(file, "MarcRelatorCodesToURIs", text, 1000);
        } else {
            const std::string form = lookupForm(text);
            const std::string relator = Ini::ReadIniValueOrEmpty(file, "MarcRelatorTermsToCodes", form, 1000);
            if (!relator.empty()) {
                uri = Ini::ReadIniValueOrEmpty(file, "MarcRelatorCodesToURIs", relator, 1000);
            } else {
                const std::string rda = Ini::ReadIniValueOrEmpty(file, "MarcRelatorTermsToRdaRelatorTerms", form, 1000);
                if (!rda.empty()) uri = Ini::ReadIniValueOrEmpty(file, "RdaRelatorTermsToURIs", rda, 1000);
            }
        }
        if (!uri.empty()) v.Checks().SubfieldsToAdd += Sf('4') + uri;
    }
    auto& cache = v.CodedSubfieldValuesCache;
    int result = 0;
    std::string entry;
    if (const auto it = cache.find(text); it != cache.end()) {
        entry = it->second;
    } else {
        bool fromCache = false;
        if (text.size() > 1 && text.back() == '.') {
            const std::string stem = text.substr(0, text.size() - 1);
            if (const auto s = cache.find(stem); s != cache.end()) {
                entry = s->second;
                fromCache = true;
            } else {
                entry = Ini::ReadIniValue(file, "CodesForCodedSubfields", stem, "NONE", 1000);
            }
            if (entry != "NONE") {
                text = stem;
                result = 1;
            } else {
                cache[stem] = "NONE";
            }
        } else {
            entry = Ini::ReadIniValue(file, "CodesForCodedSubfields", text, "NONE", 1000);
        }
        if (!fromCache) cache[text] = entry;
    }
    // Messages quote the subfield as the record has it, not the list's key form.
    auto notDefined = [&] {
        v.AddRuleErrorMessage(0, 0, 0, tag, 0, 0,
                              "Code (" + value + ") in subfield $" + code + " of " + tag + " field not defined", "");
    };
    const std::string where = v.FormatBlock() + tag + "/" + code;
    const size_t at = entry == "NONE" ? std::string::npos : entry.find(where);
    const std::string ind1 = record.FldInd().substr(0, 1);
    if (at != std::string::npos) {
        if (at + where.size() < entry.size() && entry[at + where.size()] == '^') {
            v.AddRuleErrorMessage(0, 0, 0, tag, 0, 0,
                                  "Obsolete code (" + value + ") in subfield $" + code + " of " + tag + " field", "");
            return result;
        }
        if (code == "i" && (tag == "500" || tag == "510" || tag == "511")) {
            const DesignatorRow* row = FindDesignator(v.WorkingRecord1().NormString(text, true, "V"), tag, ind1, true);
            if (row) {
                const std::string designator = UCaseFirstWord(true, row->designator) + ":";
                const bool done = v.MakeNoChange()
                                      ? !v.ReportDesignatorRewriteAsUndefined() &&
                                            ProposeFirstI(v, record, tag, value, designator)
                                      : RewriteFirstI(v, record, tag, designator);
                if (!done) notDefined();
            }
        }
        return result;
    }
    if (!v.Local644NacoPrefix().empty() && StartsWith(v.NucCode(), v.Local644NacoPrefix()) && tag == "644" && code == "a" &&
        (StartsWith(value, "f (") || StartsWith(value, "p (")))
        return result;
    if (code == "w") {
        v.AddRuleErrorMessage(0, 0, 0, tag, 0, 0,
                              "Code (" + value + ") in subfield $" + code + " of " + tag + " field not valid", "");
    } else if (code == "i") {
        const DesignatorRow* row =
            v.MakeNoChange() && v.ReportDesignatorRewriteAsUndefined()
                ? nullptr
                : FindDesignator(v.WorkingRecord1().NormString(text, true, "V"), tag, ind1, false);
        const std::string designator = row ? UCaseFirstWord(true, row->designator) : std::string();
        const bool done = row && (v.MakeNoChange() ? ProposeFirstI(v, record, tag, value, designator)
                                                   : RewriteFirstI(v, record, tag, designator));
        if (!done) notDefined();
    } else if (code == "4") {
        // A URI in $4 is not a code; an unlisted code is reported.
        if (!Contains(value, "://")) notDefined();
    } else {
        notDefined();
    }
    return result;
}
