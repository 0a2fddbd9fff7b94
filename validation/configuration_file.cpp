#include "validation/configuration_file.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "platform/configuration_reading.h"
#include "platform/files.h"
#include "record/text/text_helpers.h"
#include "validation/certan.h"
#include "validation/table_text.h"

namespace {

void TellOnceInValidator(CertanClassUtf8& validator, const std::string& text) {
    const auto& told = validator.Notices();
    if (std::none_of(told.begin(), told.end(), [&](const ValidatorNotice& n) { return n.Text == text; }))
        validator.ShowNotice(kConfigurationNoticeTitle, text);
}

}  // namespace

bool ReadConfigurationFile(CertanClassUtf8& validator, const std::filesystem::path& file, std::string& content,
                           const std::string& without) {
    content.clear();
    std::string reason;
    if (!file.empty() && ReadWholeConfigurationFile(file, content, &reason)) return true;
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) return false;
    TellOnceInValidator(validator,
                        "The configuration file " + file.string() + " could not be read: " + reason + ". " + without);
    return false;
}

void TellMissingConfigurationFile(CertanClassUtf8& validator, const std::filesystem::path& file,
                                  const std::string& without) {
    TellOnceInValidator(validator, "The configuration file " + file.string() + " is missing. " + without);
}

void TellConfigurationRows(CertanClassUtf8& validator, const ConfigurationRowProblems& problems) {
    if (!problems.Empty()) validator.ShowNotice(kConfigurationNoticeTitle, problems.Text());
}

bool CheckIniConfigurationFile(CertanClassUtf8& validator, const std::filesystem::path& file,
                               const std::vector<std::string>& sections, const std::string& cut,
                               const IniRowCheck& rowCheck, bool tellUnreadable) {
    std::string content;
    const bool read = tellUnreadable ? ReadConfigurationFile(validator, file, content, cut) : ReadWholeConfigurationFile(file, content);
    if (!read) {
        // Not there: nothing to tell. There but unreadable: told by the reading; one whose
        // folder cannot be searched is not taken for clean either.
        std::error_code ec;
        return !file.empty() && !std::filesystem::exists(file, ec) && !ec;
    }
    const std::vector<std::string> problems = IniConfigurationProblems(file, content, sections, cut, rowCheck);
    for (const std::string& text : problems) validator.ShowNotice(kConfigurationNoticeTitle, text);
    return problems.empty();
}

std::string MasterFieldRowProblem(std::string_view value) {
    // "100 0 Heading--Personal Name": the tag, then 0 (not repeatable) or 1.
    const bool tag = value.size() >= 5 && std::isdigit(static_cast<unsigned char>(value[0])) &&
                     std::isdigit(static_cast<unsigned char>(value[1])) &&
                     std::isdigit(static_cast<unsigned char>(value[2])) && value[3] == ' ' &&
                     (value[4] == '0' || value[4] == '1');
    return tag ? "" : "the row is not a tag of three digits and its repeatability (0 or 1)";
}

std::string IndicatorRowProblem(std::string_view value) {
    // "0 Forename", "_ Undefined": a digit, a letter or "_" for the blank.
    const unsigned char c = value.empty() ? 0 : static_cast<unsigned char>(value[0]);
    const bool indicator = (std::isdigit(c) || std::islower(c) || c == '_') && (value.size() == 1 || value[1] == ' ');
    return indicator ? "" : "the row is not an indicator value (a digit, a lower-case letter or \"_\") and its name";
}

std::string SubfieldRowProblem(std::string_view value) {
    // "a 0  Personal name": the code, then 0 (not repeatable) or 1.
    const unsigned char c = value.empty() ? 0 : static_cast<unsigned char>(value[0]);
    const bool subfield = (std::isdigit(c) || std::islower(c)) && value.size() >= 3 && value[1] == ' ' &&
                          (value[2] == '0' || value[2] == '1');
    return subfield ? "" : "the row is not a subfield code (a digit or a lower-case letter) and its repeatability (0 or 1)";
}

std::string FixedFieldRowProblem(std::string_view row) {
    const size_t first = row.find_first_not_of(" \t");
    if (first == std::string_view::npos || row[first] == ';' || row[first] == '#') return "";
    if (row[first] == '[') return row.find(']', first) == std::string_view::npos ? "the section header has no \"]\"" : "";
    row.remove_prefix(first);
    const unsigned char c = static_cast<unsigned char>(row[0]);
    const bool keyStart = c == '_' || c == '|' || std::isalnum(c);
    const size_t equals = row.find('='), comma = row.find(',');
    // A code of a value list: "a=Increase in encoding level", "_=Undefined".
    if (keyStart && equals != std::string_view::npos && equals > 0 && (comma == std::string_view::npos || equals < comma))
        return "";
    std::vector<std::string_view> items;
    for (size_t at = 0;;) {
        const size_t next = row.find(',', at);
        items.push_back(row.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
        if (next == std::string_view::npos) break;
        at = next + 1;
    }
    if (!(c == '_' || c == '|' || std::isupper(c) || std::isdigit(c)) || items.size() < 5)
        return "the row is neither a definition (name, value list, position and length, each ended by a comma) nor "
               "KEY=VALUE";
    if (TrimBlanks(std::string(items[0])).empty()) return "the row gives no name";
    for (const size_t n : {size_t{2}, size_t{3}}) {
        const std::string number = TrimBlanks(std::string(items[n]));
        if (number.empty() || number.size() > 4 || number.find_first_not_of("0123456789") != std::string::npos)
            return "the row's position and length are not numbers of at most four digits";
    }
    return "";
}

namespace {

// A number of the tables: at most four digits.
bool ShortNumberText(std::string_view text) { return text.size() <= 4 && AllDigits(text); }

}  // namespace

std::string ObsoleteRowProblem(std::string_view section, std::string_view key, std::string_view value) {
    const std::string name = LowerAscii(std::string(section));
    const std::vector<std::string> words = Words(std::string(value));
    if (name == "subfields") {
        const bool tag = key.size() >= 3 && ShortNumberText(key.substr(0, 3)) &&
                         (key.size() == 3 || ShortNumberText(key.substr(3)));
        if (!tag) return "the key is not a tag (three digits, and a digit more for a second row of the field)";
        if (value.size() < 4 || value[3] != ' ' || words.size() < 3 || words[0].size() != 3)
            return "the row is not three subfield codes, the formats and the date, parted by blanks";
        return "";
    }
    if (name == "countryobsolete" || name == "languageobsolete")
        return words.size() < 2 ? "the row is not a code, a blank and its name" : "";
    const bool positions = name == "leader" || name.starts_with("007") || name.starts_with("008");
    if (!positions || key.empty() || !std::isdigit(static_cast<unsigned char>(key[0]))) return "";
    if (words.size() < (name == "leader" ? 5u : 4u) || !ShortNumberText(words[0]) || !ShortNumberText(words[1]))
        return "the row is not a position, a length, the codes, the formats and the date, parted by blanks";
    return "";
}

std::string FixedFieldLengthRowProblem(std::string_view value) {
    const size_t comma = value.find(',');
    const std::string least = TrimBlanks(std::string(value.substr(0, comma)));
    const std::string most = comma == std::string_view::npos ? least : TrimBlanks(std::string(value.substr(comma + 1)));
    if (!ShortNumberText(least) || !ShortNumberText(most)) return "the row is not a length, or the least and the most length, in digits";
    return "";
}

void CheckFixedFieldTable(CertanClassUtf8& validator, const std::filesystem::path& file) {
    std::string content;
    if (!ReadConfigurationFile(validator, file, content,
                               "The fixed fields it defines are reported as undefined."))
        return;
    ConfigurationRowProblems problems(file);
    // The sections the file holds, and those its rows send the reader to: a code row of a
    // list of kinds ("0=Leader of authority records,Leader") names the kind's section, a
    // definition ("Record status,LDR/05,5,1,") the section of its values. A file cut short
    // lacks some of them, and the positions they define would go unchecked in silence.
    std::set<std::string> held;
    std::vector<std::string> wanted;
    long lines = 0;
    bool kinds = false;
    ForEachConfigurationRow(content, [&](long line, std::string_view row) {
        lines = line;
        if (std::string why = FixedFieldRowProblem(row); !why.empty()) {
            problems.Add(line, why);
            return;
        }
        const std::string text = TrimBlanks(std::string(row));
        if (text.empty() || text[0] == ';' || text[0] == '#') return;
        if (text[0] == '[') {
            const std::string name = UpperAscii(TrimBlanks(text.substr(1, text.find(']') - 1)));
            held.insert(name);
            kinds = name.ends_with("CODE");
            return;
        }
        const size_t equals = text.find('='), comma = text.find(',');
        std::string section;
        if (equals != std::string::npos && (comma == std::string::npos || equals < comma)) {
            // Only a list of kinds ("[000Code]", "[008Code]") names a section, after its comma.
            if (kinds && comma == std::string::npos)
                problems.Add(line, "the row names no section of the kind's positions after a comma (\"0=Leader of "
                                   "authority records,Leader\")");
            else if (kinds)
                section = TrimBlanks(text.substr(text.rfind(',') + 1));
        } else if (comma != std::string::npos) {
            const size_t second = text.find(',', comma + 1);
            section = TrimBlanks(text.substr(comma + 1, second == std::string::npos ? std::string::npos : second - comma - 1));
            // Free text, and the lists of country.cfg and lang.cfg.
            const std::string list = UpperAscii(section);
            if (section.starts_with("<<<") || list == "COUNTRY" || list == "LANGUAGE") section.clear();
        }
        if (!section.empty() && std::find(wanted.begin(), wanted.end(), UpperAscii(section)) == wanted.end())
            wanted.push_back(UpperAscii(section));
    });
    TellConfigurationRows(validator, problems);
    std::string lacks;
    long missing = 0;
    for (const std::string& section : wanted) {
        if (held.count(section) != 0) continue;
        if (++missing <= 10) lacks += (lacks.empty() ? "[" : ", [") + section + "]";
    }
    if (missing > 10) lacks += " and " + std::to_string(missing - 10) + " more";
    const bool unended = !content.empty() && content.back() != '\n';
    if (lacks.empty() && !unended) return;
    std::string text = "The configuration file " + file.string() + " may be cut short:";
    if (!lacks.empty()) text += " it lacks " + lacks + ", which its rows name.";
    if (unended) text += " Its last row (line " + std::to_string(lines) + ") has no line end.";
    validator.ShowNotice(kConfigurationNoticeTitle,
                         text + " The positions those sections define are reported as undefined or not checked.");
}
