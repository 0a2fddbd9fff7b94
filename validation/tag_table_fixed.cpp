// The fixed-field loaders: Leader, 007 and 008 definitions with their code lists and
// obsolete codes, and the 006 definitions derived from the bibliographic 008.

#include <algorithm>
#include <cctype>

#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/ini.h"
#include "record/text/text_helpers.h"
#include "settings/configuration_notices.h"
#include "record/text/utli_misc_non_utf8.h"
#include "validation/certan.h"
#include "validation/configuration_file.h"
#include "validation/table_text.h"
using UtliMiscNonUtf8::SplitAtFirst;

namespace {

// A row qualifies when it opens with "_", "|", an upper-case letter or a digit and holds at least
// four commas. "Name,List,15,3,x" passes; "Name,List,15,3" has three commas and does not. The
// empty row is turned away before its first character is read.
bool DefinitionLine(const std::string& line) {
    if (line.empty()) return false;
    const unsigned char c = static_cast<unsigned char>(line[0]);
    if (!(c == '_' || c == '|' || std::isupper(c) || std::isdigit(c))) return false;
    int commas = 0;
    for (char ch : line) commas += ch == ',';
    return commas >= 4;
}

// Rows of the "000Code", "007Code" and "008Code" sections end with the name of another section,
// which is cut out here: "x=1,2,Name" gives "Name". A row without a comma is taken whole.
std::string AfterLastComma(const std::string& line) {
    const size_t comma = line.rfind(',');
    return TrimBlanks(comma == std::string::npos ? line : line.substr(comma + 1));
}

// p counts from 1, so 16 means 008/15. The first test that fits decides, and whatever none of them
// names gets 1: "008", "B", 19 gives 2, while "008", "B", 20 gives 1.
int ValueTypeFor(const std::string& tag, const std::string& s, int p) {
    if (tag == "007") {
        if (s == "c" && p == 7) return 8;
        if (s == "f" && (p == 4 || p == 7)) return 2;
        if (s == "h" && p == 7) return 4;
        if (s == "m" && p == 18) return 2;
        return 1;
    }
    if (tag != "008") return 1;
    const bool authOrHold = s == "A" || s == "H";
    if (p == 1) return 2;
    if (!authOrHold && p == 8) return 5;
    if (!authOrHold && p == 12) return 6;
    if (s == "H" && (p == 18 || p == 27)) return 2;
    if ((s == "B" || s == "P") && p == 19) return 2;
    if (s == "F" && p == 19) return 3;
    if (s == "F" && p == 24) return 2;
    if ((s == "B" || s == "M") && p == 25) return 2;
    if (s == "S" && p == 26) return 2;
    if (s == "M" && p == 31) return 2;
    if (s == "P" && p == 34) return 2;
    // 008/35 is the language of the bibliographic formats; in an authority 008 it is one
    // of the undefined positions 34-37 (the tables give each its own line).
    if (p == 36 && s != "A") return 7;
    return 1;
}

// Asked for rows whose list name is "<<<TEXT>>>". Zero tells AddFixedFieldValues to store no data
// item for the row. In an 008 the position alone decides, whatever the selector: 8 gives 5 and 18
// gives 12.
int TextTypeFor(const std::string& tag, const std::string& s, int p) {
    if (tag == "007") {
        if (s == "h" && p == 7) return 4;
        if (s == "m" && p == 18) return 9;
        return 0;
    }
    if (tag != "008") return 0;
    switch (p) {
        case 8: return 5;
        case 9: return 10;
        case 12: return 6;
        case 18: return 12;
        case 27: return 11;
        default: return 0;
    }
}

// A substring test, so the full kCommonKinds string passes and so does a single letter out of it.
// The empty selector is ruled out first, because find reports an empty string at position 0.
bool WithinCommon(const std::string& selector) {
    return !selector.empty() && std::string(kCommonKinds).find(selector) != std::string::npos;
}

}  // namespace

// Adds one obsolete code to the block's shared list and widens the index range from..to of the
// data item that owns it. False means that the list could not grow and the code was not stored.
bool CertanClassUtf8::AppendObsolete(ConfigTags& block, const std::string& key, const std::string& date,
                                     const std::string& formats, int16_t& from, int16_t& to) {
    // -1 marks an item without obsolete codes. The start is worked out before the list grows,
    // since growing moves ObsoleteLast to the new slot: with 7 entries in use, from and to both
    // become 8.
    if (from == -1) from = static_cast<int16_t>(block.ObsoleteLast + 1);
    if (!GrowObsolete(block)) return false;
    to = block.ObsoleteLast;
    block.Obsolete[static_cast<size_t>(block.ObsoleteLast)] = {key, date, formats};
    return true;
}

// Two lookups: the first line of "000Code" names a section, and that section holds the
// definitions. Without such a line the result is empty, and AddFixedFieldValues then sets up the
// entry without adding positions.
std::string CertanClassUtf8::Read000CodeSection(const std::string& filePath) {
    const std::vector<std::string> lines = SectionLines(Ini::ReadIniSection(filePath, "000Code", "\t"));
    if (lines.empty()) return "";
    return Ini::ReadIniSection(filePath, AfterLastComma(lines.front()), "\t");
}

// Works on the entry currentFfd_ points at, so AddFixedFieldValues must have set it. The new item
// is the one at index DataCount, and its Values are filled in by the caller afterwards.
bool CertanClassUtf8::AddFixedFieldValue(ConfigTags& block, int position, int length, const std::string& name,
                                         int valueType) {
    FfdEntry& e = block.Ffd[static_cast<size_t>(currentFfd_)];
    if (!GrowData(e)) {
        ShowNotice("RTTV AddValues 2", "Attempting to resize: X.Ffd(X.FfdLast).Data(X.Ffd(X.FfdLast).DataMax)");
        return false;
    }
    FfdData& d = e.Data[static_cast<size_t>(e.DataCount)];
    d = FfdData();
    d.Position = static_cast<int16_t>(position);
    d.Length = static_cast<int16_t>(length);
    d.Name = name;
    d.ValueType = static_cast<int16_t>(valueType);
    return true;
}

// Entries are numbered from 1, which leaves 0 free to report failure. A new entry comes back
// blank: the caller has to write Tag and AppliesTo into it, or the next search for the same pair
// would add a second one.
int CertanClassUtf8::FindOrAddFfdEntry(ConfigTags& block, const std::string& tag, const std::string& selector) {
    for (int i = 1; i <= block.FfdLast; ++i)
        if (block.Ffd[static_cast<size_t>(i)].Tag == tag && block.Ffd[static_cast<size_t>(i)].AppliesTo == selector)
            return i;
    if (!GrowFfd(block)) {
        ShowNotice("RTTV AddValues 1", "Attempting to resize: X.Ffd(X.FfdMax)");
        return 0;
    }
    block.Ffd[static_cast<size_t>(block.FfdLast)] = FfdEntry();
    return block.FfdLast;
}

// Turns definition rows into data items with their codes. Repeated calls for a tag and selector
// append to the same entry. A failed growth or an overflowing number ends the call, and the items
// stored up to then stay.
void CertanClassUtf8::AddFixedFieldValues(ConfigTags& block, const std::string& selector, const std::string& tag,
                                          std::string definitionText, const std::string& filePath) {
    const int found = FindOrAddFfdEntry(block, tag, selector);
    if (found == 0) return;
    currentFfd_ = found;
    FfdEntry& e = block.Ffd[static_cast<size_t>(found)];
    const std::string supFile = configurationFilePath_ + "bibsup.cfg";
    // Zero means that lengths and mask are not set up yet. For 007 and 008 a minimum length read
    // here closes the branch to later calls; for 000 no length is set, so the mask is chosen again
    // on the next call.
    if (e.MinLength == 0) {
        if (tag == "000") {
            e.TypeCoded = "N";
            // The whole path is searched, folder names included, and "bib" is tried before "auth".
            // Each mask has 24 characters, one per leader position, with a blank for an undefined
            // one.
            e.DefinedPositions = filePath.find("bib") != std::string::npos    ? "xxxxxxxxx xxxxxxxxxxxxxx"
                                 : filePath.find("auth") != std::string::npos ? "xxxxxxx   xxxxxxxx  xxxx"
                                                                              : "xxxxxxx   xxxxxxxxx xxxx";
        } else if (tag == "007") {
            e.TypeCoded = "Y";
            ReadFixedFieldLengths(supFile, "007" + selector, e.MinLength, e.MaxLength);
            // The floor of 0 keeps a negative length from turning into a huge size_t. A maximum of
            // 8 gives "xx xxxxx", as 007/02 is undefined; a mask of fewer than three characters is
            // replaced by one blank.
            e.DefinedPositions = std::string(static_cast<size_t>(std::max<int>(e.MaxLength, 0)), 'x');
            if (e.DefinedPositions.size() >= 3) e.DefinedPositions[2] = ' ';
            else e.DefinedPositions = " ";
        } else if (tag == "008") {
            e.TypeCoded = "N";
            // Selectors within kCommonKinds share the lengths under "008B" and start with forty
            // defined positions. Another selector reads its own section and, with a maximum of 40,
            // starts with six "x" and 34 blanks, which the rows below fill in.
            ReadFixedFieldLengths(supFile, WithinCommon(selector) ? "008B" : "008" + selector, e.MinLength, e.MaxLength);
            if (e.MaxLength >= 1)
                e.DefinedPositions = WithinCommon(selector)
                                         ? std::string(40, 'x')
                                         : "xxxxxx" + std::string(static_cast<size_t>(std::max(0, e.MaxLength - 6)), ' ');
        }
    }
    e.Tag = tag;
    e.AppliesTo = selector;
    std::string line;
    while (!definitionText.empty()) {
        SplitAtFirst(definitionText, line, "\t");
        if (!DefinitionLine(line)) continue;
        // Named when the tables were checked (CheckTagTableRows).
        if (!FixedFieldRowProblem(line).empty()) continue;
        std::vector<std::string> items;
        {
            std::string rest = line, piece;
            // The size test lets a row that ends in a comma still yield an empty last item:
            // "A,b,1," has nothing left after three cuts, but one more round makes the fourth.
            while (!rest.empty() || items.size() < 4) {
                const size_t comma = rest.find(',');
                items.push_back(rest.substr(0, comma));
                if (comma == std::string::npos) break;
                rest = rest.substr(comma + 1);
            }
        }
        if (items.size() < 4) continue;
        const std::string name = TrimBlanks(items[0]);
        std::string listName = items[1];
        listName.erase(0, std::min(listName.size(), listName.find_first_not_of(' ')));
        const long p0 = LeadingSignedNumber(items[2]);
        const long length = LeadingSignedNumber(items[3]);
        // Position and Length are stored as int16_t, so the numbers are checked while they are
        // still long. The tables count positions from 0 and the entries from 1, hence the + 1.
        if (p0 + 1 > 32767 || p0 < -32768 || length > 32767 || length < -32768) {
            ShowNotice("EEK Redim error in Rttv2000Av", "Overflow\n\nPos: " + std::to_string(p0 + 1) + " " +
                                                           std::to_string(length) + " 0");
            return;
        }
        const int position = static_cast<int>(p0 + 1);
        FfdEntry& def = block.Ffd[static_cast<size_t>(currentFfd_)];
        // Codes at 16 and 36 are padded to the field's width: "xx" in a field of 3 is stored as
        // "xx ". The obsolete pass pads in the same way to find them again.
        const bool wide = WithinCommon(selector) && (position == 16 || position == 36) && length >= 2;
        // Done before the code list is looked up, so a text position or one whose list is empty
        // counts as defined too.
        if (def.MaxLength >= 1 && length > 0 && position >= 1)
            def.DefinedPositions = SafeStuff(def.DefinedPositions, position, static_cast<int>(length),
                                             std::string(static_cast<size_t>(length), 'x'));
        int type = ValueTypeFor(tag, selector, position);
        // Loading also writes: the list name goes to the file at ffdStanzasPath_, in a section
        // such as "008B", with the one-based position as its key.
        if (tag == "000" || tag == "007" || tag == "008")
            Ini::WriteIniValue(ffdStanzasPath_, tag + selector, std::to_string(position), TrimBlanks(listName));
        std::string listText;
        const std::string trimmedList = TrimBlanks(listName);
        if (trimmedList == "<<<TEXT>>>") {
            const int textType = TextTypeFor(tag, selector, position);
            if (textType != 0 && !AddFixedFieldValue(block, position, static_cast<int>(length), name, textType)) return;
            continue;
        }
        // These two lists have files of their own, and their type is forced to 1. That overrides
        // ValueTypeFor, which gives 7 for position 36 unless the selector is "A".
        if (trimmedList == "Country") {
            type = 1;
            CheckCountryConfiguration(countryFileFolder_);
            listText = Ini::ReadIniSection(countryFileFolder_ + "country.cfg", "Country", "\t");
        } else if (trimmedList == "Language") {
            type = 1;
            listText = Ini::ReadIniSection(languageFileFolder_ + "lang.cfg", "Language", "\t");
        } else {
            listText = Ini::ReadIniSection(filePath, listName, "\t");
        }
        if (listText.empty()) continue;
        if (!AddFixedFieldValue(block, position, static_cast<int>(length), name, type)) return;
        // A star opens the string and follows each code: "a" and "b" give "*a*b*". The character
        // after a code is its status, and the obsolete pass puts "+" or "^" in place of the star.
        std::string values = "*";
        std::string codeLine;
        while (!listText.empty()) {
            SplitAtFirst(listText, codeLine, "\t");
            int equals = 0;
            if (!Ini::IsIniKeyLine(codeLine, equals)) continue;
            // Named when the tables were checked (CheckTagTableRows).
            if (trimmedList == "Language" &&
                !LanguageRowProblem(std::string_view(codeLine).substr(0, static_cast<size_t>(equals - 1)),
                                    std::string_view(codeLine).substr(static_cast<size_t>(equals)))
                     .empty())
                continue;
            // equals counts from 1: for "ab=text" it is 3, so the key is the first two characters
            // and the text starts at index 3. In the key "_" stands for a blank.
            std::string code = codeLine.substr(0, static_cast<size_t>(equals - 1));
            for (char& c : code)
                if (c == '_') c = ' ';
            if (wide) code = (code + std::string(static_cast<size_t>(length), ' ')).substr(0, static_cast<size_t>(length));
            values += code + "*";
        }
        FfdEntry& target = block.Ffd[static_cast<size_t>(currentFfd_)];
        target.Data[static_cast<size_t>(target.DataCount)].Values = values;
    }
}

// Positions are loaded before obsolete codes, because the second step marks codes in the Values of
// existing data items. LeaderPointer holds the range of entries which that step searches.
void CertanClassUtf8::ReadLeaderTables(ConfigTags& block, const std::string& format) {
    block.LeaderPointer.First = static_cast<int16_t>(block.FfdLast + 1);
    if (format == "B") {
        const std::string file = marcFixFolder_ + "bmarcfix.cfg";
        AddFixedFieldValues(block, kCommonKinds, "000", Read000CodeSection(file), file);
        // With no definition text this call adds no position. Its file name holds "bib", which
        // "bmarcfix.cfg" does not, so it is here that the bibliographic mask is sure to be chosen.
        AddFixedFieldValues(block, kCommonKinds, "000", "", configurationFilePath_ + "bibsup.cfg");
    } else {
        const std::string file = tagTablePath_ + "amarcfix.cfg";
        AddFixedFieldValues(block, "A", "000", Read000CodeSection(file), file);
    }
    block.LeaderPointer.Last = block.FfdLast;
    const std::string obsFile = configurationFilePath_ + (format == "B" ? "bibobs.cfg" : "authobs.cfg");
    std::string section = Ini::ReadIniSection(obsFile, "Leader", "\t");
    std::string line;
    while (!section.empty()) {
        SplitAtFirst(section, line, "\t");
        const size_t equals = line.find('=');
        if (line.empty() || line[0] < '1' || line[0] > '9' || equals == std::string::npos) continue;
        const std::string value = line.substr(equals + 1);
        const std::vector<std::string> w = Words(value);
        // "17 1 2 B 1990" stands for position 18 counted from 1, length 1, code "2", formats "B"
        // and year 1990. Values with fewer words are passed over.
        if (w.size() < 5) continue;
        const long p = LeadingSignedNumber(w[0]) + 1;
        const long l = LeadingSignedNumber(w[1]);
        std::string year;
        {
            // The year is the rest after the fourth item, as four digits.
            size_t at = 0;
            // Each search starts where the word before ended, so that equal words, such as a
            // length "1" and a code "1", are not found at the same place.
            for (int k = 0; k < 4; ++k) at = value.find(w[static_cast<size_t>(k)], at) + w[static_cast<size_t>(k)].size();
            const long y = LeadingSignedNumber(TrimBlanks(value.substr(at)));
            year = std::to_string(y);
            year = std::string(year.size() < 4 ? 4 - year.size() : 0, '0') + year;
        }
        bool done = false;
        for (int i = block.LeaderPointer.First; i <= block.LeaderPointer.Last && !done && i >= 1; ++i) {
            FfdEntry& e = block.Ffd[static_cast<size_t>(i)];
            for (int d = 1; d <= e.DataCount && !done; ++d) {
                FfdData& x = e.Data[static_cast<size_t>(d)];
                if (x.Position != p || x.Length != l) continue;
                for (char c : w[2]) {
                    const char code = c == '_' ? ' ' : c;
                    MarkCode(x.Values, std::string(1, code), '+');
                    // Each character of the third word is a code with a record of its own.
                    // Position 18, length 1 and code "2" give the key "00018012".
                    AppendObsolete(block, "000" + TwoDigits(p) + TwoDigits(l) + code, year, w[3], x.ObsoleteFrom,
                                   x.ObsoleteTo);
                }
                done = true;
            }
            if (!done) YieldToEvents();
        }
    }
}

// Each category gets its obsolete codes right after its definitions, as that pass looks for the
// data items just added. It searches from Pointer007.First, which therefore has to be set before
// the loop.
void CertanClassUtf8::Read007Tables(ConfigTags& block) {
    block.Pointer007.First = static_cast<int16_t>(block.FfdLast + 1);
    const std::string file = marcFixFolder_ + "bmarcfix.cfg";
    for (const std::string& line : SectionLines(Ini::ReadIniSection(file, "007Code", "\t"))) {
        int equals = 0;
        if (!Ini::IsIniKeyLine(line, equals)) continue;
        const std::string category = line.substr(0, 1);
        AddFixedFieldValues(block, category, "007", Ini::ReadIniSection(file, AfterLastComma(line), "\t"), file);
        block.Pointer007.Last = block.FfdLast;
        ReadObsoleteFixedFieldValues(block, "007", category);
    }
    block.Pointer007.Last = block.FfdLast;
}

void CertanClassUtf8::Read008Tables(ConfigTags& block, const std::string& format) {
    block.Pointer008.First = static_cast<int16_t>(block.FfdLast + 1);
    const std::string file = format == "A" ? tagTablePath_ + "amarcfix.cfg" : marcFixFolder_ + "bmarcfix.cfg";
    const std::vector<std::string> lines = SectionLines(Ini::ReadIniSection(file, "008Code", "\t"));
    std::string lastSelector;
    bool lastWasDefinition = false;
    for (const std::string& line : lines) {
        int equals = 0;
        lastWasDefinition = false;
        if (!Ini::IsIniKeyLine(line, equals) || line.find(',') == std::string::npos) continue;
        const std::string sectionName = AfterLastComma(line);
        const std::string norm = WorkingRecord1().NormString(sectionName, true, "V");
        std::string selector = norm;
        // The words are tried in this order and the first one found decides. A section name with
        // none of them keeps its normalized text as the selector.
        const std::pair<const char*, const char*> words[] = {{"BOOKS", "B"},   {"COMPUTER", "D"}, {"VISUAL", "F"},
                                                             {"MUSIC", "M"},   {"MAP", "P"},      {"SERIAL", "S"},
                                                             {"MIXED", "U"},   {"AUTHORITY", "A"}, {"HOLDING", "H"}};
        for (const auto& [word, letter] : words)
            if (norm.find(word) != std::string::npos) {
                selector = letter;
                break;
            }
        AddFixedFieldValues(block, selector, "008", Ini::ReadIniSection(file, sectionName, "\t"), file);
        ReadObsoleteFixedFieldValues(block, "008", selector);
        lastSelector = selector;
        lastWasDefinition = true;
    }
    block.Pointer008.Last = block.FfdLast;
    // lastWasDefinition is cleared in each round, so it speaks for the last line alone. When that
    // line loaded "A" or "H", the merge and the 006 entries are left out.
    if (lines.empty() || (lastWasDefinition && (lastSelector == "A" || lastSelector == "H"))) return;
    // The merge comes first because the 006 step copies the 008 entries together with their masks.
    // That step also reads Pointer008, so Last must be set by now.
    MergeCommon008Mask(block);
    ReadTagTablesVoyagerBib006();
}

// Carries the defined positions of the common 008 entry into the masks of the single kinds; a
// position changes from blank to "x", not back. The common entry has to stand before the kinds: if
// one of them comes first, the flag is cleared and the walk stops.
void CertanClassUtf8::MergeCommon008Mask(ConfigTags& block) {
    std::string common;
    for (int i = 1; i <= block.FfdLast; ++i) {
        FfdEntry& e = block.Ffd[static_cast<size_t>(i)];
        if (e.Tag != "008") continue;
        if (e.AppliesTo == kCommonKinds) {
            common = e.DefinedPositions;
            continue;
        }
        if (common.empty()) {
            ForceUndefinedFixedFieldsToBlank_ = false;
            break;
        }
        for (int k = 1; k <= e.MaxLength && k <= static_cast<int>(common.size()); ++k)
            if (common[static_cast<size_t>(k - 1)] == 'x') {
                if (e.DefinedPositions.size() < static_cast<size_t>(k)) e.DefinedPositions.resize(static_cast<size_t>(k), ' ');
                e.DefinedPositions[static_cast<size_t>(k - 1)] = 'x';
            }
    }
}

// Supplies the way rows are listed in this layout and leaves the work to
// ApplyObsoleteFixedFieldValues. The empty title means that a failed growth ends the pass without
// a notice.
void CertanClassUtf8::ReadObsoleteFixedFieldValues(ConfigTags& block, const std::string& tag,
                                                   const std::string& selector) {
    // Every line of a section whose key opens with a digit.
    ApplyObsoleteFixedFieldValues(block, tag, selector, "", [](const std::string& file, const std::string& section) {
        std::vector<std::string> values;
        for (const std::string& line : SectionLines(Ini::ReadIniSection(file, section, "\t"))) {
            int equals = 0;
            if (Ini::IsIniKeyLine(line, equals) && std::isdigit(static_cast<unsigned char>(line[0])))
                values.push_back(line.substr(static_cast<size_t>(equals)));
        }
        return values;
    });
}

// Shared by both table layouts, which differ in how `values` lists the rows of a section. The
// definitions must be loaded first, since codes are marked in the Values of existing items.
void CertanClassUtf8::ApplyObsoleteFixedFieldValues(ConfigTags& block, const std::string& tag,
                                                    const std::string& selector, const std::string& noticeTitle,
                                                    const ObsoleteValueLister& values) {
    const std::string file = configurationFilePath_ + (selector == "A" ? "authobs.cfg" : "bibobs.cfg");
    const int first = tag == "007" ? block.Pointer007.First : block.Pointer008.First;
    auto findData = [&](int position) -> FfdData* {
        // The search runs to FfdLast and not to the pointer's Last, because Pointer008.Last is set
        // only after the kinds are loaded and this runs in between. The tag is not compared, so
        // First must already point at the tag's own entries.
        for (int i = std::max(first, 1); i <= block.FfdLast; ++i) {
            FfdEntry& e = block.Ffd[static_cast<size_t>(i)];
            if (e.AppliesTo != selector) continue;
            for (int d = 1; d <= e.DataCount; ++d)
                if (e.Data[static_cast<size_t>(d)].Position == position) return &e.Data[static_cast<size_t>(d)];
        }
        return nullptr;
    };
    const std::string section = selector == kCommonKinds ? tag : tag + selector;
    auto grown = [&](int step, int16_t& from, int16_t& to, const std::string& key, const std::string& date) {
        if (AppendObsolete(block, key, date, selector, from, to)) return true;
        if (!noticeTitle.empty())
            ShowNotice(noticeTitle + " " + std::to_string(step), "Attempting to resize: X.Obsolete(0 To X.ObsoleteMax)");
        return false;
    };
    for (const std::string& value : values(file, section)) {
        const std::vector<std::string> w = Words(value);
        if (w.size() < 4) continue;
        const long p = LeadingSignedNumber(w[0]) + 1;
        const long l = LeadingSignedNumber(w[1]);
        std::string year;
        // The date is whatever follows the codes, joined with single blanks. The length goes into
        // the key and is not compared with the item's own.
        for (size_t k = 3; k < w.size(); ++k) year += (k > 3 ? " " : "") + w[k];
        FfdData* x = findData(static_cast<int>(p));
        if (!x) continue;
        for (char c : w[2]) {
            const char code = c == '_' ? ' ' : c;
            MarkCode(x->Values, std::string(1, code), '+');
            if (!grown(1, x->ObsoleteFrom, x->ObsoleteTo, tag + TwoDigits(p) + TwoDigits(l) + code, year)) return;
        }
    }
    if (tag != "008" || !WithinCommon(selector)) return;
    const std::pair<const char*, int> lists[] = {{"CountryObsolete", 16}, {"LanguageObsolete", 36}};
    for (const auto& [name, position] : lists) {
        FfdData* x = findData(position);
        if (!x) return;
        for (const std::string& value : values(file, name)) {
            if (value.find(' ') == std::string::npos) continue;
            const std::vector<std::string> w = Words(value);
            const size_t width = static_cast<size_t>(std::max<int>(x->Length, 1));
            const std::string code = (w[0] + std::string(width, ' ')).substr(0, width);
            std::string year;
            // A year is taken for position 36 alone, so a country code gets "^". Codes with "^"
            // are marked in Values but get no record in the obsolete list.
            if (position == 36 && w.size() > 1 && StringIsNumeric(false, w[1]) &&
                w[1].find_first_not_of("0123456789") == std::string::npos)
                year = w[1];
            const char marker = year.empty() ? '^' : '+';
            // A current code has its star replaced: "*abc*def*" becomes "*abc^def*". A code not in
            // the list is added at the end with its marker, as in "*def*abc^".
            const size_t at = x->Values.find(code + "*");
            if (at != std::string::npos)
                x->Values[at + code.size()] = marker;
            else
                x->Values += code + marker;
            // A dated language code carries the marker date, which sorts after every year,
            // so only a run that reports every obsolete element reports it.
            if (!year.empty() && !grown(2, x->ObsoleteFrom, x->ObsoleteTo,
                                        "008" + std::to_string(position) + "03" + code, markerCharacter_))
                return;
        }
    }
}

void CertanClassUtf8::ReadTagTablesVoyagerBib006() {
    ConfigTags& b = BlockFor("B");
    b.Pointer006.First = static_cast<int16_t>(b.FfdLast + 1);
    // Both bounds are read before the block grows, so the copies added at the end are not taken as
    // sources.
    const int first = b.Pointer008.First, last = b.Pointer008.Last;
    static const std::pair<char, const char*> codes[] = {{'B', "at"}, {'D', "m"},  {'F', "gkor"}, {'M', "cdij"},
                                                         {'P', "ef"}, {'S', "s"}, {'U', "p"}};
    for (int i = std::max(first, 1); i <= last; ++i) {
        if (b.Ffd[static_cast<size_t>(i)].AppliesTo.size() != 1) continue;
        if (!GrowFfd(b)) {
            ShowNotice("RTTVBib006", "Attempting to resize: gblsConfigBTags.Ffd(0 To gblsConfigBTags.FfdMax)");
            return;
        }
        // Copied by value, and after GrowFfd: growing may move the entries, and a reference taken
        // earlier could then dangle.
        FfdEntry copy = b.Ffd[static_cast<size_t>(i)];
        copy.Tag = "006";
        copy.TypeCoded = "Y";
        copy.MinLength = copy.MaxLength = 18;
        for (const auto& [letter, selector] : codes)
            if (copy.AppliesTo[0] == letter) copy.AppliesTo = selector;
        for (int d = 1; d <= copy.DataCount; ++d) {
            FfdData& x = copy.Data[static_cast<size_t>(d)];
            // 008/18-34 correspond to 006/01-17: position 19 becomes 2 and 35 becomes 18. Items
            // outside that stretch stay in the array with position -1, so DataCount still holds.
            x.Position = (x.Position >= 19 && x.Position <= 35) ? static_cast<int16_t>(x.Position - 17) : -1;
        }
        b.Ffd[static_cast<size_t>(b.FfdLast)] = std::move(copy);
    }
    b.Pointer006.Last = b.FfdLast;
}
