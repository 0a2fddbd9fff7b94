#include "romanization/romanization_class.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <span>
#include <sstream>
#include <unordered_map>

#include "platform/error.h"
#include "platform/configuration_reading.h"
#include "platform/files.h"
#include "record/charset/vernacular.h"
#include "record/text/ini.h"
#include "record/text/text_helpers.h"
#include "settings/configuration_notices.h"
#include "romanization/canonical_form.h"

namespace {

constexpr const char* kWordEndCharacters = " -.,;:!])";

// The whole first UTF-8 character (cut at the text's end).
std::string_view FirstCharacter(std::string_view text) {
    if (text.empty()) return text;
    const auto lead = static_cast<unsigned char>(text[0]);
    const size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return text.substr(0, n);
}

// The whole UTF-8 character at 0-based `i` (cut at the text's end).
std::string CharAt(const std::string& text, size_t i) {
    if (i >= text.size()) return "";
    return std::string(FirstCharacter(std::string_view(text).substr(i)));
}

// The octets of `count` characters from 0-based `i`.
std::string CharactersAt(const std::string& text, size_t i, long count) {
    size_t end = i;
    for (long k = 0; k < count && end < text.size(); ++k) end += CharAt(text, end).size();
    return text.substr(i, end - i);
}

bool IsWordEndOctet(char c) { return std::string_view(kWordEndCharacters).find(c) != std::string_view::npos; }

// Key before the first `sep` (the whole line when there is none), value after it.
void SplitAtFirst(std::span<char> line, size_t at, std::span<char>& key, std::span<char>& value) {
    if (at >= line.size()) {
        key = line;
        value = {};
    } else {
        key = line.first(at);
        value = line.subspan(at + 1);
    }
}

std::string_view ViewOf(std::span<const char> text) { return {text.data(), text.size()}; }

// Whether a text may hold the character notation ("_", "&H", "U+"): one pass over it
// (find_first_of asks the needle for every octet of the text).
bool MayHoldNotation(std::string_view text) {
    for (char c : text)
        if (c == '_' || c == '&' || c == 'U') return true;
    return false;
}

// Where the octets that may begin character notation ("_", "&", "U") stand in a text, in
// order: a line holds notation only where one of them falls in it.
std::vector<size_t> NotationMarks(std::string_view text) {
    std::vector<size_t> marks;
    for (const char c : {'_', '&', 'U'}) {
        for (size_t at = text.find(c); at != std::string_view::npos; at = text.find(c, at + 1)) marks.push_back(at);
    }
    std::sort(marks.begin(), marks.end());
    return marks;
}

// While a language's tables are built: the lower-case forms of the non-ASCII sources its
// folder's tables met so far. The language files repeat their parents' tables, so most
// sources recur from file to file; a folder works each out once.
struct FolderLoad {
    std::unordered_map<std::string, std::string>* LowerCaseForms = nullptr;
};
FolderLoad& CurrentLoad() {
    thread_local FolderLoad load;
    return load;
}

std::string LowerCaseOf(const std::string& source, Utf8CharClass& chars) {
    auto* known = CurrentLoad().LowerCaseForms;
    if (known == nullptr) return SafeLCase(true, source, &chars);
    if (const auto it = known->find(source); it != known->end()) return it->second;
    std::string lower = SafeLCase(true, source, &chars);
    known->emplace(source, lower);
    return lower;
}

// The decoded form of a text of the line, written over the line where it fits (decoding
// never lengthens it but for odd notation), `text` then viewing it; false when it did not
// fit and `made` holds it.
bool DecodeInPlace(std::span<char>& text, std::string& made) {
    const std::string_view view = ViewOf(text);
    if (!MayHoldNotation(view)) return true;
    if (view.find('&') == std::string_view::npos && view.find("U+") == std::string_view::npos) {
        for (char& c : text)
            if (c == '_') c = ' ';
        return true;
    }
    made = RomanizationClass::DecodeCharacterNotation(std::string(view));
    if (made.size() > text.size()) return false;
    std::copy(made.begin(), made.end(), text.begin());
    text = text.first(made.size());
    return true;
}

// `text`'s new form, over it where it fits, else kept by the table.
std::string_view Replace(RomanizationTable& table, std::span<char>& text, bool& inPlace, const std::string& form) {
    if (inPlace && form.size() <= text.size()) {
        std::copy(form.begin(), form.end(), text.begin());
        text = text.first(form.size());
        return ViewOf(text);
    }
    inPlace = false;
    return table.Keep(form);
}

// One mapping line, its key and value parts of the language file's content (changed in
// place as they are read). `notation`: whether the line may hold character notation.
// A mapping line's source without its truncation marks; `front` and `behind` tell which
// it had. Only a mark of one character is ever compared.
std::span<char> WithoutTruncationMarks(std::span<char> source, const std::string& truncation, bool& front,
                                       bool& behind) {
    front = behind = false;
    if (truncation.size() == 1 && !source.empty()) {
        if (source.front() == truncation[0]) {
            source = source.subspan(1);
            front = true;
        }
        if (!source.empty() && source.back() == truncation[0]) {
            source = source.first(source.size() - 1);
            behind = true;
        }
    }
    return source;
}

// Whether a mapping line gives its table a mapping: its source is not empty without its
// truncation marks and once its notation is decoded (AddMappingLine drops the others).
bool MappingLineHasSource(std::span<char> source, const std::string& truncation) {
    bool front = false, behind = false;
    const std::string_view bare = ViewOf(WithoutTruncationMarks(source, truncation, front, behind));
    if (bare.empty()) return false;
    return !MayHoldNotation(bare) || !RomanizationClass::DecodeCharacterNotation(std::string(bare)).empty();
}

void AddMappingLine(RomanizationLanguageRecord& language, RomanizationTable& table,
                    std::vector<RomanizationMapping>& mappings, bool latinToScript, const std::string& truncation,
                    std::span<char> source, std::span<char> target, bool notation, Utf8CharClass& chars) {
    bool front = false, behind = false;
    source = WithoutTruncationMarks(source, truncation, front, behind);
    RomanizationMapping m;
    std::string made;
    std::string_view targetText = !notation || DecodeInPlace(target, made) ? ViewOf(target) : table.Keep(made);
    bool sourceInPlace = !notation || DecodeInPlace(source, made);
    std::string_view sourceText = sourceInPlace ? ViewOf(source) : table.Keep(made);
    if (sourceText.empty()) return;  // nothing could ever be looked up by it
    const size_t slash = targetText.find('/');
    if (slash != std::string_view::npos) {
        m.ContextForm = targetText.substr(0, slash);
        m.HasContextForm = !m.ContextForm.empty();
        targetText.remove_prefix(slash + 1);
    }
    if (latinToScript && language.AllowCaseVariation) {
        bool ascii = true;
        for (unsigned char c : sourceText) ascii = ascii && c < 0x80;
        if (ascii && sourceInPlace) {
            for (char& c : source)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        } else if (ascii) {
            std::string lower(sourceText);
            for (char& c : lower)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            sourceText = table.Keep(lower);
        } else {
            const std::string lower = LowerCaseOf(std::string(sourceText), chars);
            if (lower != sourceText) sourceText = Replace(table, source, sourceInPlace, lower);
        }
    }
    m.Source = sourceText;
    m.Target = targetText;
    m.SourceLengthInCharacters = static_cast<int32_t>(Utf8CharacterCount(m.Source));
    m.SourceLengthInOctets = static_cast<int32_t>(m.Source.size());
    m.WordStartOnly = behind && !front;
    m.WordEndOnly = front && !behind;
    m.InsideWordOnly = front && behind;
    mappings.push_back(m);
}

}  // namespace

namespace {

// Room for the texts a table makes itself (rare: odd notation, case forms that grow).
constexpr size_t kTextBlock = 4096;

}  // namespace

uint64_t FirstCharacterIndex::KeyOf(std::string_view firstCharacter) {
    if (firstCharacter.size() > 4) return 0;
    uint64_t key = firstCharacter.size() + 1;
    for (const char c : firstCharacter) key = (key << 8) | static_cast<unsigned char>(c);
    return key;
}

size_t FirstCharacterIndex::SlotOf(uint64_t key) const {
    const size_t mask = slots_.size() - 1;
    size_t at = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    while (slots_[at].Key != 0 && slots_[at].Key != key) at = (at + 1) & mask;
    return at;
}

int FirstCharacterIndex::Find(std::string_view firstCharacter) const {
    const uint64_t key = KeyOf(firstCharacter);
    if (key == 0 || slots_.empty()) return 0;
    return slots_[SlotOf(key)].Number;
}

int FirstCharacterIndex::at(std::string_view firstCharacter) const {
    const int number = Find(firstCharacter);
    if (number == 0) RaiseError(kSubscriptOutOfRange, "RomanizationClass", "No group for that first character");
    return number;
}

int FirstCharacterIndex::FindOrAdd(uint64_t key, int number) {
    // At most half full.
    if (2 * (count_ + 1) > slots_.size()) {
        std::vector<Slot> old(std::max<size_t>(16, 2 * slots_.size()));
        old.swap(slots_);
        for (const Slot& slot : old)
            if (slot.Key != 0) slots_[SlotOf(slot.Key)] = slot;
    }
    Slot& slot = slots_[SlotOf(key)];
    if (slot.Key == 0) {
        slot = {key, number};
        ++count_;
    }
    return slot.Number;
}

RomanizationTable::RomanizationTable(const RomanizationTable& other)
    : FirstCharacterGroup(other.FirstCharacterGroup),
      Groups(other.Groups),
      mappings_(other.mappings_),
      texts_(other.texts_),
      lastIsBlock_(other.lastIsBlock_) {
    PlaceGroups();
}

RomanizationTable& RomanizationTable::operator=(const RomanizationTable& other) {
    if (this != &other) *this = RomanizationTable(other);
    return *this;
}

void RomanizationTable::PlaceGroups() {
    size_t at = 0;
    for (auto& group : Groups) {
        group = std::span<const RomanizationMapping>(mappings_.data() + at, group.size());
        at += group.size();
    }
}

std::string_view RomanizationTable::Keep(std::string_view text) {
    if (text.empty()) return {};
    if (!lastIsBlock_ || texts_.back()->capacity() - texts_.back()->size() < text.size()) {
        auto block = std::make_shared<std::string>();
        block->reserve(std::max(kTextBlock, text.size()));
        texts_.push_back(std::move(block));
        lastIsBlock_ = true;
    }
    std::string& block = *texts_.back();
    const size_t at = block.size();
    block.append(text);
    return std::string_view(block).substr(at);
}

void RomanizationTable::KeepAlive(std::shared_ptr<std::string> text) {
    texts_.push_back(std::move(text));
    lastIsBlock_ = false;
}

void RomanizationTable::Add(const RomanizationMapping& mapping) {
    RomanizationMapping own = mapping;
    own.Source = Keep(mapping.Source);
    own.Target = Keep(mapping.Target);
    own.ContextForm = Keep(mapping.ContextForm);
    AddAllKept({own});
}

void RomanizationTable::AddAllKept(const std::vector<RomanizationMapping>& mappings) {
    if (mappings.empty()) return;
    // The group of each, new groups at the end; then every group's members in one block:
    // those it had, then the new ones in turn.
    std::vector<int> numbers;
    numbers.reserve(mappings.size());
    std::vector<size_t> counts(Groups.size());
    uint64_t previous = 0;  // sorted tables repeat a first character from line to line
    int number = 0;
    for (const RomanizationMapping& m : mappings) {
        const uint64_t key = FirstCharacterIndex::KeyOf(FirstCharacter(m.Source));
        if (key != previous) {
            number = FirstCharacterGroup.FindOrAdd(key, static_cast<int>(counts.size()) + 1);
            previous = key;
        }
        if (static_cast<size_t>(number) > counts.size()) counts.push_back(0);
        ++counts[static_cast<size_t>(number - 1)];
        numbers.push_back(number);
    }
    std::vector<size_t> next(counts.size());
    size_t at = 0;
    for (size_t g = 0; g < counts.size(); ++g) {
        next[g] = at + (g < Groups.size() ? Groups[g].size() : 0);
        at = next[g] + counts[g];
    }
    std::vector<RomanizationMapping> placed(at);
    at = 0;
    for (const auto& group : Groups) {
        std::copy(group.begin(), group.end(), placed.begin() + static_cast<std::ptrdiff_t>(at));
        at += group.size() + counts[static_cast<size_t>(&group - Groups.data())];
    }
    for (size_t i = 0; i < mappings.size(); ++i) placed[next[static_cast<size_t>(numbers[i] - 1)]++] = mappings[i];
    mappings_ = std::move(placed);
    for (size_t g = 0; g < counts.size(); ++g) {
        const size_t size = (g < Groups.size() ? Groups[g].size() : 0) + counts[g];
        if (g < Groups.size()) Groups[g] = std::span<const RomanizationMapping>(mappings_.data(), size);
        else Groups.emplace_back(mappings_.data(), size);
    }
    PlaceGroups();
}

const std::span<const RomanizationMapping>* RomanizationTable::GroupFor(std::string_view firstCharacter) const {
    const int number = FirstCharacterGroup.Find(firstCharacter);
    return number == 0 ? nullptr : &Groups[static_cast<size_t>(number - 1)];
}

RomanizationClass::RomanizationClass() = default;

std::string RomanizationClass::DecodeCharacterNotation(const std::string& text) {
    if (!MayHoldNotation(text)) return text;
    std::string out = text;
    for (char& c : out)
        if (c == '_') c = ' ';
    for (const char* prefix : {"&H", "U+", "&x", "&X", "&h"}) {
        for (size_t at = out.find(prefix); at != std::string::npos; at = out.find(prefix)) {
            const std::string digits = out.substr(at + 2, 4);
            out = out.substr(0, at) + Utf8CharClass::UcsHex2Utf8(digits) + out.substr(at + 2 + digits.size());
        }
    }
    return out;
}

namespace {

enum class LanguageFileSection { None, General, RomanToScript, ScriptToRoman, Other };

// Walks a language file by its layout, for both readings of it (the summary and the whole
// record): passes over empty and comment lines, keeps the section, sets the language's
// [GENERAL] values and the tables' settings, and hands each mapping line (source, target,
// whether it may hold notation, the truncation mark in force) to `onMapping` and each
// line of a section the format does not know to `onOther`. Each returns whether it wants
// the section's further lines; when not, the walk passes over them to the next header.
// `marks` (NotationMarks of the text, or nullptr: any line may) tells which lines may
// hold character notation. The walk itself never changes the text.
template <class OnMapping, class OnOther>
void WalkLanguageFile(std::string& text, int number, RomanizationLanguageRecord& language,
                      const std::vector<size_t>* marks, OnMapping&& onMapping, OnOther&& onOther) {
    using Section = LanguageFileSection;
    std::string truncation = "%";
    Section section = Section::None;
    std::string otherSection;
    size_t nextMark = 0;
    bool passOver = false;
    for (size_t start = 0; start < text.size();) {
        if (passOver) {
            // A header is a line that opens with "["; `start` follows a line's end. A "[" is
            // rare in a table line, so the search is for it, not for a line's end.
            passOver = false;
            size_t header = text.find('[', start);
            while (header != std::string::npos && text[header - 1] != '\n') header = text.find('[', header + 1);
            if (header == std::string::npos) break;
            start = header;
        }
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::span<char> line(text.data() + start, end - start);
        bool notation = true;
        if (marks != nullptr) {
            while (nextMark < marks->size() && (*marks)[nextMark] < start) ++nextMark;
            notation = nextMark < marks->size() && (*marks)[nextMark] < end;
        }
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line = line.first(line.size() - 1);
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            const std::string header = TrimBlanks(UpperAscii(std::string(ViewOf(line))));
            if (header == "[GENERAL]") section = Section::General;
            else if (header == "[ROMANTOSCRIPT]") section = Section::RomanToScript;
            else if (header == "[SCRIPTTOROMAN]") section = Section::ScriptToRoman;
            else if (language.NoRomanization) break;
            else {
                section = Section::Other;
                otherSection = header.size() > 2 && header.back() == ']' ? header.substr(1, header.size() - 2) : header;
            }
            continue;
        }
        if (section == Section::Other) {
            passOver = !onOther(otherSection, ViewOf(line));
            continue;
        }
        std::span<char> keyPart, valuePart;
        if (section == Section::General) {
            SplitAtFirst(line, ViewOf(line).find('='), keyPart, valuePart);
            const std::string_view key = ViewOf(keyPart);
            const std::string value(ViewOf(valuePart));
            if (key == "DisplayName") language.DisplayName = value;
            else if (key == "Name") language.Name = value;
            else if (key == "Code") language.Code = value;
            else if (key == "NoRomanization") language.NoRomanization = IsTrue(value);
            else if (key == "DoNotUse880Field") language.DoNotUse880Field = IsTrue(value);
            else if (key == "AllowCaseVariation") language.AllowCaseVariation = IsTrue(value);
            else if (key == "AllowDefineButton") language.AllowDefineButton = IsTrue(value);
            else if (key == "BySyllables") language.BySyllables = IsTrue(value);
            else if (key == "RightToLeft") language.RightToLeft = IsTrue(value);
            else if (key == "ApostropheCharacters") {
                language.ApostropheCharacters = RomanizationClass::DecodeCharacterNotation(value);
                if (!language.ApostropheCharacters.empty()) language.HasApostropheCharacters = true;
            } else if (key == "Truncation") truncation = value;
            continue;
        }
        if (section != Section::RomanToScript && section != Section::ScriptToRoman) continue;
        const bool r2s = section == Section::RomanToScript;
        if (const size_t equals = ViewOf(line).find('='); equals != std::string_view::npos) {
            SplitAtFirst(line, equals, keyPart, valuePart);
            const std::string_view key = ViewOf(keyPart);
            const auto value = [&valuePart] { return std::string(ViewOf(valuePart)); };
            if (key == "FieldsIncluded") (r2s ? language.R2sFieldsIncluded : language.S2rFieldsIncluded) = value();
            else if (key == "SubfieldsAlwaysExcluded")
                (r2s ? language.R2sSubfieldsAlwaysExcluded : language.S2rSubfieldsAlwaysExcluded) = value();
            else if (key == "OtherSubfieldsExcludedByTag")
                (r2s ? language.R2sOtherSubfieldsExcludedByTag : language.S2rOtherSubfieldsExcludedByTag) = value();
            else if (r2s && key == "Subfield6Code") language.R2sSubfield6Code = value();
            else if (r2s && key == "IncludeFormattingCharactersLcPattern")
                language.R2sIncludeFormattingCharactersLcPattern = true;
            else if (r2s && key == "CreateEmpty880s") language.R2sCreateEmpty880s = true;
            else if (!r2s && key == "UppercaseFirstCharacterInSubfield")
                language.UppercaseFirstCharacterInSubfield = value();
            else if (!r2s && key == "PersonalNameHandling") language.PersonalNameHandling = IsTrue(value());
            else if (!r2s && key == "CreateEmptyFields") language.S2rCreateEmptyFields = true;
            else passOver = !onMapping(r2s, keyPart, valuePart, notation, truncation);
        } else if (const size_t tab = ViewOf(line).find('\t'); tab != std::string_view::npos) {
            SplitAtFirst(line, tab, keyPart, valuePart);
            passOver = !onMapping(r2s, keyPart, valuePart, notation, truncation);
        }
    }
    if (language.Name.empty()) language.Name = "Unknown script #" + std::to_string(number);
}

// Reads a language file's content; the tables view it (changed in place where the
// mapping lines' notation is decoded) and keep it.
RomanizationLanguageRecord ParseLanguageContent(const std::shared_ptr<std::string>& content, int number) {
    RomanizationLanguageRecord language;
    // One character helper for the whole file: making one costs more than a mapping line.
    Utf8CharClass chars;
    // Added to the tables at the end, when each group's size is known.
    std::vector<RomanizationMapping> romanToScript, scriptToRoman;
    const std::vector<size_t> marks = NotationMarks(*content);
    WalkLanguageFile(
        *content, number, language, &marks,
        [&](bool r2s, std::span<char> source, std::span<char> target, bool notation, const std::string& truncation) {
            AddMappingLine(language, r2s ? language.RomanToScript : language.ScriptToRoman,
                           r2s ? romanToScript : scriptToRoman, r2s, truncation, source, target, notation, chars);
            return true;
        },
        [&](const std::string& section, std::string_view line) {
            if (const size_t equals = line.find('='); equals != std::string_view::npos)
                language.OtherSections[section].emplace(std::string(line.substr(0, equals)),
                                                        std::string(line.substr(equals + 1)));
            return true;
        });
    language.RomanToScript.AddAllKept(romanToScript);
    language.ScriptToRoman.AddAllKept(scriptToRoman);
    if (!language.RomanToScript.Groups.empty()) language.RomanToScript.KeepAlive(content);
    if (!language.ScriptToRoman.Groups.empty()) language.ScriptToRoman.KeepAlive(content);
    return language;
}

// The names and directions of a language file: a table has a direction as soon as one of
// its mapping lines would give it a mapping, so the walk passes over the rest of a table
// section then, and over the sections of a built-in conversion's data.
RomanizationLanguageSummary ReadLanguageContentSummary(std::string& content, int number) {
    RomanizationLanguageRecord language;  // the layout's values: the walk adds no mapping
    RomanizationLanguageSummary summary;
    WalkLanguageFile(
        content, number, language, nullptr,
        [&summary](bool r2s, std::span<char> source, std::span<char>, bool, const std::string& truncation) {
            bool& direction = r2s ? summary.RomanToScript : summary.ScriptToRoman;
            if (!direction) direction = MappingLineHasSource(source, truncation);
            return !direction;
        },
        [](const std::string&, std::string_view) { return false; });
    summary.Name = language.Name;
    summary.DisplayName = language.DisplayName;
    return summary;
}

}  // namespace

struct RomanizationLanguageEntry {
    RomanizationLanguageSummary Summary;
    int Number = 0;
    // The file's text (the languages read find the entry by it; the tables are built from
    // a copy of it).
    std::shared_ptr<const std::string> Text;
    std::mutex Lock;
    std::shared_ptr<const RomanizationLanguageRecord> Record;
    // Set once Record is: the conversions ask for the record at every character.
    std::atomic<bool> HasRecord = false;

    const RomanizationLanguageRecord& Built(std::unordered_map<std::string, std::string>& lowerCaseForms) {
        if (HasRecord.load(std::memory_order_acquire)) return *Record;
        const std::lock_guard<std::mutex> guard(Lock);
        if (!Record) {
            struct LoadScope {
                explicit LoadScope(std::unordered_map<std::string, std::string>* forms) {
                    CurrentLoad().LowerCaseForms = forms;
                }
                ~LoadScope() { CurrentLoad().LowerCaseForms = nullptr; }
            } scope(&lowerCaseForms);
            // The parse decodes the notation in place: a copy of its own.
            Record = std::make_shared<const RomanizationLanguageRecord>(
                ParseLanguageContent(std::make_shared<std::string>(*Text), Number));
            HasRecord.store(true, std::memory_order_release);
        }
        return *Record;
    }
    bool IsBuilt() const { return HasRecord.load(std::memory_order_acquire); }
};

RomanizationLanguageRecord RomanizationClass::ParseLanguageFile(const std::string& content, int number) {
    return ParseLanguageContent(std::make_shared<std::string>(content), number);
}

RomanizationLanguageSummary RomanizationClass::ReadLanguageSummary(const std::string& content, int number) {
    std::string text = content;
    return ReadLanguageContentSummary(text, number);
}

void RomanizationClass::AppendLanguage(RomanizationLanguageRecord language) {
    EnsureLanguagesLoaded();
    auto entry = std::make_shared<RomanizationLanguageEntry>();
    entry->Summary = {language.Name, language.DisplayName, !language.RomanToScript.Groups.empty(),
                      !language.ScriptToRoman.Groups.empty()};
    entry->Number = static_cast<int>(languages_.size()) + 1;
    entry->Record = std::make_shared<const RomanizationLanguageRecord>(std::move(language));
    entry->HasRecord = true;
    languages_.push_back(std::move(entry));
}

void RomanizationClass::SetConfigurationFilePath(const std::string& folder) {
    std::string value = TrimBlanks(folder);
    for (char& c : value)
        if (c == '\\') c = '/';
    if (!value.empty() && value.back() != '/') value += '/';
    // The same folder again keeps what was read from it, as a folder switch to the folder
    // in use reloads nothing.
    if (languagesLoaded_ && value == configurationFilePath_) return;
    configurationFilePath_ = value;
    languages_.clear();
    lowerCaseForms_.clear();
    languagesLoaded_ = false;
    if (value.empty()) return;
    BuildKoreanSurnames();
}

void RomanizationClass::EnsureLanguagesLoaded() const {
    if (languagesLoaded_ || configurationFilePath_.empty()) return;
    languagesLoaded_ = true;
    LoadRomanizationMaster();
}

void RomanizationClass::LoadRomanizationMaster() const {
    const std::string master = configurationFilePath_ + "RomanizationMaster.cfg";
    // The list is read by its numbers up to the first gap; a row that names no file is told
    // with its line, as is a key that is no number.
    CheckIniConfigurationText(
        configurationFilePath_, "RomanizationMaster.cfg", {"Files"}, "The languages it lists are not offered.",
        [](std::string_view section, std::string_view key, std::string_view value) -> std::string {
            if (LowerAscii(std::string(section)) != "files") return "";
            const std::string number = TrimBlanks(std::string(key));
            if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
                return "the key is not the language file's number in the list";
            std::string name = TrimBlanks(std::string(value));
            if (name.empty()) return "the row names no language file";
            // A folder without the language files is a configuration without romanization
            // (its command is not offered), not a damaged list.
            return "";
        });
    for (int n = 1;; ++n) {
        std::string value = Ini::ReadIniValueOrEmpty(master, "Files", std::to_string(n), 2000);
        if (value.empty()) break;
        for (char& c : value)
            if (c == '\\') c = '/';
        const std::filesystem::path path(value);
        LoadLanguageFile(path.is_absolute() ? value : configurationFilePath_ + value);
    }
}

namespace {

// The languages read in this process, by their file's content and place in the list (the
// only things a record is made of). Every window and every fresh configuration folder reads
// the same 150 files again; a content met before gives the entry already read, with the
// tables a conversion built.
struct ReadLanguageKey {
    int Number = 0;
    std::string_view Text;  // the entry's own text
    bool operator==(const ReadLanguageKey&) const = default;
};
struct ReadLanguageKeyHash {
    size_t operator()(const ReadLanguageKey& key) const {
        return std::hash<std::string_view>{}(key.Text) ^ static_cast<size_t>(key.Number);
    }
};
struct ReadLanguages {
    std::mutex Lock;
    std::unordered_map<ReadLanguageKey, std::shared_ptr<RomanizationLanguageEntry>, ReadLanguageKeyHash> ByContent;
    size_t Octets = 0;
};
ReadLanguages& LanguagesRead() {
    static ReadLanguages read;
    return read;
}
// Past this many octets of files kept, the cache starts again (a session that switches
// between many differing folders).
constexpr size_t kReadLanguagesMaxOctets = 64u << 20;

}  // namespace

void RomanizationClass::LoadLanguageFile(const std::string& path) const {
    std::string content, reason;
    if (!ReadWholeConfigurationFile(path, content, &reason)) {
        // A file the list names that is not there is a folder without the language files;
        // one that is there but cannot be read is named.
        std::error_code ec;
        if (std::filesystem::exists(path, ec))
            NoteUnreadableConfigurationFile(path, reason, "Its language is not offered.");
        return;
    }
    const int number = static_cast<int>(languages_.size()) + 1;
    ReadLanguages& read = LanguagesRead();
    {
        const std::lock_guard<std::mutex> guard(read.Lock);
        if (const auto it = read.ByContent.find({number, content}); it != read.ByContent.end()) {
            languages_.push_back(it->second);
            return;
        }
    }
    // The menu needs only the names and directions: the tables wait for a conversion.
    auto language = std::make_shared<RomanizationLanguageEntry>();
    language->Number = number;
    language->Summary = ReadLanguageContentSummary(content, number);
    language->Text = std::make_shared<const std::string>(std::move(content));
    languages_.push_back(language);
    const std::lock_guard<std::mutex> guard(read.Lock);
    if (read.Octets + language->Text->size() > kReadLanguagesMaxOctets) {
        read.ByContent.clear();
        read.Octets = 0;
    }
    read.Octets += language->Text->size();
    const ReadLanguageKey key{number, *language->Text};
    read.ByContent.emplace(key, std::move(language));
}

void RomanizationClass::SetRomanizationLanguageIndex(int16_t index) {
    languageIndex_ = (index < 0 || index >= RomanizationLanguageCount()) ? int16_t{-1} : index;
}

const RomanizationLanguageSummary* RomanizationClass::Summary(int index) const {
    EnsureLanguagesLoaded();
    if (index < 0 || index >= static_cast<int>(languages_.size())) return nullptr;
    return &languages_[static_cast<size_t>(index)]->Summary;
}

const RomanizationLanguageRecord* RomanizationClass::Language(int index) const {
    EnsureLanguagesLoaded();
    if (index < 0 || index >= static_cast<int>(languages_.size())) return nullptr;
    return &languages_[static_cast<size_t>(index)]->Built(lowerCaseForms_);
}

int RomanizationClass::BuiltLanguageCount() const {
    EnsureLanguagesLoaded();
    return static_cast<int>(std::count_if(languages_.begin(), languages_.end(),
                                          [](const auto& entry) { return entry->IsBuilt(); }));
}

std::string RomanizationClass::RomanizationLanguageName() const {
    const auto* l = Summary(languageIndex_);
    return l ? l->Name : "";
}

std::string RomanizationClass::RomanizationLanguageDisplayName() const {
    const auto* l = Summary(languageIndex_);
    if (!l) return "";
    return l->DisplayName.empty() ? l->Name : l->DisplayName;
}

bool RomanizationClass::RomanizationLanguageVernacularToRomanized() const {
    const auto* l = Summary(languageIndex_);
    return l && l->ScriptToRoman;
}

bool RomanizationClass::RomanizationLanguageRomanizedToVernacular() const {
    const auto* l = Summary(languageIndex_);
    return l && l->RomanToScript;
}

std::string RomanizationClass::MarkApostropheCharacters(const std::string& text, int languageIndex, long& octets) {
    octets = static_cast<long>(text.size());
    const auto* l = Language(languageIndex);
    if (!l || !l->HasApostropheCharacters) return text;
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const std::string c = CharAt(text, i);
        out += l->ApostropheCharacters.find(c) != std::string::npos ? std::string("'") : c;
        i += c.size();
    }
    return out;
}

std::string RomanizationClass::TransliterateWithTable(const std::string& text, const RomanizationTable& table,
                                                      bool latinToScript, int languageIndex) {
    const auto* l = Language(languageIndex);
    if (!l) return text;
    return l->BySyllables ? TransliterateBySyllables(text, table, latinToScript, languageIndex)
                          : TransliterateByCharacters(text, table, latinToScript, languageIndex);
}

std::string RomanizationClass::TransliterateByCharacters(const std::string& text, const RomanizationTable& table,
                                                         bool latinToScript, int languageIndex) {
    const RomanizationLanguageRecord& l = *Language(languageIndex);
    std::string out, previous;
    bool capitalizeNext = false, noLetterYet = true;
    size_t i = 0;
    while (i < text.size()) {
        if (previous == " ") capitalizeNext = false;
        const std::string original = CharAt(text, i);
        std::string current = original;
        const std::string category = CharCategory(true, original, "U", &chars_);
        if (l.AllowCaseVariation && category == "Lu") {
            current = SafeLCase(true, original, &chars_);
            if (previous == " " || noLetterYet) capitalizeNext = true;
        }
        const bool currentUpper = CharCategory(true, current, "U", &chars_) == "Lu";
        std::string piece = current;
        bool keepPrevious = false;
        const auto* group = table.GroupFor(current);
        bool matched = false;
        if (group) {
            for (const RomanizationMapping& m : *group) {
                const size_t octets = static_cast<size_t>(m.SourceLengthInOctets);
                const bool atWordStart = i == 0 || text[i - 1] == ' ' || text[i - 1] == '-';
                // A word ends before a blank or a punctuation mark, also of another script (the
                // Arabic comma ،).
                const auto wordEndsAfter = [&] {
                    if (i + octets >= text.size() || IsWordEndOctet(text[i + octets])) return true;
                    if (static_cast<unsigned char>(text[i + octets]) < 0x80) return false;
                    const char major = CharCategory(true, CharAt(text, i + octets), "U", &chars_)[0];
                    return major == 'P' || major == 'Z';
                };
                if (m.WordStartOnly && !atWordStart) continue;
                const bool atWordEnd = (m.WordEndOnly || m.InsideWordOnly) && wordEndsAfter();
                if (m.WordEndOnly && !atWordEnd) continue;
                // Inside a word: neither at its start nor reaching its end.
                if (m.InsideWordOnly && (atWordStart || atWordEnd)) continue;
                size_t advance = octets;
                bool fits = false;
                if (!latinToScript) {
                    fits = text.compare(i, octets, m.Source) == 0;
                } else if (l.HasApostropheCharacters) {
                    const std::string span = CharactersAt(text, i, m.SourceLengthInCharacters);
                    const std::string cased = currentUpper ? SafeUCase(true, span, &chars_) : SafeLCase(true, span, &chars_);
                    long unused = 0;
                    fits = MarkApostropheCharacters(cased, languageIndex, unused) == m.Source;
                    advance = cased.size();
                } else {
                    const std::string span = text.substr(i, octets);
                    fits = span == m.Source ||
                           (!currentUpper && l.AllowCaseVariation && SafeLCase(true, span, &chars_) == m.Source);
                }
                if (!fits) continue;
                // A key of several letters does not end inside a letter: a diacritic (U+0300-036F)
                // after its last letter belongs to that letter (αϋ is α and ϋ, not the diphthong
                // αυ and a mark). The signs of the abugidas' own blocks sit on a syllable instead.
                if (!latinToScript && m.SourceLengthInCharacters >= 2 && i + octets < text.size()) {
                    const char32_t next = CodePointsOf(CharAt(text, i + octets))[0];
                    if (next >= 0x0300 && next <= 0x036F && CanonicalCombiningClass(CodePointsOf(m.Source).back()) == 0)
                        continue;
                }
                matched = true;
                if (!latinToScript) {
                    out += m.Target;
                    i += advance;
                    if (!out.empty() && out.back() == ' ' && i < text.size() &&
                        CharCategory(true, CharAt(text, i), "U", &chars_)[0] == 'P')
                        while (!out.empty() && out.back() == ' ') out.pop_back();
                } else {
                    const bool previousUpper =
                        !previous.empty() && CharCategory(true, previous, "U", &chars_) == "Lu";
                    if (m.HasContextForm) {
                        out += previousUpper ? m.ContextForm : m.Target;
                        keepPrevious = !previous.empty();
                    } else if (capitalizeNext) {
                        out += UCaseFirstWord(true, std::string(m.Target), false, &chars_);
                        capitalizeNext = false;
                    } else {
                        out += m.Target;
                    }
                    i += std::max<size_t>(advance, 1);
                }
                break;
            }
        }
        if (!matched) {
            out += current;
            i += original.size();
        }
        if (category == "Lu" || category == "Ll" || category == "Lo") noLetterYet = false;
        if (!keepPrevious) previous = piece;
    }
    return out;
}

std::string RomanizationClass::TransliterateBySyllables(const std::string& text, const RomanizationTable& table,
                                                        bool latinToScript, int languageIndex) {
    const RomanizationLanguageRecord& l = *Language(languageIndex);
    const std::string separators = "- .;:)([]!?\"'";
    const auto isSeparator = [&](const std::string& c) { return c.size() == 1 && separators.find(c) != std::string::npos; };
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSeparator(CharAt(text, i))) out += text[i++];
        if (i >= text.size()) break;
        size_t end = i;
        while (end < text.size()) {
            const std::string c = CharAt(text, end);
            if (isSeparator(c) && c != "'") break;
            end += c.size();
        }
        if (end == i) end = i + 1;
        std::string syllable = text.substr(i, end - i);
        size_t next = end;
        if (syllable.size() > 1 && syllable.back() == '\'') {
            syllable.pop_back();
            next = end - 1;
        }
        const std::string upper = SafeUCase(true, syllable, &chars_);
        const std::string lower = SafeLCase(true, syllable, &chars_);
        const bool allUpper = upper == syllable;
        const bool allLower = !allUpper && lower == syllable;
        std::string lookup = l.AllowCaseVariation ? lower : syllable;
        long unused = 0;
        lookup = MarkApostropheCharacters(lookup, languageIndex, unused);
        const RomanizationMapping* found = nullptr;
        if (const auto* group = table.GroupFor(CharAt(lookup, 0)))
            for (const RomanizationMapping& m : *group)
                if (m.Source == lookup) {
                    found = &m;
                    break;
                }
        if (!found) out += syllable;
        else if (!latinToScript || allLower) out += found->Target;
        else if (allUpper) out += SafeUCase(true, std::string(found->Target), &chars_);
        else out += UCaseFirstWord(true, std::string(found->Target), false, &chars_);
        i = next;
    }
    return out;
}

std::string RomanizationClass::CapitalizedHeadingWord(const std::string& text) {
    // The article, and a one-letter prefix joined to it (wa-al-, bi-al-), stay in lower
    // case; the noun after them takes the capital.
    for (const char* prefix : {"wa-al-", "fa-al-", "bi-al-", "ka-al-", "al-"}) {
        const std::string p = prefix;
        if (text.starts_with(p) && text.size() > p.size()) return p + UCaseFirstWord(true, text.substr(p.size()), false, &chars_);
    }
    return UCaseFirstWord(true, text, false, &chars_);
}

std::string RomanizationClass::RomanizeText(const std::string& sRecordType, const std::string& sTag,
                                            const std::string& sSubfieldCode, const std::string& sText,
                                            const std::string& sLanguageOrScriptName) {
    mostRecentVernacularToLatin_ = false;
    EnsureLanguagesLoaded();
    int index = -1;
    for (size_t k = 0; k < languages_.size(); ++k)
        if (languages_[k]->Summary.DisplayName == sLanguageOrScriptName) {
            index = static_cast<int>(k);
            break;
        }
    if (index < 0) return sText;
    currentLanguageNumber_ = index + 1;
    const RomanizationLanguageRecord& l = *Language(index);
    std::string converted;
    if (VernacularDataPresent(sText)) {
        if (l.ScriptToRoman.Groups.empty()) return sText;
        mostRecentVernacularToLatin_ = true;
        if (sLanguageOrScriptName == "&Korean") {
            converted = RomanizeKorean(sRecordType, sTag, sSubfieldCode, sText);
        } else {
            const bool chinese = l.Code == "chi";
            converted = l.OtherSections.count("GREEKNUMERALS")
                            ? RomanizeGreek(sText, index)
                            : TransliterateWithTable(chinese ? MarkChineseParticles(sText) : sText, l.ScriptToRoman, false,
                                                     index);
            if (chinese && sRecordType == "A" && sSubfieldCode == "a" && !sTag.empty() &&
                std::string("100 400 500").find(sTag) != std::string::npos)
                converted = ChinesePersonalNameHeading(sText, TrimBlanks(RemoveRepeatedCharacters(converted, " ")));
            if (l.PersonalNameHandling && sRecordType == "A" && !sTag.empty() &&
                std::string("100 400 500").find(sTag) != std::string::npos) {
                converted = TrimBlanks(converted);
                const size_t blank = converted.find(' ');
                if (blank != std::string::npos) {
                    std::string inverted = UCaseFirstWord(true, converted.substr(0, blank) + ",", false, &chars_);
                    std::istringstream words(TrimBlanks(converted.substr(blank + 1)));
                    for (std::string w; std::getline(words, w, ' ');)
                        if (!w.empty()) inverted += " " + UCaseFirstWord(true, w, false, &chars_);
                    converted = inverted;
                }
            }
            const std::string& upperList = l.UppercaseFirstCharacterInSubfield;
            if (!upperList.empty() && !sTag.empty() && !sSubfieldCode.empty() &&
                upperList.find(sTag + "/" + sSubfieldCode) != std::string::npos) {
                converted = CapitalizedHeadingWord(converted);
                // An inverted personal name: the given name after the comma takes its
                // capital too ("Yāsīn, Qays"); a script without capitals gives none.
                if (sSubfieldCode == "a" && sTag.size() == 3 && std::string("100 400 500").find(sTag) != std::string::npos) {
                    const size_t comma = converted.find(", ");
                    if (comma != std::string::npos && comma + 2 < converted.size())
                        converted = converted.substr(0, comma + 2) + CapitalizedHeadingWord(converted.substr(comma + 2));
                }
            }
            if (chinese) converted = TrimBlanks(converted);
        }
    } else {
        if (l.RomanToScript.Groups.empty()) return sText;
        converted = TransliterateWithTable(sText, l.RomanToScript, true, index);
    }
    currentLanguageNumber_ = 0;
    return RemoveRepeatedCharacters(converted, " ");
}
