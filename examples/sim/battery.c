/* The battery monitor: receives ChargeRequest, sends BatteryStatus and
 * PowerLimit. */
#include <stdio.h>

#include "battery_tavrel.h"
#include "names.h"
#include "node.h"

/* Reached in rx mode only, when dispatch_message is given a ChargeRequest frame. */
void handle_message_ChargeRequest(const message_ChargeRequest *const m) {
  printf("battery: ChargeRequest target_soc=%u balance=%s cell_mask=[%s,%s,%s,%s]\n", m->target_soc,
         yes_no(m->balance), yes_no(m->cell_mask[0]), yes_no(m->cell_mask[1]), yes_no(m->cell_mask[2]),
         yes_no(m->cell_mask[3]));
}

static void transmit(void) {
  /* The pack voltage is the sum of the four cells: 3702 + 3711 + 3699 + 3705 = 14817. The cell
     initializers are positional, so they depend on the order of Cell's fields: millivolts,
     celsius, balancing. */
  message_BatteryStatus status = {
      .pack_millivolts = 14817,
      .current_ma = -23500,
      .state_of_charge = 76,
      .cells = {{3702, 24, false}, {3711, 25, true}, {3699, 24, false}, {3705, 31, false}},
      .fault = CellImbalance,
  };
  send_message_BatteryStatus(&status);
  message_PowerLimit limit = {.max_discharge_ma = 120000, .max_regen_ma = 30000};
  send_message_PowerLimit(&limit);
}

int main(int argc, char **argv) {
  static const struct node node = {TAVREL_NODE_NUMBER, init_tavrel, dispatch_message, transmit};
  return node_main(argc, argv, &node);
}
