/* The FD-CAN driver interface the generated source expects, as a test stub
 * that captures frames instead of sending them. */
#pragma once
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
  uint32_t id;
  uint32_t length;
  /* Puts data at an odd address, so that a 16- or 32-bit access through a
   * cast pointer into the payload is misaligned and UBSan stops it. */
  uint8_t pad;
  uint8_t data[64];
} fd_can_q_msg_t;

/* A free frame, or NULL while fd_can_stub_no_free_frame is set. Bytes that
 * nobody writes read 0xa5. */
fd_can_q_msg_t *fd_can_alloc_tx_msg(void);
/* Prints "frame ID LENGTH MASK DATA" (hexadecimal, 64 data bytes) on
 * standard output and frees the frame. */
void fd_can_write(fd_can_q_msg_t *msg, uint8_t mask);

extern int fd_can_stub_no_free_frame;

#ifdef __cplusplus
}
#endif

/* Data length codes as the STM32 HAL defines them. */
#define FDCAN_DLC_BYTES_0 ((uint32_t)0x00000000U)
#define FDCAN_DLC_BYTES_1 ((uint32_t)0x00010000U)
#define FDCAN_DLC_BYTES_2 ((uint32_t)0x00020000U)
#define FDCAN_DLC_BYTES_3 ((uint32_t)0x00030000U)
#define FDCAN_DLC_BYTES_4 ((uint32_t)0x00040000U)
#define FDCAN_DLC_BYTES_5 ((uint32_t)0x00050000U)
#define FDCAN_DLC_BYTES_6 ((uint32_t)0x00060000U)
#define FDCAN_DLC_BYTES_7 ((uint32_t)0x00070000U)
#define FDCAN_DLC_BYTES_8 ((uint32_t)0x00080000U)
#define FDCAN_DLC_BYTES_12 ((uint32_t)0x00090000U)
#define FDCAN_DLC_BYTES_16 ((uint32_t)0x000A0000U)
#define FDCAN_DLC_BYTES_20 ((uint32_t)0x000B0000U)
#define FDCAN_DLC_BYTES_24 ((uint32_t)0x000C0000U)
#define FDCAN_DLC_BYTES_32 ((uint32_t)0x000D0000U)
#define FDCAN_DLC_BYTES_48 ((uint32_t)0x000E0000U)
#define FDCAN_DLC_BYTES_64 ((uint32_t)0x000F0000U)
