#pragma once

// Series treatment decisions of a series authority record (642 numbering, 644 analysis,
// 645 tracing, 646 classification), read from the $5 of each field.

#include <string>

class Utf8MarcRecordClass;

// One treatment decision for the national library (Dlc), the cooperative programme
// (Dpcc) or the local institution (the record's Nuc codes): the first character of the
// 644/645/646 concerned, or the 642's numbering example. The field's index goes into the
// argument when one is found. No cursor moves.
std::string SeriesTracingPolicyDpcc(const Utf8MarcRecordClass& record, long& returnFieldPointer);
std::string SeriesAnalysisPolicyDpcc(const Utf8MarcRecordClass& record, long& returnFieldPointer);
std::string SeriesClassificationPolicyDpcc(const Utf8MarcRecordClass& record, long& returnFieldPointer);
std::string SeriesAnalysisPolicyLocal(const Utf8MarcRecordClass& record, long& returnFieldPointer);
std::string SeriesClassificationPolicyLocal(const Utf8MarcRecordClass& record, long& returnFieldPointer);
std::string SeriesTracingPolicyLocal(const Utf8MarcRecordClass& record, long& returnFieldPointer);
std::string SeriesAnalysisPolicyDlc(const Utf8MarcRecordClass& record, long& returnFieldPointer);
std::string SeriesClassificationPolicyDlc(const Utf8MarcRecordClass& record, long& returnFieldPointer);
std::string SeriesTracingPolicyDlc(const Utf8MarcRecordClass& record, long& returnFieldPointer);
std::string SeriesNumberingPatternDlc(const Utf8MarcRecordClass& record, long& returnFieldPointer);
std::string SeriesNumberingPatternDpcc(const Utf8MarcRecordClass& record, long& returnFieldPointer);
std::string SeriesNumberingPatternLocal(const Utf8MarcRecordClass& record, long& returnFieldPointer);
