#pragma once

#include <string>
#include <vector>

#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "sources/viaf/viaf_class.h"

namespace viaf_test {

// "$" stands for the subfield delimiter, "‡" (as the views show it) stays.
inline std::string D(std::string text) {
  for (char& c : text)
    if (c == '$') c = '\x1F';
  return text;
}

inline std::string Dollar(std::string text) {
  for (char& c : text)
    if (c == '\x1F') c = '$';
  return text;
}

// "tag ind text" of every field, "$" for delimiters (control fields: "tag data").
inline std::vector<std::string> Lines(Utf8MarcRecordClass& record, const std::string& pattern = "") {
  std::vector<std::string> lines;
  for (const FieldView field : pattern.empty() ? record.Fields() : record.FindFields(pattern)) {
    std::string line = std::string(field.Tag()) + " ";
    if (field.IsControl()) {
      line += std::string(field.ControlData());
    } else {
      line += std::string(field.Indicators()) + " ";
      for (const SubfieldView sub : field.Subfields()) line += "$" + std::string(sub.Code) + std::string(sub.Text);
    }
    lines.push_back(line);
  }
  return lines;
}

// An authority record for a personal name, with the fields given ("tag", "ind", "$a...").
struct Field {
  std::string tag, indicators, text;
};
inline void MakeAuthority(Utf8MarcRecordClass& record, const std::vector<Field>& fields) {
  record.SetCharacterSetIn("U");
  record.SetCharacterSetOut("U");
  record.NewRecord("z", "n");
  record.Change008Value(9, "a");
  record.Change008Value(14, "a");
  record.Change008Value(12, "n");
  for (const Field& f : fields) record.FldAdd(f.tag, f.indicators, D(f.text), false);
}

// A table row of a view in the layout the fixtures use.
inline std::string Marc21Row(const std::string& tag, const std::string& ind1, const std::string& ind2,
                             const std::string& value) {
  return "<tr><td class=\"tag\"><a href=\"https://www.loc.gov/marc/authority/ad" + tag + ".html\">" + tag +
         "</a></td><td>" + ind1 + "</td><td>" + ind2 + "</td><td>" + value + "</td></tr>\n";
}
inline std::string UnimarcRow(const std::string& tag, const std::string& ind1, const std::string& ind2,
                              const std::string& value) {
  return "<tr><td class=\"tag\"><a href=\"/viaf/unimarctags.xml#unimarc" + tag + "\">" + tag + "</a></td><td>" + ind1 +
         "</td><td>" + ind2 + "</td><td>" + value + "</td></tr>\n";
}
inline std::string ViafTagRow(const std::string& tag, const std::string& value) {
  return "<tr><td class=\"tag\"><a href=\"/viaf/viaftags.xml#mrca" + tag + "\">" + tag +
         "</a></td><td> </td><td> </td><td>" + value + "</td></tr>\n";
}
inline std::string Table(const std::string& rows) { return "<table class=\"marc\">\n" + rows + "</table>\n"; }

}  // namespace viaf_test
