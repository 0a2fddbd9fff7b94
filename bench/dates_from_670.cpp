// dates_from_670 FILE: for every authority record of FILE (ISO 2709, segmented or
// MARCXML) the 046 check made on arrival and the 670 date parser (persons for a 100,
// conferences for a 110 or 111), one line a record:
//   N <tab> 1XX <tab> 046 as found [-> as marked] <tab> best dates <tab> failure <tab> 046 it would write
// Texts are shown with "$" for the subfield delimiter. Exit status 1 when part of FILE
// could not be read (the reason on standard error).
// dates_from_670 --candidates FILE adds, under each line, every candidate date of both
// lists as the run left them, one line each: a change to the parser that must not change
// what it finds compares that output before and after.

#include <iostream>
#include <string>

#include "driver_input.h"
#include "fields/dates/edtf_date_validation.h"
#include "fields/dates670/field670_parser.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "driver_options.h"

namespace {

std::string Shown(const std::string& text) {
    std::string out;
    for (char c : text) out += c == kDelimiter ? '$' : (c == '\t' || c == '\n' || c == '\r' ? ' ' : c);
    return out;
}

std::string The046s(Utf8MarcRecordClass& record) {
    std::string out;
    for (bool more = record.FldFindFirst("046", ""); more; more = record.FldFindNext("046", "")) {
        const std::string text = record.FldText();
        out += (out.empty() ? "" : " | ") + Shown(text);
        if (!record.SfdFindFirst("2", "")) {
            const EdtfDateValidation::Field046Check check = EdtfDateValidation::Validate046Field(text);
            if (check.Result == 1) out += " -> " + Shown(check.RebuiltText) + "$2edtf";
        }
    }
    return out.empty() ? "-" : out;
}

void ReportCandidates(Field670Parser& parser) {
    for (int kind = 1; kind <= 2; ++kind)
        for (int i = 1; i <= parser.Count(kind); ++i) {
            const DateCandidate& c = parser.List(kind)[static_cast<size_t>(i)];
            std::cout << "  " << (kind == 1 ? "start" : "end") << ' ' << i << '\t' << Shown(c.DateText) << "\tyear "
                      << Shown(c.Year) << " month " << Shown(c.Month) << " day " << Shown(c.Day) << "\tsource "
                      << static_cast<int>(c.Source) << " from " << c.SourceTag << " 670 " << c.Field670SequenceNumber
                      << " segment " << c.Field670SegmentNumber << "\tignore " << c.IgnoreMe << " ambiguity "
                      << c.Ambiguity << " (" << c.AmbiguousNumber1 << ' ' << c.AmbiguousNumber2 << ' '
                      << Shown(c.AmbiguousPossibility1) << ' ' << Shown(c.AmbiguousPossibility2) << ") separator "
                      << Shown(c.Separator) << " month kind " << c.MonthKind << " century supplied "
                      << c.SuppliedCentury << " edtf " << c.IsEDTF << "\tsegment text " << Shown(c.SegmentText) << '\n';
        }
}

void Report(long number, Utf8MarcRecordClass& record, bool candidates) {
    if (record.MarcRecordFormat() != "A" || !record.FldFindFirst("1", "")) return;
    const std::string tag = record.FldTag();
    const std::string heading = tag + " " + Shown(record.FldText());
    const std::string f046 = The046s(record);
    int mode = tag == "100" ? 1 : (tag == "110" || tag == "111") ? 2 : 0;
    if (!mode) return;
    Field670Parser& parser = SharedField670Parser();
    const bool ok = parser.ParseAuthority670(record, mode, true, "");
    const std::string birth = parser.BirthDatesBest(), death = parser.DeathDatesBest();
    std::string written = "-";
    if (ok) {
        const char start = mode == 1 ? 'f' : 's', end = mode == 1 ? 'g' : 't';
        written.clear();
        if (!birth.empty()) written += std::string("$") + start + birth;
        if (!death.empty()) written += std::string("$") + end + death;
    }
    std::cout << number << '\t' << heading << '\t' << f046 << '\t' << (birth.empty() ? "-" : birth) << " / "
              << (death.empty() ? "-" : death) << '\t'
              << (parser.FailureReason() ? parser.FailureReasonText(-1) : std::string("-")) << '\t' << written << '\n';
    if (candidates) ReportCandidates(parser);
}

}  // namespace

int main(int argc, char** argv) {
    const char* const kUsage = "usage: dates_from_670 [--candidates] FILE\n";
    bool candidates = false;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--candidates") candidates = true;
        else if (RefusedOption("dates_from_670", arg, kUsage) || !TakeOperand(file, arg, kUsage)) return 2;
    }
    if (NoOperand(file, kUsage)) return 2;
    DriverInput input("dates_from_670");
    if (!input.Open(file)) return 1;
    Utf8MarcRecordClass record;
    for (std::string iso; input.Next(iso);) {
        record.SetMarcRecordIn(std::string());
        record.SetCharacterSetOut("U");
        record.SetMarcRecordIn(iso);
        input.TellRecordAsRead(record, iso);
        Report(input.Number(), record, candidates);
    }
    return input.Finish();
}
