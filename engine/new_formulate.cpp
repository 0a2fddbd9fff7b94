#include "engine/new_formulate.h"

#include <set>
#include <utility>
#include <vector>

#include "engine/citation_670.h"
#include "engine/citation_text.h"
#include "engine/conference_words.h"
#include "engine/corporate_forms.h"
#include "engine/engine_options.h"
#include "engine/engine_questions.h"
#include "engine/engine_text.h"
#include "engine/heading_end.h"
#include "engine/heading_state.h"
#include "engine/new_1xx.h"
#include "engine/operation_frame.h"
#include "engine/personal_reference_words.h"
#include "engine/reference_lines.h"
#include "engine/session_hooks.h"
#include "engine/text_utilities.h"
#include "engine/source_form.h"
#include "engine/source_record.h"
#include "engine/title_headings.h"
#include "engine/working_record.h"
#include "fields/dates/conference_dates.h"
#include "fields/music/music_fields.h"
#include "fields/qualifiers/heading_qualifiers.h"
#include "platform/error.h"
#include "platform/events.h"
#include "record/cataloguing/record_cataloguing.h"
#include "record/model/field_text_guard.h"
#include "record/display/record_display.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/utli_misc_non_utf8.h"
#include "settings/pellworth_state.h"
#include "settings/working_records.h"

namespace {

const char kNoParenthesis = '\xff';
const char* const kConference667 =
    "See also related access points for individual instances of this conference, which include "
    "specific information about the number, date, or place of individual conferences.";

// The heading's final full stop, when it closes a word of several letters that is no
// abbreviation the engine knows, is the heading's own end: where a reference or a
// citation puts that word inside its text ("Phitsanakha., Chamlong", "(Canada.)"), the
// stop goes. The search starts at position `from` and ignores the letter case the
// references change ("De. Cordoue").
std::string WithoutHeadingStopInside(const std::string& text, const std::string& heading, long from) {
    if (LastChar(heading) != '.') return text;
    std::string word = heading;
    if (const long blank = InStrRev(word, " "); blank > 0) word = Mid(word, blank + 1);
    if (const long d = InStrRev(word, kDelim); d > 0) word = Mid(word, d + 2);
    const std::string bare = DropLast(word);
    const std::string form = NormV(bare);
    // An initial keeps its stop, in any script ("Ι." is two octets and one letter).
    const bool initial = !bare.empty() && Utf8CharOctets(bare, 1) >= static_cast<int>(bare.size());
    if (form.size() < 2 || initial || Contains(bare, ".") || InWordList(kFinalStopAbbreviationList, form)) return text;
    std::string result = text;
    const std::string lowerWord = LowerAscii(word);
    for (long at = InStr(LowerAscii(result), lowerWord, from); at > 0;
         at = InStr(LowerAscii(result), lowerWord, at + 1)) {
        const long after = at + static_cast<long>(word.size());
        const char before = at > 1 ? result[static_cast<size_t>(at - 2)] : ' ';
        const bool wordStart = at <= from || before == ' ' || before == '(' || before == '-' ||
                               (at > 2 && result[static_cast<size_t>(at - 3)] == kDelimiter);
        if (!wordStart || after > static_cast<long>(result.size())) continue;
        const char next = result[static_cast<size_t>(after - 1)];
        if (next == ',' || next == ' ' || next == ')' || next == kDelimiter) result.erase(static_cast<size_t>(after - 2), 1);
    }
    return result;
}

// What one run of the builder keeps besides the heading engine's state.
struct Formulation {
    bool headingFormIn670b = false;  // the 670 $b is the heading's form, not the source's
    std::string tag;         // working tag
    std::string digits;      // tag digits
    std::string indicators;  // working indicators
    std::string heading;     // working heading
    std::string subdivisionType = "n";
    bool from490 = false;
    bool from100 = false;
    bool endsWithFullStop = false;
    std::string titleText;
    std::string titlePart, datePart, authorPart, materialDesignation;
    bool authorIsTitle = false;
    std::string text670;
    std::string bText;
    std::string parallelReading;
    std::string conferenceNumber, dateText, placeText, datePhrase;
    bool conferenceParts = false;
    std::string variantPhrases, otherTitles, parallelTitle;
    std::string dissertation, basedOn, titleFromSource, cipPrefix;
    std::string thesaurusCode;
    std::string seriesNumber, issn;
    std::string rda040;
    std::string publicationForm;
    std::string text643;
};

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

std::string MonthName(const std::string& date) {
    const long m = LeadingDigitsValue(Mid(date, 6, 2));
    return (m >= 1 && m <= 12) ? kMonths[m - 1] : std::string();
}

// The subfields of a field, in order, as texts of their own (they outlive changes to
// the record).
struct SubfieldItem {
    std::string code;
    std::string text;
};

std::vector<SubfieldItem> SubfieldItemsOf(const FieldView& field) {
    std::vector<SubfieldItem> out;
    for (const SubfieldView sub : field.Subfields()) out.push_back({std::string(sub.Code), std::string(sub.Text)});
    return out;
}

bool HasFieldStarting(const Utf8MarcRecordClass& record, const std::string& start) {
    for (const FieldView field : record.Fields())
        if (StartsWith(field.Tag(), start)) return true;
    return false;
}

std::string Code008For2ndIndicator(char ind2, std::string& thesaurus) {
    switch (ind2) {
        case '0': return "a";
        case '1': return "b";
        case '2': return "c";
        case '3': return "d";
        case '5': return "k";
        case '6': return "v";
        default: thesaurus = "???"; return "z";
    }
}

// The source term of a special material, CIP prefix first; empty when the source is
// none of them (a score counts only where asked).
std::string MaterialTerm(const std::string& cip, bool withScore) {
    const HeadingEngineState& h = HeadingState();
    const PellworthClassCodeState& o = PellworthState();
    if (h.IsVideorecording) return cip + o.New670SourceVideo;
    if (h.IsPoster) return cip + o.New670SourcePoster;
    if (h.IsComputerFile) return cip + o.New670SourceComputer;
    if (h.IsCompactDisc) return cip + o.New670SourceCD;
    if (h.IsSoundCassette) return cip + o.New670SourceCassette;
    if (h.IsSoundRecording) return cip + o.New670SourceOtherSound;
    if (withScore && h.IsNotatedMusic) return cip + o.New670SourceScore;
    return {};
}

std::string SourceTerm(const Formulation& f) {
    const HeadingEngineState& h = HeadingState();
    const PellworthClassCodeState& o = PellworthState();
    const std::string& cip = f.cipPrefix;
    if (h.SeriesHeading) {
        if (std::string term = MaterialTerm(cip, false); !term.empty()) return term;
        return cip + (h.IsNotatedMusic ? o.New670SourceScore : o.New670SourceSeries);
    }
    if (h.BodyFoundInImprint) return cip + "imprint";
    if (!f.titleFromSource.empty()) return f.titleFromSource;
    if (std::string term = MaterialTerm(cip, true); !term.empty()) return term;
    if (!h.IsAnalytic) return cip + o.New670SourceOther;
    const std::optional<FieldView> field300 = FirstField(WorkingRecord(), "300");
    std::string extent;
    if (field300 && FirstSubfield(*field300, "a", extent)) {
        const std::string term = ComponentPartSourceTerm(extent);
        if (!term.empty()) return term;
    }
    return cip + o.New670SourceOther;
}

// --- Steps -------------------------------------------------------------------------

void PrepareSource(Formulation& f) {
    Utf8MarcRecordClass& source = WorkingRecord();
    Utf8MarcRecordClass& out = OutputRecord();
    const PellworthClassCodeState& o = PellworthState();
    HeadingEngineState& h = HeadingState();

    SetSpecialMaterialFlags();
    if (source.FldFindFirst("245", "")) {
        for (bool more = source.SfdMoveFirst(true); more; more = source.SfdMoveNext(true)) {
            YieldToEvents();
            if (!f.titleText.empty()) f.titleText += "\r\n";
            f.titleText += source.SfdNorm();
        }
    }
    Extract588DescriptionBasedOn(source, f.basedOn, f.titleFromSource);
    if (source.GetLeaderValue(17, 1) == "8" && !o.Field670SourceCipPrefix.empty())
        f.cipPrefix = o.Field670SourceCipPrefix + " ";

    if (o.CoerceNonSubjectRecordsToRda) {
        source.ChangeLeaderValue(18, "i");
        if (const std::optional<FieldView> field040 = FirstField(source, "040")) {
            bool found = false;
            for (const SubfieldView sub : field040->Subfields()) {
                found = sub.Code == "e" && sub.Text == "rda";
                if (found) break;
            }
            if (!found) {
                source.FldFindFirst("040", "");
                source.SfdAdd("e", "rda");
            }
        } else {
            source.FldAddGeneric("040", "  ", Sf('e') + "rda");
        }
    }

    f.publicationForm = source.GetLeaderValue(18, 1);
    if (f.publicationForm == "i") {
        if (const std::optional<FieldView> field040 = FirstField(source, "040")) {
            for (const SubfieldView sub : field040->Subfields()) {
                if (sub.Code == "e" && sub.Text == "rda") {
                    out.Change008Value(10, "z");
                    h.IsRdaRecord = true;
                    f.rda040 = Sf('e') + "rda";
                    f.publicationForm = "a";
                    break;
                }
            }
        }
    } else if (f.publicationForm == "a") {
        out.Change008Value(10, "c");
    }

    // The heading engine gathers the traced series statements itself on first use; the
    // statements a new series heading is compared with are gathered here.
    h.SeriesStatementList = SeriesStatementLines();
    f.datePart = Formulate670Date();
    f.titlePart = Formulate670Title();
}

void TakeHeading(Formulation& f) {
    Utf8MarcRecordClass& source = WorkingRecord();
    Utf8MarcRecordClass& out = OutputRecord();
    HeadingEngineState& h = HeadingState();
    const OperationFrameState& ops = Operations();

    if (InputTag().empty()) RaiseError(1002, kOperationSource, "No InputTag");
    f.tag = InputTag();
    f.digits = Mid(f.tag, 2, 2);
    f.indicators = ops.InputInd;
    if (f.digits == "00" && FirstChar(f.indicators) == '2') f.indicators[0] = '1';
    f.heading = ops.InputField;
    if (EngineOption::InputStatusOfTerminalFullStop() == 2 && LastChar(f.heading) == '.')
        f.heading = DropLast(f.heading);
    h.NewHeadingTag = f.tag;
    h.NewHeadingKind = f.digits;
    h.NewHeadingIndicators = f.indicators;

    // a. Dissertation.
    if (const std::optional<FieldView> thesis = f.tag == "100" ? FirstField(source, "502") : std::nullopt) {
        for (const SubfieldView sub : thesis->Subfields()) {
            YieldToEvents();
            if (sub.Code == "b" || sub.Code == "c" || sub.Code == "d")
                f.dissertation += (f.dissertation.empty() ? "" : ", ") + std::string(sub.Text);
        }
    }
    // b. The heading as the source field holds it.
    f.heading = BuildNew1xxFromBib(f.heading, f.seriesNumber, f.issn);
    f.tag = h.NewHeadingTag;
    f.digits = Mid(f.tag, 2, 2);
    if (h.NewHeadingIndicators.size() == 2) f.indicators = h.NewHeadingIndicators;
    f.from100 = f.tag == "100";
    // c. A full stop before a $t that follows ")" or a digit.
    if (const long t = InStr(f.heading, Sf('t')); t > 1) {
        const char before = f.heading[static_cast<size_t>(t - 2)];
        if (before == ')' || (before >= '0' && before <= '9')) f.heading.insert(static_cast<size_t>(t - 1), ".");
    }
    // d. Terminal commas.
    if (EndsWithAnyOf(f.heading, ",;")) {
        f.heading = TrimBlanks(DropLast(f.heading));
    } else if (EndsWith(f.heading, ",'") || EndsWith(f.heading, ";'")) {
        f.heading = TrimBlanks(Left(f.heading, static_cast<long>(f.heading.size()) - 2)) + "'";
    } else if (EndsWith(f.heading, ",\"") || EndsWith(f.heading, ";\"")) {
        f.heading = TrimBlanks(Left(f.heading, static_cast<long>(f.heading.size()) - 2)) + "\"";
    }
    // e. Series and added-entry series.
    if ((FirstChar(f.tag) == '4' || FirstChar(f.tag) == '8') && EndsWithAnyOf(f.heading, ";:,"))
        f.heading = TrimBlanks(DropLast(f.heading));
    // f. Subject headings.
    if (FirstChar(f.tag) == '6') {
        if (f.indicators.size() < 2) RaiseError(1019, kOperationSource, "No InputInd");
        if (FirstChar(f.heading) == kDelimiter) {
            const char first = f.heading.size() > 1 ? f.heading[1] : ' ';
            const std::string types = "vxyz";
            const std::string letters = "bacd";
            if (const size_t p = types.find(first); p != std::string::npos) {
                f.subdivisionType = std::string(1, letters[p]);
                h.SubjectHeading = true;
            } else if (const long last = InStrRev(f.heading, kDelim); last > 0) {
                const char code = last < static_cast<long>(f.heading.size()) ? f.heading[static_cast<size_t>(last)] : ' ';
                if (types.find(code) != std::string::npos) h.SubjectHeading = true;
            }
        }
        if (f.subdivisionType != "n") {
            h.SubdivisionRecord = true;
            out.Change008Value(9, "d");
            out.Change008Value(17, f.subdivisionType);
        }
        if (f.indicators[1] == '7') {
            if (const long two = InStr(f.heading, Sf('2')); two > 0) {
                const long next = InStr(f.heading, kDelim, two + 2);
                f.thesaurusCode = TrimBlanks(next > 0 ? Mid(f.heading, two + 2, next - two - 2) : Mid(f.heading, two + 2));
                f.heading = TrimBlanks(Left(f.heading, two - 1));
            }
        }
    }
    // g. Tag changes.
    if (f.tag == "490") {
        f.tag = "440";
        f.indicators = " 0";
        f.from490 = true;
    } else if (f.tag == "700" || f.tag == "710" || f.tag == "711") {
        f.indicators = std::string(1, FirstChar(f.indicators) ? FirstChar(f.indicators) : ' ') + " ";
    }
    h.NewHeadingTag = f.tag;
}

void CleanHeading(Formulation& f) {
    HeadingEngineState& h = HeadingState();
    f.digits = Mid(f.tag, 2, 2);
    h.NewHeadingTag = f.tag;
    h.NewHeadingKind = f.digits;
    CleanInputHeadingEnd(f.tag, f.heading);
    f.endsWithFullStop = LastChar(f.heading) == '.';
    h.InputHeadingEndsWithStop = f.endsWithFullStop;
    h.NameTitleHeading = h.NameTitleHeading || Contains(f.heading, Sf('t'));
    if (FirstChar(f.heading) == kDelimiter) f.heading = TrimBlanks(Mid(f.heading, 3));
    if ((FirstChar(f.heading) == '[' && LastChar(f.heading) == ']') ||
        (FirstChar(f.heading) == '<' && LastChar(f.heading) == '>'))
        f.heading = TrimBlanks(Mid(f.heading, 2, static_cast<long>(f.heading.size()) - 2));

    Utf8MarcRecordClass& source = WorkingRecord();
    f.heading = RemoveNonfilingCharacters(source, source.MarcRecordFormat(), f.tag, f.indicators, f.heading, true);
    if (Contains(" 130 430 440 630 730 830 ", " " + f.tag + " ")) f.indicators = " 0";

    char code = 'a';
    if (h.SubdivisionRecord) {
        if (f.subdivisionType == "a") code = 'x';
        else if (f.subdivisionType == "b") code = 'v';
        else if (f.subdivisionType == "c") code = 'y';
        else if (f.subdivisionType == "d") code = 'z';
    }
    f.heading = Sf(code) + f.heading;

    if (FirstChar(f.tag) == '4' || FirstChar(f.tag) == '8')
        h.SeriesHeading = f.tag == "830" || f.tag == "430" || f.tag == "440" || h.NameTitleHeading;
}

// A1 to A3: the 670 $a and the first $b text.
void Citation670A(Formulation& f) {
    Utf8MarcRecordClass& source = WorkingRecord();
    const PellworthClassCodeState& o = PellworthState();
    const HeadingEngineState& h = HeadingState();
    if (const std::optional<FieldView> heading = FirstField(source, "1")) {
        const std::string tag(heading->Tag());
        const bool subject = h.SubjectHeading;
        const bool wanted = (tag == "100" && (o.New670Include100 || subject)) ||
                            (tag == "110" && (o.New670Include110 || subject)) ||
                            (tag == "111" && (o.New670Include111 || subject)) ||
                            (tag == "130" && (o.New670Include130 || subject));
        if (wanted) f.authorPart = HeadingPlainText(heading->Text(), tag, f.titlePart, f.authorIsTitle);
    }
    if (o.New670IncludeMD) f.materialDesignation = MaterialTypeCode();

    if (!f.basedOn.empty()) f.datePart = f.basedOn;
    const bool md = !f.materialDesignation.empty() && o.New670IncludeMD;
    std::string text = f.authorIsTitle ? f.authorPart : f.authorPart + f.titlePart;
    if (md) text += " [" + f.materialDesignation + "]";
    if (!f.datePart.empty()) text += ", " + f.datePart;
    if (h.SubjectHeading) text = "Work cat.: " + text;
    f.text670 = text;

    std::string heading = f.heading;
    f.bText = PersonalNameFullerForm(f.tag, heading, f.parallelReading);
}

void Set008(Formulation& f) {
    Utf8MarcRecordClass& out = OutputRecord();
    const PellworthClassCodeState& o = PellworthState();
    HeadingEngineState& h = HeadingState();
    bool setSubjectList = true;
    if (h.SeriesHeading) {
        f.text643 = Build670PublicationText(h.CitationPublicationText, f.publicationForm);
        out.Change008Value(12, f.digits == "00" ? "b" : "a");
        out.Change008Value(13, f.seriesNumber.empty() ? "b" : "a");
        out.Change008Value(16, "a");
    } else if (h.SubjectHeading) {
        out.Change008Value(6, " ");
        const char ind2 = f.indicators.size() > 1 ? f.indicators[1] : ' ';
        out.Change008Value(11, f.thesaurusCode.empty() ? Code008For2ndIndicator(ind2, f.thesaurusCode) : "z");
        out.Change008Value(14, "bab");
        out.Change008Value(10, "n");
        setSubjectList = false;
    }
    if (setSubjectList) {
        if (FirstChar(f.tag) == '6' && f.indicators.size() == 2) f.indicators[1] = '0';
        // A thesaurus named by $2 stays the record's thesaurus, so that 008/11 and 040 $f
        // tell the same.
        if (!f.thesaurusCode.empty()) out.Change008Value(11, "z");
        else out.Change008Value(11, Left(o.SubjectListCode.empty() ? "a" : o.SubjectListCode, 1));
    }
    if (f.digits == "00" && FirstChar(f.indicators) != '3') out.Change008Value(32, "a");
}

void Settle1xxTag(Formulation& f) {
    const HeadingEngineState& h = HeadingState();
    if (h.SubdivisionRecord) {
        if (f.subdivisionType == "a") f.tag = "180";
        else if (f.subdivisionType == "b") f.tag = "185";
        else if (f.subdivisionType == "c") f.tag = "182";
        else f.tag = "181";
        f.indicators = "  ";
        return;
    }
    f.tag = "1" + f.digits;
    if (f.indicators.size() < 2) f.indicators = Left(f.indicators + "  ", 2);
    if ((f.tag == "110" || f.tag == "111") && f.indicators[0] == '1' && InStr(f.heading, kDelim, 3) == 0) {
        f.tag = "151";
        f.indicators = "  ";
    }
    if (f.tag == "150" || f.tag == "151") f.indicators = "  ";
    if (f.tag == "130") f.indicators = " 0";
    if (f.tag == "140") {
        f.tag = "130";
        f.indicators = " 0";
    }
    if (f.tag != "130") f.indicators[1] = ' ';
}

void Add040And1xx(Formulation& f) {
    Utf8MarcRecordClass& out = OutputRecord();
    const std::string& nuc = PellworthState().Nuc;
    if (!f.issn.empty()) out.FldAddGeneric("022", "  ", f.issn);
    std::string text = Sf('a') + nuc + f.rda040;
    if (!f.thesaurusCode.empty()) text += Sf('f') + f.thesaurusCode;
    text += Sf('c') + nuc;
    out.FldAddGeneric("040", "  ", text);
    if (out.FldFindFirst("040", "")) out.SfdAdd("b", "eng");
    // A fuller form follows the name with no comma between (MARC 21 X00 $q): the
    // bibliographic field's "Quarnby, A. R.,$q(Anna Rose)" is filed without it.
    if (Right(f.tag, 2) == "00") f.heading = ReplaceAll(f.heading, "," + Sf('q'), Sf('q'));
    out.FldAddGeneric(f.tag, f.indicators, f.heading);
    HeadingState().NewHeadingTag = f.tag;
}

// B1: conference number, dates and place from the new 1XX.
void ConferenceParts(Formulation& f) {
    Utf8MarcRecordClass& out = OutputRecord();
    if (!StartsWith(f.tag, "11")) return;
    const std::optional<FieldView> heading = FirstField(out, f.tag);
    if (!heading) return;
    for (const SubfieldView sub : heading->Subfields()) {
        YieldToEvents();
        std::string* target = nullptr;
        if (sub.Code == "n") target = &f.conferenceNumber;
        else if (sub.Code == "d") target = &f.dateText;
        else if (sub.Code == "c") target = &f.placeText;
        if (!target) continue;
        const std::string part = UtliMiscNonUtf8::StripEnclosingPunctuation(std::string(sub.Text));
        *target += (target->empty() ? "" : ", ") + part;
        f.conferenceParts = true;
    }
    if ((f.tag == "110" || f.tag == "111") && !f.titleText.empty()) {
        std::string start, end;
        if (Field670Parser::ParseConferenceDates(out, f.titleText, start, end) && !start.empty() && !end.empty()) {
            out.FldAddGeneric("046", "  ", Sf('s') + start + Sf('t') + end);
            f.datePhrase = ConferenceDatePhrase(start, end);
        }
    }
}

void MusicAndWemi(Formulation& f) {
    Utf8MarcRecordClass& out = OutputRecord();
    Utf8MarcRecordClass& source = WorkingRecord();
    OperationFrameState& ops = Operations();
    const PellworthClassCodeState& o = PellworthState();
    if (!ops.Kept383Text.empty()) {
        out.FldAddGeneric("383", "  ", ops.Kept383Text);
        if (const std::optional<FieldView> field383 = FirstField(out, "383")) {
            std::string c;
            if (FirstSubfield(*field383, "c", c) &&
                (ops.ComposerText.empty() || InStrNoCase(field383->Text(), ops.ComposerText) > 0)) {
                std::string code, sourceCode;
                if (PellworthMusicFieldsEtc::FindThematicIndexNumber(c, code, sourceCode, out) && !code.empty()) {
                    out.FldFindFirst("383", "");
                    if (out.SfdFindFirst("c", "")) out.SetSfdText(c);
                    out.SfdAdd("d", code);
                    if (!sourceCode.empty()) out.SfdAdd("2", sourceCode);
                }
            }
        }
    }
    if (!ops.Kept384Text.empty()) out.FldAddGeneric("384", "  ", ops.Kept384Text);

    if (!o.NewAddWemiFields) return;
    const std::string s12 = out.Get008Value(12, 1);
    if (!s12.empty() && ContainsNonEmpty("abcz", s12)) return;
    const std::optional<FieldView> heading = FirstField(out, f.tag);
    if (!heading) return;
    const bool hasT = HasSubfield(*heading, "t");
    if (!(f.tag == "130" || hasT)) return;
    const std::vector<SubfieldItem> subs = SubfieldItemsOf(*heading);
    if (subs.empty() || ContainsNonEmpty("vxyz", subs.back().code)) return;
    std::string entity = "work";
    for (const SubfieldItem& sf : subs)
        if (sf.code == "f") entity = "manifestation";
    if (entity == "work")
        for (const SubfieldItem& sf : subs)
            if (sf.code == "l" || sf.code == "s") entity = "expression";
    if (!f.from100) return;
    struct Relation {
        std::string tag, indicators, text;
    };
    std::vector<Relation> relations;
    for (const FieldView field : source.Fields()) {
        const std::string tag(field.Tag());
        if (FirstChar(tag) != '7') continue;
        bool matches = false;
        for (const SubfieldView sub : field.Subfields()) {
            matches = sub.Code == "i" && InStrNoCase(std::string(sub.Text), entity) > 0;
            if (matches) break;
        }
        if (!matches) continue;
        std::string text = field.Text();
        if (LastChar(text) == '.') text = TrimBlanks(DropLast(text));
        relations.push_back({"5" + Mid(tag, 2, 2), std::string(1, FirstChar(std::string(field.Indicators()))) + " ", text});
    }
    for (const Relation& r : relations) out.FldAddGeneric(r.tag, r.indicators, r.text);
}

bool RdaRecordOf(const Utf8MarcRecordClass& record);

// Abbreviations an AACR2 heading of a body took and RDA spells out (LC spelled out
// "Dept." in the name authority file when it moved to RDA), each with its full form.
constexpr std::pair<const char*, const char*> kRdaSpelledOut[] = {{"Dept.", "Department"}};

// The abbreviations of a corporate or meeting heading that an RDA heading spells out,
// one note each on the heading's field: the heading keeps them as the source had them.
void NoteAbbreviationsRdaSpellsOut(const Utf8MarcRecordClass& out, const std::string& tag,
                                   const std::string& heading) {
    if (tag != "110" && tag != "111") return;
    if (!RdaRecordOf(out)) return;
    for (const auto& [abbreviation, full] : kRdaSpelledOut) {
        const std::string word = abbreviation;
        for (long at = InStr(heading, word); at > 0; at = InStr(heading, word, at + 1)) {
            const std::string before = at > 1 ? Mid(heading, at - 1, 1) : std::string(" ");
            const bool wordStart = before == " " || (at > 2 && Mid(heading, at - 2, 1) == kDelim);
            if (!wordStart) continue;
            Operations().RecordNotes.push_back({tag + ": \"" + word + "\" is an abbreviation that an RDA heading " +
                                                    "spells out (\"" + full + "\"); the heading keeps it as the " +
                                                    "source has it",
                                                heading, tag});
            break;
        }
    }
}

// A body named by its name alone whose source prints its initialism beside the name is
// referred from the initialism, and the 670 quotes the two as printed ("Metro-Goldwyn-Mayer
// (MGM)", 410 MGM).
void InitialismReference(Formulation& f, std::string& lines) {
    if (f.tag != "110") return;
    const std::optional<FieldView> heading = FirstField(OutputRecord(), "110");
    if (!heading) return;
    std::string name;
    for (const SubfieldItem& sf : SubfieldItemsOf(*heading)) {
        if (sf.code != "a" || !name.empty()) return;
        name = TrimBlanks(sf.text);
    }
    if (LastChar(name) == '.') name = TrimBlanks(DropLast(name));
    std::string source;
    for (const FieldView field : WorkingRecord().Fields()) {
        const std::string_view tag = field.Tag();
        if (tag != "245" && tag != "246" && tag != "260" && tag != "264" && tag != "500") continue;
        source += " " + CollapseBlanks(RemoveDelimiters(AddSpacesAroundDelimiters(field.Text())));
    }
    const std::string initialism = InitialismPrintedWithName(name, source);
    if (initialism.empty()) return;
    AppendReferenceLine(lines, "410" + std::string(heading->Indicators()) + Sf('a') + initialism);
    // The source prints the name there, whether or not the search for the 670 $b found it:
    // no fall-back to the heading's form.
    if (f.bText.empty() || f.bText == name) f.bText = name + " (" + initialism + ")";
}

void References(Formulation& f) {
    Utf8MarcRecordClass& out = OutputRecord();
    std::string sourceForm670b;
    std::string lines = FormulateTitleHeading(f.heading, f.variantPhrases, f.otherTitles, sourceForm670b);
    if (!sourceForm670b.empty() && f.bText.empty()) f.bText = sourceForm670b;
    InitialismReference(f, lines);
    std::set<std::string> forms;
    std::string heading1xx;
    if (out.FldFindFirst(f.tag, "")) {
        forms.insert(out.FldNormNaco());
        heading1xx = out.FldText();
        // The indicator is the cataloguer's to mend; the references follow the name's form.
        const std::string ind1 = Left(out.FldInd(), 1);
        std::string evidence;
        const ForenameEntry entry = f.tag == "100" ? ForenameEntryOf(heading1xx, evidence) : ForenameEntry::None;
        if (entry != ForenameEntry::None && ind1 != "0" && ind1 != "3")
            Operations().RecordNotes.push_back({ForenameEntryNote(entry, ind1, evidence), heading1xx, "100", out.FldInd()});
        NoteAbbreviationsRdaSpellsOut(out, f.tag, heading1xx);
    }
    // A reference an earlier step made counts as already there.
    for (bool more = out.FldMoveFirst(true); more; more = out.FldMoveNext(true))
        if (FirstChar(out.FldTag()) == '4') forms.insert(out.FldNormNaco());
    long from = 1;
    while (from <= static_cast<long>(lines.size())) {
        long at = InStr(lines, "|>", from);
        const std::string line =
            WithoutHeadingStopInside(at > 0 ? Mid(lines, from, at - from) : Mid(lines, from), heading1xx, 6);
        from = at > 0 ? at + 2 : static_cast<long>(lines.size()) + 1;
        if (line.size() < 5) continue;
        // A reference never carries damaged text: a terminator the load read as data inside
        // the heading ("Louis de[U+001E]Rouvroy") leaves the reference out, named in a note
        // that stands while the damaged heading does.
        if (const std::string escape = StructureEscapeIn(line); !escape.empty()) {
            Operations().RecordNotes.push_back(
                {Left(line, 3) + ": a reference was left out: its text holds \"" + escape +
                     "\", a structure character the heading held as data (" + ReplaceAll(Mid(line, 6), kDelim, "$") +
                     ")",
                 heading1xx, f.tag});
            continue;
        }
        const int before = out.FldPointer();
        out.FldAddGeneric(Left(line, 3), Mid(line, 4, 2), Mid(line, 6));
        // The add leaves the cursor on the new field wherever the field order filed it
        // (the 4XX are kept sorted, so the new one need not be the last of its tag); a
        // refused add leaves it where it was, and nothing is compared.
        if (!out.LastStoreError().empty() || out.FldPointer() < 0 || out.FldPointer() == before ||
            out.FldTag() != Left(line, 3))
            continue;
        const std::string form = out.FldNormNaco();
        if (forms.count(form)) out.FldDelete();
        else forms.insert(form);
    }
    SessionHooks::SetSessionHeadingType(SessionHooks::HeadingType(out));
    // The completion gives every 41X ending in $a the closing $n $d $c of a meeting's
    // heading and does nothing else for such a heading; the rotation's switch decides
    // whether the references made here carry them, so with it off they stay without.
    bool meetingQualifiersKeptOut = false;
    if (Right(f.tag, 2) == "11" && !EngineOption::RdaRotateConference())
        for (const FieldView heading : out.FindFields(f.tag)) {
            char last = 0;
            for (const SubfieldView sub : heading.Subfields()) last = sub.Code.empty() ? 0 : sub.Code[0];
            meetingQualifiersKeptOut = last == 'n' || last == 'd' || last == 'c';
            break;
        }
    if (!meetingQualifiersKeptOut) SessionHooks::AddMissing400Fields(out);
    if (HasFieldStarting(out, "4") || HasFieldStarting(out, "5")) out.Change008Value(29, "a");
}

void SeriesTreatment(Formulation& f) {
    Utf8MarcRecordClass& out = OutputRecord();
    const std::string& usage = PellworthState().NucSeriesUsage;
    const std::string s5 = Sf('5') + usage;
    if (!f.seriesNumber.empty()) out.FldAddGeneric("642", "  ", f.seriesNumber + s5);
    if (!f.text643.empty()) out.FldAddGeneric("643", "  ", f.text643);
    out.FldAddGeneric("644", "  ", "f" + s5);
    out.FldAddGeneric("645", "  ", std::string(f.from490 ? "n" : "t") + s5);
    out.FldAddGeneric("646", "  ", "s" + s5);
}

// The forenames of an inverted name without the dates and the fuller form the source left
// uncoded in $a ("Lomax, John Avery, 1867-1948", "Lomax, Ruby T. (Ruby Terrill)"): no part of
// the name a title page prints, as a coded $d or $q is not.
std::string ForenamesAsPrinted(std::string forenames) {
    for (long at = InStr(forenames, ", "); at > 0; at = InStr(forenames, ", ", at + 1))
        if (IsDigit(FirstChar(Mid(forenames, at + 2)))) {
            forenames = TrimBlanks(Left(forenames, at - 1));
            break;
        }
    if (const long p = InStr(forenames, " ("); p > 1 && LastChar(forenames) == ')')
        forenames = TrimBlanks(Left(forenames, p - 1));
    return forenames;
}

// B2 to B9.
void Citation670B(Formulation& f, int step) {
    HeadingEngineState& h = HeadingState();
    const PellworthClassCodeState& o = PellworthState();
    OperationFrameState& ops = Operations();
    Utf8MarcRecordClass& out = OutputRecord();
    Utf8MarcRecordClass& source = WorkingRecord();

    if (step == 2) {
        if (f.bText.empty() && !h.SeriesHeading && !h.SubjectHeading && !h.NameTitleHeading) {
            h.CreateResultCode = 0;
            f.bText = EngineOption::TextToUseIn670b().empty() ? Resolve670bText() : EngineOption::TextToUseIn670b();
            if (h.CreateResultCode == 2) {
                ops.ReturnCode = kOperationRunAgain;
                ops.TextToInspectFor670b = f.heading;
            }
        }
        return;
    }

    // B3.
    if (!h.ChosenSeriesStatement.empty()) f.bText = h.ChosenSeriesStatement;
    // B4.
    if (f.bText.empty()) {
        bool settled = false;
        if (o.No670BAskForHelp) {
            std::string page;
            for (bool more = source.FldMoveFirst(true); more; more = source.FldMoveNext(true)) {
                const std::string tag = source.FldTag();
                if (tag != "245" && !StartsWith(tag, "26")) continue;
                for (bool s = source.SfdMoveFirst(true); s; s = source.SfdMoveNext(true)) {
                    YieldToEvents();
                    const std::string& code = source.SfdCode();
                    if (code.size() == 1 && code[0] >= 'a' && code[0] <= 'z') page += SfdTextFormatted(source, 0) + " ";
                }
            }
            page = TrimBlanks(page);
            if (!page.empty()) {
                const PanelAnswer answer = AskEngine670bPanel(
                    "Find text to use in 670 $b", Sf('b') + "(" + ReplaceAll(page, "$", "{dollar}") + ")");
                if (answer.ok && Contains(answer.text, kDelim)) {
                    std::string t = Mid(answer.text, InStr(answer.text, kDelim) + 2);
                    t = TrimBlanks(RemoveDelimiters(AddSpacesAroundDelimiters(t)));
                    if (FirstChar(t) == '(') t = TrimBlanks(Mid(t, 2));
                    if (LastChar(t) == ')') t = TrimBlanks(DropLast(t));
                    f.bText = t;
                    settled = true;
                }
            }
        }
        const std::optional<FieldView> heading =
            !settled && o.PersonalName670BAlways ? FirstField(out, "1") : std::nullopt;
        if (heading) {
            const std::string tag(heading->Tag());
            if ((tag == "100" || tag == "110" || tag == "111" || tag == "151") && !HasSubfield(*heading, "t")) {
                std::string text;
                bool onlyA = true;
                bool first = true;
                for (const SubfieldItem& sf : SubfieldItemsOf(*heading)) {
                    // A personal name's numeration is part of the name ("John Paul II").
                    const bool wanted = tag == "100" ? sf.code == "a" || sf.code == "b"
                                                     : (sf.code.size() == 1 && sf.code[0] >= 'a' && sf.code[0] <= 'z');
                    if (!wanted) continue;
                    if (sf.code != "a" && !(tag == "100" && sf.code == "b")) onlyA = false;
                    if (first) {
                        text = sf.text;
                        first = false;
                    } else if (ContainsNonEmpty("vxyz", sf.code)) {
                        text += "--" + sf.text;
                    } else if (ContainsNonEmpty("ndc", sf.code) && f.conferenceParts) {
                        continue;
                    } else {
                        text += " " + sf.text;
                    }
                }
                if (tag == "111") {
                    text = ReplaceAll(ReplaceAll(text, " (", "; "), " :", "; ");
                    text = CollapseBlanks(text);
                    if (LastChar(text) == ')') text = TrimBlanks(DropLast(text));
                }
                if (LastChar(text) == ',') text = DropLast(text);
                if (onlyA) {
                    if (tag == "100") {
                        // The full stop that ends the name stays out of the direct order,
                        // unless it closes an initial ("Brown, Martin C.", "Proudhon, P.-J.").
                        const size_t n = text.size();
                        const bool initial = n >= 3 && text[n - 2] >= 'A' && text[n - 2] <= 'Z' &&
                                             (text[n - 3] == ' ' || text[n - 3] == '.' || text[n - 3] == '-');
                        if (LastChar(text) == '.' && !initial) text = TrimBlanks(DropLast(text));
                        // A sovereign's name or a name in religion is a forename, in direct
                        // order already ("Louis XVIII, roi de France"), whatever its indicator:
                        // the heading's form as it stands.
                        std::string evidence;
                        const ForenameEntry entry = ForenameEntryOf(heading->Text(), evidence);
                        const bool direct = entry == ForenameEntry::RoyalOrdinal || entry == ForenameEntry::Religion;
                        if (const long c = InStr(text, ", "); c > 1 && !direct) {
                            const std::string surname = Left(text, c - 1);
                            const std::string forenames = ForenamesAsPrinted(TrimBlanks(Mid(text, c + 2)));
                            // Forenames that end with the surname already ("Nelson, Horatio
                            // Nelson", a title's name after a peer's forenames) name him once.
                            if (o.DoNotInvertX00Fields) text = surname + " " + forenames;
                            else if (EndsWith(" " + forenames, " " + surname)) text = forenames;
                            else text = forenames + " " + surname;
                        }
                    } else if (LastChar(text) == ')' && tag != "151") {
                        // A body's closing qualifier is no part of the name it prints; a
                        // place's is ("Korea (North)" is no "Korea").
                        if (const long p = InStrRev(text, "("); p > 0) text = TrimBlanks(Left(text, p - 1));
                    }
                }
                f.bText = text;
                // A 670 $b is read as a quotation: one the source does not hold is told.
                const std::string source = h.CitationTitleText + " " + h.CitationEditionText + " " +
                                           h.CitationPublicationText + " " + h.CitationVernacularTitle;
                f.headingFormIn670b = !text.empty() && !QuotedInSource(source, text);
            }
        }
    }
    // B5.
    if (!f.bText.empty() && ops.ReturnCode == kOperationRunAgain) ops.ReturnCode = kOperationDone;
    // B6. Without a parallel reading from the source, the vernacular title the heading
    // engine kept for the 670 serves (and is used up).
    if (f.parallelReading.empty()) f.parallelReading = h.VernacularTitleText;
    h.VernacularTitleText.clear();
    if (!f.parallelReading.empty()) {
        if (f.bText.empty()) {
            f.bText = f.parallelReading;
        } else if (!ContainsNonEmpty(f.bText, f.parallelReading)) {
            f.bText = f.parallelReading + " = " + f.bText + (h.RomanizedInVernacularSource ? " [in rom.]" : "");
        }
    }
    // B7.
    auto addPart = [&](const std::string& part) {
        if (part.empty()) return;
        f.bText = f.bText.empty() ? part : f.bText + "; " + part;
    };
    // A meeting's number, date and place are the heading's: where the source does not give
    // them as they stand, the quotation is in part the heading's form, and told so.
    const std::string statements = h.CitationTitleText + " " + h.CitationEditionText + " " +
                                   h.CitationPublicationText + " " + h.CitationVernacularTitle;
    for (const std::string* part : {&f.conferenceNumber, f.datePhrase.empty() ? &f.dateText : &f.datePhrase, &f.placeText})
        if (!part->empty() && !QuotedInSource(statements, *part)) f.headingFormIn670b = true;
    addPart(f.conferenceNumber);
    addPart(f.datePhrase.empty() ? f.dateText : f.datePhrase);
    addPart(f.placeText);
    // B8.
    if (!f.parallelTitle.empty() && Contains(f.text670, ", ")) {
        const long c = InStrRev(f.text670, ", ");
        f.text670 = Left(f.text670, c - 1) + " = " + f.parallelTitle + Mid(f.text670, c);
        f.parallelTitle.clear();
    }
    addPart(f.parallelTitle);
    if (!f.otherTitles.empty()) f.bText = f.bText.empty() ? f.otherTitles : f.bText + " ;" + f.otherTitles + ")";
    if (EndsWith(f.bText, ", ")) f.bText = Left(f.bText, static_cast<long>(f.bText.size()) - 2);
    addPart(f.dissertation);
    if (!f.variantPhrases.empty()) {
        if (f.bText.empty()) {
            f.bText = std::string(1, kNoParenthesis) + TrimBlanks(f.variantPhrases);
        } else {
            if (LastChar(f.bText) != ')') f.bText += ")";
            f.bText += f.variantPhrases;
        }
    }
    // B9.
    std::string text = f.text670;
    if (!f.bText.empty()) {
        if (LastChar(text) != ':' && !h.IsArchival) text += ":";
        text += Sf('b');
        if (FirstChar(f.bText) == kNoParenthesis) {
            text += Mid(f.bText, 2);
        } else {
            if (!h.IsArchival) text += SourceTerm(f) + " ";
            const size_t open = text.size();
            if (FirstChar(f.bText) != '(') text += "(";
            text += f.bText;
            // Closed once for each parenthesis left open: a name may end with its own
            // ("Korea (North)").
            long depth = 0;
            for (size_t i = open; i < text.size(); ++i) depth += text[i] == '(' ? 1 : text[i] == ')' ? -1 : 0;
            if (depth > 0 || LastChar(text) != ')') text += ")";
        }
    } else if (h.SeriesHeading && !ops.FakeSlp) {
        if (LastChar(text) != ':') text += ":";
        text += Sf('b');
        if (h.IsVideorecording) text += o.New670SourceVideo;
        else if (h.IsPoster) text += o.New670SourcePoster;
        else if (h.IsComputerFile) text += o.New670SourceComputer;
        else text += o.New670SourceSeries;
    }
    if (const std::optional<FieldView> heading = FirstField(out, "1"); heading && InStr(text, Sf('b')) > 0)
        text = WithoutHeadingStopInside(text, heading->Text(), InStr(text, Sf('b')) + 2);
    out.FldAddGeneric("670", "  ", text);
    // The add leaves the cursor on the new field: the note keeps its text as filed.
    if (f.headingFormIn670b && InStr(text, Sf('b')) > 0) ops.RecordNotes.push_back({kHeadingFormIn670b, out.FldText()});
}

bool RdaRecordOf(const Utf8MarcRecordClass& record) {
    const std::optional<FieldView> field040 = FirstField(record, "040");
    if (!field040) return false;
    for (const SubfieldView sub : field040->Subfields())
        if (sub.Code == "e" && sub.Text == "rda") return true;
    return false;
}

void NotesAndFurtherFields(Formulation& f) {
    Utf8MarcRecordClass& out = OutputRecord();
    Utf8MarcRecordClass& source = WorkingRecord();
    HeadingEngineState& h = HeadingState();
    const FieldGenerationRow& row = PellworthState().FieldGenerationTable[0];
    const bool rda = RdaRecordOf(out);

    // 5. Conference and family-name notes.
    if (const std::optional<FieldView> meeting = FirstField(out, "111")) {
        const std::vector<SubfieldItem> subs = SubfieldItemsOf(*meeting);
        if (!subs.empty() && subs[0].code == "a" && subs.size() == 1 && rda)
            out.FldAddGeneric("667", "  ", kConference667);
    } else if (out.FldFindFirst("110", "")) {
        if (out.SfdFindLast("b", "")) {
            const bool last = !out.SfdMoveNext(true);
            out.SfdFindLast("b", "");
            if (last && rda && TestConferenceWords(out.SfdNorm())) out.FldAddGeneric("667", "  ", kConference667);
        }
    } else if (const std::optional<FieldView> family = FirstField(out, "100");
               family && rda && FirstChar(std::string(family->Indicators())) == '3') {
        const std::vector<SubfieldItem> subs = SubfieldItemsOf(*family);
        const bool hasT = HasSubfield(*family, "t");
        if (!subs.empty() && subs[0].code == "a") {
            const bool follows = subs.size() > 1 && !(subs[1].code[0] >= '0' && subs[1].code[0] <= '9') &&
                                 subs[1].code != "w";
            if (follows) {
                if (!hasT) {
                    out.Change008Value(15, "b");
                    out.FldAddGeneric("667", "  ",
                                      "SUBJECT USAGE: This heading is not valid for use as a subject; use a "
                                      "family name heading from LCSH.");
                }
            } else {
                out.Change008Value(14, "b");
                out.Change008Value(15, "a");
            }
        }
    }

    // 6. Vernacular reference.
    std::string vernacular = h.VernacularReferenceLine;
    if (vernacular.size() > 5) {
        if (LastChar(vernacular) == '.' && !f.endsWithFullStop) vernacular = DropLast(vernacular);
        out.FldAddGeneric(Left(vernacular, 3), Mid(vernacular, 4, 2), Mid(vernacular, 6));
        out.Change008Value(29, "b");
        out.FldAddGeneric("667", "  ", "Non-Latin script reference not evaluated.");
    }

    // 7. 377 from 041.
    if (row[kSw377From041Personal] && !out.FindFields("100").empty() && !source.FindFields("041").empty()) {
        std::vector<std::string> texts;
        for (const FieldView field : source.FindFields("041")) {
            std::string text;
            bool started = false;
            for (const SubfieldView sub : field.Subfields()) {
                if (sub.Code == "a") started = true;
                if (started && (sub.Code == "a" || sub.Code == "2")) text += Sf(sub.Code[0]) + std::string(sub.Text);
            }
            texts.push_back(text);
        }
        for (const std::string& t : texts)
            if (!t.empty()) out.FldAddGeneric("377", Contains(t, Sf('2')) ? " 7" : "  ", t);
    }

    // 8. 043 and 781.
    AddGeographicFields(out);
}

}  // namespace

void AddGeographicFields(Utf8MarcRecordClass& record) {
    const FieldGenerationRow& row = PellworthState().FieldGenerationTable[0];
    std::string text043, text781;
    int status = 0;
    if (!IndirectSubdivision::Generate781(record, text043, text781, status) || status != 1) return;
    if (row[kSw043] && !text043.empty() && record.FindFields("043").empty()) record.FldAddGeneric("043", "  ", text043);
    if (!row[kSw781] || text781.empty() || !record.FindFields("781").empty()) return;
    const std::string s11 = record.Get008Value(11, 1);
    std::string ind = " 0";
    if (s11 == "b") ind = " 1";
    else if (s11 == "c") ind = " 2";
    else if (s11 == "d") ind = " 3";
    else if (s11 == "k") ind = " 5";
    else if (s11 == "v") ind = " 6";
    else if (const std::optional<FieldView> field040 = s11 == "z" ? FirstField(record, "040") : std::nullopt) {
        std::string fCode;
        if (FirstSubfield(*field040, "f", fCode)) {
            ind = " 7";
            text781 += Sf('2') + fCode;
        }
    }
    record.FldAddGeneric("781", ind, text781);
}

std::string DateInWords(const std::string& date) {
    if (date.size() == 4) return date;
    if (date.size() == 7) return MonthName(date) + ", " + Left(date, 4);
    return MonthName(date) + " " + std::to_string(LeadingDigitsValue(Mid(date, 9, 2))) + ", " + Left(date, 4);
}

std::string ConferenceDatePhrase(const std::string& start, const std::string& end) {
    if (start.empty() || end.empty()) return {};
    std::string phrase = DateInWords(start);
    if (start.size() != end.size()) return phrase + ", ending " + DateInWords(end);
    if (start == end) return phrase;
    if (start.size() == 10) {
        if (Left(start, 4) != Left(end, 4)) return phrase + " to " + DateInWords(end);
        if (Left(start, 7) == Left(end, 7)) {
            const long comma = InStr(phrase, ",");
            return Left(phrase, comma - 1) + "-" + std::to_string(LeadingDigitsValue(Mid(end, 9, 2))) + Mid(phrase, comma);
        }
        const std::string endWords = DateInWords(end);
        const long comma = InStrRev(phrase, ",");
        return Left(phrase, comma - 1) + "-" + Left(endWords, InStr(endWords, ",") - 1) + Mid(phrase, comma);
    }
    // Years, or years and months: the full-date rules with the parts there are.
    if (Left(start, 4) != Left(end, 4)) return phrase + " to " + DateInWords(end);
    if (start.size() == 7) return MonthName(start) + "-" + MonthName(end) + ", " + Left(start, 4);
    return phrase;
}

std::string ComponentPartSourceTerm(const std::string& extent) {
    std::string term = TrimBlanks(extent);
    if (EndsWithAnyOf(term, ".,:;")) term = TrimBlanks(DropLast(term));
    if (UpperAscii(Left(term, 6)) == "PAGES ") {
        term = "page " + Mid(term, 7);
        if (const long dash = InStr(term, "-"); dash >= 2) term = Left(term, dash - 1);
    }
    return term;
}

void NewFormulate() {
    Formulation f;
    PrepareSource(f);         // 1-7
    TakeHeading(f);           // 8-9
    CleanHeading(f);          // 10-13
    Citation670A(f);          // 14
    Set008(f);                // 15
    Settle1xxTag(f);          // 16
    Add040And1xx(f);          // 17
    ConferenceParts(f);       // 18
    MusicAndWemi(f);          // 19
    Citation670B(f, 2);       // 20
    if (!HeadingState().SubdivisionRecord) References(f);  // 21
    if (HeadingState().SeriesHeading) SeriesTreatment(f);  // 22
    Citation670B(f, 3);       // 23
    NotesAndFurtherFields(f); // 24
}
