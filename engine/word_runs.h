#pragma once

// Word records of the heading engine and the procedures that turn runs of them
// into name texts.

#include <string>
#include <vector>

struct WordRecord {
    std::string Text;        // as written, with its punctuation
    std::string Norm;        // matching form
    std::string FullerText;  // fuller form as written (personal names)
    std::string FullerNorm;  // its matching form
    int SplitFlag = 0;
    bool EndOfSubfield = false;  // ends with "." and a delimiter follows
};

// Entries indexed from 1; entry 0 is unused.
using WordArray = std::vector<WordRecord>;

WordArray MakeWordArray(int capacity);
int WordCapacity(const WordArray& words);
// Entry i, or an empty entry when i lies outside the array.
const WordRecord& WordAt(const WordArray& words, int i);

inline const char* const kParticleList =
    "*A*AF*AM*AN*AUF*AUS'M*AV*BEN*D*D'*DA*DALL*DAS*DE*DE'*DEGLI*DEI*DEL*DELL*DELLA*DELLO*"
    "DEN*DER*DI*DIE*DO*DOS*DU*E*EL*HET*IBN*L*LA*LAS*LE*LES*LOS*OP*TE*TEN*TER*VAN*VANDEN*"
    "VON*UND*Y*ZU*ZUM*ZUR*";

bool IsSurnameParticle(const std::string& word);

void ClearNameParts(std::string& a, std::string& b, std::string& c, std::string& d, bool& flag);

// Words from..to as written; the first word from character startOffset + 1 on when
// startOffset is 1 or more. Particle mode by value.
void JoinWordRun(std::string& text, const WordArray& words, int from, bool particleMode,
                 bool& longerFlag, int to, int startOffset = 0);
void JoinWordRunFlagged(std::string& text, const WordArray& words, int from, int to,
                        bool& longerFlag);
void JoinWordRunCapitalised(std::string& text, const WordArray& words, int from, int to);
// Fuller forms; particle mode by reference (ends at the first word that is not a
// particle).
void JoinFullerFormRun(std::string& text, bool& particleMode, int from, int to,
                       const WordArray& words, int startOffset = 0);
void JoinFullerFormRunCapitalised(std::string& text, int from, int to, const WordArray& words);

// Fuller forms of tokens 1..n into words 1..n; the counter goes up for each.
void CopyFullerForms(int n, int& counter, WordArray& words, const WordArray& tokens);
// The same, after setting flag to n when flag is not 0.
void CopyFullerFormsCounted(int& flag, int n, int& counter, const WordArray& tokens,
                            WordArray& words);

// Places text in the $c title held by first or, failing that, by third; then
// empties text.
void PlaceTextBeforeSubfieldC(std::string& first, std::string& scratch, std::string& third,
                              std::string& text);
