#pragma once

#include <string>

class CertanClassUtf8;
class Utf8MarcRecordClass;

// In report mode, "Subfields out of order in TAG" when the record lists the tag among the
// fields whose subfields it found out of order (in change mode the record has already
// put them in order).
void ReportSubfieldsOutOfOrder(Utf8MarcRecordClass& record, const std::string& tag, bool reportOnly);
