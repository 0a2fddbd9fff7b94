#pragma once

// Reference lines of personal names and the small word tests of the generator.
// A reference line is tag (3), two indicators, then the field text; the lines of
// one run are joined by "|>". The key list holds "*" + key + "*" per line.

#include <string>

inline const char* const kNobilityTitleList =
    "*BARON*BARONESS*COMTE*COMTESSE*COUNT*COUNTESS*DUCHESS*DUCHESSA*DUKE*DUQUE*EARL*FREIHERR*"
    "FURST*GRAF*HERZOG*KNIAZ*LANDGRAVE*MARCHESE*MARQUES*MARQUESS*MARQUIS*MARQUISE*SEIGNEUR*"
    "VICOMTE*VISCONDE*VISCOUNT*VISCOUNTESS*VOIVODE*";

// Appends "|>" (when the list is not empty) and the line.
void AppendReferenceLine(std::string& references, const std::string& line);

// The key of a text: delimiters and codes blanked, local matching form.
std::string ReferenceKey(const std::string& text);

void AddPersonalNameReference(std::string& references, std::string& keys,
                              const std::string& indicators, const std::string& surname,
                              const std::string& forenames, const std::string& fuller,
                              const std::string& trailing, const std::string& others,
                              bool hasTitle, bool includeOthers, const std::string& titleSlot);

bool IsInitialsOnly(const std::string& word);

void MatchWordNumbers(int& first, int& second, const std::string& text,
                      const std::string& phraseA, const std::string& phraseB);

void DropFinalPunctuation(std::string& text);
