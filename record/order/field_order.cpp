#include "record/order/field_order.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <span>
#include <string_view>
#include <utility>

#include <sys/stat.h>

#include "platform/events.h"
#include "platform/files.h"
#include "record/order/field_order_defaults.h"
#include "record/order/refused_rows.h"
#include "record/text/ini.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"

namespace {

using namespace FieldOrderDefaults;

// The profile-section routine hands back at most this many characters.
constexpr std::size_t kSectionBufferSize = 32001;

// The last three digits of a rule's position (from 1 on), zero-padded.
std::string ThreeDigits(int position) {
    const int last = position % 1000;
    return std::string{static_cast<char>('0' + last / 100), static_cast<char>('0' + last / 10 % 10),
                       static_cast<char>('0' + last % 10)};
}

std::string DelimiterCode(char delimiter, char code) { return std::string{delimiter, code}; }

// The text after the first delimiter+code up to the next delimiter; `found` says
// whether the pair occurs at all.
std::string FirstValue(const std::string& text, char delimiter, char code, bool& found) {
    std::size_t at = text.find(DelimiterCode(delimiter, code));
    found = at != std::string::npos;
    if (!found) return std::string();
    std::size_t start = at + 2;
    std::size_t end = text.find(delimiter, start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Trimmed, cut before the next delimiter, trimmed again.
std::string TrimmedValue(const std::string& value, char delimiter) {
    std::string trimmed = TrimBlanks(value);
    std::size_t cut = trimmed.find(delimiter);
    if (cut != std::string::npos) trimmed = trimmed.substr(0, cut);
    return TrimBlanks(trimmed);
}

// The occurrence number of a $6 ("-01/(N" reads as -1) as its linkage digits: the
// last three digits of its absolute value, or "00" when it is 0 or no number.
std::string OccurrenceDigits(const std::string& occurrence) {
    std::size_t i = 0;
    if (i < occurrence.size() && (occurrence[i] == '-' || occurrence[i] == '+')) ++i;
    std::string digits;
    while (i < occurrence.size() && occurrence[i] >= '0' && occurrence[i] <= '9')
        digits += occurrence[i++];
    std::size_t firstNonZero = digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) return "00";
    std::string value = "000" + digits.substr(firstNonZero);
    return value.substr(value.size() - 3);
}

bool IsKeyLine(const std::string& line) {
    int equalsPosition = 0;
    return Ini::IsIniKeyLine(line, equalsPosition) && equalsPosition > 0;
}

void ReadSubfieldOrderInstruction(SubfieldOrderPattern& entry, std::string_view instruction);

// A built-in order as (tag, instruction) rows, one for each tag of each of its rows, in
// the order its table adds them: ascending tags, the rows of one tag as written.
using BuiltInRows = std::vector<std::pair<std::string_view, std::string_view>>;

BuiltInRows SortedBuiltInRows(std::span<const DefaultPattern> rows) {
    // Sorted as views of the constant rows, made texts only in the table.
    BuiltInRows views;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string_view tags = rows[i].tags;
        std::size_t start = 0;
        while (start < tags.size()) {
            std::size_t end = tags.find(' ', start);
            if (end == std::string_view::npos) end = tags.size();
            if (end > start) views.emplace_back(tags.substr(start, end - start), rows[i].pattern);
            start = end + 1;
        }
    }
    std::stable_sort(views.begin(), views.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return views;
}

// The table of a built-in order's sorted rows.
SubfieldOrderTable DefaultPatternTable(const BuiltInRows& views) {
    // As AddSubfieldOrderPatterns adds the rows in this order: the rows of one tag stand
    // together, and each replaces the pattern of the one before.
    std::vector<SubfieldOrderPattern> patterns;
    for (const auto& [tag, pattern] : views) {
        if (patterns.empty() || patterns.back().tag != tag) patterns.emplace_back();
        SubfieldOrderPattern& entry = patterns.back();
        entry = SubfieldOrderPattern{std::string(tag), {}, {}};
        ReadSubfieldOrderInstruction(entry, pattern);
    }
    SubfieldOrderTable table;
    table.capacity = static_cast<int>((patterns.size() + 4) / 5 * 5);
    table.patterns.Replace(std::move(patterns));
    return table;
}

const BuiltInRows& AuthorityRows() {
    static const BuiltInRows rows = SortedBuiltInRows(AuthoritySubfieldOrder());
    return rows;
}
const BuiltInRows& BibliographicRows() {
    static const BuiltInRows rows = SortedBuiltInRows(BibliographicSubfieldOrder());
    return rows;
}
const BuiltInRows& SingleRows() {
    static const BuiltInRows rows = SortedBuiltInRows(SingleSubfieldOrder());
    return rows;
}

// The default tables are read from their rows once; every record starts from a copy.
const SubfieldOrderTable& DefaultAuthorityPatterns() {
    static const SubfieldOrderTable table = DefaultPatternTable(AuthorityRows());
    return table;
}
const SubfieldOrderTable& DefaultBibliographicPatterns() {
    static const SubfieldOrderTable table = DefaultPatternTable(BibliographicRows());
    return table;
}
const SubfieldOrderTable& DefaultSinglePatterns() {
    static const SubfieldOrderTable table = DefaultPatternTable(SingleRows());
    return table;
}

const SubfieldOrderPatterns& DefaultAuthorityPatternsOnly() { return DefaultAuthorityPatterns().patterns; }
const SubfieldOrderPatterns& DefaultBibliographicPatternsOnly() { return DefaultBibliographicPatterns().patterns; }
const SubfieldOrderPatterns& DefaultSinglePatternsOnly() { return DefaultSinglePatterns().patterns; }

// The built-in order a family's table starts from.
struct BuiltInOrder {
    const BuiltInRows& (*rows)();
    SubfieldOrderPatterns::Later patterns;
};
BuiltInOrder BuiltInOrderOf(OrderFamily family) {
    switch (family) {
        case OrderFamily::Authority: return {&AuthorityRows, &DefaultAuthorityPatternsOnly};
        case OrderFamily::Bibliographic: return {&BibliographicRows, &DefaultBibliographicPatternsOnly};
        default: return {&SingleRows, &DefaultSinglePatternsOnly};
    }
}

// Whether an order file's rows, added in turn, are the built-in rows one for one: they then
// make the built-in patterns (each row read the same way, a tag's later row replacing its
// earlier one), and the table shares those instead of reading its own.
bool SameRows(const std::vector<std::pair<std::string, std::string>>& rows, const BuiltInRows& builtIn) {
    if (rows.size() != builtIn.size()) return false;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].first != builtIn[i].first || rows[i].second != builtIn[i].second) return false;
    return true;
}

// A table that starts from the patterns of a default table, made when first looked at.
SubfieldOrderTable DefaultTableLater(SubfieldOrderPatterns::Later patterns) {
    SubfieldOrderTable table;
    table.patterns = SubfieldOrderPatterns::SharedLater(patterns);
    return table;
}

}  // namespace

OrderFamily OrderFamilyOf(const std::string& kindLetter) {
    if (kindLetter.size() != 1) return OrderFamily::Other;
    return OrderFamilyOf(RecordKindOfLetter(kindLetter));
}

bool FieldOrderRules::ReadsOrderFilesItself() const {
    using Reader = std::vector<std::string> (*)(const std::string&, const std::string&);
    const Reader* reader = sectionReader_.target<Reader>();
    return reader != nullptr && *reader == &ReadOrderFileSection;
}

FieldOrderRules::FieldOrderRules() : sectionReader_(ReadOrderFileSection) {
    for (const char* letter : {"A", "B", "H"}) {
        ClearFldOrder(letter);
        SetFldOrder(letter, "000", "999", kMethodUnordered);
    }
    SetAllDefaultSubfieldOrders();
    orderRulesChanged_ = true;
}

FieldOrderTable& FieldOrderRules::FieldTable(const std::string& marcFormat) {
    const int family = static_cast<int>(OrderFamilyOf(marcFormat));
    ForgetRulesOfTags(family);
    return fieldTables_[family];
}

const FieldOrderTable& FieldOrderRules::FldOrderTable(const std::string& marcFormat) const {
    return fieldTables_[static_cast<int>(OrderFamilyOf(marcFormat))];
}

Pairing880& FieldOrderRules::PairingOf(const std::string& marcFormat) {
    return const_cast<Pairing880&>(PairingOfFamily(OrderFamilyOf(marcFormat)));
}

const Pairing880& FieldOrderRules::PairingOfFamily(OrderFamily family) const {
    switch (family) {
        case OrderFamily::Authority: return pairing_[0];
        case OrderFamily::Bibliographic: return pairing_[1];
        default: return pairing_[2];
    }
}

const Pairing880& FieldOrderRules::Pairing(const std::string& marcFormat) const {
    return const_cast<FieldOrderRules*>(this)->PairingOf(marcFormat);
}

SubfieldOrderTable& FieldOrderRules::SubfieldTable(const std::string& marcFormat) {
    const int family = static_cast<int>(OrderFamilyOf(marcFormat));
    filingOfTag_[family].clear();
    return subfieldTables_[family];
}

const SubfieldOrderTable& FieldOrderRules::SfdOrderTable(const std::string& marcFormat) const {
    return subfieldTables_[static_cast<int>(OrderFamilyOf(marcFormat))];
}

// ---------------------------------------------------------------- field-order tables

void FieldOrderRules::ClearFldOrder(const std::string& marcFormat) {
    orderRulesChanged_ = true;
    FieldTable(marcFormat).FldOrderCount = 0;
    OrderFamily family = OrderFamilyOf(marcFormat);
    // The other family shares the holdings switches; only "H" clears them.
    if (family != OrderFamily::Other) PairingOf(marcFormat) = Pairing880{};
}

void FieldOrderRules::SetFldOrder(const std::string& marcFormat, const std::string& beginTag,
                                  const std::string& endTag, int16_t sortMethod) {
    if (sortMethod == kMethodPaired || sortMethod == kMethodPairedLc) {
        Pairing880& pairing = PairingOf(marcFormat);
        pairing.paired = true;
        if (sortMethod == kMethodPairedLc) pairing.pairedLc = true;
        if (beginTag == "880" && (endTag == "880" || endTag.empty())) return;
        sortMethod = kMethodGeneric;
    }
    FieldOrderTable& table = FieldTable(marcFormat);
    if (++table.FldOrderCount > table.FldOrderCapacity) {
        table.FldOrderCapacity += 5;
        table.FldOrderRules.resize(static_cast<std::size_t>(table.FldOrderCapacity) + 1);
    }
    table.FldOrderRules[static_cast<std::size_t>(table.FldOrderCount)] =
        FieldOrderRule{beginTag, endTag, sortMethod};
}

void FieldOrderRules::EnsureGenericFieldOrderRule(FieldOrderTable& table) {
    if (table.FldOrderCount > 0) {
        const FieldOrderRule& last = table.FldOrderRules[static_cast<std::size_t>(table.FldOrderCount)];
        // Asked for every record read: compared as views, the literals' lengths known.
        if (std::string_view(last.BeginTag) == "001" && std::string_view(last.EndTag) == "999") return;
    }
    if (++table.FldOrderCount > table.FldOrderCapacity) {
        table.FldOrderCapacity = table.FldOrderCount;
        table.FldOrderRules.resize(static_cast<std::size_t>(table.FldOrderCapacity) + 1);
    }
    table.FldOrderRules[static_cast<std::size_t>(table.FldOrderCount)] =
        FieldOrderRule{"001", "999", FieldOrderRuleType("Generic")};
}

namespace {
void SetRules(FieldOrderRules& rules, const std::string& letter, std::span<const DefaultRule> table) {
    rules.ClearFldOrder(letter);
    for (const DefaultRule& rule : table) rules.SetFldOrder(letter, rule.begin, rule.end, rule.method);
}
}  // namespace

void FieldOrderRules::SetDefaultFldOrderAuth() { SetRules(*this, "A", AuthorityFieldOrder()); }
void FieldOrderRules::SetDefaultFldOrderBib() { SetRules(*this, "B", BibliographicFieldOrder()); }
// Sets the switch pair that holdings and the other family share.
void FieldOrderRules::SetDefaultFldOrderHold() { SetRules(*this, "H", HoldingsFieldOrder()); }

void FieldOrderRules::SetDefaultFldOrderOther() { SetRules(*this, "O", OtherFieldOrder()); }

void FieldOrderRules::ReadyFieldOrder(const std::string& marcFormat) {
    // Called for every record read: a table that is ready keeps the rule index of its tags.
    const int family = static_cast<int>(OrderFamilyOf(marcFormat));
    FieldOrderTable& table = fieldTables_[family];
    if (table.FldOrderCount > 0) {
        const int before = table.FldOrderCount;
        EnsureGenericFieldOrderRule(table);
        if (table.FldOrderCount != before) ForgetRulesOfTags(family);
        return;
    }
    switch (OrderFamilyOf(marcFormat)) {
        case OrderFamily::Authority: SetDefaultFldOrderAuth(); break;
        case OrderFamily::Bibliographic: SetDefaultFldOrderBib(); break;
        case OrderFamily::Holdings: SetDefaultFldOrderHold(); break;
        case OrderFamily::Other: SetDefaultFldOrderOther(); break;
    }
}

int16_t FieldOrderRules::FieldOrderRuleType(const std::string& keyword) {
    struct Keyword {
        const char* word;
        int16_t method;
    };
    static const Keyword kKeywords[] = {
        {"7", kMethodLcri},
        {"INDICATOR2", kMethodIndicator2}, {"2", kMethodIndicator2}, {"IND2", kMethodIndicator2},
        {"INDIC2", kMethodIndicator2},
        {"LOCAL", kMethodLocal}, {"5", kMethodLocal}, {"NUC", kMethodLocal},
        {"REFERENCE", kMethodReference}, {"REF", kMethodReference},
        {"TAG", kMethodTag}, {"T", kMethodTag},
        {"SFD8", kMethodSfd8},
        {"PAIRED", kMethodPaired}, {"P", kMethodPaired}, {"PAIR", kMethodPaired},
        {"PAIRED LC", kMethodPairedLc}, {"PAIREDLC", kMethodPairedLc}, {"PLC", kMethodPairedLc},
        {"P LC", kMethodPairedLc}, {"PAIRLC", kMethodPairedLc}, {"PAIR LC", kMethodPairedLc},
        {"INDICATOR1", kMethodIndicator1}, {"1", kMethodIndicator1}, {"IND1", kMethodIndicator1},
        {"INDIC1", kMethodIndicator1},
        {"RDA33X", kMethodRda33x},
        {"SUBFIELDC", kMethodSubfieldC},
        {"SFD2", kMethodSfd2},
    };
    std::string upper = UpperAscii(keyword);
    for (const Keyword& k : kKeywords)
        if (upper == k.word) return k.method;
    return kMethodGeneric;
}

namespace {

bool IsTag(std::string_view tag) { return tag.size() == 3 && AllDigits(tag); }

// A subfield order's tag: three digits, or "X" for any digit ("9XX", "XXX" the catch-all).
bool IsSubfieldOrderTag(std::string_view tag) {
    return tag.size() == 3 && std::all_of(tag.begin(), tag.end(), [](char c) { return IsDigit(c) || c == 'X'; });
}

// A method word the rules know; GENERIC and none name the generic order.
bool IsKnownOrderMethod(std::string_view method) {
    const std::string upper = UpperAscii(std::string(method));
    return upper.empty() || upper == "GENERIC" ||
           FieldOrderRules::FieldOrderRuleType(upper) != kMethodGeneric;
}

constexpr std::string_view kUnknownOrderMethod = "the sorting method is none the field order knows";

// The key and value of a key line as the section reader gives it ("KEY=VALUE").
std::pair<std::string_view, std::string_view> KeyAndValue(std::string_view line) {
    const size_t equals = line.find('=');
    return {line.substr(0, equals), equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1)};
}

}  // namespace

namespace {

// Whether a section's name is `lower` (written in lower case), letter case ignored.
bool SectionNamed(std::string_view section, std::string_view lower) {
    if (section.size() != lower.size()) return false;
    for (size_t i = 0; i < section.size(); ++i)
        if (LowerAscii(section[i]) != lower[i]) return false;
    return true;
}

}  // namespace

// Checked for every row of the order files at each start: no text is made for a row that
// can be taken.
std::string OrderFileRowProblem(std::string_view section, std::string_view key, std::string_view value) {
    // The loaders take a row only where the INI service would read its key (IsKeyLine): a key
    // that opens with another octet (a NUL, a damaged UTF-8 sequence) is a row lost.
    if (!IsKeyLine(std::string(TrimBlanksView(key)) + "="))
        return "the key does not begin with a letter, a digit, \"_\" or \"|\"";
    const std::string_view trimmedValue = TrimBlanksView(value);
    if (SectionNamed(section, "extendedfieldorder")) {
        const std::string_view v = trimmedValue;
        const size_t blank = v.find(' ');
        const std::string_view range = v.substr(0, blank);
        const size_t dash = range.find('-');
        const std::string_view begin = range.substr(0, dash);
        const std::string_view end = dash == std::string_view::npos ? begin : range.substr(dash + 1);
        if (!IsTag(begin) || !IsTag(end) || begin > end)
            return "the value does not begin with a tag or a range of tags (\"100-199\")";
        if (!IsKnownOrderMethod(blank == std::string_view::npos ? std::string_view() : TrimBlanksView(v.substr(blank + 1))))
            return std::string(kUnknownOrderMethod);
        return "";
    }
    if (SectionNamed(section, "fieldorder")) {
        const std::string_view digit = TrimBlanksView(key);
        if (digit.size() != 1 || !IsDigit(digit[0])) return "the key is not the digit of a hundred of tags";
        if (!IsKnownOrderMethod(trimmedValue)) return std::string(kUnknownOrderMethod);
        return "";
    }
    if (SectionNamed(section, "subfieldorder") && !IsSubfieldOrderTag(TrimBlanksView(key)))
        return "the key is not a tag (three digits, or \"X\" for any digit)";
    return "";
}

void FieldOrderRules::LoadFieldOrderFromFile(const std::string& marcFormat,
                                             const std::string& path) {
    std::vector<std::string> extended = sectionReader_(path, "ExtendedFieldOrder");
    std::vector<std::string> older;
    if (extended.empty()) older = sectionReader_(path, "FieldOrder");
    LoadFieldOrderFromLines(marcFormat, extended, older);
}

void FieldOrderRules::LoadFieldOrderFromLines(const std::string& marcFormat,
                                              const std::vector<std::string>& extendedLines,
                                              const std::vector<std::string>& olderLines) {
    ClearFldOrder(marcFormat);
    if (!extendedLines.empty()) {
        for (const std::string& line : extendedLines) {
            if (!IsKeyLine(line)) continue;
            if (const auto [key, value] = KeyAndValue(line); !OrderFileRowProblem("ExtendedFieldOrder", key, value).empty())
                continue;
            std::string value = line.substr(line.find('=') + 1);
            std::string range = value;
            std::string methodText;
            std::size_t blank = value.find(' ');
            if (blank != std::string::npos) {
                range = value.substr(0, blank);
                methodText = value.substr(blank + 1);
            }
            std::string begin = range;
            std::string end = range;
            std::size_t dash = range.find('-');
            if (dash != std::string::npos) {
                begin = range.substr(0, dash);
                end = range.substr(dash + 1);
            }
            SetFldOrder(marcFormat, begin, end, FieldOrderRuleType(methodText));
        }
    } else {
        for (const std::string& line : olderLines) {
            if (!IsKeyLine(line)) continue;
            if (const auto [key, value] = KeyAndValue(line); !OrderFileRowProblem("FieldOrder", key, value).empty())
                continue;
            char hundred = line[0];
            int16_t method = FieldOrderRuleType(line.substr(line.find('=') + 1));
            if (hundred == '0') {
                SetFldOrder(marcFormat, "001", "009", FieldOrderRuleType("Tag"));
                SetFldOrder(marcFormat, "010", "099", method);
            } else {
                SetFldOrder(marcFormat, std::string(1, hundred) + "00",
                            std::string(1, hundred) + "99", method);
            }
        }
    }
    SetFldOrder(marcFormat, "001", "999", FieldOrderRuleType("Generic"));
}

// ---------------------------------------------------------------- order keys

std::string FieldOrderRules::FieldOrderKeyForRule(int position, int16_t sortMethod,
                                                  const std::string& tag,
                                                  const std::string& indicators,
                                                  const std::string& fieldText,
                                                  const FieldKeyContext& context) {
    if (sortMethod == kMethodUnordered) return "*";
    const char delimiter = context.delimiter;
    std::string key = ThreeDigits(position);
    auto normV = [&](const std::string& text) {
        return context.normString ? context.normString(text) : TrimBlanks(text);
    };
    bool found = false;
    switch (sortMethod) {
        case kMethodLcri:
            key += Contains(fieldText, DelimiterCode(delimiter, 't')) ? "7T" : "7 ";
            break;
        case kMethodGeneric:
            if (!tag.empty()) key += tag[0];
            break;
        case kMethodIndicator2: {
            char second = indicators.size() >= 2 ? indicators[1] : ' ';
            if (second != ' ')
                key += second;
            else if (tag == "653")
                key += context.sortingIndicator653;
            else
                key += '\xFF';
            if (tag == "654" || second == '7') {
                std::string source = FirstValue(fieldText, delimiter, '2', found);
                if (found) {
                    if (source == "lcsh") key += "0";
                    else if (source == "lcshac") key += "1";
                    else if (source == "mesh") key += "2";
                    else if (source == "nal") key += "3";
                    else if (source == "cash") key += "5";
                    else if (source == "rvm") key += "6";
                    else key += source;
                }
            }
            break;
        }
        case kMethodLocal: {
            key += tag;
            if (context.nuc.empty()) break;
            const long last = Rat(fieldText, DelimiterCode(delimiter, '5'));
            if (last == 0) {
                key += "9";
                break;
            }
            std::string code = TrimmedValue(fieldText.substr(static_cast<std::size_t>(last) + 1), delimiter);
            if (Contains(context.nuc, "(" + code + ")")) {
                key += "5";
                break;
            }
            std::size_t dash = code.find('-');
            if (dash != std::string::npos) code = code.substr(0, dash);
            key += Contains(context.nucSubfield5List, DelimiterCode(delimiter, '5') + code) ? "6"
                                                                                            : "9";
            break;
        }
        case kMethodReference: {
            key += tag.substr(0, 1);
            // The heading is a piece of the field text, found by bounds rather than copies.
            std::string_view heading = fieldText;
            const char wMark[2] = {delimiter, 'w'};
            std::size_t w = heading.find(std::string_view(wMark, 2));
            if (w == std::string::npos) {
                key += "n";
            } else {
                if (w + 2 < fieldText.size() && fieldText[w + 2] != delimiter) key += fieldText[w + 2];
                if (w == 0) {
                    heading.remove_prefix(2);
                    std::size_t next = heading.find(delimiter);
                    if (next != std::string::npos) heading.remove_prefix(next);
                } else {
                    heading = heading.substr(0, w);
                }
            }
            const char fiveMark[2] = {delimiter, '5'};
            std::size_t five = heading.find(std::string_view(fiveMark, 2));
            if (five != std::string::npos && five >= 1) heading = heading.substr(0, five);
            key += normV(RemoveDelimiters(heading, "", std::string(1, delimiter)));
            break;
        }
        case kMethodTag:
            key += tag;
            break;
        case kMethodSfd8: {
            std::string link = FirstValue(fieldText, delimiter, '8', found);
            link = found ? TrimmedValue(link, delimiter) : "0";
            std::size_t dot = link.find('.');
            if (dot == std::string::npos) {
                if (link.size() < 3) link = std::string(3 - link.size(), '0') + link;
                key += link;
            } else {
                static const char* const kPads[] = {"000", "00", "0"};
                if (dot < 3) key += kPads[dot];
                key += link + tag;
            }
            break;
        }
        case kMethodIndicator1:
            key += indicators.substr(0, 1);
            break;
        case kMethodRda33x: {
            std::string part = FirstValue(fieldText, delimiter, '3', found);
            key += found ? normV(part) : "*";
            key += tag;
            break;
        }
        case kMethodSubfieldC: {
            std::string value = FirstValue(fieldText, delimiter, 'c', found);
            key += found ? value : "00000000";
            break;
        }
        case kMethodSfd2: {
            std::string value = FirstValue(fieldText, delimiter, '2', found);
            key += found ? TrimmedValue(value, delimiter) : "0";
            key += tag;
            break;
        }
        default:
            break;
    }
    return key;
}

int FieldOrderRules::FindRuleOfTag(int family, const std::string& tag) const {
    const FieldOrderTable& table = fieldTables_[family];
    auto firstRule = [&](const std::string& searchTag) {
        for (int i = 1; i <= table.FldOrderCount; ++i) {
            const FieldOrderRule& rule = table.FldOrderRules[static_cast<std::size_t>(i)];
            if (rule.BeginTag <= searchTag && rule.EndTag >= searchTag) return i;
        }
        return 0;
    };
    const int tagNumber = ThreeDigitTagNumber(tag);
    if (tagNumber < 0) return firstRule(tag);
    std::vector<int32_t>& rules = ruleOfTag_[family];
    if (rules.size() != 1000) {
        // "000" to "999" compare as text in the order of their numbers, so the tags a rule
        // covers (BeginTag <= tag <= EndTag, as text) are one run of numbers, found by halving.
        // Runs are laid from the last rule to the first, so the first rule covering a tag wins.
        rules.assign(1000, 0);
        std::string each = "000";
        auto tagOf = [&each](int number) -> const std::string& {
            each[0] = static_cast<char>('0' + number / 100);
            each[1] = static_cast<char>('0' + number / 10 % 10);
            each[2] = static_cast<char>('0' + number % 10);
            return each;
        };
        auto firstNumber = [&](auto&& isPast) {  // the first number from which isPast holds
            int low = 0;
            int high = 1000;
            while (low < high) {
                const int middle = low + (high - low) / 2;
                if (isPast(tagOf(middle))) high = middle;
                else low = middle + 1;
            }
            return low;
        };
        for (int i = table.FldOrderCount; i >= 1; --i) {
            const FieldOrderRule& rule = table.FldOrderRules[static_cast<std::size_t>(i)];
            const int from = firstNumber([&](const std::string& t) { return rule.BeginTag <= t; });
            const int to = firstNumber([&](const std::string& t) { return rule.EndTag < t; });
            for (int number = from; number < to; ++number) rules[static_cast<std::size_t>(number)] = i;
        }
    }
    return rules[static_cast<std::size_t>(tagNumber)];
}

std::string FieldOrderRules::ComputeFieldOrderKey(const std::string& marcFormat,
                                                  const std::string& tag,
                                                  const std::string& indicators,
                                                  const std::string& fieldText,
                                                  const FieldKeyContext& context) const {
    return ComputeFieldOrderKey(OrderFamilyOf(marcFormat), tag, indicators, fieldText, context);
}

std::string FieldOrderRules::ComputeFieldOrderKey(OrderFamily family, const std::string& tag,
                                                  const std::string& indicators,
                                                  const std::string& fieldText,
                                                  const FieldKeyContext& context) const {
    // A tag filed unordered (most tags of the built-in tables) gets "*", whatever the field
    // holds; an 880 may be filed by the tag its $6 names.
    if (FilesUnordered(family, tag)) {
        if (family == OrderFamily::Other) YieldToEvents();
        return "*";
    }
    const char delimiter = context.delimiter;
    const Pairing880& pairing = PairingOfFamily(family);
    std::string linkage;
    // The tag and indicators filed by: the field's own, but for an 880 paired by its $6.
    std::string linkedTag;
    std::string linkedIndicators;
    const std::string* searchTagOf = &tag;
    const std::string* indsOf = &indicators;
    if (!fieldText.empty() && pairing.paired) {
        const std::string linkageMark = DelimiterCode(delimiter, '6');
        const std::size_t mark = fieldText.find(linkageMark);
        if (mark != std::string::npos) {
            std::string after = TrimBlanks(fieldText.substr(mark + 2));
            std::string occurrence = after.size() > 3 ? after.substr(3) : std::string();
            std::size_t cut = occurrence.find(delimiter);
            if (cut != std::string::npos) occurrence = occurrence.substr(0, cut);
            if (tag == "880") {
                linkedTag = after.substr(0, 3);
                searchTagOf = &linkedTag;
                if (family == OrderFamily::Bibliographic && pairing.pairedLc && !linkedTag.empty() &&
                    linkedTag[0] == '6' && indicators.size() >= 2 && indicators[1] == '4') {
                    linkedIndicators = std::string(1, indicators[0]) + "0";
                    indsOf = &linkedIndicators;
                }
                if (!occurrence.empty()) linkage = linkageMark + OccurrenceDigits(occurrence) + " G";
            } else if (!occurrence.empty()) {
                linkage = linkageMark + OccurrenceDigits(occurrence);
            }
        }
    }
    const std::string& searchTag = *searchTagOf;
    const std::string& inds = *indsOf;
    if (family == OrderFamily::Other) YieldToEvents();

    const FieldOrderTable& table = fieldTables_[static_cast<int>(family)];
    const int count = table.FldOrderCount;
    if (count == 0) return linkage;
    int position = RuleOfTag(static_cast<int>(family), searchTag);
    int16_t method = 0;
    if (position > 0) method = static_cast<int16_t>(table.FldOrderRules[static_cast<std::size_t>(position)].SortMethod);
    if (position == 0) {
        method = static_cast<int16_t>(table.FldOrderRules[static_cast<std::size_t>(count)].SortMethod);
        position = count + (family == OrderFamily::Other ? 1 : 0);
    }
    std::string ruleKey = FieldOrderKeyForRule(position, method, searchTag, inds, fieldText, context);
    if (ruleKey != "*") ruleKey += linkage;
    return ruleKey;
}

// ---------------------------------------------------------------- subfield order

namespace {
void ClearPatterns(SubfieldOrderTable& table) {
    table.patterns.clear();
    table.indexed = false;
}
}  // namespace

void FieldOrderRules::ClearSfdOrder(const std::string& marcFormat) {
    orderRulesChanged_ = true;
    DetachCurrentPattern();
    ClearPatterns(SubfieldTable(marcFormat));
}

void FieldOrderRules::SetSfdOrder(const std::string& marcFormat, const std::string& tag,
                                  const std::string& instruction) {
    DetachCurrentPattern();
    AddSubfieldOrderPattern(SubfieldTable(marcFormat), tag, instruction);
}

namespace {
// The groups of a pattern as its instruction gives them.
void ReadSubfieldOrderInstruction(SubfieldOrderPattern& entry, std::string_view instruction) {
    if (instruction.empty()) {
        entry.groups.push_back(SubfieldOrderGroup{kGroupPlain, {}});
        return;
    }
    // Room for every group it gives and the catch-all group a table adds to each pattern
    // (IndexSubfieldOrderTable), made once: growing one group at a time moved them all.
    {
        size_t groups = 2;
        bool inside = false;
        for (const char c : instruction) {
            if (c == '{') ++groups, inside = true;
            else if (c == '}') inside = false;
            else if (!inside) ++groups;
        }
        entry.groups.reserve(entry.groups.size() + groups);
    }
    int16_t pendingType = kGroupPlain;
    std::string codes;
    bool open = false;
    bool seen[256] = {};
    std::string atLeads;
    auto addGroup = [&](std::string groupCodes) {
        entry.groups.push_back(SubfieldOrderGroup{pendingType, std::move(groupCodes)});
        pendingType = kGroupPlain;
    };
    for (std::size_t i = 0; i < instruction.size(); ++i) {
        char c = instruction[i];
        if (c == '{') {
            if (!codes.empty()) addGroup(std::exchange(codes, std::string()));
            if (i + 1 < instruction.size()) {
                char markChar = instruction[i + 1];
                int16_t type = markChar == '#'   ? kGroupAnyOrder
                               : markChar == '!' ? kGroupLeadFirst
                               : markChar == '^' ? kGroupCaret
                               : markChar == '@' ? kGroupAt
                                                 : -1;
                if (type >= 0) {
                    pendingType = type;
                    ++i;
                    if (type == kGroupAt && i + 1 < instruction.size() &&
                        atLeads.find(instruction[i + 1]) == std::string::npos)
                        atLeads += instruction[i + 1];
                }
            }
            open = true;
        } else if (c == '}') {
            if (!codes.empty()) addGroup(std::exchange(codes, std::string()));
            open = false;
        } else if (open) {
            codes += c;
            bool& met = seen[static_cast<unsigned char>(c)];
            if (met)
                entry.repeatedCodes += c;
            else
                met = true;
        } else {
            addGroup(std::string(1, c));
        }
    }
    if (open && !codes.empty()) addGroup(codes);
    for (char lead : atLeads) {
        for (std::size_t g = entry.groups.size(); g-- > 1;) {
            SubfieldOrderGroup& group = entry.groups[g];
            if (group.type == kGroupAt && group.codes.find(lead) != std::string::npos) {
                group.type = kGroupAtLast;
                break;
            }
        }
    }
}


// A new pattern at the end of the table, which grows its capacity in steps of five.
SubfieldOrderPattern& AppendPattern(SubfieldOrderTable& table, std::vector<SubfieldOrderPattern>& patterns) {
    if (static_cast<int>(patterns.size()) + 1 > table.capacity) table.capacity += 5;
    return patterns.emplace_back();
}
}  // namespace

void FieldOrderRules::AddSubfieldOrderPattern(SubfieldOrderTable& table, const std::string& tag,
                                              const std::string& instruction) {
    table.indexed = false;
    std::vector<SubfieldOrderPattern>& patterns = table.patterns.Edit();
    SubfieldOrderPattern* entry = nullptr;
    for (SubfieldOrderPattern& pattern : patterns)
        if (pattern.tag == tag) {
            entry = &pattern;
            break;
        }
    if (!entry) entry = &AppendPattern(table, patterns);
    *entry = SubfieldOrderPattern{tag, {}, {}};
    ReadSubfieldOrderInstruction(*entry, instruction);
}

namespace {
// The rows added in turn to `patterns`, each as AddSubfieldOrderPattern adds one; `appended`
// is called for each pattern of a tag not there before, before it is added.
template <typename Appended>
void AddPatternRows(std::vector<SubfieldOrderPattern>& patterns,
                    std::span<const std::pair<std::string, std::string>> rows, Appended appended) {
    // Where each tag's first pattern stands, as the one-by-one search would find it: a
    // table of hundreds of tags was searched from its start for every row.
    std::unordered_map<std::string, std::size_t> where;
    where.reserve(patterns.size() + rows.size());
    for (std::size_t i = 0; i < patterns.size(); ++i) where.try_emplace(patterns[i].tag, i);
    for (const auto& [tag, instruction] : rows) {
        const auto [at, isNew] = where.try_emplace(tag, patterns.size());
        if (isNew) {
            appended(patterns);
            patterns.emplace_back();
        }
        SubfieldOrderPattern& entry = patterns[at->second];
        entry = SubfieldOrderPattern{tag, {}, {}};
        ReadSubfieldOrderInstruction(entry, instruction);
    }
}
}  // namespace

void FieldOrderRules::AddSubfieldOrderPatterns(SubfieldOrderTable& table,
                                               std::span<const std::pair<std::string, std::string>> rows) {
    table.indexed = false;
    AddPatternRows(table.patterns.Edit(), rows, [&table](const std::vector<SubfieldOrderPattern>& patterns) {
        if (static_cast<int>(patterns.size()) + 1 > table.capacity) table.capacity += 5;
    });
}

std::shared_ptr<std::vector<SubfieldOrderPattern>> SubfieldOrderPatterns::ReadRows(
    const std::vector<std::pair<std::string, std::string>>& rows) {
    auto patterns = std::make_shared<std::vector<SubfieldOrderPattern>>();
    AddPatternRows(*patterns, rows, [](const std::vector<SubfieldOrderPattern>&) {});
    return patterns;
}

namespace {
// What IndexSubfieldOrderTable made of a list that several tables share (a built-in order,
// an order file's orders read once): the tables sharing the list share the closed patterns
// and copy the index, made once. `open` holds the list, so that it stays the one it was:
// a table that changes its patterns copies a shared list first.
struct IndexedSharedList {
    SubfieldOrderPatterns open;
    SubfieldOrderTable indexed;
};

std::vector<IndexedSharedList>& IndexedSharedLists() {
    static std::vector<IndexedSharedList> made;
    return made;
}

void TakeIndexOf(SubfieldOrderTable& table, const SubfieldOrderTable& indexed) {
    table.patterns = indexed.patterns;
    table.indexByTag = indexed.indexByTag;
    table.indexByNumber = indexed.indexByNumber;
    table.keptAnswers.clear();
    table.keptEndPositions.clear();
    if (static_cast<int>(table.patterns.size()) > table.capacity)
        table.capacity = static_cast<int>(table.patterns.size());
    table.indexed = true;
}
}  // namespace

void FieldOrderRules::IndexSubfieldOrderTable(SubfieldOrderTable& table) {
    const SubfieldOrderPatterns& patterns = table.patterns;
    if (patterns.empty() || patterns.back().tag != "XXX") {
        const SubfieldOrderGroup catchAll{kGroupAnyOrder, kCatchAllCodes};
        const auto close = [&catchAll](SubfieldOrderPattern& pattern) {
            if (pattern.groups.empty() || pattern.groups.back().codes != catchAll.codes)
                pattern.groups.push_back(catchAll);
        };
        if (table.patterns.Shared()) {
            std::vector<IndexedSharedList>& made = IndexedSharedLists();
            for (const IndexedSharedList& list : made)
                if (list.open.SameListAs(table.patterns)) {
                    TakeIndexOf(table, list.indexed);
                    return;
                }
            if (made.size() >= 8) made.clear();
            made.push_back(IndexedSharedList{table.patterns, {}});
            // Copied with room for the catch-all group: a copy grown by it afterwards
            // moved every pattern's groups once more.
            std::vector<SubfieldOrderPattern> closed;
            closed.reserve(patterns.size() + 1);
            for (const SubfieldOrderPattern& pattern : patterns) {
                SubfieldOrderPattern& copy = closed.emplace_back();
                copy.tag = pattern.tag;
                copy.groups.reserve(pattern.groups.size() + 1);
                copy.groups.assign(pattern.groups.begin(), pattern.groups.end());
                copy.repeatedCodes = pattern.repeatedCodes;
                close(copy);
            }
            closed.push_back(SubfieldOrderPattern{"XXX", {catchAll}, {}});
            SubfieldOrderTable& indexed = made.back().indexed;
            indexed.patterns.Replace(std::move(closed));
            IndexSubfieldOrderTable(indexed);
            TakeIndexOf(table, indexed);
            return;
        }
        for (SubfieldOrderPattern& pattern : table.patterns.Edit()) close(pattern);
        table.patterns.Edit().push_back(SubfieldOrderPattern{"XXX", {catchAll}, {}});
        if (static_cast<int>(patterns.size()) > table.capacity)
            table.capacity = static_cast<int>(patterns.size());
    } else if (table.indexed) {
        return;
    }
    table.indexByTag.clear();
    table.keptAnswers.clear();
    table.keptEndPositions.clear();
    table.indexByNumber.assign(1000, -1);
    // A tag of three digits is looked up by its number alone: only the other tags are hashed.
    for (std::size_t i = 0; i + 1 < patterns.size(); ++i) {
        const int number = ThreeDigitTagNumber(patterns[i].tag);
        if (number < 0)
            table.indexByTag.emplace(patterns[i].tag, i);
        else if (table.indexByNumber[number] < 0)
            table.indexByNumber[number] = static_cast<int32_t>(i);
    }
    table.indexed = true;
}

void FieldOrderRules::SetDefaultSfdOrderAuth() {
    ClearSfdOrder("A");
    SubfieldTable("A") = DefaultTableLater(&DefaultAuthorityPatternsOnly);
}

void FieldOrderRules::SetDefaultSfdOrderBib() {
    ClearSfdOrder("B");
    SubfieldTable("B") = DefaultTableLater(&DefaultBibliographicPatternsOnly);
}

void FieldOrderRules::SetDefaultSfdOrderHold() {
    ClearSfdOrder("H");
    SubfieldTable("H") = DefaultTableLater(&DefaultSinglePatternsOnly);
}

void FieldOrderRules::SetDefaultSfdOrderOther() {
    ClearSfdOrder("O");
    SubfieldTable("O") = DefaultTableLater(&DefaultSinglePatternsOnly);
}

void FieldOrderRules::SetAllDefaultSubfieldOrders() {
    SetDefaultSfdOrderAuth();
    SetDefaultSfdOrderBib();
    SetDefaultSfdOrderHold();
    SetDefaultSfdOrderOther();
}

void FieldOrderRules::LoadSubfieldOrderFromFile(const std::string& marcFormat,
                                                const std::string& path) {
    LoadSubfieldOrderFromLines(marcFormat, sectionReader_(path, "SubfieldOrder"));
}

void FieldOrderRules::LoadSubfieldOrderFromLines(const std::string& marcFormat,
                                                 const std::vector<std::string>& lines) {
    DetachCurrentPattern();
    SubfieldOrderTable& table = SubfieldTable(marcFormat);
    // Every record object reads the same order file: the table its lines make is made
    // once and copied (it depends on nothing but the lines).
    static std::unordered_map<std::string, SubfieldOrderTable> made;
    std::string key(1, static_cast<char>('0' + static_cast<int>(OrderFamilyOf(marcFormat))));
    for (const std::string& line : lines) key.append(1, '\n').append(line);
    if (const auto it = made.find(key); it != made.end()) {
        table = it->second;
        return;
    }
    ClearPatterns(table);
    std::vector<std::pair<std::string, std::string>> rows;
    rows.reserve(lines.size());
    for (const std::string& line : lines) {
        if (!IsKeyLine(line) || line.find('=') != 3 || !IsSubfieldOrderTag(std::string_view(line).substr(0, 3))) continue;
        rows.emplace_back(line.substr(0, 3), line.substr(4));
    }
    // The patterns are read from the rows when the family's table is first looked at; the
    // shipped order files give the built-in orders, which every record object shares.
    const BuiltInOrder builtIn = BuiltInOrderOf(OrderFamilyOf(marcFormat));
    if (SameRows(rows, builtIn.rows()))
        table.patterns = SubfieldOrderPatterns::SharedLater(builtIn.patterns);
    else
        table.patterns = SubfieldOrderPatterns::FromRowsLater(std::move(rows));
    if (made.size() >= 8) made.clear();
    made.emplace(std::move(key), table);
}

void FieldOrderRules::TakeTablesOf(const FieldOrderRules& loaded, const std::string& marcFormat) {
    const OrderFamily family = OrderFamilyOf(marcFormat);
    const int number = static_cast<int>(family);
    orderRulesChanged_ = true;
    DetachCurrentPattern();
    ForgetRulesOfTags(number);
    fieldTables_[number] = loaded.fieldTables_[number];
    if (family != OrderFamily::Other) PairingOf(marcFormat) = loaded.PairingOfFamily(family);
    subfieldTables_[number] = loaded.subfieldTables_[number];
}

void FieldOrderRules::ReadySubfieldOrder(const std::string& marcFormat) {
    // Called for every record read: a table that is ready keeps the filing of its tags.
    if (SfdOrderTable(marcFormat).indexed) return;
    SubfieldOrderTable& table = SubfieldTable(marcFormat);
    DetachCurrentPattern();
    if (!table.patterns.empty()) {
        IndexSubfieldOrderTable(table);
        return;
    }
    switch (OrderFamilyOf(marcFormat)) {
        case OrderFamily::Authority: SetDefaultSfdOrderAuth(); break;
        case OrderFamily::Bibliographic: SetDefaultSfdOrderBib(); break;
        case OrderFamily::Holdings: SetDefaultSfdOrderHold(); break;
        case OrderFamily::Other: SetDefaultSfdOrderOther(); break;
    }
}

void FieldOrderRules::FindSubfieldOrderForTag(const std::string& marcFormat,
                                              const std::string& tag) {
    FindSubfieldOrderForTag(OrderFamilyOf(marcFormat), tag);
}

void FieldOrderRules::FindSubfieldOrderForTagOfFamily(OrderFamily orderFamily, const std::string& tag) {
    // A table is prepared before any lookup, so that a tag without a pattern gets the
    // catch-all entry and never the pattern of whichever tag happens to be last.
    const int family = static_cast<int>(orderFamily);
    SubfieldOrderTable& table = subfieldTables_[family];
    if (!table.indexed) {
        DetachCurrentPattern();
        IndexSubfieldOrderTable(table);
        filingOfTag_[family].clear();
    }
    currentFamily_ = family;
    const int number = ThreeDigitTagNumber(tag);
    if (number >= 0) {
        const int32_t index = table.indexByNumber[number];
        currentIndex_ = index >= 0 ? static_cast<std::size_t>(index) : table.patterns.size() - 1;
        return;
    }
    const auto found = table.indexByTag.find(tag);
    currentIndex_ = found != table.indexByTag.end() ? found->second : table.patterns.size() - 1;
}

bool FieldOrderRules::SelectSubfieldOrderOfTagNotKept(OrderFamily family, const std::string& tag) {
    const bool unordered = FilesUnordered(family, tag);
    FindSubfieldOrderForTag(family, tag);
    const int number = ThreeDigitTagNumber(tag);
    if (number >= 0) {
        std::vector<int32_t>& filing = filingOfTag_[static_cast<int>(family)];
        if (filing.size() != 1000) filing.assign(1000, -1);
        filing[static_cast<std::size_t>(number)] = static_cast<int32_t>(currentIndex_ * 2 + (unordered ? 1 : 0));
    }
    return unordered;
}

const SubfieldOrderPattern& FieldOrderRules::CurrentPattern() const {
    if (currentFamily_ < 0) return detachedPattern_;
    return subfieldTables_[currentFamily_].patterns[currentIndex_];
}

void FieldOrderRules::DetachCurrentPattern() {
    if (currentFamily_ < 0) return;
    detachedPattern_ = CurrentPattern();
    currentFamily_ = -1;
}

bool FieldOrderRules::IsRepeatedCode(char code) const {
    return CurrentPattern().repeatedCodes.find(code) != std::string::npos;
}

FieldOrderRules::CodeRuleAnswer* FieldOrderRules::KeptAnswer(char code, bool titleBefore) const {
    if (currentFamily_ < 0) return nullptr;
    const SubfieldOrderTable& table = subfieldTables_[currentFamily_];
    if (!table.indexed || currentIndex_ >= table.patterns.size()) return nullptr;
    if (table.keptAnswers.size() != table.patterns.size()) table.keptAnswers.assign(table.patterns.size(), {});
    std::vector<CodeRuleAnswer>& answers = table.keptAnswers[currentIndex_];
    if (answers.empty()) answers.resize(512);
    CodeRuleAnswer& answer = answers[static_cast<unsigned char>(code) * 2u + (titleBefore ? 1u : 0u)];
    if (!answer.known) {
        ComputeRule(code, titleBefore, answer);
        answer.groupOf = ComputeGroupOf(code, titleBefore);
        answer.known = true;
    }
    return &answer;
}

void FieldOrderRules::ComputeRule(char code, bool titleBefore, CodeRuleAnswer& answer) const {
    answer.groupNumber = 1;
    answer.groupType = kGroupLeadFirst;
    answer.count = 0;
    answer.codesGroup = -1;
    const bool repeated = IsRepeatedCode(code);
    const std::vector<SubfieldOrderGroup>& groups = CurrentPattern().groups;
    int remembered = -1;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const SubfieldOrderGroup& group = groups[g];
        if (group.codes.find(code) == std::string::npos) continue;
        bool qualifies = !repeated || !titleBefore || group.codes.find('t') != std::string::npos;
        if (!qualifies) {
            remembered = static_cast<int>(g);
            continue;
        }
        if (answer.count == 0) {
            answer.groupNumber = static_cast<int16_t>(g);
            answer.groupType = group.type;
            answer.codesGroup = static_cast<int16_t>(g);
        }
        ++answer.count;
    }
    if (answer.count == 0 && remembered >= 1) {
        answer.groupNumber = static_cast<int16_t>(remembered);
        answer.groupType = groups[remembered].type;
        answer.codesGroup = static_cast<int16_t>(remembered);
    }
}

void FieldOrderRules::FindSubfieldOrderRule(char code, bool titleBefore, int16_t& groupNumber,
                                            int16_t& groupType, std::string& groupCodes,
                                            int16_t& count) const {
    CodeRuleAnswer computed;
    const CodeRuleAnswer* answer = KeptAnswer(code, titleBefore);
    if (!answer) {
        ComputeRule(code, titleBefore, computed);
        answer = &computed;
    }
    groupNumber = answer->groupNumber;
    groupType = answer->groupType;
    count = answer->count;
    if (answer->codesGroup >= 0)
        groupCodes = CurrentPattern().groups[static_cast<std::size_t>(answer->codesGroup)].codes;
}

int16_t FieldOrderRules::ComputeGroupOf(char code, bool needTitle) const {
    const auto& groups = CurrentPattern().groups;
    for (std::size_t g = 0; g + 1 < groups.size(); ++g) {
        const std::string& codes = groups[g].codes;
        if (codes.find(code) != std::string::npos &&
            (!needTitle || codes.find('t') != std::string::npos))
            return static_cast<int16_t>(g);
    }
    return static_cast<int16_t>(groups.size() - 1);
}

int16_t FieldOrderRules::GroupOf(char code, bool needTitle) const {
    const CodeRuleAnswer* answer = KeptAnswer(code, needTitle);
    return answer ? answer->groupOf : ComputeGroupOf(code, needTitle);
}

int8_t* FieldOrderRules::CurrentEndPositions() const {
    if (currentFamily_ < 0) return nullptr;
    const SubfieldOrderTable& table = subfieldTables_[currentFamily_];
    if (!table.indexed) return nullptr;
    // Asked once for every field read: answers already made are handed back at once.
    if (currentIndex_ < table.keptEndPositions.size() && !table.keptEndPositions[currentIndex_].empty())
        return table.keptEndPositions[currentIndex_].data();
    if (currentIndex_ >= table.patterns.size()) return nullptr;
    if (table.keptEndPositions.size() != table.patterns.size()) table.keptEndPositions.assign(table.patterns.size(), {});
    std::vector<int8_t>& kept = table.keptEndPositions[currentIndex_];
    if (kept.empty()) kept.assign(static_cast<std::size_t>(kPreviousSlots * kCodeSlots * 2), kUnknownPosition);
    return kept.data();
}

int8_t* FieldOrderRules::KeptEndPosition(char previous, char code, bool titleBefore) const {
    const int slot = EndPositionSlot(previous, code, titleBefore);
    if (slot < 0) return nullptr;
    int8_t* const kept = CurrentEndPositions();
    return kept ? kept + slot : nullptr;
}

int16_t FieldOrderRules::SubfieldOrderPosition(char previous, char code, char next,
                                               bool titleBefore) const {
    // A subfield added at the end of its field, as every subfield loaded is: the answer
    // depends on the current pattern and the two codes alone.
    int8_t* const kept = next == 0 ? KeptEndPosition(previous, code, titleBefore) : nullptr;
    if (kept && *kept != kUnknownPosition) return *kept;
    const int16_t position = ComputeSubfieldOrderPosition(previous, code, next, titleBefore);
    if (kept) *kept = static_cast<int8_t>(position);
    return position;
}

int16_t FieldOrderRules::ComputeSubfieldOrderPosition(char previous, char code, char next,
                                                      bool titleBefore) const {
    const std::vector<SubfieldOrderGroup>& groups = CurrentPattern().groups;
    if (groups.empty()) return 0;
    if (previous == 0 && next == 0) return 0;
    const bool lookBack = titleBefore && IsRepeatedCode(code);
    const int16_t groupOfCode = GroupOf(code, lookBack);
    const SubfieldOrderGroup& group = groups[groupOfCode];
    auto indexIn = [&](char c) { return group.codes.find(c); };
    if (previous != 0) {
        int16_t groupOfPrevious = GroupOf(previous, lookBack && IsRepeatedCode(previous));
        if (groupOfPrevious > groupOfCode) return -1;
        if (groupOfPrevious == groupOfCode && groupOfCode >= 1) {
            if (group.type == kGroupPlain && indexIn(code) < indexIn(previous)) return -1;
            if (group.type == kGroupLeadFirst && code != previous && code == group.codes[0]) return -1;
        }
    }
    if (next != 0) {
        int16_t groupOfNext = GroupOf(next, lookBack && IsRepeatedCode(next));
        if (groupOfNext < groupOfCode) return 1;
        if (groupOfNext == groupOfCode && groupOfCode >= 1) {
            if (group.type == kGroupPlain && indexIn(next) < indexIn(code)) return 1;
            if (group.type == kGroupLeadFirst && next != code && next == group.codes[0]) return 1;
        }
    }
    return 0;
}

// ---------------------------------------------------------------- order files

namespace {
std::vector<std::string> ReadOrderFileSectionNow(const std::string& file, const std::string& section);

// The sections the loaders read, in lower case.
constexpr std::string_view kOrderSections[] = {"extendedfieldorder", "fieldorder", "subfieldorder"};
constexpr const char* kOrderSectionNames[] = {"ExtendedFieldOrder", "FieldOrder", "SubfieldOrder"};

bool IsIniBlank(char c) { return c == ' ' || c == '\t'; }

// The index of `name` in kOrderSections, blanks and tabs around it and letter case
// ignored, as the INI service finds a section; -1 for another name.
int OrderSectionIndex(std::string_view name) {
    while (!name.empty() && IsIniBlank(name.front())) name.remove_prefix(1);
    while (!name.empty() && IsIniBlank(name.back())) name.remove_suffix(1);
    for (std::size_t i = 0; i < std::size(kOrderSections); ++i)
        if (SectionNamed(name, kOrderSections[i])) return static_cast<int>(i);
    return -1;
}

// The lines of the three sections of one order file.
struct OrderFileLines {
    std::vector<std::string> sections[std::size(kOrderSections)];
};

// A section's line as the loaders take it: each piece of it between tabs with the blanks
// around it taken off, a key line as key, "=" and value without the blanks around either.
void AddOrderFileLine(std::string_view text, std::vector<std::string>& lines) {
    const auto trimmed = [](std::string_view piece) {
        const std::size_t first = piece.find_first_not_of(' ');
        if (first == std::string_view::npos) return std::string_view();
        return piece.substr(first, piece.find_last_not_of(' ') - first + 1);
    };
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\t', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = trimmed(text.substr(start, end - start));
        start = end + 1;
        if (piece.empty()) continue;
        std::string line(piece);
        int equalsPosition = 0;
        if (Ini::IsIniKeyLine(line, equalsPosition) && equalsPosition > 0) {
            std::size_t eq = static_cast<std::size_t>(equalsPosition) - 1;
            const std::string_view key = trimmed(piece.substr(0, eq));
            const std::string_view value = trimmed(piece.substr(eq + 1));
            line.assign(key).append(1, '=').append(value);
        }
        lines.push_back(std::move(line));
    }
}

// The three sections' lines of an order file's text in one pass, as the INI service reads
// each section (the first section of a name counts; blank lines are left out, comment
// lines kept; each line without the blanks and tabs around it) and the section reading
// cuts them (below). False for a text that pass does not read: one with a byte-order mark,
// or longer than the section buffer, whose lines would be cut where it ends.
bool ReadOrderFileInOnePass(std::string_view content, OrderFileLines& read) {
    if (content.size() > kSectionBufferSize - 2 || content.substr(0, 3) == "\xEF\xBB\xBF") return false;
    int current = -1;
    bool seen[std::size(kOrderSections)] = {};
    for (std::size_t at = 0; at < content.size();) {
        std::size_t end = content.find('\n', at);
        if (end == std::string_view::npos) end = content.size();
        std::string_view row = content.substr(at, end - at);
        at = end + 1;
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        std::size_t first = 0;
        while (first < row.size() && IsIniBlank(row[first])) ++first;
        if (first == row.size()) continue;
        if (row[first] == '[') {
            const std::size_t close = row.rfind(']');
            if (close != std::string_view::npos && close > first) {
                const int index = OrderSectionIndex(row.substr(first + 1, close - first - 1));
                current = index >= 0 && !seen[index] ? index : -1;
                if (current >= 0) seen[current] = true;
                continue;
            }
        }
        if (current < 0) continue;
        std::size_t last = row.size();
        while (last > first && IsIniBlank(row[last - 1])) --last;
        AddOrderFileLine(row.substr(first, last - first), read.sections[current]);
    }
    return true;
}

constexpr const char* kOrderFileCut = "Rows after it may be missing from the field and subfield orders.";

// The rows of the order file that its loaders skip, reported once for each state of the
// file (inode, size and time), from the text its sections were read from.
void ReportOrderFileRows(const std::filesystem::path& path, const struct stat& st, std::string_view text) {
    if (!FirstReportOfFileState(path.string() + '\n' + std::to_string(st.st_ino) + '\n' + std::to_string(st.st_size) +
                                '\n' + std::to_string(st.st_mtim.tv_sec) + '.' + std::to_string(st.st_mtim.tv_nsec)))
        return;
    RefusedRowsReport report = IniRefusedRows(path.string(), text, OrderFileRowProblem);
    report.cut = kOrderFileCut;
    ReportRefusedRows(std::move(report));
}

constexpr const char* kOrderFileUnread = "Records are not put in the field and subfield order it gives.";

// An order file that is no regular file (a folder, a pipe, a device), or is missing from a
// folder that holds another of the three: named once for each state, since without it every
// record of its kind keeps its fields as they came. A folder with none of them is no order
// folder (a record object's own folder of lists) and says nothing.
void ReportUnreadableOrderFile(const std::filesystem::path& path, const struct stat* st, int error) {
    if (st == nullptr) {
        bool sibling = false;
        for (const char* name : {"authsup.cfg", "bibsup.cfg", "holdsup.cfg"}) {
            sibling = sibling || (!FindFileNoCase(path.parent_path(), name).empty() &&
                                  LowerAscii(path.filename().string()) != name);
        }
        if (!sibling) return;
    }
    std::string reason = st == nullptr ? std::strerror(error) : S_ISDIR(st->st_mode) ? std::strerror(EISDIR)
                                                                                     : NotRegularFileReason(path);
    if (reason.empty()) reason = "it is not a regular file";
    if (!FirstReportOfFileState(path.string() + "\nunread\n" + reason)) return;
    RefusedRowsReport report;
    report.file = path.string();
    report.unreadable = std::move(reason);
    report.without = kOrderFileUnread;
    ReportRefusedRows(std::move(report));
}

// An order file's sections as last read, kept while the file stays the same one (same
// inode, size and modification time): every record object reads the same order files.
struct KeptOrderFile {
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified {};
    OrderFileLines lines;
};
}  // namespace

std::vector<std::string> ReadOrderFileSection(const std::string& file, const std::string& section) {
    static std::map<std::string, KeptOrderFile> kept;
    const int index = OrderSectionIndex(section);
    const std::filesystem::path path = Ini::IniFilePath(file);
    struct stat st {};
    const bool found = ::stat(path.c_str(), &st) == 0;
    if (index < 0 || !found || !S_ISREG(st.st_mode)) {
        if (index >= 0) ReportUnreadableOrderFile(path, found ? &st : nullptr, found ? 0 : errno);
        return ReadOrderFileSectionNow(file, section);
    }
    if (const auto at = kept.find(path.string()); at != kept.end() && at->second.inode == st.st_ino &&
                                                  at->second.size == st.st_size &&
                                                  at->second.modified.tv_sec == st.st_mtim.tv_sec &&
                                                  at->second.modified.tv_nsec == st.st_mtim.tv_nsec)
        return at->second.lines.sections[index];
    // The file is read once for its three sections and its damaged rows, from the text the
    // INI service holds (what an open batch will write, for a file written in one).
    const std::shared_ptr<const std::string> text = Ini::FileText(path.string());
    OrderFileLines lines;
    if (!text || !ReadOrderFileInOnePass(*text, lines))
        for (std::size_t i = 0; i < std::size(kOrderSections); ++i)
            lines.sections[i] = ReadOrderFileSectionNow(file, kOrderSectionNames[i]);
    if (text) ReportOrderFileRows(path, st, *text);
    std::vector<std::string> wanted = lines.sections[index];
    // A file changed within the last second may change again with its size and time
    // unchanged: its lines are not kept.
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    if (now.tv_sec - st.st_mtim.tv_sec > 1) {
        if (kept.size() >= 64) kept.clear();
        kept[path.string()] = KeptOrderFile{st.st_ino, st.st_size, st.st_mtim, std::move(lines)};
    }
    return wanted;
}

std::vector<std::string> ReadOrderFileSectionThroughIni(const std::string& file, const std::string& section) {
    return ReadOrderFileSectionNow(file, section);
}

namespace {
std::vector<std::string> ReadOrderFileSectionNow(const std::string& file, const std::string& section) {
    // The profile-section routine fills a buffer of 32,001 characters: the lines with a
    // NUL after each; what does not fit is lost.
    std::string text = Ini::ReadIniSection(file, section, "\t");
    if (text.size() > kSectionBufferSize - 2) text.resize(kSectionBufferSize - 2);
    std::vector<std::string> lines;
    // The lines are cut where they stand: cutting each off the front of the rest moved
    // the whole rest of the section for every line.
    AddOrderFileLine(text, lines);
    return lines;
}
}  // namespace
