/*
 * Reads a parsed Wikidata document in one recursive pass into review lines and claims; two
 * separate look-ups fetch an entity or a statement value without touching any state. Value and
 * Object descend through the document, and each member goes to Name or Scalar, which know it by
 * its depth and key alone. The section, the language, the claim being filled and the forms already
 * met live in the shared Wikimedia() state, so the order of the members matters. A claim is filled
 * member by member and handed to WikidataClaimToFields when its statement object closes.
 */
#include "sources/wikimedia/wikidata_json.h"

#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/conversions.h"
#include "settings/pellworth_state.h"
#include "sources/wikimedia/wikidata_claims.h"
#include "sources/wikimedia/wikimedia_lines.h"

using JsonAssistant::JsonValue;

const JsonValue* WikidataEntity(const JsonValue& document) {
  const JsonValue* entities = JsonAssistant::JsonMember(document, "entities");
  if (!entities || !entities->is_object()) return nullptr;
  // The member's key is not compared with any item code, so the first object is taken under
  // whatever code it stands. The pointer reaches into the document and is good only as long as the
  // document is.
  for (const JsonValue& entity : *entities)
    if (entity.is_object()) return &entity;
  return nullptr;
}

const JsonValue* FirstStatementValue(const JsonValue& entity, const std::string& property) {
  const JsonValue* claims = JsonAssistant::JsonMember(entity, "claims");
  const JsonValue* statements = claims ? JsonAssistant::JsonMember(*claims, property) : nullptr;
  if (!statements || !statements->is_array()) return nullptr;
  // A statement whose main snak has no datavalue (value unknown, or none) is passed over, so the
  // result may come from a later one. Rank is not looked at, and the value found may be a string
  // or an object.
  for (const JsonValue& statement : *statements) {
    const JsonValue* snak = JsonAssistant::JsonMember(statement, "mainsnak");
    const JsonValue* datavalue = snak ? JsonAssistant::JsonMember(*snak, "datavalue") : nullptr;
    if (const JsonValue* value = datavalue ? JsonAssistant::JsonMember(*datavalue, "value") : nullptr) return value;
  }
  return nullptr;
}

namespace {

// The list must begin with a line feed, or its first form would never be found: in "\nA\nB\n" both
// A and B stand between two line feeds, and a form that is only part of another does not match.
bool Seen(const std::string& list, const std::string& form) { return list.find("\n" + form + "\n") != std::string::npos; }

// The tests that drop a text come before any list is written, so a dropped text leaves no mark and
// cannot hide a later one with the same form. Duplicates are judged by the normalized form, while
// the line keeps the text itself.
void TakeLabelOrDescription(Utf8MarcRecordClass& record, const std::string& decoded, bool description) {
  WikimediaState& s = Wikimedia();
  const PellworthClassCodeState& o = PellworthState();
  std::string text = HandleWebResource1::CleanWikidataValue(record, decoded);
  bool changed = false;
  if (!description) text = record.DecomposeUnicodeCharactersInString(text, changed);
  if (!o.WikidataAllowAllUnicode) {
    std::string scripts;
    record.VernacularDataCharacterize(text, scripts);
    if (scripts.find('Z') != std::string::npos) return;
  }
  const std::string form = record.NormString(text, true, "V");
  if (record.VernacularDataPresent(text) && !s.LanguagePrefix.empty()) {
    // The stars make this a whole-word search: "ru uk" becomes "*ru*uk*" and the prefix "uk: " is
    // looked up as "*uk*". A setting of three letters matches nothing, because only two letters of
    // the prefix are compared.
    const std::string ignore = "*" + ReplaceAll(TrimBlanks(o.WikimediaLanguagesToIgnore), " ", "*") + "*";
    if (ignore.find("*" + Left(s.LanguagePrefix, 2) + "*") != std::string::npos) return;
  }
  if (!o.WikimediaUseHelperPanel) return;
  WikimediaLine line;
  line.Text = text;
  line.SortKey = form;
  line.Language = s.LanguagePrefix;
  if (description) {
    // A description that repeats a label or alias is dropped only when that label or alias was
    // read first.
    if (Seen(s.SeenDescriptionForms, form) || Seen(s.SeenAliasForms, form)) return;
    line.Kind = "(description)";
    // The stored language carries its quotation marks, so the opening one ties "en" to the start
    // of the code: "en" and "en-gb" both pass.
    if (o.DescriptorsEnglishOnly && s.DescriptionLanguage.find("\"en") == std::string::npos) {
      // Held-back forms have a list of their own. The same text met later in English is therefore
      // still new to the description tab.
      if (!Seen(s.SeenReserveForms, form)) {
        s.SeenReserveForms += form + "\n";
        s.ReserveDescriptions.Append(line);
      }
      return;
    }
    s.SeenDescriptionForms += form + "\n";
    s.DescriptionTab.Append(line);
    return;
  }
  line.Kind = "(alias)";
  if (!Seen(s.SeenAliasForms, form)) {
    s.SeenAliasForms += form + "\n";
    s.AliasTab.Append(line);
  } else if (s.LanguagePrefix == "en: ") {
    // English takes over a line that another language brought first: after "fr: " with Paris, an
    // English Paris rewrites that line's text and prefix in place and adds none. The lines are
    // counted from 1.
    for (int k = 1; k <= s.AliasTab.Count; ++k) {
      WikimediaLine& other = s.AliasTab.Lines[static_cast<size_t>(k)];
      if (other.SortKey == form) {
        other.Text = text;
        other.Language = "en: ";
      }
    }
  }
}

// The walk of the document: an object opens and closes at its depth, a member whose value
// is an object or an array is a name at the depth of the object that holds it, any other
// member a name and a value there.
class WikidataWalk {
 public:
  WikidataWalk(Utf8MarcRecordClass& gathered, Utf8MarcRecordClass& working, int emptyDateMode)
      : gathered_(gathered), working_(working), emptyDateMode_(emptyDateMode) {}

  // Only an object adds to the depth. A statement in a property's array thus has the same depth,
  // 5, as a label directly under its language, and bare strings or numbers in an array are
  // ignored.
  void Value(const JsonValue& value, int depth) {
    if (value.is_object()) {
      Object(value, depth + 1);
    } else if (value.is_array()) {
      for (const JsonValue& element : value) Value(element, depth);
    }
  }

 private:
  void Object(const JsonValue& object, int depth) {
    // Passing must be called before the depth is compared, since it also ends a skipped section
    // when the walk is back at that section's depth.
    if (Passing(depth) && depth == 3) Wikimedia().Section = -1;
    if (Passing(depth) && depth == 5 && Wikimedia().Section == 1) Wikimedia().Claim.Clear();
    for (auto member = object.begin(); member != object.end(); ++member) {
      const JsonValue& value = member.value();
      if (value.is_object() || value.is_array()) {
        Name(member.key(), depth);
        Value(value, depth);
      } else {
        Scalar(member.key(), value, depth);
      }
    }
    if (!Passing(depth)) return;
    if (depth == 3) Wikimedia().Section = -1;
    // By now the members of the statement have been read, so the claim is complete. Qualifiers and
    // references lie deeper than the main snak, where their keys do not match those Scalar takes
    // at that depth, and so they leave the claim as it was.
    if (depth == 5 && Wikimedia().Section == 1)
      HandleWebResource1::WikidataClaimToFields(gathered_, working_, Wikimedia().Claim, emptyDateMode_);
  }

  // False while the members of a skipped section are read, and above the entity.
  bool Passing(int depth) {
    WikimediaState& s = Wikimedia();
    if (s.SkipDepth > 0) {
      if (depth > s.SkipDepth) return false;
      // The first member or closing brace at the skipped section's own depth ends the skip, so it
      // also ends when the section is the last of the entity.
      s.SkipDepth = 0;
    }
    return depth >= 3;
  }

  void Name(const std::string& key, int depth) {
    if (!Passing(depth)) return;
    WikimediaState& s = Wikimedia();
    if (depth == 3) {
      if (key == "claims") s.Section = 1;
      else if (key == "labels") s.Section = 2;
      else if (key == "descriptions") s.Section = 3;
      else if (key == "aliases") s.Section = 4;
      else if (key == "sitelinks") {
        s.Section = 5;
        // Everything deeper than 3 is now passed over until the entity's next member.
        s.SkipDepth = 3;
      } else {
        s.Section = -1;
      }
    } else if (depth == 4) {
      Property(key);
    }
  }

  void Property(const std::string& key) {
    WikimediaState& s = Wikimedia();
    if (s.Section == 1) {
      // The code is set once for the property's whole array of statements, while the claim is
      // cleared again as each statement opens.
      s.Claim.PropertyCode = key;
      s.Claim.Clear();
    } else if (s.Section >= 2 && s.Section <= 4) {
      // Two letters are kept, so "en-gb" and "en" both give "en: " and count as the same language
      // when lines are merged.
      s.LanguagePrefix = Left(key, 2) + ": ";
    }
  }

  void Scalar(const std::string& key, const JsonValue& scalar, int depth) {
    if (!Passing(depth)) return;
    WikimediaState& s = Wikimedia();
    if (depth == 3) {
      s.Section = -1;
      return;
    }
    if (depth == 4) {
      Property(key);
      return;
    }
    // Text members everywhere; numbers (and the other words) only in a value's object.
    if (!scalar.is_string() && depth != 8) return;
    const std::string raw = JsonAssistant::JsonScalarText(scalar);
    // An empty text in a value's object leaves the claim's field as it stands.
    if (depth == 8 && raw.empty()) return;
    WikidataClaim& claim = s.Claim;
    if (s.Section == 1) {
      const std::string value = HandleWebResource1::CleanWikidataValue(gathered_, raw);
      if (depth == 5) {
        if (key == "id") claim.StatementId = value;
        else if (key == "type") claim.StatementType = value;
        else if (key == "rank") claim.Rank = value;
      } else if (depth == 6) {
        if (key == "snaktype") claim.SnakType = value;
        else if (key == "property") claim.SnakProperty = value;
        else if (key == "datatype") claim.DataType = value;
      } else if (depth == 7) {
        // Taken only when the value is plain text, as for an identifier. A value that is an object
        // (a time, a coordinate, an item) comes through Name instead, and its parts are read at
        // depth 8.
        if (key == "value") claim.Value = value;
        else if (key == "type") claim.ValueType = value;
      } else if (depth == 8) {
        if (key == "longitude") claim.Longitude = value;
        else if (key == "latitude") claim.Latitude = value;
        else if (key == "altitude") claim.Altitude = value;
        else if (key == "globe") claim.Globe = value;
        else if (key == "entity-type") claim.EntityType = value;
        else if (key == "numeric-id") claim.NumericId = value;
        else if (key == "time") claim.Time = value;
        else if (key == "timezone") claim.TimeZone = value;
        else if (key == "before") claim.Before = value;
        else if (key == "after") claim.After = value;
        else if (key == "precision") claim.Precision = value;
        else if (key == "calendarmodel") claim.CalendarModel = value;
        else if (key == "text") claim.Text = value;
      }
      return;
    }
    if (depth != 5 || !scalar.is_string()) return;
    if (s.Section == 3) {
      // The language has to be read before the value beside it; otherwise the English test would
      // use the language of the description before.
      if (key == "language") s.DescriptionLanguage = "\"" + raw + "\"";
      else if (key == "value") TakeLabelOrDescription(gathered_, raw, true);
    } else if ((s.Section == 2 || s.Section == 4) && key == "value") {
      TakeLabelOrDescription(gathered_, raw, false);
    }
  }

  Utf8MarcRecordClass& gathered_;
  Utf8MarcRecordClass& working_;
  int emptyDateMode_;
};

}  // namespace

namespace HandleWebResource1 {

void ReadWikidataJson(const JsonValue& document, Utf8MarcRecordClass& gathered, Utf8MarcRecordClass& working,
                      int emptyDateMode) {
  WikidataWalk(gathered, working, emptyDateMode).Value(document, 0);
}

}  // namespace HandleWebResource1
