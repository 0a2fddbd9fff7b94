// Headings and texts outside the expected forms go through every entry point without
// a fault (the suite runs under AddressSanitizer): delimiters without codes, empty
// subfields, lone punctuation, very long headings, stray UTF-8 octets.

#include <gtest/gtest.h>

#include "engine/citation_text.h"
#include "engine/heading_words.h"
#include "engine/name_words.h"
#include "engine/reference_generator.h"
#include "engine/source_form.h"
#include "engine/title_headings.h"
#include "engine/transcription_search.h"
#include "engine_test_support.h"

using OddInput = EngineTest;

TEST_F(OddInput, EveryKindAndEntryPoint) {
    std::string longHeading;
    for (int i = 0; i < 60; ++i) longHeading += "W" + std::to_string(i) + ". ";
    const std::vector<std::string> headings = {
        "", "$", "$$", "$a", "$a$b", ",", ", ,", ".", "-", "'", "(", ")", "$c", "$q", "$q(", "$q()",
        "$d", "A,", ",A", "A, B,$", "A, B$q", "A, B$q(", "A, B$c", "A, B,$c,$d", "A, B.$q(C.)$c$d",
        "& + &", "St. . .", "\xc3", "\xe2\x80", "L'", "D'", "O' '", "A-b-c- -", "Royal", "Royal $b",
        "Ohio.$b", "Ohio.$bState", "Reihe", "Collection \"", "\"", "U.S.", ". . . .",
        "Conference on X$n$d$c", "Symposium 1990 1991", "x$ty$tz$f", longHeading,
    };
    questions.textAnswers.clear();
    for (const std::string& kindTag : {std::string("100"), std::string("110"), std::string("111"),
                                       std::string("130"), std::string("151")}) {
        for (const std::string& ind : {std::string("0 "), std::string("1 "), std::string("3 "), std::string("")}) {
            for (const std::string& raw : headings) {
                const std::string heading = D(raw);
                ResetHeadingState();
                Kind(kindTag, ind);
                HeadingState().IsRdaRecord = true;
                HeadingState().SeriesHeading = kindTag == "130";
                HeadingState().HeadingEndsField = true;
                HeadingState().SeriesStatementList = D("$a\n$aX\n\n$a" + raw);
                std::string source = raw, refs, a, b, c, d;
                GenerateReferences(heading, source, refs, a, b, c, d, true);
                std::string phrases, others, form;
                FormulateTitleHeading(heading, phrases, others, form);
                std::string h = heading, second;
                PersonalNameFullerForm(kindTag, h, second);
                Build670PublicationText(heading, "a");
                NewBuild670Title(heading);
                std::string found, title, titleForm, examined;
                for (const char* kind : {"A", "B", "C"})
                    FindHeadingInTranscription(heading, kind, raw, raw, found, heading, heading, heading,
                                               title, titleForm, examined);
                WordArray words = MakeWordArray(25);
                int n = 0;
                std::string rest;
                SplitHeadingWords(heading, n, words, rest, 25);
                EXPECT_LE(n, 25);
                int m = 0;
                bool stop = false;
                SplitNameWords(heading, m, stop, words, 1, 25, true);
                EXPECT_LE(m, 25);
            }
        }
    }
}
