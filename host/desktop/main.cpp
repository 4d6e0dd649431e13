#include <cstdio>

// The desktop host. The engine's director and the game plug in here as they land.
int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::puts("zandoriks: engine not wired yet");
    return 0;
}
