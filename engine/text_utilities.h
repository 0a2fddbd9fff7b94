#pragma once

// Small text and heading operations shared by the heading engine and the create
// operation.

#include <string>

inline const char* const kArticleList = "*LA*LES*LE*LOS*LAS*EL*DER*DIE*DAS*L*A*AN*THE*IL*GLI*THE*A*AN*";
inline const char* const kLinkWordList = "*Y* *UND* *ET* *DER* *DEN* *MAC* *MC*";
inline const char* const kFinalStopAbbreviationList =
    "*ARR*BART*CENT*CO*DEPT*DR*ESQ*ETC*INC*JR*LTD*M*PPT*REV*";

// Splice: the stretch of Length at Start replaced by NewText (see the table of
// rows in the implementation).
std::string StuffText(const std::string& text, long start, long length, const std::string& newText);

bool IsInitialArticle(const std::string& word);
bool FirstWordIsNotLinkWord(const std::string& text);
// A word whose personal-name matching form is in the link-word list.
bool IsLinkWord(const std::string& word);
void RemoveParentheses(std::string& text);
// The fixed expansions of abbreviated place words; itemLanguage is 008/35-37 of
// the source record.
void ExpandAbbreviatedPlaceWord(std::string& word, const std::string& itemLanguage);
