#include "web/gathered/gathered_elements.h"

#include <gtest/gtest.h>

#include "settings/option_set.h"
#include "settings/pellworth_state.h"

namespace {

class Gathered : public ::testing::Test {
 protected:
  void SetUp() override { GatheredElements().Clear(); }
  void TearDown() override {
    GatheredElements().Clear();
    PellworthClassCode::SeparateVariantsWithSemicolons_Let(false);
    PellworthState().Validator.ConvertDecimalCoordinates = false;
    SetDecimalCoordinateConverter(nullptr);
  }
};

TEST_F(Gathered, ValueRule) {
  struct Case {
    bool semicolons;
    const char* variants;
    const char* names;
  };
  for (const Case& c : {Case{true, "Roux, P.; Roux, Pol", "Paul Roux, P. Roux"},
                        Case{false, "Roux, P., Roux, Pol", "Paul Roux, P. Roux"}}) {
    GatheredElements().Clear();
    PellworthClassCode::SeparateVariantsWithSemicolons_Let(c.semicolons);
    HandleWebResource1::AddGatheredElement("variant", "Roux, P.");
    HandleWebResource1::AddGatheredElement("name", "Paul Roux");
    HandleWebResource1::AddGatheredElement("variant", "Roux, Pol");
    HandleWebResource1::AddGatheredElement("name", "-");
    HandleWebResource1::AddGatheredElement("name", "");
    HandleWebResource1::AddGatheredElement("Name", "other case");
    HandleWebResource1::AddGatheredElement("name", "P. Roux");
    EXPECT_EQ(GatheredElements().Value("variant"), c.variants);
    EXPECT_EQ(GatheredElements().Value("name"), c.names);
    ASSERT_EQ(GatheredElements().Items().size(), 3u);
    EXPECT_EQ(GatheredElements().Items()[2].first, "Name");
  }
  GatheredElements().Clear();
  HandleWebResource1::AddGatheredElement("name", "-");
  EXPECT_TRUE(GatheredElements().Empty());
}

TEST_F(Gathered, OrdersOfThe670b) {
  HandleWebResource1::AddGatheredElement("description/label", "painter");
  HandleWebResource1::AddGatheredElement("Alias", "P. R.");
  HandleWebResource1::AddGatheredElement("birth date", "1900");
  const std::pair<int, const char*> cases[] = {
      {0, "description/label: painter; Alias: P. R.; birth date: 1900"},
      {1, "Alias: P. R.; description/label: painter; birth date: 1900"},
      {2, "description/label: painter; Alias: P. R.; birth date: 1900"},
      {3, "birth date: 1900; description/label: painter; Alias: P. R."},
      {7, "description/label: painter; Alias: P. R.; birth date: 1900"},
      {-1, "description/label: painter; Alias: P. R.; birth date: 1900"},
  };
  for (const auto& [order, text] : cases) EXPECT_EQ(GatheredElements670b(order), text) << order;
  GatheredElements().Clear();
  EXPECT_EQ(GatheredElements670b(1), "");
}

TEST_F(Gathered, CoordinatesFor034) {
  const std::pair<const char*, const char*> cases[] = {
      {"453015N", "N0453015"}, {"0753015W", "W0753015"}, {" 1234500E ", "E1234500"},
      {"123456789N", "123456789N"}, {"12345S", "12345S"}, {"  ", ""},
      {"0453015 W", "0453015 W"}, {"453015 N", "N453015"}, {"45.5", "45.5"},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(HandleWebResource1::CoordinateFor034(text, "d"), expected) << text;
}

TEST_F(Gathered, DecimalCoordinatesGoThroughTheValidatorWhenItsOptionIsOn) {
  std::vector<std::string> asked;
  SetDecimalCoordinateConverter([&](const std::string& text, const std::string& code, std::string& out) {
    asked.push_back(code + text);
    if (text == "bad") return false;
    out = "W0753015";
    return true;
  });
  EXPECT_EQ(HandleWebResource1::CoordinateFor034("-75.504", "d"), "-75.504") << "option off";
  PellworthState().Validator.ConvertDecimalCoordinates = true;
  EXPECT_EQ(HandleWebResource1::CoordinateFor034(" -75.504 ", "e"), "W0753015");
  EXPECT_EQ(HandleWebResource1::CoordinateFor034("bad", "f"), "bad");
  EXPECT_EQ(asked, (std::vector<std::string>{"e-75.504", "fbad"}));
}

}  // namespace
