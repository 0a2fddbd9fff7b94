#pragma once

// Wikipedia articles: the Wikidata item an article names, the article's infobox as
// gathered data, the text functions of infobox values, the Web tab's dispatcher, and
// the plain 670 citations of Wikipedia articles and other web pages.

#include <string>

class Utf8MarcRecordClass;

namespace HandleWebResource1 {

// Kind 0 GeoNames (address), 2 Wikipedia infobox (address), 15 GNIS summary text.
bool DigestWebResourceByKind(int kind, const std::string& text);
bool WikipediaPageToWikidataUri(const std::string& address, std::string& entityAddress);
bool DigestWikipediaInfobox(const std::string& address);
// The Wikidata item ("Q885030") an article's page names: the member "wgWikibaseItemId" of
// the page settings its script sets ("RLCONF={...};"), read as JSON, or else the item a
// link of the page to Wikidata names; "" when neither names an item.
std::string ArticleWikidataItem(const std::string& page);

std::string InfoboxDateTemplateToIso(const std::string& templateText);
std::string InfoboxCoordinatesToDms(const std::string& parameters);
std::string InfoboxDateTemplateToText(const std::string& templateText);
std::string CleanInfoboxValue(const std::string& value);
std::string StripAngleTags(const std::string& text);
std::string CleanWikipediaExtract(Utf8MarcRecordClass& record, const std::string& paragraph);

// The page a Wikipedia address names, read from the Wikipedia service of its language;
// "" for an address that is not an article of a Wikipedia host.
std::string WikipediaFetchUrl(const std::string& address);

void AddWikipedia670(const std::string& address);
void Generate670ForWebPage(const std::string& address);
// "$a <title> web site, <date> $b () $u <address>" for a fetched page.
std::string WebPageCitationText(const std::string& page, const std::string& address, const std::string& date);

}  // namespace HandleWebResource1
