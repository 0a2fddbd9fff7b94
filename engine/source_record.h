#pragma once

// What the heading engine reads of the working record (the bibliographic record
// from which the new heading is taken).

#include <string>

// 008 positions counted from 0; an empty text when the record lacks them.
std::string Source008Value(int position, int length);
// Language of the item: 008/35-37.
std::string SourceItemLanguage();

// The 490 statements with first indicator "1" of the working record, each from
// after its first subfield code, joined by "||"; an empty 490 ends the reading.
std::string TracedSeriesStatements();
// The same 490s (first indicator 1), one line each of every subfield but $w and the
// numbered ones, as delimiter, code and text; lines apart by line feeds.
std::string SeriesStatementLines();
// TracedSeriesCache, gathered on first use in a create operation.
const std::string& TracedSeriesText();
