#include "romanization/romanization_samples.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/files.h"
#include "record/charset/vernacular.h"
#include "record/text/text_helpers.h"
#include "romanization/canonical_form.h"
#include "romanization/romanization_class.h"

namespace {

// Korean personal names go to the built-in conversion as the $a of a 100.
const std::string kKoreanNames = "korean_names";

// Sample keys that name a table the index does not offer (an older table, or another
// spelling of the key), each measured with the language the program offers for it.
const std::map<std::string, std::string>& SampleKeyLanguages() {
    static const std::map<std::string, std::string> languages = {
        {"hindi_devanagari", "hindi"},              // hindi_devanagari.yml: the older Devanagari base
        {"ethiopic", "ethiopic_generic"},           // ethiopic.yml: an older Ethiopic table
        {"even_evenki_cyrillic", "even-evenki_cyrillic"},
        {"eskimo_yuit_cyrillic", "yuit_cyrillic"},
        {"santali", "santali_ol_chiki"},
        {"sinhalese", "sinhala"},
    };
    return languages;
}

}  // namespace

std::u32string RomanizationComparisonForm(const std::string& text) {
    std::u32string folded;
    for (char32_t cp : CodePointsOf(TrimBlanks(text))) {
        // The two encodings of the romanization's ligature: the half marks U+FE20 and
        // U+FE21 around the second letter, or the double inverted breve U+0361 between.
        if (cp == 0xFE21) continue;
        folded += cp == 0xFE20 ? 0x0361 : cp;
    }
    std::u32string form = CanonicalDecomposition(Utf8Of(folded));
    // The line below a letter: the macron below (U+0331, "Ḏ") and the low line (U+0332),
    // the only one MARC-8 has, are one mark in a romanization (both of class 220).
    std::replace(form.begin(), form.end(), U'\u0331', U'\u0332');
    return form;
}

std::u32string RomanizationConsonantForm(const std::string& text) {
    std::u32string out;
    bool afterVowel = false;  // a mark goes with the letter before it
    for (char32_t cp : RomanizationComparisonForm(text)) {
        if (cp >= 'A' && cp <= 'Z') cp += 'a' - 'A';
        const bool mark = CanonicalCombiningClass(cp) != 0;
        if (mark) {
            // Marks below tell consonants apart (h, ḥ, ẖ); marks above are vowel length.
            if (!afterVowel && (cp == 0x0323 || cp == 0x0331 || cp == 0x0332 || cp == 0x032E)) out += cp;
            continue;
        }
        afterVowel = std::u32string_view(U"aeiouwy").find(cp) != std::u32string_view::npos;
        if (afterVowel) continue;
        if (cp == 0x02BE) cp = 0x02BC;
        if (cp == 0x02BF) cp = 0x02BB;
        if ((cp >= 'a' && cp <= 'z') || cp == 0x02BC || cp == 0x02BB) out += cp;
    }
    return out;
}

std::string KoreanNameHeadingForm(const std::string& name) {
    const std::string text = TrimBlanks(name);
    const size_t blank = text.find(' ');
    if (blank == std::string::npos || (blank > 0 && text[blank - 1] == ',')) return text;
    return text.substr(0, blank) + "," + text.substr(blank);
}

std::vector<RomanizationSampleRow> ReadRomanizationSamples(const std::string& csvText) {
    std::vector<RomanizationSampleRow> rows;
    size_t i = csvText.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    std::vector<std::string> fields(1);
    bool quoted = false;
    const auto endRow = [&] {
        if (!(fields.size() == 1 && fields[0].empty()) && fields.size() >= 2) {
            fields.resize(std::max<size_t>(fields.size(), 5));
            rows.push_back({fields[0], fields[1], fields[2], fields[3], fields[4]});
        }
        fields.assign(1, "");
    };
    for (; i < csvText.size(); ++i) {
        const char c = csvText[i];
        if (quoted) {
            if (c == '"' && i + 1 < csvText.size() && csvText[i + 1] == '"') fields.back() += '"', ++i;
            else if (c == '"') quoted = false;
            else fields.back() += c;
        } else if (c == '"') quoted = true;
        else if (c == ',') fields.emplace_back();
        else if (c == '\n') endRow();
        else if (c != '\r') fields.back() += c;
    }
    endRow();
    return rows;
}

std::vector<RomanizationAgreement> RomanizationSampleAgreement(
    const std::string& configFolder, const std::string& samplesFolder,
    const std::function<void(const RomanizationSampleRow&, const std::string&)>& disagreement) {
    namespace fs = std::filesystem;
    RomanizationClass assistant;
    assistant.SetConfigurationFilePath(configFolder);
    std::map<std::string, std::string> displayNames;  // key -> display name ("" without a file)
    std::map<std::pair<std::string, std::string>, RomanizationAgreement> table;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(samplesFolder))
        if (e.path().extension() == ".csv") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        // A file that cannot be read is named, as the measure would otherwise count none of
        // its rows and pass unseen.
        for (const RomanizationSampleRow& row : ReadRomanizationSamples(ReadWholeFileOrRaise(file))) {
            const std::string key = TrimBlanks(row.Key);
            auto name = displayNames.find(key);
            if (name == displayNames.end()) {
                const auto offered = SampleKeyLanguages().find(key);
                const std::string file = offered == SampleKeyLanguages().end() ? key : offered->second;
                const fs::path language = fs::path(configFolder) / "romanization" / (file + ".cfg");
                std::string display;
                if (fs::exists(language))
                    display = RomanizationClass::ReadLanguageSummary(ReadWholeFileOrRaise(language), 1).DisplayName;
                else if (key == kKoreanNames)
                    display = "&Korean";
                name = displayNames.emplace(key, display).first;
            }
            const std::string direction = TrimBlanks(row.Direction) == "r2s" ? "r2s" : "s2r";
            // Some files give a Latin-to-script row script first (arabic.csv): it is read
            // the other way round, from its Latin text to the script.
            RomanizationSampleRow turned = row;
            if (direction == "r2s" && VernacularDataPresent(row.Source) && !VernacularDataPresent(row.Expected))
                std::swap(turned.Source, turned.Expected);
            RomanizationAgreement& a = table[{key, direction}];
            a.Key = key;
            a.Direction = direction;
            ++a.Rows;
            if (name->second.empty()) continue;
            const bool capital = row.Options.find("capitalize") != std::string::npos;
            const bool personalName = key == kKoreanNames;
            // Script to Latin leaves text already in Latin script as it is (the Romanize
            // command copies such a subfield of a field it romanizes).
            // (A row whose Latin source is to become script, whatever its direction says,
            // is converted to the script: lepcha.csv gives such rows without a direction.)
            const std::string result =
                direction == "s2r" && !VernacularDataPresent(turned.Source) && !VernacularDataPresent(turned.Expected)
                    ? turned.Source
                    : assistant.RomanizeText("A", personalName ? "100" : "410", personalName || capital ? "a" : "c",
                                             turned.Source, name->second);
            // A Korean name is a 100 $a, whose heading form the conversion writes with a comma
            // after the surname ("Kang, Kam-ch'an"); the samples write the name in natural order.
            const std::string expected = personalName ? KoreanNameHeadingForm(turned.Expected) : turned.Expected;
            if (RomanizationConsonantForm(result) == RomanizationConsonantForm(expected)) ++a.ConsonantsAgreeing;
            if (RomanizationComparisonForm(result) == RomanizationComparisonForm(expected)) ++a.Agreeing;
            else if (disagreement) disagreement(row, result);
        }
    }
    std::vector<RomanizationAgreement> out;
    for (auto& [k, a] : table) out.push_back(a);
    return out;
}
