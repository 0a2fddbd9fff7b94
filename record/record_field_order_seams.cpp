// Stand-ins for the field and subfield order until the order files are read: the rule
// tables and the 880 pairing are kept, keys come from the generic methods (position,
// hundred, tag, first indicator, "*"), every default order is the generic 001-999 rule
// with 880 pairing, and subfields keep the order in which they are added.

#include "platform/events.h"
#include "record/utf8_marc_record.h"
#include "record/utf8_marc_record_internal.h"

using namespace marc_record_internal;

int Utf8MarcRecordClass::KindGroupOf(const std::string& kindLetter) {
    // An empty or longer value falls into the other group, as does a lower-case letter, since the
    // cases below match capitals only.
    if (kindLetter.size() != 1) return kGroupOther;
    switch (kindLetter[0]) {
        case 'A': return kGroupAuthority;
        case 'B': case 'D': case 'F': case 'M': case 'P': case 'S': case 'U': return kGroupBibliographic;
        case 'H': return kGroupHoldings;
        default: return kGroupOther;
    }
}

const Utf8MarcRecordClass::PairingSwitches& Utf8MarcRecordClass::PairingSwitchesOf(int group) const {
    // Groups from kGroupHoldings upward share slot 2, so a switch set for one of them holds for
    // the others. PairingSwitchesFor must use the same mapping, or switches would be written to
    // one slot and read from another.
    return pairingSwitches_[group >= kGroupHoldings ? 2 : group];
}

Utf8MarcRecordClass::PairingSwitches& Utf8MarcRecordClass::PairingSwitchesFor(int group) {
    return pairingSwitches_[group >= kGroupHoldings ? 2 : group];
}

void Utf8MarcRecordClass::ClearFldOrder(const std::string& marcFormat) {
    // The rules are fixed once the record has fields; the call is then ignored without an error,
    // as in SetFldOrder and SetFldOrderFolder.
    if (fldCount_ > 0) return;
    orderRulesChanged_ = true;
    const int group = KindGroupOf(marcFormat);
    // Only the count is reset. The old entries and the capacity stay, and later rules overwrite
    // them from slot 1.
    fldOrderTables_[group].FldOrderCount = 0;
    if (group != kGroupOther) PairingSwitchesFor(group) = PairingSwitches{};
}

void Utf8MarcRecordClass::SetFldOrder(const std::string& marcFormat, const std::string& beginTag,
                                      const std::string& endTag, int sortMethod) {
    if (fldCount_ > 0) return;
    const int group = KindGroupOf(marcFormat);
    int method = sortMethod;
    // Methods 8 and 10 are pairing switches rather than sort methods. A range of 880 alone sets
    // the switch and adds no rule; a wider range also becomes a rule with method 2.
    if (method == 8 || method == 10) {
        PairingSwitchesFor(group).Paired880 = true;
        if (method == 10) PairingSwitchesFor(group).PairedLc880 = true;
        if (beginTag == "880" && (endTag == "880" || endTag.empty())) return;
        method = 2;
    }
    FldOrderTable& table = fldOrderTables_[group];
    ++table.FldOrderCount;
    if (table.FldOrderCount > table.FldOrderCapacity) {
        table.FldOrderCapacity += 5;
        // Rules are counted from 1 and slot 0 stays unused, hence one entry more than the
        // capacity: growing from 5 to 10 gives 11 entries.
        table.FldOrderRules.resize(static_cast<size_t>(table.FldOrderCapacity) + 1);
    }
    table.FldOrderRules[static_cast<size_t>(table.FldOrderCount)] = FldOrderRule{beginTag, endTag, method};
}

void Utf8MarcRecordClass::EnsureGenericFieldOrderRule(int group) {
    FldOrderTable& table = fldOrderTables_[group];
    if (table.FldOrderCount > 0) {
        const FldOrderRule& last = table.FldOrderRules[static_cast<size_t>(table.FldOrderCount)];
        // Makes a repeated call harmless: a table that already ends in the 001-999 rule, whatever
        // its method, gets no second one.
        if (last.BeginTag == "001" && last.EndTag == "999") return;
    }
    ++table.FldOrderCount;
    if (table.FldOrderCount > table.FldOrderCapacity) {
        table.FldOrderCapacity += 5;
        table.FldOrderRules.resize(static_cast<size_t>(table.FldOrderCapacity) + 1);
    }
    table.FldOrderRules[static_cast<size_t>(table.FldOrderCount)] = FldOrderRule{"001", "999", 2};
}

void Utf8MarcRecordClass::SetDefaultFldOrderAuth() {
    // Clearing must come first, as it also resets the pairing switches that the 880 line below
    // turns on. The table ends up with one rule, because that line adds none.
    ClearFldOrder("A");
    SetFldOrder("A", "001", "999", 2);
    SetFldOrder("A", "880", "880", 8);
}

void Utf8MarcRecordClass::SetDefaultFldOrderBib() {
    ClearFldOrder("B");
    SetFldOrder("B", "001", "999", 2);
    SetFldOrder("B", "880", "880", 8);
}

void Utf8MarcRecordClass::SetDefaultFldOrderHold() {
    ClearFldOrder("H");
    SetFldOrder("H", "001", "999", 2);
    SetFldOrder("H", "880", "880", 8);
}

void Utf8MarcRecordClass::SetDefaultFldOrderOther() {
    ClearFldOrder("O");
    SetFldOrder("O", "001", "999", 2);
    SetFldOrder("H", "880", "880", 8);
}

void Utf8MarcRecordClass::SetDefaultSfdOrderAuth() { sfdOrderTables_[kGroupAuthority].clear(); }
void Utf8MarcRecordClass::SetDefaultSfdOrderBib() { sfdOrderTables_[kGroupBibliographic].clear(); }
void Utf8MarcRecordClass::SetDefaultSfdOrderHold() { sfdOrderTables_[kGroupHoldings].clear(); }
void Utf8MarcRecordClass::SetDefaultSfdOrderOther() { sfdOrderTables_[kGroupOther].clear(); }

void Utf8MarcRecordClass::SetAllDefaultSubfieldOrders() {
    SetDefaultSfdOrderAuth();
    SetDefaultSfdOrderBib();
    SetDefaultSfdOrderHold();
    SetDefaultSfdOrderOther();
}

void Utf8MarcRecordClass::IndexSubfieldOrderTable(int /*group*/) {}

void Utf8MarcRecordClass::SetFldOrderFolder(const std::string& folder) {
    if (fldCount_ > 0) return;
    fldOrderFolder_ = folder;
    SetDefaultFldOrderBib();
    SetDefaultFldOrderHold();
    SetDefaultFldOrderAuth();
    orderRulesChanged_ = true;
}

// The keyword's digit is not the method number: "7" gives 1, "2" gives 3, "5" gives 4 and "1"
// gives 11. Case does not matter, and an unknown or empty word gives 2, the order by hundreds.
int Utf8MarcRecordClass::FieldOrderRuleType(const std::string& keyword) const {
    const std::string word = UpperAscii(keyword);
    if (word == "7") return 1;
    if (word == "INDICATOR2" || word == "2" || word == "IND2" || word == "INDIC2") return 3;
    if (word == "LOCAL" || word == "5" || word == "NUC") return 4;
    if (word == "REFERENCE" || word == "REF") return 5;
    if (word == "TAG" || word == "T") return 6;
    if (word == "SFD8") return 7;
    if (word == "PAIRED" || word == "P" || word == "PAIR") return 8;
    if (word == "PAIRED LC" || word == "PAIREDLC" || word == "PLC" || word == "P LC" || word == "PAIRLC" ||
        word == "PAIR LC")
        return 10;
    if (word == "INDICATOR1" || word == "1" || word == "IND1" || word == "INDIC1") return 11;
    if (word == "RDA33X") return 12;
    if (word == "SUBFIELDC") return 13;
    if (word == "SFD2") return 14;
    return 2;
}

std::string Utf8MarcRecordClass::FieldOrderKeyForRule(int position, int sortMethod, const std::string& tag,
                                                      const std::string& indicators, const std::string& fieldText) {
    // "*" stands alone, without a position, and ComputeFieldOrderKey adds no linkage to it.
    if (sortMethod == 9) return "*";
    // The rule's position leads the key, so the order of the rules outweighs the tag. For tag 245,
    // method 2 then adds "2" and method 6 adds "245"; a method without a case below leaves the
    // position alone.
    std::string key = LastDigits(position, 3);
    switch (sortMethod) {
        // A blank sorts before "T", so fields without a subfield t come ahead of those with one.
        case 1: key += fieldText.find("\x1F" "t") != std::string::npos ? "7T" : "7 "; break;
        case 2: key += tag.substr(0, 1); break;
        case 6: key += tag; break;
        case 11: key += indicators.substr(0, 1); break;
        default: break;
    }
    return key;
}

// Builds the key from the first rule whose range holds the tag, followed by the linkage part. With
// pairing on, an 880 linked to "245-01" is matched as tag 245, and its key ends in " G". Under
// methods 2 and 6 its partner's key is the same without that ending, so a plain string comparison
// puts the 880 right after it.
std::string Utf8MarcRecordClass::ComputeFieldOrderKey(const std::string& tagIn, const std::string& indicatorsIn,
                                                      const std::string& fieldText) {
    FindSubfieldOrderForTag(tagIn);
    const int group = KindGroupOf(marcRecordFormat_);
    const PairingSwitches& switches = PairingSwitchesOf(group);
    std::string tag = tagIn;
    std::string indicators = indicatorsIn;
    std::string linkage;
    const size_t mark = fieldText.find(linkageMark_);
    if (!fieldText.empty() && switches.Paired880 && mark != std::string::npos) {
        // Skips two characters, the length of a delimiter with its code. In "245-01" the first
        // three characters are the linked tag and the rest, "-01", is the occurrence, cut at the
        // next delimiter.
        const std::string linked = TrimBlanks(fieldText.substr(mark + 2));
        std::string occurrence = linked.size() > 3 ? linked.substr(3) : std::string();
        occurrence = occurrence.substr(0, occurrence.find(kDelimiter));
        const bool is880 = tagIn == "880";
        if (is880) {
            tag = linked.substr(0, 3);
            if (group == kGroupBibliographic && switches.PairedLc880 && !tag.empty() && tag[0] == '6' &&
                indicators.size() >= 2 && indicators[1] == '4')
                indicators = indicators.substr(0, 1) + "0";
        }
        if (!occurrence.empty()) {
            size_t i = 0;
            // The sign is passed over so that "-01" counts as 1 rather than as a negative number.
            if (i < occurrence.size() && (occurrence[i] == '-' || occurrence[i] == '+')) ++i;
            const long number = LeadingNumber(std::string_view(occurrence).substr(i));
            if (number != 0)
                linkage = linkageMark_ + LastDigits(number, 3) + (is880 ? " G" : "");
            else
                linkage = linkageMark_ + (is880 ? "00 G" : "00");
        }
    }
    if (group == kGroupOther) YieldToEvents();
    const FldOrderTable& table = fldOrderTables_[group];
    // Without rules the key is the linkage alone, which is empty for an unlinked field.
    if (table.FldOrderCount == 0) return linkage;
    for (int i = 1; i <= table.FldOrderCount; ++i) {
        const FldOrderRule& rule = table.FldOrderRules[static_cast<size_t>(i)];
        // Tags compare as strings, so "00A" lies within 001-999 but "ABC" lies above it. A rule
        // without an end tag never matches here and can serve only as the last rule below.
        if (!(rule.BeginTag > tag) && !(rule.EndTag < tag) && !rule.EndTag.empty()) {
            const std::string key = FieldOrderKeyForRule(i, rule.SortMethod, tag, indicators, fieldText);
            return key == "*" ? key : key + linkage;
        }
    }
    const FldOrderRule& last = table.FldOrderRules[static_cast<size_t>(table.FldOrderCount)];
    // A tag outside every range borrows the last rule's method. In the other group it gets a
    // position one past the table, so with one rule it is keyed at position 2, after the fields
    // that matched.
    const int position = group == kGroupOther ? table.FldOrderCount + 1 : table.FldOrderCount;
    const std::string key = FieldOrderKeyForRule(position, last.SortMethod, tag, indicators, fieldText);
    return key == "*" ? key : key + linkage;
}

void Utf8MarcRecordClass::FindSubfieldOrderForTag(const std::string& /*tag*/) { currentSfdOrderPattern_.clear(); }

// Each code gets the same group and method, so none ranks before another.
void Utf8MarcRecordClass::FindSubfieldOrderRule(const std::string& /*code*/, bool /*tBefore*/, int& group,
                                                int& method, std::string& codes, int& groupsCounted) const {
    group = 1;
    method = 2;
    codes.clear();
    groupsCounted = 0;
}

int Utf8MarcRecordClass::SubfieldOrderPosition(const FieldEntry& /*field*/, int /*subfieldIndex*/) { return 0; }
