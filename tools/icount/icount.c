/* icount: a TCG plugin for qemu-user that counts the guest's instructions on its first thread and at marks the guest sets. */
/* SPDX-FileCopyrightText: 2026 The Orbitrax developers */
/* SPDX-License-Identifier: Zlib */
#include <inttypes.h>
#include <stdint.h>
#include <stdio.h>

#include <qemu-plugin.h>

QEMU_PLUGIN_EXPORT int qemu_plugin_version = QEMU_PLUGIN_VERSION;

/*
 * Only the first vCPU, the guest's main thread, is counted. SDL's audio and
 * timer threads run on the wall clock (the dummy audio driver sleeps between
 * buffers), so their share changes from run to run; the main thread's does
 * not. The guest marks a point with write(-1, NULL, markBase + N), which the
 * kernel refuses at once (bad descriptor); the count so far is logged as
 * "icount mark N COUNT", and the total at exit as "icount total COUNT".
 */
static const uint32_t markBase = 0x1c0a7000u;
static const uint32_t markMask = 0xfffff000u;
static const int64_t writeSyscall = 4; /* the same number on 32-bit ARM (EABI) */

static uint64_t count;

static void onBlock(unsigned int vcpu, void *instructions)
{
    if (vcpu == 0) {
        count += (uintptr_t)instructions;
    }
}

static void onTranslate(qemu_plugin_id_t id, struct qemu_plugin_tb *tb)
{
    (void)id;
    qemu_plugin_register_vcpu_tb_exec_cb(tb, onBlock, QEMU_PLUGIN_CB_NO_REGS,
                                         (void *)(uintptr_t)qemu_plugin_tb_n_insns(tb));
}

static void onSyscall(qemu_plugin_id_t id, unsigned int vcpu, int64_t number, uint64_t a1,
                      uint64_t a2, uint64_t a3, uint64_t a4, uint64_t a5, uint64_t a6,
                      uint64_t a7, uint64_t a8)
{
    (void)id; (void)a2; (void)a4; (void)a5; (void)a6; (void)a7; (void)a8;
    if (vcpu == 0 && number == writeSyscall && (uint32_t)a1 == 0xffffffffu &&
        ((uint32_t)a3 & markMask) == markBase) {
        char line[64];
        snprintf(line, sizeof line, "icount mark %u %" PRIu64 "\n", (uint32_t)a3 & ~markMask, count);
        qemu_plugin_outs(line);
    }
}

static void onExit(qemu_plugin_id_t id, void *unused)
{
    (void)id; (void)unused;
    char line[64];
    snprintf(line, sizeof line, "icount total %" PRIu64 "\n", count);
    qemu_plugin_outs(line);
}

QEMU_PLUGIN_EXPORT int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t *info,
                                           int argc, char **argv)
{
    (void)info; (void)argc; (void)argv;
    qemu_plugin_register_vcpu_tb_trans_cb(id, onTranslate);
    qemu_plugin_register_vcpu_syscall_cb(id, onSyscall);
    qemu_plugin_register_atexit_cb(id, onExit, NULL);
    return 0;
}
