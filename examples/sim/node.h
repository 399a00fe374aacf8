/* The program around one simulated node, the same for every node:
 *   NODE tx   init_tavrel, then the node sends its messages; the host
 *             fd_can_write prints each frame on standard output
 *   NODE rx   init_tavrel, then every frame read from standard input (one
 *             per line, as fd_can_write prints them) goes to
 *             dispatch_message; the handlers print what they receive
 * Two generated nodes cannot share a program, so each node is one. Its
 * node number is TAVREL_NODE_NUMBER, which tavrelgen_generate takes from
 * the network file. */
#pragma once
#include <stdint.h>

struct node {
  uint8_t number;                                     /* for init_tavrel */
  void (*init)(uint8_t);                              /* init_tavrel */
  void (*dispatch)(const uint32_t, const uint8_t *);  /* dispatch_message */
  void (*transmit)(void);                             /* sends the node's messages */
};

int node_main(int argc, char **argv, const struct node *node);
