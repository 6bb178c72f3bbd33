// PageControls: the controls table's device buttons as JSON, for the page's pad and touch controls.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <string>

#include "platform/input/Controls.h"

// The device buttons of each control, built from the table, as a JSON object:
// {"left":[1,2,3],...,"extraLife":[],"any":[16]}. The page presses a
// control's first button while the control is held.
extern "C" const char* orbitraxControlsJson();

const char* orbitraxControlsJson()
{
    static const std::string json = [] {
        const struct {
            const char* name;
            Control control;
        } named[] = {{"left", Control::left},           {"right", Control::right},
                     {"fire", Control::fire},           {"giveUp", Control::giveUp},
                     {"extraLife", Control::extraLife}, {"pause", Control::pause},
                     {"mute", Control::mute},           {"any", Control::any}};
        std::string text = "{";
        for (const auto& entry : named) {
            if (text.size() > 1) {
                text += ",";
            }
            text += "\"" + std::string(entry.name) + "\":[";
            bool first = true;
            Controls::forEachDeviceButton([&](Control control, int button) {
                if (control == entry.control) {
                    text += (first ? "" : ",") + std::to_string(button);
                    first = false;
                }
            });
            text += "]";
        }
        return text + "}";
    }();
    return json.c_str();
}
