// 380 form of work from a title heading's final qualifier or a libretto reference.
#include <map>

#include "fields/rda/rda_assistant.h"
#include "fields/rda/rda_field_reading.h"
#include "platform/events.h"
#include "record/text/text_helpers.h"

namespace RdaAddExtraFields {

namespace {

// The form-of-work terms in comparison form, with the whole 380 to write in controlled
// mode ("$" for the delimiter), or "" when the term is written as the heading has it.
const std::map<std::string, std::string>& FormOfWorkTerms() {
    static const std::map<std::string, std::string> terms = {
        {"CHANSON DE GESTE", "$aChansons de geste$2lcgft"},
        {"CHORAL WORK", ""},
        {"CHOREOGRAPHIC WORK", ""},
        {"COMIC STRIP", "$aComics (Graphic works)$2lcgft"},
        {"COMPUTER FILE", ""},
        {"LIBRETTO", "$aLibrettos$2lcgft"},
        {"MOTION PICTURE", "$aMotion pictures$2lcgft"},
        {"MUSICAL", "$aMusicals$2lcgft"},
        {"OPERA", "$aOperas$2lcgft"},
        {"POEM", "$aPoetry$2lcgft"},
        {"PLAY", "$aDrama$2lcgft"},
        {"RADIO PROGRAM", "$aRadio programs$2lcgft"},
        {"SERIES", "$aSeries (Publications)$2lcsh"},
        {"SONGS", "$aSongs$2lcgft"},
        {"TAPESTRY", ""},
        {"TELEVISION PROGRAM", "$aTelevision programs$2lcgft"},
    };
    return terms;
}

std::string WithDelimiters(std::string text) {
    for (char& c : text)
        if (c == '$') c = kDelimiter;
    return text;
}

bool IsSeriesType(const Utf8MarcRecordClass& record) {
    const std::string type = record.Get008Value(12, 1);
    return type == "a" || type == "b" || type == "c" || type == "z";
}

// The 380 fields of this run, in the order they are made: each piece written as the
// heading has it joins the first (controlled: the first without $2) or opens one.
struct PendingFields {
    std::vector<std::string> texts;
    void AddTerm(const std::string& piece, const std::string& controlledText, bool controlled) {
        if (controlled && !controlledText.empty()) {
            texts.push_back(WithDelimiters(controlledText));
            return;
        }
        for (std::string& text : texts) {
            if (controlled && text.find(Sf('2')) != std::string::npos) continue;
            text += Sf('a') + piece;
            return;
        }
        texts.push_back(Sf('a') + piece);
    }
};

}  // namespace

int FormOfWorkTermCount() { return static_cast<int>(FormOfWorkTerms().size()); }

int Add380(Utf8MarcRecordClass& record, std::string& outText, std::string& first380, bool forAllSeries,
           bool controlled, bool makeNoChange) {
    outText.clear();
    first380.clear();
    if (HasField(record, "380")) return 0;
    std::string tag;
    std::vector<RdaSubfield> heading;
    FirstHeading(record, tag, heading);
    if (tag.empty()) return 0;
    const bool hasT = FindCode(heading, "t") >= 0;
    const bool nameTitle = tag == "100" && hasT;
    PendingFields pending;
    bool seriesAsked = false;
    auto series = [&] {
        seriesAsked = true;
        Add380ForSeries(record, forAllSeries, hasT, tag, makeNoChange);
    };

    const std::string last = heading.empty() ? std::string() : heading.back().Code;
    const bool qualifies = tag == "130" ? last == "a" : (last == "t" || last == "p");
    if (qualifies) {
        const std::string qualifier = FinalQualifierText(record, heading.back().Text, true);
        if (qualifier.empty()) {
            if (IsSeriesType(record)) {
                series();
            } else if (nameTitle) {
                for (const FieldView field : record.FindFields("400")) {
                    YieldToEvents();
                    const std::vector<RdaSubfield> subs = SubfieldsOf(field);
                    if (subs.empty() || subs.back().Code != "s" || VForm(record, subs.back().Text) != "LIBRETTO")
                        continue;
                    pending.AddTerm("Libretto", FormOfWorkTerms().at("LIBRETTO"), controlled);
                    break;
                }
            }
        } else {
            for (const std::string& piece : ColonPieces(qualifier)) {
                const auto term = FormOfWorkTerms().find(VForm(record, piece));
                if (term != FormOfWorkTerms().end()) pending.AddTerm(piece, term->second, controlled);
            }
        }
    }
    for (const std::string& text : pending.texts) AddOrReportField(record, "380", "  ", text, makeNoChange);
    if (!seriesAsked && pending.texts.empty() && !HasField(record, "380") && IsSeriesType(record)) series();

    if (!pending.texts.empty()) first380 = pending.texts.front();
    for (const FieldView field : record.FindFields("380")) {
        first380 = TextOf(field);
        break;
    }
    if (first380.empty()) return 0;
    first380 = AddSpacesAroundDelimiters(first380);
    for (char& c : first380)
        if (c == kDelimiter) c = '$';
    return 1;
}

}  // namespace RdaAddExtraFields
