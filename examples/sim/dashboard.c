/* The dashboard: receives MotorStatus, BatteryStatus and PowerLimit, sends
 * DriveCommand and ChargeRequest. */
#include <stdio.h>

#include "dashboard_tavrel.h"
#include "names.h"
#include "node.h"

/* Sourced messages: the handler also gets the sender's node number. */
void handle_sourced_message_MotorStatus(const message_MotorStatus *const m, uint8_t source) {
  /* The cast makes rpm match %ld whatever integer type the host gives the field. */
  printf("dashboard: MotorStatus from node %u mode=%s rpm=%ld currents={u=%d,v=%d,w=%d} "
         "winding_celsius=[%d,%d,%d] fault=%s\n",
         source, drive_mode_name(m->mode), (long)m->rpm, m->currents.u, m->currents.v, m->currents.w,
         m->winding_celsius[0], m->winding_celsius[1], m->winding_celsius[2], fault_name(m->fault));
}

/* Builds one output line from several printf calls: the bracket opened in the first is closed
   after the loop, and only the last call ends the line. */
void handle_sourced_message_BatteryStatus(const message_BatteryStatus *const m, uint8_t source) {
  printf("dashboard: BatteryStatus from node %u pack_millivolts=%lu current_ma=%ld state_of_charge=%u cells=[",
         source, (unsigned long)m->pack_millivolts, (long)m->current_ma, m->state_of_charge);
  for (int i = 0; i < 4; i++) {
    const Cell *c = &m->cells[i];
    /* The comma goes before each cell except the first, so four cells get three commas and none
       trails. */
    printf("%s{millivolts=%u,celsius=%d,balancing=%s}", i ? "," : "", c->millivolts, c->celsius,
           yes_no(c->balancing));
  }
  printf("] fault=%s\n", fault_name(m->fault));
}

void handle_message_PowerLimit(const message_PowerLimit *const m) {
  printf("dashboard: PowerLimit max_discharge_ma=%lu max_regen_ma=%lu\n",
         (unsigned long)m->max_discharge_ma, (unsigned long)m->max_regen_ma);
}

/* node_main calls this once, in tx mode, after init_tavrel has set the node number; DriveCommand
   goes out before ChargeRequest. */
static void transmit(void) {
  message_DriveCommand command = {
      .mode = Forward, .torque_permille = -150, .speed_limit_rpm = 6000, .regenerate = true};
  send_message_DriveCommand(&command);
  /* Entries 1 and 3 are set, which the battery node prints as cell_mask=[false,true,false,true]. */
  message_ChargeRequest request = {.target_soc = 90, .balance = true, .cell_mask = {false, true, false, true}};
  send_message_ChargeRequest(&request);
}

int main(int argc, char **argv) {
  static const struct node node = {TAVREL_NODE_NUMBER, init_tavrel, dispatch_message, transmit};
  return node_main(argc, argv, &node);
}
