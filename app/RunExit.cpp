#include "app/RunExit.h"

#include <cstdio>

namespace vintrel {

int RunExit::Fail(const std::string& message, int status) {
    std::fprintf(stderr, "vintrel: %s\n", message.c_str());
    return status;
}

}  // namespace vintrel
