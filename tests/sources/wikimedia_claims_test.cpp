/*
 * Feeds Wikidata values to the reader at each of its stages and compares the MARC lines, panel
 * lines and messages that come out. A property code is first looked up in a tab-separated table;
 * its row then decides whether a claim is dropped, becomes an identifier line, or is written to a
 * target such as "370:## $a". The last tests start from panel lines marked by hand and turn them
 * into 4XX and 024 fields. The stages share the session's heading type, the options and the
 * Wikimedia state, so a test sets these before its call, and one that starts a new record in
 * mid-test also resets what the state still holds of the old one.
 */
#include <gtest/gtest.h>

#include "sources/wikimedia/wikidata_claims.h"
#include "sources/wikimedia/wikidata_json.h"
#include "sources/wikimedia/wikimedia_references.h"
#include "web/resources/web_resource_table.h"
#include "wikimedia_test_support.h"

namespace {

using namespace wikimedia_test;

class WikidataProperties : public WikimediaTest {};

// A table row is code, "=", label, source code, targets and up to four T/F letters, parted by
// tabs. The first letter sets UseProperty and the second Flag2; UriPossible and SourceCodeKnown
// come from the last two. Letters left out count as F, as P2's single "T" shows.
TEST_F(WikidataProperties, RowsComeFromTheTableAndDefaultSourcesFromTheHeadingType) {
  // P5 stands in both tables under different labels; the first table wins, so its label must come
  // back as "first".
  UsePropertyTable("P1=one\tviaf\t024:7# $a $2viaf\tTFTT\nP2=two\t\t\tT\nP3=three\tvia\t\tTFFT\nP5=first\n",
                   "P4=four\t\t\tTTFF\nP5=second\n");
  WikidataPropertyRow row;
  // The heading type has to be set before the lookup, because DefaultSource is worked out during
  // it: viaf is a default source for type 4 but not for type 7.
  Session().SessionHeadingType = 4;
  HandleWebResource1::LookUpWikidataProperty("P1", row);
  EXPECT_EQ(row.Label, "one");
  EXPECT_EQ(row.SourceCode, "viaf");
  EXPECT_EQ(row.Targets, "024:7# $a $2viaf");
  EXPECT_TRUE(row.UseProperty && row.UriPossible && row.SourceCodeKnown && !row.Flag2 && !row.NotDefined);
  EXPECT_TRUE(row.DefaultSource);
  Session().SessionHeadingType = 7;
  HandleWebResource1::LookUpWikidataProperty("P1", row);
  EXPECT_FALSE(row.DefaultSource) << "worked out anew for each heading type";
  // The same row is filled again each time, so a lookup must clear what the one before left: P1
  // set UriPossible and SourceCodeKnown, and P2 has to turn both off.
  HandleWebResource1::LookUpWikidataProperty("P2", row);
  EXPECT_TRUE(row.UseProperty && !row.UriPossible && !row.SourceCodeKnown);
  // Type 5 does list viaf, so a search for "via" as a mere substring would wrongly succeed here.
  Session().SessionHeadingType = 5;
  HandleWebResource1::LookUpWikidataProperty("P3", row);
  EXPECT_FALSE(row.DefaultSource) << "part of a listed code is no code";
  HandleWebResource1::LookUpWikidataProperty("P4", row);
  EXPECT_TRUE(row.Flag2 && !row.NotDefined);
  HandleWebResource1::LookUpWikidataProperty("P5", row);
  EXPECT_EQ(row.Label, "first");
  // P6 is in neither table. That is reported by NotDefined, not by an empty label, and such a
  // property must not count as usable.
  HandleWebResource1::LookUpWikidataProperty("P6", row);
  EXPECT_TRUE(row.NotDefined);
  EXPECT_FALSE(row.UseProperty);
}

TEST_F(WikidataProperties, DefaultSourcesByHeadingType) {
  struct Case {
    int type;
    const char* code;
    bool expected;
  };
  // Codes are compared whole and with their case: "VIAF" fails where "viaf" would be looked up,
  // and an empty code matches nothing. Type 0 has default sources too, so it must not be taken for
  // "no answer".
  const Case cases[] = {{4, "cerl", true},       {4, "orcid", true},       {4, "wikidata", true}, {4, "geonames", false},
                        {4, "VIAF", false},      {5, "viaf", true},        {5, "isni", true},     {5, "orcid", false},
                        {7, "geonames", true},   {7, "gettytgn", true},    {3, "musicbrainz", true}, {6, "bbcth", true},
                        {2, "dbpedia", true},    {3, "fast", true},        {1, "cerl", false},    {0, "gettyulan", true},
                        {4, "", false}};
  for (const Case& c : cases)
    EXPECT_EQ(HandleWebResource1::IsDefaultIdentifierSourceFor(c.code, c.type), c.expected) << c.type << " " << c.code;
}

// No table is put in place here, so this guards the shipped data: a source code changed there
// would cut the property off from the default sources, which are found by exactly these spellings.
TEST_F(WikidataProperties, TheShippedTableNamesTheDefaultSourcesIdentifiers) {
  Session().SessionHeadingType = 4;
  struct Case {
    const char* property;
    const char* code;
  };
  for (const Case& c : {Case{"P214", "viaf"}, Case{"P213", "isni"}, Case{"P496", "orcid"}, Case{"P245", "gettyulan"},
                        Case{"P1871", "cerl"}, Case{"P1566", "geonames"}, Case{"P1667", "gettytgn"},
                        Case{"P2163", "fast"}, Case{"P1617", "bbcth"}, Case{"P244", "lccn"}}) {
    WikidataPropertyRow row;
    HandleWebResource1::LookUpWikidataProperty(c.property, row);
    EXPECT_EQ(row.SourceCode, c.code) << c.property;
    EXPECT_TRUE(row.SourceCodeKnown && row.UseProperty) << c.property;
  }
  WikidataPropertyRow row;
  HandleWebResource1::LookUpWikidataProperty("P569", row);
  EXPECT_EQ(row.Label, "date of birth");
  HandleWebResource1::LookUpWikidataProperty("P19", row);
  EXPECT_EQ(row.Targets, "370:## $a");
  HandleWebResource1::LookUpWikidataProperty("P18", row);
  EXPECT_FALSE(row.UseProperty) << "images never reach a record";
}

class WikidataReader : public WikimediaTest {
 protected:
  // ParseJsonAnswer gives an empty string on success and otherwise the error. A failed ASSERT
  // leaves only this helper, not the test that called it, so the expectations after it still run
  // and fail as well; the JSON printed with the first failure is the one to look at.
  void Read(const std::string& json) {
    JsonAssistant::JsonValue document;
    ASSERT_EQ(JsonAssistant::ParseJsonAnswer(json, document), "") << json;
    HandleWebResource1::ReadWikidataJson(document, gathered_, working_, 0);
  }
  // Lines are numbered from 1 up to Count; element 0 is no line. Language and Text are joined with
  // nothing between them, so the ": " in the expected strings is part of the line's own data.
  std::vector<std::string> Lines(const WikimediaTab& tab) {
    std::vector<std::string> lines;
    for (int k = 1; k <= tab.Count; ++k)
      lines.push_back(tab.Lines[static_cast<size_t>(k)].Language + tab.Lines[static_cast<size_t>(k)].Text);
    return lines;
  }
  // Puts the members inside entity Q1 and closes the three braces opened before them. The raw
  // strings need the delimiter j because a description such as "painter (1900-1950)" contains a
  // bracket followed by a quote, which would end a plain raw string early.
  static std::string Entity(const std::string& members) { return R"j({"entities":{"Q1":{)j" + members + "}}}"; }
};

// The English alias "dupont, jean" equals the French label but for case. It replaces that line's
// language, text and kind where the line stands, so it stays first, ahead of the Chinese label,
// while "J. D." is added at the end.
TEST_F(WikidataReader, LabelsAliasesAndDescriptionsBecomeLines) {
  PellworthState().WikimediaUseHelperPanel = true;
  Read(Entity(R"j("labels":{"fr":{"language":"fr","value":"Dupont, Jean"},"zh-hans":{"language":"zh-hans","value":"\u4E2D"},)j"
              R"j("hi":{"language":"hi","value":"\u0905\u0906"}},)j"
              R"j("descriptions":{"en-gb":{"language":"en-gb","value":"painter (1900-1950)"},)j"
              R"j("de":{"language":"de","value":"Dupont, Jean"}},)j"
              R"j("aliases":{"en":[{"language":"en","value":"dupont, jean"},{"language":"en","value":"J. D."}]},)j"
              R"j("sitelinks":{"enwiki":{"site":"enwiki","title":"Should not be read","value":"x"}})j"));
  // The whole name, also with its comma; Devanagari is dropped; an English alias that
  // repeats a label takes the line over.
  EXPECT_EQ(Lines(Wikimedia().AliasTab), (std::vector<std::string>{"en: dupont, jean", "zh: \xE4\xB8\xAD", "en: J. D."}));
  // Language codes are cut at the hyphen, en-gb to en as zh-hans to zh. The German description
  // merely repeats the name, and no line comes of it.
  EXPECT_EQ(Lines(Wikimedia().DescriptionTab), (std::vector<std::string>{"en: painter (1900-1950)"}));
  EXPECT_EQ(Wikimedia().AliasTab.Lines[1].Kind, "(alias)");
}

// Both ru and uk are on the ignore list, yet only the Cyrillic label goes; the uk label in Latin
// letters stays. Descriptions that are not English are not lost but moved to ReserveDescriptions.
TEST_F(WikidataReader, HeldBackDescriptionsAndIgnoredLanguages) {
  PellworthState().WikimediaUseHelperPanel = true;
  PellworthState().DescriptorsEnglishOnly = true;
  PellworthState().WikimediaLanguagesToIgnore = "ru uk";
  Read(Entity(R"j("labels":{"ru":{"language":"ru","value":"\u041C\u0438\u0440"},"uk":{"language":"uk","value":"Latin"}},)j"
              R"j("descriptions":{"fr":{"language":"fr","value":"peintre"},"en":{"language":"en","value":"painter"}})j"));
  EXPECT_EQ(Lines(Wikimedia().AliasTab), (std::vector<std::string>{"uk: Latin"}));
  EXPECT_EQ(Lines(Wikimedia().DescriptionTab), (std::vector<std::string>{"en: painter"}));
  EXPECT_EQ(Lines(Wikimedia().ReserveDescriptions), (std::vector<std::string>{"fr: peintre"}));
}

TEST_F(WikidataReader, WithoutThePanelNoLinesButEveryStatement) {
  // The statement is ranked deprecated and carries a date of death as a qualifier. It must still
  // be read, and only its main value may reach the 046: one $f and no $g.
  UsePropertyTable("P569=date of birth\t\t\tTFFF\n");
  PellworthState().WikimediaUseHelperPanel = false;
  Read(Entity(R"j("labels":{"en":{"language":"en","value":"X"}},"claims":{"P569":[{"mainsnak":{"snaktype":"value",)j"
              R"j("property":"P569","datavalue":{"value":{"time":"+1952-03-00T00:00:00Z","timezone":0,"before":0,)j"
              R"j("after":0,"precision":10},"type":"time"},"datatype":"time"},"type":"statement","rank":"deprecated",)j"
              R"j("qualifiers":{"P570":[{"snaktype":"value","property":"P570","datavalue":{"value":{"time":"+2000-00-00T00:00:00Z"},"type":"time"},"datatype":"time"}]}}]})j"));
  EXPECT_EQ(Wikimedia().AliasTab.Count, 0);
  EXPECT_EQ(LinesOf(gathered_, "046"), (std::vector<std::string>{"046    $f1952-03$2edtf"}));
  // The citation says what the value says: a month, not the timestamp's "-00" day.
  EXPECT_EQ(GatheredElements().Value("date of birth"), "March 1952");
  EXPECT_FALSE(GatheredElements().Has("after")) << "a number 0 is empty";
}

class WikidataClaims : public WikimediaTest {
 protected:
  // Builds a claim without JSON. The test then fills just the member its data type is read from:
  // Time for "time", Latitude and Longitude for "globe-coordinate", Value for strings and
  // identifiers.
  WikidataClaim Claim(const std::string& property, const std::string& type) {
    WikidataClaim claim;
    claim.PropertyCode = property;
    claim.DataType = type;
    return claim;
  }
  // The mode settles what becomes of 1 January in a date: 0 keeps month and day, 1 drops them, so
  // that +1952-01-01 gives 1952-01-01 or plain 1952.
  void Give(const WikidataClaim& claim, int mode = 0) {
    HandleWebResource1::WikidataClaimToFields(gathered_, working_, claim, mode);
  }
};

TEST_F(WikidataClaims, DatesAreShortenedAndOnlyValidOnesReachThe046) {
  UsePropertyTable("P569=date of birth\t\t\tTFFF\nP570=date of death\t\t\tTFFF\nP571=inception\t\t\tTFFF\n");
  struct Case {
    const char* time;
    int mode;
    const char* expected;  // the 046, "" for none
  };
  const Case cases[] = {
      {"+1952-00-00T00:00:00Z", 0, "046    $f1952$2edtf"},
      {"+1952-03-00T00:00:00Z", 0, "046    $f1952-03$2edtf"},
      {"+1952-01-01T00:00:00Z", 0, "046    $f1952-01-01$2edtf"},
      {"+1952-01-01T00:00:00Z", 1, "046    $f1952$2edtf"},
      // 100 BCE in Wikidata's historical numbering is ISO 8601's year -99.
      {"-0100-00-00T00:00:00Z", 0, "046    $f-0099$2edtf"},
      {"+1952-02-30T00:00:00Z", 0, ""},
      {"+19x2-00-00T00:00:00Z", 0, ""},
  };
  for (const Case& c : cases) {
    // Each case needs an empty record and empty elements, or an earlier date would pass for the
    // result of a later one. The messages are deliberately not emptied: the two bad dates add one
    // each, and both are compared after the loop in the order of the cases.
    gathered_.NewRecord("z", "m");
    GatheredElements().Clear();
    WikidataClaim claim = Claim("P569", "time");
    claim.Time = c.time;
    Give(claim, c.mode);
    const auto lines = LinesOf(gathered_, "046");
    EXPECT_EQ(lines.empty() ? "" : lines[0], c.expected) << c.time << " mode " << c.mode;
  }
  // A value that is no date is cited nowhere, and the box says why no 046 came of it.
  EXPECT_FALSE(GatheredElements().Has("date of birth"));
  EXPECT_EQ(view_.messages,
            (std::vector<std::string>{
                "Process Wikidata|The date of birth +1952-02-30T00:00:00Z is not offered as 046 $f: it is no date of "
                "the calendar (1952-02-30).",
                "Process Wikidata|The date of birth +19x2-00-00T00:00:00Z is not offered as 046 $f: a time value that "
                "is not of Wikidata's form (+19x2-00-00T00:00:00Z)."}));
  // The last case left the record empty, so only the death date may stand in it. P569 and P570
  // give $f and $g although the table names no target for them; P571, also without a target, gives
  // no 046 but is still cited with its year and its "after" value.
  WikidataClaim death = Claim("P570", "time");
  death.Time = "+2016-12-31T00:00:00Z";
  Give(death);
  WikidataClaim other = Claim("P571", "time");
  other.Time = "+1800-00-00T00:00:00Z";
  other.After = "1";
  Give(other);
  EXPECT_EQ(LinesOf(gathered_, "046"), (std::vector<std::string>{"046    $g2016-12-31$2edtf"}));
  EXPECT_EQ(GatheredElements().Value("inception"), "1800");
  EXPECT_EQ(GatheredElements().Value("after"), "1");
}

// Mode 2 asks the user and changes the date in place. Without a yes it stays as it was; with a yes
// "-01-01" becomes "-00-00", Wikidata's form for a month and day not given, so later steps read
// only the year.
TEST_F(WikidataClaims, JanuaryFirstAsksInMode2) {
  std::string date = "+1952-01-01T00:00:00Z";
  HandleWebResource1::HandleJanuaryFirst(date, 2, "date of birth");
  EXPECT_EQ(date, "+1952-01-01T00:00:00Z");
  ASSERT_EQ(dialogs_.questions.size(), 1u);
  EXPECT_EQ(dialogs_.questions[0], "Should the quillane ignore the 'January 1' part of this date (date of birth): "
                                   "+1952-01-01T00:00:00Z?\n\n(In Wikimedia dates, '-01-01' often means 'unknown.')");
  dialogs_.yes = true;
  HandleWebResource1::HandleJanuaryFirst(date, 2, "date of birth");
  EXPECT_EQ(date, "+1952-00-00T00:00:00Z");
}

TEST_F(WikidataClaims, CoordinatesGoTwiceIntoOne034) {
  UsePropertyTable("P625=coordinate location\t\t\tTFFF\n");
  WikidataClaim claim = Claim("P625", "globe-coordinate");
  claim.Latitude = "51.5";
  claim.Longitude = "-0.1";
  claim.Altitude = "null";
  Give(claim);
  EXPECT_EQ(LinesOf(gathered_, "034"), (std::vector<std::string>{"034    $d-000.1$e-000.1$f051.5$g051.5$2other"}));
  EXPECT_EQ(GatheredElements().Value("latitude"), "051.5");
  EXPECT_EQ(GatheredElements().Value("longitude"), "-000.1");
  EXPECT_FALSE(GatheredElements().Has("altitude"));
}

TEST_F(WikidataClaims, IgnoredObsoleteAndUnusedProperties) {
  // P1 and P2 have a usable row and still give nothing, because of their labels. P3 is obsolete
  // and names P4, so it takes P4's target and label. P5 names P99, which is not in the table, and
  // is dropped despite its own target. P6 names no successor and keeps its own $b. P7 has F as its
  // first letter.
  UsePropertyTable(
      "P1=Category for people born here\t\t370:## $a\tTFFF\nP2=described by source (x)\t\t370:## $a\tTFFF\n"
      "P3=(OBSOLETE) old (use P4)\t\t\tTFFF\nP4=new\t\t370:## $a\tTFFF\nP5=(OBSOLETE) (use P99)\t\t370:## $a\tTFFF\n"
      "P6=(OBSOLETE) plain\t\t370:## $b\tTFFF\nP7=unused\t\t370:## $a\tFFFF\n");
  for (const char* property : {"P1", "P2", "P3", "P5", "P6", "P7"}) {
    WikidataClaim claim = Claim(property, "string");
    // The value carries the property code, so the expected 370 shows which claims got through; P4
    // itself is never given.
    claim.Value = std::string("v") + property;
    Give(claim);
  }
  EXPECT_EQ(LinesOf(gathered_, "370"), (std::vector<std::string>{"370    $avP3$bvP6"}));
  EXPECT_EQ(GatheredElements().Value("new"), "vP3");
}

// Values for the same tag share one field while they can, so the order of these calls fixes the
// order of the subfields. Heading type 5 matters for the 046 alone, where the target's $f comes
// out as $t.
TEST_F(WikidataClaims, TargetsGroupValuesByTag) {
  Session().SessionHeadingType = 5;
  UsePropertyTable("P19=place of birth\t\t370:## $a\tTFFF\nP20=place of death\t\t370:## $b\tTFFF\n"
                   "P1=inception\t\t046:## $f\tTFFF\nP2=lang\t\t377:## $l\tTFFF\nP3=pseudonym\t\t400:1# $a\tTFFF\n"
                   "P4=x\t\t372:## $a $2lcsh\tTFFF\nP5=y\t\t372:## $a $2aat\tTFFF\nP1412=spoken\t\t377:## $l\tTFFF\n");
  using namespace HandleWebResource1;
  // The last two arguments become extra subfields with the code of the target: the first is
  // prefixed WIKI1:, the second WIKI2:. Left empty, they add nothing.
  WriteWikidataValueToTarget(gathered_, "370:## $a", "Aaville", "P19", "Aaville (Ruritania)", "");
  // In a 370 the country is shortened to "United States"; the same text sent to the 375 below
  // stays whole.
  WriteWikidataValueToTarget(gathered_, "370:## $b", "United States of America", "P20", "", "Ruritania");
  WriteWikidataValueToTarget(gathered_, "046:## $f", "1901", "P1", "", "");
  // A language name with a known code moves from $l to $a as that code, English as "eng". "Zzzish"
  // has none and stays in $l as text, in the same field.
  WriteWikidataValueToTarget(gathered_, "377:## $l", "English", "P2", "", "");
  WriteWikidataValueToTarget(gathered_, "377:## $l", "Zzzish", "P2", "", "");
  // A 400 is never grouped: the same name given twice makes two fields.
  WriteWikidataValueToTarget(gathered_, "400:1# $a", "Aa", "P3", "", "");
  WriteWikidataValueToTarget(gathered_, "400:1# $a", "Aa", "P3", "", "");
  // Two 372s are needed because $2 holds for the whole field; with lcsh and aat in one, nobody
  // could tell which term came from which list.
  WriteWikidataValueToTarget(gathered_, "372:## $a $2lcsh", "Painting", "P4", "", "");
  WriteWikidataValueToTarget(gathered_, "372:## $a $2aat", "Drawing", "P5", "", "");
  WriteWikidataValueToTarget(gathered_, "375:## $a", "United States of America", "P6", "", "");
  EXPECT_EQ(DataFieldLines(gathered_),
            (std::vector<std::string>{"370    $aAaville$aWIKI1:Aaville (Ruritania)$bUnited States$bWIKI2:Ruritania",
                                      "046    $t1901$2edtf", "377    $aeng$lZzzish", "400 1  $aAa", "400 1  $aAa",
                                      "372    $aPainting$2lcsh", "372    $aDrawing$2aat",
                                      "375    $aUnited States of America"}));
  // The same value for a tag not yet grouped is written once.
  gathered_.NewRecord("z", "m");
  gathered_.FldAdd("375", "  ", D("$amale"));
  // WikidataFieldByTag remembers which tags were grouped in the old record, the 375 among them. It
  // has to be emptied along with the record, or 375 would not count as a tag not yet grouped.
  Wikimedia().WikidataFieldByTag.clear();
  WriteWikidataValueToTarget(gathered_, "375:## $a", "male", "P21", "", "");
  EXPECT_EQ(LinesOf(gathered_, "375").size(), 1u);
}

TEST_F(WikidataClaims, Date046CodesFollowTheHeadingType) {
  struct Case {
    int type;
    const char* expected;
  };
  // The target says $e each time, but the code written depends on the heading: type 4 keeps $e,
  // type 5 turns it into $s and type 2 into $k.
  for (const Case& c : {Case{4, "046    $e1900"}, Case{5, "046    $s1900"}, Case{2, "046    $k1900"}}) {
    gathered_.NewRecord("z", "m");
    Wikimedia().WikidataFieldByTag.clear();
    Session().SessionHeadingType = c.type;
    HandleWebResource1::WriteWikidataValueToTarget(gathered_, "046:## $e", "1900", "P1", "", "");
    EXPECT_EQ(LinesOf(gathered_, "046")[0], std::string(c.expected) + "$2edtf") << c.type;
  }
  gathered_.NewRecord("z", "m");
  Wikimedia().WikidataFieldByTag.clear();
  // The heading type is still 2 from the loop's last case, hence $k here.
  HandleWebResource1::WriteWikidataValueToTarget(gathered_, "046:## $e", "about 1900", "P1", "", "");
  EXPECT_EQ(LinesOf(gathered_, "046")[0], "046    $kabout 1900") << "no $2 for what is not EDTF";
}

TEST_F(WikidataClaims, ViafFollowUpWithoutInternal024s) {
  // Another test of this program may have built the web-resource table with its defaults.
  for (WebResourceRow& row : WebResourceTable())
    if (row.name == "Wikidata" || row.code == "Wikidata") row.internal024.on = false;
  // An ISNI comes before and after the VIAF number, to show that neither disturbs the follow-up.
  // With internal 024s off no 024 is written at all, and just the VIAF number is kept for a later
  // search.
  HandleWebResource1::WriteWikidataValueToTarget(gathered_, "024:7# $a $2isni", "0000000011112222", "P213", "", "");
  HandleWebResource1::WriteWikidataValueToTarget(gathered_, "024:7# $a $2viaf", "123", "P214", "", "");
  HandleWebResource1::WriteWikidataValueToTarget(gathered_, "024:7# $a $2isni", "0000000033334444", "P213", "", "");
  EXPECT_EQ(Wikimedia().ViafFollowUp, "VIAF 123");
  EXPECT_TRUE(LinesOf(gathered_, "024").empty());
}

TEST_F(WikidataClaims, IdentifiersBecomeLinesUnlessHeldOrSkipped) {
  PellworthState().WikimediaUseHelperPanel = true;
  Session().SessionHeadingType = 4;
  UsePropertyTable("P213=ISNI\tisni\t\tTFTT\nP214=VIAF ID\tviaf\t\tTFTT\nP9=Other ID\t\t\tTFFF\nP8=Skipped ID\tx\t\tTFFT\n");
  // Each entry of this list, and of Record024List below, stands between line breaks, so the outer
  // ones belong to the format. The skip list goes by the property's label, the 024 list by
  // identifier, tab and source code.
  PellworthState().WikimediaIdentifiersAlwaysSkip = "\nSkipped ID\n";
  Wikimedia().Record024List = "\n123\tviaf\n";
  // Four claims give two lines: VIAF 123 is already in the record's 024 list and P8 is on the skip
  // list. The ISNI loses its spaces, and P9, having no source code, gets no $2.
  for (auto [property, value] : {std::pair{"P213", "0000 0001 2345 6789"}, std::pair{"P214", "123"},
                                 std::pair{"P9", "x1"}, std::pair{"P8", "s"}}) {
    WikidataClaim claim = Claim(property, "external-id");
    claim.Value = value;
    Give(claim);
  }
  const WikimediaTab& tab = Wikimedia().IdentifierTab;
  ASSERT_EQ(tab.Count, 2);
  EXPECT_EQ(tab.Lines[1].Text, "(ISNI) 0000000123456789 $2 isni");
  EXPECT_TRUE(tab.Lines[1].Marked);
  EXPECT_EQ(tab.Lines[1].PropertyCode, "P213");
  EXPECT_EQ(tab.Lines[2].Text, "(Other ID) x1");
  PellworthState().WikidataIdentifierOnlyIf2 = true;
  WikidataClaim claim = Claim("P9", "external-id");
  // A value not given before, so that only the option can be what holds it back, and not a
  // repeated identifier.
  claim.Value = "x2";
  Give(claim);
  EXPECT_EQ(tab.Count, 2) << "only identifiers whose $2 is known";
}

TEST_F(WikidataClaims, TheLccnIsCheckedAgainstThe010) {
  PellworthState().WikimediaUseHelperPanel = true;
  WikidataClaim claim = Claim("P244", "external-id");
  claim.Value = "n 79021164";
  // The 010 has two blanks after the prefix and the claim one; they must still count as the same
  // number, which gives neither a message nor a line.
  working_.FldAdd("010", "  ", D("$an  79021164"));
  Give(claim);
  EXPECT_TRUE(view_.messages.empty());
  EXPECT_EQ(Wikimedia().IdentifierTab.Count, 0);
  // The new record has no 010, so the same claim now brings the message, puts the number on the
  // clipboard and adds the line.
  working_.NewRecord("z", "n");
  Give(claim);
  ASSERT_EQ(view_.messages.size(), 1u);
  EXPECT_EQ(view_.messages[0], "Process Wikidata|Wikidata says that the LCCN for this entity is n 79021164, but your "
                               "record has no 010 $a.\n\nHumbly suggest that you eventually cancel this work and "
                               "resolve this matter.\n\nThe LCCN is in the clipboard");
  EXPECT_EQ(dialogs_.clipboard, "n 79021164");
  EXPECT_EQ(Wikimedia().IdentifierTab.Count, 1) << "still an identifier line";
}

class WikimediaReferences : public WikimediaTest {
 protected:
  // Adds to the lines already there, so a second call in the same test needs the tab cleared
  // first.
  void Mark(std::vector<std::string> texts) {
    for (const std::string& text : texts) {
      WikimediaLine line;
      line.Text = text;
      line.Marked = true;
      Wikimedia().AliasTab.Append(line);
    }
  }
  // Adds the 1XX and sets the heading type together, because the references take their tag and
  // their added parts from both.
  void Heading(const std::string& tag, const std::string& indicators, const std::string& text, int type) {
    working_.FldAdd(tag, indicators, D(text));
    Session().SessionHeadingType = type;
  }
};

TEST_F(WikimediaReferences, PersonalNamesAreOfferedWithTheirInversions) {
  Heading("100", "1 ", "$aCc, Aa", 4);
  working_.FldAdd("400", "1 ", D("$aAa Cc"));
  // "Dd" is a single word with nothing to invert, so it is written without asking. The second "Aa
  // Bb Cc" is not offered again. For each blank in a name two forms are added, the parts swapped
  // and the parts in order with a comma: three words make five choices, two words three. A name
  // that already has a comma gets only its reverse.
  Mark({"Aa Bb Cc", "Dd", "Bb, Aa", "Aa Bb Cc", "aa cc"});
  // Choices are numbered from 1 and the separators count: 2 is "Bb Cc, Aa", 6 a separator, 7 "Bb,
  // Aa" and 10 "aa cc".
  dialogs_.choiceAnswer = {"OK", "2 6 7 10"};
  EXPECT_STREQ(HandleWebResource1::WriteMarkedAliasesAs4XX(gathered_, working_), "OK");
  EXPECT_EQ(dialogs_.choiceCaption, "Select 4XX from Wikimedia data");
  EXPECT_EQ(dialogs_.choices,
            (std::vector<std::string>{"Aa Bb Cc", "Bb Cc, Aa", "Aa, Bb Cc", "Cc, Aa Bb", "Aa Bb, Cc",
                                      std::string(46, '-'), "Bb, Aa", "Aa, Bb", std::string(46, '-'), "aa cc",
                                      "Cc, Aa", "Aa, Cc"}));
  // "Dd" at once; the separator cannot be chosen; "aa cc" equals the 400 already there.
  EXPECT_EQ(DataFieldLines(gathered_), (std::vector<std::string>{"400 1  $aDd", "400 1  $aBb Cc, Aa", "400 1  $aBb, Aa"}));
  // The lines are still marked after the first call, so the second offers them again. Cancelling
  // stops only the choices: "Dd" is written all the same.
  dialogs_.choiceAnswer = {"CANCEL", ""};
  gathered_.NewRecord("z", "m");
  EXPECT_STREQ(HandleWebResource1::WriteMarkedAliasesAs4XX(gathered_, working_), "CANCEL");
  EXPECT_EQ(DataFieldLines(gathered_), (std::vector<std::string>{"400 1  $aDd"}));
}

TEST_F(WikimediaReferences, OtherHeadingsTakeTheirOwnTagAndQualifier) {
  struct Case {
    const char* tag;
    const char* indicators;
    const char* heading;
    int type;
    const char* expected;
  };
  // Apart from type 4 names are not inverted. A place takes over the heading's qualifier "(Yy)". A
  // heading with $t keeps its name part and puts the alias in place of the title; one with $k
  // alone gives the alias as a plain $a.
  const Case cases[] = {
      {"110", "2 ", "$aXx Corp.", 5, "410 2  $aZz Yy"},
      {"151", "  ", "$aXx (Yy)", 7, "451    $aZz Yy (Yy)"},
      {"100", "1 ", "$aBb, Aa,$d1800-1850.$tWork", 3, "400 1  $aBb, Aa,$d1800-1850.$tZz Yy"},
      {"110", "2 ", "$aXx$kSelections", 3, "410 2  $aZz Yy"},
  };
  for (const Case& c : cases) {
    working_.NewRecord("z", "n");
    gathered_.NewRecord("z", "m");
    // Marks outlive a call, so without this each case would also write the names of the cases
    // before it.
    Wikimedia().AliasTab.Clear();
    Heading(c.tag, c.indicators, c.heading, c.type);
    Mark({"Zz Yy"});
    HandleWebResource1::WriteMarkedAliasesAs4XX(gathered_, working_);
    EXPECT_EQ(DataFieldLines(gathered_), (std::vector<std::string>{c.expected})) << c.tag << c.heading;
  }
  // Nothing is marked anew here: the "Zz Yy" of the last case still is. Without a 1XX to copy
  // from, the reference falls back to 400 with first indicator 1.
  working_.NewRecord("z", "n");
  gathered_.NewRecord("z", "m");
  Session().SessionHeadingType = 0;
  HandleWebResource1::WriteMarkedAliasesAs4XX(gathered_, working_);
  EXPECT_EQ(DataFieldLines(gathered_), (std::vector<std::string>{"400 1  $aZz Yy"})) << "no 1XX";
}

TEST_F(WikimediaReferences, MarkedIdentifiersBecomeOne024EachWithTheirUris) {
  UseShippedUriRules();
  working_.FldAdd("100", "1 ", D("$aXx, Yy"));
  working_.FldAdd("024", "7 ", D("$a0000000012345678$2isni"));
  // 99123 ends in 123, so this shows that identifiers are compared whole: the marked VIAF 123 must
  // still be added.
  working_.FldAdd("024", "7 ", D("$a99123$2viaf"));
  auto line = [](const std::string& id, const std::string& code, bool marked) {
    WikimediaLine l;
    l.Identifier = id;
    l.SourceCode = code;
    l.Marked = marked;
    return l;
  };
  WikimediaTab& tab = Wikimedia().IdentifierTab;
  tab.Append(line("0000000012345678", "isni", true));
  tab.Append(line("123", "viaf", true));
  tab.Append(line("123", "viaf", true));
  tab.Append(line("456", "viaf", false));
  HandleWebResource1::WriteMarkedIdentifiersAs024(gathered_, working_);
  // Unlike the 4XX references, the 024s go straight into the working record. The fields already
  // there gain their $1 as well, and the unmarked 456 is left out.
  EXPECT_EQ(LinesOf(working_, "024"),
            (std::vector<std::string>{"024 7  $a0000000012345678$2isni$1https://isni.org/isni/0000000012345678",
                                      "024 7  $a99123$2viaf$1http://viaf.org/viaf/99123",
                                      "024 7  $a123$2viaf$1http://viaf.org/viaf/123"}));
  EXPECT_TRUE(tab.Lines[1].Marked) << "held already: left marked";
  // Only a line that was really written loses its mark, so what stays marked shows what was passed
  // over.
  EXPECT_FALSE(tab.Lines[2].Marked);
  EXPECT_TRUE(tab.Lines[3].Marked) << "the same identifier marked twice";
}

}  // namespace
