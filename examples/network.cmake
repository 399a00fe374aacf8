# The example network, shared by the host simulation (CMakeLists.txt) and
# `make demo` (demo.cmake): its definition files, in the order tavrelgen
# joins them, and what each node receives. Every message a node does not
# receive gets a transmit function.
set(NETWORK_DEFINITIONS
  network/common.tavrel
  network/drive.tavrel
  network/power.tavrel)

set(NETWORK_NODES motor battery dashboard)
set(motor_NODE_ID 1)
set(motor_RECEIVE DriveCommand PowerLimit)
set(battery_NODE_ID 2)
set(battery_RECEIVE ChargeRequest)
set(dashboard_NODE_ID 3)
set(dashboard_RECEIVE MotorStatus BatteryStatus PowerLimit)
