#include <malloc.h>

#include "lib/run.hpp"

// The database's workers build query results on their own threads: with an
// allocator arena per thread, each would keep its own freed pages all day.
int main(int argc, char** argv) {
    mallopt(M_ARENA_MAX, 2);
    return velmor::run(argc, argv);
}
