/* Printable names of the example's enumerators. Include it after a node's
 * generated header, which declares the enums. */
#pragma once

static inline const char *drive_mode_name(DriveMode mode) {
  switch (mode) {
    case Off: return "Off";
    case Forward: return "Forward";
    case Reverse: return "Reverse";
    case Service: return "Service";
  }
  return "?";
}

static inline const char *fault_name(Fault fault) {
  switch (fault) {
    case NoFault: return "NoFault";
    case OverCurrent: return "OverCurrent";
    case OverTemperature: return "OverTemperature";
    case UnderVoltage: return "UnderVoltage";
    case CellImbalance: return "CellImbalance";
    case Timeout: return "Timeout";
  }
  return "?";
}

static inline const char *yes_no(bool b) { return b ? "true" : "false"; }
