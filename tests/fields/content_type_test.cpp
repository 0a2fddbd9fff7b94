#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "fields/content_type.h"
#include "iso2709_builder.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"

namespace {

using test_records::Fields;

// An 008 of 40 characters with the given positions set.
std::string Data008(std::initializer_list<std::pair<int, char>> positions) {
    std::string d = "000101s2000    xx            000 0 eng d";
    for (const auto& [at, c] : positions) d[static_cast<size_t>(at)] = c;
    return d;
}

// The 336 fields after the derivation, "$" for delimiters.
std::vector<std::string> Derived(const std::string& leader, const Fields& fields, bool codes) {
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.SetMarcRecordIn(test_records::BuildRecord(leader, fields));
    Add33XFields(record, codes);
    std::vector<std::string> out;
    for (const FieldView f : record.FindFields("336")) {
        std::string text;
        for (const SubfieldView s : f.Subfields()) text += "$" + std::string(s.Code) + std::string(s.Text);
        out.push_back(text);
    }
    return out;
}

TEST(ContentType, DerivedFromLeaderFixedFieldsAndDescription) {
    struct Case {
        const char* name;
        const char* leader;
        Fields fields;
        const char* term;  // "" when no 336 is added
        const char* code;
    };
    const std::string book = Data008({});
    const Case cases[] = {
        {"language material, nothing else", "00000nam a2200000 a 4500", {}, "text", "txt"},
        {"illustrations come first", "00000nam a2200000 a 4500",
         {{"008", book}, {"300", "  $a1 v. :$bchiefly ill., maps"}}, "still image", "sti"},
        {"all maps", "00000nam a2200000 a 4500", {{"008", book}, {"300", "  $a1 atlas :$ball maps"}},
         "cartographic image", "cri"},
        {"a sound 007 in a book without a word of sound", "00000nam a2200000 a 4500",
         {{"007", "sd fsngnnmmned"}, {"008", book}, {"300", "  $a200 p."}, {"500", "  $aIncludes index."}}, "", ""},
        {"the same 007 with its disc in the 300 $e", "00000nam a2200000 a 4500",
         {{"007", "sd fsngnnmmned"}, {"008", book}, {"300", "  $a200 p. ;$c24 cm. +$e1 sound disc"}}, "text", "txt"},
        {"a 007 of category z never fits", "00000nmm a2200000 a 4500", {{"007", "zu"}, {"008", book}}, "", ""},
        {"... unless an electronic resource has a sound file note", "00000nmm a2200000 a 4500",
         {{"007", "zu"}, {"008", book}, {"245", "00$aTalks$h[electronic resource]"}, {"300", "  $a1 sound file"}},
         "spoken word", "spw"},
        {"motion picture film in three dimensions", "00000ngm a2200000 a 4500",
         {{"007", "mr bcaaaa"}, {"008", book}, {"300", "  $a1 film reel"}}, "three-dimensional moving image", ""},
        {"motion picture film in two", "00000ngm a2200000 a 4500",
         {{"007", "mr baaaaa"}, {"008", book}, {"300", "  $a1 film reel"}}, "two-dimensional moving image", "tdi"},
        {"projected, no 007, slides", "00000ngm a2200000 a 4500", {{"008", Data008({{33, 's'}})}}, "still image",
         "sti"},
        {"projected, no 007, videorecording", "00000ngm a2200000 a 4500", {{"008", Data008({{33, 'v'}})}},
         "two-dimensional moving image", "tdi"},
        {"nonmusical sounds", "00000nim a2200000 a 4500", {{"008", Data008({{30, 's'}, {31, ' '}})}}, "sounds", "snd"},
        {"spoken word", "00000nim a2200000 a 4500", {{"008", Data008({{30, 'd'}, {31, ' '}})}}, "spoken word", "spw"},
        {"sound recording without text", "00000nim a2200000 a 4500", {{"008", Data008({{30, ' '}, {31, ' '}})}},
         "other", "xxx"},
        {"mixed materials on microform", "00000npc a2200000 a 4500",
         {{"008", book}, {"245", "00$aPapers$h[microform]"}}, "text", "txt"},
        {"a globe", "00000nem a2200000 a 4500", {{"007", "aj canzn"}, {"008", book}}, "cartographic image", "cri"},
        {"a model of a map", "00000nem a2200000 a 4500", {{"007", "aa canzn"}, {"008", book}},
         "cartographic three-dimensional form", "crf"},
        {"... in braille", "00000nem a2200000 a 4500",
         {{"007", "aa canzn"}, {"008", book}, {"245", "00$aGlobe$h[braille]"}},
         "cartographic tactile three-dimensional form", "crn"},
        {"a computer program", "00000nmm a2200000 a 4500", {{"008", Data008({{26, 'b'}})}}, "computer program", "cop"},
        {"notated music", "00000ncm a2200000 a 4500", {{"008", book}}, "notated music", "ntm"},
        {"an object", "00000nrm a2200000 a 4500", {{"008", book}}, "three-dimensional form", "tdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string term = c.term;
        if (term.empty()) {
            EXPECT_TRUE(Derived(c.leader, c.fields, true).empty());
            continue;
        }
        EXPECT_EQ(Derived(c.leader, c.fields, false), std::vector<std::string>{"$a" + term + "$2rdacontent"});
        const std::string code = c.code;
        EXPECT_EQ(Derived(c.leader, c.fields, true),
                  std::vector<std::string>{"$a" + term + (code.empty() ? "" : "$b" + code) + "$2rdacontent"});
    }
}

TEST(ContentType, AccompanyingNotesAndGmdForms) {
    const std::string book = Data008({});
    // A note of 300 characters or more does not name accompanying material.
    const std::string longNote = "  $aAccompanied by 1 sound disc. " + std::string(300, 'x');
    EXPECT_TRUE(Derived("00000nam a2200000 a 4500", {{"007", "sd fsngnnmmned"}, {"008", book}, {"500", longNote}}, true)
                    .empty());
    EXPECT_EQ(Derived("00000nam a2200000 a 4500",
                      {{"007", "sd fsngnnmmned"}, {"008", book}, {"500", "  $aAccompanied by 1 sound disc."}}, true),
              std::vector<std::string>{"$atext$btxt$2rdacontent"});
    // "TEXTE IMPRIME" is no designation; "BILDTONTRAGER" is a videorecording.
    EXPECT_EQ(Derived("00000nkm a2200000 a 4500", {{"008", book}, {"245", "00$aFilm$h[Bildtonträger]"}}, true),
              std::vector<std::string>{"$atwo-dimensional moving image$btdi$2rdacontent"});
    EXPECT_EQ(Derived("00000nkm a2200000 a 4500", {{"008", book}, {"245", "00$aAffiche$h[texte imprimé]"}}, true),
              std::vector<std::string>{"$astill image$bsti$2rdacontent"});
}

// The real bibliographic records that carry their own 336: the derivation, made without
// their 336 fields, gives the term of their first one. One record has a second 336 (a
// picture book, "still image" besides "text") that one derived content type cannot give.
TEST(ContentType, RealRecordsAgreeWithTheirOwnContentType) {
    const char* files[] = {"oclc_63111280_export_as_UTF8_from_connexion.mrc", "unordered-directory-entries.mrc",
                           "bad-characters-in-various-fields.mrc", "cyrillic_capital_e.mrc", "kan1222221.mrc",
                           "getty_test_1.mrc"};
    int compared = 0;
    for (const char* name : files) {
        std::ifstream in(std::string(DARO_FIXTURES_DIR) + "/records/content-types/" + name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        std::string content = s.str(), iso;
        std::istringstream records(content);
        while (std::getline(records, iso, '\x1D')) {
            if (iso.size() < 24) continue;
            Utf8MarcRecordClass record;
            record.SetCharacterSetOut("U");
            record.SetMarcRecordIn(iso + "\x1D");
            std::string own;
            for (const FieldView f : record.FindFields("336")) {
                for (const SubfieldView sub : f.Subfields())
                    if (sub.Code == "a") {
                        own = std::string(sub.Text);
                        break;
                    }
                break;
            }
            if (own.empty()) continue;
            while (record.FldFindFirst("336", "")) record.FldDelete();
            std::string code;
            EXPECT_EQ(DeriveContentType(record, code), own) << name;
            ++compared;
        }
    }
    EXPECT_EQ(compared, 6);
}

}  // namespace
