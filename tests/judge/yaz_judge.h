#pragma once

// A reader and comparer of MARC records for the tests that shares no code with the
// program's readers: YAZ decomposes the files, ICU normalizes the texts. The tests hold
// every road's output against its input with it.

#include <string>
#include <vector>

namespace yaz_judge {

struct Subfield {
    char code = 0;
    std::string text;  // UTF-8
};

struct Field {
    std::string tag;
    bool control = false;
    std::string indicators;  // data fields
    std::string text;        // control fields, UTF-8
    std::vector<Subfield> subfields;
};

struct Record {
    int number = 0;      // 1-based, in its file
    std::string leader;  // the file's own octets (an XML leader as the element holds it)
    std::vector<Field> fields;
    std::string error;   // not empty: YAZ could not read the record, and why
};

// Every record of an ISO 2709 or MARCXML text (told apart by its first non-blank octet).
// A MARC-8 record (Leader/09 blank) is read into UTF-8 through YAZ's MARC-8 decoder.
// A record YAZ refuses is returned with its reason in `error`, never left out; a file
// that is no XML at all is one such record.
std::vector<Record> ReadText(const std::string& data);
std::vector<Record> ReadFile(const std::string& path);

// The one text of a record in yaz-marcdump's line form (leader, then "TAG text" and
// "TAG II $a text $b text" lines), for reading a difference and for checking the reader.
std::string LineForm(const Record& record);

// What a road may change without a line. Always allowed, on every road: canonical
// equivalence and LC's ligature halves (see yaz_judge.cpp), the record length and base
// address (Leader/00-04, 12-16, which follow from the fields).
struct Allowances {
    bool field005 = false;            // Save writes a new 005
    bool leader09 = false;            // --utf8 / --marc8 change the character coding
    bool field066 = false;            // --marc8 builds the 066; --utf8 removes it
    bool scriptCodeOf6 = false;       // --marc8 writes the script code of an 880's $6
    bool characterReferences = false; // --marc8 writes what MARC-8 lacks as &#xHHHH;

    static Allowances Save() { return {true, false, false, false, false}; }
    static Allowances Utf8Road() { return {false, true, true, true, false}; }
    static Allowances Marc8Road() { return {false, true, true, true, true}; }
};

enum class Change {
    Changed,      // a leader or control field position, an indicator or a subfield's text
    Added,        // a field or subfield the input did not hold
    Removed,      // a field or subfield the output does not hold
    Moved,        // a field that stands elsewhere among the others
    Reordered,    // the same subfields in another order
    Length,       // a control field or the leader of another length
    Unreadable,   // a record YAZ could not read (`newValue` holds the reason)
    RecordCount,  // the files hold a different number of records
};

struct Difference {
    int record = 0;          // 1-based
    Change change = Change::Changed;
    std::string tag;         // "LDR" for the leader, empty for a whole record
    int occurrence = 0;      // 1-based among the fields of its tag
    std::string oldField;    // the input field in line form (empty when added)
    std::string where;       // "$c", "$c#2", "/20", "ind1", "order"
    std::string oldValue;
    std::string newValue;

    std::string ToString() const;  // one line naming all of the above
};

std::vector<Difference> Compare(const Record& in, const Record& out, const Allowances& allow);
std::vector<Difference> Compare(const std::vector<Record>& in, const std::vector<Record>& out,
                                const Allowances& allow);

}  // namespace yaz_judge
