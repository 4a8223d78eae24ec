/*
 * Hands the command line to runModelCheck and returns its status.
 */
#include "render/model_check.h"

int main(int argc, char** argv) { return zenthra::render::runModelCheck(argc, argv); }
