#pragma once

// The program's wiring: every service, hook and handler that a lower library offers for a
// higher one to fill (see platform/service_slots.h), installed here and nowhere else. The
// start-up installs it when the main window is loaded (FrmPreviewPlus::LoadMainWindow),
// so the program and every test or driver that starts the main window get the same
// wiring. The services that act on the window are withdrawn when the window goes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FrmPreviewPlus;

// One slot of the wiring and how to tell that it holds the program's service.
struct ServiceSlotCheck {
    // The slot as the library that offers it names it: its setter ("SetEditingServices")
    // or its hook ("OptionHooks().AuthorityCacheReset").
    std::string Slot;
    // True when the slot holds the program's service. For a slot whose library's own
    // service is the program's (a test replaces it), true while nothing replaced it.
    std::function<bool()> HoldsProgramService;
    // The library's own service is the program's: nothing is installed.
    bool BuiltIn = false;
};

class ProgramServices {
public:
    // Installs every service; those that act on a window act on this one.
    explicit ProgramServices(FrmPreviewPlus& window);
    // Withdraws the services that act on the window.
    ~ProgramServices();
    ProgramServices(const ProgramServices&) = delete;
    ProgramServices& operator=(const ProgramServices&) = delete;

    // Every slot of the wiring, in the order it is installed.
    std::vector<ServiceSlotCheck> Slots() const;

private:
    struct Wiring;
    struct WindowObjects;
    std::vector<Wiring> wiring_;
    std::unique_ptr<WindowObjects> objects_;
};
