/* Host stand-in for the RTOS header of a firmware project.
 *
 * The C source that tavrelgen writes includes <FreeRTOS.h> (with angle
 * brackets, so this directory must be on the compiler's -I path) but uses
 * nothing from it: the file only has to exist. */
#pragma once
