// Brellomantikor: the program entry.
#include "platform/Platform.h"
#include "shell/MLCore.h"

int main() {
    platform::UseHeadless(false);
    RunProgram();
    return 0;
}
