#pragma once

// The shared libraries the program opens on first use (libcurl, YAZ), for good.

#include <dlfcn.h>

#include <string>

// The library `soname`, or nullptr with `error` set to "NAME could not be loaded: why".
inline void* OpenLibraryForGood(const char* soname, const char* name, std::string& error) {
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        error = std::string(name) + " could not be loaded: " + (why != nullptr ? why : soname);
    }
    return handle;
}

// Sets `target` to the library's function `symbol`; false when the library has none.
template <typename Function>
bool ResolveFunction(void* handle, const char* symbol, Function& target) {
    target = reinterpret_cast<Function>(dlsym(handle, symbol));
    return target != nullptr;
}
