#include "engine/word_runs.h"

#include "engine/engine_text.h"
#include "engine/heading_state.h"

WordArray MakeWordArray(int capacity) {
    return WordArray(static_cast<size_t>(capacity < 0 ? 1 : capacity + 1));
}

int WordCapacity(const WordArray& words) {
    return words.empty() ? 0 : static_cast<int>(words.size()) - 1;
}

const WordRecord& WordAt(const WordArray& words, int i) {
    static const WordRecord kEmpty;
    if (i < 1 || i >= static_cast<int>(words.size())) return kEmpty;
    return words[static_cast<size_t>(i)];
}

bool IsSurnameParticle(const std::string& word) { return InWordList(kParticleList, word); }

void ClearNameParts(std::string& a, std::string& b, std::string& c, std::string& d, bool& flag) {
    a.clear();
    b.clear();
    c.clear();
    d.clear();
    flag = false;
}

namespace {

void ApplyParticleRule(std::string& text, bool& particleMode, const std::string& norm) {
    if (particleMode && IsSurnameParticle(norm)) {
        text = LCaseFirstWord(text);
    } else {
        text = UCaseFirstWord(text);
        particleMode = false;
    }
}

void LongerFormTest(const std::string& text, const WordRecord& word, bool& longerFlag) {
    if (LastChar(text) == '.' && word.Text.size() < word.FullerText.size()) longerFlag = true;
}

}  // namespace

void JoinWordRun(std::string& text, const WordArray& words, int from, bool particleMode,
                 bool& longerFlag, int to, int startOffset) {
    if (to < from) to = from;
    const bool personal = HeadingState().NewHeadingKind == "00";
    const WordRecord& first = WordAt(words, from);
    text = startOffset >= 1 ? Mid(first.Text, startOffset + 1) : first.Text;
    ApplyParticleRule(text, particleMode, first.Norm);
    LongerFormTest(text, first, longerFlag);
    for (int i = from + 1; i <= to; ++i) {
        const WordRecord& word = WordAt(words, i);
        ApplyParticleRule(text, particleMode, word.Norm);
        const bool noBlank = LastChar(text) == '-' || (personal && LastChar(text) == '\'');
        if (!noBlank) text += ' ';
        text += word.Text;
        LongerFormTest(text, word, longerFlag);
    }
}

void JoinWordRunFlagged(std::string& text, const WordArray& words, int from, int to,
                        bool& longerFlag) {
    if (to < from) to = from;
    text = UCaseFirstWord(WordAt(words, from).Text);
    LongerFormTest(text, WordAt(words, from), longerFlag);
    for (int i = from + 1; i <= to; ++i) {
        const WordRecord& word = WordAt(words, i);
        if (!EndsWithAnyOf(text, "-,")) text += ' ';
        text += word.Text;
        LongerFormTest(text, word, longerFlag);
    }
}

void JoinWordRunCapitalised(std::string& text, const WordArray& words, int from, int to) {
    bool unused = false;
    JoinWordRunFlagged(text, words, from, to, unused);
}

void JoinFullerFormRun(std::string& text, bool& particleMode, int from, int to,
                       const WordArray& words, int startOffset) {
    if (to < from) to = from;
    const WordRecord& first = WordAt(words, from);
    text = startOffset >= 1 ? Mid(first.FullerText, startOffset + 1) : first.FullerText;
    ApplyParticleRule(text, particleMode, first.Norm);
    for (int i = from + 1; i <= to; ++i) {
        const WordRecord& word = WordAt(words, i);
        ApplyParticleRule(text, particleMode, word.FullerNorm);
        if (!EndsWithAnyOf(text, "-,")) text += ' ';
        text += word.FullerText;
    }
    text = TrimBlanks(text);
}

void JoinFullerFormRunCapitalised(std::string& text, int from, int to, const WordArray& words) {
    if (to < from) to = from;
    text = UCaseFirstWord(WordAt(words, from).FullerText);
    for (int i = from + 1; i <= to; ++i) {
        const WordRecord& word = WordAt(words, i);
        if (!EndsWithAnyOf(text, "-,") && FirstChar(word.FullerText) != '-') text += ' ';
        text += word.FullerText;
    }
    text = TrimBlanks(text);
}

void CopyFullerForms(int n, int& counter, WordArray& words, const WordArray& tokens) {
    for (int i = 1; i <= n; ++i) {
        if (i > WordCapacity(words)) break;
        words[static_cast<size_t>(i)].FullerText = WordAt(tokens, i).Text;
        words[static_cast<size_t>(i)].FullerNorm = WordAt(tokens, i).Norm;
        ++counter;
    }
}

void CopyFullerFormsCounted(int& flag, int n, int& counter, const WordArray& tokens,
                            WordArray& words) {
    if (flag != 0) flag = n;
    CopyFullerForms(n, counter, words, tokens);
}

void PlaceTextBeforeSubfieldC(std::string& first, std::string& scratch, std::string& third,
                              std::string& text) {
    const std::string c = Sf('c');
    std::string* part = nullptr;
    if (ContainsNonEmpty(first, c)) part = &first;
    else if (ContainsNonEmpty(third, c)) part = &third;
    if (!part) {
        first = c + text;
        text.clear();
        return;
    }
    const long at = InStr(*part, c);
    scratch = Left(*part, at + 1);
    const std::string after = TrimBlanks(Mid(*part, at + 2));
    const long next = InStr(after, kDelim);
    if (next == 0) {
        std::string title = after;
        if (!EndsWithAnyOf(title, "-'")) title += ' ';
        *part = scratch + title + text;
    } else if (next == 1) {
        *part = c + text + after;
    } else {
        std::string title = TrimBlanks(Left(after, next - 1));
        std::string rest = Mid(after, next);
        if (LastChar(title) == ',') {
            title = DropLast(title);
            rest = "," + rest;
        }
        scratch += title;
        if (!EndsWithAnyOf(scratch, "-'")) scratch += ' ';
        *part = scratch + text + rest;
    }
    text.clear();
}
