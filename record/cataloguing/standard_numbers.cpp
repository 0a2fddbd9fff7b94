// Standard numbers: comparison forms of 010, 020, 022 and 035 numbers, check digits of
// ISBN-10, ISBN-13 (EAN-13), ISSN and old-form ISMN, and ISBN-10/13 conversion. None of
// them raises on odd input.

#include "record/cataloguing/standard_numbers.h"

#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace {

const char kIsbnCharacters[] = "0123456789X-";

int DigitValue(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

std::string WithoutHyphens(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '-') out += c;
    return out;
}

// The EAN-13 check digit of the first twelve characters (a non-digit counts 0).
char Ean13Check(const std::string& twelve) {
    int total = 0;
    for (size_t i = 0; i < 12 && i < twelve.size(); ++i) total += DigitValue(twelve[i]) * (i % 2 == 0 ? 1 : 3);
    return static_cast<char>('0' + (10 - total % 10) % 10);
}

// The number without hyphens, and what follows its first character that no ISBN holds
// (" (pbk.)"), hyphens removed there too.
void SplitIsbnQualifier(const std::string& text, std::string& number, std::string& qualifier) {
    number = WithoutHyphens(text);
    qualifier.clear();
    const size_t cut = number.find_first_not_of(kIsbnCharacters);
    if (cut == std::string::npos) return;
    qualifier = number.substr(cut);
    number.resize(cut);
}

void KeepOnlyCharactersIn(std::string& text, const std::string& allowed) {
    for (size_t i = text.size(); i-- > 0;)
        if (allowed.find(text[i]) == std::string::npos) text.erase(i, 1);
}

}  // namespace

std::string NormalizeStandardNumber(const Utf8MarcRecordClass& record, const std::string& standardNumberTag,
                                    const std::string& standardNumberText) {
    static const std::string kLettersDigitsBlank = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
    std::string text;
    if (standardNumberTag == "010" || standardNumberTag == "020") {
        text = TrimBlanks(SafeUCase(record.Utf8Mode(), standardNumberText, &record.CharObject()));
        KeepOnlyCharactersIn(text, kLettersDigitsBlank);
        return TrimBlanks(RemoveRepeatedCharacters(text, " "));
    }
    if (standardNumberTag == "022") {
        text = TrimBlanks(SafeUCase(record.Utf8Mode(), standardNumberText, &record.CharObject()));
        KeepOnlyCharactersIn(text, kLettersDigitsBlank + "-");
        for (char& c : text)
            if (c == '-') c = ' ';
        return TrimBlanks(RemoveRepeatedCharacters(text, " "));
    }
    if (standardNumberTag == "035") {
        text = TrimBlanks(SafeUCase(record.Utf8Mode(), standardNumberText, &record.CharObject()));
        const size_t close = text.find(')');
        if (!text.empty() && text[0] == '(' && close != std::string::npos) text = TrimBlanks(text.substr(close + 1));
        return text;
    }
    return TrimBlanks(standardNumberText);
}

bool CheckISXN(const Utf8MarcRecordClass&, const std::string& isbnOrIssn) {
    const std::string text = WithoutHyphens(UpperAscii(isbnOrIssn));
    const size_t length = text.size();
    if (length != 8 && length != 10 && length != 13) return false;
    if (text[0] == 'M') {
        // Old-form ISMN: "M" counts 3 at weight 3, then weights 1, 3, 1 ... over nine places.
        int total = 9;
        for (size_t i = 1; i < 10; ++i) total += DigitValue(i < length ? text[i] : '0') * (i % 2 == 1 ? 1 : 3);
        return total % 10 == 0;
    }
    const char check = text[length - 1];
    if (check != 'X' && (check < '0' || check > '9')) return false;
    if (length == 13) return check == Ean13Check(text);
    int total = 0;
    const int top = static_cast<int>(length);
    for (int i = 0; i < top - 1; ++i) {
        if (text[static_cast<size_t>(i)] < '0' || text[static_cast<size_t>(i)] > '9') return false;
        total += DigitValue(text[static_cast<size_t>(i)]) * (top - i);
    }
    total += check == 'X' ? 10 : DigitValue(check);
    return total % 11 == 0;
}

std::string ConvertISBN13To10(const Utf8MarcRecordClass&, const std::string& isbn13) {
    std::string number, qualifier;
    SplitIsbnQualifier(isbn13, number, qualifier);
    if (number.size() < 13 || number.compare(0, 3, "978") != 0) return isbn13;
    const std::string nine = number.substr(3, 9);
    int total = 0;
    for (size_t i = 0; i < 9; ++i) total += DigitValue(nine[i]) * static_cast<int>(10 - i);
    const int check = 11 - total % 11;
    const std::string checkCharacter = check == 10 ? "X" : check == 11 ? "0" : std::string(1, static_cast<char>('0' + check));
    // The qualifier ("(pbk.)") stays with the number, as the conversion the other way keeps it.
    return nine + checkCharacter + qualifier;
}

std::string ConvertISBN10To13(const Utf8MarcRecordClass&, const std::string& isbn10) {
    std::string number, qualifier;
    SplitIsbnQualifier(isbn10, number, qualifier);
    std::string base;
    if (number.size() == 10)
        base = "978" + number.substr(0, 9);
    else if (number.size() == 9)
        base = "9780" + number.substr(0, 8);
    else
        return number + qualifier;
    return base + Ean13Check(base) + qualifier;
}
