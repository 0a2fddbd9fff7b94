#include "record/model/utf8_marc_record.h"

#include "chars/utf8_char.h"
#include "record/model/record_text_tally.h"
#include "record/model/utf8_marc_record_internal.h"

namespace {

std::string Bytes(std::initializer_list<unsigned char> values) {
    std::string text;
    text.reserve(values.size());
    for (unsigned char value : values) text.push_back(static_cast<char>(value));
    return text;
}

std::string ByteRange(unsigned char first, unsigned char last) {
    std::string text;
    for (unsigned value = first; value <= last; ++value) text.push_back(static_cast<char>(value));
    return text;
}

}  // namespace

RecordTextTally& RecordTextTallies() {
    static RecordTextTally tally;
    return tally;
}

Utf8MarcRecordClass::Utf8MarcRecordClass() {
    ReadSettingsFile();
    sortingIndicatorFor653Field_ = "9";
    nationalAuthorityInstitutions_ = "DLC DNLM CMalG-V";

    // Until other rules are set, every field of these groups has the key "*".
    for (const char* kind : {"A", "B", "H"}) {
        ClearFldOrder(kind);
        SetFldOrder(kind, "000", "999", 9);
    }

    StoreCharacterConstants();
    linkageMark_ = std::string("\x1F") + "6";

    charObject_ = std::make_unique<Utf8CharClass>();
    characterSetIn_ = CharacterSet::Unicode;
    characterSetOut_ = CharacterSet::Unicode;
    utf8Mode_ = true;
    lcPattern_ = false;
    SetRecordKind(RecordKind::Books);
    SetNormalizationScheme("V");
    marc8SetForNonUtf8_ = "V";

    leaderTemplate_ = "00000n    2200000n  4500";
    RefreshOrderKeyContext();
    // The order rules start with their default subfield orders.
}

Utf8MarcRecordClass::~Utf8MarcRecordClass() = default;

Utf8MarcRecordClass::OwnCharObject::OwnCharObject(const OwnCharObject& other)
    : std::unique_ptr<Utf8CharClass>(other ? std::make_unique<Utf8CharClass>(*other) : nullptr) {}
Utf8MarcRecordClass::OwnCharObject::~OwnCharObject() = default;

// Every member as it stands but the two that point at their record: the character object
// (its own) and the order key's normalizer, which calls the record that made it.
Utf8MarcRecordClass::Utf8MarcRecordClass(const Utf8MarcRecordClass& other) = default;

std::unique_ptr<Utf8MarcRecordClass> Utf8MarcRecordClass::CopyOfRecord() const {
    ++RecordTextTallies().Copies;
    std::unique_ptr<Utf8MarcRecordClass> copy(new Utf8MarcRecordClass(*this));
    copy->orderKeyContext_.normString = nullptr;
    copy->RefreshOrderKeyContext();
    return copy;
}

Utf8CharClass& Utf8MarcRecordClass::CharObject() const {
    if (!charObject_) charObject_ = std::make_unique<Utf8CharClass>();
    return *charObject_;
}

void Utf8MarcRecordClass::StoreCharacterConstants() {
    // The same for every record object: made once, and each object takes a copy.
    static const CharacterConstants made = [] {
        CharacterConstants c;
        c.Marc8CapitalSpecials = Bytes({0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xAC, 0xAD});
        c.Marc8SmallSpecials = Bytes({0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xBC, 0xBD});
        c.AsciiSmallLetters = "abcdefghijklmnopqrstuvwxyz";
        c.AsciiCapitalLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        c.CurrencySignChars = Bytes({0x24, 0xB9});
        c.ArithmeticSignChars = Bytes({0x2B, 0x2D, 0x3D, 0xAB});
        c.Marc8RangeD0 = ByteRange(0xD0, 0xDD);
        c.Marc8RangeC0 = ByteRange(0xC0, 0xCD);
        c.Marc8ScriptChars = Bytes({0xAF, 0xBE, 0xBF});
        // Acute, AcuteDouble, Angstrom, Breve, Candrabindu, Circumflex, CommaHighCentered,
        // CommaHighOffCenter, DotAbove, Grave, Hacek, LigatureLeft, LigatureRight, Macron,
        // QuestionPseudo, Tilde, TildeDoubleLeft, TildeDoubleRight, Umlaut.
        c.Marc8MarksAbove = Bytes({0xE2, 0xEE, 0xEA, 0xE6, 0xEF, 0xE3, 0xFE, 0xED, 0xE7, 0xE1, 0xE9, 0xEB, 0xEC,
                                   0xE5, 0xE0, 0xE4, 0xFA, 0xFB, 0xE8});
        // Cedilla, CedillaRight, CircleBelow, DotBelow, DotBelowDouble, HookLeft, HookRight,
        // Underscore, UnderscoreDouble, Upadhmaniya.
        c.Marc8MarksBelow = Bytes({0xF0, 0xF8, 0xF4, 0xF2, 0xF3, 0xF7, 0xF1, 0xF6, 0xF5, 0xF9});
        c.Utf8MarksAbove = "\xCC\x81\xCC\x8B\xCC\x8A\xCC\x86\xCC\x90\xCC\x82\xCC\x93\xCC\x95\xCC\x87\xCC\x80"
                           "\xCC\x8C\xEF\xB8\xA0\xEF\xB8\xA1\xCC\x84\xCC\x89\xCC\x83\xEF\xB8\xA2\xEF\xB8\xA3"
                           "\xCC\x88\xCD\x82\xCD\x83\xCD\x84";
        c.Utf8MarksBelow = "\xCC\xA7\xCC\x9C\xCC\xA5\xCC\xA3\xCC\xA4\xCC\xA6\xCC\xA8\xCC\xB2\xCC\xB3\xCC\xAE"
                           "\xCD\x85";
        // Each mark followed by its three-digit class, in the order QuestionPseudo, Grave,
        // Acute, Circumflex, Tilde, Macron, Breve, DotAbove, Umlaut, Hacek, Angstrom,
        // LigatureLeft, LigatureRight, CommaHighOffCenter, AcuteDouble, Candrabindu, Cedilla,
        // HookRight, DotBelow, DotBelowDouble, CircleBelow, UnderscoreDouble, Underscore,
        // HookLeft, CedillaRight, Upadhmaniya, TildeDoubleLeft, TildeDoubleRight,
        // CommaHighCentered.
        struct MarkClass {
            unsigned char marc8;
            const char* utf8;
            const char* markClass;
        };
        static const MarkClass kMarks[] = {
            {0xE0, "\xCC\x89", "230"}, {0xE1, "\xCC\x80", "230"}, {0xE2, "\xCC\x81", "230"},
            {0xE3, "\xCC\x82", "230"}, {0xE4, "\xCC\x83", "230"}, {0xE5, "\xCC\x84", "230"},
            {0xE6, "\xCC\x86", "230"}, {0xE7, "\xCC\x87", "230"}, {0xE8, "\xCC\x88", "230"},
            {0xE9, "\xCC\x8C", "230"}, {0xEA, "\xCC\x8A", "230"}, {0xEB, "\xEF\xB8\xA0", "230"},
            {0xEC, "\xEF\xB8\xA1", "230"}, {0xED, "\xCC\x95", "232"}, {0xEE, "\xCC\x8B", "230"},
            {0xEF, "\xCC\x90", "230"}, {0xF0, "\xCC\xA7", "202"}, {0xF1, "\xCC\xA8", "202"},
            {0xF2, "\xCC\xA3", "220"}, {0xF3, "\xCC\xA4", "220"}, {0xF4, "\xCC\xA5", "220"},
            {0xF5, "\xCC\xB3", "220"}, {0xF6, "\xCC\xB2", "220"}, {0xF7, "\xCC\xA6", "220"},
            {0xF8, "\xCC\x9C", "220"}, {0xF9, "\xCC\xAE", "220"}, {0xFA, "\xEF\xB8\xA2", "220"},
            {0xFB, "\xEF\xB8\xA3", "220"}, {0xFE, "\xCC\x93", "230"},
        };
        c.Marc8MarkClasses.clear();
        c.Utf8MarkClasses.clear();
        c.Marc8MarksAll.clear();
        for (const MarkClass& mark : kMarks) {
            c.Marc8MarkClasses += static_cast<char>(mark.marc8);
            c.Marc8MarkClasses += mark.markClass;
            c.Utf8MarkClasses += mark.utf8;
            c.Utf8MarkClasses += mark.markClass;
            c.Marc8MarksAll += static_cast<char>(mark.marc8);
        }
        c.Utf8MarkClasses += "\xCD\x82" "230" "\xCD\x83" "230" "\xCD\x84" "230" "\xCD\x85" "220";
        c.AlifHalfRing = "\xCA\xBE";
        c.AlifApostrophe = "\xCA\xBC";
        return c;
    }();
    constants_ = made;
}

void Utf8MarcRecordClass::SetNuc(const std::string& value) {
    // Trimmed, runs of blanks collapsed.
    std::string collapsed;
    for (char ch : value) {
        if (ch == ' ' && (collapsed.empty() || collapsed.back() == ' ')) continue;
        collapsed += ch;
    }
    while (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
    nuc_ = collapsed;
    if (nuc_.empty()) {
        RefreshOrderKeyContext();
        return;
    }
    // Built from the value as passed, so that every blank starts a new $5.
    std::string list = "\x1F" "5";
    for (char ch : value) {
        if (ch == ' ')
            list += " \x1F" "5";
        else
            list += ch;
    }
    nucSubfield5List_ = list;
    RefreshOrderKeyContext();
}

void Utf8MarcRecordClass::SetNationalAuthorityInstitutions(const std::string& value) {
    nationalAuthorityInstitutions_ = NormString(value, true, "V");
}

void Utf8MarcRecordClass::SetFieldsToTestForEmptySubfieldsAuth(const std::string& value) {
    emptySubfieldTagsAuth_ = value == "*" ? std::string() : value;
}
void Utf8MarcRecordClass::SetFieldsToTestForEmptySubfieldsBib(const std::string& value) {
    emptySubfieldTagsBib_ = value == "*" ? std::string() : value;
}
void Utf8MarcRecordClass::SetFieldsToTestForEmptySubfieldsHold(const std::string& value) {
    emptySubfieldTagsHold_ = value == "*" ? std::string() : value;
}
std::string Utf8MarcRecordClass::FieldsToTestForEmptySubfieldsAuth() const {
    return emptySubfieldTagsAuth_.empty() ? "*" : emptySubfieldTagsAuth_;
}
std::string Utf8MarcRecordClass::FieldsToTestForEmptySubfieldsBib() const {
    return emptySubfieldTagsBib_.empty() ? "*" : emptySubfieldTagsBib_;
}
std::string Utf8MarcRecordClass::FieldsToTestForEmptySubfieldsHold() const {
    return emptySubfieldTagsHold_.empty() ? "*" : emptySubfieldTagsHold_;
}

void Utf8MarcRecordClass::EmptyStore() {
    store_.Clear();
    fld008_ = -1;
    orderKeyBound_.clear();
    sfdOrderSelected_ = false;
    fldPointer_ = -1;
    fldWasFound_ = false;
    sfdPointer_ = -1;
    sfdWasFound_ = false;
}

