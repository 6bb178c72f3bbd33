// ControlsTest: what the browser page learns from the controls table.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include "platform/input/Controls.h"

namespace {

// The page's pad and touch controls press device buttons by these numbers, so
// they are the handheld's: 1-3 left, 5-7 right, 10-15 fire, 9 gives up, and
// 16 for a button that only ends a picture screen. The extra life is a key.
TEST(ControlsTest, ThePageGetsEachControlsDeviceButtons)
{
    EXPECT_STREQ(orbitraxControlsJson(),
                 "{\"left\":[1,2,3],\"right\":[5,6,7],\"fire\":[10,11,12,13,14,15],"
                 "\"giveUp\":[9],\"extraLife\":[],\"any\":[16]}");
}

}  // namespace
