#include "engine/text_utilities.h"

#include "engine/engine_text.h"

std::string StuffText(const std::string& text, long start, long length, const std::string& newText) {
    if (text.empty()) return newText;
    const long size = static_cast<long>(text.size());
    if (length >= 1) {
        if (start <= 0) return newText + text;
        if (start == 1) return newText + Mid(text, length + 1);
        if (start > size) return text + newText;
        return Left(text, start - 1) + newText + Mid(text, start + length);
    }
    if (start <= 1) return newText + text;
    if (start > size) return text + newText;
    return Left(text, start - 1) + newText + Mid(text, start);
}

bool IsInitialArticle(const std::string& word) { return InWordList(kArticleList, word); }

bool FirstWordIsNotLinkWord(const std::string& text) {
    const long blank = InStr(text, " ");
    if (blank == 0) return true;
    return !IsLinkWord(Left(text, blank - 1));
}

bool IsLinkWord(const std::string& word) {
    return InWordList(kLinkWordList, PersonalNameNormalForm(word));
}

void RemoveParentheses(std::string& text) {
    text = ReplaceAll(ReplaceAll(text, "(", ""), ")", "");
}

void ExpandAbbreviatedPlaceWord(std::string& word, const std::string& itemLanguage) {
    if (word == "Ft") word = "Fort";
    else if (word == "Kungl") word = "Kungliga";
    else if (word == "Mt") word = "Mount";
    else if (word == "Pt") word = "Point";
    else if (word == "R") {
        if (itemLanguage == "ita") word = "Real";
    } else if (word == "St") word = "Saint";
}
