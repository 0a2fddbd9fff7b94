// With the web-resource table behind the option set's hooks (as the composition root puts
// it), the engine object's reset builds the table and the settings save writes it; every
// authority operation refreshes which sources offer an 024.

#include <gtest/gtest.h>

#include "engine/authority_gen_class.h"
#include "engine/operation_frame.h"
#include "settings/reset_hooks.h"
#include "settings/saved_settings.h"
#include "settings/settings_store.h"
#include "web/fetch/web_fetch.h"
#include "web/resources/web_resource_table.h"
#include "../settings/settings_test_support.h"

namespace {

TEST(EngineWebResources, BuiltSavedAndRefreshed) {
  TempConfigHome home;
  PellworthClassCode::SaveSettingValue(kSettingsApplication, "Web", "3", " FFFT");
  InstallWebResourceTable();
  AuthorityGenClassUtf8 engine;
  ASSERT_EQ(WebResourceTable().size(), 17u);
  EXPECT_TRUE(WebResourceTable()[kWebFindAGrave].add024.on) << "the saved choice is read at creation";
  EXPECT_FALSE(WebResourceTable()[kWebFindAGrave].build670.on);

  Preview_SaveSettings(false, "");
  EXPECT_EQ(PellworthClassCode::GetSettingValue(kSettingsApplication, "Web", "14"), " TTFTT");

  SetField024ConfigurationReader([](const Utf8MarcRecordClass*, const std::string&, const std::string& element,
                                    const std::string& fallback) {
    return element == "Wikidata" ? std::string("wikidata") : fallback;
  });
  DaroridudAvirad_Initialize();
  SetField024ConfigurationReader(nullptr);
  EXPECT_FALSE(WebResourceTable()[kWebFindAGrave].add024.offered) << "no $2 code for Find a Grave";
  EXPECT_TRUE(WebResourceTable()[kWebWikidata].add024.offered);
  OptionHooks() = OptionSetHooks{};
}

}  // namespace
