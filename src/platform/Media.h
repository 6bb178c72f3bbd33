// Media: the one shut-down of the button device, the gamepad, the mixer and the media layer.
#pragma once

class Media {
public:
    // Closes the button device and the gamepad, then the mixer before the
    // media layer whose audio thread it uses. The end of the credits and a
    // quit request from outside both leave this way.
    static void close();
};
