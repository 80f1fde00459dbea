// brasvel: the game's executable. See HostOptions::Usage for the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "platform/Host.h"

int main(int argc, char** argv) {
    using namespace brasvel;
    std::vector<std::string> args(argv + 1, argv + argc);
    HostOptions options;
    std::string error;
    if (!HostOptions::Parse(args, options, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), HostOptions::Usage());
        return 2;
    }
    Host host(options);
    if (!host.Init(RegisterGameTypes, InstallGameServices)) return 1;
    return host.Run();
}
