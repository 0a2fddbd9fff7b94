// Links: record
// Field-order files (the "FieldOrder", "ExtendedFieldOrder" and "SubfieldOrder" sections)
// on arbitrary contents: a record read under the rules must keep every field and every
// subfield, only their order may change, and a record written under the rules must read
// again under them unchanged (filing is stable). Fields added under the rules are kept
// as well.
// Input: the first octet's low bit picks a bibliographic record and "bibsup.cfg"
// instead of an authority record and "authsup.cfg"; the rest is the file.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config_fuzz_support.h"
#include "../iso2709_builder.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"

namespace fs = std::filesystem;

namespace {

const char* const kAuthority[] = {
    "001n  79021164", "003DLC", "008790726n| azannaabn          |a aaa      ",
    "010  \x1F" "an  79021164", "035  \x1F" "a(OCoLC)oca00256086", "040  \x1F" "aDLC\x1F" "beng\x1F" "erda\x1F" "cDLC\x1F" "dDLC",
    "046  \x1F" "f1892-01-03\x1F" "g1973-09-02\x1F" "2edtf", "1001 \x1F" "aTolkien, J. R. R.\x1F" "q(John Ronald Reuel),\x1F" "d1892-1973",
    "370  \x1F" "aBloemfontein (South Africa)\x1F" "bBournemouth (England)", "372  \x1F" "aPhilology\x1F" "2lcsh",
    "4001 \x1F" "aTolkien, John Ronald Reuel,\x1F" "d1892-1973", "4001 \x1F" "wnnaa\x1F" "aTolkien, J. R. R.",
    "5001 \x1F" "wr\x1F" "iAlter ego:\x1F" "aBagginses\x1F" "d1892-1973", "667  \x1F" "aMachine-derived.",
    "670  \x1F" "aHis The hobbit, 1938:\x1F" "bt.p. (J.R.R. Tolkien)", "670  \x1F" "aWikipedia, 2020\x1F" "u http://x",
    "6700 \x1F" "aLater source\x1F" "b(born 1892)", "880  \x1F" "6400-01\x1F" "aTolkien",
    "90010\x1F" "zlocal\x1F" "aone\x1F" "atwo"};
const char* const kBibliographic[] = {
    "001   12345", "008850201s1984    nyu           000 1 eng  ", "020  \x1F" "a0394535979\x1F" "q(pbk.)",
    "040  \x1F" "aDLC\x1F" "cDLC\x1F" "dDLC", "1001 \x1F" "aAuthor, An,\x1F" "eauthor.", "24510\x1F" "aTitle :\x1F" "bsubtitle /\x1F" "cby An Author.",
    "264 1\x1F" "aNew York :\x1F" "bPublisher,\x1F" "c1984.", "300  \x1F" "a300 p. ;\x1F" "c24 cm.",
    "336  \x1F" "atext\x1F" "btxt\x1F" "2rdacontent", "4900 \x1F" "aSeries ;\x1F" "vv. 1", "500  \x1F" "aA note.",
    "650 0\x1F" "aSubject\x1F" "xSubdivision\x1F" "vForm.", "650 0\x1F" "aSubject\x1F" "zPlace.", "7001 \x1F" "aOther, A.",
    "8300 \x1F" "aSeries ;\x1F" "vv. 1.", "880  \x1F" "6245-01\x1F" "aTitle", "949  \x1F" "alocal"};

std::string Iso(bool bibliographic) {
    test_records::Fields fields;
    for (const char* line : bibliographic ? std::vector<const char*>(std::begin(kBibliographic), std::end(kBibliographic))
                                          : std::vector<const char*>(std::begin(kAuthority), std::end(kAuthority)))
        fields.emplace_back(std::string(line).substr(0, 3), std::string(line).substr(3));
    return test_records::BuildRecord(bibliographic ? "00000nam a2200000 a 4500" : "00000nz  a2200000n  4500", fields);
}

// Every field as tag, indicators and its subfields in code-and-text order.
std::vector<std::string> Contents(const Utf8MarcRecordClass& record) {
    std::vector<std::string> out;
    for (const FieldView field : record.Fields()) {
        std::vector<std::string> subfields;
        for (const SubfieldView sub : field.Subfields()) subfields.push_back(std::string(sub.Code) + std::string(sub.Text));
        std::sort(subfields.begin(), subfields.end());
        std::string one = std::string(field.Tag()) + "|" + std::string(field.Indicators());
        if (field.IsControl()) one += "|" + std::string(field.ControlData());
        for (const std::string& s : subfields) one += "|" + s;
        out.push_back(one);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 20000) return 0;
    static const fs::path folder = config_fuzz::RunFolder("order");
    const bool bibliographic = data[0] & 1;
    for (const char* name : {"authsup.cfg", "bibsup.cfg", "holdsup.cfg"}) fs::remove(folder / name);
    std::ofstream(folder / (bibliographic ? "bibsup.cfg" : "authsup.cfg"), std::ios::binary)
        .write(reinterpret_cast<const char*>(data) + 1, static_cast<std::streamsize>(size - 1));
    static const std::string iso[2] = {Iso(false), Iso(true)};
    static const std::vector<std::string> expected[2] = {
        [] { Utf8MarcRecordClass r; r.SetCharacterSetOut("U"); r.SetMarcRecordIn(iso[0]); return Contents(r); }(),
        [] { Utf8MarcRecordClass r; r.SetCharacterSetOut("U"); r.SetMarcRecordIn(iso[1]); return Contents(r); }()};

    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.SetFldOrderFolder(folder.string());
    record.SetMarcRecordIn(iso[bibliographic]);
    if (Contents(record) != expected[bibliographic]) __builtin_trap();
    const std::string written = record.MarcRecordOut();
    Utf8MarcRecordClass again;
    again.SetCharacterSetOut("U");
    again.SetFldOrderFolder(folder.string());
    again.SetMarcRecordIn(written);
    if (again.MarcRecordOut() != written) __builtin_trap();
    // Fields added under the rules.
    const int before = again.FldCount();
    again.FldAdd("500", "  ", "\x1F" "iAdded:\x1F" "aone\x1F" "wr");
    again.FldAdd("245", "10", "\x1F" "aTitle\x1F" "cby");
    if (again.FldCount() < before + 2) __builtin_trap();
    return 0;
}
