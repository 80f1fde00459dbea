// brasvel: the game's executable, or the game's page in a browser. See HostOptions::Usage for
// the command line and platform/environment/PageQuery.h for the page's address.
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "platform/environment/Environment.h"
#include "platform/host/Host.h"

int main(int argc, char** argv) {
    using namespace brasvel;
    std::vector<std::string> notes;
    const std::vector<std::string> args = environment::ProgramArguments(argc, argv, notes);
    for (const std::string& note : notes) std::fprintf(stderr, "%s\n", note.c_str());
    HostOptions options;
    std::string error;
    if (!HostOptions::Parse(args, options, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), HostOptions::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(HostOptions::Usage(), stdout);
        return 0;
    }
    Host host(options);
    if (!host.Init(RegisterGameTypes, InstallGameServices)) return 1;
    return host.Run();
}
