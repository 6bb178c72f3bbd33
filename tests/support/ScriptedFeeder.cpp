// ScriptedFeeder: the script's frames handed to the controls record.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "support/ScriptedFeeder.h"

// Replays a test's queue of control changes into a ControlRecord, one queued frame per feedFrame()
// call, after the held set that takeHeld() gives.
void ScriptedFeeder::takeHeld(ControlRecord& record)
{
    record.holdOnly(heldAtStart);
}

bool ScriptedFeeder::feedFrame(ControlRecord& record)
{
    record.startFrame();
    ++feeds;
    if (onFeed) {
        onFeed(feeds);
    }
    // Checked after onFeed, so a frame that the callback adds to an empty queue is used in this
    // same call.
    if (frames.empty()) {
        return false;
    }
    const Frame frame = frames.front();
    frames.pop_front();
    for (const Change& change : frame) {
        record.change(change.control, change.down);
    }
    return !frame.empty();
}

void ScriptedFeeder::idle(int count)
{
    for (int i = 0; i < count; ++i) {
        frames.push_back({});
    }
}

void ScriptedFeeder::tap(Control control)
{
    frames.push_back({{control, true}});
    frames.push_back({{control, false}});
}
