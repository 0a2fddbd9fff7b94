// The built-in subfield orders of authority records against the MARC 21 authority format,
// and real LC records read with them: nothing a cataloguer wrote in a defined order moves.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "record/model/utf8_marc_record.h"
#include "record/order/field_order.h"
#include "record/xml/marcxml_collection.h"
#include "validation/json_mini.h"

namespace {

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const Json& AuthorityFields() {
    static const Json format = JsonParser(FileText(std::string(DARO_FIXTURES_DIR) + "/marc21/marc21-authority.json")).Parse();
    static const Json* fields = format.Get("fields");
    return *fields;
}

// The subfield codes MARC 21 defines for a tag ("a-z" ranges spelt out).
std::set<char> DefinedCodes(const Json& field) {
    std::set<char> codes;
    const Json* subfields = field.Get("subfields");
    if (!subfields) return codes;
    for (const auto& [key, value] : subfields->members) {
        (void)value;
        if (key.size() == 3 && key[1] == '-')
            for (char c = key[0]; c <= key[2]; ++c) codes.insert(c);
        else if (key.size() == 1)
            codes.insert(key[0]);
    }
    return codes;
}

// The number of the group that names `code` (-1 when none does).
int GroupOf(const SubfieldOrderPattern& pattern, char code) {
    for (size_t g = 0; g < pattern.groups.size(); ++g)
        if (pattern.groups[g].codes.find(code) != std::string::npos) return static_cast<int>(g);
    return -1;
}

TEST(DefaultAuthorityPatterns, FollowTheAuthorityFormat) {
    FieldOrderRules rules;
    const auto& patterns = rules.SfdOrderTable("A").patterns;
    ASSERT_GT(patterns.size(), 60u);
    for (const SubfieldOrderPattern& pattern : patterns) {
        SCOPED_TRACE(pattern.tag);
        const Json* field = AuthorityFields().Get(pattern.tag);
        ASSERT_NE(field, nullptr) << "tag not in the authority format";
        const std::set<char> defined = DefinedCodes(*field);
        // $i (relationship designator, reference instruction) opens the access point:
        // after the control subfields, before the entry element.
        if (!defined.count('i')) continue;
        const int i = GroupOf(pattern, 'i');
        ASSERT_GE(i, 0) << "$i not placed";
        const int a = GroupOf(pattern, 'a');
        const int w = GroupOf(pattern, 'w');
        if (w >= 0) {
            EXPECT_GT(i, w) << "$i before $w";
        }
        if (a < 0) continue;
        // Either $i has a group of its own before $a's, or the two share a group that
        // takes them in any order.
        if (i == a) {
            EXPECT_EQ(pattern.groups[static_cast<size_t>(i)].type, kGroupAnyOrder) << "$i and $a in order";
        } else {
            EXPECT_LT(i, a) << "$i after $a";
        }
    }
}

// Every real LC authority record of the fixtures reads with its subfields where they
// stand, so neither the report nor a write moves or reports one.
TEST(DefaultAuthorityPatterns, RealLcRecordsKeepTheirSubfieldOrder) {
    int n = 0;
    for (const char* file : {"evergreen-auth_lc.xml", "n2015013824.marcxml.xml", "no2021084916.marcxml.xml",
                             "sh2001011656.marcxml.xml", "evergreen-concerto_enhanced-authorities.xml"}) {
        const std::vector<std::string> xml =
            MarcXmlRecordTexts(FileText(std::string(DARO_FIXTURES_DIR) + "/records/" + file));
        ASSERT_FALSE(xml.empty()) << file;
        for (const std::string& one : xml) {
            ++n;
            Utf8MarcRecordClass record;
            record.SetCharacterSetOut("U");
            record.SetXmlRecordIn(one);
            EXPECT_EQ(record.FldsWithSfdsOutOfOrder(), "") << file << " record " << n;
        }
    }
    EXPECT_EQ(n, 14 + 3 + 93);
}

// A 5XX written as LC writes it keeps its $i before $a; one with $i after $a is put
// where MARC 21 has it.
TEST(DefaultAuthorityPatterns, RelationshipDesignatorStandsBeforeTheName) {
    struct Case {
        const char* tag;
        std::string in, out;
    };
    const std::string D = kDelim;
    const std::vector<Case> cases = {
        {"500", D + "wr" + D + "iDerivative (work):" + D + "aSciarrino, Salvatore." + D + "tMacbeth",
         D + "wr" + D + "iDerivative (work):" + D + "aSciarrino, Salvatore." + D + "tMacbeth"},
        {"510", D + "wr" + D + "aBody." + D + "iHierarchical superior:",
         D + "wr" + D + "iHierarchical superior:" + D + "aBody."},
        {"040", D + "aDLC" + D + "beng" + D + "cDLC" + D + "elcmpt", D + "aDLC" + D + "beng" + D + "cDLC" + D + "elcmpt"},
        {"040", D + "aDLC" + D + "beng" + D + "erda" + D + "cDLC" + D + "dViU",
         D + "aDLC" + D + "beng" + D + "erda" + D + "cDLC" + D + "dViU"},
        {"040", D + "aIlChALCS" + D + "beng" + D + "cDLC" + D + "flcgft" + D + "dDLC",
         D + "aIlChALCS" + D + "beng" + D + "cDLC" + D + "flcgft" + D + "dDLC"},
        {"485", D + "vPeriodicals" + D + "iSee also:", D + "iSee also:" + D + "vPeriodicals"},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass record;
        record.SetCharacterSetOut("U");
        record.NewRecord("z", " ");
        record.FldAdd(c.tag, "  ", c.in, false);
        ASSERT_TRUE(record.FldFindFirst(c.tag, ""));
        EXPECT_EQ(record.FldText(), c.out) << c.tag;
    }
}

}  // namespace
