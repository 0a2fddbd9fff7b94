// The diacritics configuration "diacritics.cfg": the combining marks the validator knows,
// their bases, the halves of double marks and the known combinations.

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "chars/utf8_char.h"
#include "record/text/text_helpers.h"
#include "validation/certan.h"
#include "validation/configuration_file.h"

namespace {

// The text up to the first `delimiter` (all of it when there is none); `rest` is left
// with what follows the delimiter. The rows are cut as views: a copy of the rest of the row
// at each cut cost more than the row's reading.
std::string_view TakeUpTo(std::string_view& rest, char delimiter) {
    const size_t at = rest.find(delimiter);
    const std::string_view head = rest.substr(0, at);
    rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + 1);
    return head;
}

// "&H" and hex digits: the two characters before the digits are skipped.
std::string CodePoint(std::string_view field) {
    const std::string_view t = TrimBlanksView(field);
    return t.size() > 2 ? Utf8CharClass::UcsHex2Utf8(t.substr(2)) : "";
}

// Why a code point of a mark cannot be taken; empty when it can. A mark is a combining
// character: a letter, a digit or a blank taken for one would be "found" in every
// subfield code and word of a record.
std::string MarkProblem(std::string_view field, Utf8CharClass& ch) {
    const std::string t(TrimBlanksView(field));
    if (t.empty()) return "no code point is given";
    const bool hexDigits = t.size() > 2 && t.size() <= 8 && t.compare(0, 2, "&H") == 0 &&
                           t.find_first_not_of("0123456789ABCDEFabcdef", 2) == std::string::npos;
    if (!hexDigits) return "the code point " + t + " is not written as &H and up to six hex digits";
    if (std::strtol(t.c_str() + 2, nullptr, 16) > 0x10FFFF) return "the code point " + t + " lies beyond U+10FFFF";
    ch.SetUtf8Char(Utf8CharClass::UcsHex2Utf8(std::string_view(t).substr(2)));
    const std::string category = ch.Utf8CharCategory();
    if (category.size() != 2 || category[0] != 'M') return "the code point " + t + " is not a combining mark";
    return "";
}

// Why a field of code points separated by "/" cannot be taken; empty when it can.
std::string MarksProblem(std::string_view field, Utf8CharClass& ch) {
    std::string_view rest = field;
    if (TrimBlanksView(rest).empty()) return "no code point is given";
    while (!rest.empty()) {
        std::string why = MarkProblem(TakeUpTo(rest, '/'), ch);
        if (!why.empty()) return why;
    }
    return "";
}

std::string ReplaceBaseCodes(const std::string& text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const size_t at = text.find("&H", i);
        if (at == std::string::npos) {
            out += text.substr(i);
            break;
        }
        out += text.substr(i, at - i);
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        const std::string code = text.substr(at, end - at);
        const size_t slash = code.find('/');
        if (slash != std::string::npos)
            out += CodePoint(code.substr(slash + 1));
        else if (code.size() == 6)
            out += CodePoint(code);
        i = end;
    }
    return out;
}

// A token of two or more characters followed by a token that is not one character.
bool SkipsBaseTest(const std::string& bases, Utf8CharClass& ch) {
    std::vector<int> lengths;
    size_t i = 0;
    while (i < bases.size()) {
        while (i < bases.size() && bases[i] == ' ') ++i;
        if (i >= bases.size()) break;
        int characters = 0;
        while (i < bases.size() && bases[i] != ' ') {
            i += static_cast<size_t>(std::max<int>(1, ch.Utf8CharOctets(std::string_view(bases).substr(i))));
            ++characters;
        }
        lengths.push_back(characters);
    }
    for (size_t k = 0; k + 1 < lengths.size(); ++k)
        if (lengths[k] >= 2 && lengths[k + 1] != 1) return true;
    return false;
}

}  // namespace

void CertanClassUtf8::ReadAdditionalConfiguration_Diacritics() {
    Diacritics.assign(1, DiacriticEntry());
    DiacriticCombinations.assign(1, DiacriticEntry());
    DiacriticCount = DiacriticMax = DiacriticCombinationCount = DiacriticCombinationMax = 0;
    DiacriticCodes.clear();
    DiacriticCombinationCodes.clear();
    std::string content;
    if (!ReadConfigurationFile(*this, configurationFilePath_ + "diacritics.cfg", content,
                               "Diacritics are not tested against their base characters."))
        return;
    Utf8CharClass& ch = CharObject();
    ConfigurationRowProblems problems(configurationFilePath_ + "diacritics.cfg");
    long lineNumber = 0;
    bool combinationSection = false;
    bool firstHalfFlag = false;
    auto addCombination = [&](std::string_view name, std::string_view points, const std::string& baseText) {
        if (DiacriticCombinationCount >= 32767) return;
        ++DiacriticCombinationCount;
        if (DiacriticCombinationMax < DiacriticCombinationCount) {
            DiacriticCombinationMax = static_cast<int16_t>(DiacriticCombinationMax + 10);
            DiacriticCombinations.resize(static_cast<size_t>(DiacriticCombinationMax) + 1);
        }
        DiacriticEntry& e = DiacriticCombinations[static_cast<size_t>(DiacriticCombinationCount)];
        e = DiacriticEntry();
        e.Name = name;
        for (std::string_view rest = points; !rest.empty();) e.Code += CodePoint(TakeUpTo(rest, '/'));
        e.Bases = " " + ReplaceBaseCodes(baseText) + " ";
        e.SkipBaseTest = SkipsBaseTest(e.Bases, ch);
        DiacriticCombinationCodes.append(":").append(e.Code).append(":");
    };
    // The rows as lines: each ended by a line feed, the last one also without it.
    std::string_view unread = content;
    std::string collapsed;
    while (!unread.empty()) {
        std::string_view line = TakeUpTo(unread, '\n');
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        if (line[0] == '[') {
            combinationSection = line.find("Double") != std::string_view::npos;
            continue;
        }
        if (line[0] == '#') continue;
        // A run of tabs stands for one.
        if (line.find("\t\t") != std::string_view::npos) {
            collapsed = RemoveRepeatedCharacters(std::string(line), "\t");
            line = collapsed;
        }
        std::string_view rest = line;
        const std::string_view name = TakeUpTo(rest, '\t');
        TakeUpTo(rest, '\t');  // the mark's MARC-8 octet, which the table does not keep
        const std::string_view points = TakeUpTo(rest, '\t');
        const std::string baseText(rest);
        const std::string why = MarksProblem(points, ch);
        if (!why.empty()) {
            problems.Add(lineNumber, why);
            continue;
        }
        if (combinationSection) {
            addCombination(name, TrimBlanksView(points), baseText);
            continue;
        }
        if (DiacriticCount >= 32767) break;
        ++DiacriticCount;
        if (DiacriticMax < DiacriticCount) {
            DiacriticMax = static_cast<int16_t>(DiacriticMax + 10);
            Diacritics.resize(static_cast<size_t>(DiacriticMax) + 1);
        }
        DiacriticEntry& e = Diacritics[static_cast<size_t>(DiacriticCount)];
        e = DiacriticEntry();
        e.Name = name;
        std::string_view point = TrimBlanksView(points), partner;
        const size_t slash = point.find('/');
        if (slash != std::string_view::npos) {
            partner = point.substr(slash + 1);
            point = point.substr(0, slash);
            e.FirstHalf = true;
        }
        e.Code = CodePoint(point);
        DiacriticCodes += e.Code;
        e.Bases = " " + ReplaceBaseCodes(baseText) + " ";
        e.SecondHalf = firstHalfFlag;
        e.SkipBaseTest = e.FirstHalf || e.SecondHalf || SkipsBaseTest(e.Bases, ch);
        if (partner.empty()) {
            firstHalfFlag = false;
        } else {
            firstHalfFlag = true;
            addCombination(name, partner, baseText);
        }
    }
    TellConfigurationRows(*this, problems);
    // Every row ends with a line end: a last row without one is a file cut inside a row.
    if (!content.empty() && content.back() != '\n')
        ShowNotice(kConfigurationNoticeTitle, "The configuration file " + configurationFilePath_ +
                                                  "diacritics.cfg may be cut short: its last row (line " +
                                                  std::to_string(lineNumber) +
                                                  ") has no line end. The diacritics it lacks are reported as on "
                                                  "unrecognized base characters.");
}
