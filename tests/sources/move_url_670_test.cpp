#include "sources/webtab/move_url_670.h"

#include <gtest/gtest.h>

#include "record/model/utf8_marc_record.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "session/web_failures.h"
#include "settings/settings_test_support.h"
#include "web/fetch/web_fetch.h"
#include "viaf_test_support.h"
#include "web/web_double_fixture.h"
#include "silent_session_hosts.h"

namespace {

using viaf_test::D;

std::string Dollars(std::string text) {
  for (char& c : text)
    if (c == '\x1F') c = '$';
  return text;
}

struct MoveUrlView : SilentSessionView {
  std::vector<std::string> messages;
  void ShowMessage(const std::string& text, const std::string& title) override { messages.push_back(title + ": " + text); }
};

class MoveUrl : public WebDoubleTest {
 protected:
  void SetUp() override {
    WebDoubleTest::SetUp();
    FetchFromDouble();
    SetSessionView(&view_);
    record_.SetCharacterSetOut("U");
    record_.NewRecord("z", "n");
  }
  void TearDown() override {
    SetSessionView(nullptr);
    WebDoubleTest::TearDown();
  }
  int Move(const std::string& dollared, std::string& out) {
    std::string text;
    const int code = Parse670ForUrl1::MoveUrlFrom670(D(dollared), text, record_);
    out = Dollars(text);
    return code;
  }
  TempConfigHome home_;
  MoveUrlView view_;
  Utf8MarcRecordClass record_;
};

TEST_F(MoveUrl, CitationsRewritten) {
  const std::string titled = Url("/pages/titled.html");
  // The page's title element opens with a line end and three blanks: layout, not title.
  const std::string titleOnly = "Quillon Society, Members & friends";
  struct Case {
    std::string field;
    std::string result;
  };
  const Case cases[] = {
      // A generic word, the address and a viewing note, then a $b.
      {"$aWeb site " + titled + " (viewed 2026-12-01)$bmembers list",
       "$aWeb page with title " + titleOnly + " (viewed 2026-12-01)$bmembers list$u" + titled},
      // The address first: generic.
      {"$a" + titled, "$aWeb page with title " + titleOnly + "$u" + titled},
      // The citation's own words stay; a comma after the address moves after the title.
      {"$aMarrow, E. Quillon notes, " + titled + ", viewed 2026",
       "$aMarrow, E. Quillon notes, " + titleOnly + ", viewed 2026$u" + titled},
      {"$aIts WWW home page " + Url("/pages/title_attr.html"),
       "$aWeb page with title Edith Marrow papers$u" + Url("/pages/title_attr.html")},
      // A page in the Windows-1252 it declares: 0xE9 is "é", written decomposed.
      {"$aWebsite " + Url("/pages/windows1252.html"),
       "$aWeb page with title Cafe\xCC\x81$u" + Url("/pages/windows1252.html")},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(Move(c.field, out), 1) << c.field;
    EXPECT_EQ(out, c.result) << c.field;
  }
  EXPECT_TRUE(view_.messages.empty());
}

TEST_F(MoveUrl, FieldsLeftAlone) {
  struct Case {
    std::string field;
    int code;
    const char* message;
    std::string listed = "";  // the message list's line, if any
  };
  const Case cases[] = {
      {"$aWebsite " + Url("/pages/titled.html") + "$u" + Url("/x"), 0, nullptr},
      {"$bWebsite " + Url("/pages/titled.html"), 0, nullptr},
      {"$aWebsite, viewed 2026", 0, nullptr},
      {"$aWebsite " + Url("/missing-page"), -2, nullptr},
      // A page in a set no reader reads is an unusable answer, named in the message list.
      {"$aWebsite " + Url("/pages/koi8r.html"), -2, nullptr,
       Url("").substr(7) + " gave no usable answer (a page in the character set koi8-r, which is not read); nothing "
       "was taken from it."},
      {"$aWebsite " + Url("/pages/untitled.html"), 0,
       "Move URL to $u: Sorry; but this page doesn't contain a 'title' tag, so replacement isn't possible"},
      // A title of layout only cites nothing; a page whose reference stands for NUL is no
      // usable answer (the fetch names it among the web failures). Either way the address
      // stays in $a.
      {"$aWebsite " + Url("/pages/empty_title.html"), 0,
       "Move URL to $u: Sorry; but this page's 'title' tag is empty, so replacement isn't possible"},
      {"$aWebsite " + Url("/pages/title_nul.html"), -2, nullptr},
  };
  for (const Case& c : cases) {
    view_.messages.clear();
    Session().MessageLines.clear();
    std::string out = "stale";
    EXPECT_EQ(Move(c.field, out), c.code) << c.field;
    EXPECT_EQ(out, "") << c.field;
    if (c.message) {
      EXPECT_EQ(view_.messages, std::vector<std::string>{c.message}) << c.field;
    } else {
      EXPECT_TRUE(view_.messages.empty()) << c.field;
    }
    if (!c.listed.empty()) {
      EXPECT_EQ(Session().MessageLines, (std::vector<std::string>{kWebServicesHeader, c.listed})) << c.field;
    }
  }
  // Nothing was fetched for the fields that do not qualify.
  EXPECT_EQ(Log().find("/x"), std::string::npos);
}

}  // namespace
