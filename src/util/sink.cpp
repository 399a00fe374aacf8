#include "util/sink.hpp"
