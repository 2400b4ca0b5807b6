#include "app/Cli.h"

#include <cstdio>

namespace pellora {

int RunCli(int, char**) {
    std::puts("pellora3");
    return 0;
}

}  // namespace pellora
