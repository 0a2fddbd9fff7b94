// The worked examples of the create road (the new 1XX, its 008 and 040, the 670
// citation, the heading's cleaning and the title references), each run through the
// create operation with the shipped configuration's field order. The expected values
// are the examples' own results; where one is not what MARC 21 allows, the row says so.

#include "operations_test_support.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {

// A bibliographic record: the given leader positions, then the fields.
std::string Bib(const std::vector<TestField>& fields, const std::map<int, char>& leader = {}) {
    std::vector<TestField> all{{"001", "", "1"}, {"008", "", Bib008("eng", "2001")}};
    all.insert(all.end(), fields.begin(), fields.end());
    const auto type = leader.count(6) ? std::string(1, leader.at(6)) : std::string("a");
    const auto level = leader.count(7) ? std::string(1, leader.at(7)) : std::string("m");
    const auto form = leader.count(18) ? std::string(1, leader.at(18)) : std::string(" ");
    std::string record = IsoRecord(type, level, all, form);
    if (leader.count(17)) record[17] = leader.at(17);
    return record;
}

const TestField kTides{"245", "10", "$aTides."};
const TestField kOslo{"260", "  ", "$aOslo :$bVessa Press,$c2001."};

struct Example {
    std::string what;  // where the example comes from, in a few words
    std::string record, tag, ind, heading;
    int fullStopStatus;                                 // 2: the caller says the final "." goes
    std::function<void()> options;                      // besides the shipped defaults
    std::vector<std::pair<std::string, std::string>> expected;  // see Value()
};

class CreateWorkedExamples : public OperationsTest {
protected:
    // "1XX": tag, indicators and text; "008/P" or "008/P-Q": positions; "TAG": the
    // first such field, indicators and text; "TAG^": its start, as long as expected;
    // "TAG~": the field holds the text; "TAG*": every field of the tag, " | " between;
    // "4XX": every reference, sorted.
    std::string Value(const std::string& key, const std::string& wanted) {
        if (key == "1XX") return The1xx();
        if (key.rfind("008/", 0) == 0) {
            const int from = std::stoi(key.substr(4, 2));
            const int to = key.size() > 6 ? std::stoi(key.substr(7, 2)) : from;
            return Pos008(from, to - from + 1);
        }
        if (key == "4XX") return SortedReferences();
        const std::string tag = key.substr(0, 3);
        if (key.size() == 4 && key[3] == '^') return Field(tag).substr(0, wanted.size());
        if (key.size() == 4 && key[3] == '~') return Field(tag).find(wanted) != std::string::npos ? wanted : Field(tag);
        if (key.size() == 4 && key[3] == '*') {
            std::string joined;
            for (const std::string& f : Fields(tag)) joined += (joined.empty() ? "" : " | ") + f;
            return joined;
        }
        return Field(tag);
    }

    void Run(const std::vector<Example>& examples) {
        for (const Example& e : examples) {
            SCOPED_TRACE(e.what + ": " + e.tag + " " + e.heading);
            PellworthClassCode::ResetOptionDefaults(true);
            PellworthClassCode::Nuc_Let("XyZ");
            PellworthState().NucSeriesUsage = "XyZ";
            if (e.options) e.options();
            EngineOption::SetInputStatusOfTerminalFullStop(e.fullStopStatus);
            EngineOption::SetNo670b(false);
            questions.asked.clear();
            ASSERT_EQ(Create(e.record, e.tag, e.ind, e.heading), 0) << Operations().MarcOut.Text();
            for (const auto& [key, wanted] : e.expected) EXPECT_EQ(Value(key, wanted), wanted) << key;
        }
    }
};

TEST_F(CreateWorkedExamples, TheNewHeadingIts008And040) {
    const std::string plain = Bib({kTides, kOslo});
    Run({
        {"final stop dropped by the caller, 700 to 100", Bib({kTides, kOslo, {"700", "2 ", "$aVessa, Kai,$d1900-1990."}}),
         "700", "2 ", "$aVessa, Kai,$d1900-1990.", 2, nullptr,
         {{"1XX", "100 1 $aVessa, Kai,$d1900-1990"}}},
        {"a digit before $t gets a stop, the final comma goes",
         Bib({kTides, kOslo, {"700", "12", "$aTarrow, Elin,$d1685-1750$tSuites,"}}), "700", "12",
         "$aTarrow, Elin,$d1685-1750$tSuites,", 0, nullptr, {{"1XX", "100 1 $aTarrow, Elin,$d1685-1750.$tSuites"}}},
        {"a subject heading under LCSH", plain, "600", "10", "$aVessa, Kai,$d1900-1990$xHomes and haunts", 0, nullptr,
         {{"008/06", " "}, {"008/10", "n"}, {"008/11", "a"}, {"008/14-16", "bab"}, {"670^", "  $aWork cat.: "}}},
        {"a subject heading of no named thesaurus", plain, "600", "17", "$aVessa, Kai,$d1900-1990$xHomes and haunts", 0,
         nullptr, {{"008/11", "z"}, {"040", "  $aXyZ$beng$erda$f???$cXyZ"}}},
        // The example gives 008/11 "a" (Library of Congress Subject Headings) beside
        // 040 $f fast; MARC 21 names a thesaurus in 040 $f only with 008/11 "z".
        // (The shipped options make every new record RDA, so each 040 carries $e rda.)
        {"a FAST heading: its $2 goes to 040 $f", plain, "600", "17", "$aVessa, Kai,$d1900-1990$2fast", 0, nullptr,
         {{"1XX", "100 1 $aVessa, Kai,$d1900-1990"}, {"008/11", "z"}, {"040", "  $aXyZ$beng$erda$ffast$cXyZ"}}},
        {"a form subdivision", plain, "655", " 0", "$vFiction", 0, nullptr,
         {{"1XX", "185   $vFiction"}, {"008/09", "d"}, {"008/17", "b"}}},
        {"a jurisdiction entered under its name alone", plain, "110", "1 ", "$aNordland", 0, nullptr,
         {{"1XX", "151   $aNordland"}}},
        {"an untraced series statement", Bib({kTides, kOslo, {"490", "0 ", "$aVessa library ;$v3"}}), "490", "0 ",
         "$aVessa library ;", 0, nullptr,
         {{"1XX", "130  0$aVessa library"}, {"008/12", "a"}, {"008/13", "a"}, {"008/16", "a"},
          {"670", "  $aTides, 2001:$bseries title page (Vessa library)"}}},
        {"an RDA source record", Bib({kTides, kOslo, {"040", "  ", "$aDLC$beng$erda$cDLC"}}, {{18, 'i'}}), "700", "1 ",
         "$aVessa, Kai", 0, [] { PellworthState().CoerceNonSubjectRecordsToRda = false; },
         {{"008/10", "z"}, {"040", "  $aXyZ$beng$erda$cXyZ"}}},
        {"a source coerced to RDA", Bib({kTides, kOslo}, {{18, 'a'}}), "700", "1 ", "$aVessa, Kai", 0,
         [] { PellworthState().CoerceNonSubjectRecordsToRda = true; },
         {{"008/10", "z"}, {"040", "  $aXyZ$beng$erda$cXyZ"}}},
    });
}

TEST_F(CreateWorkedExamples, TheCitation) {
    const auto withName = [] {
        PellworthState().PersonalName670BAlways = true;
        PellworthState().New670Include100 = true;
    };
    const TestField author{"100", "1 ", "$aVessa, Kai."};
    Run({
        {"the 670 of a name heading", Bib({author, kTides, kOslo}), "100", "1 ", "$aVessa, Kai", 0, withName,
         {{"670", "  $aVessa, Kai. Tides, 2001:$btitle page (Kai Vessa)"}}},
        {"a subject heading cites its main entry", Bib({author, kTides, kOslo}), "650", " 0",
         "$aFjords$zNorway$xHistory", 0, nullptr, {{"670", "  $aWork cat.: Vessa, Kai. Tides, 2001"}}},
        {"archival material: no colon, no source term",
         Bib({author, kTides, kOslo, {"040", "  ", "$aXyZ$beng$edacs$cXyZ"}}, {{7, 'c'}}), "100", "1 ", "$aVessa, Kai",
         0, withName, {{"670", "  $aVessa, Kai. Tides, 2001$b(Kai Vessa)"}}},
        {"a component part cites its pages",
         Bib({author, kTides, kOslo, {"300", "  ", "$apages 23-45."}, {"773", "0 ", "$tVessa studies"}}), "100", "1 ",
         "$aVessa, Kai", 0, withName, {{"670~", ", 2001:$bpage 23 (Kai Vessa)"}}},
        {"a prepublication record", Bib({author, kTides, kOslo}, {{17, '8'}}), "100", "1 ", "$aVessa, Kai", 0,
         [withName] {
             withName();
             PellworthState().Field670SourceCipPrefix = "CIP";
         },
         {{"670", "  $aVessa, Kai. Tides, 2001:$bCIP title page (Kai Vessa)"}}},
        {"a serial described from one issue",
         Bib({author, kTides, kOslo,
              {"588", "  ", "$aDescription based on: Volume 1, number 1 (January 2001); title from cover."}},
             {{7, 's'}}),
         "100", "1 ", "$aVessa, Kai", 0,
         [withName] {
             withName();
             PellworthState().New670SerialsUse588 = true;
             PellworthState().Field670SourceCipPrefix = "CIP";
         },
         {{"670", "  $aVessa, Kai. Tides, Volume 1, number 1 (January 2001):$bcover (Kai Vessa)"}}},
        {"a meeting's dates from its title", Bib({{"245", "10", "$aProceedings of the Symposium on Vessa Studies, March 3-5, 2001."}, kOslo}),
         "111", "2 ", "$aSymposium on Vessa Studies$d(2001 :$cTromsø)", 0, nullptr,
         {{"046", "  $s2001-03-03$t2001-03-05"},
          {"670~", "; March 3-5, 2001"}}},
    });
}

// The heading's end as the bibliographic field gives it, cleaned before the record
// is made.
TEST_F(CreateWorkedExamples, TheHeadingsEnd) {
    const std::string plain = Bib({kTides, kOslo});
    Run({
        {"a relator term goes with its comma", plain, "700", "1 ", "$aFerro, Anna,$eauthor.", 0, nullptr,
         {{"1XX", "100 1 $aFerro, Anna"}}},
        {"a meeting's $e is a unit of it", plain, "711", "2 ", "$aVessa Meeting$eSteering Committee", 0, nullptr,
         {{"1XX", "111 2 $aVessa Meeting$eSteering Committee"}}},
    });
}

// Title and series references, from a traced series.
TEST_F(CreateWorkedExamples, TheTitleReferences) {
    const auto series = [](const std::string& statement, const std::string& heading) {
        return Bib({kTides, kOslo, {"490", "1 ", "$a" + statement}, {"830", " 0", "$a" + heading}});
    };
    Run({
        {"initials closed up", series("U.S. Army band", "U.S. Army band."), "830", " 0", "$aU.S. Army band.", 2,
         nullptr, {{"4XX", "430  0$aUS Army band"}}},
        {"the series word and its article left off", series("Reihe Die Wissenschaft", "Reihe Die Wissenschaft."),
         "830", " 0", "$aReihe Die Wissenschaft.", 2, nullptr, {{"4XX", "430  0$aWissenschaft"}}},
        {"the series word and the quotation marks left off",
         series("Collection \"Petits livres\"", "Collection \"Petits livres\"."), "830", " 0",
         "$aCollection \"Petits livres\".", 2, nullptr, {{"4XX", "430  0$aPetits livres"}}},
        {"no series word before a lower-case word", series("Collection l'art des formes", "Collection l'art des formes."),
         "830", " 0", "$aCollection l'art des formes.", 2, nullptr, {{"4XX", ""}}},
        {"a parallel title of the series statement",
         series("Studies in history = Études d'histoire", "Studies in history."), "830", " 0",
         "$aStudies in history.", 2, nullptr, {{"4XX", "430  0$aE\u0301tudes d'histoire"}}},
    });
}

}  // namespace
