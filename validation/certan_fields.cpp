// The record walk and the tests of single fields against the tag tables: leader and
// fixed fields, variable fields, indicators; and the exposure of a tag's definitions.

#include <algorithm>
#include <array>
#include <bitset>
#include <cctype>
#include <optional>

#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/message_central.h"
#include "validation/certan.h"
#include "validation/checks/checks_common.h"
#include "validation/validation_steps.h"
#include "validation/fixups/fixups_pcc.h"
#include "validation/record_fields.h"
#include "validation/checks/check_state.h"
#include "validation/checks/checks.h"
#include "record/text/utli_misc_non_utf8.h"

using UtliMiscNonUtf8::SplitAtFirst;
// Tags and codes are compared with literals as views: no length count at every compare.
using namespace std::string_view_literals;

namespace {

std::string Cut(const std::string& text, int start1, int length) {
    if (start1 < 1 || length <= 0 || static_cast<size_t>(start1) > text.size()) return "";
    return text.substr(static_cast<size_t>(start1 - 1), static_cast<size_t>(length));
}

// Cut's piece read in place.
std::string_view CutView(std::string_view text, int start1, int length) {
    if (start1 < 1 || length <= 0 || static_cast<size_t>(start1) > text.size()) return {};
    return text.substr(static_cast<size_t>(start1 - 1), static_cast<size_t>(length));
}

// Whether the text is the one octet `c`; asked per field and subfield, without a library
// compare.
bool IsOne(const std::string& text, char c) { return text.size() == 1 && text[0] == c; }

// Whether the tag sorts before "010", as a compare of the texts gives it.
bool SortsBefore010(const std::string& tag) {
    static constexpr char kBound[3] = {'0', '1', '0'};
    for (size_t i = 0; i < 3; ++i) {
        if (i == tag.size()) return true;
        const auto a = static_cast<unsigned char>(tag[i]), b = static_cast<unsigned char>(kBound[i]);
        if (a != b) return a < b;
    }
    return false;
}

// Digits with blanks before or after them.
bool IsNumber(std::string_view s) { return AllDigits(TrimBlanksView(s)); }

bool Digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::string Dollars(std::string text) {
    for (char& c : text)
        if (c == kDelimiter) c = '$';
    return text;
}

// A string kept from call to call for a copy of a field that a check makes and drops, so
// that the copy reuses its room; a nested call (a check that validates another field) gets
// a string of its own.
struct CopyBuffer {
    std::string text;
    bool inUse = false;
};

class CopyLoan {
public:
    explicit CopyLoan(CopyBuffer& buffer) : buffer_(buffer.inUse ? nullptr : &buffer) {
        if (buffer_) buffer_->inUse = true;
    }
    ~CopyLoan() {
        if (buffer_) buffer_->inUse = false;
    }
    CopyLoan(const CopyLoan&) = delete;
    CopyLoan& operator=(const CopyLoan&) = delete;
    std::string& Text() { return buffer_ ? buffer_->text : own_; }

private:
    CopyBuffer* buffer_;
    std::string own_;
};

// Which tags of the blocks A, B and H have a code in the list of coded subfields: a field
// whose tag has none asks the list about none of its codes. Made again whenever the list
// differs from the one it was made from; looked at only during a record's walk, which
// brings it up to the list first.
class CodedSubfieldTags {
public:
    void StartWalk(const std::string& list) {
        if (!made_ || list != list_) {
            list_ = list;
            for (std::bitset<1000>& k : known_) k.reset();
            made_ = true;
        }
        inWalk_ = true;
    }
    void EndWalk() { inWalk_ = false; }
    // False when no key `block` + `tag` + "/" + code can be in the list (the list does not
    // hold the text `block` + `tag` + "/"); true when one can, or when this cannot tell.
    bool MayHold(const std::string& block, const std::string& tag) {
        if (!inWalk_ || block.size() != 1) return true;
        const int slot = block[0] == 'A' ? 0 : block[0] == 'B' ? 1 : block[0] == 'H' ? 2 : -1;
        const int number = ThreeDigitTagNumber(tag);
        if (slot < 0 || number < 0) return true;
        const auto n = static_cast<size_t>(number);
        if (!known_[static_cast<size_t>(slot)].test(n)) {
            known_[static_cast<size_t>(slot)].set(n);
            std::string stem = block;
            stem += tag;
            stem += '/';
            holds_[static_cast<size_t>(slot)].set(n, list_.find(stem) != std::string::npos);
        }
        return holds_[static_cast<size_t>(slot)].test(n);
    }

private:
    std::string list_;
    bool made_ = false;
    bool inWalk_ = false;
    std::array<std::bitset<1000>, 3> known_, holds_;
};

CodedSubfieldTags& CodedTags() {
    thread_local CodedSubfieldTags tags;
    return tags;
}

// Ends the walk's use of CodedTags, also when a test raises.
class CodedTagsWalk {
public:
    explicit CodedTagsWalk(const std::string& list) { CodedTags().StartWalk(list); }
    ~CodedTagsWalk() { CodedTags().EndWalk(); }
    CodedTagsWalk(const CodedTagsWalk&) = delete;
    CodedTagsWalk& operator=(const CodedTagsWalk&) = delete;
};

}  // namespace

bool CertanClassUtf8::IsObsoleteForRecordDate(const std::string& date) const {
    return ReportAllObsolete_ || date < obsoleteCutoffYear_;
}

void CertanClassUtf8::ReportLeaderCode(const std::string& code, const std::string& name, const std::string& tag,
                                       int start, int length, std::string& kindWord, std::string& date,
                                       const std::string& fieldText) {
    const bool leader = tag == "000"sv;
    // Built in one text: a record can draw dozens of these.
    std::string text;
    text.reserve(kindWord.size() + name.size() + 64);
    text += kindWord;
    text += " code (";
    text += code == " "sv ? std::string_view("[blank]") : std::string_view(code);
    const int first = start - 1;
    const std::string_view where = leader ? std::string_view("Leader") : std::string_view(tag);
    if (!name.empty()) {
        text += ") in ";
        text += name;
        if (leader) {
            text += " of Leader";
        } else {
            text += " of field: ";
            text += FixedFieldTextAsRecorded(tag, fieldText);
        }
    } else if (length < 2) {
        text += ") at ";
        text += where;
        text += '/';
        text += std::to_string(first);
    } else {
        text += ") in ";
        text += where;
        text += '/';
        text += std::to_string(first);
        text += '-';
        text += std::to_string(first + length - 1);
    }
    if (!date.empty() && !allObsoleteRun_ && !ReportAllObsolete_) {
        text += " for records created after " + date;
        if (IncludeDateOfCreationInObsoleteMessages_) text += " (this item created " + creationYear_ + ")";
    }
    date.clear();
    MessageCentral().AddErrorMessage(tag, static_cast<int16_t>(start - 1), static_cast<int16_t>(length), text, "",
                                     currentFldPointer_);
}

const FfdData* CertanClassUtf8::CommonLanguageElement() {
    // Found once; while the tables hold no such definition it is looked for again.
    if (!languageLookupMade_) {
        languageEntry_ = languageData_ = 0;
        const ConfigTags& b = BlockFor("B");
        for (int i = std::max<int>(b.Pointer008.First, 1); i <= b.Pointer008.Last && i <= b.FfdLast; ++i) {
            const FfdEntry& e = b.Ffd[static_cast<size_t>(i)];
            if (e.AppliesTo != "BDFMPSU") continue;
            for (int d = 1; d <= e.DataCount; ++d)
                if (e.Data[static_cast<size_t>(d)].Position == 36) {
                    languageEntry_ = i;
                    languageData_ = d;
                    languageLookupMade_ = true;
                }
            break;
        }
    }
    if (languageEntry_ == 0) return nullptr;
    return &BlockFor("B").Ffd[static_cast<size_t>(languageEntry_)].Data[static_cast<size_t>(languageData_)];
}

void CertanClassUtf8::ValidateFixedFields(const std::string& tag, std::string& fieldText, ConfigTags& block,
                                          const std::string& recordType, bool& changed) {
    changed = false;
    // The tag told once: the tests below ask for each position.
    const bool leader = tag == "000"sv;
    const bool field008 = tag == "008"sv;
    TagPointer range;
    if (leader) {
        if (!TestLeader_) return;
        range = block.LeaderPointer;
    } else if (tag == "006"sv) {
        if (!Test006_) return;
        range = block.Pointer006;
    } else if (tag == "007"sv) {
        if (!Test007_) return;
        range = block.Pointer007;
    } else if (field008) {
        if (!Test008_) return;
        range = block.Pointer008;
    } else {
        return;
    }
    bool applied = false;
    // The words of the messages, made once for every position (the reports only read them).
    std::string undefined = "Undefined", obsolete = "Obsolete";
    for (int i = std::max<int>(range.First, 1); range.First > 0 && i <= range.Last && i <= block.FfdLast; ++i) {
        const FfdEntry& def = block.Ffd[static_cast<size_t>(i)];
        if (def.Tag != tag || recordType.empty() || !Contains(def.AppliesTo, recordType)) continue;
        applied = true;
        // A field too short is named once, for its length: the positions it lacks are not
        // named one by one as undefined blanks.
        const int given = static_cast<int>(fieldText.size());
        const bool tooShort = !leader && given < def.MinLength;
        if (tooShort) {
            MessageCentral().AddErrorMessage(
                tag, 0, 0,
                "Length of " + tag + " field (" + std::to_string(given) + " characters) improper: it must be " +
                    std::to_string(def.MinLength) + " (positions " + tag + "/" + std::to_string(given) + "-" +
                    std::to_string(def.MinLength - 1) + " are missing)",
                "", currentFldPointer_);
            fieldText.resize(static_cast<size_t>(def.MinLength), ' ');
        }
        if (!leader && def.MaxLength > 0 && static_cast<int>(fieldText.size()) > def.MaxLength)
            fieldText.resize(static_cast<size_t>(def.MaxLength));
        for (int d = 1; d <= def.DataCount; ++d) {
            const FfdData& x = def.Data[static_cast<size_t>(d)];
            if (x.Position < 0) continue;
            if (tooShort && x.Position + std::max<int>(x.Length, 1) - 1 > given) continue;
            // Read in place: a text is made of it only for a message.
            const std::string_view value = CutView(fieldText, x.Position, x.Length);
            auto report = [&](std::string_view code, std::string& word) {
                std::string date;
                ReportLeaderCode(std::string(code), x.Name, tag, x.Position, x.Length, word, date, fieldText);
            };
            // Looks a code up in the value list and reports as its marker says; the key of
            // a dated obsolete code is formed from `keyValue`.
            auto lookUp = [&](std::string_view code, std::string_view keyValue) {
                // Most codes are one position: searched for as an octet.
                const size_t at = code.size() == 1 ? x.Values.find(code[0]) : x.Values.find(code);
                if (at == std::string::npos || code.empty()) {
                    report(code, undefined);
                    return;
                }
                const size_t m = at + code.size();
                const char marker = m < x.Values.size() ? x.Values[m] : '*';
                if (marker == '^') {
                    if (ReportObsolete_) report(code, obsolete);
                } else if (marker == '+' && ReportObsolete_ && x.ObsoleteFrom > 0) {
                    const std::string key = tag + std::string(x.Position < 10 ? "0" : "") + std::to_string(x.Position) +
                                            std::string(x.Length < 10 ? "0" : "") + std::to_string(x.Length) + std::string(keyValue);
                    for (int o = x.ObsoleteFrom; o <= x.ObsoleteTo && o <= block.ObsoleteLast; ++o) {
                        const ObsoleteEntry& e = block.Obsolete[static_cast<size_t>(o)];
                        if (e.Key == key && Contains(e.Formats, recordType) && IsObsoleteForRecordDate(e.Date)) {
                            std::string date = allObsoleteRun_ ? "" : e.Date;
                            ReportLeaderCode(std::string(code), x.Name, tag, x.Position, x.Length, obsolete, date,
                                             fieldText);
                        }
                    }
                }
            };
            auto dateChar = [&](char c) { return dateCharacters_.find(c) != std::string::npos; };
            switch (x.ValueType) {
                case 1:
                    if (field008 && x.Position == 36 && value == "   "sv && Contains(x.Values, value) &&
                        !Contains("DFM", recordType))
                        report(value, undefined);
                    else
                        lookUp(value, value);
                    break;
                case 2:
                    for (size_t k = 0; k < value.size(); ++k) lookUp(value.substr(k, 1), value);
                    break;
                case 3:
                    if (!(value == "---"sv || value == "nnn"sv || IsNumber(value))) report(value, undefined);
                    break;
                case 4:
                    if (!(value == "---"sv || (value.size() == 3 && AllDigits(value)))) report(value, undefined);
                    break;
                case 5: {
                    bool ok = value == "    "sv;
                    if (!ok) {
                        ok = value.size() == 4;
                        for (char c : value) ok = ok && dateChar(c);
                    }
                    if (!ok) report(value, undefined);
                    break;
                }
                case 6: {
                    bool ok = value == "    "sv;
                    if (!ok && value.size() == 4) {
                        const size_t n = (value[2] == ' ' && value[3] == ' ') ? 2 : 4;
                        ok = true;
                        for (size_t k = 0; k < n; ++k) ok = ok && dateChar(value[k]);
                    }
                    if (!ok) report(value, undefined);
                    break;
                }
                case 7: {
                    const FfdData* lang = CommonLanguageElement();
                    if (lang && !Contains(lang->Values, value)) report(value, undefined);
                    break;
                }
                case 8:
                    if (!Contains(x.Values, value) && !(value == "---"sv || value == "nnn"sv || IsNumber(value)))
                        report(value, undefined);
                    break;
                case 9: {
                    bool ok = value == "||||||"sv;
                    if (!ok && value.size() == 6) {
                        const char a = value[0], b = value[1];
                        ok = (a == '1' && (b == '9' || b == '-')) || (a == '2' && (b == '0' || b == '1' || b == '-')) ||
                             (a == '-' && (b == '-' || Digit(b)));
                        ok = ok && (value[2] == '-' || Digit(value[2])) && (value[3] == '-' || Digit(value[3]));
                        const char e = value[4], f = value[5];
                        ok = ok && ((e == '0' && (f == '-' || (f >= '1' && f <= '9'))) ||
                                    (e == '1' && (f == '-' || (f >= '0' && f <= '2'))) || (e == '-' && (f == '-' || Digit(f))));
                    }
                    if (!ok) report(value, undefined);
                    break;
                }
                case 10: {
                    bool ok = value == "uuuu"sv || value == "    "sv || value == "||||"sv;
                    if (!ok && value.size() == 4) {
                        ok = true;
                        for (char c : value) ok = ok && (Digit(c) || c == 'u');
                    }
                    if (!ok) report(value, undefined);
                    break;
                }
                case 11: {
                    bool ok = value == "000000"sv || value == "||||||"sv;
                    if (!ok && value.size() == 6) {
                        ok = Digit(value[0]) && Digit(value[1]);
                        ok = ok && ((value[2] == '0' && value[3] >= '1' && value[3] <= '9') ||
                                    (value[2] == '1' && value[3] >= '0' && value[3] <= '2'));
                        ok = ok && ((value[4] == '0' && value[5] >= '1' && value[5] <= '9') ||
                                    ((value[4] == '1' || value[4] == '2') && Digit(value[5])) ||
                                    (value[4] == '3' && (value[5] == '0' || value[5] == '1')));
                    }
                    if (!ok) report(value, undefined);
                    break;
                }
                case 12:
                    if (!(value == "|||"sv || IsNumber(value))) report(value, undefined);
                    break;
                default:
                    break;
            }
        }
    }
    if (applied) return;
    if (leader)
        MessageCentral().AddErrorMessage("000", -1, 0, "Leader not defined for record type " + marcRecordFormat_, "", 0);
    else
        MessageCentral().AddErrorMessage(tag, -1, 0,
                                         tag + " (" + FixedFieldTextAsRecorded(tag, fieldText) +
                                             ") not defined for record type >" + marcRecordFormat_ + "<",
                                         "", 0);
}

void CertanClassUtf8::TestIndicator(const std::string& recordKind, ConfigTags& block, const std::string& tag,
                                    const std::string& definition, const std::string& value,
                                    const std::string& label, int entry) {
    // A blank is named, as the obsolete-value message names it: "( )" reads as nothing.
    auto notDefined = [&] {
        return value == " "sv ? label + " indicator 'blank' in " + tag + " field not defined"
                              : label + " indicator (" + value + ") in " + tag + " field not defined";
    };
    size_t at = std::string::npos;
    // Each value in the definition is followed by its marker; find the value at a value slot.
    const bool one = value.size() == 1;
    for (size_t k = 0; k + 1 < definition.size() + 1 && k < definition.size(); ++k) {
        const bool same = one ? definition[k] == value[0] : definition.compare(k, value.size(), value) == 0;
        if (same && k + 1 < definition.size() &&
            (definition[k + 1] == '*' || definition[k + 1] == '+')) {
            if (k > 0 && definition[k - 1] != '*' && definition[k - 1] != '+') continue;
            at = k;
            break;
        }
    }
    if (at == std::string::npos) {
        AddRuleErrorMessage(0, 0, 0, tag, 0, 0, notDefined(), "");
        return;
    }
    if (definition[at + 1] == '*' || !ReportObsolete_) return;
    const VfdEntry& e = block.Vfd[static_cast<size_t>(entry)];
    const int16_t from = label == "First"sv ? e.Ind1ObsoleteFrom : e.Ind2ObsoleteFrom;
    const int16_t to = label == "First"sv ? e.Ind1ObsoleteTo : e.Ind2ObsoleteTo;
    const std::string key = tag + (label == "First"sv ? "1" : "2") + value;
    for (int o = from; from > 0 && o <= to && o <= block.ObsoleteLast; ++o) {
        const ObsoleteEntry& ob = block.Obsolete[static_cast<size_t>(o)];
        if (ob.Key != key || !Contains(ob.Formats, recordKind)) continue;
        if (IsObsoleteForRecordDate(ob.Date))
            AddRuleErrorMessage(0, 0, 0, tag, 0, 0,
                                value == " "sv ? label + " indicator 'blank' in " + tag + " field obsolete"
                                             : label + " indicator (" + value + ") in " + tag + " field obsolete",
                                "");
        return;
    }
    AddRuleErrorMessage(0, 0, 0, tag, 0, 0, notDefined(), "");
}

namespace {

// The message for a 4XX whose $x and $v before its first $a stand in an order the record's
// rules (AACR2 and later, or earlier) do not allow; empty where the order is allowed.
std::string SubdivisionOrderFault(const std::string& fieldText, bool aacr2) {
    const std::string delimiter(1, kDelimiter);
    std::string s = fieldText.size() > 2 ? fieldText.substr(2) : "";
    const size_t a = s.find(delimiter + "a");
    if (a != std::string::npos) s = s.substr(0, a);
    const size_t px = s.find(delimiter + "x"), pv = s.find(delimiter + "v");
    if (px == std::string::npos || pv == std::string::npos) return "";
    if (aacr2) return pv < px ? "Subfield $x comes before $v in AACR2 records" : "";
    return px < pv ? "Subfield $v comes before $x in pre-AACR2 records" : "";
}

// The message of a subfield code the field does not define. A capital letter is no
// subfield code: it is named with the code it stands for where the field defines that one
// (its lack then draws no message of its own).
std::string UndefinedSubfieldText(const std::string& tag, const std::string& code, const std::string& definedCodes) {
    if (code == " ") return "Subfield delimiter followed by 'blank' in " + tag + " field";
    const char lower = LowerAscii(code[0]);
    bool capital = false;
    // The definitions come in groups of three: code, repeatability, marker.
    for (size_t g = 0; lower != code[0] && g < definedCodes.size() && !capital; g += 3) capital = definedCodes[g] == lower;
    if (!capital) return "Subfield $" + code + " in " + tag + " field not defined";
    return "Subfield $" + code + " in " + tag + " field not defined: a subfield code is a lower-case letter or a digit ($" +
           std::string(1, lower) + ")";
}

}  // namespace

// The subfields the field's definition requires that the field lacks. One marked "+" is
// required only up to the date its entry for the record kind gives, where it has one.
void CertanClassUtf8::ReportMissingRequiredSubfields(const VfdEntry& def, const ConfigTags& block, const std::string& tag,
                                                     const std::string& recordKind, const bool (&codesMet)[256],
                                                     const std::function<void(const std::string&)>& error) const {
    for (size_t g = 0; g + 1 < def.SfdRequired.size() + 1 && g < def.SfdRequired.size(); g += 2) {
        const std::string code = def.SfdRequired.substr(g, 1);
        if (codesMet[static_cast<unsigned char>(code[0])]) continue;
        const char mark = g + 1 < def.SfdRequired.size() ? def.SfdRequired[g + 1] : '*';
        if (mark == '+') {
            const ObsoleteEntry* e = nullptr;
            for (int o = def.SfdObsoleteFrom; def.SfdObsoleteFrom > 0 && o <= def.SfdObsoleteTo && o <= block.ObsoleteLast; ++o) {
                const ObsoleteEntry& x = block.Obsolete[static_cast<size_t>(o)];
                if (x.Key == tag + code + "M" && Contains(x.Formats, recordKind)) {
                    e = &x;
                    break;
                }
            }
            if (e) {
                if (IsObsoleteForRecordDate(e->Date)) error("Subfield $" + code + " in " + tag + " field required");
                continue;
            }
        }
        error("Subfield $" + code + " required in " + tag + " field");
    }
}

void CertanClassUtf8::ValidateMarcVariableField(Utf8MarcRecordClass& record, const std::string& tag,
                                                const std::string& indicators, std::string& fieldText,
                                                ConfigTags& block, const std::string& recordKind, bool& fieldChanged) {
    auto error = [&](const std::string& text) { AddRuleErrorMessage(0, 0, 0, tag, 0, 0, text, ""); };
    // Tag tests without a library call: they run for every field and subfield.
    auto tagIs = [&tag](const char (&wanted)[4]) {
        return tag.size() == 3 && tag[0] == wanted[0] && tag[1] == wanted[1] && tag[2] == wanted[2];
    };
    const int leadDigit = HundredForLookup(tag);
    const bool blockA = IsOne(formatBlock_, 'A');
    // The tags first: the list is searched only for the two that can take a cue.
    const bool cuePossible = TestCodedFields_ && blockA && (tagIs("024") || tagIs("043")) &&
                             Contains(codedSubfieldList_, "A" + tag) &&
                             leadDigit < static_cast<int>(addSubfield0_.size()) &&
                             IsTrue(addSubfield0_.substr(static_cast<size_t>(leadDigit), 1));
    const bool repetition = TagMetBefore(tag);
    NoteTagMet(tag);
    const int fieldEntry = FindVfd(block, tag, recordKind);
    if (fieldEntry == 0) {
        if (!IsLocalFieldTag(tag)) error(tag + " not defined");
        return;
    }
    // An 880 has the indicators and subfields of the field its $6 names; the 880 entry of
    // the tables serves one whose $6 names no defined field.
    int entry = fieldEntry;
    if (tagIs("880") && fieldText.size() >= 5 && fieldText[0] == kDelimiter && fieldText[1] == '6') {
        const std::string linked = fieldText.substr(2, 3);
        if (linked >= "010"sv && linked != "880"sv) {
            const int linkedEntry = FindVfd(block, linked, recordKind);
            if (linkedEntry != 0) entry = linkedEntry;
        }
    }
    const VfdEntry& fieldDef = block.Vfd[static_cast<size_t>(fieldEntry)];
    const VfdEntry& def = block.Vfd[static_cast<size_t>(entry)];
    bool codedMet = false, cueWithdrawn = false;
    if (repetition && !IsOne(fieldDef.Repeatability, 'Y')) error(tag + " not repeatable");
    if (ReportObsolete_ && IsOne(fieldDef.Obsolete, 'Y')) {
        for (int s = 1; s <= fieldDef.ObsoleteSinceCount; ++s) {
            const ObsoleteSinceEntry& o = fieldDef.ObsoleteSince[static_cast<size_t>(s)];
            if (!Contains(o.Formats, recordKind)) continue;
            if (IsObsoleteForRecordDate(o.Year)) error(tag + " obsolete");
            break;
        }
    }
    if (SortsBefore010(tag)) return;
    if (TestIndicators_) {
        static const std::string kFirst = "First", kSecond = "Second", kNone;
        // Each indicator as a text of its own, from a table made once: two per field.
        static const std::array<std::string, 256> kOctets = [] {
            std::array<std::string, 256> texts;
            for (size_t c = 0; c < texts.size(); ++c) texts[c] = std::string(1, static_cast<char>(c));
            return texts;
        }();
        auto octetText = [](char c) -> const std::string& { return kOctets[static_cast<unsigned char>(c)]; };
        TestIndicator(recordKind, block, tag, def.Ind1, indicators.empty() ? kNone : octetText(indicators[0]), kFirst,
                      entry);
        TestIndicator(recordKind, block, tag, def.Ind2, octetText(indicators.size() > 1 ? indicators[1] : ' '), kSecond,
                      entry);
    }
    const std::string delimiter(1, kDelimiter);
    if (TestSubfields_) {
        if (IsOne(formatBlock_, 'B') && !tag.empty() && tag[0] == '4') {
            const std::string fault =
                SubdivisionOrderFault(fieldText, recordIsRda_ || Cut(record.Leader(), 19, 1) == "a");
            if (!fault.empty()) error(fault);
        }
        const bool cueTags = tagIs("024") || tagIs("043") || tagIs("377");
        thread_local CopyBuffer kept;
        CopyLoan loan(kept);
        std::string& copy = loan.Text();
        copy.assign(fieldText);
        // Whether the list of coded subfields may hold a code of this field's tag.
        const bool codedTag = TestCodedFields_ && CodedTags().MayHold(formatBlock_, tag);
        // The codes met so far, by octet.
        bool codesMet[256] = {};
        // The coded-subfield key of each code, "B650/2", built in one buffer whose last
        // octet is the code (for a tag that can take a coded subfield alone).
        std::string codedKey;
        if (codedTag) {
            codedKey.reserve(formatBlock_.size() + tag.size() + 2);
            codedKey.append(formatBlock_).append(tag).append("/ ", 2);
        }
        auto codedKeyOf = [&](char c) -> const std::string& {
            codedKey.back() = c;
            return codedKey;
        };
        // Each delimiter met is overwritten, so the next search starts where this one ended.
        size_t p = 0;
        while ((p = copy.find(kDelimiter, p)) != std::string::npos) {
            copy[p] = 'x';
            const std::string code = p + 1 < copy.size() ? copy.substr(p + 1, 1) : "";
            if (code.empty()) {
                error("Subfield delimiter at end of " + tag + " field");
                continue;
            }
            const size_t dataStart = p + 2;
            const size_t next = copy.find(kDelimiter, dataStart);
            // Read in place: only a coded subfield's value is copied.
            const std::string_view data =
                dataStart <= copy.size()
                    ? std::string_view(copy).substr(dataStart, next == std::string::npos ? std::string::npos : next - dataStart)
                    : std::string_view();
            if (dataStart >= copy.size() || copy[dataStart] == kDelimiter)
                error(tag + "/" + code + " contains no data");
            else if (copy[dataStart] == ' ' && !tagIs("010") && data.find_first_not_of(' ') == std::string_view::npos)
                error(tag + "/" + code + " contains no data");
            const char c = code[0];
            if (codedTag && IsCodedSubfield(codedKeyOf(c))) {
                codedMet = true;
                if ((tagIs("336") || tagIs("337") || tagIs("338")) && rdaContentCodesLoaded_) return;
                const std::string value(data);
                if (tagIs("040") || tagIs("041") || tagIs("043") || tagIs("044") || tagIs("047") || tagIs("048")) {
                    bool withdraw = false;
                    if (TestCodedFieldValue(*this, record, tag, code, value, fieldText, withdraw)) fieldChanged = true;
                    cueWithdrawn = cueWithdrawn || withdraw;
                } else if (tagIs("539")) {
                    // The 539's subfields are the fixed-length data elements of a
                    // reproduction, not values of the coded-value list; no table of this
                    // program defines their codes, so they are not tested here.
                } else if (TestCodedSubfieldValue(*this, record, tag, code, value, fieldText) == 1 && !value.empty()) {
                    const std::string whole = delimiter + code + value;
                    const size_t q = fieldText.find(whole);
                    if (MakeNoChange_ || q == std::string::npos) {
                        // The old-and-new form of the correction, applied to the field the
                        // message points at.
                        MessageCentral().AddErrorMessage(
                            tag, 0, 0,
                            "Code (" + value + ") in subfield $" + code + " of " + tag +
                                " field should not have terminal full stop",
                            "%S " + whole + " " + whole.substr(0, whole.size() - 1), record.FldPointer());
                    } else {
                        fieldText.erase(q + whole.size() - 1, 1);
                        fieldChanged = true;
                    }
                }
            } else if (cueTags && ((tagIs("024") && c == 'a') || (tagIs("043") && (c == 'a' || c == 'b' || c == 'c')) ||
                                   (tagIs("377") && (c == 'a' || c == 'l')))) {
                cueWithdrawn = true;
            }
            // Definition, repetition and obsolescence of the code.
            size_t k = std::string::npos;
            for (size_t g = 0; g < def.SfdString.size(); g += 3)
                if (def.SfdString[g] == c) {
                    k = g;
                    break;
                }
            if (c == '*' || k == std::string::npos) {
                error(UndefinedSubfieldText(tag, code, def.SfdString));
                continue;
            }
            if (blockA && (c == '0' || c == '1')) {
                const std::string fault = IdentifierFormFault(tag, code, std::string(data));
                if (!fault.empty()) error(fault);
            }
            auto findException = [&](const std::string& key) -> const ObsoleteEntry* {
                for (int o = def.SfdObsoleteFrom; def.SfdObsoleteFrom > 0 && o <= def.SfdObsoleteTo && o <= block.ObsoleteLast; ++o) {
                    const ObsoleteEntry& e = block.Obsolete[static_cast<size_t>(o)];
                    if (e.Key == key && Contains(e.Formats, recordKind)) return &e;
                }
                return nullptr;
            };
            if (!codesMet[static_cast<unsigned char>(c)]) {
                codesMet[static_cast<unsigned char>(c)] = true;
            } else {
                const char r = k + 1 < def.SfdString.size() ? def.SfdString[k + 1] : 'Y';
                if (r == 'N') {
                    error("Subfield $" + code + " not repeatable in " + tag + " field");
                } else if (r == 'X') {
                    const ObsoleteEntry* e = findException(tag + code + "X");
                    if (!e || IsObsoleteForRecordDate(e->Date)) error("Subfield $" + code + " not repeatable in " + tag + " field");
                }
            }
            const char status = k + 2 < def.SfdString.size() ? def.SfdString[k + 2] : '*';
            if (status != '*' && ReportObsolete_) {
                const ObsoleteEntry* e = findException(tag + code);
                // An obsolete-marked code without an entry for the record kind is reported
                // as obsolete all the same: the marker says so.
                if (!e || IsObsoleteForRecordDate(e->Date)) error("Subfield $" + code + " in " + tag + " field obsolete");
            }
        }
        ReportMissingRequiredSubfields(def, block, tag, recordKind, codesMet, error);
    }
    if (TestVariableFields_ && testSubfieldOrder_) ReportSubfieldsOutOfOrder(record, tag, MakeNoChange_);
    if (TestVariableFields_ && TestInitialArticles_) ValidateNonfilingByFormat(*this, record, tag, indicators, fieldText);
    if (cuePossible && codedMet && !cueWithdrawn && tagIs("043"))
        checks_->Subfield0UriBase = "https://id.loc.gov/vocabulary/geographicAreas/";
}

void CertanClassUtf8::TestAndFixFixedField(Utf8MarcRecordClass& record, const std::string& tag,
                                           const std::string& fieldText, const std::string& recordType, int) {
    std::string text = fieldText;
    // An 008 is judged at the length it came in with, not as the reader filled it out.
    if (tag == "008"sv) {
        const long arrived = ArrivedFieldLengthOf(tag);
        if (arrived >= 0 && static_cast<size_t>(arrived) < text.size()) text.resize(static_cast<size_t>(arrived));
    }
    bool changed = false;
    ValidateFixedFields(tag, text, BlockFor(formatBlock_), recordType, changed);
    (void)record;
}

void CertanClassUtf8::TestAndFixVariableField(Utf8MarcRecordClass& record, const std::string& tag,
                                              const std::string& indicators, const std::string& fieldText, int pointer) {
    StructuralCheckState& state = *checks_;
    state.SubfieldsToAdd.clear();
    state.Subfield0UriBase.clear();
    state.RecordRewrites.clear();
    if (!openingPairs_.empty()) TestUnbalancedPairs(*this, record, tag, fieldText, openingPairs_, closingPairs_);
    if (TestForUnmatchedNonfiling_)
        TestUnbalancedPairs(*this, record, tag, fieldText, NonSortBegin(record), NonSortEnd(record));
    thread_local CopyBuffer kept;
    CopyLoan loan(kept);
    std::string& text = loan.Text();
    text.assign(fieldText);
    bool changed = false;
    // The field under test is made current for the checks, which may move the cursors: the
    // walk that calls this puts them back when it ends (a restore after each field selected
    // the subfield order of the field the cursor was on once more for every field).
    record.SetFldPointer(pointer);
    ValidateMarcVariableField(record, tag, indicators, text, BlockFor(formatBlock_), marcRecordFormat_, changed);
    // Nothing to write back or add.
    if (!(changed && !MakeNoChange_) && state.SubfieldsToAdd.empty() && state.Subfield0UriBase.empty()) return;
    record.SetFldPointer(pointer);
    if (changed && !MakeNoChange_) {
        // What the checks rewrote in the record itself goes into the corrected copy too.
        for (const auto& [from, to] : state.RecordRewrites) {
            const size_t at = text.find(from);
            if (at != std::string::npos && (at + from.size() == text.size() || text[at + from.size()] == kDelimiter))
                text.replace(at, from.size(), to);
        }
        const std::string old = record.FldText();
        record.FldReset(tag, indicators, text);
        marcRecordModified_ = true;
        AddRuleChangeMessage(0, 0, 0, tag, 0, 0, tag + " changed from " + Dollars(old));
    }
    std::string rest = state.SubfieldsToAdd;
    if (!rest.empty()) {
        rest.erase(0, 1);
        std::string one;
        while (!rest.empty()) {
            YieldToEvents();
            SplitAtFirst(rest, one, kDelim);
            if (one.empty()) continue;
            const std::string code = one.substr(0, 1), data = one.substr(1);
            bool held = false;
            record.SetFldPointer(pointer);
            record.SfdMoveTop();
            while (!held && record.SfdFindNext(code, "")) held = record.SfdText() == data;
            if (held) continue;
            if (MakeNoChange_) {
                MessageCentral().AddErrorMessage(tag, 0, 0, "Add to " + tag + ": $" + code + " " + data,
                                                 "+S " + std::to_string(pointer) + " " + code + data, pointer);
            } else {
                record.SetFldPointer(pointer);
                record.SfdAdd(code, data);
                marcRecordModified_ = true;
                AddRuleChangeMessage(0, 0, 0, tag, 0, 0, tag + " $" + code + " " + data + " added");
            }
        }
    }
    if (!state.Subfield0UriBase.empty()) Convert043ToUris(record, pointer);
    state.Subfield0UriBase.clear();
}

void CertanClassUtf8::Convert043ToUris(Utf8MarcRecordClass& record, int pointer) {
    record.SetFldPointer(pointer);
    if (record.FldTag() != "043" || addSubfield0_.empty() || !IsTrue(addSubfield0_.substr(0, 1))) return;
    const std::string& base = checks_->Subfield0UriBase;
    auto uriOf = [&](std::string code) {
        while (!code.empty() && code.back() == '-') code.pop_back();
        return base + code;
    };
    std::vector<std::string> areas;
    std::string others;
    bool hasUri = false;
    // The field as it would read with a $0 after every $a that has none before the next
    // $a: a code joined to a 043 whose first codes have their URIs already.
    std::string joined;
    std::string pendingArea;
    bool areaWithoutUri = false;
    auto closeArea = [&] {
        if (pendingArea.empty()) return;
        joined += Sf('0') + uriOf(pendingArea);
        areaWithoutUri = true;
        pendingArea.clear();
    };
    for (const ValidatorField& f : ReadRecordFields(record)) {
        if (f.Pointer != pointer) continue;
        for (size_t at = f.Text.find(kDelimiter); at != std::string::npos;) {
            const size_t next = f.Text.find(kDelimiter, at + 1);
            const std::string sub = f.Text.substr(at, next == std::string::npos ? std::string::npos : next - at);
            const std::string code = sub.substr(1, 1);
            if (code == "a"sv) {
                areas.push_back(sub.substr(2));
                closeArea();
                pendingArea = sub.substr(2);
            } else if (code == "0"sv) {
                pendingArea.clear();
            }
            if (code != "a"sv) others += sub;
            joined += sub;
            hasUri = hasUri || code == "0"sv;
            at = next;
        }
        closeArea();
    }
    if (hasUri) {
        if (!areaWithoutUri) return;
        const std::string shown = Dollars(AddSpacesAroundDelimiters(joined));
        if (MakeNoChange_) {
            MessageCentral().AddErrorMessage("043", 0, 0, "Change 043 to " + shown,
                                             "%F " + std::to_string(pointer) + " 043" + record.FldInd() + joined,
                                             pointer);
        } else {
            record.SetFldPointer(pointer);
            record.SetFldText(joined);
            marcRecordModified_ = true;
            AddRuleChangeMessage(0, 0, 0, "043", 0, 0, "043 changed to " + shown);
        }
        return;
    }
    bool first = true;
    for (const std::string& area : areas) {
        YieldToEvents();
        const std::string uri = uriOf(area);
        const std::string newText = Sf('a') + area + others;
        const std::string shown = Dollars(AddSpacesAroundDelimiters(newText)) + " $0 " + uri;
        if (first) {
            if (MakeNoChange_) {
                MessageCentral().AddErrorMessage("043", 0, 0, "Change 043 to " + shown,
                                                 "%F " + std::to_string(pointer) + " 043" + record.FldInd() + newText +
                                                     Sf('0') + uri,
                                                 pointer);
            } else {
                record.SetFldPointer(pointer);
                record.SetFldText(newText);
                record.SfdAdd("0", uri);
                marcRecordModified_ = true;
                AddRuleChangeMessage(0, 0, 0, "043", 0, 0, "043 changed to " + shown);
            }
            first = false;
            continue;
        }
        if (MakeNoChange_) {
            MessageCentral().AddErrorMessage("043", 0, 0, "Add 043 " + shown,
                                             "+F 043  " + newText + Sf('0') + uri, 0);
        } else {
            record.FldAdd("043", "  ", newText, false);
            record.SfdAdd("0", uri);
            marcRecordModified_ = true;
            AddRuleChangeMessage(0, 0, 0, "043", 0, 0, "043 added");
        }
    }
}

void CertanClassUtf8::NoteTagMet(const std::string& tag) {
    // "*" and a tag of three octets in one append.
    if (tag.size() == 3) {
        const char entry[4] = {'*', tag[0], tag[1], tag[2]};
        tagsMet_.append(entry, 4);
    } else {
        tagsMet_ += '*';
        tagsMet_ += tag;
    }
    const int number = ThreeDigitTagNumber(tag);
    if (number >= 0) threeDigitTagsMet_.set(static_cast<size_t>(number));
    else otherTagsMet_ = true;
}

// Whether "*" + tag occurs in the tags met so far ("*245*650..."). Where every tag met is
// three digits, a three-digit tag can only occur there as one of them.
bool CertanClassUtf8::TagMetBefore(const std::string& tag) const {
    const int number = ThreeDigitTagNumber(tag);
    if (number >= 0 && threeDigitTagsMet_.test(static_cast<size_t>(number))) return true;
    if (number >= 0 && !otherTagsMet_) return false;
    return Contains(tagsMet_, "*" + tag);
}

void CertanClassUtf8::CheckMarcRecord(Utf8MarcRecordClass& record) {
    if (TestLeader_ && TestFixedFields_) {
        currentFldPointer_ = 0;
        TestAndFixFixedField(record, "000", leaderAsRead_.empty() ? record.Leader() : leaderAsRead_, marcRecordFormat_, 0);
    }
    checks_->GeographicNameList.clear();
    checks_->RecordLanguages.clear();
    std::string& controlMet = controlTagsSeen_;
    controlMet.clear();
    const std::shared_ptr<const std::vector<ValidatorField>> kept = RecordFieldsNow(record);
    const CodedTagsWalk codedTags(codedSubfieldList_);
    // The variable fields' tests move the cursors: they are put back as they stood when the
    // walk ends, also when a test raises (and left alone by a walk that tests none).
    std::optional<RecordCursorGuard> cursors;
    auto testVariableField = [&](const ValidatorField& f) {
        if (!cursors) cursors.emplace(record);
        TestAndFixVariableField(record, f.Tag, f.Indicators, f.Text, f.Pointer);
    };
    for (const ValidatorField& f : *kept) {
        YieldToEvents();
        currentFldPointer_ = f.Pointer;
        const std::string& tag = f.Tag;
        // Most fields: a tag of three digits from 010 on but the 041, told by its number.
        const int number = ThreeDigitTagNumber(tag);
        if (number >= 10 && number != 41) {
            if (TestVariableFields_) testVariableField(f);
            continue;
        }
        auto seen = [&] { return Contains(controlMet, "*" + tag + "*"); };
        if (tag == "001"sv || tag == "003"sv || tag == "005"sv) {
            if (seen()) AddRuleErrorMessage(0, 0, 0, tag, 0, 0, tag + " not repeatable", "");
            else controlMet += "*" + tag + "*";
            if (tag == "005"sv && Test005_ && TestFixedFields_) Test005Field(*this, f.Text, pending005Messages_);
        } else if (tag == "006"sv || tag == "007"sv) {
            if (!seen()) controlMet += "*" + tag + "*";
            NoteTagMet(tag);
            if ((tag == "006"sv ? Test006_ : Test007_) && TestFixedFields_)
                TestAndFixFixedField(record, tag, f.Text, f.Text.substr(0, 1), f.Pointer);
        } else if (tag == "008"sv) {
            if (seen()) MessageCentral().AddErrorMessage(tag, 0, 0, "008 not repeatable", "", 0);
            else controlMet += "*008*";
            NoteTagMet(tag);
            if (Test008_ && TestFixedFields_) TestAndFixFixedField(record, tag, f.Text, marcRecordFormat_, f.Pointer);
        } else if (tag == "009"sv) {
            if (TestFixedFields_) testVariableField(f);
        } else if (tag == "041"sv) {
            // Visited, and given to no test of the walk.
            fields041_.push_back(f.Pointer);
        } else if (tag > "009"sv) {
            if (TestVariableFields_) testVariableField(f);
        }
    }
    cursors.reset();
    TestRequiredFields(record);
}

bool CertanClassUtf8::ExposeMarcData(const std::string& formatCode, const std::string& tag) {
    ValidateMarcRecordReadUpTagTablesEtc();
    exposedBlock_.clear();
    exposedEntry_ = 0;
    std::string letter;
    if (formatCode == "A" || formatCode == "H") letter = formatCode;
    else if (formatCode.size() == 1 && Contains("BDFMPSU", formatCode)) letter = "B";
    else return false;
    long number = 0;
    for (char c : tag) {
        if (!Digit(c)) break;
        number = number * 10 + (c - '0');
    }
    if (number <= 9) return false;
    const ConfigTags& block = BlockFor(letter);
    for (int i = 1; i <= block.VfdLast; ++i)
        if (block.Vfd[static_cast<size_t>(i)].Tag == tag) {
            exposedBlock_ = letter;
            exposedEntry_ = i;
            return true;
        }
    return false;
}

namespace {
const VfdEntry* Exposed(CertanClassUtf8& v, const std::string& block, int32_t entry) {
    if (entry <= 0 || (block != "A" && block != "B" && block != "H")) return nullptr;
    const ConfigTags& b = v.BlockFor(block);
    if (entry > b.VfdLast) return nullptr;
    return &b.Vfd[static_cast<size_t>(entry)];
}
}  // namespace

std::string CertanClassUtf8::ExposedMarcdata_Ind1() {
    const VfdEntry* e = Exposed(*this, exposedBlock_, exposedEntry_);
    return e ? e->Ind1 : "";
}
std::string CertanClassUtf8::ExposedMarcData_Ind2() {
    const VfdEntry* e = Exposed(*this, exposedBlock_, exposedEntry_);
    return e ? e->Ind2 : "";
}
std::string CertanClassUtf8::ExposedMarcData_SfdString() {
    const VfdEntry* e = Exposed(*this, exposedBlock_, exposedEntry_);
    return e ? e->SfdString : "";
}
