#pragma once

// Finding the heading in the transcribed statements of the cited record (title
// and statement of responsibility, edition, publication), for the 670 $b.

#include <string>

// kind: "A" series and titles, "B" personal names, "C" corporate and meeting
// names. Always returns 0; found receives the text (empty when not found).
int FindHeadingInTranscription(const std::string& heading, const std::string& kind,
                               const std::string& surname, const std::string& forenames,
                               std::string& found, const std::string& statement245,
                               const std::string& statement250, const std::string& statement26X,
                               std::string& title, std::string& titleMatchingForm,
                               std::string& examinedText);

// Kind "A"; true only when the text came from the traced series statements.
bool FindTitleInSeriesStatement(const std::string& heading, std::string& found);

// Statement words are examined up to this many per part.
inline constexpr int kMaxStatementWords = 1000;

// The personal-name matcher over one statement part: 1 when a name was found.
int MatchNameInStatementWords(std::string& examinedText, const std::string& partMatchingText,
                              std::string& scratch, std::string& found,
                              const std::string& surnameMatch, const std::string& forenamesMatch,
                              const std::string& forenames, const std::string& surname,
                              int wordCount);
