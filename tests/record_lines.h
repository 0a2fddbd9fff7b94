#pragma once

// "tag ind $a..." of every data field of a record, in record order ("$" stands for the
// delimiter), for comparing a record with the fields a test expects.

#include <string>
#include <vector>

#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"

inline std::vector<std::string> DataFieldLines(const Utf8MarcRecordClass& record) {
  std::vector<std::string> lines;
  for (const FieldView field : record.Fields()) {
    if (field.IsControl()) continue;
    std::string line = std::string(field.Tag()) + " " + std::string(field.Indicators()) + " ";
    for (const SubfieldView sub : field.Subfields()) line += "$" + std::string(sub.Code) + std::string(sub.Text);
    lines.push_back(line);
  }
  return lines;
}
