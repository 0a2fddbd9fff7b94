/*
 * Checks how a pasted text is recognized and when added tags call for verification. One table runs
 * each text through ClassifyWebResource, which gives the kind of resource, and
 * WebSourceTypeOfText, which gives the source type to select and keeps the current one when the
 * text doesn't settle it. The other test compares two tag lists, first as arguments and then from
 * the shared state.
 */
#include "sources/webtab/web_resource_kind.h"

#include <gtest/gtest.h>

#include "settings/settings_test_support.h"
#include "sources/web/web_digestion.h"

namespace {

using namespace HandleWebResource1;

TEST(WebResourceKind, PastedTexts) {
  TempConfigHome home;
  struct Case {
    const char* text;
    int kind;
    // An expected kTypeGnis for an unrecognized text therefore means that the selection was left
    // alone.
    int type;  // with GNIS (1) selected
  };
  // Kind and type can part ways: "Q42" is of unknown kind yet selects Wikidata, and a CSV path has
  // a kind but keeps the selected type. An LC number needs a known prefix and enough digits with
  // nothing after them, so "n12", "sx99012345" and "n9901234a" fail, while a blank after the
  // prefix is accepted. For the Getty vocabularies the path decides: aat, tgn and ulan are known,
  // cona is just a page.
  const Case cases[] = {
      {"https://id.loc.gov/authorities/names/n99012345.html", kKindLcLinkedData, kTypeLcLinkedData},
      // The host test is exact: in capitals it is just a web page.
      {"https://ID.LOC.GOV/authorities/names/n99012345.html", kKindOtherPage, kTypeOtherPage},
      {"n 99012345", kKindLcLinkedData, kTypeLcLinkedData},
      {"nr99012345", kKindLcLinkedData, kTypeLcLinkedData},
      {"sh2099012345", kKindLcLinkedData, kTypeLcLinkedData},
      {"no2011087251", kKindLcLinkedData, kTypeLcLinkedData},
      {"gf2014026111", kKindLcLinkedData, kTypeLcLinkedData},
      {"n12", kKindUnknown, kTypeGnis},
      {"x99012345", kKindUnknown, kTypeGnis},
      {"sx99012345", kKindUnknown, kTypeGnis},
      {"n9901234a", kKindUnknown, kTypeGnis},
      {"https://viaf.org/viaf/17281333/", kKindViaf, kTypeViaf},
      {"/home/cataloguer/places.csv", kKindCsvFile, kTypeGnis},
      {"http://OPENVIVO.org/display/a1b2", kKindOpenVivo, kTypeOpenVivo},
      {"https://edits.nationalmap.gov/apps/gaz-domestic/public/summary/1234", kKindGnis, kTypeGnis},
      {"https://www.GeoNames.org/5122432", kKindGeoNames, kTypeGeoNames},
      {"https://www.findagrave.com/memorial/1234/edith-marrow", kKindFindAGrave, kTypeFindAGrave},
      {"https://data.cerl.org/thesaurus/cnp00099001", kKindCerl, kTypeCerl},
      {"https://en.wikipedia.org/wiki/Quillon", kKindWikimedia, kTypeWikipedia},
      {"https://www.wikidata.org/wiki/Q99001", kKindWikimedia, kTypeWikidata},
      {"http://vocab.getty.edu/page/aat/300099001", kKindAat, kTypeAat},
      {"http://vocab.getty.edu/page/tgn/7099001", kKindTgn, kTypeTgn},
      {"http://vocab.getty.edu/page/ulan/500099001", kKindUlan, kTypeUlan},
      {"http://vocab.getty.edu/page/cona/700099001", kKindOtherPage, kTypeOtherPage},
      {"https://geogratis.gc.ca/services/geoname/en/geonames/FBTQA", kKindCanadianName, kTypeCanadianNames},
      {"https://geonames.nrcan.gc.ca/search-place-names/unique?id=FBTQA", kKindCanadianName, kTypeCanadianNames},
      {"https://id.nlm.nih.gov/mesh/D099001.html", kKindMesh, kTypeMesh},
      {"https://elsewhere.example/page", kKindOtherPage, kTypeOtherPage},
      {"Q42", kKindUnknown, kTypeWikidata},
      {"Q", kKindUnknown, kTypeGnis},
      {"Q42a", kKindUnknown, kTypeGnis},
      {"", kKindUnknown, kTypeGnis},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyWebResource(c.text), c.kind) << c.text;
    EXPECT_EQ(WebSourceTypeOfText(c.text, kTypeGnis), c.type) << c.text;
  }
}

TEST(WebResourceKind, AddedTagsNeedingVerification) {
  // One common tag is enough, here 372.
  EXPECT_TRUE(WebTagsNeedVerification("024 372", "370 372 373 374"));
  // Extra blanks around and between the tags don't matter.
  EXPECT_TRUE(WebTagsNeedVerification("  670  374 ", "370 372 373 374"));
  EXPECT_FALSE(WebTagsNeedVerification("024 670", "370 372 373 374"));
  EXPECT_FALSE(WebTagsNeedVerification("", "370 372 373 374"));
  // Blanks alone count as no tags added.
  EXPECT_FALSE(WebTagsNeedVerification("   ", "370"));
  // Without arguments: the tags the web tab added, against the session's verification tags.
  const std::string verificationTags = PellworthState().VerificationTags;
  // This is shared state, so the old value is put back at the end; EXPECT rather than ASSERT lets
  // a failing test get that far.
  PellworthState().VerificationTags = "370 372";
  WebDigestion().addedTags = "046 370";
  EXPECT_TRUE(WebTagsNeedVerification());
  WebDigestion().addedTags = "046 670";
  EXPECT_FALSE(WebTagsNeedVerification());
  // The added tags are still "046 670"; only the verification list has changed, and with it the
  // answer.
  PellworthState().VerificationTags = "670";
  EXPECT_TRUE(WebTagsNeedVerification());
  WebDigestion().addedTags.clear();
  EXPECT_FALSE(WebTagsNeedVerification());
  PellworthState().VerificationTags = verificationTags;
}

}  // namespace
