/*
 * Hands the command line to ApplicationMain::run and returns its result.
 */
#include "core/ApplicationMain.h"

int main(int argc, char** argv) { return ApplicationMain::run(argc, argv); }
