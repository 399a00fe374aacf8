/* Host stand-in for the FD-CAN driver interface that the C source written
 * by tavrelgen expects: the frame record fd_can_q_msg_t, the data length
 * code constants FDCAN_DLC_BYTES_*, fd_can_alloc_tx_msg and fd_can_write.
 *
 * On the host, fd_can_write prints each frame as one text line on a FILE*
 * (standard output unless fd_can_set_output chose another), and
 * fd_can_read_frame reads such a line back, so that nodes running as
 * separate programs can exchange frames through a pipe or a file:
 *
 *     ID MASK DLC BYTE...
 *
 * ID is the identifier in eight hexadecimal digits, MASK the routing mask
 * (1 left bus, 2 right bus, 3 both) and DLC the data length code in
 * decimal, followed by as many payload bytes (two hexadecimal digits each)
 * as the code stands for. Example: "00000200 1 6 0a 00 f6 ff e8 03". */
#pragma once
#include <stdint.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/* CAN FD data length codes. The generated marshal functions return one of
 * these and the transmit functions store it in fd_can_q_msg_t.length, never
 * looking at its value; a vendor HAL may encode them differently (STM32's
 * shifts the code left by 16 bits). */
#define FDCAN_DLC_BYTES_0 0u
#define FDCAN_DLC_BYTES_1 1u
#define FDCAN_DLC_BYTES_2 2u
#define FDCAN_DLC_BYTES_3 3u
#define FDCAN_DLC_BYTES_4 4u
#define FDCAN_DLC_BYTES_5 5u
#define FDCAN_DLC_BYTES_6 6u
#define FDCAN_DLC_BYTES_7 7u
#define FDCAN_DLC_BYTES_8 8u
#define FDCAN_DLC_BYTES_12 9u
#define FDCAN_DLC_BYTES_16 10u
#define FDCAN_DLC_BYTES_20 11u
#define FDCAN_DLC_BYTES_24 12u
#define FDCAN_DLC_BYTES_32 13u
#define FDCAN_DLC_BYTES_48 14u
#define FDCAN_DLC_BYTES_64 15u

typedef struct {
  uint32_t id;      /* CAN identifier */
  uint32_t length;  /* a FDCAN_DLC_BYTES_* code, not a byte count */
  uint8_t data[64]; /* payload */
} fd_can_q_msg_t;

/* Called by the generated transmit functions. */

/* A zeroed frame to fill, or NULL while the previous one has not been
 * handed to fd_can_write. */
fd_can_q_msg_t *fd_can_alloc_tx_msg(void);
/* Prints the frame as one line, flushes, and frees the frame. */
void fd_can_write(fd_can_q_msg_t *msg, uint8_t mask);

/* For the host program around a node. */

/* Where fd_can_write prints; NULL means standard output. */
void fd_can_set_output(FILE *out);
/* Reads one frame line into *msg and *mask: 1 for a frame, 0 at the end
 * of the input, -1 for a line that is not a frame. */
int fd_can_read_frame(FILE *in, fd_can_q_msg_t *msg, uint8_t *mask);
/* The number of payload bytes a data length code stands for. */
unsigned fd_can_dlc_bytes(uint32_t dlc);

#ifdef __cplusplus
}
#endif
