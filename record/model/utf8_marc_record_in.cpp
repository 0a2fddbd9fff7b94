// Starting a record: an empty new record, or one loaded from an ISO 2709 text.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "chars/utf8_codec.h"
#include "record/charset/marc8_text.h"
#include "record/charset/record_double_width.h"
#include "record/charset/record_labels.h"
#include "record/model/field_text_guard.h"
#include "record/model/record_text_tally.h"
#include "record/model/utf8_marc_record.h"
#include "record/model/utf8_marc_record_internal.h"

using namespace marc_record_internal;

namespace {

// Raises the record's flag that fields are being read while it stands.
struct ReadingFieldsScope {
    bool& flag;
    explicit ReadingFieldsScope(bool& f) : flag(f) { flag = true; }
    ~ReadingFieldsScope() { flag = false; }
    ReadingFieldsScope(const ReadingFieldsScope&) = delete;
    ReadingFieldsScope& operator=(const ReadingFieldsScope&) = delete;
};

// The leader, the field terminator closing the directory and the record terminator.
constexpr std::size_t kShortestRecord = 24 + 1 + 1;
// The longest record a five-digit record length can state.
constexpr std::size_t kLongestRecord = 99999;

std::string Timestamp005() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d%H%M%S", &local);
    return std::string(buffer) + ".0";
}

// What the data of a record that says it is UTF-8 holds: how many octets start no
// well-formed UTF-8 character (and where the first stands), and whether every field then
// reads as MARC-8 without a character the MARC-8 tables lack.
struct Utf8Claim {
    size_t NotUtf8 = 0;
    size_t FirstAt = 0;
    bool ReadsAsMarc8 = false;
    // Whether a character the data holds is one the decomposition changes
    // (DecompositionChangesCharacter), asked until one is found.
    bool DecompositionChanges = false;
};

// The record's octets that are no UTF-8 under Leader/09 "a", told.
[[gnu::cold]] [[gnu::noinline]] std::string Utf8ClaimProblem(const Utf8Claim& claim) {
    return "Leader/09 says the record is UTF-8 (\"a\"), but " + std::to_string(claim.NotUtf8) +
           " of its octets are not UTF-8 (the first at octet " + std::to_string(claim.FirstAt + 1) +
           (claim.ReadsAsMarc8 ? ") and its data reads as MARC-8; it was read as MARC-8." : "); it was read as UTF-8.");
}

// Whether every field of the data from `start` on reads as MARC-8 (asked only of a record
// that holds octets that are no UTF-8).
[[gnu::cold]] [[gnu::noinline]] bool DataReadsAsMarc8(std::string_view record, size_t start) {
    bool readsAsMarc8 = true;
    std::string out;
    for (size_t at = start; at < record.size() && readsAsMarc8;) {
        size_t end = record.find(kEndOfField, at);
        if (end == std::string_view::npos) end = record.size();
        bool error = false;
        std::string_view field = record.substr(at, end - at);
        if (!field.empty() && field.back() == kEndOfRecord) field.remove_suffix(1);
        at = end + 1;
        // Plain ASCII text (most fields) reads as MARC-8 as it stands, and holds no mark.
        if (Marc8TextReadsAsItself(field, 'M')) continue;
        // A MARC-8 combining mark (0xE0 on) stands before the character it marks: one before
        // a blank, a delimiter or the field's end is no mark, and the text is something else
        // (Windows Latin-1, say).
        for (size_t i = 0; i < field.size() && readsAsMarc8; ++i) {
            if (static_cast<unsigned char>(field[i]) < 0xE0) continue;
            const bool followed = i + 1 < field.size() && field[i + 1] != ' ' && field[i + 1] != kDelimiter;
            if (!followed) readsAsMarc8 = false;
        }
        if (readsAsMarc8) TranslateMarc8TextToUtf8(field, 'M', out, error);
        if (error) readsAsMarc8 = false;
    }
    return readsAsMarc8;
}

[[gnu::noinline]] Utf8Claim JudgeUtf8Claim(std::string_view record) {
    Utf8Claim claim;
    const long base = LeadingDigitsValueAfterBlanks(record.substr(12, 5));
    const size_t start = base > 0 && static_cast<size_t>(base) < record.size() ? static_cast<size_t>(base) : 24;
    for (size_t at = start; at < record.size();) {
        at = NextOctetFrom0x80(record, at);
        if (at >= record.size()) break;
        const Utf8Step step = ReadUtf8(record, at);
        if (!step.valid) {
            if (claim.NotUtf8++ == 0) claim.FirstAt = at;
            at += 1;
        } else {
            if (!claim.DecompositionChanges)
                claim.DecompositionChanges = DecompositionChangesCharacter(record, at, step.cp, step.length);
            at += step.length;
        }
    }
    if (claim.NotUtf8 > 0) [[unlikely]]
        claim.ReadsAsMarc8 = DataReadsAsMarc8(record, start);
    return claim;
}

}  // namespace

void Utf8MarcRecordClass::NewRecord(const std::string& recordType, const std::string& bibliographicLevel) {
    ++revision_;
    StartRecordWithoutFields(recordType, bibliographicLevel);
    const std::string stamp = Timestamp005();
    FldAdd("005", "", stamp, false);
    const std::string yymmdd = stamp.substr(2, 6);
    FldAdd("008", "", Default008(marcRecordFormat_, yymmdd), false);
    if (recordKind_ == RecordKind::Holdings) Change008Value(26, yymmdd);
}

void Utf8MarcRecordClass::StartRecordWithoutFields(const std::string& recordType, const std::string& bibliographicLevel) {
    marcRecordIn_.clear();
    ownRecordTaken_.reset();
    loadReport_.clear();
    recordIsNew_ = true;
    EmptyStore();

    leader_ = leaderTemplate_;
    ChangeLeaderValue(6, recordType);
    if (!recordType.empty() && std::string("wuvxyz").find(recordType[0]) != std::string::npos)
        ChangeLeaderValue(7, " ");
    else
        ChangeLeaderValue(7, bibliographicLevel);
    ChangeLeaderValue(9, utf8Mode_ ? "a" : " ");
    SetRecordKind(KindOfLeader(leader_));

    PrepareFieldOrderOfKind(marcRecordFormat_, false);
}

namespace {

// What keeps a text from passing the structure check, found without building the words
// that tell it: a sound record, the case of almost every one read, never builds them.
enum class StructureFault {
    None,
    Short,
    LengthNotDigits,
    ShorterThanLength,
    BaseBeyondEnd,
    BaseMissing,
    NoTerminatorAtBase,
    NoRecordTerminator,
    NoLastFieldTerminator
};

StructureFault StructureFaultOf(const std::string& suspect, long& recordLength) {
    if (suspect.size() < kShortestRecord) return StructureFault::Short;
    if (!AllDigits(std::string_view(suspect).substr(0, 5))) return StructureFault::LengthNotDigits;
    recordLength = LeadingDigitsValueAfterBlanks(std::string_view(suspect).substr(0, 5));
    if (recordLength > static_cast<long>(suspect.size())) return StructureFault::ShorterThanLength;
    long baseAddress = LeadingDigitsValueAfterBlanks(std::string_view(suspect).substr(12, 5));
    // A record longer than its leader can state: its leader says 99999, and so does its
    // base address when that lies beyond; its directory then ends at the first field
    // terminator.
    const bool longRecord = suspect.size() > kLongestRecord && recordLength == 99999;
    if (longRecord && baseAddress == 99999) {
        const size_t directoryEnd = suspect.find(kEndOfField, 24);
        if (directoryEnd != std::string::npos) baseAddress = static_cast<long>(directoryEnd + 1);
    }
    if (baseAddress > recordLength && !longRecord) return StructureFault::BaseBeyondEnd;
    if (baseAddress < 1) return StructureFault::BaseMissing;
    if (suspect[static_cast<size_t>(baseAddress - 1)] != kEndOfField) return StructureFault::NoTerminatorAtBase;
    if (suspect.back() != kEndOfRecord) return StructureFault::NoRecordTerminator;
    if (suspect[suspect.size() - 2] != kEndOfField) return StructureFault::NoLastFieldTerminator;
    return StructureFault::None;
}

[[gnu::cold]] [[gnu::noinline]] std::string StructureFaultText(StructureFault fault, long recordLength) {
    switch (fault) {
        case StructureFault::None:
            return std::string();
        case StructureFault::Short:
            return "The record is shorter than " + std::to_string(kShortestRecord) + " octets.";
        case StructureFault::LengthNotDigits:
            return "The record length in the leader is not five digits.";
        case StructureFault::ShorterThanLength:
            return "The record is shorter than the record length in its leader (" + std::to_string(recordLength) +
                   " octets).";
        case StructureFault::BaseBeyondEnd:
            return "The base address of data lies beyond the end of the record.";
        case StructureFault::BaseMissing:
            return "The base address of data is missing.";
        case StructureFault::NoTerminatorAtBase:
            return "The directory does not end with a field terminator at the base address of data.";
        case StructureFault::NoRecordTerminator:
            return "The record does not end with a record terminator.";
        case StructureFault::NoLastFieldTerminator:
            return "The last field does not end with a field terminator.";
    }
    return std::string();
}

}  // namespace

std::string Utf8MarcRecordClass::IsMarcProblem(const std::string& suspect) {
    long recordLength = 0;
    const StructureFault fault = StructureFaultOf(suspect, recordLength);
    return fault == StructureFault::None ? std::string() : StructureFaultText(fault, recordLength);
}

bool Utf8MarcRecordClass::IsMarc(const std::string& suspect) const {
    long recordLength = 0;
    return StructureFaultOf(suspect, recordLength) == StructureFault::None;
}

// Cold: a call to it marks its branch as rarely taken, so that the reading of a sound
// record, defined below, is laid out without the building of the messages in between.
[[gnu::cold]] void Utf8MarcRecordClass::AddLoadProblem(const std::string& line) {
    loadReport_ += line;
    loadReport_ += '\n';
}

bool Utf8MarcRecordClass::IndicatorValues(const std::string& given) {
    for (size_t i = 0; i < 2; ++i)
        if (i < given.size() && !IsIndicatorValue(given[i])) return false;
    return true;
}

std::string Utf8MarcRecordClass::TrimmedEndsNote(size_t subfields, const std::string& codes) {
    return "the blanks at the start or end of " + std::to_string(subfields) + (subfields == 1 ? " subfield" : " subfields") +
           (codes.empty() ? std::string() : " (" + codes + ")") + " were removed.";
}

std::string Utf8MarcRecordClass::IndicatorChangeNote(const std::string& where, const std::string& given) {
    std::string shown = (given + "  ").substr(0, 2);
    bool changed = false;
    for (char& c : shown) {
        if (IsIndicatorValue(c)) continue;
        changed = true;
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
    }
    if (!changed) return std::string();
    return where + ": the indicators \"" + shown +
           "\" hold a value that is no digit, lower-case letter or blank; it was stored as a blank.";
}

void Utf8MarcRecordClass::SetMarcRecordIn(const std::string& marcRecord) {
    LoadMarcRecordIn(marcRecord, SubfieldLoading::Direct);
}

void Utf8MarcRecordClass::SetMarcRecordIn(std::string&& marcRecord) {
    ForgetRecordForLoad();
    if (marcRecord.empty()) return;
    ++RecordTextTallies().Parses;
    loadText_.swap(marcRecord);
    LoadScratchText(SubfieldLoading::Direct);
}

bool Utf8MarcRecordClass::TakeOwnWrittenText(const std::string& written) {
    if (written.size() <= 25 || written.size() > kMaxRecordOctets) return false;
    if (!utf8Mode_ || written.find(constants_.AlifApostrophe, 24) != std::string::npos) return false;
    const long base = LeadingDigitsValueAfterBlanks(std::string_view(written).substr(12, 5));
    if (base <= 25 || static_cast<size_t>(base) >= written.size()) return false;
    const std::unique_ptr<Utf8MarcRecordClass> copy = CopyOfRecord();
    if (!TakeRecordOf(*copy)) return false;
    marcRecordIn_ = written;
    directory_.assign(written, 24, static_cast<size_t>(base - 1 - 24));
    // The record's own UTF-8 text is read without translating it, whatever its earlier read
    // translated.
    marcRecordTranslated_ = false;
    return true;
}

void Utf8MarcRecordClass::TakeRecordOrTextOf(const Utf8MarcRecordClass& other) {
    if (TakeRecordOf(other)) return;
    SetMarcRecordIn(other.CopyOfRecord()->MarcRecordOut());
}

void Utf8MarcRecordClass::ReadTextOrTakeRecordOf(const std::string& text, const Utf8MarcRecordClass& other) {
    if (!text.empty())
        SetMarcRecordIn(text);
    else
        TakeRecordOrTextOf(other);
}

bool Utf8MarcRecordClass::TakeOwnRecord(const Utf8MarcRecordClass* alike) {
    const size_t length = MarcRecordOutLength();
    if (length <= 25 || !utf8Mode_) return false;
    // Taken before the record takes itself over: the reading that stands in for (filing
    // the fields, filling out a short 008) is not what the text held.
    OctetsWritten written{LeaderAsWritten(), FieldTextsAsWritten()};
    for (const auto& field : written.Fields)
        if (field.second.find(constants_.AlifApostrophe) != std::string::npos) return false;
    // The take reads its source's fields as written, in its order: a source written alike
    // gives what a copy of this record gives.
    const bool twin = alike != nullptr && alike != this && alike->longRecordBase_ == longRecordBase_ &&
                      alike->lcPattern_ == lcPattern_ && WritesAlike(*alike);
    if (!twin || !TakeRecordOf(*alike)) {
        const std::unique_ptr<Utf8MarcRecordClass> copy = CopyOfRecord();
        if (!TakeRecordOf(*copy)) return false;
    }
    marcRecordIn_.clear();
    directory_.clear();
    marcRecordTranslated_ = false;
    ownRecordTaken_ = std::move(written);
    return true;
}

bool Utf8MarcRecordClass::TakeRecordOf(const Utf8MarcRecordClass& other) {
    if (&other == this) return true;
    // Taken only where reading other's text here would keep the set other writes it in:
    // no translation on the way in, and no set judged from the octets (a blank Leader/09
    // read as UTF-8 is judged so).
    const bool utf8 = other.leader_.size() > 9 && other.leader_[9] == 'a';
    if (lcPattern_ || other.lcPattern_ || other.characterSetOut_ != characterSetIn_ ||
        requestedCharacterSetOut_ != characterSetIn_ || (!utf8 && characterSetIn_ == CharacterSet::Unicode) ||
        other.leader_.size() != 24)
        return false;
    ++RecordTextTallies().Refilings;
    ForgetRecordForLoad();
    // The leader as other's text would carry it: the fixed counts and entry map, and its
    // numbers (record length, base address) set below from the fields written.
    leader_ = PrintableLeader(other.leader_);
    leader_.replace(10, 2, "22");
    PutEntryMap(leader_);
    size_t entries = 0;
    size_t dataLength = 0;
    directory_ = other.directory_;
    marcRecordIn_ = other.marcRecordIn_;
    ownRecordTaken_ = other.ownRecordTaken_;
    longRecordBase_ = other.longRecordBase_;
    fldFindTags_.clear();
    characterSetDetected_ = utf8 ? CharacterSet::Unicode : characterSetIn_;
    isAuthority_ = leader_[6] == 'z';
    SetRecordKind(KindOfLeader(leader_));
    TakeOrderRulesChanged();
    PrepareFieldOrderOfKind(marcRecordFormat_, true);
    characterEncodingScheme_.assign(1, leader_[9]);
    SetCharacterSetOut(CharacterSetIn());
    {
        // Each field as the text other writes holds it, added in other's order and filed
        // by this record's rules, as the read of that text files it.
        const ReadingFieldsScope reading(readingRecordFields_);
        std::string remembered001;
        std::string text;
        for (int i = other.store_.First(); i >= 0; i = other.store_.Field(i).NextFld) {
            const FieldEntry& field = other.store_.Field(i);
            if (field.Deleted || field.Tag.size() != 3) continue;
            const bool control = field.IsControl || IsControlTag(field.Tag);
            text = FieldEntryText(field, control);
            // What the writer leaves out: an empty field, and the field terminator.
            if (text.empty()) continue;
            if (text.back() == kEndOfField) text.pop_back();
            ++entries;
            dataLength += (control ? 0 : field.Indicators.size()) + text.size() + 1;
            if (text.empty()) continue;
            if (!IsThreeDigitTag(field.Tag)) {
                AddNonNumericField(field.Tag, control ? text : field.Indicators + text);
            } else if (!control) {
                if (removeDuplicative035Fields_ && TagIs(field.Tag, "035") && text.size() > 2 &&
                    std::string_view(text).substr(2) == remembered001)
                    continue;
                AddField(field.Tag, field.Indicators, text, SubfieldLoading::Direct);
            } else {
                if (TagIs(field.Tag, "008")) fld008_ = -1;
                static const std::string kNoIndicators;
                if (FindOctet(text.data(), text.size(), kDelimiter) == std::string_view::npos) {
                    AddField(field.Tag, kNoIndicators, text, SubfieldLoading::Direct);
                    if (TagIs(field.Tag, "001")) remembered001 = text;
                } else if (!TagIs(field.Tag, "007")) {
                    AddField(field.Tag, kNoIndicators, text, SubfieldLoading::Direct);
                } else {
                    AddField(field.Tag, kNoIndicators, Rebuild007(text), SubfieldLoading::Direct);
                }
            }
        }
    }
    const bool octetsFrom0x80 =
        StoreHasText(store_, [](const std::string& text) { return HasOctetFrom0x80(text); });
    if (characterSetDetected_ == CharacterSet::Unicode && octetsFrom0x80) AutoDecomposeUtf8Record();
    if (octetsFrom0x80 && StoreHasText(store_, [](const std::string& text) {
            return HasEitherOctet(text, kDoubleHalfMarkLeads[0], kDoubleHalfMarkLeads[1]);
        }))
        AdjustDoubleHalfDiacriticsInRecord();
    const size_t headLength = 24 + 12 * entries + 1;
    PutDigitsAt<5>(leader_.data(), std::min(headLength + dataLength + 1, kMaxRecordOctets));
    PutDigitsAt<5>(leader_.data() + 12, std::min(headLength, kMaxRecordOctets));
    CheckChainOrder();
    FldMoveFirst(true);
    for (int i = 0; i < store_.Count(); ++i) store_.Field(i).Changed = false;
    return true;
}

void Utf8MarcRecordClass::LoadMarcRecordIn(const std::string& marcRecord, SubfieldLoading loading) {
    ++revision_;
    ForgetRecordForLoad();
    if (marcRecord.empty()) return;
    ++RecordTextTallies().Parses;
    // The text is mended in a scratch copy: the record counts as loaded only once the
    // character sets are settled.
    loadText_.assign(marcRecord);
    LoadScratchText(loading);
}

void Utf8MarcRecordClass::ForgetRecordForLoad() {
    ++revision_;
    marcRecordIn_.clear();
    ownRecordTaken_.reset();
    leader_.clear();
    directory_.clear();
    loadReport_.clear();
    xmlFieldsAsRead_.clear();
    // The fields this load decomposes, none for a record it does not decompose (a MARC-8
    // record, read into combining marks): never those of the record loaded before.
    fieldsDecomposedLast_.clear();
    fieldTextsDecomposedLast_.clear();
    EmptyStore();
    isAuthority_ = false;
    characterEncodingScheme_ = " ";
    fldsWithSfdsOutOfOrder_.clear();
    fldsOutOfOrder_ = false;
    marcRecordModified_ = false;
    recordIsNew_ = false;
    longRecordBase_ = 0;
}

void Utf8MarcRecordClass::LoadScratchText(SubfieldLoading loading) {
    leader_.assign(loadText_, 0, 24);
    if (!RepairStructure(loadText_)) return;
    const std::string& repaired = loadText_;

    fldFindTags_.clear();
    characterSetDetected_ = characterSetIn_;
    ReadLeaderOctetsAsCharacters(loadText_);
    leader_.assign(repaired, 0, 24);
    isAuthority_ = leader_[6] == 'z';
    SetRecordKind(KindOfLeader(leader_));

    // Readied for every record, not only after the rules change: a kind whose table is
    // made on first use (the defaults of a kind without an order file) would otherwise
    // be filed by its rules only when it was the first kind read since the change.
    TakeOrderRulesChanged();
    PrepareFieldOrderOfKind(marcRecordFormat_, true);

    characterEncodingScheme_.assign(1, leader_[9]);
    // Whether the data of a UTF-8 record may hold a field the decomposition changes: not
    // when the judge of its claim read every character of it as one that stays.
    bool dataFieldsMayDecompose = true;
    if (leader_[9] == 'a') {
        characterSetDetected_ = CharacterSet::Unicode;
        const Utf8Claim claim = JudgeUtf8Claim(repaired);
        dataFieldsMayDecompose = claim.NotUtf8 > 0 || claim.DecompositionChanges;
        if (claim.NotUtf8 > 0) [[unlikely]] {
            if (claim.ReadsAsMarc8) {
                characterSetDetected_ = CharacterSet::Marc8;
                leader_[9] = ' ';
                loadText_[9] = ' ';
            }
            AddLoadProblem(Utf8ClaimProblem(claim));
        }
    } else if (characterSetDetected_ == CharacterSet::Unicode) {
        std::string judged = CharacterizeCharacterSet(repaired).substr(0, 1);
        if (judged == "X") judged = "V";
        if (judged == "Y") judged = "M";
        if (!judged.empty()) characterSetDetected_ = CharacterSetOfCode(judged);
        if (judged == "V") [[unlikely]]
            AddLoadProblem("Leader/09 is blank and the record holds octets that LC's MARC-8 tables leave undefined (" +
                           Marc8OctetsLcLeavesUndefined(repaired) + "): it was read as the Voyager variant of MARC-8.");
    }

    // The set asked for before the record was read, as its letter would name it ("ULC"
    // for the pattern of the Library of Congress).
    const bool notedLcPattern = lcPattern_;
    const CharacterSet notedOut = requestedCharacterSetOut_;
    SetCharacterSetOut(CharacterSetIn());

    // The mended text becomes the record's; the scratch text takes over the old one's memory.
    marcRecordIn_.swap(loadText_);
    const std::string& loaded = marcRecordIn_;
    const long baseAddress = longRecordBase_ > 0 ? static_cast<long>(longRecordBase_)
                                                 : LeadingDigitsValueAfterBlanks(std::string_view(loaded).substr(12, 5));
    if (baseAddress - 1 > 24) directory_.assign(loaded, 24, static_cast<size_t>(baseAddress - 1 - 24));
    std::string_view variableData;
    if (static_cast<size_t>(baseAddress) + 1 <= marcRecordIn_.size())
        variableData = std::string_view(marcRecordIn_).substr(static_cast<size_t>(baseAddress),
                                                              marcRecordIn_.size() - baseAddress - 1);

    std::string replaced;
    auto readHalfRingsAsAlif = [&]() __attribute__((noinline, cold)) {
        replaced.assign(variableData);
        const std::string& from = constants_.AlifHalfRing;
        const std::string& to = constants_.AlifApostrophe;
        size_t count = 0;
        for (size_t at = replaced.find(from); at != std::string::npos; at = replaced.find(from, at + 2), ++count)
            replaced.replace(at, from.size(), to);
        AddLoadProblem(std::to_string(count) + (count == 1 ? " right half ring (U+02BE) was" : " right half rings (U+02BE) were") +
                       " read as the alif (U+02BC).");
    };
    if (characterSetDetected_ == CharacterSet::Unicode && variableData.find(constants_.AlifHalfRing) != std::string_view::npos)
        [[unlikely]] {
        readHalfRingsAsAlif();
        variableData = replaced;
        dataFieldsMayDecompose = true;
    }
    // A long record's data may begin before the base address its leader states, where the
    // judge began.
    if (longRecordBase_ > 0) dataFieldsMayDecompose = true;

    LoadFieldsFromDirectory(variableData, loading);

    // Both passes act only on octets from 0x80 on (the double-half marks begin with one of
    // two), and the cursors are set afresh below: a record without them skips the walk.
    // Loading stores the data's own octets and adds octets below 0x80 only, so data
    // without such an octet gives a store without one.
    const bool octetsFrom0x80 = HasOctetFrom0x80(variableData) &&
                                StoreHasText(store_, [](const std::string& text) { return HasOctetFrom0x80(text); });
    if (characterSetDetected_ == CharacterSet::Unicode && octetsFrom0x80) AutoDecomposeUtf8Record(dataFieldsMayDecompose);

    if (notedLcPattern || notedOut != characterSetOut_) {
        SetCharacterSetOut(notedLcPattern ? std::string("ULC") : CharacterSetCode(notedOut));
    } else if (octetsFrom0x80 && StoreHasText(store_, [](const std::string& text) {
                   return HasEitherOctet(text, kDoubleHalfMarkLeads[0], kDoubleHalfMarkLeads[1]);
               })) {
        AdjustDoubleHalfDiacriticsInRecord();
    }

    CheckChainOrder();

    FldMoveFirst(true);
    for (int i = 0; i < store_.Count(); ++i) store_.Field(i).Changed = false;
}

namespace {

void PutDigits(std::string& text, size_t at, long value, int digits) {
    text.replace(at, static_cast<size_t>(digits), LastDigits(value, digits));
}

// The position of the field terminator that closes the directory: the first one after
// the leader. npos when there is none.
size_t DirectoryEnd(const std::string& text) { return text.size() > 24 ? text.find(kEndOfField, 24) : std::string::npos; }

// Whether the directory of a text that passed the structure check looks like one: its
// terminator is the first after the leader, it holds whole entries and its first entry
// has digits for length and position.
bool Sound(const std::string& text) {
    const size_t end = DirectoryEnd(text);
    const size_t base = static_cast<size_t>(LeadingDigitsValueAfterBlanks(std::string_view(text).substr(12, 5)));
    if (end == std::string::npos || end + 1 != base || (end - 24) % 12 != 0) return false;
    return end == 24 || AllDigits(std::string_view(text).substr(27, 9));
}

// Whether `text` is a sound record by its leader's numbers read as five digits each: the
// record length its size, and the base address just past the directory's terminator, the
// first after the leader, which closes whole entries. What the structure check and Sound
// pass, asked at once, for almost every record read; a record it does not pass is judged
// again, and mended, number by number.
bool SoundAtOnce(const std::string& text) {
    const size_t size = text.size();
    size_t length = 0;
    size_t base = 0;
    if (size < kShortestRecord || size > kLongestRecord || text[size - 1] != kEndOfRecord ||
        text[size - 2] != kEndOfField || !FixedDigits<5>(text.data(), length) || length != size ||
        !FixedDigits<5>(text.data() + 12, base) || base < 25 || base > size || (base - 25) % 12 != 0)
        return false;
    return DirectoryEnd(text) == base - 1 && (base == 25 || AllDigits(std::string_view(text).substr(27, 9)));
}

}  // namespace

bool Utf8MarcRecordClass::RepairStructure(std::string& text) {
    // The mending, apart from the check that passes a sound record (almost every one read).
    auto mend = [&]() __attribute__((noinline, cold)) -> bool {
        // The record ends at its record terminator: a length that disagrees is set to the
        // record's size.
        const bool terminated = !text.empty() && text.back() == kEndOfRecord;
        if (terminated && text.size() >= kShortestRecord && text.size() <= 99999 &&
            (!AllDigits(std::string_view(text).substr(0, 5)) ||
             LeadingDigitsValueAfterBlanks(std::string_view(text).substr(0, 5)) != static_cast<long>(text.size()))) {
            AddLoadProblem("The record length in the leader (" + text.substr(0, 5) + ") is not the record's " +
                           std::to_string(text.size()) + " octets; it was corrected.");
            PutDigits(text, 0, static_cast<long>(text.size()), 5);
        }
        if (terminated && text.size() > kLongestRecord) return ReadLongRecordStructure(text);
        long recordLength = 0;
        const StructureFault fault = StructureFaultOf(text, recordLength);
        const bool passes = fault == StructureFault::None;
        if (passes && Sound(text)) return true;
        const std::string problem = StructureFaultText(fault, recordLength);

        // A leader that has lost characters before its entry map gets blanks in front of
        // the map, which moves back to positions 20-23; taken only when that gives a record
        // (a sound one, if the text as it stands passes the structure check too).
        const size_t mapAt = text.substr(0, 24).rfind("45");
        if (terminated && mapAt != std::string::npos && mapAt >= 12 && mapAt < 20) {
            const size_t blanks = 20 - mapAt;
            std::string shifted;
            shifted.reserve(text.size() + blanks);
            shifted.append(text, 0, mapAt);
            shifted.append(blanks, ' ');
            shifted.append(text, mapAt, std::string::npos);
            if (shifted.size() <= 99999) PutDigits(shifted, 0, static_cast<long>(shifted.size()), 5);
            if (IsMarcProblem(shifted).empty() && (!passes || Sound(shifted))) {
                AddLoadProblem("The leader had lost " + std::to_string(blanks) +
                               " characters before its entry map; blanks were put in their place.");
                text.swap(shifted);
                return true;
            }
        }
        if (passes) return true;

        // Otherwise the leader keeps its usable positions; the base address is taken from
        // the directory's end and the lengths' layout gets its only value.
        // The directory ends after its run of whole entries; a control octet standing there
        // in place of the field terminator is taken for it.
        size_t runEnd = 24;
        while (runEnd + 12 < text.size() && text[runEnd] != kEndOfField &&
               AllDigits(std::string_view(text).substr(runEnd + 3, 9)))
            runEnd += 12;
        size_t directoryEnd = DirectoryEnd(text);
        bool terminatorMended = false;
        if (runEnd < text.size() && runEnd != directoryEnd && static_cast<unsigned char>(text[runEnd]) < 0x20 &&
            (directoryEnd == std::string::npos || runEnd < directoryEnd)) {
            directoryEnd = runEnd;
            terminatorMended = true;
        }
        if (terminated && directoryEnd != std::string::npos && text.size() >= kShortestRecord) {
            std::string mended = text;
            if (terminatorMended) mended[directoryEnd] = kEndOfField;
            if (mended[mended.size() - 2] != kEndOfField && directoryEnd + 2 < mended.size())
                mended.insert(mended.size() - 1, 1, kEndOfField);
            if (mended.size() <= 99999) {
                PutDigits(mended, 0, static_cast<long>(mended.size()), 5);
                PutDigits(mended, 12, static_cast<long>(directoryEnd + 1), 5);
                mended.replace(10, 2, "22");
                mended.replace(20, 4, "4500");
                if (IsMarcProblem(mended).empty()) {
                    AddLoadProblem(problem + " The leader was read with the base address of data found at the end of "
                                             "the directory (" + LastDigits(static_cast<long>(directoryEnd + 1), 5) + ").");
                    text.swap(mended);
                    return true;
                }
            }
        }
        AddLoadProblem(problem);
        return false;

    };
    // A record the quick check does not pass may still be sound (a base address with
    // blanks before its digits): the mending passes such a record as it stands.
    return SoundAtOnce(text) || mend();
}

std::string Utf8MarcRecordClass::LongRecordReadLine(size_t recordOctets, const std::string& statedLength) {
    return "The record is " + std::to_string(recordOctets) + " octets long, longer than the 99999 octets its leader can "
           "state (\"" + statedLength + "\"); it was read up to its record terminator, its fields as its directory's field "
           "lengths give them. It cannot be written as ISO 2709.";
}

bool Utf8MarcRecordClass::ReadLongRecordStructure(const std::string& text) {
    // Neither the base address nor a starting position past 99999 fits the leader's and
    // the directory's five digits, so they are not read: the directory is the run of whole
    // entries up to the first field terminator, and the fields follow one another, each
    // as long as its entry says (four digits do hold it), each closed by a terminator.
    const std::string size = std::to_string(text.size());
    const std::string opening = "The record is " + size + " octets long, longer than the 99999 octets its leader can state";
    const size_t directoryEnd = DirectoryEnd(text);
    if (directoryEnd == std::string::npos || (directoryEnd - 24) % 12 != 0) {
        AddLoadProblem(opening + ", and its directory is no run of whole entries closed by a field terminator; it was "
                                 "not read.");
        return false;
    }
    size_t at = directoryEnd + 1;
    for (size_t entry = 24; entry < directoryEnd; entry += 12) {
        const std::string_view e = std::string_view(text).substr(entry, 12);
        const size_t length = AllDigits(e.substr(3, 4)) ? static_cast<size_t>(LeadingDigitsValue(e.substr(3, 4))) : 0;
        const size_t end = at + length;
        if (length == 0 || end >= text.size() || text[end - 1] != kEndOfField ||
            std::string_view(text).substr(at, length - 1).find(kEndOfField) != std::string_view::npos) {
            AddLoadProblem(opening + ", and directory entry " + std::to_string((entry - 24) / 12 + 1) + " (tag " +
                           std::string(e.substr(0, 3)) + ") does not agree with the field terminators; it was not read.");
            return false;
        }
        at = end;
    }
    if (at + 1 != text.size()) {
        AddLoadProblem(opening + ", and its data holds " + std::to_string(text.size() - 1 - at) +
                       " octets after the last field its directory names; it was not read.");
        return false;
    }
    AddLoadProblem(LongRecordReadLine(text.size(), text.substr(0, 5)));
    longRecordBase_ = directoryEnd + 1;
    return true;
}

namespace {

// Whether the 24 octets from `leader` on are all characters (0x20-0x7E), eight at a time.
bool LeaderOctetsAreCharacters(const char* leader) {
    return EightCharacterOctetsAt(leader) && EightCharacterOctetsAt(leader + 8) && EightCharacterOctetsAt(leader + 16);
}

}  // namespace

void Utf8MarcRecordClass::ReadLeaderOctetsAsCharacters(std::string& text) {
    if (text.size() >= 24 && LeaderOctetsAreCharacters(text.data())) return;
    ReadLeaderOctetsAsBlanks(text);
}

[[gnu::cold]] [[gnu::noinline]] void Utf8MarcRecordClass::ReadLeaderOctetsAsBlanks(std::string& text) {
    for (size_t at = 0; at < 24 && at < text.size(); ++at) {
        const auto octet = static_cast<unsigned char>(text[at]);
        if (octet >= 0x20 && octet <= 0x7E) continue;
        static const char kHex[] = "0123456789ABCDEF";
        AddLoadProblem("Leader/" + std::string(at < 10 ? "0" : "") + std::to_string(at) + " holds the octet 0x" +
                       kHex[octet >> 4] + kHex[octet & 15] + ", which is no character; it was read as a blank.");
        text[at] = ' ';
    }
}

namespace {

// The pieces of a load problem's line, joined only when one is told.
void AppendLinePiece(std::string& line, std::string_view piece) { line += piece; }
void AppendLinePiece(std::string& line, size_t number) { line += std::to_string(number); }

}  // namespace

void Utf8MarcRecordClass::AddNonNumericField(const std::string& tag, const std::string& octets) {
    if (store_.Count() >= kMaxEntries) {
        lastStoreError_ = "The record already holds " + std::to_string(kMaxEntries) + " field entries; field " + tag +
                          " was not added.";
        return;
    }
    const int index = store_.AppendField();
    FieldEntry& entry = store_.Field(index);
    entry.Tag = tag;
    entry.Indicators.clear();
    entry.IsControl = true;
    // Filed after every numeric tag.
    entry.OrderKey.assign(1, '\xFF');
    entry.OrderKey += tag;
    entry.OrderKey880.clear();
    NoteOrderKey(entry.OrderKey);
    const bool firstField = store_.First() < 0;
    store_.LinkFieldAtEnd(index);
    if (!firstField) PlaceOrdinary(index);
    fldPointer_ = index;
    fldWasFound_ = true;
    SetSfdPointer(-1);
    // The octets are kept as one text, indicators and delimiters included, so that the
    // field is written back as it came.
    const bool modified = marcRecordModified_;
    loadingSubfields_ = true;
    SfdAdd("", octets);
    loadingSubfields_ = false;
    marcRecordModified_ = modified;
}

namespace {

// The load note of a data field whose text does not open with a delimiter: its indicators
// alone, or text before its first subfield code, which the field keeps as a subfield $a of
// its own.
std::string TextBeforeSubfieldsNote(std::string_view text) {
    if (text.empty()) return ": the field holds its indicators and no subfield; it is not written.";
    const size_t delimiter = text.find(kDelimiter);
    const size_t length = std::min(delimiter, text.size());
    // The line shows at most 40 octets of it, cut before a character.
    size_t shown = std::min<size_t>(length, 40);
    while (shown > 0 && shown < length && (static_cast<unsigned char>(text[shown]) & 0xC0) == 0x80) --shown;
    return ": the text \"" + GuardOutsideText(text.substr(0, shown)) + (shown < length ? "...\"" : "\"") +
           (delimiter == std::string_view::npos ? " stands in no subfield" : " stands before the first subfield") +
           "; it was kept as a subfield $a.";
}

// A field terminator inside a field that the directory reads whole cannot stay in it (it
// would end the field when the record is written): in a control field it is read as the
// fill character, which keeps every position after it; in a data field it is kept in
// sight as the guard shows structure octets of outside text.
[[gnu::cold]] [[gnu::noinline]] std::string StrayFieldTerminatorsShown(std::string_view field, bool control) {
    const std::string shown = control ? std::string(1, '|') : GuardOutsideText(std::string_view(&kEndOfField, 1));
    std::string mended;
    for (char c : field) {
        if (c == kEndOfField) mended += shown;
        else mended += c;
    }
    return mended;
}

// The load note of such a field; `fieldAt` is the record's 0-based octet where the field starts.
[[gnu::cold]] [[gnu::noinline]] std::string StrayFieldTerminatorsNote(std::string_view field, size_t fieldAt, bool control) {
    const size_t first = field.find(kEndOfField);
    const size_t count = CountOctet(field.data(), field.size(), kEndOfField);
    const std::string shown = control ? std::string("the fill character \"|\"")
                                      : "\"" + GuardOutsideText(std::string_view(&kEndOfField, 1)) + "\"";
    return ": " + (count == 1 ? std::string("a field terminator stands") : std::to_string(count) + " field terminators stand") +
           " inside the field, " + (count == 1 ? "at" : "the first at") + " octet " + std::to_string(fieldAt + first + 1) +
           " of the record; the field was read as the directory gives it, " + (count == 1 ? "the terminator" : "each terminator") +
           " read as " + shown + ".";
}

}  // namespace

Utf8MarcRecordClass::DirectoryTrust Utf8MarcRecordClass::PlaceDirectoryEntries(std::string_view variableData,
                                                                              size_t entries) {
    // The directory is trusted only when every entry ends on a field terminator and
    // holds no other one; else the fields are taken between the terminators, one for
    // each entry in directory order.
    // Each entry's numbers are read once; the fields are taken by them below when the
    // directory is trusted.
    const std::string& dir = directory_;
    const size_t dataLength = variableData.size();
    std::vector<DirectoryPlace>& places = directoryPlaces_;
    places.clear();
    // First the entries' numbers and last octets; whether a field holds a field terminator
    // before its last octet is asked after, of the entries up to the first that fails.
    // A long record's starting positions cannot be stated: its fields are taken between
    // the terminators (their lengths were checked against them).
    size_t firstDisagreement = longRecordBase_ > 0 ? 0 : entries;
    size_t covered = 0;  // the data the fields cover when each starts where the one before ends
    bool consecutive = true;
    for (size_t entry = 0; entry < entries && firstDisagreement == entries; ++entry) {
        const char* const e = dir.data() + entry * 12;
        size_t length = 0;
        size_t start = 0;
        const bool numbers = DirectoryEntryNumbers(e + 3, length, start);
        if (!numbers || length < 1 || start >= dataLength || length > dataLength - start ||
            variableData[start + length - 1] != kEndOfField)
            firstDisagreement = entry;
        else if (start != covered)
            consecutive = false;
        else
            covered = start + length;
        places.push_back(DirectoryPlace{start, length});
    }
    // Consecutive fields that each end on a field terminator hold no other one exactly
    // when the data they cover holds one terminator for each of them.
    const size_t whole = firstDisagreement;
    const bool noInnerTerminator = consecutive && CountOctet(variableData.data(), covered, kEndOfField) == whole;
    // A directory that agrees with itself (every field starting where the one before ends,
    // each ending on a terminator, together covering the data) is trusted over a further
    // terminator inside a field, as other readers trust it: taking the fields between the
    // terminators would move the rest of that field into the next one, and so on to the
    // last field, which would be lost.
    const bool selfConsistent = whole == entries && entries > 0 && consecutive && covered == dataLength &&
                                longRecordBase_ == 0;
    const bool strayFieldTerminators = !noInnerTerminator && selfConsistent;
    if (!noInnerTerminator && !selfConsistent) {
        for (size_t entry = 0; entry < whole; ++entry) {
            const DirectoryPlace& place = places[entry];
            if (variableData.substr(place.Start, place.Length - 1).find(kEndOfField) != std::string_view::npos) {
                firstDisagreement = entry;
                places.resize(entry + 1);
                break;
            }
        }
    }
    return {firstDisagreement, strayFieldTerminators};
}

void Utf8MarcRecordClass::LoadFieldsFromDirectory(std::string_view variableData, SubfieldLoading loading) {
    EmptyStore();
    const ReadingFieldsScope reading(readingRecordFields_);
    std::string remembered001;
    const std::string& dir = directory_;
    const size_t entries = dir.size() / 12;
    if (dir.size() % 12 != 0)
        AddLoadProblem("The directory holds " + std::to_string(dir.size() % 12) +
                       " octets after its last complete entry; they were ignored.");
    const size_t dataLength = variableData.size();
    auto where = [&](size_t entry) {
        return "Directory entry " + std::to_string(entry + 1) + " (tag " + dir.substr(entry * 12, 3) + ")";
    };
    // A problem of one entry, its line built apart from the reading of sound fields.
    auto tell = [&](size_t entry, const auto&... pieces) __attribute__((noinline, cold)) {
        std::string line = where(entry);
        (AppendLinePiece(line, pieces), ...);
        AddLoadProblem(line);
    };
    // The same for a note of one occurrence of its tag among the entries ("Directory entry
    // 6 (tag 035, occurrence 1): ...").
    auto tellOccurrence = [&](size_t entry, const std::string& note) __attribute__((noinline, cold)) {
        size_t occurrence = 1;
        for (size_t e = 0; e < entry; ++e)
            if (dir.compare(e * 12, 3, dir, entry * 12, 3) == 0) ++occurrence;
        AddLoadProblem("Directory entry " + std::to_string(entry + 1) + " (tag " + dir.substr(entry * 12, 3) +
                       ", occurrence " + std::to_string(occurrence) + "): " + note);
    };
    auto tellIndicators = [&](size_t entry, const std::string& given) __attribute__((noinline, cold)) {
        AddLoadProblem(IndicatorChangeNote(where(entry), given));
    };

    const DirectoryTrust trust = PlaceDirectoryEntries(variableData, entries);
    const size_t firstDisagreement = trust.FirstDisagreement;
    const bool strayFieldTerminators = trust.StrayFieldTerminators;
    const std::vector<DirectoryPlace>& places = directoryPlaces_;
    const bool betweenTerminators = firstDisagreement < entries;
    if (betweenTerminators && longRecordBase_ == 0)
        tell(firstDisagreement,
             ": the field lengths or starting positions of the directory disagree with the field "
             "terminators; the fields were taken between the terminators in directory order.");

    KeptBufferLoan octetsLoan(loadOctets_);
    std::string& octets = octetsLoan.text;
    std::string indicators;
    // A record terminator inside a field is looked for field by field only when the data
    // holds one.
    const bool strayTerminators = variableData.find(kEndOfRecord) != std::string_view::npos;
    std::string strayMended;  // a field whose stray field terminators were made visible
    size_t next = 0;  // where the next field starts, between terminators
    std::string tag(3, ' ');  // each entry's tag in turn, written over in place
    for (size_t entry = 0; entry < entries; ++entry) {
        // Views made in place, without a cut's checks: every entry lies in the directory, and
        // every field's place was checked against the data (above, or between terminators).
        const std::string_view e(dir.data() + entry * 12, 12);
        std::memcpy(tag.data(), e.data(), 3);
        size_t start = 0;
        size_t length = 0;  // without the field terminator
        if (betweenTerminators) {
            if (next >= dataLength) {
                tell(entry, ": no field is left for the entry.");
                break;
            }
            const size_t end = std::min(variableData.find(kEndOfField, next), dataLength);
            start = next;
            length = end - next;
            next = end + 1;
        } else {
            start = places[entry].Start;
            length = places[entry].Length - 1;
        }
        if (length == 0) {
            tell(entry, ": the field is empty; it was skipped.");
            continue;
        }
        // A data field's octets are read in place, up to its subfields' texts.
        std::string_view field(variableData.data() + start, length);
        if (strayFieldTerminators) [[unlikely]] {
            if (FindOctet(field.data(), field.size(), kEndOfField) != std::string_view::npos) {
                strayMended = StrayFieldTerminatorsShown(field, IsControlTag(tag) && IsThreeDigitTag(tag));
                tell(entry, StrayFieldTerminatorsNote(field, 24 + dir.size() + 1 + start,
                                                      IsControlTag(tag) && IsThreeDigitTag(tag)));
                field = strayMended;
            }
        }
        // A record terminator inside a field would end the record written from it.
        if (const size_t stray = strayTerminators ? field.find(kEndOfRecord) : std::string_view::npos;
            stray != std::string_view::npos) {
            field = field.substr(0, stray);
            tell(entry, ": the field holds a record terminator; the field was cut at it.");
            if (field.empty()) continue;
        }

        const int before = store_.Count();
        if (!IsThreeDigitTag(tag)) {
            octets.assign(field);
            AddNonNumericField(tag, octets);
            tell(entry, ": the tag is not three digits; the field was kept as it is.");
        } else if (!IsControlTag(tag)) {
            if (removeDuplicative035Fields_ && TagIs(tag, "035")) {
                const std::string_view afterCode = field.size() > 4 ? field.substr(4) : std::string_view();
                if (afterCode == remembered001) {
                    tell(entry, ": the field repeats the 001; it was not kept (the setting "
                                "RemoveDuplicate035Fields).");
                    continue;
                }
            }
            // A delimiter among the first two octets: the field was written without its
            // indicators (or with one); its subfields begin there, and the indicators
            // missing are blanks. (Taken as indicators, the delimiter and the code after it
            // would lose the first subfield's code.)
            const size_t indicatorsEnd = !field.empty() && field[0] == kDelimiter                      ? 0
                                         : field.size() > 1 && field[1] == kDelimiter ? 1
                                                                                      : 2;
            std::string_view fieldText = field.size() > indicatorsEnd ? field.substr(indicatorsEnd) : std::string_view();
            // Blanks between the indicators and the first delimiter are no text: taken for
            // one they would make an empty first subfield. (Most fields begin with it.)
            if (const size_t first = fieldText.empty() || fieldText[0] == kDelimiter
                                         ? std::string::npos
                                         : FindOctet(fieldText.data(), fieldText.size(), kDelimiter);
                first != std::string::npos && first > 0 && fieldText.find_first_not_of(' ') == first) {
                tell(entry, ": ", first, first == 1 ? " blank stands" : " blanks stand",
                     " between the indicators and the first subfield; ", first == 1 ? "it was" : "they were",
                     " dropped.");
                fieldText.remove_prefix(first);
            }
            if (indicatorsEnd == 2 && indicators.size() == 2) {
                indicators[0] = field[0];
                indicators[1] = field[1];
            } else {
                indicators.assign(field.substr(0, indicatorsEnd));
            }
            AddField(tag, indicators, fieldText, loading);
            if (fieldText.empty() || fieldText[0] != kDelimiter) [[unlikely]]
                tell(entry, TextBeforeSubfieldsNote(fieldText));
            if (store_.Count() > before) {
                if (!IndicatorValues(indicators)) [[unlikely]]
                    tellIndicators(entry, indicators);
                if (indicatorsEnd < 2)
                    tell(entry, indicatorsEnd == 0 ? ": the field has no indicators" : ": the field has one indicator",
                         " before its first subfield; blanks were given for what is missing.");
            }
        } else {
            // A second 008 is a field of its own; the last one read is the record's 008.
            if (TagIs(tag, "008")) fld008_ = -1;
            static const std::string kNoIndicators;
            if (FindOctet(field.data(), field.size(), kDelimiter) == std::string_view::npos) {
                AddField(tag, kNoIndicators, field, loading);
                if (TagIs(tag, "001")) remembered001.assign(field);
            } else if (!TagIs(tag, "007")) {
                AddField(tag, kNoIndicators, field, loading);
            } else {
                octets.assign(field);
                AddField(tag, kNoIndicators, Rebuild007(octets), loading);
                if (store_.Count() > before)
                    tell(entry, ": the 007 written in subfields was read as its positions.");
            }
        }
        if (!subfieldCodeNote_.empty()) {
            if (store_.Count() > before) tellOccurrence(entry, subfieldCodeNote_);
            subfieldCodeNote_.clear();
        }
        if (!subfieldTrimNote_.empty()) [[unlikely]] {
            if (store_.Count() > before) tellOccurrence(entry, subfieldTrimNote_);
            subfieldTrimNote_.clear();
        }
        if (store_.Count() == before && !lastStoreError_.empty()) [[unlikely]]
            tell(entry, ": ", lastStoreError_);
    }
    if (betweenTerminators && next < dataLength)
        AddLoadProblem("The data holds " + std::to_string(dataLength - next) +
                       " octets after the last field the directory names; they were not read.");
}

std::string Utf8MarcRecordClass::Rebuild007(const std::string& original) const {
    std::string text = original;
    if (!text.empty() && text[0] == kDelimiter) text.erase(0, std::min<size_t>(2, text.size()));
    if (text.empty()) return text;
    const char category = text[0];
    static const std::string kCategories = "acdfghkmoqrstvz";
    static const int kLengths[] = {8, 14, 6, 10, 9, 13, 6, 23, 2, 2, 11, 14, 2, 9, 2};
    const size_t c = kCategories.find(category);
    if (c == std::string::npos) {
        for (char& ch : text)
            if (ch == kDelimiter) ch = '|';
        return text;
    }
    std::string result(1, category);
    result.append(static_cast<size_t>(kLengths[c] - 1), '|');

    struct CodePositions {
        char code;
        const char* categories[3];
        int positions[3];
    };
    static const CodePositions kTable[] = {
        {'b', {"acdfghkmoqrstv", nullptr, nullptr}, {1, 0, 0}},
        {'d', {"acdfghkmrsv", nullptr, nullptr}, {3, 0, 0}},
        {'e', {"acdghkmrsv", "f", nullptr}, {4, 5, 0}},
        {'f', {"acdghkmrsv", "f", nullptr}, {5, 6, 0}},
        {'g', {"acgmrsv", "fh", nullptr}, {6, 9, 0}},
        {'h', {"agmrsv", "c", "h"}, {7, 9, 10}},
        {'i', {"gmrsv", "c", "h"}, {8, 10, 11}},
        {'j', {"mrs", "c", "h"}, {9, 11, 12}},
        {'k', {"ms", "c", nullptr}, {10, 12, 0}},
        {'l', {"ms", "c", nullptr}, {11, 13, 0}},
        {'m', {"ms", nullptr, nullptr}, {12, 0, 0}},
        {'n', {"ms", nullptr, nullptr}, {13, 0, 0}},
        {'o', {"m", nullptr, nullptr}, {14, 0, 0}},
        {'p', {"m", nullptr, nullptr}, {15, 0, 0}},
        {'q', {"m", nullptr, nullptr}, {16, 0, 0}},
        {'4', {"m", nullptr, nullptr}, {17, 0, 0}},
    };
    for (size_t at = text.find(kDelimiter); at != std::string::npos;) {
        const size_t next = text.find(kDelimiter, at + 1);
        if (at + 1 < text.size()) {
            const char code = text[at + 1];
            const size_t valueStart = at + 2;
            const size_t valueEnd = next == std::string::npos ? text.size() : next;
            const std::string value = valueStart < valueEnd ? text.substr(valueStart, valueEnd - valueStart) : "";
            int position = -1;
            for (const CodePositions& row : kTable) {
                if (row.code != code) continue;
                for (int k = 0; k < 3; ++k)
                    if (row.categories[k] && std::string_view(row.categories[k]).find(category) != std::string_view::npos)
                        position = row.positions[k];
            }
            if (position >= 0 && !value.empty()) {
                if (result.size() < position + value.size()) result.resize(position + value.size(), '|');
                result.replace(static_cast<size_t>(position), value.size(), value);
            }
        }
        at = next;
    }
    return result;
}

void Utf8MarcRecordClass::CheckChainOrder() {
    for (int i = 0; i < store_.Count(); ++i) {
        const FieldEntry& field = store_.Field(i);
        if (field.NextFld != i + 1 && field.NextFld != -1) {
            marcRecordModified_ = true;
            return;
        }
        for (int s = 0; s <= field.SfdTop; ++s) {
            const int next = field.Subfields[static_cast<size_t>(s)].NextSfd;
            if (next == s + 1) continue;
            if (next != -1) {
                marcRecordModified_ = true;
                return;
            }
            break;
        }
        if (field.NextFld == -1) return;
    }
}
