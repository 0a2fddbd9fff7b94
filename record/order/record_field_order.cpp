// The record's field and subfield order: the record refuses table changes while it
// holds fields, passes its own state (kind, delimiter, Nuc, the "V" form) to the rules
// engine, and reads its subfield chain for the subfield questions.

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <iterator>

#include "record/order/field_order.h"
#include "record/text/text_helpers.h"
#include "record/model/utf8_marc_record.h"

namespace {

constexpr const char* kOrderFiles[][2] = {
    {"B", "bibsup.cfg"}, {"H", "holdsup.cfg"}, {"A", "authsup.cfg"}};

std::string LetterOfGroup(int group) {
    switch (group) {
        case Utf8MarcRecordClass::kGroupAuthority: return "A";
        case Utf8MarcRecordClass::kGroupBibliographic: return "B";
        case Utf8MarcRecordClass::kGroupHoldings: return "H";
        default: return "O";
    }
}

}  // namespace

int Utf8MarcRecordClass::KindGroupOf(const std::string& kindLetter) {
    return static_cast<int>(OrderFamilyOf(kindLetter));
}

int Utf8MarcRecordClass::KindGroupOf(RecordKind kind) { return static_cast<int>(OrderFamilyOf(kind)); }

Utf8MarcRecordClass::PairingSwitches Utf8MarcRecordClass::PairingSwitchesOf(int group) const {
    const Pairing880& pairing = OrderRules().Pairing(LetterOfGroup(group));
    return PairingSwitches{pairing.paired, pairing.pairedLc};
}

const FieldOrderTable& Utf8MarcRecordClass::FldOrderTableOf(int group) const {
    return OrderRules().FldOrderTable(LetterOfGroup(group));
}

const SubfieldOrderTable& Utf8MarcRecordClass::SfdOrderTableOf(int group) const {
    return OrderRules().SfdOrderTable(LetterOfGroup(group));
}

void Utf8MarcRecordClass::ClearFldOrder(const std::string& marcFormat) {
    if (store_.Count() > 0) return;
    OrderRules().ClearFldOrder(marcFormat);
}

void Utf8MarcRecordClass::SetFldOrder(const std::string& marcFormat, const std::string& beginTag,
                                      const std::string& endTag, int sortMethod) {
    if (store_.Count() > 0) return;
    OrderRules().SetFldOrder(marcFormat, beginTag, endTag, static_cast<int16_t>(sortMethod));
}

void Utf8MarcRecordClass::ClearSfdOrder(const std::string& marcFormat) { OrderRules().ClearSfdOrder(marcFormat); }

void Utf8MarcRecordClass::SetSfdOrder(const std::string& marcFormat, const std::string& tag,
                                      const std::string& instruction) {
    if (store_.Count() > 0) return;
    OrderRules().SetSfdOrder(marcFormat, tag, instruction);
}

void Utf8MarcRecordClass::SetDefaultFldOrderAuth() {
    if (store_.Count() == 0) OrderRules().SetDefaultFldOrderAuth();
}
void Utf8MarcRecordClass::SetDefaultFldOrderBib() {
    if (store_.Count() == 0) OrderRules().SetDefaultFldOrderBib();
}
void Utf8MarcRecordClass::SetDefaultFldOrderHold() {
    if (store_.Count() == 0) OrderRules().SetDefaultFldOrderHold();
}
void Utf8MarcRecordClass::SetDefaultFldOrderOther() {
    if (store_.Count() == 0) OrderRules().SetDefaultFldOrderOther();
}
void Utf8MarcRecordClass::SetDefaultSfdOrderAuth() { OrderRules().SetDefaultSfdOrderAuth(); }
void Utf8MarcRecordClass::SetDefaultSfdOrderBib() { OrderRules().SetDefaultSfdOrderBib(); }
void Utf8MarcRecordClass::SetDefaultSfdOrderHold() { OrderRules().SetDefaultSfdOrderHold(); }
void Utf8MarcRecordClass::SetDefaultSfdOrderOther() { OrderRules().SetDefaultSfdOrderOther(); }
void Utf8MarcRecordClass::SetAllDefaultSubfieldOrders() { OrderRules().SetAllDefaultSubfieldOrders(); }

int Utf8MarcRecordClass::FieldOrderRuleType(const std::string& keyword) const {
    return FieldOrderRules::FieldOrderRuleType(keyword);
}

bool Utf8MarcRecordClass::OrderRulesChanged() const { return OrderRules().OrderRulesChanged(); }

std::string Utf8MarcRecordClass::FldOrderFolderToTake(const std::string& folder) const {
    if (store_.Count() > 0 || folder.empty()) return std::string();
    // Stored with a final separator; "/" is this system's, a final "\" is kept as given.
    std::string value = folder;
    if (value.back() != '/' && value.back() != '\\') value += '/';
    if (value == fldOrderFolder_) return std::string();
    return value;
}

void Utf8MarcRecordClass::SetFldOrderFolder(const std::string& folder) {
    const std::string value = FldOrderFolderToTake(folder);
    if (value.empty()) return;
    fieldOrder_.SetOrderRulesChanged(true);
    fldOrderFolder_ = value;
    // The display reads the new folder's fixed-field definitions when it next shows the
    // fixed fields: kept, the last folder's would check the codes.
    ffdLoaded_ = false;
    std::string path = value;
    if (path.back() == '\\') path.back() = '/';
    orderFoldersToRead_.push_back(std::move(path));
}

namespace {

// The tables of the folder read last, kept while its three order files stay the same
// files (same inode, size and modification time, none changed within the last second):
// the record objects of a start take the same folder, and reading and indexing the files
// is most of what a folder costs.
struct KeptFolderTables {
    std::string folder;
    struct Stamp {
        ino_t inode = 0;
        off_t size = 0;
        struct timespec modified {};
    };
    Stamp stamps[std::size(kOrderFiles)];
    FieldOrderRules tables;
};

// The stamps of the folder's order files; false when one is missing or may still change.
bool StampOrderFiles(const std::string& folder, KeptFolderTables::Stamp (&stamps)[std::size(kOrderFiles)]) {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    for (size_t i = 0; i < std::size(kOrderFiles); ++i) {
        struct stat st {};
        const std::string path = folder + kOrderFiles[i][1];
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || now.tv_sec - st.st_mtim.tv_sec <= 1) return false;
        stamps[i] = {st.st_ino, st.st_size, st.st_mtim};
    }
    return true;
}

bool SameStamps(const KeptFolderTables::Stamp (&a)[std::size(kOrderFiles)],
                const KeptFolderTables::Stamp (&b)[std::size(kOrderFiles)]) {
    for (size_t i = 0; i < std::size(kOrderFiles); ++i)
        if (a[i].inode != b[i].inode || a[i].size != b[i].size || a[i].modified.tv_sec != b[i].modified.tv_sec ||
            a[i].modified.tv_nsec != b[i].modified.tv_nsec)
            return false;
    return true;
}

KeptFolderTables& KeptFolder() {
    static KeptFolderTables kept;
    return kept;
}

}  // namespace

void Utf8MarcRecordClass::ReadOrderFoldersNow() const {
    // Read as they would have been when each folder was taken: one after the other, each
    // over what the one before left. The changed mark stays as taking them set it.
    std::vector<std::string> folders;
    folders.swap(orderFoldersToRead_);
    const bool changed = fieldOrder_.OrderRulesChanged();
    KeptFolderTables& kept = KeptFolder();
    for (const std::string& path : folders) {
        KeptFolderTables::Stamp stamps[std::size(kOrderFiles)];
        const bool stable = fieldOrder_.ReadsOrderFilesItself() && StampOrderFiles(path, stamps);
        if (stable && kept.folder == path && SameStamps(kept.stamps, stamps)) {
            for (const auto& [letter, file] : kOrderFiles) fieldOrder_.TakeTablesOf(kept.tables, letter);
            continue;
        }
        for (const auto& [letter, file] : kOrderFiles) {
            fieldOrder_.ClearFldOrder(letter);
            fieldOrder_.LoadFieldOrderFromFile(letter, path + file);
            fieldOrder_.ClearSfdOrder(letter);
            fieldOrder_.LoadSubfieldOrderFromFile(letter, path + file);
        }
        if (!stable) continue;
        kept.folder = path;
        std::copy(std::begin(stamps), std::end(stamps), std::begin(kept.stamps));
        for (const auto& [letter, file] : kOrderFiles) kept.tables.TakeTablesOf(fieldOrder_, letter);
    }
    fieldOrder_.SetOrderRulesChanged(changed);
}

void Utf8MarcRecordClass::SetFldOrderFolderOfAll(std::span<Utf8MarcRecordClass* const> records,
                                                 const std::string& folder) {
    for (Utf8MarcRecordClass* record : records) record->SetFldOrderFolder(folder);
}

bool Utf8MarcRecordClass::ReadFieldOrderTables(const std::string& marcFormat, const std::string& path) {
    if (store_.Count() > 0) return false;
    OrderRules().SetOrderRulesChanged(true);
    OrderRules().ClearFldOrder(marcFormat);
    OrderRules().LoadFieldOrderFromFile(marcFormat, path);
    return true;
}

void Utf8MarcRecordClass::PrepareFieldOrderOfKind(const std::string& kind, bool subfieldOrderToo) {
    OrderRules().ReadyFieldOrder(kind);
    if (subfieldOrderToo) OrderRules().ReadySubfieldOrder(kind);
}

bool Utf8MarcRecordClass::TakeOrderRulesChanged() {
    if (!OrderRules().OrderRulesChanged()) return false;
    OrderRules().SetOrderRulesChanged(false);
    return true;
}

void Utf8MarcRecordClass::SetSortingIndicatorFor653Field(const std::string& value) {
    const std::string trimmed = TrimBlanks(value);
    const char first = trimmed.empty() ? '9' : trimmed[0];
    sortingIndicatorFor653Field_.assign(1, first >= '0' && first <= '9' ? first : '9');
    RefreshOrderKeyContext();
}

void Utf8MarcRecordClass::RefreshOrderKeyContext() {
    // Kept rather than made for each key: a key is computed for every field read.
    FieldKeyContext& context = orderKeyContext_;
    context.delimiter = kDelimiter;
    if (context.nuc != nuc_) context.nuc = nuc_;
    if (context.nucSubfield5List != nucSubfield5List_) context.nucSubfield5List = nucSubfield5List_;
    static const std::string kNoIndicator = "9";
    const std::string& sorting = sortingIndicatorFor653Field_.empty() ? kNoIndicator : sortingIndicatorFor653Field_;
    if (context.sortingIndicator653 != sorting) context.sortingIndicator653 = sorting;
    if (!context.normString) context.normString = [this](const std::string& text) { return NormString(text, true, "V"); };
}

std::string Utf8MarcRecordClass::ComputeFieldOrderKey(const std::string& tag, const std::string& indicators,
                                                      const std::string& fieldText) {
    const OrderFamily family = OrderFamilyOf(recordKind_);
    OrderRules().FindSubfieldOrderForTag(family, tag);
    return OrderRules().ComputeFieldOrderKey(family, tag, indicators, fieldText, OrderKeyContext());
}

std::string Utf8MarcRecordClass::FieldOrderKeyForRule(int position, int sortMethod, const std::string& tag,
                                                      const std::string& indicators, const std::string& fieldText) {
    return FieldOrderRules::FieldOrderKeyForRule(position, static_cast<int16_t>(sortMethod), tag, indicators,
                                                 fieldText, OrderKeyContext());
}

int Utf8MarcRecordClass::SubfieldOrderPosition(const FieldEntry& field, int subfieldIndex) {
    if (subfieldIndex < 0 || subfieldIndex >= static_cast<int>(field.Subfields.size())) return 0;
    const SubfieldEntry& entry = field.Subfields[static_cast<size_t>(subfieldIndex)];
    const char code = entry.Code.empty() ? '\0' : entry.Code[0];
    auto codeAt = [&](int index) {
        if (index < 0 || index >= static_cast<int>(field.Subfields.size())) return '\0';
        const std::string& c = field.Subfields[static_cast<size_t>(index)].Code;
        return c.empty() ? '\0' : c[0];
    };
    bool titleBefore = false;
    if (OrderRules().IsRepeatedCode(code)) {
        // The undeleted subfields before this one, in chain order.
        int guard = 0;
        for (int i = field.FirstSfd; i >= 0 && i != subfieldIndex && i < static_cast<int>(field.Subfields.size()) &&
                                     guard <= kMaxEntries;
             i = field.Subfields[static_cast<size_t>(i)].NextSfd, ++guard) {
            const SubfieldEntry& before = field.Subfields[static_cast<size_t>(i)];
            if (!before.Deleted && before.Code == "t") titleBefore = true;
        }
    }
    const char previous = entry.PrevSfd >= 0 ? codeAt(entry.PrevSfd) : '\0';
    const char next = entry.NextSfd >= 0 ? codeAt(entry.NextSfd) : '\0';
    if (entry.PrevSfd < 0 && entry.NextSfd < 0) return 0;
    return OrderRules().SubfieldOrderPosition(previous == '\0' && entry.PrevSfd >= 0 ? ' ' : previous, code,
                                             next == '\0' && entry.NextSfd >= 0 ? ' ' : next, titleBefore);
}
