/*
 * Applies the process-wide settings, reads the command line and gives control to the host, whose
 * result becomes the exit code. A bad argument exits with 2 and prints to stderr, while help exits
 * with 0 and prints to stdout.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "host/desktop/AllocatorSettings.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/HostOptions.h"
#include "host/desktop/LibrarySettings.h"

// The desktop host: stands in for the phone's activity and runs the application.
int main(int argc, char** argv) {
    applyAllocatorSettings();
    applyLibrarySettings();
    std::vector<std::string> args(argv + 1, argv + argc);
    HostOptions options;
    std::string error;
    if (!HostOptions::parse(args, options, error)) {
        std::fprintf(stderr, "zandoriks: %s\n%s", error.c_str(), HostOptions::usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(HostOptions::usage().c_str(), stdout);
        return 0;
    }
    DesktopHost host(options);
    return host.run();
}
