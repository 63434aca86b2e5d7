#include <cstdio>

int main() {
    std::puts("partvane: not yet");
    return 0;
}
