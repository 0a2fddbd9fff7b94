// The RDA steps of a validation run: the RDA code table from "RdaCodes.cfg", the split,
// completion and code test of 336/337/338 fields, 5XX $w turned into relationship
// designators, and the switches of the RDA and conversion steps.

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "fields/field_split.h"
#include "platform/error.h"
#include "platform/events.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/ini.h"
#include "record/text/text_helpers.h"
#include "settings/message_central.h"
#include "validation/certan.h"
#include "validation/validation_steps.h"
#include "validation/record_fields.h"

namespace {

// The fields (entry indexes) whose tag passes the test, in record order. Run on every
// validation: a plain walk, without the tag-pattern parsing of FindFields.
template <typename Test>
std::vector<int> FieldsWhere(const Utf8MarcRecordClass& record, Test test) {
    std::vector<int> out;
    for (const FieldView field : record.Fields())
        if (test(field.Tag())) out.push_back(field.Index());
    return out;
}

std::vector<int> ContentFields(const Utf8MarcRecordClass& record) {
    return FieldsWhere(record, [](std::string_view tag) {
        return tag.size() == 3 && tag[0] == '3' && tag[1] == '3' && tag[2] >= '6' && tag[2] <= '8';
    });
}

std::string Vocabulary(const std::string& tag) {
    return tag == "336" ? "rdacontent" : tag == "337" ? "rdamedia" : "rdacarrier";
}

std::string AddSubfieldCorrection(int field, const std::string& code, const std::string& text) {
    return "+S " + std::to_string(field) + " " + code + text;
}

std::string ReplaceSubfieldCorrection(int subfield, const std::string& code, const std::string& text) {
    return "%S " + std::to_string(subfield) + " " + code + text;
}

void Error(const std::string& tag, const std::string& text, const std::string& correction, int field) {
    MessageCentral().AddErrorMessage(tag, 0, 0, text, correction, field);
}

void Change(const std::string& tag, const std::string& text) { MessageCentral().AddChangeMessage(tag, 0, 0, text, "", 0); }

// The media word a carrier line of the 338 list sets, or "" for one that sets none.
std::string MediaWord(const std::string& normalizedTerm) {
    const std::string head = normalizedTerm.substr(0, 5);
    if (head == "AUDIO") return "AUDIO";
    if (head == "COMPU") return "COMPUTER";
    if (head == "MICRO") return normalizedTerm.find("SLIDE") != std::string::npos ? "MICROSCOPIC" : "MICROFORM";
    if (head == "FILM ") return "PROJECTED";
    if (head == "STERE") return "STEREOGRAPHIC";
    if (head == "VOLUM") return "UNMEDIATED";
    if (head == "VIDEO") return "VIDEO";
    return "";
}

struct Designator {
    const char* Tag;
    const char* W;
    bool Title;  // steered by the title switch, else by the name switch
    const char* Text;
};

const Designator kDesignators[] = {
    {"510", "a", false, "Predecessor"},
    {"510", "b", false, "Successor"},
    {"511", "a", false, "Predecessor"},
    {"511", "b", false, "Successor"},
    {"530", "a", true, "Continuation of (work)"},
    {"530", "b", true, "Continued by (work)"},
};

}  // namespace

// --- Switches --------------------------------------------------------------------------

void CertanClassUtf8::SetLinkingFieldSearchPreference(const std::string& value) {
    linkingFieldSearchPreference_ = (value + std::string(10, '*')).substr(0, 10);
}

void CertanClassUtf8::SetRemoveDuplicateDeviNumbers(bool value) {
    removeDuplicateDeviNumbers_ = value;
    WorkingRecord1().SetRemoveDuplicateDeviNumbers(value);
    WorkingRecord2().SetRemoveDuplicateDeviNumbers(value);
}

void CertanClassUtf8::SetRemoveDeviAlphabeticPrefix(bool value) {
    removeDeviAlphabeticPrefix_ = value;
    WorkingRecord1().SetRemoveDeviAlphabeticPrefix(value);
    WorkingRecord2().SetRemoveDeviAlphabeticPrefix(value);
}

void CertanClassUtf8::SetDeviNumbersHaveLeadingZeroes(bool value) {
    deviNumbersHaveLeadingZeroes_ = value;
    WorkingRecord1().SetDeviNumbersHaveLeadingZeroes(value);
    WorkingRecord2().SetDeviNumbersHaveLeadingZeroes(value);
}

void CertanClassUtf8::SetRdaReCast502Fields(bool value) {
    rdaReCast502Fields_ = value;
    WorkingRecord1().SetRdaReCast502Fields(value);
    WorkingRecord2().SetRdaReCast502Fields(value);
}

void CertanClassUtf8::SetVocabularyUriHost(const std::string& value) {
    // The host becomes part of a URI written into records: a name of letters, digits, dots
    // and hyphens, with an optional port, and nothing that could add a path or a query.
    bool valid = !value.empty() && value.size() <= 253 && value.front() != '.' && value.front() != '-';
    size_t colon = std::string::npos;
    for (size_t i = 0; i < value.size() && valid; ++i) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        if (c == ':' && colon == std::string::npos && i > 0) colon = i;
        else if (colon != std::string::npos) valid = std::isdigit(c) != 0;
        else valid = std::isalnum(c) || c == '.' || c == '-';
    }
    if (colon != std::string::npos && colon + 1 >= value.size()) valid = false;
    if (!valid) RaiseError(kInvalidPropertyValue, "Certan", "Improper value for VocabularyUriHost property: " + value);
    vocabularyUriHost_ = value;
}

// --- The RDA code table ------------------------------------------------------------------

const CertanClassUtf8::RdaCodeEntry* CertanClassUtf8::RdaCodeByTerm(const std::string& tag,
                                                                    const std::string& normalizedTerm) const {
    const auto it = rdaCodesByTerm_.find(tag + normalizedTerm);
    return it == rdaCodesByTerm_.end() ? nullptr : &rdaCodes_[static_cast<size_t>(it->second)];
}

const CertanClassUtf8::RdaCodeEntry* CertanClassUtf8::RdaCodeByCode(const std::string& tag,
                                                                    const std::string& normalizedCode) const {
    const auto it = rdaCodesByCode_.find(tag + normalizedCode);
    return it == rdaCodesByCode_.end() ? nullptr : &rdaCodes_[static_cast<size_t>(it->second)];
}

void CertanClassUtf8::LoadRdaCodes() {
    if (rdaLoadAttempted_) return;
    rdaLoadAttempted_ = true;
    rdaCodesByTerm_.clear();
    rdaCodesByCode_.clear();
    rdaCodes_.assign(1, RdaCodeEntry());
    const Ini::IniReader file(configurationFilePath_ + "RdaCodes.cfg");
    Utf8MarcRecordClass& text = WorkingRecord1();
    for (const std::string tag : {"336", "337", "338"}) {
        YieldToEvents();
        std::string media;
        for (int k = 1; k <= 32767; ++k) {
            const std::string value = file.ValueOrEmpty("Field" + tag, std::to_string(k), 1000);
            if (value.empty()) break;
            const size_t slash = value.find('/');
            const std::string term = value.substr(0, slash);
            const std::string rest = slash == std::string::npos ? "" : value.substr(slash + 1);
            const size_t second = rest.find('/');
            const std::string code = rest.substr(0, second);
            const std::string after = second == std::string::npos ? "" : rest.substr(second + 1);
            const std::string normalizedTerm = text.NormString(term, true, "V");
            const std::string normalizedCode = text.NormString(code, true, "V");
            const bool other = tag == "338" && normalizedTerm == "OTHER";
            if (tag == "338" && !other) {
                const std::string word = MediaWord(normalizedTerm);
                if (!word.empty()) media = word;
            }
            int entry = 0;
            const auto known = rdaCodesByTerm_.find(tag + normalizedTerm);
            if (known == rdaCodesByTerm_.end()) {
                rdaCodes_.push_back({tag, term, code, other ? after : ""});
                entry = static_cast<int>(rdaCodes_.size()) - 1;
                rdaCodesByTerm_.emplace(tag + normalizedTerm, entry);
            } else if (other) {
                entry = known->second;
                rdaCodes_[static_cast<size_t>(entry)].OtherCarrierList += "\t" + media + ":" + code;
            } else {
                continue;
            }
            // A line without a code would make every empty $b look like that term's code.
            if (!normalizedCode.empty()) rdaCodesByCode_.emplace(tag + normalizedCode, entry);
        }
    }
    rdaCodesLoaded_ = rdaCodes_.size() > 1;
}

// --- The sequence ------------------------------------------------------------------------

void CertanClassUtf8::RunRdaValidation(Utf8MarcRecordClass& record) {
    RecordCursorGuard guard(record);
    // The code list is read when a record first holds a 336, 337 or 338: the steps that
    // use it look at those fields alone, and most records of a file have none.
    if (!rdaLoadAttempted_ && !ContentFields(record).empty()) LoadRdaCodes();
    Split33xFields(record);
    Complete33xFields(record);
    Test33xCodes(record);
    Convert5xxWToRelationship(record);
    const bool authority = record.Kind() == RecordKind::Authority;
    if (authority) RdaValidation_08_3XX_Subfields(*this, record);
    if (authority && record.FldTestFirst("377")) Test377Languages(*this, record);
    if (authority) RdaValidation_10_Authority046(*this, record);
    Delete375Fields(*this, record);
}

void CertanClassUtf8::Split33xFields(Utf8MarcRecordClass& record) {
    if (!Rda33xUseSeparateFields_ && !Rda33xUseBothAandB_) return;
    struct NewField {
        std::string Tag, Indicators, Text;
    };
    // Only a field of two or more terms is split, as the RDA assistant splits it; a field
    // whose $3 would find no term is left whole and reported.
    std::vector<int> split;
    std::vector<NewField> added;
    bool unsplittable = false;
    for (const int field : ContentFields(record)) {
        const std::vector<SubfieldAt> subs = SubfieldsAt(record, field);
        if (FirstSubfieldOf(subs, "6") || FirstSubfieldOf(subs, "8")) continue;
        const std::string tag = record.FldTag(), indicators = record.FldInd();
        std::vector<AuthorityFieldSplit::CodedText> subfields;
        for (const SubfieldAt& s : subs) subfields.emplace_back(s.Code, s.Text);
        bool lost3 = false;
        const std::vector<std::string> terms = AuthorityFieldSplit::SplitContentTypeTerms(subfields, lost3);
        unsplittable = unsplittable || lost3;
        if (terms.empty()) continue;
        split.push_back(field);
        for (const std::string& text : terms) added.push_back({tag, indicators, text});
    }
    if (split.empty() && !unsplittable) return;
    if (MakeNoChange_ || split.empty()) {
        Error("33X", "Split 336/337/338 fields into separate fields", "", 0);
        return;
    }
    for (const int field : split) {
        record.SetFldPointer(field);
        const std::string tag = record.FldTag();
        record.FldDelete();
        Change(tag, tag + " deleted (split into separate fields)");
        YieldToEvents();
    }
    // A term another field of the record already gives is not added a second time.
    std::vector<NewField> held;
    for (const int field : ContentFields(record)) {
        record.SetFldPointer(field);
        held.push_back({record.FldTag(), record.FldInd(), record.FldText()});
    }
    for (const NewField& f : added) {
        const bool given = std::any_of(held.begin(), held.end(), [&](const NewField& h) {
            return h.Tag == f.Tag && h.Indicators == f.Indicators && h.Text == f.Text;
        });
        if (given) continue;
        record.FldAdd(f.Tag, f.Indicators, f.Text);
        Change(f.Tag, f.Tag + " added");
        held.push_back(f);
    }
    marcRecordModified_ = true;
}

void CertanClassUtf8::Complete33xFields(Utf8MarcRecordClass& record) {
    if (!Rda33xUseBothAandB_ || !rdaCodesLoaded_) return;
    Utf8MarcRecordClass& text = WorkingRecord1();
    for (const int field : ContentFields(record)) {
        const std::vector<SubfieldAt> subs = SubfieldsAt(record, field);
        const std::string tag = record.FldTag();
        const std::string vocabulary = Vocabulary(tag);
        const SubfieldAt* a = FirstSubfieldOf(subs, "a");
        const SubfieldAt* b = FirstSubfieldOf(subs, "b");
        const SubfieldAt* two = FirstSubfieldOf(subs, "2");
        auto setText = [&](const SubfieldAt& s, const std::string& value) {
            record.SetFldPointer(field);
            record.SetSfdPointer(s.Pointer);
            record.SetSfdText(value);
            marcRecordModified_ = true;
        };
        auto addSubfield = [&](const std::string& code, const std::string& value) {
            record.SetFldPointer(field);
            // A code goes right after its term ($a $b, then the $0 or $2 that follow them).
            const SubfieldAt* next = nullptr;
            if (code == "b" && a)
                for (size_t k = 0; k + 1 < subs.size(); ++k)
                    if (subs[k].Pointer == a->Pointer) next = &subs[k + 1];
            if (next) {
                record.SetSfdPointer(next->Pointer);
                record.SfdInsertBefore(code, value);
            } else {
                record.SfdAdd(code, value);
            }
            marcRecordModified_ = true;
        };
        if (a && b) {
            if (two || !RdaCodeByTerm(tag, text.NormString(a->Text, true, "V"))) continue;
            if (MakeNoChange_) {
                Error(tag, tag + ": add $2 " + vocabulary, AddSubfieldCorrection(field, "2", vocabulary), field);
            } else {
                Change(tag, tag + " $2 " + vocabulary + " added");
                addSubfield("2", vocabulary);
            }
        } else if (a) {
            const std::string normalized = text.NormString(a->Text, true, "V");
            const RdaCodeEntry* e = RdaCodeByTerm(tag, normalized);
            if (!e) continue;
            const RdaCodeEntry entry = *e;
            if (a->Text != entry.Term) {
                if (MakeNoChange_) {
                    Error(tag, tag + " add $a " + entry.Term, ReplaceSubfieldCorrection(a->Pointer, "a", entry.Term), field);
                } else {
                    Change(tag, tag + " $a changed from " + a->Text);
                    setText(*a, entry.Term);
                }
            }
            std::string code = entry.Code;
            if (tag == "338" && normalized == "OTHER") {
                // The other carrier of the media type that the record's first 337 names.
                for (const int media : FieldsWhere(record, [](std::string_view tag) { return tag == "337"; })) {
                    const std::vector<SubfieldAt> mediaSubs = SubfieldsAt(record, media);
                    const SubfieldAt* mediaTerm = FirstSubfieldOf(mediaSubs, "a");
                    if (mediaTerm) {
                        const std::string& list = entry.OtherCarrierList;
                        const std::string word = text.NormString(mediaTerm->Text, true, "V");
                        const size_t at = word.empty() ? std::string::npos : list.find(word);
                        const size_t colon = at == std::string::npos ? at : list.find(':', at + word.size());
                        if (colon != std::string::npos) code = list.substr(colon + 1, list.find('\t', colon) - colon - 1);
                    }
                    break;
                }
            }
            if (MakeNoChange_) {
                Error(tag, tag + " add $b " + code, "", field);
            } else {
                Change(tag, tag + " $b " + code + " added");
                addSubfield("b", code);
            }
            if (!Rda33xSupplySubfield2_) continue;
            if (two && two->Text != vocabulary) {
                if (MakeNoChange_) {
                    Error(tag, tag + " change " + two->Text + " to " + vocabulary,
                          ReplaceSubfieldCorrection(two->Pointer, "2", vocabulary), field);
                } else {
                    Change(tag, tag + " $2 changed from " + two->Text);
                    // The $b added above may have moved the subfield: find the $2 again.
                    record.SetFldPointer(field);
                    if (record.SfdFindFirst("2", "")) {
                        record.SetSfdText(vocabulary);
                        marcRecordModified_ = true;
                    }
                }
            } else if (!two) {
                if (MakeNoChange_) {
                    Error(tag, tag + " add $2 " + vocabulary, AddSubfieldCorrection(field, "2", vocabulary), field);
                } else {
                    addSubfield("2", vocabulary);
                    Change(tag, tag + (tag == "337" ? " $2 media added" : " $2 " + vocabulary + " added"));
                }
            }
        } else if (b) {
            const RdaCodeEntry* e = RdaCodeByCode(tag, text.NormString(b->Text, true, "V"));
            if (!e) continue;
            const RdaCodeEntry entry = *e;
            if (b->Text != entry.Code) {
                if (MakeNoChange_) {
                    Error(tag, "Change " + tag + " " + b->Text + " to " + entry.Code,
                          ReplaceSubfieldCorrection(b->Pointer, "b", entry.Code), field);
                } else {
                    Change(tag, tag + " $b changed from " + b->Text);
                    setText(*b, entry.Code);
                }
            }
            if (MakeNoChange_) {
                Error(tag, tag + "add $a " + entry.Term, AddSubfieldCorrection(field, "a", entry.Term), field);
            } else {
                record.SetFldPointer(field);
                record.SetSfdPointer(b->Pointer);
                record.SfdInsertBefore("a", entry.Term);
                marcRecordModified_ = true;
                Change(tag, tag + " $a " + entry.Term + " added");
            }
        }
    }
}

void CertanClassUtf8::Test33xCodes(Utf8MarcRecordClass& record) {
    if (!rdaCodesLoaded_) return;
    Utf8MarcRecordClass& text = WorkingRecord1();
    for (const int field : ContentFields(record)) {
        const std::vector<SubfieldAt> subs = SubfieldsAt(record, field);
        const std::string tag = record.FldTag();
        const std::string fieldText = record.FldText();
        const std::string vocabulary = Vocabulary(tag);
        const SubfieldAt* two = FirstSubfieldOf(subs, "2");
        auto codedTest = [&](const SubfieldAt& s) {
            if (!IsCodedSubfield(formatBlock_ + tag + "/" + s.Code)) return;
            TestCodedSubfieldValue(*this, record, tag, s.Code, s.Text, fieldText);
        };
        bool rdaVocabulary = false;
        if (two) {
            codedTest(*two);
            rdaVocabulary = two->Text.compare(0, 3, "rda") == 0;
        }
        auto propose = [&](const SubfieldAt& s, const std::string& wanted) {
            if (s.Text == wanted) return;
            if (MakeNoChange_) {
                Error(tag, tag + " change $" + s.Code + " " + s.Text + " to " + wanted,
                      ReplaceSubfieldCorrection(s.Pointer, s.Code, wanted), field);
            } else {
                Change(tag, tag + " $" + s.Code + " changed from " + s.Text);
                record.SetFldPointer(field);
                record.SetSfdPointer(s.Pointer);
                record.SetSfdText(wanted);
                marcRecordModified_ = true;
            }
        };
        auto undefined = [&](const SubfieldAt& s) {
            Error(tag, "Code (" + s.Text + ") in subfield $" + s.Code + " of " + tag + " field not defined", "", field);
        };
        bool matched = false, unmatched = false;
        for (size_t i = 0; i < subs.size(); ++i) {
            const SubfieldAt& s = subs[i];
            if (s.Code == "a") {
                const std::string normalized = text.NormString(s.Text, true, "V");
                const RdaCodeEntry* e = RdaCodeByTerm(tag, normalized);
                const bool checked = rdaVocabulary ? e != nullptr : !two && e && Rda33xSupplySubfield2_;
                if (checked) {
                    propose(s, e->Term);
                    if (i + 1 < subs.size() && subs[i + 1].Code == "b" && !(tag == "338" && normalized == "OTHER")) {
                        propose(subs[i + 1], e->Code);
                        ++i;
                    }
                    if (!two) matched = true;
                } else if (rdaVocabulary) {
                    undefined(s);
                } else {
                    if (!two) unmatched = true;
                    codedTest(s);
                }
            } else if (s.Code == "b") {
                const std::string normalized = text.NormString(s.Text, true, "V");
                const RdaCodeEntry* e = RdaCodeByCode(tag, normalized);
                if (rdaVocabulary) {
                    if (!e) undefined(s);
                    else if (normalized.empty() || normalized.back() != 'Z') propose(s, e->Code);
                } else if (!two && e && Rda33xSupplySubfield2_) {
                    propose(s, e->Code);
                    matched = true;
                } else {
                    if (!two) unmatched = true;
                    codedTest(s);
                }
            }
        }
        if (!two && matched && !unmatched) {
            if (MakeNoChange_) {
                Error(tag, tag + " add $2 " + vocabulary, AddSubfieldCorrection(field, "2", vocabulary), field);
            } else {
                record.SetFldPointer(field);
                record.SfdAdd("2", vocabulary);
                marcRecordModified_ = true;
                Change(tag, tag + (tag == "336" ? "$2 " : " $2 ") + vocabulary + " added");
            }
        }
        if (tag != "336" || two || record.Kind() != RecordKind::Authority || addSubfield0_.size() < 4 ||
            !IsTrue(addSubfield0_.substr(3, 1)))
            continue;
        const std::vector<SubfieldAt> now = SubfieldsAt(record, field);
        const SubfieldAt* b = FirstSubfieldOf(now, "b");
        if (FirstSubfieldOf(now, "0") || !b) continue;
        const std::string path = vocabularyUriHost_ + "/vocabulary/contentTypes/" + b->Text;
        if (MakeNoChange_) {
            Error(tag, tag + " add $0 https://" + path, AddSubfieldCorrection(field, "0", "https://" + path), field);
        } else {
            record.SetFldPointer(field);
            record.SfdAdd("0", "http://" + path);
            marcRecordModified_ = true;
            Change(tag, tag + " added $0 https://" + path);
        }
    }
}

void CertanClassUtf8::Convert5xxWToRelationship(Utf8MarcRecordClass& record) {
    if (!Convert5xxWIfPossibleName_ && !Convert5xxWIfPossibleTitle_) return;
    if (!record.IsAuthority()) return;
    for (const int field : FieldsWhere(record, [](std::string_view tag) { return !tag.empty() && tag[0] == '5'; })) {
        const std::vector<SubfieldAt> subs = SubfieldsAt(record, field);
        const SubfieldAt* w = FirstSubfieldOf(subs, "w");
        if (!w) continue;
        const std::string tag = record.FldTag(), indicators = record.FldInd();
        const Designator* designator = nullptr;
        for (const Designator& d : kDesignators)
            if (tag == d.Tag && w->Text == d.W) designator = &d;
        if (!designator || !(designator->Title ? Convert5xxWIfPossibleTitle_ : Convert5xxWIfPossibleName_)) continue;
        const std::string name = designator->Text;
        if (MakeNoChange_) {
            // The offer gives the field change mode makes: the first $w becomes "r" with the
            // designator after it, closed by its colon, and every other subfield stays. (Each
            // $w replaced, with a designator without its colon, gave a field the validation
            // after Fix with star faulted, and one $i for every $w.)
            std::string proposed;
            for (const SubfieldAt& s : subs) {
                YieldToEvents();
                proposed += &s == w ? kDelim + "wr" + kDelim + "i" + name + ":" : kDelim + s.Code + s.Text;
            }
            Error(tag, tag + " change $w to r and add $i " + name,
                  "%F " + std::to_string(field) + " " + tag + indicators + proposed, field);
        } else {
            record.SetFldPointer(field);
            // Each field's line names it by its heading: a record may hold several.
            const SubfieldAt* heading = FirstSubfieldOf(subs, "a");
            record.SetSfdPointer(w->Pointer);
            record.SetSfdText("r");
            record.SfdAdd("i", name + ":");
            marcRecordModified_ = true;
            Change(tag, tag + " $w changed from '" + w->Text + "' to 'r' and $i " + name + ": added, in " + tag +
                            " $a " + (heading ? heading->Text : std::string()));
        }
    }
}
