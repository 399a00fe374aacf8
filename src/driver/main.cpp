/*
 * Hands the arguments, program name included, to driver::Main as strings.
 */
#include <string>
#include <vector>

#include "driver/driver.hpp"

int main(int argc, char** argv) {
  return tavrel::driver::Main(std::vector<std::string>(argv, argv + argc));
}
