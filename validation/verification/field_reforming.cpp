// After the field loop: the fields verified without a $2 of their own are re-formed from
// the elements their pieces left (one field per tag, identifying subfields and verified
// code), the $0 and $1 found are added, and on a changed record the endgame splits and
// combines attribute fields.
//
// A source field goes only once the fields made from its elements exist, and every
// element of a field takes part, however many pieces the field had.

#include <algorithm>
#include <map>

#include "fields/field_split.h"
#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"
#include "settings/conversions.h"
#include "validation/verification/record_walk.h"
#include "validation/verification/verifiable_tags.h"
#include "validation/verification/web_verification.h"


namespace {

bool IsReferenceOr382(const std::string& tag) {
    return Left(tag, 1) == "4" || Left(tag, 1) == "5" || tag == "382";
}

// The pointers of a blank-separated list, in order.
std::vector<int> PointersOf(const std::string& list) {
    std::vector<int> pointers;
    for (const std::string& word : UtliMiscNonUtf8::BlankSeparatedWords(list))
        pointers.push_back(static_cast<int>(LeadingDecimal(word)));
    return pointers;
}

// The delimited subfields of a text, as (code, text) pairs; a piece without a code is
// passed over.
std::vector<std::pair<std::string, std::string>> SubfieldsOf(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> out;
    std::string rest = text;
    const long first = InStr(rest, kDelim);
    if (first == 0) return out;
    rest = Mid(rest, first + 1);
    while (!rest.empty()) {
        std::string piece;
        UtliMiscNonUtf8::SplitAtFirst(rest, piece, kDelim);
        if (!piece.empty()) out.emplace_back(Left(piece, 1), Mid(piece, 2));
    }
    return out;
}

// Bubble sort by key: equal keys keep their order.
void SortByKey(std::vector<ExtensionSubfield>& list) {
    if (list.size() < 3) return;
    std::stable_sort(list.begin(), list.end(),
                     [](const ExtensionSubfield& a, const ExtensionSubfield& b) { return a.SortKey < b.SortKey; });
}

bool FieldHasCode(Utf8MarcRecordClass& record, const std::string& code) { return record.SfdFindFirst(code, ""); }

bool HasSubfieldWithText(Utf8MarcRecordClass& record, const std::string& code, const std::string& text) {
    for (bool more = record.SfdMoveFirst(true); more; more = record.SfdMoveNext(true)) {
        YieldToEvents();
        if (record.SfdCode() == code && record.SfdText() == text) return true;
    }
    return false;
}

}  // namespace

void WebVerificationClass::AddLinksOfElement(Utf8MarcRecordClass& record, const ExtensionSubfield& element,
                                             bool& added0) {
    const long at = InStr(element.ExtraneousSubfields, kDelim + "0");
    if (at > 0) {
        std::string value = Mid(element.ExtraneousSubfields, at + 2);
        if (const long next = InStr(value, kDelim); next > 0) value = Left(value, next - 1);
        record.SetFldPointer(element.FieldPointer);
        if (!HasSubfieldWithText(record, "0", value)) {
            record.SetFldPointer(element.FieldPointer);
            record.SfdAdd("0", value);
            added0 = true;
        }
    }
    if (!element.RwoUri.empty()) {
        record.SetFldPointer(element.FieldPointer);
        if (!HasSubfieldWithText(record, "1", element.RwoUri)) {
            record.SetFldPointer(element.FieldPointer);
            record.SfdAdd("1", element.RwoUri);
        }
    }
}

bool WebVerificationClass::ReformSplitFields(Utf8MarcRecordClass& record, std::string& fldPointersWith2,
                                             std::string& fldPointersWithout2, bool splittingForbidden) {
    bool changed = false;
    std::vector<ExtensionSubfield>& list = prvaRdaExtensionSubfields;
    if (splittingForbidden) {
        for (const ExtensionSubfield& e : list) {
            YieldToEvents();
            if (Left(e.Tag, 1) == "5") AddLinksOfElement(record, e, changed);
        }
        return changed;
    }
    bool referencesToo = false;
    fldPointersWithout2 = TrimBlanks(fldPointersWithout2);
    fldPointersWith2 = TrimBlanks(fldPointersWith2);
    if (fldPointersWithout2.empty()) {
        if (record.FldFindFirst("5", "")) referencesToo = true;
    } else {
        // The fields to go; they are deleted once their replacements stand.
        std::vector<int> toDelete;
        for (int pointer : PointersOf(fldPointersWithout2)) {
            YieldToEvents();
            record.SetFldPointer(pointer);
            const std::string tag = record.FldTag();
            const std::string first = Left(tag, 1);
            if (first == "1") {
                if (FieldHasCode(record, "c")) toDelete.push_back(pointer);
            } else if (first == "3") {
                if (tag != "382") toDelete.push_back(pointer);
            } else if (first == "4" || first == "5") {
                referencesToo = true;
            } else {
                toDelete.push_back(pointer);
            }
        }
        fldPointersWithout2.clear();
        SortByKey(list);
        const auto start = std::find_if(list.begin(), list.end(),
                                        [](const ExtensionSubfield& e) { return !IsReferenceOr382(e.Tag); });
        std::map<int, bool> placed;  // source fields whose elements went into new fields
        if (start != list.end()) {
            // Elements in the order of their source fields, all elements of a field together.
            std::vector<const ExtensionSubfield*> order;
            for (auto it = start; it != list.end(); ++it)
                if (!IsReferenceOr382(it->Tag)) order.push_back(&*it);
            std::stable_sort(order.begin(), order.end(), [](const ExtensionSubfield* a, const ExtensionSubfield* b) {
                return a->OriginPointer < b->OriginPointer;
            });
            struct NewField {
                std::string tag, indicators;
                std::string valuePart, linkPart;  // verified subfields, then identifying ones and links
                std::vector<int> origins;
            };
            std::vector<NewField> made;
            std::string runningKey;
            for (const ExtensionSubfield* e : order) {
                YieldToEvents();
                const std::string key = e->SortKey + e->SubfieldCode;
                if (made.empty() || key != runningKey) {
                    made.push_back({e->Tag, e->Indicators, "", RemoveRepeatedCharacters(e->ExtraneousSubfields, kDelim), {}});
                    runningKey = key;
                }
                NewField& field = made.back();
                field.valuePart += kDelim + e->SubfieldCode + e->SubfieldText + e->OtherSubfields;
                if (!e->RwoUri.empty() && InStr(field.linkPart + kDelim, kDelim + "1" + e->RwoUri + kDelim) == 0)
                    field.linkPart += kDelim + "1" + e->RwoUri;
                if (std::find(field.origins.begin(), field.origins.end(), e->OriginPointer) == field.origins.end())
                    field.origins.push_back(e->OriginPointer);
                placed[e->OriginPointer] = true;
            }
            std::map<int, int> madeFrom;  // source field -> fields made from it
            for (const NewField& field : made)
                for (int origin : field.origins) ++madeFrom[origin];
            for (const NewField& field : made) {
                YieldToEvents();
                // A subfield met again with the same code and text is left out.
                std::vector<std::pair<std::string, std::string>> kept;
                std::string text;
                for (const auto& sub : SubfieldsOf(field.valuePart + field.linkPart)) {
                    if (std::find(kept.begin(), kept.end(), sub) != kept.end()) continue;
                    kept.push_back(sub);
                    text += kDelim + sub.first + sub.second;
                }
                // A field made again as it stood stays where it stands.
                if (field.origins.size() == 1 && madeFrom[field.origins[0]] == 1) {
                    record.SetFldPointer(field.origins[0]);
                    if (record.FldTag() == field.tag && record.FldInd() == field.indicators && record.FldText() == text) {
                        placed.erase(field.origins[0]);
                        continue;
                    }
                }
                record.FldAdd(field.tag, field.indicators, text, false);
                changed = true;
            }
        }
        for (int pointer : toDelete) {
            if (!placed.count(pointer)) continue;  // nothing made from it, or made as it was: it stays
            record.SetFldPointer(pointer);
            record.FldDelete();
            changed = true;
        }
    }
    if (referencesToo)
        for (const ExtensionSubfield& e : list) {
            YieldToEvents();
            if (Left(e.Tag, 1) == "4" || Left(e.Tag, 1) == "5") {
                bool added0 = false;
                AddLinksOfElement(record, e, added0);
            }
        }
    // $0 and $1 for the fields that carried their own $2.
    for (int pointer : PointersOf(fldPointersWith2)) {
        YieldToEvents();
        record.SetFldPointer(pointer);
        if (record.FldDeleted()) continue;
        const long hundred = static_cast<long>(LeadingDecimal(Left(record.FldTag(), 1))) + 1;
        if (!IsTrue(Mid(addSubfield0_, hundred, 1))) continue;
        bool added = false;
        std::string value;
        if (!FieldHasCode(record, "0") && FieldTextByNumber.count(pointer)) {
            value = FieldTextByNumber[pointer];
            if (const long cut = InStr(value, kDelim); cut > 0) value = Left(value, cut - 1);
            record.SetFldPointer(pointer);
            record.SfdAdd("0", value);
            added = true;
        }
        record.SetFldPointer(pointer);
        if (added && !FieldHasCode(record, "1") && InStr(value, "/") > 0) {
            const std::string rwo = FindRwoUriForLccn(Mid(value, InStrRev(value, "/") + 1), record);
            record.SetFldPointer(pointer);
            if (!rwo.empty()) record.SfdAdd("1", rwo);
        }
    }
    fldPointersWith2.clear();
    return changed;
}

void WebVerificationClass::Verification_Endgame(Utf8MarcRecordClass& record) {
    if (combine_) {
        // Fields whose values repeat, one field per value.
        WebVerificationAssistant1::ForEachField(record, [&](int) {
            std::string pieces;
            if (AuthorityFieldSplit::SplitRepeatedSubfields(record, record.FldTag(), record.FldText(), pieces) &
                AuthorityFieldSplit::kSplit) {
                if (pieces.empty()) return;
                const std::string tag = record.FldTag(), indicators = record.FldInd();
                std::string rest = pieces, first;
                UtliMiscNonUtf8::SplitAtFirst(rest, first, "\n");
                record.SetFldText(first);
                while (!rest.empty()) {
                    std::string piece;
                    UtliMiscNonUtf8::SplitAtFirst(rest, piece, "\n");
                    record.FldAdd(tag, indicators, piece, false);
                }
            }
        });
        // Attribute fields that share their identifying subfields become one field.
        struct Taken {
            std::string tag, indicators, key, others;
        };
        std::vector<Taken> taken;
        WebVerificationAssistant1::ForEachField(record, [&](int index) {
            const std::string tag = record.FldTag();
            if (!WebVerificationAssistant1::VerifiableTagRowFor(tag) || tag == "111" || tag == "382" ||
                (tag >= "400" && tag <= "599"))
                return;
            const std::string identifying = WebVerificationAssistant1::VerifiableTagRowFor(tag)->IdentifyingSubfields;
            Taken t{tag, record.FldInd(), tag, ""};
            for (bool more = record.SfdMoveFirst(true); more; more = record.SfdMoveNext(true)) {
                const std::string sub = kDelim + record.SfdCode() + record.SfdText();
                if (!record.SfdCode().empty() && InStr(identifying, record.SfdCode()) > 0)
                    t.key += sub;
                else
                    t.others += sub;
            }
            taken.push_back(t);
            record.SetFldPointer(index);
            record.FldDelete();
        });
        std::stable_sort(taken.begin(), taken.end(), [](const Taken& a, const Taken& b) { return a.key < b.key; });
        for (size_t i = 0; i < taken.size();) {
            YieldToEvents();
            std::string text;
            size_t j = i;
            for (; j < taken.size() && taken[j].key == taken[i].key; ++j) text += taken[j].others;
            text += Mid(taken[i].key, 4);
            record.FldAdd(taken[i].tag, taken[i].indicators, text, false);
            i = j;
        }
    }
    AddRelatorUris(record);
}
