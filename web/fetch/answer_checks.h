#pragma once

// The forms that pieces of a web answer must have before they go into a request or a
// field. A piece that fails makes the whole answer unusable: the caller names it
// (UnreadableAnswer) and takes nothing from it.

#include <string>
#include <string_view>

// An identifier of the national library's linked-data service ("sh85009792",
// "gf2014026111", "n79021164", the code "txt" of a content type): ASCII letters and
// digits only, 1 to 40 of them.
bool IsLcIdentifier(std::string_view text);

// A path on the service's own host, to be appended to its address: begins with "/",
// holds only ASCII letters, digits and "/ - _ . ~ % | + ,", and no "//", no ".." step, so that
// nothing of it names another host ("@host", "//host", "http:"), climbs out of the
// service's folders or starts a query.
bool IsServicePath(std::string_view path);

// Why an identifier taken from an answer is not of its scheme's form ("an ISNI that is
// not of its form"); "" when it is, and for a scheme not named here. The schemes, by the
// code of a 024 $2:
// - "viaf": a cluster number, 1 to 22 digits;
// - "isni": 16 characters, 15 digits and the check character (a digit or "X") ISO 7064
//   MOD 11-2 gives for them, blanks between the groups of four allowed;
// - "orcid": the same 16 characters and check, the groups of four joined by hyphens
//   ("0000-0002-1825-0097");
// - "gnd": a person's number, "1", seven digits and its MOD 11 check character (weights 2
//   to 9 from the right, 10 written "X"); a number of the newer ten-character form or of
//   the hyphenated subject and corporate forms, by its form alone;
// - "lccn": one to three lower-case letters, then 8 or 10 digits ("no98066422");
// - "wikidata": "Q" and digits, no leading zero;
// - "geonames": 1 to 10 digits.
std::string IdentifierFormFault(std::string_view scheme, std::string_view value);

// Why an answer about `answered` may not be taken where `asked` was asked for ("an answer
// about 500099002 where 500099001 was asked for"); "" when the two are the same.
std::string AnswerIdentifierFault(std::string_view asked, std::string_view answered);

// Why a coordinate of an answer, in decimal degrees, may not go into a field: a latitude
// beyond -90..90 or a longitude beyond -180..180 (more than three digits of degrees among
// them), more than 15 decimals (a thousandth of a micrometre: no survey's precision), or
// no number at all; "" when it may, and for an empty value or JSON's null. A sign, or a
// hemisphere letter before or after the number, and an exponent ("1.5e-05") are allowed.
std::string CoordinateFault(std::string_view value, bool latitude);

// Whether a text holds an entity reference ("&amp;", "&#233;", "&ent;").
bool HoldsEntityReference(std::string_view text);

// Why a piece of outside text may not go into a field as it is: record structure octets
// (0x1D, 0x1E, 0x1F, NUL) or an entity reference that no table resolves (one the answer
// declared itself, or none at all); "" when it may.
std::string OutsideTextFault(std::string_view text);

// Why a whole answer may not be read, from what it writes as escapes: a character
// reference ("&#x1F;", "&#0;") or, in JSON, an escape ("\u001d") that stands for a
// control character (record structure characters among them; tab, line feed and carriage
// return are text); in an XML answer, a named reference other than XML's five, which no
// table of the answer resolves; a page declared UTF-8, or a JSON answer, whose octets are
// no UTF-8. "" when
// none of these holds. Every answer of every service passes through it before a reader
// sees it, so that all roads name alike damage alike.
std::string EscapedTextFault(std::string_view body, bool json, bool xml, const std::string& declaredCharset);

// The character set an answer declares, in lower case: the Content-Type header's
// "charset", else that of a <meta> element in the page's head as the HTML reader reads
// it; "" when it says none.
std::string DeclaredCharset(const std::string& contentType, const std::string& body);

// A JSON or XML answer's text read into UTF-8 by the charset of its media type, which
// comes before anything the text says of itself; without one, by a UTF-16 byte order mark,
// then (XML) by its declaration. UTF-16, ISO-8859-1 and Windows-1252 are read; an XML
// declaration naming another set than the one read is made to name UTF-8, so that every
// reader of the text reads what the fetch read. Why it cannot be read ("an answer in the
// character set koi8-r, which is not read"); "" when it was.
std::string AnswerTextInUtf8(std::string& body, const std::string& contentType, bool xml);

// The answer's text in UTF-8: UTF-8 (and ASCII, and nothing declared) as it is,
// ISO-8859-1 and Windows-1252 converted. False, and the text left alone, for any other
// set.
bool ReadAsUtf8(std::string& body, const std::string& charset);
