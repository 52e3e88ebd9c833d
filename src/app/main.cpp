#include "app/window_set.h"

int main(int argc, char** argv) { return runProgram(argc, argv); }
