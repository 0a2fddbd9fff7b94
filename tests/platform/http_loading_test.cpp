#include <gtest/gtest.h>

#include <link.h>

#include <string>

#include "platform/http.h"

namespace {

bool LibcurlLoaded() {
    bool found = false;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            if (info->dlpi_name && std::string(info->dlpi_name).find("libcurl") != std::string::npos)
                *static_cast<bool*>(data) = true;
            return 0;
        },
        &found);
    return found;
}

}  // namespace

// A program that makes no transfer never loads libcurl; the first transfer loads it and
// works as before. Nothing else in this test program makes a transfer.
TEST(HttpClientLoading, LibcurlIsLoadedOnlyByTheFirstTransfer) {
    EXPECT_FALSE(LibcurlLoaded());
    auto client = MakeCurlHttpClient();
    // A refused address is answered by libcurl without any network beyond the loopback.
    HttpResponse refused = client->Get(HttpRequest{"ftp://127.0.0.1:9/", "test", 1000, 2000});
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, "not an http or https address");
    EXPECT_FALSE(LibcurlLoaded());

    HttpResponse nothing = client->Get(HttpRequest{"http://127.0.0.1:9/", "test", 1000, 2000});
    EXPECT_TRUE(LibcurlLoaded());
    EXPECT_FALSE(nothing.ok);
    EXPECT_EQ(nothing.status, 0);
    EXPECT_TRUE(nothing.body.empty());
    // The reason comes from libcurl itself, not from a failed load.
    EXPECT_FALSE(nothing.error.empty());
    EXPECT_EQ(nothing.error.find("could not be loaded"), std::string::npos);
}
