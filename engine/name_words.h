#pragma once

// Personal-name parts cut into words, and the alignment of the fuller form (the
// $q, or the name as the source gives it) with the words of the name.

#include <string>

#include "engine/word_runs.h"

// mode: 1 surname, 2 forenames, 0 fuller form.
void SplitNameWords(const std::string& text, int& count, bool& endsWithStop, WordArray& table,
                    int mode, int maximum, bool keepLowerHyphen);

// Matching forms agree when the shorter is the beginning of the longer.
bool WordFormsAgree(const std::string& a, const std::string& b);

void AlignFullerForm(int nF, int nQ, int& surnameFullCount, int& forenameFullCount, int nS,
                     int& fullerForenameEnd, WordArray& F, WordArray& S, const WordArray& Q);

void AlignAbbreviatedFullerForm(const std::string& surname, const std::string& forenames,
                                int nS, int& surnameFullCount, int nF, int& forenameFullCount,
                                int& fullerForenameEnd, int nQ, WordArray& S, WordArray& F,
                                const WordArray& Q);
