#pragma once

// The words that series numberings are read with: caption words of many languages,
// series and new-series designations, and the abbreviations captions are reduced to.
// Every list is in matching form (upper case, no diacritics, no punctuation). A word
// list as text holds its words between single blanks with a blank at each end.

#include <cstddef>
#include <string>

namespace series_numbering {

// Caption words ("V", "BD", "HEFT", ...), in the order of the list text; "PT" is listed
// twice.
extern const char* const kCaptionWords[];
extern const size_t kCaptionWordCount;

// Groups of full caption words (blank-separated) and the abbreviation each becomes.
struct CaptionGroup {
    const char* words;
    const char* abbreviation;
};
extern const CaptionGroup kCaptionAbbreviationGroups[];
extern const size_t kCaptionAbbreviationGroupCount;

inline constexpr const char* kNewSeriesWords =
    " ALTER ALTERA N NEW NEUE NUEVA NIEUWE NOU NOUV NOUVA NOUVELLE NOVA NOVAIA NUOV NUOVA NUWE NY ";
inline constexpr const char* kSeriesWords =
    " COLLANA DIVISION DIZI DIZISI F FG FOL FOLDJDEN FOLJD FOLJDEN FOLGE KOLO P PERIODE RADA REDA REEKS REIHE "
    "REKKE S SARJA SER SERI SERIA SERIE SERIES SERIIA SERIJA SKUPINA ";
inline constexpr const char* kOutOfSeriesWords = " H HORS ";
inline constexpr const char* kNewSeriesAbbreviations = " NFBD NS ";
inline constexpr const char* kChapterWords = " CHAPTER CHAP KAPITEL KAP ";
inline constexpr const char* kOrdinalPrefixes = " DAI TI DI ";
inline constexpr const char* kCounterWords =
    " BU BUNSATSU CHI CHUNG FEN GO HAO HEN KAN KOZA NEN PIEN SATSU SEIJI SETSU SHU SOSHO TSE ZHONG ";
// Word runs between numbers: full words, "*" and the abbreviation, group after group.
inline constexpr const char* kWordRunAbbreviations =
    " BOOKS *BOOK COMMAND CMND CMD *CD COLLOQUE CONGRESS *CONG SUPPLEMENTO SUPPLEMENTA SUPLEMENTO SUPP SUPPL "
    "SUPPLEMENT SUPPLEMENTBD SUPPLEMENTBAND SUPPLEMENTARY SUPPLEMENTS SUPPLEMENTUM *SUP";
inline constexpr const char* kSingleLetterCaptions = " D F H J N P R S T ";
inline constexpr const char* kRomanNumeralLetters = "IVXLCDM";
inline constexpr const char* kHeadingStopWords = " & AN AND AT DE E FOR IN OF THE TO ";
inline constexpr const char* kHeadingArticles = " A AN THE ";

// The caption abbreviation table as one text: each full word after a blank, each group
// closed by a blank, "*" and its abbreviation.
std::string CaptionAbbreviationText();

// Whether `word` is in a list text (blank, word, blank); the empty word never is.
bool InWordList(const std::string& list, const std::string& word);
// The abbreviation a "*"-table text gives a word, or "" when the word is not a key.
std::string AbbreviationIn(const std::string& table, const std::string& word);
// First and last word of a text (split at blanks, outer blanks ignored).
std::string FirstWord(const std::string& text);
std::string LastWord(const std::string& text);
// Takes the first word off `text`, which keeps the rest trimmed.
std::string TakeFirstWord(std::string& text);
bool IsCapitalLetter(char c);
bool IsAsciiLetter(char c);
// The octet at a 1-based position, '\0' outside the text.
char OctetAt(const std::string& text, long position);

}  // namespace series_numbering
