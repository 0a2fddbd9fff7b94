#pragma once

// What every VIAF fuzz target asks of a record built from page text: field text holds no
// record structure but real subfield delimiters before valid codes, and the record's
// ISO 2709 form, once read back, reads back unchanged (the first reading may repair an
// odd 008 as it repairs any record).

#include "record/model/field_text_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"

inline void CheckRecordFromPage(Utf8MarcRecordClass& record) {
  for (const FieldView field : record.Fields()) {
    if (field.Tag().size() != 3) __builtin_trap();
    if (field.IsControl()) {
      for (char c : field.ControlData())
        if (c == '\x1D' || c == '\x1E' || c == '\x1F' || c == '\0') __builtin_trap();
      continue;
    }
    for (const SubfieldView sub : field.Subfields()) {
      if (sub.Code.size() != 1 || !IsValidSubfieldCode(sub.Code[0])) __builtin_trap();
      for (char c : sub.Text)
        if (c == '\x1D' || c == '\x1E' || c == '\x1F' || c == '\0') __builtin_trap();
    }
  }
  Utf8MarcRecordClass again, third;
  again.SetCharacterSetOut("U");
  again.SetMarcRecordIn(record.MarcRecordOut());
  const std::string out = again.MarcRecordOut();
  third.SetCharacterSetOut("U");
  third.SetMarcRecordIn(out);
  if (third.MarcRecordOut() != out) __builtin_trap();
}

inline void PrepareScratch(Utf8MarcRecordClass& record) {
  record.SetCharacterSetIn("U");
  record.SetCharacterSetOut("U");
  record.NewRecord("z", "m");
}
