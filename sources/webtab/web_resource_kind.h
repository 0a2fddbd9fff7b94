#pragma once

// What a text pasted on the Web tab is: the kind of resource it names, the web-source
// type it belongs to, and whether the fields a Web-tab action added need verifying.

#include <string>

namespace HandleWebResource1 {

// Kinds of pasted text.
enum WebResourceKind : int {
  kKindUnknown = 0,  // the selected source decides
  kKindLcLinkedData = 1,
  kKindViaf = 2,
  kKindWikimedia = 3,
  kKindGnis = 4,
  kKindCerl = 5,
  kKindAat = 7,
  kKindTgn = 8,
  kKindUlan = 9,
  kKindCanadianName = 10,
  kKindMesh = 11,
  kKindGeoNames = 12,
  kKindOpenVivo = 13,
  kKindOtherPage = 14,
  kKindFindAGrave = 15,
  kKindCsvFile = 16,
};

// Web-source types of the web-resource table's entries.
enum WebSourceType : int {
  kTypeGeoNames = 0,
  kTypeGnis = 1,
  kTypeWikipedia = 2,
  kTypeWikidata = 3,
  kTypeLcLinkedData = 4,
  kTypeViaf = 5,
  kTypeCerl = 6,
  kTypeAat = 7,
  kTypeTgn = 8,
  kTypeUlan = 9,
  kTypeCanadianNames = 10,
  kTypeMesh = 11,
  kTypeOtherPage = 12,
  kTypeOpenVivo = 13,
  kTypeDevi = 14,
  kTypeFindAGrave = 16,
  kTypeGnsFile = 17,
};

// The kind of a pasted text (the service hosts are those of section "WebServices").
int ClassifyWebResource(const std::string& text);
// The web-source type the text belongs to; `selectedType` (the entry selected in the
// source list) when the text does not tell.
int WebSourceTypeOfText(const std::string& text, int selectedType);
// True when a tag of the blank-separated `addedTags` occurs in `verificationTags`.
bool WebTagsNeedVerification(const std::string& addedTags, const std::string& verificationTags);
// The same for this Web-tab action's added tags and the verifier's tags.
bool WebTagsNeedVerification();

}  // namespace HandleWebResource1
