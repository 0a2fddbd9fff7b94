// 348 candidates of notated music.
#include <gtest/gtest.h>

#include <string>

#include "fields/music/music650_to_382.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "fields/music_382_support.h"

namespace {

std::string Format(const std::string& term) { return "348  " + Sf('a') + term + Sf('2') + "rdafnm"; }

TEST(MusicScoreFormat, TermsFromCodesExtentAndSubdivisions) {
    struct Row {
        char leader06;
        char format;        // 008/20
        char parts;         // 008/21
        const char* extent;  // 300 $a, "" for none
        const char* heading;  // 650 _0, "" for none
        std::string lines;
    };
    const Row rows[] = {
        {'c', 'a', ' ', "1 score (20 pages)", "", Format("score")},
        {'c', 'a', ' ', "1 choir book (40 leaves)", "", Format("choir book")},
        {'c', 'c', ' ', "1 vocal score (99 pages)", "", Format("vocal score")},
        {'d', 'h', 'd', "", "", Format("chorus score") + "\n" + Format("part")},
        {'c', 'z', ' ', "1 miniature score (80 pages)", "", Format("study score")},
        {'c', 'u', ' ', "1 piano conductor part (8 pages)", "", Format("piano conductor part")},
        // The extent and the subdivision say score where the 008 does not (MARC 21 348 and
        // LC practice: 300 "1 score (12 pages) + 4 parts", 650 $v Scores).
        {'c', 'u', ' ', "1 score (12 pages) + 4 parts", "", Format("score") + "\n" + Format("part")},
        {'c', 'u', ' ', "1 score (24 pages)", "", Format("score")},
        {'c', 'u', ' ', "2 scores (16, 20 pages)", "", Format("score")},
        {'c', 'u', ' ', "1 vocal score (120 pages)", "", Format("vocal score")},
        {'c', 'u', ' ', "1 miniature score (80 pages)", "", Format("study score")},
        {'c', 'u', ' ', "", "|aSymphonies|vScores", Format("score")},
        {'c', 'u', ' ', "", "|aMusicals|vExcerpts|vVocal scores", Format("vocal score")},
        {'c', 'u', ' ', "", "|aSonatas (Violin and piano)|vScores and parts", Format("score") + "\n" + Format("part")},
        {'c', 'p', ' ', "", "|aConcertos (Violin)|vSolo with piano", Format("piano score")},
        {'c', 'u', ' ', "", "|aOperas|vVocal scores with piano", Format("vocal score")},
        // Sound recordings and text have no format of notated music.
        {'j', 'a', ' ', "1 score", "|aOperas|vVocal scores", ""},
        {'a', 'a', ' ', "1 score", "", ""},
    };
    for (const Row& r : rows) {
        Utf8MarcRecordClass record;
        record.SetLeader(std::string("00000n") + r.leader06 + "m a2200000 a 4500");
        std::string f008(40, ' ');
        f008[20] = r.format;
        f008[21] = r.parts;
        record.FldAdd("008", "", f008, false);
        if (*r.extent) record.FldAdd("300", "  ", Sf('a') + r.extent, false);
        if (*r.heading) record.FldAdd("650", " 0", D(r.heading), false);
        Music650To382::Music650To382Class m;
        std::string out;
        m.Private_348_Generate(record, out);
        EXPECT_EQ(Readable(out), Readable(r.lines)) << r.leader06 << r.format << " " << r.extent << r.heading;
    }
}

}  // namespace
