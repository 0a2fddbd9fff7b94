#pragma once

// The loopback web double, started and stopped inside a window test (the window test's
// own fixture is the window's).

#include "web/fetch/web_fetch.h"
#include "web/web_double_fixture.h"

namespace ui_test {

struct WebDouble : WebDoubleTest {
  void TestBody() override {}
  void Start() {
    WebDoubleTest::SetUp();
    FetchFromDouble();
  }
  void Stop() {
    SetRequestPacing(nullptr);
    WebDoubleTest::TearDown();
  }
  using WebDoubleTest::Log;
  using WebDoubleTest::Requests;
  using WebDoubleTest::Url;
};

}  // namespace ui_test
