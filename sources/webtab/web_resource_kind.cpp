#include "sources/webtab/web_resource_kind.h"

#include <cctype>

#include "chars/utf8_char.h"
#include "record/text/text_helpers.h"
#include "settings/pellworth_state.h"
#include "sources/web/web_digestion.h"
#include "web/json/json_reading.h"

namespace {

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool ContainsNoCase(const std::string& text, const std::string& part) {
  return !part.empty() && Upper(text).find(Upper(part)) != std::string::npos;
}

// The last two labels of a host ("en.wikipedia.org" gives "wikipedia.org").
std::string Domain(const std::string& host) {
  const size_t last = host.rfind('.');
  if (last == std::string::npos || last == 0) return host;
  const size_t before = host.rfind('.', last - 1);
  return before == std::string::npos ? host : host.substr(before + 1);
}

// A host or domain without its top-level domain, with the dot that followed it kept
// ("data.cerl.org" gives "data.cerl.").
std::string WithoutTopLevel(const std::string& host) {
  const size_t last = host.rfind('.');
  return last == std::string::npos ? "" : host.substr(0, last + 1);
}

std::string Host(const std::string& service) { return JsonAssistant::ServiceHost(service); }


// n, no, nr, sh and the other prefixes of the national library's identifiers, followed
// by more than three digits.
bool IsLcIdentifier(const std::string& text) {
  Utf8CharClass chars;
  const std::string form = NormStringUtf8(text, true, chars);
  if (form.empty() || std::string("DGMNS").find(form[0]) == std::string::npos) return false;
  size_t digit = 1;
  while (digit < form.size() && !std::isdigit(static_cast<unsigned char>(form[digit]))) ++digit;
  if (digit >= form.size()) return false;
  const std::string prefix = TrimBlanks(form.substr(0, digit));
  const std::string number = TrimBlanks(form.substr(digit));
  if (prefix.empty() || number.size() <= 3 || !AllDigits(number)) return false;
  for (const char* known : {"DG", "GF", "MP", "N", "NO", "NR", "NS", "NB", "SH"})
    if (prefix == known) return true;
  return false;
}

}  // namespace

namespace HandleWebResource1 {

int ClassifyWebResource(const std::string& text) {
  if (Contains(text, Host("LcLinkedData") + "/")) return kKindLcLinkedData;
  if (ContainsNonEmpty(text, Host("Viaf"))) return kKindViaf;
  if (text.size() >= 4 && Upper(text.substr(text.size() - 4)) == ".CSV") return kKindCsvFile;
  if (ContainsNoCase(text, Host("OpenVivo") + "/")) return kKindOpenVivo;
  if (ContainsNoCase(text, Host("Gnis"))) return kKindGnis;
  if (ContainsNoCase(text, Domain(Host("GeoNames")))) return kKindGeoNames;
  if (ContainsNoCase(text, "." + Domain(Host("FindAGrave")))) return kKindFindAGrave;
  if (ContainsNoCase(text, WithoutTopLevel(Host("Cerl")))) return kKindCerl;
  if (ContainsNoCase(text, WithoutTopLevel(Domain(Host("Wikipedia")))) ||
      ContainsNoCase(text, WithoutTopLevel(Domain(Host("Wikidata")))))
    return kKindWikimedia;
  if (ContainsNoCase(text, Host("Getty"))) {
    if (Contains(text, "/aat")) return kKindAat;
    if (Contains(text, "/tgn")) return kKindTgn;
    if (Contains(text, "/ulan")) return kKindUlan;
  }
  if (ContainsNoCase(text, Host("CanadianNames")) || ContainsNoCase(text, Host("CanadianNamesSite")))
    return kKindCanadianName;
  if (ContainsNoCase(text, Host("Mesh") + "/mesh")) return kKindMesh;
  if (text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0) return kKindOtherPage;
  return IsLcIdentifier(text) ? kKindLcLinkedData : kKindUnknown;
}

int WebSourceTypeOfText(const std::string& text, int selectedType) {
  switch (ClassifyWebResource(text)) {
    case kKindLcLinkedData: return kTypeLcLinkedData;
    case kKindViaf: return kTypeViaf;
    case kKindWikimedia: return ContainsNoCase(text, "wikidata") ? kTypeWikidata : kTypeWikipedia;
    case kKindGnis: return kTypeGnis;
    case kKindCerl: return kTypeCerl;
    case kKindAat: return kTypeAat;
    case kKindTgn: return kTypeTgn;
    case kKindUlan: return kTypeUlan;
    case kKindCanadianName: return kTypeCanadianNames;
    case kKindMesh: return kTypeMesh;
    case kKindOpenVivo: return kTypeOpenVivo;
    case kKindGeoNames: return kTypeGeoNames;
    case kKindOtherPage: return kTypeOtherPage;
    case kKindFindAGrave: return kTypeFindAGrave;
    default: break;
  }
  if (text.size() >= 2 && text[0] == 'Q' && AllDigits(text.substr(1))) return kTypeWikidata;
  return selectedType;
}

bool WebTagsNeedVerification(const std::string& addedTags, const std::string& verificationTags) {
  const std::string list = TrimBlanks(addedTags);
  size_t from = 0;
  while (from < list.size()) {
    size_t blank = list.find(' ', from);
    if (blank == std::string::npos) blank = list.size();
    const std::string tag = list.substr(from, blank - from);
    if (!tag.empty() && verificationTags.find(tag) != std::string::npos) return true;
    from = blank + 1;
  }
  return false;
}

bool WebTagsNeedVerification() {
  return WebTagsNeedVerification(WebDigestion().addedTags, PellworthState().VerificationTags);
}

}  // namespace HandleWebResource1
