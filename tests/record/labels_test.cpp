#include <gtest/gtest.h>

#include <map>

#include "record/charset/record_labels.h"
#include "record/model/utf8_marc_record.h"

namespace {

std::string L(const std::string& name) { return "<-" + name + "->"; }

TEST(LabelTable, CountsByGroup) {
    std::size_t count = 0;
    const DiacriticLabel* labels = DiacriticLabels(count);
    ASSERT_EQ(count, 377u);
    std::map<LabelKind, int> byKind;
    for (std::size_t i = 0; i < count; ++i) {
        ++byKind[labels[i].kind];
        EXPECT_EQ(FindDiacriticLabel(labels[i].name), &labels[i]) << labels[i].name;
    }
    EXPECT_EQ(byKind[LabelKind::Spacing], 3);
    EXPECT_EQ(byKind[LabelKind::Special], 30);
    EXPECT_EQ(byKind[LabelKind::Combining], 29);
    EXPECT_EQ(byKind[LabelKind::Direction], 7);
    EXPECT_EQ(byKind[LabelKind::Script], 308);
}

TEST(Labels, YieldByOutputCharacterSet) {
    struct Case {
        const char* name;
        const char* set;
        std::string out;
    } cases[] = {
        {"umlaut", "U", "\xCC\x88"},
        {"umlaut", "M", "\xE8"},
        {"Thorn", "U", "\xC3\x9E"},
        {"thorn", "U", "\xC3\xBE"},
        {"l script", "M", "\xC1"},
        {"l script", "L", "\xC1"},
        {"l script", "V", "\xA0"},
        {"l script", "O", "\xBE"},
        {"l script", "U", "\xE2\x84\x93"},
        {"degree", "V", "\x90"},
        {"underscore (spacing)", "U", "_"},
        {"underscore (spacing)", "V", "_"},
        {"RTL", "U", "\xE2\x80\x8F"},
        {"RTL", "M", ""},
        {"Hebrew letter alef", "U", "\xD7\x90"},
        // MARC-8 text gets a numeric character reference, never UTF-8 octets.
        {"Hebrew letter alef", "M", "&#x05d0;"},
        {"Arabic  digit 8 extended", "U", "\xDB\xB8"},
        {"Arabic  digit 8 extended", "O", "&#x06f8;"},
        {"ligature left half", "U", "\xEF\xB8\xA0"},
        {"high comma centered", "M", "\xFE"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranslateLabelsInText(L(c.name), c.set), c.out) << c.name << " " << c.set;
}

TEST(Labels, ReadingRules) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"M" + L("umlaut") + "uller", "M\xCC\x88uller"},
        {L("Umlaut"), L("Umlaut")},
        {L(" umlaut"), L(" umlaut")},
        {L("Arabic digit 8 extended"), L("Arabic digit 8 extended")},
        {"a<-umlaut", "a<-umlaut"},
        {L("acute") + "x<-umlaut", "\xCC\x81x<-umlaut"},
        {"<->umlaut->", "<->umlaut->"},
        {"<-a" + L("acute") + "b->", "<-a\xCC\x81" "b->"},
        {L("acute") + L("grave"), "\xCC\x81\xCC\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(TranslateLabelsInText(c.in, "U"), c.out) << c.in;
}

TEST(Labels, RecordTextFromLabelsNeverHoldsStructure) {
    Utf8MarcRecordClass record;
    const std::string d = "\x1F";
    EXPECT_EQ(record.TranslateLabelsIntoDiacritics(d + "aA\x1E" + "B" + L("acute") + d + "bC"),
              d + "aA[U+001E]B\xCC\x81" + d + "bC");
    EXPECT_NE(record.OutsideTextReport(), "");
    EXPECT_EQ(record.TranslateLabelsIntoDiacritics(d + "aM" + L("umlaut") + "uller" + d + "X"),
              d + "aM\xCC\x88uller" "X");
    EXPECT_NE(record.OutsideTextReport(), "");
    EXPECT_EQ(record.TranslateLabelsIntoDiacritics(d + "aM" + L("umlaut") + "uller"), d + "aM\xCC\x88uller");
    EXPECT_EQ(record.OutsideTextReport(), "");
}

TEST(Labels, LongLabelDoesNotOverflow) {
    const std::string name(40000, 'x');
    EXPECT_EQ(TranslateLabelsInText(L(name), "U"), L(name));
}

}  // namespace
