// The variable-field loader (master list, per-hundred tables, subfield order, obsolete
// fields, indicator values and subfields) and the subfield-order parser.

#include <cctype>
#include <filesystem>
#include <map>
#include <set>

#include "platform/events.h"
#include "platform/configuration_reading.h"
#include "platform/files.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/ini.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"
#include "validation/certan.h"
#include "validation/configuration_file.h"
#include "validation/table_text.h"
using UtliMiscNonUtf8::SplitAtFirst;

namespace {

// The value of a key line whose key is one or two digits; false for other lines.
bool CountedLine(const std::string& line, std::string& value) {
    // Only an '=' at index 1 or 2 is accepted, so "7=a 1M" gives "a 1M" and "12=b" gives "b",
    // while "100=x" and "=x" are refused.
    const size_t eq = line.find('=');
    if (eq != 1 && eq != 2) return false;
    for (size_t i = 0; i < eq; ++i)
        if (!std::isdigit(static_cast<unsigned char>(line[i]))) return false;
    value = line.substr(eq + 1);
    return true;
}

// IsIniKeyLine sets equals to the position of the '=' counted from one. For "245=ab" that is 4, so
// the key is the first 3 octets and the value starts at index 4.
bool KeyLine(const std::string& line, std::string& key, std::string& value) {
    int equals = 0;
    if (!Ini::IsIniKeyLine(line, equals)) return false;
    key = line.substr(0, static_cast<size_t>(equals - 1));
    value = line.substr(static_cast<size_t>(equals));
    return true;
}

// Empty pieces are kept: "a//b//" split at "//" gives "a", "b" and "", and an empty text gives one
// empty piece. Callers drop the ones they do not want. The separator must not be empty, or start
// would not advance.
std::vector<std::string> Split(const std::string& text, const std::string& sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + sep.size();
    }
    return out;
}

// The tables write a blank indicator as '_', while the lists hold a real blank.
char IndicatorChar(char c) { return c == '_' ? ' ' : c; }

// The list is a run of values, each followed by a mark. A blank that comes first gets an extra '*'
// in front: "_" then "1" gives "* *1*", but "1" then "_" gives "1* *". Values therefore have no
// fixed offset and have to be searched for.
void AddIndicator(std::string& list, char c) {
    if (c == ' ' && list.empty())
        list = "* *";
    else
        list += std::string(1, c) + "*";
}

// The mandatory tags of the master list's values, blank-separated.
std::string MandatoryFieldList(const std::vector<std::string>& values, bool olderLayout) {
    std::string mandatory;
    for (std::string value : values) {
        // In the current layout the value is not trimmed here, so one that begins with a blank
        // yields an empty word and is left out below.
        if (olderLayout) value = TrimBlanks(value);
        const std::string word = TrimBlanks(value.substr(0, value.find(' ')));
        // The word is the text before the first blank, "245" for "245 Title"; anything that is not
        // three octets long is not taken as a tag.
        if (word.size() != 3) continue;
        if (!mandatory.empty()) mandatory += " ";
        mandatory += word;
    }
    return mandatory;
}

// The key lines of a section, each value cut to `length` octets; the first line of a key wins.
std::map<std::string, std::string> KeyedValuesCut(const std::string& file, const std::string& section, size_t length) {
    std::map<std::string, std::string> values;
    for (const std::string& line : SectionLines(Ini::ReadIniSection(file, section, "\t"))) {
        std::string key, value;
        // emplace leaves a key that is already there alone, which is what lets the first line win.
        // The limit applies to the value only, not to the whole line.
        if (KeyLine(line, key, value)) values.emplace(key, value.substr(0, length));
    }
    return values;
}

// An obsolete field's formats and the dates they became obsolete, from its "//"-separated
// "formats year" items.
void MarkObsoleteVariableField(VfdEntry& e, const std::string& items) {
    e.Obsolete = "Y";
    // The formats the entry was given before are dropped and rebuilt from the items: "BD 1990//S
    // 1995" gives "BDS" and two ObsoleteSince rows. When no item has a blank, Formats stays empty.
    e.Formats.clear();
    for (std::string item : Split(items, "//")) {
        item = TrimBlanks(item);
        const size_t blank = item.find(' ');
        if (blank == std::string::npos) continue;
        e.Formats += item.substr(0, blank);
        ++e.ObsoleteSinceCount;
        e.ObsoleteSince.push_back({item.substr(0, blank), TrimBlanks(item.substr(blank + 1))});
    }
}

// The flag beside each key lets a key be used up by the first entry that takes it. Dropping empty
// pieces also removes the one before the tab that the dated key lists begin with.
std::vector<std::pair<std::string, bool>> UnvisitedKeys(const std::string& listText) {
    std::vector<std::pair<std::string, bool>> keys;
    for (const std::string& k : Split(listText, "\t"))
        if (!k.empty()) keys.push_back({k, false});
    return keys;
}

}  // namespace

// This only reports. Each row goes to a checker that returns what is wrong with it, or an empty
// string when there is nothing to tell. In the current layout the readers below apply the same
// master, indicator and subfield row checks and skip a failing row without a message.
void CertanClassUtf8::CheckTagTableRows() {
    auto digits = [](std::string_view text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    const std::string lost = "The fields, indicators and subfield codes of the rows it lacks are reported as undefined.";
    CheckIniConfigurationFile(*this, masterConfigFolder_ + "master.cfg", {}, lost,
                              [&](std::string_view section, std::string_view key, std::string_view value) -> std::string {
                                  // Section names are compared in lower case, and rows outside the
                                  // three field lists pass without a check.
                                  const std::string list = LowerAscii(std::string(section));
                                  if (list != "bibliographic fields" && list != "authority fields" &&
                                      list != "holdings fields")
                                      return "";
                                  if (!digits(key)) return "the key is not the field's number in the list";
                                  return MasterFieldRowProblem(value);
                              });
    // A lang.cfg that cannot be read is named by the window's lists and by the 377 check,
    // each saying what goes without it: here only its rows are checked.
    CheckIniConfigurationFile(
        *this, languageFileFolder_ + "lang.cfg", {"Language"}, "Language codes it lacks are reported as undefined.",
        [](std::string_view section, std::string_view key, std::string_view value) {
            return LowerAscii(std::string(section)) == "language" ? LanguageRowProblem(key, value) : std::string();
        },
        false);
    CheckFixedFieldTable(*this, tagTablePath_ + "amarcfix.cfg");
    CheckFixedFieldTable(*this, marcFixFolder_ + "bmarcfix.cfg");
    std::set<std::string> supportFolders;
    for (const std::string& folder : {configurationFilePath_, tagTablePath_}) {
        // When both paths name the same folder the second insert fails, so its files are not
        // reported twice.
        if (!supportFolders.insert(folder).second) continue;
        for (const char* obs : {"authobs.cfg", "bibobs.cfg"})
            CheckIniConfigurationFile(*this, folder + obs, {},
                                      "The obsolete elements of the rows it lacks are not reported as obsolete.",
                                      ObsoleteRowProblem);
        // The rest of bibsup.cfg is the field order's, whose reading of it names its rows.
        std::string content;
        if (!ReadWholeConfigurationFile(ResolveFileNoCase(folder, "bibsup.cfg"), content)) continue;
        ConfigurationRowProblems problems(ResolveFileNoCase(folder, "bibsup.cfg"));
        // True while the rows being read belong to [FixedFieldLengths]. Each section header sets
        // it anew, so rows before the first header or under another one are passed over.
        bool lengths = false;
        ForEachConfigurationRow(content, [&](long line, std::string_view row) {
            const std::string text = TrimBlanks(std::string(row));
            if (text.starts_with("[")) {
                lengths = LowerAscii(text) == "[fixedfieldlengths]";
                return;
            }
            if (!lengths || text.empty() || text[0] == ';' || text[0] == '#') return;
            // The value is everything after the first '='; a row without one gets its own message
            // instead of a check of its value.
            const size_t equals = text.find('=');
            const std::string why = equals == std::string::npos ? std::string("the row is not KEY=VALUE")
                                                                : FixedFieldLengthRowProblem(text.substr(equals + 1));
            if (!why.empty()) problems.Add(line, why);
        });
        TellConfigurationRows(*this, problems);
    }
    for (const char* letter : {"a", "b"})
        for (int h = 0; h < 10; ++h) {
            const std::string table = tagTablePath_ + letter + "marc" + std::to_string(h) + "xx.cfg";
            // With an error code the existence test does not throw, and a table that cannot be
            // looked up is passed over like an absent one.
            std::error_code ec;
            if (!std::filesystem::exists(table, ec)) continue;
            CheckIniConfigurationFile(
                *this, table, {}, lost,
                [&](std::string_view section, std::string_view key, std::string_view value) -> std::string {
                    // Section "245" holds the subfield codes of field 245, and "245Ind1" and
                    // "245Ind2" hold its indicator values. "Ind1" and "Ind2" must match in case.
                    const bool subfields = section.size() == 3 && digits(section);
                    const bool indicators = section.size() == 7 && digits(section.substr(0, 3)) &&
                                            (section.substr(3) == "Ind1" || section.substr(3) == "Ind2");
                    if (!subfields && !indicators) return "";
                    // The readers take only rows keyed by one or two digits: any other key
                    // (a NUL or a stray octet in it) would lose its value in silence.
                    if (!digits(key) || key.size() > 2)
                        return "the key is not the row's number (one or two digits), so its value is not read";
                    return subfields ? SubfieldRowProblem(value) : IndicatorRowProblem(value);
                });
        }
}

void CertanClassUtf8::ReadTagTablesVoyagerVariable(ConfigTags& block, const std::string& format) {
    ReadVariableFieldTables(block, format, true);
}

// The files the variable-field tables come from and the sections read from them once.
struct CertanClassUtf8::VariableTableFiles {
    bool bib = false;
    bool olderLayout = false;
    std::string master, sup, obs;
    // kinds holds the format letters a new entry starts with, and prefix is the first letter of
    // the per-hundred table names, as in "bmarc2xx.cfg".
    std::string kinds, prefix;
    // Subfield order specifications by tag, parsed when the entry of that tag is added.
    std::map<std::string, std::string> subfieldOrder;
    // Obsolete items by tag; the presence of a tag here is enough to mark its entry obsolete.
    std::map<std::string, std::string> obsoleteFields;

    // The values of a list: the older layout reads keys "0", "1", ... up to the first absent
    // one; the current layout reads every line whose key is numbered.
    std::vector<std::string> ListValues(const std::string& file, const std::string& section, bool shortKeys) const {
        if (olderLayout) return NumberedListValues(file, section);
        std::vector<std::string> values;
        for (const std::string& line : SectionLines(Ini::ReadIniSection(file, section, "\t"))) {
            std::string key, value;
            // With shortKeys the key must be one or two digits; otherwise it only has to begin
            // with a digit. The key itself is not kept, so two lines with the same key give two
            // values, in file order.
            if (shortKeys ? CountedLine(line, value)
                          : KeyLine(line, key, value) && std::isdigit(static_cast<unsigned char>(key[0])))
                values.push_back(value);
        }
        return values;
    }
};

void CertanClassUtf8::ReadVariableFieldTables(ConfigTags& block, const std::string& format, bool olderLayout) {
    // Any other format leaves the block and the dated key lists as they were.
    if (format != "B" && format != "A") return;
    VariableTableFiles files;
    files.bib = format == "B";
    files.olderLayout = olderLayout;
    const bool bib = files.bib;
    files.master = masterConfigFolder_ + "master.cfg";
    // The layouts differ in where the supplementary and obsolete files are; the per-hundred tables
    // come from tagTablePath_ in both.
    const std::string& supportFolder = olderLayout ? configurationFilePath_ : tagTablePath_;
    files.sup = supportFolder + (bib ? "bibsup.cfg" : "authsup.cfg");
    files.obs = supportFolder + (bib ? "bibobs.cfg" : "authobs.cfg");
    files.kinds = bib ? "BDFMPSU" : "A";
    files.prefix = bib ? "b" : "a";

    // The tab in front makes every key, the first included, follow a tab. A search for "\t245a"
    // can then match only at the start of a key.
    sfdRepeatableBeforeList_ = "\t" + Ini::ReadIniKeyNames(files.sup, "SfdRepeatableBefore", "\t");
    sfdNotRequiredBeforeList_ = "\t" + Ini::ReadIniKeyNames(files.sup, "SfdNotRequiredBefore", "\t");
    block.MandatoryFields = MandatoryFieldList(
        files.ListValues(files.master, bib ? "Mandatory Bibliographic Fields" : "Mandatory Authority Fields", false),
        olderLayout);

    // Each per-hundred table is read once per section group; sections are read whole.
    files.subfieldOrder = KeyedValuesCut(files.sup, "SubfieldOrder", 119);
    // Both maps must be filled before the loop, because AddVariableFieldEntry looks up the tag in
    // them while it builds the entry.
    files.obsoleteFields = KeyedValuesCut(files.obs, "Fields", 79);
    for (const std::string& value : files.ListValues(files.master, bib ? "Bibliographic Fields" : "Authority Fields", false)) {
        YieldToEvents();
        // Named when the tables were checked (CheckTagTableRows).
        if (!olderLayout && !MasterFieldRowProblem(value).empty()) continue;
        // When the array cannot grow, reading ends with the entries made so far, and the obsolete
        // indicator values and subfields are not applied.
        if (!AddVariableFieldEntry(block, files, value)) return;
    }
    // Both calls need the entries in place: the first finds its entry by tag, the second walks the
    // whole Vfd array.
    ApplyObsoleteIndicatorValues(block, files);
    ApplyObsoleteSubfields(block, files);
}

bool CertanClassUtf8::AddVariableFieldEntry(ConfigTags& block, const VariableTableFiles& files, const std::string& value) {
    // On success VfdLast is the index of the new entry. Growing can move the array, so the
    // reference e must be taken after this call.
    if (!GrowVfd(block)) {
        ShowNotice("RTTV Variable 1", "Attempting to resize: X.Vfd(0 To X.VfdMax)");
        return false;
    }
    VfdEntry& e = block.Vfd[static_cast<size_t>(block.VfdLast)];
    e = VfdEntry();
    e.Tag = value.substr(0, 3);
    // The fifth octet decides: "245 1 Title" gives "Y", and a value too short to have one gives
    // "N".
    e.Repeatability = value.size() >= 5 && value[4] == '1' ? "Y" : "N";
    e.Formats = files.kinds;
    const auto obsolete = files.obsoleteFields.find(e.Tag);
    // This has to follow the assignment of Formats, since it replaces those letters with the ones
    // from the obsolete items.
    if (obsolete != files.obsoleteFields.end()) MarkObsoleteVariableField(e, obsolete->second);
    const int h = HundredForFile(e.Tag);
    // Entries count from 1, so a First of 0 means the hundred has none yet. Last follows the
    // newest entry, and the range spans whatever lies between: tags 100, 245 and 110 as entries 1
    // to 3 give hundred 1 the range 1 to 3. Code that walks a range must therefore still compare
    // tags.
    if (block.VfdPointers[h].First == 0) block.VfdPointers[h].First = block.VfdLast;
    block.VfdPointers[h].Last = block.VfdLast;
    const std::string table = tagTablePath_ + files.prefix + "marc" + std::to_string(h) + "xx.cfg";
    ReadIndicatorsAndSubfieldCodes(e, table, files);
    // The flag is set once a folder has been passed on, so later entries skip this.
    if (files.olderLayout && !fieldOrderFolderSet_) NoteFieldOrderFolder(files.sup);
    const auto order = files.subfieldOrder.find(e.Tag);
    if (order != files.subfieldOrder.end()) ParseSubfieldOrderSpec(e, order->second);
    return true;
}

// The indicator values and the subfield codes (required, repeatable) of the field's table.
void CertanClassUtf8::ReadIndicatorsAndSubfieldCodes(VfdEntry& e, const std::string& table,
                                                     const VariableTableFiles& files) {
    for (int i = 1; i <= 2; ++i) {
        std::string& list = i == 1 ? e.Ind1 : e.Ind2;
        for (const std::string& v : files.ListValues(table, e.Tag + "Ind" + std::to_string(i), true)) {
            // The older layout takes any value that is not empty; the current one also drops rows
            // that fail the check.
            if (v.empty() || (!files.olderLayout && !IndicatorRowProblem(v).empty())) continue;
            AddIndicator(list, IndicatorChar(v[0]));
        }
    }
    for (const std::string& v : files.ListValues(table, e.Tag, true)) {
        if (v.empty() || (!files.olderLayout && !SubfieldRowProblem(v).empty())) continue;
        const std::string c = v.substr(0, 1);
        // The code is at index 0, the repeatability at 2 and the 'M' at 3: "a 1M" gives "a*" in
        // SfdRequired and "aY*" in SfdString. A '+' stands for a code with a dated exception,
        // which ApplyDatedSubfieldExceptions settles later.
        if (v.size() >= 4 && v[3] == 'M')
            e.SfdRequired += c + (sfdNotRequiredBeforeList_.find("\t" + e.Tag + c) != std::string::npos ? "+" : "*");
        // SfdString is built in groups of three octets: code, repeatability, mark. Later steps
        // count on that width. A dated key outranks the row's own '1', and the X stays until the
        // dates are read.
        if (sfdRepeatableBeforeList_.find("\t" + e.Tag + c) != std::string::npos)
            e.SfdString += c + "X*";
        else
            e.SfdString += c + (v.size() >= 3 && v[2] == '1' ? "Y*" : "N*");
    }
}

// The older layout's field order files are in the folder of its supplementary file.
void CertanClassUtf8::NoteFieldOrderFolder(const std::string& sup) {
    // The folder is passed on with its closing slash. Without a slash nothing is set, and the next
    // entry tries again.
    const size_t slash = sup.rfind('/');
    if (slash != std::string::npos) {
        Utf8MarcRecordClass* const working[] = {&WorkingRecord1(), &WorkingRecord2()};
        Utf8MarcRecordClass::SetFldOrderFolderOfAll(working, sup.substr(0, slash + 1));
        fieldOrderFolderSet_ = true;
    }
}

// Obsolete indicator values; the older layout walks them by their stored count.
void CertanClassUtf8::ApplyObsoleteIndicatorValues(ConfigTags& block, const VariableTableFiles& files) {
    const std::vector<std::string> indicatorValues =
        files.olderLayout ? CountedListValues(files.obs, "Indicators") : files.ListValues(files.obs, "Indicators", false);
    for (const std::string& value : indicatorValues) {
        // A row reads as tag, indicator number, values, formats and year, as in "245 1 2_ BD
        // 1990". The first blank must be at index 3, so the tag has exactly three octets.
        if (value.find(' ') != 3) continue;
        std::vector<std::string> w;
        for (const std::string& piece : Split(value, " "))
            if (!piece.empty()) w.push_back(piece);
        if (w.size() < 5) continue;
        // Words after the fifth belong to the date and are joined again with single blanks.
        std::string year = w[4];
        for (size_t k = 5; k < w.size(); ++k) year += " " + w[k];
        const int i = FindVfd(block, w[0], "");
        // FindVfd returns 0 when the tables have no such field; the row is then ignored, as is one
        // for an indicator other than 1 or 2.
        if (i == 0 || (w[1] != "1" && w[1] != "2")) continue;
        VfdEntry& e = block.Vfd[static_cast<size_t>(i)];
        std::string& list = w[1] == "1" ? e.Ind1 : e.Ind2;
        int16_t& from = w[1] == "1" ? e.Ind1ObsoleteFrom : e.Ind2ObsoleteFrom;
        int16_t& to = w[1] == "1" ? e.Ind1ObsoleteTo : e.Ind2ObsoleteTo;
        // Each octet of the third word is one value. In "* *1*" the value 1 is at index 3, so the
        // mark at 4 becomes '+' and the list "* *1+". A value not in the list, such as 2, is added
        // as "2+".
        for (char raw : w[2]) {
            const char c = IndicatorChar(raw);
            const size_t at = list.find(c);
            if (at != std::string::npos && at + 1 < list.size())
                list[at + 1] = '+';
            else
                list += std::string(1, c) + "+";
            AppendObsolete(block, w[0] + w[1] + c, year, w[3], from, to);
        }
    }
}

// Obsolete subfields and the dated requirement and repeatability exceptions.
void CertanClassUtf8::ApplyObsoleteSubfields(ConfigTags& block, const VariableTableFiles& files) {
    std::vector<std::pair<std::string, bool>> subfieldKeys;  // key name, visited
    for (const std::string& k : Split(Ini::ReadIniKeyNames(files.obs, "Subfields", "\t"), "\t"))
        if (!k.empty()) subfieldKeys.push_back({k, false});
    auto notRequired = UnvisitedKeys(sfdNotRequiredBeforeList_);
    auto repeatable = UnvisitedKeys(sfdRepeatableBeforeList_);
    // All three steps pass on the same SfdObsoleteFrom and SfdObsoleteTo, so one field is finished
    // before the next begins and its obsolete rows are appended together.
    for (int i = 1; i <= block.VfdLast; ++i) {
        VfdEntry& e = block.Vfd[static_cast<size_t>(i)];
        ApplyObsoleteSubfieldKeys(block, e, files.obs, subfieldKeys);
        if (e.SfdRequired.find('+') != std::string::npos)
            ApplyDatedSubfieldExceptions(block, e, files.sup, e.SfdRequired, 2, 1, '+', '*', notRequired,
                                         "SfdNotRequiredBefore", "M");
        // This is only a quick test. A subfield code X would pass it too, but the call looks at
        // the mark's own position in each group.
        if (e.SfdString.find('X') != std::string::npos)
            ApplyDatedSubfieldExceptions(block, e, files.sup, e.SfdString, 3, 1, 'X', 'N', repeatable,
                                         "SfdRepeatableBefore", "X");
    }
}

// The obsolete subfields of one field: the first unvisited keys that begin with its tag.
void CertanClassUtf8::ApplyObsoleteSubfieldKeys(ConfigTags& block, VfdEntry& e, const std::string& obs,
                                                std::vector<std::pair<std::string, bool>>& subfieldKeys) {
    for (auto& [name, visited] : subfieldKeys) {
        // A key belongs to the field when it begins with the tag. Because a key is used up when
        // taken, a second entry with the same tag gets none of the keys the first one took.
        if (visited || name.compare(0, e.Tag.size(), e.Tag) != 0) continue;
        visited = true;
        const std::string value = Ini::ReadIniValue(obs, "Subfields", name, "NONE", 80);
        // The value is three codes, formats and a date, as in "abc BD 1990". The default "NONE"
        // has no blank and is dropped here.
        if (value.find(' ') != 3) continue;
        const std::string rest = value.substr(4);
        const size_t blank = rest.find(' ');
        if (blank == std::string::npos) continue;
        const std::string formats = rest.substr(0, blank);
        const std::string year = TrimBlanks(rest.substr(blank + 1));
        for (char c : value.substr(0, 3)) {
            // The hit must be at the start of a group of three, not on a mark. In "aY*bN*" the
            // code b is at 3, so octet 5 becomes '+'; a code c that is missing is added as "cN+".
            const size_t at = e.SfdString.find(c);
            if (at != std::string::npos && at % 3 == 0 && at + 2 < e.SfdString.size())
                e.SfdString[at + 2] = '+';
            else
                e.SfdString += std::string(1, c) + "N+";
            AppendObsolete(block, name + c, year, formats, e.SfdObsoleteFrom, e.SfdObsoleteTo);
        }
    }
}

// A dated exception (a subfield required, or not repeatable, only before a date) for each
// group of `width` octets whose mark is `markWanted`; a group no key dates gets `fallback`.
void CertanClassUtf8::ApplyDatedSubfieldExceptions(ConfigTags& block, VfdEntry& e, const std::string& sup,
                                                   std::string& groups, size_t width, size_t markAt, char markWanted,
                                                   char fallback, std::vector<std::pair<std::string, bool>>& keys,
                                                   const char* section, const char* suffix) {
    // groups is the entry's own SfdRequired or SfdString. The loop changes marks in place but not
    // the length, so the group offsets stay valid.
    for (size_t g = 0; g + width <= groups.size(); g += width) {
        if (groups[g + markAt] != markWanted) continue;
        // For tag 245 and code a this is "245a". Several keys can begin with it, such as "245a1"
        // and "245a2", and each with a usable value adds its own row.
        const std::string tc = e.Tag + groups[g];
        bool used = false;
        for (auto& [name, visited] : keys) {
            if (visited || name.compare(0, tc.size(), tc) != 0) continue;
            visited = true;
            const std::string value = Ini::ReadIniValue(sup, section, name, "NONE", 60);
            const size_t blank = value.find(' ');
            if (value == "NONE" || blank == std::string::npos) continue;
            // The key is cut to tag and code before the suffix, so "245a2" becomes "245aM" or
            // "245aX". From "BD 1990" the date is "1990" and the formats are "BD".
            AppendObsolete(block, name.substr(0, 4) + suffix, value.substr(blank + 1), value.substr(0, blank),
                           e.SfdObsoleteFrom, e.SfdObsoleteTo);
            used = true;
        }
        // With no usable date the exception falls away: '+' becomes '*', plainly required, and 'X'
        // becomes 'N', not repeatable.
        if (!used) groups[g + markAt] = fallback;
    }
}

void CertanClassUtf8::AddSubfieldOrderEntry(VfdEntry& entry, int16_t& kind, std::string& codes) {
    if (entry.SfdOrderLast >= 32767) return;
    ++entry.SfdOrderLast;
    // Entries count from 1 and slot 0 stays unused, hence the extra element. The first call takes
    // SfdOrderLast to 1 and SfdOrderMax to 2, with three slots.
    if (entry.SfdOrderLast > entry.SfdOrderMax || entry.SfdOrderMax == 0) {
        entry.SfdOrderMax = static_cast<int16_t>(entry.SfdOrderMax + 2);
        entry.SfdOrder.resize(static_cast<size_t>(entry.SfdOrderMax) + 1);
    }
    entry.SfdOrder[static_cast<size_t>(entry.SfdOrderLast)] = {kind, codes};
    // kind and codes are the caller's variables. They are reset only after the entry is stored, so
    // that the parser's next group starts empty and with kind 0.
    codes.clear();
    kind = 0;
}

// Text outside braces becomes an entry of kind 0, and the mark after '{' sets the kind: '#' 1, '!'
// 2, '^' 3, '@' 4. "ab{!c}d" gives {0,"ab"}, {2,"c"} and {0,"d"}, with "c" as the anchored codes.
void CertanClassUtf8::ParseSubfieldOrderSpec(VfdEntry& entry, const std::string& spec) {
    std::string codes, anchored, atCodes;
    int16_t kind = 0;
    size_t i = 0;
    while (i < spec.size()) {
        const char c = spec[i++];
        if (c == '{') {
            // Text collected before the brace is its own entry and must be stored before kind
            // changes for the new group.
            if (!codes.empty()) AddSubfieldOrderEntry(entry, kind, codes);
            const char next = i < spec.size() ? spec[i] : '\0';
            if (next == '#') {
                ++i;
                kind = 1;
            } else if (next == '!' || next == '^') {
                ++i;
                kind = next == '!' ? 2 : 3;
                // The first code of the group is only looked at here; the loop reads it again and
                // adds it to codes.
                if (i < spec.size()) anchored += spec[i];
            } else if (next == '@') {
                ++i;
                kind = 4;
                // Each code is noted once, however many '@' groups begin with it.
                if (i < spec.size() && atCodes.find(spec[i]) == std::string::npos) atCodes += spec[i];
            } else {
                // A brace without a known mark opens no group and is kept as an ordinary octet of
                // the codes.
                codes += '{';
            }
        } else if (c == '}') {
            if (!codes.empty()) AddSubfieldOrderEntry(entry, kind, codes);
        } else {
            codes += c;
        }
    }
    // Stores text after the last brace, and also a group that was never closed.
    if (!codes.empty()) AddSubfieldOrderEntry(entry, kind, codes);
    entry.SfdOrderAnchored = anchored;
    // For each noted code the last kind 4 entry that contains it becomes kind 5. In "{@ab}c{@a}"
    // the code a is noted once, and the search from the end changes entry 3 while entry 1 stays
    // kind 4.
    for (char s : atCodes)
        for (int k = entry.SfdOrderLast; k >= 1; --k) {
            SfdOrderEntry& o = entry.SfdOrder[static_cast<size_t>(k)];
            if (o.Kind == 4 && o.Codes.find(s) != std::string::npos) {
                o.Kind = 5;
                break;
            }
        }
}
