#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The current-character object: one character at a time, kept in views that are
// always set together (UTF-8 octets, UCS octets, their hexadecimal renderings and the
// UTF-8 value), with the stateless codecs, the named character constants and the
// table lookups (case forms, general category, digit value) of that character.
//
// Text is a byte string, one element per octet. The UTF-8 value of a character is its
// UTF-8 octets read as one unsigned big-endian number (U+00A0, C2 A0, is 0xC2A0); it
// keys every character table. UCS octets are the UTF-16 form written big-endian: two
// octets, or a surrogate pair of four octets above U+FFFF.
//
// Nothing here throws or reports: malformed UTF-8, odd UCS lengths and bad hex digits
// all give defined results. Each user holds its own instance; the tables behind the
// lookups are constants shared by every instance.
class Utf8CharClass {
public:
    Utf8CharClass();

    // --- Current character and its views (utf8_char.cpp)

    // The current character's UTF-8 octets (empty when none is set).
    const std::string& Utf8Char() const { return utf8Char_; }
    // Takes the first character of `value`: as many octets as its first octet
    // announces (fewer when the text ends first); no continuation check. The empty
    // text empties the current character but keeps the last octet count.
    void SetUtf8Char(std::string_view value);

    // The current character's UCS octets (0, 2 or 4).
    const std::string& UcsChar() const { return ucsChar_; }
    // 2 or 4 octets are taken whole, more than 4 give their first 2, 0 empties the
    // character; 1 or 3 octets are ignored (the views are re-derived unchanged).
    void SetUcsChar(std::string_view value);

    // UcsChar as upper-case hex, two digits per octet ("00E9", "D83DDE00"); "" if empty.
    std::string UcsHex() const;
    // The current character becomes UcsHex2Utf8(hex).
    void SetUcsHex(std::string_view hex);

    // The UTF-8 value of the current character; 0 when it is empty.
    int64_t Utf8CharAsc() const { return utf8CharAsc_; }
    // Utf8Char as upper-case hex, two digits per octet ("C3A9"); "" if empty.
    std::string Utf8CharHex() const;

    // "P" or "V": the scheme the per-character normalization rules follow.
    const std::string& NormalizationScheme() const { return normalizationScheme_; }
    // First character after trimming blanks, upper-cased; anything but P or V is "V".
    void SetNormalizationScheme(std::string_view scheme);

    // True unless the character lies below U+0370, in U+2070-U+209F or in
    // U+FE20-U+FE23 (compared on the UTF-8 value, so stray octets count as Roman).
    bool Utf8CharNonRoman() const;

    // --- Codecs (utf8_char_codec.cpp); none validates its input

    // Octet count (1-4) announced by the first octet of `sChar`: 0x00-0xBF give 1
    // (a stray continuation octet counts alone), C0-DF 2, E0-EF 3, F0-FF 4. For an
    // empty `sChar`, the octet count of the last non-empty current character (0 on a
    // new object).
    int16_t Utf8CharOctets(std::string_view sChar) const;
    // 1-based position of the first octet of the character holding position `lPtr`
    // (cut to the text's length); 0 for an empty text, 1 for positions 0 and 1, a
    // negative position comes back unchanged. Steps back over any run of
    // continuation octets.
    static int32_t Utf8CharFindFirstOctet(std::string_view sIn, int32_t lPtr);
    // The octets as one unsigned big-endian number (the last four count); 0 if empty.
    static int64_t Utf8Asc(std::string_view sUtf8Character);
    // UCS octets of one UTF-8 character, taken by octet count with the marker bits
    // masked away (a single octet 80-FF reads as the Latin-1 character of that number).
    static std::string Utf82Ucs(std::string_view sUtf8Character);
    // UTF-8 octets of 2 or 4 UCS octets (a lone surrogate unit is encoded as it is).
    static std::string Ucs2Utf8(std::string_view sUcsCharacter);
    // UTF-8 octets of a hexadecimal code point in either case: 1-4 digits, 5-6 digits
    // up to 10FFFF, or 8 digits read as a surrogate pair. Bad digits count as far as
    // HexDecode reads them ("ZZ" is U+0000).
    static std::string UcsHex2Utf8(std::string_view sInput);
    // UTF-8 octets of a code-point number: 0-10FFFF as itself, any other number by its
    // low 16 bits (-1 is U+FFFF).
    static std::string UcsNumericToUtf8(int32_t lInputValue);
    // The first octet as two upper-case hex digits ("41"); "" for an empty text.
    static std::string Char2Hex(std::string_view text);

    // --- Case forms (utf8_char_case.cpp); the character itself when it has none

    std::string Utf8CharLCase() const;
    std::string Utf8CharUCase() const;

    // --- Category and digit value (utf8_char_category.cpp)

    // Two-letter general category of the current character, "ZZ" for a character with
    // a compatibility decomposition, "" for one the table does not hold. Looked up at
    // most once per current character and kept in the category cache below.
    std::string Utf8CharCategory();
    // Decimal value 0-9 of the first character of `sChar` (0 unless it is an "Nd"
    // digit of one of the known digit blocks); `sChar` becomes the current character
    // unless it equals it already.
    int16_t Utf8CharVal(std::string_view sChar);

    // --- Structure characters (stored at construction)

    std::string MarcDelimiter() const { return marcDelimiter_; }
    std::string MarcEndOfRecord() const { return marcEndOfRecord_; }
    std::string MarcEndOfField() const { return marcEndOfField_; }
    std::string MarcFill() const { return marcFill_; }
    std::string MarcEscape() const { return marcEscape_; }
    std::string Utf8NonSortBegin() const { return utf8NonSortBegin_; }
    std::string Utf8NonSortEnd() const { return utf8NonSortEnd_; }
    std::string MarcNonSortEnd() const { return marcNonSortEnd_; }
    static std::string MarcNonSortBegin();

    // --- Named characters (utf8_char_constants.cpp)
    // Marc8X gives the MARC-8 octets, Utf8X the UTF-8 octets. Where a MARC-8 form
    // takes `characterSet` (the output character-set code of the record in hand),
    // only "V" (Voyager) and, for Marc8LScript, "O" (DEVI) change the result; the
    // code is compared whole and case-sensitively.

    static std::string Marc8Umlaut();
    static std::string Utf8Umlaut();
    static std::string Marc8Circumflex();
    static std::string Utf8Circumflex();
    static std::string Marc8Hacek();
    static std::string Utf8Hacek();
    static std::string Marc8OEUpper();
    static std::string Utf8OEUpper();
    static std::string Marc8AEUpper();
    static std::string Utf8AEUpper();
    static std::string Marc8Grave();
    static std::string Utf8Grave();
    static std::string Marc8MiagkiiZnak();
    static std::string Utf8MiagkiiZnak();
    static std::string Marc8Tilde();
    static std::string Utf8Tilde();
    static std::string Marc8OELower();
    static std::string Utf8OELower();
    static std::string Marc8AELower();
    static std::string Utf8AELower();
    static std::string Marc8ExclamationInverted(std::string_view characterSet);
    static std::string Utf8ExclamationInverted();
    static std::string Marc8QuestionInverted(std::string_view characterSet);
    static std::string Utf8QuestionInverted();
    static std::string Marc8Macron();
    static std::string Utf8Macron();
    static std::string Marc8Breve();
    static std::string Utf8Breve();
    static std::string Marc8DotAbove();
    static std::string Utf8DotAbove();
    static std::string Marc8LigatureLeft();
    static std::string Utf8LigatureLeft();
    static std::string Marc8LigatureRight();
    static std::string Utf8LigatureRight();
    static std::string Marc8CommaHighOffCenter();
    static std::string Utf8CommaHighOffCenter();
    static std::string Marc8AcuteDouble();
    static std::string Utf8AcuteDouble();
    static std::string Marc8Candrabindu();
    static std::string Utf8Candrabindu();
    static std::string Marc8HookRight();
    static std::string Utf8HookRight();
    static std::string Marc8BritishPound();
    static std::string Utf8BritishPound();
    static std::string Marc8DSlashUpper();
    static std::string Utf8DSlashUpper();
    static std::string Marc8ThornUpper();
    static std::string Utf8ThornUpper();
    static std::string Marc8Copyright(std::string_view characterSet);
    static std::string Utf8Copyright();
    static std::string Marc8Registered();
    static std::string Utf8Registered();
    static std::string Marc8OSlashUpper();
    static std::string Utf8OSlashUpper();
    static std::string Marc8OSlashLower();
    static std::string Utf8OSlashLower();
    static std::string Marc8Eth();
    static std::string Utf8Eth();
    static std::string Marc8ThornLower();
    static std::string Utf8ThornLower();
    static std::string Marc8Degree(std::string_view characterSet);
    static std::string Utf8Degree();
    static std::string Marc8PlusMinus();
    static std::string Utf8PlusMinus();
    static std::string Marc8Acute();
    static std::string Utf8Acute();
    static std::string Marc8Angstrom();
    static std::string Utf8Angstrom();
    static std::string Marc8Cedilla();
    static std::string Utf8Cedilla();
    static std::string Marc8LSlashUpper();
    static std::string Utf8LSlashUpper();
    static std::string Marc8LSlashLower();
    static std::string Utf8LSlashLower();
    static std::string Marc8Flat();
    static std::string Utf8Flat();
    static std::string Marc8DotMiddle();
    static std::string Utf8DotMiddle();
    static std::string Marc8OHookUpper();
    static std::string Utf8OHookUpper();
    static std::string Marc8OHookLower();
    static std::string Utf8OHookLower();
    static std::string Marc8UHookLower();
    static std::string Utf8UHookLower();
    static std::string Marc8UHookUpper();
    static std::string Utf8UHookUpper();
    static std::string Marc8Alif();
    static std::string Utf8Alif();
    static std::string Marc8Ayn();
    static std::string Utf8Ayn();
    static std::string Marc8IDotless();
    static std::string Utf8IDotless();
    static std::string Marc8LScript(std::string_view characterSet);
    static std::string Utf8LScript();
    static std::string Marc8Pressing(std::string_view characterSet);
    static std::string Utf8Pressing();
    static std::string Marc8Sharp(std::string_view characterSet);
    static std::string Utf8Sharp();
    static std::string Marc8QuestionPseudo();
    static std::string Utf8QuestionPseudo();
    static std::string Marc8DotBelow();
    static std::string Utf8DotBelow();
    static std::string Marc8DotBelowDouble();
    static std::string Utf8DotBelowDouble();
    static std::string Marc8CircleBelow();
    static std::string Utf8CircleBelow();
    static std::string Marc8UnderscoreDouble();
    static std::string Utf8UnderscoreDouble();
    static std::string Marc8Underscore();
    static std::string Utf8Underscore();
    static std::string Marc8HookLeft();
    static std::string Utf8HookLeft();
    static std::string Marc8CedillaRight();
    static std::string Utf8CedillaRight();
    static std::string Marc8Upadhmaniya();
    static std::string Utf8Upadhmaniya();
    static std::string Marc8TildeDoubleLeft();
    static std::string Utf8TildeDoubleLeft();
    static std::string Marc8TildeDoubleRight();
    static std::string Utf8TildeDoubleRight();
    static std::string Marc8CommaHighCentered();
    static std::string Utf8CommaHighCentered();
    static std::string Marc8DSlashLower();
    static std::string Utf8DSlashLower();
    static std::string Marc8Alpha(std::string_view characterSet);
    static std::string Utf8Alpha();
    static std::string Marc8Beta(std::string_view characterSet);
    static std::string Utf8Beta();
    static std::string Marc8Gamma(std::string_view characterSet);
    static std::string Utf8Gamma();
    static std::string Marc8Superscript0(std::string_view characterSet);
    static std::string Utf8Superscript0();
    static std::string Marc8Superscript1(std::string_view characterSet);
    static std::string Utf8Superscript1();
    static std::string Marc8Superscript2(std::string_view characterSet);
    static std::string Utf8Superscript2();
    static std::string Marc8Superscript3(std::string_view characterSet);
    static std::string Utf8Superscript3();
    static std::string Utf8Superscript4();
    static std::string Utf8Superscript5();
    static std::string Utf8Superscript6();
    static std::string Utf8Superscript7();
    static std::string Utf8Superscript8();
    static std::string Utf8Superscript9();
    static std::string Utf8SuperscriptPlus();
    static std::string Utf8SuperscriptMinus();
    static std::string Utf8SuperscriptParensLeft();
    static std::string Utf8SuperscriptParensRight();
    static std::string Utf8Subscript0();
    static std::string Utf8Subscript1();
    static std::string Utf8Subscript2();
    static std::string Utf8Subscript3();
    static std::string Utf8Subscript4();
    static std::string Utf8Subscript5();
    static std::string Utf8Subscript6();
    static std::string Utf8Subscript7();
    static std::string Utf8Subscript8();
    static std::string Utf8Subscript9();
    static std::string Utf8SubscriptPlus();
    static std::string Utf8SubscriptMinus();
    static std::string Utf8SubscriptParensLeft();
    static std::string Utf8SubscriptParensRight();
    static std::string Marc8TvyerdiZnak();
    static std::string Utf8TvyerdiZnak();

    // Direction controls.
    static std::string Utf8RightToLeftMarker();
    static std::string Utf8LeftToRightMarker();
    static std::string Utf8LeftToRightEmbedding();
    static std::string Utf8PopDirectionalFormatting();
    static std::string Utf8RightToLeftEmbedding();
    static std::string Utf8LeftToRightOverride();
    static std::string Utf8RightToLeftOverride();

    static std::string Utf8CircumflexBelow();
    static std::string Utf8TildeBelow();
    static std::string Utf8SLong();
    // The double-width marks are two octets, the half marks they replace three.
    static std::string Utf8DoubleWidthLigature();
    static std::string Utf8DoubleWidthTilde();

private:
    // Structure characters, written only by the constructor.
    std::string marcDelimiter_;
    std::string marcEndOfField_;
    std::string marcEndOfRecord_;
    std::string marcFill_;
    std::string marcEscape_;
    std::string utf8NonSortBegin_;
    std::string utf8NonSortEnd_;
    std::string marcNonSortEnd_;

    // The current character. Change it only through SetUtf8Char / SetUcsChar /
    // SetUcsHex (or, for a MARC-8 character, SetUtf8Char with syncInProgress_ raised,
    // which leaves ucsChar_ describing the previous character).
    std::string utf8Char_;
    std::string ucsChar_;
    std::string normalizationScheme_ = "V";
    // Category cache: utf8CharCategory_ belongs to the current character only while
    // utf8CharCategoryKnown_ is true; every change of the character clears the flag.
    // Code that fills it itself looks the category up through Utf8CharCategory().
    std::string utf8CharCategory_;
    int64_t utf8CharAsc_ = 0;
    // Octet count the first octet of the last non-empty character announced; it may
    // exceed utf8Char_.size() when the text that set it ended early.
    int16_t utf8CharOctetCount_ = 0;
    // True while one view setter refreshes the other, so they do not recurse.
    bool syncInProgress_ = false;
    bool utf8CharCategoryKnown_ = false;

public:
    // --- Normalization, substitution and entity references of one character (utf8_char_norm.cpp)

    // The normalized piece of the current character: the text that stands for it when
    // headings are compared without regard to case, diacritics and most punctuation
    // (empty, one blank, capitals or digits, or the character itself). `sScheme` "P"
    // (exactly) is the NACO form, anything else the local form; they differ only for
    // "@". The delimiter 0x1F survives only while NormalizationScheme() is "P".
    std::string Utf8CharNorm(std::string_view sScheme);
    // One UTF-8 character to its decomposed or plain form (precomposed Latin letters
    // to base letter and marks, typographic characters to ASCII, the alveolar click to
    // the delimiter, a list of private-use characters to the ideographs they stand
    // for). `sReturnChar` gets the replacement, or a copy of the input when nothing
    // applies (false). An input of two or more octets becomes the current character.
    bool SubstituteUtf8Char(std::string_view sInputChar, std::string& sReturnChar);
    // The 16-bit value the setters give one character (UcsHex read as a number): the
    // character is read by its lead octet's length, without checks; kNoUtf8CharUnit for
    // an empty text or four octets (a surrogate pair).
    static constexpr char32_t kNoUtf8CharUnit = 0xFFFFFFFF;
    static char32_t Utf8CharUnit(std::string_view sChar);
    // SubstituteUtf8Char without making the input the current character.
    static bool SubstituteUtf8Octets(std::string_view sInputChar, std::string& sReturnChar);
    // False when SubstituteUtf8Octets keeps every character of this 16-bit value as it is
    // (the value has no row in the substitution tables); true when it may replace one.
    static bool MaySubstituteUnit(char32_t unit);
    // The lead octets of the characters of two or three octets whose 16-bit value
    // MaySubstituteUnit may answer true for: text whose characters begin with other
    // lead octets (combining marks, most scripts but Latin) is kept without asking it.
    static const std::array<bool, 256>& LeadsOfSubstitutedUnits();

private:
    // The category rules of Utf8CharNorm, each for the current character.
    std::string NacoNormLowercaseLetter() const;
    std::string NacoNormUppercaseLetter() const;
    std::string NacoNormConnectorPunctuation() const;
    std::string NacoNormDashPunctuation() const;
    std::string NacoNormOpenPunctuation() const;
    std::string NacoNormClosePunctuation() const;
    std::string NacoNormOtherPunctuation(std::string_view sScheme) const;
    std::string NacoNormModifierSymbol() const;
    std::string NacoNormMathSymbol() const;
    std::string NacoNormOtherSymbol() const;
    std::string NacoNormControl() const;
    std::string NacoNormSpecialCategory() const;
    // The current character's code point (from its UTF-8 octets; 0 when empty).
    char32_t NormCodePoint() const;

public:

    // --- One-character MARC-8 conversion (utf8_char_marc8.cpp)

    // One MARC-8 character (one byte, three for EACC) to UTF-8. `sTableDesignation` is
    // an escape designation ("s", "(N", ")4", "$1", ...) or a graphic-set code ("1" to
    // "9", ":", ";"); `sCharacterSetIn` "V" reads the Latin set in the Voyager layout.
    // A failure leaves `sUtf8Character` empty, `bChanged` false, `bCharacterError` true.
    static void TranslateMarc2Utf8OneCharacter(std::string_view sCharacterSetIn,
                                               std::string_view sTableDesignation,
                                               std::string_view sMarc8Character,
                                               std::string& sUtf8Character, bool& bChanged,
                                               bool& bCharacterError);
    // One UTF-8 character (or one ASCII or control byte) to MARC-8: the bytes (none,
    // one, or three for EACC) and the graphic-set code. `sCharacterSetOut` "V" and "O"
    // consult their override rows first. On failure `sTableName` is "1",
    // `bCharacterError` true, `bChanged` untouched, and `sMarc8Character` empty for a
    // character that went to the tables, untouched for a rejected control character.
    static void TranslateUtf82MarcOneCharacter(std::string_view sCharacterSetOut,
                                               std::string& sTableName,
                                               std::string_view sUtf8Character,
                                               std::string& sMarc8Character, bool& bChanged,
                                               bool& bCharacterError);
    // The current character becomes a MARC-8 character: a single byte read in the
    // Latin set of the Voyager layout, or a text of character-set code, graphic-set
    // code or designation character, and byte. Nothing changes when it has no
    // conversion.
    void SetMarc8Char(std::string_view value);
    // One octet from the last two characters read as hexadecimal: "0"-"9", "A"-"E" at
    // their values, any other character as F; one character reads as "0" + it; "" for "".
    static std::string Hex2Char(std::string_view sString);

private:
    // EACC code (three bytes) to UTF-8, and UTF-8 to the lowest EACC code of the
    // character; the flag is true on a miss, with an empty output.
    static void LookUpEaccInTable(std::string_view sEacc, std::string& sUtf8, bool& bError);
    static void LookUpUtf8InEaccTable(std::string_view sUtf8, std::string& sEacc, bool& bError);
};
