#pragma once

// What the fuzz targets over the web verifier set up once a run: no request waits for its
// turn (every answer comes from the input, at once), and the verifiable tags as the
// program sets them up.

#include <string>

#include "validation/verification/verifiable_tags.h"
#include "web/fetch/web_fetch.h"

inline void PrepareVerificationRun() {
    static const bool once = [] {
        SetRequestPacing([](const std::string&) {});
        WebVerificationAssistant1::WebVerifPropsReset();
        return true;
    }();
    (void)once;
}
