#include "menus/WebLinks.h"

#include "menus/BossKey.h"
#include "menus/HelpMenu.h"
#include "menus/OptMenu.h"
#include "menus/ScoreRoutes.h"
#include "platform/Platform.h"
#include "records/Publisher.h"
#include "records/RecordsMenu.h"
#include "records/SubmissionFormat.h"
#include "state/ScreenState.h"

#include <cstdio>

namespace {

// Percent-encodes everything but the unreserved characters, byte by byte (UTF-8 in, so the
// mail program shows the en dash as it is).
std::string MailtoEscape(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
            byte == '~') {
            escaped += c;
        } else {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", byte);
            escaped += code;
        }
    }
    return escaped;
}

void OpenWebLink(const std::string& target) {
    MinimiseGame();
    platform::OpenWithDesktop(target);
    if (OptMenu.Visible) {
        OptMenu.Close();
    }
    if (HelpMenu.Visible) {
        HelpMenu.Close();
    }
    if (RecordsMenu.Visible) {
        RecordsMenu.Close();
    }
    Screen.AppState = StateMainMenu;
}

} // namespace

void OpenPublisherSite() {
    OpenWebLink("http://" + PublisherHost() + "/");
}

void OpenSubscribePage() {
    OpenWebLink("http://" + PublisherHost() + "/subscribe");
}

// A mail with no recipient: the player picks whom to tell.
void TellAFriend() {
    const std::string subject = " The Best Free Games \u2013 Try it now!";
    const std::string body = "Hello, take a look at the real free games: " + PublisherHost();
    OpenWebLink("mailto:?subject=" + MailtoEscape(subject) + "&body=" + MailtoEscape(body));
}

// The world table on the score server.
void OpenWorldPage() {
    OpenWebLink("http://" + PublisherHost() + std::string(SubmitPath) + "?" +
                std::string(WorldPageQuery));
}
