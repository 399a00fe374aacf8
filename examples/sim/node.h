/* The program around one simulated node, the same for every node:
 *   NODE tx ID   init_tavrel(ID), then the node sends its messages; the host
 *                fd_can_write prints each frame on standard output
 *   NODE rx ID   init_tavrel(ID), then every frame read from standard input
 *                (one per line, as fd_can_write prints them) goes to
 *                dispatch_message; the handlers print what they receive
 * Two generated nodes cannot share a program, so each node is one. */
#pragma once
#include <stdint.h>

struct node {
  void (*init)(uint8_t);                              /* init_tavrel */
  void (*dispatch)(const uint32_t, const uint8_t *);  /* dispatch_message */
  void (*transmit)(void);                             /* sends the node's messages */
};

int node_main(int argc, char **argv, const struct node *node);
