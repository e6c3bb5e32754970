// libcurl, opened the first time a score is sent. It brings some thirty libraries with it (TLS,
// Kerberos, LDAP, SSH...); linking it into the program made every start load them all before the
// first frame, for a feature most sessions never use.
#pragma once

#include <curl/curl.h>

struct TCurlLibrary {
    decltype(&curl_global_init) GlobalInit;
    decltype(&curl_easy_init) EasyInit;
    decltype(&curl_easy_setopt) EasySetopt;
    decltype(&curl_easy_perform) EasyPerform;
    decltype(&curl_easy_getinfo) EasyGetinfo;
    decltype(&curl_easy_cleanup) EasyCleanup;
};

// The library, opened and initialised once (any thread); nullptr when it cannot be loaded.
const TCurlLibrary* CurlLibrary();
