#pragma once

// Field-order and subfield-order rules of one record object: the rule tables of the
// four record families, the 880 pairing switches, the subfield-order patterns, the
// loaders of the order files and the order keys. The record object owns one
// `FieldOrderRules` and asks it where each field and subfield belongs; the questions
// that need the record's own state (its subfield chain, `Nuc`, the "V" form) get
// that state passed in.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "record/model/record_codes.h"
#include "record/order/field_order_defaults.h"
#include "record/text/text_helpers.h"

// The family that a record kind letter files under.
enum class OrderFamily { Authority = 0, Bibliographic = 1, Holdings = 2, Other = 3 };

// "A" authority; "B", "D", "F", "M", "P", "S", "U" bibliographic; "H" holdings; any
// other letter (the empty text included) the other family.
OrderFamily OrderFamilyOf(const std::string& kindLetter);
inline OrderFamily OrderFamilyOf(RecordKind kind) {
    switch (kind) {
        case RecordKind::Authority: return OrderFamily::Authority;
        case RecordKind::Holdings: return OrderFamily::Holdings;
        case RecordKind::Books: case RecordKind::ComputerFile: case RecordKind::Visual: case RecordKind::Music:
        case RecordKind::Maps: case RecordKind::Serial: case RecordKind::Mixed:
            return OrderFamily::Bibliographic;
        default: return OrderFamily::Other;
    }
}

struct FieldOrderRule {
    std::string BeginTag;
    std::string EndTag;
    int SortMethod = 2;
};

// Rules 1 to FldOrderCount in use, in the order they were appended (entry 0 unused);
// the storage bound grows in steps of 5 and the entries stay when the table is emptied.
struct FieldOrderTable {
    std::vector<FieldOrderRule> FldOrderRules{1};
    int FldOrderCount = 0;
    int FldOrderCapacity = 0;
};

struct Pairing880 {
    bool paired = false;
    bool pairedLc = false;
};

// Group types of a subfield-order pattern.
enum SubfieldGroupType : int16_t {
    kGroupPlain = 0,     // codes in written order
    kGroupAnyOrder = 1,  // "#"
    kGroupLeadFirst = 2, // "!": the first code may repeat but never follows another code
    kGroupCaret = 3,     // "^"
    kGroupAt = 4,        // "@"
    kGroupAtLast = 5,    // the last "@" group of its lead code
};

struct SubfieldOrderGroup {
    int16_t type = kGroupPlain;
    std::string codes;
};

struct SubfieldOrderPattern {
    std::string tag;
    std::vector<SubfieldOrderGroup> groups;  // numbered from 0
    std::string repeatedCodes;
};

// The patterns of a table, shared by the copies of the table until one of them changes
// its patterns (every record object starts from the same default and order-file tables,
// and copying them was most of what making one cost).
class SubfieldOrderPatterns {
public:
    std::size_t size() const { return Items().size(); }
    bool empty() const { return Items().empty(); }
    const SubfieldOrderPattern& operator[](std::size_t i) const { return Items()[i]; }
    const SubfieldOrderPattern& at(std::size_t i) const { return Items().at(i); }
    const SubfieldOrderPattern& back() const { return Items().back(); }
    std::vector<SubfieldOrderPattern>::const_iterator begin() const { return Items().begin(); }
    std::vector<SubfieldOrderPattern>::const_iterator end() const { return Items().end(); }
    void clear() {
        list_.reset();
        later_ = nullptr;
        rows_.reset();
    }
    // Patterns shared with those `later` gives, taken only when first looked at: most
    // record objects replace their default tables by an order file's before reading a
    // record, and making the default tables was a large share of a short run.
    using Later = const SubfieldOrderPatterns& (*)();
    static SubfieldOrderPatterns SharedLater(Later later) {
        SubfieldOrderPatterns patterns;
        patterns.later_ = later;
        return patterns;
    }
    // Patterns read from the rows (tag, instruction) of an order file's section when first
    // looked at, as AddSubfieldOrderPatterns reads them into an empty table: a record
    // object takes the order files of every family, and a run mostly files records of one.
    // The copies of the table share one reading.
    static SubfieldOrderPatterns FromRowsLater(std::vector<std::pair<std::string, std::string>> rows) {
        SubfieldOrderPatterns patterns;
        patterns.rows_ = std::make_shared<RowsToRead>();
        patterns.rows_->rows = std::move(rows);
        return patterns;
    }
    // The patterns to change, copied first when another table shares them.
    std::vector<SubfieldOrderPattern>& Edit() {
        Take();
        if (!list_)
            list_ = std::make_shared<std::vector<SubfieldOrderPattern>>();
        else if (list_.use_count() > 1)
            list_ = std::make_shared<std::vector<SubfieldOrderPattern>>(*list_);
        return *list_;
    }

    // Whether Edit would copy the patterns first.
    bool Shared() const {
        Take();
        return list_ && list_.use_count() > 1;
    }
    // Puts `patterns` in place of those the table holds or shares.
    void Replace(std::vector<SubfieldOrderPattern> patterns) {
        clear();
        list_ = std::make_shared<std::vector<SubfieldOrderPattern>>(std::move(patterns));
    }
    // Whether both hold the one list (taken first), not two lists of the same patterns.
    bool SameListAs(const SubfieldOrderPatterns& other) const {
        Take();
        other.Take();
        return list_ && list_ == other.list_;
    }

private:
    struct RowsToRead {
        std::vector<std::pair<std::string, std::string>> rows;
        std::shared_ptr<std::vector<SubfieldOrderPattern>> read;
    };
    static std::shared_ptr<std::vector<SubfieldOrderPattern>> ReadRows(
        const std::vector<std::pair<std::string, std::string>>& rows);
    void Take() const {
        if (rows_) {
            if (!rows_->read) rows_->read = ReadRows(rows_->rows);
            list_ = rows_->read;
            rows_.reset();
            return;
        }
        if (!later_) return;
        const SubfieldOrderPatterns& from = later_();
        from.Take();
        list_ = from.list_;
        later_ = nullptr;
    }
    const std::vector<SubfieldOrderPattern>& Items() const {
        static const std::vector<SubfieldOrderPattern> none;
        Take();
        return list_ ? *list_ : none;
    }
    mutable std::shared_ptr<std::vector<SubfieldOrderPattern>> list_;
    mutable Later later_ = nullptr;
    mutable std::shared_ptr<RowsToRead> rows_;
};

struct SubfieldOrderTable {
    SubfieldOrderPatterns patterns;
    int capacity = 0;
    // Where the first pattern of each tag that is not three digits stands (the closing
    // catch-all entry left out), valid while `indexed`: built when the table is prepared,
    // dropped by any change to the patterns.
    std::unordered_map<std::string, std::size_t> indexByTag;
    // The same for the tags of three digits, by their number (-1: none), read once per
    // field without hashing.
    std::vector<int32_t> indexByNumber;
    bool indexed = false;
    // The subfield-order answers of each pattern for each code, made as they are first
    // asked (see FieldOrderRules), forgotten when the table is indexed again.
    struct CodeRuleAnswer {
        bool known = false;
        int16_t groupNumber = 1;
        int16_t groupType = 0;
        int16_t count = 0;
        int16_t codesGroup = -1;  // the group whose codes are handed back; -1 for none
        int16_t groupOf = 0;
    };
    mutable std::vector<std::vector<CodeRuleAnswer>> keptAnswers;
    // The same for where a subfield at the end of its field belongs (SubfieldOrderPosition
    // without a next code), by previous code, code and the $t condition.
    mutable std::vector<std::vector<int8_t>> keptEndPositions;
};

// Every subfield code; a group of type 1 holding it is the catch-all group.
inline constexpr const char* kCatchAllCodes = "abcdefghijklmnopqrstuvwxyz0123456789";

// What a key computation needs of the record object.
struct FieldKeyContext {
    char delimiter = kDelimiter;
    std::string nuc;               // the institution's codes, each in parentheses
    std::string nucSubfield5List;  // delimiter + "5" + code, for each code of `nuc`
    std::string sortingIndicator653 = "9";
    // The "V" form (trimmed) of a text; the record passes its own `NormString`.
    std::function<std::string(const std::string&)> normString;
};

// The lines of one INI section in file order, as "key=value" with the blanks around
// the line removed, or empty when the file or section is missing.
using SectionReader =
    std::function<std::vector<std::string>(const std::string& file, const std::string& section)>;

class FieldOrderRules {
public:
    FieldOrderRules();

    // --- Field-order tables. The record refuses these while it holds fields.
    void ClearFldOrder(const std::string& marcFormat);
    void SetFldOrder(const std::string& marcFormat, const std::string& beginTag,
                     const std::string& endTag, int16_t sortMethod);
    void SetDefaultFldOrderAuth();
    void SetDefaultFldOrderBib();
    void SetDefaultFldOrderHold();
    void SetDefaultFldOrderOther();
    static void EnsureGenericFieldOrderRule(FieldOrderTable& table);
    // Readies a family's table before a record of it is filed: a table with rules
    // gets the closing generic rule, an empty one its default order.
    void ReadyFieldOrder(const std::string& marcFormat);

    static int16_t FieldOrderRuleType(const std::string& keyword);

    // Replaces the family's rules by those of the file's "ExtendedFieldOrder" section
    // (or, when that is empty, its "FieldOrder" section) and the closing generic rule.
    void LoadFieldOrderFromFile(const std::string& marcFormat, const std::string& path);
    // The same from section lines already read.
    void LoadFieldOrderFromLines(const std::string& marcFormat,
                                 const std::vector<std::string>& extendedLines,
                                 const std::vector<std::string>& olderLines);

    // The key of one field: `indicators` empty for a control field, `fieldText` the
    // whole field with delimiters and codes. Does not select the subfield pattern.
    std::string ComputeFieldOrderKey(const std::string& marcFormat, const std::string& tag,
                                     const std::string& indicators, const std::string& fieldText,
                                     const FieldKeyContext& context) const;
    // The same for a family already known.
    std::string ComputeFieldOrderKey(OrderFamily family, const std::string& tag,
                                     const std::string& indicators, const std::string& fieldText,
                                     const FieldKeyContext& context) const;
    // Whether the family's rule for `tag` files it unordered, so that its key is "*"
    // whatever the field holds (never for an 880, which may be filed by its $6).
    bool FilesUnordered(OrderFamily family, const std::string& tag) const {
        const FieldOrderTable& table = fieldTables_[static_cast<int>(family)];
        if (table.FldOrderCount <= 0 || (tag.size() == 3 && tag[0] == '8' && tag[1] == '8' && tag[2] == '0'))
            return false;
        const int rule = RuleOfTag(static_cast<int>(family), tag);
        return table.FldOrderRules[static_cast<std::size_t>(rule > 0 ? rule : table.FldOrderCount)].SortMethod ==
               FieldOrderDefaults::kMethodUnordered;
    }
    // The key of a field whose rule files it by its tag (or the tag's first digit) and
    // that holds no linkage its family pairs by: what ComputeFieldOrderKey gives, without
    // the field being copied or read further. False, `key` as it was, for any other field.
    // `textWithoutLinkage`: the caller found no delimiter and "6" side by side in the text.
    bool KeyByTagAlone(OrderFamily family, const std::string& tag, std::string_view fieldText, char delimiter,
                       std::string& key, bool textWithoutLinkage = false) const {
        // The other family yields to events on each key, and an 880 may be filed by its $6.
        if (family == OrderFamily::Other || (tag.size() == 3 && tag[0] == '8' && tag[1] == '8' && tag[2] == '0'))
            return false;
        const FieldOrderTable& table = fieldTables_[static_cast<int>(family)];
        const int count = table.FldOrderCount;
        if (count <= 0) return false;
        if (!textWithoutLinkage && PairingOfFamily(family).paired && !fieldText.empty()) {
            const char mark[2] = {delimiter, '6'};
            if (fieldText.find(std::string_view(mark, 2)) != std::string_view::npos) return false;
        }
        int position = RuleOfTag(static_cast<int>(family), tag);
        if (position == 0) position = count;
        const int16_t method = static_cast<int16_t>(table.FldOrderRules[static_cast<std::size_t>(position)].SortMethod);
        if (method != FieldOrderDefaults::kMethodTag && method != FieldOrderDefaults::kMethodGeneric) return false;
        // The rule's position, its last three digits, then the tag or its first digit.
        const int last = position % 1000;
        const char digits[3] = {static_cast<char>('0' + last / 100), static_cast<char>('0' + last / 10 % 10),
                                static_cast<char>('0' + last % 10)};
        key.assign(digits, 3);
        if (method == FieldOrderDefaults::kMethodTag) key += tag;
        else if (!tag.empty()) key += tag[0];
        return true;
    }
    static std::string FieldOrderKeyForRule(int position, int16_t sortMethod,
                                            const std::string& tag, const std::string& indicators,
                                            const std::string& fieldText,
                                            const FieldKeyContext& context);

    const FieldOrderTable& FldOrderTable(const std::string& marcFormat) const;
    const Pairing880& Pairing(const std::string& marcFormat) const;

    // --- Subfield-order patterns.
    void ClearSfdOrder(const std::string& marcFormat);
    void SetSfdOrder(const std::string& marcFormat, const std::string& tag,
                     const std::string& instruction);
    static void AddSubfieldOrderPattern(SubfieldOrderTable& table, const std::string& tag,
                                        const std::string& instruction);
    // The rows (tag, instruction) added in turn, as AddSubfieldOrderPattern adds each.
    static void AddSubfieldOrderPatterns(SubfieldOrderTable& table,
                                         std::span<const std::pair<std::string, std::string>> rows);
    static void IndexSubfieldOrderTable(SubfieldOrderTable& table);
    void SetDefaultSfdOrderAuth();
    void SetDefaultSfdOrderBib();
    void SetDefaultSfdOrderHold();
    void SetDefaultSfdOrderOther();
    void SetAllDefaultSubfieldOrders();
    void LoadSubfieldOrderFromFile(const std::string& marcFormat, const std::string& path);
    void LoadSubfieldOrderFromLines(const std::string& marcFormat,
                                    const std::vector<std::string>& lines);
    // Readies a family's patterns before a record of it is read: prepared when the
    // table holds patterns, else filled with the family's defaults.
    void ReadySubfieldOrder(const std::string& marcFormat);

    // Makes the entry of `tag` the current pattern (preparing the table first).
    void FindSubfieldOrderForTag(const std::string& marcFormat, const std::string& tag);
    void FindSubfieldOrderForTag(OrderFamily family, const std::string& tag) {
        // The lookup of every field read and every cursor move: a three-digit tag of a
        // prepared table is found by its number without a call.
        const int number = static_cast<int>(family);
        const SubfieldOrderTable& table = subfieldTables_[number];
        const int tagNumber = ThreeDigitTagNumber(tag);
        if (table.indexed && tagNumber >= 0 && table.indexByNumber.size() == 1000) {
            const int32_t index = table.indexByNumber[static_cast<std::size_t>(tagNumber)];
            currentFamily_ = number;
            currentIndex_ = index >= 0 ? static_cast<std::size_t>(index) : table.patterns.size() - 1;
            return;
        }
        FindSubfieldOrderForTagOfFamily(family, tag);
    }
    // FilesUnordered and FindSubfieldOrderForTag at once, for a field being filed: a
    // three-digit tag asked for before, since its family's rules and patterns last
    // changed, is answered by one entry of filingOfTag_.
    bool SelectSubfieldOrderOfFiledTag(OrderFamily family, const std::string& tag) {
        const int number = static_cast<int>(family);
        const std::vector<int32_t>& filing = filingOfTag_[number];
        const int tagNumber = ThreeDigitTagNumber(tag);
        if (tagNumber >= 0 && filing.size() == 1000) {
            const int32_t known = filing[static_cast<std::size_t>(tagNumber)];
            if (known >= 0) {
                currentFamily_ = number;
                currentIndex_ = static_cast<std::size_t>(known >> 1);
                return (known & 1) != 0;
            }
        }
        return SelectSubfieldOrderOfTagNotKept(family, tag);
    }
    const SubfieldOrderPattern& CurrentPattern() const;
    bool IsRepeatedCode(char code) const;

    // The first group of the current pattern that holds `code` (see the $t rule):
    // group number (1 when none), type (2 when none), codes (left as passed when none)
    // and how many groups qualified.
    void FindSubfieldOrderRule(char code, bool titleBefore, int16_t& groupNumber,
                               int16_t& groupType, std::string& groupCodes,
                               int16_t& count) const;
    // -1 when a subfield with code `code` belongs before its predecessor `previous`,
    // 1 when after its successor `next`, else 0 (0 as a code: no such neighbour).
    // `titleBefore`: a $t stands before the subfield in the field (the caller works
    // it out only when `code` is a repeated code).
    int16_t SubfieldOrderPosition(char previous, char code, char next, bool titleBefore) const;
    // The kept SubfieldOrderPosition answers of the current pattern for a subfield without
    // a next one, at EndPositionSlot (kUnknownPosition until first worked out), or null when
    // the current pattern is detached. A loader reads them once per field and then asks
    // each subfield without a call; an answer not yet known it asks SubfieldOrderPosition.
    int8_t* CurrentEndPositions() const;
    static constexpr int8_t kUnknownPosition = 2;
    // Where the answer for `previous`, `code` and the $t condition stands among
    // CurrentEndPositions, or -1 when a code is none of the letters and digits (a
    // previous code may also be none, 0, or a blank).
    static int EndPositionSlot(char previous, char code, bool titleBefore) {
        const int codeSlot = kCodeSlotOf[static_cast<unsigned char>(code)];
        const int previousSlot = kCodeSlotOf[static_cast<unsigned char>(previous)];
        if (codeSlot < 0 || codeSlot >= kCodeSlots || previousSlot < 0) return -1;
        return (previousSlot * kCodeSlots + codeSlot) * 2 + (titleBefore ? 1 : 0);
    }

    const SubfieldOrderTable& SfdOrderTable(const std::string& marcFormat) const;

    // Set whenever a table is emptied or reloaded; the record reader clears it.
    bool OrderRulesChanged() const { return orderRulesChanged_; }
    void SetOrderRulesChanged(bool changed) { orderRulesChanged_ = changed; }

    // Makes one family's field-order rules, its 880 pairing and its subfield patterns
    // those of `loaded`, as reading the same order file again would make them; for
    // `loaded` straight after it read the file.
    void TakeTablesOf(const FieldOrderRules& loaded, const std::string& marcFormat);

    // How order files are read; by default the INI section reader.
    void SetSectionReader(SectionReader reader) { sectionReader_ = std::move(reader); }
    // Whether the order files are read by the INI section reader (no other is in place).
    bool ReadsOrderFilesItself() const;

private:
    FieldOrderTable& FieldTable(const std::string& marcFormat);
    Pairing880& PairingOf(const std::string& marcFormat);
    const Pairing880& PairingOfFamily(OrderFamily family) const;
    void FindSubfieldOrderForTagOfFamily(OrderFamily family, const std::string& tag);
    SubfieldOrderTable& SubfieldTable(const std::string& marcFormat);
    int16_t GroupOf(char code, bool needTitle) const;
    // The current pattern stays as it was selected when its table changes: before a
    // change it is copied out of the table.
    void DetachCurrentPattern();
    // What FindSubfieldOrderRule and GroupOf answer for one code of the current pattern
    // depends on the pattern's groups alone, which do not change while its table is
    // indexed: the answers are kept per pattern of an indexed table.
    using CodeRuleAnswer = SubfieldOrderTable::CodeRuleAnswer;
    // The kept answers of the current pattern for `code` and `titleBefore` (the $t
    // condition of both questions), or null when the current pattern is detached.
    CodeRuleAnswer* KeptAnswer(char code, bool titleBefore) const;
    // The kept SubfieldOrderPosition of the current pattern for a subfield without a next
    // one (kUnknownPosition until it is first worked out), or null when the current pattern
    // is detached or a code is none of the letters and digits.
    int8_t* KeptEndPosition(char previous, char code, bool titleBefore) const;
    static constexpr int kCodeSlots = 36;
    // A previous code is one of the 36, none (0) or a blank.
    static constexpr int kPreviousSlots = kCodeSlots + 2;
    // The letters and digits a subfield code may be, numbered 0 to 35, none (0) 36 and a
    // blank 37, by octet; -1 for any other octet.
    static constexpr std::array<int8_t, 256> kCodeSlotOf = [] {
        std::array<int8_t, 256> slotOf{};  // not "slots": Qt's headers take that word
        for (int8_t& slot : slotOf) slot = -1;
        for (int c = 'a'; c <= 'z'; ++c) slotOf[static_cast<std::size_t>(c)] = static_cast<int8_t>(c - 'a');
        for (int c = '0'; c <= '9'; ++c) slotOf[static_cast<std::size_t>(c)] = static_cast<int8_t>(26 + c - '0');
        slotOf[0] = static_cast<int8_t>(kCodeSlots);
        slotOf[static_cast<std::size_t>(' ')] = static_cast<int8_t>(kCodeSlots + 1);
        return slotOf;
    }();
    int16_t ComputeSubfieldOrderPosition(char previous, char code, char next, bool titleBefore) const;
    void ComputeRule(char code, bool titleBefore, CodeRuleAnswer& answer) const;
    int16_t ComputeGroupOf(char code, bool needTitle) const;

    FieldOrderTable fieldTables_[4];
    // The rule that files each three-digit tag in each family (0 for none), made when a
    // key is first asked for and dropped whenever the family's table is handed out to be
    // changed (FieldTable).
    mutable std::vector<int32_t> ruleOfTag_[4];
    // For each three-digit tag of each family, the current pattern's index times two, plus
    // one when the tag is filed unordered (-1: not asked yet); dropped with ruleOfTag_ and
    // whenever the family's patterns are handed out to be changed (SubfieldTable) or
    // indexed again.
    std::vector<int32_t> filingOfTag_[4];
    bool SelectSubfieldOrderOfTagNotKept(OrderFamily family, const std::string& tag);
    // What a change to a family's field-order rules makes stale.
    void ForgetRulesOfTags(int family) {
        ruleOfTag_[family].clear();
        filingOfTag_[family].clear();
    }
    int RuleOfTag(int family, const std::string& tag) const {
        const std::vector<int32_t>& rules = ruleOfTag_[family];
        const int tagNumber = ThreeDigitTagNumber(tag);
        if (rules.size() == 1000 && tagNumber >= 0) return rules[static_cast<std::size_t>(tagNumber)];
        return FindRuleOfTag(family, tag);
    }
    // The number of a tag of three digits, -1 for any other tag: the index of the tables
    // above, read once for every field.
    static int ThreeDigitTagNumber(const std::string& tag) { return ::ThreeDigitTagNumber(tag); }
    // RuleOfTag the first time, or for a tag that is not three digits.
    int FindRuleOfTag(int family, const std::string& tag) const;
    Pairing880 pairing_[3];  // authority, bibliographic, holdings and other
    SubfieldOrderTable subfieldTables_[4];
    // The current pattern: entry `currentIndex_` of the table of family `currentFamily_`,
    // or `detachedPattern_` when `currentFamily_` is -1.
    int currentFamily_ = -1;
    std::size_t currentIndex_ = 0;
    SubfieldOrderPattern detachedPattern_;
    bool orderRulesChanged_ = false;
    SectionReader sectionReader_;
};

// Why a KEY=VALUE row of an order file ("authsup.cfg", "bibsup.cfg", "holdsup.cfg") cannot be
// taken: in [ExtendedFieldOrder] a value that is not a tag or a range of tags ("100-199",
// the first not after the last), then a sorting method the rules know, GENERIC or none; in
// [FieldOrder] a key that is not a hundred's digit, or a method they do not know; in
// [SubfieldOrder] a key that is not a tag ("X" standing for any digit). A method the rules do not know would be taken
// for the generic order in silence. Empty when it can, and for the other sections. The
// loaders skip such a row; the reading of the file reports it (record/order/refused_rows.h).
std::string OrderFileRowProblem(std::string_view section, std::string_view key, std::string_view value);

// Reads the lines of one section of an INI file the way the order loaders want them:
// in file order, each line trimmed, comment and blank lines left in for the caller's
// key-line test.
// The three sections the loaders ask for are read from one pass over the file's text, which
// also reports the rows the loaders skip (OrderFileRowProblem, and rows of no INI form)
// through the record library's channel (record/order/refused_rows.h), once for each state
// of the file.
std::vector<std::string> ReadOrderFileSection(const std::string& file, const std::string& section);
// The same lines, read through the INI service's section reading (any section).
std::vector<std::string> ReadOrderFileSectionThroughIni(const std::string& file, const std::string& section);
