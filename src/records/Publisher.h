// The publisher's web site and score server: one host for the whole program.
#pragma once

#include <string>

// Our own host; the environment variable BRELLO_PUBLISHER_HOST replaces it (tests point it at
// a local server).
inline constexpr const char* DefaultPublisherHost = "www.brellomantikor.example";

std::string PublisherHost();
