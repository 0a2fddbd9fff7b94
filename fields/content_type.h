#pragma once

// The RDA content type (336) of a bibliographic record that has none, derived from its
// leader, 006, 007, 008, 245 $h, 300, 305 and notes, for the authority record of a work.

#include <string>

class Utf8MarcRecordClass;

// Adds at most one 336 (indicators blank, $a term, $b code when `wantCodes` and the term
// has one, $2 "rdacontent") to the record, which the caller has made sure is
// bibliographic. Adds none when a 007 fits neither the item nor its accompanying
// material. A content type "other" of a microform becomes "text".
void Add33XFields(Utf8MarcRecordClass& record, bool wantCodes);

// The content type the record's data give, without changing the record: the term, and the
// code in `code` ("" for a term without one); "" when no content type can be derived.
std::string DeriveContentType(Utf8MarcRecordClass& record, std::string& code);
