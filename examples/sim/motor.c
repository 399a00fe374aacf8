/* The motor controller: receives DriveCommand and PowerLimit, sends
 * MotorStatus. */
#include <stdio.h>

#include "motor_tavrel.h"
#include "names.h"
#include "node.h"

void handle_message_DriveCommand(const message_DriveCommand *const m) {
  printf("motor: DriveCommand mode=%s torque_permille=%d speed_limit_rpm=%u regenerate=%s\n",
         drive_mode_name(m->mode), m->torque_permille, m->speed_limit_rpm, yes_no(m->regenerate));
}

void handle_message_PowerLimit(const message_PowerLimit *const m) {
  printf("motor: PowerLimit max_discharge_ma=%lu max_regen_ma=%lu\n",
         (unsigned long)m->max_discharge_ma, (unsigned long)m->max_regen_ma);
}

static void transmit(void) {
  /* The three currents sum to zero: 1200 - 450 - 750 = 0. The dashboard prints them and the
     winding temperatures with %d, so -40 keeps its sign. */
  message_MotorStatus status = {
      .mode = Forward,
      .rpm = 3250,
      .currents = {.u = 1200, .v = -450, .w = -750},
      .winding_celsius = {61, 64, -40},
      .fault = OverTemperature,
  };
  send_message_MotorStatus(&status);
}

/* The exit status is node_main's: 0 after sending or at the end of the input, 1 for a line that is
   not a frame, 2 for a wrong command line. */
int main(int argc, char **argv) {
  static const struct node node = {TAVREL_NODE_NUMBER, init_tavrel, dispatch_message, transmit};
  return node_main(argc, argv, &node);
}
