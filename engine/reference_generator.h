#pragma once

// The reference generator: turns the heading of a new authority record into its
// see references, by heading kind (NewHeadingKind): personal names, meeting names
// ("11"), corporate names ("10"), titles and series ("30"). The result is a list
// of reference lines joined by "|>".

#include <string>

void GenerateReferences(const std::string& heading, std::string& sourceNameForm,
                        std::string& references, std::string& surname, std::string& forenames,
                        std::string& fullerForm, std::string& trailing, bool returnParts);

// True for one to three digits.
bool IsDigitTag(const std::string& text);

// Nested runs of the personal-name branch (a run on a derived heading) go no
// deeper than this.
inline constexpr int kMaxNestedReferenceRuns = 3;

// Branches of the generator (each appends to references).
void PersonalNameReferences(const std::string& heading, std::string& sourceNameForm,
                            std::string& references, std::string& surname,
                            std::string& forenames, std::string& fullerForm,
                            std::string& trailing, bool returnParts, int depth);
void MeetingNameReferences(const std::string& heading, std::string& references);
void CorporateNameReferences(const std::string& heading, std::string& references);
void TitleSeriesReferences(const std::string& heading, std::string& sourceNameForm,
                           std::string& references);
