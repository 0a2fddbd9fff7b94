#include "engine/session_hooks.h"

#include "platform/service_slots.h"
#include "record/model/slot_record.h"

namespace {

struct SessionHooksModule {
    std::function<int(Utf8MarcRecordClass&)> classifier;
    std::function<void(Utf8MarcRecordClass&)> adder;
    std::function<void()> variants;
    std::function<void(const SlotRecord&)> slot;
    int headingType = 0;
};

SessionHooksModule& Hooks() {
    static SessionHooksModule module;
    return module;
}

}  // namespace

namespace SessionHooks {

void SetHeadingTypeClassifier(std::function<int(Utf8MarcRecordClass&)> classifier) {
    NoteServiceSlot("SetHeadingTypeClassifier", static_cast<bool>(classifier));
    Hooks().classifier = std::move(classifier);
}
int HeadingType(Utf8MarcRecordClass& record) { return Hooks().classifier ? Hooks().classifier(record) : 0; }
void SetSessionHeadingType(int type) { Hooks().headingType = type; }
int SessionHeadingType() { return Hooks().headingType; }

void SetMissing400Adder(std::function<void(Utf8MarcRecordClass&)> adder) {
    NoteServiceSlot("SetMissing400Adder", static_cast<bool>(adder));
    Hooks().adder = std::move(adder);
}
void AddMissing400Fields(Utf8MarcRecordClass& record) {
    if (Hooks().adder) Hooks().adder(record);
}

void SetVariantOfferSink(std::function<void()> sink) {
    NoteServiceSlot("SetVariantOfferSink", static_cast<bool>(sink));
    Hooks().variants = std::move(sink);
}
void OfferVariants() {
    if (Hooks().variants) Hooks().variants();
}

void SetAuthoritySlotFiller(std::function<void(const SlotRecord&)> filler) {
    NoteServiceSlot("SetAuthoritySlotFiller", static_cast<bool>(filler));
    Hooks().slot = std::move(filler);
}
void FillAuthoritySlot(const SlotRecord& record) {
    if (Hooks().slot) Hooks().slot(record);
}

void ResetForTesting() { Hooks() = SessionHooksModule{}; }

}  // namespace SessionHooks
