/*
 * Process entry point, which passes its arguments to `velmor::run` and returns its status.
 */
#include "lib/run.hpp"

int main(int argc, char** argv) { return velmor::run(argc, argv); }
