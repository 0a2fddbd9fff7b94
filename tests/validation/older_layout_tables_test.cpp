// The loaders of the older tag-table layout: built-in positions whose codes come from
// "MaxCodes" and numbered keys, walked by count or up to the first absent key.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "record/text/ini.h"
#include "validation_test_support.h"

using namespace validation_test;

namespace {

void Write(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

class OlderLayoutTables : public ::testing::Test {
protected:
    void SetUp() override {
        IsolateUserConfiguration();
        tables_ = NewTempFolder("older-tables");
        config_ = NewTempFolder("older-config");
        v_ = std::make_unique<CertanClassUtf8>();
        v_->SetTagTablePath(tables_.string() + "/");
        v_->SetConfigurationFilePath(config_.string() + "/");
    }
    const FfdEntry* Entry(const ConfigTags& b, const std::string& tag, const std::string& selector) const {
        for (int i = 1; i <= b.FfdLast; ++i)
            if (b.Ffd[static_cast<size_t>(i)].Tag == tag && b.Ffd[static_cast<size_t>(i)].AppliesTo == selector)
                return &b.Ffd[static_cast<size_t>(i)];
        return nullptr;
    }
    const FfdData* At(const FfdEntry& e, int position) const {
        for (int d = 1; d <= e.DataCount; ++d)
            if (e.Data[static_cast<size_t>(d)].Position == position) return &e.Data[static_cast<size_t>(d)];
        return nullptr;
    }
    std::vector<std::string> ObsoleteKeys(const ConfigTags& b) const {
        std::vector<std::string> keys;
        for (int i = 1; i <= b.ObsoleteLast; ++i)
            keys.push_back(b.Obsolete[static_cast<size_t>(i)].Key + " " + b.Obsolete[static_cast<size_t>(i)].Date);
        return keys;
    }
    fs::path tables_, config_;
    std::unique_ptr<CertanClassUtf8> v_;
    ConfigTags block_;
};

TEST_F(OlderLayoutTables, DefinitionItemsTakeCodesFromCountedValueSections) {
    const fs::path values = tables_ / "values.cfg";
    Write(values,
          "[DateEntered]\nMaxCodes=10\n0=0\n1=1\n2=2\n3=3\n4=4\n5=5\n6=6\n7=7\n8=8\n9=9\n"
          "[Gappy]\nMaxCodes=3\n0=a First code\n2=_ Blank\n"
          "[NoCount]\n0=a\n1=b\n"
          "[Country]\nMaxCodes=2\n0=xx Two letters\n1=abc Three letters\n");
    Write(config_ / "bibsup.cfg", "[FixedFieldLengths]\n008B=40\n008A=40\n[008BDFMPSU]\n00=Date entered on file\n");

    std::string common = "DateEntered 0 6 2//Gappy 6 1 1//NoCount 20 1 1//Country 15 3 1";
    v_->ReadTagTablesVoyagerAddValues(block_, "BDFMPSU", "008", common, values.string());
    EXPECT_TRUE(common.empty());
    const FfdEntry* e = Entry(block_, "008", "BDFMPSU");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->TypeCoded, "N");
    EXPECT_EQ(e->MaxLength, 40);
    EXPECT_EQ(e->DefinedPositions, std::string(40, 'x'));
    ASSERT_EQ(e->DataCount, 3);  // NoCount has no "MaxCodes": no position
    const FfdData& date = e->Data[1];
    EXPECT_EQ(date.Position, 1);
    EXPECT_EQ(date.Length, 6);
    EXPECT_EQ(date.ValueType, 2);
    EXPECT_EQ(date.ObsoleteFrom, -1);
    EXPECT_EQ(date.Values, "*0*1*2*3*4*5*6*7*8*9*");
    EXPECT_EQ(date.Name, "Date entered on file");
    EXPECT_EQ(e->Data[2].Values, "*a* *");       // key 1 absent; the description is not part of the code
    EXPECT_EQ(e->Data[3].Values, "*xx *abc*");  // country codes of the common 008 are three wide
    EXPECT_EQ(e->Data[3].Name, "");

    // A material 008: eight "x" and blanks two longer than the field; only items of four
    // tokens mark their positions, whether or not they have codes.
    std::string material = "NoCount 20 1 1//Short 30 1//Country 15 3 1";
    v_->ReadTagTablesVoyagerAddValues(block_, "A", "008", material, values.string());
    const FfdEntry* a = Entry(block_, "008", "A");
    ASSERT_NE(a, nullptr);
    std::string mask = "xxxxxxxx" + std::string(34, ' ');
    mask[20] = 'x';
    mask.replace(15, 3, "xxx");
    EXPECT_EQ(a->DefinedPositions, mask);
    ASSERT_EQ(a->DataCount, 1);
    EXPECT_EQ(a->Data[1].Values, "*xx*abc*");  // not widened outside the bibliographic 008

    // A second list of the same tag and selector goes on in the same entry.
    std::string more = "Gappy 7 1 1";
    v_->ReadTagTablesVoyagerAddValues(block_, "A", "008", more, values.string());
    EXPECT_EQ(block_.FfdLast, 2);
    ASSERT_EQ(a->DataCount, 2);
    EXPECT_EQ(a->Data[2].Position, 8);
}

TEST_F(OlderLayoutTables, LeaderMasksAndDatedObsoleteCodes) {
    Write(tables_ / "bmarcfix.cfg", "[000Status]\nMaxCodes=3\n0=a Increase\n1=c Corrected\n2=n New\n");
    Write(tables_ / "amarcfix.cfg", "[000Status]\nMaxCodes=2\n0=c Corrected\n1=n New\n"
                                    "[000EncLevel]\nMaxCodes=1\n0=n Complete\n");
    Write(config_ / "bibsup.cfg", "[000]\n05=Record status\n");
    Write(config_ / "authobs.cfg",
          "[Leader]\nMaxCodes=5\n0=5  1   nx  A   1995\n1=5 1 c A\n2=5 2 d A 1990\n3=17 1 u|_ A 87\n4=9 1 a A 1990\n");

    v_->ReadTagTablesVoyagerLeader(block_, "B");
    const FfdEntry* bib = Entry(block_, "000", "BDFMPSU");
    ASSERT_NE(bib, nullptr);
    EXPECT_EQ(bib->DefinedPositions, std::string(24, 'x'));
    EXPECT_EQ(bib->TypeCoded, "");
    ASSERT_NE(At(*bib, 6), nullptr);
    EXPECT_EQ(At(*bib, 6)->Name, "Record status");

    ConfigTags auth;
    v_->ReadTagTablesVoyagerLeader(auth, "A");
    const FfdEntry* a = Entry(auth, "000", "A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->DefinedPositions, "xxxxxxx  xxxxxxxxxx xxxx");  // folder names hold neither "bib" nor "auth"
    EXPECT_EQ(auth.LeaderPointer.First, 1);
    EXPECT_EQ(auth.LeaderPointer.Last, 1);
    const FfdData* status = At(*a, 6);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->Values, "*c*n+x+");
    EXPECT_EQ(status->ObsoleteFrom, 1);
    EXPECT_EQ(status->ObsoleteTo, 2);
    EXPECT_EQ(At(*a, 18)->Values, "*n*u+|+ +");
    // A line of four tokens, one of the wrong length and one of an undefined position add
    // nothing; a two-digit date is written with four.
    EXPECT_EQ(ObsoleteKeys(auth), (std::vector<std::string>{"0000601n 1995", "0000601x 1995", "0001801u 0087",
                                                             "0001801| 0087", "0001801  0087"}));
    EXPECT_EQ(auth.Obsolete[1].Formats, "A");

    ConfigTags none;
    v_->ReadTagTablesVoyagerLeader(none, "H");
    EXPECT_EQ(none.FfdLast, 0);
}

TEST_F(OlderLayoutTables, Categories007AndTheMicroformReductionRatio) {
    Write(tables_ / "bmarcfix.cfg",
          "[007CategoryOfMaterial]\nMaxCodes=4\n0=h Microform\n1=t Text\n2=t Text\n3=y Unknown\n"
          "[MicroformMaterial]\nMaxCodes=2\n0=b Aperture card\n1=d Microfilm cartridge\n"
          "[TextMaterial]\nMaxCodes=1\n0=a Regular print\n");
    Write(config_ / "bibsup.cfg", "[FixedFieldLengths]\n007h=13\n007t=2\n[007h]\n06=Reduction ratio\n");

    v_->ReadTagTablesVoyagerBib007(block_);
    const FfdEntry* h = Entry(block_, "007", "h");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->TypeCoded, "Y");
    EXPECT_EQ(h->MinLength, 13);
    EXPECT_EQ(h->DefinedPositions, std::string(13, 'x'));  // 007/02 is defined by its aspect item
    ASSERT_EQ(h->DataCount, 2);
    EXPECT_EQ(h->Data[1].Values, "*b*d*");
    const FfdData& ratio = h->Data[2];
    EXPECT_EQ(ratio.Position, 7);
    EXPECT_EQ(ratio.Length, 3);
    EXPECT_EQ(ratio.ValueType, 4);
    EXPECT_EQ(ratio.Values, "");
    EXPECT_EQ(ratio.Name, "Reduction ratio");
    const FfdEntry* t = Entry(block_, "007", "t");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->DefinedPositions, "xx");
    EXPECT_EQ(t->DataCount, 2);  // the category listed twice adds its list twice
    // A category outside the built-in lists has none of its own; the closing tactile list
    // goes to the category read last.
    ASSERT_NE(Entry(block_, "007", "y"), nullptr);
    EXPECT_EQ(Entry(block_, "007", "y")->DataCount, 0);
    EXPECT_EQ(block_.Pointer007.First, 1);
    EXPECT_EQ(block_.Pointer007.Last, block_.FfdLast);
}

TEST_F(OlderLayoutTables, Bibliographic008ByVersionMaskMergeAndCountedObsoleteValues) {
    Write(tables_ / "bmarcfix.cfg", "[VisualItem]\nMaxCodes=1\n0=a Microfilm\n");
    Write(config_ / "bibsup.cfg",
          "[FixedFieldLengths]\n008B=40\n008F=40\n[VisualForm]\nMaxCodes=1\n0=b Microfiche\n"
          "[DateEntered]\nMaxCodes=1\n0=1\n");
    // Walked by count from key 1: key 0 and keys past the count are not read.
    Write(config_ / "bibobs.cfg",
          "[008F]\nMaxCodes=5\n0=29 1 z 1980\n1=29 1 a 1990\n2=29 1 b 1991\n5=29 1 c 1992\n6=29 1 d 1993\n");

    struct Case {
        int16_t version;
        std::string values;
    };
    for (const Case& c : {Case{1999, "*a+b+c+"}, Case{1998, "*b+a+c+"}, Case{0, "*b+a+c+"}}) {
        SCOPED_TRACE(c.version);
        ConfigTags& b = v_->BlockFor("B");
        ResetConfigTags(b);
        v_->SetVureMajorVersion(c.version);
        v_->SetForceUndefinedFixedFieldsToBlank(true);
        v_->ReadTagTablesVoyagerBib008(b);
        const FfdEntry* f = Entry(b, "008", "F");
        ASSERT_NE(f, nullptr);
        const FfdData* form = At(*f, 30);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Values, c.values);
        EXPECT_EQ(form->ObsoleteTo - form->ObsoleteFrom, 2);
        EXPECT_EQ(f->DefinedPositions.size(), 42u);
        EXPECT_EQ(f->DefinedPositions.substr(0, 40), std::string(40, 'x'));
        EXPECT_TRUE(v_->ForceUndefinedFixedFieldsToBlank());
        EXPECT_EQ(ObsoleteKeys(b), (std::vector<std::string>{"0083001a 1990", "0083001b 1991", "0083001c 1992"}));
        EXPECT_GT(b.Pointer006.Last, b.Pointer008.Last);  // the 006 definitions follow
    }

    // Without the common lengths the materials cannot take its mask.
    Write(config_ / "bibsup.cfg", "[FixedFieldLengths]\n008F=40\n");
    ConfigTags b;
    v_->SetForceUndefinedFixedFieldsToBlank(true);
    v_->ReadTagTablesVoyagerBib008(b);
    EXPECT_FALSE(v_->ForceUndefinedFixedFieldsToBlank());
}

TEST_F(OlderLayoutTables, VariableFieldsFromNumberedListsAndTheConfigurationFolder) {
    Write(tables_ / "master.cfg",
          "[Bibliographic Fields]\n0=245 0 Title\n1=500 1 Note\n2=CAT 1 Cataloguer\n4=650 1 Subject\n"
          "[Mandatory Bibliographic Fields]\n0=245 Title\n1=2450\n2=\n3= 008 Fixed\n"
          "[Authority Fields]\n00=100 0\n1=400 1\n");
    Write(tables_ / "bmarc2xx.cfg",
          "[245Ind1]\n0=0\n1=1\n[245Ind2]\n0=_ No\n1=1\n[245]\n0=a 0M Title\n1=b 0\n2=c 0\n");
    Write(tables_ / "bmarc5xx.cfg", "[500]\n0=a 0\n");
    Write(tables_ / "bmarc9xx.cfg", "[CAT]\n0=a 1\n");
    // Supplementary files of the tag-table folder are not this layout's.
    Write(tables_ / "bibsup.cfg", "[SubfieldOrder]\n245=abc\n");
    Write(tables_ / "bibobs.cfg", "[Indicators]\nMaxCodes=1\n1=245 1 1 BDFMPSU 1990\n");
    Write(config_ / "bibobs.cfg",
          "[Indicators]\nMaxCodes=5\n1=245 1 2 BDFMPSU 1990\n2=245 2 _ BDFMPSU 1991\n5=500 1 _ BDFMPSU 1992\n"
          "6=245 1 9 BDFMPSU 1993\n");

    v_->ReadTagTablesVoyagerVariable(block_, "B");
    ASSERT_EQ(block_.VfdLast, 3);  // key 3 is absent, so 650 is not read
    EXPECT_EQ(block_.MandatoryFields, "245 008");
    const VfdEntry& title = block_.Vfd[1];
    EXPECT_EQ(title.Tag, "245");
    EXPECT_EQ(title.Repeatability, "N");
    EXPECT_EQ(title.Formats, "BDFMPSU");
    EXPECT_EQ(title.Ind1, "0*1*2+");
    EXPECT_EQ(title.Ind2, "* +1*");
    EXPECT_EQ(title.SfdString, "aN*bN*cN*");
    EXPECT_EQ(title.SfdRequired, "a*");
    EXPECT_EQ(title.SfdOrderLast, 0);
    EXPECT_EQ(block_.Vfd[2].Ind1, " +");  // an obsolete code not listed is appended
    EXPECT_EQ(block_.Vfd[3].Tag, "CAT");
    EXPECT_EQ(block_.Vfd[3].SfdString, "aY*");
    EXPECT_EQ(block_.VfdPointers[9].First, 3);
    EXPECT_EQ(ObsoleteKeys(block_), (std::vector<std::string>{"24512 1990", "2452  1991", "5001  1992"}));
    EXPECT_TRUE(v_->FieldOrderFolderSet());

    ConfigTags auth;
    v_->ReadTagTablesVoyagerVariable(auth, "A");
    EXPECT_EQ(auth.VfdLast, 0);  // a list begins at key "0"; "00" is another key
}

TEST_F(OlderLayoutTables, LayoutVersionChoosesTheLoaders) {
    // The tables the raw reading needs, in the older layout.
    Write(tables_ / "master.cfg", "[Bibliographic Fields]\n0=245 0\n[Authority Fields]\n0=100 0\n");
    Write(tables_ / "bmarcfix.cfg", "[000Status]\nMaxCodes=1\n0=n New\n");
    Write(tables_ / "amarcfix.cfg", "[000Status]\nMaxCodes=1\n0=n New\n[008Subdivision]\nMaxCodes=1\n0=a\n");
    Write(tables_ / "amarc0xx.cfg", "");
    Write(tables_ / "bmarc0xx.cfg", "");
    Write(tables_ / "amarc1xx.cfg", "[100]\n0=a 0\n");
    Write(config_ / "bibsup.cfg", "[FixedFieldLengths]\n008A=40\n");
    v_->SetCompressedTagTablePath(config_.string() + "/");
    v_->SetVureMajorVersion(1999);
    ASSERT_TRUE(v_->ReadTagTablesVoyager());
    const FfdEntry* bibLeader = Entry(v_->BlockFor("B"), "000", "BDFMPSU");
    ASSERT_NE(bibLeader, nullptr);
    EXPECT_EQ(bibLeader->DefinedPositions, std::string(24, 'x'));
    const FfdEntry* auth008 = Entry(v_->BlockFor("A"), "008", "A");
    ASSERT_NE(auth008, nullptr);
    ASSERT_NE(At(*auth008, 7), nullptr);
    EXPECT_EQ(At(*auth008, 7)->Values, "*a*");
    ASSERT_EQ(v_->BlockFor("A").VfdLast, 1);
    EXPECT_EQ(v_->BlockFor("A").Vfd[1].SfdString, "aN*");
    EXPECT_EQ(v_->BlockFor("H").FfdLast, 0);
    // No position lines: the stanza file holds its version section only.
    EXPECT_EQ(Ini::ReadIniSection(v_->FfdStanzasPath(), "000A", "\t"), "");
    EXPECT_NE(Ini::ReadIniValue(v_->FfdStanzasPath(), "CertanVersion", "Version", "NONE", 80), "NONE");
}

}  // namespace
