#include <string>
#include <vector>

#include "app/Runner.h"

int main(int argc, char** argv) { return vintrel::Run(std::vector<std::string>(argv, argv + argc)); }
