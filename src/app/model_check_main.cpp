#include "render/model_checker.h"

int main(int argc, char** argv) { return zenthra::render::runModelCheck(argc, argv); }
