// The leader, the record kind it yields, and the 008 field.

#include <ctime>
#include <string>
#include <unordered_map>

#include "record/model/utf8_marc_record.h"
#include "record/model/utf8_marc_record_internal.h"

using namespace marc_record_internal;

namespace {

// The 008 of a new record of each kind, by kind letter, after its six date positions:
// the same for every record object.
const std::unordered_map<std::string, std::string>& Default008Templates() {
    static const std::unordered_map<std::string, std::string> templates = [] {
        const std::string fill = "|";
        std::unordered_map<std::string, std::string> t;
        t["A"] = "000000n" + fill + " aaannaabn          " + fill + "n ana     d";
        t["B"] = "000000n                      000 0     d";
        t["D"] = "000000n                   " + fill + "   000 0    d";
        t["F"] = "000000n           " + fill + fill + fill + "            " + fill + "     d";
        t["H"] = "0000000u    8   1001uu   0000000";
        t["M"] = "000000n           " + fill + fill + fill + "                  d";
        t["P"] = "000000n                  " + fill + "     0       d";
        t["Q"] = "000000aaaaaaaa";
        t["S"] = "000000n            " + fill + "         0         d";
        t["U"] = "0000000u    0   1001aa   0000000";
        t["W"] = "000000uuuuuuunk";
        return t;
    }();
    return templates;
}

}  // namespace

std::string Utf8MarcRecordClass::GetLeaderValue(int marcLeaderPosition, int marcLeaderLength) const {
    if (leader_.empty() || marcLeaderPosition > 23 || marcLeaderPosition + marcLeaderLength > 24) return std::string();
    if (marcLeaderPosition < 0 || marcLeaderLength <= 0) return std::string();
    return MidFromInside(leader_, static_cast<long>(marcLeaderPosition) + 1, marcLeaderLength);
}

void Utf8MarcRecordClass::ChangeLeaderValue(int startingPosition, const std::string& newLeaderValue) {
    ++revision_;
    const int n = static_cast<int>(newLeaderValue.size());
    if (n <= 0 || startingPosition < 0 || startingPosition + n > 24 || startingPosition > 23 || leader_.size() < 24)
        return;
    if (startingPosition == 6 && leader_[6] != ' ') {
        static const std::string kTextual = "acdefgijkmoprt";
        static const std::string kHoldings = "uvxy";
        const char current = leader_[6];
        const char wanted = newLeaderValue[0];
        if (kTextual.find(current) != std::string::npos) {
            if (kTextual.find(wanted) == std::string::npos) return;
        } else if (kHoldings.find(current) != std::string::npos) {
            if (kHoldings.find(wanted) == std::string::npos) return;
        } else {
            return;
        }
    }
    const char before09 = leader_[9];
    leader_.replace(static_cast<size_t>(startingPosition), static_cast<size_t>(n), newLeaderValue);
    if (startingPosition == 9 && leader_[9] != before09) {
        if (leader_[9] == 'a') {
            SwitchCharacterSetOutForLeader("U");
        } else {
            leader_[9] = ' ';
            SwitchCharacterSetOutForLeader(marc8SetForNonUtf8_);
        }
    }
    if (startingPosition == 6 || startingPosition == 7) SetRecordKind(KindOfLeader(leader_));
}

void Utf8MarcRecordClass::SetLeader(const std::string& newLeader) {
    ++revision_;
    if (newLeader.size() < 24) return;
    for (int position : {5, 6, 7, 8, 9, 17, 18, 19})
        ChangeLeaderValue(position, newLeader.substr(static_cast<size_t>(position), 1));
    leader_ = newLeader;
}

bool Utf8MarcRecordClass::SerialBibliographicRecord(const std::string& leader) const {
    // Read in place: the kind of every record read is decided by it.
    std::string_view typeAndLevel;
    if (leader.empty()) {
        if (leader_.empty()) return false;
        typeAndLevel = std::string_view(leader_).substr(std::min<size_t>(6, leader_.size()), 2);
    } else if (leader.size() == 2) {
        typeAndLevel = leader;
    } else if (leader.size() >= 7) {
        typeAndLevel = std::string_view(leader).substr(6, 2);
    } else {
        return false;
    }
    if (typeAndLevel.empty() || typeAndLevel[0] != 'a') return false;
    if (typeAndLevel.size() == 1) return true;
    return typeAndLevel[1] == 'b' || typeAndLevel[1] == 'i' || typeAndLevel[1] == 's';
}

std::string Utf8MarcRecordClass::SetFormatCode(const std::string& marcLeader) const {
    return RecordKindLetter(KindOfLeader(marcLeader));
}

RecordKind Utf8MarcRecordClass::KindOfLeader(const std::string& marcLeader) const {
    char type = 0;
    if (marcLeader.empty()) {
        if (leader_.size() > 6) type = leader_[6];
    } else if (marcLeader.size() >= 24) {
        type = marcLeader[6];
    } else {
        type = marcLeader[0];
    }
    // The level decides only between books and serials, by its own reading of the text.
    const char serialLevel = type == 'a' && SerialBibliographicRecord(marcLeader) ? 's' : ' ';
    return RecordKindOfLeaderType(type, serialLevel);
}

std::string Utf8MarcRecordClass::Get008Value(int marc008Position, int marc008Length) const {
    if (marc008Position + marc008Length > 40 || fld008_ < 0 || marc008Position < 0 || marc008Length <= 0)
        return std::string();
    const FieldEntry& field = store_.Field(fld008_);
    if (field.FirstSfd < 0 || field.FirstSfd > field.SfdTop) return std::string(static_cast<size_t>(marc008Length), ' ');
    return MidFromInside(field.Subfields[static_cast<size_t>(field.FirstSfd)].Text, static_cast<long>(marc008Position) + 1,
                         marc008Length);
}

void Utf8MarcRecordClass::Change008Value(int startingPosition, const std::string& new008Value) {
    ++revision_;
    if (fld008_ < 0 || new008Value.empty() || startingPosition > 39 || startingPosition < 0 ||
        startingPosition + static_cast<int>(new008Value.size()) > 40)
        return;
    FieldEntry& field = store_.Field(fld008_);
    if (field.FirstSfd >= 0 && field.FirstSfd <= field.SfdTop) {
        std::string& text = field.Subfields[static_cast<size_t>(field.FirstSfd)].Text;
        if (static_cast<size_t>(startingPosition) >= text.size())
            text += new008Value;
        else
            text.replace(static_cast<size_t>(startingPosition), new008Value.size(), new008Value);
    }
    field.Changed = true;
}

std::string Utf8MarcRecordClass::Default008(const std::string& singleCharacterMarcFormatCode,
                                            const std::string& suppliedDateOfCreation) const {
    std::string date = suppliedDateOfCreation;
    if (date.size() != 6) {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char buffer[16];
        std::strftime(buffer, sizeof buffer, "%y%m%d", &local);
        date = buffer;
    }
    const auto& templates = Default008Templates();
    const auto it = templates.find(singleCharacterMarcFormatCode);
    if (it == templates.end()) return std::string();
    return date + it->second.substr(6);
}
