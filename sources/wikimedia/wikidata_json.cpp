#include "sources/wikimedia/wikidata_json.h"

#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/conversions.h"
#include "settings/pellworth_state.h"
#include "sources/wikimedia/wikidata_claims.h"
#include "sources/wikimedia/wikimedia_lines.h"

std::vector<WikidataJsonPiece> CutWikidataJson(const std::string& json) {
  std::vector<WikidataJsonPiece> pieces;
  std::string buffer;
  int depth = 0;
  bool inString = false, escaped = false;
  auto emit = [&] {
    if (!buffer.empty()) pieces.emplace_back(buffer, depth);
    buffer.clear();
  };
  const size_t n = json.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = json[i];
    if (inString) {
      buffer += c;
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        buffer += c;
        break;
      case '[':
        emit();
        break;
      case ']':
        emit();
        if (i + 1 < n && json[i + 1] == ',') ++i;
        break;
      case '{':
      case '(':
      case '<':
        emit();
        ++depth;
        pieces.emplace_back(std::string(1, c), depth);
        break;
      case '}':
      case ')':
      case '>':
        emit();
        if (i + 1 < n && json[i + 1] == ',') {
          pieces.emplace_back(std::string(1, c) + ",", depth);
          ++i;
        } else {
          pieces.emplace_back(std::string(1, c), depth);
        }
        --depth;
        break;
      case ',':
        buffer += c;
        emit();
        break;
      default:
        buffer += c;
    }
  }
  emit();
  return pieces;
}

namespace {

constexpr const char* kKeyMarker = "\":\"";

std::string LeftTrimmed(const std::string& text) {
  size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? "" : text.substr(start);
}

// Key and cleaned value of a key-value piece; false for any other piece.
bool KeyValue(Utf8MarcRecordClass& record, const std::string& piece, bool numbersToo, std::string& key,
              std::string& value) {
  const long marker = InStr(piece, kKeyMarker);
  if (marker > 0) {
    key = Mid(piece, 2, marker - 2);
    value = HandleWebResource1::CleanWikidataJsonValue(record, Mid(piece, marker + 3));
    return true;
  }
  if (!numbersToo) return false;
  const long colon = InStr(piece, "\":");
  if (colon == 0) return false;
  const std::string rest = TrimBlanks(Mid(piece, colon + 2));
  if (rest.empty()) return false;
  key = Mid(piece, 2, colon - 2);
  value = HandleWebResource1::CleanWikidataJsonValue(record, rest);
  return true;
}

bool Seen(const std::string& list, const std::string& form) { return list.find("\n" + form + "\n") != std::string::npos; }

void TakeLabelOrDescription(Utf8MarcRecordClass& record, const std::string& raw, bool description) {
  WikimediaState& s = Wikimedia();
  const PellworthClassCodeState& o = PellworthState();
  std::string text = HandleWebResource1::CleanWikidataJsonValue(record, raw);
  bool changed = false;
  if (!description) text = record.DecomposeUnicodeCharactersInString(text, changed);
  if (!o.WikidataAllowAllUnicode) {
    std::string scripts;
    record.VernacularDataCharacterize(text, scripts);
    if (scripts.find('Z') != std::string::npos) return;
  }
  const std::string form = record.NormString(text, true, "V");
  if (record.VernacularDataPresent(text) && !s.LanguagePrefix.empty()) {
    const std::string ignore = "*" + ReplaceAll(TrimBlanks(o.WikimediaLanguagesToIgnore), " ", "*") + "*";
    if (ignore.find("*" + Left(s.LanguagePrefix, 2) + "*") != std::string::npos) return;
  }
  if (!o.WikimediaUseHelperPanel) return;
  WikimediaLine line;
  line.Text = text;
  line.SortKey = form;
  line.Language = s.LanguagePrefix;
  if (description) {
    if (Seen(s.SeenDescriptionForms, form) || Seen(s.SeenAliasForms, form)) return;
    line.Kind = "(description)";
    if (o.DescriptorsEnglishOnly && s.DescriptionLanguage.find("\"en") == std::string::npos) {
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
    for (int k = 1; k <= s.AliasTab.Count; ++k) {
      WikimediaLine& other = s.AliasTab.Lines[static_cast<size_t>(k)];
      if (other.SortKey == form) {
        other.Text = text;
        other.Language = "en: ";
      }
    }
  }
}

}  // namespace

namespace HandleWebResource1 {

void ReadWikidataJsonPiece(const std::string& pieceIn, int depth, Utf8MarcRecordClass& gathered,
                           Utf8MarcRecordClass& working, int emptyDateMode) {
  WikimediaState& s = Wikimedia();
  WikidataClaim& claim = s.Claim;
  std::string piece = pieceIn;
  if (piece == "},") piece = "}";
  if (s.SkipDepth > 0) {
    if (depth > s.SkipDepth) return;
    s.SkipDepth = 0;
  }
  if (depth < 3) return;
  if (depth == 3) {
    if (piece == "\"claims\":")
      s.Section = 1;
    else if (piece == "\"labels\":")
      s.Section = 2;
    else if (piece == "\"descriptions\":")
      s.Section = 3;
    else if (piece == "\"aliases\":")
      s.Section = 4;
    else if (piece == "\"sitelinks\":") {
      s.Section = 5;
      s.SkipDepth = 3;
    } else {
      s.Section = -1;
    }
    return;
  }
  std::string key, value;
  if (depth == 4) {
    if (s.Section == 1) {
      std::string code;
      for (char c : piece) {
        if (c != '"' && c != ':') code += c;
      }
      claim.PropertyCode = code;
      claim.Clear();
    } else if (s.Section >= 2 && s.Section <= 4) {
      s.LanguagePrefix = Mid(piece, 2, 2) + ": ";
    }
    return;
  }
  if (s.Section == 1) {
    if (depth == 5) {
      if (piece == "{") {
        claim.Clear();
      } else if (piece == "}") {
        WikidataClaimToFields(gathered, working, claim, emptyDateMode);
      } else if (KeyValue(gathered, LeftTrimmed(piece), false, key, value)) {
        if (key == "id") claim.StatementId = value;
        else if (key == "type") claim.StatementType = value;
        else if (key == "rank") claim.Rank = value;
      }
    } else if (depth == 6) {
      if (KeyValue(gathered, LeftTrimmed(piece), false, key, value)) {
        if (key == "snaktype") claim.SnakType = value;
        else if (key == "property") claim.SnakProperty = value;
        else if (key == "datatype") claim.DataType = value;
      }
    } else if (depth == 7) {
      if (KeyValue(gathered, LeftTrimmed(piece), false, key, value)) {
        if (key == "value") claim.Value = value;
        else if (key == "type") claim.ValueType = value;
      }
    } else if (depth == 8) {
      if (KeyValue(gathered, LeftTrimmed(piece), true, key, value)) {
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
    }
    return;
  }
  if (depth != 5) return;
  if (!KeyValue(gathered, piece, false, key, value)) return;
  if (s.Section == 3) {
    if (key == "language") s.DescriptionLanguage = piece;
    else if (key == "value") TakeLabelOrDescription(gathered, Mid(piece, InStr(piece, kKeyMarker) + 3), true);
  } else if ((s.Section == 2 || s.Section == 4) && key == "value") {
    TakeLabelOrDescription(gathered, Mid(piece, InStr(piece, kKeyMarker) + 3), false);
  }
}

}  // namespace HandleWebResource1
