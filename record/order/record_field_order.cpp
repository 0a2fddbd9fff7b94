// The record's field and subfield order: the record refuses table changes while it
// holds fields, passes its own state (kind, delimiter, Nuc, the "V" form) to the rules
// engine, and reads its subfield chain for the subfield questions.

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
    const Pairing880& pairing = fieldOrder_.Pairing(LetterOfGroup(group));
    return PairingSwitches{pairing.paired, pairing.pairedLc};
}

const FieldOrderTable& Utf8MarcRecordClass::FldOrderTableOf(int group) const {
    return fieldOrder_.FldOrderTable(LetterOfGroup(group));
}

const SubfieldOrderTable& Utf8MarcRecordClass::SfdOrderTableOf(int group) const {
    return fieldOrder_.SfdOrderTable(LetterOfGroup(group));
}

void Utf8MarcRecordClass::ClearFldOrder(const std::string& marcFormat) {
    if (store_.Count() > 0) return;
    fieldOrder_.ClearFldOrder(marcFormat);
}

void Utf8MarcRecordClass::SetFldOrder(const std::string& marcFormat, const std::string& beginTag,
                                      const std::string& endTag, int sortMethod) {
    if (store_.Count() > 0) return;
    fieldOrder_.SetFldOrder(marcFormat, beginTag, endTag, static_cast<int16_t>(sortMethod));
}

void Utf8MarcRecordClass::ClearSfdOrder(const std::string& marcFormat) { fieldOrder_.ClearSfdOrder(marcFormat); }

void Utf8MarcRecordClass::SetSfdOrder(const std::string& marcFormat, const std::string& tag,
                                      const std::string& instruction) {
    if (store_.Count() > 0) return;
    fieldOrder_.SetSfdOrder(marcFormat, tag, instruction);
}

void Utf8MarcRecordClass::SetDefaultFldOrderAuth() {
    if (store_.Count() == 0) fieldOrder_.SetDefaultFldOrderAuth();
}
void Utf8MarcRecordClass::SetDefaultFldOrderBib() {
    if (store_.Count() == 0) fieldOrder_.SetDefaultFldOrderBib();
}
void Utf8MarcRecordClass::SetDefaultFldOrderHold() {
    if (store_.Count() == 0) fieldOrder_.SetDefaultFldOrderHold();
}
void Utf8MarcRecordClass::SetDefaultFldOrderOther() {
    if (store_.Count() == 0) fieldOrder_.SetDefaultFldOrderOther();
}
void Utf8MarcRecordClass::SetDefaultSfdOrderAuth() { fieldOrder_.SetDefaultSfdOrderAuth(); }
void Utf8MarcRecordClass::SetDefaultSfdOrderBib() { fieldOrder_.SetDefaultSfdOrderBib(); }
void Utf8MarcRecordClass::SetDefaultSfdOrderHold() { fieldOrder_.SetDefaultSfdOrderHold(); }
void Utf8MarcRecordClass::SetDefaultSfdOrderOther() { fieldOrder_.SetDefaultSfdOrderOther(); }
void Utf8MarcRecordClass::SetAllDefaultSubfieldOrders() { fieldOrder_.SetAllDefaultSubfieldOrders(); }

int Utf8MarcRecordClass::FieldOrderRuleType(const std::string& keyword) const {
    return FieldOrderRules::FieldOrderRuleType(keyword);
}

bool Utf8MarcRecordClass::OrderRulesChanged() const { return fieldOrder_.OrderRulesChanged(); }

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
    std::string path = value;
    if (path.back() == '\\') path.back() = '/';
    for (const auto& [letter, file] : kOrderFiles) {
        fieldOrder_.ClearFldOrder(letter);
        fieldOrder_.LoadFieldOrderFromFile(letter, path + file);
        fieldOrder_.ClearSfdOrder(letter);
        fieldOrder_.LoadSubfieldOrderFromFile(letter, path + file);
    }
}

void Utf8MarcRecordClass::SetFldOrderFolderOfAll(std::span<Utf8MarcRecordClass* const> records,
                                                 const std::string& folder) {
    // Reading and indexing the three order files is most of what a folder costs.
    const Utf8MarcRecordClass* reader = nullptr;
    for (Utf8MarcRecordClass* record : records) {
        const std::string value = record->FldOrderFolderToTake(folder);
        if (value.empty()) continue;
        if (reader == nullptr || reader->fldOrderFolder_ != value) {
            record->SetFldOrderFolder(folder);
            reader = record;
            continue;
        }
        record->fieldOrder_.SetOrderRulesChanged(true);
        record->fldOrderFolder_ = value;
        for (const auto& [letter, file] : kOrderFiles) record->fieldOrder_.TakeTablesOf(reader->fieldOrder_, letter);
    }
}

bool Utf8MarcRecordClass::ReadFieldOrderTables(const std::string& marcFormat, const std::string& path) {
    if (store_.Count() > 0) return false;
    fieldOrder_.SetOrderRulesChanged(true);
    fieldOrder_.ClearFldOrder(marcFormat);
    fieldOrder_.LoadFieldOrderFromFile(marcFormat, path);
    return true;
}

void Utf8MarcRecordClass::PrepareFieldOrderOfKind(const std::string& kind, bool subfieldOrderToo) {
    fieldOrder_.ReadyFieldOrder(kind);
    if (subfieldOrderToo) fieldOrder_.ReadySubfieldOrder(kind);
}

bool Utf8MarcRecordClass::TakeOrderRulesChanged() {
    if (!fieldOrder_.OrderRulesChanged()) return false;
    fieldOrder_.SetOrderRulesChanged(false);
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
    fieldOrder_.FindSubfieldOrderForTag(family, tag);
    return fieldOrder_.ComputeFieldOrderKey(family, tag, indicators, fieldText, OrderKeyContext());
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
    if (fieldOrder_.IsRepeatedCode(code)) {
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
    return fieldOrder_.SubfieldOrderPosition(previous == '\0' && entry.PrevSfd >= 0 ? ' ' : previous, code,
                                             next == '\0' && entry.NextSfd >= 0 ? ' ' : next, titleBefore);
}
