// The list sections of "Music6xxTo655.txt": rows that map a normalized heading or
// subdivision to ready-made candidate fields.
#include "fields/music/music650_to_382.h"
#include "fields/music/music_text.h"
#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/ini.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"
#include "settings/configuration_notices.h"

namespace Music650To382 {

namespace {

std::string AudienceTerm(const std::string& code) {
    if (code == "a") return "Preschool children";
    if (code == "b") return "School children";
    if (code == "c") return "Preteens";
    if (code == "d") return "Teenagers";
    return "Children";
}

}  // namespace

std::string Music650To382Class::ListsFile() const { return configurationFolder_ + "Music6xxTo655.txt"; }

bool Music650To382Class::Private_655_Initialize(Utf8MarcRecordClass& record) {
    InitializeStyleQualifiers(record);
    if (tablesChecked_) return tablesPresent_;
    tablesChecked_ = true;
    tablesPresent_ = false;
    if (spreadsheet_.empty()) {
        tablesChecked_ = false;
        return false;
    }
    // A candidate row of a list is a field (tag and indicators), its term and the term's
    // source, apart by tabs; one without them would give a field with no tag or no term.
    CheckIniConfigurationText(configurationFolder_, "Music6xxTo655.txt", {"FileSignature"},
                              "Headings it would map are given no 655 from its lists.",
                              [](std::string_view section, std::string_view key, std::string_view value) -> std::string {
                                  // The candidate rows are numbered (KEY_1, KEY_2 ...); [List12]
                                  // maps words to words.
                                  const size_t underscore = key.rfind('_');
                                  if (LowerAscii(std::string(section.substr(0, 4))) != "list" ||
                                      underscore == std::string_view::npos || underscore + 1 == key.size() ||
                                      key.find_first_not_of("0123456789", underscore + 1) != std::string_view::npos)
                                      return "";
                                  const size_t tab = value.find('\t');
                                  if (tab == std::string_view::npos || value.find('\t', tab + 1) == std::string_view::npos)
                                      return "the row is not a field, a term and its source apart by tabs";
                                  if (tab < 3) return "the row's field has no tag";
                                  return "";
                              });
    tablesPresent_ = IsTrue(Ini::ReadIniValue(ListsFile(), "FileSignature", "FilePresent", "FALSE", 100));
    return tablesPresent_;
}

void Music650To382Class::Private_655_TestAndAdd(const std::string& listId, const std::string& key,
                                                Utf8MarcRecordClass& record, std::string& returnedFields) {
    const std::string base = Underscored(key);
    const std::string leader06 = record.GetLeaderValue(6, 1);
    for (int n = 1;; ++n) {
        std::string rest = UtliMiscNonUtf8::ExpandUnicodeEscapes(
            Ini::ReadIniValueOrEmpty(ListsFile(), listId, base + "_" + std::to_string(n), 200));
        if (rest.empty()) return;
        YieldToEvents();
        std::string column1, column2;
        UtliMiscNonUtf8::SplitAtFirst(rest, column1, "\t");
        if (listId == "List6") {
            const size_t slashes = column1.find("//");
            const std::string types = slashes == std::string::npos ? column1 : column1.substr(0, slashes);
            if (leader06.empty() || types.find(leader06) == std::string::npos) continue;
            column1 = slashes == std::string::npos ? std::string() : column1.substr(slashes + 2);
        }
        UtliMiscNonUtf8::SplitAtFirst(rest, column2, "\t");
        std::string column3;
        UtliMiscNonUtf8::SplitAtFirst(rest, column3, "\t");
        std::string placeholder;
        std::string& holder = column2.find('{') != std::string::npos ? column2 : column3;
        const size_t brace = holder.find('{');
        if (brace != std::string::npos) {
            placeholder = holder.substr(brace);
            holder.erase(brace);
        }
        if (placeholder == "{1}") {
            AddCandidateField(record, "385", "  ", "a", AudienceTerm(record.Get008Value(22, 1)), "lcdgt", returnedFields);
            continue;
        }
        std::string indicators = column1.size() > 3 ? column1.substr(3, 2) : std::string();
        for (char& c : indicators)
            if (c == '#') c = ' ';
        AddCandidateField(record, column1.substr(0, 3), indicators, "a", record.XmlUnconditionText(column2),
                          column3, returnedFields);
    }
}

bool Music650To382Class::Private_655_TestLanguageCode(const std::string& languageCodes,
                                                      const std::string& languageName,
                                                      Utf8MarcRecordClass& record) {
    const int savedField = record.FldPointer();
    const int savedSubfield = record.SfdPointer();
    const std::string headingTag = record.FldTag();
    const std::string headingText = record.FldText();
    const std::string f008 = record.Get008Value(35, 3);
    std::vector<std::string> held;
    for (bool more = record.FldFindFirst("041", ""); more; more = record.FldFindNext("041", "")) {
        YieldToEvents();
        for (bool s = record.SfdFindFirst("a", ""); s; s = record.SfdFindNext("a", ""))
            for (size_t i = 0; i + 3 <= record.SfdText().size(); i += 3) held.push_back(record.SfdText().substr(i, 3));
    }
    record.SetFldPointer(savedField);
    record.SetSfdPointer(savedSubfield);
    std::string rest = TrimBlanks(languageCodes);
    std::string code;
    while (!rest.empty()) {
        YieldToEvents();
        code = rest.substr(0, 3);
        rest = TrimBlanks(rest.size() > 3 ? rest.substr(3) : std::string());
        if (code == f008) return true;
        for (const std::string& h : held)
            if (h == code) return true;
    }
    Private_655_AddMessage("Code " + code + " from " + languageName + " not found in record", headingTag,
                           Dollars(headingText));
    return false;
}

void Music650To382Class::AddDateFromSubdivisionY(Utf8MarcRecordClass& record, const std::string& text,
                                                 std::string& returnedFields) {
    const std::string n = TrimBlanks(record.NormString(text, true, "V"));
    // A year range: three or four digits, a hyphen, four digits.
    for (const size_t firstLength : {size_t{3}, size_t{4}}) {
        if (n.size() != firstLength + 5 || n[firstLength] != ' ' || !AllDigits(n.substr(0, firstLength)) ||
            !AllDigits(n.substr(firstLength + 1)))
            continue;
        std::string t = TrimBlanks(text);
        if (!t.empty() && (t.back() == ',' || t.back() == '.')) t = TrimBlanks(t.substr(0, t.size() - 1));
        const size_t hyphen = t.find('-');
        if (hyphen == std::string::npos) return;
        const std::string from = (firstLength == 3 ? "0" : "") + t.substr(0, hyphen);
        AddCandidateField(record, "046", "  ", "o", from + Sf('p') + t.substr(hyphen + 1), "edtf", returnedFields);
        return;
    }
    if (n.ends_with(" CENTURY")) {
        const std::string rest = TrimBlanks(n.substr(0, n.size() - 8));
        if (rest.size() <= 2) return;
        const std::string ending = rest.substr(rest.size() - 2);
        if (ending != "ST" && ending != "ND" && ending != "RD" && ending != "TH") return;
        const std::string number = rest.substr(0, rest.size() - 2);
        if (!AllDigits(number) || number.size() > 3) return;
        const int century = std::stoi(number);
        if (century <= 0) return;
        std::string two = std::to_string(century - 1);
        if (two.size() < 2) two = "0" + two;
        AddCandidateField(record, "046", "  ", "o", two, "", returnedFields);
        return;
    }
    if (n.size() > 3 && n.compare(0, 3, "TO ") == 0) {
        const std::string year = TrimBlanks(n.substr(3));
        if (year.size() == 4 && AllDigits(year)) AddCandidateField(record, "046", "  ", "p", year, "edtf", returnedFields);
    }
}

}  // namespace Music650To382
