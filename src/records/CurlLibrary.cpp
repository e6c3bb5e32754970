/*
 * Loads libcurl at run time and fills a table with the six functions the program calls. Either the
 * whole table is filled and libcurl initialised, or the caller gets nullptr.
 */
#include "records/CurlLibrary.h"

#include <dlfcn.h>

namespace {

constexpr const char* CurlSoname = "libcurl.so.4";

template <typename Function> bool Find(void* library, const char* name, Function& into) {
    // The type of the table's field decides the cast, so each name must be paired with its own
    // field.
    into = reinterpret_cast<Function>(dlsym(library, name));
    return into != nullptr;
}

const TCurlLibrary* Open() {
    // Static because its address is handed out and must outlive this call.
    static TCurlLibrary curl;
    void* library = dlopen(CurlSoname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        return nullptr;
    }
    // Stops at the first missing function.
    const bool found = Find(library, "curl_global_init", curl.GlobalInit) &&
                       Find(library, "curl_easy_init", curl.EasyInit) &&
                       Find(library, "curl_easy_setopt", curl.EasySetopt) &&
                       Find(library, "curl_easy_perform", curl.EasyPerform) &&
                       Find(library, "curl_easy_getinfo", curl.EasyGetinfo) &&
                       Find(library, "curl_easy_cleanup", curl.EasyCleanup);
    if (!found || curl.GlobalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        dlclose(library);
        return nullptr;
    }
    return &curl; // stays open to the end: libcurl keeps global state of its own
}

} // namespace

const TCurlLibrary* CurlLibrary() {
    // C++ runs this initialiser once even when threads arrive together. A failure is kept as well:
    // later calls return nullptr without trying again.
    static const TCurlLibrary* const curl = Open();
    return curl;
}
