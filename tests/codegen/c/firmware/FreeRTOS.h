/* Stand-in for the RTOS header of a firmware project; the generated code
 * needs nothing from it but its presence. */
#pragma once
