#pragma once

// The record builder of the create operation: turns the input heading and the
// bibliographic record in the working record into the body of a new authority
// record in the output record (1XX, 008 values, 022, 040, 670, references, series
// treatment fields, notes, 377, 043 and 781).

#include <string>

void NewFormulate();

class Utf8MarcRecordClass;

// The 043 and 781 of a geographic heading, when row 0 of the field-generation table
// asks for them and the record has none yet; the 781's second indicator follows
// 008/11 (a "z" with a 040 $f gives " 7" and that $f as $2).
void AddGeographicFields(Utf8MarcRecordClass& record);

// The dates of a conference in words: "March 3-5, 2001", "March 30-April 2, 2001",
// "December 30, 2000 to January 2, 2001"; dates of unequal precision joined by
// ", ending ". Dates are yyyy, yyyy-mm or yyyy-mm-dd.
std::string ConferenceDatePhrase(const std::string& startDate, const std::string& endDate);

// One date in words by its length: "2001", "March, 2001" or "March 3, 2001".
std::string DateInWords(const std::string& date);

// The source term of a component part from its 300 $a ("pages 23-45." gives "page 23").
std::string ComponentPartSourceTerm(const std::string& extent);
