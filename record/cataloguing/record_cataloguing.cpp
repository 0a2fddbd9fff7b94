// DEVI control numbers in 035 $a and the removal of nonfiling characters.

#include "record/cataloguing/record_cataloguing.h"

#include "chars/utf8_char.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/utli_misc_non_utf8.h"
#include "record/model/utf8_marc_record_internal.h"

using namespace marc_record_internal;

namespace {

// Upper-cases the first letter of the first word, past a leading delimiter and code.
void UpperFirstWord(std::string& text, bool utf8Mode, Utf8CharClass& chars) {
    size_t at = 0;
    if (text.size() >= 2 && text[0] == kDelimiter) at = 2;
    while (at < text.size() && text[at] == ' ') ++at;
    if (at >= text.size()) return;
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80 || !utf8Mode) {
        text[at] = UpperAscii(text[at]);
        return;
    }
    const size_t octets = std::min<size_t>(static_cast<size_t>(Utf8OctetCountOf(lead)), text.size() - at);
    chars.SetUtf8Char(std::string_view(text).substr(at, octets));
    text.replace(at, octets, chars.Utf8CharUCase());
}

}  // namespace

bool NormalizeDeviNumber(const Utf8MarcRecordClass& record, const std::string& text, std::string& result) {
    bool devi = UpperAscii(text.substr(0, 7)) == "(OCOLC)";
    if (!devi) {
        const std::string first3 = text.substr(0, 3);
        devi = first3 == "ocm" || first3 == "ocl" || first3 == "ocn" || text == "oc" ||
               (text.size() >= 3 && text.compare(0, 2, "oc") == 0 && text[2] >= '1' && text[2] <= '9');
    }
    if (!devi) return false;
    result = UtliMiscNonUtf8::FormatDeviNumber(text, record.DeviNumbersHaveLeadingZeroes(),
                                               !record.RemoveDeviAlphabeticPrefix(), true);
    return true;
}

bool RemoveNonfilingZone(const Utf8MarcRecordClass& record, std::string& text) {
    const std::string begin = record.Utf8Mode() ? std::string("\xC2\x98") : std::string("\x88");
    const std::string end = record.Utf8Mode() ? std::string("\xC2\x9C") : std::string("\x89");
    const size_t b = begin.size();
    const size_t e = end.size();
    bool removed = false;
    if (text.find(begin) == std::string::npos && text.find(end) == std::string::npos) return false;
    // Positions are 0-based here; the scan runs from the end of the text to its start.
    for (long p = static_cast<long>(text.size()) - 1; p >= 0; --p) {
        if (static_cast<size_t>(p) >= text.size()) continue;
        const size_t at = static_cast<size_t>(p);
        if (text.compare(at, b, begin) == 0) {
            removed = true;
            for (size_t q = at + b;; ++q) {
                if (q >= text.size()) {
                    text.resize(at);
                    break;
                }
                if (text[q] == kDelimiter) {
                    text.erase(at, q - at);
                    break;
                }
                if (text.compare(q, e, end) == 0) {
                    text.erase(at, q + e - at);
                    if (at == 0 || at == 2) UpperFirstWord(text, record.Utf8Mode(), record.CharObject());
                    break;
                }
            }
        } else if (text.compare(at, e, end) == 0) {
            long r = p - 1;
            for (; r >= 0; --r) {
                const size_t ra = static_cast<size_t>(r);
                if (text.compare(ra, b, begin) == 0) break;
                if (text[ra] == kDelimiter) {
                    const size_t from = std::min(ra + 2, at);
                    text.erase(from, at + e - from);
                    UpperFirstWord(text, record.Utf8Mode(), record.CharObject());
                    removed = true;
                    break;
                }
            }
            if (r < 0) {
                text.erase(0, at + e);
                UpperFirstWord(text, record.Utf8Mode(), record.CharObject());
                removed = true;
            }
        }
    }
    return removed;
}

std::string RemoveNonfilingCharacters(const Utf8MarcRecordClass& record, const std::string& recordType,
                                      const std::string& tag, std::string& indicators, const std::string& field,
                                      bool uppercaseFirstWord) {
    std::string list;
    if (recordType == "A")
        list = "130:2 430:2 530:2";
    else if (recordType.size() == 1 && std::string("BDFMPSU").find(recordType) != std::string::npos)
        list = "130:1 240:2 242:2 243:2 245:2 440:2 630:1 730:1 740:1 830:2";
    else if (recordType == "Q")
        list = "245:2 440:2 630:1 730:1 740:1";

    const size_t listed = tag.empty() ? std::string::npos : list.find(tag);
    size_t indicatorAt = std::string::npos;
    if (listed != std::string::npos && listed + 4 < list.size()) {
        const char position = list[listed + 4];
        if (position == '1' || position == '2') indicatorAt = static_cast<size_t>(position - '1');
    }
    auto setIndicatorZero = [&]() {
        if (indicatorAt == std::string::npos) return;
        if (indicators.size() <= indicatorAt) indicators.resize(indicatorAt + 1, ' ');
        indicators[indicatorAt] = '0';
    };

    std::string work = field;
    if (RemoveNonfilingZone(record, work)) {
        if (indicatorAt != std::string::npos && indicators.size() > indicatorAt && indicators[indicatorAt] >= '1' &&
            indicators[indicatorAt] <= '9')
            setIndicatorZero();
        return work;
    }

    std::string prefix;
    std::string title = work;
    const size_t subfieldA = work.find("\x1F" "a");
    if (subfieldA != std::string::npos) {
        prefix = work.substr(0, subfieldA + 2);
        title = work.substr(subfieldA + 2);
    }
    if (indicatorAt == std::string::npos) return field;
    const char countChar = indicators.size() > indicatorAt ? indicators[indicatorAt] : ' ';
    const int count = countChar >= '0' && countChar <= '9' ? countChar - '0' : 0;
    setIndicatorZero();
    if (count == 0) return field;

    size_t drop = 0;
    for (int i = 0; i < count && drop < title.size(); ++i) {
        if (!record.Utf8Mode()) {
            ++drop;
            continue;
        }
        const int octets = Utf8OctetCountOf(static_cast<unsigned char>(title[drop]));
        drop = std::min(title.size(), drop + static_cast<size_t>(octets));
    }
    title.erase(0, drop);
    if (uppercaseFirstWord) UpperFirstWord(title, record.Utf8Mode(), record.CharObject());
    return prefix + title;
}
