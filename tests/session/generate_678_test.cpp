// The 678 note of personal, corporate and meeting headings, as Create 678 offers it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <regex>
#include <set>

#include "fields/note678/related_names.h"
#include "fixture_records.h"
#include "iso2709_builder.h"
#include "platform/files.h"
#include "record/model/iso2709_splitter.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "engine/engine_questions.h"
#include "session/note678/generate_678.h"
#include "session/session_view.h"
#include "editing_test_support.h"
#include "session_test_support.h"
#include "settings/config_lists.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "settings/reset_properties.h"

namespace {

using namespace Generate678FromAuthority1;

void LoadForNote(Utf8MarcRecordClass& record, const test_records::Fields& fields) {
    record.SetMarcRecordIn(test_records::BuildRecord("     nz  a22     n  4500", fields));
}

class Note678 : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = PellworthState();
        PellworthClassCode::ResetOptionDefaults(false);
        SetSessionView(&view);
        ConfigLists().MarcLanguageNames = {"English -- eng", "French -- fre"};
    }
    void TearDown() override {
        SetSessionView(nullptr);
        PellworthState() = saved_;
    }
    std::string Note(const test_records::Fields& fields, std::string* indicator = nullptr) {
        Utf8MarcRecordClass record;
        LoadForNote(record, fields);
        std::string first;
        const std::string note = Default678Note(record, first);
        if (indicator) *indicator = first;
        return note;
    }
    session_test::RecordingView view;
    PellworthClassCodeState saved_;
};

ChoiceDialogResult Chosen(const std::string& lines) {
    ChoiceDialogResult result;
    result.DialogResult = "OK";
    result.Selection = lines;
    return result;
}

// Each note is a sentence with a verb, as LC's practice for 678 writes it ("Joseph Smith,
// Jr. (1805-1844) was a Mormon prophet ..."): the name is its subject, and a record that
// says nothing of the person but the name gets no note.
TEST_F(Note678, PersonalNotes) {
    struct Case {
        test_records::Fields fields;
        const char* note;
    };
    const Case cases[] = {
        {{{"100", "1 $aHalvorsen, Ingrid,"}}, ""},
        {{{"100", "1 $aHalvorsen, Ingrid,$d1900-1980."}}, "Ingrid Halvorsen was born in 1900 and died in 1980."},
        {{{"100", "1 $aHalvorsen, Ingrid,$d1950-"}}, "Ingrid Halvorsen was born in 1950."},
        // Dates written in $a, as subject headings once were, are the dates of the note.
        {{{"100", "1 $aHalvorsen, Ingrid, 1900-1980."}}, "Ingrid Halvorsen was born in 1900 and died in 1980."},
        {{{"100", "1 $aHalvorsen, Ingrid, 1950-"}}, "Ingrid Halvorsen was born in 1950."},
        {{{"100", "1 $aHalvorsen, Ingrid"}, {"046", "  $f1900-05-04"}}, "Ingrid Halvorsen was born on May 4, 1900."},
        {{{"100", "1 $aHalvorsen, Ingrid"}, {"046", "  $f1900$g1980"}, {"374", "  $aPhysicists"}, {"375", "  $afemale"}},
         "Ingrid Halvorsen (1900 to 1980) was a physicist."},
        // A 372 is the field a person works in, said for a physicist too; a 377 is the
        // language a writer writes in, not a physicist's.
        {{{"100", "1 $aHalvorsen, Ingrid"},
          {"046", "  $f1900$g1980"},
          {"374", "  $aPhysicists"},
          {"372", "  $aOptics"},
          {"377", "  $aeng"},
          {"375", "  $afemale"}},
         "Ingrid Halvorsen (1900 to 1980) was a physicist, active in the field of optics."},
        {{{"100", "1 $aHalvorsen, Ingrid"},
          {"046", "  $f1900$g1980"},
          {"374", "  $aAuthors"},
          {"372", "  $aOptics"},
          {"377", "  $aeng"},
          {"375", "  $afemale"}},
         "Ingrid Halvorsen (1900 to 1980) was an author, active in the field of optics. She wrote in English."},
        // Born 1900 and no death date given: a person of the past all the same.
        {{{"100", "1 $aHalvorsen, Ingrid"}, {"046", "  $f1900"}, {"374", "  $aPoets"}, {"372", "  $aOptics"}},
         "Ingrid Halvorsen (1900- ) was a poet, active in the field of optics."},
        {{{"100", "1 $aHalvorsen, Ingrid"}, {"046", "  $f1900$g1980"}, {"370", "  $aLakeport$bLakeport"}},
         "Ingrid Halvorsen was born in 1900 and died in 1980 in Lakeport."},
        {{{"100", "1 $aHalvorsen, Ingrid"}, {"370", "  $aLakeport$bLakeport"}}, "Ingrid Halvorsen was born and died in Lakeport."},
        {{{"100", "1 $aHalvorsen, Ingrid"}, {"374", "  $aEngineers"}}, "Ingrid Halvorsen is an engineer."},
        // Dates that carry their places say where the person was born and died.
        {{{"100", "1 $aHalvorsen, Ingrid"}, {"046", "  $f1900-05-04"}, {"370", "  $aLakeport"}, {"374", "  $aEngineers"}},
         "Ingrid Halvorsen (born May 4, 1900, in Lakeport) was an engineer."},
        {{{"100", "1 $aHalvorsen, Ingrid"}, {"046", "  $f1900$g1980"}, {"370", "  $aLakeport$bRiverton"}, {"374", "  $aEngineers"}},
         "Ingrid Halvorsen (born 1900 in Lakeport; died 1980 in Riverton) was an engineer."},
        {{{"100", "1 $aHalvorsen, Ingrid"}, {"046", "  $s18$t19"}, {"374", "  $aPhysicists"}},
         "Ingrid Halvorsen was a 19th-20th century physicist."},
        {{{"100", "1 $aHalvorsen, Ingrid"},
          {"370", "  $aLakeport$bRiverton"},
          {"373", "  $aLakeport Academy$s1990"},
          {"373", "  $aRiverton Academy$s1980$t1985"},
          {"375", "  $amale"}},
         "Ingrid Halvorsen was born in Lakeport and died in Riverton. He was associated with the Lakeport Academy "
         "(beginning in 1990) and the Riverton Academy (from 1980 to 1985)."},
        {{{"100", "1 $aHalvorsen, Ingrid"},
          {"374", "  $aEngineers"},
          {"370", "  $aLakeport"},
          {"373", "  $aLakeport Academy"},
          {"373", "  $aRiverton Academy$s1980$t1985"},
          {"375", "  $amale"}},
         "Ingrid Halvorsen is an engineer, born in Lakeport. He is associated with the Lakeport Academy and was formerly "
         "associated with the Riverton Academy (from 1980 to 1985)."},
        {{{"100", "1 $aHalvorsen, Ingrid"}, {"370", "  $aLakeport$cNorway$eOslo"}},
         "Ingrid Halvorsen was born in Lakeport, is from Norway and is a resident of Oslo."},
        {{{"100", "1 $aHalvorsen, Ingrid"}, {"374", "  $aEngineers"}, {"370", "  $aLakeport$cNorway$eOslo"}},
         "Ingrid Halvorsen is an engineer from Norway, born in Lakeport and resident of Oslo."},
        {{{"100", "1 $aHalvorsen, Ingrid"}, {"370", "  $aLakeport"}}, "Ingrid Halvorsen was born in Lakeport."},
        {{{"100", "1 $aHalvorsen, Ingrid"}, {"377", "  $aeng$afre"}}, "Ingrid Halvorsen writes in English and French."},
        // An actor does not write on acting.
        {{{"100", "1 $aHalvorsen, Ingrid"}, {"374", "  $aActors"}, {"372", "  $aActing"}, {"377", "  $aeng"}},
         "Ingrid Halvorsen is an actor."},
        {{{"100", "1 $aHalvorsen, Ingrid"}, {"374", "  $aEngineers"}, {"500", "1 $iAlternate identity:$aBrown, Anna"}},
         "Ingrid Halvorsen is an engineer. Halvorsen also uses the pseudonym Anna Brown."},
        {{{"100", "1 $aHalvorsen, Ingrid"}, {"500", "1 $iReal identity:$aBrown, Anna"}},
         "Ingrid Halvorsen is a pseudonym of Anna Brown."},
        {{{"100", "1 $aHalvorsen, Ingrid"}, {"378", "  $q(Ingrid Marie)"}}, ""},
        {{{"100", "1 $aHalvorsen, Ingrid"}, {"378", "  $q(Ingrid Marie)"}, {"374", "  $aEngineers"}},
         "Ingrid Halvorsen (fuller form of name: Ingrid Marie) is an engineer."},
        {{{"100", "1 $aHalvorsen, Ingrid"}, {"368", "  $cSaint"}}, ""},
        {{{"100", "0 $aKarl$bII,$cKing"}}, ""},
        {{{"100", "0 $aKarl$bII,$cKing"}, {"374", "  $aKings"}}, "Karl II is a king."},
        // The surname keeps its particle.
        {{{"100", "1 $aToro, Guillermo del"}, {"374", "  $aAuthors"}, {"372", "  $aHorror"}, {"377", "  $aspa"}},
         "Guillermo del Toro is an author, active in the field of horror. Del Toro writes in Spanish."},
        {{{"100", "1 $aToro, Guillermo del"}, {"374", "  $aEngineers"}, {"500", "1 $iAlternate identity:$aBrown, Anna"}},
         "Guillermo del Toro is an engineer. Del Toro also uses the pseudonym Anna Brown."},
        // A name/title or a subject string names a work or a topic, not the person.
        {{{"100", "1 $aHalvorsen, Ingrid,$d1900-1980.$tPoems"}, {"374", "  $aPoets"}}, ""},
        {{{"100", "1 $aHalvorsen, Ingrid,$d1900-1980$xCriticism and interpretation"}, {"374", "  $aPoets"}}, ""},
    };
    ConfigLists().MarcLanguageNames.push_back("Spanish -- spa");
    for (const Case& c : cases) EXPECT_EQ(Note(c.fields), c.note) << c.fields[0].second << " / " << c.fields.size();
}

TEST_F(Note678, PersonalIndicatorAndDiacritics) {
    std::string indicator;
    EXPECT_EQ(Note({{"100", "1 $aHalvorsen, J\xC3\xB8rgen"}, {"374", "  $aEngineers"}}, &indicator),
              "J{o with slash lower}rgen Halvorsen is an engineer.");
    EXPECT_EQ(indicator, "0");
}

TEST_F(Note678, PersonalVariantsChosenInTheDialog) {
    const test_records::Fields fields = {{"100", "1 $aHalvorsen, Ingrid"},
                                         {"400", "1 $aHalvorsen, Inga"},
                                         {"400", "1 $aHalvorsen-Berg, Ingrid"},
                                         {"400", "1 $a\xD0\x93\xD0\xB0\xD0\xBB\xD1\x8C, \xD0\x98"}};
    view.answers = {Chosen("1 2")};
    EXPECT_EQ(Note(fields), "Ingrid Halvorsen is also known as Inga Halvorsen and Ingrid Halvorsen-Berg.");
    ASSERT_EQ(view.dialogs.size(), 1u);
    EXPECT_EQ(view.dialogs[0].Caption, "Select variants to display");
    EXPECT_EQ(view.dialogs[0].Instruction, "Please select variants of the person's name to include");
    EXPECT_EQ(view.dialogs[0].CancelCaption, "&No 4XX");
    EXPECT_EQ(view.dialogs[0].HelpAnchor, "select4xxfor678");
    EXPECT_NE(view.dialogs[0].Rtf.find("\\pard\\nowrap\\li500\\fi-500\\par "), std::string::npos);
    EXPECT_EQ(view.dialogs[0].Rtf.find("<RIVEZOZ>"), std::string::npos);

    // A vernacular variant goes inside the parenthesis before the dates, Latin ones follow.
    view.answers = {Chosen("1 3")};
    std::vector<std::pair<std::string, std::string>> dated = fields;
    dated.push_back({"046", "  $f1900"});
    const std::string note = Note(dated);
    EXPECT_EQ(note.substr(0, 26), "Ingrid Halvorsen ([U+0418]");
    EXPECT_NE(note.find(") was born in 1900. Halvorsen was also known as Inga Halvorsen."), std::string::npos) << note;

    view.answers = {};  // "&No 4XX": nothing is left to say
    EXPECT_EQ(Note(fields), "");
}

TEST_F(Note678, NameWithTitlesTakesTheChosenForm) {
    const test_records::Fields fields = {{"100", "1 $aHalvorsen, Marie,$ccomtesse de"}, {"374", "  $aEngineers"}};
    view.answers = {Chosen("4")};
    EXPECT_EQ(Note(fields), "Marie, comtesse de Halvorsen is an engineer.");
    ASSERT_EQ(view.dialogs.size(), 1u);
    EXPECT_EQ(view.dialogs[0].Caption, "Proper form for a name containing $c");
    EXPECT_EQ(view.dialogs[0].CancelCaption, "&None");
    view.answers = {Chosen("3")};
    EXPECT_EQ(Note({{"100", "1 $aHalvorsen, Ingrid,$cSir"}, {"374", "  $aEngineers"}}), "Sir Ingrid Halvorsen is an engineer.");
    EXPECT_EQ(VariantChoices().Count, 0);
    view.answers = {};
    EXPECT_EQ(Note({{"100", "1 $aHalvorsen, Ingrid,$cSir"}, {"374", "  $aEngineers"}}), "Ingrid Halvorsen is an engineer.");
}

TEST_F(Note678, CorporateAndMeetingNotes) {
    struct Case {
        test_records::Fields fields;
        const char* note;
    };
    const Case cases[] = {
        {{{"111", "2 $aSymposium on Chemistry$n(5th :$d1990 :$cParis, France)"}},
         "The 5th session of Symposium on Chemistry met in Paris, France in 1990."},
        {{{"111", "2 $aSymposium on Chemistry$n(5th :$d1990 :$cParis, France)"}, {"372", "  $aChemistry"}},
         "The 5th session of Symposium on Chemistry met in Paris, France in 1990 on the topic of chemistry."},
        {{{"110", "1 $aRepublic of Lakeport.$bCongress$n(87th :$d1961-1962)"}},
         "The 87th session of the Congress of the Republic of Lakeport was held in 1961-1962."},
        {{{"110", "1 $aRepublic of Lakeport.$bCongress$n(87th, 1st session :$d1961)"}},
         "The 87th, 1st session of the Congress of the Republic of Lakeport was held in 1961."},
        {{{"111", "2 $aSymposium on Glass"}, {"370", "  $eCorning (N.Y.)"}}, "Symposium on Glass meets in Corning, N.Y."},
        {{{"110", "2 $aFriends of Music"}, {"372", "  $aMusic"}, {"510", "2 $wa$aLakeport Music Society"}},
         "Friends of Music are concerned with music. They were preceded by the Lakeport Music Society."},
        {{{"110", "2 $aLakeport Chess Club"}, {"372", "  $aChess"}}, "Lakeport Chess Club is concerned with chess."},
        {{{"110", "2 $aLakeport Guild"}, {"510", "2 $wb$aRiverton Guild"}}, "Lakeport Guild was succeeded by the Riverton Guild."},
        {{{"110", "2 $aLakeport Guild"}, {"510", "2 $wa$aOld Guild"}, {"510", "2 $wb$aRiverton Guild"}},
         "Lakeport Guild was preceded by the Old Guild and succeeded by the Riverton Guild."},
        {{{"110", "2 $aLakeport Guild"}, {"510", "2 $wr$iProduct of a merger:$aRiverton Union"}},
         "Lakeport Guild merged into the Riverton Union."},
        // The dates are the verb of a body the record says nothing else of; without them
        // there is no note, not a filler ("is a corporate body").
        {{{"110", "2 $aLakeport Guild"}, {"046", "  $s1950"}}, "Lakeport Guild was founded in 1950."},
        {{{"110", "2 $aLakeport Guild"}, {"046", "  $t1990"}}, "Lakeport Guild was active until 1990."},
        {{{"110", "2 $aLakeport Guild"}, {"046", "  $s1924$t1980"}}, "Lakeport Guild was active from 1924 to 1980."},
        {{{"110", "2 $aLakeport Guild"}}, ""},
        {{{"111", "2 $aSymposium on Glass"}}, ""},
        {{{"110", "2 $aLakeport Guild"}, {"410", "2 $aGuild of Lakeport"}}, ""},
        {{{"110", "2 $aLakeport Guild"}, {"046", "  $s1950"}, {"374", "  $aEngineers"}}, "Lakeport Guild was founded in 1950."},
        {{{"110", "2 $aLakeport Guild.$tStatutes"}, {"046", "  $s1950"}}, ""},
        {{{"110", "2 $aBach Society"}, {"046", "  $s1891"}, {"368", "  $aMusical groups"}, {"370", "  $cUnited States"}},
         "Bach Society (founded 1891) is a musical group in the United States."},
        {{{"110", "2 $aLakeport Guild"}, {"368", "  $aOpera companies"}}, "Lakeport Guild is an opera company."},
        {{{"110", "2 $aLakeport Guild"}, {"510", "2 $aLakeport Co."}}, "Lakeport Guild is associated with the Lakeport Co."},
        {{{"110", "2 $aThe Lakeport Players"}, {"510", "2 $wa$aThe Riverton Players"}},
         "The Lakeport Players were preceded by The Riverton Players."},
    };
    for (const Case& c : cases) EXPECT_EQ(Note(c.fields), c.note) << c.fields[0].second;
}

// Notes a cataloguer judged wrong, each as the sentence an LC cataloguer writes from the
// same fields (DCM Z1 678; LC's records for the kinds of name and body).
TEST_F(Note678, SentencesAsLcWritesThem) {
    struct Case {
        const char* fault;
        test_records::Fields fields;
        const char* note;
    };
    const Case cases[] = {
        // A screenwriter's "Motion picture authorship" is the writing itself, not its topic.
        {"screenwriter writes on authorship",
         {{"100", "1 $aHalvorsen, Ingrid"},
          {"372", "  $aMotion picture authorship$aTelevision authorship"},
          {"374", "  $aScreenwriters"},
          {"375", "  $afemale"},
          {"377", "  $aeng"}},
         "Ingrid Halvorsen is a screenwriter. She writes in English."},
        {"lyricist writes on song writing",
         {{"100", "1 $aHalvorsen, Ingrid"},
          {"372", "  $aPopular music--Writing and publishing$aMotion picture plays"},
          {"374", "  $aLyricists"}},
         "Ingrid Halvorsen is a lyricist."},
        {"poet writes on poetry",
         {{"100", "1 $aHalvorsen, Ingrid"}, {"372", "  $aPoetry$aTheater"}, {"374", "  $aPoets"}, {"375", "  $afemale"},
          {"377", "  $aeng"}},
         "Ingrid Halvorsen is a poet, active in the field of theater. She writes in English."},
        // The mergees of the product of a merger formed it; it did not merge with them.
        {"product of a merger merged with its mergees",
         {{"110", "2 $aLakeport Film Company"},
          {"370", "  $cUnited States"},
          {"510", "2 $wr$iMergee:$aRiverton Films"},
          {"510", "2 $wr$iMergee:$aOld Studio Corporation"}},
         "Lakeport Film Company is based in the United States. It was formed by the merger of Riverton Films and the Old "
         "Studio Corporation."},
        // A period of activity open at its end.
        {"active in 1583-", {{"100", "1 $aWalton, Thomas,$dactive 1583-"}}, "Thomas Walton was active beginning in 1583."},
        {"active -1600", {{"100", "1 $aWalton, Thomas,$dactive -1600"}}, "Thomas Walton was active until 1600."},
        {"active 1583-1600", {{"100", "1 $aWalton, Thomas,$dactive 1583-1600"}},
         "Thomas Walton was active from 1583 to 1600."},
        // A Chinese, Japanese or Korean name is written surname first.
        {"Chinese name given name first",
         {{"100", "1 $aHuang, Hai,$d1943-"}, {"400", "1 $a\xE9\xBB\x84\xE6\xB5\xB7,$d1943-"}},
         "Huang Hai was born in 1943."},
        {"Chinese given name of two syllables",
         {{"100", "1 $aLiu, Xugong"}, {"374", "  $aPhysicists"}, {"400", "1 $a\xE5\x88\x98\xE5\xBA\x8F\xE5\x85\xAC"}},
         "Liu Xugong is a physicist."},
        {"Japanese name in kanji surname first",
         {{"100", "1 $aHamada, Gaku,$d1988-"}, {"400", "1 $a\xE6\xBF\xB1\xE7\x94\xB0\xE5\xB2\xB3,$d1988-"}},
         "Hamada Gaku was born in 1988."},
        // A subordinate body is named with its superior.
        {"110 $b subordinate unit of itself",
         {{"110", "2 $aLakeport University.$bLibrary"},
          {"510", "2 $wr$iHierarchical superior:$aLakeport University"}},
         "The Library of Lakeport University is a subordinate unit of Lakeport University."},
        // A film studio's works are films.
        {"film studio issues publications",
         {{"110", "2 $aLakeport Films (Firm)"}, {"368", "  $aMotion picture studios"}, {"370", "  $cNew Zealand"},
          {"377", "  $aeng"}},
         "Lakeport Films (Firm) is a motion picture studio in New Zealand. Its films are in English."},
        // A country the record abbreviates is named in full.
        {"370 $c U.S.",
         {{"110", "2 $aLakeport Audio (Firm)"}, {"046", "  $s2004"}, {"370", "  $cU.S.$eSolon, Ohio"}},
         "Lakeport Audio (Firm) (founded 2004) is based in the United States, headquartered in Solon, Ohio."},
        // Rows that were right stay right.
        {"a publisher's publications",
         {{"110", "2 $aLakeport Press"}, {"368", "  $aPublishers"}, {"377", "  $aeng"}},
         "Lakeport Press is a publisher. Publications are issued in English."},
        {"an author writes on his fields",
         {{"100", "1 $aHalvorsen, Ingrid"}, {"372", "  $aOptics"}, {"374", "  $aAuthors"}, {"375", "  $afemale"},
          {"377", "  $aeng"}},
         "Ingrid Halvorsen is an author, active in the field of optics. She writes in English."},
    };
    for (const Case& c : cases) EXPECT_EQ(Note(c.fields), c.note) << c.fault;
}

// One row per kind of heading and per rule of the note's English, each written as LC's
// 678s write it (DCM Z1 678: the name whole as the subject, "The Medici family" for a
// family; each field as MARC 21 defines it, a 372 the field of activity a person or body
// works in, not a subject written on; a noun after "a" or "an" singular; dates in words,
// never EDTF marks; the past tense for a person of the past; Chinese, Japanese and Korean
// names surname first, as LC's records for Mo Yan and Han Kang write them).
TEST_F(Note678, NotesByKindOfHeadingAndRule) {
    struct Case {
        const char* rule;
        test_records::Fields fields;
        const char* note;
    };
    const Case cases[] = {
        // Families: the name whole, never cut at the qualifier's parenthesis.
        {"family name, dates and place of its qualifier",
         {{"100", "3 $aMedici (Family :$d1389-1743 :$gItaly)"}, {"046", "  $s1389$t1743"},
          {"372", "  $aBanks and banking$aArt patronage"}},
         "The Medici family (1389-1743) was from Italy. It was active in the fields of banks and banking and art patronage."},
        {"family from its 370 and 374",
         {{"100", "3 $aAdams (Family :$d1640-1927 :$cMass.)"}, {"374", "  $aStatesmen$aDiplomats"}},
         "The Adams family (1640-1927) was from Mass. It was a family of statesmen and diplomats."},
        {"family named without RDA qualifier",
         {{"100", "3 $aHabsburg, House of"}, {"368", "  $aRoyal houses"}, {"046", "  $s1020$t1780"}},
         "The House of Habsburg (1020-1780) was a royal house."},
        {"family languages", {{"100", "3 $aBach (Family :$d1550-1850)"}, {"377", "  $ager"}},
         "The Bach family was active from 1550 to 1850. Its members wrote in German."},
        {"family languages alone", {{"100", "3 $aBach (Family)"}, {"377", "  $ager"}},
         "The Bach family is a family whose members write in German."},
        // Persons: a 372 is a field of activity, a 377 the language the person writes in.
        {"person 372 and 377",
         {{"100", "1 $aShakespeare, William,$d1564-1616"}, {"372", "  $aTheater"}, {"374", "  $aDramatists"},
          {"375", "  $amale"}, {"377", "  $aeng"}},
         "William Shakespeare (1564-1616) was a dramatist, active in the field of theater. He wrote in English."},
        {"person 372 without occupation",
         {{"100", "1 $aHalvorsen, Ingrid,$d1950-"}, {"372", "  $aOptics$aAstronomy"}},
         "Ingrid Halvorsen (1950- ) is active in the fields of optics and astronomy."},
        // Bodies and meetings.
        {"body 372 and 368", {{"110", "2 $aLakeport Chess Society"}, {"368", "  $aClubs"}, {"372", "  $aChess"}},
         "Lakeport Chess Society is a club. It is concerned with chess."},
        {"body type the vocabulary lacks", {{"110", "2 $aLakeport Academy of Dance"}, {"368", "  $aDance schools"}},
         "Lakeport Academy of Dance is a dance school."},
        {"meeting 372",
         {{"111", "2 $aSymposium on Glass$n(2nd :$d1975 :$cCorning, N.Y.)"}, {"372", "  $aGlass"}},
         "The 2nd session of Symposium on Glass met in Corning, N.Y. in 1975 on the topic of glass."},
        // A work is not what a 678 tells of.
        {"work", {{"100", "1 $aShakespeare, William,$d1564-1616.$tHamlet"}, {"372", "  $aTheater"}}, ""},
        // Number: singular after the article.
        {"plural occupations after the article",
         {{"100", "0 $aHildegard,$d1098-1179"}, {"374", "  $aAbbesses$aComposers"}, {"375", "  $afemale"}},
         "Hildegard (1098-1179) was an abbess and composer."},
        {"inverted occupation heading", {{"100", "1 $aLippi, Filippino,$d1457-1504"}, {"374", "  $aPainters, Italian"}},
         "Filippino Lippi (1457-1504) was an Italian painter."},
        {"occupation in -coaches", {{"100", "1 $aHalvorsen, Ingrid,$d1950-"}, {"374", "  $aHockey coaches"}},
         "Ingrid Halvorsen (1950- ) is a hockey coach."},
        // Dates in words.
        {"EDTF interval slash", {{"100", "1 $aWalton, Thomas"}, {"046", "  $s1620$t1650"}, {"374", "  $aPainters"}},
         "Thomas Walton (active 1620-1650) was a painter."},
        {"century of unspecified digits", {{"100", "1 $aWalton, Thomas"}, {"046", "  $s15XX"}, {"374", "  $aPainters"}},
         "Thomas Walton was a 16th century painter."},
        {"an 18th century", {{"100", "1 $aWalton, Thomas"}, {"046", "  $s17"}, {"374", "  $aEngravers"}},
         "Thomas Walton was an 18th century engraver."},
        {"century date in the present tense", {{"100", "1 $aWalton, Thomas,$d15th century"}, {"374", "  $aPainters"}},
         "Thomas Walton was a 15th century painter."},
        {"approximate date", {{"100", "1 $aWalton, Thomas"}, {"046", "  $f1850~$g1901"}, {"374", "  $aPainters"}},
         "Thomas Walton (approximately 1850 to 1901) was a painter."},
        {"uncertain date", {{"100", "1 $aWalton, Thomas"}, {"046", "  $f1850?$g1901"}, {"374", "  $aPainters"}},
         "Thomas Walton (probably 1850 to 1901) was a painter."},
        {"B.C. dates", {{"100", "0 $aVirgil"}, {"046", "  $f-0069$g-0018"}, {"374", "  $aPoets"}},
         "Virgil (70 B.C. to 19 B.C.) was a poet."},
        // Name order.
        {"Korean name from its 377",
         {{"100", "1 $aHan, Kang,$d1970-"}, {"374", "  $aNovelists"}, {"375", "  $afemale"}, {"377", "  $akor"}},
         "Han Kang (1970- ) is a novelist. She writes in Korean."},
        {"Korean name from its Hangul 4XX",
         {{"100", "1 $aKim, Tae-jin,$d1958-"}, {"374", "  $aPhysicists"}, {"400", "1 $a\xEA\xB9\x80\xED\x83\x9C\xEC\xA7\x84"}},
         "Kim Tae-jin (1958- ) is a physicist."},
        {"Chinese name from its 370, no Han 4XX",
         {{"100", "1 $aMo, Yan,$d1955-"}, {"370", "  $aGaomi Xian (China)"}, {"374", "  $aNovelists"}},
         "Mo Yan (1955- ) is a novelist, born in Gaomi Xian, China."},
        {"Japanese name from its 377",
         {{"100", "1 $aMurakami, Haruki,$d1949-"}, {"377", "  $ajpn"}}, "Murakami Haruki (1949- ) writes in Japanese."},
        {"Western name born in Japan stays given name first",
         {{"100", "1 $aSmith, John,$d1950-"}, {"370", "  $aTokyo (Japan)"}, {"374", "  $aEngineers"}},
         "John Smith (1950- ) is an engineer, born in Tokyo, Japan."},
    };
    ConfigLists().MarcLanguageNames.insert(ConfigLists().MarcLanguageNames.end(),
                                           {"German -- ger", "Korean -- kor", "Japanese -- jpn"});
    for (const Case& c : cases) EXPECT_EQ(Note(c.fields), c.note) << c.rule;
}

TEST_F(Note678, CorporateVariantAndIndicator) {
    const test_records::Fields fields = {
        {"110", "2 $aLakeport Symphony Orchestra"},   {"046", "  $s1891"},
        {"368", "  $aSymphony orchestras"},           {"370", "  $cUnited States$eSpringfield (Ill.)"},
        {"372", "  $aMusic"},                         {"410", "2 $aLKSO"},
        {"410", "2 $aLakeport Orchestra, Inc."},      {"510", "2 $wa$aLakeport Orchestra"},
    };
    view.answers = {Chosen("1")};
    std::string indicator;
    EXPECT_EQ(Note(fields, &indicator),
              "Lakeport Symphony Orchestra (founded 1891), also known as LKSO, is based in the United States, headquartered in "
              "Springfield, Ill. It is concerned with music. It was preceded by the Lakeport Orchestra.");
    EXPECT_EQ(indicator, "1");
    ASSERT_EQ(view.dialogs.size(), 1u);
    EXPECT_EQ(view.dialogs[0].Caption, "Select 4XX to include");
    EXPECT_EQ(view.dialogs[0].Instruction, "Click on one or more lines, then click 'OK'");
}

// Record text that looks like the note's own markers stays text: the panel shows it in its
// escape, which it turns back into the record's characters, and the record is left as it was.
TEST_F(Note678, RecordTextLikeTheMarkersStaysText) {
    const test_records::Fields fields = {{"110", "2 $aLakeport Guild"},
                                         {"372", "  $aMusic{COM}theory"},
                                         {"510", "2 $wa$aOld Guild{PERIOD} Inc."},
                                         {"663", "  $aSee<RIVEZOZ>also$bRiverton {acute}Guild"}};
    PellworthState().AlwaysInclude663Field = true;
    Utf8MarcRecordClass record;
    LoadForNote(record, fields);
    const std::string before = record.MarcRecordOut();
    std::string indicator;
    EXPECT_EQ(Default678Note(record, indicator),
              "Lakeport Guild is concerned with music[U+007B]COM}theory. It was preceded by Old "
              "Guild[U+007B]PERIOD} Inc. See[U+003C]RIVEZOZ>also Riverton [U+007B]acute}Guild.");
    EXPECT_EQ(record.MarcRecordOut(), before);
    // The record in the fuzz finding: a 046 $r of "{PERIOD}07".
    EXPECT_EQ(Note({{"111", "2 $aSymposium on Chemistry$n(6th :$d1990)"}, {"046", "  $q1990-05-05$r{PERIOD}07"}})
                  .find("{PERIOD}"),
              std::string::npos);
}

TEST_F(Note678, NotesOf663And665OnlyWhenWanted) {
    const test_records::Fields fields = {{"110", "2 $aLakeport Guild"},
                                         {"372", "  $aMusic"},
                                         {"663", "  $aFor later works see$bRiverton Guild"}};
    EXPECT_EQ(Note(fields), "Lakeport Guild is concerned with music.");
    PellworthState().AlwaysInclude663Field = true;
    EXPECT_EQ(Note(fields), "Lakeport Guild is concerned with music. For later works see Riverton Guild.");
    // A 663 alone tells nothing of the body.
    EXPECT_EQ(Note({{"110", "2 $aLakeport Guild"}, {"663", "  $aFor later works see$bRiverton Guild"}}), "");
    EXPECT_EQ(Note({{"130", " 0$aLakeport hymnal"}}), "");
}

// Yes/No answers in order (No once they run out), each question kept.
class YesNoAnswers : public EngineQuestions {
public:
    bool AskYesNo(const std::string& title, const std::string& text) override {
        asked.push_back(title + ": " + text);
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    std::string AskText(const std::string&, const std::string&, const std::string& defaultText) override {
        return defaultText;
    }
    ChoiceAnswer AskChoice(const std::string&, const std::string&, const std::vector<std::string>&) override { return {}; }
    PanelAnswer AskPanel670b(const std::string&, const std::string&) override { return {}; }
    PanelAnswer AskFieldPanel(const std::string&, const std::string&, const std::string&, const std::string&) override {
        return {};
    }
    std::vector<bool> answers;
    std::vector<std::string> asked;
};

// The option AlwaysInclude665Field on Edit, Create 678: a body's history reference (665)
// joins the note when the cataloguer agrees, or unasked while the option is on.
TEST_F(Note678, The665JoinsTheNoteWhenAgreedOrAlways) {
    YesNoAnswers questions;
    SetEngineQuestions(&questions);
    editing_test::ScriptedPanel panel(nullptr);
    const test_records::Fields fields = {{"110", "2 $aLakeport Guild"},
                                         {"372", "  $aMusic"},
                                         {"665", "  $aFounded in 1901 as the Lakeport Singing Society"}};
    const std::string asked = "Work with an authority record: Include the 665 field in the 678 field?";
    const struct {
        bool always;
        std::vector<bool> answers;
        std::vector<std::string> asked;
        const char* note;
    } cases[] = {
        {false, {false}, {asked}, "$a Lakeport Guild is concerned with music."},
        {false, {true}, {asked}, "$a Lakeport Guild is concerned with music. Founded in 1901 as the Lakeport Singing Society."},
        {true, {}, {}, "$a Lakeport Guild is concerned with music. Founded in 1901 as the Lakeport Singing Society."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        PellworthState().AlwaysInclude665Field = c.always;
        questions.answers = c.answers;
        questions.asked.clear();
        const int shown = panel.shown;
        Session().SessionSlots[0].SetRecordText(test_records::BuildRecord("     nz  a22     n  4500", fields));
        Generate678();
        EXPECT_EQ(questions.asked, c.asked);
        ASSERT_EQ(panel.shown, shown + 1);
        EXPECT_EQ(panel.texts.back(), c.note);
    }
    SetEngineQuestions(nullptr);
}

TEST_F(Note678, TheCommandAsksOffersAndRefuses) {
    YesNoAnswers questions;
    SetEngineQuestions(&questions);
    editing_test::ScriptedPanel panel(nullptr);
    auto run = [&](const test_records::Fields& fields) {
        Session().SessionSlots[0].SetRecordText(test_records::BuildRecord("     nz  a22     n  4500", fields));
        Generate678();
    };
    run({{"151", " 0$aLakeport (Ill.)"}});
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0], "Work with an authority record: Sorry; but 678 isn't yet available for this kind of record.");
    EXPECT_EQ(panel.shown, 0);

    const test_records::Fields noted = {{"100", "1 $aHalvorsen, Ingrid"},
                                        {"374", "  $aEngineers"},
                                        {"678", "0 $aAn older note."},
                                        {"663", "  $aFor works see$bBrown, Anna"}};
    run(noted);  // No: nothing more happens
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(questions.asked[0],
              "Work with an authority record: This record already has a 678 field.\n\nDo you really wish to generate "
              "another one?");
    EXPECT_EQ(panel.shown, 0);

    questions.answers = {true, true};  // another note, and with the 663
    run(noted);
    ASSERT_EQ(questions.asked.size(), 3u);
    EXPECT_EQ(questions.asked[2], "Work with an authority record: Include the 663 field in the 678 field?");
    ASSERT_EQ(panel.shown, 1);
    EXPECT_EQ(panel.captions[0], "Add 678 field?");
    EXPECT_EQ(panel.texts[0], "$a Ingrid Halvorsen is an engineer. For works see Brown, Anna.");
    EXPECT_EQ(ChangeFieldState().m_sChangeFieldHelpAnchor, "");
    EXPECT_EQ(Session().SessionSlots[0].RecordText().find("For works see Brown, Anna."), std::string::npos);

    // Nothing to tell, and a heading that names a work: a message, no panel.
    view.messages.clear();
    run({{"100", "1 $aHalvorsen, Ingrid"}});
    run({{"100", "1 $aHalvorsen, Ingrid.$tPoems"}, {"374", "  $aPoets"}});
    ASSERT_EQ(view.messages.size(), 2u);
    EXPECT_EQ(view.messages[0], "Work with an authority record: The record gives no dates, places, occupations or "
                                "other attributes of the heading's person or body to make a 678 note of.");
    EXPECT_EQ(view.messages[1], "Work with an authority record: The heading names a work or a topic: a 678 note "
                                "tells of a person, a body or a meeting, so none is made for this record.");
    EXPECT_EQ(panel.shown, 1);
    SetEngineQuestions(nullptr);
}

// Every real authority record of the fixtures with a 046 or 37X gets a note that ends in
// a full stop, names its 046 years, and has no placeholder and no doubled word.
TEST_F(Note678, FixtureAuthorityRecords) {
    Preview_LoadLanguageCodes();
    std::vector<std::string> records;
    for (const std::filesystem::path& file : fixture_records::RecordFiles())
        for (std::string& text : fixture_records::RecordsOf(file)) records.push_back(std::move(text));
    const std::regex doubled(R"(\b(\w+) \1\b)", std::regex::icase);
    int checked = 0;
    for (const std::string& text : records) {
        Utf8MarcRecordClass record;
        try {
            if (text.starts_with("<")) record.SetXmlRecordIn(text);
            else record.SetMarcRecordIn(text);
        } catch (const std::exception&) {
            continue;
        }
        if (record.MarcRecordFormat() != "A") continue;
        if (record.FindFields("100 110 111").empty()) continue;
        if (record.FindFields("046 37X").empty()) continue;
        std::string indicator;
        const std::string note = Default678Note(record, indicator);
        ++checked;
        if (note.empty()) {
            // Only a heading that names a work or a topic, or a record whose attributes give no
            // verb (a 375 or a 378 alone), goes without a note.
            bool work = false;
            for (const FieldView field : record.FindFields("100 110 111")) {
                for (const SubfieldView sub : field.Subfields()) work = work || std::string("tvxyz").find(sub.Code) != std::string::npos;
                break;
            }
            EXPECT_TRUE(work || record.FindFields("046 370 372 373 374 377").empty())
                << record.FindFields("100 110 111").size();
            continue;
        }
        EXPECT_TRUE(note.ends_with(".")) << note;
        EXPECT_EQ(note.find("{COM}"), std::string::npos) << note;
        EXPECT_EQ(note.find("{PERIOD}"), std::string::npos) << note;
        EXPECT_EQ(note.find("<RIVEZOZ>"), std::string::npos) << note;
        EXPECT_FALSE(std::regex_search(note, doubled)) << note;
        // The first start and the first end date of the 046 fields are the ones named.
        std::string start, end;
        for (const FieldView field : record.FindFields("046"))
            for (const SubfieldView sub : field.Subfields()) {
                std::string& slot = std::string("fqs").find(sub.Code) != std::string::npos ? start : end;
                if (std::string("fgqrst").find(sub.Code) != std::string::npos && slot.empty()) slot = std::string(sub.Text);
            }
        for (const std::string& date : {start, end}) {
            std::smatch year;
            const std::string trimmed = date.starts_with("..") ? date.substr(2) : date;
            if (std::regex_match(trimmed, year, std::regex(R"(([12]\d{3})([-0-9]*)[?~]?(\.\.)?)"))) {
                EXPECT_NE(note.find(year[1].str()), std::string::npos) << date << ": " << note;
            }
        }
    }
    EXPECT_GE(checked, 40);  // the fixtures hold 42 such records
}

// The notes of every authority record of the fixtures with a 100, 110 or 111, at every
// default, against the reviewed file: each expected note is the one a cataloguer writes
// from the record's fields (its first line says how they were judged). The file is kept by
// hand; DARO_WRITE_GOLDEN=1 writes what the program gives to a temporary file for a
// reviewer to compare, never over the reviewed one. A missing file fails.
TEST_F(Note678, GoldenNotesOfTheFixtureRecords) {
    Preview_LoadLanguageCodes();
    std::string golden;
    int notes = 0;
    for (const std::filesystem::path& file : fixture_records::RecordFiles()) {
        const std::vector<std::string> records = fixture_records::RecordsOf(file);
        const std::string name = std::filesystem::relative(file, DARO_FIXTURES_DIR).generic_string();
        for (size_t n = 0; n < records.size(); ++n) {
            Utf8MarcRecordClass record;
            try {
                if (records[n].starts_with("<")) record.SetXmlRecordIn(records[n]);
                else record.SetMarcRecordIn(records[n]);
            } catch (const std::exception&) {
                continue;
            }
            if (record.MarcRecordFormat() != "A" || record.FindFields("100 110 111").empty()) continue;
            std::string heading;
            for (const FieldView field : record.FindFields("100 110 111")) {
                heading = std::string(field.Tag());
                for (const SubfieldView sub : field.Subfields()) heading += " $" + std::string(sub.Code) + std::string(sub.Text);
                break;
            }
            std::string indicator;
            const std::string note = Default678Note(record, indicator);
            golden += name + " #" + std::to_string(n + 1) + " | " + heading + "\n" +
                      (note.empty() ? std::string("  no 678") : "  678 " + indicator + "_ $a " + note) + "\n";
            ++notes;
        }
    }
    EXPECT_GE(notes, 150);
    const std::filesystem::path file = std::filesystem::path(DARO_FIXTURES_DIR) / "note678" / "golden_notes.txt";
    const char* regenerate = std::getenv("DARO_WRITE_GOLDEN");
    if (regenerate != nullptr && std::string(regenerate) == "1") {
        const std::filesystem::path given = std::filesystem::temp_directory_path() / "golden_notes.given.txt";
        ASSERT_TRUE(WriteFileAtomically(given, golden));
        std::cout << "the notes given: " << given.string() << "\n";
    }
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    std::string expected;
    ReadWholeFile(file, expected);
    // The reviewed file's leading comment lines say how it was judged.
    while (expected.starts_with("#")) expected.erase(0, std::min(expected.find('\n'), expected.size() - 1) + 1);
    // A fixture added later for another test is not in the golden file and is left out
    // here, so that adding a fixture does not fail this test; every file the golden file
    // names must still give exactly its notes.
    std::set<std::string> named;
    for (size_t at = 0; at < expected.size();) {
        const size_t end = std::min(expected.find('\n', at), expected.size());
        const std::string line = expected.substr(at, end - at);
        if (!line.empty() && line[0] != '#' && line[0] != ' ') named.insert(line.substr(0, line.find(" #")));
        at = end + 1;
    }
    std::string covered, current;
    for (size_t at = 0; at < golden.size();) {
        const size_t end = std::min(golden.find('\n', at), golden.size());
        const std::string line = golden.substr(at, end - at);
        if (!line.empty() && line[0] != '#' && line[0] != ' ') current = line.substr(0, line.find(" #"));
        if (!line.empty() && named.count(current)) covered += line + "\n";
        at = end + 1;
    }
    EXPECT_EQ(covered, expected);
}

// The authority records of a folder of record files (ISO 2709 and MARCXML), each with the
// file it came from.
std::vector<std::pair<std::string, std::string>> AuthorityRecordsUnder(const std::filesystem::path& folder) {
    std::vector<std::pair<std::string, std::string>> found;
    for (const std::filesystem::path& file : fixture_records::RecordFiles(folder))
        for (std::string& text : fixture_records::RecordsOf(file)) found.push_back({file.filename().string(), std::move(text)});
    return found;
}

// What a reviewer sends back, read from the note alone: a plural after "a" or "an", EDTF
// marks in the prose, a parenthesis left open (a heading cut at its qualifier), and a note
// whose first sentence does not name the heading's entry element. "" when the note is sound.
std::string ProseFault(Utf8MarcRecordClass& record, const std::string& note) {
    // A noun after the article up to the end of its phrase; a plural there ends in "s"
    // (but not "ss", "us", "is", "ics").
    static const std::regex article(R"(\b(?:a|an) ((?:[A-Za-z'-]+ ){0,4}?[A-Za-z'-]+)(?=[,.;]| and | from | of | in | born| active| who|$))");
    for (auto it = std::sregex_iterator(note.begin(), note.end(), article); it != std::sregex_iterator(); ++it) {
        const std::string phrase = (*it)[1].str();
        const std::string last = phrase.substr(phrase.rfind(' ') == std::string::npos ? 0 : phrase.rfind(' ') + 1);
        const bool plural = last.size() > 3 && last.ends_with("s") && !last.ends_with("ss") && !last.ends_with("us") &&
                            !last.ends_with("is") && !last.ends_with("ics") && last != "arts";
        if (plural) return "plural after the article: " + (*it)[0].str();
    }
    static const std::regex edtf(R"(\d/\d|\d[Xu]\b|\dXX|[~%]|\d\?|\?\d|\.\.\d|\d\.\.)");
    std::smatch mark;
    if (std::regex_search(note, mark, edtf)) return "EDTF syntax in prose: " + mark.str();
    if (std::count(note.begin(), note.end(), '(') != std::count(note.begin(), note.end(), ')'))
        return "a parenthesis left open";
    if (note.find("(Family") != std::string::npos) return "a family's qualifier in the prose";
    // A 372 is a field of activity, not a subject written on.
    static const std::regex writtenOn(R"(\b(?:writes|wrote|writing)(?: in [A-Z][^.;]*?)? on )");
    if (std::regex_search(note, mark, writtenOn)) return "a field of activity as a subject written on: " + mark.str();
    // A century before this one is the past: "was", never "is".
    static const std::regex century(R"(\b(1?\d)(?:st|nd|rd|th) century\b)");
    if (std::regex_search(note, mark, century) && std::stoi(mark[1].str()) < 21 &&
        (note.find(" is ") != std::string::npos || note.find(" writes ") != std::string::npos))
        return "a person of the " + mark.str() + " in the present tense";
    // The subject: the heading's entry element ($a before its comma or qualifier) in the
    // first sentence, before its verb.
    std::string entry;
    for (const FieldView field : record.FindFields("100 110 111")) {
        for (const SubfieldView sub : field.Subfields())
            if (sub.Code == "a") {
                entry = std::string(sub.Text);
                break;
            }
        break;
    }
    entry = entry.substr(0, std::min(entry.find(','), entry.find(" (")));
    while (!entry.empty() && std::string(".:; ").find(entry.back()) != std::string::npos) entry.pop_back();
    for (const char c : entry)
        if (static_cast<unsigned char>(c) >= 0x80) return "";  // the panel writes its letters in braces
    size_t verb = std::string::npos;
    for (const char* v : {" is ", " was ", " are ", " were ", " met ", " meets ", " writes ", " wrote ", " died "})
        verb = std::min(verb, note.find(v));
    const std::string opening = note.substr(0, verb);
    if (!entry.empty() && opening.find(entry) == std::string::npos && !note.starts_with("The "))
        return "the note's subject is not the heading's name \"" + entry + "\"";
    return "";
}

// Create 678 on every authority record of the fixtures with a 046 or a 37X (they hold
// copies of every authority file of the shared reference records, and
// note678/reviewed_faults.mrc the kinds of heading a reviewer sent back). No note may read
// as a reviewer sends it back (ProseFault).
TEST_F(Note678, CorpusNotesReadAsProse) {
    Preview_LoadLanguageCodes();
    auto check = [&](const std::vector<std::pair<std::string, std::string>>& records) {
        int noted = 0;
        for (const auto& [file, text] : records) {
            Utf8MarcRecordClass record;
            if (!fixture_records::LoadRecord(record, text)) continue;
            if (record.MarcRecordFormat() != "A" || record.FindFields("100 110 111").empty()) continue;
            if (record.FindFields("046 37X").empty()) continue;
            std::string indicator;
            const std::string note = Default678Note(record, indicator);
            if (note.empty()) continue;
            ++noted;
            EXPECT_EQ(ProseFault(record, note), "") << file << ": " << note;
        }
        return noted;
    };
    EXPECT_GE(check(AuthorityRecordsUnder(DARO_FIXTURES_DIR)), 50);
}

// The checks of the corpus test find each fault they name.
TEST_F(Note678, ProseFaultsAreFound) {
    Utf8MarcRecordClass record;
    LoadForNote(record, {{"100", "3 $aMedici (Family :$d1389-1743 :$gItaly)"}});
    const struct {
        const char* note;
        const char* fault;
    } cases[] = {
        {"The Medici family (1389-1743) was from Italy.", ""},
        {"Medici (Family : (active 1389/1743) wrote on banks.", "EDTF syntax in prose: 9/1"},
        {"Medici (Family : was from Italy.", "a parenthesis left open"},
        {"The Medici family was an abbesses and composer.", "plural after the article: an abbesses"},
        {"Medici (active 1620~) was a banker.", "EDTF syntax in prose: ~"},
        {"Medici (1900?- ) was a banker.", "EDTF syntax in prose: 0?"},
        {"Cosimo was a banker.", "the note's subject is not the heading's name \"Medici\""},
        {"The Medici family wrote in Italian on theatre.", "a field of activity as a subject written on: wrote in Italian on "},
        {"The Medici family was a 15th century banker.", ""},
        {"The Medici family is a 15th century banker.", "a person of the 15th century in the present tense"},
    };
    for (const auto& c : cases) EXPECT_EQ(ProseFault(record, c.note), c.fault) << c.note;
}

}  // namespace
