// The diacritics configuration "diacritics.cfg": the combining marks the validator knows,
// their bases, the halves of double marks and the known combinations.

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "chars/utf8_char.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"
#include "validation/certan.h"
#include "validation/configuration_file.h"
using UtliMiscNonUtf8::SplitAtFirst;

namespace {

// "&H" and hex digits: the two characters before the digits are skipped.
std::string CodePoint(const std::string& field) {
    const std::string t = TrimBlanks(field);
    return t.size() > 2 ? Utf8CharClass::UcsHex2Utf8(t.substr(2)) : "";
}

// Why a code point of a mark cannot be taken; empty when it can. A mark is a combining
// character: a letter, a digit or a blank taken for one would be "found" in every
// subfield code and word of a record.
std::string MarkProblem(const std::string& field, Utf8CharClass& ch) {
    const std::string t = TrimBlanks(field);
    if (t.empty()) return "no code point is given";
    const bool hexDigits = t.size() > 2 && t.size() <= 8 && t.compare(0, 2, "&H") == 0 &&
                           t.find_first_not_of("0123456789ABCDEFabcdef", 2) == std::string::npos;
    if (!hexDigits) return "the code point " + t + " is not written as &H and up to six hex digits";
    if (std::strtol(t.c_str() + 2, nullptr, 16) > 0x10FFFF) return "the code point " + t + " lies beyond U+10FFFF";
    ch.SetUtf8Char(Utf8CharClass::UcsHex2Utf8(t.substr(2)));
    const std::string category = ch.Utf8CharCategory();
    if (category.size() != 2 || category[0] != 'M') return "the code point " + t + " is not a combining mark";
    return "";
}

// Why a field of code points separated by "/" cannot be taken; empty when it can.
std::string MarksProblem(const std::string& field, Utf8CharClass& ch) {
    std::string rest = field, one;
    if (TrimBlanks(rest).empty()) return "no code point is given";
    while (!rest.empty()) {
        SplitAtFirst(rest, one, "/");
        const std::string why = MarkProblem(one, ch);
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
    std::istringstream in(content);
    Utf8CharClass& ch = CharObject();
    ConfigurationRowProblems problems(configurationFilePath_ + "diacritics.cfg");
    long lineNumber = 0;
    bool combinationSection = false;
    bool firstHalfFlag = false;
    auto addCombination = [&](const std::string& name, const std::string& points, const std::string& baseText) {
        if (DiacriticCombinationCount >= 32767) return;
        ++DiacriticCombinationCount;
        if (DiacriticCombinationMax < DiacriticCombinationCount) {
            DiacriticCombinationMax = static_cast<int16_t>(DiacriticCombinationMax + 10);
            DiacriticCombinations.resize(static_cast<size_t>(DiacriticCombinationMax) + 1);
        }
        DiacriticEntry& e = DiacriticCombinations[static_cast<size_t>(DiacriticCombinationCount)];
        e = DiacriticEntry();
        e.Name = name;
        std::string rest = points, one;
        while (!rest.empty()) {
            SplitAtFirst(rest, one, "/");
            e.Code += CodePoint(one);
        }
        e.Bases = " " + ReplaceBaseCodes(baseText) + " ";
        e.SkipBaseTest = SkipsBaseTest(e.Bases, ch);
        DiacriticCombinationCodes += ":" + e.Code + ":";
    };
    std::string line;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line[0] == '[') {
            combinationSection = line.find("Double") != std::string::npos;
            continue;
        }
        if (line[0] == '#') continue;
        line = RemoveRepeatedCharacters(line, "\t");
        std::string rest = line, name, marc8, points;
        SplitAtFirst(rest, name, "\t");
        SplitAtFirst(rest, marc8, "\t");
        SplitAtFirst(rest, points, "\t");
        const std::string baseText = rest;
        const std::string why = MarksProblem(points, ch);
        if (!why.empty()) {
            problems.Add(lineNumber, why);
            continue;
        }
        if (combinationSection) {
            addCombination(name, TrimBlanks(points), baseText);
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
        std::string point = TrimBlanks(points), partner;
        const size_t slash = point.find('/');
        if (slash != std::string::npos) {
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
