#pragma once

// Records that arrive from the national library's linked-data service: a page, an LCCN
// permalink or a bare identifier becomes a MARC authority record (the incoming record);
// the incoming record is kept as the session's additional record; its 1XX can become one
// new field of the record under edit ("Immediate use of incoming 1XX field").

#include <string>

class Utf8MarcRecordClass;

namespace HandleWebResource1 {

// Options of the frame "Immediate use of incoming 1XX field", numbered as its buttons.
inline constexpr int kImmediate4xx = 17;
inline constexpr int kImmediate5xx = 18;
inline constexpr int kImmediateNone = 19;
inline constexpr int kImmediate375 = 20;

// A pasted text as a page of the service: the address to fetch, the record address (the
// published address without scheme and format), the vocabulary code and its caption.
struct LcLinkedDataPage {
  std::string fetchAddress;
  std::string recordAddress;
  std::string code;
  std::string caption;
  bool permalink = false;
};

// Reads the pasted text. 1 recognised; 0 an identifier prefix the service lacks; -1 no
// "/" in the address; -2 a page that is not one record's ".html" page. `page` names the
// caption for -2.
int ReadLcLinkedDataText(const std::string& text, LcLinkedDataPage& page);

// Fetches the record into `target` and keeps it as the session's additional record
// (through `display`; `putOnTextsTab` shows it there). False after a message, with
// nothing changed.
bool DigestLcLinkedData(Utf8MarcRecordClass& target, Utf8MarcRecordClass& display, const std::string& text,
                        std::string& recordAddress, std::string& vocabularyCode, bool putOnTextsTab = false);

// The record becomes the session's additional record (slot 2) with its display text;
// with `putOnTextsTab` the Texts tab shows it.
void ShowIncomingRecord(Utf8MarcRecordClass& record, Utf8MarcRecordClass& scratch, bool putOnTextsTab);

// The text an immediate use gives the new field, from the incoming 1XX's field text.
std::string ImmediateUseText(int option, const std::string& headingText);

// Adds the field the option asks for, made from the incoming record's 1XX, to the
// session's authority record and finishes the change; `recordAddress` (without scheme)
// becomes the field's $0 URI where the settings ask for one. False when nothing was added.
bool ImmediateUseOfIncomingHeading(int option, Utf8MarcRecordClass& working, Utf8MarcRecordClass& incoming,
                                   const std::string& vocabularyCode, const std::string& recordAddress);

}  // namespace HandleWebResource1
