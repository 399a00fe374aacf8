/* Stand-in for a firmware project's main.h. */
#pragma once
