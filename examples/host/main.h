/* Host stand-in for a firmware project's main.h.
 *
 * The C source that tavrelgen writes includes "main.h" but needs nothing
 * from it that fd_can.h does not already provide. In a vendor project
 * (STM32Cube, for example) this is the header that pulls in the HAL. */
#pragma once
