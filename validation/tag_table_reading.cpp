// When and from where the validator reads its tag tables: the compressed cache when it is
// current, otherwise the raw tables (then the cache is written), and always the additional
// configuration afterwards.

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include <sys/stat.h>

#include "platform/error.h"
#include "platform/events.h"
#include "platform/configuration_reading.h"
#include "platform/files.h"
#include "record/text/ini.h"
#include "record/text/text_helpers.h"
#include "validation/certan.h"
#include "validation/configuration_file.h"
#include "validation/validation_steps.h"

namespace fs = std::filesystem;

namespace {

bool Exists(const std::string& folder, const std::string& name) {
    return !FindFileNoCase(folder.empty() ? "." : folder, name).empty();
}

std::string Now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d %H:%M:%S", &local);
    return buffer;
}

}  // namespace

void CertanClassUtf8::ResetTagTableBlock(ConfigTags& block) { ResetConfigTags(block); }

std::string CertanClassUtf8::CachePath() const {
    // An empty cache folder means the configuration folder.
    const std::string& folder = compressedTagTablePath_.empty() ? configurationFilePath_ : compressedTagTablePath_;
    if (folder.empty()) return "";
    return folder + "CTTagTableC.txt";
}

void CertanClassUtf8::ValidateMarcRecordReadUpTagTablesEtc() {
    if (tagTablesRead_) return;
    ReadTagTables();
    ReadRules(*this);
    tagTablesRead_ = true;
    languageLookupMade_ = false;
    ChooseInitialArticleList();
}

void CertanClassUtf8::ChooseInitialArticleList() {
    const std::string& kind = marcRecordFormat_;
    if (kind == "H" || kind.empty() || std::string("ABDFMPSU").find(kind) == std::string::npos) {
        initialArticleFieldsInForce_.clear();
        return;
    }
    const auto it = InitialArticleFieldLists.find(kind);
    initialArticleFieldsInForce_ = it == InitialArticleFieldLists.end() ? "" : it->second;
}

void CertanClassUtf8::ReadTagTables() {
    // A reset keeps a block's pointers and mandatory list: what the last reading left
    // unparsed is parsed first, so that they stand as that reading left them.
    FinishCachedTagTables();
    ResetTagTableBlock(BlockFor("B"));
    ResetTagTableBlock(BlockFor("H"));
    ResetTagTableBlock(BlockFor("A"));
    if (CachePath().empty()) RaiseError(kObjectError + 17, "Certan", "No CompressedTagTablePath property");
    ForgetTablesRunWithout();
    if (CacheIsCurrent()) {
        // Read once: checked and then taken as it was checked.
        std::string content, reason;
        const std::string damage =
            ReadWholeFile(CachePath(), content, &reason) ? CacheDamage(content) : "it cannot be read: " + reason;
        if (damage.empty()) {
            // codes.cfg is the longest file a start reads; a current cache vouches for it.
            ReadTagTablesCompressed(std::move(content), true);
            return;
        }
        ShowNotice("Reading the tag tables", "The compressed tag table " + CachePath() + " is damaged (" + damage +
                                                 "); it is made again from the tag tables.");
    }
    ReadTagTablesRaw();
}

bool CertanClassUtf8::CacheIsCurrent() const {
    const fs::path cache = CachePath();
    struct stat cacheStat {};
    if (::stat(cache.c_str(), &cacheStat) != 0) return false;
    {
        std::ifstream in(cache, std::ios::binary);
        std::string header, version;
        std::getline(in, header);
        std::getline(in, version);
        for (std::string* l : {&header, &version})
            if (!l->empty() && l->back() == '\r') l->pop_back();
        if (header != kCacheLayoutHeader || version != std::to_string(vureMajorVersion_)) return false;
    }
    // Each table once, however many of the three folders are the same one; a table's
    // time from one look at it (the folder is searched for its name in another case only
    // when the name as written is not there).
    bool current = true;
    std::set<std::string> seen;
    std::set<std::string> folders;
    auto check = [&](const std::string& folder, const std::string& name) {
        if (!current) return;
        // The name joined to its folder as text: a path of parts for each of the thirty
        // tables cost more than the look at them.
        std::string table = folder.empty() ? std::string(".") : folder;
        if (table.back() != '/') table += '/';
        table += name;
        struct stat st {};
        if (::stat(table.c_str(), &st) != 0) {
            table = FindFileNoCase(folder.empty() ? "." : folder, name).string();
            if (table.empty()) return;
            if (::stat(table.c_str(), &st) != 0) {
                current = false;
                return;
            }
        }
        // Looked at once (a table seen again under another spelling of its folder is only
        // looked at twice).
        if (!seen.insert(table).second) return;
        const struct timespec& a = cacheStat.st_mtim;
        const struct timespec& b = st.st_mtim;
        if (!(a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec)) current = false;
    };
    for (const std::string& folder : {configurationFilePath_, tagTablePath_, marcFixFolder_}) {
        if (!folders.insert(folder.empty() ? "." : folder).second) continue;
        check(folder, "master.cfg");
        for (const char* letter : {"a", "b"})
            for (int h = 0; h < 10; ++h) check(folder, std::string(letter) + "marc" + std::to_string(h) + "xx.cfg");
        for (const char* name : {"amarcfix.cfg", "bmarcfix.cfg", "country.cfg", "lang.cfg"}) check(folder, name);
    }
    for (const char* name : {"bibsup.cfg", "authsup.cfg", "bibobs.cfg", "authobs.cfg"}) {
        check(configurationFilePath_, name);
        if (tagTablePath_ != configurationFilePath_) check(tagTablePath_, name);
    }
    // Not a table, but a cache current is one a codes.cfg that read clean was checked beside.
    check(configurationFilePath_, "codes.cfg");
    return current;
}

void CertanClassUtf8::ReadTagTablesRaw() {
    if (tagTableFormat_ != "V") RaiseError(kObjectError + 2, "Certan", "No TagTableFormat property");
    bool complete = false;
    {
        Ini::WriteBatch batch;
        complete = ReadTagTablesVoyager();
    }
    if (complete && vureMajorVersion_ >= 2000) {
        CheckVariableFieldTables();
        CheckTagTableRows();
    }
    complete = complete && tablesRunWithout_.empty();
    // Tables read from an incomplete set are used for this reading only: a cache of them
    // would hide the missing table until someone deleted it. So are tables read beside a
    // damaged codes.cfg: a run that took their cache would not check codes.cfg again.
    const bool codesClean = CheckCodesFile();
    if (complete && codesClean) DumpTagTablesCompressed();
    ReadAdditionalConfiguration(false);
}

bool CertanClassUtf8::ReadTagTablesVoyager() {
    ffdStanzasPath_ = configurationFilePath_ + "FfdStanzas.cfg";
    // The stanzas file is written anew, and replaces the earlier one only once complete.
    Ini::WriteBatch stanzas;
    stanzas.StartAfresh(ffdStanzasPath_);
    YieldToEvents();
    Ini::WriteIniValue(ffdStanzasPath_, "CertanVersion", "Created", "Certan " + Now());
    Ini::WriteIniValue(ffdStanzasPath_, "CertanVersion", "Copyright", "Tag-table positions of the record validator");
    Ini::WriteIniValue(ffdStanzasPath_, "CertanVersion", "Version", Version());

    auto missing = [&](const std::string& path) {
        ShowNotice("Reading the tag tables", "Tag table missing: " + path + "; the tables were not read from it.");
        tablesRunWithout_.push_back("the tag table " + path + ", which is missing, and so without every tag table");
        return false;
    };
    masterConfigFolder_ = configurationFilePath_;
    if (!Exists(masterConfigFolder_, "master.cfg")) {
        masterConfigFolder_ = marcFixFolder_;
        if (!Exists(masterConfigFolder_, "master.cfg")) return missing(configurationFilePath_ + "master.cfg");
    }
    if (!Exists(tagTablePath_, "amarcfix.cfg")) return missing(tagTablePath_ + "amarcfix.cfg");
    if (!Exists(tagTablePath_, "amarc0xx.cfg")) return missing(tagTablePath_ + "amarc0xx.cfg");
    if (!Exists(marcFixFolder_, "bmarcfix.cfg")) return missing(marcFixFolder_ + "bmarcfix.cfg");
    if (!Exists(tagTablePath_, "bmarc0xx.cfg")) return missing(tagTablePath_ + "bmarc0xx.cfg");
    countryFileFolder_ = Exists(tagTablePath_, "country.cfg")   ? tagTablePath_
                         : Exists(marcFixFolder_, "country.cfg") ? marcFixFolder_
                                                                 : tagTablePath_;
    languageFileFolder_ = Exists(tagTablePath_, "lang.cfg")   ? tagTablePath_
                          : Exists(marcFixFolder_, "lang.cfg") ? marcFixFolder_
                                                               : tagTablePath_;
    ConfigTags& bib = BlockFor("B");
    ConfigTags& auth = BlockFor("A");
    if (vureMajorVersion_ < 2000) {
        // Tables of the older layout; no holdings block there.
        ReadTagTablesVoyagerLeader(bib, "B");
        ReadTagTablesVoyagerBib007(bib);
        ReadTagTablesVoyagerBib008(bib);
        ReadTagTablesVoyagerVariable(bib, "B");
        ReadTagTablesVoyagerLeader(auth, "A");
        ReadTagTablesVoyagerFormat008(auth, "A");
        ReadTagTablesVoyagerVariable(auth, "A");
        return true;
    }
    ReadLeaderTables(bib, "B");
    Read007Tables(bib);
    Read008Tables(bib, "B");
    ReadVariableFieldTables(bib, "B");
    ReadLeaderTables(auth, "A");
    Read008Tables(auth, "A");
    ReadVariableFieldTables(auth, "A");
    return true;
}

namespace {

// The sections of a table file, upper-cased; false when it cannot be read.
bool TableSections(const std::string& path, std::set<std::string>& sections) {
    std::string content;
    if (!ReadWholeConfigurationFile(path, content)) return false;
    const std::string_view all = content;
    size_t at = 0;
    while (at < all.size()) {
        size_t end = all.find('\n', at);
        if (end == std::string_view::npos) end = all.size();
        // Only a line opening with "[" after its blanks is copied: this runs after every
        // reading of the raw tables, over every per-hundred table.
        std::string_view line = all.substr(at, end - at);
        at = end + 1;
        const size_t first = line.find_first_not_of(' ');
        if (first == std::string_view::npos || line[first] != '[') continue;
        line = line.substr(first, line.find_last_not_of(' ') - first + 1);
        const size_t close = line.rfind(']');
        if (close != std::string_view::npos && close > 0)
            sections.insert(UpperAscii(TrimBlanks(std::string(line.substr(1, close - 1)))));
    }
    return true;
}

// "100", "100 and 110", "100, 110 and 3 more".
std::string TagList(const std::vector<std::string>& tags) {
    std::string text;
    const size_t named = std::min<size_t>(tags.size(), 5);
    for (size_t i = 0; i < named; ++i) {
        if (i > 0) text += (i + 1 == named && tags.size() == named) ? " and " : ", ";
        text += tags[i];
    }
    if (tags.size() > named) text += " and " + std::to_string(tags.size() - named) + " more";
    return text;
}

}  // namespace

void CertanClassUtf8::CheckVariableFieldTables() {
    auto tell = [&](const std::string& table, const std::string& what) {
        ShowNotice("Reading the tag tables", "The tag table " + table + " " + what +
                                                 "; validation runs without what it lacks.");
        tablesRunWithout_.push_back("the tag table " + table + ", which " + what);
    };
    const std::string master = masterConfigFolder_ + "master.cfg";
    std::set<std::string> masterSections;
    if (!TableSections(ResolveFileNoCase(masterConfigFolder_.empty() ? "." : masterConfigFolder_, "master.cfg").string(),
                       masterSections)) {
        tell(master, "cannot be read");
        return;
    }
    // The lists the reading takes, in file order: a file cut short lacks the last ones.
    std::vector<std::string> lacking;
    for (const char* list : {"Bibliographic Fields", "Mandatory Bibliographic Fields", "Authority Fields",
                             "Mandatory Authority Fields"})
        if (masterSections.count(UpperAscii(list)) == 0) lacking.push_back(std::string("[") + list + "]");
    if (!lacking.empty()) tell(master, "is cut short or damaged: it has no list " + TagList(lacking));
    // Every data field the master table lists is defined in its per-hundred table.
    const fs::path folder = tagTablePath_.empty() ? "." : tagTablePath_;
    for (const char* letter : {"B", "A"}) {
        const ConfigTags* block = &BlockFor(letter);
        const std::string prefix = letter[0] == 'B' ? "b" : "a";
        std::map<int, std::vector<std::string>> undefined;
        std::map<int, std::set<std::string>> sections;  // of the tables that could be read
        std::map<int, std::string> unread;              // why a table could not be read
        for (int i = 1; i <= block->VfdLast; ++i) {
            const std::string& tag = block->Vfd[static_cast<size_t>(i)].Tag;
            if (tag.size() != 3 || !IsDigit(tag[0]) || tag < "010") continue;
            const int h = tag[0] - '0';
            if (sections.count(h) == 0 && unread.count(h) == 0) {
                const std::string name = prefix + "marc" + std::to_string(h) + "xx.cfg";
                const fs::path table = FindFileNoCase(folder, name);
                if (table.empty())
                    unread[h] = "is missing";
                else if (!TableSections(table.string(), sections[h])) {
                    sections.erase(h);
                    unread[h] = "cannot be read";
                }
            }
            if (sections.count(h) != 0 && sections[h].count(tag) == 0) undefined[h].push_back(tag);
        }
        auto path = [&](int h) { return tagTablePath_ + prefix + "marc" + std::to_string(h) + "xx.cfg"; };
        for (const auto& [h, why] : unread) tell(path(h), why);
        for (const auto& [h, tags] : undefined) tell(path(h), "is cut short or damaged: it does not define " + TagList(tags));
    }
}

bool CertanClassUtf8::IsCodedSubfield(const std::string& key) const {
    if (codedSubfieldItemsUniform_ && key.size() == 6 && key[4] == '/') return codedSubfieldItems_.count(key) != 0;
    return codedSubfieldList_.find(key) != std::string::npos;
}

void CertanClassUtf8::ReadAdditionalConfiguration(bool checkCodesFile) {
    internalErrorSeverities_.assign(66, 0);
    checkSeverities_.assign(10, 0);
    codedSubfieldList_.clear();
    // Its first lines: the rest of the file (most of it) holds the code lists.
    const Ini::IniReader codes(configurationFilePath_ + "codes.cfg", "CodedSubfields");
    for (int k = 1; k < 32767; ++k) {
        const std::string value = codes.Value("CodedSubfields", std::to_string(k), "NONE", 200);
        if (value == "NONE") break;
        if (!codedSubfieldList_.empty()) codedSubfieldList_ += ",";
        codedSubfieldList_ += value;
    }
    codedSubfieldItems_.clear();
    codedSubfieldItemsUniform_ = true;
    for (size_t at = 0; at <= codedSubfieldList_.size() && !codedSubfieldList_.empty();) {
        size_t end = codedSubfieldList_.find(',', at);
        if (end == std::string::npos) end = codedSubfieldList_.size();
        const std::string item = codedSubfieldList_.substr(at, end - at);
        codedSubfieldItemsUniform_ = codedSubfieldItemsUniform_ && item.size() == 6 && item[4] == '/';
        codedSubfieldItems_.insert(item);
        at = end + 1;
    }
    if (checkCodesFile) CheckCodesFile();
    // Without the code lists every coded value would be reported as undefined.
    if (!Exists(configurationFilePath_, "codes.cfg"))
        TellMissingConfigurationFile(*this, configurationFilePath_ + "codes.cfg",
                                     "Coded values it would list (LCCN prefixes, languages, relators) are reported as undefined.");
    ReadAdditionalConfiguration_Diacritics();
}

bool CertanClassUtf8::CheckCodesFile() {
    // A codes.cfg cut short reads as lists without their later codes, each then reported
    // as undefined: said once, where the tables are read.
    return CheckIniConfigurationFile(
        *this, configurationFilePath_ + "codes.cfg",
        {"CodedSubfields", "CodesForCodedSubfields", "MarcRelatorCodesToURIs", "MarcRelatorTermsToCodes",
         "MarcRelatorTermsToRdaRelatorTerms", "RdaRelatorTermsToURIs", "LccnPrefix", "Authority4xxW", "Authority7xxW",
         "LanguagesByName", "InitialArticles"},
        "Codes the lists it lacks would hold are reported as undefined.");
}
