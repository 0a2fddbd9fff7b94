#include "fields/music/music_fields.h"

#include <cctype>
#include <sstream>

#include "platform/events.h"
#include "platform/files.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"
#include "settings/config_lists.h"
#include "settings/configuration_notices.h"

namespace PellworthMusicFieldsEtc {

namespace {

const char* const kThematicFile = "ComposerThematic.Authorized.txt";
const char* const kThematicSource = "mlati";

struct HeadingParts {
    std::string composer;
    std::string title;
};

// The composer part (the subfields before the first $t) and the title part ($t and
// what follows) of the first 1XX, each as blank-joined comparison forms.
HeadingParts ComposerAndTitleParts(Utf8MarcRecordClass& record) {
    HeadingParts parts;
    for (bool more = record.FldMoveFirst(true); more; more = record.FldMoveNext(true)) {
        YieldToEvents();
        const std::string tag = record.FldTag();
        if (tag.empty() || tag[0] != '1') continue;
        bool inTitle = false;
        for (bool s = record.SfdMoveFirst(true); s; s = record.SfdMoveNext(true)) {
            YieldToEvents();
            if (record.SfdCode() == "t") inTitle = true;
            std::string& part = inTitle ? parts.title : parts.composer;
            const std::string norm = record.SfdNorm();
            if (norm.empty()) continue;
            if (!part.empty()) part += " ";
            part += norm;
        }
        break;
    }
    return parts;
}

const ComposerEntry* FindComposer(const std::string& composerPart) {
    const ComposerThematicState& s = ComposerThematic();
    const auto it = s.ComposerIndex.find(composerPart);
    if (it == s.ComposerIndex.end()) return nullptr;
    const size_t position = static_cast<size_t>(it->second);
    if (position < 1 || position > s.ComposerList.size()) return nullptr;
    return &s.ComposerList[position - 1];
}

bool HasNoCase(const std::string& text, const std::string& find) {
    return InStrNoCase(text, find) > 0;
}

// The catalogue of the composer treated apart: the keyboard catalogue for a keyboard
// title, otherwise the first other one; null when the composer is not that one or
// none qualifies.
const ThematicCatalogue* ApartCatalogue(const ComposerEntry& entry, const HeadingParts& parts) {
    const ComposerThematicState& s = ComposerThematic();
    if (s.ApartComposerText.empty() || s.ApartKeyboardCodeWord.empty()) return nullptr;
    if (parts.composer.find(s.ApartComposerText) == std::string::npos) return nullptr;
    const bool keyboard = HasNoCase(parts.title, "KEYBOARD INSTRUMENT");
    for (const ThematicCatalogue& c : entry.Catalogues) {
        YieldToEvents();
        if (HasNoCase(c.CatalogueCode, s.ApartKeyboardCodeWord) == keyboard) return &c;
    }
    return nullptr;
}

// The first catalogue, in file order, whose prefix occurs in the text.
const ThematicCatalogue* CatalogueInText(const ComposerEntry& entry, const std::string& text) {
    for (const ThematicCatalogue& c : entry.Catalogues) {
        YieldToEvents();
        if (text.find(c.NumberPrefix) != std::string::npos) return &c;
    }
    return nullptr;
}

const ThematicCatalogue* CatalogueWithPrefix(const ComposerEntry& entry, const std::string& prefix) {
    for (const ThematicCatalogue& c : entry.Catalogues)
        if (c.NumberPrefix == prefix) return &c;
    return nullptr;
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A number that lacks the full stop ending a prefix ("P12" or "P 12" for "P."): the
// catalogue and the number rewritten, examined at the first digit that follows a
// letter, a full stop or a blank.
const ThematicCatalogue* CatalogueMissingFullStop(const ComposerEntry& entry, std::string& text) {
    if (text.size() < 2) return nullptr;
    for (size_t i = 1; i < text.size(); ++i) {
        const char before = text[i - 1];
        if (!IsDigit(text[i]) || !(IsAsciiLetter(before) || before == '.' || before == ' ')) continue;
        if (before == '.') return nullptr;
        const std::string rest = TrimBlanks(text.substr(i));
        const std::string p = before == ' ' ? TrimBlanks(text.substr(0, i)) : text.substr(0, i);
        const ThematicCatalogue* c = CatalogueWithPrefix(entry, p + ".");
        if (c != nullptr) text = p + (before == ' ' ? ". " : ".") + rest;
        return c;
    }
    return nullptr;
}

void EnsureLoaded(Utf8MarcRecordClass& record) {
    if (ComposerThematic().ComposerCount == 0) LoadComposerThematicIndexes(record);
}

bool FirstSubfieldText(Utf8MarcRecordClass& record, const std::string& code, std::string& text) {
    if (!record.SfdFindFirst(code, "")) return false;
    text = record.SfdText();
    return true;
}

}  // namespace

ComposerThematicState& ComposerThematic() {
    static ComposerThematicState state;
    return state;
}

void ClearComposerThematicIndexes() {
    ComposerThematicState& s = ComposerThematic();
    s.ComposerIndex.clear();
    s.ComposerList.clear();
    s.ComposerCount = 0;
}

void LoadComposerThematicIndexes(Utf8MarcRecordClass& record) {
    // A table read again replaces the one before, so the index and the list agree.
    ClearComposerThematicIndexes();
    ComposerThematicState& s = ComposerThematic();
    std::string content;
    if (!ReadConfigurationText(ConfigurationFolder(), kThematicFile, content,
                               "No composer's thematic index is known."))
        return;
    ConfigurationRowProblems problems(FindFileNoCase(ConfigurationFolder(), kThematicFile));
    ForEachConfigurationRow(content, [&](long number, std::string_view row) {
        YieldToEvents();
        std::string line(row);
        // A blank line would enter an empty composer, which every record without a
        // heading would match.
        if (TrimBlanks(line).empty()) return;
        if (!IsWellFormedUtf8(line)) {
            problems.Add(number, "the row is not UTF-8 text");
            return;
        }
        if (line.find('\t') == std::string::npos) {
            problems.Add(number, "the row is not a composer and a catalogue code apart by a tab");
            return;
        }
        if (TrimBlanks(record.NormString(line.substr(0, line.find('\t')), true, "V")).empty()) {
            problems.Add(number, "the row gives no composer");
            return;
        }
        std::string composer, code;
        UtliMiscNonUtf8::SplitAtFirst(line, composer, "\t");
        UtliMiscNonUtf8::SplitAtFirst(line, code, "\t");
        if (TrimBlanks(code).empty()) {
            problems.Add(number, "the row gives no catalogue code");
            return;
        }
        const std::string key = TrimBlanks(record.NormString(composer, true, "V"));
        int position = 0;
        const auto it = s.ComposerIndex.find(key);
        if (it == s.ComposerIndex.end()) {
            position = ++s.ComposerCount;
            s.ComposerIndex.emplace(key, position);
            ComposerEntry entry;
            entry.Composer = key;
            s.ComposerList.push_back(std::move(entry));
        } else {
            position = it->second;
        }
        ComposerEntry& entry = s.ComposerList[static_cast<size_t>(position - 1)];
        entry.Catalogues.push_back({code, line});
        ++entry.CatalogueCount;
    });
    problems.Tell();
}

bool FindThematicIndexNumber(std::string& text, std::string& catalogueCode, std::string& sourceCode,
                             Utf8MarcRecordClass& record) {
    EnsureLoaded(record);
    const HeadingParts parts = ComposerAndTitleParts(record);
    const ComposerEntry* entry = FindComposer(parts.composer);
    if (entry == nullptr) return false;
    const ThematicCatalogue* c = ApartCatalogue(*entry, parts);
    if (c == nullptr) c = CatalogueInText(*entry, text);
    if (c == nullptr) c = CatalogueMissingFullStop(*entry, text);
    if (c == nullptr) return false;
    catalogueCode = c->CatalogueCode;
    sourceCode = kThematicSource;
    return true;
}

std::vector<std::pair<std::string, std::string>> ComposerThematicEntries(const std::string& composerKey) {
    Utf8MarcRecordClass scratch;
    EnsureLoaded(scratch);
    std::vector<std::pair<std::string, std::string>> entries;
    const ComposerEntry* entry = FindComposer(TrimBlanks(composerKey));
    if (entry == nullptr) return entries;
    for (const ThematicCatalogue& c : entry->Catalogues) entries.emplace_back(c.CatalogueCode, c.NumberPrefix);
    return entries;
}

bool Add383ThematicIndexCode(Utf8MarcRecordClass& record) {
    if (!record.FldFindFirst("383", "")) return false;
    EnsureLoaded(record);
    const HeadingParts parts = ComposerAndTitleParts(record);
    const ComposerEntry* entry = FindComposer(parts.composer);
    if (entry == nullptr) return false;
    bool added = false;
    for (bool more = record.FldFindFirst("383", ""); more; more = record.FldFindNext("383", "")) {
        YieldToEvents();
        if (record.SfdFindFirst("2", "") || record.SfdFindFirst("d", "")) continue;
        const ThematicCatalogue* c = ApartCatalogue(*entry, parts);
        std::string number;
        if (c == nullptr) {
            if (FirstSubfieldText(record, "c", number)) {
                c = CatalogueInText(*entry, number);
            } else if (FirstSubfieldText(record, "a", number)) {
                c = CatalogueInText(*entry, number);
                if (c != nullptr && record.SfdFindFirst("a", "")) record.SetSfdCode("c");
            }
        }
        if (c == nullptr) continue;
        const std::string code = c->CatalogueCode;
        record.SfdAdd("d", code);
        record.SfdAdd("2", kThematicSource);
        added = true;
    }
    return added;
}

}  // namespace PellworthMusicFieldsEtc
