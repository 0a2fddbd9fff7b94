/*
 * Turns one GeoNames feature, fetched as RDF, into suggested fields for the record being edited.
 * DigestGeoNamesRdf first reads the record's own 151, 451 and 034 fields, so that it knows which
 * names and coordinates are already there, and only then fetches. ParseGeoNamesRdf flattens the
 * answer into a list of keys and values, in which parents are still addresses; a later loop
 * replaces these with names by further requests. Checks on names, identity and coordinates come
 * before those requests, and a failed one ends the digestion. What remains is put into a second
 * record and handed to the review, whose result is returned.
 */
#include "sources/gazetteers/geonames_rdf.h"

#include "platform/events.h"
#include "record/model/field_text_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"
#include "session/session_view.h"
#include "sources/web/web_answers.h"
#include "sources/web/web_digestion.h"
#include "sources/wikimedia/web_chain.h"
#include "web/fetch/answer_checks.h"
#include "web/fetch/web_fetch.h"
#include "web/gathered/gathered_elements.h"
#include "record/text/outside_text.h"
#include "web/xml/markup_page.h"

namespace {


// Gives a pointer into the list itself, so callers can extend the value in place. Adding an entry
// may move the list's storage, so the pointer must not be kept past an emplace_back.
std::string* Find(GeoNamesFeature& feature, const std::string& key) {
  for (auto& [k, v] : feature) {
    if (k == key) return &v;
  }
  return nullptr;
}

// Repeated elements share one entry: alternate names A and B are stored as A, line feed, B. The
// entry keeps the place of its first value.
void Appended(GeoNamesFeature& feature, const std::string& key, const std::string& text) {
  if (std::string* value = Find(feature, key))
    *value += "\n" + text;
  else
    feature.emplace_back(key, text);
}

// Later values for a key already stored are dropped, even when the stored one is empty.
void FirstOnly(GeoNamesFeature& feature, const std::string& key, const std::string& text) {
  if (!Find(feature, key)) feature.emplace_back(key, text);
}

// The feature number of a GeoNames address ("http://sws.geonames.org/6252001/"), ""
// for an address of another host.
std::string ParentIdentifier(const std::string& address) {
  const size_t scheme = address.find("://");
  if (scheme == std::string::npos) return "";
  // The search starts past the three characters of "://", so the slash found ends the host. In the
  // address above, scheme is 4 and slash is 23, which leaves 16 characters of host.
  const size_t slash = address.find('/', scheme + 3);
  const std::string host = LowerAscii(address.substr(scheme + 3, slash == std::string::npos ? std::string::npos
                                                                                            : slash - scheme - 3));
  // The 13 characters compared include the leading dot, so a host that merely ends in the same
  // letters, such as notgeonames.org, is refused. The size test comes first because the
  // subtraction would wrap round for a shorter host.
  if (host != "geonames.org" && (host.size() < 13 || host.compare(host.size() - 13, 13, ".geonames.org") != 0))
    return "";
  std::string identifier;
  if (!GeoNamesIdentifier(address, identifier) || identifier.empty()) return "";
  return identifier;
}

std::string FeatureAddress(const std::string& identifier) {
  return WebServiceBase("GeoNames") + "/" + identifier + "/about.rdf";
}

// The name a parent feature's answer gives: its first "gn:name"; "XXX" for none, or for
// an answer that cannot be read.
std::string ParentName(const std::string& page) {
  // A gn:name that is present but blank gives an empty string, not "XXX"; the digestion skips
  // both.
  const MarkupPage read = ReadXmlAnswer(page, "the GeoNames parent feature");
  const MarkupNode* name = read.Read ? read.Root.FindFirst("gn:name") : nullptr;
  return name == nullptr ? "XXX" : TrimBlanks(DecodeOutsideText(name->Text()));
}

// The normalized name part of a 151 or 451 $a: before "(" when there is one.
std::string NameForm(Utf8MarcRecordClass& record, const std::string& a) {
  // Taking off the qualifier lets "Ithaca (N.Y.)" in the record match a plain "Ithaca" from the
  // service.
  const size_t paren = a.find('(');
  return record.NormString(paren == std::string::npos ? a : a.substr(0, paren), true, "V");
}

}  // namespace

// The output is filled even when the result is false, and blank input gives true with an empty
// identifier, so callers test both.
bool GeoNamesIdentifier(const std::string& input, std::string& identifier) {
  const std::string trimmed = TrimBlanks(input);
  identifier = trimmed;
  if (const size_t at = trimmed.find("geonames.org/"); at != std::string::npos) {
    // 13 is the length of "geonames.org/". From "geonames.org/6252001/about.rdf" this leaves
    // "6252001/about.rdf", and the cut at the next slash leaves "6252001".
    identifier = trimmed.substr(at + 13);
    if (const size_t slash = identifier.find('/'); slash != std::string::npos) identifier.resize(slash);
  }
  return identifier.find_first_not_of("-0123456789") == std::string::npos;
}

namespace WfrGnisOrUsgsSearch {

// Only the two wrapper elements are descended into; an element with no branch here is skipped with
// everything below it. Element names are compared in upper case, so the case used in the answer
// does not matter.
void ParseGeoNamesRdf(const MarkupNode& node, GeoNamesFeature& feature) {
  if (node.IsText) return;
  const std::string name = UpperAscii(node.Name);
  const std::string text = TrimBlanks(DecodeOutsideText(node.Text()));
  auto resources = [&](const std::function<void(const std::string&)>& take) {
    for (const auto& [attribute, value] : node.Attributes)
      if (attribute == "rdf:resource") take(value);
  };
  if (name == "RDF:RDF" || name == "GN:FEATURE") {
    for (const MarkupNode& child : node.Children) ParseGeoNamesRdf(child, feature);
  } else if (name == "GN:NAME") {
    Appended(feature, "NAME", text);
  } else if (name == "GN:OFFICIALNAME") {
    // An official name marked as English is left out; one in another language, or with no language
    // given, counts as an alternate name.
    bool english = false;
    for (const auto& [attribute, value] : node.Attributes)
      if (UpperAscii(attribute) == "XML:LANG" && value == "en") english = true;
    if (!english) Appended(feature, "ALTERNATENAME", text);
  } else if (name == "GN:ALTERNATENAME") {
    Appended(feature, "ALTERNATENAME", text);
  } else if (name == "GN:FEATURECODE") {
    resources([&](const std::string& value) {
      // The last dot is the one that counts, because the host in the address has dots too: a value
      // ending in "#P.PPL" is stored as "PPL". A value without a dot stores nothing.
      if (const size_t dot = value.rfind('.'); dot != std::string::npos) FirstOnly(feature, "FEATURECODE", value.substr(dot + 1));
    });
  } else if (name == "GN:COUNTRYCODE") {
    FirstOnly(feature, "COUNTRYCODE", text);
  } else if (name == "WGS84_POS:LAT") {
    Appended(feature, "LAT", text);
  } else if (name == "WGS84_POS:LONG") {
    Appended(feature, "LONG", text);
  } else if (name == "GN:PARENTCOUNTRY" || name == "GN:PARENTADM1" || name == "GN:PARENTADM2") {
    // Dropping "GN:" gives the keys PARENTCOUNTRY, PARENTADM1 and PARENTADM2, which the digestion
    // looks for when it fetches the parents' names.
    const std::string key = name.substr(3);
    resources([&](const std::string& value) { FirstOnly(feature, key, value); });
  } else if (name == "GN:WIKIPEDIAARTICLE") {
    resources([&](const std::string& value) { Appended(feature, "WIKIPEDIAARTICLE", value); });
  }
}

}  // namespace WfrGnisOrUsgsSearch

namespace HandleWebResource1 {

// Returns false for blank or malformed input, a record without a 151, or an answer that is missing
// or refused; otherwise the result is that of the review.
bool DigestGeoNamesRdf(const std::string& input) {
  View().SetCaptionOf(kDigestionProgressLabel, "Fetching " + input);
  if (TrimBlanks(input).empty()) return false;
  std::string identifier;
  // The character test accepts an empty identifier, for instance from an address that stops right
  // after the host's slash, hence the second condition.
  if (!GeoNamesIdentifier(input, identifier) || identifier.empty()) {
    View().ShowMessage("The information you supply must consist entirely of numerals.", "Convert GeoNames data");
    return false;
  }
  const std::string address = FeatureAddress(identifier);
  Utf8MarcRecordClass working, gathered;
  std::string names;
  PrepareWebDigestion(working, gathered, "GeoNames", "", address, names, true, false);
  // Each known form stands between line feeds, so a search for one matches whole forms only: YORK
  // is not found inside NEW YORK. The line feed at the start serves the first form.
  std::string known = "\n", qualifier;
  bool has151 = false;
  for (const FieldView field : working.FindFields("151")) {
    for (const SubfieldView sub : field.Subfields()) {
      if (sub.Code != "a") continue;
      const std::string a(sub.Text);
      known += NameForm(working, a) + "\n";
      // The qualifier is kept with a blank before it, ready to be put after a new name: "Ithaca
      // (N.Y.)" gives " (N.Y.)".
      if (const size_t paren = a.find('('); paren != std::string::npos) qualifier = " " + a.substr(paren);
      break;
    }
    has151 = true;
    break;
  }
  if (!has151) {
    View().ShowMessage("You can only apply GeoNames data to an authority record if the record contains a 151 field",
                       "");
    return false;
  }
  for (const FieldView field : working.FindFields("451")) {
    YieldToEvents();
    for (const SubfieldView sub : field.Subfields()) {
      if (sub.Code != "a") continue;
      known += NameForm(working, std::string(sub.Text)) + "\n";
      break;
    }
  }
  // An 034 whose first $2 already names GeoNames as source stops a second one from being made.
  // Coordinates from another source do not.
  bool coordinatesLocked = false;
  for (const FieldView field : working.FindFields("034")) {
    YieldToEvents();
    for (const SubfieldView sub : field.Subfields()) {
      if (sub.Code != "2") continue;
      coordinatesLocked |= working.NormString(std::string(sub.Text), true, "V") == "GEONAMES";
      break;
    }
    if (coordinatesLocked) break;
  }
  WebRunScope run;
  WebRequest request("GeoNames", address, AnswerForm::Xml);
  const WebOutcome answer = FetchForDigestion(request);
  if (!answer.Found()) return false;
  View().SetCaptionOf(kDigestionProgressLabel, "Parsing data");
  const MarkupPage read = ReadXmlAnswer(answer.Body, "the GeoNames answer");
  if (!read.Read) {
    UnreadableAnswer(answer, read.Problem);
    WebServicesAnswered();
    return false;
  }
  GeoNamesFeature feature;
  for (const MarkupNode& node : read.Root.Children) WfrGnisOrUsgsSearch::ParseGeoNamesRdf(node, feature);
  // A name the answer's own entities or structure octets would write is no name: the
  // answer is not used.
  for (const auto& [key, value] : feature) {
    if (key != "NAME" && key != "ALTERNATENAME") continue;
    if (const std::string fault = OutsideTextFault(value); !fault.empty()) {
      UnreadableAnswer(answer, "a name with " + fault);
      WebServicesAnswered();
      return false;
    }
  }
  // The answer must be about the feature asked for, and its point one on the earth.
  std::string fault;
  if (const MarkupNode* about = read.Root.FindFirst("gn:Feature")) {
    const std::string* address = about->Attribute("rdf:about");
    const std::string own = address == nullptr ? std::string() : ParentIdentifier(*address);
    // The identity test is made only when rdf:about yields a GeoNames number; without one the
    // answer passes this step.
    if (!own.empty()) fault = AnswerIdentifierFault(identifier, own);
  }
  // Testing fault first keeps the earliest problem found, so a wrong feature number is not
  // overwritten by a coordinate's result.
  for (const auto& [key, value] : feature)
    if (fault.empty() && (key == "LAT" || key == "LONG")) fault = CoordinateFault(value, key == "LAT");
  if (!fault.empty()) {
    UnreadableAnswer(answer, fault);
    WebServicesAnswered();
    return false;
  }
  // Parents are read only from the GeoNames service, by their feature numbers.
  for (auto& [key, value] : feature) {
    // Values are changed in place and no entry is added, so the loop over the list stays valid.
    if (key != "PARENTCOUNTRY" && key != "PARENTADM1" && key != "PARENTADM2") continue;
    const std::string parent = ParentIdentifier(value);
    if (parent.empty()) {
      value = "XXX";
      continue;
    }
    // The number goes into the next request: one not of its form makes the answer unusable.
    if (const std::string fault = IdentifierFormFault("geonames", parent); !fault.empty()) {
      UnreadableAnswer(answer, fault);
      WebServicesAnswered();
      return false;
    }
    // The same request object is used again with a new address, so its service and XML answer form
    // carry over.
    request.url = FeatureAddress(parent);
    const WebOutcome parentAnswer = FetchOutcome(request);
    value = parentAnswer.Found() ? ParentName(parentAnswer.Body) : "XXX";
    if (const std::string fault = OutsideTextFault(value); !fault.empty()) {
      UnreadableAnswer(parentAnswer, "a name with " + fault);
      value = "XXX";
    }
  }
  // A parent the service could not give makes the whole digestion unusable.
  if (!WebServicesAnswered()) return false;
  // A name is added once: its form joins the known ones as soon as the 451 is made, so the same
  // name arriving later as an alternate is dropped. The qualifier is left out of the comparison
  // because the known forms were cut before theirs.
  auto addName = [&](const std::string& name) {
    const std::string form = gathered.NormString(name, true, "V");
    if (form.empty() || known.find("\n" + form + "\n") != std::string::npos) return;
    gathered.FldAdd("451", "  ", Sf('a') + GuardOutsideText(name + qualifier));
    known += form + "\n";
  };
  // The point's 034 is written once both keys are read: MARC 21 codes it longitude ($d $e),
  // latitude ($f $g), then its source ($2), while the feature's keys come latitude first.
  std::string longitudePair, latitudePair;
  // A point has no extent, so both subfields of a pair come from the same value: one longitude
  // fills $d and $e. With coordinates locked the pair stays empty, and no 034 follows.
  auto coordinate = [&](std::string& pair, const std::string& value, const char* first, const char* second) {
    if (coordinatesLocked) return;
    pair = Sf(*first) + GuardOutsideText(CoordinateFor034(value, first)) + Sf(*second) +
           GuardOutsideText(CoordinateFor034(value, second));
  };
  WebChainState& chain = WebChain();
  for (const auto& [key, value] : feature) {
    if (value.empty() || value == "XXX") continue;
    if (key == "NAME") {
      AddGatheredElement("name", value);
      addName(value);
    } else if (key == "ALTERNATENAME") {
      std::string rest = value;
      // The loop ends only because SplitAtFirst takes each piece off rest, which is why it works
      // on a copy of the value.
      while (!rest.empty()) {
        std::string piece;
        UtliMiscNonUtf8::SplitAtFirst(rest, piece, "\n");
        AddGatheredElement("alternate name", piece);
        addName(piece);
      }
    } else if (key == "FEATURECODE") {
      AddGatheredElement("feature code", value);
    } else if (key == "COUNTRYCODE") {
      AddGatheredElement("country code", value);
    } else if (key == "LAT") {
      AddGatheredElement("latitude", value);
      coordinate(latitudePair, value, "f", "g");
    } else if (key == "LONG") {
      AddGatheredElement("longitude", value);
      coordinate(longitudePair, value, "d", "e");
    } else if (key == "PARENTCOUNTRY") {
      AddGatheredElement("parent country", value);
    } else if (key == "PARENTADM1") {
      AddGatheredElement("ADM1", value);
    } else if (key == "PARENTADM2") {
      AddGatheredElement("ADM2", value);
    } else if (key == "WIKIPEDIAARTICLE") {
      // Several articles may be joined by line feeds; the first is kept. Without a line feed, find
      // gives npos and substr takes the whole value.
      chain.PendingWikipediaArticleUrl = value.substr(0, value.find('\n'));
      AddGatheredElement("Wikipedia article", chain.PendingWikipediaArticleUrl);
    }
  }
  // One pair is enough for a field. The $2 written here is what the lock test above looks for when
  // the record is digested again.
  if (!longitudePair.empty() || !latitudePair.empty())
    gathered.FldAdd("034", "  ", longitudePair + latitudePair + Sf('2') + "geonames");
  if (!chain.PendingWikipediaArticleUrl.empty()) {
    for (const FieldView field : working.FindFields("670")) {
      YieldToEvents();
      std::string a, u;
      bool hasA = false, hasU = false;
      for (const SubfieldView sub : field.Subfields()) {
        if (sub.Code == "a" && !hasA) a = std::string(sub.Text), hasA = true;
        if (sub.Code == "u" && !hasU) u = std::string(sub.Text), hasU = true;
      }
      // An article already cited in a 670 is not left pending. The $u must equal the address
      // exactly, while "wikipedia" in $a may be in any case.
      if (InStrNoCase(a, "wikipedia") > 0 && u == chain.PendingWikipediaArticleUrl) {
        chain.PendingWikipediaArticleUrl.clear();
        break;
      }
    }
  }
  // Declared before the review so that it lasts until ReviewGatheredElements has returned.
  GazetteerReviewScope gazetteer;
  WebTabChoices choices;
  choices.suggestSecondaryUses = true;
  choices.silent = chain.SilentWebDigestion;
  return ReviewGatheredElements("GeoNames", working, gathered, 1, choices);
}

}  // namespace HandleWebResource1
