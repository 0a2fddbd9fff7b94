#include <gtest/gtest.h>

#include "engine/engine_options.h"
#include "engine/input_heading.h"
#include "engine/operation_frame.h"
#include "platform/events.h"

namespace {

class InputHeading : public ::testing::Test {
protected:
    void SetUp() override {
        InputTag_Let("");
        InputInd_Let("");
    }
    void TearDown() override { SetInputHeadingAsker({}); }
};

TEST_F(InputHeading, TheChosenTypeGivesTheInputTagAndIndicators) {
    struct Case {
        RawHeadingType type;
        std::string form, tag, indicators;
    };
    const Case cases[] = {
        {RawHeadingType::PersonalName, "Orvell, Janna", "100", "10"},
        {RawHeadingType::PersonalName, "Janna", "100", "00"},
        {RawHeadingType::SeriesNotTraced, "Orvell series", "490", "0 "},
        {RawHeadingType::SeriesLikePhrase, "Orvell phrase", "500", "  "},
    };
    for (const Case& c : cases) {
        std::vector<std::string> offered;
        bool busyWhileAsked = false;
        SetInputHeadingAsker([&](const std::vector<std::string>& forms) {
            offered = forms;
            busyWhileAsked = IsBusy();
            return InputHeadingChoice{true, c.form, c.type};
        });
        std::string heading = "before";
        ASSERT_TRUE(ParseInputHeading({"first form", c.form}, heading)) << c.form;
        EXPECT_EQ(offered, (std::vector<std::string>{"first form", c.form}));
        EXPECT_TRUE(busyWhileAsked) << "no command runs while the dialog waits";
        EXPECT_EQ(heading, c.form);
        EXPECT_EQ(InputTag(), c.tag) << c.form;
        EXPECT_EQ(Operations().InputInd, c.indicators) << c.form;
    }
}

TEST_F(InputHeading, CancelOrNoTypeChangesNothing) {
    const InputHeadingChoice answers[] = {
        {false, "Orvell, Janna", RawHeadingType::PersonalName},
        {true, "Orvell, Janna", RawHeadingType::None},
        {true, "", RawHeadingType::CorporateName},
    };
    for (const InputHeadingChoice& answer : answers) {
        SetInputHeadingAsker([&](const std::vector<std::string>&) { return answer; });
        std::string heading = "kept";
        EXPECT_FALSE(ParseInputHeading({"Orvell, Janna"}, heading));
        EXPECT_EQ(heading, "kept");
        EXPECT_EQ(InputTag(), "");
    }
    // No dialog installed: cancelled.
    SetInputHeadingAsker({});
    std::string heading = "kept";
    EXPECT_FALSE(ParseInputHeading({"Orvell, Janna"}, heading));
    EXPECT_EQ(heading, "kept");
}

}  // namespace
