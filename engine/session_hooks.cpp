#include "engine/session_hooks.h"

#include "platform/service_slots.h"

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

void SetPreviewOpener(PreviewOpener opener) {
    NoteServiceSlot("SetPreviewOpener", static_cast<bool>(opener));
    Module().opener = std::move(opener);
}

bool InvokePreviewForm(std::string& authorityRecord, const std::string& sourceRecord,
                       const std::string& thirdRecord) {
    if (!Module().opener) return false;
    Module().opener(authorityRecord, sourceRecord, thirdRecord);
    return true;
}

void SetHeadingTypeClassifier(std::function<int(Utf8MarcRecordClass&)> classifier) {
    NoteServiceSlot("SetHeadingTypeClassifier", static_cast<bool>(classifier));
    Module().classifier = std::move(classifier);
}
int HeadingType(Utf8MarcRecordClass& record) { return Module().classifier ? Module().classifier(record) : 0; }
void SetSessionHeadingType(int type) { Module().headingType = type; }
int SessionHeadingType() { return Module().headingType; }

void SetMissing400Adder(std::function<void(Utf8MarcRecordClass&)> adder) {
    NoteServiceSlot("SetMissing400Adder", static_cast<bool>(adder));
    Module().adder = std::move(adder);
}
void AddMissing400Fields(Utf8MarcRecordClass& record) {
    if (Module().adder) Module().adder(record);
}

void SetVariantOfferSink(std::function<void()> sink) {
    NoteServiceSlot("SetVariantOfferSink", static_cast<bool>(sink));
    Module().variants = std::move(sink);
}
void OfferVariants() {
    if (Module().variants) Module().variants();
}

void SetAuthoritySlotFiller(std::function<void(const std::string&)> filler) {
    NoteServiceSlot("SetAuthoritySlotFiller", static_cast<bool>(filler));
    Module().slot = std::move(filler);
}
void FillAuthoritySlot(const std::string& record) {
    if (Module().slot) Module().slot(record);
}

void ResetForTesting() { Module() = SessionHooksModule{}; }

}  // namespace SessionHooks
