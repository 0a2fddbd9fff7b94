// Special 10: LCCNs and the standard numbers of one subfield (016, ISBN, ISSN, ISMN, the
// coded dates of 045, 046 and 263), checked and, as a force, cleaned up or moved.

#include "record/model/utf8_marc_record.h"
#include "record/text/ini.h"
#include "record/text/text_helpers.h"
#include "settings/message_central.h"
#include "validation/certan.h"
#include "validation/rules/rule_engine.h"
#include "validation/table_text.h"

namespace {

// The character that begins at octet `at`, whole in UTF-8.
std::string WholeCharacterAt(const std::string& text, size_t at) {
    // A position at or past the end gives an empty string. A character cut short by the end of the
    // text comes back as far as it goes, because substr stops there.
    if (at >= text.size()) return "";
    return text.substr(at, static_cast<size_t>(Utf8OctetCountOf(static_cast<unsigned char>(text[at]))));
}

std::string RemoveHyphens(std::string t) {
    std::string out;
    for (char c : t)
        if (c != '-') out += c;
    return out;
}

// ISBN, ISSN and ISMN: verdict 0 valid, 1 invalid, 2 corrected, 3 valid in $z ($y).
int CheckIsbn(const std::string& ttt, std::string& v, char s, const std::string& checkTag, std::string& msg) {
    // The working copy is cut down step by step while v keeps the text as entered: the messages
    // quote v, and comparing the rebuilt text with v at the end decides between verdicts 0 and 2.
    std::string value = v;
    bool prefixMark = false;
    // The size test comes first so that value[4] exists. "ISBN: 0306406152" loses five characters,
    // the separator among them, and then its outer blanks.
    if (value.size() >= 5 && UpperAscii(value.substr(0, 4)) == "ISBN" && (value[4] == ':' || value[4] == ' ')) {
        value = TrimBlanks(value.substr(5));
        prefixMark = true;
    }
    std::string number, q;
    size_t i = 0;
    // Blanks inside the number are skipped and the first other character ends it: "0-306 40615-2
    // (pbk.)" gives the number "0-30640615-2" and leaves "(pbk.)" as the qualifier.
    for (; i < value.size(); ++i) {
        const char c = value[i];
        if (IsDigit(c) || c == '-' || c == 'x' || c == 'X') number += c;
        else if (c != ' ') break;
    }
    q = TrimBlanks(value.substr(i));
    // The qualifier is put back after exactly one blank, so "0306406152(pbk.)" becomes "0306406152
    // (pbk.)". That alone sets no mark and no message; the verdict is 2 with msg empty.
    if (!q.empty()) q = " " + q;
    const std::string upper = UpperAscii(number);
    // Each mark compares two neighbouring steps. The case has to be compared before the hyphens
    // go, or a hyphen alone would set upperMark.
    const bool upperMark = upper != number;
    number = RemoveHyphens(upper);
    const bool hyphenMark = number.size() != upper.size();
    bool sbnMark = false;
    auto lengthMessage = [&]() {
        return q.empty() ? "ISBN (" + v + ") has incorrect length" : "ISBN (" + v + ") has incorrect length or bad data";
    };
    // Nine characters are taken as a ten-digit number without its leading zero. The zero adds 0
    // times 10 to the sum, so the check digit stays right, but the number is still reported as one
    // of wrong length.
    if (number.size() == 9) {
        number = "0" + number;
        sbnMark = true;
    } else if (number.size() != 10 && number.size() != 13) {
        msg = lengthMessage();
        return 1;
    }
    if (number.size() == 13 && !number.starts_with("978") && !number.starts_with("979")) {
        msg = "ISBN-13 (" + number + ") must begin '978' or '979'";
        return 1;
    }
    long total = 0;
    const size_t n = number.size();
    // The last character is left out because it may be X. Ten digits take the weights 10 down to
    // 2, thirteen take 1 and 3 by turns: 0306406152 adds up to 130 here, and its last digit makes
    // 132, which is 11 times 12.
    for (size_t k = 0; k + 1 < n; ++k) {
        if (!IsDigit(number[k])) {
            msg = "Unrecognized character (" + std::string(1, number[k]) + ") in ISBN (" + v + ")";
            return 1;
        }
        const int d = number[k] - '0';
        total += n == 10 ? d * static_cast<int>(10 - k) : d * (k % 2 == 0 ? 1 : 3);
    }
    const char last = number[n - 1];
    // X stands for 10 and is allowed only as the last character of a ten-character number; a
    // thirteen-digit number must end in a digit.
    if (!IsDigit(last) && !(n == 10 && last == 'X')) {
        msg = "Unrecognized character (" + std::string(1, last) + ") in ISBN (" + v + ")";
        return 1;
    }
    total += last == 'X' ? 10 : last - '0';
    if (total % (n == 10 ? 11 : 10) != 0) {
        // Subfields $y and $z may hold a number with a wrong check digit. It passes as it stands,
        // with no message and without removing hyphens. Wrong lengths and characters have already
        // been refused above, in these subfields too.
        if (s == 'y' || s == 'z') return 0;
        if (sbnMark) msg = lengthMessage();
        else if (ttt.starts_with("0"))
            msg = "Check-digit in ISBN (" + v + ") improper; revise, move to subfield $z, or delete subfield";
        else msg = "Check-digit in ISBN (" + v + ") improper; check for accuracy";
        return 1;
    }
    // This comes before the clean-up, so a valid number in 020 $z gets verdict 3 with v unchanged,
    // even if it has hyphens or a prefix.
    if (checkTag == "020" && s == 'z') {
        msg = "ISBN (" + v + ") in subfield $z is valid for use in subfield $a";
        return 3;
    }
    const std::string written = number + q;
    if (written == v) return 0;
    // One message is given, for the first mark that fits: a number with both hyphens and a small x
    // is reported for its hyphens. The texts quote v, so they must be built before v is
    // overwritten.
    if (sbnMark) msg = lengthMessage();
    else if (hyphenMark) msg = "Remove hyphen(s) from ISBN (" + v + ")";
    else if (upperMark) msg = "Need upper-case character in ISBN (" + v + ")";
    else if (prefixMark) msg = "Remove prefix from ISBN (" + v + ")";
    v = written;
    return 2;
}

int CheckIssn(const std::string& ttt, std::string& v, char s, const std::string& checkTag, std::string& msg) {
    // Nine octets, two groups of four and a hyphen, are the least that will do. The test also
    // protects substr(9) and the fixed positions read below.
    if (v.size() < 9) {
        msg = "ISSN (" + v + ") has incorrect length";
        return 1;
    }
    // Text may follow the nine characters and is kept unchanged, but a digit directly after them
    // means the number is too long.
    const std::string rest = v.substr(9);
    if (!rest.empty() && IsDigit(rest[0])) {
        msg = "Invalid character(s) (" + rest + ") in ISSN (" + v + ")";
        return 1;
    }
    const std::string number = UpperAscii(v.substr(0, 9));
    if (number[4] != '-') {
        msg = "ISSN (" + v + ") requires hyphen as 5th character";
        return 1;
    }
    long total = 0;
    int weight = 8;
    for (size_t k = 0; k < 8; ++k) {
        // The hyphen is passed over without using up a weight, so the seven digits take 8 down to
        // 2. For 0378-5955 they add up to 160, and the last digit makes 165, which is 15 times 11.
        if (k == 4) continue;
        if (!IsDigit(number[k])) {
            // The character is taken from v, not from the nine-octet cut, which can end in the
            // middle of a character of several octets.
            msg = "Invalid character (" + WholeCharacterAt(v, k) + ") in ISSN (" + v + ")";
            return 1;
        }
        total += (number[k] - '0') * weight--;
    }
    if (!IsDigit(number[8]) && number[8] != 'X') {
        msg = "Invalid character (" + WholeCharacterAt(v, 8) + ") in ISSN (" + v + ")";
        return 1;
    }
    total += number[8] == 'X' ? 10 : number[8] - '0';
    if (total % 11 != 0) {
        msg = ttt.starts_with("0") ? "Check-digit in ISSN (" + v + ") improper; revise, move to subfield $y, or delete subfield"
                                   : "Check-digit in ISSN (" + v + ") improper; check for accuracy";
        return 1;
    }
    // As with an ISBN in 020 $z, a valid number among the cancelled or incorrect ones is reported
    // with verdict 3 and left unchanged.
    if (checkTag == "022" && (s == 'y' || s == 'z')) {
        msg = "ISSN (" + v + ") in subfield $" + std::string(1, s) + " is valid for use in subfield $a";
        return 3;
    }
    // By now the first eight characters are known to be digits and a hyphen, so a final small x is
    // the one thing that can differ: "2434-561x" becomes "2434-561X". Hence the single message.
    const std::string written = number + rest;
    if (written == v) return 0;
    msg = "Need upper-case character in ISSN (" + v + ")";
    v = written;
    return 2;
}

int CheckIsmn(const std::string& ttt, std::string& v, char s, std::string& msg) {
    const std::string value = TrimBlanks(v);
    std::string number;
    size_t i = 0;
    for (; i < value.size(); ++i) {
        const char c = value[i];
        if (IsDigit(c) || c == 'M' || c == 'm' || c == '-') number += c;
        else if (c != ' ') break;
    }
    std::string q = TrimBlanks(value.substr(i));
    if (!q.empty()) q = " " + q;
    number = RemoveHyphens(UpperAscii(number));
    // The form with M is rebuilt without hyphens: "M-2306-7118-7" gives 9 for the M and 71 for the
    // digits, together 80, so it is valid and becomes "M230671187" with verdict 2. Failures in
    // this form leave msg empty, and the caller supplies its general text.
    if (number.size() == 10 && number[0] == 'M') {
        long total = 9;  // "M" counts 3, weight 3
        for (size_t k = 1; k < 10; ++k) {
            if (!IsDigit(number[k])) return 1;
            total += (number[k] - '0') * (k % 2 == 1 ? 1 : 3);
        }
        if (total % 10 != 0) return 1;
        const std::string written = number + q;
        if (written == v) return 0;
        v = written;
        return 2;
    }
    // The thirteen-digit form is only checked, not rewritten: a valid number keeps its hyphens and
    // gets verdict 0. An M among the thirteen characters is refused by the digit test.
    if (number.size() == 13) {
        long total = 0;
        for (size_t k = 0; k < 13; ++k) {
            if (!IsDigit(number[k])) {
                msg = "Unrecognized character (" + std::string(1, number[k]) + ") in ISMN (" + v + ")";
                return 1;
            }
            total += (number[k] - '0') * (k == 12 ? 1 : (k % 2 == 0 ? 1 : 3));
        }
        if (total % 10 == 0) return 0;
        if (s == 'y' || s == 'z') return 0;
        msg = ttt.starts_with("0") ? "Check-digit in ISMN (" + v + ") improper; revise, move to subfield $z, or delete subfield"
                                   : "Check-digit in ISMN (" + v + ") improper; check for accuracy";
        return 1;
    }
    // Other lengths are invalid, again with msg left empty.
    return 1;
}

int Check045(const std::string& v, char s) {
    auto number = [&](size_t at) { return LeadingSignedNumber(v.substr(at, 2)); };
    switch (s) {
        case 'a': {
            if (v.size() != 4) return 1;
            // The four characters are two pairs of a letter and a digit or hyphen. The letter a
            // takes just 0 or a hyphen, b to y take any digit: "v6v8" and "a0b-" pass, "a5b1"
            // fails.
            for (size_t h = 0; h < 4; h += 2) {
                const char a = v[h], b = v[h + 1];
                const bool ok = (a == 'a' && (b == '0' || b == '-')) || (a >= 'b' && a <= 'y' && (IsDigit(b) || b == '-'));
                if (!ok) return 1;
            }
            return 0;
        }
        case 'b': {
            // After the letter c or d come 4, 6, 8 or 10 digits, which gives the total lengths 5,
            // 7, 9 and 11 tested below. The empty test must stay first because v[0] is read next.
            if (v.empty() || (v[0] != 'c' && v[0] != 'd') || !AllDigits(v.substr(1))) return 1;
            const size_t n = v.size();
            if (n != 5 && n != 7 && n != 9 && n != 11) return 1;
            // Each longer form also passes the tests of the shorter ones: "d1963051214" is held to
            // month 12, day 31 and hour 23 in turn.
            if (n >= 7 && number(5) > 12) return 1;
            if (n >= 9 && number(7) > 31) return 1;
            if (n == 11 && number(9) > 23) return 1;
            return 0;
        }
        case 'c': return AllDigits(v) ? 0 : 1;
        default: return 0;
    }
}

int Check046(const std::string& v, char s) {
    // The size is tested before v[0] is read, so an empty $a is invalid and not an access past the
    // end.
    if (s == 'a') return v.size() == 1 && std::string("tikmnpqrs").find(v[0]) != std::string::npos ? 0 : 1;
    // These four subfields take up to four characters, each a digit, u or hyphen, so "19uu"
    // passes. Shorter values pass as well, and subfields outside a to e are not checked.
    if (s >= 'b' && s <= 'e') {
        if (v.size() > 4) return 1;
        for (char c : v)
            if (!IsDigit(c) && c != 'u' && c != '-') return 1;
    }
    return 0;
}

int Check263(const std::string& v) {
    // Four characters are a two-digit year and a month, six a four-digit year from 1999 on and a
    // month. Two hyphens may replace the month in both: "0212" and "2002--" pass, "0213" and
    // "199805" fail.
    if (v.size() == 4) {
        if (v.ends_with("--")) return AllDigits(v.substr(0, 2)) ? 0 : 1;
        const long m = LeadingSignedNumber(v.substr(2, 2));
        return AllDigits(v) && m >= 1 && m <= 12 ? 0 : 1;
    }
    if (v.size() == 6) {
        const long y = LeadingSignedNumber(v.substr(0, 4));
        if (v.ends_with("--")) return AllDigits(v.substr(0, 4)) && y >= 1999 ? 0 : 1;
        const long m = LeadingSignedNumber(v.substr(4, 2));
        return AllDigits(v) && y >= 1999 && m >= 1 && m <= 12 ? 0 : 1;
    }
    return 1;
}

int Check016(std::string& v) {
    // At most three characters are passed over in search of the first digit. A longer lead-in is
    // invalid, and so is a number with nothing after its digits.
    size_t i = 0;
    while (i < v.size() && i < 3 && !IsDigit(v[i])) ++i;
    if (i >= v.size() || !IsDigit(v[i])) return 1;
    std::string p = v.substr(0, i);
    size_t j = i;
    while (j < v.size() && IsDigit(v[j])) ++j;
    if (j >= v.size()) return 1;
    const std::string d = v.substr(i, j - i);
    std::string r = v.substr(j), m;
    // An E or L directly after the digits is set apart so that the rebuilt text has it in its
    // place: "690123456E" gets a leading and a closing blank, becomes " 690123456E " and has
    // verdict 2.
    if (!r.empty() && (r[0] == 'E' || r[0] == 'L')) {
        m = r.substr(0, 1);
        r.erase(0, 1);
    }
    if (p != "" && p != " ") return 1;
    // The number of digits decides the form. Nine digits take one leading blank and must start
    // with 67 or more; eleven take no blank and must start with 2001 or more.
    if (d.size() == 9) {
        p = " ";
        if (LeadingSignedNumber(d.substr(0, 2)) < 67) return 1;
    } else if (d.size() == 11) {
        p = "";
        if (LeadingSignedNumber(d.substr(0, 4)) < 2001) return 1;
    } else {
        return 1;
    }
    const std::string written = p + d + (m.empty() ? " " : m) + (r.empty() ? " " : r);
    if (written == v) return 0;
    v = written;
    return 2;
}

}  // namespace

// The text is split into the prefix before the first digit, the serial n and the suffix s, and
// then rebuilt in its regular form. Most findings are appended to msg without ending the check, so
// verdict 0 or 2 can come with messages; the caller must look at both. Verdict 1 is kept for text
// with no digit at all.
int RuleEngine::CheckLccn(Utf8MarcRecordClass& record, const std::string& ttt, std::string& v, std::string& prefix,
                          std::string& msg, bool lc) {
    const std::string original = v;
    std::string value = v;
    if (lc) {
        if (value.size() != 12)
            AppendLine(msg, ttt + " (" + original + ") length incorrect; must be 12 characters (including spaces)");
        // For the ;LC form the suffix is reported and cut off here, so the suffix tests further
        // down see at most blanks.
        const size_t slash = value.find('/');
        if (slash != std::string::npos) {
            AppendLine(msg, ttt + " (" + original + ") contains suffix; all suffixes now invalid");
            value = value.substr(0, slash);
        }
    }
    size_t first = 0;
    while (first < value.size() && !IsDigit(value[first])) ++first;
    prefix = value.substr(0, first);
    if (first >= value.size()) return 1;
    const std::string rest = value.substr(first);
    const size_t slash = rest.find('/');
    std::string n = rest.substr(0, slash), s = slash == std::string::npos ? std::string() : rest.substr(slash);
    // Blanks after the serial belong to the suffix: "85000002 /AC" is first split into "85000002 "
    // and "/AC", and ends as "85000002" and " /AC".
    while (!n.empty() && n.back() == ' ') {
        n.pop_back();
        s = " " + s;
    }
    auto serialCharsOk = [&](const std::string& t) {
        // A hyphen passes here without ;LC because the step below replaces it with zeros.
        for (char c : t)
            if (!IsDigit(c) && (lc || c != '-')) return false;
        return true;
    };
    if (!serialCharsOk(n)) AppendLine(msg, "Serial portion of " + ttt + " (" + n + ") contains invalid character(s)");
    if (n.find('-') != std::string::npos) {
        if (lc) AppendLine(msg, "Serial portion of " + ttt + " (" + n + ") contains invalid hyphen");
        if (n.size() > 9) AppendLine(msg, "Serial portion of " + ttt + " (" + n + ") has invalid length");
        const size_t dash = n.find('-');
        // The part after the hyphen is filled with zeros to six digits: "85-2" becomes "85000002",
        // and "2001-2" becomes "2001000002". Nine characters, two digits, a hyphen and six digits,
        // are the longest form accepted without a message.
        const std::string after = "000000" + n.substr(dash + 1);
        n = n.substr(0, dash) + after.substr(after.size() - 6);
        if (!AllDigits(n)) AppendLine(msg, "Serial portion of " + ttt + " (" + n + ") contains invalid character(s)");
    }
    const bool sHasText = s.find_first_not_of(' ') != std::string::npos;
    bool newForm = false, badLength = false;
    if (sHasText) {
        // Ten digits are the newer form, which has no suffix. Emptying s drops it from the rebuilt
        // number, so the verdict is 2.
        if (n.size() == 10) {
            newForm = true;
            s.clear();
        } else {
            badLength = n.size() != 8;
        }
    } else if (s == " ") {
        badLength = n.size() != 8;
    } else {
        if (n.size() == 10) newForm = true;
        else badLength = n.size() != 8;
    }
    if (badLength) AppendLine(msg, "Serial portion of " + ttt + " (" + n + ") has invalid length");
    if (newForm) {
        if (!s.empty()) AppendLine(msg, ttt + " (" + original + ") should not have any suffix");
    } else if (!lc) {
        // The order matters: s[0] may be read once s is known not to be empty, and s[1] once it
        // has two characters.
        if (s.empty()) AppendLine(msg, "Suffix in " + ttt + " (" + original + ") missing; should be space");
        else if (s[0] != ' ') AppendLine(msg, "Suffix in " + ttt + " (" + original + ") should start with a space");
        else if (s.size() > 1 && s[1] != '/') AppendLine(msg, "Improper suffix in " + ttt + " (" + original + "); slash needed");
    } else if (!s.empty() && s != " ") {
        AppendLine(msg, "Suffix in " + ttt + " (" + original + ") should be single space");
    }
    const bool authority = RecordKind(record) == "A";
    // The prefix width makes the regular number twelve characters long: 2 and 10 digits, or 3 and
    // 8 digits and a blank.
    const size_t width = newForm ? 2 : 3;
    std::string written;
    const bool prefixHasText = prefix.find_first_not_of(' ') != std::string::npos;
    if (prefix.empty()) {
        if (authority) AppendLine(msg, "Prefix required in " + ttt + " (" + original + ")");
        else AppendLine(msg, "Bad prefix length in " + ttt + " (" + original + "); should be " + std::to_string(width) + " spaces");
        written = std::string(width, ' ');
    } else {
        if (prefixHasText && prefix[0] == ' ') AppendLine(msg, ttt + " prefix (" + prefix + ") begins with space(s)");
        if (prefix.size() != width)
            AppendLine(msg, "Bad prefix length in " + ttt + " (" + original + "); should be " + std::to_string(width) +
                                ", including spaces");
        // Trimming and then resizing moves the letters to the left and fills up with blanks, so "
        // n" becomes "n  ". Letters beyond the width are cut off.
        written = TrimBlanks(prefix);
        written.resize(width, ' ');
    }
    if (prefixHasText) {
        // The lookup key is made from the prefix as entered, not as repaired: "n  " in an
        // authority record gives "nBBA", in another record "nBBB".
        std::string key = prefix;
        for (char& c : key)
            if (c == ' ') c = 'B';
        key += authority ? "A" : "B";
        auto it = v_.LccnPrefixCache.find(key);
        // The configuration file is read once for each key. "NONE" is stored in the cache too, so
        // an undefined prefix is not looked up again.
        if (it == v_.LccnPrefixCache.end())
            it = v_.LccnPrefixCache
                     .emplace(key, Ini::ReadIniValue(v_.ConfigurationFilePath() + "codes.cfg", "LccnPrefix", key, "NONE", 300))
                     .first;
        if (it->second == "NONE") AppendLine(msg, ttt + " prefix (" + original + ") not defined");
    }
    written += n;
    // The older form gets one blank and then the trimmed suffix: "85-2" without a prefix ends as
    // three blanks, "85000002" and one blank.
    if (!newForm) written += " " + TrimBlanks(s);
    if (written == v) return 0;
    v = written;
    return 2;
}

// ttt names the field in the messages, while checkTag chooses the rule; the two differ when the
// parameter ends in ;NNN. A checkTag without a rule of its own is checked as an ISSN in $x and as
// an ISBN in other subfields.
int RuleEngine::CheckStandardNumbers(Utf8MarcRecordClass& record, const std::string& ttt, const std::string& indicators,
                                     char s, std::string& v, std::string& prefix, std::string& msg, bool lc,
                                     const std::string& checkTag) {
    prefix.clear();
    // This branch leaves before msg is cleared, and CheckLccn appends to it, so the caller must
    // pass msg empty.
    if (checkTag == "010") return CheckLccn(record, ttt, v, prefix, msg, lc);
    msg.clear();
    if (checkTag == "016") return Check016(v);
    if (checkTag == "020") return CheckIsbn(ttt, v, s, checkTag, msg);
    if (checkTag == "022") return CheckIssn(ttt, v, s, checkTag, msg);
    if (checkTag == "024") return indicators.starts_with("2") ? CheckIsmn(ttt, v, s, msg) : 0;
    if (checkTag == "045") return Check045(v, s);
    if (checkTag == "046") return Check046(v, s);
    if (checkTag == "263") return Check263(v);
    return s == 'x' ? CheckIssn(ttt, v, s, checkTag, msg) : CheckIsbn(ttt, v, s, checkTag, msg);
}

// MatchSpecDigestion keeps the parsed form between calls: 0 not yet parsed, 1 one subfield, 2 two
// subfields, 11 and 12 the same with ;LC, 64 more when a ;NNN names the rule, and -1 to do
// nothing.
void RuleEngine::SpecialLccnPrefixAndNumbers(Utf8MarcRecordClass& record, bool force) {
    if (MatchSpecDigestion == -1) return;
    std::string p = MatchSpecCode;
    int form = MatchSpecDigestion;
    std::string checkTag;
    auto digits3 = [](const std::string& t) { return t.size() == 3 && AllDigits(t); };
    if (form == 0) {
        int extra = 0;
        // "776/x;022" is cut to "776/x" with checkTag "022" and is stored as 1 + 64 = 65. Just the
        // copy p is cut; MatchSpecCode stays whole because later calls read the three digits from
        // its end.
        if (p.size() > 5 && p[p.size() - 4] == ';' && digits3(p.substr(p.size() - 3))) {
            checkTag = p.substr(p.size() - 3);
            p.resize(p.size() - 4);
            extra = 64;
        }
        if (p.size() < 4 || p[3] != '/') return BadParameter("expected TTT/s, TTT/s,TTT/t, with ;LC or ;NNN");
        bool lcMark = false;
        if (p.size() == 14) {
            if (!p.ends_with(";LC")) return BadParameter("a fourteen-character parameter ends in ;LC");
            p.resize(11);
            lcMark = true;
        }
        if (p.size() == 5) form = 1;
        else if (p.size() == 8) {
            if (!p.ends_with(";LC")) return;
            form = 11;
        } else if (p.size() == 11) {
            if (p[5] != ',' || p[9] != '/' || p.substr(6, 3) != p.substr(0, 3) || p[10] == p[4])
                return BadParameter("the second subfield must be of the same field and have another code");
            form = lcMark ? 12 : 2;
        } else {
            return BadParameter("expected TTT/s, TTT/s,TTT/t, with ;LC or ;NNN");
        }
        MatchSpecDigestion = static_cast<int16_t>(form + extra);
    }
    form = MatchSpecDigestion;
    if (form > 64) {
        form -= 64;
        checkTag = MatchSpecCode.substr(MatchSpecCode.size() - 3);
    }
    if (form != 1 && form != 2 && form != 11 && form != 12) {
        MatchSpecDigestion = -1;
        return;
    }
    const std::string& code = MatchSpecCode;
    const std::string ttt = code.substr(0, 3);
    const char s = code[4];
    const char t = (form == 2 || form == 12) && code.size() > 10 ? code[10] : 0;
    const bool lc = form == 11 || form == 12;
    if (checkTag.empty()) checkTag = ttt;
    int entry = 0;
    for (int i = 1; i <= FieldsInvolvedCount && entry == 0; ++i)
        if (aFieldsInvolved[static_cast<size_t>(i)].Tag == ttt) entry = i;
    if (entry == 0) return;
    FieldInvolved& f = aFieldsInvolved[static_cast<size_t>(entry)];
    const std::string marker{kDelimiter, s};
    const std::string text = f.FieldText;
    // The new text is built beside the old one, so positions found in text stay valid. The field
    // is written after the loop; a return from inside the loop leaves FieldText as it was.
    std::string rebuilt;
    size_t from = 0;
    bool changed = false;
    // What the check found in one number is one message on one line of the list: its
    // findings (often two views of one fault, an invalid character that is a hyphen) are
    // joined, not one to a line.
    auto error = [&](const std::string& message, const std::string& correction = "") {
        std::string line = message;
        for (size_t lf; (lf = line.find('\n')) != std::string::npos;) line.replace(lf, 1, "; ");
        MessageCentral().AddErrorMessage(ttt, 0, 0, line, correction, f.FldPointer);
    };
    auto change = [&](const std::string& message) {
        DllChangeMessageText = message;
        DllChangeMessageTag = DllErrorMessageTag = ttt;
        DllErrorMessageSeverityCode1 = DllErrorMessageSeverityCode2 = 0;
        changed = true;
    };
    while (true) {
        const size_t at = text.find(marker, from);
        if (at == std::string::npos) {
            rebuilt += text.substr(from);
            break;
        }
        rebuilt += text.substr(from, at - from);
        const size_t next = text.find(kDelimiter, at + 2);
        const std::string value = text.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
        // The next round starts at the delimiter that ended this value, so the subfields in
        // between are copied unchanged.
        from = next == std::string::npos ? text.size() : next;
        std::string c = value, prefix, msg;
        int verdict = CheckStandardNumbers(record, ttt, f.Indicators, s, c, prefix, msg, lc, checkTag);
        const std::string keep = marker + value;
        const std::string pText = prefix.find_first_not_of(' ') == std::string::npos ? "" : prefix;
        // A test stops at the first number with a message. Numbers in $z without ;LC are let
        // through, except that a valid one is still reported when the second subfield is $a.
        if (!force && !msg.empty()) {
            if (s != 'z' || lc) {
                error(msg);
                return;
            }
            if (!(t == 'a' && verdict == 3)) verdict = 0;
        }
        if (verdict == 0) {
            rebuilt += keep;
            if (!force && TestResult == 5) TestResult = 3;
            // A value the force cannot mend (an undefined prefix, say) is kept as it is;
            // what the check found in it is still said, as the test says it.
            if (force && !msg.empty() && (s != 'z' || lc)) error(msg);
            continue;
        }
        if (verdict == 1) {
            if (!force) {
                error("Carefully inspect the " + ttt + " field");
                return;
            }
            // The value moves as entered, without clean-up, and stays at its place in the field
            // under the new code. This applies to the two-subfield form without ;LC.
            if (form == 2 && (t == 'y' || t == 'z')) {
                rebuilt += std::string{kDelimiter, t} + value;
                change(ttt + " subfield $" + std::string(1, s) + " (" + value + ") moved to $" + std::string(1, t) +
                       (pText.empty() ? "" : "; LCCN prefix (" + pText + ") invalid"));
                continue;
            }
            rebuilt += keep;
            if (form == 2) continue;
            // In these fields $y and $z are where bad numbers belong, so one found there is kept
            // without a message.
            if ((ttt == "010" || ttt == "020" || ttt == "022") && (s == 'y' || s == 'z')) continue;
            error(ttt + " subfield $" + std::string(1, s) + " (" + value + ") not properly formatted" +
                  (pText.empty() ? "" : "; LCCN prefix (" + pText + ") invalid"));
            continue;
        }
        if (verdict == 2) {
            if (!force) {
                // A test gets here just when msg is empty, for instance for a missing blank before
                // a qualifier. The second text gives the field pointer, the old subfield and the
                // new one.
                error("Change " + ttt + " $" + std::string(1, s) + " to " + c,
                      "%S " + std::to_string(f.FldPointer) + " " + marker + value + " " + marker + c);
                return;
            }
            rebuilt += marker + c;
            change(ttt + " subfield $" + std::string(1, s) + " cleaned up (original:" + value + ": modified:" + c + ":)");
            TestResult = 5;
            continue;
        }
        // A valid number in the subfield of cancelled numbers.
        if (force && t != 0) {
            rebuilt += std::string{kDelimiter, t} + value;
            change(ttt + " subfield $" + std::string(1, s) + " moved to $" + std::string(1, t));
            TestResult = 5;
            continue;
        }
        v_.SetCurrentFldPointer(f.FldPointer);
        error("Carefully inspect the " + ttt + " field");
        return;
    }
    // A run that moved or cleaned up nothing leaves the field and its change marks untouched.
    if (force && changed) {
        f.FieldText = rebuilt;
        f.ChangeState = 1;
        RecordModified = true;
    }
    if (force) TestResult = 5;
}
