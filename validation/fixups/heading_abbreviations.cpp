// Abbreviations and dates in headings.

#include "validation/certan.h"
#include "validation/certan_seams.h"
#include "validation/fixups/fixups.h"

void TestHeadingAbbreviations(CertanClassUtf8&, Utf8MarcRecordClass&) {}
