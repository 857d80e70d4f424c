#include <malloc.h>

#include <string>
#include <vector>

#include "app/Runner.h"

int main(int argc, char** argv) {
    // Blocks of 1 MiB and more (the largest decoded pictures and their decoder's buffers, a
    // dozen a run) are mapped on their own and given back when freed. By default glibc raises
    // this threshold after the first such free, and later ones then come from the heaps of the
    // threads that decoded them, which keep the memory: ~3 MiB that nothing used again. Smaller
    // blocks stay on the heaps: mapping each of them made the launch slower.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    return vintrel::Run(std::vector<std::string>(argv, argv + argc));
}
