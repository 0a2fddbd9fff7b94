#include "engine/session_hooks.h"

namespace {

struct SessionHooksModule {
    SessionHooks::PreviewOpener opener;
    std::function<int(Utf8MarcRecordClass&)> classifier;
    std::function<void(Utf8MarcRecordClass&)> adder;
    std::function<void()> variants;
    std::function<void(const std::string&)> slot;
    int headingType = 0;
};

SessionHooksModule& Module() {
    static SessionHooksModule module;
    return module;
}

}  // namespace

namespace SessionHooks {

void SetPreviewOpener(PreviewOpener opener) { Module().opener = std::move(opener); }

bool InvokePreviewForm(std::string& authorityRecord, const std::string& sourceRecord,
                       const std::string& thirdRecord) {
    if (!Module().opener) return false;
    Module().opener(authorityRecord, sourceRecord, thirdRecord);
    return true;
}

void SetHeadingTypeClassifier(std::function<int(Utf8MarcRecordClass&)> classifier) {
    Module().classifier = std::move(classifier);
}
int HeadingType(Utf8MarcRecordClass& record) { return Module().classifier ? Module().classifier(record) : 0; }
void SetSessionHeadingType(int type) { Module().headingType = type; }
int SessionHeadingType() { return Module().headingType; }

void SetMissing400Adder(std::function<void(Utf8MarcRecordClass&)> adder) { Module().adder = std::move(adder); }
void AddMissing400Fields(Utf8MarcRecordClass& record) {
    if (Module().adder) Module().adder(record);
}

void SetVariantOfferSink(std::function<void()> sink) { Module().variants = std::move(sink); }
void OfferVariants() {
    if (Module().variants) Module().variants();
}

void SetAuthoritySlotFiller(std::function<void(const std::string&)> filler) { Module().slot = std::move(filler); }
void FillAuthoritySlot(const std::string& record) {
    if (Module().slot) Module().slot(record);
}

void ResetForTesting() { Module() = SessionHooksModule{}; }

}  // namespace SessionHooks
