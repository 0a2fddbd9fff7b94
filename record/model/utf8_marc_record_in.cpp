// Starting a record: an empty new record, or one loaded from an ISO 2709 text.

#include <ctime>

#include "record/model/utf8_marc_record.h"
#include "record/model/utf8_marc_record_internal.h"

using namespace marc_record_internal;

namespace {

// The leader, the field terminator closing the directory and the record terminator.
constexpr std::size_t kShortestRecord = 24 + 1 + 1;

std::string Timestamp005() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d%H%M%S", &local);
    return std::string(buffer) + ".0";
}

}  // namespace

void Utf8MarcRecordClass::NewRecord(const std::string& recordType, const std::string& bibliographicLevel) {
    marcRecordIn_.clear();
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
    marcRecordFormat_ = SetFormatCode(leader_);

    PrepareFieldOrderOfKind(marcRecordFormat_, false);

    const std::string stamp = Timestamp005();
    FldAdd("005", "", stamp, false);
    const std::string yymmdd = stamp.substr(2, 6);
    FldAdd("008", "", Default008(marcRecordFormat_, yymmdd), false);
    if (marcRecordFormat_ == "H") Change008Value(26, yymmdd);
}

std::string Utf8MarcRecordClass::IsMarcProblem(const std::string& suspect) {
    if (suspect.size() < kShortestRecord)
        return "The record is shorter than " + std::to_string(kShortestRecord) + " octets.";
    if (!AllDigits(std::string_view(suspect).substr(0, 5)))
        return "The record length in the leader is not five digits.";
    const long recordLength = LeadingNumber(std::string_view(suspect).substr(0, 5));
    if (recordLength > static_cast<long>(suspect.size()))
        return "The record is shorter than the record length in its leader (" + std::to_string(recordLength) +
               " octets).";
    const long baseAddress = LeadingNumber(std::string_view(suspect).substr(12, 5));
    if (baseAddress > recordLength) return "The base address of data lies beyond the end of the record.";
    if (baseAddress < 1) return "The base address of data is missing.";
    if (suspect[static_cast<size_t>(baseAddress - 1)] != kEndOfField)
        return "The directory does not end with a field terminator at the base address of data.";
    if (suspect.back() != kEndOfRecord) return "The record does not end with a record terminator.";
    if (suspect[suspect.size() - 2] != kEndOfField) return "The last field does not end with a field terminator.";
    return std::string();
}

bool Utf8MarcRecordClass::IsMarc(const std::string& suspect) const { return IsMarcProblem(suspect).empty(); }

void Utf8MarcRecordClass::AddLoadProblem(const std::string& line) {
    loadReport_ += line;
    loadReport_ += '\n';
}

void Utf8MarcRecordClass::SetMarcRecordIn(const std::string& marcRecord) {
    marcRecordIn_.clear();
    leader_.clear();
    directory_.clear();
    loadReport_.clear();
    EmptyStore();
    isAuthority_ = false;
    characterEncodingScheme_ = " ";
    fldsWithSfdsOutOfOrder_.clear();
    fldsOutOfOrder_ = false;
    marcRecordModified_ = false;
    recordIsNew_ = false;

    if (marcRecord.empty()) return;

    leader_ = marcRecord.substr(0, 24);

    // A leader that has lost characters before its entry map gets blanks in front of
    // the map, which moves back to positions 21-24.
    std::string text;
    const size_t mapAt = leader_.rfind("45");
    if (mapAt != std::string::npos && mapAt + 1 >= 1 && mapAt + 1 <= 20) {
        const size_t blanks = 20 - mapAt;
        text.reserve(marcRecord.size() + blanks);
        text.append(marcRecord, 0, mapAt);
        text.append(blanks, ' ');
        text.append(marcRecord, mapAt, std::string::npos);
        AddLoadProblem("The leader had lost " + std::to_string(blanks) +
                       " characters before its entry map; blanks were put in their place.");
    }
    const std::string& repaired = text.empty() ? marcRecord : text;

    const std::string problem = IsMarcProblem(repaired);
    if (!problem.empty()) {
        AddLoadProblem(problem);
        return;
    }

    fldFindTags_.clear();
    characterSetDetected_ = characterSetIn_;
    leader_ = repaired.substr(0, 24);
    isAuthority_ = leader_[6] == 'z';
    marcRecordFormat_ = SetFormatCode(leader_);

    if (TakeOrderRulesChanged()) PrepareFieldOrderOfKind(marcRecordFormat_, true);

    characterEncodingScheme_ = leader_.substr(9, 1);
    if (characterEncodingScheme_ == "a") {
        characterSetDetected_ = "U";
    } else if (characterSetDetected_ == "U") {
        std::string judged = CharacterizeCharacterSet(repaired).substr(0, 1);
        if (judged == "X") judged = "V";
        if (judged == "Y") judged = "M";
        if (!judged.empty()) characterSetDetected_ = judged;
    }

    const std::string notedOut = lcPattern_ ? std::string("ULC") : requestedCharacterSetOut_;
    SetCharacterSetOut(CharacterSetIn());

    marcRecordIn_ = repaired;
    const long baseAddress = LeadingNumber(std::string_view(repaired).substr(12, 5));
    if (baseAddress - 1 > 24) directory_ = repaired.substr(24, static_cast<size_t>(baseAddress - 1 - 24));
    std::string_view variableData;
    if (static_cast<size_t>(baseAddress) + 1 <= marcRecordIn_.size())
        variableData = std::string_view(marcRecordIn_).substr(static_cast<size_t>(baseAddress),
                                                              marcRecordIn_.size() - baseAddress - 1);

    std::string replaced;
    if (characterSetDetected_ == "U" && variableData.find(constants_.AlifHalfRing) != std::string_view::npos) {
        replaced.assign(variableData);
        const std::string& from = constants_.AlifHalfRing;
        const std::string& to = constants_.AlifApostrophe;
        for (size_t at = replaced.find(from); at != std::string::npos; at = replaced.find(from, at + 2))
            replaced.replace(at, from.size(), to);
        variableData = replaced;
    }

    LoadFieldsFromDirectory(variableData);

    if (characterSetDetected_ == "U") AutoDecomposeUtf8Record();

    if (notedOut != characterSetOut_) {
        SetCharacterSetOut(notedOut);
    } else {
        AdjustDoubleHalfDiacriticsInRecord();
    }

    CheckChainOrder();

    FldMoveFirst(true);
    for (int i = 0; i < store_.Count(); ++i) store_.Field(i).Changed = false;
}

void Utf8MarcRecordClass::LoadFieldsFromDirectory(std::string_view variableData) {
    EmptyStore();
    std::string remembered001;
    const std::string& dir = directory_;
    const size_t entries = dir.size() / 12;
    if (dir.size() % 12 != 0)
        AddLoadProblem("The directory holds " + std::to_string(dir.size() % 12) +
                       " octets after its last complete entry; they were ignored.");
    const long dataLength = static_cast<long>(variableData.size());
    std::string octets;
    std::string fieldText;

    for (size_t entry = 0; entry < entries; ++entry) {
        const std::string_view e = std::string_view(dir).substr(entry * 12, 12);
        const std::string tag(e.substr(0, 3));
        auto where = [&]() { return "Directory entry " + std::to_string(entry + 1) + " (tag " + tag + ")"; };
        if (!AllDigits(e.substr(3, 4)) || !AllDigits(e.substr(7, 5))) {
            AddLoadProblem(where() + ": the length or the starting position is not a number.");
        }
        const long length = LeadingNumber(e.substr(3, 4)) - 1;
        const long start = LeadingNumber(e.substr(7, 5)) + 1;
        if (length < 1) {
            AddLoadProblem(where() + ": the field length is below 2; the field was skipped.");
            continue;
        }
        if (start - 1 >= dataLength) {
            AddLoadProblem(where() + ": the field starts beyond the end of the data.");
        } else if (start - 1 + length > dataLength) {
            AddLoadProblem(where() + ": the field runs beyond the end of the data.");
        } else if (start - 1 + length < dataLength && variableData[static_cast<size_t>(start - 1 + length)] != kEndOfField) {
            AddLoadProblem(where() + ": the field does not end with a field terminator.");
        }
        octets.clear();
        if (start - 1 < dataLength) octets.append(variableData, static_cast<size_t>(start - 1), static_cast<size_t>(length));
        // Field and record terminators are structure: data never carries them. A
        // length that runs over a terminator is cut back to it.
        size_t structure = std::string::npos;
        for (size_t i = 0; i < octets.size(); ++i) {
            if (octets[i] == kEndOfField || octets[i] == kEndOfRecord) {
                structure = i;
                break;
            }
        }
        if (structure != std::string::npos) {
            AddLoadProblem(where() + ": the field length runs over a terminator; the field was cut there.");
            octets.resize(structure);
        }

        const int before = store_.Count();
        if (!IsControlTag(tag)) {
            if (removeDuplicative035Fields_ && TagIs(tag, "035")) {
                const std::string afterCode = octets.size() > 4 ? octets.substr(4) : std::string();
                if (afterCode == remembered001) continue;
            }
            fieldText.clear();
            if (octets.size() > 2) fieldText.append(octets, 2, std::string::npos);
            FldAdd(tag, octets.substr(0, 2), fieldText, false);
        } else if (octets.find(kDelimiter) == std::string::npos) {
            FldAdd(tag, "", octets, false);
            if (TagIs(tag, "001")) remembered001 = octets;
        } else if (!TagIs(tag, "007")) {
            FldAdd(tag, "", octets, false);
        } else {
            FldAdd(tag, "", Rebuild007(octets), false);
        }
        if (store_.Count() == before && !TagIs(tag, "008")) {
            if (!IsThreeDigitTag(tag))
                AddLoadProblem(where() + ": the tag is not three digits; the field was skipped.");
            else if (!lastStoreError_.empty())
                AddLoadProblem(where() + ": " + lastStoreError_);
        }
    }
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
