// Personal-name branch of the reference generator: the parse of the heading into
// surname, forenames, fuller form and trailing subfields, then the 400 forms.

#include <exception>

#include "engine/engine_text.h"
#include "engine/heading_state.h"
#include "engine/name_words.h"
#include "engine/personal_reference_words.h"
#include "engine/reference_generator.h"
#include "engine/reference_lines.h"
#include "engine/text_utilities.h"
#include "engine/word_runs.h"

namespace {

// A blank joins two texts unless the first ends with "-" or "'".
std::string JoinTight(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (EndsWithAnyOf(a, "-'")) return a + b;
    return a + " " + b;
}

// A split at word `k` of `words` (k >= 2) that would begin a surname with a nasab word or
// with the name after one, cutting "ibn ʻAlī" or "ben Ephraim" in two or taking "Ibn" off a
// name entered under it ("Khaldūn, Ibn").
bool SplitsNasab(const WordArray& words, int k) {
    const auto nasab = [&words](int i) {
        return i >= 1 && i < static_cast<int>(words.size()) && InWordList(kNasabWords, words[static_cast<size_t>(i)].Norm);
    };
    return nasab(k) || nasab(k - 1);
}

// The first year of a heading's dates, 0 for none ("1224?-1317" gives 1224).
int FirstYearOfDates(const std::string& trailing) {
    const long at = InStr(trailing, Sf('d'));
    if (at == 0) return 0;
    int year = 0, digits = 0;
    for (const char ch : TextBeforeDelimiter(Mid(trailing, at + 2))) {
        if (ch >= '0' && ch <= '9') {
            year = year * 10 + (ch - '0');
            ++digits;
        } else if (digits > 0) {
            break;
        }
    }
    return digits >= 3 ? year : 0;
}

class PersonalRun {
public:
    PersonalRun(std::string& references, int depth) : refs_(references), depth_(depth) {}

    void Run(const std::string& heading, std::string& sourceNameForm, std::string& surname,
             std::string& forenames, std::string& fullerForm, std::string& trailing,
             bool returnParts);

private:
    // --- the run's slots ---
    std::string& refs_;
    int depth_;
    std::string keys_;
    std::string indicators_;
    WordArray S_ = MakeWordArray(25), F_ = MakeWordArray(25), Q_ = MakeWordArray(50);
    int n_ = 0, m_ = 0, nQ_ = 0;
    int sFull_ = 0, fFull_ = 0, fullerForenameEnd_ = 0;
    bool surnameAbbreviated_ = false, forenamesAbbreviated_ = false;
    bool hasTitle_ = false, hasInnerTitle_ = false;
    // The title ends in a particle ("duc de", "sieur de", "Marquess of"): the heading is
    // entered under the title's territorial designation, and the forenames hold the
    // person's own name. A one-word title ("graf", "Baron") is a term of rank after the
    // name and moves nowhere.
    bool enteredUnderTitle_ = false;
    std::string title_;  // the title as written
    std::string surnameText_;
    std::string others_, othersCopy_, trailing_, trailingCopy_;
    bool fullerFromSource_ = false;
    std::string fuller_;
    // The name is a forename whatever its indicator says (a sovereign, a name in religion):
    // never inverted.
    bool forenameEntry_ = false;

    std::string sSlot_, fSlot_, qSlot_, tSlot_, scratch_;
    bool expanded_ = false;
    bool includeOthers_ = true;
    bool particleMode_ = false;

    void Clear() { ClearNameParts(sSlot_, fSlot_, qSlot_, tSlot_, expanded_); }
    // Adds the slots; true when the builder took the line.
    bool Add() {
        const size_t before = refs_.size();
        AddPersonalNameReference(refs_, keys_, indicators_, sSlot_, fSlot_, qSlot_, trailing_,
                                 others_, hasTitle_, includeOthers_, tSlot_);
        return refs_.size() != before;
    }
    void Restore() {
        others_ = othersCopy_;
        trailing_ = trailingCopy_;
    }

    // Joins; each reports whether it took a longer form and adds that to Expanded.
    bool JS(std::string& out, int from, int to) {
        bool flag = false;
        JoinWordRun(out, S_, from, particleMode_, flag, to);
        expanded_ = expanded_ || flag;
        return flag;
    }
    std::string JS(int from, int to) {
        std::string out;
        JS(out, from, to);
        return out;
    }
    bool JF(std::string& out, int from, int to) {
        bool flag = false;
        JoinWordRunFlagged(out, F_, from, to, flag);
        expanded_ = expanded_ || flag;
        return flag;
    }
    std::string JF(int from, int to) {
        std::string out;
        JF(out, from, to);
        return out;
    }
    std::string SF(int from, int to) {
        std::string out;
        JoinFullerFormRun(out, particleMode_, from, to, S_);
        return out;
    }
    std::string FF(int from, int to) {
        std::string out;
        JoinFullerFormRunCapitalised(out, from, to, F_);
        return out;
    }

    bool Parse(const std::string& heading, std::string& sourceNameForm, std::string& surname,
               std::string& forenames, std::string& fullerForm, std::string& trailing,
               bool returnParts);
    void Forms(const std::string& sourceNameForm);
    void ForenameOnly();
    void SurnameOnly();
    void SurnameAndForenames();
    // The steps of SurnameAndForenames, in its order.
    void InnerTitleInDirectOrder();
    void AbbreviatedSurname();
    bool ForenamesFromFullerForm();
    void SourceFormSharesSurname();
    void ElidedPrefix();
    void CompoundSurnames();
    void LowerCaseForenames();
    void TitleAfterForenames();
    void TitleOfNobleUnderSurname();
    void FullerFormAsForenames();
    void ArabicNameInDirectOrder();
    void NameInAnotherSpelling();
    void NestedRun(const std::string& derived);
    std::string source_;  // the name as the source gives it (the 670 $b's form)
};

void PersonalRun::Run(const std::string& heading, std::string& sourceNameForm,
                      std::string& surname, std::string& forenames, std::string& fullerForm,
                      std::string& trailing, bool returnParts) {
    if (HeadingState().TranscriptionMatchFlag) return;
    indicators_ = HeadingState().NewHeadingIndicators;
    keys_ = "*" + ReferenceKey(heading) + "*";
    try {
        if (!Parse(heading, sourceNameForm, surname, forenames, fullerForm, trailing, returnParts))
            return;
        Forms(sourceNameForm);
    } catch (const std::exception&) {
        // The run ends; the lines it made stay.
    }
}

bool PersonalRun::Parse(const std::string& heading, std::string& sourceNameForm,
                        std::string& surname, std::string& forenames, std::string& fullerForm,
                        std::string& trailing, bool returnParts) {
    const std::string c = Sf('c');
    // Title text for the source form.
    std::string titleForSource;
    if (const long at = InStr(heading, c); at > 0) {
        titleForSource = NormV(TrimBlanks(TextBeforeDelimiter(Mid(heading, at + 2))));
    }
    std::string work = TrimBlanks(heading);
    if (FirstChar(work) == kDelimiter) work = TrimBlanks(Mid(work, 3));

    if (const long at = InStr(work, Sf('d')); at > 0) {
        trailing_ = Mid(work, at);
        work = TrimBlanks(Left(work, at - 1));
    }
    if (const long at = InStrRev(work, c); at > 0 && InStr(work, kDelim, at + 2) == 0) {
        trailing_ = Mid(work, at) + trailing_;
        work = TrimBlanks(Left(work, at - 1));
    }
    if (LastChar(work) == ',') {
        work = TrimBlanks(DropLast(work));
        if (!trailing_.empty()) trailing_ = "," + trailing_;
    }
    if (const long at = InStr(work, Sf('q')); at > 0) {
        fuller_ = TrimBlanks(Mid(work, at + 2));
        work = TrimBlanks(Left(work, at - 1));
        if (FirstChar(fuller_) == '(') fuller_ = TrimBlanks(Mid(fuller_, 2));
        if (const long d = InStr(fuller_, kDelim); d > 0) {
            trailing_ = Mid(fuller_, d) + trailing_;
            fuller_ = TrimBlanks(Left(fuller_, d - 1));
        }
        if (LastChar(fuller_) == ')') fuller_ = TrimBlanks(DropLast(fuller_));
        // "Proudhon, P.-J.,$q(Pierre Joseph)": the comma before the $q is the name's
        // end, as before a $d.
        if (LastChar(work) == ',') {
            work = TrimBlanks(DropLast(work));
            if (!trailing_.empty() && FirstChar(trailing_) != ',') trailing_ = "," + trailing_;
        }
    }
    if (const long at = InStr(work, kDelim); at > 0) {
        hasInnerTitle_ = ContainsNonEmpty(work, c);
        others_ = Mid(work, at);
        work = TrimBlanks(Left(work, at - 1));
        if (LastChar(work) == ',') work = TrimBlanks(DropLast(work));
    }
    trailingCopy_ = trailing_;
    othersCopy_ = others_;

    // A title in the trailing part.
    if (const long at = InStr(trailing_, c); at > 0) {
        const std::string candidate = TrimBlanks(TextBeforeDelimiter(Mid(trailing_, at + 2)));
        const std::string form = PersonalNameNormalForm(candidate);
        const long lastBlank = InStrRev(form, " ");
        if (lastBlank == 0) {
            hasTitle_ = !form.empty() && InWordList(kNobilityTitleList, form);
        } else {
            const std::string last = Mid(form, lastBlank + 1);
            hasTitle_ = InWordList(kFinalTitleParticles, last) &&
                        (last != "D" || LastChar(candidate) == '\'');
            enteredUnderTitle_ = hasTitle_;
        }
        if (hasTitle_) title_ = candidate;
    }

    // Surname and forenames.
    std::string surnamePart, forenamePart;
    long comma = 0;
    for (long p = 2; p <= static_cast<long>(work.size()); ++p)
        if (work[static_cast<size_t>(p - 1)] == ',' && work[static_cast<size_t>(p - 2)] != '\\') {
            comma = p;
            break;
        }
    std::string evidence;
    const ForenameEntry entry = ForenameEntryOf(heading, evidence);
    forenameEntry_ = entry == ForenameEntry::RoyalOrdinal || entry == ForenameEntry::Religion;
    const char firstIndicator = indicators_.empty() ? ' ' : indicators_[0];
    if (forenameEntry_ && firstIndicator != '3') {
        forenamePart = work;
    } else if (comma > 0 && comma < static_cast<long>(work.size())) {
        surnamePart = Left(work, comma - 1);
        forenamePart = TrimBlanks(Mid(work, comma + 1));
    } else {
        const char ind1 = indicators_.empty() ? ' ' : indicators_[0];
        // Numeration makes the name a forename even under a surname indicator (the
        // create road tells the cataloguer of the indicator).
        if (ind1 == '0' || (ind1 != '3' && NumberedNameInDirectOrder(heading))) forenamePart = work;
        else if (ind1 == '3') return false;
        else surnamePart = work;
    }
    if (work.empty()) return false;
    surnameText_ = surnamePart;

    if (returnParts) {
        surname = surnamePart;
        forenames = forenamePart;
        fullerForm = fuller_;
        trailing = others_ + trailing_;
    }

    SplitNameWords(surnamePart, n_, surnameAbbreviated_, S_, 1, 25, false);
    SplitNameWords(forenamePart, m_, forenamesAbbreviated_, F_, 2, 25, !surnamePart.empty());

    // The source form stands in for a missing fuller form. A heading without forenames whose
    // name the source gives with more after it ("Kesavaraj Adhikari Sastri" for "Kesavaraj
    // Adhikari, $c Sastri") has no fuller form there: its words would give the name twice
    // ("Kesavaraj Adhikari, Kesavaraj Adhikari Sastri").
    const std::string sourceWords = " " + NormV(sourceNameForm) + " ";
    const std::string surnameWords = " " + NormV(surnamePart) + " ";
    const bool sourceGoesOnAfterSurname = forenamePart.empty() && !NormV(surnamePart).empty() &&
                                          Contains(sourceWords, surnameWords) && !EndsWith(sourceWords, surnameWords);
    // A source that prints the surname otherwise ("H. Perenty" for "Parenty, Henry") is no
    // fuller form of the heading's name: it gives a reference of its own.
    const std::string printedSurname = Mid(TrimBlanks(sourceNameForm), InStrRev(TrimBlanks(sourceNameForm), " ") + 1);
    const bool spelledOtherwise = !surnamePart.empty() && SurnameSpelledOtherwise(printedSurname, surnamePart);
    if (fuller_.empty() && surnamePart != sourceNameForm && !sourceNameForm.empty() && !sourceGoesOnAfterSurname &&
        !spelledOtherwise) {
        fuller_ = sourceNameForm;
        fullerFromSource_ = true;
    }
    if (!titleForSource.empty() && !fuller_.empty()) {
        std::string accumulated;
        for (long p = 1; p <= static_cast<long>(fuller_.size());) {
            const std::string ch = CharAt(fuller_, p);
            accumulated += ch == " " ? std::string(" ") : NormV(ch);
            p += static_cast<long>(ch.size());
            if (accumulated == titleForSource) {
                fuller_ = Mid(fuller_, p);
                break;
            }
        }
    }
    if (!TrimBlanks(fuller_).empty()) {
        bool fullerAbbreviated = false;
        SplitNameWords(fuller_, nQ_, fullerAbbreviated, Q_, 0, 50, false);
        fullerForenameEnd_ = fullerFromSource_ ? -1 : 0;
        if (surnameAbbreviated_ || forenamesAbbreviated_)
            AlignAbbreviatedFullerForm(surnamePart, forenamePart, n_, sFull_, m_, fFull_,
                                       fullerForenameEnd_, nQ_, S_, F_, Q_);
        else
            AlignFullerForm(m_, nQ_, sFull_, fFull_, n_, fullerForenameEnd_, F_, S_, Q_);
        if (fullerForenameEnd_ < 0) fullerForenameEnd_ = 0;
        for (int i = 1; i <= n_; ++i)
            if (S_[static_cast<size_t>(i)].FullerText.empty()) {
                S_[static_cast<size_t>(i)].FullerText = S_[static_cast<size_t>(i)].Text;
                S_[static_cast<size_t>(i)].FullerNorm = S_[static_cast<size_t>(i)].Norm;
                ++sFull_;
            }
        if (!fullerFromSource_)
            for (int i = 1; i <= m_; ++i)
                if (F_[static_cast<size_t>(i)].FullerText.empty()) {
                    F_[static_cast<size_t>(i)].FullerText = F_[static_cast<size_t>(i)].Text;
                    F_[static_cast<size_t>(i)].FullerNorm = F_[static_cast<size_t>(i)].Norm;
                    ++fFull_;
                }
    }
    return n_ > 0 || m_ > 0;
}

void PersonalRun::Forms(const std::string& sourceNameForm) {
    source_ = sourceNameForm;
    // The fuller form holds the surname.
    if (HeadingState().FullerFormHoldsSurname) {
        Clear();
        fSlot_ = fFull_ > 0 ? FF(1, fFull_) : JF(1, m_);
        sSlot_ = sFull_ > 0 ? SF(1, sFull_) : JS(1, n_);
        Add();
    }
    if (n_ == 0) ForenameOnly();
    else if (m_ == 0) SurnameOnly();
    else SurnameAndForenames();
}

void PersonalRun::NestedRun(const std::string& derived) {
    if (depth_ >= kMaxNestedReferenceRuns) return;
    std::string nested, noSource, a, b, c, d;
    PersonalNameReferences(derived, noSource, nested, a, b, c, d, false, depth_ + 1);
    if (!nested.empty()) AppendReferenceLine(refs_, nested);
}

void PersonalRun::ForenameOnly() {
    bool allDotted = true, allInitials = true;
    for (int i = 1; i <= m_; ++i) {
        if (LastChar(F_[static_cast<size_t>(i)].Text) != '.') allDotted = false;
        if (Utf8CharOctets(F_[static_cast<size_t>(i)].Norm) <
            static_cast<int>(F_[static_cast<size_t>(i)].Norm.size()))
            allInitials = false;
    }
    // 2a: initials closed up.
    if (allInitials && m_ > 1) {
        Clear();
        sSlot_ = ReplaceAll(ReplaceAll(JF(1, m_), ".", ""), " ", "");
        if (expanded_) qSlot_ = FF(1, fFull_);
        Add();
    }
    // 2b: inversions. A name with numeration or a title is a forename and stays one
    // ("John Paul II, Pope" is never "Paul, John").
    const std::string parts = othersCopy_ + trailingCopy_;
    const bool numberedOrTitled = Contains(parts, Sf('b')) || Contains(parts, Sf('c')) || forenameEntry_;
    for (int k = m_; k >= 2 && !numberedOrTitled; --k) {
        if (!IsLinkWord(F_[static_cast<size_t>(k)].Text) && !SplitsNasab(F_, k)) {
            Clear();
            const bool e1 = JF(sSlot_, k, m_);
            if (e1) qSlot_ = FF(k, fFull_);
            const bool e2 = JF(fSlot_, 1, k - 1);
            if (e2) qSlot_ = TrimBlanks(JoinTight(FF(1, k - 1), qSlot_));
            Add();
            if (e1 && !allDotted) {
                Clear();
                sSlot_ = FF(k, fFull_);
                JF(fSlot_, 1, k - 1);
                if (expanded_) qSlot_ = FF(1, k - 1);
                Add();
            }
        }
        if (allInitials) break;
    }
    // 2c: a nested run on the spelled-out forenames.
    if (allDotted && fFull_ > 1) {
        std::string derived;
        for (int i = 1; i <= fFull_; ++i)
            derived = JoinTight(derived, F_[static_cast<size_t>(std::min(i, 25))].FullerText);
        NestedRun(derived + others_ + trailing_);
    }
}

void PersonalRun::SurnameOnly() {
    bool allInitials = true;
    for (int i = 1; i <= n_; ++i)
        if (Utf8CharOctets(S_[static_cast<size_t>(i)].Norm) <
            static_cast<int>(S_[static_cast<size_t>(i)].Norm.size()))
            allInitials = false;
    // 3a
    if (allInitials && n_ > 1) {
        Clear();
        sSlot_ = ReplaceAll(ReplaceAll(JS(1, n_), " ", ""), ".", "");
        if (expanded_) qSlot_ = FF(1, fFull_);
        Add();
        Clear();
        JS(sSlot_, n_, n_);
        JS(fSlot_, 1, n_ - 1);
        if (expanded_) {
            const int c = sFull_;
            qSlot_ = SF(1, c - 1) + " " + SF(c, c);
        }
        Add();
    }
    // 3b: forenames from the fuller form.
    if (fFull_ > 0) {
        Clear();
        JS(sSlot_, 1, n_);
        if (expanded_) qSlot_ = SF(1, sFull_);
        fSlot_ = FF(1, fFull_);
        includeOthers_ = false;
        Add();
        if (surnameAbbreviated_ && sFull_ > 0) {
            Clear();
            sSlot_ = SF(1, sFull_);
            fSlot_ = FF(1, fFull_);
            Add();
        }
    }
    // 3c: words of an inner title.
    const std::string c = Sf('c');
    if (const long at = InStr(others_, c); at > 0) {
        const std::string head = Left(others_, at + 1);
        const std::string after = Mid(others_, at + 2);
        const long next = InStr(after, kDelim);
        std::string words = TrimBlanks(next > 0 ? Left(after, next - 1) : after);
        std::string rest = next > 0 ? Mid(after, next) : std::string();
        if (LastChar(words) == ',') {
            words = DropLast(words);
            rest = "," + rest;
        }
        while (Contains(words, " ")) {
            const long blank = InStrRev(words, " ");
            const std::string word = UCaseFirstWord(Mid(words, blank + 1));
            words = TrimBlanks(Left(words, blank - 1));
            if (Contains(SafeUCase(word), "OF")) continue;
            Clear();
            sSlot_ = JoinTight(word, JS(1, n_));
            if (expanded_) qSlot_ = SF(1, sFull_);
            qSlot_ = TrimBlanks(JoinTight(FF(1, fFull_), qSlot_));
            others_ = head + words + rest;
            Add();
        }
        others_ = othersCopy_;
    }
    // 3d: splits.
    bool leadingParticlesOnly = true;
    for (int i = 1; i < n_; ++i) {
        const WordRecord& w = S_[static_cast<size_t>(i)];
        if (!InWordList(kLeadingParticles, w.Norm) && !IsLinkWord(w.Text))
            leadingParticlesOnly = false;
    }
    for (int k = 1; k <= n_; ++k) {
        if (k >= 2 && (!IsLinkWord(S_[static_cast<size_t>(k)].Text) || allInitials) && !SplitsNasab(S_, k)) {
            Clear();
            const bool e1 = JS(sSlot_, k, n_);
            JS(fSlot_, 1, k - 1);
            if (IsSurnameParticle(S_[1].Norm)) fSlot_ = LCaseFirstWord(fSlot_);
            if (leadingParticlesOnly) {
                PlaceTextBeforeSubfieldC(others_, scratch_, trailing_, fSlot_);
            } else if (expanded_) {
                qSlot_ = SF(1, sFull_);
            }
            qSlot_ = TrimBlanks(JoinTight(FF(1, fFull_), qSlot_));
            Add();
            Restore();
            if (e1) {
                Clear();
                sSlot_ = SF(k, sFull_);
                fSlot_ = SF(1, k - 1);
                if (leadingParticlesOnly) PlaceTextBeforeSubfieldC(others_, scratch_, trailing_, fSlot_);
                else qSlot_ = TrimBlanks(FF(1, fFull_));
                Add();
                Restore();
            }
            if (allInitials) break;
        } else if (k == 1 && sFull_ > 0 && surnameAbbreviated_) {
            Clear();
            sSlot_ = SF(1, n_);
            qSlot_ = FF(1, fFull_);
            Add();
        }
    }
}

// 4a: inner title, the name in direct order.
void PersonalRun::InnerTitleInDirectOrder() {
    if (hasInnerTitle_) {
        Clear();
        sSlot_ = JoinTight(JF(1, m_), JS(1, n_));
        if (expanded_ && fFull_ + sFull_ > 0)
            qSlot_ = JoinTight(fFull_ > 0 ? FF(1, fFull_) : JF(1, m_),
                               sFull_ > 0 ? SF(1, sFull_) : JS(1, n_));
        Add();
    }
}

// 4b: abbreviated surname.
void PersonalRun::AbbreviatedSurname() {
    if (surnameAbbreviated_ && sFull_ > 0) {
        Clear();
        sSlot_ = SF(1, sFull_);
        if (sSlot_ != surnameText_) {
            JF(fSlot_, 1, m_);
            if (expanded_ || m_ < fFull_) qSlot_ = FF(1, fFull_);
            Add();
        }
    }
}

// 4c: forenames from the fuller form. Whether it added a line.
bool PersonalRun::ForenamesFromFullerForm() {
    HeadingEngineState& state = HeadingState();
    const WordRecord& f1 = F_[1];
    bool added = false;
    // Any forename the fuller form spells out ("Philip K." with "Philip Kindred"). A word
    // spells out only a forename it begins with: "P." of "Sill, Cathryn P." is never the
    // surname "Sill" of a statement "Cathryn Sill ; illustrated by John Sill".
    bool spelledOut = false;
    for (int i = 1; i <= m_ && i <= 25; ++i) {
        const WordRecord& fi = F_[static_cast<size_t>(i)];
        if (!fi.FullerText.empty() && PersonalNameNormalForm(fi.FullerText).size() > fi.Norm.size() &&
            CharAt(fi.FullerNorm, 1) == CharAt(fi.Norm, 1))
            spelledOut = true;
    }
    if (!state.FullerFormHoldsSurname) {
        if (spelledOut) {
            Clear();
            JS(sSlot_, 1, n_);
            if (expanded_) qSlot_ = SF(1, sFull_);
            fSlot_ = FF(1, fFull_);
            added = Add();
        } else if (nQ_ > 0 && Q_[1].Norm != f1.Norm && LastChar(f1.FullerText) == '.' &&
                   LastChar(f1.Text) != '.' && f1.FullerNorm.size() < f1.Norm.size()) {
            const int e = fullerForenameEnd_ >= 1 ? fullerForenameEnd_ : fFull_;
            Clear();
            JS(sSlot_, 1, n_);
            fSlot_ = FF(1, e);
            qSlot_ = UCaseFirstWord(f1.Text);
            for (int i = 2; i <= e; ++i) {
                if (!EndsWithAnyOf(qSlot_, "-,")) qSlot_ += ' ';
                const WordRecord& q = WordAt(Q_, i);
                const WordRecord& fi = WordAt(F_, i);
                qSlot_ += (LastChar(q.Text) != '.' && LastChar(fi.Text) != '.') ? q.Text : fi.Text;
            }
            added = Add();
        }
    }
    return added;
}

// 4d: the source form shares a surname word.
void PersonalRun::SourceFormSharesSurname() {
    HeadingEngineState& state = HeadingState();
    const WordRecord& f1 = F_[1];
    if (!state.FullerFormHoldsSurname && nQ_ > 0) {
        bool shared = false;
        for (int i = 1; i <= std::min(nQ_, 50) && !shared; ++i)
            for (int j = 1; j <= n_; ++j)
                if (Q_[static_cast<size_t>(i)].Norm == S_[static_cast<size_t>(j)].Norm) {
                    shared = true;
                    break;
                }
        if (shared && Q_[1].Norm != f1.Norm) {
            Clear();
            fSlot_ = fFull_ > 0 ? FF(1, fFull_) : JF(1, m_);
            sSlot_ = sFull_ > 0 ? SF(1, sFull_) : JS(1, n_);
            Add();
        }
    }
}

// 4e: elided prefix (D'Avray).
void PersonalRun::ElidedPrefix() {
    const std::string& s1 = S_[1].Text;
    const std::string first = CharAt(s1, 1);
    const long after = static_cast<long>(first.size()) + 1;
    if (IsUpperLetter(first) && Mid(s1, after, 1) == "'" &&
        !ContainsNonEmpty("AEIOUaeiou", first) && IsUpperLetter(CharAt(s1, after + 1))) {
        const std::string prefix = first + "'";
        const long skip = static_cast<long>(prefix.size()) + 1;
        Clear();
        sSlot_ = Mid(JS(1, n_), skip);
        if (expanded_) qSlot_ = Mid(SF(1, sFull_), skip);
        const bool eF = JF(fSlot_, 1, m_);
        fSlot_ += " " + prefix;
        if (eF && !hasTitle_)
            qSlot_ = TrimBlanks(JoinTight(FF(1, fFull_), prefix) + " " + qSlot_);
        Add();
    }
}

// 4f: compound surnames. The entry element of a heading entered under a title is the
// title's territorial designation ("Saint-Aubert" of "duc de Saint-Aubert"), no
// compound surname to split; after a term of rank the lead joins the forenames as in a
// name without a title, never the title ("graf Tolstoy-").
void PersonalRun::CompoundSurnames() {
    if (enteredUnderTitle_) return;
    for (int k = 2; k <= n_; ++k) {
        const WordRecord& sk = S_[static_cast<size_t>(k)];
        const std::string upper = SafeUCase(sk.Text);
        if (upper == "OF" || InWordList(kNobilityTitleList, upper) || IsLinkWord(sk.Text) || SplitsNasab(S_, k))
            continue;
        Clear();
        JS(sSlot_, k, n_);
        if (expanded_) qSlot_ = SF(k, sFull_);
        const bool e2 = JF(fSlot_, 1, m_);
        particleMode_ = true;
        std::string lead;
        const bool e3 = JS(lead, 1, k - 1);
        fSlot_ = JoinTight(fSlot_, lead);
        if (e2 || e3) {
            qSlot_ = TrimBlanks(SF(1, k - 1) + " " + qSlot_);
            qSlot_ = TrimBlanks(JoinTight(FF(1, fFull_), qSlot_));
        }
        Add();
        if (Mid(sSlot_, 2, 1) == "." && sk.FullerText.size() > sk.Text.size()) {
            Clear();
            sSlot_ = SF(k, sFull_);
            fSlot_ = FF(1, fFull_);
            particleMode_ = true;
            fSlot_ = JoinTight(fSlot_, SF(1, k - 1));
            Add();
        }
    }
}

// 4g: lower-case words among the forenames. Under a title the forenames hold the
// person's own name ("Sébastien de Pontault"): its words never join the title's
// territorial designation ("Pontault Beaulieu"); the run on the name in direct order
// (4h) makes its references.
void PersonalRun::LowerCaseForenames() {
    if (enteredUnderTitle_) return;
    int j0 = 0;
    for (int i = 1; i <= m_; ++i) {
        const std::string& t = F_[static_cast<size_t>(i)].Text;
        if (UCaseFirstWord(t) != t) {
            j0 = i;
            break;
        }
    }
    if (j0 > 0) {
        for (int k = m_; k >= j0; --k) {
            const WordRecord& fk = F_[static_cast<size_t>(k)];
            int j = 0;
            if (InWordList(kForenameLinkList, fk.Norm)) {
                if (k < 3) continue;
                j = k - 1;
            } else {
                if (Utf8CharOctets(fk.Norm) >= static_cast<int>(fk.Norm.size()) ||
                    IsLinkWord(fk.Text))
                    continue;
                j = k;
            }
            if (SplitsNasab(F_, j)) continue;
            Clear();
            sSlot_ = JoinTight(JF(j, m_), JS(1, n_));
            if (expanded_) qSlot_ = FF(j, fFull_) + " " + SF(1, sFull_);
            if (j > 1) {
                const bool e = JF(fSlot_, 1, j - 1);
                if (e) qSlot_ = FF(1, j - 1) + " " + qSlot_;
            }
            Add();
        }
    }
}

// 4h: the title with the forenames in front: the person's name in direct order with the
// whole title ("Sébastien de Pontault, sieur de Beaulieu"), whose own run makes the
// references under the family name. Only a title ending in a particle takes the entry
// element; "Leo, graf Tolstoy" is no name anyone bore.
void PersonalRun::TitleAfterForenames() {
    if (!enteredUnderTitle_) return;
    bool endsWithSurname = true;
    for (int i = 0; i < std::min(m_, n_); ++i)
        if (F_[static_cast<size_t>(m_ - i)].Norm != S_[static_cast<size_t>(n_ - i)].Norm) {
            endsWithSurname = false;
            break;
        }
    if (!endsWithSurname) {
        std::string forenameText, fullerText, surnameText;
        for (int i = 1; i <= m_; ++i) forenameText = JoinTight(forenameText, F_[static_cast<size_t>(i)].Text);
        if (forenamesAbbreviated_)
            for (int i = 1; i <= std::min(fFull_, 25); ++i)
                fullerText = JoinTight(fullerText, F_[static_cast<size_t>(i)].FullerText);
        for (int i = 1; i <= n_; ++i) surnameText = JoinTight(surnameText, S_[static_cast<size_t>(i)].Text);
        std::string part = trailing_;
        if (const long c = InStr(part, Sf('c')); c > 0) {
            const long next = InStr(part, kDelim, c + 2);
            if (next > 0) {
                long at = next;
                if (part[static_cast<size_t>(at - 2)] == ',') --at;
                const char before = part[static_cast<size_t>(at - 2)];
                part.insert(static_cast<size_t>(at - 1),
                            (before == '-' || before == '\'') ? surnameText : " " + surnameText);
            } else {
                part = JoinTight(part, surnameText);
            }
        }
        std::string derived = forenameText;
        if (!fullerText.empty()) derived += Sf('q') + "(" + fullerText + "),";
        if (FirstChar(part) != ',' && LastChar(derived) != ',') derived += ",";
        derived += part;
        // A forename with the whole title is the name of one who bore no surname ("Jean, sire
        // de Joinville", 1224?-1317); for a noble whose dates fall in an age of surnames the
        // forename with the title is a name nobody used ("Astolphe, marquis de Custine",
        // 1790-1857).
        const int born = FirstYearOfDates(trailing_);
        if (m_ == 1 && born < 1500) AppendReferenceLine(refs_, "4000 " + derived);
        NestedRun(derived);
    }
}

// A noble entered under the surname, whose title names a place ("prince de Bénévent",
// "duke of Wellington", "duc d'Enghien"): the name under the title's proper name, the title's
// words before it in $c ("Bénévent, Charles Maurice de Talleyrand-Périgord, prince de"), as a
// cataloguer refers from the title of nobility.
void PersonalRun::TitleOfNobleUnderSurname() {
    if (hasTitle_ || enteredUnderTitle_ || n_ == 0 || m_ == 0) return;
    static const std::string kRanks = std::string(kNobilityTitleList) +
                                      "PRINCE*PRINCESS*PRINCESSE*PRINCIPE*PRINCIPESSA*DUC*DUCHESSE*DUCA*CONTE*CONTESSA*"
                                      "CONDE*CONDESA*MARCHESA*MARQUESA*BARONNE*VICOMTESSE*LORD*LADY*";
    const long at = InStr(trailing_, Sf('c'));
    if (at == 0) return;
    std::string title = TrimBlanks(TextBeforeDelimiter(Mid(trailing_, at + 2)));
    const long titleEnd = at + 2 + static_cast<long>(TextBeforeDelimiter(Mid(trailing_, at + 2)).size());
    std::string after = Mid(trailing_, titleEnd);
    if (LastChar(title) == ',') {
        title = TrimBlanks(DropLast(title));
    }
    const long blank = InStr(title, " ");
    if (blank == 0 || !InWordList(kRanks, PersonalNameNormalForm(Left(title, blank - 1)))) return;
    std::string rest = TrimBlanks(Mid(title, blank + 1));
    std::string particle;
    const long space = InStr(rest, " ");
    const std::string second = space > 0 ? Left(rest, space - 1) : rest;
    const std::string secondForm = PersonalNameNormalForm(second);
    if (secondForm == "DE" || secondForm == "OF" || secondForm == "VON" || secondForm == "DI" || secondForm == "DA" ||
        secondForm == "DEL" || secondForm == "VAN") {
        if (space == 0) return;
        particle = second;
        rest = TrimBlanks(Mid(rest, space + 1));
    } else if (second.size() > 2 && (StartsWith(second, "d'") || StartsWith(second, "D'"))) {
        particle = Left(second, 2);
        rest = Mid(rest, 3);
    } else {
        return;
    }
    // The proper name of the title, which must be no part of the name itself.
    if (rest.empty() || UCaseFirstWord(rest) != rest || Contains(rest, " ")) return;
    const std::string properForm = PersonalNameNormalForm(rest);
    for (int i = 1; i <= n_; ++i)
        if (S_[static_cast<size_t>(i)].Norm == properForm) return;
    for (int i = 1; i <= m_; ++i)
        if (F_[static_cast<size_t>(i)].Norm == properForm) return;
    std::string forenames, surname;
    for (int i = 1; i <= m_; ++i) forenames = JoinTight(forenames, F_[static_cast<size_t>(i)].Text);
    for (int i = 1; i <= n_; ++i) surname = JoinTight(surname, S_[static_cast<size_t>(i)].Text);
    const std::string words = Left(title, blank - 1) + " " + particle;
    AppendReferenceLine(refs_, "4001 " + rest + ", " + forenames + " " + surname + "," + Sf('c') + words +
                                   (FirstChar(after) == ',' ? "" : ",") + after);
}

// A fuller form in $q that is another name than the forenames, no spelling out of them
// ("Justice, Bill$q(William Barnard)"): the name with the fuller form as its forenames
// ("Justice, William Barnard"), as LC refers from it.
void PersonalRun::FullerFormAsForenames() {
    if (fullerFromSource_ || fuller_.empty() || HeadingState().FullerFormHoldsSurname || forenamesAbbreviated_ ||
        surnameAbbreviated_ || nQ_ == 0)
        return;
    for (int i = 1; i <= nQ_ && i < static_cast<int>(Q_.size()); ++i) {
        const WordRecord& q = Q_[static_cast<size_t>(i)];
        if (LastChar(q.Text) == '.' || Utf8CharOctets(q.Norm) >= static_cast<int>(q.Norm.size())) return;
        for (int j = 1; j <= n_; ++j)
            if (q.Norm == S_[static_cast<size_t>(j)].Norm) return;
    }
    Clear();
    JS(sSlot_, 1, n_);
    fSlot_ = fuller_;
    Add();
}

// An Arabic name entered under its nisbah or laqab, its forenames holding a nasab ("Mughīrī,
// Saʻīd ibn ʻAlī"), that the source prints in direct order with the article ("Saʻīd ibn ʻAlī
// al-Mughīrī"): the name as the source prints it, entered under the forename, as LC refers
// from it. Only the source's own words: a source that prints the name otherwise gives none.
void PersonalRun::ArabicNameInDirectOrder() {
    if (source_.empty() || hasTitle_ || enteredUnderTitle_ || n_ == 0 || m_ < 3) return;
    bool nasab = false;
    for (int i = 2; i < m_; ++i) {
        const std::string& word = F_[static_cast<size_t>(i)].Norm;
        if (word == "IBN" || word == "BINT") nasab = true;
    }
    if (!nasab) return;
    std::string forenames, surname;
    for (int i = 1; i <= m_; ++i) forenames = JoinTight(forenames, F_[static_cast<size_t>(i)].Text);
    for (int i = 1; i <= n_; ++i) surname = JoinTight(surname, S_[static_cast<size_t>(i)].Text);
    const std::string printed = TrimBlanks(source_);
    if (PersonalNameNormalForm(printed) != PersonalNameNormalForm(forenames + " al-" + surname)) return;
    const std::string rest = TrimBlanks(trailing_);
    std::string line = "4000 " + printed;
    if (!rest.empty()) line += (FirstChar(rest) == ',' ? "" : ",") + rest;
    AppendReferenceLine(refs_, line);
}

// The name as the source prints it under a surname spelt otherwise than the heading's
// ("Dzhon Ronalʹd Ruėl Tolkin" for "Tolkien, J. R. R."): the printed name inverted at its
// surname, with the heading's dates ("Tolkin, Dzhon Ronalʹd Ruėl, 1892-1973"), as LC refers
// from a form found in another romanization.
void PersonalRun::NameInAnotherSpelling() {
    if (source_.empty() || hasTitle_ || enteredUnderTitle_ || n_ != 1 || m_ == 0) return;
    const std::string printed = TrimBlanks(source_);
    const long blank = InStrRev(printed, " ");
    if (blank <= 1) return;
    const std::string last = Mid(printed, blank + 1);
    if (!SurnameSpelledOtherwise(last, S_[1].Text)) return;
    std::string line = "4001 " + last + ", " + TrimBlanks(Left(printed, blank - 1));
    std::string rest = TrimBlanks(trailing_);
    // The fuller form is the heading's spelling: the printed name stands without it.
    if (StartsWith(rest, ",")) rest = TrimBlanks(Mid(rest, 2));
    if (StartsWith(rest, Sf('q'))) {
        const long next = InStr(rest, kDelim, 3);
        rest = next > 0 ? Mid(rest, next) : std::string();
    }
    if (!rest.empty()) line += (FirstChar(rest) == ',' ? "" : ",") + rest;
    AppendReferenceLine(refs_, line);
}

void PersonalRun::SurnameAndForenames() {
    ArabicNameInDirectOrder();
    NameInAnotherSpelling();
    InnerTitleInDirectOrder();
    AbbreviatedSurname();
    if (!ForenamesFromFullerForm()) SourceFormSharesSurname();
    FullerFormAsForenames();
    TitleOfNobleUnderSurname();
    ElidedPrefix();
    CompoundSurnames();
    LowerCaseForenames();
    // The title never takes the surname's place ("duc de, Luc de Varenne Saint-Aubert"):
    // it stays in the $c.
    if (!hasTitle_) return;
    TitleAfterForenames();
}

}  // namespace

void PersonalNameReferences(const std::string& heading, std::string& sourceNameForm,
                            std::string& references, std::string& surname,
                            std::string& forenames, std::string& fullerForm,
                            std::string& trailing, bool returnParts, int depth) {
    PersonalRun run(references, depth);
    run.Run(heading, sourceNameForm, surname, forenames, fullerForm, trailing, returnParts);
}
