# The definition files of the example network, in the order tavrelgen
# joins them; shared by the host simulation (CMakeLists.txt), `make demo`
# (demo.cmake) and the tests that build the example. Who is on the bus,
# with its number and what it receives and sends, is in network.tavnet.
set(NETWORK_DEFINITIONS
  network/common.tavrel
  network/drive.tavrel
  network/power.tavrel)
