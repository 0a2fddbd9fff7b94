#pragma once

#include <string>

// The author part of the 670 citation, from the bibliographic 1XX: ends in one
// blank, or is empty. sameAsCompare: a 130 without its qualifier matches compareText.
std::string HeadingPlainText(const std::string& fieldText, const std::string& tag,
                             const std::string& compareText, bool& sameAsCompare);

// Takes relator subfields off the chosen heading and settles whether its final full
// stop belongs to it (asking the cataloguer at most once per create operation).
void CleanInputHeadingEnd(const std::string& tag, std::string& heading);
