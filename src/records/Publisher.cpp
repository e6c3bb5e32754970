/*
 * Picks the server's host: a non-empty environment value wins over the built-in name.
 */
#include "records/Publisher.h"

#include <cstdlib>

std::string PublisherHost() {
    const char* host = std::getenv("BRELLO_PUBLISHER_HOST");
    return host != nullptr && *host != '\0' ? host : DefaultPublisherHost;
}
