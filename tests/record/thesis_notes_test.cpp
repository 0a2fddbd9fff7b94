#include <gtest/gtest.h>

#include <string>

#include "marc_record_test_support.h"
#include "record/cataloguing/thesis_notes.h"
#include "record/model/utf8_marc_record.h"

namespace {

using marc_test::BuildRecord;
using marc_test::kAuthorityLeader;
using marc_test::kBibliographicLeader;
using marc_test::F;

const std::string k008 = "900101s1990    xxu           000 0 eng d";

struct NoteCase {
    std::string note;
    long result;
    std::string degree, institution, date, misc;
};

TEST(ParseThesisNote, NotesAndTheirParts) {
    const NoteCase cases[] = {
        {"Thesis (Ph. D.)--Brackwater University, 1990.", 1, "Ph. D.", "Brackwater University", "1990", ""},
        {"Thesis (M.A.)--University of Missouri--Columbia, 1950.", 1, "M.A.", "University of Missouri--Columbia",
         "1950", ""},
        {F("", "$aThesis (Ph. D.)--State University, 1975."), 1, "Ph. D.", "State University", "1975", ""},
        {"Thesis (Ph. D.)--Univ., [1975?]", 1, "Ph. D.", "Univ.", "1975?", ""},
        {"Thesis (M.A.)--Brackwater University.", 1, "M.A.", "Brackwater University", "1990", ""},
        {"Thesis (Ph. D.)--Brackwater University, June 1990.", 1, "Ph. D.", "Brackwater University", "June 1990", ""},
        {"Thesis (Ph. D.)--Brackwater University, June 12, 1990.", 1, "Ph. D.", "Brackwater University",
         "June 12, 1990", ""},
        {"Thesis (Ph. D.)--State University, Je 1990.", 1, "Ph. D.", "State University", "Je 1990", ""},
        {"Thesis (Ph. D.)--State University, Jun 1990.", -12, "", "", "", ""},
        {"Thesis (Ph. D.) - State University, 1980.", 1, "Ph. D.", "State University", "1980", ""},
        {"Thesis (Ph. D.) State University, 1980.", -1, "", "", "", ""},
        {"Essay (BA-history)--Brackwater University, 1960.", 1, "B.A.", "Brackwater University", "1960",
         "History"},
        {"Essay (BA-history)--State University, 1960.", -9, "", "", "", ""},
        {"Abstract of thesis (Ph. D.)--State University, 1980.", -4, "", "", "", ""},
        {"Thesis (Ph. D.)--State University, 1980, with title: X", -4, "", "", "", ""},
        {"Thesis (1st part)--State University, 1970.", -10, "", "", "", ""},
        {"Thesis ((Ph. D.)--State University, 1970.", 1, "Ph. D.", "State University", "1970", ""},
        {F("", "$bPh. D.$cState University$d1970"), 99, "", "", "", ""},
        {F("", "$xThesis (Ph. D.)--State University, 1970."), -2, "", "", "", ""},
        {F("", "$aThesis (Ph. D.)--State University, 1970.$gx"), -3, "", "", "", ""},
        {"Thesis (M.A.)--State University--Lincoln--Other, 1950.", -5, "", "", "", ""},
        {"Thesis (M.A.)--", -6, "", "", "", ""},
        {"Thesis ()--State University, 1950.", -7, "", "", "", ""},
        {"T (M.A.)--State University, 1950.", -8, "", "", "", ""},
        {"Thesis (M.A.)--State University 19x0", -11, "", "", "", ""},
        {"Thesis (M.A.)--State University, 1950-1951.", 1, "M.A.", "State University", "1950-1951", ""},
        {"Thesis (M.A.)--State University. 1950", 1, "M.A.", "State University.", "1950", ""},
        {"", -1, "", "", "", ""},
        {"Thesis (M.A.)--University of Brackwater--Rolla, Spring 1999.", 1, "M.A.", "University of Brackwater--Rolla",
         "Spring 1999", ""},
        // The campus rule needs "--University" after the first dashes.
        {"Thesis (M.A.)--Brackwater University--Rolla, 1999.", -5, "", "", "", ""},
    };
    Utf8MarcRecordClass record;
    for (const auto& c : cases) {
        std::string degree = "x", institution = "x", date = "x", misc;
        const bool upper = false;
        EXPECT_EQ(ParseThesisNote(record, c.note, "1990", degree, institution, date, misc, upper), c.result) << c.note;
        EXPECT_EQ(degree, c.degree) << c.note;
        EXPECT_EQ(institution, c.institution) << c.note;
        EXPECT_EQ(date, c.date) << c.note;
        if (c.result == 1) {
            EXPECT_EQ(misc, c.misc) << c.note;
        }
    }
}

TEST(ParseThesisNote, FallbackYearMustBeAYear) {
    Utf8MarcRecordClass record;
    std::string degree, institution, date, misc;
    const bool upper = true;
    EXPECT_EQ(ParseThesisNote(record, "Thesis (M.A.)--Brackwater University.", "19uu", degree, institution, date,
                                     misc, upper),
              -12);
    EXPECT_EQ(ParseThesisNote(record, "Thesis (ph. d.)--State University, 1990.", "", degree, institution, date, misc,
                                     upper),
              1);
    EXPECT_EQ(degree, "Ph. d.");
}

TEST(ReCast502, RunsBeforeOutputOnlyWhenSwitchedOn) {
    const std::string text = BuildRecord({{"001", "x"}, {"008", k008}, {"245", F("10", "$aTitle.")},
                                          {"502", F("  ", "$aThesis (Ph. D.)--Brackwater University, 1990.")},
                                          {"502", F("  ", "$aNot a thesis note")}},
                                         kBibliographicLeader);
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(text);
    EXPECT_EQ(record.MarcRecordOut(), text);

    record.SetRdaReCast502Fields(true);
    ASSERT_TRUE(record.FldFindFirst("245", ""));
    const int field = record.FldPointer();
    const std::string out = record.MarcRecordOut();
    EXPECT_EQ(record.FldPointer(), field);
    Utf8MarcRecordClass back;
    back.SetMarcRecordIn(out);
    ASSERT_TRUE(back.FldFindFirst("502", ""));
    EXPECT_EQ(back.FldText(), F("", "$bPh. D.$cBrackwater University$d1990"));
    ASSERT_TRUE(back.FldFindNext("502", ""));
    EXPECT_EQ(back.FldText(), F("", "$aNot a thesis note"));
    // Once recast a note is not touched again.
    EXPECT_EQ(record.MarcRecordOut(), out);
}

TEST(ReCast502, DeletedNotesStayAndAMissing008GivesNoYear) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord({{"001", "x"}, {"245", F("10", "$aTitle.")},
                                        {"502", F("  ", "$aThesis (M.A.)--Brackwater University.")},
                                        {"502", F("  ", "$aThesis (Ph. D.)--State University, 1970.")}},
                                       kBibliographicLeader));
    record.SetRdaReCast502Fields(true);
    ASSERT_TRUE(record.FldFindFirst("502", ""));
    const int first = record.FldPointer();
    ASSERT_TRUE(record.FldFindNext("502", ""));
    record.FldDelete();
    record.MarcRecordOut();
    record.SetFldPointer(first);
    // No 008: no fallback year, so the note without a date stays as it was.
    EXPECT_EQ(record.FldText(), F("", "$aThesis (M.A.)--Brackwater University."));
    ASSERT_TRUE(record.FldMoveNext(false));
    EXPECT_EQ(record.FldText(), F("", "$aThesis (Ph. D.)--State University, 1970."));
}

}  // namespace
