#include "engine/name_words.h"

#include "engine/engine_text.h"
#include "engine/heading_state.h"

namespace {

const char* const kEmptyForm = "+++_";

// Whether the word ends at position p (1-based) of the work text.
bool EndsWordAt(const std::string& work, long p, int mode, bool keepLowerHyphen) {
    const char c = work[static_cast<size_t>(p - 1)];
    if (c == ' ' || c == '.') return true;
    if (c == '-') {
        const bool lowerNext = IsLowerLetter(CharAt(work, p + 1));
        return !lowerNext || !keepLowerHyphen;
    }
    if (c == '\'' && p == 2 && (mode == 1 || mode == 2) && (work[0] == 'L' || work[0] == 'l'))
        return true;
    return false;
}

void GiveFuller(WordArray& to, int i, const WordRecord& from) {
    if (i < 1 || i > WordCapacity(to)) return;
    to[static_cast<size_t>(i)].FullerText = from.Text;
    to[static_cast<size_t>(i)].FullerNorm = from.Norm;
}

std::string Initials(const WordArray& words, int n, bool reversed) {
    std::string out;
    for (int k = 1; k <= n; ++k) {
        const int i = reversed ? n - k + 1 : k;
        out += CharAt(WordAt(words, i).Norm, 1);
    }
    return out;
}

void AllToForenames(int nQ, int& forenameFullCount, int& fullerForenameEnd, WordArray& F,
                    const WordArray& Q) {
    if (fullerForenameEnd != 0) fullerForenameEnd = nQ;
    for (int j = 1; j <= nQ; ++j) {
        if (j > WordCapacity(F)) break;
        GiveFuller(F, j, WordAt(Q, j));
        ++forenameFullCount;
    }
}

void SplitAssignment(int nF, int nQ, int& surnameFullCount, int& forenameFullCount,
                     int& fullerForenameEnd, WordArray& F, WordArray& S, const WordArray& Q) {
    if (fullerForenameEnd != 0) fullerForenameEnd = nF;
    for (int j = 1; j <= nF && j <= nQ; ++j) {
        GiveFuller(F, j, WordAt(Q, j));
        ++forenameFullCount;
    }
    for (int j = nF + 1; j <= nQ; ++j) {
        if (j - nF > WordCapacity(S)) break;
        GiveFuller(S, j - nF, WordAt(Q, j));
        ++surnameFullCount;
    }
}

}  // namespace

void SplitNameWords(const std::string& text, int& count, bool& endsWithStop, WordArray& table,
                    int mode, int maximum, bool keepLowerHyphen) {
    std::string work = text + "  ";
    while (!TrimBlanks(work).empty()) {
        long p = 2;
        const long size = static_cast<long>(work.size());
        while (p <= size && !EndsWordAt(work, p, mode, keepLowerHyphen)) ++p;
        if (p > size) p = size;
        const std::string word = TrimBlanks(Left(work, p));
        work = TrimLeadingBlanks(Mid(work, p + 1));
        if (LastChar(word) == '.') endsWithStop = true;
        if (count >= maximum || count + 1 > WordCapacity(table)) return;
        ++count;
        WordRecord& entry = table[static_cast<size_t>(count)];
        entry.Text = word;
        entry.Norm = PersonalNameNormalForm(word);
        if (entry.Norm.empty()) entry.Norm = kEmptyForm;
    }
}

bool WordFormsAgree(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    return a.compare(0, n, b, 0, n) == 0;
}

void AlignFullerForm(int nF, int nQ, int& surnameFullCount, int& forenameFullCount, int nS,
                     int& fullerForenameEnd, WordArray& F, WordArray& S, const WordArray& Q) {
    HeadingEngineState& state = HeadingState();
    if (nF >= nQ) {
        int k = 0;
        for (int j = 1; j <= nQ; ++j)
            if (WordAt(Q, j).Norm == WordAt(S, 1).Norm) {
                k = j;
                break;
            }
        if (k == 0) {
            AllToForenames(nQ, forenameFullCount, fullerForenameEnd, F, Q);
            return;
        }
        if (fullerForenameEnd != 0) fullerForenameEnd = k - 1;
        for (int j = 1; j <= k - 1; ++j) {
            GiveFuller(F, j, WordAt(Q, j));
            ++forenameFullCount;
        }
        for (int j = k; j <= nQ; ++j) {
            if (j - k + 1 > WordCapacity(S)) break;
            GiveFuller(S, j - k + 1, WordAt(Q, j));
            ++surnameFullCount;
        }
        return;
    }
    if (nF == 0) {
        AllToForenames(nQ, forenameFullCount, fullerForenameEnd, F, Q);
        return;
    }
    if (nF == 1 && nQ == 2 && WordAt(F, 1).Norm == WordAt(Q, 2).Norm) {
        F[1].FullerText = WordAt(Q, 1).Text + " " + WordAt(Q, 2).Text;
        F[1].FullerNorm = WordAt(Q, 1).Norm + " " + WordAt(Q, 2).Norm;
        return;
    }
    if (nS >= 1 && WordFormsAgree(WordAt(S, 1).Norm, WordAt(Q, nQ - nS + 1).Norm)) {
        SplitAssignment(nF, nQ, surnameFullCount, forenameFullCount, fullerForenameEnd, F, S, Q);
        return;
    }
    const std::string in = Initials(F, nF, false) + Initials(S, nS, false);
    if (in == Initials(Q, nQ, false) && nS == 1 && nQ >= 2 &&
        WordAt(Q, nQ).Norm == WordAt(S, 1).Norm) {
        state.FullerFormHoldsSurname = true;
        SplitAssignment(nF, nQ, surnameFullCount, forenameFullCount, fullerForenameEnd, F, S, Q);
        return;
    }
    if (in == Initials(Q, nQ, true)) {
        // The fuller form gives the surname first.
        state.TranscriptionMatchFlag = true;
        for (int j = 1; j <= nS; ++j) GiveFuller(S, j, WordAt(Q, j));
        for (int e = 1; e <= nF; ++e) GiveFuller(F, e, WordAt(Q, nS + e));
        return;
    }
    int g = 0;
    while (g < nS && WordAt(S, g + 1).Norm == WordAt(Q, g + 1).Norm) ++g;
    if (g < 1) g = 1;
    if (nQ - g + 1 == nS) {
        state.TranscriptionMatchFlag = true;
        for (int i = 1; i <= g; ++i) GiveFuller(S, i, WordAt(Q, i));
        for (int i = g + 1; i <= nQ; ++i) GiveFuller(F, i, WordAt(Q, i));
        return;
    }
    AllToForenames(nQ, forenameFullCount, fullerForenameEnd, F, Q);
}

void AlignAbbreviatedFullerForm(const std::string& /*surname*/, const std::string& /*forenames*/,
                                int nS, int& surnameFullCount, int nF, int& forenameFullCount,
                                int& fullerForenameEnd, int nQ, WordArray& S, WordArray& F,
                                const WordArray& Q) {
    auto plain = [&] {
        AlignFullerForm(nF, nQ, surnameFullCount, forenameFullCount, nS, fullerForenameEnd, F, S,
                        Q);
    };
    auto allToSurname = [&] { CopyFullerForms(nQ, surnameFullCount, S, Q); };
    auto agree = [&](const WordArray& a, int i, int j) {
        return WordFormsAgree(WordAt(a, i).Norm, WordAt(Q, j).Norm);
    };
    if (nS == 0) {
        plain();
        return;
    }
    if (nF >= 1) {
        if (agree(F, 1, 1)) {
            const WordRecord& f1 = WordAt(F, 1);
            const WordRecord& s1 = WordAt(S, 1);
            if (LastChar(f1.Text) == '.' && LastChar(s1.Text) == '.' && f1.Norm == s1.Norm) {
                if (nQ >= 2 && nF > 1) {
                    if (!agree(F, 2, 2)) allToSurname();
                    else plain();
                } else if (nQ >= 2 && nS > 1) {
                    if (agree(S, 2, 2)) allToSurname();
                    else plain();
                } else {
                    plain();
                }
            } else {
                plain();
            }
        } else if (agree(S, 1, 1)) {
            // The fuller form begins with the surname.
            for (int j = 1; j <= nS; ++j) {
                GiveFuller(S, j, WordAt(Q, j));
                ++surnameFullCount;
            }
            for (int i = 1; nS + i <= nQ; ++i) {
                if (i > WordCapacity(F)) break;
                GiveFuller(F, i, WordAt(Q, nS + i));
                ++forenameFullCount;
            }
        } else {
            plain();
        }
        return;
    }
    // No forenames.
    if (agree(S, 1, 1)) {
        if (LastChar(WordAt(S, 1).Text) == '.' || (nQ > 1 && nS > 1 && agree(S, 2, 2))) {
            allToSurname();
            return;
        }
    } else {
        if (nS >= 2 && agree(S, 2, 2)) {
            allToSurname();
            return;
        }
        if (nS < nQ && agree(S, 1, nQ - nS + 1)) {
            for (int j = 1; j <= nQ - nS; ++j) {
                if (j > WordCapacity(F)) break;
                GiveFuller(F, j, WordAt(Q, j));
                ++forenameFullCount;
            }
            for (int k = 1; nQ - nS + k <= nQ; ++k) {
                GiveFuller(S, k, WordAt(Q, nQ - nS + k));
                ++surnameFullCount;
            }
            return;
        }
    }
    CopyFullerFormsCounted(fullerForenameEnd, nQ, forenameFullCount, Q, F);
}
